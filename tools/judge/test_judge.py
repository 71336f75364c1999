"""Tests of the judging logic: the grid, the key's A/B order and the tally."""
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import judging  # noqa: E402
from judging import Pair  # noqa: E402

try:
    import PIL  # noqa: F401
    HAVE_PIL = os.path.exists(judging.FONT_PATH)
except ImportError:
    HAVE_PIL = False


class GridTest(unittest.TestCase):
    def test_columns_and_rows(self):
        # (width, height, block) -> (columns, rows); remainders are dropped.
        for size, block, expected in [
                ((720, 540), "3x6", (80, 30)),
                ((720, 473), "3x6", (80, 26)),
                ((720, 540), "2X4", (120, 45)),
                ((1800, 1350), " 6x12 ", (100, 37)),
                ((9, 18), "3x6", (1, 1)),
                ((8, 17), "3x6", (0, 0)),
                ((100, 100), "1x1", (33, 33))]:
            self.assertEqual(judging.grid(*size, judging.parse_block(block)), expected,
                             (size, block))

    def test_bad_blocks(self):
        for text in ("3*6", "0x6", "x6", "3x", "3x6x2", ""):
            with self.assertRaises(ValueError, msg=text):
                judging.parse_block(text)

    def test_names_and_kinds(self):
        for name, expected in [("photo-rose", "photographs"), ("dir/drawing-logo.png", "drawings")]:
            self.assertEqual(judging.category(name), expected)
        for name in ("photograph.png", "my-photo-x.png", "Drawing-x.png"):
            self.assertRaises(ValueError, judging.category, name)
        self.assertEqual(judging.parse_contestant("t=set:/a/b=c.txt"),
                         judging.Contestant("t", "set", "/a/b=c.txt"))
        self.assertEqual(judging.parse_contestant("j=jp2a").kind, "jp2a")
        for text in ("t", "t=set:", "t=img2txt", "a b=jp2a", "=chafa"):
            self.assertRaises(ValueError, judging.parse_contestant, text)
        for text in ("t:t", "t:x", "t-p"):
            self.assertRaises(ValueError, judging.parse_comparison, text, {"t", "p"})


class TextTest(unittest.TestCase):
    def test_rows(self):
        for data, kind, expected in [
                (b"\xb1\xdd\\~\r\n ab\r\n", "set", ["\uff71\uff9d\\~", " ab"]),
                (b"\x1b[?25l@@\n  \n\x1b[?25h", "chafa", ["@@", "  "]),
                (b"\x1b[0m\x1b]0;t\x07KK\n", "chafa", ["KK"]),
                (b"xx\nyy", "jp2a", ["xx", "yy"]),
                (b"", "set", [])]:
            self.assertEqual(judging.text_rows(data, kind), expected, data)

    def test_shape(self):
        self.assertIsNone(judging.shape_problem(["ab", "cd"], 2, 2))
        for rows in (["ab"], ["ab", "c"], ["abc", "abc"], []):
            self.assertIsNotNone(judging.shape_problem(rows, 2, 2), rows)


class PlanTest(unittest.TestCase):
    pictures = [(f"photo-{i}", "photographs") for i in range(4)] + \
               [(f"drawing-{i}", "drawings") for i in range(3)]
    comparisons = [("t", "p"), ("t", "j"), ("p", "c")]

    def test_every_pair_both_ways_in_two_rounds(self):
        pairs = judging.plan_pairs(self.pictures, self.comparisons, 5)
        self.assertEqual([p.name for p in pairs], [f"pair_{i:03d}.png" for i in range(1, 43)])
        first, second = judging.rounds(pairs)
        self.assertEqual((first[0], second[0]), ("pair_001.png", "pair_022.png"))
        every = sorted((f"{x}:{y}", n, c) for x, y in self.comparisons for n, c in self.pictures)
        shown = {}
        for half in (pairs[:21], pairs[21:]):
            self.assertEqual(sorted((p.comparison, p.picture, p.category) for p in half), every)
            for p in half:
                self.assertEqual({p.a, p.b}, set(p.comparison.split(":")))
                shown.setdefault((p.comparison, p.picture), []).append(p.a)
        for comparison, picture in shown:  # once each way round
            self.assertEqual(sorted(shown[(comparison, picture)]), sorted(comparison.split(":")))
        # The second round is not the first's order: a judge cannot pair them up.
        self.assertNotEqual([p.picture for p in pairs[:21]], [p.picture for p in pairs[21:]])

    def test_reproducible_and_balanced(self):
        plan = lambda seed, pictures=self.pictures: judging.plan_pairs(  # noqa: E731
            pictures, self.comparisons, seed)
        self.assertEqual(plan(11), plan(11))
        self.assertEqual(plan(11), plan(11, list(reversed(self.pictures))))
        self.assertNotEqual(plan(11), plan(12))
        odd_first = set()
        for seed in range(40):
            for x, y in self.comparisons:
                left = sum(p.a == x for p in plan(seed)[:21] if p.comparison == f"{x}:{y}")
                self.assertIn(left, (3, 4))
                odd_first.add(left)
        self.assertEqual(odd_first, {3, 4})
        self.assertEqual(len(judging.plan_pairs(self.pictures * 75, [("t", "p")], 1)[0].name),
                         len("pair_0001.png"))


