/*
 * Holds the attributes of one formula element, reads them from an XML tag, writes them back as
 * MathML and streams them. Interpreted values live in typed fields, flag bits and the style map,
 * while attributes not interpreted for the element wait in a second map and are written back
 * unchanged. Reading changes only what the tag names, so element or dictionary defaults must be in
 * place before it; writing gives the differences from a reference record. A button attribute pairs
 * such a record with a flag word that repeats the operator bits, and two methods carry these bits
 * across. The stream form is a fixed block of numbers followed by the two maps, and both
 * directions must keep that order.
 */
#include "FBtnAttr.h"

#include "AST_TXML.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqStreamFields.h"
#include "EqTextStyles.h"
#include "MathMLLengths.h"
#include "MathMLText.h"

#include <QDataStream>
#include <QHash>
#include <QIODevice>
#include <QStringView>
#include <QtEndian>

#include <cmath>

namespace {

// isDefault() lets these keys pass whatever their value; any other key in the style map makes the
// record count as changed.
const char *const kStyleKeys[] = {"mathvariant", "mathsize", "mathcolor", "fontsize", "fontweight",
                                  "fontstyle", "fontfamily"};
// Token elements keep these in the style map, so they are taken out of the pass-through map. Older
// names such as "color" are in the list because they are stored under their newer name.
const char *const kTokenStyleAttributes[] = {"mathvariant", "fontweight", "fontstyle", "fontfamily", "mathcolor",
                                             "color", "mathbackground", "mathsize", "fontsize", "background"};

// Ties an attribute name to its flag bit, so that reader and writer walk the same table.
struct OperatorBit
{
    const char *name;
    quint32 bit;
};
// In the order the writer gives them.
const OperatorBit kOperatorBits[] = {
    {"fence", MathMLAttributes::Fence},         {"separator", MathMLAttributes::Separator},
    {"stretchy", MathMLAttributes::Stretchy},   {"symmetric", MathMLAttributes::Symmetric},
    {"largeop", MathMLAttributes::Largeop},     {"movablelimits", MathMLAttributes::Movablelimits},
    {"accent", MathMLAttributes::Accent}};

QString attributeText(const QString &name, const QString &value)
{
    return QStringLiteral(" %1='%2'").arg(name, escapeQuotes(value));
}

// The attribute's text value, or null when the element lacks it or it is a number.
const AST_TXML_Attribute *textValued(const AST_TXML_Tag *tag, const QString &name)
{
    AST_TXML_Attribute *a = tag->getAttribute(name);
    return a && a->valueKind == AST_TXML_Attribute::TextValue ? a : nullptr;
}

// The style map every element starts with ("mathvariant" "normal"). Nodes
// share it until one changes its own, so making a node costs no map.
const QMap<QString, QString> &normalStyleMap()
{
    static const QMap<QString, QString> map{{QStringLiteral("mathvariant"), QStringLiteral("normal")}};
    return map;
}

const QMap<QString, QString> &italicStyleMap()
{
    static const QMap<QString, QString> map{{QStringLiteral("mathvariant"), QStringLiteral("italic")}};
    return map;
}

// Sets a style entry; an entry that holds the value already leaves the map
// (and whatever shares it) as it is.
void setStyleEntry(QMap<QString, QString> &map, const QString &key, const QString &value)
{
    const auto it = map.constFind(key);
    if (it == map.constEnd() || it.value() != value)
        map.insert(key, value);
}

} // namespace

FBtnFlags::~FBtnFlags() = default;

// --- MathMLAttributes ----------------------------------------------------------

MathMLAttributes::MathMLAttributes()
    : flags(0), reservedNumber(-1), operatorKind(1), width(0), height(0), depth(0), lspace(0.0), rspace(0.0)
{
}

MathMLAttributes::MathMLAttributes(const QString &elementName, const QString &text)
    : MathMLAttributes()
{
    setElementDefaults(elementName, text);
}

bool MathMLAttributes::operator==(const MathMLAttributes &o) const
{
    // Spaces are compared exactly and the maps by their text, so records that would look the same
    // but hold "1em" and "1.0em" differ.
    return flags == o.flags && lspace == o.lspace && rspace == o.rspace && reservedNumber == o.reservedNumber
           && operatorKind == o.operatorKind && width == o.width && height == o.height && depth == o.depth
           && styleAttributes == o.styleAttributes && otherAttributes == o.otherAttributes;
}

