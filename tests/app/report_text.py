"""The framed text reports as the real-reader checks read them back: code page 437 as the
suite's screen draws it, and the table lines as rows of kind, level, key, name and figures."""

import re


def cp437(data):
    # The suite's fonts show 0x86 as "ă", where Python's code page 437 has "å".
    return data.decode("cp437").replace("å", "ă")


def table_rows(text):
    """The table lines of a report's text: the cells between the bars, header lines left out."""
    rows = []
    for line in text.split("\r\n"):
        if not line.startswith("│") or line.startswith(("│Simbol", "│cont")):
            continue
        cells = re.split("[│║]", line)[1:-1]
        first = cells[0].rstrip()
        if re.match("TOTAL +CLASA", first):
            kind, level, key, name = "class_total", 0, "", first
        elif first.lstrip() == "TOTAL GENERAL":
            kind, level, key, name = "general_total", 0, "", "TOTAL GENERAL"
        else:
            level = len(first) - len(first.lstrip())
            kind, key, name = ("analytic" if level else "account"), first.lstrip(), cells[1].rstrip()
        rows.append([kind, str(level), key, name] + [c.strip() for c in cells[2:]])
    return rows
