#ifndef GLYPHRANE_APP_CLI_PICTURE_CONVERSION_H_
#define GLYPHRANE_APP_CLI_PICTURE_CONVERSION_H_

#include <cstdint>
#include <cstdio>

// What every picture of a run is converted with.
struct ConversionSettings {
  const char* definitionFile = nullptr;  // a file's path; else the catalogue entry
  int32_t selection = -1;                //   at selection in the data folder
  uint32_t blockWidth = 3;
  uint32_t blockHeight = 6;
  uint32_t columns = 0;                  // 0: the picture's own size
  bool score = false;
};

// Where one picture's results go.
struct PictureOutputs {
  std::FILE* text = nullptr;            // the text, byte for byte
  const char* writeFailure = nullptr;   // the message when the text cannot be written
  const char* renderPath = nullptr;     // --render: its PNG, when not null
  const char* scoreLabel = "";          // printed before the score line (a batch's picture)
  bool textWritten = false;             // set: the whole text went out, which it may
                                        // have when a later step failed
};

// Converts one picture and writes its text to outputs->text; then, when asked,
// its rendering to outputs->renderPath and its score line to standard error. Null
// on success; otherwise the message of the first failure (outputs->writeFailure
// when the text could not be written). A render path that names the picture
// itself is refused before anything is converted. REQUIRES: the decoders have
// been started.
const char* ConvertPicture(const ConversionSettings& settings, const char* picturePath,
                           PictureOutputs* outputs);

#endif  // GLYPHRANE_APP_CLI_PICTURE_CONVERSION_H_
