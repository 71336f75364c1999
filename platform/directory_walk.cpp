#include "platform/directory_walk.h"

#include <cstring>

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool NameFitsPattern(const char* pattern, const char* name) {
  const char* star = std::strrchr(pattern, '*');
  if (star == nullptr || star[1] != '.' || std::strpbrk(star + 1, "*?\\") != nullptr) {
    return true;
  }
  const char* extension = star + 1;
  const size_t tail = std::strlen(extension);
  const size_t length = std::strlen(name);
  if (length < tail) return false;
  // A byte-wise comparison is exact in code page 932: no trail byte is a dot, so
  // the dot and the letters after it are single-byte characters.
  for (size_t i = 0; i < tail; ++i) {
    if (AsciiLower(name[length - tail + i]) != AsciiLower(extension[i])) return false;
  }
  return true;
}
