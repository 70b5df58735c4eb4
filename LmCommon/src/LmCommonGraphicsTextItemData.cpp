// Painting and mask layer, properties by id, undo, XML persistence.
#include "LmCommonGraphicsTextItemPrivate.h"
#include "LmCommonHtmlBounds.h"

#include <LmBus.h>
#include <LmCoreGraphicsScene.h>
#include <LmGraphicsItem.h>
#include <LmGraphicsView.h>
#include <LmMainController.h>
#include <LmQtConvert.h>

#include <QApplication>
#include <QDomDocument>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QtMath>

namespace {

// The mask flag sits in the item's data slot under this key: showMaskLayer and copyMaskLayer write
// it with setData, and the two paint steps for the mask read it back through
// LmGraphicsItem::getItemData.
const int kMaskDataKey = LmDataMaskShown; // 23

// A valid application property wins, and the controller is then not asked. With no application
// object, or with the property unset, the controller decides.
int scenarioType()
{
    const QVariant v = qApp ? qApp->property(LmBus::AppProperty::ScenarioType) : QVariant();
    // The test is for validity and not for a non-zero value, because 0 is a scenario of its own in
    // beginDrawMask.
    if (v.isValid())
        return v.toInt();
    return LmMainController::getInstance()->getScenarioType();
}

} // namespace

// ================================================================== painting

void LmCommonGraphicsTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The option is const, so the state is cleared in a copy. Without the selected and focus
    // states, QGraphicsTextItem::paint leaves out its own dashed frame around the text.
    QStyleOptionGraphicsItem copy(*option);
    copy.state = QStyle::State_None;
    beginDrawMask(painter, option, widget);
    // An empty box draws nothing at rest. While it is being edited the base paint still has to
    // run, because it draws the caret.
    if (!document()->isEmpty() || d->editing())
        QGraphicsTextItem::paint(painter, &copy, widget);
    endDrawMask(painter, option, widget);
}

// Saves the painter and sets the clip when the mask flag is on; a scenario other than 0 or 1 keeps
// the painter's clip. endDrawMask takes the save back, so the two calls belong together and the
// flag must not change between them.
void LmCommonGraphicsTextItem::beginDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (!LmGraphicsItem::getItemData(this, kMaskDataKey).toBool())
        return;
    painter->save();
    const int scenario = scenarioType();
    if (scenario == 0) {
        // An empty path with ReplaceClip leaves no area to draw in, so scenario 0 hides the text
        // completely.
        painter->setClipPath(QPainterPath(), Qt::ReplaceClip);
    } else if (scenario == 1) {
        // The clip is put together in a copy, so the stored path does not grow with each paint.
        QPainterPath clip = d->maskClipPath;
        // With the default odd-even rule, a place covered by both the clip path and the mask path
        // could count as outside and become a hole.
        clip.setFillRule(Qt::WindingFill);
        if (!d->maskPath.isEmpty())
            clip.addPath(mapFromScene(d->maskPath));
        // ReplaceClip ignores the clip the painter came with instead of intersecting with it. The
        // restore in endDrawMask brings that clip back.
        painter->setClipPath(clip, Qt::ReplaceClip);
    }
}

// Tests the flag and not the scenario, because beginDrawMask saves the painter whatever the
// scenario is. A restore without its save would upset the painter's state stack.
void LmCommonGraphicsTextItem::endDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    if (LmGraphicsItem::getItemData(this, kMaskDataKey).toBool())
        painter->restore();
}

// Switches the clipping by the flag alone. Both stored paths stay, so the mask can go off and on
// again with the same shape, and keepPaths has no effect.
void LmCommonGraphicsTextItem::showMaskLayer(const bool& show, const bool& keepPaths)
{
    Q_UNUSED(keepPaths)
    setData(kMaskDataKey, show);
    update();
}

// Replaces the stored path and does not add to it, so a caller that extends the area has to pass
// the joined path. The path is in scene coordinates and is mapped at each paint, so the area keeps
// its place in the scene when the item moves.
void LmCommonGraphicsTextItem::addMaskPath(const QPainterPath& path, const bool& reveal)
{
    Q_UNUSED(reveal)
    d->maskPath = path;
    update();
}

