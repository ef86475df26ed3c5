#include "core/files/removed_on_signal.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

namespace zqv {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// What the handler may touch: a signal handler can only read plain memory and call the few
// functions that are safe there (unlink, sigaction, raise).
// The flag is a lock-free atomic, so that a handler running on another thread than the writer's
// sees the name written before the flag was set.
char removedFile[4096];
std::atomic<int> armed{0};
static_assert(std::atomic<int>::is_always_lock_free, "safe to read in a signal handler");
bool guarded = false;

extern "C" void RemoveFileAndEnd(int signal) {
  if (armed.load(std::memory_order_acquire) != 0) ::unlink(removedFile);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);  // delivered as the handler returns: the program ends as the signal says
}

sigset_t GuardedSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : kSignals) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

RemovedOnSignal::RemovedOnSignal() {
  if (guarded) return;
  guarded = owner_ = true;
  const sigset_t signals = GuardedSignals();
  held_ = ::pthread_sigmask(SIG_BLOCK, &signals, &mask_) == 0;
  struct sigaction removing {};
  removing.sa_handler = RemoveFileAndEnd;
  sigemptyset(&removing.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (::sigaction(kSignals[i], nullptr, &previous_[i]) != 0) continue;
    const bool byDefault =
        (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_DFL;
    installed_[i] = byDefault && ::sigaction(kSignals[i], &removing, nullptr) == 0;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (!owner_) return;
  armed.store(0, std::memory_order_release);
  LetSignalsThrough();
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  guarded = false;
}

void RemovedOnSignal::Arm(const std::filesystem::path& file) {
  if (!owner_) return;
  const std::string& name = file.native();
  if (name.size() < sizeof removedFile) {
    std::memcpy(removedFile, name.c_str(), name.size() + 1);
    armed.store(1, std::memory_order_release);
  }
  LetSignalsThrough();
}

void RemovedOnSignal::LetSignalsThrough() {
  if (std::exchange(held_, false)) ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
}

}  // namespace zqv
#else
namespace zqv {

RemovedOnSignal::RemovedOnSignal() = default;
RemovedOnSignal::~RemovedOnSignal() = default;
void RemovedOnSignal::Arm(const std::filesystem::path&) {}

}  // namespace zqv
#endif
