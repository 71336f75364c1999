#ifndef GLYPHRANE_TOOLS_GLYPHGEN_TONE_TABLE_H_
#define GLYPHRANE_TOOLS_GLYPHGEN_TONE_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "convert/glyph_definition.h"

// A set whose records form a table, tones of a ramp at every edge pattern, so that
// the converter's nearest record is the nearest pattern and, within it, the
// nearest tone. On areas (flat, smooth, textured, busy) the tone decides the
// character: blind panels preferred a ramp of one family of characters at evenly
// spaced darkness to glyphs matched shape by shape, since neighbouring tones drawn
// with unrelated shapes read as noise and in photographs texture sets every
// block's edge value. Where the edges trace one line across the tile, a drawing's outline,
// the glyph whose ink lies along that line draws it, as the hand would.
struct ToneTableSettings {
  std::string ramp;                 // the family the ramp is chosen from, in the set
  int32_t levels = 20;              // evenly spaced darkness targets, lightest to darkest
  int32_t gammaQuarters = 6;        // the areas' tone curve's power, in quarters (6: 1.5)
  int32_t flatGammaQuarters = 6;    // on flat areas, drawn artwork's fills
  int32_t textureGammaQuarters = 0; // on textured and busy areas; 0: gammaQuarters
  int32_t contrast = 0;             // percent of an S-curve blended in on areas
  int32_t shadowLift = 0;           // percent: on all areas but flat, darks drawn darker
  int32_t lineGammaQuarters = 6;    // the lines' power: below 1 draws outlines bolder
  int32_t lineLevels = 4;           // levels a line is drawn at (LineLevelIndices)
};

// One rendered character: its byte and its cell, width x height grey bytes.
struct RenderedGlyph {
  unsigned char character;
  const std::vector<uint8_t>* cell;
};

// The ramp's levels: each character's byte and its share of the darkest's ink,
// lightest first. The characters are chosen from the family among glyphs, each
// target darkness taking the character nearest to it, unevenly inked ones
// (unlike darkness in the cell's 3 x 3 blocks) penalised; a character is used
// once. False, with a message, when a family character has no glyph or the
// family has no inked character.
struct ToneLevel {
  unsigned char character;
  double share;  // of the darkest character's ink, 0 to 1
};
bool ChooseToneLevels(const ToneTableSettings& settings, const std::vector<RenderedGlyph>& glyphs,
                      int32_t width, int32_t height, std::vector<ToneLevel>* levels,
                      std::string* error);

// The picture grey a level stands for on a curve: the grey whose darkness (0
// white, 1 black) to the power gammaQuarters / 4 is the level's share of ink; with
// contrast, that power blended with its smoothstep (contrast percent of it), which
// draws light greys lighter and dark ones darker.
int32_t ToneGrey(double share, int32_t gammaQuarters, int32_t contrast = 0);

// A grey below mid grey moved lift percent of the way toward it, half-up rounded;
// greys from mid grey up are kept. A dense glyph then stands for a lighter grey,
// so dark areas draw with denser glyphs.
int32_t LiftShadow(int32_t grey, int32_t lift);

// A record's blue, green and red for a level of this grey. On the grey axis a
// saturated tile goes to the grey nearest its three values, so yellow reads as
// mid grey; placed along the luminance weights' direction instead (through mid
// grey, values may leave 0-255), the records split colours by luminance, as the
// eye sees them, while greys keep their levels.
void ToneColour(int32_t grey, GlyphDefinition* record);

// The levels lines are drawn at (indices into levels, lightest first): the second
// darkest, so that a thick outline, or the edge of a dark fill, is as dark as the
// picture's; and lineLevels - 1 of the levels light enough to draw a line's shape,
// from the second lightest to the darkest of them, evenly spaced in the grey they
// stand for on the lines' curve (that curve puts most light levels near white,
// and evenly spaced indices drew two records of one grey). None when the ramp has
// fewer than six levels.
std::vector<size_t> LineLevelIndices(const std::vector<ToneLevel>& levels, int32_t lineLevels,
                                     int32_t lineGammaQuarters);

// The records: every level at each area pattern, then each line at its levels;
// patterns in a fixed order, levels lightest first within each. Cells are width x
// height, as for ChooseToneLevels.
std::vector<GlyphDefinition> ToneTableRecords(const ToneTableSettings& settings,
                                              const std::vector<ToneLevel>& levels,
                                              const std::vector<RenderedGlyph>& glyphs,
                                              int32_t width, int32_t height);

// The levels a table was made of: its flat areas' characters (shares 0).
std::vector<ToneLevel> LevelsOfTable(const std::vector<GlyphDefinition>& records);

// The header line that says how the table of records was made.
std::string DescribeToneTable(const ToneTableSettings& settings,
                              const std::vector<GlyphDefinition>& records);

#endif  // GLYPHRANE_TOOLS_GLYPHGEN_TONE_TABLE_H_
