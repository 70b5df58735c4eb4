// The reader of one "button" element of a button description file: what the
// button inserts, its attributes and hot keys, its slots and its conversion
// template. Graphic objects and position expressions: FXmlBtnGraphics.cpp.

#include "FBtnModel.h"
#include "FXmlBtnRead.h"

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqLibraryHelpers.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"
#include "LEntity.h"
#include "MathMLLengths.h"

#include <memory>
#include <utility>

namespace FXmlBtnRead {

// Turns one "button" element into the fields of FXmlBtn, on top of small helpers for attribute
// values that the graphics reader shares. readFromXml drives the work: the inserted content comes
// first, because it selects the default attributes; the button's own attributes then override
// these and settle its kind; the kind decides whether a template, slots or graphics follow. One
// compile context goes through all steps, collecting messages and the slot and object names that
// the position expressions refer to. Wrong attributes are mostly reported and ignored, while
// structural errors stop the later steps and make the result -1.
const char *const edgeNames[4] = {"left", "top", "right", "bottom"};

// Accepts a null element, so the result of a failed search can be passed on directly.
const AST_TXML_Attribute *attribute(AST_TXML_Tag *element, const char *name)
{
    return element ? element->getAttribute(QLatin1String(name)) : nullptr;
}

// False for null as well, which lets callers test presence and kind in one step before using
// textValue.
bool isText(const AST_TXML_Attribute *a)
{
    return a && a->valueKind == AST_TXML_Attribute::TextValue;
}

namespace {
// The conversions of an attribute work on the object itself, so the readers below convert a
// private copy and the document's attribute keeps its kind and value. The copy is freed when the
// pointer goes out of scope.
std::unique_ptr<AST_TXML_Attribute> copyOf(const AST_TXML_Attribute *a)
{
    return std::unique_ptr<AST_TXML_Attribute>(static_cast<AST_TXML_Attribute *>(a->clone()));
}
} // namespace

QString asText(const AST_TXML_Attribute *a)
{
    return a ? copyOf(a)->getStringValue() : QString();
}

// On failure value is left as it was, so callers can preset a default. The conversions return 0
// for success.
bool asReal(const AST_TXML_Attribute *a, double &value)
{
    if (!a)
        return false;
    auto c = copyOf(a);
    if (c->toReal() != 0)
        return false;
    value = c->realValue;
    return true;
}

bool asInteger(const AST_TXML_Attribute *a, int &value)
{
    if (!a)
        return false;
    auto c = copyOf(a);
    if (c->toInteger() != 0)
        return false;
    value = c->intValue;
    return true;
}

bool is(const QString &value, const char *word)
{
    return value.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The first match wins, so the order matters only if a word is listed twice. Empty text falls
// through to otherwise, which is how a missing attribute read with asText gets its default.
int keywordValue(const QString &text, std::initializer_list<Keyword> words, int otherwise)
{
    for (const Keyword &k : words) {
        if (is(text, k.word))
            return k.value;
    }
    return otherwise;
}

// Fills all four entries, with null for absent edges. any and all tell apart none, some and all
// four present: with only "left" given, any is true and all is false.
void edgeAttributes(AST_TXML_Tag *element, const AST_TXML_Attribute *edges[4], bool &any, bool &all)
{
    any = false;
    all = true;
    for (int e = 0; e < 4; ++e) {
        edges[e] = attribute(element, edgeNames[e]);
        any = any || edges[e];
        all = all && edges[e];
    }
}

// The numbers are gathered first and the rectangle is written only at the end, which is what keeps
// it unchanged on failure. The values are two corners, not a size: 10, 20, 60, 90 gives a
// rectangle 50 wide and 70 high. A null edge counts as unreadable.
int readEdges(const AST_TXML_Attribute *const edges[4], QRectF &rect)
{
    double v[4];
    for (int e = 0; e < 4; ++e) {
        if (!asReal(edges[e], v[e]))
            return e;
    }
    rect = QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3]));
    return -1;
}

int textStyleByName(const QString &name, bool &known)
{
    const FS_TextStyles *styles = currentTextStyles();
    // Without a table of styles every name counts as unknown and yields the default style.
    const int number = styles ? styles->indexOfStyle(name) : -1;
    known = number >= 0;
    return known ? number : currentDefaultTextStyle();
}