void LmCommonGraphicsTextItem::setMaskClipPath(const QPainterPath& path)
{
    // The path comes in parent coordinates and is converted once, here. From then on it is in item
    // coordinates and moves with the item.
    d->maskClipPath = mapFromParent(path);
    // A new clip starts without an extra area; a path left from the former mask would be added to
    // it at the next paint.
    d->maskPath = QPainterPath();
    update();
}

void LmCommonGraphicsTextItem::showMaskTip(const bool& show)
{
    d->isShowMaskTip = show;
    update();
}

// Does nothing without a target or when this item is not masked, so it cannot switch off a mask
// the target already has. The clip path is in item coordinates and goes over unmapped.
void LmCommonGraphicsTextItem::copyMaskLayer(LmCommonGraphicsTextItem* target) const
{
    if (!target || !data(kMaskDataKey).toBool())
        return;
    target->setData(kMaskDataKey, true);
    target->d->maskClipPath = d->maskClipPath;
    target->update();
}

QPainterPath LmCommonGraphicsTextItem::maskPath() const { return d->maskPath; }
QPainterPath LmCommonGraphicsTextItem::maskClipPath() const { return d->maskClipPath; }

// ================================================================ properties

QVariant LmCommonGraphicsTextItem::getLmProperty(const int& id) const
{
    // Character and paragraph values are read at the cursor. With mixed formatting the answer
    // describes that one place and not the whole text.
    const QTextCursor c = textCursor();
    const QTextCharFormat fmt = c.charFormat();
    // A character format holds just what was set on the text. resolve fills the gaps from the
    // document's default font, so unformatted text also has a family and a size.
    const QFont font = fmt.font().resolve(document()->defaultFont());
    // NoBrush means that the text has no colour of its own and is painted in the item's default
    // text colour; the brush itself would report black.
    auto textColor = [&]() {
        return fmt.foreground().style() == Qt::NoBrush ? defaultTextColor() : fmt.foreground().color();
    };
    switch (id) {
    case LmPropertyTypeFont:
        return font.family();
    case LmPropertyTypeColor:
        return textColor().name(QColor::HexArgb);
    case LmPropertyTypeFontSize:
        // A font keeps either a point size or a pixel size and answers -1 for the other one. The
        // same holds for the pixel size further down.
        return font.pointSize();
    case LmPropertyTypeFontBold:
        // 57 lies between the 50 and 75 that setFontBold writes, so these read back as false and
        // true.
        return font.weight() > 57;
    case LmPropertyTypeFontItalic:
        return font.style() != QFont::StyleNormal;
    case LmPropertyTypeFontUnderLine:
        return fmt.fontUnderline();
    case LmPropertyTypeFontUp:
        return fmt.verticalAlignment() == QTextCharFormat::AlignSuperScript;
    case LmPropertyTypeFontDown:
        return fmt.verticalAlignment() == QTextCharFormat::AlignSubScript;
    case LmPropertyTypeFontHLayout: {
        // The codes are those that setFontHAlignmentMode takes: 1 left, 2 centre, 3 right.
        // Justified text is reported as 1.
        const Qt::Alignment a = c.blockFormat().alignment();
        if (a & Qt::AlignHCenter)
            return 2;
        if (a & Qt::AlignRight)
            return 3;
        return 1;
    }
    case LmPropertyTypeFontVLayout:
        return d->vLayoutIndex;
    case LmPropertyTypeFontDirection:
        return d->direction;
    case LmPropertyTypeFontListStyle: {
        QTextList* list = c.block().textList();
        return list ? getFormatTextByStyle(list->format().style()) : QStringLiteral("ListStyleUndefined");
    }
    case LmPropertyTypeFontLineHeight:
        // Reverses the formula in setLineHeight: a factor of 1.5 is stored as 10, and 10 / 20 + 1
        // gives 1.5 again. getTextLineHeight is not const, hence the cast.
        return const_cast<LmCommonGraphicsTextItem*>(this)->getTextLineHeight(c.blockFormat().lineHeight() / 20.0 + 1.0);
    case LmPropertyTypeFontAlpha:
        // This is transparency, not opacity. An alpha of 128 out of 255 is an opacity of about
        // 0.502, which leaves 0.498 and is rounded to 0.5.
        return qRound((1.0 - textColor().alphaF()) * 100.0) / 100.0;
    case LmPropertyTypeFontPixelSize:
        return font.pixelSize();
    case LmPropertyTypeDefaultFont:
        return d->defaultFontFamily;
    case LmPropertyTypeDefaultFontPixelSize:
        return d->defaultFontPixelSize;
    case LmPropertyTypeDefaultColor:
        return d->defaultFontColor;
    case LmPropertyTypeTextState: {
        // setLmProperty reads the same three keys for LmPropertyTypeRestoreTextState, so this
        // object can be passed back as it is. A renamed key has to change in both places.
        QJsonObject o;
        o.insert(QStringLiteral("html"), document()->toHtml(QByteArray()));
        o.insert(QStringLiteral("iVIndex"), d->vLayoutIndex);
        o.insert(QStringLiteral("bHandleSize"), d->handleItemSize);
        return o;
    }
    default:
        return QVariant();
    }
}

