"""Blind side-by-side judging of text art: the logic behind make-pairs and tally.

A judge sees, for one picture, two texts labelled only A and B; which contestant is
A is drawn at random, so the key that maps the labels back is the one file that must
never reach the judges. Everything that decides what counts for whom lives here, in
functions the tests can call without Wine, the converters or PIL.
"""
import csv
import os
import random
import re
from collections import namedtuple

# The pane's cell: half-width characters of an 18-pixel font.
CELL_WIDTH, CELL_HEIGHT = 9, 18
FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
FONT_SIZE = 18
# Where the glyphs' baseline sits in the cell: drawn so, IPA Gothic's cells match
# the pane's own rendering under Wine most closely (compared pixel by pixel).
BASELINE = 15

CATEGORIES = {"photo-": "photographs", "drawing-": "drawings"}
CATEGORY_ORDER = ("photographs", "drawings", "all")
KEY_COLUMNS = ("pair", "picture", "category", "A", "B", "comparison")

Contestant = namedtuple("Contestant", "name kind path")
Pair = namedtuple("Pair", "name picture category a b comparison")


def parse_block(text):
    """'3x6' -> (3, 6): the block's width and height in pixels."""
    match = re.fullmatch(r"\s*([1-9][0-9]*)\s*[xX]\s*([1-9][0-9]*)\s*", text)
    if not match:
        raise ValueError(f"block '{text}' is not WIDTHxHEIGHT, e.g. 3x6")
    return int(match.group(1)), int(match.group(2))


def grid(width, height, block):
    """Columns and rows of the converter's text: one character per 3 x 3 blocks,
    the remainder at the right and bottom dropped."""
    block_width, block_height = block
    return width // (3 * block_width), height // (3 * block_height)


def category(picture_name):
    """photographs or drawings, from the picture's file name."""
    base = os.path.basename(picture_name)
    for prefix, name in CATEGORIES.items():
        if base.startswith(prefix):
            return name
    raise ValueError(f"{base}: the name must start with "
                     + " or ".join(f"'{p}'" for p in CATEGORIES) + " (its category)")


def parse_contestant(text):
    """NAME=set:PATH, NAME=jp2a or NAME=chafa."""
    name, equals, how = text.partition("=")
    name = name.strip()
    if not equals or not re.fullmatch(r"[A-Za-z0-9_.+-]+", name):
        raise ValueError(f"contestant '{text}' is not NAME=HOW (NAME of letters, digits, "
                         "'_', '.', '+', '-')")
    if how.startswith("set:") and how[4:]:
        return Contestant(name, "set", how[4:])
    if how in ("jp2a", "chafa"):
        return Contestant(name, how, None)
    raise ValueError(f"contestant '{text}': HOW must be set:PATH, jp2a or chafa")


def parse_comparison(text, names):
    """X:Y -> (X, Y), both among the contestants' names and not the same."""
    x, colon, y = text.partition(":")
    if not colon or x not in names or y not in names:
        raise ValueError(f"comparison '{text}' is not X:Y of two contestants "
                         f"({', '.join(sorted(names))})")
    if x == y:
        raise ValueError(f"comparison '{text}' compares a contestant with itself")
    return x, y


def conversion_command(contestant, picture, columns, rows, block, cli, wine_run):
    """The command whose standard output is the contestant's text of the picture."""
    if contestant.kind == "set":
        return [wine_run, cli, "--definition-file", contestant.path,
                "--block", f"{block[0]}x{block[1]}", picture]
    if contestant.kind == "jp2a":
        return ["jp2a", "--background=light", f"--width={columns}", f"--height={rows}",
                picture]
    if contestant.kind == "chafa":
        return ["chafa", "--format", "symbols", "--colors", "none", "--symbols", "ascii",
                "--invert", "--stretch", "--size", f"{columns}x{rows}", picture]
    raise ValueError(f"unknown contestant kind {contestant.kind}")


# Terminal control sequences (chafa hides and shows the cursor on a terminal, and
# some versions do so on a pipe too): CSI ... final byte, OSC ... BEL/ST, and
# two-byte escapes.
_ESCAPES = re.compile(r"\x1b\[[0-?]*[ -/]*[@-~]|\x1b\][^\x07\x1b]*(?:\x07|\x1b\\)|\x1b[@-Z\\-_]")


