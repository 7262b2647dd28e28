#!/usr/bin/env python3
"""The browser game's figures, one "<name>: <value> <unit>" line each, measured in Debian's
chromium headless with SwiftShader WebGL (the machine's CPU draws, as on a phone without a GPU
the figures are the pessimistic side). Usage: bench.py SITE_FOLDER FAN_FOLDER"""
import gzip
import json
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "browser"))
import devtools  # noqa: E402
import serve  # noqa: E402


def start(folder):
    server = serve.serve(folder, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def transfer_size(site):
    total = 0
    for name in ("index.html", "page.js", "jelly.js", "jelly.wasm", "jelly.data"):
        with open(os.path.join(site, name), "rb") as f:
            total += len(gzip.compress(f.read(), 9))
    return total


def first_frame(url, rounds):
    """Median milliseconds from navigation to the first drawn frame, each in a fresh browser."""
    times = []
    for _ in range(rounds):
        with devtools.Browser() as b:
            b.navigate(url)
            times.append(b.wait_for("window.jelly && jelly.firstFrameMs", 60))
    return statistics.median(times)


def level_frames(url, level, seconds):
    """Mean frame interval and the game's own work per frame, in ms, autoplaying `level`."""
    with devtools.Browser() as b:
        b.navigate(url)
        b.wait_for("window.jelly && jelly.frames > 5", 60)
        # Stop the game, store the level reached, and let the copy to IndexedDB finish.
        b.evaluate("""new Promise(done => {
            Module.pauseMainLoop();
            let values = {};
            try { values = JSON.parse(FS.readFile('/data/settings.json', {encoding: 'utf8'})); } catch (e) {}
            values.CurrentLevel = %d;
            FS.writeFile('/data/settings.json', JSON.stringify(values));
            FS.syncfs(false, () => done(true));
        })""" % (level - 1))
        b.navigate(url + "?autoplay&seed=1")
        b.wait_for("window.jelly && jelly.frames > 60", 60)
        f0, w0, t0 = b.evaluate("[jelly.frames, jelly.workMs, performance.now()]")
        time.sleep(seconds)
        f1, w1, t1 = b.evaluate("[jelly.frames, jelly.workMs, performance.now()]")
        errors = [text for kind, text in b.console if kind == "error"] + b.exceptions
        if errors:
            raise RuntimeError("the page reported errors: " + json.dumps(errors[:3]))
        frames = max(f1 - f0, 1)
        return (t1 - t0) / frames, (w1 - w0) / frames


def main():
    site, fan = sys.argv[1], sys.argv[2]
    quick = "--quick" in sys.argv
    rounds = 1 if quick else 3
    print(f"web transfer gzip: {transfer_size(site) / (1 << 20):.2f} MiB", flush=True)
    game_server, game_url = start(site)
    fan_server, fan_url = start(fan)
    game = first_frame(game_url, rounds)
    minimal = first_frame(fan_url, rounds)
    print(f"web first frame: {game:.0f} ms")
    print(f"web minimal page first frame: {minimal:.0f} ms")
    print(f"web first frame ratio: {game / minimal:.2f} x", flush=True)
    interval, work = level_frames(game_url, 24, 3 if quick else 8)
    print(f"web level 24 frame interval 540x960: {interval:.1f} ms")
    print(f"web level 24 frame work 540x960: {work:.1f} ms")
    game_server.shutdown()
    fan_server.shutdown()


if __name__ == "__main__":
    main()
