#!/usr/bin/env python3
"""check_exports.py BROLAJ_SUITE BROLAJ_BALANCE: the csv of both dialects and the json of
brolaj-balance read back by Python's own readers (csv, json) and compared, line by line and
figure by figure, with the text report of the same run. The demo's first firm gets account
names that need escaping (quotes, ";", ",", "<", "&"), which the readers must get back whole.
Every line also carries the account's dotted key and whole name, checked against the first
firm's chart as brolaj-suite dumps it (the consolidated balance has that firm's chart)."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

from report_text import cp437, table_rows

suite_tool, balance_tool = sys.argv[1], sys.argv[2]
DEMO_PASSWORD = b"demo65\n"  # the demo's access password, given on standard input
failures = []


def check(what, ok):
    if not ok:
        failures.append(what)



with tempfile.TemporaryDirectory() as work:
    root = os.path.join(work, "demo")
    subprocess.run([suite_tool, "demo", root], check=True, capture_output=True)
    firm = os.path.join(root, "FIRMA1", "CSimplu.dat")
    dumped = subprocess.run([suite_tool, "balance-dump", firm], check=True, capture_output=True).stdout.decode()
    tricky = {"Furnizori": 'Furnizori "Beta"; <&> SRL', "Materii prime": "Materii prime, auxiliare; 50%"}
    for old, new in tricky.items():
        dumped = dumped.replace("\t" + old + "\t", "\t" + new + "\t", 1)
    subprocess.run([suite_tool, "balance-write", firm], input=dumped.encode(), check=True, capture_output=True)
    chart = dict(line.split("\t")[:2] for line in dumped.splitlines() if line)  # dotted key: name
    dotted_seen = {}  # the dotted keys of the account lines, in each export

    def check_whole(what, want, dotted, whole):
        """The dotted key and whole name of the line that the text shows as `want`."""
        kind, level, key, name = want[:4]
        if kind in ("account", "analytic"):
            check(f"{what}: {dotted!r} is named {whole!r} in full", chart.get(dotted) == whole)
            check(f"{what}: {dotted!r} has a dot per level", dotted.count(".") == int(level))
            check(f"{what}: {dotted!r} shows as {key!r}", dotted.replace(".", "").startswith(key))
            check(f"{what}: {whole!r} begins with {name!r}", whole.startswith(name))
            dotted_seen.setdefault(what.split(":")[0], []).append(dotted)
        else:
            check(f"{what}: a total has no dotted key", dotted == "")
            check(f"{what}: the whole label {whole!r}", " ".join(whole.split()) == " ".join(name.split()))

    def run(*args):
        done = subprocess.run([balance_tool, *args, "--password-file", "-", "--output", "-", "F0/GRUP.BRL"],
                              cwd=root, input=DEMO_PASSWORD, capture_output=True)
        check(f"{args} exits 0: {done.stderr.decode()}", done.returncode == 0)
        return done.stdout

    expected = table_rows(cp437(run()))
    check("the text has its lines", len(expected) > 20)
    check("a tricky name reaches the text", any(r[3].startswith('Furnizori "Beta"; <&>') for r in expected))

    for args, delimiter, comma in ((["--format", "csv"], ",", False), (["--csv-excel-ro"], ";", True)):
        data = run(*args)
        check(f"{args}: a byte-order mark", data.startswith(b"\xef\xbb\xbf"))
        rows = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline=""), delimiter=delimiter, strict=True))
        check(f"{args}: the header record", rows[0][:4] == ["kind", "level", "Simbol\ncont", "Denumirea contului"])
        check(f"{args}: the last two headers", rows[0][-2:] == ["dotted_key", "whole_name"])
        lines = rows[1:]
        if comma:
            lines = [r[:4] + [a.replace(",", ".") for a in r[4:-2]] + r[-2:] for r in lines]
        check(f"{args}: {len(lines)} records for {len(expected)} lines", len(lines) == len(expected))
        for got, want in zip(lines, expected):
            check(f"{args}: {got[:-2]} is {want}", got[:-2] == want)
            check_whole(f"{args}: {want[2] or want[3]}", want, got[-2], got[-1])

    report = json.loads(run("--format", "json"))
    check("json: the title", report["title"].startswith("BALANTA DE VERIFICARE CONSOLIDATA"))
    check("json: the firms", len(report["firms"]) == 3)
    check("json: its lines", len(report["lines"]) == len(expected))
    check("json: no filter", report["filter"] == "" and not any(s.startswith("Filtru") for s in report["signatures"]))
    for got, want in zip(report["lines"], expected):
        row = [got["kind"], str(got["level"]), got["key"], got["name"]] + got["amounts"]
        check(f"json: {row} is {want}", row == want)
        check_whole(f"json: {want[2] or want[3]}", want, got["dotted_key"], got["whole_name"])

    # The cells cut by the text are told apart: 4281 (account) is not 428.1 (analytic 1 of 428).
    for export, keys in dotted_seen.items():
        check(f"{export}: every account line has a key of its own", len(keys) == len(set(keys)))
        check(f"{export}: 428.1 and 4111.1.1 are there", {"428.1", "4111.1.1"} <= set(keys))
    long_names = [n for n in chart.values() if len(n) > 30]
    check("the chart has names longer than the text's 30 columns", len(long_names) > 3)
    check("a cut name is whole in the exports",
          any(r[3] != chart.get(r[2]) and r[0] == "account" and chart.get(r[2], "").startswith(r[3]) for r in expected))

for failure in failures[:20]:
    print("FAIL:", failure)
print(f"check_exports: {len(failures)} failed")
sys.exit(1 if failures else 0)
