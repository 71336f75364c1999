#include "tools/glyphgen/glyph_generator.h"

#include "tools/glyphgen/definition_adjustment.h"
#include "tools/glyphgen/glyph_description.h"
#include "tools/glyphgen/tone_table.h"

bool GenerateDefinitions(const GeneratorOptions& options, std::vector<GlyphDefinition>* glyphs,
                         std::vector<GlyphCell>* cells, std::string* error) {
  if (!RenderGlyphCells(options.Rendering(), cells, error)) return false;
  if (!options.toneTable.ramp.empty()) {
    std::vector<RenderedGlyph> rendered;
    for (size_t i = 0; i < cells->size(); ++i) {
      rendered.push_back({options.characters[i], &(*cells)[i]});
    }
    std::vector<ToneLevel> levels;
    if (!ChooseToneLevels(options.toneTable, rendered, options.TileWidth(), options.TileHeight(),
                          &levels, error)) {
      return false;
    }
    *glyphs = ToneTableRecords(options.toneTable, levels, rendered, options.TileWidth(),
                               options.TileHeight());
    if (glyphs->size() > kDefinitionTableCapacity) {
      *error = "the table needs " + std::to_string(glyphs->size()) +
               " records, more than a definition file's " +
               std::to_string(kDefinitionTableCapacity) + ": fewer --levels or --line-levels";
      return false;
    }
    return true;
  }
  glyphs->assign(cells->size(), GlyphDefinition{});
  for (size_t i = 0; i < cells->size(); ++i) {
    if (!DescribeGlyphCell((*cells)[i].data(), options.blockWidth, options.blockHeight,
                           options.characters[i], &(*glyphs)[i])) {
      *error = "out of memory while describing the glyphs";
      return false;
    }
  }
  if (options.stretchTone) StretchTone(glyphs);
  ScaleEdges(glyphs, options.edgeNumerator, options.edgeDenominator);
  return true;
}
