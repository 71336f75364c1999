#include "tools/glyphgen/generator_options.h"

#include <algorithm>
#include <cstring>

#include "convert/glyph_definition.h"
#include "convert/option_text.h"
#include "tools/glyphgen/glyph_set.h"

namespace {

// "3x6": block width and height in pixels.
bool ReadBlockSize(const char* text, GeneratorOptions* options) {
  std::string width, height;
  return SplitBlockSize(text, &width, &height) &&
         ReadWholeNumber(width.c_str(), 1, kLargestBlockSide, &options->blockWidth) &&
         ReadWholeNumber(height.c_str(), 1, kLargestBlockSide, &options->blockHeight);
}

// "1/8" or "1": a fraction from 0 to 1 with a denominator up to 256.
bool ReadEdgeScale(const char* text, GeneratorOptions* options) {
  const char* slash = std::strchr(text, '/');
  std::string numerator = slash != nullptr ? std::string(text, slash) : std::string(text);
  int32_t denominator = 1;
  if (slash != nullptr && !ReadWholeNumber(slash + 1, 1, 256, &denominator)) return false;
  int32_t value = 0;
  if (!ReadWholeNumber(numerator.c_str(), 0, denominator, &value)) return false;
  options->edgeNumerator = value;
  options->edgeDenominator = denominator;
  return true;
}

// "2", "1.5" or "0.25": a power in quarters from 1/4 to 8.
bool ReadGamma(const char* text, int32_t* quarters) {
  const char* point = std::strchr(text, '.');
  int32_t whole = 0;
  int32_t fraction = 0;
  if (point != nullptr) {
    static const char* const kFractions[] = {".0", ".25", ".5", ".75"};
    fraction = -1;
    for (int32_t i = 0; i < 4; ++i) {
      if (std::strcmp(point, kFractions[i]) == 0) fraction = i;
    }
    if (fraction < 0) return false;
  }
  const std::string wholeText = point == nullptr ? std::string(text) : std::string(text, point);
  if (!ReadWholeNumber(wholeText.c_str(), 0, 8, &whole)) return false;
  *quarters = 4 * whole + fraction;
  return *quarters >= 1 && *quarters <= 32;
}

// The characters a tone table's ramp is chosen from, as comma-separated parts:
// "letters" (the family the shipped sets use: punctuation for the lightest
// tones, then letters of ever more ink, evenly inked in the pane's font) or any
// part of a glyph set (kana, 0x41, 0x30-0x39). Dark areas drawn in these letters
// read as solid; with "&$%@#" at the dark end (the family before), judges saw
// noise there and preferred these 53 of 84 times.
bool ReadRampFamily(const char* text, std::string* ramp) {
  static const char kLetters[] = " .',:;clodxkO0KXNWM";
  ramp->clear();
  const std::string spec = text;
  size_t start = 0;
  while (start <= spec.size()) {
    const size_t comma = std::min(spec.find(',', start), spec.size());
    const std::string part = spec.substr(start, comma - start);
    if (part == "letters") {
      *ramp += kLetters;
    } else {
      std::vector<unsigned char> characters;
      std::string error;
      if (!ParseGlyphSet(part, &characters, &error)) return false;
      ramp->append(characters.begin(), characters.end());
    }
    start = comma + 1;
  }
  return !ramp->empty();
}

bool ReadSwitch(const char* text, const char* on, const char* off, bool* value) {
  if (std::strcmp(text, on) == 0) {
    *value = true;
  } else if (std::strcmp(text, off) == 0) {
    *value = false;
  } else {
    return false;
  }
  return true;
}

// Takes the value of one option; false when it cannot be read.
bool TakeValue(const std::string& name, const char* value, GeneratorOptions* options) {
  if (name == "--block") return ReadBlockSize(value, options);
  if (name == "--height") return ReadWholeNumber(value, 1, kLargestPixelHeight, &options->pixelHeight);
  if (name == "--font") return (options->fontFace = value), !options->fontFace.empty();
  if (name == "--set") return (options->setParts = value), true;
  if (name == "--antialias") return ReadSwitch(value, "on", "off", &options->antialiased);
  if (name == "--tone") return ReadSwitch(value, "stretch", "raw", &options->stretchTone);
  if (name == "--edge-scale") return ReadEdgeScale(value, options);
  if (name == "--output" || name == "-o") return (options->outputPath = value), true;
  if (name == "--atlas") return (options->atlasPath = value), true;
  if (name == "--tone-table") return ReadRampFamily(value, &options->toneTable.ramp);
  if (name == "--levels") return ReadWholeNumber(value, 2, 256, &options->toneTable.levels);
  if (name == "--gamma") return ReadGamma(value, &options->toneTable.gammaQuarters);
  if (name == "--flat-gamma") return ReadGamma(value, &options->toneTable.flatGammaQuarters);
  if (name == "--texture-gamma") {
    return ReadGamma(value, &options->toneTable.textureGammaQuarters);
  }
  if (name == "--contrast") return ReadWholeNumber(value, 0, 100, &options->toneTable.contrast);
  if (name == "--shadow-lift") {
    return ReadWholeNumber(value, 0, 100, &options->toneTable.shadowLift);
  }
  if (name == "--line-gamma") return ReadGamma(value, &options->toneTable.lineGammaQuarters);
  if (name == "--line-levels") {
    return ReadWholeNumber(value, 1, 64, &options->toneTable.lineLevels);
  }
  return false;
}

bool IsValueOption(const std::string& name) {
  static const char* const kNames[] = {
      "--block", "--height", "--font",       "--set",    "--antialias", "--tone",
      "--output", "-o",      "--edge-scale", "--atlas",  "--tone-table", "--levels",
      "--gamma", "--flat-gamma", "--texture-gamma", "--contrast", "--shadow-lift",
      "--line-gamma", "--line-levels"};
  for (const char* known : kNames) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

bool ParseGeneratorOptions(int argc, const char* const* argv, GeneratorOptions* options,
                           std::string* error) {
  for (int i = 1; i < argc; ++i) {
    std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      options->showUsage = true;
      return true;
    }
    if (!IsValueOption(name)) {
      *error = "unknown option \"" + name + "\"";
      return false;
    }
    if (i + 1 >= argc) {
      *error = "the option " + name + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    if (!TakeValue(name, value, options)) {
      *error = "cannot read \"" + std::string(value) + "\" as the value of " + name;
      return false;
    }
  }
  if (options->outputPath.empty()) {
    *error = "no output file: give it with --output FILE";
    return false;
  }
  return ParseGlyphSet(options->setParts, &options->characters, error);
}

const char* GeneratorUsage() {
  return "usage: glyphrane-glyphgen --output FILE [options]\n"
         "Renders each character of a glyph set in a font and writes a glyph definition\n"
         "file that describes it as the converter describes a picture's tiles.\n"
         "\n"
         "  --output FILE, -o FILE  the definition file to write\n"
         "  --block WxH             block size in pixels (default 3x6); one character\n"
         "                          fills a tile of 3 x 3 blocks\n"
         "  --font FACE             font face (default the output pane's font)\n"
         "  --height PIXELS         character cell height (default the tile height)\n"
         "  --set SET               characters, as comma-separated parts: ascii, kana\n"
         "                          (half-width katakana), 0x41, 0x30-0x39 (default ascii)\n"
         "  --tone stretch|raw      stretch the colours so that the darkest glyph reads 0\n"
         "                          and the lightest 255 (default stretch)\n"
         "  --edge-scale N/D        scale the block edge values by N/D, 0 to 1 (default 1/16)\n"
         "  --antialias on|off      smoothed or two-level rendering (default off)\n"
         "  --atlas FILE            also write the rendered cells as a PGM picture\n"
         "  --tone-table FAMILY     a tone table instead of the glyphs' descriptions:\n"
         "                          every tone of a ramp chosen from FAMILY (letters,\n"
         "                          or glyph set parts such as kana) on areas, and 47\n"
         "                          lines each drawn by the glyph whose ink lies along\n"
         "                          it; holds at every block size\n"
         "  --levels N              tone table: darkness levels sought (default 20)\n"
         "  --gamma G               tone table: the picture's darkness to this power, in\n"
         "                          quarters, is the glyph's share of ink (default 1.5)\n"
         "  --flat-gamma G          tone table: the power on flat areas, with no edge at\n"
         "                          all, as drawn artwork's fills (default 1.5)\n"
         "  --texture-gamma G       tone table: the power on textured and busy areas\n"
         "                          (default: the --gamma power)\n"
         "  --contrast PERCENT      tone table: on areas (not lines), blend the curve\n"
         "                          with its S-curve: lights lighter, darks darker (0)\n"
         "  --shadow-lift PERCENT   tone table: on all areas but flat ones, move the greys\n"
         "                          below mid grey that glyphs stand for this far toward\n"
         "                          it, so dark areas come out darker (default 0)\n"
         "  --line-gamma G          tone table: the power on tiles of one line (1.5);\n"
         "                          below the areas' draws outlines bolder\n"
         "  --line-levels N         tone table: levels each line is drawn at (default 4)\n"
         "  --help                  this text\n";
}
