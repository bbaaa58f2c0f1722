#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A blind player's game: the real program on a virtual display, played and
followed through the accessibility bus alone, as a screen reader sees it.

Run inside a session bus of its own (play_through_atspi.sh). Arguments: the
game, galop-sim, the translation file, the language (en or ja), and
--orca to have the screen reader Orca listen too: then what it would have
spoken (its debug record; no speech server is needed) must hold every
moment of the races. The stakes
are placed by the bet buttons' actions and the race started by the start
button's; the race is then followed from the name changes on the bus alone,
and what they say is checked against the history the game kept and the
simulator's run of the same card.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SKIP = 77
# Why the setup left a package out, "package: reason" a line.
LEFT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../.setup-deps/left-out")


def skip(program, package):
    """Skips the test for a program that is not installed, naming its Debian
    package and, where the setup left that out, why."""
    why = ""
    try:
        with open(LEFT_OUT, encoding="utf-8") as left_out:
            for line in left_out:
                if line.startswith(package + ": "):
                    why = ": " + line[len(package) + 2 :].strip()
                    break
    except OSError:
        pass
    print(f"SKIP: {program} is not installed (Debian package {package}{why})")
    sys.exit(SKIP)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError):
    skip("pyatspi", "python3-pyatspi")


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


class Words:
    """The game's texts in the language under test, from the translation file
    the game itself is built with."""

    def __init__(self, ts_path, language):
        self.japanese = language == "ja"
        self.translations = {}
        for message in ElementTree.parse(ts_path).getroot().iter("message"):
            source = message.findtext("source")
            translation = message.findtext("translation")
            if source and translation:
                self.translations[source] = translation

    def text(self, source):
        if not self.japanese:
            return source
        if source not in self.translations:
            fail(f"no Japanese for {source!r}")
        return self.translations[source]

    def format(self, source, *args):
        out = self.text(source)
        for n, arg in reversed(list(enumerate(args, 1))):
            out = out.replace(f"%{n}", str(arg))
        return out

    def pattern(self, source, whole=True):
        """A regular expression that matches the text (or, not whole, a text
        that holds it) with any whole numbers in its places: a function that
        gives them in the order %1, %2, ..., or None."""
        text = self.text(source)
        pieces = re.split(r"(%\d)", text)
        regex = "".join(r"(?P<n%s>\d+)" % p[1] if re.fullmatch(r"%\d", p) else re.escape(p)
                        for p in pieces)
        compiled = re.compile("^" + regex + "$" if whole else regex)

        def match(name):
            m = compiled.search(name)
            if not m:
                return None
            groups = m.groupdict()
            return [int(groups[f"n{n}"]) for n in range(1, len(groups) + 1)]

        return match


