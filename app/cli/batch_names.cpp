#include "app/cli/batch_names.h"

#include "convert/ansi_text.h"

std::string PictureStem(const char* path) {
  // Past the last backslash, slash or drive colon ("D:photo.jpg", relative to
  // drive D), whichever comes later: a colon left in the name would make the
  // output an alternate stream of another file.
  std::string name = path;
  const char* folderEnd = nullptr;
  for (const char separator : {'\\', '/', ':'}) {
    const char* found = FindLastCharacter(name.c_str(), separator, IsAnsiLeadByte);
    if (found != nullptr && (folderEnd == nullptr || found > folderEnd)) folderEnd = found;
  }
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
