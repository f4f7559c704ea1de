#include "platform/terminal_mode.h"

#include <sys/stat.h>
#include <termios.h>

#include <csignal>
#include <cstdlib>
#include <mutex>

namespace {

struct SavedMode {
  bool used = false;
  int fd = -1;
  dev_t device = 0;   // the terminal, whichever descriptor names it
  int users = 0;
  termios mode{};
};

constexpr int MaxTerminals = 4;
SavedMode saved[MaxTerminals];
std::mutex saved_lock;

// Safe in a signal handler: only tcsetattr on modes saved earlier.
void restore_all() {
  for (SavedMode& s : saved)
    if (s.used) tcsetattr(s.fd, TCSANOW, &s.mode);
}

void restore_at_exit() { restore_all(); }

// A fatal signal puts the terminal back first, then gets its earlier handling:
// a fault runs again under the earlier action, any other signal is raised anew.
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int FatalCount = sizeof FatalSignals / sizeof FatalSignals[0];
struct sigaction earlier[FatalCount];

void on_fatal_signal(int sig) {
  restore_all();
  for (int i = 0; i < FatalCount; ++i) {
    if (FatalSignals[i] != sig) continue;
    sigaction(sig, &earlier[i], nullptr);
    if (sig != SIGSEGV && sig != SIGBUS && sig != SIGFPE && sig != SIGILL) raise(sig);
    return;
  }
}

void install_exit_hooks() {
  std::atexit(restore_at_exit);
  for (int i = 0; i < FatalCount; ++i) {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    sigaction(FatalSignals[i], nullptr, &earlier[i]);
    // A signal the process ignores stays ignored.
    if (earlier[i].sa_handler == SIG_IGN) continue;
    sigaction(FatalSignals[i], &action, nullptr);
  }
}

SavedMode* find(dev_t device) {
  for (SavedMode& s : saved)
    if (s.used && s.device == device) return &s;
  return nullptr;
}

bool device_of(int fd, dev_t& device) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  device = st.st_rdev;
  return true;
}

}  // namespace

void keep_terminal_mode(int fd) {
  std::lock_guard<std::mutex> guard(saved_lock);
  static std::once_flag hooks;
  dev_t device;
  if (!device_of(fd, device)) return;
  if (SavedMode* s = find(device)) {
    ++s->users;
    return;
  }
  for (SavedMode& s : saved) {
    if (s.used) continue;
    if (tcgetattr(fd, &s.mode) != 0) return;
    s.fd = fd;
    s.device = device;
    s.users = 1;
    s.used = true;
    std::call_once(hooks, install_exit_hooks);
    return;
  }
}

void release_terminal_mode(int fd) {
  std::lock_guard<std::mutex> guard(saved_lock);
  dev_t device;
  if (!device_of(fd, device)) return;
  SavedMode* s = find(device);
  if (s && --s->users == 0) s->used = false;
}

void restore_terminal_mode(int fd) {
  std::lock_guard<std::mutex> guard(saved_lock);
  dev_t device;
  if (!device_of(fd, device)) return;
  if (SavedMode* s = find(device)) tcsetattr(fd, TCSANOW, &s->mode);
}
