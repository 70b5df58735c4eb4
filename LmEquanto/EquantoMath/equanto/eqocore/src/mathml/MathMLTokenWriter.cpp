// Text nodes written as MathML token elements: the text cut into mi, mn, mo
// and mtext by the token-text automaton, each element with the attributes
// that make the node's style, colour and size differ from what a reader
// assumes for it; content tokens and template texts.
#include "MathMLWriter.h"

#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqAttributeValues.h"
#include "EqCharEscapeTables.h"
#include "EqColourFontTables.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "EqTextStyles.h"
#include "LMMLChar.h"
#include "MathMLText.h"

#include <QHash>
#include <QPair>
#include <QVarLengthArray>

#include <memory>

namespace {

const FS_TextStyles &textStyles()
{
    static const FS_TextStyles fallback;
    const FS_TextStyles *styles = currentTextStyles();
    return styles ? *styles : fallback;
}

QString indentText(const QString &text, int level)
{
    const QString pad(std::max(0, level) * 2, QLatin1Char(' '));
    auto startsWithMark = [&text](int at) {
        while (at < text.size() && text.at(at) == QLatin1Char(' '))
            ++at;
        return text.midRef(at).startsWith(QLatin1String("///$$$"));
    };
    QString out;
    if (!text.isEmpty() && !startsWithMark(0))
        out += pad;
    for (int i = 0; i < text.size(); ++i) {
        out += text.at(i);
        if (text.at(i) == QLatin1Char('\n') && i + 1 < text.size() && !startsWithMark(i + 1))
            out += pad;
    }
    return out;
}

// Blanks that a reader would collapse: a leading blank, a trailing one (in a
// text longer than one character) and the second of two neighbours.
QString protectBlanks(const QString &text)
{
    // Most token texts hold no blank at all.
    if (!text.contains(QLatin1Char(' ')))
        return text;
    const QString nbsp = QStringLiteral("&nbsp;");
    QVector<bool> protect(text.size(), false);
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            continue;
        if (i == 0 || (i == text.size() - 1 && text.size() > 1))
            protect[i] = true;
        else if (text.at(i - 1) == QLatin1Char(' ') && !protect[i - 1])
            protect[i] = true;
    }
    QString out;
    for (int i = 0; i < text.size(); ++i)
        out += protect[i] ? nbsp : QString(text.at(i));
    return out;
}

// The token automaton of the given kind, reset. Each kind is made once per
// thread: making one copies its tables, and a document writes a token many
// thousand times.
LMMLChar &tokenAutomaton(bool greek, bool numberToken, bool identifierToken, bool minimalEscaping)
{
    thread_local std::unique_ptr<LMMLChar> made[16];
    const int kind = (greek ? 1 : 0) | (numberToken ? 2 : 0) | (identifierToken ? 4 : 0) | (minimalEscaping ? 8 : 0);
    if (!made[kind])
        made[kind].reset(new LMMLChar(greek, numberToken, identifierToken, minimalEscaping));
    made[kind]->reset();
    return *made[kind];
}

// One token element of a text node: its name and its text.
struct TokenRun
{
    QString name;
    QString text;
};

using TokenRuns = QVarLengthArray<TokenRun, 4>;

void protectRunBlanks(TokenRuns &runs)
{
    for (TokenRun &run : runs)
        run.text = protectBlanks(run.text);
}

