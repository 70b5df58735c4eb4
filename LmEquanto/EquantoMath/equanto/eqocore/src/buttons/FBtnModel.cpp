/*
 * Builds, compares, reads and orders the data behind formula toolbars: a set is a vector of
 * toolbars, a toolbar is a vector of buttons, and a button carries content, slots and graphics.
 * Colours and the default text style are copied from the global storage's current style when an
 * object is built, so a later style change does not reach it. readButtonXmlFile parses a
 * description file, hands its button elements to the installed reader and appends the finished
 * toolbars. It leaves the three name maps alone, so rebuildNameMaps must run before lookups can
 * find the new buttons.
 */
#include "FBtnModel.h"

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "Source.h"
#include "TXML_Parser.h"

#include <QFile>

#include <utility>

// --- current style ---------------------------------------------------------------

const FS_TextStyles *currentTextStyles()
{
    // The result points into the current style object, so fetch it again after a style change
    // instead of keeping it.
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? &style->textStyles : nullptr;
}

QColor currentPenColor()
{
    const FS_TextStyles *styles = currentTextStyles();
    return styles ? styles->penColor : QColor(0, 0, 0);
}

QColor currentTextStyleColor(int number)
{
    const FS_TextStyles *styles = currentTextStyles();
    if (!styles)
        return QColor(0, 0, 0);
    // A number outside 0 to styleCount() - 1 is replaced by EQ_STYLE_NUMBER before the lookup:
    // with 10 styles, 9 is used as it is, while -1 and 10 fall back.
    return styles->style(number >= 0 && number < styles->styleCount() ? number : EQ_STYLE_NUMBER).color;
}

int currentDefaultTextStyle()
{
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->defaultTextStyle : EQ_STYLE_NUMBER;
}

// --- records -----------------------------------------------------------------------

void ContentInfo::reset()
{
    // Assigning QLatin1String("") gives strings that are empty but not null. A default-constructed
    // ContentInfo has null strings, so the two compare unequal although both look blank.
    for (QString *s : {&value, &elementName, &left, &right, &type, &frame, &mathmlTemplate, &extraText})
        *s = QLatin1String("");
    contentFlagA = contentFlagB = contentKind = 0;
}

bool ContentInfo::operator==(const ContentInfo &o) const
{
    // Null and empty strings differ: the stored set keeps them apart.
    auto same = [](const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; };
    return same(value, o.value) && same(elementName, o.elementName) && same(left, o.left)
           && same(right, o.right) && same(type, o.type) && same(frame, o.frame)
           && same(mathmlTemplate, o.mathmlTemplate) && same(extraText, o.extraText)
           && contentFlagA == o.contentFlagA && contentFlagB == o.contentFlagB && contentKind == o.contentKind;
}

GraphicsObjectRecord::GraphicsObjectRecord()
    : color(currentPenColor())
{
}

void GraphicsObjectRecord::initTableLine(qint32 s, qint32 st, const QRectF &r)
{
    // Name and text become empty but not null, so a record set up here differs under operator==
    // from a freshly constructed one even when the other fields agree.
    name = QLatin1String("");
    text = QLatin1String("");
    sourceLine = -1;
    shape = s;
    style = st;
    sizeMode = 2;
    stretchy = 0;
    altGroup = 0;
    alignment = 15;
    enabled = 0;
    bindTo = -1;
    positionScheme = 0;
    color = currentPenColor();
    rect = r;
    heightMode = 0.0;
    penWidth = 1.0;
}

bool GraphicsObjectRecord::operator==(const GraphicsObjectRecord &o) const
{
    // The rectangle goes through QRectF's own ==, which tolerates tiny rounding differences, while
    // heightMode, penWidth and the offset directions must match exactly.
    return name.isNull() == o.name.isNull() && name == o.name && text.isNull() == o.text.isNull()
           && text == o.text && sourceLine == o.sourceLine && shape == o.shape && style == o.style
           && sizeMode == o.sizeMode && stretchy == o.stretchy && altGroup == o.altGroup
           && alignment == o.alignment && enabled == o.enabled && bindTo == o.bindTo
           && positionScheme == o.positionScheme && color == o.color && rect == o.rect
           && heightMode == o.heightMode && penWidth == o.penWidth && pathKinds == o.pathKinds
           && pathX == o.pathX && pathY == o.pathY && offsetDirectionX == o.offsetDirectionX
           && offsetDirectionY == o.offsetDirectionY;
}

// --- buttons -------------------------------------------------------------------------

TLToolBarButton::~TLToolBarButton() = default;

// textStyle is set in the initializer list because the body uses it to pick the colour. It
// replaces the header's default of 4.
FBtn::FBtn()
    : textStyle(currentDefaultTextStyle())
{
    attributes.attributes.setElementDefaults(QString(), QString());
    color = currentTextStyleColor(textStyle);
}

