#ifndef FBTNATTR_H
#define FBTNATTR_H

#include "EquantoGlobal.h"

#include <QMap>
#include <QString>

class AST_TXML_Tag;
class QDataStream;
struct LengthUnits;
struct SymbolRecord;

// A 32-bit flag word.
template <typename T>
class TLFlag
{
public:
    TLFlag() : flagWord(0) {}
    explicit TLFlag(T word) : flagWord(word) {}
    virtual ~TLFlag() = default;

    bool hasFlag(T bits) const { return (flagWord & bits) != 0; }
    void setFlag(T bits) { flagWord |= bits; }
    void clearFlag(T bits) { flagWord &= ~bits; }
    void setFlag(T bits, bool on) { on ? setFlag(bits) : clearFlag(bits); }

    T flagWord;
};

// Bits of the flag word of buttons and formula nodes.
enum FBtnFlagBits : int {
    FBTN_NUMERIC_REFERENCE = 0x1,
    FBTN_STRETCHY = 0x2,
    FBTN_FENCE = 0x4,
    FBTN_ACCENT = 0x8,
    FBTN_SEPARATOR = 0x10,
    FBTN_LARGEOP = 0x20,
    FBTN_SYMMETRIC = 0x40,
    FBTN_MOVABLELIMITS = 0x80,
    FBTN_PLACEHOLDER_SPACE = 0x100,
    FBTN_UNKNOWN_BUTTON = 0x200,
    FBTN_HIDDEN = 0x400,
    FBTN_READ_ONLY = 0x800,
    FBTN_READ_ONLY_2 = 0x1000,
    FBTN_MATHML_SUPPORT = 0x2000,
    FBTN_MATHML_POSTFIX = 0x4000,
    FBTN_EXTENSION = 0x8000,
    FBTN_CONTENT = 0x10000,
    FBTN_HIDDEN_TEMPLATE = 0x40000,
    FBTN_TEMPLATE_PART = 0x80000,
    FBTN_TEMPLATE_SLOT = 0x100000,
    FBTN_EDITABLE_SLOT = 0x200000,
    FBTN_MATHML_INFIX = 0x400000,
    FBTN_EAT_LEFT_OPERATOR = 0x800000,
    FBTN_NO_SLOT_FRAMES = 0x1000000
};

class EQUANTO_EXPORT FBtnFlags : public TLFlag<int>
{
public:
    FBtnFlags() = default;
    explicit FBtnFlags(int word) : TLFlag<int>(word) {}
    ~FBtnFlags() override;
};

// What a MathML token element says about itself: the operator properties of
// an "mo", the size of an "mspace", its style attributes and, unchanged, every
// other attribute.
class EQUANTO_EXPORT MathMLAttributes
{
public:
    // Bits of flags.
    enum : quint32 {
        FormMask = 0x3, FormInfix = 0, FormPostfix = 1, FormPrefix = 2,
        Fence = 0x4, Accent = 0x8, Separator = 0x10, Largeop = 0x20, Symmetric = 0x40,
        Movablelimits = 0x80, Stretchy = 0x100, OperatorBits = 0x1ff
    };

    MathMLAttributes();
    // Empty maps, then setElementDefaults(elementName, text).
    MathMLAttributes(const QString &elementName, const QString &text);
    MathMLAttributes(const MathMLAttributes &other) = default;
    MathMLAttributes &operator=(const MathMLAttributes &other) = default;
    bool operator==(const MathMLAttributes &other) const;
    bool operator!=(const MathMLAttributes &other) const { return !(*this == other); }

    // The defaults of an element holding text (mathvariant "normal", or
    // "italic" for an "mi" beginning with a letter; quotes of an "ms";
    // thickmathspace around an "mo").
    void setElementDefaults(const QString &elementName, const QString &text);
    // The same for an element without a name, on a record as it was made (a
    // formula node's): only the style map, shared by every such record.
    void setNamelessDefaults();
    bool isDefault() const;

    QString attributeValue(const QString &name) const;
    int findAttribute(const QString &name, QString &value) const;
    int findOtherAttribute(const QString &name, QString &value) const;
    void setAttribute(const QString &name, const QString &value);
    void setOtherAttribute(const QString &name, const QString &value);
    void removeOtherAttribute(const QString &name);
    void copyOtherAttributes(const MathMLAttributes &other);