void MathMLAttributes::setNamelessDefaults()
{
    // Only the style map is replaced; flags, spaces, sizes and the other attributes stay as they
    // were.
    styleAttributes = normalStyleMap();
}

void MathMLAttributes::setElementDefaults(const QString &elementName, const QString &text)
{
    // Of the style entries only mathvariant is reset here, so a font family set earlier survives,
    // while the numbers and the other attributes below start afresh.
    if (styleAttributes.isEmpty())
        styleAttributes = normalStyleMap();
    else
        setStyleEntry(styleAttributes, QStringLiteral("mathvariant"), QStringLiteral("normal"));
    flags &= ~quint32(OperatorBits);
    lspace = rspace = 0.0;
    reservedNumber = -1;
    operatorKind = 1;
    width = height = depth = 0;
    otherAttributes.clear();
    if (elementName.isEmpty())
        return;
    if (isMiTag(elementName)) {
        if (!text.isEmpty() && text.at(0).isLetter()) {
            // The map holds only "mathvariant" here when it has one entry.
            if (styleAttributes.size() == 1)
                styleAttributes = italicStyleMap();
            else
                setStyleEntry(styleAttributes, QStringLiteral("mathvariant"), QStringLiteral("italic"));
        }
    } else if (isMsTag(elementName)) {
        // The quotes are not among the keys isDefault() accepts, so a record prepared for this
        // element never counts as default.
        styleAttributes.insert(QStringLiteral("lquote"), QStringLiteral("\""));
        styleAttributes.insert(QStringLiteral("rquote"), QStringLiteral("\""));
    } else if (isMoTag(elementName)) {
        const LengthUnits &units = currentLengthUnits();
        for (double *space : {&lspace, &rspace}) {
            // Both sides start with a thick space, which stands until applyOperatorRecord() or the
            // tag sets another. Each side parses from a fresh 0, and a failed or negative result
            // gives 0.
            double v = 0.0;
            if (parseNamedSpace(false, QStringLiteral("thickmathspace"), v, units) != 0 || v < 0)
                v = 0.0;
            *space = v;
        }
    }
}

bool MathMLAttributes::isDefault() const
{
    for (auto it = styleAttributes.constBegin(); it != styleAttributes.constEnd(); ++it) {
        bool known = false;
        for (const char *k : kStyleKeys)
            known = known || it.key() == QLatin1String(k);
        if (!known)
            return false;
    }
    // The limit of 3 on the flags leaves room for the two lowest bits only; any higher bit makes
    // the record non-default.
    return otherAttributes.isEmpty() && flags <= 3 && lspace == 0.0 && rspace == 0.0 && reservedNumber == -1
           && operatorKind == 1 && width == 0 && height == 0 && depth == 0;
}

QString MathMLAttributes::attributeValue(const QString &name) const
{
    const auto it = styleAttributes.constFind(name);
    // A missing entry and an empty one look alike here. Where the difference matters,
    // findAttribute() returns -1 for a missing one and leaves the caller's value alone.
    return it == styleAttributes.constEnd() ? QString(QLatin1String("")) : it.value();
}

int MathMLAttributes::findAttribute(const QString &name, QString &value) const
{
    const auto it = styleAttributes.constFind(name);
    if (it == styleAttributes.constEnd())
        return -1;
    value = it.value();
    return 0;
}

int MathMLAttributes::findOtherAttribute(const QString &name, QString &value) const
{
    const auto it = otherAttributes.constFind(name);
    if (it == otherAttributes.constEnd())
        return -1;
    value = it.value();
    return 0;
}

void MathMLAttributes::setAttribute(const QString &name, const QString &value)
{
    styleAttributes.insert(name, value);
}

void MathMLAttributes::setOtherAttribute(const QString &name, const QString &value)
{
    otherAttributes.insert(name, value);
}

void MathMLAttributes::removeOtherAttribute(const QString &name)
{
    otherAttributes.remove(name);
}

void MathMLAttributes::copyOtherAttributes(const MathMLAttributes &other)
{
    // This replaces the whole map and does not merge, so entries held here before are gone.
    otherAttributes = other.otherAttributes;
}