class Bus:
    """What the game says on the accessibility bus, in order."""

    def __init__(self):
        self.names = []  # (name, role, focused) of each name change, in order
        self.focus = []  # (name, role) of each object that took the focus
        self.shown = []  # (role, name, description) of each object that showed
        pyatspi.Registry.registerEventListener(
            self._on_name, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self._on_shown, "object:state-changed:showing")

    def _on_name(self, event):
        try:
            focused = event.source.getState().contains(pyatspi.STATE_FOCUSED)
            self.names.append((event.source.name, event.source.getRoleName(), focused))
        except Exception:  # an object gone by now
            pass

    def _on_shown(self, event):
        if event.detail1:
            try:
                source = event.source
                self.shown.append((source.getRoleName(), source.name, source.description))
            except Exception:
                pass

    def _on_focus(self, event):
        if event.detail1:
            try:
                self.focus.append((event.source.name, event.source.getRoleName()))
            except Exception:
                pass

    @staticmethod
    def pump(seconds, until=None):
        """Lets the events in for up to `seconds`, or until `until()` holds."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            if until is not None and until():
                return True
            time.sleep(0.02)
        return until is None


def find(root, predicate):
    """Depth-first search of the accessible tree below `root`."""
    if root is None:
        return None
    try:
        if predicate(root):
            return root
        for i in range(root.childCount):
            found = find(root.getChildAtIndex(i), predicate)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def game_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click"):
            action.doAction(i)
            return
    fail(f"{node.name!r} has no press action")


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def named(app, name, role=None):
    return find(app, lambda n: n.name == name and (role is None or n.getRoleName() == role)
                and showing(n))


def titled(app, title, role):
    """The control whose name is `title`, or starts with it and goes on with
    its figures ("Bet on pair 2-5: stake 20, ...")."""
    def fits(n):
        name = n.name or ""
        return (n.getRoleName() == role and showing(n) and name.startswith(title) and
                (len(name) == len(title) or not name[len(title)].isdigit()))
    return find(app, fits)


def window_roles(app):
    """The role of each window the game shows, by title."""
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    return {w.name: w.getRoleName() for w in windows if w is not None and showing(w)}


def start_desktop():
    display = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1366x768x24",
                                "-nolisten", "tcp"], stdout=subprocess.PIPE)
    number = display.stdout.readline().decode().strip()
    if not number:
        fail("Xvfb gave no display number")
    env = dict(os.environ, DISPLAY=":" + number)
    env.pop("WAYLAND_DISPLAY", None)
    manager = subprocess.Popen(["openbox"], env=env, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30
    while "window id" not in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                            env=env, capture_output=True, text=True).stdout:
        if time.monotonic() > deadline:
            fail("openbox took no charge of the display")
        time.sleep(0.1)
    return env, [manager, display]


class History:
    """The races the game kept, read beside it."""

    def __init__(self, data_home):
        self.path = os.path.join(data_home, "galop", "history.sqlite")

    def races(self):
        if not os.path.exists(self.path):
            return []
        try:
            with sqlite3.connect(f"file:{self.path}?mode=ro", uri=True, timeout=5) as db:
                return db.execute("SELECT race_number, seed, places, payout, credit_after "
                                  "FROM races ORDER BY id").fetchall()
        except sqlite3.Error:
            return []


def replay(sim, seed):
    """The simulator's run of the card: its places and what 10 on each bet pays."""
    out = subprocess.run([sim, "--replay", str(seed)], capture_output=True, text=True,
                         check=True).stdout
    places = [int(h) for h in re.search(r"^places:(.*)$", out, re.M).group(1).split()]
    pays = {bet: int(paid) for bet, paid in re.findall(r"^\s+(win \d|pair \d-\d): (\d+)$", out,
                                                       re.M)}
    return places, pays


def start_orca(env, home):
    """Orca on the test's display and buses, recording what it speaks."""
    record = os.path.join(home, "orca.out")
    errors = open(os.path.join(home, "orca.err"), "w")
    orca = subprocess.Popen(["orca", "--debug-file", record, "-u", os.path.join(home, "orca")],
                            env=env, stdout=errors, stderr=errors)
    # Its record is written out as it ends; until then, a while to settle.
    time.sleep(15)
    if orca.poll() is not None:
        with open(errors.name) as said:
            fail(f"Orca did not start: {said.read()[-2000:]}")
    return orca, record


def spoken(record):
    with open(record, encoding="utf-8", errors="replace") as log:
        return re.findall(r"SPEECH OUTPUT: '(.*)'\{", log.read())


