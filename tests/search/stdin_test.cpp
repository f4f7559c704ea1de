// The input poll of a running search on a pipe, a regular file, a device and
// a pseudo-terminal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/fen.h"
#include "board/tables.h"
#include "search/command_buffer.h"
#include "platform/input.h"
#include "platform/output.h"
#include "search/input_poll.h"
#include "board/notation.h"

namespace {

std::vector<std::string> lines;

void monitor(const char* line, int* stop) {
  lines.push_back(line);
  if (!std::strcmp(line, "stop")) *stop = 1;
}

class InputPoll : public ::testing::Test {
 protected:
  void SetUp() override {
    init_square_masks();
    init_attack_tables();
    init_bitboard_tables();
    lines.clear();
    command_length = 0;
    std::strcpy(command_buffer, "");
    ASSERT_TRUE(parse_fen(board, "4k3/4P3/8/8/8/8/8/4K3 w - - 0 1"));
  }

  int poll(InputReader& input) { return poll_input(input, board, monitor, is_move_text, false); }

  Board board;
};

class PipeInput : public InputPoll {
 protected:
  void SetUp() override {
    InputPoll::SetUp();
    ASSERT_EQ(pipe(fds), 0);
    input = new InputReader(fds[0]);
    ASSERT_EQ(input->kind(), InputReader::Pipe);
  }
  void TearDown() override {
    delete input;
    if (fds[1] >= 0) close(fds[1]);
    close(fds[0]);
  }
  // Writes text to the pipe and polls once; returns the poll's result.
  int send(const char* text) {
    EXPECT_EQ(write(fds[1], text, std::strlen(text)), ssize_t(std::strlen(text)));
    return poll(*input);
  }

  int fds[2] = {-1, -1};
  InputReader* input = nullptr;
};

using Lines = std::vector<std::string>;
using stdin_pipe = PipeInput;
using stdin_files = InputPoll;

TEST_F(stdin_pipe, MoveWithoutLineEndGoesAtOnce) {
  send("e2e4");
  EXPECT_EQ(lines, Lines{"e2e4"});
  send("usermove e2e4");
  EXPECT_EQ(lines, (Lines{"e2e4", "usermove e2e4"}));
  EXPECT_EQ(command_length, 0);
}

TEST_F(stdin_pipe, WordWaitsForLineEnd) {
  send("hint");
  EXPECT_TRUE(lines.empty());
  send("\n");
  EXPECT_EQ(lines, Lines{"hint"});
}

TEST_F(stdin_pipe, ShortUsermoveIsNotAMove) {
  // The earlier line leaves its move behind the new line's end in the buffer.
  send("usermove e2e4\n");
  send("usermove");
  EXPECT_EQ(lines, Lines{"usermove e2e4"});
  send(" ");
  EXPECT_EQ(lines, Lines{"usermove e2e4"});
}

TEST_F(stdin_pipe, MovesThatMayGrowWaitForTheirEnd) {
  send("O-O");
  EXPECT_TRUE(lines.empty());
  send("-O\n");
  EXPECT_EQ(lines, Lines{"O-O-O"});

  send("e7e8");
  EXPECT_EQ(lines, Lines{"O-O-O"});
  send("q");
  EXPECT_EQ(lines, (Lines{"O-O-O", "e7e8q"}));

  // Only a pawn reaching the last rank waits: the king's move goes at once.
  send("e1e2");
  EXPECT_EQ(lines, (Lines{"O-O-O", "e7e8q", "e1e2"}));
}

TEST_F(stdin_pipe, CarriageReturns) {
  EXPECT_EQ(send("stop\r\n"), 1);
  EXPECT_EQ(lines, Lines{"stop"});
  // A lone CR ends a line at once; an LF in the next write still belongs to it.
  send("hint\r");
  EXPECT_EQ(lines, (Lines{"stop", "hint"}));
  send("\n");
  send("a\rb\n\r\rc\n");
  EXPECT_EQ(lines, (Lines{"stop", "hint", "a", "b", "", "", "c"}));
}

TEST_F(stdin_pipe, OverlongLineIsDroppedWhole) {
  std::string text = "name " + std::string(CommandBufferSize, 'x');
  text += "stop\nhint\n";
  for (size_t at = 0; at < text.size(); at += 4000) send(text.substr(at, 4000).c_str());
  EXPECT_EQ(lines, Lines{"hint"});
  EXPECT_EQ(command_length, 0);
}

TEST_F(stdin_pipe, StopLeavesLaterLinesWaiting) {
  EXPECT_EQ(send("stop\nforce\n"), 1);
  EXPECT_EQ(lines, Lines{"stop"});
  EXPECT_EQ(poll(*input), 0);
  EXPECT_EQ(lines, (Lines{"stop", "force"}));
}

// The interface that closed the input is gone: the complete lines, then
// "quit"; a partial line is dropped.
TEST_F(stdin_pipe, ClosedPipeQuits) {
  EXPECT_EQ(send("hint\nforc"), 0);
  close(fds[1]);
  fds[1] = -1;
  EXPECT_EQ(poll(*input), 0);  // "quit" asks for no stop of this monitor
  EXPECT_EQ(lines, (Lines{"hint", "quit"}));
  EXPECT_EQ(command_length, 0);
  EXPECT_EQ(poll(*input), 0);  // and at every poll after, for a later search
  EXPECT_EQ(lines, (Lines{"hint", "quit", "quit"}));
  // The main loop then sees the end of input.
  EXPECT_EQ(input->nextBlocking(), -1);
}

// A test run goes on when the input closes: the complete lines still go to
// the monitor, but no "quit" follows; the main loop then meets the end.
TEST_F(stdin_pipe, ClosedPipeDuringATestRunStopsNothing) {
  EXPECT_EQ(send("hint\n"), 0);
  close(fds[1]);
  fds[1] = -1;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(poll_input(*input, board, monitor, is_move_text, false, false), 0);
  EXPECT_EQ(lines, Lines{"hint"});
  EXPECT_EQ(input->nextBlocking(), -1);
}

std::vector<std::string> queued;
void queue(const char* line) { queued.push_back(line); }

// The lines sent with a "test" line wait for the end of the run; only a
// partial line is left for the polls of the run to complete.
TEST_F(stdin_pipe, WaitingLinesAreQueuedWithoutTheMonitor) {
  queued.clear();
  ASSERT_EQ(write(fds[1], "isready\nquit\nsto", 16), 16);
  queue_waiting_lines(*input, queue);
  EXPECT_EQ(queued, (Lines{"isready", "quit"}));
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(send("p\n"), 1);
  EXPECT_EQ(lines, Lines{"stop"});
  queue_waiting_lines(*input, queue);  // nothing waiting: nothing queued
  EXPECT_EQ(queued.size(), 2u);
}

TEST_F(stdin_pipe, MainLoopFinishesAPartialLine) {
  send("hi");
  send("nt");
  ASSERT_TRUE(lines.empty());
  write(fds[1], "\nnew\n", 5);
  std::string rest;
  for (int c; (c = input->nextBlocking()) != '\n';) rest.push_back(char(c));
  EXPECT_EQ(std::string(command_buffer, command_length) + rest, "hint");
}

TEST_F(stdin_files, RegularFileIsNotRead) {
  char name[] = "/tmp/tavrin_stdin_XXXXXX";
  int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "stop\n", 5), 5);
  lseek(fd, 0, SEEK_SET);
  {
    InputReader input(fd);
    EXPECT_EQ(input.kind(), InputReader::RegularFile);
    EXPECT_EQ(poll(input), 0);
  }
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 0);
  EXPECT_TRUE(lines.empty());
  close(fd);
  unlink(name);
}

