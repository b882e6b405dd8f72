"""A client of Chromium's DevTools protocol for the browser tests: Debian's
chromium started headless with a fresh profile (and --no-sandbox only when
run as root), and one page of it driven over its websocket (python3-websocket).
"""
import collections
import contextlib
import json
import os
import shutil
import subprocess
import sys
import time
import urllib.request

import websocket


class EventLog(list):
    """The events received, in order, for the tests to look through and
    clear; besides, the events not yet waited for, by method, so that a
    wait does not look through all of them."""

    def __init__(self):
        super().__init__()
        self.unclaimed = collections.defaultdict(collections.deque)

    def append(self, message):
        super().append(message)
        self.unclaimed[message["method"]].append(message)

    def clear(self):
        super().clear()
        self.unclaimed.clear()


class DevTools:
    def __init__(self, url):
        # Every text frame is decoded as UTF-8 on receipt (in C); the client's
        # own check, in Python, of each byte first took a third of a browser
        # test's time on the screenshots' megabytes of base64.
        self.socket = websocket.create_connection(url, timeout=60, skip_utf8_validation=True)
        self.next_id = 0
        self.events = EventLog()

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def wait_for(self, event, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.events.unclaimed[event]:
                return self.events.unclaimed[event].popleft()
            self.socket.settimeout(max(0.1, deadline - time.time()))
            message = json.loads(self.socket.recv())
            if "method" in message:
                self.events.append(message)
        raise TimeoutError(event)


def start_chromium(chromium, profile):
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
             "--remote-debugging-port=0", "--window-size=1200,900"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    process = subprocess.Popen([chromium] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 60
    while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
        if time.time() > deadline or process.poll() is not None:
            process.kill()
            sys.exit("chromium did not start its DevTools endpoint")
        time.sleep(0.1)
    time.sleep(0.2)
    port = open(port_file).read().split()[0]
    targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port))
    page = next(t for t in targets if t["type"] == "page")
    return process, page["webSocketDebuggerUrl"]


def fresh_work_folder(work):
    """The folder of a browser test emptied: (its profile folder, its
    screenshots folder), both new."""
    shutil.rmtree(work, ignore_errors=True)
    profile, screenshots = os.path.join(work, "profile"), os.path.join(work, "screenshots")
    os.makedirs(profile)
    os.makedirs(screenshots)
    return profile, screenshots


@contextlib.contextmanager
def chromium_page(chromium, profile):
    """Chromium started as start_chromium does, with the DevTools connection
    to its page; on the way out the browser is closed (killed where it does
    not end within 20 s)."""
    process, url = start_chromium(chromium, profile)
    try:
        tools = DevTools(url)
        yield tools
        try:
            tools.call("Browser.close")
        except Exception:
            pass
    finally:
        try:
            process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
