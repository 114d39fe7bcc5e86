#!/usr/bin/env python3
"""The demo suite's consolidated balance written by brolaj-balance as text, workbook and web
page: the workbook (read by openpyxl) and the page (read by Python's HTML parser) hold the
lines of Balanta.txt in its order, with its keys, names and figures, then each account's
dotted key and whole name, as the first firm's chart (dumped by brolaj-suite) has them.

    check_demo_exports.py BROLAJ_SUITE BROLAJ_BALANCE [--synthetic]
"""
import os
import subprocess
import sys
import tempfile
from decimal import Decimal
from html.parser import HTMLParser

import openpyxl

DEMO_PASSWORD = b"demo65\n"  # the demo's access password, given on standard input

def text_lines(path):
    """The table lines of the text report: (key and name, [figures as text]), and their depths
    (an analytic's key has a leading blank per level)."""
    with open(path, "rb") as f:
        data = f.read()
    lines, depths = [], []
    for raw in data.split(b"\n"):
        if not raw.startswith(b"\xb3"):
            continue
        cells = raw.rstrip(b"\r").replace(b"\xba", b"\xb3").split(b"\xb3")[1:-1]
        if len(cells) != 14:
            continue
        texts = [c.decode("cp437").replace("\u00e5", "\u0103").strip() for c in cells]
        try:
            [Decimal(t) for t in texts[2:]]
        except ArithmeticError:
            continue  # the column headers
        lines.append((label(texts[0], texts[1]), texts[2:]))
        total = texts[0].startswith("TOTAL")  # " TOTAL GENERAL" has a blank of its own
        depths.append(0 if total else len(cells[0]) - len(cells[0].lstrip(b" ")))
    return lines, depths


def whole_problems(where, line, dotted, whole, chart):
    """What is wrong with the dotted key and whole name of a line that shows `line`."""
    (key_and_name, _), depth = line
    if key_and_name.startswith("TOTAL"):
        return [] if not dotted and (whole or "").split() == key_and_name.split() else [
            f"{where}: the total {key_and_name!r} has {dotted!r}, {whole!r}"]
    problems = []
    if chart.get(dotted) != whole:
        problems.append(f"{where}: {dotted!r} named {whole!r}, the chart {chart.get(dotted)!r}")
    if (dotted or "").count(".") != depth or not key_and_name.startswith((dotted or "-").replace(".", "")):
        problems.append(f"{where}: {dotted!r} for the line {key_and_name!r} at depth {depth}")
    return problems


def label(key, name):
    return " ".join(t.strip() for t in (key or "", name or "") if t and t.strip())


class Rows(HTMLParser):
    def __init__(self):
        super().__init__()
        self.rows, self.wholes, self.row, self.cell, self.body = [], [], None, None, False

    def handle_starttag(self, tag, attrs):
        if tag == "tbody":
            self.body = True
        elif tag == "tr" and self.body and dict(attrs).get("class") != "signatures":
            self.row = []
        elif tag == "td" and self.row is not None:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row is not None:
            self.rows.append((label(self.row[0], self.row[1]), [c.strip() for c in self.row[2:-2]]))
            self.wholes.append(tuple(self.row[-2:]))
            self.row = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


def main():
    suite, balance, options = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, "demo")
        subprocess.run([suite, "demo", root], check=True, stdout=subprocess.DEVNULL)
        setfile = os.path.join(root, "F0", "GRUP.BRL")
        dumped = subprocess.run([suite, "balance-dump", os.path.join(root, "FIRMA1", "CSimplu.dat")], check=True,
                                capture_output=True).stdout.decode()
        chart = dict(line.split("\t")[:2] for line in dumped.splitlines() if line)  # dotted key: name
        files = {}
        for fmt in ("txt", "xlsx", "html"):
            files[fmt] = os.path.join(work, "Balanta." + fmt)
            subprocess.run([balance, *options, "--root", root, "--password-file", "-", "--format", fmt,
                            "--output", files[fmt], setfile], input=DEMO_PASSWORD, check=True)

        want, depths = text_lines(files["txt"])
        if len(want) < 15:
            failures.append(f"only {len(want)} table lines in Balanta.txt")
        if "--synthetic" not in options and max(depths) < 2:
            failures.append("the analytic balance shows no analytics two levels deep")

        sheet = openpyxl.load_workbook(files["xlsx"])["Balanta"]
        headers = [sheet.cell(row=5, column=c).value for c in (15, 16)]
        if headers != ["Cont", "Denumirea intreaga"] or sheet.max_column != 16:
            failures.append(f"workbook: {sheet.max_column} columns ending {headers}")
        got, wholes = [], []
        for r in range(6, sheet.max_row + 1):
            cells = [sheet.cell(row=r, column=c).value for c in range(1, 17)]
            if all(v is None for v in cells):
                break
            got.append((label(cells[0], cells[1]), cells[2:14]))
            wholes.append((cells[14], cells[15]))
            depth = depths[len(got) - 1] if len(got) <= len(depths) else 0
            if sheet.row_dimensions[r].outline_level != depth:
                failures.append(f"workbook row {r}: outline level {sheet.row_dimensions[r].outline_level}, the text {depth}")
            total = "TOTAL" in got[-1][0]
            if bool(sheet.cell(row=r, column=3).font.b) != total:
                failures.append(f"workbook row {r}: bold {sheet.cell(row=r, column=3).font.b}, a total: {total}")
        if len(got) != len(want):
            failures.append(f"workbook: {len(got)} lines, the text {len(want)}")
        for i, ((wl, wf), (gl, gf)) in enumerate(zip(want, got)):
            if gl != wl:
                failures.append(f"workbook line {i}: {gl!r}, the text {wl!r}")
            for c, (w, g) in enumerate(zip(wf, gf)):
                places = Decimal(w).as_tuple().exponent
                if not isinstance(g, (int, float)) or Decimal(repr(float(g))).quantize(Decimal(1).scaleb(places)) != Decimal(w):
                    failures.append(f"workbook line {i} ({wl}) column {c + 3}: {g!r}, the text {w}")

        lines = list(zip(want, depths))
        for i, (line, (dotted, whole)) in enumerate(zip(lines, wholes)):
            failures += whole_problems(f"workbook line {i}", line, dotted, whole, chart)
        # Accounts that the text's cells run together or cut are told apart.
        dotted_keys = [d for (d, _), ((text, _), _) in zip(wholes, lines) if not text.startswith("TOTAL")]
        if len(dotted_keys) != len(set(dotted_keys)):
            failures.append("workbook: two account lines share a dotted key")
        if "--synthetic" not in options and not {"428.1", "4111.1.1"} <= set(dotted_keys):
            failures.append("workbook: no 428.1 or 4111.1.1")
        if not any(len(w or "") > 30 and w != text.split(" ", 1)[-1] for (_, w), ((text, _), _) in zip(wholes, lines)):
            failures.append("workbook: no name the text cuts is whole")

        parser = Rows()
        with open(files["html"], encoding="utf-8") as f:
            parser.feed(f.read())
        for i, (line, (dotted, whole)) in enumerate(zip(lines, parser.wholes)):
            failures += whole_problems(f"web page line {i}", line, dotted, whole, chart)
        if parser.rows != want:
            failures.append(f"web page: {len(parser.rows)} lines, the text {len(want)}")
            for i, (w, g) in enumerate(zip(want, parser.rows)):
                if w != g:
                    failures.append(f"web page line {i}: {g!r}, the text {w!r}")
                    break
    if failures:
        print("\n".join(failures[:40]))
        return 1
    print(f"ok: {len(want)} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