    // Takes an operator dictionary row: form, the operator flags (symmetric
    // cleared), the spaces and its kind.
    void applyOperatorRecord(const SymbolRecord &record);

    // Reads an element whose text content is text (the current style's units).
    void readFromTag(const AST_TXML_Tag *tag, const QString &text);
    void readFromTagWithUnits(const LengthUnits &units, const AST_TXML_Tag *tag, const QString &text);

    // Appends the attributes of a token element that differ from reference,
    // then the other attributes; true when out grew.
    bool writeTokenAttributes(const LengthUnits &units, QString &out, const MathMLAttributes &reference,
                              const QString &elementName) const;
    // " name='length'" (axis 0 horizontal, 1 vertical): a named space, the
    // unit of the source text, or whole pixels.
    QString writeLengthAttribute(const QString &name, double value, int axis, const LengthUnits &units) const;
    void writeOtherAttributes(QString &out) const;
    // mpadded dimensions (0 width, 1 lspace, 2 height, 3 depth, the order of
    // the arrays): results[index] is parsePaddedLength's result for the
    // dimension's attribute among the other attributes, -1 without one.
    void readSpacing(int index, double newDims[4], const double currentDims[4], int results[4],
                     const LengthUnits &units) const;
    void applySpacingAttributes(double newDims[4], const double currentDims[4], int results[4],
                                const LengthUnits &units) const;

    // The narrow fields together before the doubles: no padding between them.
    quint32 flags;
    qint16 reservedNumber;
    qint16 operatorKind;
    qint16 width;
    qint16 height;
    qint16 depth;
    double lspace;
    double rspace;
    QMap<QString, QString> styleAttributes;
    QMap<QString, QString> otherAttributes;
};

// The attribute part of every formula node and button: a flag word and an
// attribute record.
class EQUANTO_EXPORT FBtnAttr : public FBtnFlags
{
public:
    FBtnAttr();
    ~FBtnAttr() override;
    FBtnAttr(const FBtnAttr &other) = default;
    FBtnAttr &operator=(const FBtnAttr &other) = default;
    bool operator==(const FBtnAttr &other) const
    {
        return flagWord == other.flagWord && attributes == other.attributes;
    }

    // No bit but FBTN_MATHML_SUPPORT, and a default record.
    virtual bool isDefault() const;

    // Sets the flag-word bits of the record's operator properties (fence,
    // separator, stretchy, symmetric, largeop, movablelimits, accent; never
    // clears one), then takes the whole record.
    void applyAttributes(const MathMLAttributes &record);
    // The reverse: the record's operator bits follow the flag word; returns
    // the record.
    MathMLAttributes &syncRecordFlags();
    // Takes mathcolor and mathbackground from record where it has them.
    void copyColorAttributes(const MathMLAttributes &record);

    MathMLAttributes attributes;
};

// An attribute map in stream form: a uint32 count and the entries from the
// greatest key down, key then value. readAttributeMap replaces map only when
// the whole map reads; each key is stored once.
EQUANTO_EXPORT void writeAttributeMap(QDataStream &out, const QMap<QString, QString> &map);
EQUANTO_EXPORT bool readAttributeMap(QDataStream &in, QMap<QString, QString> &map);

// Every entry as " key='value'" in key order, values escaped; appended to out.
EQUANTO_EXPORT void appendAttributeText(const QMap<QString, QString> &map, QString &out);
// The nearest integer; halves go away from zero.
EQUANTO_EXPORT int roundHalfAwayFromZero(double x);

// The attribute block: flag word (int32), flags (uint32), lspace, rspace
// (float64), reservedNumber, operatorKind, width, height, depth (int16), then
// the two maps, each a uint32 count and its entries from the greatest key
// down, key then value.
EQUANTO_EXPORT QDataStream &operator<<(QDataStream &out, const FBtnAttr &attr);
// Reads into attr only when the whole block reads; a stream left in error
// (or a count beyond what the stream holds) leaves attr as it was.
EQUANTO_EXPORT QDataStream &operator>>(QDataStream &in, FBtnAttr &attr);

#endif // FBTNATTR_H
