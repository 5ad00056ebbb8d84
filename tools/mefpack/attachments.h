// PDF attachments: each given file becomes the entry attachment/<its name>. It
// must be a regular file that starts with "%PDF-", at most 60 MB, under a name
// that keeps the entry-name rules; no two attachments share a name.
#ifndef MEFGEN_TOOLS_MEFPACK_ATTACHMENTS_H_
#define MEFGEN_TOOLS_MEFPACK_ATTACHMENTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/mefpack/unique_fd.h"

struct Attachment {
  std::string path;        // as given on the command line
  std::string name;        // the last part of the path: the entry is attachment/<name>
  UniqueFd fd;             // open from the check on, so the file checked is the one packaged
  std::uint64_t size = 0;  // bytes, as checked
};

// Opens and checks every attachment; nothing with the first problem.
std::optional<std::vector<Attachment>> OpenAttachments(const std::vector<std::string>& paths,
                                                       std::string* problem);

#endif  // MEFGEN_TOOLS_MEFPACK_ATTACHMENTS_H_
