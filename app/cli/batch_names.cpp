#include "app/cli/batch_names.h"

#include "convert/ansi_text.h"

std::string PictureStem(const char* path) {
  // Past the last backslash or slash, whichever comes later.
  std::string name = path;
  const char* backslash = FindLastCharacter(name.c_str(), '\\', IsAnsiLeadByte);
  const char* slash = FindLastCharacter(name.c_str(), '/', IsAnsiLeadByte);
  const char* folderEnd = backslash;
  if (slash != nullptr && (folderEnd == nullptr || slash > folderEnd)) folderEnd = slash;
  if (folderEnd != nullptr) name = folderEnd + 1;
  const char* dot = FindLastCharacter(name.c_str(), '.', IsAnsiLeadByte);
  if (dot != nullptr && dot != name.c_str()) name.resize(static_cast<size_t>(dot - name.c_str()));
  return name;
}

std::string FoldedName(const std::string& name) {
  std::string folded = name;
  bool trail = false;
  for (char& c : folded) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (!trail && byte >= 'A' && byte <= 'Z') c = static_cast<char>(byte - 'A' + 'a');
    trail = !trail && IsAnsiLeadByte(byte);
  }
  return folded;
}