// Names compare with regard to case, unlike keyword values. The parent must not be null, and the
// returned pointers still belong to the document.
QVector<AST_TXML_Tag *> childrenNamed(AST_TXML_Tag *parent, const char *name)
{
    QVector<AST_TXML_Tag *> all, named;
    parent->getChildTags(all);
    for (AST_TXML_Tag *child : qAsConst(all)) {
        if (child->localName == QLatin1String(name))
            named.append(child);
    }
    return named;
}

bool hasAttributes(const AST_TXML_Tag *element)
{
    return element->attributes && element->attributes->count() > 0;
}

} // namespace FXmlBtnRead

using namespace FXmlBtnRead;

namespace {

// Changes the bit only for "yes" or "no"; with any other word the bit keeps what the element's
// defaults or the operator dictionary gave it.
void setBit(FBtnAttr &attr, const QString &value, int bit)
{
    if (is(value, "yes"))
        attr.setFlag(bit);
    else if (is(value, "no"))
        attr.clearFlag(bit);
}

// The code of a numeric character reference at the start of text, or -1.
int numericReference(const QString &text)
{
    LCEntity automaton;
    automaton.restart();
    const int result = automaton.run(text);
    // Only result 2 of the automaton counts as a numeric reference; for any other result its code
    // is not used.
    return result == 2 ? int(automaton.code) : -1;
}

// Text such as "0", "-2" or "3x" is refused and value stays unchanged.
bool positiveDecimal(const QString &text, qint32 &value)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || n <= 0)
        return false;
    value = n;
    return true;
}

} // namespace

// Runs the steps in their needed order; each later step runs only while the result is 0. On -1 the
// object may be partly filled, since nothing is rolled back.
int FXmlBtn::readFromXml(AST_TXML_Tag *element, DiagnosticList &diagnostics, int messageKind)
{
    if (!element)
        return -1;
    // The context is tied to this button's program and values and lives for this one call, so
    // names registered by the slot and object steps are still known when the expressions are
    // compiled.
    FrelCompileContext context(graphicsProgram, graphicsValues, &diagnostics, messageKind);

    readContentElement(element, context);

    // The attribute record starts with the defaults of the element the
    // button stands for, and an operator's dictionary properties.
    MathMLAttributes record;
    // Depends on readContentElement having run, because type and value choose the defaults. The
    // dictionary record is applied after them and only for an "mo" that the dictionary knows.
    record.setElementDefaults(content.type, content.value);
    SymbolRecord symbol;
    if (content.type == QLatin1String("mo") && operatorRecordFor(content.value, symbol))
        record.applyOperatorRecord(symbol);
    attributes.applyAttributes(record);

    // Must follow the defaults, so that what the description says explicitly wins. It also sets
    // the kind tested below.
    readButtonAttributes(element, context);

    int result = 0;
    if (kind == KindTemplate) {
        result = readTemplateElement(element, context);
    } else if (kind == KindFormula || kind == KindText) {
        // Only a formula has slots. They come before the graphics because "bind-to" is checked
        // against their number, and the expressions come last because they refer to slots and
        // objects by name.
        if (kind == KindFormula)
            result = readSlots(element, context);
        if (result == 0)
            result = readGraphicsObjects(element, context);
        if (result == 0)
            result = readGraphicsExpressions(element, context);
    }
    // Needs the final slot count, so it runs after the slots. A template button is exempt, as it
    // carries its MathML directly.
    if (result == 0 && kind != KindTemplate && !content.mathmlTemplate.isEmpty())
        result = checkConversionTemplate(element, context);
    return result == 0 ? 0 : -1;
}

void FXmlBtn::readContentElement(AST_TXML_Tag *element, FrelCompileContext &)
{
    AST_TXML_Tag *mathml = element->findTag(QStringLiteral("mathml"));
    if (!mathml || !mathml->attributes || mathml->attributes->count() == 0)
        return;
    // Reset only once a "mathml" element with attributes is found; without one the content stays
    // as it was. After the reset, fields whose attribute is missing or not text keep their reset
    // value.
    content.reset();
    const std::pair<const char *, QString *> fields[] = {
        {"value", &content.value},   {"name", &content.elementName}, {"left", &content.left},
        {"right", &content.right},   {"type", &content.type},        {"frame", &content.frame},
        {"mathml-template", &content.mathmlTemplate}};
    for (const auto &f : fields) {
        const AST_TXML_Attribute *a = attribute(mathml, f.first);
        if (isText(a))
            *f.second = a->textValue;
    }
}

