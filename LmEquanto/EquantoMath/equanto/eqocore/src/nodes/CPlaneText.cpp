/*
 * Measures, draws, edits and streams one text token, a leaf of the tree. Measuring starts from
 * fontRecord, which joins a style, from the shared table or held by the token, with a size that
 * follows the level unless one is stored. recalcSize takes the glyph size, chooses between plain
 * glyphs, stretched glyphs and primitives by the line's depthSpan, and stores width, height and
 * ascent. draw makes the same choice again and uses the stored size, so the layout has to run
 * first. Loading reads into locals and applies them at the end.
 */
#include "CPlaneText.h"

#include "CEqoDrawEngineQt.h"
#include "CParentNode.h"
#include "EqGlobals.h"
#include "EqAttributeValues.h"
#include "EqColourFontTables.h"
#include "EqEntityQueries.h"
#include "EqStreamChecks.h"
#include "FrelProgram.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {

// The fallback is static because a reference to it is returned; callers need no null test even
// when no styles are set.
const FS_TextStyles &textStyles()
{
    static const FS_TextStyles fallback;
    const FS_TextStyles *styles = currentTextStyles();
    return styles ? *styles : fallback;
}

bool isTableStyle(qint32 number)
{
    // The cast turns a negative number into a huge one, -1 into 4294967295, so one comparison
    // refuses both ends.
    return quint32(number) <= quint32(CPlaneText::LastTableStyle);
}

} // namespace

CPlaneText::CPlaneText()
    : CNode(NODE_TOKEN)
{
    setStyleNo(currentDefaultTextStyle(), textStyles().style(EQ_STYLE_VARIABLE));
}

CPlaneText::CPlaneText(const CPlaneText &other)
    : CNode(other)
    , CNodeExInfo(other)
    , text(other.text)
    , storedFontSize(other.storedFontSize)
{
    // Goes through setStyleNo so that an own style is duplicated; the two tokens do not share a
    // record.
    setStyleNo(other.styleNo, other.textStyleRecord());
}

// Moves the range a to b out of source into the new token. With a 2 and b 4, "abcdef" gives "cd"
// here and leaves "abef" behind. A b of 0 or less takes the rest: "cdef" here, "ab" left.
CPlaneText::CPlaneText(CPlaneText &source, int a, int b)
    : CPlaneText(source)
{
    const int start = std::max(a, 0);
    if (b <= 0) {
        text = source.text.mid(start);
        source.text.truncate(start);
    } else {
        text = source.text.mid(start, b - start);
        source.text.remove(start, b - start);
    }
}

CPlaneText::CPlaneText(const QString &newText, int style, const CNodeInfo &attributeSource,
                       const CNodeExInfo &linkSource)
    : CNode(NODE_TOKEN)
    , text(newText)
{
    // Style -1 asks for the style that suits the first character; empty text asks with a null
    // character.
    if (style == -1)
        style = textStyleForChar(newText.isEmpty() ? QChar() : newText.at(0));
    setStyleNo(style, textStyles().style(style));
    copyInfoFrom(attributeSource);
    takeLinkFrom(linkSource);
}

CPlaneText::~CPlaneText() = default;

