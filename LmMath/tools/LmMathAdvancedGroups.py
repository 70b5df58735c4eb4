#!/usr/bin/env python3
"""The button files of the formula dialog's advanced groups.

Each group is a list of MathML templates, written from the elements, the
named characters and the operators of MathML 3. Groups 0 to 19 are
presentation fragments, group 20 whole documents, groups 21 to 35 content
templates whose empty csymbol elements are the places a teacher fills in.

    LmMathAdvancedGroups.py <LmMath/res folder>

writes res/imgs/AdvancedMode/buttonsJson/tab<i>.json for every group and
lists every file of res/imgs and every picture the rows name in
res/LmMath.qrc. The pictures are drawn afterwards by LmMathButtonPictures
(`ninja LmMath_buttonPictures`).
"""

import json
import os
import sys

# An empty presentation place and an empty content place.
R = "<mrow></mrow>"
C = "<csymbol></csymbol>"


def mo(entity):
    return "<mrow><mo>%s</mo></mrow>" % entity


def mi(entity):
    return "<mrow><mi>%s</mi></mrow>" % entity


def apply(op, *args):
    return "<apply><%s/>%s</apply>" % (op, "".join(args))


def places(n):
    return C * n


def bvar(x=C, degree=None):
    if degree is None:
        return "<bvar>%s</bvar>" % x
    return "<bvar>%s<degree>%s</degree></bvar>" % (x, degree)


def limits(low=C, up=C):
    return "<lowlimit>%s</lowlimit><uplimit>%s</uplimit>" % (low, up)


def condition(body):
    return "<condition>%s</condition>" % body


def domain(body=C):
    return "<domainofapplication>%s</domainofapplication>" % body


# Fences an mfenced carries and the formula library reads as its own
# bracket template and writes back unchanged; "" is a side left open. The
# angle brackets (their template is read from U+2329/U+232A only) and the
# white square brackets (no template) stay fence operators.
MFENCED_FENCES = {"", "(", ")", "[", "]", "{", "}", "|", "&Verbar;",
                  "&lfloor;", "&rfloor;", "&lceil;", "&rceil;"}


def fenced(open_, close, *items, separators=None):
    """Brackets around places: an mfenced where both fences are among
    MFENCED_FENCES (the form of the base buttons), else fence operators, which
    the formula library writes back as they were read."""
    items = items or (R,)
    if open_ in MFENCED_FENCES and close in MFENCED_FENCES:
        sep = "" if separators is None else " separators = '%s'" % separators
        return "<mrow><mfenced open = '%s' close = '%s'%s>%s</mfenced></mrow>" % (
            open_, close, sep, "".join(items))
    inner = ("<mo separator = 'true'>%s</mo>" % separators).join(items) if separators else "".join(items)
    left = "<mo fence = 'true'>%s</mo>" % open_ if open_ else ""
    right = "<mo fence = 'true'>%s</mo>" % close if close else ""
    return "<mrow>%s%s%s</mrow>" % (left, inner, right)


def table(rows, cols):
    cells = "".join("<mtr>%s</mtr>" % ("<mtd>%s</mtd>" % R * cols) for _ in range(rows))
    return "<mtable>%s</mtable>" % cells


def script(kind, base, *scripts):
    return "<%s>%s%s</%s>" % (kind, base, "".join(scripts), kind)


# ---- presentation groups

RELATIONAL_AND_LOGICAL = [mo(e) for e in [
    "&ap;", "=", "&ne;", "&lt;", "&gt;", "&le;", "&ge;", "&ll;", "&gg;",
    "&equiv;", "&cong;", "&sim;", "&prop;", "&pr;", "&sc;", "&par;", "&perp;",
    "&mid;", "&not;", "&and;", "&or;", "&forall;", "&exist;", "&there4;",
    "&because;", "&vdash;"]]

SPACES = ["<mrow><mspace width = '%s'/></mrow>" % w for w in [
    "thinmathspace", "mediummathspace", "thickmathspace", "1em"]]

OPERATORS = [mo(e) for e in [
    "+", "&minus;", "&pm;", "&mp;", "&times;", "&divide;", "&sdot;", "&lowast;",
    "&compfn;", "/", "&oplus;", "&otimes;"]]

