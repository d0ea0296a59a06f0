#!/usr/bin/env python3
"""A fuzzing campaign of the zanto command over mutated decks of the bundled
examples, as an audit runs it: every deck through `zanto run`, a stop request
(SIGINT) after --stop seconds, and a table of what came of them.

    tools/fuzz-campaign.py --zanto build/release/frontend/zanto --decks 2000 \\
        [--sanitized build/asan/frontend/zanto --sanitized-decks 1000] [--seed 1]

Classes: the exit status of each run (0 completed, 50 some analysis failed,
42 refused by the reader, the other run statuses, 66/73 refused by the front
end); a crash (ended by a signal other than the stop); a sanitizer report on
stderr; a NaN or Infinity printed in any file of the run folder; a stop not
honoured (the run still going 10 s after its stop request). The decks that
crashed, reported or printed a non-finite value are kept in --keep.
"""

import argparse
import collections
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EXAMPLES = ["pile_group_2d.dat", "pile_group_2x2_sand.dat", "pile_group_3d.dat",
            "pile_group_3d_embedded.dat", "pile_group_3d_flexible_cap.dat"]

# Values a mutated field takes: the edges of the reader's bounds and of the
# analysis, and values that are no number at all.
VALUES = ["0", "-1", "1", "2", "3", "9", "12", "99", "100", "101", "500", "999", "1000", "1001",
          "2001", "65536", "2147483647", "2147483648", "-2147483649", "0.0", "-0.0", "1E-09",
          "1.0E-300", "1E-301", "1E-320", "1.0E+30", "1.1E+30", "1E+200", "1E+308", "nan", "inf",
          "-inf", "NaN", "x", "1,000.0", "0,5", "''", "'A'", "3*", "2*1.5", ",", "1D5", "-1E+30",
          "0.5", "0.01", "10.0", "-90.0", "180.0", "360.0"]

NON_FINITE = re.compile(r"(?<![A-Za-z0-9.])[+-]?(nan|inf|infinity)(?![A-Za-z0-9])", re.I)
SANITIZER = re.compile(r"AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:")
NUMBER = re.compile(r"(?<![A-Za-z0-9.'])[+-]?(\d+\.?\d*|\.\d+)([EeDd][+-]?\d+)?(?![A-Za-z0-9.'])")


def mutate(text: str, rng: random.Random) -> str:
    lines = text.split("\n")
    for _ in range(rng.randint(1, 4)):
        kind = rng.random()
        i = rng.randrange(len(lines))
        if kind < 0.6:
            # One value of a record (the comment after column 37 of the
            # bundled decks is left alone: the reader ignores it anyway).
            head = lines[i][:37]
            spots = list(NUMBER.finditer(head))
            if spots:
                m = rng.choice(spots)
                lines[i] = head[:m.start()] + rng.choice(VALUES) + head[m.end():] + lines[i][37:]
        elif kind < 0.7:
            del lines[i]
        elif kind < 0.8:
            lines.insert(i, lines[rng.randrange(len(lines))])
        elif kind < 0.85:
            lines = lines[:i]  # cut short
        elif kind < 0.9:
            j = rng.randrange(len(lines))
            lines[i], lines[j] = lines[j], lines[i]
        elif kind < 0.95:
            lines[i] = lines[i] + " " + rng.choice(VALUES)
        else:
            cut = rng.randrange(len(lines[i]) + 1)
            lines[i] = lines[i][:cut] + rng.choice(["\0", "\t", "\r", "\x1a", "'", "*"]) + \
                lines[i][cut:]
        if not lines:
            lines = [""]
    return "\n".join(lines)


def run_deck(zanto: str, deck: Path, out: Path, stop_after: float):
    """(class, detail) of one run."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
               UBSAN_OPTIONS="print_stacktrace=1")
    with open(out.parent / "stderr.txt", "w+b") as err:
        p = subprocess.Popen([zanto, "run", str(deck), "--out", str(out), "-q", "--summary",
                              "none", "--threads", "1"], stdout=subprocess.DEVNULL, stderr=err,
                             env=env)
        stopped = False
        try:
            p.wait(timeout=stop_after)
        except subprocess.TimeoutExpired:
            stopped = True
            p.send_signal(signal.SIGINT)
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                return "stop not honoured", ""
        err.seek(0)
        stderr = err.read().decode("utf-8", "replace")
    if SANITIZER.search(stderr):
        return "sanitizer report", stderr[:2000]
    if p.returncode < 0 and not (stopped and p.returncode == -signal.SIGINT):
        return f"crash (signal {-p.returncode})", stderr[-500:]
    # A deck that spells a non-finite value itself has it echoed (in the
    # title, in the reader's message): only the other spellings count there,
    # as in the replay of the engine's corpus.
    echoed = {m.group(0).lower().lstrip("+-") for m in NON_FINITE.finditer(
        deck.read_text("latin-1"))}
    if out.is_dir():
        for f in out.rglob("*"):
            if f.is_file() and f.suffix in (".out", ".log", ".dat", ".txt") and \
                    f.stat().st_size < (64 << 20):
                for m in NON_FINITE.finditer(f.read_text("latin-1")):
                    if m.group(0).lower().lstrip("+-") not in echoed:
                        return "NaN or Infinity printed", f"{f}: {m.group(0)}"
    status = p.returncode
    if stopped:
        return f"stopped ({status})", ""
    return f"exit {status}", ""


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--zanto", required=True)
    ap.add_argument("--decks", type=int, default=2000)
    ap.add_argument("--sanitized", help="the zanto command of a sanitizer build")
    ap.add_argument("--sanitized-decks", type=int, default=1000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--first", type=int, default=0, help="deck number to start at (batches)")
    ap.add_argument("--stop", type=float, default=3.0, help="seconds before the stop request")
    ap.add_argument("--keep", default="fuzz-campaign-findings")
    ap.add_argument("--examples", default=str(Path(__file__).resolve().parent.parent / "examples"))
    args = ap.parse_args()

    sources = [(name, (Path(args.examples) / name).read_text("latin-1")) for name in EXAMPLES]
    plan = [(args.zanto, "release")] * args.decks
    if args.sanitized:
        plan += [(args.sanitized, "sanitized")] * args.sanitized_decks
    table = collections.Counter()
    bad = {"sanitizer report", "stop not honoured", "NaN or Infinity printed"}
    scratch = Path(tempfile.mkdtemp(prefix="zanto-fuzz-"))
    try:
        for k, (zanto, build) in enumerate(plan):
            number = args.first + k
            rng = random.Random(args.seed * 1_000_003 + number)
            name, text = sources[number % len(sources)]
            deck = scratch / "deck.dat"
            deck.write_bytes(mutate(text, rng).encode("latin-1"))
            out = scratch / "run"
            shutil.rmtree(out, ignore_errors=True)
            kind, detail = run_deck(zanto, deck, out, args.stop)
            table[(build, kind)] += 1
            if kind in bad or kind.startswith("crash"):
                keep = Path(args.keep)
                keep.mkdir(parents=True, exist_ok=True)
                shutil.copy(deck, keep / f"{build}-{number}-{name}")
                (keep / f"{build}-{number}-{name}.txt").write_text(f"{kind}\n{detail}\n")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{'build':10} {'class':34} {'decks':>6}")
    for (build, kind), n in sorted(table.items()):
        print(f"{build:10} {kind:34} {n:6d}")
    print(f"{'all':10} {'':34} {sum(table.values()):6d}")
    return 1 if any(k in bad or k.startswith("crash") for _, k in table) else 0


if __name__ == "__main__":
    sys.exit(main())
