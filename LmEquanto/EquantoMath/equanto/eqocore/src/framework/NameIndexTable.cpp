#include "NameIndexTable.h"

NameIndexTable::NameIndexTable(const QString *nameList, unsigned n)
    : names(static_cast<int>(n), static_cast<int>(n))
{
    names.clear();
    names.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        const int pos = names.add(nameList[i]);
        index[nameList[i]] = pos;
        m_lookup.insert(nameList[i], pos);
    }
}

int NameIndexTable::codeOf(const QString &name) const
{
    const auto it = m_lookup.constFind(name);
    return it == m_lookup.constEnd() ? -1 : it.value();
}

QString NameIndexTable::nameOf(int code) const
{
    const QString *s = names.item(code);
    return s ? *s : QString();
}

namespace {

const NameIndexTable &elementTable()
{
    static const QString elementNames[MML_ELEMENT_COUNT] = {
        QStringLiteral("math"), QStringLiteral("mrow"), QStringLiteral("malignmark"), QStringLiteral("maligngroup"), QStringLiteral("mlabeledtr"), QStringLiteral("mn"),
        QStringLiteral("mo"), QStringLiteral("mi"), QStringLiteral("mtext"), QStringLiteral("ms"), QStringLiteral("mspace"), QStringLiteral("mtable"),
        QStringLiteral("mtr"), QStringLiteral("mtd"), QStringLiteral("mfenced"), QStringLiteral("mfrac"), QStringLiteral("mstyle"), QStringLiteral("mglyph"),
        QStringLiteral("msqrt"), QStringLiteral("merror"), QStringLiteral("menclose"), QStringLiteral("mpadded"), QStringLiteral("mphantom"), QStringLiteral("maction"),
        QStringLiteral("munder"), QStringLiteral("mover"), QStringLiteral("munderover"), QStringLiteral("msup"), QStringLiteral("msub"), QStringLiteral("mmultiscripts"),
        QStringLiteral("cn"), QStringLiteral("ci"), QStringLiteral("csymbol"), QStringLiteral("apply"), QStringLiteral("reln"), QStringLiteral("fn"),
        QStringLiteral("interval"), QStringLiteral("inverse"), QStringLiteral("sep"), QStringLiteral("condition"), QStringLiteral("declare"), QStringLiteral("lambda"),
        QStringLiteral("compose"), QStringLiteral("ident"), QStringLiteral("domain"), QStringLiteral("codomain"), QStringLiteral("image"), QStringLiteral("domainofapplication"),
        QStringLiteral("piecewise"), QStringLiteral("piece"), QStringLiteral("otherwise"), QStringLiteral("quotient"), QStringLiteral("exp"), QStringLiteral("factorial"),
        QStringLiteral("divide"), QStringLiteral("max"), QStringLiteral("min"), QStringLiteral("minus"), QStringLiteral("plus"), QStringLiteral("power"),
        QStringLiteral("rem"), QStringLiteral("times"), QStringLiteral("root"), QStringLiteral("gcd"), QStringLiteral("and"), QStringLiteral("or"),
        QStringLiteral("xor"), QStringLiteral("not"), QStringLiteral("implies"), QStringLiteral("forall"), QStringLiteral("exists"), QStringLiteral("abs"),
        QStringLiteral("conjugate"), QStringLiteral("arg"), QStringLiteral("real"), QStringLiteral("imaginary"), QStringLiteral("lcm"), QStringLiteral("floor"),
        QStringLiteral("ceiling"), QStringLiteral("eq"), QStringLiteral("neq"), QStringLiteral("gt"), QStringLiteral("lt"), QStringLiteral("geq"),
        QStringLiteral("leq"), QStringLiteral("equivalent"), QStringLiteral("approx"), QStringLiteral("factorof"), QStringLiteral("int"), QStringLiteral("diff"),
        QStringLiteral("partialdiff"), QStringLiteral("lowlimit"), QStringLiteral("uplimit"), QStringLiteral("bvar"), QStringLiteral("degree"), QStringLiteral("logbase"),
        QStringLiteral("divergence"), QStringLiteral("grad"), QStringLiteral("curl"), QStringLiteral("laplacian"), QStringLiteral("set"), QStringLiteral("list"),
        QStringLiteral("union"), QStringLiteral("intersect"), QStringLiteral("in"), QStringLiteral("notin"), QStringLiteral("subset"), QStringLiteral("prsubset"),
        QStringLiteral("notsubset"), QStringLiteral("notprsubset"), QStringLiteral("setdiff"), QStringLiteral("card"), QStringLiteral("cartesianproduct"), QStringLiteral("sum"),
        QStringLiteral("product"), QStringLiteral("limit"), QStringLiteral("tendsto"), QStringLiteral("ln"), QStringLiteral("log"), QStringLiteral("sin"),
        QStringLiteral("cos"), QStringLiteral("tan"), QStringLiteral("sec"), QStringLiteral("csc"), QStringLiteral("cot"), QStringLiteral("sinh"),
        QStringLiteral("cosh"), QStringLiteral("tanh"), QStringLiteral("sech"), QStringLiteral("csch"), QStringLiteral("coth"), QStringLiteral("arcsin"),
        QStringLiteral("arccos"), QStringLiteral("arctan"), QStringLiteral("arccosh"), QStringLiteral("arccot"), QStringLiteral("arccoth"), QStringLiteral("arccsc"),
        QStringLiteral("arccsch"), QStringLiteral("arcsec"), QStringLiteral("arcsech"), QStringLiteral("arcsinh"), QStringLiteral("arctanh"), QStringLiteral("mean"),
        QStringLiteral("sdev"), QStringLiteral("variance"), QStringLiteral("median"), QStringLiteral("mode"), QStringLiteral("moment"), QStringLiteral("momentabout"),
        QStringLiteral("vector"), QStringLiteral("matrix"), QStringLiteral("matrixrow"), QStringLiteral("determinant"), QStringLiteral("transpose"), QStringLiteral("selector"),
        QStringLiteral("vectorproduct"), QStringLiteral("scalarproduct"), QStringLiteral("outerproduct"), QStringLiteral("annotation"), QStringLiteral("semantics"), QStringLiteral("annotation-xml"),
        QStringLiteral("integers"), QStringLiteral("reals"), QStringLiteral("rationals"), QStringLiteral("naturalnumbers"), QStringLiteral("complexes"), QStringLiteral("primes"),
        QStringLiteral("exponentiale"), QStringLiteral("imaginaryi"), QStringLiteral("notanumber"), QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("emptyset"),
        QStringLiteral("pi"), QStringLiteral("eulergamma"), QStringLiteral("infinity"), QStringLiteral("nop"),
    };
    static const NameIndexTable table(elementNames, MML_ELEMENT_COUNT);
    return table;
}

} // namespace

