#ifndef GLYPHRANE_PLATFORM_DISK_FILE_H_
#define GLYPHRANE_PLATFORM_DISK_FILE_H_

// True when path opens for reading as a file on a disk. Device names (COM1, AUX,
// CON, NUL, in any folder and with any extension) and pipes open as something
// else, and reading them can wait forever for input that never comes, so a
// picture path is asked this before any decoder reads it.
bool IsDiskFile(const char* path);

// True when both paths open, for reading, as one and the same file, however they
// are spelled (relative, other case, short names, links); false when either does
// not open.
bool IsSameFile(const char* first, const char* second);

#endif  // GLYPHRANE_PLATFORM_DISK_FILE_H_
