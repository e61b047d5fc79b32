#!/usr/bin/env python3
"""Start-up of the app in a window on a virtual display: from the process start to its first
frame on the screen, and to the title's start button shown in full (the title is interactive).

First a headless run of the same app and options shows where the start button is (its
object's bounds, from dump-scene) and how it looks at rest (a capture). The window counts once
xwininfo lists it. Xvfb keeps its screen in a file (-fbdir), which this polls between those
checks: the first frame is the first time the window's area is not black; the title is the
first time nearly all points sampled inside the start button show the capture's colours. The
button breathes (its scale swings over 1.6 s), so the capture is taken at several moments of one
breath and a point counts as shown when it has the colour of any of them: the moment the button
is there, not the moment its breath reaches the phase of one capture.
Runs are repeated and the medians printed.

  tools/measure/startup.py --runs 5 build/bin/quillo14 --device phone
"""
import argparse
import json
import mmap
import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN = (1280, 1024)
BREATH_SECONDS = 1.6  # the start button's breath (TitleLife)
PHASES = 8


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


def read_png(path):
    """An 8-bit RGB or RGBA PNG (what the app writes) as (width, height, rows of bytes, bpp)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "an 8-bit RGB(A) PNG"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width * bpp)
    stride = width * bpp
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 255
            elif kind == 2:
                cur[i] = (cur[i] + b) & 255
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(cur))
        prev = cur
    return width, height, rows, bpp


def reference(app, args):
    """The start button's samples: screen points inside it and their colours at rest."""
    work = tempfile.mkdtemp(prefix="q14-startup-ref-")
    script = os.path.join(work, "ref.txt")
    with open(script, "w") as f:
        f.write("wait 6\ndump-scene scene.json\n")
        for k in range(PHASES):
            f.write(f"screen ref{k}.png\nwait {BREATH_SECONDS / PHASES:.3f}\n")
        f.write("quit\n")
    subprocess.run([app, "--headless", "--fast", "--data-dir", os.path.join(work, "data"),
                    "--script", script] + args, cwd=work, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True, timeout=120)
    with open(os.path.join(work, "scene.json")) as f:
        scene = json.load(f)
    rect = None
    for sc in scene["scenes"]:
        for o in sc["objects"]:
            if o["path"].endswith("CanvasTitle/ButtonStart") and "screenRect" in o:
                rect = o["screenRect"]
    if rect is None:
        raise RuntimeError("no start button in the headless run's scene")
    refs = [read_png(os.path.join(work, f"ref{k}.png")) for k in range(PHASES)]
    width, height = refs[0][0], refs[0][1]
    subprocess.run(["rm", "-rf", work])
    x, y, w, h = rect
    samples = []
    for i in range(5):  # the inner part: the button breathes at its edges
        for j in range(3):
            sx, sy = int(x + w * (0.25 + 0.125 * i)), int(y + h * (0.3 + 0.2 * j))
            colours = [tuple(rows[sy][sx * bpp:sx * bpp + 3]) for _, _, rows, bpp in refs]
            samples.append((sx, sy, colours))
    return (width, height), samples


def window_box(env, screen):
    """The emulated screen's letterbox in the root window's pixels, once the window is mapped."""
    out = subprocess.run(["xwininfo", "-name", "Quillo14"], env=env, capture_output=True,
                         text=True).stdout
    def field(name):
        m = re.search(name + r":\s+(-?\d+)", out)
        return int(m.group(1)) if m else None
    x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
    w, h = field("Width"), field("Height")
    if None in (x, y, w, h) or w <= 0 or h <= 0:
        return None
    scale = min(w / screen[0], h / screen[1])
    bw, bh = screen[0] * scale, screen[1] * scale
    return x + (w - bw) / 2, y + (h - bh) / 2, scale


def run_once(app, args, screen, samples):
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
    first = title = mapped = box = None
    # The window is centred: its middle column shows the first frame.
    probes = [(SCREEN[0] // 2, y) for y in range(80, 980, 60)]
    while time.monotonic() - started < 10 and title is None:
        now = time.monotonic() - started
        if mapped is None and "Quillo14" in subprocess.run(
                ["xwininfo", "-root", "-children"], env=env, capture_output=True, text=True).stdout:
            mapped = now
        if mapped is not None and box is None:
            box = window_box(env, screen)
        if first is None and any(sum(pixel(x, y)) > 30 for x, y in probes):
            first = now
        if box is not None:
            bx, by, k = box
            near = 0
            for sx, sy, wants in samples:
                got = pixel(int(bx + (sx + 0.5) * k), int(by + (sy + 0.5) * k))
                near += any(all(abs(a - b) <= 40 for a, b in zip(got, want)) for want in wants)
            if near >= len(samples) - 2:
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
    ap.add_argument("args", nargs=argparse.REMAINDER, help="the app's options")
    a = ap.parse_args()
    if a.args[:1] == ["--"]:
        a.args = a.args[1:]
    screen, samples = reference(a.app, a.args)
    maps, firsts, titles = [], [], []
    for i in range(a.runs):
        mapped, first, title = run_once(a.app, a.args, screen, samples)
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
