#!/usr/bin/env python3
"""Fuzzed protocol sessions: the engine over pipes fed seeded random and
mutated lines of every command in xboard, UCI, console and edit mode, races
of go/stop/ponder/quit, and end of input during searches.  Each step is
followed by a "ping" (or "isready") that must be answered within 5 s; each
session ends with a short game the engine plays against itself, checked by
chess.js.  A sanitizer report, a hang, an exit that was not asked for, an
illegal move or a UCI "go" without its "bestmove" is a finding: the seed and
the lines to replay are printed.

Usage: fuzz_sessions.py [--seconds N] [--sessions N] [--seed S] <tavrin executable> <dir with kpk-w.bit, kpk-b.bit>
Without --sessions, sessions run until --seconds (default 60) are used up.
"""
import argparse
import os
import random
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from engine_pipe import EnginePipe, Hang  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SYNC_SECONDS = 5.0

FENS = [
    'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1',
    'r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1',
    '8/8/4k3/8/8/4K3/8/8 w - - 0 1',
    '8/8/4k3/8/8/4KN2/8/8 b - - 0 1',
    '7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1',
    '6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1',
    '4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1',
    '8/8/8/8/8/8/8/8 w - - 0 1',
    '4k3/8/8/8/8/8/8/K3K3 w - - 0 1',
    '9/8/8/8/4k3/8/8/4K3 w - - 0 1',
]
MOVES = ['e2e4', 'e7e5', 'd2d4', 'g1f3', 'b8c6', 'e1g1', 'e7e8q', '0000', 'a1a1', 'e2e5', 'h7h8n', 'Nf3', 'O-O']
NUMBERS = ['0', '1', '2', '3', '-1', '5', '40', '1000', '2147483647', '-2147483648', '9000000000000000000',
           '99999999', '1e9', 'x', '', '0:30', '-0', '4294967296']
PIECES = 'PNBRQKpnbrqkx'


def number(rng):
    return rng.choice(NUMBERS) if rng.random() < 0.6 else str(rng.randint(-3, 300))


def mutate(rng, line):
    """A byte-level change: flip, insert, delete, cut, duplicate, or odd bytes."""
    data = bytearray(line.encode('latin-1'))
    for _ in range(rng.randint(1, 3)):
        kind = rng.randrange(6)
        at = rng.randrange(len(data) + 1)
        if kind == 0 and data:
            data[min(at, len(data) - 1)] ^= 1 << rng.randrange(8)
        elif kind == 1:
            data[at:at] = bytes([rng.choice([0, 9, 13, 32, 0x7f, 0xff, rng.randrange(32, 127)])])
        elif kind == 2 and data:
            del data[at:at + rng.randint(1, 4)]
        elif kind == 3:
            data = data[:at]
        elif kind == 4:
            data[at:at] = data[:rng.randint(0, 8)]
        else:
            data[at:at] = b' ' * rng.randint(1, 3)
    # The line end is the sender's: a byte that ends a line inside it would
    # split it in two, which the other cases already do.
    return bytes(b for b in data if b not in (10,)).replace(b'\r', b' ')


def junk(rng):
    n = rng.choice([0, 1, 5, 30, 200])
    return bytes(rng.choice([rng.randrange(32, 127), rng.randrange(256)]) for _ in range(n)).replace(
        b'\n', b' ').replace(b'\r', b' ')


