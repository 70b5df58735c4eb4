#ifndef EQUANTO_NAMEINDEXTABLE_H
#define EQUANTO_NAMEINDEXTABLE_H

#include "EquantoGlobal.h"
#include "MArray.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <map>

// Two-way table over a fixed list of names: name -> position through index,
// position -> name through names. A name given twice keeps both positions in
// names and maps to the later one in index. Lookups are exact and case-sensitive.
class EQUANTO_EXPORT NameIndexTable
{
public:
    NameIndexTable(const QString *nameList, unsigned n);

    // Position of name, or -1 when the table does not hold it.
    int codeOf(const QString &name) const;
    // Name at position code, or the empty text when code is outside the list.
    QString nameOf(int code) const;
    int count() const { return names.count(); }

    std::map<QString, int> index;
    MArray<QString> names;

private:
    // index again, for codeOf: readers look an element name up per element.
    QHash<QString, int> m_lookup;
};

// MathML element codes: the position of each element name in the element table.
enum MmlElementCode {
    MML_math = 0,
    MML_mrow = 1,
    MML_malignmark = 2,
    MML_maligngroup = 3,
    MML_mlabeledtr = 4,
    MML_mn = 5,
    MML_mo = 6,
    MML_mi = 7,
    MML_mtext = 8,
    MML_ms = 9,
    MML_mspace = 10,
    MML_mtable = 11,
    MML_mtr = 12,
    MML_mtd = 13,
    MML_mfenced = 14,
    MML_mfrac = 15,
    MML_mstyle = 16,
    MML_mglyph = 17,
    MML_msqrt = 18,
    MML_merror = 19,
    MML_menclose = 20,
    MML_mpadded = 21,
    MML_mphantom = 22,
    MML_maction = 23,
    MML_munder = 24,
    MML_mover = 25,
    MML_munderover = 26,
    MML_msup = 27,
    MML_msub = 28,
    MML_mmultiscripts = 29,
    MML_cn = 30,
    MML_ci = 31,
    MML_csymbol = 32,
    MML_apply = 33,
    MML_reln = 34,
    MML_fn = 35,
    MML_interval = 36,
    MML_inverse = 37,
    MML_sep = 38,
    MML_condition = 39,
    MML_declare = 40,
    MML_lambda = 41,
    MML_compose = 42,
    MML_ident = 43,
    MML_domain = 44,
    MML_codomain = 45,
    MML_image = 46,
    MML_domainofapplication = 47,
    MML_piecewise = 48,
    MML_piece = 49,
    MML_otherwise = 50,
    MML_quotient = 51,
    MML_exp = 52,
    MML_factorial = 53,
    MML_divide = 54,
    MML_max = 55,
    MML_min = 56,
    MML_minus = 57,
    MML_plus = 58,
    MML_power = 59,
    MML_rem = 60,
    MML_times = 61,
    MML_root = 62,
    MML_gcd = 63,
    MML_and = 64,
    MML_or = 65,
    MML_xor = 66,
    MML_not = 67,
    MML_implies = 68,
    MML_forall = 69,
    MML_exists = 70,
    MML_abs = 71,
    MML_conjugate = 72,
    MML_arg = 73,
    MML_real = 74,
    MML_imaginary = 75,
    MML_lcm = 76,
    MML_floor = 77,
    MML_ceiling = 78,
    MML_eq = 79,
    MML_neq = 80,
    MML_gt = 81,
    MML_lt = 82,
    MML_geq = 83,
    MML_leq = 84,
    MML_equivalent = 85,
    MML_approx = 86,
    MML_factorof = 87,
    MML_int = 88,
    MML_diff = 89,
    MML_partialdiff = 90,
    MML_lowlimit = 91,
    MML_uplimit = 92,
    MML_bvar = 93,
    MML_degree = 94,
    MML_logbase = 95,
    MML_divergence = 96,
    MML_grad = 97,
    MML_curl = 98,
    MML_laplacian = 99,
    MML_set = 100,
    MML_list = 101,
    MML_union = 102,
    MML_intersect = 103,
    MML_in = 104,
    MML_notin = 105,
    MML_subset = 106,
    MML_prsubset = 107,
    MML_notsubset = 108,
    MML_notprsubset = 109,
    MML_setdiff = 110,
    MML_card = 111,
    MML_cartesianproduct = 112,
    MML_sum = 113,
    MML_product = 114,
    MML_limit = 115,
    MML_tendsto = 116,
    MML_ln = 117,
    MML_log = 118,
    MML_sin = 119,
    MML_cos = 120,
    MML_tan = 121,
    MML_sec = 122,
    MML_csc = 123,
    MML_cot = 124,
    MML_sinh = 125,
    MML_cosh = 126,
    MML_tanh = 127,
    MML_sech = 128,
    MML_csch = 129,
    MML_coth = 130,
    MML_arcsin = 131,
    MML_arccos = 132,
    MML_arctan = 133,
    MML_arccosh = 134,
    MML_arccot = 135,
    MML_arccoth = 136,
    MML_arccsc = 137,
    MML_arccsch = 138,
    MML_arcsec = 139,
    MML_arcsech = 140,
    MML_arcsinh = 141,
    MML_arctanh = 142,
    MML_mean = 143,
    MML_sdev = 144,
    MML_variance = 145,
    MML_median = 146,
    MML_mode = 147,
    MML_moment = 148,
    MML_momentabout = 149,
    MML_vector = 150,
    MML_matrix = 151,
    MML_matrixrow = 152,
    MML_determinant = 153,
    MML_transpose = 154,
    MML_selector = 155,
    MML_vectorproduct = 156,
    MML_scalarproduct = 157,
    MML_outerproduct = 158,
    MML_annotation = 159,
    MML_semantics = 160,
    MML_annotation_xml = 161,
    MML_integers = 162,
    MML_reals = 163,
    MML_rationals = 164,
    MML_naturalnumbers = 165,
    MML_complexes = 166,
    MML_primes = 167,
    MML_exponentiale = 168,
    MML_imaginaryi = 169,
    MML_notanumber = 170,
    MML_true = 171,
    MML_false = 172,
    MML_emptyset = 173,
    MML_pi = 174,
    MML_eulergamma = 175,
    MML_infinity = 176,
    MML_nop = 177,
    MML_ELEMENT_COUNT = 178, // first code that is no element
    MML_NONE = 179           // request code of a lookup by name; answer "no such element"
};

// Two-way lookup over the 178 MathML element names.
// code == MML_NONE: returns the code of name (exact match) or MML_NONE; name is kept.
// any other code: sets name to the element name of code (empty when code is not
// 0..177) and returns MML_NONE.
EQUANTO_EXPORT int mmlElementLookup(QString &name, int code);

// Convenience forms of the same table.
EQUANTO_EXPORT int mmlElementCode(const QString &name);   // MML_NONE when unknown
EQUANTO_EXPORT QString mmlElementName(int code);          // empty when not 0..177
// mmlElementCode through a small table, per thread, of the names asked for
// last: a document names a few elements many thousand times.
EQUANTO_EXPORT int mmlElementCodeCached(QStringView name);

#endif // EQUANTO_NAMEINDEXTABLE_H
