#ifndef GLYPHRANE_TOOLS_GLYPHGEN_DEFINITION_WRITER_H_
#define GLYPHRANE_TOOLS_GLYPHGEN_DEFINITION_WRITER_H_

#include <string>
#include <vector>

#include "convert/glyph_definition.h"
#include "tools/glyphgen/generator_options.h"

// The bytes of a definition file: free text naming the font, its size, the block
// size, the set and the adjustments (or the tone table's making), then one "#data"
// record per glyph, CR LF line ends. The same options and glyphs always give the
// same bytes.
std::string DefinitionFileText(const GeneratorOptions& options,
                               const std::vector<GlyphDefinition>& glyphs);

// Writes bytes to path as they are, replacing what was there only once they are
// all written; false, with the old file kept, when they cannot be written whole.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

#endif  // GLYPHRANE_TOOLS_GLYPHGEN_DEFINITION_WRITER_H_
