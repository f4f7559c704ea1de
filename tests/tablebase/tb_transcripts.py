#!/usr/bin/env python3
"""The engine with the fixture tablebases under UCI: the start-up line, won
and lost positions searched with table hits, and the same without tables.

Usage: tb_transcripts.py <tavrin executable> <build directory> <fixture directory>
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

ENGINE, BUILD = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
FIXTURES = os.path.abspath(sys.argv[3])
failures = []


def run(lines, files=None, search=False):
    """The engine in a directory of its own, beside the files given; its
    standard output and error.  A search runs to its end before the input
    closes (closed input stops a search)."""
    work = tempfile.mkdtemp()
    try:
        for name, text in (files or {}).items():
            with open(os.path.join(work, name), 'w') as f:
                f.write(text)
        shutil.copy(ENGINE, os.path.join(work, 'tavrin'))
        for name in ('kpk-w.bit', 'kpk-b.bit'):
            shutil.copy(os.path.join(BUILD, name), work)
        with tempfile.TemporaryFile('w+') as err:
            engine = subprocess.Popen(['./tavrin'], cwd=work, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                      stderr=err, text=True)
            engine.stdin.write(''.join(line + '\n' for line in lines))
            engine.stdin.flush()
            out = []
            timer = threading.Timer(120, engine.kill)
            timer.start()
            if search:
                for line in engine.stdout:
                    out.append(line.rstrip('\n'))
                    if line.startswith('bestmove'):
                        break
            engine.stdin.write('quit\n')
            engine.stdin.close()
            out += engine.stdout.read().splitlines()
            engine.wait()
            timer.cancel()
            err.seek(0)
            return out, err.read()
    finally:
        shutil.rmtree(work)


def check(name, ok, out=None, err=''):
    print(('ok   ' if ok else 'FAIL ') + name)
    if not ok:
        failures.append(name)
        for line in [line for line in (out or []) if 'currmove' not in line][-15:]:
            print('  | ' + line)
        if err:
            print('  stderr: ' + err[:400])


def search(directory, fen, depth=8, moves=''):
    lines = ['uci']
    if directory:
        lines += [f'setoption name NalimovPath value {directory}', 'setoption name NalimovCache value 1']
    else:
        lines += ['setoption name NalimovPath value ' + os.path.join(FIXTURES, 'missing')]
    lines += ['isready', f'position fen {fen}' + (f' moves {moves}' if moves else ''), f'go depth {depth}']
    out, err = run(lines, search=True)
    infos = [line for line in out if line.startswith('info depth')]
    best = [line.split()[1] for line in out if line.startswith('bestmove')]
    return out, err, (infos[-1] if infos else ''), (best[0] if best else '')


KRK = '8/8/1R6/8/8/2k5/8/7K'
KRK_MOVES = {'h1g1', 'h1g2', 'h1h2', 'b6d6', 'b6h6', 'b6b5', 'b6b1'}
for kind in ('plain', 'compressed'):
    directory = os.path.join(FIXTURES, kind)
    out, err, last, best = search(directory, KRK + ' w - - 0 1')
    found = f'found 4-man tablebases in directory {directory}\n'
    check(f'{kind}: start-up line on standard error before readyok', found in err and 'readyok' in out, out, err)
    check(f'{kind}: KRK scores mate 16 with table hits', 'score mate 16' in last and 'tbhits' in last, out, err)
    check(f'{kind}: KRK move keeps the win', best in KRK_MOVES, out, err)
    check(f'{kind}: nothing of the probe on standard output', not any('tb probe' in line for line in out), out, err)

directory = os.path.join(FIXTURES, 'plain')
out, err, last, best = search(directory, '7K/6Q1/8/8/8/3k4/8/8 w - - 0 1')
check('KQK scores mate 10', 'score mate 10' in last, out, err)
# After the move the fixture gives Black a loss in 9: the search's own mate
# scale, on both sides.
out2, err2, last2, _ = search(directory, '7K/6Q1/8/8/8/3k4/8/8 w - - 0 1', 2, best)
check(f'KQK move {best} leaves Black lost in 9', 'score mate -9' in last2, out2, err2)

out, err, last, best = search(directory, KRK + ' b - - 0 1')
check('KRK with the bare king to move scores mate -16', 'score mate -16' in last, out, err)


def stockfish_mate(fen):
    """Stockfish's mate distance for the side to move, from a search deep
    enough for these short mates."""
    # Stockfish ends its search when its input closes: the input stays open
    # until the answer.
    engine = subprocess.Popen([STOCKFISH], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    timer = threading.Timer(120, engine.kill)
    timer.start()
    engine.stdin.write(f'uci\nposition fen {fen}\ngo depth 30\n')
    engine.stdin.flush()
    last = ''
    for line in engine.stdout:
        if line.startswith('info depth'):
            last = line
        if line.startswith('bestmove'):
            break
    engine.stdin.write('quit\n')
    engine.stdin.close()
    engine.wait()
    timer.cancel()
    mate = re.search(r' score mate (-?\d+)', last)
    return mate.group(1) if mate else None


# Short mates, where stockfish finds the shortest line without tables: the
# table scores of both sides read as its mate distances.
STOCKFISH = '/usr/games/stockfish'
if os.path.exists(STOCKFISH):
    for fen in ('7k/8/5K2/8/8/8/8/R7 b - - 0 1', '7k/8/5K2/8/8/8/8/R7 w - - 0 1', '8/2k5/8/2K5/8/8/8/7R w - - 0 1',
                '5k2/8/5K2/8/8/8/8/R7 w - - 0 1', '8/2K5/8/2k5/8/8/8/7r b - - 0 1'):
        want = stockfish_mate(fen)
        out, err, last, best = search(directory, fen)
        check(f'{fen}: mate {want} as stockfish gives', want is not None and f'score mate {want} ' in last + ' ' and
              'tbhits' in last, out, err)
else:
    print('skip stockfish comparisons: ' + STOCKFISH + ' missing')

out, err, last, best = search(None, KRK + ' w - - 0 1')
check('without tables no table hits', last != '' and 'tbhits' not in last and 'found' not in err, out, err)

# The console's eval command reads the tables first.
positions = {'kpk.fen': '3k4/8/3K4/3P4/8/8/8/8 w - - 0 1\n', 'krk.fen': KRK + ' w - - 0 1\n',
             'lost.fen': '7k/8/5K2/8/8/8/8/R7 b - - 0 1\n', 'won.fen': '7k/8/5K2/8/8/8/8/R7 w - - 0 1\n'}
settings = f'search.tablebase_location={directory}\n'
out, err = run(['new', 'eval kpk.fen', 'eval krk.fen'], {**positions, 'tavrin.rc': settings})
check('eval shows the table scores, then the bitbase and the evaluation',
      out[1:6] == ['score = +Mate11 (from tablebases)', '', 'bitbase score=169', 'score =  +2.64',
                   'score = +Mate16 (from tablebases)'], out, err)
# Both sides of the mate in 2 that stockfish finds above.
out, err = run(['new', 'eval lost.fen', 'eval won.fen'], {**positions, 'tavrin.rc': settings})
check('eval shows both sides of a mate in 2', [line for line in out if '(from tablebases)' in line] ==
      ['score = -Mate2 (from tablebases)', 'score = +Mate2 (from tablebases)'], out, err)
out, err = run(['new', 'eval kpk.fen'], {**positions, 'tavrin.rc': settings + 'search.use_tablebases=false\n'})
check('eval without tables shows only the evaluation', out[1:] == ['score =  +2.64', 'quit'], out, err)

sys.exit(1 if failures else 0)
