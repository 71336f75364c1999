#include "tools/glyphgen/tone_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// How much an unevenly inked glyph is held back from a level: darkness spread
// across its blocks (a standard deviation, 0 to 1) against darkness itself.
constexpr double kEvennessWeight = 0.1;

// Edge values of the 3 x 3 blocks, rows top-down. A drawn line saturates every
// block it crosses at any block size, so 255 and 0 are the values a tile shows.
// Areas take every level of the ramp: a flat one, with no edge at all, is drawn
// artwork's fill (a photograph's smoothest sky still has grain), so it takes the
// flat curve; smooth, textured and busy ones the areas' curve. Flat records sit
// below zero and smooth ones one unit further above it, so that a tile of no edge
// is flat and one of edge 1 smooth by a margin (9 x (21^3 - 20^3)) that no tone
// difference outweighs: neighbouring tiles of one grey then never flip between
// the two curves' characters, which reads as noise.
// Textured and busy areas may take a curve of their own: where a drawing's
// outlines cross or bend, the tile's edges match no line and it lands here, and
// a darker curve keeps those outlines bold (judges preferred power 1.25 to 1.5
// on drawings 25 of 36, photographs alike, 28 of 48).
constexpr int32_t kFlatEdge = -20;
constexpr int32_t kTexturedEdge = 128;
constexpr int32_t kAreaEdges[] = {kFlatEdge, 21, kTexturedEdge, 255};

// Lines: the sets of blocks ('1') that a straight line through the tile crosses,
// the 32 most common over every slope and offset, both pure diagonals first:
// whole rows, columns and diagonals, thick diagonals, bends, short ends, L ends;
// then the nine single blocks, where an outline clips a tile's corner or side
// (judges saw outlines drawn on through them as cleaner, 31 of 36); then the
// bands a drawn stroke gives, one edge along each of its sides: two neighbouring
// rows or columns (a thin stroke across a block boundary) and the outer two (a bar
// filling the middle). Without them such a tile went to the textured areas' light
// curve, and a drawing's thin black line came out as a row of dots.
constexpr const char kLines[][10] = {
    "001010100", "100010001", "000000111", "001001001", "100100100", "111000000",
    "000111000", "010010010", "001011110", "011110100", "100110011", "110011001",
    "000001011", "000100110", "011001000", "110100000", "000000011", "000000110",
    "000001001", "000100100", "001001000", "011000000", "100100000", "110000000",
    "000001111", "000100111", "001001011", "011001001", "100100110", "110100100",
    "111001000", "111100000",
    "100000000", "001000000", "000000100", "000000001", "010000000", "000100000",
    "000001000", "000000010", "000010000",
    "111111000", "000111111", "111000111", "110110110", "011011011", "101101101"};

// A line's glyph: the one whose ink lies along the line (the cosine of its blocks'
// darkness and the line's blocks) and whose ink is nearest the tone, shape
// weighing a quarter of the whole range of tone. Judges wanted outlines as dark as
// the picture's: a quarter won against a half 31 of 36 times, a half against the
// whole range 48 of 72; an eighth, or tone alone, lost 36 and 35 of 36.
// From this share of the darkest's ink on, the ground is dark and the line may be
// light: ink along it could be wrong, so the ramp's character draws the tone.
constexpr double kShapeWeight = 0.25;
constexpr double kDarkestShapedShare = 0.7;

struct Ink {
  double darkness = 0;  // 0 paper, 1 all ink
  double spread = 0;    // standard deviation of the blocks' darkness
  double blocks[9] = {};  // each block's darkness, rows top-down
};

Ink InkOf(const std::vector<uint8_t>& cell, int32_t width, int32_t height) {
  Ink result;
  double* blocks = result.blocks;
  const int32_t blockWidth = width / 3, blockHeight = height / 3;
  long long total = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int ink = 255 - cell[static_cast<size_t>(y) * width + x];
      total += ink;
      if (x < 3 * blockWidth && y < 3 * blockHeight) {
        blocks[(y / blockHeight) * 3 + x / blockWidth] += ink;
      }
    }
  }
  result.darkness = static_cast<double>(total) / (255.0 * width * height);
  double mean = 0;
  for (int i = 0; i < 9; ++i) mean += (blocks[i] /= 255.0 * blockWidth * blockHeight);
  mean /= 9;
  double variance = 0;
  for (int i = 0; i < 9; ++i) variance += (blocks[i] - mean) * (blocks[i] - mean);
  result.spread = std::sqrt(variance / 9);
  return result;
}

