#!/usr/bin/env python3
"""Writes the formula library's entity name table as C++ source.

The rows come from the HTML named character references that Python ships in
html.entities.html5 (the WHATWG list). Only names ending in a semicolon are
taken, less those whose character lies outside the Basic Multilingual Plane
(lscr excepted, which is kept as U+2113) and less a fixed set of names the
library never used. Every row holds one UTF-16 code unit; the library's own
choices for some names replace the standard's character.

Usage: gen_entity_table.py OUTPUT.cpp
The output depends only on this script and on html.entities, so the build is
reproducible.
"""
import html.entities
import sys

ROW_COUNT = 1943          # 1942 names and the closing null row

# Names of the standard that the library leaves out.
EXCLUDED = set("""
alefsym Alpha AMP asympeq bbrktbrk bdquo Beta Chi COPY crarr elinters epsilon
Epsilon Eta euro fjlig fltns frasl GT hearts imped infintie Iota Kappa lrm
lsaquo LT Mu notinE Nu oline omicron Omicron QUOT REG Rho rlm rsaquo sbquo
sfrown sigmaf ssmile strns Tau thetasym TRADE trpezium upsih Zeta zwj zwnj
""".split())

# Names kept although their character lies above U+FFFF.
KEPT_ABOVE_BMP = {"lscr"}

# The library's own code for these names (in place of the standard's first
# code point).
OVERRIDES = """
ac 290F; acE 29DB; angrtvb 299D; angst 212B; apE 224A; asymp 224D; barwed 22BC;
barwedge 22BC; bigodot 2299; bigoplus 2295; bigotimes 2297; bigsqcup 2294;
biguplus 228E; bsolhsub 005C; circ 005E; digamma 03DC; DoubleLongLeftArrow F579;
DoubleLongLeftRightArrow F57B; DoubleLongRightArrow F57A; dzigrarr F5A2;
easter 225B; egs 22DD; els 22DC; EmptySmallSquare 25FD; EmptyVerySmallSquare F59C;
epsiv 025B; eqslantgtr 22DD; eqslantless 22DC; FilledSmallSquare 25FE;
FilledVerySmallSquare F59B; gammad 03DC; gap 2273; gEl 22DB; gne 2269; gneq 2269;
gtrapprox 2273; gtreqqless 22DB; Hat 0302; heartsuit 2661; ic 200B;
InvisibleComma 200B; jmath 006A; lang 2329; Lang 300A; langle 2329; lap 2272;
lbbrk 3014; LeftAngleBracket 2329; LeftDoubleBracket 301A; lEg 22DA;
lessapprox 2272; lesseqqgtr 22DA; lne 2268; lneq 2268; loang F558; lobrk 301A;
longleftarrow F576; Longleftarrow F579; LongLeftArrow F576; longleftrightarrow F578;
Longleftrightarrow F57B; LongLeftRightArrow F578; longmapsto F57D;
longrightarrow F577; Longrightarrow F57A; LongRightArrow F577; lopar 3018;
lscr 2113; nedot 2260; NegativeMediumSpace 205F; NegativeThickSpace 2005;
NegativeThinSpace 2009; NegativeVeryThinSpace 200A; ngE 2271; ngeqq 2271;
ngeqslant 2271; nges 2271; nlE 2270; nleqq 2270; nleqslant 2270; nles 2270;
NoBreak FEFF; NotGreaterFullEqual 2270; NotGreaterSlantEqual 2271; notindot 22F6;
NotLessSlantEqual 2270; NotNestedGreaterGreater 24A2; NotNestedLessLess 24A1;
NotSubset 2284; NotSuperset 2285; nparsl 2225; nsubE 2288; nsubset 2284;
nsubseteqq 2288; nsupE 2289; nsupset 2285; nsupseteqq 2289; nvap 2249; nvge 2271;
nvgt 226F; nvHarr 21CE; nvlArr 21CD; nvle 2270; nvlt 226E; nvltrie 22EC;
nvrArr 21CF; nvrtrie 22ED; nvsim 2241; ohm 2126; OverBar 00AF; OverBrace FE37;
OverParenthesis FE35; parsl 2225; prap 227E; prE 2AAF; precapprox 227E;
precnapprox 22E8; prnap 22E8; race 29DA; rang 232A; Rang 300B; rangle 232A;
ratail 21A3; rbbrk 3015; RightAngleBracket 232A; RightDoubleBracket 301B;
roang F559; robrk 301B; ropar 3019; scap 227F; sce 227D; scE 227E; scnap 22E9;
ShortDownArrow 2304; ShortUpArrow 2303; star 22C6; straightepsilon 03B5;
straightphi 03C6; subE 2286; subnE 228A; subseteqq 2286; subsetneqq 228A;
succapprox 227F; SucceedsEqual 227D; succeq 227D; succnapprox 22E9; supE 2287;
suphsol 2283; supnE 228B; supseteqq 2287; supsetneqq 228B; ThickSpace 200A;
UnderBar 0332; UnderBrace FE38; UnderParenthesis FE36; Upsilon 03D2;
vangrt 22BE; varepsilon 025B; varsubsetneqq 228A; varsupsetneqq 228B;
vnsub 2284; vnsup 2285; vsubnE 228A; vsupnE 228B; xharr F578; xhArr F57B;
xlarr F576; xlArr F579; xmap F57D; xodot 2299; xoplus 2295; xotime 2297;
xrarr F577; xrArr F57A; xsqcup 2294; xuplus 228E
"""

