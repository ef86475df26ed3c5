"""The window as a screen reader reads it, through AT-SPI: run inside a session bus, on an X
server, beside the running window.

Usage: window_atspi_check.py EXPECTED_RESULT_TEXT
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"failed: {what}", file=sys.stderr)


def wait_for(find, what, seconds=15):
    """What `find` returns, once it returns something."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        try:
            found = find()
        except Exception:  # an object that went while it was looked at
            found = None
        if found:
            return found
        time.sleep(0.2)
    print(f"failed: {what}", file=sys.stderr)
    sys.exit(1)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible):
    for child in children(accessible):
        if child is None:
            yield None
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    for accessible in descendants(root):
        if accessible is not None and accessible.getRole() == role and (
                name is None or accessible.name == name):
            return accessible
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app is not None and app.name == "zqv2grid":
            return app
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


expected_text = open(sys.argv[1], encoding="cp1252", newline="").read()

app = wait_for(application, "the window is not on the accessibility bus")
main = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Zqv2Grid"),
                "the main window is not a frame named Zqv2Grid")

view = wait_for(lambda: find(main, pyatspi.ROLE_TEXT, "Result"), "no text view named Result")
check(view.description != "", "the text view is described")
wait_for(lambda: text_of(view) != "", "the text view's text stays empty")
check(text_of(view).replace("\r\n", "\n").rstrip("\n") ==
      expected_text.replace("\r\n", "\n").rstrip("\n"), "the text view's text is the result")

status = find(main, pyatspi.ROLE_STATUS_BAR, "Status bar")
check(status is not None, "the status bar is named")
if status is not None:
    panels = {child.name: child for child in children(status) if child is not None}
    check({"Program", "Report"} <= set(panels), f"the status bar's panels are named: {panels}")

# The context menu, opened by the keyboard: a screen reader meets it as the menu item that takes
# the focus, and reads the menu from there; every entry a named menu item with its shortcut.
def focused_while(*names):
    """The objects that took the focus while the keys were pressed."""
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append(event.source)

    def press():
        keys(*names)
        GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() and False)
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.idle_add(press)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    return focused


subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zqv2Grid$", "windowfocus",
                "--sync"], check=True)
entries = {"Copy as table": "Ctrl+Shift+C", "Save result as...": "Ctrl+S", "Show chart...": "",
           "Print chart...": "Ctrl+P", "Compare with...": "", "Warnings...": "",
           "Convert again": "F5"}
focused = [a for a in focused_while("shift+F10", "Down") if a.getRole() == pyatspi.ROLE_MENU_ITEM]
if not focused:
    print("failed: no menu item took the focus when the menu opened", file=sys.stderr)
    sys.exit(1)
menu = focused[-1].parent
check(menu is not None and menu.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU),
      "the menu item belongs to a menu")
items = {}
for item in children(menu):
    check(item is not None, "no entry of the open menu is missing")
    if item is not None and item.getRole() == pyatspi.ROLE_MENU_ITEM:
        items[item.name] = item
for name, shortcut in entries.items():
    check(name in items, f"the menu lists {name}: {list(items)}")
    if name in items and shortcut:
        binding = items[name].queryAction().getKeyBinding(0)
        check(shortcut in binding, f"{name} shows its shortcut {shortcut}: {binding!r}")

show_chart = items["Show chart..."]
actions = show_chart.queryAction()
check(actions.nActions > 0, "Show chart... has an action")
actions.doAction(0)

chart_window = wait_for(
    lambda: find(app, pyatspi.ROLE_FRAME, "Zqv2Grid chart: sample_report.txt"),
    "the chart window is not a frame named by its title")
chart = wait_for(lambda: find(chart_window, pyatspi.ROLE_DOCUMENT_FRAME, "Chart") or
                 find(chart_window, pyatspi.ROLE_DOCUMENT_TEXT, "Chart"),
                 "the chart window has no chart")
tables = {table.name: table for table in children(chart) if table is not None}
titles = ["INSURANCE INDEX", "HARD STANDING", "SURRENDER", "SOFT STANDING", "HARD DOUBLING",
          "SOFT DOUBLING", "SPLITTING (DAS)", "SPLITTING (no DAS)"]
for title in titles:
    check(title in tables, f"the chart has a table named {title}: {list(tables)}")
hard = tables.get("HARD STANDING")
if hard is not None:
    check(hard.getRole() == pyatspi.ROLE_TABLE, "HARD STANDING is a table")
    table = hard.queryTable()
    check((table.nRows, table.nColumns) == (6, 10),
          f"HARD STANDING has 6 hands and 10 up-cards: {table.nRows}x{table.nColumns}")
    check([table.getColumnHeader(c).name for c in range(10)] ==
          ["2", "3", "4", "5", "6", "7", "8", "9", "T", "A"], "its column headers are the up-cards")
    check([table.getRowHeader(r).name for r in range(6)] == ["12", "13", "14", "15", "16", "17"],
          "its row headers are the hands")
    cell = table.getAccessibleAt(0, 0)
    check(cell.getRole() == pyatspi.ROLE_TABLE_CELL and cell.name == "+3",
          f"hard 12 against 2 reads +3: {cell.name}")
    check(table.getAccessibleAt(4, 9).name == "+3", "hard 16 against an ace reads +3")

if failures:
    sys.exit(1)
print("the window reads as a screen reader expects it")