def hand_key():
    return [Pair("pair_001.png", "photo-a", "photographs", "t", "p", "t:p"),
            Pair("pair_002.png", "photo-b", "photographs", "p", "t", "t:p"),
            Pair("pair_003.png", "drawing-c", "drawings", "t", "p", "t:p"),
            Pair("pair_004.png", "drawing-c", "drawings", "j", "t", "t:j")]


# Winners: 001 t t p (split), 002 t t t (agreed), 003 p alone, 004 j t (split).
HAND_VERDICTS = {
    "ann": "pair_001.png,A,4,clearer\n  pair_002.png , B , 3 , shape, and tone\n"
           "pair_003.png,B,2,x\npair_004.png,A,5,y\ndone\n",
    "bob": "pair_001.png,A,3,ok\n- pair_002.png,B,3,ok\npair_003.png,maybe,2,?\n"
           "pair_004.png,B,4\npair_009.png,A,1,x\n",
    "cat": "My verdicts:\n\npair_001.png,B,2,z\npair_002,b,5,w\n",
}


class TallyTest(unittest.TestCase):
    def judges(self, verdicts=HAND_VERDICTS, key=None):
        names = [p.name for p in key or hand_key()]
        return {j: judging.parse_verdicts(text, names) for j, text in verdicts.items()}

    def test_verdicts_read(self):
        judges = self.judges()
        self.assertEqual(judges["ann"].choices, {"pair_001.png": "A", "pair_002.png": "B",
                                                 "pair_003.png": "B", "pair_004.png": "A"})
        self.assertEqual(judges["ann"].problems, [])
        self.assertEqual(sorted(judges["bob"].choices), ["pair_001.png", "pair_002.png",
                                                         "pair_004.png"])
        self.assertEqual(len(judges["bob"].problems), 2)  # malformed, unknown
        self.assertIn("line 3: malformed", judges["bob"].problems[0])
        self.assertIn("pair_009.png", judges["bob"].problems[1])
        self.assertEqual(judges["cat"].problems, [])  # a part of the pairs is no fault
        self.assertEqual(judges["cat"].ignored, 1)

    def test_contradictions_and_junk(self):
        text = ("pair_001.png,A,1,x\npair_001.png,B,1,y\npair_002.png,A,1\npair_002.png,A,2\n"
                "pair_003.png A 3 no commas\npair_004.png,\n")
        v = judging.parse_verdicts(text, [p.name for p in hand_key()])
        self.assertEqual(v.choices, {"pair_002.png": "A"})
        self.assertEqual(len(v.problems), 3)  # 001 both ways, 003 and 004 malformed

    def test_scores(self):
        choices = {j: v.choices for j, v in self.judges().items()}
        expected = {("t:p", "photographs"): (5, 6, 1, 2), ("t:p", "drawings"): (0, 1, 0, 0),
                    ("t:p", "all"): (5, 7, 1, 2), ("t:j", "drawings"): (1, 2, 0, 1),
                    ("t:j", "all"): (1, 2, 0, 1)}
        self.assertEqual(judging.tally(hand_key(), choices), expected)

    def test_shown_order_does_not_matter(self):
        # The same judgements with every pair shown the other way round.
        flip = str.maketrans("AB", "BA")
        flipped_key = [p._replace(a=p.b, b=p.a) for p in hand_key()]
        flipped = {j: {n: c.translate(flip) for n, c in v.choices.items()}
                   for j, v in self.judges().items()}
        original = {j: v.choices for j, v in self.judges().items()}
        self.assertEqual(judging.tally(flipped_key, flipped), judging.tally(hand_key(), original))

    def test_agreement_spans_both_ways_round(self):
        # One judge a file; a picture's comparison agrees when both files chose alike.
        key = hand_key()[:2] + [Pair("pair_005.png", "photo-a", "photographs", "p", "t", "t:p"),
                                Pair("pair_006.png", "photo-b", "photographs", "t", "p", "t:p")]
        judges = {"ann": {"pair_001.png": "A", "pair_002.png": "B"},
                  "bob": {"pair_005.png": "B", "pair_006.png": "B"}}
        self.assertEqual(judging.tally(key, judges)[("t:p", "photographs")], (3, 4, 1, 2))

    def test_report_and_key_file(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "key.csv")
            judging.write_key(path, hand_key())
            self.assertEqual(judging.read_key(path), hand_key())
            with open(path, "a") as f:
                f.write("pair_005.png,photo-a,photographs,t,c,t:p\n")
            self.assertRaises(ValueError, judging.read_key, path)
        text = judging.report(hand_key(), self.judges(), [])
        self.assertIn("| t:p | photographs | t 5 of 6 | 83% | 1 of 2 (50%) |", text)
        self.assertIn("| t:j | drawings | t 1 of 2 | 50% | 0 of 1 (0%) |", text)
        self.assertIn("| bob | 3 | pair_001.png, pair_002.png, pair_004.png | 2 |", text)

    def test_coverage(self):
        # Nine pairs of one comparison, a picture's two in a row; three judged by no one.
        key = [Pair(f"pair_{i:03d}.png", f"photo-{(i + 1) // 2}", "photographs", "t", "p", "t:p")
               for i in range(1, 10)]
        judges = {"ann": {n: "A" for n in ("pair_001.png", "pair_002.png", "pair_003.png")},
                  "bob": {n: "B" for n in ("pair_004.png", "pair_007.png", "pair_009.png")}}
        self.assertEqual(judging.coverage_problems(key, judges),
                         ["3 of 9 pairs judged by no one: pair_005.png, pair_006.png, pair_008.png",
                          "judged fewer than twice: photo-3 t:p (0), photo-4 t:p (1), "
                          "photo-5 t:p (1)"])
        self.assertEqual(judging.coverage_problems(key[:4], judges), [])


