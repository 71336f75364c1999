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
// Areas (flat, textured, busy) take the contrast curve; lines a curve of their
// own, which judges wanted darker: outlines drawn bold, as a drawing's are.
struct Pattern {
  bool area;
  int32_t edge[9];
  char stroke;  // 0: the ramp draws it
};
constexpr int32_t H = 255;
const Pattern kPatterns[] = {
    {true, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
    {true, {128, 128, 128, 128, 128, 128, 128, 128, 128}, 0},
    {true, {H, H, H, H, H, H, H, H, H}, 0},
    {false, {H, 0, 0, H, 0, 0, H, 0, 0}, '|'},
    {false, {0, H, 0, 0, H, 0, 0, H, 0}, '|'},
    {false, {0, 0, H, 0, 0, H, 0, 0, H}, '|'},
    {false, {H, H, H, 0, 0, 0, 0, 0, 0}, '~'},
    {false, {0, 0, 0, H, H, H, 0, 0, 0}, '-'},
    {false, {0, 0, 0, 0, 0, 0, H, H, H}, '_'},
    {false, {0, 0, H, 0, H, 0, H, 0, 0}, '/'},
    {false, {H, 0, 0, 0, H, 0, 0, 0, H}, 0},
};

struct Ink {
  double darkness = 0;  // 0 paper, 1 all ink
  double spread = 0;    // standard deviation of the blocks' darkness
};

Ink InkOf(const std::vector<uint8_t>& cell, int32_t width, int32_t height) {
  double blocks[9] = {};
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
  Ink result;
  result.darkness = static_cast<double>(total) / (255.0 * width * height);
  double mean = 0;
  for (double& b : blocks) mean += (b /= 255.0 * blockWidth * blockHeight);
  mean /= 9;
  double variance = 0;
  for (double b : blocks) variance += (b - mean) * (b - mean);
  result.spread = std::sqrt(variance / 9);
  return result;
}

// x to the power halves / 2, by products and one square root only, so that every
// build computes the same bits.
double PowerInHalves(double x, int32_t halves) {
  double result = (halves % 2 != 0) ? std::sqrt(x) : 1.0;
  for (int32_t i = 0; i < halves / 2; ++i) result *= x;
  return result;
}

// The tone curve at picture darkness x: x^gamma, blended with its smoothstep.
double Curve(double x, int32_t gammaHalves, int32_t contrast) {
  const double y = PowerInHalves(x, gammaHalves);
  const double s = contrast / 100.0;
  return (1 - s) * y + s * (y * y * (3 - 2 * y));
}

// The picture darkness (0 white, 1 black) whose curve value is share of the
// darkest glyph's ink, found by halving: the curve rises from 0 to 1.
double PictureDarkness(double share, int32_t gammaHalves, int32_t contrast) {
  double low = 0, high = 1;
  for (int i = 0; i < 60; ++i) {
    const double middle = (low + high) / 2;
    (Curve(middle, gammaHalves, contrast) < share ? low : high) = middle;
  }
  return (low + high) / 2;
}

const RenderedGlyph* Find(const std::vector<RenderedGlyph>& glyphs, unsigned char character) {
  for (const RenderedGlyph& glyph : glyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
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

int32_t ToneGrey(double share, int32_t gammaHalves, int32_t contrast) {
  return static_cast<int32_t>(
      std::floor(255 * (1 - PictureDarkness(share, gammaHalves, contrast)) + 0.5));
}

std::vector<GlyphDefinition> ToneTableRecords(const ToneTableSettings& settings,
                                              const std::vector<ToneLevel>& levels,
                                              const std::vector<RenderedGlyph>& glyphs) {
  std::vector<GlyphDefinition> records;
  for (const Pattern& pattern : kPatterns) {
    const unsigned char stroke =
        settings.strokes && pattern.stroke != 0 &&
                Find(glyphs, static_cast<unsigned char>(pattern.stroke)) != nullptr
            ? static_cast<unsigned char>(pattern.stroke)
            : 0;
    for (const ToneLevel& level : levels) {
      const int32_t grey =
          pattern.area ? ToneGrey(level.share, settings.gammaHalves, settings.contrast)
                       : ToneGrey(level.share, settings.lineGammaHalves);
      GlyphDefinition record{};
      record.character = stroke != 0 && grey >= settings.strokeGrey ? stroke : level.character;
      record.blue = record.green = record.red = grey;
      for (int i = 0; i < 9; ++i) record.edge[i] = pattern.edge[i];
      records.push_back(record);
    }
  }
  return records;
}

std::vector<ToneLevel> LevelsOfTable(const std::vector<GlyphDefinition>& records) {
  std::vector<ToneLevel> levels;
  const size_t count = records.size() / std::size(kPatterns);
  for (size_t i = 0; i < count; ++i) {
    levels.push_back({static_cast<unsigned char>(records[i].character), 0.0});
  }
  return levels;
}

std::string DescribeToneTable(const ToneTableSettings& settings,
                              const std::vector<ToneLevel>& levels) {
  std::string ramp;
  for (const ToneLevel& level : levels) ramp += static_cast<char>(level.character);
  std::string strokes;
  for (const Pattern& pattern : kPatterns) {
    if (pattern.stroke != 0 && strokes.find(pattern.stroke) == std::string::npos) {
      strokes += pattern.stroke;
    }
  }
  auto power = [](int32_t halves) {
    return std::to_string(halves / 2) + (halves % 2 != 0 ? ".5" : "");
  };
  return "tone table: " + std::to_string(levels.size()) + " levels \"" + ramp +
         "\" at evenly spaced darkness, picture darkness to the power " +
         power(settings.gammaHalves) +
         (settings.contrast != 0
              ? " blended " + std::to_string(settings.contrast) + " % with its S-curve"
              : std::string()) +
         " on areas, to the power " + power(settings.lineGammaHalves) + " on lines; " +
         std::to_string(std::size(kPatterns)) + " edge patterns" +
         (settings.strokes ? ", strokes \"" + strokes + "\" for one line on grey " +
                                 std::to_string(settings.strokeGrey) + " or lighter"
                           : std::string(", no strokes"));
}