// Works on a map of all attributes as text, so quoted and unquoted values are treated alike. An
// absent attribute leaves its field alone. "type" has to be handled before "vertical-center-type"
// and "style", since both depend on the kind.
void FXmlBtn::readButtonAttributes(AST_TXML_Tag *element, FrelCompileContext &context)
{
    QMap<QString, QString> map;
    if (element->attributes)
        element->attributes->getAttributeMap(map);
    const int line = element->line;
    auto has = [&map](const char *name) { return map.contains(QLatin1String(name)); };
    auto value = [&map](const char *name) { return map.value(QLatin1String(name)); };

    const std::pair<const char *, qint32 *> counts[] = {{"rows", &rows}, {"columns", &columns}};
    for (const auto &c : counts) {
        if (!has(c.first))
            continue;
        const QString v = value(c.first);
        // "ask" leaves the count alone and lists the attribute's name among the parameters
        // instead. A number goes straight into rows or columns.
        if (is(v, "ask"))
            parameters << QLatin1String(c.first);
        else if (!positiveDecimal(v, *c.second))
            context.message(QStringLiteral("%1 field must be of integer type, wrong value is ignored"),
                            QLatin1String(c.first), line);
    }
    if (has("encoding"))
        parameters << value("encoding");
    if (has("cannot-draw-width"))
        cannotDrawWidth = value("cannot-draw-width");
    if (has("cannot-draw-height"))
        cannotDrawHeight = value("cannot-draw-height");
    if (has("disabled-frame") && is(value("disabled-frame"), "yes"))
        attributes.setFlag(FBTN_NO_SLOT_FRAMES);
    if (has("eatleftop"))
        setBit(attributes, value("eatleftop"), FBTN_EAT_LEFT_OPERATOR);
    if (has("name")) {
        name = value("name");
        displayName = name;
    }
    if (has("id"))
        id = value("id");
    if (has("icon_id"))
        iconId = value("icon_id");
    else if (iconId.isEmpty() && has("id"))
        iconId = value("id").replace(QLatin1Char(' '), QLatin1Char('_'));
    if (has("stretchy"))
        setBit(attributes, value("stretchy"), FBTN_STRETCHY);
    if (has("symmetric"))
        setBit(attributes, value("symmetric"), FBTN_SYMMETRIC);
    if (has("mathml-support")) {
        const QString v = value("mathml-support");
        setBit(attributes, v, FBTN_MATHML_SUPPORT);
        // The postfix and infix flags exclude each other, so setting one clears the other, and any
        // other word, "yes" included, clears both.
        if (is(v, "postfix")) {
            attributes.setFlag(FBTN_MATHML_POSTFIX);
            attributes.clearFlag(FBTN_MATHML_INFIX);
        } else if (is(v, "infix")) {
            attributes.setFlag(FBTN_MATHML_INFIX);
            attributes.clearFlag(FBTN_MATHML_POSTFIX);
        } else {
            attributes.clearFlag(FBTN_MATHML_POSTFIX | FBTN_MATHML_INFIX);
        }
    }
    if (has("bevelled")) {
        const QString v = value("bevelled");
        if (is(v, "yes"))
            attributes.attributes.setOtherAttribute(QStringLiteral("bevelled"), QStringLiteral("true"));
        else if (is(v, "no"))
            attributes.attributes.setOtherAttribute(QStringLiteral("bevelled"), QStringLiteral("false"));
    }
    if (has("largeop"))
        setBit(attributes, value("largeop"), FBTN_LARGEOP);
    const std::pair<const char *, double *> spaces[] = {{"lspace", &attributes.attributes.lspace},
                                                       {"rspace", &attributes.attributes.rspace}};
    for (const auto &s : spaces) {
        double v = 0.0;
        // Parsed into a local first, so a space that does not parse leaves the default from the
        // element or the dictionary in place.
        if (has(s.first) && parseNamedSpace(false, value(s.first), v, currentLengthUnits()) == 0)
            *s.second = v;
    }
    if (has("type")) {
        const QString v = value("type");
        if (is(v, "text")) {
            kind = KindText;
        } else if (is(v, "formula")) {
            kind = KindFormula;
        } else if (is(v, "mathml")) {
            kind = KindTemplate;
        } else {
            // An unknown word still sets the kind, to formula, so slots will then be expected.
            kind = KindFormula;
            context.message(QStringLiteral("type \"%1\" is unknown and ignored"), v, line);
        }
    }
    if (has("value")) {
        const QString v = value("value");
        // A value that reads as a numeric reference is stored as the character itself, with a flag
        // that remembers the notation; other text is stored unchanged.
        const int code = numericReference(v);
        if (code >= 0) {
            valueText = QString(QChar(ushort(code)));
            attributes.setFlag(FBTN_NUMERIC_REFERENCE);
        } else {
            valueText = v;
        }
    }
    if (has("vertical-center-type")) {
        // Worked out in a local kind first, because kinds 1 to 3 count only together with a
        // number. "average" with the value "2" stores kind 2 and value 2; "half" stores kind 5 and
        // needs no value. If the number is missing or unreadable, both fields stay untouched.
        const QString v = value("vertical-center-type");
        int centerKind = 0;
        bool needsValue = true;
        if (kind == KindText) {
            context.message(QStringLiteral("attribute \"%1\" is not for plane text, it's ignored"),
                            QStringLiteral("vertical-center-type"), line);
        } else if (is(v, "object") || is(v, "child")) {
            centerKind = 1;
        } else if (is(v, "average")) {
            centerKind = 2;
        } else if (is(v, "frame")) {
            centerKind = 3;
        } else if (is(v, "blank-average")) {
            centerKind = 4;
            needsValue = false;
        } else if (is(v, "half")) {
            centerKind = 5;
            needsValue = false;
        } else {
            context.message(QStringLiteral("vertical center type '%1' is unknown, it's ignored"), v, line);
        }
        if (centerKind != 0 && needsValue) {
            bool ok = false;
            const int n = value("vertical-center-value").toInt(&ok, 10);
            if (!has("vertical-center-value") || !ok) {
                context.message(QStringLiteral("vertical center value is missing or has the wrong type, "
                                               "vertical center option is ignored"),
                                QString(), line);
            } else {
                verticalCenterKind = centerKind;
                verticalCenterValue = n;
            }
        } else if (centerKind != 0) {
            verticalCenterKind = centerKind;
        }
    }
    if (has("style")) {
        const QString v = value("style");
        if (kind != KindText) {
            context.message(QStringLiteral("style \"%1\" is for plane text only, it's ignored"), v, line);
        } else {
            bool known = false;
            textStyle = textStyleByName(v, known);
            if (!known)
                context.message(QStringLiteral("style \"%1\" is unknown and ignored"), v, line);
        }
    }
    readHotKeys(element, context);
}

