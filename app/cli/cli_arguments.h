#ifndef GLYPHRANE_APP_CLI_CLI_ARGUMENTS_H_
#define GLYPHRANE_APP_CLI_CLI_ARGUMENTS_H_

#include <cstdint>
#include <vector>

enum class CliCommand { kConvert, kList, kHelp };

// What the console converter was asked to do. The strings point into argv.
struct CliOptions {
  CliCommand command = CliCommand::kConvert;
  const char* definitionName = nullptr;  // --definition: a catalogue display name
  const char* definitionFile = nullptr;  // --definition-file: a path, no catalogue
  uint32_t blockWidth = 3;               // --block WxH, each read as a block field
  uint32_t blockHeight = 6;
  bool blockGiven = false;               // else the set's declared block size, if any
  uint32_t columns = 0;                  // --columns N: the text's width; 0 as is
  const char* outputDirectory = nullptr; // --output-dir DIR: a text file per picture
  std::vector<const char*> picturePaths; // one, or any number with --output-dir
  const char* renderPath = nullptr;      // --render FILE: a PNG of the text as drawn
  bool score = false;                    // --score: how much it looks like the picture
};

// The most columns --columns takes: wider is no longer text to read.
constexpr int32_t kLargestColumns = 10000;

// Reads the command line (argv[0] is the program):
//   [--definition NAME | --definition-file FILE] [--block WxH] [--columns N]
//   [--render PNG] [--score] PICTURE
//   ... --output-dir DIR PICTURE...
//   --list
//   --help
// "--" ends the options, so that a picture name may start with "-". The two block
// numbers are read by the block fields' rule, so "--block abcx6" parses with a
// width of 0 and fails later as an invalid width, as in the dialog. False for a
// usage fault: an unknown or repeated option, a missing value, both definition
// options, a block value without "x", columns outside 1 to kLargestColumns, no
// picture, more than one without --output-dir, or --list or --help with anything
// else. With --output-dir, --render's value names no file: it asks for each
// picture's rendering beside its text.
bool ParseCliArguments(int argc, const char* const* argv, CliOptions& options);

// The usage text, code page 932: on standard error for a usage fault, on standard
// output for --help.
extern const char kCliUsage[];

#endif  // GLYPHRANE_APP_CLI_CLI_ARGUMENTS_H_
