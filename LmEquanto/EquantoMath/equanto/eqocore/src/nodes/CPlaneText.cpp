#include "CPlaneText.h"

#include "CEqoDrawEngineQt.h"
#include "CParentNode.h"
#include "EqGlobals.h"
#include "EqStreamChecks.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace {

const FS_TextStyles &textStyles()
{
    static const FS_TextStyles fallback;
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->textStyles : fallback;
}

bool isTableStyle(qint32 number)
{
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
    setStyleNo(other.styleNo, other.textStyleRecord());
}

CPlaneText::~CPlaneText() = default;

bool CPlaneText::assignFrom(const CNode &other)
{
    copyInfoFrom(other);
    if (other.nodeType == NODE_TOKEN) {
        const auto &token = static_cast<const CPlaneText &>(other);
        linkIndexA = token.linkIndexA;
        linkIndexB = token.linkIndexB;
        buttonId = token.buttonId;
        refreshButton();
        assign(token);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Style and size

void CPlaneText::setStyleNo(int number, const TextStyleRecord &record)
{
    if (!isTableStyle(number)) {
        styleNo = OwnStyle;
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
    return storedFontSize != 0 ? storedFontSize : levelPointSize(level);
}

FontRecord CPlaneText::fontRecord() const
{
    const double pixels = fontSize() * currentLengthUnits()[11];
    if (applicationFunctionUse() || styleNo == OwnLookStyle)
        return FontRecord(textStyleRecord(), pixels);
    return FontRecord(textStyles().style(styleNo == -1 ? OwnStyle : styleNo), pixels);
}

void CPlaneText::setLevel(int newLevel)
{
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
    if (text.isEmpty())
        return 0;
    const double bearing = CEqoDrawEngineQt::leftBearing(fontRecord(), text.at(0));
    return bearing < 0 ? -bearing : 0;
}

double CPlaneText::rightOverhang() const
{
    if (text.isEmpty())
        return 0;
    const double bearing = CEqoDrawEngineQt::rightBearing(fontRecord(), text.at(text.size() - 1));
    return bearing < 0 ? -bearing : 0;
}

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

void CPlaneText::recalcSize(int propagate)
{
    double asc = 0;
    const QRectF r = prefixRect(-1, &asc);
    double w = r.width() + marginLeft + marginRight;
    if (styleNo != OwnStyle)
        w += attributes.lspace + attributes.rspace;
    double h = r.height() + marginTop + marginBottom;
    const bool space = verticalCenterKind == 6;
    if (space) {
        if (attributes.width > 0)
            w = attributes.width;
        if (attributes.height > 0 || attributes.depth > 0)
            h = attributes.height + attributes.depth;
    }
    width = w;
    height = h;
    const double classAscent = levelClassAscent(level);
    const double xHeight = levelXSize(level).height();
    if (space && attributes.height > 0)
        ascent = attributes.height - classAscent + xHeight / 2;
    else if (space && attributes.depth > 0 && h - attributes.depth >= 0)
        ascent = h - attributes.depth - classAscent + xHeight / 2;
    else
        ascent = asc - classAscent + xHeight / 2;
    if (propagate && parent)
        parent->recalcSize(propagate);
}

void CPlaneText::recalcTree()
{
    recalcSize(0);
}

// ---------------------------------------------------------------------------
// Drawing and text

bool CPlaneText::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &)
{
    if (!engine || hasFlag(FBTN_HIDDEN))
        return false;
    const double lx = origin.x() + marginLeft + (styleNo != OwnStyle ? attributes.lspace : 0) + leftOverhang();
    engine->drawText(lx, origin.y() + marginTop, text, fontRecord());
    if (globalsStorage().optionSet(OPT_SHOW_READONLY) && hasFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2)) {
        PenRecord pen;
        pen.color = QColor(255, 0, 0, 255);
        engine->drawRect(QRectF(origin, QSizeF(width, height)), pen);
    }
    drawMarkers(engine);
    return true;
}

QString CPlaneText::plainText() const
{
    if (hasFlag(FBTN_NUMERIC_REFERENCE) && !text.isEmpty())
        return QStringLiteral("&#%1;").arg(int(text.at(0).unicode()));
    return text;
}

// ---------------------------------------------------------------------------
// Stream form

void CPlaneText::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    storeNodeBlock(out);
    out << linkIndexA << linkIndexB << buttonId;
    storeExInfo(out);
    out << text;
    const bool caretHere = caret.node == this;
    out << qint32(caretHere ? 1 : 0);
    if (caretHere)
        out << caret.position;
    out << storedFontSize << styleNo;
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
    if (caretHere) {
        caret.node = this;
        caret.position = caretPosition;
    }
    return true;
}
