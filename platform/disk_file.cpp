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

bool IsSameFile(const char* first, const char* second) {
  const ScopedFile a(OpenToLookAt(first));
  const ScopedFile b(OpenToLookAt(second));
  BY_HANDLE_FILE_INFORMATION aInfo;
  BY_HANDLE_FILE_INFORMATION bInfo;
  return a.ok() && b.ok() && ::GetFileInformationByHandle(a.get(), &aInfo) &&
         ::GetFileInformationByHandle(b.get(), &bInfo) &&
         aInfo.dwVolumeSerialNumber == bInfo.dwVolumeSerialNumber &&
         aInfo.nFileIndexHigh == bInfo.nFileIndexHigh &&
         aInfo.nFileIndexLow == bInfo.nFileIndexLow;
}