# Line makers, each a function of the session's random generator; a maker
# listed twice is picked twice as often.
UCI_LINES = [
    lambda rng: 'position startpos moves ' + ' '.join(rng.choice(MOVES) for _ in range(rng.randint(0, 4))),
    lambda rng: f'position fen {rng.choice(FENS)}' + (' moves ' + rng.choice(MOVES) if rng.random() < 0.3 else ''),
    lambda rng: f'setoption name {rng.choice(UCI_OPTIONS)} value {number(rng)}',
    lambda rng: 'go', lambda rng: 'go', lambda rng: 'go',
    lambda rng: rng.choice(['stop', 'ponderhit', 'ucinewgame', 'isready', 'uci']),
    lambda rng: rng.choice(['edit', '#', 'Ke1', '.', 'new', 'undo', 'force', 'post', 'd', 'hint', 'bk']),
    junk,
    lambda rng: mutate(rng, rng.choice(['position startpos moves e2e4 e7e5', 'setoption name Hash value 16',
                                        'position fen ' + rng.choice(FENS), 'ucinewgame', 'isready', 'stop'])),
]
UCI_OPTIONS = ['Hash', 'Threads', 'MultiPV', 'Ponder', 'OwnBook', 'NalimovCache', 'NalimovPath', 'Bogus']
GO_LINES = [
    lambda rng: f'go depth {rng.choice(["1", "2", "3", "-1", "0", "x", "2147483647"])}',
    lambda rng: f'go movetime {rng.choice(["1", "20", "150", "-5", "0"])}',
    lambda rng: f'go wtime {number(rng)} btime {number(rng)} winc {number(rng)} binc {number(rng)}' + (
        f' movestogo {number(rng)}' if rng.random() < 0.5 else ''),
    lambda rng: 'go ponder',
    lambda rng: 'go nodes 1000',
    lambda rng: 'go infinite',
    lambda rng: f'go depth {rng.randint(1, 3)}', lambda rng: f'go depth {rng.randint(1, 3)}',
]
XBOARD_LINES = [
    lambda rng: rng.choice(['new', 'force', 'go', 'white', 'black', 'playother', 'undo', 'remove', 'hard', 'easy',
                            'post', 'nopost', 'draw', 'hint', 'bk', 'computer', '?', '.', 'random', 'exit']),
    lambda rng: f'level {number(rng)} {number(rng)} {number(rng)}',
    lambda rng: f'{rng.choice(["st", "sd", "time", "otim"])} {number(rng)}',
    lambda rng: f'rating {number(rng)} {number(rng)}',
    lambda rng: 'setboard ' + rng.choice(FENS).replace(' ', rng.choice([' ', '  '])),
    lambda rng: rng.choice(['usermove ', '']) + rng.choice(MOVES),
    lambda rng: rng.choice(['analyze', 'analyze', 'exit', 'go', 'sd 2']),
    lambda rng: f'result {rng.choice(["1-0", "0-1", "1/2-1/2", "*"])} {{junk}}',
    lambda rng: f'name {"x" * rng.choice([1, 50, 300])}',
    lambda rng: f'option {rng.choice(["search.can_resign", "search.hash_table_size", "x"])}={number(rng)}',
    junk,
    lambda rng: mutate(rng, rng.choice(['level 40 5 0', 'st 1', 'sd 3', 'usermove e2e4', 'setboard ' + FENS[1],
                                        'protover 2', 'ping 1', 'rating 2000 1900', 'time 30000'])),
]
XBOARD_LINES += XBOARD_LINES[-1:] * 2
UCI_LINES += UCI_LINES[-1:]