// The token elements a text node writes as, its blanks protected.
void splitTokenRuns(const CPlaneText &token, TokenRuns &runs)
{
    runs.clear();
    const ContentInfo &content = token.content;
    if (!content.value.isEmpty() && !content.type.isEmpty()) {
        // The value is token text as a button spells it: its references stay,
        // the characters XML reserves are escaped ("<" of the less-than
        // button would end the element).
        QString value = content.value;
        escapeAmpersands(value);
        value.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        value.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        runs.append(TokenRun{content.type, value});
    } else if (token.hasFlag(FBTN_NUMERIC_REFERENCE)) {
        runs.append(TokenRun{content.elementName.isEmpty() ? QStringLiteral("mi") : content.elementName,
                             token.plainText()});
    } else {
        const QString plain = token.plainText();
        const int s = token.styleNo;
        // A document repeats a few token texts many thousand times: the runs
        // of a text in a style are cut once (the automata never change).
        thread_local QHash<QPair<int, QString>, TokenRuns> cut;
        const QPair<int, QString> key(s, plain);
        const auto found = cut.constFind(key);
        if (found != cut.constEnd()) {
            runs = *found;
            return;
        }
        if (cut.size() >= 4096)
            cut.clear();
        LMMLChar &automaton = tokenAutomaton(s == EQ_STYLE_GREEK, s == EQ_STYLE_NUMBER,
                                             s == EQ_STYLE_VARIABLE || s == EQ_STYLE_FUNCTION, s == EQ_STYLE_TEXT);
        // An identifier or number token reads as one element; a character
        // its run has no step for ("?" in an identifier, "-" in a number)
        // stays in that element, and so does the run after it.
        bool joinNext = false;
        for (int at = 0; at < plain.size();) {
            automaton.reset();
            // The element of the start state: "mi" or "mn" for an identifier
            // or number token, none for a plain one.
            const QString startName = automaton.typeName();
            automaton.run(plain.midRef(at));
            QString name;
            QString text;
            int taken = automaton.consumed;
            const bool stray = taken <= 0;
            if (stray) {
                // The start state of a plain token has a step for every
                // character but NUL, which XML cannot carry: it is left out.
                // The character is escaped only where XML needs it, so that
                // it reads back as itself (the full table writes "-" as the
                // minus sign, for one).
                name = startName;
                taken = plain.at(at).isHighSurrogate() && at + 1 < plain.size() ? 2 : 1;
                for (int k = 0; k < taken; ++k) {
                    const QChar c = plain.at(at + k);
                    if (c.isNull())
                        continue;
                    const QString escaped = mmlEscapeChar(c, true, false);
                    text += escaped.isEmpty() ? QString(c) : escaped;
                }
            } else {
                name = automaton.typeName();
                text = automaton.text();
            }
            at += taken;
            if (name.isEmpty() || text.isEmpty()) {
                joinNext = false;
                continue;
            }
            if ((stray || joinNext) && !runs.isEmpty() && runs.last().name == name)
                runs.last().text += text;
            else
                runs.append(TokenRun{name, text});
            joinNext = stray;
        }
        // A token of its own look that holds blanks reads back as text.
        const bool ownText = s == CPlaneText::OwnLookStyle && plain.contains(QLatin1Char(' '));
        if ((s == EQ_STYLE_OP || s == EQ_STYLE_TEXT || ownText) && !runs.isEmpty()) {
            QString joined;
            for (const TokenRun &run : runs)
                joined += run.text;
            runs.clear();
            runs.append(TokenRun{s == EQ_STYLE_OP ? QStringLiteral("mo") : QStringLiteral("mtext"), joined});
        }
        protectRunBlanks(runs);
        cut.insert(key, runs);
        return;
    }
    protectRunBlanks(runs);
}

// What decides a text node's look attributes. It is the same for every
// element of the node: an element's defaults carry no colour, so each is read
// in the fallback one.
struct TokenLook
{
    explicit TokenLook(const CPlaneText &token)
        : table(textStyles())
        , pmml(globalsStorage().optionSet(OPT_FORCE_DEFAULT_VARIANT_COLOR))
        , s(token.styleNo == -1 ? EQ_STYLE_NUMBER : token.styleNo)
        , base(s == CPlaneText::OwnLookStyle ? EQ_STYLE_VARIABLE : s)
        , reference((s == CPlaneText::OwnLookStyle || token.ownStyle) ? token.textStyleRecord() : table.style(s))
    {
        const QColor fallback = pmml ? table.style(currentDefaultTextStyle()).color : table.style(base).color;
        colourDiffers = fallback != reference.color;
        hasBackground = token.attributes.findAttribute(QStringLiteral("mathbackground"), background) == 0;
        const int index = sizeClassIndex(token.level);
        levelSize = index < table.sizes.size() ? table.sizes.at(index) : token.fontSize();
        size = token.storedFontSize != 0 ? token.storedFontSize : levelSize;
    }

    // Whether the elements report attributes of the look: a look of its own,
    // a colour other than the one a reader assumes, a background or a size
    // other than the level's.
    bool reports() const
    {
        return s == CPlaneText::OwnLookStyle || colourDiffers || hasBackground || size != levelSize;
    }

    const FS_TextStyles &table;
    const bool pmml;
    // The style number (a number's when the token has none) and the table
    // style a look of its own is compared with.
    const int s;
    const int base;
    const TextStyleRecord &reference;
    bool colourDiffers = false;
    bool hasBackground = false;
    QString background;
    double levelSize = 0;
    double size = 0;
};

} // namespace

bool appendTokenSlotText(const CPlaneText &token, QString &text)
{
    thread_local TokenRuns runs;
    splitTokenRuns(token, runs);
    if (runs.isEmpty())
        return false;
    if (TokenLook(token).reports())
        return true;
    for (const TokenRun &run : runs)
        text += run.text;
    return false;
}

