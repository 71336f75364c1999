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

// Converts one picture and writes its text, byte for byte, to text; then, when
// asked, its rendering to renderPath and its score line to standard error. Null on
// success; otherwise the message of the first failure (writeFailure when the text
// could not be written). A render path that names the picture itself is refused
// before anything is converted. textWritten, when not null, says whether the whole
// text went out, which it may have when a later step failed. REQUIRES: the
// decoders have been started.
const char* ConvertPicture(const ConversionSettings& settings, const char* picturePath,
                           std::FILE* text, const char* writeFailure, const char* renderPath,
                           bool* textWritten = nullptr);

#endif  // GLYPHRANE_APP_CLI_PICTURE_CONVERSION_H_
