#ifndef GLYPHRANE_APP_CLI_BATCH_NAMES_H_
#define GLYPHRANE_APP_CLI_BATCH_NAMES_H_

#include <string>

// A picture path's file name without its folder (or drive) and without its last
// extension ("C:\a\frame012.png" and "D:frame012.png" give "frame012"); the
// folder and extension searches step
// over the double-byte characters of code page 932, so a trail byte 0x5C or 0x2E
// never cuts the name. A name that is only an extension (".png") stays whole.
std::string PictureStem(const char* path);

// The key that decides whether two output names are the same file on a platform
// whose file names ignore case: ASCII letters folded, every other byte as it is.
std::string FoldedName(const std::string& name);

#endif  // GLYPHRANE_APP_CLI_BATCH_NAMES_H_