ARROWS = [mo(e) for e in [
    "&rarr;", "&larr;", "&uarr;", "&darr;", "&harr;", "&varr;", "&rArr;",
    "&lArr;", "&hArr;", "&uArr;", "&dArr;", "&nearr;", "&nwarr;", "&searr;",
    "&swarr;", "&mapsto;", "&rlarr;", "&lrarr;", "&rharu;", "&longrightarrow;"]]

SET_THEORY = [mo(e) for e in [
    "&isin;", "&notin;", "&ni;", "&sub;", "&sup;", "&sube;", "&supe;", "&nsub;",
    "&cap;", "&cup;", "&setminus;"]] + [mi("&empty;")]

SPECIAL_CONSTANTS = [mi(e) for e in [
    "&ee;", "&ii;", "&pi;", "&gamma;", "&infin;", "&aleph;", "&empty;", "NaN",
    "true", "false"]]

MISCELLANEOUS = [mo(e) for e in [
    "&part;", "&nabla;", "&ang;", "&angmsd;", "&angsph;"]] + [mi("&deg;")] + [mo(e) for e in [
    "&prime;", "&Prime;", "&tprime;", "&hellip;", "&ctdot;", "&vellip;", "&dtdot;"]] + [mi(e) for e in [
    "&hbar;", "&ell;", "&weierp;", "&image;", "&real;", "&top;"]] + [mo(e) for e in [
    "&dagger;", "&Dagger;"]] + [mi(e) for e in ["&permil;", "%", "&squ;", "&loz;"]]

# Letters whose standard names the formula library does not read are written
# as character references.
GREEK_LOWER = [mi(e) for e in [
    "&alpha;", "&beta;", "&gamma;", "&delta;", "&epsi;", "&zeta;", "&eta;", "&theta;", "&iota;",
    "&kappa;", "&lambda;", "&mu;", "&nu;", "&xi;", "&#x3BF;", "&pi;", "&rho;", "&sigma;", "&tau;",
    "&upsilon;", "&phi;", "&chi;", "&psi;", "&omega;", "&thetav;", "&sigmav;"]]

GREEK_UPPER = [mi(e) for e in [
    "&#x391;", "&#x392;", "&Gamma;", "&Delta;", "&#x395;", "&#x396;", "&#x397;", "&Theta;", "&#x399;",
    "&#x39A;", "&Lambda;", "&#x39C;", "&#x39D;", "&Xi;", "&#x39F;", "&Pi;", "&#x3A1;", "&Sigma;", "&#x3A4;",
    "&Upsilon;", "&Phi;", "&#x3A7;", "&Psi;", "&Omega;"]]


def derivative(d, order):
    """d is the differential's token: an upright d or the partial sign."""
    if order == 1:
        top = "<mrow>%s%s</mrow>" % (d, R)
        bottom = "<mrow>%s%s</mrow>" % (d, R)
    else:
        top = "<mrow><msup>%s<mn>%d</mn></msup>%s</mrow>" % (d, order, R)
        bottom = "<mrow>%s<msup>%s<mn>%d</mn></msup></mrow>" % (d, R, order)
    return "<mrow><mfrac>%s%s</mfrac></mrow>" % (top, bottom)


UPRIGHT_D = "<mi mathvariant = 'normal'>d</mi>"
PARTIAL = "<mo>&part;</mo>"

DIFFERENTIATION = [
    derivative(UPRIGHT_D, 1),
    derivative(UPRIGHT_D, 2),
    derivative(PARTIAL, 1),
    derivative(PARTIAL, 2),
    "<mrow><msup>%s<mo>&prime;</mo></msup></mrow>" % R,
]

BRACKETS = [
    fenced("(", ")"),
    fenced("[", "]"),
    fenced("{", "}"),
    fenced("&lang;", "&rang;"),
    fenced("|", "|"),
    fenced("&Verbar;", "&Verbar;"),
    fenced("&lfloor;", "&rfloor;"),
    fenced("&lceil;", "&rceil;"),
    fenced("&lobrk;", "&robrk;"),
    fenced("(", "]"),
    fenced("[", ")"),
    fenced("]", "]"),
    fenced("]", "["),
    fenced("(", ""),
    fenced("", ")"),
    fenced("[", ""),
    fenced("", "]"),
    fenced("{", ""),
    fenced("", "|"),
    fenced("&lang;", "&rang;", R, R, separators="|"),
    fenced("(", ")", R, R, separators=","),
]

