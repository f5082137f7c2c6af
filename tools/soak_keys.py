#!/usr/bin/env python3
"""Random-key soak: runs the program headless (--script) on random key scripts, each in
a fresh temporary folder, until the time is up or enough keys have gone in, and reports
every run that ended other than by quitting (status 0) or by running out of keys (status
3): a sanitizer report, an abort, an internal error, a hang, or a temporary output file
left behind. Its scripts are kept in soak-failures/ to replay.

Meant for a build with the address and undefined-behaviour sanitizers, in a build
folder of its own:

  cmake -S . -B build-asan -DMIRADOX_BENCH=OFF \\
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \\
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-asan -j2 --target miradox
  tools/soak_keys.py build-asan/miradox --used 100000 --jobs 2

Every key the program knows is drawn, at every screen: the function keys F1-F12
(F11 and F12 too), Ctrl-C, Ctrl-Z and Ctrl-Y, the editing and moving keys, every
printable character (the letters of the menus, of the formulas and of the printer and
plotter questions, "/" and "\\" too), control bytes and code page 437 characters, and
phrases a person types as one (a device code, a figure size, an edge number, a formula).
Runs differ in the display adapter (the monitor question, the device prompt), in whether
plots show as symbols or as images, and in what their folder holds at the start
(nothing, or files to read with F1-F3 of the File/Storage form, and recovery files).

Each key is preceded by a {screen} directive, which prints the screen when the program
takes the key: the screens printed count the keys the program used exactly (a run that
quits leaves the rest unused), and a failed run keeps the screen it showed when it took
its last key. Typed file names may climb out of a run's folder ("../x", "/x"): the
folder's parent is closed to writing and, when the soak runs as root, the program runs
as nobody, so such a name is refused as a user's wrong name would be.
"""
import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SPECIAL = ["<Enter>", "<Esc>", "<Tab>", "<S-Tab>", "<BS>", "<Up>", "<Down>", "<Left>",
           "<Right>", "<PgUp>", "<PgDn>", "<Home>", "<End>", "<Ins>", "<Del>", "<C-Left>",
           "<C-Right>", "<C-End>", "<C-c>", "<C-z>", "<C-y>"] + [f"<F{n}>" for n in range(1, 13)]
NUMBERS = "0123456789.-+Ee,"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
# Printable characters that are neither digits nor letters; "<" and "{" by their names.
PUNCTUATION = [c for c in " !\"#$%&'()*/:;=>?@[\\]^_`|}~"] + ["<lt>", "<lb>"]
# Control bytes other than the line ends a script ignores, and code page 437 characters.
OTHER_BYTES = [chr(b) for b in range(1, 32) if b not in (10, 13)] + [chr(b) for b in range(128, 256)]

# Runs of keys that a person types as one, which random keys seldom line up: they take a
# run to the places behind them (the figure devices and their size, the files recalled
# from MIRSET, the general-file import, a plot, the equation generator) and type the
# numbers and formulas at the edges of what the program takes.
def _keys(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "<":
            end = text.index(">", i)
            out.append(text[i:end + 1])
            i = end + 1
        else:
            out.append(text[i])
            i += 1
    return out


PHRASES = [_keys(t) for t in [
    "C30<Enter>", "C31<Enter>", "C32<Enter>", "C28<Enter>", "C26<Enter>", "C29<Enter>", "C23<Enter>",
    "C27<Enter>", "FR<F3><F10>C30<Enter>Dfig.pdf<Enter>", "FR<F3><F10>C31<Enter>Dfig.svg<Enter><Enter>",
    "FR<F3><F10>C32<Enter>Dfig.png<Enter>6in,4in<Enter>", "FR<F3><F10>C28<Enter>Dfig.ps<Enter>",
    "FR<F3><F10>D", "D", "FR<F3><F10>", "FR<F1><Enter><F4>", "FW<F3><F10>", "1<F7>", "<F6>",
    "fig.pdf<Enter>", "fig.svg<Enter>", "fig.png<Enter>", "fig.ps<Enter>", "LPT1<Enter>", "PAGE<Enter>",
    "6in,4in<Enter>", "0cm,0cm<Enter>", "1E9mm,1mm<Enter>",
    "1E38", "-3.4E38", "1E39", "1E-45", "99999999999", "0.0005", "-0", ".", "E", "-.E-",
    "D11*2", "D12/0", "SIN(I)", "LOG(D11)", "SQR(-1)", "EXP(99)", "P1", "(((((", "D99", "D111", "1/0",
]]
# (weight, choices): menus and forms are driven mostly by the named keys, digits and letters.
KEY_GROUPS = [(40, SPECIAL), (25, NUMBERS), (25, LETTERS), (7, PUNCTUATION), (3, OTHER_BYTES), (3, PHRASES)]
ADAPTERS = ["vga"] * 5 + ["ega", "ega64", "cga", "mono", "none"]

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "tests", "e2e")
# Files a run's folder may start with, as (source under tests/e2e, name in the folder).
READABLE = [("data_readback.in/spring.dat", "spring.dat"), ("data_readback.in/spring.plt", "spring.plt"),
            ("csv_plot.in/loads.csv", "loads.csv"), ("import_general.in/six.txt", "six.txt")]