def main():
    if len(sys.argv) not in (5, 6) or (len(sys.argv) == 6 and sys.argv[5] != "--orca"):
        fail("usage: play_through_atspi.py GALOP GALOP_SIM TRANSLATIONS LANGUAGE [--orca]")
    galop, sim, ts_path, language = sys.argv[1:5]
    with_orca = len(sys.argv) == 6
    if with_orca and shutil.which("orca") is None:
        skip("orca", "orca")
    for tool, package in (("Xvfb", "xvfb"), ("openbox", "openbox"), ("xprop", "x11-utils")):
        if shutil.which(tool) is None:
            skip(tool, package)
    words = Words(ts_path, language)
    env, helpers = start_desktop()
    home = tempfile.mkdtemp(prefix="galop-atspi-")
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "LANG": "ja_JP.UTF-8" if language == "ja" else "en_US.UTF-8",
        "LANGUAGE": "",
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "data"),
        "HOME": home,
    })
    env.pop("QT_ACCESSIBILITY", None)
    if with_orca:
        orca, record = start_orca(env, home)
        helpers.insert(0, orca)
    game = subprocess.Popen([galop, "--seed", "20261213", "--mute"], env=env,
                            stdout=subprocess.DEVNULL)
    try:
        told = play(game, sim, words, History(env["XDG_DATA_HOME"]))
        if with_orca:
            orca.terminate()
            orca.wait(30)
            said = spoken(record)
            for moment in told:
                if not any(moment in line for line in said):
                    fail(f"Orca did not speak {moment!r}; it spoke {said}")
            print(f"Orca spoke: {said}", flush=True)
    finally:
        game.terminate()
        try:
            game.wait(20)
        except subprocess.TimeoutExpired:
            game.kill()
        for helper in helpers:
            helper.terminate()
            helper.wait()
        shutil.rmtree(home, ignore_errors=True)
    print(f"PASS: two races played and heard through the accessibility bus ({language})" +
          (", and spoken by Orca" if with_orca else ""))


