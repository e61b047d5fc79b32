#!/usr/bin/env python3
"""CPU and memory of programs sitting in a window on a virtual display, side by side.

Each run starts its own Xvfb (xvfb-run -a), starts the program, waits --warmup seconds, then
counts the program's CPU time (utime + stime of /proc/PID/stat, its threads included) over
--seconds and reads its resident memory (VmRSS of /proc/PID/status) at the end. The programs
take turns (run 1 of each, then run 2 of each, ...) so a busy machine weighs on all alike.
Prints every run and the median of each program.

  tools/measure/frame_cost.py --runs 5 --seconds 10 --warmup 5 \\
      --case "phone=build/bin/quillo14 --device phone" --case "tuxpaint=tuxpaint --nosound"
"""
import argparse
import os
import shlex
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def find_child(root, name):
    """The newest process below `root` whose command starts with `name` (xvfb-run forks)."""
    out = subprocess.run(["ps", "-o", "pid=,ppid=,comm=", "-A"], capture_output=True, text=True).stdout
    kids = {}
    comm = {}
    for line in out.splitlines():
        pid, ppid, c = line.split(None, 2)
        kids.setdefault(int(ppid), []).append(int(pid))
        comm[int(pid)] = c.strip()
    found, todo = [], [root]
    while todo:
        p = todo.pop()
        for k in kids.get(p, []):
            todo.append(k)
            if comm.get(k, "").startswith(name[:15]):
                found.append(k)
    return max(found) if found else None


def run_once(command, seconds, warmup, screen, env):
    work = tempfile.mkdtemp(prefix="q14-measure-")
    env = dict(env, QUILLO14_FRAME_TIMES=os.path.join(work, "frame_times.txt"))
    argv = ["xvfb-run", "-a", "-s", f"-screen 0 {screen}"] + shlex.split(command)
    started = time.monotonic()
    proc = subprocess.Popen(argv, cwd=work, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    words = shlex.split(command)
    while words and (words[0] in ("env", "taskset") or "=" in words[0] or words[0].startswith("-")
                     or words[0].replace(",", "").replace("-", "").isdigit()):
        words.pop(0)  # env VAR=value, taskset -c 0,1
    name = os.path.basename(words[0])
    pid = None
    while pid is None and time.monotonic() - started < 10:
        time.sleep(0.05)
        pid = find_child(proc.pid, name)
    if pid is None:
        os.killpg(proc.pid, signal.SIGTERM)
        raise RuntimeError(f"{name} did not start")
    time.sleep(max(0.0, warmup - (time.monotonic() - started)))
    c0, t0 = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    c1, t1 = cpu_seconds(pid), time.monotonic()
    rss = rss_mb(pid)
    since_start = (t0 - started, t1 - started)
    # SIGINT: the app's SDL quits cleanly and writes its frame times (ours only).
    os.kill(pid, signal.SIGINT)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    frames = []
    path = os.path.join(work, "frame_times.txt")
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                at, ms = line.split()[:2]
                # App time starts a little after the process: count frames inside the window.
                if since_start[0] - 1 <= float(at) <= since_start[1] - 1:
                    frames.append(float(ms))
    subprocess.run(["rm", "-rf", work])
    return 100.0 * (c1 - c0) / (t1 - t0), rss, frames


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--case", action="append", required=True, help="NAME=COMMAND")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--warmup", type=float, default=5)
    ap.add_argument("--screen", default="1280x1024x24")
    ap.add_argument("--taskset", default="", help="CPU list for every program, e.g. 0,1")
    args = ap.parse_args()
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    cases = [c.split("=", 1) for c in args.case]
    results = {n: [] for n, _ in cases}
    frame_stats = {}
    for r in range(args.runs):
        for name, cmd in cases:
            if args.taskset:
                cmd = f"taskset -c {args.taskset} {cmd}"
            cpu, rss, frames = run_once(cmd, args.seconds, args.warmup, args.screen, env)
            results[name].append((cpu, rss))
            line = f"run {r + 1} {name}: cpu {cpu:.2f} % of a core, rss {rss:.0f} MB"
            if frames:
                q = statistics.quantiles(frames, n=100)
                line += (f", {len(frames)} frames, work p50 {q[49]:.2f} ms p95 {q[94]:.2f} ms"
                         f" p99 {q[98]:.2f} ms, longest {max(frames):.1f} ms,"
                         f" over 16.7 ms: {sum(f > 16.7 for f in frames)}")
                frame_stats.setdefault(name, []).append(q[98])
            print(line, flush=True)
    print("medians:")
    for name, _ in cases:
        cpus = [c for c, _ in results[name]]
        rsss = [m for _, m in results[name]]
        print(f"  {name}: cpu {statistics.median(cpus):.2f} % (range {min(cpus):.2f}-{max(cpus):.2f}),"
              f" rss {statistics.median(rsss):.0f} MB (range {min(rsss):.0f}-{max(rsss):.0f})"
              + (f", frame work p99 {statistics.median(frame_stats[name]):.2f} ms" if name in frame_stats else ""))


if __name__ == "__main__":
    sys.exit(main())