// Each "hot-key" becomes one sequence of strokes, in the order of its "sequence" elements. New
// sequences are added to those the button already has, and no duplicates are looked for.
void FXmlBtn::readHotKeys(AST_TXML_Tag *element, FrelCompileContext &)
{
    AST_TXML_Tag *hotKeysElement = element->findTag(QStringLiteral("hot-keys"));
    if (!hotKeysElement)
        return;
    QVector<AST_TXML_Tag *> keys;
    hotKeysElement->collectTags(QStringLiteral("hot-key"), keys, -1);
    for (AST_TXML_Tag *key : qAsConst(keys)) {
        QVector<AST_TXML_Tag *> strokes;
        key->collectTags(QStringLiteral("sequence"), strokes, -1);
        KeySequence sequence;
        for (AST_TXML_Tag *s : qAsConst(strokes)) {
            qint16 modifiers = 0;
            // Modifiers add up as bits: ctrl with shift gives 1 + 4 = 5.
            const std::pair<const char *, qint16> bits[] = {{"ctrl", 1}, {"alt", 2}, {"shift", 4}};
            for (const auto &b : bits) {
                if (is(asText(attribute(s, b.first)), "yes"))
                    modifiers = qint16(modifiers + b.second);
            }
            qint16 code = 0;
            if (const AST_TXML_Attribute *k = attribute(s, "key")) {
                const QString text = asText(k);
                if (text.size() <= 1) {
                    // A single character stands for itself by its character code, so ctrl with "s"
                    // becomes the stroke (1, 115), and "S" would give 83.
                    code = text.isEmpty() ? 0 : qint16(text.at(0).unicode());
                } else {
                    const std::pair<const char *, qint16> words[] = {
                        {"left", 37}, {"up", 38}, {"right", 39}, {"down", 40}, {"tab", 9}, {"enter", 13}};
                    for (const auto &w : words) {
                        if (is(text, w.first))
                            code = w.second;
                    }
                }
            }
            // A stroke with neither modifier nor key is dropped, and a sequence left without
            // strokes is not stored.
            if (modifiers != 0 || code != 0)
                sequence.append(KeyStroke(modifiers, code));
        }
        if (!sequence.isEmpty())
            hotKeys.append(sequence);
    }
}

