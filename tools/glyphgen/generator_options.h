#ifndef GLYPHRANE_TOOLS_GLYPHGEN_GENERATOR_OPTIONS_H_
#define GLYPHRANE_TOOLS_GLYPHGEN_GENERATOR_OPTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "render/glyph_renderer.h"
#include "tools/glyphgen/tone_table.h"

// Everything that decides the bytes of a generated definition file. The defaults
// are the shipped sets' settings, chosen by scoring converted sample pictures
// (tools/measure-glyph-settings): stretched tone drew tone far better than raw
// colours at every edge scale; of the edge scales that still follow outlines
// (1/4 to 1/16), 1/16 drew tone best; two-level rendering scored as well as
// smoothed rendering and its bytes do not hang on a rasteriser's grey levels.
struct GeneratorOptions {
  int32_t blockWidth = 3;
  int32_t blockHeight = 6;
  std::string fontFace = kPaneFontFace;
  int32_t pixelHeight = 0;                 // 0: the tile's height, so the cell fills the tile
  std::string setParts = "ascii";
  std::vector<unsigned char> characters;   // the set, read from setParts
  bool antialiased = false;
  bool stretchTone = true;
  int32_t edgeNumerator = 1;               // block edge values are scaled by this fraction
  int32_t edgeDenominator = 16;
  std::string outputPath;
  std::string atlasPath;                   // empty: no picture of the rendered cells
  // A tone table (--ramp) instead of the glyphs' own descriptions.
  ToneTableSettings toneTable;             // empty ramp: no table
  bool showUsage = false;

  int32_t TileWidth() const { return 3 * blockWidth; }
  int32_t TileHeight() const { return 3 * blockHeight; }
  int32_t FontHeight() const { return pixelHeight != 0 ? pixelHeight : TileHeight(); }
  // What the renderer takes of these settings.
  GlyphRendering Rendering() const {
    return GlyphRendering{blockWidth, blockHeight, fontFace, pixelHeight, antialiased, characters};
  }
};
constexpr int32_t kLargestPixelHeight = 1024;

// Reads the command line (argv[1] on). False, with a message in *error, for an
// unknown option, a missing or unreadable value, or a missing output file.
bool ParseGeneratorOptions(int argc, const char* const* argv, GeneratorOptions* options,
                           std::string* error);

// The usage text, lines ending in '\n'.
const char* GeneratorUsage();

#endif  // GLYPHRANE_TOOLS_GLYPHGEN_GENERATOR_OPTIONS_H_