QMap<int, QVariant> LmCommonGraphicsTextItem::getLmPropertys() const
{
    QMap<int, QVariant> map;
    // The ids stand here as plain numbers, and 6, 7 and 12 are left out. A new readable property
    // shows up in this map only when its id is added to the list.
    for (int id : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19})
        map.insert(id, getLmProperty(id));
    // insert replaces an entry with the same key. The default colour is stored as the string it
    // was given, and here it takes the form with alpha: "#ff0000" becomes "#ffff0000".
    map.insert(LmPropertyTypeDefaultColor, QColor(d->defaultFontColor).name(QColor::HexArgb));
    return map;
}

void LmCommonGraphicsTextItem::setLmProperty(const int& id, const QVariant& value)
{
    // Fixes a board text that still follows its content at its present width and marks it as
    // sized. Without that mark, setFontVAlignmentMode treats modes 2 and 3 as top alignment. Once
    // the mark is set, further calls change nothing.
    auto widthFix = [this]() {
        if (!d->handleItemSize && d->textType == BoardText) {
            document()->setTextWidth(document()->size().width());
            d->handleItemSize = true;
        }
    };
    switch (id) {
    case LmPropertyTypeFont: setFontFamily(value.toString()); break;
    case LmPropertyTypeColor: setFontColor(QColor(value.toString())); break;
    case LmPropertyTypeFontBold: setFontBold(value.toBool()); break;
    case LmPropertyTypeFontItalic: setFontItalic(value.toBool()); break;
    case LmPropertyTypeFontUnderLine: setFontUnderLine(value.toBool()); break;
    case LmPropertyTypeFontBrush: setFormatStyle(value.toBool()); break;
    case LmPropertyTypeFontClearBrush: clearAllFormatStyle(); break;
    case LmPropertyTypeFontUp: setFontTopAlignModel(value.toBool()); break;
    case LmPropertyTypeFontDown: setFontUnderAlignModel(value.toBool()); break;
    case LmPropertyTypeFontHLayout: widthFix(); setFontHAlignmentMode(value.toInt()); break;
    case LmPropertyTypeFontVLayout: widthFix(); setFontVAlignmentMode(value.toInt()); break;
    // 1 indents one way and every other value the other way, also a value that is no number, since
    // toInt then gives 0.
    case LmPropertyTypeFontIndent:
        if (value.toInt() == 1)
            setLeftIndent();
        else
            setRightIndent();
        break;
    case LmPropertyTypeFontListStyle: setTextBullet(value.toString()); break;
    case LmPropertyTypeFontLineHeight: setLineHeight(value.toDouble()); break;
    case LmPropertyTypeFontAlpha: setTextAlphaValue(value.toDouble()); break;
    case LmPropertyTypeFontPixelSize: setFontPixelSize(value.toInt()); break;
    case LmPropertyTypeRestoreTextState: {
        // A missing key reads as an empty string, 0 or false. An object without "html" therefore
        // empties the text.
        const QJsonObject o = value.toJsonObject();
        restoreTextState(o.value(QStringLiteral("html")).toString(), o.value(QStringLiteral("iVIndex")).toInt(),
                         o.value(QStringLiteral("bHandleSize")).toBool());
        break;
    }
    default:
        break;
    }
}

// ====================================================================== undo

void LmCommonGraphicsTextItem::setContextChangByCommand(const bool& on) { d->isContextChangByCommand = on; }
bool LmCommonGraphicsTextItem::isContextChangByCommand() const { return d->isContextChangByCommand; }

