// glyphrane-glyphgen: makes a glyph definition file from a font.
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/disk_file.h"
#include "tools/glyphgen/cell_atlas.h"
#include "tools/glyphgen/definition_writer.h"
#include "tools/glyphgen/generator_options.h"
#include "tools/glyphgen/glyph_generator.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "glyphrane-glyphgen: %s\n", message.c_str());
  return status;
}

int Run(int argc, char** argv) {
  GeneratorOptions options;
  std::string error;
  if (!ParseGeneratorOptions(argc, argv, &options, &error)) {
    std::fputs(GeneratorUsage(), stderr);
    return Fail(error, kUsageError);
  }
  if (options.showUsage) {
    std::fputs(GeneratorUsage(), stdout);
    return 0;
  }
  std::vector<GlyphDefinition> glyphs;
  std::vector<GlyphCell> cells;
  if (!GenerateDefinitions(options, &glyphs, &cells, &error)) return Fail(error, kFailed);
  if (!WriteWholeFile(options.outputPath, DefinitionFileText(options, glyphs))) {
    return Fail("cannot write \"" + options.outputPath + "\"", kFailed);
  }
  if (options.atlasPath.empty()) return 0;
  // The atlas is a picture: written over the definition file, it would leave no set.
  if (IsSameFile(options.atlasPath.c_str(), options.outputPath.c_str())) {
    return Fail("the atlas \"" + options.atlasPath + "\" would replace the definition file",
                kFailed);
  }
  if (!WriteWholeFile(options.atlasPath,
                      CellAtlasPgm(cells, options.TileWidth(), options.TileHeight()))) {
    return Fail("cannot write \"" + options.atlasPath + "\"", kFailed);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail("out of memory", kFailed);
  } catch (const std::length_error&) {
    return Fail("out of memory", kFailed);
  }
}
