"""A small client of the browser's DevTools protocol for the browser tests: starts headless chromium on a
throw-away profile, opens pages, evaluates script, collects console lines, sends touches, takes screenshots."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket  # Debian's python3-websocket

CHROMIUM_FLAGS = [
    "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--no-first-run", "--no-default-browser-check", "--disable-background-networking", "--disable-sync",
    "--disable-component-update", "--disable-extensions", "--mute-audio", "--autoplay-policy=no-user-gesture-required",
    "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
]


class DevToolsError(RuntimeError):
    pass


class Browser:
    """Headless chromium with one DevTools connection; pages are attached sessions on it."""

    def __init__(self, window=(540, 960), binary="chromium"):
        self.profile = tempfile.mkdtemp(prefix="crushwell-chromium-")
        args = [binary, *CHROMIUM_FLAGS, f"--user-data-dir={self.profile}", f"--window-size={window[0]},{window[1]}",
                "about:blank"]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.socket = websocket.create_connection(self._endpoint(), timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.lock = threading.Lock()

    def _endpoint(self, wait=30):
        deadline = time.time() + wait
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line:
                if self.process.poll() is not None:
                    break
                continue
            found = re.search(r"DevTools listening on (ws://\S+)", line)
            if found:
                threading.Thread(target=self._drain_stderr, daemon=True).start()
                return found.group(1)
        raise DevToolsError("chromium did not start its DevTools endpoint")

    def _drain_stderr(self):
        for _ in self.process.stderr:
            pass

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        deadline = time.time() + timeout
        while time.time() < deadline:
            reply = self._receive(deadline - time.time())
            if reply is None:
                continue
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise DevToolsError(f"{method}: {reply['error']}")
                return reply.get("result", {})
        raise DevToolsError(f"{method}: no answer in {timeout} s")

    def _receive(self, timeout):
        self.socket.settimeout(max(0.05, timeout))
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            self.events.append(message)
        return message

    def pump(self, seconds):
        """Reads events for this long."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            self._receive(deadline - time.time())

    def open(self, url):
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.navigate(url)
        return page

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.seen = 0

    def send(self, method, params=None, timeout=60):
        return self.browser.send(method, params, self.session, timeout)

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def evaluate(self, expression, timeout=60):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def console(self):
        """Every console line of this page so far, in order."""
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            if event["method"] == "Runtime.consoleAPICalled":
                args = event["params"].get("args", [])
                lines.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in args))
            elif event["method"] == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                lines.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))
        return lines

    def wait_for_console(self, pattern, timeout):
        """The first console line matching the pattern, waiting up to `timeout` seconds."""
        regex = re.compile(pattern)
        deadline = time.time() + timeout
        while True:
            for line in self.console():
                if regex.search(line):
                    return line
            if time.time() >= deadline:
                return None
            self.browser.pump(0.25)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": 0} for x, y in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(x, y)])
        self.browser.pump(0.1)
        self.touch("touchEnd", [])


def free_directory(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def chromium_available():
    return shutil.which("chromium") is not None and os.path.exists("/usr/lib/python3/dist-packages/websocket")
