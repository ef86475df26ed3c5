#!/usr/bin/env python3
"""Writes a table of reports as workbooks with zqv2grid-cli and reads them back as real
spreadsheets do, with openpyxl and with LibreOffice Calc: every cell's text equals the tsv
format's cell (where tsv writes a tab as a space), every value cell is a text cell, so "+3"
stays "+3", an "S" cell is filled with the chart's stand colour, the document names the report
and the program, and the archive passes `unzip -t`.

Usage: xlsx_check.py ZQV2GRID_CLI SAMPLE_REPORT
"""
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Skipped (CTest's SKIP_RETURN_CODE), not failed, where the spreadsheets are not installed.
try:
    import openpyxl
except ImportError:
    print("skipped: needs python3-openpyxl (scripts/setup.sh installs it)")
    sys.exit(77)
for tool in ("soffice", "unzip"):
    if shutil.which(tool) is None:
        print(f"skipped: needs {tool} (scripts/setup.sh installs it)")
        sys.exit(77)

csv.field_size_limit(sys.maxsize)

cli, sample = sys.argv[1:3]


def every_table_filled():
    """A header and a value for every cell of every table, the value naming its cell."""
    cards = "23456789TA"
    lines = ["INSURANCE INDEX", "+1"]
    for total in range(12, 18):
        for up in cards:
            lines += [f"HARD STANDING {total} versus {up} up", f"-{total}{up}"]
            if up in "789TA":
                lines.append(f"+{total}{up}")
    for up in cards:
        lines += [f"SOFT STANDING 18 versus {up} up", f"+s{up}"]
    for total in range(7, 12):
        for up in cards:
            lines += [f"HARD DOUBLING {total} versus {up} up", f"+{total}.{up}"]
    for second in range(2, 11):
        for up in "2345678":
            lines += [f"SOFT DOUBLING A,{second} versus {up} up", f"-{second}.{up}"]
    for kind in ("SPLITTING (DAS)", "SPLITTING (no DAS)"):
        for pair in cards:
            for up in cards:
                lines += [f"{kind} {pair},{pair} versus {up} up", f"{pair}{up}"]
    return ("\n".join(lines) + "\n").encode()


REPORTS = {
    "sample": open(sample, "rb").read(),
    "every_table_filled": every_table_filled(),
    "empty_values": b"INSURANCE INDEX\nDetermined index(es): \nHARD DOUBLING 9 versus 2 up\n\n",
    "no_entries": b"",
    "signs": b"INSURANCE INDEX\n-0\nHARD DOUBLING 9 versus 2 up\n+0\nHARD DOUBLING 9 versus 3 up\n+3\n",
    "quote_comma_tab": b'INSURANCE INDEX\n"a", b\tc\n',
    "markup": b"INSURANCE INDEX\n& <b> _x0041_ 1e3 =1+1 TRUE\n",
    "control_bytes": b"INSURANCE INDEX\n\x01a\x1fb\x7f\n",
    "high_bytes": b"INSURANCE INDEX\n" + bytes(range(0x80, 0x100)) + b"\n",
    "ten_megabyte_value": b"INSURANCE INDEX\n" + b"x" * 10_000_000 + b"\n",
}
FAILURES = []


def fail(name, what):
    FAILURES.append(f"{name}: {what}")


def converted(report, fmt, out=None):
    args = [cli, "--format", fmt] + (["-o", out] if out else []) + [report]
    return subprocess.run(args, check=True, capture_output=True).stdout


def stand_colour():
    chart = converted(os.path.join(work, "sample.txt"), "html").decode()
    return re.search(r"td\.stand \{ background-color: #([0-9a-f]{6})", chart).group(1).upper()


def compare(name, source, rows, tsv):
    for r, fields in enumerate(tsv):
        for c, expected in enumerate(fields):
            got = rows[r][c] if r < len(rows) and c < len(rows[r]) else ""
            got = (got or "").replace("\t", " ")
            # The tsv marks text that a spreadsheet would run as a formula with an apostrophe;
            # a workbook's text cells need no mark.
            if got != expected and not (expected.startswith("'") and got == expected[1:]):
                fail(name, f"{source} row {r + 1} column {c + 1}: {got[:40]!r} for {expected[:40]!r}")
                return


with tempfile.TemporaryDirectory() as work:
    for name, content in REPORTS.items():
        with open(os.path.join(work, name + ".txt"), "wb") as f:
            f.write(content)
    stand = stand_colour()
    for name in REPORTS:
        report = os.path.join(work, name + ".txt")
        book = os.path.join(work, name + ".xlsx")
        converted(report, "xlsx", book)
        tsv = [line.split("\t") for line in converted(report, "tsv").decode().split("\n")[:-1]]
        if subprocess.run(["unzip", "-tq", book], capture_output=True).returncode != 0:
            fail(name, "unzip -t finds the archive broken")

        sheet = openpyxl.load_workbook(book).worksheets[0]
        # openpyxl leaves the workbook's escapes of characters XML cannot hold (_xHHHH_) as they
        # stand; Excel and LibreOffice read them as the characters.
        rows = [[re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), cell.value)
                 if isinstance(cell.value, str) else cell.value for cell in row]
                for row in sheet.iter_rows()]
        compare(name, "openpyxl", rows, tsv)
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None and cell.data_type != "s":
                    fail(name, f"{cell.coordinate} is not a text cell")
                if cell.value == "S" and cell.fill.fgColor.rgb.upper() != "FF" + stand:
                    fail(name, f"{cell.coordinate} is filled {cell.fill.fgColor.rgb}, not {stand}")
        properties = openpyxl.load_workbook(book).properties
        if properties.title != name + ".txt" or properties.creator != "Zqv2Grid":
            fail(name, f"the document is titled {properties.title!r} by {properties.creator!r}")

    # LibreOffice Calc, as a player's spreadsheet: each workbook saved as CSV, every field quoted.
    books = [os.path.join(work, name + ".xlsx") for name in REPORTS]
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                    "--convert-to", 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true',
                    "--outdir", os.path.join(work, "calc")] + books,
                   check=True, capture_output=True, timeout=600)
    for name in REPORTS:
        report = os.path.join(work, name + ".txt")
        tsv = [line.split("\t") for line in converted(report, "tsv").decode().split("\n")[:-1]]
        with open(os.path.join(work, "calc", name + ".csv"), newline="", encoding="utf-8") as f:
            compare(name, "LibreOffice", list(csv.reader(f)), tsv)

    # A report's name in bytes that are not UTF-8 ("caf\xE9", café in Windows-1252) is the
    # workbook's title in UTF-8, which openpyxl reads.
    odd = os.path.join(os.fsencode(work), b"caf\xe9.txt")
    with open(odd, "wb") as f:
        f.write(REPORTS["signs"])
    odd_book = os.path.join(work, "odd.xlsx")
    converted(odd, "xlsx", odd_book)
    try:
        title = openpyxl.load_workbook(odd_book).properties.title
    except Exception as error:  # noqa: BLE001 - whatever openpyxl refuses it with
        title = f"unreadable: {error}"
    if title != "caf\u00e9.txt":
        fail("caf\\xE9", f"the workbook of a name that is not UTF-8 is titled {title!r}")

for failure in FAILURES:
    print(failure)
print(f"{len(REPORTS) * 2 + 1 - len(FAILURES)} passed, {len(FAILURES)} failed")
sys.exit(1 if FAILURES else 0)