bool CPlaneText::tokenSplit(QStringList &names, QStringList &texts, QStringList &attributeTexts,
                            bool withAttributes) const
{
    names.clear();
    texts.clear();
    attributeTexts.clear();
    TokenRuns runs;
    splitTokenRuns(*this, runs);
    for (const TokenRun &run : runs) {
        names << run.name;
        texts << run.text;
    }

    // Attributes of each element against what a reader assumes for it.
    const TokenLook look(*this);
    const FS_TextStyles &table = look.table;
    const bool pmml = look.pmml;
    const int s = look.s;
    const int base = look.base;
    const TextStyleRecord &reference = look.reference;
    const bool anyReport = !names.isEmpty() && look.reports();
    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QString &text = texts.at(i);
        MathMLAttributes defaults(name, text);
        if (isMoTag(name)) {
            SymbolRecord dictionary;
            if (operatorRecordFor(text, dictionary))
                defaults.applyOperatorRecord(dictionary);
        }
        bool changed = false;
        QString attributes;
        if (!withAttributes) {
            // Only what decides the answer: the colour, the background and
            // the size.
        } else if (!pmml) {
            if (ownStyle) {
                changed = *ownStyle != table.style(base);
            } else {
                QVector<QString> pieces;
                QVector<qint32> kinds;
                QString piecesOf = text;
                quint16 code = 0;
                entityTableQuery(pieces, kinds, piecesOf, name, EntityQueryRuns, code);
                changed = pieces.size() >= 2 || (pieces.size() == 1 && kinds.first() != s);
            }
        }
        TextStyleRecord derived = table.style(base);
        const bool derivedOk = !withAttributes || textStyleFromAttributes(pmml, base, table, defaults, derived) == 0;
        if (withAttributes
            && (!derivedOk || derived.fontFamily != reference.fontFamily || derived.bold != reference.bold
                || derived.italic != reference.italic || changed)) {
            const bool familyFromStyle = reference.fontFamily != table.style(base).fontFamily;
            QString variant;
            writeMathVariantAttributes(variant, reference, name, text, this->attributes, familyFromStyle);
            if ((changed || s == OwnLookStyle) && !variant.contains(QLatin1String("mathvariant"))) {
                const char *plainVariant = reference.bold ? (reference.italic ? "bold-italic" : "bold")
                                                          : (reference.italic ? "italic" : "normal");
                variant.prepend(QStringLiteral(" mathvariant='%1'").arg(QLatin1String(plainVariant)));
            }
            attributes += variant;
        }
        if (look.colourDiffers)
            writeMathColorAttribute(attributes, reference.color);
        if (look.hasBackground)
            attributes += QStringLiteral(" mathbackground='%1'").arg(escapeQuotes(look.background));
        const double size = look.size;
        if (size != look.levelSize) {
            auto entry = [&table](int k) { return k < table.sizes.size() ? table.sizes.at(k) : -1.0; };
            if (size == entry(2))
                attributes += QStringLiteral(" mathsize='small'");
            else if (size == entry(1))
                attributes += QStringLiteral(" mathsize='normal'");
            else if (size == entry(0))
                attributes += QStringLiteral(" mathsize='big'");
            else
                writeMathSizeAttribute(attributes, size);
        }
        if (withAttributes)
            this->attributes.writeTokenAttributes(currentLengthUnits(), attributes, defaults, name);
        attributeTexts << (withAttributes ? attributes : QString());
    }
    return anyReport;
}

void CPlaneText::writeMathML(QString &out, int depth, int &written) const
{
    out.clear();
    written = 0;
    if (content.contentKind != 0 || hasFlag(FBTN_EDITABLE_SLOT)) {
        if (hasFlag(FBTN_EDITABLE_SLOT))
            return;
        QString others;
        attributes.writeOtherAttributes(others);
        switch (content.contentKind) {
        case 1:
            makeMathMLInlineTag(out, content.elementName, content.value, others, depth);
            written = 1;
            break;
        case 6:
            if (!content.elementName.isEmpty()) {
                makeMathMLLine(out, content.elementName, others, depth);
                written = 1;
            }
            if (companion && companion->nodeType == NODE_LINE) {
                QString hidden;
                int count = 0;
                static_cast<const CParentNode *>(companion)->writeChildSequence(hidden, depth, count);
                out += hidden;
                written = addElementCount(written, count);
            }
            break;
        case 10:
            if (!content.elementName.isEmpty()) {
                makeMathMLLine(out, content.elementName, others, depth);
                written = 1;
            } else if (!content.extraText.isEmpty()) {
                makeMathMLInlineTag(out, content.extraText, content.value, others, depth);
                written = 1;
            }
            break;
        default:
            break;
        }
        return;
    }
    if (!content.mathmlTemplate.isEmpty()) {
        out = indentText(content.mathmlTemplate, depth);
        written = -1;
        return;
    }
    QStringList names, texts, attributeTexts;
    tokenSplit(names, texts, attributeTexts);
    for (int i = 0; i < names.size(); ++i) {
        QString element;
        makeMathMLInlineTag(element, names.at(i), texts.at(i), attributeTexts.at(i), depth);
        out += element;
    }
    written = names.size();
}

QString CPlaneText::describeMathML() const
{
    if (hasFlag(FBTN_EDITABLE_SLOT) || !content.mathmlTemplate.isEmpty())
        return QString();
    if (content.contentKind != 0)
        return content.elementName;
    QStringList names, texts, attributeTexts;
    tokenSplit(names, texts, attributeTexts);
    return names.size() == 1 ? names.first() : QString();
}

QString CPlaneText::typeDescription() const
{
    const QString name = describeMathML();
    return name.isEmpty() ? QString() : QLatin1Char('"') + name + QStringLiteral("\" token element");
}
