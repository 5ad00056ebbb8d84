// Writes the submission package <SubmissionId>.zip with libzip: the manifest,
// the return and the attachments. The ZIP is written under a temporary name in
// the output folder, flushed to disk and only then renamed into place, so a
// reader never sees a half-written package. libzip writes every entry's sizes
// and CRC-32 into its local header (it seeks back after the data; no data
// descriptors).
#ifndef MEFGEN_TOOLS_MEFPACK_PACKAGE_ZIP_H_
#define MEFGEN_TOOLS_MEFPACK_PACKAGE_ZIP_H_

#include <string>
#include <vector>

#include "tools/mefpack/attachments.h"

inline constexpr char kManifestEntry[] = "manifest/manifest.xml";
inline constexpr char kReturnEntry[] = "xml/submission.xml";
inline constexpr char kAttachmentFolder[] = "attachment/";

struct PackageContents {
  const std::string& manifest_xml;
  const std::string& return_xml;
  const std::vector<Attachment>& attachments;
};

// The package's entry names, in the order they are written.
std::vector<std::string> EntryNames(const std::vector<Attachment>& attachments);

// Writes <id>.zip into the folder. On failure nothing of it is left there.
bool WritePackage(int folder_fd, const std::string& id, const PackageContents& contents,
                  std::string* problem);

#endif  // MEFGEN_TOOLS_MEFPACK_PACKAGE_ZIP_H_