def play(game, sim, words, history):
    bus = Bus()
    app = None
    if not bus.pump(60, lambda: (app := game_application(game.pid)) is not None):
        fail("the game never came onto the accessibility bus")
    app = game_application(game.pid)

    # The first start's tip is told as it shows, once, without the focus.
    tip = words.format("Click a white box under a bet, or Tab to it and press Space, to stake %1 "
                       "on it. Right-click or press the Menu key for the menu; F1 opens the help.",
                       10)
    if not bus.pump(30, lambda: any(role == "notification" and description == tip
                                    for role, _, description in bus.shown)):
        fail(f"the first start's tip was not told; shown: {bus.shown}")

    told = []
    credit = 100
    off = words.pattern("Race %1: they're off")
    leads = words.pattern("Horse %1 leads, then %2 and %3")
    finish = words.pattern("Finish: horse %1 first, %2 second, %3 third; paid %4, credit %5")
    nothing = words.pattern("Finish: horse %1 first, %2 second, %3 third; nothing paid, credit %4")

    # Race 1 stakes 10 on every horse to win, so something is paid, and the
    # rest of the credit on a pair, one press more than it allows; race 2
    # stakes 20 on one pair.
    plans = {1: {**{f"win {h}": 10 for h in range(1, 8)}, "pair 2-5": 30}, 2: {"pair 2-5": 20}}
    refused = words.text("Not enough credit")
    odds_words = words.pattern("odds %1, pays %2 per credit", whole=False)
    heard_win = False
    for race in (1, 2):
        start_name = words.format("Start race %1", race)
        if not bus.pump(90, lambda: named(app, start_name, "push button") is not None):
            fail(f"no start button {start_name!r} on the panel")
        if window_roles(app).get("BET") != "frame":
            fail(f"the betting panel is not a frame: {window_roles(app)}")
        credit_name = words.format("Credit %1", credit)
        if named(app, credit_name, "label") is None:
            fail(f"no label {credit_name!r} on the panel")
        for bet, stake in plans[race].items():
            kind, horses = bet.split()
            title = (words.format("Bet on horse %1 to win", horses) if kind == "win" else
                     words.format("Bet on pair %1", horses))
            button = titled(app, title, "push button")
            if button is None:
                fail(f"no bet button {title!r}")
            for _ in range(stake // 10):
                press(button)
                bus.pump(0.3)
            # The stake, the printed odds and what it pays are in its name.
            said = words.format("stake %1", stake)
            if not bus.pump(10, lambda: said in button.name):
                fail(f"{button.name!r} does not say {said!r}")
            odds = odds_words(button.name)
            if odds is None or odds[1] != (odds[0] - 1 if kind == "win" else odds[0]):
                fail(f"{button.name!r} does not give the odds and what they pay")
        if race == 1:
            # Nothing is left: one press more is refused, and said so.
            button = titled(app, words.format("Bet on pair %1", "2-5"), "push button")
            press(button)
            if not bus.pump(10, lambda: button.name.endswith(refused)):
                fail(f"a refused stake was not told: {button.name!r}")
        staked = sum(plans[race].values())

        first_event = len(bus.names)
        focus_before = len(bus.focus)
        press(named(app, start_name, "push button"))

        def race_names():
            return [name for name, _, _ in bus.names[first_event:]]

        def settled():
            return any(finish(n) or nothing(n) for n in race_names())

        if not bus.pump(120, settled):
            fail(f"race {race}: no finish was told; heard {race_names()}")
        heard = bus.names[first_event:]
        names = race_names()
        if window_roles(app).get("GALOP") != "frame":
            fail(f"the race screen is not a frame: {window_roles(app)}")

        # In order: the start, two or more running orders, the finish.
        starts = [i for i, n in enumerate(names) if off(n) == [race]]
        runs = [i for i, n in enumerate(names) if leads(n)]
        ends = [i for i, n in enumerate(names) if finish(n) or nothing(n)]
        if not starts:
            fail(f"race {race}: the start was not told; heard {names}")
        if len(runs) < 2:
            fail(f"race {race}: fewer than two running orders; heard {names}")
        if not starts[0] < runs[0] and runs[-1] < ends[0]:
            fail(f"race {race}: told out of order: {names}")
        for i in runs:
            if len(set(leads(names[i]))) != 3 or not set(leads(names[i])) <= set(range(1, 8)):
                fail(f"race {race}: not three horses: {names[i]!r}")
        # Each moment is a status that takes the focus: a screen reader
        # speaks the object that gains it.
        for name in names:
            if off(name) or leads(name) or finish(name) or nothing(name):
                if (name, "status bar") not in bus.focus[focus_before:]:
                    fail(f"race {race}: {name!r} never took the focus as a status bar")
                told.append(name)

        # The finish, the payout and the credit, against the race the game
        # kept and the simulator's run of its card.
        if not bus.pump(60, lambda: len(history.races()) >= race):
            fail(f"race {race} never reached the history")
        number, seed, places, payout, credit_after = history.races()[race - 1]
        sim_places, pays = replay(sim, seed)
        expected_payout = sum(pays[bet] * stake // 10 for bet, stake in plans[race].items())
        credit = credit - staked + expected_payout
        end = names[ends[0]]
        figures = finish(end) or nothing(end)
        if figures[:3] != sim_places[:3]:
            fail(f"race {race}: told {end!r}, the race's places are {sim_places}")
        if expected_payout > 0:
            heard_win = True
            if finish(end) is None or figures[3:] != [expected_payout, credit]:
                fail(f"race {race}: told {end!r}; paid {expected_payout}, credit {credit}")
        elif nothing(end) is None or figures[3:] != [credit]:
            fail(f"race {race}: told {end!r}; nothing paid, credit {credit}")
        if (number, payout, credit_after) != (race, expected_payout, credit):
            fail(f"race {race}: the history kept {number, payout, credit_after}")
        print(f"race {race}: heard {names}", flush=True)
    credit_name = words.format("Credit %1", credit)
    if not bus.pump(60, lambda: named(app, credit_name, "label") is not None):
        fail(f"the panel did not come back with {credit_name!r}")
    if not heard_win:
        fail("no race paid: the seed no longer shows a win")
    return told


if __name__ == "__main__":
    main()
