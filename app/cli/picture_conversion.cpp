#include "app/cli/picture_conversion.h"

#include <new>

#include "app/cli/text_preview.h"
#include "app/program_folder.h"
#include "command/messages.h"
#include "command/program_state.h"
#include "command/run_conversion.h"
#include "convert/conversion_state.h"
#include "convert/tile_matching.h"
#include "image/dib_image.h"
#include "platform/disk_file.h"

namespace {

ConversionResult Run(const ConversionSettings& settings, const char* picturePath) {
  if (settings.definitionFile != nullptr) {
    return RunConversionWithDefinitionFile(settings.definitionFile, settings.blockWidth,
                                           settings.blockHeight, picturePath, settings.columns);
  }
  return RunConversion(programFolder, definitionCatalog, settings.selection, settings.blockWidth,
                       settings.blockHeight, picturePath, settings.columns);
}

// The preview's drawing and scoring need several times the picture's memory; a
// picture too large for what this process can have fails like any other step.
const char* WritePreviewOrFail(const PreviewRequest& request, uint32_t recordCount,
                               int32_t blockWidth, int32_t blockHeight, size_t length) {
  try {
    return WritePreview(request, definitionTable, recordCount, blockWidth, blockHeight,
                        conversionState, length);
  } catch (const std::bad_alloc&) {
    return kMessageOutOfMemory;
  }
}

}  // namespace

const char* ConvertPicture(const ConversionSettings& settings, const char* picturePath,
                           std::FILE* text, const char* writeFailure, const char* renderPath,
                           bool* textWritten) {
  if (textWritten != nullptr) *textWritten = false;
  // Written after the text, the preview would replace the picture it was made from.
  if (renderPath != nullptr && IsSameFile(renderPath, picturePath)) {
    return kMessageRenderOverPicture;
  }
  const ConversionResult result = Run(settings, picturePath);
  if (!result.ok) return result.failure.message;

  // The holder's copy of the picture has served its purpose; the preview needs
  // the memory more.
  dibImage.Reset();
  // The whole text as laid out: a glyph whose character is NUL must not cut it short.
  const int32_t blockWidth = static_cast<int32_t>(settings.blockWidth);
  const int32_t blockHeight = static_cast<int32_t>(settings.blockHeight);
  const size_t length =
      ArtTextLength(conversionState.width, conversionState.height, blockWidth, blockHeight);
  const bool written = std::fwrite(conversionState.ArtText, 1, length, text) == length &&
                       std::fflush(text) == 0 && !std::ferror(text);
  if (textWritten != nullptr) *textWritten = written;
  const char* failure = written ? nullptr : writeFailure;
  if (written && (renderPath != nullptr || settings.score)) {
    PreviewRequest request;
    request.renderPath = renderPath;
    request.score = settings.score;
    failure = WritePreviewOrFail(request, result.recordCount, blockWidth, blockHeight, length);
  }
  ReleaseConversion(conversionState);
  return failure;
}