void MathMLAttributes::applyOperatorRecord(const SymbolRecord &record)
{
    // Any form other than postfix or prefix counts as infix. The method overwrites form, bits and
    // spaces without condition, so it has to run before the tag is read, or the tag's own values
    // would be lost.
    quint32 form = FormInfix;
    if (record.form == SymbolRecord::Postfix)
        form = FormPostfix;
    else if (record.form == SymbolRecord::Prefix)
        form = FormPrefix;
    flags = (flags & ~quint32(FormMask)) | form;
    const std::pair<quint8, quint32> bits[] = {{record.fence, Fence},     {record.separator, Separator},
                                               {record.accent, Accent},   {record.largeop, Largeop},
                                               {record.movablelimits, Movablelimits},
                                               {record.stretchy, Stretchy}};
    // Each bit is set or cleared, so nothing of an earlier operator remains. Symmetric is not
    // taken from the record and is always cleared.
    for (const auto &b : bits)
        flags = b.first ? (flags | b.second) : (flags & ~b.second);
    flags &= ~quint32(Symmetric);
    lspace = record.lspace;
    rspace = record.rspace;
    // The dictionary row's kind (-1 spaces, 0 line entities, 1 otherwise).
    operatorKind = qint16(record.minSize);
}

namespace {

// The entry of a Latin-1 key, found without making a string of the key (an
// element holds a few attributes, and a token reading asks for some twenty).
QMap<QString, QString>::const_iterator findLatin1(const QMap<QString, QString> &map, QLatin1String key)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.key() == key)
            return it;
    }
    return map.cend();
}

void removeLatin1(QMap<QString, QString> &map, QLatin1String key)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it.key() == key) {
            // Erasing invalidates the iterator, so the loop must end here; keys are unique in the
            // map, so there is no second match to look for.
            map.erase(it);
            return;
        }
    }
}

} // namespace

void MathMLAttributes::readFromTag(const AST_TXML_Tag *tag, const QString &text)
{
    readFromTagWithUnits(currentLengthUnits(), tag, text);
}