// Keeps the "math" element as XML text, which is all a template button needs; a missing element is
// an error.
int FXmlBtn::readTemplateElement(AST_TXML_Tag *element, FrelCompileContext &context)
{
    AST_TXML_Tag *math = element->findTag(QStringLiteral("math"));
    if (!math) {
        context.message(QStringLiteral("tag \"math\" is expected"), QString(), element->line);
        return -1;
    }
    templateText = QLatin1String("");
    math->writeXml(templateText, 0);
    return 0;
}

// Same bits as the graphics alignment, with "baseline" as a further vertical word that adds
// nothing: "baseline" alone gives 0 + 3 = 3, and no attributes at all give 12 + 3 = 15.
qint32 readSlotAlignment(AST_TXML_Tag *frame)
{
    const qint32 vertical =
        keywordValue(asText(attribute(frame, "valign")), {{"top", 4}, {"bottom", 8}, {"baseline", 0}}, 12);
    const AST_TXML_Attribute *h = attribute(frame, "halign");
    const qint32 horizontal = isText(h) ? keywordValue(h->textValue, {{"left", 1}, {"right", 2}}, 3) : 3;
    return vertical + horizontal;
}

// Appends a slot for each "frame" that has attributes. After a bad frame it goes on, so that the
// others are checked too, but returns -1, which stops the later steps.
int FXmlBtn::readSlots(AST_TXML_Tag *element, FrelCompileContext &context)
{
    AST_TXML_Tag *frames = element->findTag(QStringLiteral("frames"));
    if (!frames) {
        // A table may do without frames. This relies on valueText having been set by
        // readButtonAttributes.
        if (is(valueText, "table"))
            return 0;
        context.message(QStringLiteral("definition of frames is mandatory part of the formula node description"),
                        QString(), element->line);
        return -1;
    }
    const QVector<AST_TXML_Tag *> children = childrenNamed(frames, "frame");
    int result = 0;
    for (int index = 0; index < children.size(); ++index) {
        AST_TXML_Tag *frame = children.at(index);
        if (!hasAttributes(frame))
            continue;
        SlotRecord slot;
        const AST_TXML_Attribute *nameAttribute = attribute(frame, "name");
        // Names are registered in step with the slots appended below, so the numbers agree; a
        // frame that then fails leaves a name without a slot, but the error ends the reading
        // before expressions use it. An unnamed frame is called by its index, "0" for the first.
        context.registerSlotName(isText(nameAttribute) ? nameAttribute->textValue : QString::number(index),
                                 frame->line);

        const AST_TXML_Attribute *edges[4];
        bool anyEdge = false, allEdges = true;
        edgeAttributes(frame, edges, anyEdge, allEdges);
        // Edges count only when all four are there; otherwise the slot keeps its default
        // rectangle, without a message.
        if (allEdges) {
            const int bad = readEdges(edges, slot.rect);
            if (bad >= 0) {
                context.message(QStringLiteral("child frame position fields %1 must be of integer or real type")
                                    .arg(QLatin1String(edgeNames[bad])),
                                QString(), frame->line);
                result = -1;
                continue;
            }
        }
        slot.alignment = readSlotAlignment(frame);
        if (const AST_TXML_Attribute *level = attribute(frame, "level")) {
            if (level->valueKind == AST_TXML_Attribute::IntegerValue) {
                // Negative numbers and unknown words leave the record's default level.
                if (level->intValue >= 0)
                    slot.level = level->intValue;
            } else if (isText(level)) {
                if (is(level->textValue, "parent") || is(level->textValue, "frame"))
                    slot.level = 0;
                else if (is(level->textValue, "child") || is(level->textValue, "child1"))
                    slot.level = 1;
            }
        }
        slotList.append(slot);
    }
    return result;
}

// Tries the substitution with one empty string for each slot and throws the text away; only the
// success code matters. A button with two slots therefore tests its template with two empty
// strings, and a mismatch shows up when the description is read, not first when the button is
// used.
int FXmlBtn::checkConversionTemplate(AST_TXML_Tag *element, FrelCompileContext &context)
{
    QString substituted;
    const QStringList empties = QVector<QString>(slotList.size()).toList();
    if (substitutePlaceholders(substituted, content.mathmlTemplate, empties) == 0)
        return 0;
    context.message(QStringLiteral("number of empty slots in the button differs from slots number in the "
                                   "MathML conversion template"),
                    QString(), element->line);
    return -1;
}
