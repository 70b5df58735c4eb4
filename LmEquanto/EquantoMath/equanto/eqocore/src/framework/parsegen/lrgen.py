#!/usr/bin/env python3
"""LALR(1) parse table generator for the formula library's table-driven parser.

Reads a grammar file (see xml.grammar) and writes a C++ source file holding the
parse table image that loadParseTable() reads, and a header that declares the
image and the terminal symbols as an enumeration. The grammar file is the one
place where the terminal numbers are given: the lexer returns the enumeration's
values, the rules name the same terminals.

A grammar file holds, one a line ("#" starts a comment):
  tokens <enum name> <prefix>       the enumeration of the terminals
  image <name>                      the name of the image array
  nonterminals <count>              nonterminals 1..count
  terminal <number> <NAME>          one terminal; numbers follow the
                                    nonterminals without gaps, the last is
                                    the end of input
  <rule number>: <left> -> <right symbols...>
                                    symbols by number or by terminal name

The image:

  bytes 0-11  "QX Dombarel" and NUL
  u16 states, u16 rules, u16 terminals, u16 nonterminals, u16 checksum
  u16 left symbol of each rule, u16 length of each rule
  action rows, one per state (state 1 first), one cell per symbol (symbol 1 first)

Symbols are numbered from 1: nonterminals first (symbol 1 is the start symbol,
the left side of rule 1), then terminals; the last terminal is end of input.
Cells: top two bits 0 accept, 1 error, 2 shift/goto, 3 reduce; low 14 bits the
argument. The only accept cell is state 1 under symbol 1.

Conflicts are resolved as yacc does: shift over reduce, and between two
reductions the rule with the lower number. The generator reports them.

Usage: lrgen.py <grammar> <output.cpp> <output.h>
"""
import sys

ACCEPT, ERROR, SHIFT, REDUCE = 0, 1, 2, 3


class Grammar:
    def __init__(self):
        self.enum = self.prefix = self.image = None
        self.nonterms = None
        self.terminals = []  # (number, name)
        self.rules = []


def read_grammar(path):
    g = Grammar()
    numbered = []
    names = {}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            if words[0] == "tokens" and len(words) == 3:
                g.enum, g.prefix = words[1], words[2]
            elif words[0] == "image" and len(words) == 2:
                g.image = words[1]
            elif words[0] == "nonterminals" and len(words) == 2:
                g.nonterms = int(words[1])
            elif words[0] == "terminal" and len(words) == 3:
                number, name = int(words[1]), words[2]
                if name in names:
                    raise SystemExit("%s:%d: terminal %s given twice" % (path, lineno, name))
                names[name] = number
                g.terminals.append((number, name))
            elif ":" in line and "->" in line:
                num, rest = line.split(":", 1)
                left, right = rest.split("->")
                numbered.append((int(num), int(left), right.split(), lineno))
            else:
                raise SystemExit("%s:%d: cannot read: %s" % (path, lineno, line))
    if not (g.enum and g.prefix and g.image and g.nonterms):
        raise SystemExit("%s: tokens, image and nonterminals must be given" % path)
    expected = list(range(g.nonterms + 1, g.nonterms + 1 + len(g.terminals)))
    if [n for n, _ in g.terminals] != expected:
        raise SystemExit("%s: terminals must be numbered %d.. in order without gaps"
                         % (path, g.nonterms + 1))
    nsym = g.nonterms + len(g.terminals)

    def symbol(word, lineno):
        value = names.get(word)
        if value is None:
            try:
                value = int(word)
            except ValueError:
                raise SystemExit("%s:%d: unknown symbol %s" % (path, lineno, word))
        if not 1 <= value <= nsym:
            raise SystemExit("%s:%d: symbol %s out of range" % (path, lineno, word))
        return value

    numbered.sort()
    for i, (num, left, right, lineno) in enumerate(numbered):
        if num != i + 1:
            raise SystemExit("%s: rules must be numbered 1..n without gaps" % path)
        if not 1 <= left <= g.nonterms:
            raise SystemExit("%s:%d: left side must be a nonterminal" % (path, lineno))
        g.rules.append((left, [symbol(w, lineno) for w in right]))
    return g


