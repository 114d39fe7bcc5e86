#!/usr/bin/env python3
"""check_elimination_exports.py BROLAJ_SUITE BROLAJ_BALANCE: on the demo group, the worksheet
and the reconciliation list of brolaj-balance --eliminations as csv, json and a workbook, read
back by Python's csv and json modules and by openpyxl and compared figure by figure with the
text worksheet of the same run; the eliminations add up to zero, every line after
eliminations is the consolidated line less them, and the run exits 3 for the 0.50 left."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

import openpyxl

from report_text import cp437, table_rows

suite_tool, balance_tool = sys.argv[1], sys.argv[2]
DEMO_PASSWORD = b"demo65\n"
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)



def net(cells):
    """The consolidated, eliminated and after-eliminations balances of a line, debit positive."""
    d = [Decimal(c) for c in cells]
    return d[0] - d[1], d[2] - d[3], d[4] - d[5]


with tempfile.TemporaryDirectory() as work:
    root = os.path.join(work, "demo")
    subprocess.run([suite_tool, "demo", root], check=True, capture_output=True)

    def run(*args, output="-"):
        done = subprocess.run([balance_tool, "--eliminations", "--all-lines", *args, "--password-file", "-",
                               "--output", output, "F0/GRUP.BRL"], cwd=root, input=DEMO_PASSWORD,
                              capture_output=True)
        check(f"{args} exits 3 for the difference left: {done.stderr.decode()}", done.returncode == 3)
        return done.stdout

    expected = table_rows(cp437(run()))
    check(f"the worksheet has every line: {len(expected)}", len(expected) > 40)
    for row in expected:
        consolidated, eliminated, after = net(row[4:])
        check(f"{row}: after = consolidated less the eliminations", after == consolidated + eliminated)
    general = expected[-1]
    check(f"the general total's eliminations add up to zero: {general}",
          general[0] == "general_total" and general[6] == general[7] == "12499.50")

    rows = list(csv.reader(io.StringIO(run("--format", "csv").decode("utf-8-sig"), newline=""), strict=True))
    check(f"csv: the header record {rows[0]}", rows[0][:4] == ["kind", "level", "Simbol\ncont", "Denumirea contului"]
          and rows[0][4] == "Sold consolidat\ndebit" and rows[0][10:] == ["dotted_key", "whole_name"])
    check(f"csv: {len(rows) - 1} records for {len(expected)} lines", len(rows) - 1 == len(expected))
    for got, want in zip(rows[1:], expected):
        # After the printed cells, the dotted key (none on a total) and the whole name.
        check(f"csv: {got} is {want}", got[:3] == want[:3] and got[3].startswith(want[3]) and got[4:10] == want[4:]
              and got[10] == want[2] and got[11].startswith(got[3]))

    report = json.loads(run("--format", "json"))
    check("json: its lines", len(report["lines"]) == len(expected))
    for got, want in zip(report["lines"], expected):
        row = [got["kind"], str(got["level"]), got["key"], got["name"]] + got["amounts"]
        check(f"json: {row} is {want}", row[:3] == want[:3] and row[3].startswith(want[3]) and row[4:] == want[4:])

    workbook = os.path.join(work, "Elimin.xlsx")
    differences = os.path.join(work, "Reconcil.xlsx")
    run("--format", "xlsx", "--differences", differences, output=workbook)
    sheet = openpyxl.load_workbook(workbook).active
    figures = [[cell for cell in row] for row in sheet.iter_rows(values_only=True)
               if any(isinstance(cell, (int, float)) for cell in row)]
    check(f"xlsx: {len(figures)} rows of figures for {len(expected)} lines", len(figures) == len(expected))
    for got, want in zip(figures, expected):
        amounts = [c for c in got if isinstance(c, (int, float))]
        check(f"xlsx: {got} is {want}", [Decimal(str(a)).quantize(Decimal("0.01")) for a in amounts] ==
              [Decimal(w) for w in want[4:]])
    listed = [[c for c in row] for row in openpyxl.load_workbook(differences).active.iter_rows(values_only=True)]
    matches = [row for row in listed if any(isinstance(c, str) and "4511.3 / 4511.1" in c for c in row)]
    check(f"xlsx: the reconciliation list's 0.50: {listed}",
          len(matches) == 1 and [c for c in matches[0] if isinstance(c, (int, float))] == [-2499.5, 2500, 2499.5, 0.5])

for failure in failures[:20]:
    print("FAIL:", failure)
print(f"check_elimination_exports: {len(failures)} failed")
sys.exit(1 if failures else 0)
