#!/usr/bin/env python3
"""Where the wall-clock time of chosen benchmark frames goes.

callgrind counts instructions, but a frame that waits on memory costs more
than its instructions say. This cuts a sampling profile down to the frames
bench_board_frame marked and sums the samples by function:

  SPIDER_BENCH_MARKS=/tmp/marks SPIDER_BENCH_ONLY=12-19 \\
    perf record -g -k CLOCK_MONOTONIC -e cpu-clock -F 20000 -o /tmp/perf.data \\
    build/bench/bench_board_frame --benchmark_filter='BM_Collection/3$'
  tools/frame-profile.py /tmp/perf.data /tmp/marks

(cpu-clock works where the machine has no hardware counters.)
"""
import bisect
import collections
import subprocess
import sys


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    data, marks_file = sys.argv[1], sys.argv[2]
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 30
    marks = sorted(tuple(map(float, line.split())) for line in open(marks_file) if line.strip())
    if not marks:
        sys.exit("no frames were marked: was SPIDER_BENCH_MARKS set, and did SPIDER_BENCH_ONLY name frames that play?")
    starts = [m[0] for m in marks]
    script = subprocess.run(["perf", "script", "-i", data, "-F", "time,ip,sym", "--ns"],
                            capture_output=True, text=True, check=True).stdout
    by_function = collections.Counter()
    total = 0
    inside = False
    want_symbol = False
    for line in script.splitlines():
        if not line.strip():
            continue
        head, _, rest = line.strip().partition(":")
        try:
            when = float(head)
        except ValueError:
            # A line of the call chain: its first line is where the sample was.
            if inside and want_symbol:
                parts = line.split(None, 1)
                by_function[(parts[1] if len(parts) > 1 else parts[0]).split("+0x")[0]] += 1
                want_symbol = False
            continue
        i = bisect.bisect_right(starts, when) - 1
        inside = i >= 0 and when <= marks[i][1]
        total += inside
        want_symbol = inside
        parts = rest.split(None, 1)
        if inside and parts:  # recorded without call chains: address and symbol are on this line
            by_function[parts[-1].split("+0x")[0]] += 1
            want_symbol = False
    print(f"{total} samples in {len(marks)} marked frames")
    for name, n in by_function.most_common(top):
        print(f"{100.0 * n / max(1, total):6.2f} %  {name[:110]}")


if __name__ == "__main__":
    main()