// Text, style and font size are not assigned here. The link part is taken only from another token,
// for which the cast holds.
bool CPlaneText::assignFrom(const CNode &other)
{
    copyInfoFrom(other);
    if (other.nodeType == NODE_TOKEN) {
        takeLinkFrom(static_cast<const CPlaneText &>(other));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Style and size

void CPlaneText::setStyleNo(int number, const TextStyleRecord &record)
{
    if (!isTableStyle(number)) {
        styleNo = OwnStyle;
        // The new record is made before the old one is deleted, so the caller may pass this
        // token's own record.
        ownStyle.reset(new TextStyleRecord(record));
    } else {
        styleNo = number;
        ownStyle.reset();
    }
}

const TextStyleRecord &CPlaneText::textStyleRecord() const
{
    return ownStyle ? *ownStyle : textStyles().style(EQ_STYLE_VARIABLE);
}

double CPlaneText::fontSize() const
{
    // A stored size of 0 means that the token has none of its own.
    return storedFontSize != 0 ? storedFontSize : levelPointSize(level);
}

void CPlaneText::setFontSize(double size)
{
    if (size == 0) {
        storedFontSize = 0;
        return;
    }
    double difference = 0;
    const QVector<int> classes = textStyles().nearestSizes(size, &difference);
    // Classes run from -1 to 2, so a level of 4 counts as 2. A size that exactly fits the token's
    // own class is stored as 0, which lets the token go on following its level. Another size is
    // kept, but not below 5: 3 becomes 5.
    const int own = std::max(-1, std::min(level, 2));
    if (difference == 0 && classes.contains(own))
        storedFontSize = 0;
    else
        storedFontSize = std::max(size, 5.0);
}

FontRecord CPlaneText::fontRecord() const
{
    const double pixels = fontSize() * currentLengthUnits()[11];
    // In these two cases the look comes from textStyleRecord: the token's own record or, without
    // one, the variable style.
    if (applicationFunctionUse() || styleNo == OwnLookStyle)
        return FontRecord(textStyleRecord(), pixels);
    return FontRecord(textStyles().style(styleNo == -1 ? OwnStyle : styleNo), pixels);
}

void CPlaneText::setLevel(int newLevel)
{
    // A large operator asked for level 0 goes to -1 instead; other levels apply to it unchanged.
    level = (hasFlag(FBTN_LARGEOP) && newLevel == 0) ? -1 : newLevel;
}

double CPlaneText::levelMetricA()
{
    return CEqoDrawEngineQt::measureAscent(fontRecord());
}

double CPlaneText::levelMetricB()
{
    return CEqoDrawEngineQt::measureDescent(fontRecord());
}

// ---------------------------------------------------------------------------
// Measurement

double CPlaneText::leftOverhang() const
{
    return leftOverhangIn(fontRecord());
}

// A negative bearing means that the first character's ink starts left of its origin. The overhang
// is that distance as a positive number: -1.5 gives 1.5, while 2 gives 0.
double CPlaneText::leftOverhangIn(const FontRecord &font) const
{
    if (text.isEmpty())
        return 0;
    const double bearing = CEqoDrawEngineQt::leftBearing(font, text.at(0));
    return bearing < 0 ? -bearing : 0;
}

double CPlaneText::rightOverhang() const
{
    if (text.isEmpty())
        return 0;
    const double bearing = CEqoDrawEngineQt::rightBearing(fontRecord(), text.at(text.size() - 1));
    return bearing < 0 ? -bearing : 0;
}

// Covers the characters from up to but not including to, a negative to meaning the end. Overhang
// is added only on a side where the range reaches the end of the text, because inside the text the
// ink runs into its neighbour.
QRectF CPlaneText::rangeRect(int from, int to, double *ascentOut) const
{
    const FontRecord font = fontRecord();
    if (ascentOut)
        *ascentOut = CEqoDrawEngineQt::measureAscent(font);
    const int end = to < 0 ? text.size() : to;
    QSizeF size = CEqoDrawEngineQt::measureTextRange(text, from, end, font);
    double w = size.width();
    if (from == 0)
        w += leftOverhang();
    if (to < 0 || to >= text.size())
        w += rightOverhang();
    double h = size.height();
    if (globalsStorage().optionSet(OPT_JUSTIFY_TEXT_HEIGHT))
        h -= capitalGap(from, to);
    // A placeholder takes no width, and no height of its own either once its margins add up to
    // something. The ascent handed out is still the font's.
    if (hasFlag(FBTN_PLACEHOLDER_SPACE)) {
        w = 0;
        if (marginTop + marginBottom != 0)
            h = 0;
    }
    return QRectF(0, 0, w, h);
}

QRectF CPlaneText::prefixRect(int end, double *ascentOut) const
{
    return rangeRect(0, end, ascentOut);
}

// Reads left, top, right and bottom from the first four values: 2, 1, 12, 6 gives width 10 and
// height 5. Too few values or a negative extent leave the size as it was.
bool CPlaneText::takeSizeFromVariables(const QVector<double> &v)
{
    if (v.size() < 4)
        return false;
    const double w = v[2] - v[0], h = v[3] - v[1];
    if (w < 0 || h < 0)
        return false;
    width = w;
    height = h;
    return true;
}

double CPlaneText::capitalGap(int from, int to) const
{
    if (text.isEmpty())
        return 0;
    // Both ends are clamped with start not beyond end, so a range outside the text measures an
    // empty string.
    const int end = to < 0 ? text.size() : std::min(to, int(text.size()));
    const int start = std::max(0, std::min(from, end));
    const double rise = CEqoDrawEngineQt::capitalRise(fontRecord(), text.mid(start, end - start), end - start);
    return rise < 0 ? -rise : 0;
}

QSizeF CPlaneText::textSize(double *ascentOut) const
{
    const QRectF r = prefixRect(-1, ascentOut);
    double w = r.width() + marginLeft + marginRight;
    // draw offsets the glyphs by lspace under the same condition; the two tests must stay alike,
    // or the text moves against its box.
    if (styleNo != OwnStyle)
        w += attributes.lspace + attributes.rspace;
    double h = r.height() + marginTop + marginBottom;
    // Kind 6, set by applyMathSpace, lets the attributes override the measured size. A height of 8
    // and a depth of 2 give 10; where neither is above 0, the measured height stays.
    if (verticalCenterKind == 6) {
        if (attributes.width > 0)
            w = attributes.width;
        if (attributes.height > 0 || attributes.depth > 0)
            h = attributes.height + attributes.depth;
    }
    return QSizeF(w, h);
}

// Chooses between glyphs and primitives and hands back in h the height that primitives have to
// fill. Where it returns true early, h keeps the caller's value.
bool CPlaneText::useTextGlyphs(const QSizeF &size, double &h) const
{
    if (hasFlag(FBTN_PLACEHOLDER_SPACE)) {
        h = size.height();
        return false;
    }
    if (!parent || parent->nodeType != NODE_LINE || !hasFlag(FBTN_STRETCHY) || primitives.isEmpty())
        return true;
    h = static_cast<const CLineNode *>(parent)->depthSpan;
    // Glyphs stay as long as they miss at most 45 percent of the line's height: in a line of 20,
    // glyphs of 12 miss 0.4 and stay, glyphs of 10 miss 0.5 and give way to the primitives.
    return h <= size.height() || (h - size.height()) / h <= 0.45;
}

bool CPlaneText::isVerticalFence(const QString &text)
{
    static const QString fences = QStringLiteral("()[]{}|\u2016\u2223\u2225\u2308\u2309\u230A\u230B\u2329\u232A"
                                                 "\u27E6\u27E7\u27E8\u27E9\u27EA\u27EB\u3008\u3009");
    return text.size() == 1 && fences.contains(text.at(0));
}

// Covers stretchy fences without primitives, which useTextGlyphs leaves to the glyphs. Glyphs 20
// high stretch in a line of 40, where they miss 0.5, but not in one of 36, where they miss 0.44.
bool CPlaneText::stretchesGlyphs(double glyphHeight, double &h) const
{
    if (!hasFlag(FBTN_STRETCHY) || hasFlag(FBTN_PLACEHOLDER_SPACE) || !primitives.isEmpty() || !parent
        || parent->nodeType != NODE_LINE || !isVerticalFence(text))
        return false;
    // The same measure as for primitives: only a line more than about 1.8
    // times taller than the glyphs stretches them.
    h = static_cast<const CLineNode *>(parent)->depthSpan;
    return glyphHeight > 0 && h > glyphHeight && (h - glyphHeight) / h > 0.45;
}

// Evaluates four parts split by semicolons: a threshold, the value for a height below it, the
// value otherwise, and an upper limit. A leading operator applies the number to h, so -5 means h
// minus 5. For 40;2;*0.1;6 a height of 30 gives 2, a height of 50 gives 5, and a height of 70
// gives 6 instead of 7.
double CPlaneText::stretchIncrement(const QString &expression, double h)
{
    if (expression.isEmpty())
        return 0;
    QVector<double> numbers;
    for (const QString &part : expression.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        const QChar op = p.isEmpty() ? QChar() : p.at(0);
        bool ok = false;
        const double k = p.mid(1).toDouble(&ok);
        if (op == QLatin1Char('*'))
            numbers << (ok ? k * h : 0);
        else if (op == QLatin1Char('+'))
            numbers << (ok ? k + h : 0);
        else if (op == QLatin1Char('-') && ok)
            numbers << h - k;
        else if (op == QLatin1Char('/'))
            numbers << (ok && k != 0 ? h / k : 0);
        else {
            const double v = p.toDouble(&ok);
            numbers << (ok ? v : 0);
        }
    }
    // An unreadable part counts as 0 and keeps its place, but an empty one is skipped, and any
    // count other than four voids the whole expression.
    if (numbers.size() != 4)
        return 0;
    return std::min(numbers[0] > h ? numbers[1] : numbers[2], numbers[3]);
}

void CPlaneText::storeSize(const QSizeF &size, double asc, bool glyphs)
{
    width = size.width();
    height = size.height();
    const double a = levelClassAscent(level);
    const double xh = levelXSize(level).height();
    // The order of the cases matters: a math space goes by its height, then by its depth, and only
    // after that does the choice of glyphs count. Glyphs with asc 12, a level ascent of 10 and an
    // x size of 6 get 12 - 10 + 3 = 5, before any capital gap is taken off.
    if (verticalCenterKind == 6 && attributes.height > 0)
        ascent = attributes.height - a + xh / 2;
    else if (verticalCenterKind == 6 && attributes.depth > 0 && height - attributes.depth >= 0)
        ascent = height - attributes.depth - a + xh / 2;
    else if (!glyphs)
        ascent = height == marginTop + marginBottom ? marginTop - xh / 2 : height / 2;
    else
        ascent = asc - a + xh / 2 - (globalsStorage().optionSet(OPT_JUSTIFY_TEXT_HEIGHT) ? capitalGap(0, -1) : 0);
}

void CPlaneText::recalcSize(int propagate)
{
    double asc = 0;
    QSizeF size = textSize(&asc);
    double h = 0;
    const bool glyphs = useTextGlyphs(size, h);
    // Has to follow each textSize call, because that returns the unstretched size. It does nothing
    // for plain glyphs; otherwise the button's two expressions add to the width and to the line's
    // height h.
    auto stretch = [&]() {
        if (glyphs)
            return;
        size.setHeight(h);
        if (button) {
            size.rwidth() += stretchIncrement(button->cannotDrawWidth, h);
            size.rheight() += stretchIncrement(button->cannotDrawHeight, h);
        }
    };
    refreshButton();
    stretch();
    double stretchedHeight = 0;
    if (glyphs && stretchesGlyphs(size.height(), stretchedHeight)) {
        // Centred on the line like a fence drawn by primitives.
        size.setHeight(stretchedHeight);
        storeSize(size, asc, false);
        if (propagate && parent)
            parent->recalcSize(propagate);
        return;
    }
    storeSize(size, asc, glyphs);
    // When placePrimitives returns true, the size is worked out anew with the margins as they then
    // stand.
    if (!glyphs && placePrimitives(this, button)) {
        size = textSize(&asc);
        stretch();
        storeSize(size, asc, glyphs);
    }
    // The parent comes last, so that it finds this token's new size.
    if (propagate && parent)
        parent->recalcSize(propagate);
}

void CPlaneText::recalcTree()
{
    recalcSize(0);
}

bool CPlaneText::layoutChildren()
{
    // An id without a button sets the unknown-button flag; without an id the token is an ordinary
    // one.
    if (!button) {
        if (!buttonId.isEmpty())
            setFlag(FBTN_UNKNOWN_BUTTON);
        return false;
    }
    if (button->graphicsProgram.isEmpty())
        return false;
    // The program starts from the token's present corners, so a size must have been stored before.
    double positions[4] = {x, y, x + width, y + height};
    double margins[4] = {0, 0, 0, 0};
    QVector<double> objects = programObjectValues(primitives.size());
    QVector<double> locals = button->graphicsValues;
    fillGeometryVariables(locals);
    const int result = evaluateFrameExpressions(button->graphicsProgram, locals, positions, 4, margins, 4,
                                                objects.data(), objects.size());
    // A failed evaluation returns before margins, size or corners are taken over.
    if (result < 0)
        return false;
    takeMarginsFromVariables(locals);
    takeSizeFromVariables(locals);
    takeProgramCorners(*button, objects);
    return result != 0;
}

// ---------------------------------------------------------------------------
// Drawing and text

bool CPlaneText::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &)
{
    if (!engine)
        return false;
    const QRectF box(origin, QSizeF(width, height));
    QString background;
    // Painted ahead of the hidden test, so a hidden token still shows its background.
    if (attributes.findAttribute(QStringLiteral("mathbackground"), background) == 0) {
        QColor colour;
        if (parseMathMLColor(background, colour, currentPenColor()) == 0) {
            BrushRecord brush;
            brush.color = colour;
            engine->fillRect(box, brush);
        }
    }
    if (hasFlag(FBTN_HIDDEN))
        return false;
    // Only a placeholder or a stretchy token with primitives looks at its
    // text's size to choose; every other token draws its glyphs unmeasured.
    double h = 0;
    const bool measured = hasFlag(FBTN_PLACEHOLDER_SPACE) || (hasFlag(FBTN_STRETCHY) && !primitives.isEmpty());
    // An unmeasured token passes an invalid size, which is not read: being neither a placeholder
    // nor stretchy with primitives, it gets its answer before the comparison.
    if (!useTextGlyphs(measured ? prefixRect(-1).size() : QSizeF(), h)) {
        drawPrimitives(engine, origin, this);
        drawMarkers(engine);
        return false;
    }
    const bool justify = globalsStorage().optionSet(OPT_JUSTIFY_TEXT_HEIGHT);
    const FontRecord font = fontRecord();
    const double lx = origin.x() + marginLeft + (styleNo != OwnStyle ? attributes.lspace : 0) + leftOverhangIn(font);
    if (hasFlag(FBTN_STRETCHY) && primitives.isEmpty()) {
        const double glyphHeight = prefixRect(-1).height();
        double stretched = 0;
        if (stretchesGlyphs(glyphHeight, stretched)) {
            // The glyphs' ink scaled to the token's height, less a little
            // room above and below, as a fence drawn by primitives leaves.
            QRectF ink = CEqoDrawEngineQt::inkBounds(font, text);
            if (ink.height() <= 0)
                ink = QRectF(0, 0, 1, glyphHeight);
            // With a glyph height of 20, ink of 16 and a token height of 50, room is min(4, 2) / 2
            // = 1 and the scale is (50 - 2) / 16 = 3.
            const double room = std::min(glyphHeight - ink.height(), height * 0.04) / 2;
            const double scale = (height - 2 * room) / ink.height();
            engine->pushTransform();
            // Cancels the scaled ink top, so that the ink starts room below the token's top edge:
            // an ink top of -12 at scale 3 shifts the text down by 36.
            engine->translate(lx, origin.y() + room - ink.top() * scale);
            engine->scale(1.0, scale);
            engine->drawText(0, 0, text, font);
            engine->popTransform();
            drawMarkers(engine);
            return true;
        }
    }
    // The gap that rangeRect takes off the height comes off the position too, so the glyphs move
    // up into the shortened box.
    const double ly = origin.y() + marginTop - (justify ? capitalGap(0, -1) : 0);
    engine->drawText(lx, ly, text, font);
    if (globalsStorage().optionSet(OPT_SHOW_READONLY) && hasFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2)) {
        PenRecord pen;
        pen.color = QColor(255, 0, 0, 255);
        engine->drawRect(box, pen);
    }
    drawMarkers(engine);
    return true;
}

