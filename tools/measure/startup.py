#!/usr/bin/env python3
"""Start-up of the app in a window on a virtual display: from the process start to its first
frame on the screen, and to the title's start button shown in full (the title is interactive).

The window counts once xwininfo lists it. Xvfb keeps its screen in a file (-fbdir), which
this polls between those checks: the first frame is the first time the window's area is not
black; the title is the first time the start button shows its orange in full. Runs are repeated and the medians printed.

  tools/measure/startup.py --runs 5 -- build/bin/quillo14
"""
import argparse
import mmap
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)


def frame_reader(path):
    with open(path, "rb") as f:
        data = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
    header = struct.unpack(">25I", data[:100])
    offset = header[0] + header[19] * 12  # header size + colour map entries
    stride = header[12]

    def pixel(x, y):
        b, g, r = data[offset + y * stride + x * 4: offset + y * stride + x * 4 + 3]
        return r, g, b

    return pixel


def run_once(app, args):
    work = tempfile.mkdtemp(prefix="q14-startup-")
    xvfb = subprocess.Popen(["Xvfb", ":77", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                             "-fbdir", work, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    fb = os.path.join(work, "Xvfb_screen0")
    while not os.path.exists(fb):
        time.sleep(0.01)
    time.sleep(0.3)
    pixel = frame_reader(fb)
    env = dict(os.environ, DISPLAY=":77", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    proc = subprocess.Popen([app, "--data-dir", os.path.join(work, "data")] + args, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = title = mapped = None
    # The phone-16x9 window: 518 x 921 centred; its middle column, and the start button.
    probes = [(SCREEN[0] // 2, y) for y in range(80, 980, 60)]
    button = (560, 720)
    while time.monotonic() - started < 10 and title is None:
        now = time.monotonic() - started
        if mapped is None and "Quillo14" in subprocess.run(
                ["xwininfo", "-root", "-children"], env=env, capture_output=True, text=True).stdout:
            mapped = now
        if first is None and any(sum(pixel(x, y)) > 30 for x, y in probes):
            first = now
        r, g, b = pixel(*button)
        if r > 240 and 120 < g < 160 and b < 70:
            title = now
        time.sleep(0.002)
    proc.terminate()
    proc.wait()
    xvfb.terminate()
    xvfb.wait()
    subprocess.run(["rm", "-rf", work])
    return mapped, first, title


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("app")
    ap.add_argument("args", nargs="*")
    a = ap.parse_args()
    maps, firsts, titles = [], [], []
    for i in range(a.runs):
        mapped, first, title = run_once(a.app, a.args)
        print(f"run {i + 1}: window {mapped} s, first frame {first} s, title {title} s", flush=True)
        if mapped and first and title:
            maps.append(mapped)
            firsts.append(first)
            titles.append(title)
    if titles:
        print(f"medians: window {statistics.median(maps):.3f} s, first frame "
              f"{statistics.median(firsts):.3f} s, interactive title {statistics.median(titles):.3f} s")


if __name__ == "__main__":
    sys.exit(main())
