"""The window as a screen reader reads it, through AT-SPI: run inside a session bus, on an X
server, beside the running window.

Usage: window_atspi_check.py EXPECTED_RESULT_TEXT OTHER_REPORT WARNED_REPORT
The window shows the report whose result is EXPECTED_RESULT_TEXT; it is compared with
OTHER_REPORT, and WARNED_REPORT (whose INSURANCE INDEX is given twice) is opened last.
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# A call waits for the window's answer up to 10 s. AT-SPI waits that long only in the
# application's first 15 s, then under a second: under the sanitizers, with other tests
# running, opening the chart window from its menu item's action came later and took longer,
# and the call failed with "Did not receive a reply".
pyatspi.setTimeout(10_000, 15_000)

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


def whole_run(accessible, offset):
    """Whether the text's attribute run at `offset` is the whole text, as it has no attributes:
    a screen reader reads a line up to the run's end (an empty run cost each line its last
    character)."""
    text = accessible.queryText()
    _, start, end = text.getAttributeRun(offset, False)
    return (start, end) == (0, text.characterCount)


def keys(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def events_while(kinds, *names, wanted=lambda event: True, enough=None):
    """The `wanted` events of those kinds that came while the keys were pressed: those of 1.5 s,
    or, given `enough`, those until enough(events) holds (at most 15 s, as a busy machine may
    be slow to send them)."""
    events = []
    until = time.monotonic() + 15

    def on_event(event):
        if wanted(event):
            events.append(event)

    def stop_when_done():
        if enough(events) or time.monotonic() > until:
            pyatspi.Registry.stop()
            return False
        return True

    def press():
        keys(*names)
        if enough is None:
            GLib.timeout_add(1500, lambda: pyatspi.Registry.stop() and False)
        else:
            GLib.timeout_add(100, stop_when_done)
        return False

    pyatspi.Registry.registerEventListener(on_event, *kinds)
    GLib.idle_add(press)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_event, *kinds)
    return events


def focused_while(*names, enough=None):
    """The objects that took the focus while the keys were pressed; `enough` as for
    events_while, given the objects."""
    def sources(events):
        return [event.source for event in events]

    return sources(events_while(
        ["object:state-changed:focused"], *names, wanted=lambda event: event.detail1 == 1,
        enough=None if enough is None else lambda events: enough(sources(events))))


def focus_window(title):
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title, "windowfocus",
                    "--sync"], check=True)


def menu_items(focused):
    """The menu entries among the objects that took the focus."""
    return [a for a in focused if a is not None and a.getRole() == pyatspi.ROLE_MENU_ITEM]


def open_menu():
    """The text view's context menu, opened by the keyboard, as its entries by name."""
    focus_window("^Zqv2Grid$")
    focused = menu_items(focused_while("shift+F10", "Down", enough=menu_items))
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
    return items


def choose(entry):
    """Opens the text view's menu and picks the entry as the keyboard does: an entry that opens
    a dialog would not answer an action until the dialog closes."""
    items = open_menu()
    check(entry in items, f"the menu lists {entry}")
    for _ in items:
        focused = menu_items(focused_while("Up"))
        if focused and focused[-1].name == entry:
            keys("Return")
            return
    print(f"failed: the keyboard does not reach {entry} in the menu", file=sys.stderr)
    sys.exit(1)


def typed_into(dialog, text):
    """The dialog's editable text field that holds `text`, if one does."""
    for accessible in descendants(dialog):
        if (accessible is not None and accessible.getRole() == pyatspi.ROLE_TEXT and
                accessible.getState().contains(pyatspi.STATE_EDITABLE) and
                text_of(accessible) == text):
            return accessible
    return None


def open_file(path):
    """Types `path` into the Open dialog that shows, and opens it once the name field holds it."""
    dialog = wait_for(lambda: find(app, pyatspi.ROLE_DIALOG, "Open") or
                      find(app, pyatspi.ROLE_FILE_CHOOSER, "Open"), "no Open dialog showed")
    focus_window("^Open$")
    subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
    wait_for(lambda: typed_into(dialog, path), "the Open dialog's name field did not take the path")
    keys("Return")


expected_text = open(sys.argv[1], encoding="cp1252", newline="").read()
other_report, warned_report = sys.argv[2], sys.argv[3]

