#!/usr/bin/env python3
"""Writes the list of the formula buttons' names that lupdate reads.

The screens show a button's name (the name attribute of <button> in the
description files eqocore/xml-button/*.xml) through Qt's translation in the
context "EquantoButtons"; the translations are in windows/lmequanto_<LANG>.ts.
lupdate only sees texts in sources, so this script writes every distinct name,
in the order of the files, as QT_TRANSLATE_NOOP into
windows/EquantoButtonNames.cpp: lupdate over the windows folder keeps their
translations and adds a new button's name as unfinished.

After adding or renaming buttons: run this script, then the target
lm_update_translations_LmEquanto, and translate the new entries.

Usage: gen_button_names.py
"""
import glob
import html
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
EQUANTO = os.path.join(HERE, "..", "EquantoMath", "equanto")
BUTTONS = os.path.join(EQUANTO, "eqocore", "xml-button")
OUTPUT = os.path.join(EQUANTO, "windows", "EquantoButtonNames.cpp")

HEADER = """\
// The names of the formula library's buttons, here for lupdate: the screens
// translate a button's name in the context "EquantoButtons"
// (equantoButtonTitle()), and lupdate keeps only the texts it sees in the
// sources. Written by LmEquanto/tools/gen_button_names.py from the button
// description files; do not edit by hand.

#include <QtCore/QtGlobal>

namespace {

[[maybe_unused]] const char *const kButtonNames[] = {
"""

FOOTER = """\
};

} // namespace
"""


def button_names():
    names = []
    seen = set()
    for path in sorted(glob.glob(os.path.join(BUTTONS, "*.xml"))):
        with open(path, encoding="utf-8") as f:
            text = re.sub(r"<!--.*?-->", "", f.read(), flags=re.S)
        for match in re.finditer(r"<button\b[^>]*?\sname=\"([^\"]*)\"", text):
            name = html.unescape(match.group(1))
            if name and name not in seen:
                seen.add(name)
                names.append(name)
    return names


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    names = button_names()
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER)
        for name in names:
            f.write('    QT_TRANSLATE_NOOP("EquantoButtons", %s),\n' % c_string(name))
        f.write(FOOTER)
    print("%s: %d names" % (os.path.relpath(OUTPUT), len(names)))


if __name__ == "__main__":
    main()
