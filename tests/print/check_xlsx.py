#!/usr/bin/env python3
"""Has export_sample write a workbook, reads it back with openpyxl and checks every cell
against the figures of the hand-built table, written here as decimal text, and the dotted
keys and whole names in the two columns after them:

    check_xlsx.py EXPORT_SAMPLE small|plain|fine|codes|notes
"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal

import openpyxl

HEADERS = ["Simbol\ncont", "Denumire cont", "Sold initial\nDebit", "Sold initial\nCredit",
           "Rulaj anterior\nDebit", "Rulaj anterior\nCredit", "Rulaj luna\nDebit", "Rulaj luna\nCredit",
           "Rulaj cumulat\nDebit", "Rulaj cumulat\nCredit", "Total sume\nDebit", "Total sume\nCredit",
           "Sold final\nDebit", "Sold final\nCredit"]
SIGNATURES = ["Director,                 Contabil sef,", "   <semnatura> & stampila"]

A101 = "0 1000000.00 0 0 0 25000.50 0 25000.50 0 1025000.50 0 1025000.50"
A401 = "0 500.00 1200.00 3000.00 -50.25 0 1149.75 3000.00 1149.75 3500.00 0 2350.25"
# kind, outline level, key, name, amounts, dotted key, whole name
SMALL = [
    ("account", 0, "101", 'Capital "social"; <subscris> & v\u0103rsat', A101,
     "101", 'Capital "social"; <subscris> & v\u0103rsat integral'),
    ("total", 0, None, "TOTAL  CLASA 1", A101, None, "TOTAL  CLASA 1"),
    ("account", 0, "401", "Furnizori\nnoi", A401, "401", "Furnizori\nnoi"),
    ("analytic", 1, "4011", "Furnizor \u00c5", "0 300.00 1200.00 2000.00 0 0 1200.00 2000.00 1200.00 2300.00 0 1100.00",
     "401.1", "Furnizor \u00c5"),
    ("analytic", 2, "40111", "Sub-furnizor 'x'", "0 100.00 0 0 0 0 0 0 0 100.00 0 100.00",
     "401.1.1", "Sub-furnizor 'x'"),
    ("total", 0, None, "TOTAL  CLASA 4", A401, None, "TOTAL  CLASA 4"),
    ("total", 0, None, " TOTAL GENERAL ",
     "0 1000500.00 1200.00 3000.00 -50.25 25000.50 1149.75 28000.50 1149.75 1028500.50 0 1027350.75",
     None, "TOTAL GENERAL"),
]
PLAIN_ROW = "-1234567890123 0 0 0 0 0 0 0 -1234567890123 0 -1234567890123 0"
PLAIN = [("account", 0, "5121", "Banca", PLAIN_ROW, None, None),
         ("total", 0, None, " TOTAL GENERAL ", PLAIN_ROW, None, None)]
FINE = [("account", 0, "7", "Venituri",
         "0.000000000000000001 12.345678901234567890 0 0 0 0 0 0 0.000000000000000001 0 0 0", None, None)]
# rows, number format, the columns switched off (from 0)
CASES = {
    "small": (SMALL, "#,##0.00", set()),
    "plain": (PLAIN, "0", {3, 13}),
    "fine": (FINE, "#,##0.000000000000000000", set()),
}

failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def check_codes(sheet):
    """A name with every code from 0 to 255: one character each, as the screen shows them."""
    name = sheet["B6"].value
    check("characters of the name", len(name or ""), 256)
    for code, char in {0x00: " ", 0x01: "\u263a", 0x09: "\t", 0x0A: "\n", 0x0D: "\u266a", 0x1F: "\u25bc",
                       0x26: "&", 0x3C: "<", 0x7F: "\u2302", 0x86: "\u0103", 0x8F: "\u00c5", 0xB3: "\u2502",
                       0xFF: "\u00a0"}.items():
        check(f"code {code:#04x}", name[code:code + 1], char)


def check_notes(sheet):
    """The left-out list's form: the filter under the firm, then firm, account and note in the
    order of its text, the six amounts, the dotted key and the whole name."""
    check("filter", sheet["A4"].value, "Filtru (Col.3: >0)")
    check("headers", [c.value for c in sheet[5]],
          ["Firma", "Cont", "Nota"] + HEADERS[2:8] + ["Cont", "Denumirea intreaga"])
    check("left out", [c.value for c in sheet[6]],
          ["..\\F2", "401.3", "inclus in 401", 0, 0, 0, 0, 0, 50, "401.3", None])
    check("its total", [c.value for c in sheet[7]][:4], ["TOTAL ..\\F2", None, None, 0])
    check("frozen", sheet.freeze_panes, "C6")


def main():
    sample, kind = sys.argv[1], sys.argv[2]
    if kind in ("codes", "notes"):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, kind + ".xlsx")
            subprocess.run([sample, "xlsx", kind, path], check=True)
            (check_codes if kind == "codes" else check_notes)(openpyxl.load_workbook(path)["Balanta"])
        print("\n".join(failures))
        return 1 if failures else 0
    rows, number_format, hidden = CASES[kind]
    shown = [c for c in range(14) if c not in hidden]
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, kind + ".xlsx")
        subprocess.run([sample, "xlsx", kind, path], check=True)
        book = openpyxl.load_workbook(path)
    check("sheets", book.sheetnames, ["Balanta"])
    sheet = book["Balanta"]
    check("title", sheet["A1"].value, "Balanta consolidat\u0103")
    check("title bold", sheet["A1"].font.b, True)
    check("period", sheet["A2"].value, "Luna 5 anul 2026")
    check("firm", sheet["A3"].value, 'Grup \u00c5 & "Fiii" <SRL>')
    check("frozen", sheet.freeze_panes, "C6")
    check("summary rows above their details", sheet.sheet_properties.outlinePr.summaryBelow, False)
    check("columns", sheet.max_column, len(shown) + 2)
    for c, header in enumerate([HEADERS[c] for c in shown] + ["Cont", "Denumirea intreaga"], start=1):
        cell = sheet.cell(row=5, column=c)
        check(f"header {c}", cell.value, header)
        check(f"header {c} bold", cell.font.b, True)
    for r, (kind, level, key, name, amounts, dotted, whole) in enumerate(rows, start=6):
        check(f"row {r} key", sheet.cell(row=r, column=1).value, key)
        check(f"row {r} name", sheet.cell(row=r, column=2).value, name)
        check(f"row {r} dotted key", sheet.cell(row=r, column=len(shown) + 1).value, dotted)
        check(f"row {r} whole name", sheet.cell(row=r, column=len(shown) + 2).value, whole)
        check(f"row {r} outline level", sheet.row_dimensions[r].outline_level, level)
        bold = kind == "total"
        for c in (1, 2):
            if sheet.cell(row=r, column=c).value is not None:
                check(f"row {r} column {c} bold", bool(sheet.cell(row=r, column=c).font.b), bold)
        figures = amounts.split()
        for c, text in enumerate([figures[c - 2] for c in shown if c >= 2], start=3):
            cell = sheet.cell(row=r, column=c)
            if not isinstance(cell.value, (int, float)):
                failures.append(f"row {r} column {c}: {cell.value!r} is not a number")
                continue
            want = Decimal(text)
            if len(want.as_tuple().digits) <= 15:  # the double nearest the figure, exactly
                check(f"row {r} column {c}", cell.value, float(text))
            elif abs(Decimal(repr(float(cell.value))) - want) > abs(want) * Decimal("1e-15"):
                # Longer figures: within the 16 significant digits that a spreadsheet keeps.
                failures.append(f"row {r} column {c}: {cell.value!r}, expected {text}")
            check(f"row {r} column {c} format", cell.number_format, number_format)
            check(f"row {r} column {c} bold", bool(cell.font.b), bold)
    last = 5 + len(rows)
    check("row after the table", [c.value for c in sheet[last + 1]], [None] * sheet.max_column)
    check("signatures", [sheet.cell(row=last + 2 + i, column=1).value for i in range(2)], SIGNATURES)
    check("rows in all", sheet.max_row, last + 3)
    # Every column is wide enough for its header and figures.
    for c in "ABCDEFGHIJKLMNOP"[:len(shown) + 2]:
        width = sheet.column_dimensions[c].width
        if not width or width < 8:
            failures.append(f"column {c} width {width}")
    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
