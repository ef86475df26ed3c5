#!/usr/bin/env python3
"""Opens the csv and tsv results of a report whose values look like formulas in LibreOffice
Calc, as a player does, and checks that no cell became a formula, while an index value such as
"+3" is written as the report has it. A file written without that care (the same fields, not
kept as text) is opened the same way first: it must run its formulas, or the check would prove
nothing.

Usage: spreadsheet_formula_check.py ZQV2GRID_CLI
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

if shutil.which("soffice") is None:
    print("skipped: needs soffice (scripts/setup.sh installs it)")
    sys.exit(77)

cli = sys.argv[1]
VALUES = ["=1+1", '=HYPERLINK("http://example.invalid";"x")', "=DDE(\"cmd\";\"/C calc\";\"A1\")",
          "@SUM(1;2)", "+1+1", "-2*3", "+A1", "+3", "-0", "+3 to +5", "+2 (est.)"]
# How LibreOffice opens each: the import filter's separator (tab or comma), quotes, UTF-8.
FILTERS = {"csv": "Text - txt - csv (StarCalc):44,34,76", "tsv": "Text - txt - csv (StarCalc):9,34,76"}
FAILURES = []
CHECKS = 1


def formulas(work, path, filter_options):
    """The formulas of the sheet LibreOffice makes of the file."""
    out = os.path.join(work, "calc")
    subprocess.run(["soffice", "--headless", "-env:UserInstallation=file://" + work + "/profile",
                    "--infilter=" + filter_options, "--convert-to", "xlsx", "--outdir", out, path],
                   check=True, capture_output=True, timeout=600)
    book = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".xlsx")
    with zipfile.ZipFile(book) as archive:
        sheet = archive.read("xl/worksheets/sheet1.xml").decode()
    return re.findall(r"<f[ >].*?</f>", sheet)


with tempfile.TemporaryDirectory() as work:
    careless = os.path.join(work, "careless.csv")
    with open(careless, "w", encoding="utf-8") as f:
        f.write("\r\n".join(VALUES) + "\r\n")
    if not formulas(work, careless, FILTERS["csv"]):
        FAILURES.append("LibreOffice ran no formula of a file written without care")
    report = os.path.join(work, "formulas.txt")
    with open(report, "w", encoding="latin-1") as f:
        f.write("HARD STANDING 16 versus T up\n+3\n")
        for at, value in enumerate(VALUES):  # a row of up-cards for every ten values
            f.write(f"HARD DOUBLING {9 + at // 10} versus {'23456789TA'[at % 10]} up\n{value}\n")
        f.write("INSURANCE INDEX\n=1+1\n")
    for kind, options in FILTERS.items():
        written = os.path.join(work, "formulas." + kind)
        subprocess.run([cli, "--no-warnings", "--format", kind, "-o", written, report], check=True)
        with open(written, encoding="utf-8") as f:
            text = f.read()
        fields = [field for line in text.splitlines() for field in line.split("," if kind == "csv" else "\t")]
        if "+3" not in fields or "'=1+1" not in fields:
            FAILURES.append(f"{kind}: +3 is not written as it is, or =1+1 not as text")
        found = formulas(work, written, options)
        if found:
            FAILURES.append(f"{kind}: LibreOffice ran {found}")
        CHECKS += 2

for failure in FAILURES:
    print(failure)
print(f"{CHECKS - len(FAILURES)} passed, {len(FAILURES)} failed")
sys.exit(1 if FAILURES else 0)