void MathMLAttributes::readFromTagWithUnits(const LengthUnits &units, const AST_TXML_Tag *tag, const QString &text)
{
    // Without an attribute list the record stays wholly untouched. With an empty list the other
    // attributes are still cleared below.
    if (!tag || !tag->attributes)
        return;
    QMap<QString, QString> all;
    tag->attributes->getAttributeMap(all);
    // Everything starts out as pass-through, and each branch below removes the names it
    // interprets. A name left in the map is written back by writeOtherAttributes().
    otherAttributes = all;
    // No attribute: nothing below applies.
    if (all.isEmpty())
        return;
    const QString &element = tag->localName;
    // For elements that are not tokens the style names stay in the pass-through map, besides being
    // copied to the style map further down.
    if (isPresentationTokenTag(element)) {
        for (const char *name : kTokenStyleAttributes)
            removeLatin1(otherAttributes, QLatin1String(name));
    }
    // Both helpers look in the full copy, because the names they ask for may already be gone from
    // otherAttributes.
    auto has = [&all](const char *name) { return findLatin1(all, QLatin1String(name)) != all.cend(); };
    auto value = [&all](const char *name) {
        const auto it = findLatin1(all, QLatin1String(name));
        return it == all.cend() ? QString() : it.value();
    };

    // mathvariant, or what fontweight and fontstyle make of it
    if (has("mathvariant")) {
        // An explicit mathvariant settles the matter, and fontweight and fontstyle are then not
        // looked at.
        styleAttributes.insert(QStringLiteral("mathvariant"), value("mathvariant"));
    } else if (has("fontweight") || has("fontstyle")) {
        const bool bold = value("fontweight") == QLatin1String("bold");
        // Slant starts from the identifier's default. A default-italic "x" with only
        // fontweight='bold' gives "bold-italic"; with fontstyle='normal' as well it gives "bold".
        bool italic = isDefaultItalicIdentifier(element, text);
        bool explicitNormal = false;
        if (value("fontstyle") == QLatin1String("italic")) {
            italic = true;
        } else if (value("fontstyle") == QLatin1String("normal")) {
            italic = false;
            explicitNormal = true;
        }
        const char *variant = bold && italic ? "bold-italic" : bold ? "bold" : italic ? "italic"
                                                                          : explicitNormal ? "normal" : nullptr;
        // No variant is chosen when neither weight nor style says anything usable, as with
        // fontweight='normal' on upright text; the entry already in the map then stays.
        if (variant)
            styleAttributes.insert(QStringLiteral("mathvariant"), QLatin1String(variant));
    }
    if (has("fontfamily"))
        styleAttributes.insert(QStringLiteral("fontfamily"), value("fontfamily"));
    const std::pair<const char *, const char *> aliases[] = {
        {"mathcolor", "color"}, {"mathsize", "fontsize"}, {"mathbackground", "background"}};
    // The newer name wins when both are present, and the older one is stored under the newer:
    // color='red' alone becomes mathcolor "red".
    for (const auto &a : aliases) {
        if (has(a.first))
            styleAttributes.insert(QLatin1String(a.first), value(a.first));
        else if (has(a.second))
            styleAttributes.insert(QLatin1String(a.first), value(a.second));
    }

    if (isMoTag(element)) {
        for (const char *name : {"form", "fence", "separator", "stretchy", "symmetric", "largeop",
                                 "movablelimits", "accent", "lspace", "rspace"})
            removeLatin1(otherAttributes, QLatin1String(name));
        if (has("form")) {
            // An unknown word matches no branch and leaves the form that was set before.
            const QString form = value("form");
            if (form == QLatin1String("prefix"))
                flags = (flags & ~quint32(FormMask)) | FormPrefix;
            else if (form == QLatin1String("postfix"))
                flags = (flags & ~quint32(FormMask)) | FormPostfix;
            else if (form == QLatin1String("infix"))
                flags = (flags & ~quint32(FormMask)) | FormInfix;
        }
        for (const OperatorBit &b : kOperatorBits) {
            if (!has(b.name))
                continue;
            // Only the exact words "true" and "false" count; with anything else the bit keeps its
            // earlier value.
            const QString v = value(b.name);
            if (v == QLatin1String("true"))
                flags |= b.bit;
            else if (v == QLatin1String("false"))
                flags &= ~b.bit;
        }
        for (const std::pair<const char *, double *> &space :
             {std::make_pair("lspace", &lspace), std::make_pair("rspace", &rspace)}) {
            const AST_TXML_Attribute *a = textValued(tag, QLatin1String(space.first));
            if (!a)
                continue;
            // The parser starts from the space held so far. If it fails, that space stays and no
            // text is stored.
            double v = *space.second;
            if (parseNamedSpace(false, a->textValue, v, units) == 0) {
                *space.second = roundHalfAwayFromZero(v);
                // The source text is kept because writeLengthAttribute() looks up its unit when
                // the space is written out again.
                styleAttributes.insert(QLatin1String(space.first), a->textValue);
            }
        }
    } else if (isMspaceTag(element)) {
        for (const char *name : {"width", "height", "depth", "linebreak"})
            removeLatin1(otherAttributes, QLatin1String(name));
        if (has("linebreak"))
            styleAttributes.insert(QStringLiteral("linebreak"), value("linebreak"));
        struct Dimension { const char *name; qint16 *field; bool vertical; };
        for (const Dimension &d : {Dimension{"width", &width, false}, Dimension{"height", &height, true},
                                   Dimension{"depth", &depth, true}}) {
            const AST_TXML_Attribute *a = textValued(tag, QLatin1String(d.name));
            if (!a)
                continue;
            // The field's present value is the parser's starting point. Width is read as a
            // horizontal space, height and depth as vertical lengths.
            double v = *d.field;
            const int rc = d.vertical ? parseMathMLLength(true, v, a->textValue, units)
                                      : parseNamedSpace(false, a->textValue, v, units);
            // The fields are 16 bits wide, so the rounded value is clamped first: 40000 is stored
            // as 32767 and does not wrap to a negative number. The text is kept beside it for its
            // unit.
            if (rc == 0) {
                *d.field = qint16(qBound(-32768, roundHalfAwayFromZero(v), 32767));
                styleAttributes.insert(QLatin1String(d.name), a->textValue);
            }
        }
    } else if (isMsTag(element)) {
        for (const char *name : {"lquote", "rquote"}) {
            removeLatin1(otherAttributes, QLatin1String(name));
            if (has(name))
                styleAttributes.insert(QLatin1String(name), value(name));
        }
    }
}

