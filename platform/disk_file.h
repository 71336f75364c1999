#ifndef GLYPHRANE_PLATFORM_DISK_FILE_H_
#define GLYPHRANE_PLATFORM_DISK_FILE_H_

// True when path opens for reading as a file on a disk. Device names (COM1, AUX,
// CON, NUL, in any folder and with any extension) and pipes open as something
// else, and reading them can wait forever for input that never comes, so a
// picture path is asked this before any decoder reads it.
bool IsDiskFile(const char* path);

// True when path opens, and as something other than a file on a disk (a device
// name, a pipe): writing there would lose what is written.
bool OpensAsDevice(const char* path);

// What makes a file one file, however its path is spelled (relative, other case,
// short names, links): its volume and its index there.
struct FileId {
  unsigned long volume = 0, indexHigh = 0, indexLow = 0;
  bool operator<(const FileId& other) const {
    if (volume != other.volume) return volume < other.volume;
    if (indexHigh != other.indexHigh) return indexHigh < other.indexHigh;
    return indexLow < other.indexLow;
  }
  bool operator==(const FileId& other) const {
    return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
  }
};

// The identity of the disk file path opens as. False when it does not open, is no
// disk file, or its file system gives no index (some network shares give 0), so
// that an unknown identity never equals another.
bool ReadFileId(const char* path, FileId* id);

// True when both paths open, for reading, as one and the same file; false when
// either does not open.
bool IsSameFile(const char* first, const char* second);

#endif  // GLYPHRANE_PLATFORM_DISK_FILE_H_