class Session:
    def __init__(self, args, index):
        self.seed = args.seed * 100003 + index
        self.rng = random.Random(self.seed)
        self.engine_path, self.files = args.engine, args.files
        self.sent = []        # every line, for the replay
        self.lines = 0
        self.searches = 0
        self.gos = 0          # UCI "go" lines, each owed one "bestmove"
        self.ping = 0
        self.engine = None

    # -- lines -----------------------------------------------------------
    def send(self, line):
        data = line if isinstance(line, bytes) else line.encode('latin-1')
        self.sent.append(data)
        self.lines += 1
        self.engine.send(data + b'\n')

    def sync(self, uci):
        """The engine answers at once in every state."""
        if uci:
            self.send('isready')
            self.engine.wait_for('^readyok$', SYNC_SECONDS)
        else:
            self.ping += 1
            self.send(f'ping {self.ping}')
            self.engine.wait_for(f'^pong {self.ping}$', SYNC_SECONDS)

    def uci_line(self):
        return self.rng.choice(UCI_LINES)(self.rng)

    def go_line(self):
        return self.rng.choice(GO_LINES)(self.rng)

    def xboard_line(self):
        return self.rng.choice(XBOARD_LINES)(self.rng)

    def edit_lines(self):
        rng = self.rng
        lines = ['edit', '#']
        for _ in range(rng.randint(0, 10)):
            pick = rng.randrange(10)
            if pick < 7:
                lines.append(rng.choice(PIECES) + rng.choice('abcdefghz') + rng.choice('123456789'))
            elif pick == 7:
                lines.append(rng.choice(['c', 'white', 'black', '#']))
            else:
                lines.append(junk(rng))
        lines.append('.')
        return lines

    # -- one session -----------------------------------------------------
    def run(self):
        rng = self.rng
        mode = rng.choice(['xboard', 'uci', 'console', 'edit'])
        self.mode = mode
        uci = mode == 'uci'
        self.engine = EnginePipe(self.engine_path, self.files)
        try:
            self.engine.wait_for('^Tavrin ', 30)
            if mode in ('xboard', 'edit'):
                self.send('xboard')
                self.send('protover 2')
                self.send(rng.choice(['st 1', 'sd 3', 'level 0 0:02 0']))
            elif uci:
                self.send('uci')
            self.sync(uci)
            for _ in range(rng.randint(5, 25)):
                self.step(mode)
            if rng.random() < 0.15:
                return self.end_during_search(uci)
            finding = self.settle(uci)
            if finding:
                return finding
            moves = self.self_game(uci)
            if isinstance(moves, str):
                return moves
            if moves and not legal_game(moves):
                return f'illegal move in the closing game: {" ".join(moves)}'
            self.send('quit')
            status = self.engine.finish(20)
            if status != 0:
                return f'exit status {status} after quit'
            return self.sanitizer()
        except Hang as e:
            return f'hang: {e}'
        except BrokenPipeError:
            return 'the engine closed its input'
        finally:
            if self.engine.proc.poll() is None:
                self.engine.finish(5)
            self.report = self.sanitizer()
            self.engine.cleanup()

    def step(self, mode):
        rng = self.rng
        uci = mode == 'uci'
        if uci:
            line = self.uci_line()
            if line == 'go':
                line = self.go_line()
            if isinstance(line, str) and line.split()[:1] == ['go']:
                self.gos += 1
                self.searches += 1
                self.send(line)
                # Races: a line right behind the go, before any answer.
                if rng.random() < 0.5:
                    self.send(rng.choice(['stop', 'ponderhit', 'isready', self.go_line(), 'position startpos',
                                          'ucinewgame', 'setoption name Hash value 4']))
                    if self.sent[-1].startswith(b'go'):
                        self.gos += 1
                        self.searches += 1
                if rng.random() < 0.5:
                    self.send('stop')
            elif line == 'edit':
                for x in self.edit_lines():
                    self.send(x)
            else:
                if isinstance(line, bytes) and line.lstrip().startswith((b'go', b'quit')):
                    line = b'x' + line  # a mutated go would owe an uncounted bestmove
                self.send(line)
        elif mode == 'edit' and rng.random() < 0.5:
            for x in self.edit_lines():
                self.send(x)
            if rng.random() < 0.4:
                self.send('go')
                self.searches += 1
        else:
            line = self.xboard_line() if mode != 'console' or rng.random() < 0.7 else rng.choice(
                ['e4', 'Nf3', 'd5', 'O-O', 'help', 'd', 'bk', 'go', 'new', 'undo', 'sd 2', 'st 1'])
            if isinstance(line, bytes) and (line.startswith(b'quit') or line.startswith(b'protover')):
                line = b'x' + line
            if line in ('go', 'analyze') or (isinstance(line, str) and len(line) == 4 and line[1].isdigit()):
                self.searches += 1
            self.send(line)
            if line in ('go', 'analyze') and rng.random() < 0.5:
                self.send(rng.choice(['?', 'exit', 'new', 'force', 'undo', 'easy', 'hard', '.', 'analyze']))
        if not uci:
            # The engine's own search ends at "?", so the ping is answered.
            self.send('?')
        self.sync(uci)

    def settle(self, uci):
        """Every search over before the closing game, and in UCI every go
        answered by exactly one bestmove."""
        if not uci:
            for line in ('exit', '?', 'force'):
                self.send(line)
            self.sync(uci)
            return None
        self.send('stop')
        self.sync(uci)
        return self.owed_bestmoves()

    def owed_bestmoves(self):
        answered = self.engine.wait_count('bestmove', self.gos, SYNC_SECONDS)
        if answered != self.gos:
            return f'{self.gos} go lines, {answered} bestmove lines'
        return None

    def self_game(self, uci):
        moves = []
        if uci:
            self.send('ucinewgame')
            for _ in range(6):
                self.send('position startpos' + (' moves ' + ' '.join(moves) if moves else ''))
                self.send('go depth 2')
                self.gos += 1
                self.searches += 1
                if self.engine.wait_count('bestmove', self.gos, 30) != self.gos:
                    return f'no bestmove for the closing game\'s go {self.gos}'
                reply = [x for x in self.engine.lines if x.startswith('bestmove')][-1].split()[1]
                if reply == '0000':
                    break
                moves.append(reply)
        else:
            if self.mode == 'console':
                return moves
            for line in ('new', 'force', 'sd 2'):
                self.send(line)
            for _ in range(6):
                self.send('go')
                self.searches += 1
                reply = self.engine.wait_for(r'^(move \S+|1-0|0-1|1/2-1/2)', 30)
                if not reply.startswith('move '):
                    break
                moves.append(reply.split()[1])
                self.send('force')
            self.sync(uci)
        return moves

    def end_during_search(self, uci):
        """The input closes while a search runs: the engine quits, and a UCI
        search still writes its bestmove."""
        if uci:
            self.send('go infinite')
            self.gos += 1
        else:
            self.send('post')
            self.send(self.rng.choice(['analyze', 'go']))
        self.searches += 1
        self.engine.close_input()
        status = self.engine.finish(10)
        if status is None:
            return 'end of input during a search: no exit'
        if status != 0:
            return f'end of input during a search: exit status {status}'
        if uci:
            owed = self.engine.count('bestmove')
            if owed != self.gos:
                return f'end of input: {self.gos} go lines, {owed} bestmove lines'
        return self.sanitizer()

    def sanitizer(self):
        try:
            err = self.engine.stderr()
        except OSError:
            return None
        for mark in ('ERROR: AddressSanitizer', 'runtime error:', 'ERROR: LeakSanitizer', 'ThreadSanitizer'):
            if mark in err:
                at = err.index(mark)
                return 'sanitizer report: ' + err[max(0, at - 200):at + 800]
        return None