bool MathMLAttributes::writeTokenAttributes(const LengthUnits &units, QString &out,
                                            const MathMLAttributes &reference, const QString &elementName) const
{
    // The start length is remembered because the string may already hold text; the result says
    // whether this call added anything to it.
    const int before = out.size();
    if (isMsTag(elementName)) {
        for (const char *name : {"lquote", "rquote"}) {
            const QString v = attributeValue(QLatin1String(name));
            // An attribute equal to the reference is left out, so the reference should hold what a
            // reader would assume for the element without it.
            if (v != reference.attributeValue(QLatin1String(name)))
                out += attributeText(QLatin1String(name), v);
        }
    } else if (isMoTag(elementName)) {
        if (lspace != reference.lspace)
            out += writeLengthAttribute(QStringLiteral("lspace"), lspace, 0, units);
        if (rspace != reference.rspace)
            out += writeLengthAttribute(QStringLiteral("rspace"), rspace, 0, units);
        for (const OperatorBit &b : kOperatorBits) {
            // Differences are written both ways: a bit that the reference has and this record
            // lacks gives, for example, largeop='false'.
            if ((flags & b.bit) != (reference.flags & b.bit))
                out += attributeText(QLatin1String(b.name), (flags & b.bit) ? QStringLiteral("true")
                                                                           : QStringLiteral("false"));
        }
        const quint32 form = flags & FormMask;
        // The form bits index the name table, which has entries for 0 to 2; the value 3 has no
        // name and is not written.
        if (form != (reference.flags & FormMask) && form != 3) {
            static const char *const forms[] = {"infix", "postfix", "prefix"};
            out += attributeText(QStringLiteral("form"), QLatin1String(forms[form]));
        }
    } else if (isMspaceTag(elementName)) {
        if (width != reference.width)
            out += writeLengthAttribute(QStringLiteral("width"), width, 0, units);
        if (height != reference.height)
            out += writeLengthAttribute(QStringLiteral("height"), height, 1, units);
        if (depth != reference.depth)
            out += writeLengthAttribute(QStringLiteral("depth"), depth, 1, units);
        const QString linebreak = attributeValue(QStringLiteral("linebreak"));
        if (linebreak != reference.attributeValue(QStringLiteral("linebreak")))
            out += attributeText(QStringLiteral("linebreak"), linebreak);
    }
    // These are written for every element and are not compared with the reference.
    writeOtherAttributes(out);
    return out.size() > before;
}

QString MathMLAttributes::writeLengthAttribute(const QString &name, double value, int axis,
                                               const LengthUnits &units) const
{
    QString text;
    // A named space is tried first; only when none matches the value is a number with a unit
    // written.
    if (isLengthAttribute(name) && formatNamedSpace(text, value, units) == 0)
        return attributeText(name, text);
    QString source;
    QString unit;
    double factor = 1.0;
    int absolute = 0;
    // The unit comes from the text stored when the attribute was read, so a length keeps the unit
    // it was given in. The factor must not be zero, as the value is divided by it.
    if (findAttribute(name, source) == 0 && !source.isEmpty()
        && parseLengthUnit(unit, factor, absolute, source, axis != 0, units) == 0 && factor != 0) {
        const double v = value / factor;
        // With a relative unit of factor 16, the value 32 gives 2 and is written as a whole
        // number, while 40 gives 2.5 and keeps its fraction, at two significant digits. An
        // absolute unit is always rounded to a whole number.
        if (absolute || std::fabs(v - std::round(v)) < 0.001)
            text = QString::number(roundHalfAwayFromZero(v)) + unit;
        else
            text = QString::number(v, 'g', 2) + unit;
    } else {
        // Without a usable source text the value is written in whole pixels: 4.6 becomes "5px".
        text = QString::number(roundHalfAwayFromZero(value)) + QStringLiteral("px");
    }
    return attributeText(name, text);
}

void MathMLAttributes::writeOtherAttributes(QString &out) const
{
    appendAttributeText(otherAttributes, out);
}

// --- FBtnAttr ------------------------------------------------------------------

FBtnAttr::FBtnAttr()
    : FBtnFlags(FBTN_MATHML_SUPPORT)
{
}

FBtnAttr::~FBtnAttr() = default;

bool FBtnAttr::isDefault() const
{
    // The support bit is masked out because the constructor sets it, so a fresh object counts as
    // default.
    return (flagWord & ~int(FBTN_MATHML_SUPPORT)) == 0 && attributes.isDefault();
}