// x to the power quarters / 4, by products and square roots only (both correctly
// rounded), so that every build computes the same bits.
double PowerInQuarters(double x, int32_t quarters) {
  const double root = std::sqrt(x);
  double result = 1.0;
  if (quarters % 2 != 0) result *= std::sqrt(root);
  if (quarters % 4 >= 2) result *= root;
  for (int32_t i = 0; i < quarters / 4; ++i) result *= x;
  return result;
}

// The tone curve at picture darkness x: x^gamma, blended with its smoothstep.
double Curve(double x, int32_t gammaQuarters, int32_t contrast) {
  const double y = PowerInQuarters(x, gammaQuarters);
  const double s = contrast / 100.0;
  return (1 - s) * y + s * (y * y * (3 - 2 * y));
}

// The picture darkness (0 white, 1 black) whose curve value is share of the
// darkest glyph's ink, found by halving: the curve rises from 0 to 1.
double PictureDarkness(double share, int32_t gammaQuarters, int32_t contrast) {
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    const double middle = (low + high) / 2;
    (Curve(middle, gammaQuarters, contrast) < share ? low : high) = middle;
  }
  return (low + high) / 2;
}

// a / b rounded to the nearest whole number, halves up, for any sign of a (b > 0).
int64_t DivideRounded(int64_t a, int64_t b) {
  const int64_t twice = 2 * a + b;
  return twice >= 0 ? twice / (2 * b) : -((-twice + 2 * b - 1) / (2 * b));
}

int32_t TextureGamma(const ToneTableSettings& settings) {
  return settings.textureGammaQuarters != 0 ? settings.textureGammaQuarters
                                            : settings.gammaQuarters;
}