FRACTIONS_AND_RADICALS = [
    "<mrow><mfrac>%s%s</mfrac></mrow>" % (R, R),
    "<mrow><mfrac bevelled = 'true'>%s%s</mfrac></mrow>" % (R, R),
    "<mrow><mfrac linethickness = '0'>%s%s</mfrac></mrow>" % (R, R),
    "<mrow><msqrt>%s</msqrt></mrow>" % R,
    "<mrow><mroot>%s%s</mroot></mrow>" % (R, R),
    "<mrow><mroot>%s<mn>3</mn></mroot></mrow>" % R,
]

SCRIPTS = [
    "<mrow>%s</mrow>" % script("msub", R, R),
    "<mrow>%s</mrow>" % script("msup", R, R),
    "<mrow>%s</mrow>" % script("msubsup", R, R, R),
    "<mrow>%s</mrow>" % script("mmultiscripts", R, "<mprescripts/>", R, R),
    "<mrow>%s</mrow>" % script("mmultiscripts", R, "<mprescripts/>", R, "<none/>"),
    "<mrow>%s</mrow>" % script("mmultiscripts", R, "<mprescripts/>", "<none/>", R),
]


def large(op, form, body=True):
    """A large operator with its limits as `form` (plain, msub, msubsup,
    munder, munderover), followed by its operand place."""
    o = "<mo>%s</mo>" % op
    if form == "plain":
        head = o
    elif form in ("msub", "munder"):
        head = script(form, o, R)
    else:
        head = script(form, o, R, R)
    return "<mrow>%s%s</mrow>" % (head, R if body else "")


SUMMATION = [large("&sum;", f) for f in ["munderover", "munder", "plain", "msubsup", "msub"]]


def integral_with_d(form):
    o = "<mo>&int;</mo>"
    head = o if form == "plain" else script(form, o, R, R)
    return "<mrow>%s%s<mo>&dd;</mo>%s</mrow>" % (head, R, R)


INTEGRALS = (
    [large("&int;", f) for f in ["plain", "msub", "msubsup", "munder", "munderover"]]
    + [integral_with_d("plain"), integral_with_d("msubsup")]
    + [large("&Int;", f) for f in ["plain", "msub", "munder"]]
    + [large("&tint;", f) for f in ["plain", "msub", "munder"]]
    + [large("&conint;", f) for f in ["plain", "msub", "msubsup", "munder"]]
    + [large("&Conint;", f) for f in ["plain", "msub"]]
    + [large("&Cconint;", f) for f in ["plain", "msub"]]
    + [large("&cwconint;", f) for f in ["plain", "msub"]]
    + [large("&awconint;", f) for f in ["plain", "msub"]]
    + [large("&qint;", "plain")]
)


def over(mark, under=False, accent=True):
    kind = "munder" if under else "mover"
    attr = (" accentunder = 'true'" if under else " accent = 'true'") if accent else ""
    return "<mrow><%s%s>%s<mo>%s</mo></%s></mrow>" % (kind, attr, R, mark, kind)


BARS = [
    over("&OverBar;"),
    over("&UnderBar;", under=True),
    over("&rarr;"),
    over("&larr;"),
    over("&harr;"),
    over("&rarr;", under=True),
    over("&larr;", under=True),
    over("&harr;", under=True),
    over("&Hat;"),
    over("&caron;"),
    over("&tilde;"),
    over("&acute;"),
    over("&grave;"),
    over("&breve;"),
    over("&dot;"),
    over("&die;"),
    over("&tdot;"),
    over("&OverBrace;", accent=False),
    over("&UnderBrace;", under=True, accent=False),
    over("&OverBracket;", accent=False),
    over("&UnderBracket;", under=True, accent=False),
    over("&OverParenthesis;", accent=False),
    over("&UnderParenthesis;", under=True, accent=False),
]