# The stretch of the vertical bars keeps the library's historical order.
VERTICAL_STRETCH = ["verbar", "Verbar", "VerticalLine", "Vert", "VerticalBar",
                    "vert", "VerticalSeparator"]
VERTICAL_STRETCH_FIRST_ROW = 1859


def fail(message):
    sys.stderr.write("gen_entity_table.py: %s\n" % message)
    sys.exit(1)


def parse_overrides():
    result = {}
    for item in OVERRIDES.replace("\n", " ").split(";"):
        item = item.strip()
        if not item:
            continue
        name, code = item.split()
        if name in result:
            fail("override given twice: " + name)
        result[name] = int(code, 16)
    return result


def sort_key(name):
    # Case-insensitive code-unit order; where names differ only in case, the
    # lower-case letter comes first at the first differing position.
    return (name.lower(), name.swapcase())


def build_rows():
    standard = {k[:-1]: v for k, v in html.entities.html5.items() if k.endswith(";")}
    if len(standard) != 2125:
        fail("expected 2125 names with a semicolon, found %d" % len(standard))
    missing = sorted(n for n in EXCLUDED if n not in standard)
    if missing:
        fail("excluded names not in the standard: " + ", ".join(missing))
    overrides = parse_overrides()
    if len(overrides) != 176:
        fail("expected 176 code overrides, found %d" % len(overrides))
    names = []
    for name, value in standard.items():
        if name in EXCLUDED:
            continue
        if ord(value[0]) > 0xFFFF and name not in KEPT_ABOVE_BMP:
            continue
        names.append(name)
    unknown = sorted(n for n in overrides if n not in names)
    if unknown:
        fail("overrides for names not in the table: " + ", ".join(unknown))
    names.sort(key=sort_key)
    # Put the vertical-bar stretch in its historical order.
    first = names.index(VERTICAL_STRETCH[0])
    stretch = names[first:first + len(VERTICAL_STRETCH)]
    if sorted(stretch) != sorted(VERTICAL_STRETCH) or first != VERTICAL_STRETCH_FIRST_ROW:
        fail("vertical-bar stretch not where expected (row %d: %s)" % (first, stretch))
    names[first:first + len(VERTICAL_STRETCH)] = VERTICAL_STRETCH
    if len(names) + 1 != ROW_COUNT:
        fail("expected %d names, found %d" % (ROW_COUNT - 1, len(names)))
    rows = []
    for name in names:
        if name in overrides:
            code = overrides[name]
        else:
            code = ord(standard[name][0])
        if code > 0xFFFF:
            fail("code above U+FFFF for " + name)
        if not name.isascii() or not name.isalnum():
            fail("unexpected character in name " + name)
        rows.append((name, code))
    return rows


def write(path, rows):
    out = []
    out.append("// Generated by gen_entity_table.py from Python's html.entities.html5.")
    out.append("// Do not edit; edit the generator instead.")
    out.append('#include "EqEntityTable.h"')
    out.append("")
    out.append("// Row %d is the null text that closes the table." % (ROW_COUNT - 1))
    out.append("const QString entityNames[%d] = {" % ROW_COUNT)
    for name, _ in rows:
        out.append('    QStringLiteral("&%s;"),' % name)
    out.append("    QString()")
    out.append("};")
    out.append("")
    out.append("const quint16 entityCodes[%d] = {" % ROW_COUNT)
    line = "   "
    for i, (_, code) in enumerate(rows):
        line += " 0x%04X," % code
        if i % 10 == 9:
            out.append(line)
            line = "   "
    line += " 0x0000"
    out.append(line)
    out.append("};")
    out.append("")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out))


def main():
    if len(sys.argv) != 2:
        fail("usage: gen_entity_table.py OUTPUT.cpp")
    rows = build_rows()
    write(sys.argv[1], rows)


if __name__ == "__main__":
    main()
