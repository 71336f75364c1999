#include <windows.h>

#include "convert/text_file_buffer.h"
#include "platform/win32_handles.h"

bool TextFileBuffer::ReadWholeFile(const char* path) {
  ScopedFile file(::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return false;
  // A device (CON, COM1) or a pipe opens too, and reading it can wait forever for
  // input; its size is no size (INVALID_FILE_SIZE). Only a disk file is read.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) return false;
  DWORD length = ::GetFileSize(file.get(), nullptr);
  if (length == INVALID_FILE_SIZE || !Allocate(length)) return false;
  DWORD got = 0;
  BOOL ok = ::ReadFile(file.get(), data, size, &got, nullptr);
  // A short read (a file that shrank, a folder opened as a file) is a failed read.
  if (!ok || got != size) {
    Release();
    return false;
  }
  return true;
}