def labelled(arrow, form):
    o = "<mo>%s</mo>" % arrow
    if form == "mover":
        return "<mrow><mover>%s%s</mover></mrow>" % (o, R)
    if form == "munder":
        return "<mrow><munder>%s%s</munder></mrow>" % (o, R)
    return "<mrow><munderover>%s%s%s</munderover></mrow>" % (o, R, R)


LABELLED_ARROWS = [labelled(a, f)
                   for a in ["&rarr;", "&larr;", "&harr;", "&rArr;", "&lArr;", "&hArr;", "&rlhar;"]
                   for f in ["mover", "munder", "munderover"]]

PRODUCTS_AND_SETS = (
    [large("&prod;", f) for f in ["munderover", "munder", "plain", "msubsup"]]
    + [large("&coprod;", f) for f in ["munderover", "munder", "plain"]]
    + [large("&xcap;", f) for f in ["munderover", "munder", "plain", "msub"]]
    + [large("&xcup;", f) for f in ["munderover", "munder", "plain", "msub"]]
    + [large(e, "munder") for e in ["&xoplus;", "&bigotimes;", "&xwedge;", "&xvee;", "&xuplus;"]]
)


def matrix(rows, cols, open_=None, close=None):
    t = table(rows, cols)
    if open_ is None:
        return "<mrow>%s</mrow>" % t
    return fenced(open_, close, t)


TABLES = [
    matrix(1, 2),
    matrix(2, 1),
    matrix(2, 2),
    matrix(3, 3),
    matrix(2, 2, "(", ")"),
    matrix(2, 2, "[", "]"),
    matrix(2, 2, "|", "|"),
    matrix(3, 3, "(", ")"),
    matrix(3, 3, "[", "]"),
    matrix(3, 3, "|", "|"),
    matrix(3, 1, "(", ")"),
    matrix(3, 1, "{", ""),
    matrix(2, 2, "&Verbar;", "&Verbar;"),
]

BOXES = ["<mrow><menclose notation = '%s'>%s</menclose></mrow>" % (n, R) for n in [
    "box", "roundedbox", "circle", "left", "right", "top", "bottom",
    "updiagonalstrike", "downdiagonalstrike", "horizontalstrike", "verticalstrike",
    "longdiv"]]

TOKENS = [
    "<math display = 'block'><mtext>text</mtext></math>",
    "<math display = 'block'><ms>string</ms></math>",
]

# ---- content groups


def interval(closure):
    return "<interval closure = '%s'>%s</interval>" % (closure, places(2))


BASIC_CONTENT = [
    interval("closed"),
    interval("open"),
    interval("open-closed"),
    interval("closed-open"),
    "<apply>%s</apply>" % places(2),
    "<apply>%s</apply>" % places(3),
    "<apply>%s</apply>" % places(4),
    apply("inverse", C),
    "<apply>%s%s</apply>" % (apply("inverse", C), C),
    apply("compose", C, C),
    apply("compose", C, C, C),
    "<apply>%s%s</apply>" % (apply("compose", C, C), C),
    apply("ident", C),
    apply("domain", C),
    apply("codomain", C),
    apply("image", C),
    "<lambda>%s%s</lambda>" % (bvar(), C),
    "<lambda>%s%s%s</lambda>" % (bvar(), bvar(), C),
    "<lambda>%s%s%s</lambda>" % (bvar(), domain(), C),
    "<apply>%s%s</apply>" % (apply("inverse", apply("compose", C, C)), C),
    "<apply>%s%s</apply>" % (C, "<apply>%s</apply>" % places(2)),
]


def piece(n):
    return "".join("<piece>%s</piece>" % places(2) for _ in range(n))


PIECEWISE = [
    "<piecewise>%s</piecewise>" % piece(1),
    "<piecewise>%s</piecewise>" % piece(2),
    "<piecewise>%s</piecewise>" % piece(3),
    "<piecewise>%s</piecewise>" % piece(4),
    "<piecewise>%s<otherwise>%s</otherwise></piecewise>" % (piece(1), C),
    "<piecewise>%s<otherwise>%s</otherwise></piecewise>" % (piece(2), C),
    "<piecewise>%s<otherwise>%s</otherwise></piecewise>" % (piece(3), C),
    "<piecewise>%s<otherwise>%s</otherwise></piecewise>" % (piece(4), C),
]

