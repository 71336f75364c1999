#include "convert/definition_header.h"

#include <cstring>
#include <string>

#include "convert/text_file_buffer.h"

namespace {

// Digits at text[*at] as a number from 1 to 9999, moving *at past them.
bool ReadSide(const std::string& line, size_t* at, uint32_t* value) {
  const size_t start = *at;
  uint32_t number = 0;
  while (*at < line.size() && line[*at] >= '0' && line[*at] <= '9' && *at - start < 4) {
    number = number * 10 + static_cast<uint32_t>(line[(*at)++] - '0');
  }
  if (*at == start || number == 0) return false;
  *value = number;
  return *at >= line.size() || line[*at] < '0' || line[*at] > '9';
}

bool ReadBlocksLine(const std::string& line, uint32_t* width, uint32_t* height) {
  static const char kPrefix[] = "blocks: ";
  if (line.compare(0, sizeof kPrefix - 1, kPrefix) != 0) return false;
  size_t at = sizeof kPrefix - 1;
  uint32_t w = 0, h = 0;
  if (!ReadSide(line, &at, &w) || line.compare(at, 3, " x ") != 0) return false;
  at += 3;
  if (!ReadSide(line, &at, &h)) return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace

bool ReadDeclaredBlockSize(const char* text, size_t size, uint32_t* width, uint32_t* height) {
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
    const std::string line(text + start, end - start);
    if (line == "#data") return false;
    if (ReadBlocksLine(line, width, height)) return true;
    start = end + 1;
  }
  return false;
}

bool ReadDefinitionFileBlockSize(const char* path, uint32_t* width, uint32_t* height) {
  // Read as the records are read, by the same platform file access.
  TextFileBuffer file;
  return file.ReadWholeFile(path) &&
         ReadDeclaredBlockSize(reinterpret_cast<const char*>(file.data), file.size, width, height);
}
