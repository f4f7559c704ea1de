/*
 * Ignores both signals process-wide, so a broken pipe shows up as a failed write.
 */
#include "platform/signals.h"

#include <csignal>

void ignore_interrupts() {
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}