namespace {
// (record bit, flag-word bit) of the operator properties.
const std::pair<quint32, int> kFlagPairs[] = {
    {MathMLAttributes::Fence, FBTN_FENCE},       {MathMLAttributes::Separator, FBTN_SEPARATOR},
    {MathMLAttributes::Stretchy, FBTN_STRETCHY}, {MathMLAttributes::Symmetric, FBTN_SYMMETRIC},
    {MathMLAttributes::Largeop, FBTN_LARGEOP},   {MathMLAttributes::Movablelimits, FBTN_MOVABLELIMITS},
    {MathMLAttributes::Accent, FBTN_ACCENT}};
} // namespace

void FBtnAttr::applyAttributes(const MathMLAttributes &record)
{
    for (const auto &p : kFlagPairs) {
        // Bits are only added to the flag word here. One that was set before stays set even when
        // the record lacks that property.
        if (record.flags & p.first)
            flagWord |= p.second;
    }
    attributes = record;
}

MathMLAttributes &FBtnAttr::syncRecordFlags()
{
    // Here the flag word decides: the record's operator bits are set or cleared to match it. Call
    // this before using the record's flags after a change to the flag word.
    for (const auto &p : kFlagPairs) {
        if (flagWord & p.second)
            attributes.flags |= p.first;
        else
            attributes.flags &= ~p.first;
    }
    return attributes;
}

void FBtnAttr::copyColorAttributes(const MathMLAttributes &record)
{
    for (const char *name : {"mathcolor", "mathbackground"}) {
        QString value;
        // A colour the given record lacks leaves this object's own entry in place.
        if (record.findAttribute(QLatin1String(name), value) == 0)
            attributes.setAttribute(QLatin1String(name), value);
    }
}

// --- free operations -----------------------------------------------------------

void appendAttributeText(const QMap<QString, QString> &map, QString &out)
{
    // The map is sorted by key, so the same attributes always come out in the same order, whatever
    // order they were read in.
    QString text;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        text += attributeText(it.key(), it.value());
    if (!text.isEmpty())
        out += text;
}

int roundHalfAwayFromZero(double x)
{
    // NaN and infinities have no integer value and give 0. Finite halves move outwards: 2.5 gives
    // 3 and -2.5 gives -3.
    if (!std::isfinite(x))
        return 0;
    const double r = std::round(x); // std::round takes halves away from zero
    // Converting a double beyond the range of int is undefined in C++, so both ends are cut off
    // before the cast.
    if (r >= 2147483647.0)
        return 2147483647;
    if (r <= -2147483648.0)
        return -2147483647 - 1;
    return int(r);
}

// --- shared texts of a stream reading ---------------------------------------

struct StreamTextSharing::Table
{
    // Texts by hash; a text whose hash another text holds is not shared.
    QHash<uint, QString> texts;
};

namespace {

// Each thread has its own pointer, so lookups need no lock. Null means that no sharing is active
// on the thread.
thread_local StreamTextSharing::Table *t_sharedTexts = nullptr;

// Texts up to this many UTF-16 units are shared; longer ones are rare and
// read as they are.
constexpr quint32 kSharedTextUnits = 32;
// A table never grows past this many texts.
constexpr int kSharedTextLimit = 4096;

} // namespace

StreamTextSharing::StreamTextSharing()
    : m_table(new Table)
    , m_previous(t_sharedTexts)
{
    // The earlier table is already saved in m_previous, so these objects can be nested. An inner
    // one starts with an empty table of its own and must be destroyed first, on the same thread.
    t_sharedTexts = m_table;
}

StreamTextSharing::~StreamTextSharing()
{
    t_sharedTexts = m_previous;
    delete m_table;
}

