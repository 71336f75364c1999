#include "app/program_folder.h"

#include <windows.h>

#include <cstring>

#include "convert/ansi_text.h"

char modulePath[260];
char programFolder[260];

void InitProgramFolder() {
  // Asking for one byte less than the buffer keeps its last byte NUL even where
  // the platform truncates without terminating.
  constexpr DWORD kAsked = sizeof(modulePath) - 1;
  const DWORD length = ::GetModuleFileNameA(nullptr, modulePath, kAsked);
  if (length == 0 || length >= kAsked) {
    // A path that filled the buffer was cut, perhaps inside a folder name: its
    // last backslash would name the parent folder, whose plug-ins and glyph sets
    // the user never put beside this program. Both stay empty, so nothing is
    // loaded from any folder and start-up ends as without a data folder.
    std::memset(modulePath, 0, sizeof(modulePath));
    std::memset(programFolder, 0, sizeof(programFolder));
    return;
  }
  std::memcpy(programFolder, modulePath, sizeof(programFolder));
  char* lastBackslash = FindLastCharacter(programFolder, '\\', IsAnsiLeadByte);
  if (lastBackslash != nullptr) *lastBackslash = '\0';
}