QString CPlaneText::plainText() const
{
    // Only the first character is written, as a decimal reference: U+03B1 is written with the
    // number 945.
    if (hasFlag(FBTN_NUMERIC_REFERENCE) && !text.isEmpty()) {
        QString reference = QStringLiteral("&#%1;").arg(int(text.at(0).unicode()));
        if (globalsStorage().optionSet(OPT_ENTITY_NAMES)) {
            QVector<QString> pieces;
            QVector<qint32> kinds;
            quint16 code = 0;
            entityTableQuery(pieces, kinds, reference, QString(), -5, code);
        }
        return reference;
    }
    return text;
}

int CPlaneText::charIndexAt(double documentX) const
{
    if (hasFlag(FBTN_PLACEHOLDER_SPACE))
        return 0;
    const double d = documentX - absolutePosition().x();
    const int n = text.size();
    if (n == 0)
        return 0;
    const FontRecord font = fontRecord();
    if (n == 1) {
        const double w = CEqoDrawEngineQt::measureText(text, 1, font).width() + leftOverhang() + rightOverhang();
        return d > w / 2 ? 1 : 0;
    }
    // Measures ever longer prefixes until one reaches d, then picks the nearer gap. With prefixes
    // 10 and 18 wide, 15 lies past their middle of 14 and gives 2, while 13 gives 1. A point left
    // of the text gives 0, one beyond it n.
    double previous = 0;
    for (int k = 1; k <= n; ++k) {
        double w = CEqoDrawEngineQt::measureText(text, k, font).width() + leftOverhang();
        if (k == n)
            w += rightOverhang();
        if (w >= d)
            return (w + previous) / 2 < d ? k : k - 1;
        previous = w;
    }
    return n;
}

