#pragma once

#include <filesystem>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <csignal>
#endif

namespace zqv {

// While it lives, an interrupt (SIGINT), a termination (SIGTERM) or a hang-up (SIGHUP) removes
// one file, the temporary file a result is being written into, before it ends the program as
// it would have. Only signals left to their default are taken (one ignored, as under nohup,
// stays ignored; a handler of the program's own stays its own). From construction until Arm,
// the signals are held back in the writing thread, so that none can come between the file's
// creation and its arming there (a signal that another thread of the program takes in that
// moment ends it as it would have, the file left). One at a time: a guard made while another
// lives does nothing. Elsewhere than on POSIX systems it does nothing at all.
class RemovedOnSignal {
 public:
  RemovedOnSignal();
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // `file` is to be removed from now on; the signals held back are let through.
  void Arm(const std::filesystem::path& file);

 private:
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
  void LetSignalsThrough();

  bool owner_ = false;
  bool held_ = false;
  sigset_t mask_{};  // as it was before the signals were held back
  struct sigaction previous_[3]{};
  bool installed_[3]{};
#endif
};

}  // namespace zqv