ARITHMETIC = [
    apply("plus", *[C] * 2),
    apply("plus", *[C] * 3),
    apply("plus", *[C] * 4),
    apply("plus", C),
    apply("minus", C, C),
    apply("minus", C),
    apply("times", *[C] * 2),
    apply("times", *[C] * 3),
    apply("times", *[C] * 4),
    apply("divide", C, C),
    apply("divide", "<cn>1</cn>", C),
    apply("power", C, C),
    apply("power", C, "<cn>2</cn>"),
    apply("power", C, "<cn>3</cn>"),
    apply("power", C, "<cn>-1</cn>"),
    apply("root", C),
    "<apply><root/><degree>%s</degree>%s</apply>" % (C, C),
    "<apply><root/><degree><cn>3</cn></degree>%s</apply>" % C,
    apply("quotient", C, C),
    apply("rem", C, C),
    apply("factorial", C),
    apply("abs", C),
    apply("conjugate", C),
    apply("arg", C),
    apply("real", C),
    apply("imaginary", C),
    apply("floor", C),
    apply("ceiling", C),
    apply("divide", apply("plus", C, C), C),
    apply("divide", C, apply("plus", C, C)),
    apply("power", apply("plus", C, C), C),
]

ALGEBRA = [
    apply("gcd", C, C),
    apply("lcm", C, C),
]


def quantifier(op, count=1, cond=None, dom=False):
    head = "".join(bvar() for _ in range(count))
    if cond:
        head += condition(cond)
    if dom:
        head += domain()
    return "<apply><%s/>%s%s</apply>" % (op, head, C)


LOGIC = [
    apply("and", C, C),
    apply("and", C, C, C),
    apply("or", C, C),
    apply("or", C, C, C),
    apply("xor", C, C),
    apply("xor", C, C, C),
    apply("not", C),
    apply("not", apply("and", C, C)),
    apply("not", apply("or", C, C)),
    apply("implies", C, C),
    apply("implies", apply("and", C, C), C),
    apply("and", apply("implies", C, C), apply("implies", C, C)),
    quantifier("forall"),
    quantifier("forall", 2),
    quantifier("forall", cond=C),
    quantifier("forall", cond=apply("in", C, C)),
    quantifier("forall", dom=True),
    quantifier("exists"),
    quantifier("exists", 2),
    quantifier("exists", cond=C),
    quantifier("exists", cond=apply("in", C, C)),
    quantifier("exists", dom=True),
    apply("not", quantifier("exists")),
    "<apply><forall/>%s%s</apply>" % (bvar(), quantifier("exists")),
    "<apply><exists/>%s%s</apply>" % (bvar(), quantifier("forall")),
]


def extremum(op):
    return [
        apply(op, C, C),
        apply(op, C, C, C),
        apply(op, C),
        "<apply><%s/>%s%s%s</apply>" % (op, bvar(), condition(C), C),
        "<apply><%s/>%s%s%s</apply>" % (op, bvar(), domain(), C),
    ]


MAX_AND_MIN = extremum("max") + extremum("min")

SET_RELATIONS = [apply(op, C, C) for op in ["in", "notin", "subset", "prsubset", "notsubset", "notprsubset"]]

RELATIONS = (
    [apply(op, *[C] * n) for op in ["eq", "lt", "gt", "leq", "geq"] for n in (2, 3)]
    + [apply(op, C, C) for op in ["neq", "equivalent", "approx", "factorof"]]
    + SET_RELATIONS
)