// ---------------------------------------------------------------------------
// Edits and merge tests

void CPlaneText::appendText(const QString &more)
{
    text += more;
}

void CPlaneText::appendChar(QChar c)
{
    text += c;
}

void CPlaneText::insertText(int position, const QString &more)
{
    text.insert(position, more);
}

void CPlaneText::insertChar(int position, QChar c)
{
    text.insert(position, c);
}

void CPlaneText::removeChar(int position)
{
    text.remove(position, 1);
}

void CPlaneText::removeLastChar()
{
    // On empty text the position is -1, and QString then removes nothing.
    removeChar(text.size() - 1);
}

void CPlaneText::appendTokenText(const CPlaneText &other)
{
    text += other.text;
}

void CPlaneText::setText(const QString &newText, int style, const TextStyleRecord &record, bool reference)
{
    // A false reference leaves a flag that was set earlier in place.
    if (reference)
        setFlag(FBTN_NUMERIC_REFERENCE);
    setStyleNo(style, record);
    text = newText;
}

bool CPlaneText::hasOwnInfo() const
{
    // FBTN_MATHML_SUPPORT is masked out, so that flag alone does not keep a token from merging.
    return (flagWord & ~int(FBTN_MATHML_SUPPORT)) != 0 || !attributes.isDefault() || companion
           || !buttonId.isEmpty() || button;
}

