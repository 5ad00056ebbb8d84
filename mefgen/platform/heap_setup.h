// How the run's heap is set up before the run allocates anything. Here the
// first touch of each fresh 4 KB page traps to the host and costs some
// 15 microseconds, far more than filling the page: the heap is therefore
// grown once, in 2 MB pages where the system gives them, and what is freed
// is kept for the next allocation instead of being given back and touched
// fresh again.
#ifndef MEFGEN_PLATFORM_HEAP_SETUP_H_
#define MEFGEN_PLATFORM_HEAP_SETUP_H_

namespace mefgen {

// Sets up the heap for as long as it lives; made first thing in a run.
// Only speed depends on it: when the system refuses any of it, the heap
// works as it would have.
class PreparedHeap {
 public:
  PreparedHeap();
  ~PreparedHeap();
  PreparedHeap(const PreparedHeap&) = delete;
  PreparedHeap& operator=(const PreparedHeap&) = delete;

 private:
  // Holds the heap's room below its first large page, so that what the run
  // allocates comes from the large pages.
  void* below_large_pages_ = nullptr;
};

}  // namespace mefgen

#endif  // MEFGEN_PLATFORM_HEAP_SETUP_H_
