#!/usr/bin/env python3
"""Writes the button description files of the symbol toolbars (01 to 09) and
the text buttons of the hidden toolbar (00).

Every text button inserts one character. Which characters stand on which
toolbar is the list below; everything else comes from data:
- the character of an entity name from the library's entity table (the rows
  gen_entity_table.py builds);
- the button identifier from the library's operator dictionary, where a row
  for the operator text names one; otherwise the entity name, or a name made
  from the character's Unicode name where the table has no entity for it;
- the button's name from the character names of the Unicode Character
  Database (Debian's unicode-data, /usr/share/unicode/UnicodeData.txt);
- the hidden toolbar's text buttons: every button identifier of the operator
  dictionary that no visible toolbar carries and that is not a big-operator
  template (sums, products, integrals, unions and intersections with limits)
  or a formula button of the hand-written files (whose identifiers no text
  button takes).

The content toolbars carry text buttons too: the symbols that content input
reads as content elements (the library's table of presentation buttons used
in content input names them by identifier: "@integers" stands for the
integers element, "&" for and, and so on), the constants and sets of the
content elements, and the operator and fence symbols of a toolbar's subject
that have no element of their own (the set and linear-algebra symbols, kept
as written). CONTENT_TEXT below lists them per file, each with the
identifier that content input knows, else the identifier the symbol has
elsewhere in the set; their names come from the Unicode character names as
above.

Usage: gen_text_buttons.py FOLDER
Writes 01-*.xml to 09-*.xml into FOLDER and rewrites the generated part of
00-hidden.xml and of the content toolbars of CONTENT_TEXT (between their two
marker comments). Files are UTF-8 with CR LF.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "EquantoMath", "equanto", "eqocore", "src")
sys.path.insert(0, os.path.join(SRC, "tables"))
import gen_entity_table  # noqa: E402

UNICODE_DATA = "/usr/share/unicode/UnicodeData.txt"
BEGIN_MARK = "<!-- generated text buttons: begin -->"
END_MARK = "<!-- generated text buttons: end -->"

# Toolbar files: (file, id, name, caption, base group, base name, columns,
# style of its buttons, entries). An entry is the MathML text of the symbol:
# "&name;" for an entity of the table, "U+XXXX" for a character without one,
# or the character itself.
GREEK_SMALL = ["U+%04X" % c for c in range(0x03B1, 0x03CA) if c != 0x03C2] + ["U+03D1", "U+03D5"]
GREEK_CAPITAL = ["U+%04X" % c for c in range(0x0391, 0x03AA) if c != 0x03A2]

TOOLBARS = [
    ("01-rel_logic.xml", "@t@Logics@", "Relational and logical symbols", "Relations and Logic", "base", "基本符号", 7, "op",
     "&lt; &gt; &le; &ge; &ne; &equiv; &approx; &sim; &cong; &prop; &Lt; &Gt; &pr; &sc; &perp; &parallel; "
     "&and; &or; &not; &rArr; &hArr; &forall; &exist; &there4; &because; &asymp;"),
    ("02-spaces.xml", "@t@Space@", "Spaces templates", "Spaces", None, None, 4, "op",
     "&thinsp; &MediumSpace; &ThickSpace; &emsp;"),
    ("03-op.xml", "@t@Operator@", "Operator symbols", "Operators", "base", "基本符号", 6, "op",
     "+ &minus; &pm; &mp; &times; &divide; &sdot; &compfn; &oplus; &ominus; &otimes; &lowast;"),
    ("04-arrow.xml", "@t@Arrow@", "Arrow symbols", "Arrows", "base", "基本符号", 5, "op",
     "&rarr; &larr; &harr; &uarr; &darr; &varr; &rArr; &lArr; &uArr; &dArr; &map; &rlarr; &lrarr; "
     "&rharu; &lhard; &nearr; &searr; &xrarr; &xlarr; &xharr;"),
    ("05-set.xml", "@t@Set@", "Set theory symbols", "Sets", None, None, 6, "op",
     "&isin; &notin; &ni; &sub; &sup; &sube; &supe; &nsub; &cap; &cup; &empty; &setminus;"),
    ("06-constants.xml", "@t@Const@", "Special constants", "Constants", "base", "基本符号", 5, "variable",
     "&pi; &infin; &ExponentialE; &ImaginaryI; &planck; &aleph; &Nopf; &Zopf; &Qopf; &Ropf;"),
    ("07-misc.xml", "@t@Misc@", "Miscellaneous symbols", "Miscellaneous", None, None, 5, "op",
     "&part; &nabla; &deg; &prime; &Prime; &ang; &angmsd; &utri; &square; &ell; &hellip; &ctdot; &vellip; "
     "&dtdot; &dagger; &Dagger; &star; &loz; &mid; &nmid; &top; &bot; &micro; &permil; &Copf;"),
    ("08-greek_l.xml", "@t@GreekLo@", "Greek characters (lowercase)", "Greek Lowercase", None, None, 7, "variable",
     " ".join(GREEK_SMALL)),
    ("09-greek_u.xml", "@t@GreekUp@", "Greek characters (uppercase)", "Greek Uppercase", None, None, 6, "variable",
     " ".join(GREEK_CAPITAL)),
]

# Text buttons of the content toolbars: (file, [(identifier, entry, element,
# style)]), entries as in TOOLBARS. An identifier that several toolbars carry
# (as "pi" does) finds the first; every copy inserts the same symbol. Where a
# character has several entity names, the one the operator dictionary lists
# is taken, so that the operator written keeps its dictionary spacing when it
# is read again.
CONTENT_TEXT = [
    ("22-cm-basic.xml", [
        ("lambda", "&lambda;", "mi", "variable"),
        ("@assign", "&Assign;", "mo", "op"),
        ("@arrow_r", "&rarr;", "mo", "op"),
        ("map", "&map;", "mo", "op"),
        ("compfn", "&compfn;", "mo", "op"),
        ("!=", "&ne;", "mo", "op"),
        ("<=", "&le;", "mo", "op"),
        (">=", "&ge;", "mo", "op"),
    ]),
    ("24-cm-arithmetic.xml", [
        ("@plus", "+", "mo", "op"),
        ("@minus", "&minus;", "mo", "op"),
        ("@times", "&times;", "mo", "op"),
        ("@divide", "&divide;", "mo", "op"),
        ("real", "&Re;", "mo", "op"),
        ("imag", "&Im;", "mo", "op"),
        ("@exponentiale", "&ExponentialE;", "mi", "variable"),
        ("@imaginaryi", "&ImaginaryI;", "mi", "variable"),
    ]),
    ("26-cm-logic.xml", [
        ("&", "&and;", "mo", "op"),
        ("|", "&or;", "mo", "op"),
        ("!", "&not;", "mo", "op"),
        ("@darrow_r", "&Implies;", "mo", "op"),
        ("@forall", "&forall;", "mo", "op"),
        ("@exist", "&exist;", "mo", "op"),
        ("@identical", "&equiv;", "mo", "op"),
    ]),
    ("29-cm-calculus.xml", [
        ("@gradient", "&Del;", "mo", "op"),
        ("@infinity", "&infin;", "mi", "variable"),
    ]),
    ("30-cm-set.xml", [
        ("@in", "&isin;", "mo", "op"),
        ("@not_in", "&notin;", "mo", "op"),
        ("@set_in_eq", "&subE;", "mo", "op"),
        ("@set_in", "&sub;", "mo", "op"),
        ("@smul", "&cap;", "mo", "op"),
        ("@set_empty", "&empty;", "mi", "variable"),
        ("@naturals", "&Nopf;", "mi", "variable"),
        ("@integers", "&Zopf;", "mi", "variable"),
        ("@rationals", "&Qopf;", "mi", "variable"),
        ("@reals", "&Ropf;", "mi", "variable"),
        ("@complexes", "&Copf;", "mi", "variable"),
        ("@set_not_in", "&nsub;", "mo", "op"),
        ("@sadd", "&cup;", "mo", "op"),
        ("@set_in_inv", "&sup;", "mo", "op"),
        ("@set_in_eq_inv", "&supE;", "mo", "op"),
    ]),
    ("36-cm-la.xml", [
        ("@center_dot", "&sdot;", "mo", "op"),
        ("@circle_times", "&otimes;", "mo", "op"),
        ("@circle_plus", "&oplus;", "mo", "op"),
        ("Cross", "&Cross;", "mo", "op"),
        ("@transpose", "&intcal;", "mo", "op"),
        ("dagger", "&dagger;", "mo", "op"),
        ("@lang", "&langle;", "mo", "op"),
        ("@rang", "&rangle;", "mo", "op"),
        ("text ||", "&Verbar;", "mo", "op"),
    ]),
]

# Identifiers of the operator dictionary that belong to template buttons.
TEMPLATE_ID = re.compile(r"integral|@sum|@product|@coproduct|@union_|@intersection_")

ROW = re.compile(r'SymbolRecord\((QStringLiteral\("((?:[^"\\]|\\.)*)"\)|QString\(\)), (\d+), \d+, \d+, \d+, \d+, \d+, '
                 r'\d+, [-0-9.e]+, [-0-9.e]+, (QStringLiteral\("((?:[^"\\]|\\.)*)"\)|QString\(\))')


def fail(message):
    sys.stderr.write("gen_text_buttons.py: %s\n" % message)
    sys.exit(1)


def unescape(text):
    return text.replace('\\"', '"').replace("\\\\", "\\")


def operator_rows():
    path = os.path.join(SRC, "tables", "EqOperatorDictionary.cpp")
    rows = []
    with open(path, encoding="utf-8") as f:
        for m in ROW.finditer(f.read()):
            rows.append((unescape(m.group(2) or ""), int(m.group(3)), unescape(m.group(5) or "")))
    if len(rows) != 555:
        fail("expected 555 operator dictionary rows, found %d" % len(rows))
    return rows


def unicode_names():
    names = {}
    with open(UNICODE_DATA, encoding="ascii") as f:
        for line in f:
            fields = line.split(";")
            names[int(fields[0], 16)] = fields[1]
    return names


def formula_ids(folder):
    ids = set()
    for name in os.listdir(folder):
        if name.endswith(".xml"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                text = f.read()
            for m in re.finditer(r"<button\b[^>]*>", text):
                if 'type="formula"' in m.group(0) or "type=" not in m.group(0):
                    idm = re.search(r'\bid="([^"]*)"', m.group(0))
                    if idm:
                        ids.add(idm.group(1).replace("&lt;", "<").replace("&gt;", ">").replace("&amp;", "&"))
    return ids


def xml_attr(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def mathml_text(text):
    # Entity references stay as written; the XML reader keeps them.
    if len(text) > 2 and text.startswith("&") and text.endswith(";"):
        return text
    return xml_attr(text)


def caption_of(code, names):
    name = names.get(code)
    if not name:
        fail("no Unicode name for U+%04X" % code)
    return name[0] + name[1:].lower()


def id_from_unicode(code, names):
    # "GREEK CAPITAL LETTER ALPHA" -> "Alpha", "GREEK SMALL LETTER ALPHA" -> "alpha"
    words = names[code].split()
    last = words[-1].lower()
    if "CAPITAL" in words:
        return last.capitalize()
    if "SYMBOL" in words:
        return last + "_symbol"
    return last


class Builder:
    def __init__(self, folder):
        self.folder = folder
        self.entities = {"&%s;" % n: c for n, c, _ in gen_entity_table.build_rows()}
        self.by_code = {}
        for n, c, _ in gen_entity_table.build_rows():
            self.by_code.setdefault(c, "&%s;" % n)
        self.dictionary = operator_rows()
        self.names = unicode_names()
        self.used_ids = set()
        # Identifiers of formula buttons stay theirs: a text button of the
        # same identifier on an earlier toolbar would be found first.
        self.formula_ids = formula_ids(folder)

    def dictionary_row(self, text):
        for row in self.dictionary:
            if row[0] == text:
                return row
        return None

    def button(self, entry, style):
        if entry.startswith("U+"):
            code = int(entry[2:], 16)
            text = self.by_code.get(code, chr(code))
        elif entry.startswith("&"):
            if entry not in self.entities:
                fail("entity %s is not in the entity table" % entry)
            text = entry
            code = self.entities[entry]
        else:
            text = entry
            code = ord(entry)
        row = self.dictionary_row(text)
        if row and row[2] and row[2] not in self.used_ids and row[2] not in self.formula_ids:
            ident = row[2]
        elif text.startswith("&"):
            ident = text[1:-1]
        else:
            ident = id_from_unicode(code, self.names) if code > 0x7F else text
        self.used_ids.add(ident)
        element = "mo" if row else "mi"
        return self.render(ident, caption_of(code, self.names), code, text, element, style)

    @staticmethod
    def render(ident, name, code, text, element, style):
        return ('  <button id="%s" type="text" name="%s" value="&amp;#x%04X;" style="%s">\n'
                '    <mathml value="%s" type="%s"/>\n'
                '  </button>' % (xml_attr(ident), xml_attr(name), code, style, mathml_text(text), element))

    def toolbar_file(self, spec):
        file_name, ident, name, caption, base_group, base_name, columns, style, entries = spec
        attrs = 'id="%s" group="Presentation" name="%s" caption="%s"' % (ident, name, caption)
        if base_group:
            attrs += ' base_group="%s" base_name="%s"' % (base_group, base_name)
        attrs += ' columns="%d"' % columns
        buttons = [self.button(e, style) for e in entries.split()]
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 "<!--",
                 "  Button descriptions of the toolbar \"%s\" (%d text buttons)." % (caption, len(buttons)),
                 "  Generated by LmEquanto/tools/gen_text_buttons.py from the formula library's",
                 "  operator dictionary and entity table and the Unicode character names.",
                 "  Do not edit; edit the generator instead.",
                 "-->",
                 "<toolbar %s>" % attrs] + buttons + ["</toolbar>", ""]
        write(os.path.join(self.folder, file_name), "\n".join(lines))
        return len(buttons)

    def hidden_buttons(self, exclude):
        out = []
        for text, _form, ident in self.dictionary:
            if not ident or ident in self.used_ids or ident in exclude or TEMPLATE_ID.search(ident):
                continue
            self.used_ids.add(ident)
            if text.startswith("&"):
                if text not in self.entities:
                    continue
                code = self.entities[text]
            elif len(text) == 1:
                code = ord(text)
            else:
                continue  # texts of several characters insert no single character
            out.append(self.render(ident, caption_of(code, self.names), code, text, "mo", "op"))
        return out


    def content_text_buttons(self, entries):
        out = []
        for ident, entry, element, style in entries:
            if entry not in self.entities and not (len(entry) == 1 and ord(entry) < 0x80):
                fail("entity %s is not in the entity table" % entry)
            code = self.entities[entry] if entry.startswith("&") else ord(entry)
            out.append(self.render(ident, caption_of(code, self.names), code, entry, element, style))
        return out


def replace_marked(path, buttons):
    with open(path, encoding="utf-8") as f:
        text = f.read().replace("\r\n", "\n")
    begin = text.find(BEGIN_MARK)
    end = text.find(END_MARK)
    if begin < 0 or end < begin:
        # First run on this file: the generated part goes last in the toolbar.
        close = text.rfind("</toolbar>")
        if close < 0:
            fail("%s has no toolbar" % path)
        text = text[:close] + "  " + BEGIN_MARK + "\n  " + END_MARK + "\n" + text[close:]
        begin = text.find(BEGIN_MARK)
        end = text.find(END_MARK)
    text = text[:begin + len(BEGIN_MARK)] + "\n" + "\n".join(buttons) + "\n  " + text[end:]
    write(path, text)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        fail("usage: gen_text_buttons.py FOLDER")
    folder = sys.argv[1]
    builder = Builder(folder)
    for spec in TOOLBARS:
        count = builder.toolbar_file(spec)
        print("%s: %d text buttons" % (spec[0], count))
    hidden_path = os.path.join(folder, "00-hidden.xml")
    with open(hidden_path, encoding="utf-8") as f:
        hidden = f.read().replace("\r\n", "\n")
    begin = hidden.find(BEGIN_MARK)
    end = hidden.find(END_MARK)
    if begin < 0 or end < begin:
        fail("00-hidden.xml lacks the marker comments")
    buttons = builder.hidden_buttons(builder.formula_ids)
    hidden = hidden[:begin + len(BEGIN_MARK)] + "\n" + "\n".join(buttons) + "\n  " + hidden[end:]
    write(hidden_path, hidden)
    print("00-hidden.xml: %d text buttons" % len(buttons))
    # After the hidden toolbar, whose choice the identifiers below must not
    # change.
    for file_name, entries in CONTENT_TEXT:
        buttons = builder.content_text_buttons(entries)
        replace_marked(os.path.join(folder, file_name), buttons)
        print("%s: %d text buttons" % (file_name, len(buttons)))


if __name__ == "__main__":
    main()