int mmlElementLookup(QString &name, int code)
{
    const NameIndexTable &table = elementTable();
    if (code == MML_NONE) {
        const int found = table.codeOf(name);
        if (found >= 0 && found <= MML_ELEMENT_COUNT - 1)
            return found;
        return MML_NONE;
    }
    if (static_cast<unsigned>(code) <= static_cast<unsigned>(MML_ELEMENT_COUNT - 1))
        name = table.names[static_cast<std::size_t>(code)];
    else
        name = QString();
    return MML_NONE;
}

int mmlElementCode(const QString &name)
{
    QString n = name;
    return mmlElementLookup(n, MML_NONE);
}

int mmlElementCodeCached(QStringView name)
{
    if (name.isEmpty())
        return mmlElementCode(QString());
    struct Seen
    {
        QString name;
        int code = MML_NONE;
    };
    thread_local Seen seen[32];
    Seen &slot = seen[(name.size() * 7 + name.front().unicode() + name.back().unicode() * 3) & 31];
    if (slot.name.isNull() || QStringView(slot.name) != name) {
        slot.name = name.toString();
        slot.code = mmlElementCode(slot.name);
    }
    return slot.code;
}

QString mmlElementName(int code)
{
    QString n;
    mmlElementLookup(n, code);
    return n;
}
