"""The browser game in Debian's chromium, headless with SwiftShader WebGL, as a player meets it:
it loads clean, plays itself through levels, turns under a real finger, keeps its progress over
a reload, and looks like the desktop game.
Usage: page_test.py SITE_FOLDER DESKTOP_BINARY [unittest arguments]"""
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import png  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "browser"))
import serve  # noqa: E402

SITE = DESKTOP = None
WIDTH, HEIGHT = 540, 960
ANALYTICS = "analytics.jsonl"  # the analytics client's file in the data folder


def setUpModule():
    global server, base
    server = serve.serve(SITE, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"


def tearDownModule():
    server.shutdown()
    server.server_close()


def page_errors(browser):
    return [text for kind, text in browser.console if kind == "error"] + browser.exceptions


class PageTest(unittest.TestCase):
    def open(self, browser, query=""):
        browser.navigate(base + query)
        browser.wait_for("window.jelly && jelly.frames > 30", 60)

    def test_loads_and_draws_with_no_console_error(self):
        with devtools.Browser(WIDTH, HEIGHT) as b:
            self.open(b)
            self.assertEqual(page_errors(b), [])
            self.assertEqual(b.evaluate("document.getElementById('message').textContent"), "")
            # Fills the viewport at the phone's aspect, drawn at the screen's pixel density.
            css = b.evaluate("[canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]")
            self.assertEqual(css[:2], [WIDTH, HEIGHT])
            self.assertEqual(css[2:], css[:2])

    def test_fills_a_desktop_viewport_letterboxed_and_sharp_on_high_density(self):
        with devtools.Browser(1280, 800) as b:
            b.call("Emulation.setDeviceMetricsOverride", width=1280, height=800, deviceScaleFactor=2, mobile=False)
            self.open(b)
            w, h, pw, ph = b.evaluate("[canvas.clientWidth, canvas.clientHeight, canvas.width, canvas.height]")
            self.assertEqual(h, 800)
            self.assertAlmostEqual(w / h, 540 / 960, delta=0.01)
            self.assertEqual((pw, ph), (2 * w, 2 * h))
            self.assertEqual(page_errors(b), [])

    def test_autoplay_wins_three_levels_and_reports_them_in_the_console(self):
        with devtools.Browser(WIDTH, HEIGHT) as b:
            b.navigate(base + "?autoplay&levels=3&seed=1")
            summary = b.wait_for("window.jelly && jelly.summary", 240, poll=0.5)
            levels = b.evaluate("jelly.levels")
            self.assertEqual(len(levels), 3, levels)
            for line in levels:
                self.assertRegex(line, r"^level \d+: won after \d+(\.\d+)? s$")
            self.assertRegex(summary, r"^summary: won=3 lost=0 frames=\d+$")
            logged = [text for kind, text in b.console if kind == "log"]
            self.assertIn(summary, logged)
            self.assertEqual(page_errors(b), [])

    def test_a_finger_drag_turns_the_board_its_way_and_a_second_finger_is_ignored(self):
        cx, cy, r = WIDTH / 2, HEIGHT * 0.42, WIDTH / 3

        def at(degrees):
            return (cx + r * math.sin(math.radians(degrees)), cy - r * math.cos(math.radians(degrees)))

        def drag(b, start, sweep, second=None):
            """One finger sweeps an arc around the board (degrees, + clockwise); the thorns' new angle."""
            b.touch("touchStart", {0: at(start)})
            b.frames()
            fingers = {}
            for i in range(1, 13):
                fingers[0] = at(start + sweep * i / 12)
                if second and i >= 3:
                    fingers[1] = second  # lands after the first finger, then rests
                b.touch("touchStart" if second and i == 3 else "touchMove", dict(fingers))
                b.frames()
            b.touch("touchEnd", {})
            b.frames(20)
            return png.thorn_angle(png.decode(b.screenshot()))

        def turned(before, after):
            return (after - before + 180) % 360 - 180

        with devtools.Browser(WIDTH, HEIGHT) as b:
            b.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            self.open(b)
            start = png.thorn_angle(png.decode(b.screenshot()))
            self.assertIsNotNone(start, "the first level's thorns are not where the test looks")
            clockwise = drag(b, 0, 50)
            self.assertGreater(turned(start, clockwise), 5, "a clockwise drag turns the board clockwise")
            counter = drag(b, 50, -50)
            self.assertLess(turned(clockwise, counter), -5, "a counter-clockwise drag turns it back")
            # A second finger that lands and rests changes nothing: the first still turns the board.
            again = drag(b, 0, 50, second=(40, HEIGHT - 40))
            self.assertGreater(turned(counter, again), 5)
            # The page did not scroll or zoom under the fingers.
            self.assertEqual(b.evaluate("[scrollX, scrollY, visualViewport.scale]"), [0, 0, 1])
            self.assertEqual(page_errors(b), [])

    def test_a_reload_resumes_at_the_level_reached(self):
        with devtools.Browser(WIDTH, HEIGHT) as b:
            b.navigate(base + "?autoplay&levels=1&seed=1")
            b.wait_for("window.jelly && jelly.summary", 120, poll=0.5)
            self.assertRegex(b.evaluate("jelly.levels[0]"), r"^level 1: won")
            # The level reached is in IndexedDB once the page's copy has run.
            b.wait_for("Module.jellyStorage && !Module.jellyStorage.busy && Module.jellyStorage.copies > 0", 20)
            b.navigate(base + "?autoplay&levels=1&seed=1")
            b.wait_for("window.jelly && jelly.summary", 120, poll=0.5)
            self.assertRegex(b.evaluate("jelly.levels[0]"), r"^level 2: ")
            # The analytics of both visits are there too, whole lines, and no temporary file is left.
            files = b.evaluate("FS.readdir('/data').filter(n => n[0] !== '.')")
            self.assertFalse([n for n in files if ".tmp-" in n], files)
            events = b.evaluate("FS.readFile('/data/%s', {encoding: 'utf8'})" % ANALYTICS)
            lines = events.splitlines()
            self.assertTrue(events.endswith("\n"))
            self.assertGreaterEqual(len([l for l in lines if '"status":"start"' in l.replace(" ", "")]), 2, lines)
            self.assertEqual(page_errors(b), [])

    def test_a_stopped_tab_resumes_without_a_burst_of_physics_steps(self):
        with devtools.Browser(WIDTH, HEIGHT) as b:
            self.open(b)
            for _ in range(2):
                # No frames for 1.5 s, as in a tab the browser stopped, then frames again.
                b.evaluate("{ const t = performance.now(); while (performance.now() - t < 1500) {} }")
                b.frames(20)
            steps = b.evaluate("jelly.stepsPerFrame.slice(-60)")
            self.assertGreater(sum(steps), 20)
            # A slow frame may catch up a few steps; a stall of 1.5 s would bring 16 at once.
            self.assertLessEqual(max(steps), 8, steps)
            self.assertEqual(page_errors(b), [])

    def test_the_first_level_looks_like_the_desktop_game(self):
        with tempfile.TemporaryDirectory() as tmp:
            desktop_png = os.path.join(tmp, "desktop.png")
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software")
            subprocess.run([DESKTOP, "--data-dir", tmp, "--frames", "20", "--seed", "1", "--width", str(WIDTH),
                            "--height", str(HEIGHT), "--screenshot", desktop_png], env=env, check=True,
                           stdout=subprocess.DEVNULL, timeout=120)
            desktop = png.grid(png.decode(open(desktop_png, "rb").read()), 9, 16)
        with devtools.Browser(WIDTH, HEIGHT) as b:
            b.navigate(base + "?seed=1")
            b.wait_for("window.jelly && jelly.frames >= 20", 60)
            page_image = png.decode(b.screenshot())
        self.assertEqual(page_image[:2], (WIDTH, HEIGHT))
        page = png.grid(page_image, 9, 16)
        # Same layout and colours, cell by cell; small differences of antialiasing and timing pass.
        self.assertLess(png.difference(desktop, page), 6.0)  # 1.5 seen: the jellies fall at their own pace


class LoadFailureTest(unittest.TestCase):
    def test_a_missing_game_file_shows_a_readable_message(self):
        with tempfile.TemporaryDirectory() as site:
            for name in ("index.html", "page.js", "jelly.js"):
                with open(os.path.join(SITE, name), "rb") as src, open(os.path.join(site, name), "wb") as dst:
                    dst.write(src.read())
            broken = serve.serve(site, 0)
            threading.Thread(target=broken.serve_forever, daemon=True).start()
            try:
                with devtools.Browser(WIDTH, HEIGHT) as b:
                    b.navigate(f"http://127.0.0.1:{broken.server_address[1]}/")
                    text = b.wait_for("(document.getElementById('message') || {}).textContent", 30)
                    self.assertIn("could not start", text)
            finally:
                broken.shutdown()
                broken.server_close()

    def test_an_option_the_game_refuses_is_shown_on_the_page(self):
        with devtools.Browser(WIDTH, HEIGHT) as b:
            b.navigate(base + "?levels=abc")
            text = b.wait_for("(document.getElementById('message') || {}).textContent", 30)
            self.assertIn("could not start", text)
            self.assertIn("--levels", text)
            self.assertEqual(b.evaluate("jelly.exitCode"), 2)


if __name__ == "__main__":
    SITE, DESKTOP = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
