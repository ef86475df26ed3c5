"""The window as Debian's screen reader, Orca, speaks it to a blind player.

Usage: window_orca_check.py ZQV2GRID WARNED_REPORT FAILING_REPORT

On an X server of its own (Xvfb) with a window manager (openbox), a session bus and the
accessibility bus, Orca runs with speech-dispatcher on a null sound output and writes what it
says to its debug file ("SPEECH OUTPUT: '...'"). The window is driven by the keyboard with
xdotool, as a player would, and each step waits (up to a bound) for the words it must bring:
the empty view's hint, the button and the menu's entries with their shortcuts, a command that
cannot act yet saying why, the result of a report opened by typing its name in the Open dialog,
its lines read whole, the warnings count and "Copied" as the status bar changes, the Warnings...
dialog to its end, the window heard again once the dialog closes, the chart's cells with their
hand and up-card, and a failing report's status, error box and failing line. Exits 77
(skipped) where a tool is missing.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TOOLS = ["Xvfb", "openbox", "dbus-daemon", "dbus-send", "xdotool", "orca", "speech-dispatcher"]
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
BOUND = 40  # seconds any awaited words may take on a loaded machine


class Session:
    """The X server, window manager, buses, Orca and the window, all ended with it."""

    def __init__(self, work):
        self.work = work
        self.processes = []
        # Marks every process of the run, so that those that leave their parent (the registry,
        # dconf) are found and ended too.
        self.token = f"zqv-orca-check-{os.getpid()}"
        self.env = dict(os.environ, ZQV_ORCA_CHECK=self.token, HOME=f"{work}/home",
                        XDG_CONFIG_HOME=f"{work}/config", XDG_RUNTIME_DIR=f"{work}/run",
                        XDG_DATA_HOME=f"{work}/data", XDG_CACHE_HOME=f"{work}/cache")
        for folder in ("home", "config", "run", "data", "cache", "prefs"):
            os.makedirs(f"{work}/{folder}", mode=0o700)
        # Without a sound device speech-dispatcher stops after its first words: ALSA's null
        # output takes them, through a configuration of the run's own.
        with open(f"{work}/home/.asoundrc", "w") as asoundrc:
            asoundrc.write("pcm.!default { type null }\n")
        speechd = f"{work}/config/speech-dispatcher"
        shutil.copytree("/etc/speech-dispatcher", speechd)
        with open(f"{speechd}/speechd.conf", "a") as conf:
            conf.write('\nAudioOutputMethod "alsa"\n')
        self.debug_file = f"{work}/orca-debug.txt"

    def start(self, *command, **options):
        process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL,
                                   start_new_session=True, **options)
        self.processes.append(process)
        return process

    def read_when_written(self, path, what):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            if os.path.exists(path) and os.path.getsize(path) > 0:
                with open(path) as written:
                    return written.read().strip()
            time.sleep(0.1)
        raise RuntimeError(f"{what} did not start")

    def start_desktop(self):
        display_file = f"{self.work}/display"
        with open(display_file, "w") as display:
            self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                       "tcp", stdout=display, stderr=subprocess.DEVNULL)
        self.env["DISPLAY"] = ":" + self.read_when_written(display_file, "Xvfb")
        self.start("openbox", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        bus_file = f"{self.work}/bus-address"
        with open(bus_file, "w") as address:
            self.start("dbus-daemon", "--session", "--nofork",
                       f"--address=unix:path={self.work}/bus", "--print-address=1",
                       stdout=address, stderr=subprocess.DEVNULL)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.read_when_written(bus_file, "dbus-daemon")
        self.start(BUS_LAUNCHER, "--launch-immediately", stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        self.await_condition(self.accessibility_bus_up, "the accessibility bus")

    def accessibility_bus_up(self):
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            env=self.env, capture_output=True, text=True)
        return "boolean true" in answer.stdout

    def start_orca(self):
        # Orca's launcher, as a copy of the run's own: its debug file written line by line (the
        # launcher buffers it), and no refusal to start beside a screen reader someone else runs.
        launcher = open(shutil.which("orca")).read()
        launcher = launcher.replace("open(args.debug_file, 'w')",
                                    "open(args.debug_file, 'w', buffering=1)")
        launcher = launcher.replace("    if otherOrcas():\n", "    if False:\n")
        with open(f"{self.work}/orca-launcher.py", "w") as copy:
            copy.write(launcher)
        self.start("/usr/bin/python3", f"{self.work}/orca-launcher.py", "-u",
                   f"{self.work}/prefs", f"--debug-file={self.debug_file}",
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.await_words(0, r"Screen reader on\.", "Orca's start")

    def start_window(self, program):
        env = dict(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1")
        self.env.update(env)
        self.start(program, stdout=subprocess.DEVNULL, stderr=open(f"{self.work}/window.log", "w"))

    def await_condition(self, condition, what):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.1)
        raise RuntimeError(f"no {what} within {BOUND} s")

    def spoken(self):
        """Everything Orca has said, an utterance an item."""
        if not os.path.exists(self.debug_file):
            return []
        with open(self.debug_file, errors="replace") as debug:
            text = debug.read()
        # An utterance of several lines goes on indented under the first.
        return [re.sub(r"\n {18}", "\n", match.group(1)) for match in
                re.finditer(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{[^}\n]*\})?[ \t]*$", text,
                            re.MULTILINE | re.DOTALL)]

    def await_words(self, since, pattern, what):
        """Waits for an utterance after the first `since` that matches `pattern`. Each step
        stands on the one before, so the first missing words end the check."""
        heard = lambda: any(re.fullmatch(pattern, said) for said in self.spoken()[since:])
        try:
            self.await_condition(heard, what)
        except RuntimeError:
            raise RuntimeError(f"{what}: Orca did not say /{pattern}/; it said "
                               f"{self.spoken()[since:]}") from None

    def keys(self, *keys, held=None):
        """Presses keys in turn, `held` (a modifier) down throughout, as Orca must see it."""
        if held:
            subprocess.run(["xdotool", "keydown", held], env=self.env, check=True)
        for key in keys:
            subprocess.run(["xdotool", "key", key], env=self.env, check=True)
        if held:
            subprocess.run(["xdotool", "keyup", held], env=self.env, check=True)

    def hear_after(self, key, *expected, held=None):
        """Presses `key` (`held` down throughout) and awaits, in what Orca says after it, each of
        `expected`: (pattern, what) pairs. What it said since, for further checks."""
        mark = len(self.spoken())
        self.keys(key, held=held)
        for pattern, what in expected:
            self.await_words(mark, pattern, what)
        return self.spoken()[mark:]

    def press_until(self, key, pattern, tries=6):
        """Presses `key` until Orca says what matches `pattern`, each press awaiting its words."""
        for _ in range(tries):
            mark = len(self.spoken())
            self.keys(key)
            try:
                self.await_condition(lambda: len(self.spoken()) > mark, f"words after {key}")
            except RuntimeError:
                return False
            if any(re.fullmatch(pattern, said) for said in self.spoken()[mark:]):
                return True
        return False

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self.env, check=True)

    def end(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        for pid in os.listdir("/proc"):
            if not pid.isdigit():
                continue
            try:
                with open(f"/proc/{pid}/environ", "rb") as environ:
                    marked = f"ZQV_ORCA_CHECK={self.token}".encode() in environ.read()
                if marked:
                    os.kill(int(pid), signal.SIGKILL)
            except (OSError, ProcessLookupError):
                pass


def open_report(session, report, name):
    """Opens the Open dialog with Ctrl+O and types the name of a copy of `report` made in the
    home folder, where the dialog opens (there is no documents folder); Enter is left to the
    caller. A whole path would make the dialog's folder list change with every key, and on a
    loaded machine Orca, given over a hundred events to go through, drops some (its "deluge"),
    such as the notification of the warnings count."""
    session.hear_after("o", (r"File name: text\.", "the Open dialog"), held="ctrl")
    shutil.copy(report, f"{session.env['HOME']}/{name}")
    mark = len(session.spoken())
    session.type_text(name)
    session.await_condition(lambda: len(session.spoken()) - mark >= len(name),
                            "the echo of the name typed")


def main():
    program, warned_report, failing_report = sys.argv[1], *map(os.path.abspath, sys.argv[2:4])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    missing += [BUS_LAUNCHER] if not os.access(BUS_LAUNCHER, os.X_OK) else []
    if missing:
        print(f"skipped: needs {' '.join(missing)} "
              "(scripts/setup.sh installs what the tests need)")
        return 77
    work = tempfile.mkdtemp(prefix="zqv-orca-")
    session = Session(work)
    try:
        session.start_desktop()
        session.start_orca()
        session.start_window(program)
        session.await_words(0, r"Result read only text\.", "the window's text view")
        session.await_words(0, r"The report's tables .*\. Open a report with the button or "
                               r"Ctrl\+O, or drop one here.*", "the empty view's hint")

        # The button is heard with its shortcut; a command that cannot act yet says why.
        session.hear_after("Tab", (r"Open ZQV file push button Ctrl\+O\.", "the button"))
        session.hear_after("F5", (r"Convert again: open a report first \(Ctrl\+O\)\.?",
                                  "F5 before a report"))
        session.hear_after("Tab", (r"Result read only text\.", "the text view again"),
                           held="shift")

        # A report opened by typing its path in the Open dialog and pressing Enter: the window is
        # heard again, its first line whole, and the status bar's report name and warnings.
        open_report(session, warned_report, "warned.txt")
        session.hear_after("Return", (r"Zqv2Grid frame\.", "the window after the dialog"),
                           (r"INSURANCE INDEX\.", "the result's first line, whole"),
                           (r"warned\.txt; 2 warnings\.", "the warnings count"))

        # The arrows read each line whole, its closing quote included.
        session.hear_after("Down", (r'"\+2"', "the second line, whole"))

        # A copy of a selection says so.
        session.keys("End", held="shift")
        session.hear_after("c", (r"Copied\.", "the status bar's confirmation of a copy"),
                           held="ctrl")

        # The Warnings... dialog, second from the end of the context menu, read to its end.
        # Orca says nothing of the menu opening: Up is pressed until it names the last entry,
        # with its shortcut.
        session.keys("Menu")
        if not session.press_until("Up", r"Convert again F5\."):
            raise RuntimeError("the context menu's last entry was not heard")
        session.hear_after("Up", (r"Warnings\.\.\.", "the Warnings... entry of the menu"))
        session.hear_after("Return", (r"Zqv2Grid warnings: warned\.txt dialog\.", "the dialog"),
                           (r"Line 3: this looks like a header but is none.*",
                            "the first warning"))
        if not session.press_until("Down",
                                   r"Line 5, INSURANCE INDEX: this entry is given again.*"):
            raise RuntimeError("the arrows did not read the warnings to the last")

        # Closed with Escape, the dialog leaves the window heard again.
        session.hear_after("Escape",
                           (r"Zqv2Grid frame\.", "the window after the Warnings... dialog"))

        # The chart, walked as a spreadsheet: each cell said once, with its hand and up-card, a
        # table's title as it is entered, a cell's note after its value.
        mark = len(session.spoken())
        session.keys("Menu")
        if not session.press_until("Up", r"Show chart\.\.\.", tries=8):
            raise RuntimeError("the Show chart... entry of the menu was not heard")
        if "Print chart... Ctrl+P." not in session.spoken()[mark:]:
            raise RuntimeError(f"a menu entry without its shortcut: {session.spoken()[mark:]}")
        session.hear_after("Return",
                           (r"Zqv2Grid chart: warned\.txt frame\.", "the chart window"))
        steps = [("Down", r".*INSURANCE INDEX\. \+2\. Line 5: this entry is given again.*"),
                 ("Down", r"HARD STANDING\. blank, 12 against 2\.?"),
                 ("Right", r"blank, 12 against 3\.?")]
        for key, pattern in steps:
            said = session.hear_after(key, (pattern, f"the cell reached with {key}"))
        if any("selected" in words for words in said):
            raise RuntimeError(f"a move said more than its cell: {said}")

        # A report that fails: the status and the error box said, and once the box is closed the
        # window heard again on the failing line, selected.
        session.hear_after("Escape", (r"Zqv2Grid frame\.", "the window once the chart closed"))
        open_report(session, failing_report, "failing.txt")
        session.hear_after("Return", (r"failing\.txt: line 7\.", "the status of a failing report"),
                           (r"'HA' is not a valid integer value\. In failing\.txt, line 7:"
                            r"\nHARD STANDING\.", "the error box"))
        session.hear_after("Return", (r"Zqv2Grid frame\.", "the window after the error box"),
                           (r"HARD STANDING selected\.", "the failing line, selected"))
    except RuntimeError as error:
        print(f"failed: {error}", file=sys.stderr)
        if os.path.exists(f"{work}/window.log"):
            sys.stderr.write(open(f"{work}/window.log", errors="replace").read()[-2000:])
        return 1
    finally:
        session.end()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
