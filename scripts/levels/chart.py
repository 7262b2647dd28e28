#!/usr/bin/env python3
"""Measures every authored level with the game's two built-in players and draws the result.

    python3 scripts/levels/chart.py [--jelly build/release/app/jelly] [--seeds 10] [--jobs 4]

The skilled player (`--autoplay`) plays all the levels in one run with seed 1; its time per level
is the simulated seconds from the level's start to its win. The flailer (`--autoplay flail`)
plays each level alone, once per seed, for at most a minute of play: a win, a loss, or a stall
when nothing was decided. Writes docs/levels.svg (the chart) and the table in docs/LEVELS.md
between its two table markers, with what each level teaches taken from the level's own
description in generate.py. Needs only Python's standard library.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402

ROOT = generate.ROOT
LINE = re.compile(r"^level (\d+): (won|lost) after ([0-9.]+) s$")
FLAIL_FRAMES = 30 + 60 * 60  # the first touch, then a minute of play
TABLE_BEGIN = "<!-- level table: written by scripts/levels/chart.py -->"
TABLE_END = "<!-- end of level table -->"


def run(jelly, args, level=None):
    with tempfile.TemporaryDirectory(prefix="jelly-chart-") as data:
        if level is not None:
            with open(os.path.join(data, "settings.json"), "w") as f:
                json.dump({"CurrentLevel": level}, f)
        out = subprocess.run([jelly, "--headless", "--data-dir", data] + args, cwd=ROOT,
                             capture_output=True, text=True, check=False).stdout
    return [(int(m[1]), m[2] == "won", float(m[3])) for m in map(LINE.match, out.splitlines()) if m]


def measure(jelly, count, seeds, jobs):
    skilled = {}
    for level, won, seconds in run(jelly, ["--autoplay", "--levels", str(count), "--seed", "1"]):
        if won and level not in skilled:
            skilled[level] = seconds
    flail = {n: {"won": 0, "lost": 0, "stalled": 0} for n in range(1, count + 1)}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = {pool.submit(run, jelly, ["--autoplay", "flail", "--levels", "1", "--frames", str(FLAIL_FRAMES),
                                         "--seed", str(seed)], n - 1): n
                for n in range(1, count + 1) for seed in range(1, seeds + 1)}
        for done in concurrent.futures.as_completed(runs):
            lines = done.result()
            n = runs[done]
            flail[n]["stalled" if not lines else "won" if lines[0][1] else "lost"] += 1
    return [{"level": n, "teaches": teaches(n), "skilled": skilled.get(n), "flail": flail[n],
             "seeds": seeds} for n in range(1, count + 1)]


def teaches(n):
    doc = (generate.LEVELS[n - 1].__doc__ or "").strip()
    return " ".join(doc.split())


def svg(rows):
    """Bars of the skilled player's time (left scale) and dots of the flailer's win rate (right)."""
    w, h, left, right, top, bottom = 960, 360, 56, 56, 36, 44
    pw, ph = w - left - right, h - top - bottom
    slot = pw / len(rows)
    most = max([r["skilled"] or 0 for r in rows] + [10])
    tmax = 10 * int(most / 10 + 1)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
           'font-family="DejaVu Sans, sans-serif" font-size="11">',
           f'<rect width="{w}" height="{h}" fill="#FFFDF8"/>',
           f'<text x="{left}" y="20" font-size="13" fill="#4A2A7A">Skilled player: seconds to win (bars). '
           f'Flailer: wins out of {rows[0]["seeds"]} seeds (dots).</text>']
    for k in range(0, 6):
        y = top + ph - ph * k / 5
        out.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + pw}" y2="{y:.1f}" stroke="#E6E0EE"/>')
        out.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end" fill="#7C5CFF">{tmax * k // 5} s</text>')
        out.append(f'<text x="{left + pw + 6}" y="{y + 4:.1f}" fill="#E8457A">{k * 20}%</text>')
    for i, r in enumerate(rows):
        x = left + i * slot
        if r["skilled"] is not None:
            bh = ph * r["skilled"] / tmax
            out.append(f'<rect x="{x + slot * 0.15:.1f}" y="{top + ph - bh:.1f}" width="{slot * 0.7:.1f}" '
                       f'height="{bh:.1f}" rx="2" fill="#7C5CFF" opacity="0.75"/>')
        else:
            out.append(f'<text x="{x + slot / 2:.1f}" y="{top + ph - 4}" text-anchor="middle" fill="#C00">x</text>')
        rate = r["flail"]["won"] / r["seeds"]
        cy = top + ph - ph * rate
        out.append(f'<circle cx="{x + slot / 2:.1f}" cy="{cy:.1f}" r="4" fill="#E8457A" stroke="#FFFFFF"/>')
        out.append(f'<text x="{x + slot / 2:.1f}" y="{top + ph + 14}" text-anchor="middle" fill="#555">{r["level"]}</text>')
    out.append(f'<text x="{left + pw / 2}" y="{h - 8}" text-anchor="middle" fill="#555">level</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def table(rows):
    lines = ["| level | what it teaches | skilled player | flailer: won / lost / stalled |",
             "|---|---|---|---|"]
    for r in rows:
        f = r["flail"]
        t = f'{r["skilled"]:.1f} s' if r["skilled"] is not None else "not won"
        lines.append(f'| {r["level"]} | {r["teaches"]} | {t} | {f["won"]} / {f["lost"]} / {f["stalled"]} |')
    return "\n".join(lines)


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--jelly", default=os.path.join(ROOT, "build", "release", "app", "jelly"))
    p.add_argument("--seeds", type=int, default=10)
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--levels", type=int, default=len(generate.LEVELS))
    p.add_argument("--json", help="also write the measured rows here")
    a = p.parse_args(argv)
    rows = measure(a.jelly, a.levels, a.seeds, a.jobs)
    if a.json:
        with open(a.json, "w") as f:
            json.dump(rows, f, indent=1)
    with open(os.path.join(ROOT, "docs", "levels.svg"), "w") as f:
        f.write(svg(rows))
    doc_path = os.path.join(ROOT, "docs", "LEVELS.md")
    with open(doc_path, encoding="utf-8") as f:
        doc = f.read()
    i, j = doc.find(TABLE_BEGIN), doc.find(TABLE_END)
    if i < 0 or j < i:
        print(f"{doc_path}: the table markers are missing; the table follows\n" + table(rows))
        return 1
    doc = doc[:i + len(TABLE_BEGIN)] + "\n" + table(rows) + "\n" + doc[j:]
    with open(doc_path, "w", encoding="utf-8") as f:
        f.write(doc)
    print(table(rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
