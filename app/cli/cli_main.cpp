// The console converter: runs the Convert command for scripts and batch use.
// Exit status 0 on success (--help included), 1 when the conversion (or what it
// needs) fails, with the dialog's own message on standard error, 2 for a usage
// fault. With --output-dir, 1 when any picture failed, each named with its message.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "app/cli/batch_names.h"
#include "app/cli/batch_outputs.h"
#include "app/cli/cli_arguments.h"
#include "app/cli/picture_conversion.h"
#include "app/decoders.h"
#include "app/program_folder.h"
#include "command/definition_catalog.h"
#include "command/messages.h"
#include "command/program_state.h"
#include "command/run_conversion.h"
#include "convert/definition_header.h"
#include "platform/path_join.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// The row end of the list matches the row end of the text art.
constexpr char kLineEnd[] = "\r\n";

int Fail(const char* message) {
  // Standard error stays in text mode: the newline is the platform's own.
  std::fprintf(stderr, "%s\n", message);
  return kExitFailure;
}

int32_t FindDisplayName(const DefinitionCatalog& catalog, const char* name) {
  for (uint32_t i = 0; i < catalog.count; ++i) {
    if (std::strcmp(catalog.entries[i].displayName, name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

bool WriteOutput(const char* bytes, size_t size) {
  return std::fwrite(bytes, 1, size, stdout) == size;
}

bool FinishOutput() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

int ListDefinitions() {
  if (!BuildDefinitionCatalog(programFolder, definitionCatalog)) return Fail(kMessageCatalogFailed);
  // The same start-up failure a conversion reports, not an empty success.
  if (definitionCatalog.count == 0) return Fail(kMessageNoDefinitions);
  for (uint32_t i = 0; i < definitionCatalog.count; ++i) {
    const char* name = definitionCatalog.entries[i].displayName;
    if (!WriteOutput(name, std::strlen(name)) || !WriteOutput(kLineEnd, 2)) {
      return Fail(kMessageWriteFailed);
    }
  }
  return FinishOutput() ? kExitSuccess : Fail(kMessageWriteFailed);
}

// The block size: as given, else as the definition file declares it, else 3 x 6.
void ChooseBlockSize(const CliOptions& options, ConversionSettings* settings) {
  settings->blockWidth = options.blockWidth;
  settings->blockHeight = options.blockHeight;
  if (options.blockGiven) return;
  char path[kPathBytes];
  const char* file = settings->definitionFile;
  if (file == nullptr) {
    const uint32_t index = static_cast<uint32_t>(settings->selection);
    if (index >= definitionCatalog.count ||
        !ComposeDefinitionPath(programFolder, definitionCatalog.entries[index].fileName, path)) {
      return;
    }
    file = path;
  }
  uint32_t width = 0, height = 0;
  if (ReadDefinitionFileBlockSize(file, &width, &height)) {
    settings->blockWidth = width;
    settings->blockHeight = height;
  }
}

int ConvertToStandardOutput(const CliOptions& options, const ConversionSettings& settings) {
  PictureOutputs outputs;
  outputs.text = stdout;
  outputs.writeFailure = kMessageWriteFailed;
  outputs.renderPath = options.renderPath;
  const char* failure = ConvertPicture(settings, options.picturePaths[0], &outputs);
  return failure == nullptr ? kExitSuccess : Fail(failure);
}

// The files a batch run reads: its pictures and its definition file.
void AddInputs(const CliOptions& options, const ConversionSettings& settings,
               BatchOutputs* outputs) {
  for (const char* picture : options.picturePaths) outputs->AddInput(picture);
  if (settings.definitionFile != nullptr) {
    outputs->AddInput(settings.definitionFile);
    return;
  }
  char path[kPathBytes];
  const uint32_t index = static_cast<uint32_t>(settings.selection);
  if (index < definitionCatalog.count &&
      ComposeDefinitionPath(programFolder, definitionCatalog.entries[index].fileName, path)) {
    outputs->AddInput(path);
  }
}

// Every picture's text into the folder as its name with ".txt" (and its rendering
// as ".png" when asked), going on after a failure; false when any failed.
bool ConvertIntoFolder(const CliOptions& options, const ConversionSettings& settings) {
  const size_t count = options.picturePaths.size();
  // Progress is for a person watching; a script reading standard error gets only
  // the failures.
  const bool console = ::_isatty(::_fileno(stderr)) != 0;
  BatchOutputs outputs;
  AddInputs(options, settings, &outputs);
  bool allDone = true;
  for (size_t i = 0; i < count; ++i) {
    const char* picture = options.picturePaths[i];
    const std::string stem = PictureStem(picture);
    if (console) std::fprintf(stderr, "\r%u/%u %s", unsigned(i + 1), unsigned(count), picture);
    char textPath[kPathBytes], renderPath[kPathBytes];
    const bool render = options.renderPath != nullptr;
    const char* failure = nullptr;
    // Refused before anything is opened: a name an earlier picture took (a.png,
    // a.jpg), a file the run reads, a device.
    if (!JoinPath(textPath, options.outputDirectory, (stem + ".txt").c_str()) ||
        !JoinPath(renderPath, options.outputDirectory, (stem + ".png").c_str())) {
      failure = kMessageTextNotWritten;
    } else if ((failure = outputs.Refusal(textPath)) == nullptr &&
               (!render || (failure = outputs.Refusal(renderPath)) == nullptr)) {
      if (std::FILE* text = std::fopen(textPath, "wb")) {
        // Each score line names its picture, and on a console replaces the progress.
        const std::string label = (console ? "\r" : "") + std::string(picture) + ": ";
        PictureOutputs results;
        results.text = text;
        results.writeFailure = kMessageTextNotWritten;
        results.renderPath = render ? renderPath : nullptr;
        results.scoreLabel = label.c_str();
        failure = ConvertPicture(settings, picture, &results);
        bool textWritten = results.textWritten;
        if (std::fclose(text) != 0) textWritten = false;
        if (!textWritten && failure == nullptr) failure = kMessageTextNotWritten;
        // No text is better than a half one that looks whole; a whole one stays
        // when only its rendering or score failed.
        if (textWritten) {
          outputs.AddWritten(textPath);
          if (render) outputs.AddWritten(renderPath);
        } else {
          std::remove(textPath);
        }
      } else {
        failure = kMessageTextNotWritten;
      }
    }
    if (failure != nullptr) {
      std::fprintf(stderr, "%s%s: %s\n", console ? "\r" : "", picture, failure);
      allDone = false;
    }
  }
  if (console) std::fputc('\n', stderr);
  return allDone;
}

int Convert(const CliOptions& options) {
  ConversionSettings settings;
  settings.definitionFile = options.definitionFile;
  settings.columns = options.columns;
  settings.score = options.score;
  if (options.definitionFile == nullptr) {
    if (!BuildDefinitionCatalog(programFolder, definitionCatalog)) return Fail(kMessageCatalogFailed);
    if (definitionCatalog.count == 0) return Fail(kMessageNoDefinitions);
    // A name that no entry carries is a missing choice, as in the dialog.
    settings.selection = options.definitionName != nullptr
                             ? FindDisplayName(definitionCatalog, options.definitionName)
                             : 0;
  }
  ChooseBlockSize(options, &settings);

  if (!StartDecoders()) return Fail(kMessageDecodersFailed);
  int status = kExitSuccess;
  if (options.outputDirectory == nullptr) {
    status = ConvertToStandardOutput(options, settings);
  } else if (!ConvertIntoFolder(options, settings)) {
    status = kExitFailure;
  }
  // The preview is written with GDI+'s encoder, so the decoders stop after it.
  StopDecoders();
  return status;
}

int Run(int argc, char** argv) {
  CliOptions options;
  if (!ParseCliArguments(argc, argv, options)) {
    std::fputs(kCliUsage, stderr);
    return kExitUsage;
  }
  if (options.command == CliCommand::kHelp) {
    // Asked for, the usage is the output, not a fault.
    return std::fputs(kCliUsage, stdout) >= 0 && FinishOutput() ? kExitSuccess
                                                                : Fail(kMessageWriteFailed);
  }
  // The text goes out byte for byte: no CR added before its LFs.
  ::_setmode(::_fileno(stdout), _O_BINARY);
  InitProgramFolder();
  return options.command == CliCommand::kList ? ListDefinitions() : Convert(options);
}

}  // namespace

int main(int argc, char** argv) {
  // The engine reports failures as results; only the standard library's own
  // allocations can throw, and none may end the program without its message.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(kMessageOutOfMemory);
  } catch (const std::length_error&) {
    // A container asked for more elements than a 32-bit build can count.
    return Fail(kMessageOutOfMemory);
  }
}