FBtn::~FBtn() = default;

FXmlBtn::~FXmlBtn() = default;

bool FXmlBtn::operator==(const FXmlBtn &o) const
{
    auto same = [](const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; };
    bool parametersSame = parameters.size() == o.parameters.size();
    // QStringList's own == would treat a null and an empty string as equal, so the parameters are
    // compared one by one. Unequal sizes leave parametersSame false, and the loop then does not
    // start.
    for (int i = 0; parametersSame && i < parameters.size(); ++i)
        parametersSame = same(parameters.at(i), o.parameters.at(i));
    return toolbarIndex == o.toolbarIndex && buttonIndex == o.buttonIndex && same(id, o.id)
           && same(iconId, o.iconId) && same(name, o.name) && hotKeys == o.hotKeys && content == o.content
           && attributes == o.attributes && graphicsProgram == o.graphicsProgram
           && graphicsValues == o.graphicsValues && slotList == o.slotList && graphics == o.graphics
           && parametersSame && same(displayName, o.displayName) && same(reservedText, o.reservedText)
           && same(templateText, o.templateText) && same(valueText, o.valueText)
           && same(cannotDrawWidth, o.cannotDrawWidth) && same(cannotDrawHeight, o.cannotDrawHeight)
           && color == o.color && kind == o.kind && verticalCenterKind == o.verticalCenterKind
           && verticalCenterValue == o.verticalCenterValue && rows == o.rows && columns == o.columns
           && textStyle == o.textStyle;
}

// --- toolbars ------------------------------------------------------------------------

TLToolBar::TLToolBar()
    : id(QLatin1String("")), name(QLatin1String("")), caption(QLatin1String("")), image(QLatin1String("")),
      imageHot(QLatin1String("")), imageDisabled(QLatin1String("")), imageTitle(QLatin1String("")),
      imageTitleHot(QLatin1String("")), imageTitleDisabled(QLatin1String(""))
{
}

TLToolBar::~TLToolBar() = default;

// A bare toolbar holds no buttons; FBtnToolbar overrides this with the size of its vector.
int TLToolBar::count() const
{
    return 0;
}

TLToolBarButton *TLToolBar::itemAt(int) const
{
    return nullptr;
}

FBtnToolbar::~FBtnToolbar() = default;

int FBtnToolbar::count() const
{
    return size();
}

FXmlBtn *FBtnToolbar::buttonAt(int i)
{
    // The non-const operator[] detaches a shared vector first, so writes through the pointer stay
    // in this toolbar. Adding or removing buttons can move the storage and invalidate the pointer.
    return i >= 0 && i < size() ? &(*this)[i] : nullptr;
}

const FXmlBtn *FBtnToolbar::buttonAt(int i) const
{
    // at() reads without detaching, so this overload does not copy a shared vector.
    return i >= 0 && i < size() ? &at(i) : nullptr;
}

bool FBtnToolbar::operator==(const FBtnToolbar &o) const
{
    auto same = [](const QString &a, const QString &b) { return a.isNull() == b.isNull() && a == b; };
    // The casts select QVector's comparison of the buttons. Without them == would pick this
    // operator again and recurse without end.
    return static_cast<const QVector<FXmlBtn> &>(*this) == static_cast<const QVector<FXmlBtn> &>(o)
           && index == o.index && visible == o.visible && rows == o.rows && columns == o.columns
           && same(id, o.id) && same(group, o.group) && same(name, o.name) && same(baseGroup, o.baseGroup)
           && same(baseName, o.baseName) && same(caption, o.caption) && same(image, o.image)
           && same(imageHot, o.imageHot) && same(imageDisabled, o.imageDisabled) && same(imageTitle, o.imageTitle)
           && same(imageTitleHot, o.imageTitleHot) && same(imageTitleDisabled, o.imageTitleDisabled);
}

TLToolBarSet::~TLToolBarSet() = default;

int TLToolBarSet::count() const
{
    return 0;
}

TLToolBar *TLToolBarSet::itemAt(int) const
{
    return nullptr;
}

// Counts entries, not keys: two entries under one key and one under another give 3 here, while
// keyCount() gives 2.
int FBtnNameMap::size() const
{
    int n = 0;
    for (const QVector<Entry> &v : m_entries)
        n += v.size();
    return n;
}

FBtnToolbarSet::~FBtnToolbarSet() = default;

int FBtnToolbarSet::count() const
{
    return size();
}

FBtnToolbar *FBtnToolbarSet::toolbarAt(int i)
{
    return i >= 0 && i < size() ? &(*this)[i] : nullptr;
}

const FBtnToolbar *FBtnToolbarSet::toolbarAt(int i) const
{
    return i >= 0 && i < size() ? &at(i) : nullptr;
}