RECOVERY = [("data_readback.in/spring.dat", "MIRRECOV-1.DAT"), ("data_readback.in/spring.plt", "MIRRECOV-1.PAR")]
# The settings of a last run that named the files above (F1-F3 recall them), 8 tables of
# 200 rows and 6 columns, device 27.
MIRSET = ("          31          23          31          87         127          90          23         117\r\n"
          "spring.dat                                      \r\n"
          "spring.plt                                      \r\n"
          "           8         200           6           0\r\n"
          "          27\r\n")


def random_keys(rng, count):
    weights = [w for w, _ in KEY_GROUPS]
    keys = []
    while len(keys) < count:
        chosen = rng.choice(rng.choices(KEY_GROUPS, weights)[0][1])
        keys.extend(chosen if isinstance(chosen, list) else [chosen])
    return keys[:count]


def script_text(keys):
    """The script of `keys`, a {screen} before each: the screens printed count the keys used."""
    return "".join("{screen}" + k for k in keys)


class Run:
    """One run's settings, drawn from the soak's random source."""

    def __init__(self, rng, keys):
        self.keys = random_keys(rng, keys)
        self.adapter = rng.choice(ADAPTERS)
        self.symbols = rng.random() < 0.5
        self.files = rng.random() < 0.7
        self.recovery = rng.random() < 0.2

    def describe(self):
        return (f"MIRADOX_ADAPTER={self.adapter}" + (" MIRADOX_GRAPHICS=symbols" if self.symbols else "") +
                (" with spring.dat, spring.plt, loads.csv, six.txt and MIRSET" if self.files else "") +
                (" and MIRRECOV-1.DAT, MIRRECOV-1.PAR" if self.recovery else ""))


def fill_folder(folder, run):
    if run.files:
        for source, name in READABLE:
            shutil.copyfile(os.path.join(FIXTURES, source), os.path.join(folder, name))
        with open(os.path.join(folder, "MIRSET"), "w", newline="") as f:
            f.write(MIRSET)
    if run.recovery:
        for source, name in RECOVERY:
            shutil.copyfile(os.path.join(FIXTURES, source), os.path.join(folder, name))


def as_nobody():
    """Keyword arguments for subprocess that drop root to nobody, else nothing."""
    if os.geteuid() != 0:
        return {}
    return {"user": 65534, "group": 65534, "extra_groups": []}