namespace {

bool sameLook(const TextStyleRecord &a, const TextStyleRecord &b)
{
    return a.fixedPitch == b.fixedPitch && a.bold == b.bold && a.italic == b.italic && a.color == b.color
           && a.fontFamily == b.fontFamily;
}

} // namespace

bool CPlaneText::canMergeWith(const CPlaneText &other) const
{
    // Sizes are compared as they come out, so a stored size matches a level that gives the same
    // one.
    if (hasOwnInfo() || other.hasOwnInfo() || styleNo != other.styleNo || fontSize() != other.fontSize())
        return false;
    if (styleNo == OwnLookStyle)
        return sameLook(textStyleRecord(), other.textStyleRecord());
    return true;
}

int CPlaneText::differsFromStyle(double size, int style) const
{
    if (hasOwnInfo() || size != fontSize())
        return 1;
    if (styleNo == OwnLookStyle)
        return sameLook(textStyleRecord(), textStyles().style(style)) ? 0 : 1;
    if (styleNo == style)
        return 0;
    // The rule is one-sided: a token of style 2 or 7 accepts 2, 4 and 7, but a token of style 4
    // asked for 2 counts as different.
    if ((styleNo == 2 || styleNo == 7) && (style == 2 || style == 4 || style == 7))
        return 0;
    return 1;
}