bool FBtnToolbarSet::operator==(const FBtnToolbarSet &o) const
{
    return static_cast<const QVector<FBtnToolbar> &>(*this) == static_cast<const QVector<FBtnToolbar> &>(o)
           && spareA == o.spareA && spareB == o.spareB && mapById == o.mapById && mapByElement == o.mapByElement
           && mapByValue == o.mapByValue;
}

void FBtnToolbarSet::rebuildNameMaps()
{
    // Clearing first keeps positions from an earlier state out of the maps. Positions are vector
    // indices at this moment, so inserting or removing a toolbar or button makes them stale until
    // the next rebuild.
    mapById.clear();
    mapByElement.clear();
    mapByValue.clear();
    for (int i = 0; i < size(); ++i) {
        const FBtnToolbar &toolbar = at(i);
        for (int j = 0; j < toolbar.size(); ++j) {
            const FXmlBtn &button = toolbar.at(j);
            const FBtnNameMap::Entry entry(i, j);
            // Buttons that share a name collect under one key in toolbar and button order. A
            // button without a name is filed too, under the empty key.
            mapById.add(button.id, entry);
            mapByElement.add(button.content.elementName, entry);
            mapByValue.add(button.content.value, entry);
        }
    }
}

// --- description files --------------------------------------------------------------

namespace {

int readButtonElement(FXmlBtn &button, const AST_TXML_Tag *element, DiagnosticList &diagnostics, int messageKind)
{
    // The tree is the caller's private parse of one file.
    return button.readFromXml(const_cast<AST_TXML_Tag *>(element), diagnostics, messageKind);
}

// One pointer is shared by the whole process, so setButtonReader affects later reads of every
// FBtnToolbarSet, not of a single one.
FBtnToolbarSet::ButtonReader g_buttonReader = readButtonElement;

void readToolbarAttributes(FBtnToolbar &toolbar, const AST_TXML_Tag *element, DiagnosticList &diagnostics,
                           int messageKind)
{
    const std::pair<const char *, QString *> texts[] = {
        {"id", &toolbar.id},
        {"group", &toolbar.group},
        {"name", &toolbar.name},
        {"base_group", &toolbar.baseGroup},
        {"base_name", &toolbar.baseName},
        {"caption", &toolbar.caption},
        {"image", &toolbar.image},
        {"image-hot", &toolbar.imageHot},
        {"image-disabled", &toolbar.imageDisabled},
        {"image-title", &toolbar.imageTitle},
        {"image-title-hot", &toolbar.imageTitleHot},
        {"image-title-disabled", &toolbar.imageTitleDisabled}};
    // An attribute that is missing or has another value kind leaves the field as the constructor
    // set it: null for group, base_group and base_name, empty for the rest.
    for (const auto &t : texts) {
        const AST_TXML_Attribute *a = element->getAttribute(QLatin1String(t.first));
        if (a && a->valueKind == AST_TXML_Attribute::TextValue)
            *t.second = a->textValue;
    }
    const std::pair<const char *, qint32 *> counts[] = {{"rows", &toolbar.rows}, {"columns", &toolbar.columns}};
    for (const auto &c : counts) {
        AST_TXML_Attribute *a = element->getAttribute(QLatin1String(c.first));
        if (!a)
            continue;
        // The conversion works on a copy, so the attribute in the tree keeps its form. toInteger
        // returns 0 on success with the number in intValue: "3" is stored and "-2" gives the
        // second message. After either message the field stays at -1.
        AST_TXML_Attribute probe(a->name, a->getStringValue());
        if (probe.toInteger() != 0) {
            diagnostics.append(messageKind, QStringLiteral("%1 field must be of integer type, wrong value is ignored"),
                               element->line, QLatin1String(c.first), -1);
        } else if (probe.intValue < 0) {
            diagnostics.append(messageKind,
                               QStringLiteral("%1 field must be greater-than or equal to zero, wrong value is ignored"),
                               element->line, QLatin1String(c.first), -1);
        } else {
            *c.second = probe.intValue;
        }
    }
    // Just "no", in any letter case, hides the toolbar. Other text stores -1, and a missing
    // attribute leaves the default of -1.
    if (AST_TXML_Attribute *v = element->getAttribute(QStringLiteral("visible")))
        toolbar.visible = v->getStringValue().compare(QLatin1String("no"), Qt::CaseInsensitive) == 0 ? 0 : -1;
}

} // namespace

void FBtnToolbarSet::setButtonReader(ButtonReader reader)
{
    g_buttonReader = reader;
}