@unittest.skipUnless(HAVE_PIL, "PIL or IPA Gothic is missing")
class DrawingTest(unittest.TestCase):
    def test_cells(self):
        font = judging.load_font()
        for rows, columns, count in [(["A"], 3, 2), (["ABCDE", "x"], 2, 1), ([], 4, 3)]:
            image = judging.render_text(rows, columns, count, font)
            self.assertEqual(image.size, (columns * 9, count * 18))
        # One character's ink stays in its own cell: the text is on the grid.
        image = judging.render_text(["", "  \uff71"], 3, 2, font)
        ink = image.point(lambda v: 255 if v < 128 else 0).getbbox()
        self.assertIsNotNone(ink)
        self.assertTrue(18 <= ink[0] and ink[2] <= 27 and 18 <= ink[1] and ink[3] <= 36, ink)

    def test_wide_pairs_scale_down(self):
        from PIL import Image
        font = judging.load_font()
        text = judging.render_text(["#" * 200] * 3, 200, 3, font)
        picture = Image.new("RGB", (1800, 162), "red")
        small = judging.pair_image(picture, text, text, max_panel_width=1500)
        large = judging.pair_image(picture, text, text, max_panel_width=2000)
        self.assertEqual(large.width - small.width, 3 * 300)
        self.assertEqual(large.height - small.height, 54 - 45)
        self.assertRaises(ValueError, judging.pair_image, picture, text,
                          judging.render_text([], 199, 3, font))


if __name__ == "__main__":
    unittest.main()
