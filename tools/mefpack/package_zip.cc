// Builds the package with libzip over an output this program opens itself
// (fresh file, mode 0600, no links followed, flushed before it is named).
#include "tools/mefpack/package_zip.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>

#include "tools/mefpack/id_journal.h"
#include "tools/mefpack/output_folder.h"

namespace {

// The ZIP file being written, as libzip sees it through OutputCallback.
struct ZipOutput {
  int fd = -1;
  zip_error_t error;
};

zip_int64_t Fail(ZipOutput* out, int zip_code) {
  zip_error_set(&out->error, zip_code, errno);
  return -1;
}

// A libzip source that is only written: the archive is new (an empty file
// truncated), so libzip reads nothing (READ reports the end at once). Sizes and CRCs are patched
// into the local headers through SEEK_WRITE once each entry's data is written.
zip_int64_t OutputCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* out = static_cast<ZipOutput*>(state);
  switch (command) {
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT: {
      // An empty file, opened with ZIP_TRUNCATE: libzip starts a new archive
      // and never reads.
      auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &out->error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->valid = ZIP_STAT_SIZE;
      stat->size = 0;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&out->error, data, length);
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_BEGIN_WRITE:
    case ZIP_SOURCE_ROLLBACK_WRITE:
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_WRITE:
      if (!WriteAll(out->fd, std::string_view(static_cast<const char*>(data), length)))
        return Fail(out, ZIP_ER_WRITE);
      return static_cast<zip_int64_t>(length);
    case ZIP_SOURCE_SEEK_WRITE: {
      auto* seek = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &out->error);
      if (seek == nullptr) return -1;
      if (lseek(out->fd, seek->offset, seek->whence) < 0) return Fail(out, ZIP_ER_SEEK);
      return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
      off_t position = lseek(out->fd, 0, SEEK_CUR);
      return position < 0 ? Fail(out, ZIP_ER_TELL) : static_cast<zip_int64_t>(position);
    }
    case ZIP_SOURCE_COMMIT_WRITE:
      return fsync(out->fd) == 0 ? 0 : Fail(out, ZIP_ER_WRITE);
    default:
      zip_error_set(&out->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

std::string ZipProblem(const std::string& what, zip_error_t* error) {
  return what + ": " + zip_error_strerror(error);
}

bool AddBuffer(zip_t* archive, const std::string& name, const std::string& bytes,
               std::string* problem) {
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (source != nullptr && zip_file_add(archive, name.c_str(), source, 0) >= 0) return true;
  *problem = ZipProblem("cannot add " + name, zip_get_error(archive));
  zip_source_free(source);
  return false;
}

// The attachment is read at zip_close through its own descriptor, the file
// that was checked, for exactly the size that was checked.
bool AddAttachment(zip_t* archive, const Attachment& attachment, std::string* problem) {
  std::string name = kAttachmentFolder + attachment.name;
  int fd = fcntl(attachment.fd.get(), F_DUPFD_CLOEXEC, 0);
  FILE* file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
  if (file == nullptr) {
    if (fd >= 0) close(fd);
    *problem = SystemProblem("attachment " + attachment.path);
    return false;
  }
  zip_source_t* source =
      zip_source_filep(archive, file, 0, static_cast<zip_int64_t>(attachment.size));
  if (source == nullptr) {
    fclose(file);
  } else if (zip_file_add(archive, name.c_str(), source, 0) >= 0) {
    return true;
  }
  *problem = ZipProblem("cannot add " + name, zip_get_error(archive));
  zip_source_free(source);
  return false;
}

// Writes the whole ZIP to `fd` and flushes it.
bool WriteZip(int fd, const std::string& package, const PackageContents& contents,
              std::string* problem) {
  ZipOutput out;
  out.fd = fd;
  zip_error_init(&out.error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* output = zip_source_function_create(&OutputCallback, &out, &error);
  zip_t* archive = output != nullptr ? zip_open_from_source(output, ZIP_TRUNCATE, &error) : nullptr;
  if (archive == nullptr) {
    *problem = ZipProblem("cannot start the package " + package, &error);
    zip_source_free(output);
    zip_error_fini(&error);
    zip_error_fini(&out.error);
    return false;
  }
  zip_error_fini(&error);
  bool added = AddBuffer(archive, kManifestEntry, contents.manifest_xml, problem) &&
               AddBuffer(archive, kReturnEntry, contents.return_xml, problem);
  for (const Attachment& attachment : contents.attachments)
    added = added && AddAttachment(archive, attachment, problem);
  if (added && zip_close(archive) == 0) {
    zip_error_fini(&out.error);
    return true;
  }
  if (added) *problem = ZipProblem("cannot write the package " + package, zip_get_error(archive));
  zip_discard(archive);
  zip_error_fini(&out.error);
  return false;
}

}  // namespace

std::vector<std::string> EntryNames(const std::vector<Attachment>& attachments) {
  std::vector<std::string> names = {kManifestEntry, kReturnEntry};
  for (const Attachment& attachment : attachments)
    names.push_back(kAttachmentFolder + attachment.name);
  return names;
}

bool WritePackage(int folder_fd, const std::string& id, const PackageContents& contents,
                  std::string* problem) {
  const std::string partial = PartialPackageName(id);
  const std::string package = PackageName(id);
  std::optional<UniqueFd> fd = CreateNewFile(folder_fd, partial, problem);
  if (!fd.has_value()) return false;
  bool written = WriteZip(fd->get(), package, contents, problem);
  // A failed close can be the first report of a failed write.
  if (written && close(fd->Release()) != 0) {
    *problem = SystemProblem("cannot write the package " + package);
    written = false;
  }
  if (!written || !RenameNoReplace(folder_fd, partial, package, problem)) {
    unlinkat(folder_fd, partial.c_str(), 0);
    return false;
  }
  if (!SyncFolder(folder_fd, problem)) {
    unlinkat(folder_fd, package.c_str(), 0);
    return false;
  }
  return true;
}