void CPlaneText::applyMathSpace(FBtnAttr &spaceAttributes)
{
    verticalCenterKind = 6;
    verticalCenterValue = 0;
    // Negative values are cleared in the caller's object, before a template is written from it. A
    // template already present is kept.
    if (spaceAttributes.attributes.height < 0)
        spaceAttributes.attributes.height = 0;
    if (spaceAttributes.attributes.depth < 0)
        spaceAttributes.attributes.depth = 0;
    if (content.mathmlTemplate.isEmpty())
        content.mathmlTemplate = writeMspace(spaceAttributes.attributes, currentLengthUnits());
}

// ---------------------------------------------------------------------------
// Stream form

void CPlaneText::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    // The sequence of fields is the format: load reads them in this order, so a change here needs
    // the same change there.
    storeNodeBlock(out);
    out << linkIndexA << linkIndexB << buttonId;
    storeExInfo(out);
    out << text;
    const bool caretHere = caret.node == this;
    out << qint32(caretHere ? 1 : 0);
    if (caretHere)
        out << caret.position;
    out << storedFontSize << styleNo;
    // The style number tells the reader whether these values follow, so load has to apply the same
    // test.
    if (!isTableStyle(styleNo)) {
        const TextStyleRecord &r = textStyleRecord();
        out << r.fontFamily << r.fixedPitch << r.bold << r.italic << r.color << qint32(r.styleHint);
    }
    storeMarkers(out, markers);
}

