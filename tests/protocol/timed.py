#!/usr/bin/env python3
"""The engine driven over pipes, with every line it writes stamped with the
time it arrived: commands during its own searches, while it ponders and while
it analyses.  Every read has a time-out; on a failure only the engine this
script started is killed.

Usage: timed.py [tavrin executable] [directory holding kpk-w.bit and kpk-b.bit]
TIMED_ENGINE_ARGS adds switches to every engine started (such as "-c 4");
TIMED_CASE runs only the cases whose names hold it.
"""
import fcntl
import os
import pty
import re
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ENGINE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tavrin")
FILES = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(ENGINE)

MOVE = re.compile(r"^move (\S+)$")
THINKING = re.compile(r"^ *\d+ +-?\d+ +\d+ +\d+ ")


class Failure(Exception):
    pass


class Engine:
    """One engine process in a fixture directory of its own."""

    def __init__(self, workdir, trace=False, terminal=False):
        args = [os.path.join(workdir, "tavrin")] + os.environ.get("TIMED_ENGINE_ARGS", "").split()
        args += ["-t"] if trace else []
        self.terminal = None
        if terminal:
            # The engine's standard input and output are a terminal of its
            # own, its controlling terminal, as in a console window.
            master, slave = pty.openpty()
            self.terminal = slave
            self.proc = subprocess.Popen(args, cwd=workdir, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                                         start_new_session=True,
                                         preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
            self.fd = self.out = master
        else:
            self.proc = subprocess.Popen(args, cwd=workdir, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=subprocess.DEVNULL)
            self.fd = self.proc.stdout.fileno()
            self.out = self.proc.stdin.fileno()
        os.set_blocking(self.fd, False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.fd, selectors.EVENT_READ)
        self.partial = b""
        self.lines = []      # (time, text) of every line read
        self.next = 0        # first line not yet taken by an expectation
        self.eof = False

    def send(self, text):
        """Writes text as it is (a line end only where the text has one)."""
        data = text.encode()
        while data:
            data = data[os.write(self.out, data):]
        return time.monotonic()

    def line(self, text):
        return self.send(text + "\n")

    def _pump(self, deadline):
        """Reads what is waiting, waiting until deadline at most."""
        left = deadline - time.monotonic()
        if self.eof or left <= 0:
            return
        if not self.selector.select(left):
            return
        try:
            data = os.read(self.fd, 65536)
        except BlockingIOError:
            return
        except OSError:      # a terminal whose other side has closed
            data = b""
        now = time.monotonic()
        if not data:
            self.eof = True
            return
        self.partial += data
        *done, self.partial = self.partial.split(b"\n")
        for raw in done:
            self.lines.append((now, raw.decode(errors="replace").rstrip("\r")))

    def expect(self, pattern, timeout, what=None):
        """The first line from here on matching pattern: (time, text, match)."""
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            while self.next < len(self.lines):
                stamp, text = self.lines[self.next]
                self.next += 1
                m = rx.search(text)
                if m:
                    return stamp, text, m
            if time.monotonic() >= deadline or self.eof:
                raise Failure("no line matching %r within %.1f s%s" % (pattern, timeout,
                                                                      " (%s)" % what if what else ""))
            self._pump(deadline)

    def collect(self, seconds):
        """Every line that arrives within the next seconds."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not self.eof:
            self._pump(deadline)
        taken = self.lines[self.next:]
        self.next = len(self.lines)
        return taken

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the engine did not exit within %.1f s" % timeout)

    def kill(self):
        """Ends this engine (by its pid) when it still runs; idempotent."""
        if self.selector is None:
            return
        if self.proc.poll() is None:
            os.kill(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self.selector.close()
        self.selector = None
        if self.terminal is not None:
            os.close(self.fd)
            os.close(self.terminal)
            return
        self.proc.stdout.close()
        try:
            self.proc.stdin.close()
        except BrokenPipeError:
            pass


class Fixture:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tavrin-timed-")
        self.engines = []
        shutil.copy(ENGINE, os.path.join(self.dir, "tavrin"))
        for name in ("kpk-w.bit", "kpk-b.bit"):
            shutil.copy(os.path.join(FILES, name), self.dir)

    def start(self, trace=False):
        engine = self.spawn(trace)
        for line in ("protover 2", "new", "hard", "post"):
            engine.line(line)
        engine.expect(r"^feature done=1$", 10)
        return engine

    def spawn(self, trace=False, terminal=False):
        engine = Engine(self.dir, trace, terminal)
        self.engines.append(engine)
        return engine

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


latencies = {}


def note(name, seconds):
    latencies.setdefault(name, []).append(seconds)


def print_latencies():
    """The median and the largest of each kind of latency noted."""
    for name, values in latencies.items():
        print("latency %-45s median %7.4f s  max %7.4f s  (%d)" % (name, statistics.median(values), max(values),
                                                                  len(values)))


def own_search(engine):
    """The engine thinking on its reply to e2e4 for up to 30 s."""
    engine.line("st 30")
    engine.line("usermove e2e4")
    engine.expect(r"^1\. e2e4$", 5)
    time.sleep(1)


def start_pondering(engine):
    """The engine's reply to e2e4 on a one-minute clock, then pondering on
    the reply it expects; the last thinking line of its search."""
    for line in ("level 0 1 0", "time 6000", "otim 6000", "usermove e2e4"):
        engine.line(line)
    last = None
    while True:
        _, text, _ = engine.expect(r"^(move |\s*\d+ )", 20, "the reply to e2e4")
        if text.startswith("move "):
            break
        last = text
    engine.move_line = text
    time.sleep(0.3)
    return last


def predicted_from(thinking):
    """The second move of a thinking line's principal variation."""
    fields = thinking.split()
    return fields[5] if len(fields) > 5 else None


# --- the cases ---

def case_question_mark(fx):
    for _ in range(3):
        e = fx.start()
        own_search(e)
        sent = e.line("?")
        stamp, _, _ = e.expect(r"^move ", 1.0, "move after ?")
        note('"?" during a search', stamp - sent)
        e.line("quit")
        e.wait_exit(5)
        e.kill()


def case_force(fx):
    for attempt in range(3):
        e = fx.start(trace=True)
        own_search(e)
        sent = e.line("force")
        stamp, _, _ = e.expect(r"^\(debug\) search done", 1.0, "the search ends on force")
        note('"force" during a search (search over)', stamp - sent)
        if attempt == 0:
            for _, text in e.collect(5):
                if MOVE.match(text):
                    raise Failure("a move after force: " + text)
            e.line("ping 1")
            e.expect(r"^pong 1$", 1.0)
        e.line("quit")
        e.wait_exit(5)
        e.kill()


def case_status_and_queued_ping(fx):
    e = fx.start()
    own_search(e)
    e.line(".")
    e.expect(r"^stat01: \d+ \d+ \d+ \d+ \d+$", 0.5, "stat01")
    e.line("ping 8")
    if any(MOVE.match(t) or t == "pong 8" for _, t in e.collect(0.5)):
        raise Failure("the search ended on \".\" or \"ping\"")
    e.line("?")
    order = []
    while len(order) < 2:
        _, text, _ = e.expect(r"^(move |pong 8$)", 2.0)
        order.append(text.split()[0])
    if order != ["move", "pong"]:
        raise Failure("pong before move: %s" % order)
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_ping_while_pondering(fx):
    e = fx.start()
    start_pondering(e)
    for n in range(5):
        sent = e.line("ping 7%d" % n)
        stamp, _, _ = e.expect(r"^pong 7%d$" % n, 0.5)
        note('"ping" while pondering', stamp - sent)
        time.sleep(0.1)
    for _, text in e.collect(0.5):
        if MOVE.match(text):
            raise Failure("pondering ended on ping: " + text)
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_ponder_hit(fx):
    e = fx.start(trace=True)
    last = start_pondering(e)
    predicted = predicted_from(last)
    if not predicted:
        raise Failure("no predicted reply in " + repr(last))
    e.line("time 5900")
    e.line("otim 5900")
    sent = e.line("usermove " + predicted)
    e.expect(r"^\(debug\) ponder ok$", 1.0)
    target = int(e.expect(r"^\(debug\) time_target = (\d+)$", 1.0)[2].group(1))
    extra = int(e.expect(r"^\(debug\) xtra time = (\d+)$", 1.0)[2].group(1))
    # The time spent pondering counts: the reply comes within the new target
    # (and the one extension it may take) from the hit on.
    e.expect(THINKING.pattern, 1.0, "the search shows its line once it is the engine's own")
    stamp, text, _ = e.expect(r"^move ", (target + extra) / 100 + 1.0, "the reply after the ponder hit")
    note("reply after a ponder hit", stamp - sent)
    seen = e.lines[:e.next]
    if any(re.match(r"^\d+\. " + re.escape(predicted) + "$", t) for _, t in seen):
        raise Failure("the predicted move was echoed")
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_ponder_miss(fx):
    e = fx.start(trace=True)
    last = start_pondering(e)
    predicted = predicted_from(last)
    other = "b1c3" if predicted in ("g1f3", "Nf3") else "g1f3"
    e.line("usermove " + other)
    e.expect(r"^\(debug\) ponder not ok$", 1.0)
    e.expect(r"^2\. " + other + "$", 2.0)
    e.expect(r"^move ", 20.0)
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_depth_limited_ponder(fx):
    e = fx.start(trace=True)
    start_pondering(e)
    e.line("sd 4")
    # The running ponder search has no depth limit: stop it with a move the
    # engine did not expect, so that the next ponder search is a depth-4 one.
    e.line("usermove a2a3")
    e.expect(r"^\(debug\) ponder not ok$", 1.0)
    e.expect(r"^move ", 20.0, "the depth-4 reply")
    _, text, _ = e.expect(r"^\(debug\) predicted reply = ", 5.0)
    e.expect(r"^\(debug\) done pondering$", 20.0, "the depth-4 ponder search ends")
    reply = text.split("= ", 1)[1].replace("-", "").replace("x", "")
    sent = e.line("usermove " + reply)
    e.expect(r"^\(debug\) pondering complete already$", 1.0)
    e.expect(r"^move ", 1.0)
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_result_and_quit(fx):
    for last in ("result 1-0", "quit", "quit", "quit"):
        e = fx.start()
        own_search(e)
        sent = e.line(last)
        if last != "quit":
            time.sleep(0.5)
            e.line("quit")
        stamp, _, _ = e.expect(r"^quit$", 1.0)
        if last == "quit":
            note('"quit" during a search', stamp - sent)
        if any(MOVE.match(t) for _, t in e.lines):
            raise Failure("a move after " + last)
        if e.wait_exit(1.0) != 0:
            raise Failure("exit status after " + last)
        e.kill()


def case_go_during_go(fx):
    e = fx.start()
    for line in ("force", "st 2", "go"):
        e.line(line)
    time.sleep(0.5)
    e.line("ping 1")
    e.line("go")
    time.sleep(2.5)
    e.line("ping 2")
    order = []
    while len(order) < 4:
        _, text, _ = e.expect(r"^(move |pong [12]$)", 6.0)
        order.append(text if text.startswith("pong") else "move")
    if order != ["move", "pong 1", "move", "pong 2"]:
        raise Failure("order %s" % order)
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_split_castling(fx):
    # The engine ponders on its predicted reply: when that is O-O-O the move
    # is a ponder hit and is not echoed, so the trace of the monitor shows
    # that the two halves were read as one move.
    e = fx.start(trace=True)
    for line in ("level 0 1 0", "time 6000", "otim 6000",
                 "setboard r3k3/pppqpppp/2np4/8/8/2NP4/PPPQPPPP/4K2R b Kq - 0 1", "usermove h7h6"):
        e.line(line)
    e.expect(r"^move ", 20.0)
    time.sleep(0.5)
    e.send("usermove O-O")
    time.sleep(0.2)
    e.send("-O\n")
    e.expect(r"^(2\. O-O-O|\(debug\) (check_command|got cmd \(main\)): usermove O-O-O)$", 2.0)
    e.expect(r"^move ", 20.0)
    if any(t.startswith("Illegal move") for _, t in e.lines):
        raise Failure("castling refused")
    e.line("quit")
    e.wait_exit(5)
    e.kill()


def case_analysis(fx):
    e = fx.start()
    e.line("analyze")
    e.expect(THINKING.pattern, 5.0)
    time.sleep(0.5)
    e.line(".")
    e.expect(r"^stat01: ", 0.5)
    sent = e.line("ping 9")
    stamp, _, _ = e.expect(r"^pong 9$", 0.5)
    note('"ping" while analysing', stamp - sent)
    e.line("usermove e2e4")
    e.expect(r"^1\. e2e4$", 1.0)
    e.expect(r"^ *[1-3] ", 2.0, "a low depth after the move")
    time.sleep(0.5)
    e.line("undo")
    e.expect(r"^ *[1-3] ", 2.0, "a low depth after undo")
    time.sleep(0.5)
    e.line("exit")
    time.sleep(0.5)
    e.collect(0.1)
    late = [t for _, t in e.collect(0.5) if THINKING.match(t)]
    if late:
        raise Failure("thinking after exit: %r" % late[0])
    e.line("quit")
    if e.wait_exit(2.0) != 0:
        raise Failure("exit status")
    e.kill()


def case_analysis_mate(fx):
    e = fx.start()
    e.line("setboard k7/8/2K5/8/8/8/8/7R w - - 0 1")
    e.line("analyze")
    e.expect(r"^ *\d+ +9997 ", 10.0, "the mate score")
    for _, text in e.collect(1.0):
        if THINKING.match(text) and " 9997 " not in text:
            raise Failure("thinking went on after the mate: " + text)
    e.line("exit")
    e.line("quit")
    e.wait_exit(2.0)
    e.kill()


def terminal_mode(fd):
    return subprocess.run(["stty", "-g"], stdin=fd, capture_output=True, text=True, check=True).stdout.strip()


def case_console(fx):
    e = fx.spawn(terminal=True)
    before = terminal_mode(e.terminal)
    e.expect(r"^Tavrin ", 10.0, "the banner")
    e.send("ping 1\r")
    e.expect(r"^pong 1$", 2.0)
    e.send("\x03")
    time.sleep(0.3)
    if e.proc.poll() is not None:
        raise Failure("Ctrl-C ended the engine")
    e.send("st 5\r")
    e.send("go\r")
    time.sleep(1.0)
    e.send(".")
    time.sleep(0.2)
    e.send("\r")
    _, text, _ = e.expect(r"stat01: \d+", 2.0, "stat01 at a terminal")
    typed = [t for _, t in e.lines if t.strip() == "."]
    if not typed and not text.startswith("."):
        raise Failure("the typed characters were not echoed")
    e.send("\x03")
    e.expect(r"^(\d+\. \.\.\. |move )", 10.0, "the move after Ctrl-C during the search")
    e.send("quit\r")
    if e.wait_exit(5.0) != 0:
        raise Failure("exit status")
    after = terminal_mode(e.terminal)
    if after != before:
        raise Failure("terminal mode %s after the run, %s before" % (after, before))


CASES = [
    case_question_mark, case_force, case_status_and_queued_ping, case_ping_while_pondering, case_ponder_hit,
    case_ponder_miss, case_depth_limited_ponder, case_result_and_quit, case_go_during_go, case_split_castling,
    case_analysis, case_analysis_mate, case_console,
]


def main():
    only = os.environ.get("TIMED_CASE")
    failures = 0
    fx = Fixture()
    try:
        for case in CASES:
            if only and only not in case.__name__:
                continue
            try:
                case(fx)
                print("ok   " + case.__name__)
            except Failure as failure:
                failures += 1
                print("FAIL %s: %s" % (case.__name__, failure))
            finally:
                for engine in fx.engines:
                    engine.kill()
                fx.engines = []
    finally:
        fx.remove()
    print_latencies()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
