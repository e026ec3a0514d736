#!/usr/bin/python3
"""The game in a real browser: serves the browser build on 127.0.0.1, opens it in headless chromium and
- lets the autoplay player finish one whole level (?autoplay=1&levels=1), then checks the run's report, that the
  save holds TotalLevelsPassed 1, and that a reload of the page still has it;
- takes a screenshot of the level in play;
- opens a second tab, which must say that the game is open elsewhere;
- drags a finger on the on-screen stick and checks that the vehicle moved;
- hides the tab and shows it again: the game pauses and goes on;
- gives it a phone's screen, then turns it: the canvas follows.
Writes its figures (sizes, load time, frame rate, memory) and the screenshot to --out.
Exits 77 (skipped) when the browser build is not there."""

import argparse
import functools
import http.server
import json
import math
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))

SKIPPED = 77


def serve(directory):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/crushwell.html"


class Check:
    def __init__(self):
        self.failures = []

    def __call__(self, condition, message):
        print(("ok: " if condition else "FAILED: ") + message, flush=True)
        if not condition:
            self.failures.append(message)
        return condition


def status(page):
    try:
        text = page.evaluate("Module.crushwellPage && Module._crushwell_status ? "
                             "JSON.stringify(Module.crushwellPage.status()) : null")
    except Exception:  # the page is loading
        return None
    return json.loads(text) if text else None


def wait_for_status(page, predicate, timeout, every=0.5):
    deadline = time.time() + timeout
    while time.time() < deadline:
        current = status(page)
        if current and predicate(current):
            return current
        page.browser.pump(every)
    return None


def report_from_console(lines):
    """The JSON report the game printed with --report - (one console line per text line)."""
    try:
        start = lines.index("{")
        end = lines.index("}", start)
    except ValueError:
        return None
    return json.loads("\n".join(lines[start:end + 1]))


def frames_per_second(page, seconds=3):
    script = ("new Promise(done => { let frames = 0; const start = performance.now();"
              " function tick() { frames++; if (performance.now() - start < %d) requestAnimationFrame(tick);"
              " else done(frames * 1000 / (performance.now() - start)); } requestAnimationFrame(tick); })"
              % (seconds * 1000))
    result = page.send("Runtime.evaluate", {"expression": script, "awaitPromise": True, "returnByValue": True},
                       timeout=seconds + 30)
    return round(result["result"]["value"], 1)


def memory_mb(page):
    wasm = page.evaluate("HEAP8.buffer.byteLength") / 1048576
    js = page.evaluate("performance.memory ? performance.memory.usedJSHeapSize : 0") / 1048576
    return round(wasm, 1), round(js, 1)


def to_page(page, canvas_point):
    """Canvas pixels (from the top left) to the page's CSS pixels."""
    box = page.evaluate("(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();"
                        " return [r.left, r.top, r.width / c.width, r.height / c.height]; })()")
    return box[0] + canvas_point[0] * box[2], box[1] + canvas_point[1] * box[3]


def play_one_level(page, url, out, check, figures):
    started = time.time()
    page.navigate(url + "?autoplay=1&levels=1&reset=1&report=-")
    first = page.wait_for_console(r"crushwell: first frame", 180)
    check(first is not None, "the game drew its first frame")
    menu = wait_for_status(page, lambda s: s["buttons"] and not s["in_play"], 180)
    figures["load_to_menu_s"] = round(time.time() - started, 1)
    check(menu is not None, "the main menu came up")
    playing = wait_for_status(page, lambda s: s["in_play"], 180)
    check(playing is not None, "the autoplay player started the level")
    if playing:
        page.browser.pump(4)
        page.screenshot(os.path.join(out, "level-in-play.png"))
        figures["fps_in_play"] = frames_per_second(page)
        figures["wasm_memory_mb"], figures["js_heap_mb"] = memory_mb(page)
    over = page.wait_for_console(r"crushwell: run over, exit code", 900)
    figures["level_s"] = round(time.time() - started, 1)
    check(over is not None and over.endswith("exit code 0"), f"the run ended well ({over})")
    report = report_from_console(page.console())
    check(report is not None and report.get("levels_completed", 0) >= 1, "the report counts one completed level")
    if report:
        for key in ("startup_ms", "sim_ms_mean", "draw_calls_mean", "frames", "wall_seconds", "sim_seconds"):
            figures["report_" + key] = report.get(key)
        if report.get("wall_seconds"):
            figures["fps_over_the_run"] = round(report["frames"] / report["wall_seconds"], 1)
    stored = (report or {}).get("prefs", {}).get("TotalLevelsPassed")
    check(stored == "1", f"the save holds TotalLevelsPassed 1 ({stored!r})")
    deadline = time.time() + 30
    while page.evaluate("Module.crushwellPage.syncing()") and time.time() < deadline:
        page.browser.pump(0.2)
    check(not page.evaluate("Module.crushwellPage.syncing()"), "the save was copied to IndexedDB")


def reload_keeps_the_save(page, url, check):
    page.navigate(url)
    reloaded = wait_for_status(page, lambda s: s["buttons"], 180)
    stored = (reloaded or {}).get("prefs", {}).get("TotalLevelsPassed")
    check(stored == "1", f"after a reload the save still holds TotalLevelsPassed 1 ({stored!r})")
    return reloaded


def second_tab_says_open_elsewhere(browser, url, check):
    other = browser.open(url)
    said = other.wait_for_console(r"crushwell: open elsewhere", 60)
    check(said is not None, "a second tab says that the game is open elsewhere")
    text = other.evaluate("document.getElementById('status').textContent")
    check("another tab" in (text or ""), f"and shows it on the page ({text!r})")
    browser.send("Target.closeTarget", {"targetId": other.target})


