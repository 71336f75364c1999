// The tone table: which characters make the ramp, the greys they stand for, and
// how the converter's own nearest-record rule then reads the table.
#include "tools/glyphgen/tone_table.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "convert/tile_matching.h"
#include "gtest/gtest.h"

namespace {

constexpr int32_t kWidth = 9, kHeight = 18;

// A cell whose inked pixels come first in reading order (so a cell fully inked in
// its top third is as uneven as a glyph gets), the rest paper.
std::vector<uint8_t> Cell(int32_t inked) {
  std::vector<uint8_t> cell(kWidth * kHeight, 255);
  for (int32_t i = 0; i < inked; ++i) cell[i] = 0;
  return cell;
}

// inked pixels spread evenly over the whole cell.
std::vector<uint8_t> EvenCell(int32_t inked) {
  std::vector<uint8_t> cell(kWidth * kHeight, 255);
  for (int32_t i = 0; i < inked; ++i) cell[i * kWidth * kHeight / inked] = 0;
  return cell;
}

struct Glyphs {
  std::vector<std::vector<uint8_t>> cells;
  std::vector<RenderedGlyph> list;
  Glyphs(const std::string& characters, std::vector<std::vector<uint8_t>> made) : cells(made) {
    for (size_t i = 0; i < characters.size(); ++i) {
      list.push_back({static_cast<unsigned char>(characters[i]), &cells[i]});
    }
  }
};

TEST(ToneTableTest, ChoosesEvenlyInkedCharactersAtEvenlySpacedDarknessOnTheCurve) {
  // ' ' paper; 'a' a quarter of the darkest's ink, 'b' the same but all in the top
  // blocks; 'c' a half; 'd' the darkest.
  const Glyphs glyphs(" abcd|", {Cell(0), EvenCell(20), Cell(20), EvenCell(40), EvenCell(80),
                                 EvenCell(18)});
  ToneTableSettings settings;
  settings.ramp = " bacd";
  settings.levels = 5;
  std::vector<ToneLevel> levels;
  std::string error;
  ASSERT_TRUE(ChooseToneLevels(settings, glyphs.list, kWidth, kHeight, &levels, &error)) << error;
  // Targets 0, 1/4, 1/2, 3/4, 1 of the darkest: 'b' loses the quarter to the
  // evenly inked 'a', and the 3/4 target, nearest 'd' again, adds no level.
  const std::string expected = " acd";
  const double shares[] = {0, 0.25, 0.5, 1};
  ASSERT_EQ(levels.size(), expected.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    EXPECT_EQ(levels[i].character, static_cast<unsigned char>(expected[i])) << i;
    EXPECT_DOUBLE_EQ(levels[i].share, shares[i]) << expected[i];
  }
  // On the squared curve a share s stands for darkness sqrt(s): grey 255 (1 -
  // sqrt(s)), half-up rounded; on the straight one for s itself; at 1.5 s^(2/3).
  EXPECT_EQ(ToneGrey(0.25, 8), 128);
  EXPECT_EQ(ToneGrey(0.5, 8), 75);
  EXPECT_EQ(ToneGrey(0.25, 4), 191);
  EXPECT_EQ(ToneGrey(0.5, 4), 128);
  EXPECT_EQ(ToneGrey(0.125, 6), 191);
  EXPECT_EQ(ToneGrey(0, 8), 255);
  EXPECT_EQ(ToneGrey(1, 6), 0);
  EXPECT_EQ(ToneGrey(0.5, 1), 239) << "a quarter power: darkness 1/16";
  // Contrast draws light greys lighter and dark ones darker: a light glyph then
  // stands for a darker grey than before (more of the light range reaches it), a
  // dark glyph for a lighter one; the middle and the ends stay where they were.
  EXPECT_LT(ToneGrey(0.1, 6, 60), ToneGrey(0.1, 6) - 10);
  EXPECT_GT(ToneGrey(0.9, 6, 60), ToneGrey(0.9, 6) + 5);
  EXPECT_EQ(ToneGrey(0.5, 4, 60), 128);
  EXPECT_EQ(ToneGrey(0, 6, 100), 255);
  EXPECT_EQ(ToneGrey(1, 6, 100), 0);

  settings.ramp = " az";
  EXPECT_FALSE(ChooseToneLevels(settings, glyphs.list, kWidth, kHeight, &levels, &error));
  EXPECT_EQ(error, "the ramp's character \"z\" is not in the set");
  settings.ramp = "  ";
  EXPECT_FALSE(ChooseToneLevels(settings, glyphs.list, kWidth, kHeight, &levels, &error));
}

// A cell with one line of ink: column x, row y, or the rising diagonal (x < 0),
// that one two pixels wide when bold.
std::vector<uint8_t> LineCell(int32_t x, int32_t y, bool bold = false) {
  std::vector<uint8_t> cell(kWidth * kHeight, 255);
  for (int32_t row = 0; row < kHeight; ++row) {
    for (int32_t column = 0; column < kWidth; ++column) {
      const int32_t diagonal = kWidth - 1 - row / 2;
      const bool inked = x >= 0 ? column == x && row < kHeight - 1
                       : y >= 0 ? row == y && column > 0 && column < kWidth - 1
                                : column == diagonal || (bold && column == diagonal - 1);
      if (inked) cell[row * kWidth + column] = 0;
    }
  }
  return cell;
}

TEST(ToneTableTest, TheNearestRecordIsTheNearestPatternThenToneAndALineDrawsALine) {
  // Twelve evenly inked levels 'A' (paper) to 'L', and four glyphs of one line.
  std::string characters;
  std::vector<std::vector<uint8_t>> cells;
  std::vector<ToneLevel> levels;
  for (int32_t k = 0; k < 12; ++k) {
    characters += static_cast<char>('A' + k);
    cells.push_back(EvenCell(8 * k));
    levels.push_back({static_cast<unsigned char>('A' + k), k / 11.0});
  }
  characters += "|-/7";
  cells.push_back(LineCell(4, -1));
  cells.push_back(LineCell(-1, 9));
  cells.push_back(LineCell(-1, -1));
  cells.push_back(LineCell(-1, -1, true));
  const Glyphs glyphs(characters, cells);
  ToneTableSettings settings;
  // Straight curves on flat areas and lines, squared on grainy ones: level k
  // stands for grey 255 (1 - k / 11) and 255 (1 - sqrt(k / 11)). Lines at the
  // second darkest level, too dark for a shape, and at three of the levels up to
  // 7, the darkest whose share of ink (7/11) a shape may have, evenly spaced in
  // grey: 232, 162, 93.
  settings.flatGammaQuarters = settings.lineGammaQuarters = 4;
  settings.gammaQuarters = 8;
  ASSERT_EQ(LineLevelIndices(levels, 4, 4), (std::vector<size_t>{1, 4, 7, 10}));
  const std::vector<GlyphDefinition> table =
      ToneTableRecords(settings, levels, glyphs.list, kWidth, kHeight);
  ASSERT_EQ(table.size(), 4 * levels.size() + 47 * 4) << "4 areas, 47 lines";
  EXPECT_EQ(LevelsOfTable(table).size(), levels.size()) << "the levels read back";
  const std::string header = DescribeToneTable(settings, table);
  EXPECT_NE(header.find("12 levels \"ABCDEFGHIJKL\""), std::string::npos) << header;
  EXPECT_NE(header.find("47 lines at 4 of the levels"), std::string::npos)
      << "the header counts the line tones written: " << header;

  constexpr int32_t H = 255;
  const int32_t none[9] = {};
  const int32_t grain[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  const int32_t centre[9] = {0, H, 0, 0, H, 0, 0, H, 0};
  const int32_t middle[9] = {0, 0, 0, H, H, H, 0, 0, 0};
  const int32_t rising[9] = {0, 0, H, 0, H, 0, H, 0, 0};
  const int32_t stroke[9] = {0, 0, 0, H, H, H, H, H, H};  // both sides of a stroke
  const int32_t texture[9] = {200, 90, H, 140, H, 60, H, 170, 220};
  struct Probe {
    int32_t blue, green, red;
    const int32_t* edges;
    char expected;
    const char* why;
  };
  const Probe probes[] = {
      {250, 250, 250, none, 'A', "paper"},
      {5, 5, 5, none, 'L', "black"},
      {128, 128, 128, none, 'F', "a drawing's fill on the straight curve"},
      {128, 128, 128, grain, 'D', "the least grain: the photograph's curve"},
      {185, 185, 185, texture, 'B', "texture keeps the tone, on the grainy curve"},
      {235, 235, 235, centre, '|', "a thin line on white"},
      {225, 225, 225, middle, '-', "a thin line across"},
      // The thin '/' is too light for this tone, the even 'E' lies across the
      // tile: the bold stroke has both the tone and the shape.
      {160, 160, 160, rising, '7', "an outline on a light fill"},
      {40, 40, 40, rising, 'K', "a line on a dark ground keeps the tone"},
      // A black stroke across a block boundary: a line's tone, not the lighter
      // grainy curve's 'C'.
      {150, 150, 150, stroke, 'E', "a stroke drawn as dark as a line"},
      // Luminance 194, nearest level 'D' (185); records on the grey axis would
      // give 'F' (139), the grey nearest its blue, green and red.
      {40, 200, 240, none, 'D', "a yellow as light as it looks"},
  };
  for (const Probe& probe : probes) {
    GlyphDefinition features{};
    features.blue = probe.blue;
    features.green = probe.green;
    features.red = probe.red;
    for (int i = 0; i < 9; ++i) features.edge[i] = probe.edges[i];
    const GlyphDefinition& chosen =
        FindNearestGlyph(table.data(), static_cast<uint32_t>(table.size()), features);
    EXPECT_EQ(static_cast<char>(chosen.character), probe.expected) << probe.why;
  }

  // Every record's luminance is its grey, whole-number rounding apart.
  for (int32_t grey = 0; grey <= 255; grey += 15) {
    GlyphDefinition record{};
    ToneColour(grey, &record);
    const int32_t luminance = (114 * record.blue + 587 * record.green + 299 * record.red) / 1000;
    EXPECT_LE(std::abs(luminance - grey), 1) << grey;
  }

  // Contrast reaches the areas' records only, the lines' curve the lines' only,
  // the texture curve the textured and busy areas' only, the shadow lift the dark
  // records of every area but the flat.
  auto isArea = [](const GlyphDefinition& record) {
    for (int e = 1; e < 9; ++e) {
      if (record.edge[e] != record.edge[0]) return false;
    }
    return true;
  };
  // The table again with one setting changed from those above.
  auto changed = [&](int32_t ToneTableSettings::*setting, int32_t value) {
    ToneTableSettings other = settings;
    other.*setting = value;
    return ToneTableRecords(other, levels, glyphs.list, kWidth, kHeight);
  };
  const std::vector<GlyphDefinition> contrasted = changed(&ToneTableSettings::contrast, 60);
  const std::vector<GlyphDefinition> bold = changed(&ToneTableSettings::lineGammaQuarters, 2);
  const std::vector<GlyphDefinition> textured =
      changed(&ToneTableSettings::textureGammaQuarters, 4);
  const std::vector<GlyphDefinition> lifted = changed(&ToneTableSettings::shadowLift, 50);
  EXPECT_EQ(LiftShadow(0, 50), 64);
  EXPECT_EQ(LiftShadow(128, 100), 128) << "mid grey and lighter stay";
  ASSERT_EQ(contrasted.size(), table.size());
  ASSERT_EQ(bold.size(), table.size());
  ASSERT_EQ(textured.size(), table.size());
  ASSERT_EQ(lifted.size(), table.size());
  auto grey = [](const GlyphDefinition& record) {
    return (114 * record.blue + 587 * record.green + 299 * record.red + 500) / 1000;
  };
  int32_t bolder = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const int32_t plain = grey(table[i]);
    if (isArea(table[i])) {
      EXPECT_EQ(grey(bold[i]), plain) << i;
      // Textured and busy areas on the straight curve instead of the squared one:
      // a glyph stands for a lighter grey, so those areas draw darker.
      const bool grainy = table[i].edge[0] >= 128;
      if (plain > 0 && plain < 255) {
        EXPECT_EQ(grey(textured[i]) > plain, grainy) << i;
      }
      // A light glyph stands for a darker grey: more of the light range reaches it.
      if (plain > 140 && plain < 255) {
        EXPECT_LT(grey(contrasted[i]), plain) << i;
      }
      // A dense glyph stands for a lighter grey, but on a drawing's flat fills.
      const bool flat = table[i].edge[0] < 0;
      EXPECT_EQ(grey(lifted[i]) > plain, !flat && plain < 127) << i;
    } else {
      EXPECT_EQ(grey(contrasted[i]), plain) << i;
      // On the square-root curve a glyph stands for a lighter grey: darker glyphs
      // reach further into the light, so outlines come out bold.
      bolder += grey(bold[i]) > plain;
      EXPECT_EQ(grey(textured[i]), plain) << i;
      EXPECT_EQ(grey(lifted[i]), plain) << i;
    }
  }
  EXPECT_EQ(bolder, 47 * 4);
}

}  // namespace