def legal_game(moves):
    """chess.js: every move of the game from the start is legal."""
    return subprocess.run(['node', os.path.join(HERE, 'uci_legal.mjs'), 'startpos', *moves[:-1], '--', moves[-1]],
                          stderr=subprocess.DEVNULL).returncode == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--seconds', type=float, default=60)
    parser.add_argument('--sessions', type=int, default=0)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('engine')
    parser.add_argument('files')
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(HERE, 'node_modules', 'chess.js')):
        print('FAIL chess.js is not installed (tools/run-tests installs it)')
        return 1

    start = time.monotonic()
    sessions = lines = searches = 0
    findings = []
    index = 0
    while True:
        if args.sessions and index >= args.sessions:
            break
        if not args.sessions and time.monotonic() - start >= args.seconds:
            break
        s = Session(args, index)
        finding = s.run() or s.report
        sessions += 1
        lines += s.lines
        searches += s.searches
        if finding:
            findings.append(s)
            print(f'FINDING in session {index} ({s.mode}), seed {s.seed}: {finding}')
            print('  replay: printf \'%s\\n\' ' + ' '.join(repr(x.decode('latin-1')) for x in s.sent) +
                  ' | ./tavrin')
        index += 1
    print(f'fuzz sessions: {sessions} sessions, {lines} lines, {searches} searches, {len(findings)} findings '
          f'({time.monotonic() - start:.0f} s, seed {args.seed})')
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main())
