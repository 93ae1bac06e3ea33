#!/usr/bin/env python3
"""Instructions of every frame of world_hour_frames_bench, read from callgrind.

Runs the benchmark under callgrind with a dump after every pass of the frame
loop and pairs the dumps with the benchmark's frame log (ZOR_FRAME_LOG), so
that each frame's count of instructions is known: unlike its time, the count
does not grow when the machine is busy. Prints, per town, the most
instructions of a frame at an hour change (with the game's hour) and of a
quiet frame, the median quiet frame, the instructions of an hour of play,
and the functions (inclusive) of the largest frame at an hour change. The
dumps of the largest frames are kept; the others are removed.

  scripts/frame-instructions.py BUILD_DIR [HOURS] [TOWN...]

HOURS is the number of hours played per town (default 3). An hour of play
on the same build without callgrind, in milliseconds, turns the counts into
times at the machine's own pace: ms per frame = instructions x (ms per
hour / instructions per hour).
"""
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile


def instructions(path):
    with open(path) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    return 0


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    hours = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    towns = sys.argv[3:] or ["Ringstadt", "Flussau", "Lindenberg"]
    bench = os.path.join(build, "bin", "world_hour_frames_bench")
    work = tempfile.mkdtemp(prefix="frame-instructions.")
    for town in towns:
        folder = os.path.join(work, town)
        os.makedirs(folder)
        log = os.path.join(folder, "frames.log")
        env = dict(os.environ, ZOR_FRAME_LOG=log, ZOR_BENCH_HOURS=str(hours))
        subprocess.run(
            ["valgrind", "--tool=callgrind", "--dump-instr=no", "--dump-after=CZorFrameLoop::Iterate*",
             "--callgrind-out-file=" + os.path.join(folder, "cg.out"), bench,
             "--benchmark_filter=town:" + town + "(/|$)"],
            cwd=folder, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        frames = [line.split() for line in open(log)]
        dumps = sorted(glob.glob(os.path.join(folder, "cg.out.*")), key=lambda p: int(p.rsplit(".", 1)[1]))
        if len(dumps) < len(frames):
            sys.exit("%s: %d dumps for %d frames" % (town, len(dumps), len(frames)))
        counts = {"hour": [], "quiet": []}
        largest = {"hour": (0, None, -1), "quiet": (0, None, -1)}
        for frame, path in zip(frames, dumps):
            kind = frame[0]
            if kind in counts:
                n = instructions(path)
                counts[kind].append(n)
                if n > largest[kind][0]:
                    largest[kind] = (n, path, int(frame[2]))
        keep = {largest["hour"][1], largest["quiet"][1]}
        for path in dumps:
            if path not in keep:
                os.remove(path)
        hour, quiet = counts["hour"], counts["quiet"]
        print("%s: %d hours played; at an hour change %d frames, most %.2f M instructions (hour %d); "
              "%d quiet frames, most %.2f M (hour %d), median %.3f M; %.1f M instructions an hour"
              % (town, hours, len(hour), largest["hour"][0] / 1e6, largest["hour"][2], len(quiet),
                 largest["quiet"][0] / 1e6, largest["quiet"][2], statistics.median(quiet) / 1e6,
                 (sum(hour) + sum(quiet)) / hours / 1e6))
        for kind in ("hour", "quiet"):
            if not largest[kind][1]:
                continue
            out = subprocess.run(["callgrind_annotate", "--inclusive=yes", largest[kind][1]], capture_output=True,
                                 text=True).stdout
            rows = [re.sub(r" \[/.*", "", l.strip()) for l in out.splitlines() if re.match(r"^\s*[\d,]+ \(", l)]
            # The frame loop and the benchmark around every frame say nothing.
            rows = [r for r in rows if not re.search(r"Iterate|OnPlayloopTurn\(\)|benchmark|main|PROGRAM TOTALS|"
                                                      r"\?\?\?:0x|libc_start|\(below", r)]
            print("  largest %s frame:" % kind)
            for row in rows[:14]:
                print("    " + row[:130])
    print("largest frames' dumps kept in " + work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