def build(nonterms, terms, rules):
    nsym = nonterms + terms
    end = nsym
    is_nt = lambda s: s <= nonterms
    by_left = {}
    for i, (l, r) in enumerate(rules):
        by_left.setdefault(l, []).append(i)

    # FIRST sets and nullability
    nullable = set()
    first = {s: set() for s in range(1, nsym + 1)}
    for t in range(nonterms + 1, nsym + 1):
        first[t].add(t)
    changed = True
    while changed:
        changed = False
        for l, r in rules:
            before = (len(first[l]), l in nullable)
            all_null = True
            for s in r:
                first[l] |= first[s]
                if s not in nullable:
                    all_null = False
                    break
            if all_null:
                nullable.add(l)
            if (len(first[l]), l in nullable) != before:
                changed = True

    def first_seq(seq, la):
        out = set()
        for s in seq:
            out |= first[s]
            if s not in nullable:
                return out
        out.add(la)
        return out

    def closure(items):
        items = set(items)
        work = list(items)
        while work:
            ri, dot, la = work.pop()
            r = rules[ri][1]
            if dot < len(r) and is_nt(r[dot]):
                for la2 in first_seq(r[dot + 1:], la):
                    for rj in by_left.get(r[dot], []):
                        it = (rj, 0, la2)
                        if it not in items:
                            items.add(it)
                            work.append(it)
        return frozenset(items)

    def goto(items, sym):
        moved = [(ri, dot + 1, la) for ri, dot, la in items
                 if dot < len(rules[ri][1]) and rules[ri][1][dot] == sym]
        return closure(moved) if moved else None

    # Canonical LR(1) states, then merged by their LR(0) cores (LALR(1)).
    start = closure([(ri, 0, end) for ri in by_left[1]])
    lr1 = [start]
    index = {start: 0}
    edges = {}
    i = 0
    while i < len(lr1):
        st = lr1[i]
        for sym in range(2, nsym + 1):  # symbol 1 out of state 1 is accept
            g = goto(st, sym)
            if g is None:
                continue
            if g not in index:
                index[g] = len(lr1)
                lr1.append(g)
            edges[(i, sym)] = index[g]
        i += 1

    core = lambda st: frozenset((ri, dot) for ri, dot, _ in st)
    # Number merged states breadth-first from state 1, symbols in ascending order,
    # so that state numbers do not depend on set iteration order.
    core_of = [core(st) for st in lr1]
    merged_items = {}
    for k, st in enumerate(lr1):
        merged_items.setdefault(core_of[k], set()).update(st)
    core_edges = {}
    for (k, sym), t in edges.items():
        core_edges[(core_of[k], sym)] = core_of[t]
    order = [core_of[0]]
    number = {core_of[0]: 1}
    q = 0
    while q < len(order):
        c = order[q]
        for sym in range(1, nsym + 1):
            t = core_edges.get((c, sym))
            if t is not None and t not in number:
                number[t] = len(order) + 1
                order.append(t)
        q += 1

    rows = []
    conflicts = []
    for c in order:
        row = [ERROR << 14] * nsym
        kind = [None] * nsym
        s = number[c]
        for sym in range(1, nsym + 1):
            t = core_edges.get((c, sym))
            if t is not None:
                row[sym - 1] = (SHIFT << 14) | number[t]
                kind[sym - 1] = ("shift", number[t])
        if s == 1:
            row[0] = ACCEPT << 14
            kind[0] = ("accept", 0)
        for ri, dot, la in sorted(merged_items[c]):
            if dot != len(rules[ri][1]):
                continue
            col = la - 1
            rule = ri + 1
            prev = kind[col]
            if prev is None:
                row[col] = (REDUCE << 14) | rule
                kind[col] = ("reduce", rule)
            elif prev[0] == "shift":
                conflicts.append("state %d symbol %d: shift/reduce %d -> shift" % (s, la, rule))
            elif prev[0] == "reduce" and prev[1] != rule:
                keep = min(prev[1], rule)
                conflicts.append("state %d symbol %d: reduce %d/reduce %d -> %d" % (s, la, prev[1], rule, keep))
                row[col] = (REDUCE << 14) | keep
                kind[col] = ("reduce", keep)
        rows.append(row)
    return rows, conflicts


def image_words(nonterms, terms, rules, rows):
    cells = [c for row in rows for c in row]
    checksum = sum(cells) & 0xFFFF
    words = [len(rows), len(rules), terms, nonterms, checksum]
    words += [l for l, _ in rules]
    words += [len(r) for _, r in rules]
    words += cells
    return words, checksum


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    path, out, header = sys.argv[1:]
    g = read_grammar(path)
    nonterms, terms, rules, name = g.nonterms, len(g.terminals), g.rules, g.image
    rows, conflicts = build(nonterms, terms, rules)
    words, checksum = image_words(nonterms, terms, rules, rows)
    sig = list(b"QX Dombarel\0")

    def to_bytes(little):
        b = list(sig)
        for w in words:
            lo, hi = w & 0xFF, w >> 8
            b += [lo, hi] if little else [hi, lo]
        return b

    def fmt(bs):
        lines = []
        for i in range(0, len(bs), 16):
            lines.append("    " + ", ".join("0x%02x" % x for x in bs[i:i + 16]) + ",")
        return "\n".join(lines)

    grammar_name = path.replace("\\", "/").split("/")[-1]
    header_name = header.replace("\\", "/").split("/")[-1]
    guard = header_name.upper().replace(".", "_")
    le, be = to_bytes(True), to_bytes(False)
    with open(header, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by parsegen/lrgen.py from parsegen/%s; do not edit.\n" % grammar_name)
        f.write("#ifndef %s\n#define %s\n\n" % (guard, guard))
        f.write('#include "EquantoGlobal.h"\n\n#include <cstddef>\n\n')
        f.write("// Terminal symbols: the lexeme kinds the lexer returns; the last one is\n"
                "// the end of input.\n")
        f.write("enum %s {\n" % g.enum)
        f.write(",\n".join("    %s%s = %d" % (g.prefix, n, v) for v, n in g.terminals))
        f.write("\n};\n\n")
        f.write("// LALR(1) image: %d states, %d rules, %d terminals, %d nonterminals.\n"
                % (len(rows), len(rules), terms, nonterms))
        f.write("EQUANTO_EXPORT extern const unsigned char %s[];\n" % name)
        f.write("EQUANTO_EXPORT extern const std::size_t %sSize;\n\n" % name)
        f.write("#endif // %s\n" % guard)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write("// Generated by parsegen/lrgen.py from parsegen/%s; do not edit.\n" % grammar_name)
        f.write("// LALR(1): %d states, %d rules, %d terminals, %d nonterminals, checksum %d.\n"
                % (len(rows), len(rules), terms, nonterms, checksum))
        for c in conflicts:
            f.write("// resolved: %s\n" % c)
        f.write('#include "%s"\n\n#include <QtGlobal>\n\n' % header_name)
        f.write("alignas(2) const unsigned char %s[] = {\n" % name)
        f.write("#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN\n%s\n#else\n%s\n#endif\n};\n" % (fmt(le), fmt(be)))
        f.write("const std::size_t %sSize = sizeof(%s);\n" % (name, name))


if __name__ == "__main__":
    main()
