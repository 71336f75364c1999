#include "app/cli/picture_conversion.h"

#include <new>
#include <stdexcept>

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
  } catch (const std::length_error&) {
    return kMessageOutOfMemory;
  }
}

}  // namespace

const char* ConvertPicture(const ConversionSettings& settings, const char* picturePath,
                           PictureOutputs* outputs) {
  outputs->textWritten = false;
  const char* renderPath = outputs->renderPath;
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
  std::FILE* text = outputs->text;
  outputs->textWritten = std::fwrite(conversionState.ArtText, 1, length, text) == length &&
                         std::fflush(text) == 0 && !std::ferror(text);
  const char* failure = outputs->textWritten ? nullptr : outputs->writeFailure;
  if (outputs->textWritten && (renderPath != nullptr || settings.score)) {
    PreviewRequest request;
    request.renderPath = renderPath;
    request.score = settings.score;
    request.scoreLabel = outputs->scoreLabel;
    failure = WritePreviewOrFail(request, result.recordCount, blockWidth, blockHeight, length);
  }
  ReleaseConversion(conversionState);
  return failure;
}
