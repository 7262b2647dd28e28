#!/usr/bin/env python3
"""Draws where a drawn frame's time goes as a horizontal bar chart (SVG), from the split that
bench_drawn_frame writes with --parts: lines of "name<TAB>milliseconds", one per texture drawn.

    python3 scripts/bench/frame-chart.py PARTS.tsv OUT.svg [TITLE] [BEFORE.tsv]

With BEFORE.tsv each part gets a second, paler bar: the same part in the other run.
"""
import html
import sys


def read(path):
    parts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, ms = line.rstrip("\n").split("\t")
            parts[name] = parts.get(name, 0.0) + float(ms)
    return parts


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    after = read(argv[0])
    title = argv[2] if len(argv) > 2 else "Where a drawn frame's time goes"
    before = read(argv[3]) if len(argv) > 3 else {}
    names = sorted(set(after) | set(before), key=lambda n: -max(after.get(n, 0), before.get(n, 0)))
    names = [n for n in names if max(after.get(n, 0), before.get(n, 0)) >= 0.01]
    top = max([after.get(n, 0) for n in names] + [before.get(n, 0) for n in names] + [0.001])
    row = 30 if before else 22
    left, width, bar_w = 190, 760, 480
    height = 70 + row * len(names) + 30
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="DejaVu Sans, sans-serif" font-size="12">',
           f'<rect width="{width}" height="{height}" fill="#FFFFFF"/>',
           f'<text x="12" y="24" font-size="15" font-weight="bold">{html.escape(title)}</text>']
    legend = f"total {sum(after.values()):.2f} ms"
    if before:
        legend = f"after: {legend} (dark); before: total {sum(before.values()):.2f} ms (pale)"
    out.append(f'<text x="12" y="44" fill="#555555">{html.escape(legend)}</text>')
    y = 62
    for n in names:
        out.append(f'<text x="{left - 8}" y="{y + 13}" text-anchor="end">{html.escape(n)}</text>')
        a = after.get(n, 0.0)
        out.append(f'<rect x="{left}" y="{y + 2}" width="{a / top * bar_w:.1f}" height="13" fill="#5B6CFF"/>')
        out.append(f'<text x="{left + a / top * bar_w + 6:.1f}" y="{y + 13}">{a:.2f} ms</text>')
        if before:
            b = before.get(n, 0.0)
            out.append(f'<rect x="{left}" y="{y + 16}" width="{b / top * bar_w:.1f}" height="9" fill="#C9CEFF"/>')
            out.append(f'<text x="{left + b / top * bar_w + 6:.1f}" y="{y + 25}" fill="#777777">{b:.2f} ms</text>')
        y += row
    out.append("</svg>")
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