bool CPlaneText::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    NodeBlock block;
    if (!readNodeBlock(in, block))
        return false;
    qint32 a = -1, b = -1;
    QString id;
    in >> a >> b >> id;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a token is cut short");
    // A scratch object takes this part, so a failure further down leaves the token's own data
    // alone.
    CNodeExInfo scratch;
    if (!scratch.loadExInfo(in))
        return false;
    QString readText;
    qint32 caretHere = 0, caretPosition = 0, number = 0;
    double size = 0;
    in >> readText >> caretHere;
    if (caretHere)
        in >> caretPosition;
    in >> size >> number;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "a token is cut short");
    std::unique_ptr<TextStyleRecord> own;
    if (!isTableStyle(number)) {
        own.reset(new TextStyleRecord());
        qint32 hint = 5;
        in >> own->fontFamily >> own->fixedPitch >> own->bold >> own->italic;
        if (in.status() != QDataStream::Ok || !readColorChecked(in, own->color))
            return failNodeStream(in, "a token's own style cannot be read");
        in >> hint;
        if (in.status() != QDataStream::Ok)
            return failNodeStream(in, "a token's own style is cut short");
        own->styleHint = hint;
    }
    if (!loadMarkers(in, markers, markerKind))
        return failNodeStream(in, "a token's markers cannot be read");

    // All reading is done here. A stream refused earlier has not changed this token's fields.
    applyNodeBlock(block);
    linkIndexA = a;
    linkIndexB = b;
    buttonId = id;
    refreshButton();
    swapPrimitiveData(scratch);
    text = readText;
    storedFontSize = size;
    styleNo = number;
    ownStyle = std::move(own);
    // The caret is claimed last, so a failed load does not leave it pointing at this token.
    if (caretHere) {
        caret.node = this;
        caret.position = caretPosition;
    }
    return true;
}