// Puts a finished change on the undo stack of the board view. Without a view, or when editing is
// not allowed, no step is recorded.
void LmCommonGraphicsTextItem::addUndoRendoCommand(const QJsonObject& step)
{
    LmGraphicsView* view = d->boardView();
    if (!view)
        return;
    if (d->isContextChangByCommand) {
        // The first change that meets the flag uses it up: that change is skipped and the next one
        // is recorded.
        d->isContextChangByCommand = false;
        return;
    }
    if (d->isAllowEdit)
        view->pushUndoCommand(new LmCommonGraphicsTextItemUndoCommand(this, step), true);
}

// Brings back text, vertical layout and size mode. Without a run, html is the final text. With a
// run, html is the text the run started from, and the first count deltas are replayed on it.
void LmCommonGraphicsTextItem::restoreTextState(const QString& html, int vIndex, bool handleSize,
                                                const LmCommonTextRun* run, int count)
{
    // The flag covers this restore alone: the next typed change is a step again.
    ++d->restoring;
    // Must be set before the next two calls, which then leave the old layout values alone.
    d->isContextChangByCommand = true;
    setVLayoutIndex(vIndex);
    setHandleItemSize(handleSize);
    QString target = html;
    if (run && count > 0) {
        // Replayed off screen: a document without layout takes the changes fast.
        LmCommonTextDocument replay;
        // The replay document is thrown away after use, so an undo history of its own would be
        // wasted work.
        replay.setUndoRedoEnabled(false);
        replay.setDefaultFont(document()->defaultFont());
        replay.setHtml(html);
        // Each delta builds on the text left by the one before, so they go in order from the
        // first. The second test stops a count larger than the run at its end.
        for (int i = 0; i < count && i < run->deltas.size(); ++i)
            LmCommonGraphicsTextItemPrivate::applyDelta(&replay, run->deltas.at(i));
        target = replay.toHtml(QByteArray());
    }
    document()->setHtml(target);
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
    --d->restoring;
    d->isContextChangByCommand = false;
    // The pending state and the last known texts still describe the former content. They are
    // brought in line with the restored text before updateTextItem calls trackTextChange.
    d->pendingValid = d->pendingComplex = false;
    d->lastPlainText = d->rawText();
    d->lastHtml = target;
    d->closeRun();
    updateTextItem(false);
}

LmCommonGraphicsTextItemUndoCommand::LmCommonGraphicsTextItemUndoCommand(LmCommonGraphicsTextItem* item,
                                                                         const QJsonObject& step)
    : LmUndoCommand(nullptr), undoItem(item), undoData(step)
{
}

LmCommonGraphicsTextItemUndoCommand::~LmCommonGraphicsTextItemUndoCommand() = default;

LmCommonGraphicsTextItem* LmCommonGraphicsTextItemUndoCommand::item() const { return undoItem.data(); }
QJsonObject LmCommonGraphicsTextItemUndoCommand::step() const { return undoData; }

void LmCommonGraphicsTextItemUndoCommand::redo()
{
    LmUndoCommand::redo();
    // Pushing a command runs redo once while the item already shows the new state, so that first
    // call must not load the text again.
    if (isFirstRedo) {
        isFirstRedo = false;
        return;
    }
    if (!undoItem)
        return;
    undoItem->restoreTextState(undoData.value(QStringLiteral("newHtml")).toString(),
                               undoData.value(QStringLiteral("newIVLayout")).toInt(),
                               undoData.value(QStringLiteral("newIsHandleSize")).toBool());
}

void LmCommonGraphicsTextItemUndoCommand::undo()
{
    // The step can outlast its item, so the pointer is tested. The base call stands outside the
    // test and runs in both cases.
    if (undoItem) {
        undoItem->restoreTextState(undoData.value(QStringLiteral("oldHtml")).toString(),
                                   undoData.value(QStringLiteral("oldIVLayout")).toInt(),
                                   undoData.value(QStringLiteral("oldIsHandleSize")).toBool());
    }
    // The base class comes last here and first in redo, so the two run in mirrored order.
    LmUndoCommand::undo();
}

// The steps of one typing run share its base text and deltas through the pointer and differ by
// index. A step thus needs no full HTML copies of its own.
LmCommonTextTypingUndoCommand::LmCommonTextTypingUndoCommand(LmCommonGraphicsTextItem* item,
                                                             const QSharedPointer<LmCommonTextRun>& r, int i,
                                                             const QJsonObject& l)
    : LmUndoCommand(nullptr), undoItem(item), run(r), index(i), layout(l)
{
}

