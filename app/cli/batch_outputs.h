#ifndef GLYPHRANE_APP_CLI_BATCH_OUTPUTS_H_
#define GLYPHRANE_APP_CLI_BATCH_OUTPUTS_H_

#include <set>
#include <string>

#include "platform/disk_file.h"

// Where a batch run may write. Its outputs are named after its pictures, so one
// could land on a file the run reads (a picture, the definition file) or on an
// output it wrote before under another spelling of the name; the file system,
// not the spelling, says which file a path is.
class BatchOutputs {
 public:
  // A file the run reads; one that does not open is nothing to protect.
  void AddInput(const char* path);

  // Null when path may be written (created or replaced); otherwise the message
  // why not. Asked before the file is opened for writing, which would empty it.
  const char* Refusal(const char* path) const;

  // Records an output written whole, whose name later pictures may not take.
  void AddWritten(const char* path);

 private:
  std::set<FileId> inputs_;
  std::set<FileId> written_;
  std::set<std::string> writtenNames_;  // for file systems that give no identity
};

#endif  // GLYPHRANE_APP_CLI_BATCH_OUTPUTS_H_
