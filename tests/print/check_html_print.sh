#!/usr/bin/env bash
# Opens the web pages of export_sample in headless Chromium, prints them to PDF, and reads the
# PDF back with pdftotext: the long table spans several pages, each with the column headers,
# and ends with its general total on the last page; the small table shows its names, which
# need escaping, as they are, in the columns of the text report: the dotted keys and whole
# names, which the screen shows after the figures, are not printed.
#
#   check_html_print.sh EXPORT_SAMPLE
set -euo pipefail
sample=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

print_pdf() {  # page.html -> page.pdf
  chromium --headless --no-sandbox --disable-gpu --no-pdf-header-footer --user-data-dir="$work/profile" \
    --print-to-pdf="${1%.html}.pdf" "file://$1" >"$work/chromium.log" 2>&1 ||
    { cat "$work/chromium.log" >&2; fail "chromium could not print $1"; }
  [ -s "${1%.html}.pdf" ] || fail "no PDF of $1"
}

"$sample" html long "$work/long.html"
print_pdf "$work/long.html"
pdftotext -layout "$work/long.pdf" "$work/long.txt"
# Pages end with a form feed.
pages=$(tr -cd '\f' <"$work/long.txt" | wc -c)
[ "$pages" -ge 3 ] || fail "300 lines printed on $pages pages"
awk -v RS='\f' -v pages="$pages" '
  NR > pages { next }
  !/Simbol/ || !/Sold final/ { print "page " NR " has no column headers"; bad = 1 }
  NR < pages && /TOTAL GENERAL/ { print "page " NR " has the general total"; bad = 1 }
  NR == pages && !/TOTAL GENERAL +45\.150,00 +0,00 +0,00 +0,00 +0,00 +45\.601,50/ {
    print "the last page has no general total of 45.150,00 and 45.601,50"; bad = 1 }
  END { exit bad }' "$work/long.txt" || fail "pages of the long table"
grep -q "Cont 300 " "$work/long.txt" || fail "the last account is missing"

"$sample" html small "$work/small.html"
print_pdf "$work/small.html"
# Lines joined and blanks squeezed: the printed names may wrap in their column.
pdftotext -raw "$work/small.pdf" - | tr -s '\n ' '  ' >"$work/small.txt"
for text in 'Balanta consolidată' 'Grup Å & "Fiii" <SRL>' 'Capital "social"; <subscris> & vărsat' \
            'Furnizor Å' "Sub-furnizor 'x'" 'Director, Contabil sef, <semnatura> & stampila' \
            'TOTAL GENERAL 0,00 1.000.500,00 1.200,00 3.000,00 -50,25 25.000,50 1.149,75 28.000,50 1.149,75 1.028.500,50 0,00 1.027.350,75'; do
  grep -qF -- "$text" "$work/small.txt" || fail "the small page does not show: $text"
done
for text in 'Denumirea intreaga' 'integral' '401.1.1'; do
  if grep -qF -- "$text" "$work/small.txt"; then fail "the small page prints: $text"; fi
done
# On screen the page has them after the figures.
grep -qF '<td class="t x">401.1.1</td><td class="t x">Sub-furnizor &#39;x&#39;</td></tr>' "$work/small.html" ||
  fail "the small page has no dotted key and whole name of 401.1.1"
echo "ok: $pages pages"
