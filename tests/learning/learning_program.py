#!/usr/bin/env python3
"""The position-learning file as the whole engine makes and uses it: created
once, replaced when wrong, records of the engine's own games, a kill -9 in a
search and two engines sharing one file.  Each case runs copies of the engine
in a fixture directory of its own.

Usage: learning_program.py <tavrin executable> <directory holding the kpk
files and poskeys>.  LEARNING_CASE runs only the cases whose names hold it.
"""
import os
import re
import selectors
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import poscheck  # noqa: E402

ENGINE = sys.argv[1]
FILES = sys.argv[2]
POSKEYS = os.path.join(FILES, "poskeys")
MAKE_BOOK = os.path.join(FILES, "make_book")
NEW_FILE_MESSAGE = "Creating new position.bin\n\n"
# The engine's move: "move e2e4" after protover, "1. ... e2e4" before.
MOVE = r"^(?:move |\d+\. \.\.\. )(\S+)$"
LEARNING_SETTINGS = ["learning.position_learning.threshold=0", "learning.position_learning.minDepth=1"]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Fixture:
    """A directory holding a copy of the engine, the kpk files and tavrin.rc."""

    def __init__(self, root, name, settings=()):
        self.dir = os.path.join(root, name)
        os.mkdir(self.dir)
        shutil.copy(ENGINE, os.path.join(self.dir, "tavrin"))
        for f in ("kpk-w.bit", "kpk-b.bit"):
            shutil.copy(os.path.join(FILES, f), self.dir)
        with open(os.path.join(self.dir, "tavrin.rc"), "w") as rc:
            rc.write("\n".join(["search.ncpus=1"] + list(settings)) + "\n")
        self.runs = 0

    def path(self, name):
        return os.path.join(self.dir, name)

    def book(self, lines):
        """Builds book.bin from the lines of a lines file; its bytes."""
        with open(self.path("book.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
        subprocess.run([MAKE_BOOK, "--lines", self.path("book.txt"), "-o", self.path("book.bin")], check=True,
                       capture_output=True)
        return self.bytes("book.bin")

    def bytes(self, name="position.bin"):
        with open(self.path(name), "rb") as f:
            return f.read()

    def log(self):
        with open(self.path("tavrin.log")) as f:
            return f.read()

    def leftovers(self):
        """Files beside position.bin that look like its temporary files."""
        return [n for n in os.listdir(self.dir) if n.startswith("position.bin.")]

    def run(self, lines, timeout=60):
        """Feeds the lines at once: (status, stdout, stderr)."""
        p = subprocess.run([self.path("tavrin")], cwd=self.dir, input="".join(l + "\n" for l in lines),
                           capture_output=True, text=True, timeout=timeout)
        return p.returncode, p.stdout, p.stderr

    def start(self):
        self.runs += 1
        return Engine(self, os.path.join(os.path.dirname(self.dir), "%s.err%d" % (os.path.basename(self.dir),
                                                                                     self.runs)))


class Engine:
    """One engine over pipes; standard error goes to a file outside the fixture."""

    started = []

    def __init__(self, fixture, err_path):
        Engine.started.append(self)
        self.err_path = err_path
        self.err = open(err_path, "w")
        self.proc = subprocess.Popen([fixture.path("tavrin")], cwd=fixture.dir, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.err)
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout, selectors.EVENT_READ)
        self.partial = b""
        self.lines = []

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()

    def expect(self, pattern, timeout=60):
        rx = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            while self.lines:
                m = rx.search(self.lines.pop(0))
                if m:
                    return m
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("no line matching %r within %d s" % (pattern, timeout))
            if self.selector.select(left):
                data = os.read(self.proc.stdout.fileno(), 65536)
                if not data:
                    raise Failure("the engine ended before a line matching %r" % pattern)
                self.partial += data
                *done, self.partial = self.partial.split(b"\n")
                self.lines += [d.decode(errors="replace") for d in done]

    def quit(self, timeout=60):
        self.send("quit")
        status = self.proc.wait(timeout)
        self.close()
        return status

    def kill(self):
        """SIGKILL to this engine's pid, when it still runs."""
        if self.proc.poll() is None:
            os.kill(self.proc.pid, signal.SIGKILL)
            self.proc.wait()
        self.close()

    def close(self):
        if self.selector:
            self.selector.close()
            self.selector = None
            self.err.close()
            for pipe in (self.proc.stdin, self.proc.stdout):
                try:
                    pipe.close()
                except BrokenPipeError:
                    pass

    def stderr(self):
        with open(self.err_path) as f:
            return f.read()


def is_fresh(data):
    return poscheck.header(data) == (poscheck.SIZE, 10, 0)


def play_own_moves(engine, count, depth):
    """The engine plays both sides for count moves; its moves in order."""
    engine.send("xboard", "new", "easy", "sd %d" % depth)
    moves = []
    for _ in range(count):
        engine.send("go")
        moves.append(engine.expect(MOVE).group(1))
    return moves


def poskeys(moves):
    """{key: (ply, move)} of the positions before the moves of the game."""
    out = subprocess.run([POSKEYS, "startpos"] + moves, capture_output=True, text=True, check=True).stdout
    keys = {}
    for line in out.splitlines():
        ply, move, key, _slot, _hash = line.split()
        keys[int(key, 16)] = (int(ply), move)
    return keys


def book_entry(data, moves):
    """The one book entry of the position after the moves."""
    out = subprocess.run([POSKEYS, "startpos"] + moves + ["a2a3" if len(moves) % 2 == 0 else "a7a6"],
                         capture_output=True, text=True, check=True).stdout
    position = int(out.splitlines()[-1].split()[4], 16)
    entries = [e for e in poscheck.book_entries(data) if e.hash == position]
    check(len(entries) == 1, "one book entry after %s: %s" % (moves, [str(e) for e in entries]))
    return entries[0]


def differing_offsets(old, new):
    check(len(old) == len(new), "the book keeps its length")
    return [i for i in range(len(old)) if old[i] != new[i]]


def case_life_cycle(root):
    f = Fixture(root, "life")
    status, _, err = f.run(["new", "quit"])
    check(status == 0, "exit status %d" % status)
    data = f.bytes()
    check(is_fresh(data), "a new file is 524300 bytes, version 10, the rest zero: %s" % (poscheck.header(data),))
    check(err.count(NEW_FILE_MESSAGE) == 1, "one message on standard error: %r" % err)
    check("creating position.bin\n" in f.log(), "tavrin.log tells of the new file")
    check(not f.leftovers(), "no temporary file: %s" % f.leftovers())
    status, _, err = f.run(["new", "quit"])
    check("Creating new position.bin" not in err, "a second start makes no new file: %r" % err)
    check("creating position.bin" not in f.log(), "nor says so in the log")
    check(f.bytes() == data, "the second start leaves the file as it was")
    for what, bad in (("version 9", b"\x09" + data[1:]), ("1000 bytes", b"\x0a" + bytes(999))):
        with open(f.path("position.bin"), "wb") as out:
            out.write(bad)
        status, _, err = f.run(["new", "quit"])
        check(status == 0 and err.count(NEW_FILE_MESSAGE) == 1, "%s: replaced with one message: %r" % (what, err))
        check(is_fresh(f.bytes()), "%s: the new file is whole" % what)
        check(not f.leftovers(), "%s: no temporary file" % what)


def case_position_learning(root):
    fresh = Fixture(root, "fresh")
    fresh.run(["new", "quit"])
    f = Fixture(root, "positions", LEARNING_SETTINGS)
    shutil.copy(fresh.path("position.bin"), f.path("position.bin"))
    engine = f.start()
    moves = play_own_moves(engine, 6, 4)
    check(engine.quit() == 0, "exit status")
    changed = poscheck.changed(fresh.bytes(), f.bytes())
    check(changed, "at least one slot learned")
    lines = re.findall(r"learning position, score = (.{6}) depth = (\d+)", f.log())
    keys = poskeys(moves)
    for r in changed:
        check(r.key & 0x7FFF == r.slot, "slot %d holds its own key" % r.slot)
        check(r.key in keys, "%s: the key of a position before one of the engine's moves %s" % (r, moves))
        ply, move = keys[r.key]
        check(r.move() == move, "%s: the move played there, %s" % (r, move))
        check(r.flags in (0x22, 0x62), "%s: flags" % r)
        check(("%+6.2f" % (r.score / 64), str(r.depth // 12)) in lines and r.depth % 12 == 0,
              "%s: one 'learning position' line %s" % (r, lines))


def case_kill_in_search(root):
    f = Fixture(root, "kill", LEARNING_SETTINGS)
    engine = f.start()
    play_own_moves(engine, 4, 4)
    engine.send("st 30", "go")
    time.sleep(1)
    copy = f.bytes()
    engine.kill()
    data = f.bytes()
    check(poscheck.header(data)[:2] == (poscheck.SIZE, 10), "size and version after kill -9")
    check(data == copy, "the file equals the copy taken in the search")
    _, _, err = f.run(["new", "quit"])
    check("Creating new position.bin" not in err, "a restart makes no new file: %r" % err)


def case_two_engines(root):
    f = Fixture(root, "two")
    for round in range(20):
        if os.path.exists(f.path("position.bin")):
            os.remove(f.path("position.bin"))
        engines = [f.start() for _ in range(2)]
        for e in engines:
            e.send("new", "easy", "sd 3", "go")
        for e in engines:
            e.expect(MOVE)
        statuses = [e.quit() for e in engines]
        check(statuses == [0, 0], "round %d: exit statuses %s" % (round, statuses))
        check(poscheck.header(f.bytes())[:2] == (poscheck.SIZE, 10), "round %d: the file is whole" % round)
        check(not f.leftovers(), "round %d: no temporary file: %s" % (round, f.leftovers()))
    a = f.start()
    a.send("xboard", "new", "easy", "st 5", "go")
    time.sleep(1)
    with open(f.path("position.bin"), "r+b") as out:
        out.write(b"\x09")
    b = f.start()
    b.send("xboard", "new", "quit")
    check(b.proc.wait(60) == 0, "B exits 0")
    b.close()
    check(b.stderr().count(NEW_FILE_MESSAGE) == 1, "B replaces the file with its message: %r" % b.stderr())
    a.expect(MOVE)
    check(a.quit() == 0, "A ends its search, moves and exits 0")
    check(poscheck.header(f.bytes())[:2] == (poscheck.SIZE, 10), "the file B made is whole")


def play_against_book(engine, depth, replies):
    """The engine as White from the start; its moves after each reply.
    "go" leaves the side the engine plays as it was: "white" sets it, so that
    the end of the game counts for White."""
    engine.send("xboard", "new", "white", "easy", "sd %d" % depth, "go")
    moves = [engine.expect(MOVE).group(1)]
    for reply in replies:
        engine.send("usermove " + reply)
        moves.append(engine.expect(MOVE).group(1))
    return moves


def case_result_learning(root):
    f = Fixture(root, "result")
    before = f.book(["e4 | rec=100", "e4 e5 Nf3 | rec=100 result=-63 tool=1", "e4 e5 Nf3 Nc6 Bb5 | rec=100 result=63"])
    engine = f.start()
    moves = play_against_book(engine, 2, ["e7e5", "b8c6", "a7a6"])
    check(moves[:3] == ["e2e4", "g1f3", "f1b5"], "the book line: %s" % moves)
    engine.send("result 1-0 {White mates}")
    check(engine.quit() == 0, "exit status")
    after = f.bytes("book.bin")
    nf3 = book_entry(before, ["e2e4", "e7e5"])
    bb5 = book_entry(before, ["e2e4", "e7e5", "g1f3", "b8c6"])
    changed = differing_offsets(before, after)
    check(changed == [nf3.offset + 16] and (before[changed[0]], after[changed[0]]) == (0o301, 0o302),
          "only Nf3's result byte changes, 0xC1 to 0xC2: %s" % changed)
    lines = [l for l in f.log().splitlines() if l.startswith("Learning result")]
    check(lines == ["Learning result .. page = 0 index = %d current value = 63, new value = 63" % bb5.index,
                    "Learning result .. page = 0 index = %d current value = -63, new value = -62" % nf3.index],
          "the log lines: %s" % lines)


def case_weight_rises(root):
    f = Fixture(root, "weight", ["learning.score_learning=false"])
    f.book(["e4 | rec=100", "e4 e5 Nf3", "e4 e5 Bc4"])
    engine = f.start()
    moves = play_against_book(engine, 2, ["e7e5", "a7a6"])
    played = {"g1f3": "Nf3", "f1c4": "Bc4"}.get(moves[1])
    check(played, "the engine's second move comes from the book: %s" % moves)
    engine.send("result 1-0")
    check(engine.quit() == 0, "exit status")
    uci = f.start()
    uci.send("uci", "isready")
    uci.expect(r"^readyok$")
    uci.send("position startpos moves e2e4 e7e5", "go depth 1")
    line = uci.expect(r"^info string book moves: \((\S+) (\d+), (\S+) (\d+)\), choosing ")
    check(line.group(1) == played and (line.group(2), line.group(4)) == ("97", "87"),
          "the move played weighs 97 now: %s" % line.group(0))
    uci.expect(r"^bestmove ")
    check(uci.quit() == 0, "exit status of the second engine")


def case_score_learning(root):
    f = Fixture(root, "score", ["learning.score_learning.horizon=1", "learning.score_learning.minDepth=1",
                                "learning.score_learning.threshold=0"])
    before = f.book(["e4 | rec=100"])
    engine = f.start()
    play_against_book(engine, 3, ["e7e5"])
    check(engine.quit() == 0, "exit status")
    log = f.log()
    factors = re.findall(r"^page = 0 index = 0 factor = +(-?\d+\.\d\d)$", log, re.M)
    check("\nlearning\n" in log and len(factors) == 1, "one learning in the log: %s" % factors)
    after = f.bytes("book.bin")
    e4 = book_entry(before, [])
    changed = differing_offsets(before, after)
    check(all(e4.offset + 12 <= i < e4.offset + 16 for i in changed), "only e4's float changes: %s" % changed)
    learned = book_entry(after, []).score
    check(abs(learned - float(factors[0])) <= 0.005, "the float %g is the factor %s" % (learned, factors[0]))


CASES = [case_life_cycle, case_position_learning, case_kill_in_search, case_two_engines, case_result_learning,
         case_weight_rises, case_score_learning]


def main():
    only = os.environ.get("LEARNING_CASE", "")
    failures = 0
    for case in CASES:
        name = case.__name__[5:]
        if only not in name:
            continue
        root = tempfile.mkdtemp(prefix="tavrin-learning-")
        try:
            case(root)
            print("ok   %s" % name)
        except (Failure, subprocess.TimeoutExpired, OSError) as e:
            print("FAIL %s: %s" % (name, e))
            failures += 1
        finally:
            for engine in Engine.started:
                engine.kill()
            Engine.started = []
            shutil.rmtree(root, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