// A result of -1 does not mean the set is unchanged: if the second of three toolbars holds a
// rejected button, the first and third are still appended.
int FBtnToolbarSet::readButtonXmlFile(const QString &path, DiagnosticList &diagnostics, int messageKind)
{
    QFile file(path);
    // This return and the one for an empty file come before the source name is changed and add no
    // message, so the caller learns of them from the -1 alone.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty())
        return -1;

    // The source name is swapped for the file's path while reading and put back at the end. There
    // is no early return past this point, so the restore and the delete of doc are reached.
    const QString previousSource = diagnostics.sourceName();
    diagnostics.setSourceName(path);
    AST_TXML_Compound *doc = nullptr;
    // Files with LF or CR ends give the same lines as with CR LF.
    int result = parseXmlText(path, withCrLfLineEnds(QString::fromUtf8(bytes)), &doc, diagnostics, messageKind);
    if (result != 0 || !doc) {
        result = -1;
    } else {
        QVector<AST_TXML_Tag *> toolbars;
        doc->collectTags(QStringLiteral("toolbar"), toolbars, -1);
        for (const AST_TXML_Tag *element : qAsConst(toolbars)) {
            FBtnToolbar toolbar;
            // This is the position append() will give. A rejected toolbar is not appended and its
            // number is reused: in a set of 2, if the first new toolbar fails, the next one gets 2
            // as well.
            toolbar.index = size();
            readToolbarAttributes(toolbar, element, diagnostics, messageKind);
            int toolbarResult = 0;
            for (int c = 0; element->children && c < element->children->count(); ++c) {
                const AST_TXML_Node *n = element->children->item(c);
                // Children that are not tags are passed over; the kind must be checked before the
                // cast below.
                if (!n || n->kind != AST_TXML_Node::KindTag)
                    continue;
                const auto *child = static_cast<const AST_TXML_Tag *>(n);
                if (child->localName != QLatin1String("button") || !g_buttonReader)
                    continue;
                FXmlBtn button;
                if (g_buttonReader(button, child, diagnostics, messageKind) != 0) {
                    // Reading goes on after a rejection so that messages about the toolbar's
                    // remaining buttons are collected too, although the toolbar is then dropped.
                    toolbarResult = -1;
                    continue;
                }
                // Set after the reader has run, so the stored positions follow the vectors
                // whatever the reader put there.
                button.buttonIndex = toolbar.size();
                button.toolbarIndex = toolbar.index;
                toolbar.append(button);
            }
            if (toolbarResult != 0)
                result = -1;
            else
                append(toolbar);
        }
    }
    // The pointers in toolbars lead into this tree, so it is deleted after the loop; deleting a
    // null doc does nothing.
    delete doc;
    diagnostics.setSourceName(previousSource);
    return result;
}

// --- sorting -------------------------------------------------------------------------

void sortGraphicsByAltGroup(GraphicsObjectRecord *first, GraphicsObjectRecord *last)
{
    using std::swap;
    // The range is half-open, [first, last). Recursion handles the left part and this loop the
    // right, until fewer than two records remain; a null bound ends it at once.
    while (first && last && last - first >= 2) {
        GraphicsObjectRecord *hi = last - 1;
        const std::ptrdiff_t n = last - first;
        // Three compare-and-swap steps order the first, middle and last records, which leaves the
        // median in the middle. With 2 or 3 records that already sorts the range, hence the early
        // returns.
        if (hi->altGroup < first->altGroup)
            swap(*hi, *first);
        if (n == 2)
            return;
        GraphicsObjectRecord *mid = first + n / 2;
        if (mid->altGroup < first->altGroup)
            swap(*mid, *first);
        if (hi->altGroup < mid->altGroup)
            swap(*hi, *mid);
        if (n == 3)
            return;
        // Parks the median at the end as pivot, out of the way of the scans, which cover first to
        // hi - 1. Groups 3 1 2 0 became 0 1 2 3 above and are now 0 1 3 2 with p = 2.
        swap(*mid, *hi);
        const qint32 p = hi->altGroup;
        GraphicsObjectRecord *i = first;
        GraphicsObjectRecord *j = hi - 1;
        while (i < j) {
            // Both scans stop at a group equal to p, so equal records are exchanged as well: four
            // equal records A B C D come out as D C A B. Letting either scan pass equal groups
            // would change that order.
            while (i->altGroup < p && i < j)
                ++i;
            if (i == j)
                break;
            while (p < j->altGroup && j > i)
                --j;
            if (i == j)
                break;
            swap(*i, *j);
            ++i;
            --j;
        }
        // The scans can meet on a record not yet compared with p. If it is smaller it belongs to
        // the left part, so the pivot goes one place further.
        if (i->altGroup < p)
            ++i;
        // The pivot lands in its final place and is left out of both parts. In the example i is at
        // offset 2, giving 0 1 2 3; the call sorts the first two records and the loop is left with
        // one.
        swap(*hi, *i);
        sortGraphicsByAltGroup(first, i);
        first = i + 1;
    }
}