def text_rows(data, kind):
    """The rows of a contestant's output as Unicode, without line ends or control
    sequences. Our converter writes code page 932 (half-width katakana are single
    bytes 0xA1-0xDF); the peers write ASCII."""
    text = data.decode("cp932" if kind == "set" else "utf-8", errors="replace")
    text = _ESCAPES.sub("", text)
    rows = re.split(r"\r\n|\n|\r", text)
    if rows and rows[-1] == "":
        rows.pop()
    return rows


def shape_problem(rows, columns, row_count):
    """None when the text is exactly columns x row_count, else what is off."""
    widths = sorted({len(r) for r in rows})
    if len(rows) == row_count and widths == [columns]:
        return None
    return (f"{len(rows)} rows of {', '.join(map(str, widths)) or 'no'} characters, "
            f"expected {row_count} of {columns}")


def pair_file_name(number, total):
    return f"pair_{number:0{max(3, len(str(total)))}d}.png"


def plan_pairs(pictures, comparisons, seed):
    """Two pairs per comparison and picture, one in each order: the first round
    numbered before the second, each in a random order of file numbers.

    Judges lean to one side (in the runs kept in docs/panel, the text shown as A
    won 1,261 of 2,052 judgements), so every comparison of a picture is shown once
    each way, to judges of different rounds: a judge's leaning then falls on both
    contestants alike. Within the first round, the comparison's first contestant is A on half
    of the pictures (the odd one out decided at random, which pictures random), so
    that a judge's round is balanced too. The same seed, pictures and comparisons
    give the same pairs.
    pictures: [(name, category)]; comparisons: [(x, y)]."""
    rng = random.Random(seed)
    pictures = sorted(pictures)
    first_round = []
    for x, y in comparisons:
        n = len(pictures)
        first_left = n // 2 + (rng.random() < 0.5 if n % 2 else 0)
        left = set(rng.sample(range(n), first_left))
        for i, (picture, cat) in enumerate(pictures):
            a, b = (x, y) if i in left else (y, x)
            first_round.append((picture, cat, a, b, f"{x}:{y}"))
    rng.shuffle(first_round)
    second_round = [(picture, cat, b, a, c) for picture, cat, a, b, c in first_round]
    rng.shuffle(second_round)
    drafts = first_round + second_round
    return [Pair(pair_file_name(i + 1, len(drafts)), *d) for i, d in enumerate(drafts)]


def rounds(pairs):
    """The pairs' file names in their two rounds (plan_pairs' order)."""
    half = len(pairs) // 2
    return [p.name for p in pairs[:half]], [p.name for p in pairs[half:]]


