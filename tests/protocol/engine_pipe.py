"""One engine process over pipes, in a fixture directory of its own beside
copies of its data files: lines go in, the lines it writes come back with a
time-out on every wait.  Shared by the hostile-input transcripts and the
session fuzzer."""
import os
import re
import selectors
import shutil
import subprocess
import tempfile
import time


class Hang(Exception):
    """The engine wrote nothing that was waited for within the time-out."""


class EnginePipe:
    def __init__(self, engine, files, args=(), rc_text=None, env=None):
        self.dir = tempfile.mkdtemp(prefix='tavrin-pipe-')
        shutil.copy(engine, os.path.join(self.dir, 'tavrin'))
        for name in ('kpk-w.bit', 'kpk-b.bit'):
            shutil.copy(os.path.join(files, name), self.dir)
        if rc_text is not None:
            with open(os.path.join(self.dir, 'tavrin.rc'), 'w') as f:
                f.write(rc_text)
        self.err_path = os.path.join(self.dir, 'stderr')
        self.err_file = open(self.err_path, 'w')
        self.proc = subprocess.Popen(['./tavrin', *args], cwd=self.dir, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.err_file,
                                     env=dict(os.environ, **(env or {})))
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout.fileno(), selectors.EVENT_READ)
        self.partial = b''
        self.lines = []   # every line written, the banner first
        self.read_at = 0  # lines before this one were already waited past
        self.closed_in = False
        self.eof = False

    def send(self, *lines):
        for line in lines:
            data = line if isinstance(line, bytes) else (line + '\n').encode('latin-1')
            try:
                self.proc.stdin.write(data)
                self.proc.stdin.flush()
            except (BrokenPipeError, ValueError):
                return False
        return True

    def close_input(self):
        if not self.closed_in:
            self.closed_in = True
            try:
                self.proc.stdin.close()
            except BrokenPipeError:
                pass

    def _read(self, timeout):
        if self.eof:
            return False
        if not self.selector.select(timeout):
            return False
        data = os.read(self.proc.stdout.fileno(), 65536)
        if not data:
            self.eof = True
            return False
        self.partial += data
        *complete, self.partial = self.partial.split(b'\n')
        self.lines += [line.decode('latin-1') for line in complete]
        return True

    def wait_for(self, pattern, timeout=5.0):
        """The first line from the read point on that matches; the read point
        moves past it.  Hang when none comes in time."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        while True:
            for i in range(self.read_at, len(self.lines)):
                if regex.search(self.lines[i]):
                    self.read_at = i + 1
                    return self.lines[i]
            left = deadline - time.monotonic()
            if left <= 0 or (self.eof and not self._read(0)):
                raise Hang(f'waited {timeout:g} s for /{pattern}/')
            self._read(left)

    def count(self, prefix):
        return sum(1 for line in self.lines if line.startswith(prefix))

    def wait_count(self, prefix, n, timeout=5.0):
        """Reads until n lines start with prefix (or the time-out); the count."""
        deadline = time.monotonic() + timeout
        while self.count(prefix) < n and not self.eof:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            self._read(left)
        return self.count(prefix)

    def finish(self, timeout=10.0):
        """Closes the input and waits for the exit; the exit status, None on
        a hang (then the engine is killed)."""
        self.close_input()
        deadline = time.monotonic() + timeout
        while not self.eof and time.monotonic() < deadline:
            self._read(max(0.0, deadline - time.monotonic()))
        try:
            return self.proc.wait(max(0.1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None
        finally:
            self.err_file.close()

    def stderr(self):
        with open(self.err_path, errors='replace') as f:
            return f.read()

    def file_exists(self, name):
        return os.path.exists(os.path.join(self.dir, name))

    def cleanup(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if not self.err_file.closed:
            self.err_file.close()
        shutil.rmtree(self.dir, ignore_errors=True)