app = wait_for(application, "the window is not on the accessibility bus")
main = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, "Zqv2Grid"),
                "the main window is not a frame named Zqv2Grid")

view = wait_for(lambda: find(main, pyatspi.ROLE_TEXT, "Result"), "no text view named Result")
check(view.description != "", "the text view is described")
wait_for(lambda: text_of(view) != "", "the text view's text stays empty")
check(text_of(view).replace("\r\n", "\n").rstrip("\n") ==
      expected_text.replace("\r\n", "\n").rstrip("\n"), "the text view's text is the result")
check(whole_run(view, 5), "the text view's attribute run is its whole text")

status = find(main, pyatspi.ROLE_STATUS_BAR, "Status bar")
check(status is not None, "the status bar is named")
panels = {}
if status is not None:
    panels = {child.description: child for child in children(status) if child is not None}
    check({"Program", "Report"} <= set(panels),
          f"the status bar's panels are described by their purpose: {list(panels)}")
report_panel = panels.get("Report")
if report_panel is not None:
    check(report_panel.name == "sample_report.txt",
          f"the Report panel's name is its text: {report_panel.name!r}")
    check(text_of(report_panel) == report_panel.name, "the Report panel's text is readable")
    check(whole_run(report_panel, 3), "the Report panel's attribute run is its whole text")


# The caret, moved line by line in the text view, is followed: a screen reader reads the line
# it comes to.
shown = text_of(view)
line_end = shown.index("\n", shown.index("\n") + 1)
if shown[line_end - 1] == "\r":
    line_end -= 1


focus_window("^Zqv2Grid$")
moved = events_while(
    ["object:text-caret-moved"], "ctrl+Home", "Down", "End",
    wanted=lambda event: event.source is not None and event.source.name == "Result",
    enough=lambda moves: any(move.detail1 == line_end for move in moves))
check(len(moved) >= 2, f"Down and End move the caret as a screen reader sees: {len(moved)} moves")
if moved:
    check(moved[-1].detail1 == line_end,
          f"End puts the caret at the second line's end ({line_end}): {moved[-1].detail1}")

# A confirmation in the status bar is spoken: the panel's text changes as a screen reader is
# told.
def copied_told(changes):
    return any("Copied" in str(event.any_data) or event.source.name == "Copied"
               for event in changes)


said = events_while(
    ["object:text-changed", "object:property-change:accessible-name"], "ctrl+shift+c",
    wanted=lambda event: event.source is not None and event.source.description == "Report",
    enough=copied_told)
check(copied_told(said),
      f"Copied is told as the Report panel's change: {[str(e.any_data) for e in said]}")

button = find(main, pyatspi.ROLE_PUSH_BUTTON, "Open ZQV file")
check(button is not None, "the Open ZQV file button is there")
if button is not None:
    binding = button.queryAction().getKeyBinding(0)
    check("Ctrl+O" in binding, f"the Open ZQV file button says its shortcut Ctrl+O: {binding!r}")


# The context menu, opened by the keyboard: a screen reader meets it as the menu item that takes
# the focus, and reads the menu from there; every entry a named menu item with its shortcut.
entries = {"Copy as table": "Ctrl+Shift+C", "Save result as...": "Ctrl+S", "Show chart...": "",
           "Print chart...": "Ctrl+P", "Compare with...": "", "Warnings...": "",
           "Convert again": "F5"}
items = open_menu()
for name, shortcut in entries.items():
    check(name in items, f"the menu lists {name}: {list(items)}")
    if name in items and shortcut:
        binding = items[name].queryAction().getKeyBinding(0)
        check(shortcut in binding, f"{name} shows its shortcut {shortcut}: {binding!r}")

show_chart = items["Show chart..."]
actions = show_chart.queryAction()
check(actions.nActions > 0, "Show chart... has an action")
try:
    actions.doAction(0)
except GLib.GError as error:
    # The entry's menu closes as its action runs, and now and then, on a busy machine, its
    # answer to the call is lost with it; what counts is that the chart opens, checked below.
    print(f"note: the action's call had no answer: {error.message}", file=sys.stderr)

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
# Outside the tables: the chart's heading and the lines under it, and its legend as a list; the
# whole chart is readable as text.
parts = [part for part in children(chart) if part is not None]
check(any(part.getRole() == pyatspi.ROLE_HEADING and "sample_report.txt" in part.name
          for part in parts), f"the chart's heading names the report: {[p.name for p in parts]}")
