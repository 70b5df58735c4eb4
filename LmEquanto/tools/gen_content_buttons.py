#!/usr/bin/env python3
"""Writes the regular content templates of the template toolbars.

A regular template applies one content element of the library's element list
(the element names of NameIndexTable.cpp) to empty operands: an operator of
arity n becomes <apply><op/> followed by its qualifiers (each holding one
empty identifier) and n empty identifiers; arity 0 is the element alone (a
constant). A binary operator takes the nodes beside the caret as operands
("eatleftop"). The table below gives, per toolbar file, the rows
(button id, element, arity, qualifiers, name). A qualifier written
"name:value" holds the given element instead of an empty slot ("uplimit:inf"
is an upper limit at infinity, see FIXED). A row may carry a sixth field, the
template's body written out (nested applications, constructors of a fixed
size, qualifiers with a fixed content); the helpers below build those bodies
from the same element names, so they are checked alike. Everything else in
those files (tokens, questions, constructors that ask, piecewise
declarations, semantics) is written by hand outside the two marker comments.

Usage: gen_content_buttons.py FOLDER
Rewrites the part between the markers of every file named below. Files are
UTF-8 with CR LF line ends.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = os.path.join(HERE, "..", "EquantoMath", "equanto", "eqocore", "src", "framework", "NameIndexTable.cpp")
BEGIN_MARK = "<!-- generated content templates: begin -->"
END_MARK = "<!-- generated content templates: end -->"

TRIG = ["sin", "cos", "tan", "sec", "csc", "cot"]
HYP = ["sinh", "cosh", "tanh", "sech", "csch", "coth"]
ARC_TRIG = ["arcsin", "arccos", "arctan", "arcsec", "arccsc", "arccot"]
ARC_HYP = ["arcsinh", "arccosh", "arctanh", "arcsech", "arccsch", "arccoth"]

FULL_NAMES = {
    "sin": "Sine", "cos": "Cosine", "tan": "Tangent", "sec": "Secant", "csc": "Cosecant", "cot": "Cotangent",
}


# Bodies of the written-out templates. S is an empty slot.
S = "<ci></ci>"


def ap(head, *parts):
    """An application of the element named head."""
    return "<apply><%s/>%s</apply>" % (head, "".join(parts))


def call(function, *args):
    """An application whose head is itself an expression (a composite or a derivative)."""
    return "<apply>%s%s</apply>" % (function, "".join(args))


def q(name, *inner):
    """A qualifier or constructor holding the given parts (one slot when none)."""
    return "<%s>%s</%s>" % (name, "".join(inner) if inner else S, name)


def cn(value):
    return "<cn>%s</cn>" % value


def const(name):
    return "<%s/>" % name


INF = const("infinity")
MINUS_INF = ap("minus", INF)

# Fixed contents of "name:value" qualifiers.
FIXED = {"inf": INF, "-inf": MINUS_INF, "naturals": const("naturalnumbers"), "0": cn(0), "2": cn(2), "3": cn(3)}


def iterated(op, quals, depth):
    """depth nested applications of op, each with its own qualifiers, around one slot."""
    body = S
    for _ in range(depth):
        body = ap(op, *([qual(x) for x in quals.split()] + [body]))
    return body


def tendsto_typed(kind):
    return '<apply><tendsto type="%s"/>%s%s</apply>' % (kind, S, S)


def matrix(rows, columns):
    return q("matrix", *[q("matrixrow", *[S] * columns) for _ in range(rows)])


def power_of(fn, exponent):
    return ap("power", ap(fn, S), cn(exponent))


def qual(spec):
    # "bvar/degree": a bound variable holding its degree; "bvar/degree:2" one
    # of a fixed degree; "lowlimit:inf" a qualifier with a fixed content.
    name, _, value = spec.partition(":")
    if name == "bvar/degree":
        degree = FIXED[value] if value else S
        return "<bvar>%s<degree>%s</degree></bvar>" % (S, degree)
    if value:
        return "<%s>%s</%s>" % (name, FIXED[value], name)
    if name == "interval":
        return "<interval>%s%s</interval>" % (S, S)
    return "<%s>%s</%s>" % (name, S, name)


def fn_rows(names, suffix):
    rows = []
    for n in names:
        rows.append(("@%s_apply" % n, n, 1, "", "%s%s" % (n, suffix)))
    return rows


def square_rows(names):
    # The square of a function's value, sin^2 x: written as a power of the
    # application.
    return [("@%s_square" % n, n, 1, "", "%s squared" % n, power_of(n, 2)) for n in names]



def inverse_rows(names):
    # The inverse function written as such, sin^-1 x, beside the arc
    # functions: the inverse of the function element, applied.
    return [("@%s_inverse" % n, n, 1, "", "inverse of %s" % n, call(ap("inverse", const(n)), S)) for n in names]


# (file, rows); a row is (id, element, arity, qualifiers, name[, body])
TABLE = [
    ("00-hidden.xml", [
        ("@cm_nop2", "nop", 2, "", "Empty operator"),
        ("@cm_plus1", "plus", 1, "", "Unary plus"),
        ("@cm_minus1", "minus", 1, "", "Unary minus"),
    ]),
    ("10-primes.xml", [
        ("@cm_diff1", "diff", 1, "bvar", "Derivative"),
        ("@cm_diff1_degree1", "diff", 1, "", "First derivative of a function"),
        ("@cm_diff2_degree", "diff", 1, "bvar/degree", "Derivative of a higher order"),
        ("@cm_partialdiff1", "partialdiff", 1, "bvar", "Partial derivative"),
        ("@cm_partialdiff2_degree", "partialdiff", 1, "bvar/degree", "Partial derivative of a higher order"),
    ]),
    ("14-summation.xml", [
        ("@cm_sum_limits", "sum", 1, "bvar lowlimit uplimit", "Sum with limits"),
        ("@cm_sum_bvar", "sum", 1, "bvar", "Sum over a variable"),
        ("@cm_sum_condition", "sum", 1, "bvar condition", "Sum under a condition"),
        ("@cm_sum_domain", "sum", 1, "bvar domainofapplication", "Sum over a domain"),
        ("@cm_sum", "sum", 1, "", "Sum"),
    ]),
    ("15-integral.xml", [
        ("@cm_int_indefinite", "int", 1, "bvar", "Indefinite integral"),
        ("@cm_int_limits", "int", 1, "bvar lowlimit uplimit", "Definite integral"),
        ("@cm_int_interval", "int", 1, "bvar interval", "Integral over an interval"),
        ("@cm_int_condition", "int", 1, "bvar condition", "Integral under a condition"),
        ("@cm_int_domain", "int", 1, "bvar domainofapplication", "Integral over a domain"),
        ("@cm_int_function", "int", 1, "", "Integral of a function"),
        ("@cm_int_function_domain", "int", 1, "domainofapplication", "Integral of a function over a domain"),
        ("@cm_int_function_interval", "int", 1, "interval", "Integral of a function over an interval"),
        ("@cm_int2_indefinite", "int", 1, "bvar bvar", "Double indefinite integral"),
        ("@cm_int2_domain", "int", 1, "bvar bvar domainofapplication", "Double integral over a domain"),
        ("@cm_int2_condition", "int", 1, "bvar bvar condition", "Double integral under a condition"),
        ("@cm_int3_indefinite", "int", 1, "bvar bvar bvar", "Triple indefinite integral"),
        ("@cm_int3_domain", "int", 1, "bvar bvar bvar domainofapplication", "Triple integral over a domain"),
        ("@cm_int3_condition", "int", 1, "bvar bvar bvar condition", "Triple integral under a condition"),
        ("@cm_int2_limits", "int", 1, "", "Double integral with limits", iterated("int", "bvar lowlimit uplimit", 2)),
        ("@cm_int3_limits", "int", 1, "", "Triple integral with limits", iterated("int", "bvar lowlimit uplimit", 3)),
        ("@cm_int2_interval", "int", 1, "", "Double integral over intervals", iterated("int", "bvar interval", 2)),
        ("@cm_int_to_infinity", "int", 1, "bvar lowlimit uplimit:inf", "Integral to infinity"),
        ("@cm_int_from_minus_infinity", "int", 1, "bvar lowlimit:-inf uplimit", "Integral from minus infinity"),
        ("@cm_int_infinite", "int", 1, "bvar lowlimit:-inf uplimit:inf", "Integral over the whole real line"),
        ("@cm_int3_interval", "int", 1, "", "Triple integral over intervals", iterated("int", "bvar interval", 3)),
        ("@cm_int_from_zero", "int", 1, "bvar lowlimit:0 uplimit", "Integral from zero"),
        ("@cm_int_zero_to_infinity", "int", 1, "bvar lowlimit:0 uplimit:inf", "Integral from zero to infinity"),
        ("@cm_int_area_between", "int", 1, "", "Area between two curves",
         ap("int", qual("bvar"), qual("lowlimit"), qual("uplimit"), ap("minus", S, S))),
        ("@cm_int_abs", "int", 1, "", "Integral of an absolute value",
         ap("int", qual("bvar"), qual("lowlimit"), qual("uplimit"), ap("abs", S))),
        ("@cm_int_volume_of_revolution", "int", 1, "", "Volume of a solid of revolution",
         ap("times", const("pi"), ap("int", qual("bvar"), qual("lowlimit"), qual("uplimit"), ap("power", S, cn(2))))),
    ]),
    ("18-product.xml", [
        ("@cm_product_limits", "product", 1, "bvar lowlimit uplimit", "Product with limits"),
        ("@cm_product_bvar", "product", 1, "bvar", "Product over a variable"),
        ("@cm_product_condition", "product", 1, "bvar condition", "Product under a condition"),
        ("@cm_product_domain", "product", 1, "bvar domainofapplication", "Product over a domain"),
        ("@cm_product", "product", 1, "", "Product"),
        ("@cm_union_limits", "union", 1, "bvar lowlimit uplimit", "Union with limits"),
        ("@cm_union_condition", "union", 1, "bvar condition", "Union under a condition"),
        ("@cm_union_domain", "union", 1, "bvar domainofapplication", "Union over a domain"),
        ("@cm_intersect_limits", "intersect", 1, "bvar lowlimit uplimit", "Intersection with limits"),
        ("@cm_intersect_condition", "intersect", 1, "bvar condition", "Intersection under a condition"),
        ("@cm_intersect_domain", "intersect", 1, "bvar domainofapplication", "Intersection over a domain"),
        ("@cm_product_interval", "product", 1, "bvar interval", "Product over an interval"),
        ("@cm_product_function_domain", "product", 1, "domainofapplication", "Product of a function over a domain"),
        ("@cm_product_to_infinity", "product", 1, "bvar lowlimit uplimit:inf", "Infinite product"),
        ("@cm_union_to_infinity", "union", 1, "bvar lowlimit uplimit:inf", "Union of a sequence of sets"),
        ("@cm_intersect_to_infinity", "intersect", 1, "bvar lowlimit uplimit:inf", "Intersection of a sequence of sets"),
        ("@cm_union_function_domain", "union", 1, "domainofapplication", "Union of a family over an index set"),
        ("@cm_intersect_function_domain", "intersect", 1, "domainofapplication", "Intersection of a family over an index set"),
        ("@cm_union_bvar", "union", 1, "bvar", "Union over a variable"),
        ("@cm_intersect_bvar", "intersect", 1, "bvar", "Intersection over a variable"),
    ]),
    ("22-cm-basic.xml", [
        ("@ident", "ident", 0, "", "Identity function"),
        ("@domain_apply", "domain", 1, "", "Domain of a function"),
        ("@codomain_apply", "codomain", 1, "", "Codomain of a function"),
        ("@image", "image", 1, "", "Image of a function"),
        ("@inverse_apply", "inverse", 1, "", "Inverse of a function"),
        ("@compose2", "compose", 2, "", "Composition of two functions"),
        ("@cm_apply1", "", 1, "", "Function of one argument"),
        ("@cm_apply2", "", 2, "", "Function of two arguments"),
        ("@compose3", "compose", 3, "", "Composition of three functions"),
        ("@cm_apply3", "", 3, "", "Function of three arguments"),
        ("@cm_apply_inverse", "inverse", 1, "", "Inverse function applied", call(ap("inverse", S), S)),
        ("@cm_apply_compose", "compose", 1, "", "Composite function applied", call(ap("compose", S, S), S)),
        ("@lambda3", "lambda", 1, "", "Lambda expression of three variables", q("lambda", q("bvar"), q("bvar"), q("bvar"), S)),
        ("@lambda_domain", "lambda", 1, "", "Lambda expression on a domain", q("lambda", q("bvar"), q("domainofapplication"), S)),
        ("@interval_to_infinity", "interval", 1, "", "Interval closed on the left, unbounded above", '<interval closure="closed-open">%s%s</interval>' % (S, INF)),
        ("@interval_open_to_infinity", "interval", 1, "", "Open interval unbounded above", '<interval closure="open">%s%s</interval>' % (S, INF)),
        ("@interval_from_minus_infinity", "interval", 1, "", "Interval closed on the right, unbounded below", '<interval closure="open-closed">%s%s</interval>' % (MINUS_INF, S)),
        ("@interval_open_from_minus_infinity", "interval", 1, "", "Open interval unbounded below", '<interval closure="open">%s%s</interval>' % (MINUS_INF, S)),
    ]),
    ("24-cm-arithmetic.xml", [
        ("@cm_plus2", "plus", 2, "", "Addition"),
        ("@cm_minus2", "minus", 2, "", "Subtraction"),
        ("@cm_times2", "times", 2, "", "Multiplication"),
        ("@cm_divide2", "divide", 2, "", "Division"),
        ("@cm_power2", "power", 2, "", "Power"),
        ("@cm_rem2", "rem", 2, "", "Remainder"),
        ("@cm_quotient2", "quotient", 2, "", "Integer quotient"),
        ("@cm_factorial1", "factorial", 1, "", "Factorial"),
        ("@cm_abs1", "abs", 1, "", "Absolute value"),
        ("@cm_conjugate1", "conjugate", 1, "", "Complex conjugate"),
        ("@cm_arg1", "arg", 1, "", "Argument of a complex number"),
        ("@cm_real1", "real", 1, "", "Real part"),
        ("@cm_imaginary1", "imaginary", 1, "", "Imaginary part"),
        ("@cm_floor1", "floor", 1, "", "Floor"),
        ("@cm_ceiling1", "ceiling", 1, "", "Ceiling"),
        ("@cm_root1", "root", 1, "", "Square root"),
        ("@cm_root_degree", "root", 1, "degree", "Root of a degree"),
        ("@cm_gcd2", "gcd", 2, "", "Greatest common divisor"),
        ("@cm_lcm2", "lcm", 2, "", "Lowest common multiple"),
        ("@cm_max2", "max", 2, "", "Maximum"),
        ("@cm_min2", "min", 2, "", "Minimum"),
        ("@cm_plus3", "plus", 3, "", "Sum of three terms"),
        ("@cm_times3", "times", 3, "", "Product of three factors"),
        ("@cm_gcd3", "gcd", 3, "", "Greatest common divisor of three"),
        ("@cm_lcm3", "lcm", 3, "", "Lowest common multiple of three"),
        ("@cm_gcd1", "gcd", 1, "", "Greatest common divisor of a set"),
        ("@cm_lcm1", "lcm", 1, "", "Lowest common multiple of a set"),
        ("@cm_root_cube", "root", 1, "degree:3", "Cube root"),
        ("@cm_power_square", "power", 1, "", "Square", ap("power", S, cn(2))),
        ("@cm_power_cube", "power", 1, "", "Cube", ap("power", S, cn(3))),
        ("@cm_power_reciprocal", "power", 1, "", "Power of minus one", ap("power", S, ap("minus", cn(1)))),
        ("@cm_divide_reciprocal", "divide", 1, "", "Reciprocal", ap("divide", cn(1), S)),
        ("@cm_abs_difference", "abs", 1, "", "Absolute difference", ap("abs", ap("minus", S, S))),
        ("@cm_scientific", "times", 1, "", "Number in scientific notation", ap("times", S, ap("power", cn(10), S))),
        ("@cm_binomial_coefficient", "factorial", 1, "", "Binomial coefficient",
         ap("divide", ap("factorial", S), ap("times", ap("factorial", S), ap("factorial", ap("minus", S, S))))),
        ("@cm_mixed_number", "plus", 1, "", "Mixed number", ap("plus", S, ap("divide", S, S))),
        ("@cm_fraction_sum", "plus", 1, "", "Sum of two fractions", ap("plus", ap("divide", S, S), ap("divide", S, S))),
        ("@cm_fraction_product", "times", 1, "", "Product of two fractions",
         ap("times", ap("divide", S, S), ap("divide", S, S))),
        ("@cm_division_with_remainder", "rem", 1, "", "Division with remainder",
         ap("eq", S, ap("plus", ap("times", S, S), S))),
        ("@cm_percentage", "times", 1, "", "Percentage of a quantity", ap("times", ap("divide", S, cn(100)), S)),
    ]),
    ("25-cm-algebra.xml", [
        ("@cm_root2_degree", "root", 1, "degree", "Root"),
        ("@cm_power_e", "exp", 1, "", "Exponential"),
        ("@cm_minus_unary", "minus", 1, "", "Negation"),
        ("@cm_factorof2", "factorof", 2, "", "Factor of"),
        ("@cm_approx2", "approx", 2, "", "Approximately equal"),
        ("@cm_monomial", "times", 1, "", "Monomial", ap("times", S, ap("power", S, S))),
        ("@cm_binomial_power", "power", 1, "", "Power of a binomial", ap("power", ap("plus", S, S), S)),
        ("@cm_linear", "plus", 1, "", "Linear expression", ap("plus", ap("times", S, S), S)),
        ("@cm_quadratic", "plus", 1, "", "Quadratic expression", ap("plus", ap("times", S, ap("power", S, cn(2))), ap("times", S, S), S)),
        ("@cm_fractional_power", "power", 1, "", "Fractional power", ap("power", S, ap("divide", S, S))),
    ]),
    ("26-cm-logic.xml", [
        ("@and2", "and", 2, "", "Logical and"),
        ("@or2", "or", 2, "", "Logical or"),
        ("@xor2", "xor", 2, "", "Exclusive or"),
        ("@not1", "not", 1, "", "Logical negation"),
        ("@implies2", "implies", 2, "", "Implication"),
        ("@cm_forall_bvar", "forall", 1, "bvar", "Universal quantifier"),
        ("@cm_exists_bvar", "exists", 1, "bvar", "Existential quantifier"),
        ("@cm_forall_bvar_cond", "forall", 1, "bvar condition", "Universal quantifier under a condition"),
        ("@cm_exists_bvar_cond", "exists", 1, "bvar condition", "Existential quantifier under a condition"),
        ("@true", "true", 0, "", "True"),
        ("@false", "false", 0, "", "False"),
        ("@and3", "and", 3, "", "Logical and of three"),
        ("@or3", "or", 3, "", "Logical or of three"),
        ("@xor3", "xor", 3, "", "Exclusive or of three"),
        ("@cm_nand", "not", 1, "", "Not both", ap("not", ap("and", S, S))),
        ("@cm_nor", "not", 1, "", "Neither nor", ap("not", ap("or", S, S))),
        ("@cm_forall_in", "forall", 1, "", "For all elements of a set", ap("forall", q("bvar"), q("condition", ap("in", S, S)), S)),
        ("@cm_exists_in", "exists", 1, "", "There exists an element of a set", ap("exists", q("bvar"), q("condition", ap("in", S, S)), S)),
        ("@cm_forall2", "forall", 1, "bvar bvar", "Universal quantifier in two variables"),
        ("@cm_exists2", "exists", 1, "bvar bvar", "Existential quantifier in two variables"),
        ("@cm_forall_exists", "forall", 1, "", "For all there exists", ap("forall", q("bvar"), ap("exists", q("bvar"), S))),
        ("@cm_forall_implies", "forall", 1, "", "For all, if then", ap("forall", q("bvar"), ap("implies", S, S))),
        ("@cm_exists_and", "exists", 1, "", "There exists with both", ap("exists", q("bvar"), ap("and", S, S))),
        ("@cm_not_forall", "not", 1, "", "Not for all", ap("not", ap("forall", q("bvar"), S))),
        ("@cm_not_exists", "not", 1, "", "There exists none", ap("not", ap("exists", q("bvar"), S))),
        ("@cm_forall_domain", "forall", 1, "bvar domainofapplication", "Universal quantifier over a domain"),
        ("@cm_exists_domain", "exists", 1, "bvar domainofapplication", "Existential quantifier over a domain"),
        ("@cm_contrapositive", "implies", 1, "", "Contrapositive", ap("implies", ap("not", S), ap("not", S))),
    ]),
    ("27-cm-maxmin.xml", [
        ("@cm_max1", "max", 1, "", "Maximum of a set"),
        ("@cm_min1", "min", 1, "", "Minimum of a set"),
        ("@cm_max3", "max", 3, "", "Maximum of three"),
        ("@cm_min3", "min", 3, "", "Minimum of three"),
        ("@cm_max_bvar_cond", "max", 1, "bvar condition", "Maximum under a condition"),
        ("@cm_min_bvar_cond", "min", 1, "bvar condition", "Minimum under a condition"),
        ("@cm_max_bvar_domain", "max", 1, "bvar domainofapplication", "Maximum over a domain"),
        ("@cm_min_bvar_domain", "min", 1, "bvar domainofapplication", "Minimum over a domain"),
        ("@cm_max_interval", "max", 1, "bvar interval", "Maximum over an interval"),
        ("@cm_min_interval", "min", 1, "bvar interval", "Minimum over an interval"),
        ("@cm_max_domain", "max", 1, "domainofapplication", "Maximum of a function over a domain"),
        ("@cm_min_domain", "min", 1, "domainofapplication", "Minimum of a function over a domain"),
    ]),
    ("28-cm-relations.xml", [
        ("@cm_eq2", "eq", 2, "", "Equals"),
        ("@cm_neq2", "neq", 2, "", "Not equal"),
        ("@cm_gt2", "gt", 2, "", "Greater than"),
        ("@cm_lt2", "lt", 2, "", "Less than"),
        ("@cm_geq2", "geq", 2, "", "Greater than or equal"),
        ("@cm_leq2", "leq", 2, "", "Less than or equal"),
        ("@cm_equivalent2", "equivalent", 2, "", "Equivalence"),
        ("@cm_approx_rel2", "approx", 2, "", "Approximation"),
        ("@cm_factorof_rel2", "factorof", 2, "", "Divides"),
        ("@cm_eq3", "eq", 3, "", "Three equal"),
        ("@cm_lt3", "lt", 3, "", "Increasing three"),
        ("@cm_gt3", "gt", 3, "", "Decreasing three"),
        ("@cm_geq3", "geq", 3, "", "Non-increasing three"),
        ("@cm_leq3", "leq", 3, "", "Non-decreasing three"),
        ("@cm_equivalent3", "equivalent", 3, "", "Three equivalent"),
        ("@cm_eq_zero", "eq", 1, "", "Equation with zero on the right", ap("eq", S, cn(0))),
        ("@cm_gt_zero", "gt", 1, "", "Positive", ap("gt", S, cn(0))),
        ("@cm_geq_zero", "geq", 1, "", "Not negative", ap("geq", S, cn(0))),
        ("@cm_neq_zero", "neq", 1, "", "Not zero", ap("neq", S, cn(0))),
        ("@cm_distance_lt", "lt", 1, "", "Distance less than", ap("lt", ap("abs", ap("minus", S, S)), S)),
        ("@cm_abs_leq", "leq", 1, "", "Absolute value at most", ap("leq", ap("abs", S), S)),
        ("@cm_not_factorof", "factorof", 1, "", "Does not divide", ap("not", ap("factorof", S, S))),
    ]),
    ("29-cm-calculus.xml", [
        ("@cm_limit1", "limit", 1, "bvar lowlimit", "Limit"),
        ("@cm_limit_condition", "limit", 1, "bvar condition", "Limit under a condition"),
        ("@cm_divergence1", "divergence", 1, "", "Divergence"),
        ("@cm_grad1", "grad", 1, "", "Gradient"),
        ("@cm_curl1", "curl", 1, "", "Curl"),
        ("@cm_laplacian1", "laplacian", 1, "", "Laplacian"),
        ("@cm_diff_calc", "diff", 1, "bvar", "Derivative"),
        ("@cm_diff_degree_calc", "diff", 1, "bvar/degree", "Derivative of a higher order"),
        ("@cm_int_calc", "int", 1, "bvar", "Integral"),
        ("@cm_int_limits_calc", "int", 1, "bvar lowlimit uplimit", "Definite integral"),
        ("@cm_limit_above", "limit", 1, "", "Limit from above", ap("limit", q("bvar"), q("condition", tendsto_typed("above")), S)),
        ("@cm_limit_below", "limit", 1, "", "Limit from below", ap("limit", q("bvar"), q("condition", tendsto_typed("below")), S)),
        ("@cm_limit_infinity", "limit", 1, "bvar lowlimit:inf", "Limit at infinity"),
        ("@cm_diff_second", "diff", 1, "bvar/degree:2", "Second derivative"),
        ("@cm_diff_at", "diff", 1, "", "Derivative at a point", call(ap("diff", S), S)),
        ("@cm_partialdiff_mixed", "partialdiff", 1, "bvar bvar", "Mixed partial derivative"),
        ("@cm_partialdiff_second", "partialdiff", 1, "bvar/degree:2", "Second partial derivative"),
        ("@cm_limit_minus_infinity", "limit", 1, "bvar lowlimit:-inf", "Limit at minus infinity"),
        ("@cm_limit_zero", "limit", 1, "bvar lowlimit:0", "Limit at zero"),
        ("@cm_diff_third", "diff", 1, "bvar/degree:3", "Third derivative"),
        ("@cm_partialdiff_third", "partialdiff", 1, "bvar/degree:3", "Third partial derivative"),
        ("@cm_difference_quotient", "divide", 1, "", "Difference quotient",
         ap("divide", ap("minus", call(S, ap("plus", S, S)), call(S, S)), S)),
        ("@cm_directional_derivative", "grad", 1, "", "Directional derivative", ap("scalarproduct", ap("grad", S), S)),
    ]),
    ("30-cm-set.xml", [
        ("@cm_union2", "union", 2, "", "Union"),
        ("@cm_intersect2", "intersect", 2, "", "Intersection"),
        ("@cm_in2", "in", 2, "", "Element of"),
        ("@cm_notin2", "notin", 2, "", "Not an element of"),
        ("@cm_subset2", "subset", 2, "", "Subset"),
        ("@cm_prsubset2", "prsubset", 2, "", "Proper subset"),
        ("@cm_notsubset2", "notsubset", 2, "", "Not a subset"),
        ("@cm_notprsubset2", "notprsubset", 2, "", "Not a proper subset"),
        ("@cm_setdiff2", "setdiff", 2, "", "Set difference"),
        ("@cm_card1", "card", 1, "", "Cardinality"),
        ("@cm_cartesianproduct2", "cartesianproduct", 2, "", "Cartesian product"),
        ("@cm_emptyset", "emptyset", 0, "", "Empty set"),
        ("@cm_integers", "integers", 0, "", "Integers"),
        ("@cm_reals", "reals", 0, "", "Real numbers"),
        ("@cm_rationals", "rationals", 0, "", "Rational numbers"),
        ("@cm_naturalnumbers", "naturalnumbers", 0, "", "Natural numbers"),
        ("@cm_complexes", "complexes", 0, "", "Complex numbers"),
        ("@cm_primes", "primes", 0, "", "Prime numbers"),
        ("@cm_union3", "union", 3, "", "Union of three"),
        ("@cm_intersect3", "intersect", 3, "", "Intersection of three"),
        ("@cm_cartesianproduct3", "cartesianproduct", 3, "", "Cartesian product of three"),
        ("@cm_subset3", "subset", 3, "", "Chain of subsets"),
        ("@cm_prsubset3", "prsubset", 3, "", "Chain of proper subsets"),
        ("@cm_set1", "set", 1, "", "Set of one element", q("set", S)),
        ("@cm_set2", "set", 1, "", "Set of two elements", q("set", S, S)),
        ("@cm_set3", "set", 1, "", "Set of three elements", q("set", S, S, S)),
        ("@cm_list2", "list", 1, "", "List of two elements", q("list", S, S)),
        ("@cm_list3", "list", 1, "", "List of three elements", q("list", S, S, S)),
        ("@cm_set_in", "set", 1, "", "Set of the elements of a set under a condition", q("set", q("bvar"), q("condition", ap("and", ap("in", S, S), S)), S)),
        ("@cm_in_interval", "in", 1, "", "Element of an interval", ap("in", S, q("interval", S, S))),
        ("@cm_set_rule_domain", "set", 1, "", "Set given by a rule over a domain", q("set", q("bvar"), q("domainofapplication"), S)),
        ("@cm_list_rule_domain", "list", 1, "", "List given by a rule over a domain", q("list", q("bvar"), q("domainofapplication"), S)),
        ("@cm_set_rule_condition", "set", 1, "", "Set given by a rule under a condition", q("set", q("bvar"), q("condition"), S)),
        ("@cm_list_rule_condition", "list", 1, "", "List given by a rule under a condition", q("list", q("bvar"), q("condition"), S)),
        ("@cm_set_condition", "set", 1, "", "Set of the values of a variable under a condition", q("set", q("bvar"), q("condition"))),
        ("@cm_multiset2", "set", 1, "", "Multiset of two elements", '<set type="multiset">%s%s</set>' % (S, S)),
        ("@cm_list_lexicographic", "list", 1, "", "List in lexicographic order", '<list order="lexicographic">%s%s</list>' % (S, S)),
        ("@cm_list_numeric", "list", 1, "", "List in numeric order", '<list order="numeric">%s%s</list>' % (S, S)),
        ("@cm_card_set", "card", 1, "", "Number of elements of a set", ap("card", q("set", S, S))),
        ("@cm_in_set", "in", 1, "", "Element of a set of two elements", ap("in", S, q("set", S, S))),
        ("@cm_notin_interval", "notin", 1, "", "Not an element of an interval", ap("notin", S, q("interval", S, S))),
        ("@cm_in_naturals", "in", 1, "", "Natural number", ap("in", S, const("naturalnumbers"))),
        ("@cm_in_integers", "in", 1, "", "Integer", ap("in", S, const("integers"))),
        ("@cm_in_rationals", "in", 1, "", "Rational number", ap("in", S, const("rationals"))),
        ("@cm_in_reals", "in", 1, "", "Real number", ap("in", S, const("reals"))),
        ("@cm_in_complexes", "in", 1, "", "Complex number", ap("in", S, const("complexes"))),
        ("@cm_in_primes", "in", 1, "", "Prime number", ap("in", S, const("primes"))),
        ("@cm_disjoint", "intersect", 1, "", "Disjoint sets", ap("eq", ap("intersect", S, S), const("emptyset"))),
    ]),
    ("31-cm-sum.xml", [
        ("@cm_sum_limits_s", "sum", 1, "bvar lowlimit uplimit", "Sum with limits"),
        ("@cm_sum_condition_s", "sum", 1, "bvar condition", "Sum under a condition"),
        ("@cm_product_limits_s", "product", 1, "bvar lowlimit uplimit", "Product with limits"),
        ("@cm_product_condition_s", "product", 1, "bvar condition", "Product under a condition"),
        ("@cm_limit_s", "limit", 1, "bvar lowlimit", "Limit of a sequence"),
        ("@cm_tendsto2", "tendsto", 2, "", "Tends to"),
        ("@cm_sum_to_infinity", "sum", 1, "bvar lowlimit uplimit:inf", "Infinite series"),
        ("@cm_sum_interval", "sum", 1, "bvar interval", "Sum over an interval"),
        ("@cm_sum_naturals", "sum", 1, "bvar domainofapplication:naturals", "Sum over the natural numbers"),
        ("@cm_product_to_infinity_s", "product", 1, "bvar lowlimit uplimit:inf", "Infinite product"),
        ("@cm_limit_infinity_s", "limit", 1, "bvar lowlimit:inf", "Limit of a sequence at infinity"),
        ("@cm_tendsto_above", "tendsto", 1, "", "Tends to from above", tendsto_typed("above")),
        ("@cm_tendsto_below", "tendsto", 1, "", "Tends to from below", tendsto_typed("below")),
        ("@cm_sum2_limits", "sum", 1, "", "Double sum with limits", iterated("sum", "bvar lowlimit uplimit", 2)),
        ("@cm_sum2_condition", "sum", 1, "bvar bvar condition", "Sum over two variables under a condition"),
        ("@cm_arithmetic_term", "plus", 1, "", "Term of an arithmetic sequence",
         ap("plus", S, ap("times", ap("minus", S, cn(1)), S))),
        ("@cm_geometric_term", "times", 1, "", "Term of a geometric sequence",
         ap("times", S, ap("power", S, ap("minus", S, cn(1))))),
        ("@cm_geometric_series", "sum", 1, "", "Geometric series",
         ap("sum", qual("bvar"), qual("lowlimit:0"), qual("uplimit:inf"), ap("times", S, ap("power", S, S)))),
        ("@cm_sum_from_zero", "sum", 1, "bvar lowlimit:0 uplimit", "Sum from zero"),
        ("@cm_sum_domain_s", "sum", 1, "bvar domainofapplication", "Sum over a domain"),
        ("@cm_alternating_series", "sum", 1, "", "Alternating series",
         ap("sum", qual("bvar"), qual("lowlimit"), qual("uplimit"), ap("times", ap("power", ap("minus", cn(1)), S), S))),
        ("@cm_arithmetic_sum", "divide", 1, "", "Sum of an arithmetic sequence",
         ap("divide", ap("times", S, ap("plus", S, S)), cn(2))),
        ("@cm_geometric_sum", "divide", 1, "", "Sum of a geometric sequence",
         ap("divide", ap("times", S, ap("minus", cn(1), ap("power", S, S))), ap("minus", cn(1), S))),
        ("@cm_recurrence", "selector", 1, "", "Recursive definition of a sequence",
         ap("eq", ap("selector", S, ap("plus", S, cn(1))), ap("plus", ap("selector", S, S), S))),
    ]),
    ("32-cm-trigonometric.xml", fn_rows(TRIG + ARC_TRIG, "") + square_rows(TRIG) + inverse_rows(TRIG)),
    ("33-cm-hyperbolic.xml", fn_rows(HYP + ARC_HYP, "") + square_rows(HYP) + inverse_rows(HYP)),
    ("34-cm-exponential.xml", [
        ("@exp_apply", "exp", 1, "", "Exponential"),
        ("@ln_apply", "ln", 1, "", "Natural logarithm"),
        ("@log_apply", "log", 1, "", "Common logarithm"),
        ("@log_base_apply", "log", 1, "logbase", "Logarithm to a base"),
        ("@cm_exponentiale", "exponentiale", 0, "", "Base of the natural logarithm"),
        ("@cm_exp_power", "power", 2, "", "Power of a base"),
    ]),
    ("35-cm-statistics.xml", [
        ("@cm_mean2", "mean", 2, "", "Mean"),
        ("@cm_sdev2", "sdev", 2, "", "Standard deviation"),
        ("@cm_variance2", "variance", 2, "", "Variance"),
        ("@cm_median2", "median", 2, "", "Median"),
        ("@cm_mode2", "mode", 2, "", "Mode"),
        ("@cm_mean1", "mean", 1, "", "Mean of a set"),
        ("@cm_sdev1", "sdev", 1, "", "Standard deviation of a set"),
        ("@cm_variance1", "variance", 1, "", "Variance of a set"),
        ("@cm_median1", "median", 1, "", "Median of a set"),
        ("@cm_mode1", "mode", 1, "", "Mode of a set"),
        ("@cm_moment_degree", "moment", 1, "degree", "Moment"),
        ("@cm_momentabout", "moment", 1, "degree momentabout", "Moment about a point"),
        ("@cm_mean3", "mean", 3, "", "Mean of three"),
        ("@cm_sdev3", "sdev", 3, "", "Standard deviation of three"),
        ("@cm_variance3", "variance", 3, "", "Variance of three"),
        ("@cm_median3", "median", 3, "", "Median of three"),
        ("@cm_mode3", "mode", 3, "", "Mode of three"),
        ("@cm_mean_domain", "mean", 1, "bvar domainofapplication", "Mean over a domain"),
        ("@cm_sdev_domain", "sdev", 1, "bvar domainofapplication", "Standard deviation over a domain"),
        ("@cm_variance_domain", "variance", 1, "bvar domainofapplication", "Variance over a domain"),
        ("@cm_median_domain", "median", 1, "bvar domainofapplication", "Median over a domain"),
        ("@cm_mode_domain", "mode", 1, "bvar domainofapplication", "Mode over a domain"),
        ("@cm_mean_condition", "mean", 1, "bvar condition", "Mean under a condition"),
    ]),
    ("36-cm-la.xml", [
        ("@determinant_apply", "determinant", 1, "", "Determinant"),
        ("@transpose_apply", "transpose", 1, "", "Transpose"),
        ("@cm_vectorproduct2", "vectorproduct", 2, "", "Vector product"),
        ("@cm_scalarproduct2", "scalarproduct", 2, "", "Scalar product"),
        ("@cm_outerproduct2", "outerproduct", 2, "", "Outer product"),
        ("@cm_selector2", "selector", 2, "", "Element of a vector"),
        ("@cm_selector3", "selector", 3, "", "Element of a matrix"),
        ("@cm_vector2", "vector", 1, "", "Vector of two components", q("vector", S, S)),
        ("@cm_vector3", "vector", 1, "", "Vector of three components", q("vector", S, S, S)),
        ("@cm_matrix2x2", "matrix", 1, "", "Matrix of two rows and two columns", matrix(2, 2)),
        ("@cm_matrix3x3", "matrix", 1, "", "Matrix of three rows and three columns", matrix(3, 3)),
        ("@cm_determinant2x2", "determinant", 1, "", "Determinant of a matrix of two rows", ap("determinant", matrix(2, 2))),
        ("@cm_row_vector3", "matrix", 1, "", "Row vector of three components", matrix(1, 3)),
        ("@cm_determinant3x3", "determinant", 1, "", "Determinant of a matrix of three rows", ap("determinant", matrix(3, 3))),
        ("@cm_vector_rule_domain", "vector", 1, "", "Vector given by a rule over a domain", q("vector", q("bvar"), q("domainofapplication"), S)),
        ("@cm_vector_rule_condition", "vector", 1, "", "Vector given by a rule under a condition", q("vector", q("bvar"), q("condition"), S)),
        ("@cm_matrix_rule_domain", "matrix", 1, "", "Matrix given by a rule over a domain", q("matrix", q("bvar"), q("bvar"), q("domainofapplication"), S)),
        ("@cm_matrix_rule_condition", "matrix", 1, "", "Matrix given by a rule under a condition", q("matrix", q("bvar"), q("bvar"), q("condition"), S)),
        ("@cm_column_vector3", "matrix", 1, "", "Column vector of three components", matrix(3, 1)),
        ("@cm_matrix2x3", "matrix", 1, "", "Matrix of two rows and three columns", matrix(2, 3)),
        ("@cm_matrix3x2", "matrix", 1, "", "Matrix of three rows and two columns", matrix(3, 2)),
        ("@cm_vector4", "vector", 1, "", "Vector of four components", q("vector", S, S, S, S)),
        ("@cm_transpose_vector", "transpose", 1, "", "Transposed vector", ap("transpose", q("vector", S, S, S))),
        ("@cm_matrix_power", "power", 1, "", "Power of a matrix", ap("power", S, S)),
        ("@cm_scalar_times_vector", "times", 1, "", "Multiple of a vector", ap("times", S, q("vector", S, S, S))),
        ("@cm_matrix4x4", "matrix", 1, "", "Matrix of four rows and four columns", matrix(4, 4)),
        ("@cm_matrix_equation", "times", 1, "", "System of linear equations in matrix form", ap("eq", ap("times", S, S), S)),
        ("@cm_eigen_equation", "times", 1, "", "Eigenvalue equation", ap("eq", ap("times", S, S), ap("times", S, S))),
    ]),
    ("38-cm-const.xml", [
        ("@cm_exponentiale_c", "exponentiale", 0, "", "Exponential e"),
        ("@cm_imaginaryi", "imaginaryi", 0, "", "Imaginary unit"),
        ("@notanumber_cm", "notanumber", 0, "", "Not a number"),
        ("@cm_true", "true", 0, "", "Logical true"),
        ("@cm_false", "false", 0, "", "Logical false"),
        ("@cm_emptyset_c", "emptyset", 0, "", "Empty set"),
        ("@pi_cm", "pi", 0, "", "Pi"),
        ("@cm_eulergamma", "eulergamma", 0, "", "Euler gamma"),
        ("@cm_infinity", "infinity", 0, "", "Infinity"),
        ("@cm_integers_c", "integers", 0, "", "Integers"),
        ("@cm_reals_c", "reals", 0, "", "Real numbers"),
        ("@cm_rationals_c", "rationals", 0, "", "Rational numbers"),
        ("@cm_naturalnumbers_c", "naturalnumbers", 0, "", "Natural numbers"),
        ("@cm_complexes_c", "complexes", 0, "", "Complex numbers"),
        ("@cm_primes_c", "primes", 0, "", "Prime numbers"),
    ]),
]


def element_names():
    text = open(ELEMENTS, encoding="utf-8").read()
    start = text.index("elementNames[")
    end = text.index("};", start)
    return set(re.findall(r'QStringLiteral\("([^"]+)"\)', text[start:end]))


def template(element, arity, qualifiers):
    if arity == 0:
        return "<math><%s/></math>" % element
    head = "<%s/>" % element if element else S
    quals = "".join(qual(q) for q in qualifiers.split()) if qualifiers else ""
    return "<math><apply>%s%s%s</apply></math>" % (head, quals, S * arity)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def buttons(rows, known, seen):
    out = []
    for row in rows:
        ident, element, arity, qualifiers, name = row[:5]
        body = row[5] if len(row) > 5 else None
        if element and element not in known:
            raise SystemExit("unknown element %s" % element)
        for q in qualifiers.split():
            for part in q.partition(":")[0].split("/"):
                if part not in known:
                    raise SystemExit("unknown qualifier %s" % part)
        if body is not None:
            for used in re.findall(r"<([a-z-]+)", body):
                if used not in known:
                    raise SystemExit("unknown element %s in %s" % (used, ident))
        if ident in seen:
            raise SystemExit("button id %s twice" % ident)
        seen.add(ident)
        # A binary operator takes the nodes beside the caret as its operands.
        eat = ' eatleftop="yes"' if arity == 2 and element else ""
        out.append('  <button id="%s" type="mathml" name="%s"%s>' % (escape(ident), escape(name), eat))
        if element:
            out.append('    <mathml name="%s"/>' % element)
        out.append("    %s" % ("<math>%s</math>" % body if body is not None else template(element, arity, qualifiers)))
        out.append("  </button>")
    return out


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    known = element_names()
    seen = set()
    for name, rows in TABLE:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read().replace("\r\n", "\n")
        start = text.index(BEGIN_MARK) + len(BEGIN_MARK)
        end = text.index(END_MARK)
        generated = "\n".join(buttons(rows, known, seen))
        text = text[:start] + "\n" + generated + "\n  " + text[end:]
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace("\n", "\r\n"))


if __name__ == "__main__":
    main()