def run_once(binary, run, timeout):
    """The outcome ("used", "quit" or a failure), keys used, standard error, last screen."""
    outer = tempfile.mkdtemp(prefix="miradox-soak-")
    folder = os.path.join(outer, "run")
    os.mkdir(folder)
    drop = as_nobody()
    try:
        fill_folder(folder, run)
        with open(os.path.join(folder, "run.keys"), "w", encoding="latin-1", newline="") as f:
            f.write(script_text(run.keys))
        if drop:
            for name in [folder] + [os.path.join(folder, n) for n in os.listdir(folder)]:
                os.chown(name, 65534, 65534)
        os.chmod(outer, 0o555)  # "../name" cannot be written
        env = dict(os.environ, MIRADOX_STORE_KB="4096", MIRADOX_LPT1=os.path.join(folder, "lpt1.out"),
                   MIRADOX_COM1="/dev/null", MIRADOX_COM2="/dev/null", MIRADOX_ADAPTER=run.adapter,
                   HOME=folder, TMPDIR=folder,
                   ASAN_OPTIONS="detect_leaks=0:abort_on_error=0",
                   UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
        env.pop("MIRADOX_GRAPHICS", None)
        if run.symbols:
            env["MIRADOX_GRAPHICS"] = "symbols"
        try:
            done = subprocess.run([binary, "--script", "run.keys"], cwd=folder, env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=timeout, **drop)
        except subprocess.TimeoutExpired as e:
            screens = (e.stdout or b"").split(b"----\n")
            return "hang", min(len(screens) - 1, len(run.keys)), "", last_screen(screens)
        screens = done.stdout.split(b"----\n")
        used = min(len(screens) - 1, len(run.keys))
        err = done.stderr.decode("utf-8", "replace")
        left = [n for n in os.listdir(folder) if ".mx~" in n]
        if "Sanitizer" in err or "runtime error" in err:
            outcome = "sanitizer report"
        elif done.returncode not in (0, 3):
            outcome = f"status {done.returncode}"
        elif left:
            outcome = "left " + ", ".join(sorted(left))
        else:
            outcome = "used" if done.returncode == 3 else "quit"
        return outcome, used, err, last_screen(screens)
    finally:
        os.chmod(outer, 0o755)
        shutil.rmtree(outer, ignore_errors=True)


def last_screen(screens):
    shown = [s for s in screens if s.strip()]
    return shown[-1].decode("utf-8", "replace") if shown else ""


def keep_failure(number, run, outcome, used, err, screen):
    os.makedirs("soak-failures", exist_ok=True)
    name = os.path.join("soak-failures", f"run{number}")
    # The script as it ran: its {screen}s show each screen in a replay (and keep a "#" key
    # from standing at the start of a line, where it would begin a comment).
    with open(name + ".keys", "w", encoding="latin-1", newline="") as f:
        f.write(script_text(run.keys))
    with open(name + ".txt", "w") as f:
        f.write(f"{outcome}\n{run.describe()}\nlast key taken: {used} ({run.keys[used - 1] if used else 'none'})\n")
        f.write("screen when it was taken:\n" + screen + "\nstandard error:\n" + err)
    return name


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=float, default=None, help="stop after this long")
    parser.add_argument("--sent", type=int, default=None, help="stop once this many keys were sent")
    parser.add_argument("--used", type=int, default=None, help="stop once the program used this many keys")
    parser.add_argument("--keys", type=int, default=400, help="keys per run")
    parser.add_argument("--jobs", type=int, default=1, help="runs at once")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--timeout", type=float, default=60, help="seconds a run may take")
    args = parser.parse_args()
    if args.seconds is None and args.sent is None and args.used is None:
        args.seconds = 600
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    binary = os.path.abspath(args.binary)
    end = time.monotonic() + args.seconds if args.seconds is not None else None
    totals = {"runs": 0, "sent": 0, "used": 0, "all_used": 0}
    failures = []
    lock = threading.Lock()

    def done():
        return ((end is not None and time.monotonic() >= end) or
                (args.sent is not None and totals["sent"] >= args.sent) or
                (args.used is not None and totals["used"] >= args.used))

    def one(number, run):
        outcome, used, err, screen = run_once(binary, run, args.timeout)
        with lock:
            totals["runs"] += 1
            totals["used"] += used
            if outcome == "used":
                totals["all_used"] += 1
            elif outcome != "quit":
                name = keep_failure(number, run, outcome, used, err, screen)
                failures.append(name)
                print(f"{name}.keys: {outcome} at key {used}", *err.strip().splitlines()[:3],
                      sep="\n  ", flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        pending = set()
        number = 0
        while not done() or pending:
            while not done() and len(pending) < args.jobs:
                number += 1
                run = Run(rng, args.keys)
                totals["sent"] += len(run.keys)
                pending.add(pool.submit(one, number, run))
            finished, pending = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for f in finished:
                f.result()
    print(f"seed {seed}: {totals['runs']} runs, {totals['sent']} keys sent, {totals['used']} used by the "
          f"program ({totals['all_used']} runs used all their keys), {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