const RenderedGlyph* Find(const std::vector<RenderedGlyph>& glyphs, unsigned char character) {
  for (const RenderedGlyph& glyph : glyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

// How well a glyph draws a line: the cosine of its blocks' darkness and the line's
// blocks; 0 for a blank glyph.
double AlongLine(const Ink& ink, const char* line) {
  double dot = 0, inkSquares = 0, lineBlocks = 0;
  for (int i = 0; i < 9; ++i) {
    const double on = line[i] == '1' ? 1.0 : 0.0;
    dot += ink.blocks[i] * on;
    inkSquares += ink.blocks[i] * ink.blocks[i];
    lineBlocks += on;
  }
  return inkSquares > 0 ? dot / std::sqrt(inkSquares * lineBlocks) : 0.0;
}

GlyphDefinition Record(unsigned char character, int32_t grey, const int32_t edge[9]) {
  GlyphDefinition record{};
  record.character = character;
  ToneColour(grey, &record);
  for (int i = 0; i < 9; ++i) record.edge[i] = edge[i];
  return record;
}

}  // namespace

bool ChooseToneLevels(const ToneTableSettings& settings, const std::vector<RenderedGlyph>& glyphs,
                      int32_t width, int32_t height, std::vector<ToneLevel>* levels,
                      std::string* error) {
  std::vector<unsigned char> family;
  std::vector<Ink> inks;
  for (const char c : settings.ramp) {
    const unsigned char character = static_cast<unsigned char>(c);
    const RenderedGlyph* glyph = Find(glyphs, character);
    if (glyph == nullptr) {
      *error = "the ramp's character \"" + std::string(1, c) + "\" is not in the set";
      return false;
    }
    family.push_back(character);
    inks.push_back(InkOf(*glyph->cell, width, height));
  }
  double darkest = 0;
  for (const Ink& ink : inks) darkest = std::fmax(darkest, ink.darkness);
  if (darkest <= 0 || settings.levels < 2) {
    *error = "the ramp needs an inked character and at least two levels";
    return false;
  }
  std::vector<bool> used(family.size(), false);
  levels->clear();
  for (int32_t k = 0; k < settings.levels; ++k) {
    const double target = darkest * k / (settings.levels - 1);
    size_t best = 0;
    double bestCost = 0;
    for (size_t i = 0; i < family.size(); ++i) {
      const double cost = std::fabs(inks[i].darkness - target) + kEvennessWeight * inks[i].spread;
      if (i == 0 || cost < bestCost) {
        best = i;
        bestCost = cost;
      }
    }
    if (used[best]) continue;
    used[best] = true;
    levels->push_back({family[best], inks[best].darkness / darkest});
  }
  // The lightest first, whatever order the family was given in.
  std::stable_sort(levels->begin(), levels->end(),
                   [](const ToneLevel& a, const ToneLevel& b) { return a.share < b.share; });
  return true;
}

int32_t ToneGrey(double share, int32_t gammaQuarters, int32_t contrast) {
  return static_cast<int32_t>(
      std::floor(255 * (1 - PictureDarkness(share, gammaQuarters, contrast)) + 0.5));
}

int32_t LiftShadow(int32_t grey, int32_t lift) {
  constexpr int32_t kMidGrey = 128;
  if (grey >= kMidGrey) return grey;
  return grey + static_cast<int32_t>(DivideRounded(int64_t{kMidGrey - grey} * lift, 100));
}

void ToneColour(int32_t grey, GlyphDefinition* record) {
  // Luma weights in thousandths (blue, green, red) and their squares' sum: the
  // record is mid grey plus (grey - mid grey) along w / |w|^2, whose luminance is
  // the grey. Whole numbers only, so every build writes the same bytes.
  constexpr int64_t kWeight[3] = {114, 587, 299};
  constexpr int64_t kSquares = 114 * 114 + 587 * 587 + 299 * 299;
  int32_t value[3];
  for (int i = 0; i < 3; ++i) {
    // 127.5 + (grey - 127.5) * 1000 * w / |w|^2, in halves.
    value[i] = static_cast<int32_t>(
        DivideRounded(255 * kSquares + (2 * grey - 255) * 1000 * kWeight[i], 2 * kSquares));
  }
  record->blue = value[0];
  record->green = value[1];
  record->red = value[2];
}

std::vector<size_t> LineLevelIndices(const std::vector<ToneLevel>& levels, int32_t lineLevels,
                                     int32_t lineGammaQuarters) {
  std::vector<size_t> indices;
  const size_t count = levels.size();
  if (count < 6 || lineLevels < 1) return indices;
  size_t lastShaped = 1;
  while (lastShaped + 1 < count - 2 && levels[lastShaped + 1].share <= kDarkestShapedShare) {
    ++lastShaped;
  }
  std::vector<int32_t> greys(lastShaped + 1);
  for (size_t i = 1; i <= lastShaped; ++i) greys[i] = ToneGrey(levels[i].share, lineGammaQuarters);
  const int32_t shaped = lineLevels - 1;
  for (int32_t j = 0; j < shaped; ++j) {
    const int32_t target =
        shaped > 1 ? greys[1] + (greys[lastShaped] - greys[1]) * j / (shaped - 1)
                   : greys[lastShaped];
    size_t best = 1;
    for (size_t i = 2; i <= lastShaped; ++i) {
      if (std::abs(greys[i] - target) < std::abs(greys[best] - target)) best = i;
    }
    if (indices.empty() || indices.back() < best) indices.push_back(best);
  }
  indices.push_back(count - 2);
  return indices;
}

std::vector<GlyphDefinition> ToneTableRecords(const ToneTableSettings& settings,
                                              const std::vector<ToneLevel>& levels,
                                              const std::vector<RenderedGlyph>& glyphs,
                                              int32_t width, int32_t height) {
  std::vector<GlyphDefinition> records;
  for (const int32_t edgeValue : kAreaEdges) {
    int32_t edge[9];
    std::fill(std::begin(edge), std::end(edge), edgeValue);
    const int32_t gammaQuarters = edgeValue == kFlatEdge ? settings.flatGammaQuarters
                                  : edgeValue >= kTexturedEdge ? TextureGamma(settings)
                                                               : settings.gammaQuarters;
    // A drawing's flat fills keep their darkness; elsewhere judges wanted darker
    // darks.
    const int32_t lift = edgeValue == kFlatEdge ? 0 : settings.shadowLift;
    for (const ToneLevel& level : levels) {
      const int32_t grey = ToneGrey(level.share, gammaQuarters, settings.contrast);
      records.push_back(Record(level.character, LiftShadow(grey, lift), edge));
    }
  }
  // Every candidate's ink as a share of the ink the levels' shares are counted
  // from: the darkest level's ink over its share.
  std::vector<Ink> inks;
  for (const RenderedGlyph& glyph : glyphs) inks.push_back(InkOf(*glyph.cell, width, height));
  double darkest = 0;
  const RenderedGlyph* darkestGlyph =
      levels.empty() ? nullptr : Find(glyphs, levels.back().character);
  if (darkestGlyph != nullptr && levels.back().share > 0) {
    darkest = inks[darkestGlyph - glyphs.data()].darkness / levels.back().share;
  }
  const std::vector<size_t> lineLevels =
      LineLevelIndices(levels, settings.lineLevels, settings.lineGammaQuarters);
  for (const char* line : kLines) {
    int32_t edge[9];
    for (int i = 0; i < 9; ++i) edge[i] = line[i] == '1' ? 255 : 0;
    for (const size_t index : lineLevels) {
      const ToneLevel& level = levels[index];
      unsigned char character = level.character;
      if (level.share <= kDarkestShapedShare && darkest > 0) {
        size_t best = glyphs.size();
        double bestCost = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
          // 0x5C draws a yen sign in the pane's font and a backslash in most
          // others: a shape the reader may not see.
          if (glyphs[i].character == 0x5C) continue;
          const double cost = std::fabs(inks[i].darkness / darkest - level.share) +
                              kShapeWeight * (1 - AlongLine(inks[i], line));
          if (best == glyphs.size() || cost < bestCost) {
            best = i;
            bestCost = cost;
          }
        }
        if (best < glyphs.size()) character = glyphs[best].character;
      }
      records.push_back(
          Record(character, ToneGrey(level.share, settings.lineGammaQuarters), edge));
    }
  }
  return records;
}

