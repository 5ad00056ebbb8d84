// Opens the attachments and checks each one and their names together.
#include "tools/mefpack/attachments.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "tools/mefpack/output_folder.h"
#include "tools/mefpack/package_rules.h"

namespace {

// Each path goes through OpenAttachment, which checks the name, opens the file, then checks its
// type, size and first bytes, and returns the open descriptor with those facts. OpenAttachments
// collects the results in the order given and compares the names, as it alone sees the whole list.
// The first failure fills `problem` and ends the work without a result.
constexpr char kPdfMagic[] = "%PDF-";

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // "scans/w2.pdf" gives "w2.pdf"; a path that ends in '/' gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<Attachment> OpenAttachment(const std::string& path, std::string* problem) {
  Attachment attachment;
  attachment.path = path;
  attachment.name = NameOf(path);
  *problem = AttachmentNameProblem(attachment.name);
  if (!problem->empty()) return std::nullopt;
  // O_NONBLOCK keeps a FIFO from hanging the run; it is refused below anyway.
  attachment.fd = UniqueFd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!attachment.fd.valid() || fstat(attachment.fd.get(), &info) != 0) {
    *problem = SystemProblem("attachment " + path);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    *problem = "attachment " + path + " is not a regular file";
    return std::nullopt;
  }
  attachment.size = static_cast<std::uint64_t>(info.st_size);
  if (attachment.size > kMaxAttachmentBytes) {
    *problem = "attachment " + path + " is larger than 60 MB (" + std::to_string(attachment.size) +
               " bytes; at most " + std::to_string(kMaxAttachmentBytes) + ")";
    return std::nullopt;
  }
  // Minus one leaves out the terminating zero of the literal, so five bytes are compared.
  char start[sizeof kPdfMagic - 1] = {};
  // Reading with pread leaves the descriptor's file position at the start.
  ssize_t got = pread(attachment.fd.get(), start, sizeof start, 0);
  if (got < 0) {
    *problem = SystemProblem("attachment " + path);
    return std::nullopt;
  }
  // A file of three bytes gives `got` 3 and is refused here before any comparison.
  if (got != static_cast<ssize_t>(sizeof start) ||
      std::memcmp(start, kPdfMagic, sizeof start) != 0) {
    *problem = "attachment " + path + " is not a PDF: it does not start with %PDF-";
    return std::nullopt;
  }
  return attachment;
}

}  // namespace

std::optional<std::vector<Attachment>> OpenAttachments(const std::vector<std::string>& paths,
                                                       std::string* problem) {
  std::vector<Attachment> attachments;
  std::set<std::string> names;
  for (const std::string& path : paths) {
    std::optional<Attachment> attachment = OpenAttachment(path, problem);
    if (!attachment.has_value()) return std::nullopt;
    // Names are compared, not paths: "a/w2.pdf" and "b/w2.pdf" would both become
    // attachment/w2.pdf.
    if (!names.insert(attachment->name).second) {
      *problem = "attachment name " + attachment->name + " is given twice (" + path + ")";
      return std::nullopt;
    }
    attachments.push_back(std::move(*attachment));
  }
  return attachments;
}