legend = [part for part in parts if part.getRole() == pyatspi.ROLE_LIST]
check(len(legend) == 1 and any(item.name.startswith("S") and "stand" in item.name
                               for item in children(legend[0])),
      "the legend is a list whose items say what a letter means")
check("HARD STANDING" in text_of(chart), "the chart's text is readable")
check(whole_run(chart, 5), "the chart's attribute run is its whole text")

# The chart is walked by the keyboard: each move of the cell cursor is told as a notification of
# a status bar (spoken, as Orca speaks one), the cell with its hand and up-card.
def notices_of(events):
    return [event.source.name for event in events if event.source is not None and
            event.source.getRole() == pyatspi.ROLE_NOTIFICATION]


focus_window("^Zqv2Grid chart: ")
# A key at a time: a notice's name is read once its event has come, and it is the latest text.
notices = [notices_of(events_while(["object:state-changed:showing"], key,
                                   wanted=lambda event: event.detail1 == 1,
                                   enough=lambda events: len(notices_of(events)) >= 1))
           for key in ("ctrl+Home", "Down", "Right")]
check(all(len(said) == 1 for said in notices), f"each key tells one notice: {notices}")
notices = [said[-1] if said else "" for said in notices]
check(notices[0].endswith("INSURANCE INDEX. +3"), f"Ctrl+Home goes to the first value: "
      f"{notices[0]}")
check(notices[1:] == ["HARD STANDING. +3, 12 against 2", "+2, 12 against 3"],
      f"Down and Right go to hard 12 against 2 and 3: {notices[1:]}")

# The comparison: its tables keep their titles, and a cell that differs says which value is
# whose.
choose("Compare with...")
open_file(other_report)
comparison_window = wait_for(
    lambda: find(app, pyatspi.ROLE_FRAME,
                 f"Zqv2Grid comparison: {os.path.basename(other_report)} compared with "
                 "sample_report.txt"), "the comparison window is not a frame named by its title")
comparison = wait_for(lambda: find(comparison_window, pyatspi.ROLE_DOCUMENT_FRAME, "Chart") or
                      find(comparison_window, pyatspi.ROLE_DOCUMENT_TEXT, "Chart"),
                      "the comparison window has no chart")
compared = {table.name: table for table in children(comparison)
            if table is not None and table.getRole() == pyatspi.ROLE_TABLE}
check(set(titles) <= set(compared), f"the comparison's tables are named by title: {list(compared)}")
noted = [cell for table in compared.values() for cell in children(table)
         if cell is not None and cell.description]
check(noted and all("sample_report.txt: " in cell.description and
                    f"{os.path.basename(other_report)}: " in cell.description for cell in noted),
      "a cell that differs names both reports' values: "
      f"{[cell.description for cell in noted[:2]]}")
keys("Escape")

# A report whose entry is given twice, opened while the chart is open: the chart follows it,
# and the cell's description says the entry is given again.
focus_window("^Zqv2Grid$")
keys("ctrl+o")
open_file(warned_report)
warned_name = os.path.basename(warned_report)
chart_window = wait_for(lambda: find(app, pyatspi.ROLE_FRAME, f"Zqv2Grid chart: {warned_name}"),
                        "the open chart does not follow the report opened")
check(report_panel.name == f"{warned_name}; 2 warnings",
      f"the status bar says the report has warnings: {report_panel.name}")
chart = find(chart_window, pyatspi.ROLE_DOCUMENT_FRAME, "Chart") or \
    find(chart_window, pyatspi.ROLE_DOCUMENT_TEXT, "Chart")
insurance = next((table for table in children(chart) if table is not None and
                  table.name == "INSURANCE INDEX"), None) if chart is not None else None
check(insurance is not None, "the chart shows the warned report")
if insurance is not None:
    cell = insurance.getChildAtIndex(0)
    check(cell.name == "+2" and "given again" in cell.description,
          f"the repeated entry's cell says so: {cell.name} {cell.description!r}")

if failures:
    sys.exit(1)
print("the window reads as a screen reader expects it")