std::vector<ToneLevel> LevelsOfTable(const std::vector<GlyphDefinition>& records) {
  // The flat areas' records come first, all with the same edge values.
  std::vector<ToneLevel> levels;
  for (const GlyphDefinition& record : records) {
    if (!std::equal(std::begin(record.edge), std::end(record.edge), records[0].edge)) break;
    levels.push_back({static_cast<unsigned char>(record.character), 0.0});
  }
  return levels;
}

std::string DescribeToneTable(const ToneTableSettings& settings,
                              const std::vector<GlyphDefinition>& records) {
  const std::vector<ToneLevel> levels = LevelsOfTable(records);
  // Counted from what was written: the levels' shares are not in the records, and
  // the line tones chosen from shares of 0 would not be the ones drawn.
  const size_t areaRecords = std::size(kAreaEdges) * levels.size();
  const size_t lineTones =
      records.size() > areaRecords ? (records.size() - areaRecords) / std::size(kLines) : 0;
  std::string ramp;
  for (const ToneLevel& level : levels) ramp += static_cast<char>(level.character);
  auto power = [](int32_t quarters) {
    static const char* const kFractions[] = {"", ".25", ".5", ".75"};
    return std::to_string(quarters / 4) + kFractions[quarters % 4];
  };
  return "tone table: " + std::to_string(levels.size()) + " levels \"" + ramp +
         "\" at evenly spaced darkness, picture darkness to the power " +
         power(settings.flatGammaQuarters) + " on flat areas, " + power(settings.gammaQuarters) +
         (TextureGamma(settings) == settings.gammaQuarters
              ? " on smooth, textured and busy ones"
              : " on smooth ones, " + power(TextureGamma(settings)) +
                    " on textured and busy ones") +
         (settings.contrast != 0
              ? ", blended " + std::to_string(settings.contrast) + " % with its S-curve"
              : std::string()) +
         (settings.shadowLift != 0
              ? ", darks below mid grey lifted " + std::to_string(settings.shadowLift) +
                    " % toward it on all but flat areas"
              : std::string()) +
         "; " + std::to_string(std::size(kLines)) + " lines at " + std::to_string(lineTones) +
         " of the levels, to the power " + power(settings.lineGammaQuarters) +
         ", each drawn by the glyph whose ink lies along it; records on the luminance axis";
}
