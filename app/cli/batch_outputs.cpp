#include "app/cli/batch_outputs.h"

#include "app/cli/batch_names.h"
#include "command/messages.h"

void BatchOutputs::AddInput(const char* path) {
  FileId id;
  if (ReadFileId(path, &id)) inputs_.insert(id);
}

const char* BatchOutputs::Refusal(const char* path) const {
  if (writtenNames_.count(FoldedName(path)) != 0) return kMessageOutputNameTaken;
  FileId id;
  if (ReadFileId(path, &id)) {
    if (inputs_.count(id) != 0) return kMessageOutputOverInput;
    if (written_.count(id) != 0) return kMessageOutputNameTaken;
    return nullptr;
  }
  // A new name, or a file system without identities; but a name that opens as a
  // device ("nul.txt", "con.txt" on older systems) would swallow the text.
  return OpensAsDevice(path) ? kMessageTextNotWritten : nullptr;
}

void BatchOutputs::AddWritten(const char* path) {
  writtenNames_.insert(FoldedName(path));
  FileId id;
  if (ReadFileId(path, &id)) written_.insert(id);
}