void LmCommonTextTypingUndoCommand::redo()
{
    LmUndoCommand::redo();
    if (isFirstRedo) {
        isFirstRedo = false;
        return;
    }
    if (!undoItem || !run)
        return;
    // index + 1 includes the step's own change. For index 2 the deltas 0, 1 and 2 are replayed;
    // undo passes 2 and stops after delta 1.
    undoItem->restoreTextState(run->baseHtml, layout.value(QStringLiteral("newIVLayout")).toInt(),
                               layout.value(QStringLiteral("newIsHandleSize")).toBool(), run.data(), index + 1);
}

void LmCommonTextTypingUndoCommand::undo()
{
    if (undoItem && run) {
        // Nothing is reversed here: the text is built again from the base. For index 0 the count
        // is 0, and restoreTextState takes the base HTML unchanged.
        undoItem->restoreTextState(run->baseHtml, layout.value(QStringLiteral("oldIVLayout")).toInt(),
                                   layout.value(QStringLiteral("oldIsHandleSize")).toBool(), run.data(), index);
    }
    LmUndoCommand::undo();
}

// ======================================================================= XML

void LmCommonGraphicsTextItemPrivate::loadStoredHtml(const QString& stored)
{
    using namespace LmCommonHtmlBounds;
    // The stored form escapes the markup, so it is never shorter than the HTML.
    const bool tooLarge = stored.size() > 2 * kMaxHtmlChars;
    // Text above the first limit is not decoded at all, which spares a second huge string. What
    // passes is measured again in its decoded form.
    const QString html = tooLarge ? QString() : LmQtConvert::xmlStringDecode(stored);
    if (tooLarge || html.size() > kMaxHtmlChars) {
        const QString size = QString::number(stored.size() / (1024.0 * 1024.0), 'f', 1);
        heldNote = LmCommonGraphicsTextItem::tr("This text is too large to show (%1 million characters); "
                                                "it is kept as it was.").arg(size);
        // Held in its encoded form, because exportItemXml writes it back without encoding it
        // again.
        heldHtml = stored;
        // The box must show exactly heldNote: exportItemXml compares the two to tell whether the
        // text has been changed.
        q->setPlainText(heldNote);
        qWarning() << "LmCommonGraphicsTextItem: text of" << stored.size() << "characters kept but not shown";
        LmMainController::getInstance()->showLmToast(
            LmCommonGraphicsTextItem::tr("A text box is too large to show (%1 million characters). "
                                         "It is saved back unchanged unless you change it.").arg(size));
    } else if (nestingDepth(html, kMaxHtmlDepth) > kMaxHtmlDepth) {
        qWarning() << "LmCommonGraphicsTextItem: HTML nested deeper than" << kMaxHtmlDepth << "levels, shown as plain text";
        // heldHtml stays empty in this case, so a later export writes the plain text shown here.
        q->setPlainText(toPlainText(html));
        LmMainController::getInstance()->showLmToast(
            LmCommonGraphicsTextItem::tr("A text box nests its formatting too deeply and is shown as plain text."));
    } else {
        q->setHtml(html);
    }
}

void LmCommonGraphicsTextItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(resDir)
    if (!doc || !element)
        return;
    QString stored;
    if (!d->heldHtml.isEmpty() && document()->toPlainText() == d->heldNote) {
        stored = d->heldHtml;
    } else {
        // The note has been edited or nothing was held, so from this export on the visible text is
        // what counts.
        d->heldHtml.clear();
        stored = LmQtConvert::xmlStringEncode(toHtml());
    }
    LmQtConvert::insertDomString(doc, element, QStringLiteral("textItemHtml"), stored);
    // The alignment travels in the paragraph formats of the HTML. importItemXml applies this value
    // only when there is no HTML and the value is not 0.
    LmQtConvert::insertDomString(doc, element, QStringLiteral("HAlignment"), QStringLiteral("0"));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("VAlignment"), QString::number(d->vLayoutIndex));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("isHandleSize"),
                                 d->handleItemSize ? QStringLiteral("true") : QStringLiteral("false"));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("itemWidth"), QString::number(d->itemWidth, 'g', 6));
    LmQtConvert::insertDomString(doc, element, QStringLiteral("itemHeight"), QString::number(d->itemHeight, 'g', 6));
}

void LmCommonGraphicsTextItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    Q_UNUSED(doc)
    Q_UNUSED(resDir)
    if (!element)
        return;
    auto read = [element](const char* name) { return LmQtConvert::readDomString(element, QString::fromLatin1(name)); };
    auto toDouble = [](const QString& s) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        return ok && qIsFinite(v) ? v : 0.0;
    };
    const int hAlignment = read("HAlignment").toInt();
    d->vLayoutIndex = read("VAlignment").toInt();
    d->handleItemSize = read("isHandleSize") == QLatin1String("true");
    // Sizes from a file: finite and bounded, so a broken value cannot blow the layout up.
    const double maxSide = 1.0e6;
    d->itemWidth = qBound(0.0, toDouble(read("itemWidth")), maxSide);
    d->itemHeight = qBound(0.0, toDouble(read("itemHeight")), maxSide);
    // Loaded values are also the starting point for the next undo step, except while a command is
    // restoring state.
    if (!d->isContextChangByCommand) {
        d->oldVLayoutIndex = d->vLayoutIndex;
        d->oldHandleItemSize = d->handleItemSize;
    }
    ++d->suppressSteps; // loading is no typing step
    if (d->handleItemSize) {
        resize(d->itemWidth, d->itemHeight);
        d->isResizing = false; // a load is no drag: the box may widen again
    }
    const QString html = read("textItemHtml");
    // Text held from an earlier load belongs to that load and must not be written back for this
    // one.
    d->heldHtml.clear();
    if (!html.isEmpty()) {
        d->loadStoredHtml(html);
        setTextCursor(QTextCursor(document())); // reads at the cursor see the loaded text
    } else {
        // Without HTML the formatting comes as single elements, and one that is missing or empty
        // leaves its setting alone. Font, size and colour also become the defaults that
        // clearAllFormatStyle goes back to.
        QString v = read("Font");
        if (!v.isEmpty()) {
            setFontFamily(v);
            d->defaultFontFamily = v;
        }
        v = read("FontPixelSize");
        if (!v.isEmpty()) {
            // A pixel size must be above 0. Text that is no number reads as 0 and becomes 1, while
            // 5000 becomes 2000.
            const int px = qBound(1, v.toInt(), 2000);
            setFontPixelSize(px);
            d->defaultFontPixelSize = px;
        }
        v = read("Color");
        if (!v.isEmpty()) {
            setFontColor(QColor(v));
            d->defaultFontColor = v;
        }
        v = read("FontBold");
        if (!v.isEmpty())
            setFontBold(v == QLatin1String("true"));
        v = read("FontItalic");
        if (!v.isEmpty())
            setFontItalic(v == QLatin1String("true"));
        v = read("FontUnderLine");
        if (!v.isEmpty())
            setFontUnderLine(v == QLatin1String("true"));
        v = read("FontUp");
        if (!v.isEmpty())
            setFontTopAlignModel(v == QLatin1String("true"));
        v = read("FontDown");
        if (!v.isEmpty())
            setFontUnderAlignModel(v == QLatin1String("true"));
        v = read("FontHLayout");
        if (!v.isEmpty())
            setFontHAlignmentMode(v.toInt());
        v = read("FontVLayout");
        if (!v.isEmpty())
            setFontVAlignmentMode(v.toInt());
        v = read("FontListStyle");
        if (!v.isEmpty())
            setTextBullet(v);
        // The factor is held between 0 and 100, which setLineHeight turns into an extra distance
        // from -20 to 1980.
        v = read("FontLineHeight");
        if (!v.isEmpty())
            setLineHeight(qBound(0.0, toDouble(v), 100.0));
        v = read("FontAlpha");
        if (!v.isEmpty())
            setTextAlphaValue(qBound(0.0, toDouble(v), 1.0));
        // Runs after FontHLayout, so a non-zero HAlignment wins when both are present.
        if (hAlignment != 0)
            setFontHAlignmentMode(hAlignment);
    }
    // The counter goes up after the early return, so both branches arrive here. A return added in
    // between would leave the steps suppressed.
    --d->suppressSteps;
    // The texts for comparison are taken from the document as it now stands, so the load does not
    // look like a change later.
    d->lastPlainText = d->rawText();
    d->lastHtml = document()->toHtml(QByteArray());
    d->closeRun();
}
