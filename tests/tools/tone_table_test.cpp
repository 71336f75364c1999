// The tone table: which characters make the ramp, the greys they stand for, and
// how the converter's own nearest-record rule then reads the table.
#include "tools/glyphgen/tone_table.h"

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
  EXPECT_EQ(ToneGrey(0.25, 4), 128);
  EXPECT_EQ(ToneGrey(0.5, 4), 75);
  EXPECT_EQ(ToneGrey(0.25, 2), 191);
  EXPECT_EQ(ToneGrey(0.5, 2), 128);
  EXPECT_EQ(ToneGrey(0.125, 3), 191);
  EXPECT_EQ(ToneGrey(0, 4), 255);
  EXPECT_EQ(ToneGrey(1, 3), 0);
  // Contrast draws light greys lighter and dark ones darker: a light glyph then
  // stands for a darker grey than before (more of the light range reaches it), a
  // dark glyph for a lighter one; the middle and the ends stay where they were.
  EXPECT_LT(ToneGrey(0.1, 3, 60), ToneGrey(0.1, 3) - 10);
  EXPECT_GT(ToneGrey(0.9, 3, 60), ToneGrey(0.9, 3) + 5);
  EXPECT_EQ(ToneGrey(0.5, 2, 60), 128);
  EXPECT_EQ(ToneGrey(0, 3, 100), 255);
  EXPECT_EQ(ToneGrey(1, 3, 100), 0);

  settings.ramp = " az";
  EXPECT_FALSE(ChooseToneLevels(settings, glyphs.list, kWidth, kHeight, &levels, &error));
  EXPECT_EQ(error, "the ramp's character \"z\" is not in the set");
  settings.ramp = "  ";
  EXPECT_FALSE(ChooseToneLevels(settings, glyphs.list, kWidth, kHeight, &levels, &error));
}

TEST(ToneTableTest, TheNearestRecordIsTheNearestToneWithAStrokeOnlyForALineOnLightGround) {
  const Glyphs glyphs(" .o@|-_~/", {Cell(0), Cell(1), Cell(2), Cell(3), Cell(4), Cell(5),
                                      Cell(6), Cell(7), Cell(8)});
  ToneTableSettings settings;
  settings.gammaHalves = settings.lineGammaHalves = 2;
  // Straight curves: greys 255, 200, 120 and 10.
  const std::vector<ToneLevel> levels = {
      {' ', 0}, {'.', 55.0 / 255}, {'o', 135.0 / 255}, {'@', 245.0 / 255}};
  const std::vector<GlyphDefinition> table = ToneTableRecords(settings, levels, glyphs.list);
  ASSERT_EQ(table.size() % levels.size(), 0u);
  EXPECT_EQ(LevelsOfTable(table).size(), levels.size()) << "the levels read back";

  constexpr int32_t H = 255;
  const int32_t none[9] = {};
  const int32_t centre[9] = {0, H, 0, 0, H, 0, 0, H, 0};
  const int32_t rising[9] = {0, 0, H, 0, H, 0, H, 0, 0};
  const int32_t bottom[9] = {0, 0, 0, 0, 0, 0, H, H, 180};
  const int32_t texture[9] = {200, 90, H, 140, H, 60, H, 170, 220};
  struct Probe {
    int32_t grey;
    const int32_t* edges;
    char expected;
  };
  const Probe probes[] = {
      {250, none, ' '},    {205, none, '.'},    {150, none, 'o'},    {5, none, '@'},
      {230, centre, '|'},  {190, rising, '/'},  {220, bottom, '_'},
      // A line on a dark or middling ground, and texture, keep the tone.
      {100, centre, 'o'},  {20, rising, '@'},   {195, texture, '.'}, {110, texture, 'o'},
  };
  for (const Probe& probe : probes) {
    GlyphDefinition features{};
    features.blue = features.green = features.red = probe.grey;
    for (int i = 0; i < 9; ++i) features.edge[i] = probe.edges[i];
    const GlyphDefinition& chosen =
        FindNearestGlyph(table.data(), static_cast<uint32_t>(table.size()), features);
    EXPECT_EQ(static_cast<char>(chosen.character), probe.expected) << "grey " << probe.grey;
  }

  settings.strokes = false;
  for (const GlyphDefinition& record : ToneTableRecords(settings, levels, glyphs.list)) {
    EXPECT_NE(record.character, '|') << "no strokes asked for";
  }

  // Contrast reaches the areas' records only: a line keeps its own curve; and the
  // lines' curve moves the lines' records only.
  auto isArea = [](const GlyphDefinition& record) {
    for (int e = 1; e < 9; ++e) {
      if (record.edge[e] != record.edge[0]) return false;
    }
    return true;
  };
  settings.contrast = 60;
  const std::vector<GlyphDefinition> contrasted = ToneTableRecords(settings, levels, glyphs.list);
  for (size_t i = 0; i < contrasted.size(); ++i) {
    const int32_t plain = table[i].blue;
    if (!isArea(contrasted[i])) {
      EXPECT_EQ(contrasted[i].blue, plain) << i;
    } else if (plain > 128 && plain < 255) {
      EXPECT_LT(contrasted[i].blue, plain) << i;
    }
  }
  settings.contrast = 0;
  settings.lineGammaHalves = 1;
  const std::vector<GlyphDefinition> bold = ToneTableRecords(settings, levels, glyphs.list);
  for (size_t i = 0; i < bold.size(); ++i) {
    const int32_t plain = table[i].blue;
    if (isArea(bold[i])) {
      EXPECT_EQ(bold[i].blue, plain) << i;
    } else if (plain > 0 && plain < 255) {
      // On the square-root curve a glyph stands for a lighter grey: darker glyphs
      // reach further into the light, so outlines come out bold.
      EXPECT_GT(bold[i].blue, plain) << i;
    }
  }
}

}  // namespace