def tap_button(page, button):
    left, top, right, bottom = button["rect"]
    page.tap(*to_page(page, ((left + right) / 2, (top + bottom) / 2)))


def menu_past_the_adverts(page, timeout):
    """The main menu with its PLAY button; an app-open advert over it is closed once its CLOSE button shows."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        state = wait_for_status(page, lambda s: s["buttons"] and not s["in_play"], max(1, deadline - time.time()))
        if state is None:
            return None
        texts = [b["text"].upper() for b in state["buttons"]]
        if any("PLAY" in text for text in texts):
            return state
        close = next((b for b in state["buttons"] if b["text"].upper() == "CLOSE"), None)
        if close:
            tap_button(page, close)
        page.browser.pump(0.5)
    return None


def drag_on_the_stick_moves_the_vehicle(page, check, out):
    menu = menu_past_the_adverts(page, 120)
    if not check(menu is not None, "the main menu is up for the touch test"):
        return
    play = next(b for b in menu["buttons"] if "PLAY" in b["text"].upper())
    tap_button(page, play)
    playing = wait_for_status(page, lambda s: s["in_play"] and s["stick"] and s["vehicle"], 120)
    if not check(playing is not None, f"a tap on {play['text']!r} started a level"):
        print("buttons:", [b["text"] for b in menu["buttons"]])
        return
    page.browser.pump(2)
    # How far it goes on its own meanwhile (settling on the ground), to tell the drag's part from it.
    idle_start = status(page)["vehicle"]
    page.browser.pump(2.5)
    before = status(page)["vehicle"]
    idle = math.dist(idle_start, before)
    left, top, right, bottom = playing["stick"]
    x, y = to_page(page, ((left + right) / 2, top + (bottom - top) * 0.75))
    page.touch("touchStart", [(x, y)])
    for step in range(1, 11):
        page.browser.pump(0.05)
        page.touch("touchMove", [(x, y - 12 * step)])
    page.browser.pump(2.5)
    page.screenshot(os.path.join(out, "touch-drive.png"))
    after = status(page)["vehicle"]
    page.touch("touchEnd", [])
    moved = math.dist(before, after)
    check(moved > idle + 1.0, f"a drag on the stick drove the vehicle {moved:.1f} m (left alone: {idle:.1f} m)")


def hiding_the_tab_pauses_the_game(page, check):
    """The page's visibility event as a browser sends it when the tab goes to the background and back."""
    script = ("(hidden => { for (const [name, value] of [['hidden', hidden], ['visibilityState', hidden ? 'hidden' : 'visible']])"
              " Object.defineProperty(document, name, {configurable: true, get: () => value});"
              " document.dispatchEvent(new Event('visibilitychange')); })(%s)")
    page.evaluate(script % "true")
    hidden = status(page)
    page.evaluate(script % "false")
    shown = status(page)
    check(hidden is not None and hidden["paused"], "a hidden tab pauses the game")
    check(shown is not None and not shown["paused"], "and it goes on when the tab shows again")


def the_canvas_follows_the_screen(page, check):
    """A phone's screen, then the phone turned: the canvas fills the portrait screen and stays a portrait column."""
    for width, height, expected in ((360, 780, (720, 1560)), (780, 360, (405, 720))):
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
        # Within a pixel: the page's sizes are fractions of a pixel that SDL rounds down.
        turned = wait_for_status(page, lambda s, e=expected: all(abs(v - w) <= 1 for v, w in zip(s["screen"], e)), 20)
        got = (turned or status(page) or {}).get("screen")
        check(turned is not None, f"a {width}x{height} screen gives a {expected[0]}x{expected[1]} canvas ({got})")
    page.send("Emulation.clearDeviceMetricsOverride")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the browser build's folder holding crushwell.html")
    parser.add_argument("--out", required=True, help="where the screenshots and figures go")
    options = parser.parse_args()
    if not os.path.exists(os.path.join(options.page, "crushwell.html")):
        print(f"no browser build in {options.page} (scripts/web --build-only makes it): skipped")
        return SKIPPED
    import devtools
    if not devtools.chromium_available():
        print("chromium or python3-websocket is missing (scripts/setup-web installs them): skipped")
        return SKIPPED
    os.makedirs(options.out, exist_ok=True)
    figures = {
        "wasm_mb": round(os.path.getsize(os.path.join(options.page, "crushwell.wasm")) / 1048576, 2),
        "data_mb": round(os.path.getsize(os.path.join(options.page, "crushwell.data")) / 1048576, 2),
        "js_kb": round(os.path.getsize(os.path.join(options.page, "crushwell.js")) / 1024, 1),
    }
    check = Check()
    server, url = serve(options.page)
    browser = devtools.Browser()
    try:
        page = browser.open("about:blank")
        play_one_level(page, url, options.out, check, figures)
        reload_keeps_the_save(page, url, check)
        second_tab_says_open_elsewhere(browser, url, check)
        drag_on_the_stick_moves_the_vehicle(page, check, options.out)
        hiding_the_tab_pauses_the_game(page, check)
        the_canvas_follows_the_screen(page, check)
        if check.failures:
            print("\n".join(page.console()[-60:]))
    finally:
        browser.close()
        server.shutdown()
    with open(os.path.join(options.out, "figures.json"), "w") as out:
        json.dump(figures, out, indent=2)
    print("figures:", json.dumps(figures))
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