void readStreamText(QDataStream &in, QString &text)
{
    StreamTextSharing::Table *table = t_sharedTexts;
    QIODevice *device = in.device();
    // Version 1 streams store a string as 8-bit text, which the decoding below does not handle. A
    // stream already in error also goes to the ordinary operator, which keeps its usual behaviour.
    if (!table || !device || in.version() == 1 || in.status() != QDataStream::Ok) {
        in >> text;
        return;
    }
    // The length is looked at first: a null, empty, odd, long or cut-off text
    // is left to QDataStream itself.
    char head[4];
    // Peeking consumes nothing, so every fallback can still read the text from its length onwards.
    if (device->peek(head, 4) != 4) {
        in >> text;
        return;
    }
    const bool big = in.byteOrder() == QDataStream::BigEndian;
    const quint32 bytes = big ? qFromBigEndian<quint32>(head) : qFromLittleEndian<quint32>(head);
    if (bytes == 0 || bytes == 0xffffffffu || (bytes & 1u) || bytes / 2 > kSharedTextUnits) {
        in >> text;
        return;
    }
    const int units = int(bytes / 2);
    char raw[4 + 2 * kSharedTextUnits];
    // Length and characters are taken in one read: "width" has 5 units, so 10 bytes plus the 4 of
    // the length make 14. The limit of 32 units keeps this within the buffer.
    if (in.readRawData(raw, 4 + int(bytes)) != 4 + int(bytes)) {
        text.clear();
        in.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    ushort chars[kSharedTextUnits];
    for (int i = 0; i < units; ++i) {
        const char *at = raw + 4 + 2 * i;
        chars[i] = big ? qFromBigEndian<quint16>(at) : qFromLittleEndian<quint16>(at);
    }
    const QStringView view(chars, units);
    const uint hash = qHash(view);
    const auto it = table->texts.constFind(hash);
    // The hash alone is not enough, as two texts may share one, so the characters are compared
    // too. On a match the string takes the stored copy's data without a new allocation.
    if (it != table->texts.constEnd() && QStringView(it.value()) == view) {
        text = it.value();
        return;
    }
    text = view.toString();
    // If another text holds the hash, it keeps its place. Once the table is full, new texts are
    // still read correctly but each gets its own copy.
    if (it == table->texts.constEnd() && table->texts.size() < kSharedTextLimit)
        table->texts.insert(hash, text);
}

void writeAttributeMap(QDataStream &out, const QMap<QString, QString> &map)
{
    out << quint32(map.size());
    // Entries go out from the last key to the first. The reader inserts by key and would accept
    // any order, but another order would change the bytes written.
    for (auto it = map.constEnd(); it != map.constBegin();) {
        --it;
        out << it.key() << it.value();
    }
}

bool readAttributeMap(QDataStream &in, QMap<QString, QString> &map)
{
    quint32 count = 0;
    in >> count;
    QMap<QString, QString> read;
    // The status is tested in each round, so a count larger than the data ends the loop at the
    // first failed read: a count of 1000 with two entries present stops in the third round.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QString key, value;
        readStreamText(in, key);
        readStreamText(in, value);
        if (in.status() == QDataStream::Ok)
            read.insert(key, value);
    }
    if (in.status() != QDataStream::Ok)
        return false;
    // The caller's map changes only here, after every entry has been read; on failure it keeps its
    // old content.
    map.swap(read);
    return true;
}

QDataStream &operator<<(QDataStream &out, const FBtnAttr &attr)
{
    const MathMLAttributes &a = attr.attributes;
    {
        // The inner block matters: the writer hands over its buffer when it is destroyed, and this
        // must happen before the maps are written, or the numbers would land behind them.
        StreamFieldWriter fields(out);
        fields << qint32(attr.flagWord) << quint32(a.flags) << a.lspace << a.rspace << a.reservedNumber
               << a.operatorKind << a.width << a.height << a.depth;
    }
    writeAttributeMap(out, a.styleAttributes);
    writeAttributeMap(out, a.otherAttributes);
    return out;
}

QDataStream &operator>>(QDataStream &in, FBtnAttr &attr)
{
    qint32 word = 0;
    MathMLAttributes a;
    {
        // The counts must match the writer's fields: two doubles, two 32-bit and five 16-bit
        // integers, 34 bytes in double precision and 26 in single. A new field has to be added on
        // both sides at the same position.
        StreamFieldReader fields(in, 2, 2, 5);
        fields >> word >> a.flags >> a.lspace >> a.rspace >> a.reservedNumber >> a.operatorKind >> a.width
            >> a.height >> a.depth;
    }
    // Everything is read into local values first, so a failure leaves the target as it was and
    // shows only in the stream's status.
    if (in.status() != QDataStream::Ok || !readAttributeMap(in, a.styleAttributes) || !readAttributeMap(in, a.otherAttributes))
        return in;
    attr.flagWord = word;
    attr.attributes = a;
    return in;
}