def write_key(path, pairs):
    with open(path, "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(KEY_COLUMNS)
        for p in pairs:
            out.writerow([p.name, p.picture, p.category, p.a, p.b, p.comparison])


def read_key(path):
    with open(path, newline="") as f:
        reader = csv.DictReader(f)
        missing = [c for c in KEY_COLUMNS if c not in (reader.fieldnames or [])]
        if missing:
            raise ValueError(f"{path}: not a key (no column {', '.join(missing)})")
        pairs = [Pair(r["pair"], r["picture"], r["category"], r["A"], r["B"], r["comparison"])
                 for r in reader]
    for p in pairs:
        x, _, y = p.comparison.partition(":")
        if {p.a, p.b} != {x, y}:
            raise ValueError(f"{path}: {p.name} shows {p.a} and {p.b}, not {p.comparison}")
    return pairs


_VERDICT = re.compile(r"^[\s\-*>`'\"]*(pair_\d+)(?:\.png)?[`'\"]?\s*(.*)$", re.IGNORECASE)

Verdicts = namedtuple("Verdicts", "choices problems ignored")


def parse_verdicts(text, pair_names):
    """One judge's reply: lines 'pair_NNN.png,A or B,confidence,reason'.

    Returns the choice ('A' or 'B') of each known pair, the problems worth telling
    (malformed lines, unknown pairs, a pair judged twice differently) and how many
    other lines were passed over. Pairs a judge left out are not a problem of theirs:
    each judge is given a part of one round; report() finds the pairs nobody judged.
    Confidence and reason are free text and not checked; the reason may hold commas."""
    known = set(pair_names)
    choices, problems, ignored, seen = {}, [], 0, {}
    for number, line in enumerate(text.splitlines(), 1):
        match = _VERDICT.match(line.strip())
        if not match:
            ignored += bool(line.strip())
            continue
        pair = match.group(1).lower() + ".png"
        rest = match.group(2)
        choice = rest[1:].split(",", 1)[0].strip().strip("`'\"*").upper()
        if not rest.startswith(",") or choice not in ("A", "B"):
            problems.append(f"line {number}: malformed (no A or B): {line.strip()}")
            continue
        if pair not in known:
            problems.append(f"line {number}: {pair} is not in the key")
            continue
        if pair in seen and seen[pair] != choice:
            problems.append(f"line {number}: {pair} judged both A and B; neither counts")
            choices.pop(pair, None)
            seen[pair] = None
            continue
        if pair in seen:
            continue
        seen[pair] = choice
        choices[pair] = choice
    return Verdicts(choices, problems, ignored)


def runs_of(names, order):
    """names, each run of three or more neighbours in order written first-last, so
    that a judge's part of a round, or the pairs nobody judged, read in a few runs."""
    position = {n: i for i, n in enumerate(order)}
    runs = []
    for name in names:
        if runs and position[name] == position[runs[-1][-1]] + 1:
            runs[-1].append(name)
        else:
            runs.append([name])
    return [f"{r[0]}-{r[-1]}" if len(r) >= 3 else ", ".join(r) for r in runs]


Score = namedtuple("Score", "wins judgements agreeing judged_twice")


def tally(pairs, judges):
    """Wins of each comparison's first contestant and the judges' agreement.

    pairs: the key; judges: {judge: {pair name: 'A' or 'B'}}. Returns
    {(comparison, category): Score}, category one of CATEGORY_ORDER. Agreement is
    over the comparisons of a picture that two or more judgements decided, in
    either order shown: on how many all of them chose the same contestant."""
    scores, decided = {}, {}
    for p in pairs:
        first = p.comparison.partition(":")[0]
        winners = [p.a if c[p.name] == "A" else p.b for c in judges.values() if p.name in c]
        wins = sum(w == first for w in winners)
        decided.setdefault((p.comparison, p.category, p.picture), []).extend(winners)
        for cat in (p.category, "all"):
            s = scores.get((p.comparison, cat), Score(0, 0, 0, 0))
            scores[(p.comparison, cat)] = s._replace(wins=s.wins + wins,
                                                     judgements=s.judgements + len(winners))
    for (comparison, category, _), winners in decided.items():
        several = len(winners) >= 2
        agree = several and len(set(winners)) == 1
        for cat in (category, "all"):
            s = scores[(comparison, cat)]
            scores[(comparison, cat)] = s._replace(agreeing=s.agreeing + agree,
                                                   judged_twice=s.judged_twice + several)
    return scores


def coverage_problems(pairs, judges):
    """What the panel failed to judge: pairs no judge chose on, and comparisons of a
    picture that fewer than two judgements decided (each is shown twice, once each
    way round, so a judge who gave up leaves its picture judged once)."""
    judged = {n for choices in judges.values() for n in choices}
    order = [p.name for p in pairs]
    unjudged = [n for n in order if n not in judged]
    problems = []
    if unjudged:
        problems.append(f"{len(unjudged)} of {len(order)} pairs judged by no one: "
                        + ", ".join(runs_of(unjudged, order)))
    counts = {}
    for p in pairs:
        unit = (p.picture, p.comparison)
        counts[unit] = counts.get(unit, 0) + sum(p.name in c for c in judges.values())
    thin = [f"{picture} {comparison} ({n})" for (picture, comparison), n in counts.items()
            if n < 2]
    if thin:
        problems.append("judged fewer than twice: " + ", ".join(thin))
    return problems


def share(part, whole):
    return f"{part} of {whole} ({100 * part / whole:.0f}%)" if whole else f"{part} of 0"


def report(pairs, judges, problems):
    """The tally as markdown. judges: {judge: Verdicts}."""
    choices = {j: v.choices for j, v in judges.items()}
    scores = tally(pairs, choices)
    comparisons = sorted({p.comparison for p in pairs})
    lines = ["| comparison | pictures | first wins | judgements won | all judges agree |",
             "|---|---|---|---|---|"]
    for comparison in comparisons:
        first = comparison.partition(":")[0]
        for cat in CATEGORY_ORDER:
            s = scores.get((comparison, cat))
            if s is None:
                continue
            percent = f"{100 * s.wins / s.judgements:.0f}%" if s.judgements else "-"
            lines.append(f"| {comparison} | {cat} | {first} {s.wins} of {s.judgements} | "
                         f"{percent} | {share(s.agreeing, s.judged_twice)} |")
    order = [p.name for p in pairs]
    lines += ["", "| judge | verdicts read | pairs | problems |", "|---|---|---|---|"]
    for judge, v in judges.items():
        judged = ", ".join(runs_of(sorted(v.choices, key=order.index), order))
        lines.append(f"| {judge} | {len(v.choices)} | {judged or '-'} | {len(v.problems)} |")
    told = [(j, p) for j, v in judges.items() for p in v.problems] + problems
    told += [("coverage", p) for p in coverage_problems(pairs, choices)]
    if told:
        lines += ["", "Problems:"] + [f"- {j}: {p}" for j, p in told]
    return "\n".join(lines)


# Drawing: PIL is imported only here, so that the logic above runs without it.

def load_font():
    from PIL import ImageFont
    return ImageFont.truetype(FONT_PATH, FONT_SIZE)


def render_text(rows, columns, row_count, font, glyphs=None):
    """Black on white, one character per 9 x 18 cell, on exactly columns x
    row_count cells whatever the text's own shape (a short row leaves white, a
    long one is cut). glyphs caches each character's cell between calls."""
    from PIL import Image, ImageDraw
    glyphs = {} if glyphs is None else glyphs
    canvas = Image.new("L", (columns * CELL_WIDTH, row_count * CELL_HEIGHT), 255)
    for r, row in enumerate(rows[:row_count]):
        for c, ch in enumerate(row[:columns]):
            if ch == " " or not ch.isprintable():
                continue
            cell = glyphs.get(ch)
            if cell is None:
                cell = Image.new("L", (CELL_WIDTH, CELL_HEIGHT), 255)
                draw = ImageDraw.Draw(cell)
                draw.fontmode = "1"  # the pane draws without antialiasing
                draw.text((0, BASELINE), ch, font=font, fill=0, anchor="ls")
                glyphs[ch] = cell
            canvas.paste(cell, (c * CELL_WIDTH, r * CELL_HEIGHT))
    return canvas


def pair_image(picture, a, b, max_panel_width=1500, label_font=None):
    """picture | A | B, each panel the size of the renderings (scaled down together
    when wider than max_panel_width), labelled above. picture is any PIL image; it
    is shown in grey, as the texts can only show it."""
    if a.size != b.size:
        raise ValueError(f"renderings differ in size: {a.size} and {b.size}")
    return panels_image(picture, [a, b], ["A", "B"], max_panel_width, label_font)


def panels_image(picture, renderings, labels, max_panel_width=1500, label_font=None):
    """The picture beside renderings of one size, each under its label."""
    from PIL import Image, ImageDraw, ImageFont
    width, height = renderings[0].size
    scale = min(1.0, max_panel_width / width)
    size = (max(1, round(width * scale)), max(1, round(height * scale)))
    panels = [picture.convert("L").resize(size, Image.LANCZOS)]
    panels += [t if t.size == size else t.resize(size, Image.LANCZOS) for t in renderings]
    margin, gap, label_height = 12, 28, 34
    font = label_font or ImageFont.truetype(FONT_PATH, 24)
    out = Image.new("L", (2 * margin + len(panels) * size[0] + (len(panels) - 1) * gap,
                          margin + label_height + size[1] + margin), 255)
    draw = ImageDraw.Draw(out)
    for i, (label, panel) in enumerate(zip(["picture"] + list(labels), panels)):
        x, y = margin + i * (size[0] + gap), margin + label_height
        draw.text((x + size[0] // 2, margin + label_height - 8), label, font=font, fill=0,
                  anchor="ms")
        # A frame just outside the panel: white text on white paper has no edge.
        draw.rectangle((x - 2, y - 2, x + size[0] + 1, y + size[1] + 1), outline=170)
        out.paste(panel, (x, y))
    return out
