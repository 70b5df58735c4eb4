#!/usr/bin/env python3
"""Writes the regular content templates of the template toolbars.

A regular template applies one content element of the library's element list
(the element names of NameIndexTable.cpp) to empty operands: an operator of
arity n becomes <apply><op/> followed by its qualifiers (each holding one
empty identifier) and n empty identifiers; arity 0 is the element alone (a
constant). A binary operator takes the nodes beside the caret as operands
("eatleftop"). The table below gives, per toolbar file, the rows
(button id, element, arity, qualifiers, name). Everything else in those files
(tokens, questions, constructors, piecewise declarations, semantics) is
written by hand outside the two marker comments.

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


def fn_rows(names, suffix):
    rows = []
    for n in names:
        rows.append(("@%s_apply" % n, n, 1, "", "%s%s" % (n, suffix)))
    return rows


# (file, rows); a row is (id, element, arity, qualifiers, name)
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
    ]),
    ("25-cm-algebra.xml", [
        ("@cm_root2_degree", "root", 1, "degree", "Root"),
        ("@cm_power_e", "exp", 1, "", "Exponential"),
        ("@cm_minus_unary", "minus", 1, "", "Negation"),
        ("@cm_factorof2", "factorof", 2, "", "Factor of"),
        ("@cm_approx2", "approx", 2, "", "Approximately equal"),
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
    ]),
    ("27-cm-maxmin.xml", [
        ("@cm_max1", "max", 1, "", "Maximum of a set"),
        ("@cm_min1", "min", 1, "", "Minimum of a set"),
        ("@cm_max3", "max", 3, "", "Maximum of three"),
        ("@cm_min3", "min", 3, "", "Minimum of three"),
        ("@cm_max_bvar_cond", "max", 1, "bvar condition", "Maximum under a condition"),
        ("@cm_min_bvar_cond", "min", 1, "bvar condition", "Minimum under a condition"),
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
    ]),
    ("31-cm-sum.xml", [
        ("@cm_sum_limits_s", "sum", 1, "bvar lowlimit uplimit", "Sum with limits"),
        ("@cm_sum_condition_s", "sum", 1, "bvar condition", "Sum under a condition"),
        ("@cm_product_limits_s", "product", 1, "bvar lowlimit uplimit", "Product with limits"),
        ("@cm_product_condition_s", "product", 1, "bvar condition", "Product under a condition"),
        ("@cm_limit_s", "limit", 1, "bvar lowlimit", "Limit of a sequence"),
        ("@cm_tendsto2", "tendsto", 2, "", "Tends to"),
    ]),
    ("32-cm-trigonometric.xml", fn_rows(TRIG + ARC_TRIG, "")),
    ("33-cm-hyperbolic.xml", fn_rows(HYP + ARC_HYP, "")),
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
    ]),
    ("36-cm-la.xml", [
        ("@determinant_apply", "determinant", 1, "", "Determinant"),
        ("@transpose_apply", "transpose", 1, "", "Transpose"),
        ("@cm_vectorproduct2", "vectorproduct", 2, "", "Vector product"),
        ("@cm_scalarproduct2", "scalarproduct", 2, "", "Scalar product"),
        ("@cm_outerproduct2", "outerproduct", 2, "", "Outer product"),
        ("@cm_selector2", "selector", 2, "", "Element of a vector"),
        ("@cm_selector3", "selector", 3, "", "Element of a matrix"),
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


def slot():
    return "<ci></ci>"


def qualifier(q):
    # "bvar/degree": a bound variable holding its degree.
    if q == "bvar/degree":
        return "<bvar>%s<degree>%s</degree></bvar>" % (slot(), slot())
    if q == "interval":
        return "<interval>%s%s</interval>" % (slot(), slot())
    if q == "momentabout":
        return "<momentabout>%s</momentabout>" % slot()
    return "<%s>%s</%s>" % (q, slot(), q)


def template(element, arity, qualifiers):
    if arity == 0:
        return "<math><%s/></math>" % element
    head = "<%s/>" % element if element else slot()
    quals = "".join(qualifier(q) for q in qualifiers.split()) if qualifiers else ""
    return "<math><apply>%s%s%s</apply></math>" % (head, quals, slot() * arity)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def buttons(rows, known):
    out = []
    for ident, element, arity, qualifiers, name in rows:
        if element and element not in known:
            raise SystemExit("unknown element %s" % element)
        for q in qualifiers.split():
            for part in q.split("/"):
                if part not in known:
                    raise SystemExit("unknown qualifier %s" % part)
        # A binary operator takes the nodes beside the caret as its operands.
        eat = ' eatleftop="yes"' if arity == 2 and element else ""
        out.append('  <button id="%s" type="mathml" name="%s"%s>' % (escape(ident), escape(name), eat))
        if element:
            out.append('    <mathml name="%s"/>' % element)
        out.append("    %s" % template(element, arity, qualifiers))
        out.append("  </button>")
    return out


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    folder = sys.argv[1]
    known = element_names()
    for name, rows in TABLE:
        path = os.path.join(folder, name)
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read().replace("\r\n", "\n")
        start = text.index(BEGIN_MARK) + len(BEGIN_MARK)
        end = text.index(END_MARK)
        generated = "\n".join(buttons(rows, known))
        text = text[:start] + "\n" + generated + "\n  " + text[end:]
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text.replace("\n", "\r\n"))


if __name__ == "__main__":
    main()
