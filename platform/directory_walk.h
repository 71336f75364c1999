#ifndef GLYPHRANE_PLATFORM_DIRECTORY_WALK_H_
#define GLYPHRANE_PLATFORM_DIRECTORY_WALK_H_

#include <windows.h>

#include "platform/win32_handles.h"

// Whether a name the search for pattern returned is one the pattern names. A
// search also matches each file's 8.3 alias, so "*.spi" finds "netpbm.spi_off"
// (NETPBM~1.SPI): where the pattern ends in "*.ext", the name itself must end in
// ".ext", letters in either case.
bool NameFitsPattern(const char* pattern, const char* name);

// One directory search over pattern, in the order the platform returns: calls
// visit with each fitting entry's NUL-terminated file name until it returns false.
// False when the search finds nothing (or cannot start).
template <typename Visit>
bool ForEachMatch(const char* pattern, Visit visit) {
  WIN32_FIND_DATAA entry;
  ScopedFind search(::FindFirstFileA(pattern, &entry));
  if (!search.ok()) return false;
  do {
    const char* name = static_cast<const char*>(entry.cFileName);
    if (NameFitsPattern(pattern, name) && !visit(name)) break;
  } while (::FindNextFileA(search.get(), &entry));
  return true;
}

#endif  // GLYPHRANE_PLATFORM_DIRECTORY_WALK_H_
