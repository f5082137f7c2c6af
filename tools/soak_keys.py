#!/usr/bin/env python3
"""Random-key soak: runs the program headless (--script) on random key scripts, each in
a fresh temporary folder, until the time is up, and reports every run that ended other
than by quitting (status 0) or by running out of keys (status 3): a sanitizer report, an
abort, an internal error, a hang. Its scripts are kept in soak-failures/ to replay.

Meant for a build with the address and undefined-behaviour sanitizers, in a build
folder of its own:

  cmake -S . -B build-asan -DMIRADOX_BENCH=OFF \\
        -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer" \\
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build build-asan --target miradox
  tools/soak_keys.py build-asan/miradox --seconds 600

Every key the program knows is drawn, at every screen: the function keys F1-F12
(F11 and F12 too), Ctrl-C, Ctrl-Z and Ctrl-Y, the editing and moving keys, and the
characters of numbers, formulas and the menus' letters. A run's keys are all used when
it ends by running out of them; a run that quits leaves the rest unused, so the report
counts both the keys sent and the keys surely used.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

SPECIAL = ["<Enter>", "<Esc>", "<Tab>", "<S-Tab>", "<BS>", "<Up>", "<Down>", "<Left>",
           "<Right>", "<PgUp>", "<PgDn>", "<Home>", "<End>", "<Ins>", "<Del>", "<C-Left>",
           "<C-Right>", "<C-End>", "<C-c>", "<C-z>", "<C-y>"] + [f"<F{n}>" for n in range(1, 13)]
# No "/" or "\": typed file names stay in the run's own folder.
CHARACTERS = "0123456789.-+E* ()$,ABCDFGNQRSTWXYMabcdfgnqrstwxym=^"


def random_script(rng, keys):
    out = []
    for _ in range(keys):
        out.append(rng.choice(SPECIAL) if rng.random() < 0.45 else rng.choice(CHARACTERS))
    return "".join(out)


def run_once(binary, script, timeout):
    folder = tempfile.mkdtemp(prefix="miradox-soak-")
    try:
        with open(os.path.join(folder, "run.keys"), "w") as f:
            f.write(script)
        env = dict(os.environ, MIRADOX_STORE_KB="4096", MIRADOX_LPT1=os.path.join(folder, "lpt1.out"),
                   MIRADOX_COM1="/dev/null", MIRADOX_COM2="/dev/null",
                   ASAN_OPTIONS="detect_leaks=0:abort_on_error=0",
                   UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
        env.pop("MIRADOX_GRAPHICS", None)
        try:
            done = subprocess.run([binary, "--script", "run.keys"], cwd=folder, env=env,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.PIPE, timeout=timeout)
        except subprocess.TimeoutExpired:
            return "hang", ""
        err = done.stderr.decode("utf-8", "replace")
        sanitized = "Sanitizer" in err or "runtime error" in err
        if done.returncode in (0, 3) and not sanitized:
            return ("used" if done.returncode == 3 else "quit"), err
        return f"status {done.returncode}", err
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--seconds", type=float, default=600)
    parser.add_argument("--keys", type=int, default=400, help="keys per run")
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--timeout", type=float, default=60, help="seconds a run may take")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else int(time.time())
    rng = random.Random(seed)
    binary = os.path.abspath(args.binary)
    end = time.monotonic() + args.seconds
    runs = sent = used = 0
    failures = []
    while time.monotonic() < end:
        script = random_script(rng, args.keys)
        outcome, err = run_once(binary, script, args.timeout)
        runs += 1
        sent += args.keys
        if outcome == "used":
            used += args.keys
        elif outcome != "quit":
            os.makedirs("soak-failures", exist_ok=True)
            name = os.path.join("soak-failures", f"run{runs}.keys")
            with open(name, "w") as f:
                f.write(script)
            failures.append((name, outcome, err.strip().splitlines()[:3]))
            print(f"{name}: {outcome}", *failures[-1][2], sep="\n  ", flush=True)
    print(f"seed {seed}: {runs} runs, {sent} keys sent, {used} surely used "
          f"(runs that used all their keys), {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
