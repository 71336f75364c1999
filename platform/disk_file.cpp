#include "platform/disk_file.h"

#include <windows.h>

#include "platform/win32_handles.h"

namespace {

// Shared with writers too: a file another program has open is still the same file.
HANDLE OpenToLookAt(const char* path) {
  return ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool IsDiskFile(const char* path) {
  const ScopedFile file(OpenToLookAt(path));
  return file.ok() && ::GetFileType(file.get()) == FILE_TYPE_DISK;
}

bool OpensAsDevice(const char* path) {
  const ScopedFile file(OpenToLookAt(path));
  return file.ok() && ::GetFileType(file.get()) != FILE_TYPE_DISK;
}

bool ReadFileId(const char* path, FileId* id) {
  const ScopedFile file(OpenToLookAt(path));
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.ok() || ::GetFileType(file.get()) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(file.get(), &info) ||
      (info.nFileIndexHigh == 0 && info.nFileIndexLow == 0)) {
    return false;
  }
  id->volume = info.dwVolumeSerialNumber;
  id->indexHigh = info.nFileIndexHigh;
  id->indexLow = info.nFileIndexLow;
  return true;
}

bool IsSameFile(const char* first, const char* second) {
  FileId a, b;
  return ReadFileId(first, &a) && ReadFileId(second, &b) && a == b;
}
