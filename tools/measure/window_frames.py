#!/usr/bin/env python3
"""Frame work over whole autoplay runs in a window on a virtual display, programs side by side.

Each round runs every program once at the same time, each in its own Xvfb on its own core set
(--cores, one set per program, rotated every round so no program keeps the better cores), the
program playing every game by itself (--autoplay) with QUILLO14_FRAME_TIMES set. Frames of the
first --skip seconds (the splash, before anything can be touched) are left out. Per run it
prints p99 and the longest frame over all frames, the longest frame the child could touch (the
record's third column: no curtain or loading layer took the touches), how many touchable frames
took over 33 ms, and the slowest touchable frames with their app time; then each program's medians.

  tools/measure/window_frames.py --runs 5 --cores 4,5 --cores 6,7 \\
      --case "main=/tmp/main/quillo14" --case "new=build/bin/quillo14"
"""
import argparse
import os
import shlex
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb(screen):
    """A virtual display of its own: Xvfb picks a free number and writes it to a pipe."""
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen + "x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number.isdigit():
        proc.kill()
        sys.exit("window_frames: Xvfb did not start")
    return proc, ":" + number


def start_run(command, cores, screen, device, keep):
    xvfb, display = start_xvfb(screen)
    work = tempfile.mkdtemp(prefix="q14-frames-")
    times = os.path.join(work, "frame_times.txt")
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", QUILLO14_FRAME_TIMES=times)
    argv = (["taskset", "-c", cores] + shlex.split(command) +
            ["--device", device, "--window", screen, "--data-dir", work, "--autoplay"])
    log = open(os.path.join(work, "run.log"), "w")
    proc = subprocess.Popen(argv, cwd=work, env=env, stdout=log, stderr=subprocess.STDOUT)
    return {"proc": proc, "xvfb": xvfb, "work": work, "times": times, "log": log, "keep": keep}


def finish_run(run, timeout):
    try:
        rc = run["proc"].wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        run["proc"].kill()
        rc = "killed"
    run["log"].close()
    run["xvfb"].terminate()
    run["xvfb"].wait()
    frames = []
    if os.path.exists(run["times"]):
        with open(run["times"]) as f:
            for line in f:
                words = line.split()
                if len(words) >= 2:
                    touchable = len(words) < 3 or words[2] == "1"
                    frames.append((float(words[0]), float(words[1]), touchable))
    if run["keep"]:
        if os.path.exists(run["times"]):
            shutil.copy(run["times"], run["keep"])
        shutil.copy(os.path.join(run["work"], "run.log"), run["keep"] + ".log")
    shutil.rmtree(run["work"], ignore_errors=True)
    return rc, frames


def summary(frames, skip):
    kept = [f for f in frames if f[0] > skip]
    if not kept:
        return None
    ms = sorted(f[1] for f in kept)
    touch = [f for f in kept if f[2]]
    return {
        "frames": len(kept),
        "p99": ms[int(0.99 * (len(ms) - 1))],
        "max": ms[-1],
        "touch_max": max((f[1] for f in touch), default=0.0),
        "touch_over33": sum(1 for f in touch if f[1] > 33),
        "slowest": sorted(touch, key=lambda f: -f[1])[:5],
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--case", action="append", required=True, help="NAME=COMMAND")
    ap.add_argument("--cores", action="append", required=True, help="a core set per case, e.g. 4,5")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--screen", default="1080x1920")
    ap.add_argument("--device", default="phone")
    ap.add_argument("--skip", type=float, default=1.0, help="seconds of app time left out at start")
    ap.add_argument("--timeout", type=float, default=900)
    ap.add_argument("--keep", help="folder to keep every run's frame times and log in")
    args = ap.parse_args()
    cases = [c.split("=", 1) for c in args.case]
    if any(len(c) != 2 for c in cases) or len(args.cores) < len(cases):
        sys.exit("window_frames: give NAME=COMMAND cases and at least one --cores per case")
    if args.keep:
        os.makedirs(args.keep, exist_ok=True)
    results = {name: [] for name, _ in cases}
    for r in range(args.runs):
        runs = []
        for i, (name, command) in enumerate(cases):
            cores = args.cores[(i + r) % len(args.cores)]
            keep = os.path.join(args.keep, f"{name}{r + 1}.times") if args.keep else None
            runs.append((name, cores, start_run(command, cores, args.screen, args.device, keep)))
        for name, cores, run in runs:
            rc, frames = finish_run(run, args.timeout)
            s = summary(frames, args.skip)
            if rc != 0 or s is None:
                print(f"{name} run {r + 1}: exit {rc}, {len(frames)} frames: left out", flush=True)
                continue
            results[name].append(s)
            slow = ", ".join(f"{at:.2f} s {ms:.0f} ms" for at, ms, _ in s["slowest"])
            print(f"{name} run {r + 1} (cores {cores}): p99 {s['p99']:.1f} ms, longest {s['max']:.1f} ms, "
                  f"longest touchable {s['touch_max']:.1f} ms, touchable over 33 ms {s['touch_over33']}, "
                  f"{s['frames']} frames; slowest touchable: {slow}", flush=True)
    for name, _ in cases:
        rs = results[name]
        if not rs:
            continue
        med = lambda k: statistics.median(x[k] for x in rs)
        print(f"{name} median of {len(rs)}: p99 {med('p99'):.1f} ms, longest {med('max'):.1f} ms, "
              f"longest touchable {med('touch_max'):.1f} ms (max {max(x['touch_max'] for x in rs):.1f}), "
              f"touchable over 33 ms {med('touch_over33'):g}")


if __name__ == "__main__":
    main()