CALCULUS = [
    "<apply><int/>%s%s</apply>" % (bvar(), C),
    "<apply><int/>%s%s%s</apply>" % (bvar(), limits(), C),
    "<apply><int/>%s%s%s</apply>" % (bvar(), domain(), C),
    "<apply><int/>%s<interval>%s</interval>%s</apply>" % (bvar(), places(2), C),
    "<apply><int/>%s%s%s</apply>" % (bvar(), condition(apply("in", C, C)), C),
    "<apply><int/>%s<apply><int/>%s%s</apply></apply>" % (bvar(), bvar(), C),
    "<apply><int/>%s%s<apply><int/>%s%s%s</apply></apply>" % (bvar(), limits(), bvar(), limits(), C),
    apply("int", C),
    "<apply><diff/>%s%s</apply>" % (bvar(), C),
    "<apply><diff/>%s%s</apply>" % (bvar(degree="<cn>2</cn>"), C),
    "<apply><diff/>%s%s</apply>" % (bvar(degree=C), C),
    apply("diff", C),
    "<apply><partialdiff/>%s%s</apply>" % (bvar(), C),
    "<apply><partialdiff/>%s%s</apply>" % (bvar(degree="<cn>2</cn>"), C),
    "<apply><partialdiff/>%s%s%s</apply>" % (bvar(), bvar(), C),
    "<apply><partialdiff/>%s%s<degree>%s</degree>%s</apply>" % (bvar(), bvar(), C, C),
    apply("divergence", C),
    apply("grad", C),
    apply("curl", C),
    apply("laplacian", C),
]

SETS = (
    ["<set>%s</set>" % places(n) for n in (1, 2, 3)]
    + ["<set>%s%s%s</set>" % (bvar(), condition(C), C),
       "<set>%s%s%s</set>" % (bvar(), condition(apply("in", C, C)), C),
       "<set>%s%s%s</set>" % (bvar(), domain(), C)]
    + ["<list>%s</list>" % places(n) for n in (2, 3)]
    + ["<list>%s%s%s</list>" % (bvar(), condition(C), C)]
    + [apply(op, *[C] * n) for op in ["union", "intersect", "cartesianproduct"] for n in (2, 3)]
    + ["<apply><%s/>%s%s%s</apply>" % (op, bvar(), condition(C), C) for op in ["union", "intersect"]]
    + ["<apply><%s/>%s%s</apply>" % (op, domain(), C) for op in ["union", "intersect"]]
    + [apply("setdiff", C, C), apply("card", C)]
    + SET_RELATIONS
    + [apply(op, C, C, C) for op in ["subset", "prsubset"]]
    + [apply("not", apply("in", C, C)),
       apply("eq", C, "<emptyset/>"),
       apply("neq", C, "<emptyset/>"),
       apply("eq", apply("intersect", C, C), "<emptyset/>"),
       apply("card", apply("union", C, C)),
       apply("card", apply("intersect", C, C)),
       apply("setdiff", C, apply("union", C, C)),
       apply("union", apply("setdiff", C, C), apply("setdiff", C, C))]
)

SEQUENCES = [
    "<apply><sum/>%s%s%s</apply>" % (bvar(), limits(), C),
    "<apply><sum/>%s%s%s</apply>" % (bvar(), limits(up="<infinity/>"), C),
    "<apply><sum/>%s%s%s</apply>" % (bvar(), condition(C), C),
    "<apply><product/>%s%s%s</apply>" % (bvar(), limits(), C),
    "<apply><product/>%s%s%s</apply>" % (bvar(), condition(C), C),
    "<apply><limit/>%s<lowlimit>%s</lowlimit>%s</apply>" % (bvar(), C, C),
    "<apply><limit/>%s%s%s</apply>" % (bvar(), condition(apply("tendsto", C, C)), C),
    "<apply><limit/>%s%s%s</apply>" % (bvar(), condition("<apply><tendsto type = 'above'/>%s</apply>" % places(2)), C),
    "<apply><limit/>%s%s%s</apply>" % (bvar(), condition("<apply><tendsto type = 'below'/>%s</apply>" % places(2)), C),
    apply("tendsto", C, C),
]

TRIGONOMETRIC = [apply(f, C) for f in [
    "sin", "cos", "tan", "sec", "csc", "cot", "arcsin", "arccos", "arctan", "arcsec", "arccsc", "arccot"]]

HYPERBOLIC = [apply(f, C) for f in [
    "sinh", "cosh", "tanh", "sech", "csch", "coth", "arcsinh", "arccosh", "arctanh", "arcsech", "arccsch",
    "arccoth"]]

EXPONENTIAL = [
    apply("exp", C),
    apply("ln", C),
    "<apply><log/><logbase>%s</logbase>%s</apply>" % (C, C),
]


