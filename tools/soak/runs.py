"""Timed runs of the game and what counts as a fault in one: a signal, a hang past its timeout,
a sanitizer report. Shared by tools/soak/soak and tools/fuzz/files."""
import json
import os
import signal
import subprocess
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

SUPPRESSIONS = Path(__file__).resolve().parent / "lsan.supp"
# Sanitizer reports exit with this code, which the game itself never uses.
SANITIZER_EXIT = 86
SANITIZER_ENV = {
    "ASAN_OPTIONS": f"exitcode={SANITIZER_EXIT}:detect_leaks=1:abort_on_error=0:"
                    "detect_stack_use_after_return=1:strict_string_checks=1",
    "UBSAN_OPTIONS": f"exitcode={SANITIZER_EXIT}:halt_on_error=1:print_stacktrace=1",
    "LSAN_OPTIONS": f"suppressions={SUPPRESSIONS}:print_suppressions=0",
    "SDL_VIDEODRIVER": "dummy",
    "SDL_AUDIODRIVER": "dummy",
}
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer")


@dataclass
class Done:
    """A finished (or killed) run."""
    command: list
    returncode: int = 0  # negative: the signal that ended it
    stdout: str = ""
    stderr: str = ""
    timed_out: bool = False
    seconds: float = 0.0
    peak_rss_kb: int = 0
    samples: list = field(default_factory=list)  # (wall seconds, VmRSS kB) when sampled


def start(command, env=None, cwd=None):
    """Starts `command` in a process group of its own, its output into temporary files."""
    out = tempfile.TemporaryFile()
    err = tempfile.TemporaryFile()
    process = subprocess.Popen([str(c) for c in command], stdout=out, stderr=err,
                               env=dict(os.environ, **SANITIZER_ENV, **(env or {})), cwd=cwd,
                               start_new_session=True)
    return process, out, err


def finish(command, process, out, err, timeout, sample_every=None):
    """Waits for a started run, killing its group past `timeout` wall seconds."""
    begun = time.monotonic()
    done = Done([str(c) for c in command])
    next_sample = 0.0
    while True:
        pid, status, usage = os.wait4(process.pid, os.WNOHANG)
        elapsed = time.monotonic() - begun
        if pid:
            break
        if sample_every and elapsed >= next_sample:
            rss = _vm_rss_kb(process.pid)
            if rss:
                done.samples.append((elapsed, rss))
            next_sample = elapsed + sample_every
        if elapsed > timeout:
            done.timed_out = True
            os.killpg(process.pid, signal.SIGKILL)
            pid, status, usage = os.wait4(process.pid, 0)
            break
        time.sleep(0.02)
    process.returncode = os.waitstatus_to_exitcode(status)  # so Popen does not wait again
    done.returncode = process.returncode
    done.seconds = time.monotonic() - begun
    done.peak_rss_kb = usage.ru_maxrss
    for stream, name in ((out, "stdout"), (err, "stderr")):
        stream.seek(0)
        setattr(done, name, stream.read().decode(errors="replace"))
        stream.close()
    return done


def run(command, env=None, timeout=300, cwd=None, sample_every=None):
    """Runs `command` to its end or its timeout."""
    return finish(command, *start(command, env, cwd), timeout, sample_every)


def _vm_rss_kb(pid):
    try:
        for line in Path(f"/proc/{pid}/status").read_text().splitlines():
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def faults(done, label):
    """The faults of a run as lines: a crash, a hang or a sanitizer report (not a refusal)."""
    report = next((line for line in done.stderr.splitlines()
                   if any(mark in line for mark in SANITIZER_MARKS)), None)
    if report:
        return [f"{label}: {report.strip()[:240]}"]
    if done.timed_out:
        return [f"{label}: no end after {done.seconds:.0f} s (killed)"]
    if done.returncode < 0:
        return [f"{label}: killed by {signal.Signals(-done.returncode).name}: "
                + _last_line(done.stderr)]
    if done.returncode == SANITIZER_EXIT:
        return [f"{label}: sanitizer exit: " + _last_line(done.stderr)]
    return []


def last_json(done):
    """The last line of the run's output as JSON, or None."""
    lines = done.stdout.strip().splitlines()
    try:
        return json.loads(lines[-1]) if lines else None
    except json.JSONDecodeError:
        return None


def _last_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    return lines[-1].strip()[:240] if lines else "(no output)"
