#ifndef GLYPHRANE_TOOLS_GLYPHGEN_GENERATOR_OPTIONS_H_
#define GLYPHRANE_TOOLS_GLYPHGEN_GENERATOR_OPTIONS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "render/glyph_renderer.h"
#include "tools/glyphgen/tone_table.h"

// Everything that decides the bytes of a generated definition file. The shipped
// sets are tone tables, each made with the options of its line in
// data/glyph-sets.recipes. Without --tone-table each glyph is described by its own
// cell: stretched tone, edges scaled by 1/16 and two-level rendering are the
// defaults there (two-level rendering's bytes do not hang on a rasteriser's grey
// levels).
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
  // A tone table (--tone-table) instead of the glyphs' own descriptions.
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