def moment(degree, about, args):
    head = "<degree>%s</degree>" % degree
    if about:
        head += "<momentabout>%s</momentabout>" % C
    return "<apply><moment/>%s%s</apply>" % (head, args)


STATISTICS = (
    [t for op in ["mean", "sdev", "variance", "median", "mode"] for t in (apply(op, C), apply(op, C, C, C))]
    + [moment(C, False, C), moment(C, True, C), moment(C, False, places(3)), moment(C, True, places(3)),
       moment("<cn>2</cn>", True, C)]
    + ["<apply><%s/>%s%s%s</apply>" % (op, bvar(), condition(apply("in", C, C)), C) for op in ["mean", "variance"]]
)

LINEAR_ALGEBRA = [
    apply("determinant", C),
    apply("transpose", C),
    apply("selector", C, C),
    apply("vectorproduct", C, C),
    apply("scalarproduct", C, C),
    apply("outerproduct", C, C),
    "<vector>%s</vector>" % places(3),
    "<matrix>%s</matrix>" % ("<matrixrow>%s</matrixrow>" % places(2) * 2),
]

# (templates, picture size) in the order of the dialog's group buttons.
GROUPS = [
    (RELATIONAL_AND_LOGICAL, 30),
    (SPACES, 30),
    (OPERATORS, 30),
    (ARROWS, 30),
    (SET_THEORY, 30),
    (SPECIAL_CONSTANTS, 30),
    (MISCELLANEOUS, 30),
    (GREEK_LOWER, 30),
    (GREEK_UPPER, 30),
    (DIFFERENTIATION, 40),
    (BRACKETS, 30),
    (FRACTIONS_AND_RADICALS, 40),
    (SCRIPTS, 40),
    (SUMMATION, 40),
    (INTEGRALS, 40),
    (BARS, 40),
    (LABELLED_ARROWS, 40),
    (PRODUCTS_AND_SETS, 40),
    (TABLES, 40),
    (BOXES, 40),
    (TOKENS, 40),
    (BASIC_CONTENT, 40),
    (PIECEWISE, 40),
    (ARITHMETIC, 40),
    (ALGEBRA, 40),
    (LOGIC, 40),
    (MAX_AND_MIN, 40),
    (RELATIONS, 40),
    (CALCULUS, 40),
    (SETS, 40),
    (SEQUENCES, 40),
    (TRIGONOMETRIC, 40),
    (HYPERBOLIC, 40),
    (EXPONENTIAL, 40),
    (STATISTICS, 40),
    (LINEAR_ALGEBRA, 40),
]


def rows(index):
    templates, size = GROUPS[index]
    return [{
        "image": ":/math/res/imgs/AdvancedMode/tabImgs/tab%d/%d.svg" % (index, n),
        "mathml": mathml,
        "name": str(n),
        "w": size,
        "h": size,
    } for n, mathml in enumerate(templates)]


def write_qrc(res):
    """Lists every picture and button file under res/imgs, and the pictures
    the advanced rows name, drawn or not yet."""
    files = set()
    for folder, _, names in os.walk(os.path.join(res, "imgs")):
        for name in names:
            if name.endswith((".svg", ".json")):
                files.add(os.path.relpath(os.path.join(folder, name), res))
    for index in range(len(GROUPS)):
        for row in rows(index):
            files.add(row["image"][len(":/math/res/"):])
    lines = ["<RCC>", '  <qresource prefix="/math/res">']
    lines += ["    <file>%s</file>" % f for f in sorted(files)]
    lines += ["  </qresource>", "</RCC>", ""]
    with open(os.path.join(res, "LmMath.qrc"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    res = sys.argv[1]
    folder = os.path.join(res, "imgs", "AdvancedMode", "buttonsJson")
    os.makedirs(folder, exist_ok=True)
    for index in range(len(GROUPS)):
        with open(os.path.join(folder, "tab%d.json" % index), "w", encoding="utf-8") as out:
            out.write(json.dumps(rows(index), indent=1, ensure_ascii=False) + "\n")
        print("tab%d: %d" % (index, len(GROUPS[index][0])))
    write_qrc(res)


if __name__ == "__main__":
    main()
