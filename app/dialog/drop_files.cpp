#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "app/dialog/dialog_commands.h"
#include "app/dialog/dialog_state.h"
#include "resources/resource.h"

namespace {

// The drop belongs to its receiver, which must finish it on every path.
struct FinishedDrop {
  HDROP drop;
  ~FinishedDrop() { ::DragFinish(drop); }
};

}  // namespace

void DropFiles(HDROP drop) {
  const FinishedDrop owner{drop};
  // The whole path, however long: Convert refuses one past 259 bytes, where a cut
  // one could name another file. Two bytes a character, should the count be of
  // the shell's UTF-16 characters; zero-filled, so a failed query leaves "".
  const UINT length = ::DragQueryFileA(drop, 0, nullptr, 0);
  std::vector<char> path(2 * static_cast<size_t>(length) + 1, '\0');
  ::DragQueryFileA(drop, 0, path.data(), static_cast<UINT>(path.size()));
  path.back() = '\0';
  ::SetDlgItemTextA(dialogState.mainDialog, IDC_IMAGE_PATH, path.data());
}