TEST_F(stdin_files, DevNullIsNotRead) {
  int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    InputReader input(fd);
    EXPECT_EQ(input.kind(), InputReader::Device);
    EXPECT_EQ(poll(input), 0);
  }
  EXPECT_TRUE(lines.empty());
  close(fd);
}

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

class PtyInput : public InputPoll {
 protected:
  void SetUp() override {
    InputPoll::SetUp();
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    // A mode of its own, so that a restore to any other mode shows.
    termios mode;
    tcgetattr(slave, &mode);
    mode.c_lflag &= ~tcflag_t(IEXTEN);
    tcsetattr(slave, TCSANOW, &mode);
    tcgetattr(slave, &original);
    set_output_sink([this](std::string_view text) { echoed.append(text); });
  }
  void TearDown() override {
    set_output_sink({});
    close(master);
    close(slave);
  }
  termios mode() {
    termios m;
    tcgetattr(slave, &m);
    return m;
  }
  // Types the keys and polls once they have reached the terminal.
  int type(InputReader& input, const char* keys) {
    EXPECT_EQ(write(master, keys, std::strlen(keys)), ssize_t(std::strlen(keys)));
    pollfd p{slave, POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 10000), 1);
    return poll(input);
  }

  int master = -1, slave = -1;
  termios original{};
  std::string echoed;
};

using stdin_pty = PtyInput;

TEST_F(stdin_pty, KeysAreEchoedAndEnterEndsTheLine) {
  InputReader input(slave);
  ASSERT_EQ(input.kind(), InputReader::Terminal);
  EXPECT_FALSE(input.notAConsole());
  input.beginSearch();
  termios during = mode();
  EXPECT_FALSE(during.c_lflag & ICANON);
  EXPECT_FALSE(during.c_lflag & ECHO);
  EXPECT_TRUE(during.c_lflag & ISIG);
  EXPECT_TRUE(during.c_iflag & ICRNL);

  // A move typed without Enter is not handed on from a terminal.
  type(input, "e2e4");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(echoed, "e2e4");
  type(input, "\rxyz");
  EXPECT_EQ(lines, Lines{"e2e4"});
  EXPECT_EQ(echoed, "e2e4\n");
  input.endSearch();
  EXPECT_TRUE(same_mode(mode(), original));
}

TEST_F(stdin_pty, SecondReaderKeepsTheSavedMode) {
  InputReader first(slave);
  first.beginSearch();
  {
    InputReader second(slave);
    second.beginSearch();
    second.endSearch();
    EXPECT_TRUE(same_mode(mode(), original));
  }
  first.beginSearch();
  first.endSearch();
  EXPECT_TRUE(same_mode(mode(), original));
}

InputReader* child_reader = nullptr;

// A child that ends in the middle of a search leaves the terminal as it found it.
TEST_F(stdin_pty, ModeComesBackWhenTheProcessEnds) {
  for (bool fatal : {false, true}) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      child_reader = new InputReader(slave);
      child_reader->beginSearch();
      if (fatal) raise(SIGTERM);
      exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(same_mode(mode(), original)) << (fatal ? "after abort" : "after exit");
  }
}

}  // namespace
