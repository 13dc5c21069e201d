#!/usr/bin/env python3
"""Measures `kr80a check` against `kr80a summary` of the same card.

Writes the large card of scan_bench.py (unless it is there), then in paired
rounds runs, one after the other in alternating order, `kr80a summary CARD`
and `kr80a check CARD` (each to /dev/null, judged with the built-in profiles:
the limits file is looked for in an empty configuration folder), and reports
the median of the rounds' time ratios (check / summary, wall and processor
time) beside the goal:

  | measure | goal |
  |---|---|
  | check against summary, same card, same round | at most 1.2x |

Both scan the card and take every record's shown values; check judges them
where summary writes them out. The load average is printed before and after:
measure on a quiet machine.

usage: bench/check_bench.py [--kr80a build/src/cli/kr80a] [--card /tmp/kr80a-bench-card]
                            [--folders 2300] [--rounds 5]
"""
import argparse
import os
import resource
import statistics
import subprocess
import tempfile
import time

import scan_bench

BAR = 1.2


def load():
    return "load average %.1f %.1f %.1f on %d cores" % (os.getloadavg() + (os.cpu_count(),))


def timed(command, env):
    """(wall, CPU) seconds of one run; CPU is user and system time of the run."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    status = subprocess.run(command, stdout=subprocess.DEVNULL, env=env).returncode
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if status not in (0, 3):  # check says 3 when some record fails
        raise SystemExit(f"{' '.join(command)} ended with status {status}")
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kr80a", default="build/src/cli/kr80a")
    parser.add_argument("--card", default="/tmp/kr80a-bench-card")
    parser.add_argument("--folders", type=int, default=2300)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()

    records = scan_bench.write_card(args.card, args.folders)
    config = tempfile.mkdtemp(prefix="kr80a-bench-config-")
    env = dict(os.environ, XDG_CONFIG_HOME=config, LC_ALL="C")
    summary = [args.kr80a, "summary", args.card]
    check = [args.kr80a, "check", args.card]
    print(f"card: {records} records; {args.rounds} rounds; before: {load()}")
    timed(summary, env)  # the card's files into the page cache for both
    walls = {"summary": [], "check": []}
    ratios = {"check/summary": [], "check/summary, CPU time": []}
    try:
        for round_number in range(args.rounds):
            order = [("summary", summary), ("check", check)]
            if round_number % 2:
                order.reverse()
            times = {name: timed(command, env) for name, command in order}
            for name in walls:
                walls[name].append(times[name][0])
            ratios["check/summary"].append(times["check"][0] / times["summary"][0])
            ratios["check/summary, CPU time"].append(times["check"][1] / times["summary"][1])
    finally:
        os.rmdir(config)

    for name, values in walls.items():
        median = statistics.median(values)
        print(f"{name}: median {median:.2f} s, {records / median:.0f} records/s")
    print(f"after: {load()}\n")
    print("| measure | figure | goal |\n|---|---|---|")
    for name, values in ratios.items():
        value = statistics.median(values)
        print(f"| {name} | {value:.2f}x {'ok' if value <= BAR else 'OVER'} | <= {BAR}x |")


if __name__ == "__main__":
    main()
