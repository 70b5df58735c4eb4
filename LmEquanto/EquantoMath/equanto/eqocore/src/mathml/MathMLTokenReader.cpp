// Token elements (mi, mn, mo, mtext, ms, mspace, mglyph) read into text
// nodes: the text split into styled runs, operators and entities drawn by
// their text buttons, glyphs of a named font, spaces, line-break marks and
// pictures.
#include "MathMLReader.h"
#include "MathMLReaderInternal.h"

#include "AST_TXML.h"
#include "CExtNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqAttributeValues.h"
#include "EqColourFontTables.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"
#include "FBtnModel.h"
#include "MathMLText.h"

#include <QHash>

#include <memory>

namespace {

// ms text: every double quote, single quote and backslash gets a backslash.
QString backslashQuotes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

FS_TextStyles *mutableTextStyles()
{
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? &style->textStyles : nullptr;
}

const FS_TextStyles &textStyles()
{
    static const FS_TextStyles fallback;
    const FS_TextStyles *styles = currentTextStyles();
    return styles ? *styles : fallback;
}

// The style number of a record: a matching style of the table, else a new
// unnamed one; preferred is tried first. -1 without a style table.
int styleNumberFor(const TextStyleRecord &record, int preferred)
{
    FS_TextStyles *styles = mutableTextStyles();
    if (!styles)
        return -1;
    const int found = styles->findMatching(record, preferred, true);
    if (found >= 0)
        return found;
    return styles->addStyle(record, QString());
}

bool textAttribute(const AST_TXML_Tag *element, const char *name, QString &value)
{
    AST_TXML_Attribute *a = element->getAttribute(QLatin1String(name));
    if (!a || a->valueKind != AST_TXML_Attribute::TextValue)
        return false;
    value = a->textValue;
    return true;
}

// The glyph of an mglyph: fontfamily and alt as texts, index a number that
// names a character. False when any of it is missing or out of range.
bool readGlyph(const AST_TXML_Tag *element, QString &family, QChar &character)
{
    QString alt;
    if (!textAttribute(element, "fontfamily", family) || !textAttribute(element, "alt", alt))
        return false;
    AST_TXML_Attribute *index = element->getAttribute(QStringLiteral("index"));
    if (!index)
        return false;
    const int rc = index->toInteger();
    if (rc == -1)
        return false;
    const qint64 code = index->intValue;
    if (code <= 0 || code > 0xFFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    character = QChar(ushort(code));
    return true;
}

// entityReferencesDecoded of an operator's text, remembered: a document
// names the same few operators over and over.
QString decodedReferences(const QString &text)
{
    thread_local QHash<QString, QString> known;
    const auto it = known.constFind(text);
    if (it != known.constEnd())
        return it.value();
    if (known.size() >= 4096)
        known.clear();
    const QString decoded = entityReferencesDecoded(text);
    known.insert(text, decoded);
    return decoded;
}

// Whether the text button that the operator dictionary names for an operator
// draws that operator. A text the dictionary spells with entity references
// must keep its characters: a row whose button draws a neighbour of its
// character (the big union by the small one) does not lend its button. A
// typed form without references ("-", "<=", "*") is drawn by its button by
// design.
bool buttonDrawsOperator(const FXmlBtn &button, const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return true;
    return decodedReferences(button.content.value) == decodedReferences(text);
}

// The operator-property bits of the flag word, which follow the attribute
// record.
constexpr int kOperatorFlagBits = FBTN_STRETCHY | FBTN_FENCE | FBTN_ACCENT | FBTN_SEPARATOR | FBTN_LARGEOP
                                  | FBTN_SYMMETRIC | FBTN_MOVABLELIMITS;

// The picture of an mspace's "image-path", or null.
CExtNode *pictureNode(const MathMLAttributes &record)
{
    QString path;
    if (record.findOtherAttribute(QStringLiteral("image-path"), path) != 0 || path.isEmpty())
        return nullptr;
    CExtNodeContent_Image_Data *data = createImageContent(1, path, currentReadDocumentFolder(), true);
    if (!data)
        return nullptr;
    return createExtNode(1, data);
}

// A token element whose nodes depend on nothing but its name, its text and
// the levels it is read at: no attribute, only text, no glyph or space, and
// no colour handed down by the plotter.
bool isPlainToken(const AST_TXML_Tag *element, const QString &name)
{
    if ((element->attributes && element->attributes->count() > 0) || isMglyphTag(name) || isMspaceTag(name))
        return false;
    for (int i = 0; element->children && i < element->children->count(); ++i) {
        const AST_TXML_Node *n = element->children->item(i);
        if (n && n->kind != AST_TXML_Node::KindValue)
            return false;
    }
    return !applicationFunctionUse();
}

void keepTokenStyles(const CNode &from, CNode *to)
{
    if (from.nodeType == NODE_TOKEN) {
        static_cast<CPlaneText *>(to)->styleNo = static_cast<const CPlaneText &>(from).styleNo;
        return;
    }
    const auto &parent = static_cast<const CParentNode &>(from);
    auto *copy = static_cast<CParentNode *>(to);
    for (int i = 0; i < parent.childCount(); ++i)
        keepTokenStyles(*parent.childAt(i), copy->childAt(i));
}

} // namespace

CNode *MathMLReading::copyKeptNodes(const CNode &node)
{
    if (node.nodeType == NODE_TOKEN) {
        // A text node, copied without asking which kind of token it is.
        const auto &token = static_cast<const CPlaneText &>(node);
        auto *copy = new CPlaneText(token);
        copy->styleNo = token.styleNo;
        return copy;
    }
    CNode *copy = CNode::cloneNode(node);
    if (copy)
        keepTokenStyles(node, copy);
    return copy;
}

CNode *readTokenElement(CParentNode *parent, AST_TXML_Tag *element, QList<CNode *> *out)
{
    if (!parent || !element)
        return nullptr;
    QString text = element->getText();
    const QString name = element->localName;

    // The same plain token read before in this reading: copies of its nodes.
    QString keptKey;
    if (isPlainToken(element, name)) {
        // Name, the two levels, text; a name holds no NUL. The key is made in
        // a buffer that keeps its memory: most tokens are found.
        thread_local QString key;
        CNode *around = parent->ancestorOfType(NODE_FRAME);
        key.resize(0);
        key += name;
        key += QChar(0);
        key += QChar(ushort(around ? around->level : 0));
        key += QChar(ushort(parent->level));
        key += text;
        keptKey = key;
        if (const QVector<CNode *> *kept = MathMLReading::keptTokenNodes(keptKey)) {
            for (const CNode *k : *kept) {
                CNode *copy = MathMLReading::copyKeptNodes(*k);
                parent->insertChild(-1, copy);
                if (out)
                    out->append(copy);
            }
            return nullptr;
        }
    }
    QVector<CNode *> madeHere;

    MathMLAttributes record(name, text);
    CNodeInfo info;
    CNodeExInfo exInfo;
    QVector<QString> runs;
    QVector<qint32> styles;
    bool fromButton = false;
    bool glyph = false;
    QString glyphFamily;
    const bool isSpace = isMspaceTag(name);

    // Step 1: a glyph of a named font.
    QChar glyphChar;
    if (isMglyphTag(name) && readGlyph(element, glyphFamily, glyphChar)) {
        TextStyleRecord r;
        r.fontFamily = glyphFamily;
        r.color = currentPenColor();
        int number = styleNumberFor(r, -1);
        if (number < 0)
            number = EQ_STYLE_TEXT;
        runs.append(QString(glyphChar));
        styles.append(number);
        glyph = true;
    } else if (!isMglyphTag(name)) {
        // Step 2: the element record with the dictionary's properties of an
        // operator and the element's own attributes.
        SymbolRecord dictionary;
        const bool inDictionary = isMoTag(name) && operatorRecordFor(text, dictionary);
        if (inDictionary)
            record.applyOperatorRecord(dictionary);
        record.readFromTagWithUnits(currentLengthUnits(), element, text);
        info.applyAttributes(record);
        if (isMsTag(name))
            text = record.attributeValue(QStringLiteral("lquote")) + backslashQuotes(text)
                   + record.attributeValue(QStringLiteral("rquote"));
        if (isSpace) {
            runs.append(QStringLiteral(" "));
            styles.append(EQ_STYLE_OP);
            info.setFlag(FBTN_PLACEHOLDER_SPACE);
        } else if (inDictionary && !dictionary.buttonId.isEmpty()) {
            // Step 3: an operator drawn by its text button.
            FBtnToolbarSet *set = globalsStorage().toolbarSet();
            int t = -1, b = -1;
            if (set && set->findButtonMatching(dictionary.buttonId, t, b) == 0) {
                const FXmlBtn *button = set->toolbarAt(t)->buttonAt(b);
                QString buttonText;
                int buttonStyle = 0;
                CNodeInfo buttonInfo;
                if (button && buttonDrawsOperator(*button, text)
                    && CPlaneText::setFromButton(*button, buttonText, buttonStyle, buttonInfo, exInfo) == 0) {
                    info.content = buttonInfo.content;
                    info.setFlag(FBTN_NUMERIC_REFERENCE, buttonInfo.hasFlag(FBTN_NUMERIC_REFERENCE));
                    info.setFlag(FBTN_PLACEHOLDER_SPACE, buttonInfo.hasFlag(FBTN_PLACEHOLDER_SPACE));
                    runs.append(buttonText);
                    styles.append(buttonStyle);
                    fromButton = true;
                }
            }
        }
    }
    // Step 4: runs from the text.
    if (runs.isEmpty()) {
        bool split = true;
        if (element->children) {
            bool onlyText = true;
            for (int i = 0; i < element->children->count() && onlyText; ++i) {
                AST_TXML_Node *n = element->children->item(i);
                onlyText = !n || n->kind == AST_TXML_Node::KindValue;
            }
            if (!onlyText) {
                const QString full = element->text();
                if (full != text) {
                    runs.append(full);
                    styles.append(tokenTagKind(full, name));
                    split = false;
                }
            }
        }
        if (split) {
            quint16 code = 0;
            entityTableQuery(runs, styles, text, name, EntityQueryRuns, code);
        }
    }
    if (runs.size() != styles.size())
        return nullptr;

    CParentNode *frame = static_cast<CParentNode *>(parent->ancestorOfType(NODE_FRAME));
    const int level = frame ? frame->level : 0;
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    const bool pmml = globalsStorage().optionSet(OPT_FORCE_DEFAULT_VARIANT_COLOR);
    int familyOnly = 0;
    const int variant = mathVariantOfTag(element, familyOnly);
    const bool explicitVariant = element->getAttribute(QStringLiteral("mathvariant"))
                                 || element->getAttribute(QStringLiteral("fontweight"))
                                 || element->getAttribute(QStringLiteral("fontstyle"));
    CNode *lineBreak = nullptr;

    for (int i = 0; i < runs.size(); ++i) {
        const int runStyle = styles.at(i);
        if (runs.at(i).isEmpty() && runStyle != ENTITY_RUN_BUTTON)
            continue;
        std::unique_ptr<CPlaneText> node;
        QString nodeText = runs.at(i);
        int styleNumber = runStyle;
        bool nodeFromButton = fromButton;
        if (runStyle == ENTITY_RUN_BUTTON) {
            FXmlBtn *button = set ? set->buttonById(runs.at(i)) : nullptr;
            if (!button || button->kind != FBtn::KindText)
                continue;
            CNodeInfo buttonInfo;
            CNodeExInfo buttonEx;
            if (CPlaneText::setFromButton(*button, nodeText, styleNumber, buttonInfo, buttonEx) != 0)
                continue;
            if (!buttonInfo.content.value.isEmpty() && !buttonInfo.content.type.isEmpty())
                buttonInfo.content.type = name;
            // The button gives the look; the element keeps its own properties
            // (an operator's spacing from the dictionary and its attributes),
            // so that it is written back as it was read.
            buttonInfo.clearFlag(kOperatorFlagBits);
            buttonInfo.applyAttributes(record);
            node.reset(new CPlaneText(nodeText, styleNumber, buttonInfo, buttonEx));
            nodeFromButton = true;
        } else {
            node.reset(new CPlaneText());
            node->copyInfoFrom(info);
            node->takeLinkFrom(exInfo);
            if (runStyle == ENTITY_RUN_CHARACTER) {
                node->setFlag(FBTN_NUMERIC_REFERENCE);
                styleNumber = EQ_STYLE_MATHEXTRA;
                node->content.elementName = name;
            }
        }

        // Step 5: the style from the font attributes and the colour.
        const TextStyleRecord &base = textStyles().style(styleNumber);
        TextStyleRecord look = base;
        bool changed = false;
        TextStyleRecord fromAttributes = base;
        // A variant the element states decides bold and italic (a bold mn
        // stays bold); otherwise, and under the preset that forces the
        // default look, the text style does.
        if (!glyph
            && textStyleFromAttributes(explicitVariant && !pmml, styleNumber, textStyles(), record, fromAttributes)
                   == 0) {
            look.fixedPitch = fromAttributes.fixedPitch;
            look.styleHint = fromAttributes.styleHint;
            if (!nodeFromButton || (variant >= 0 && !familyOnly)) {
                look.bold = fromAttributes.bold;
                look.italic = fromAttributes.italic;
            }
            if (!(styleNumber == EQ_STYLE_MATHEXTRA && pmml))
                look.fontFamily = fromAttributes.fontFamily;
            changed = true;
        }
        QColor colour;
        if (applicationFunctionUse()) {
            look.color = element->color();
            changed = true;
        } else {
            const QString mathcolor = record.attributeValue(QStringLiteral("mathcolor"));
            const QColor fallback = pmml ? currentPenColor() : base.color;
            if (!mathcolor.isEmpty() && parseMathMLColor(mathcolor, colour, fallback) == 0) {
                look.color = colour;
                changed = true;
            }
        }
        if (changed && !glyph) {
            const int number = styleNumberFor(look, styleNumber);
            if (number >= 0)
                styleNumber = number;
        }

        // Step 6: a picture in place of the space.
        if (isSpace) {
            if (CExtNode *picture = pictureNode(record)) {
                picture->copyInfoFrom(info);
                picture->clearFlag(FBTN_PLACEHOLDER_SPACE);
                picture->setFlag(FBTN_EXTENSION);
                node.reset(picture);
            } else {
                FBtnAttr spacing;
                spacing.attributes = record;
                node->applyMathSpace(spacing);
                node->attributes = spacing.attributes;
                const QString breakKind = record.attributeValue(QStringLiteral("linebreak"));
                if (!record.styleAttributes.contains(QStringLiteral("width"))
                    && !record.styleAttributes.contains(QStringLiteral("height"))
                    && !record.styleAttributes.contains(QStringLiteral("depth"))
                    && (breakKind == QLatin1String("newline") || breakKind == QLatin1String("indentingnewline")
                        || breakKind == QLatin1String("goodbreak")))
                    lineBreak = node.get();
            }
        }

        // Step 7: text, level and size. A look outside the thirteen table
        // styles is the token's own look, so that it is drawn and written
        // as read.
        if (styleNumber > CPlaneText::LastTableStyle) {
            const TextStyleRecord own = textStyles().style(styleNumber);
            node->setText(nodeText, styleNumber, own, node->hasFlag(FBTN_NUMERIC_REFERENCE));
            node->styleNo = CPlaneText::OwnLookStyle;
        } else {
            node->setText(nodeText, styleNumber, textStyles().style(styleNumber),
                          node->hasFlag(FBTN_NUMERIC_REFERENCE));
        }
        node->setLevel(level);
        const int sizeIndex = sizeClassIndex(level);
        const QVector<double> &sizes = textStyles().sizes;
        double size = sizeIndex < sizes.size() ? sizes.at(sizeIndex) : 0;
        const QString mathsize = record.attributeValue(QStringLiteral("mathsize"));
        if (!mathsize.isEmpty()) {
            double value = size;
            const int rc = parseMathSize(currentLengthUnits(), mathsize, value);
            if (rc == 0) {
                size = value;
            } else if (rc == 1 && (mathsize == QLatin1String("small") || mathsize == QLatin1String("normal")
                                   || mathsize == QLatin1String("big"))) {
                const int entry = 2 - int(value);
                size = entry >= 0 && entry < sizes.size() ? sizes.at(entry) : size;
            }
            node->setFontSize(size);
        }

        CNode *done = node.release();
        parent->insertChild(-1, done);
        if (out)
            out->append(done);
        if (!keptKey.isEmpty())
            madeHere.append(done);
    }
    // Kept as copies, unless a node is no plain text node.
    for (const CNode *n : qAsConst(madeHere)) {
        if (dynamic_cast<const CExtNode *>(n))
            keptKey.clear();
    }
    if (!keptKey.isEmpty() && MathMLReading::keptTokenNodes(keptKey) == nullptr) {
        for (CNode *&n : madeHere)
            n = MathMLReading::copyKeptNodes(*n);
        MathMLReading::keepTokenNodes(keptKey, madeHere);
    }
    return lineBreak;
}
