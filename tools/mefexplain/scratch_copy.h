// A scratch copy of a run folder: only the files a run reads, copied without
// following any link, into a fresh folder that is removed afterwards. The
// run folder itself is only read.
#ifndef MEFGEN_TOOLS_MEFEXPLAIN_SCRATCH_COPY_H_
#define MEFGEN_TOOLS_MEFEXPLAIN_SCRATCH_COPY_H_

#include <string>
#include <vector>

namespace mefgen::explain {

// A new, empty folder under the temporary folder; removed with all it holds
// when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct CopiedRun {
  bool ok = false;
  std::string error;                 // why nothing could be copied
  std::string printDataPath;         // the first line of CURFILE.TXT, as the run reads it
  std::vector<std::string> skipped;  // names left out: links and special files
};

// Copies what a run in `run_folder` reads into `scratch`: CURFILE.TXT, the
// print-data file it names, the trees MEF2020 (scripts) and XUS2020 (the
// validator and its schemas), and an empty E-FILE folder when the run folder
// has one. A missing file is simply not copied (the run then reports it as
// it would). Refuses a print-data path that would lead the run outside its
// folder.
CopiedRun CopyRunFiles(const std::string& run_folder, const std::string& scratch);

// Whether a run path (backslashes) stays inside the run folder in its
// file-system form: not empty, not absolute, no ".." step.
bool StaysInside(const std::string& run_path);

}  // namespace mefgen::explain

#endif  // MEFGEN_TOOLS_MEFEXPLAIN_SCRATCH_COPY_H_
