/*
 * Shows one formula as an SVG picture on the board and keeps with it the MathML and colour needed
 * to edit it again. The edit button made by the delegate leads through the item, which adds its
 * uuid, MathML and colour, to whoever opens the dialog. The picture file starts outside the lesson
 * and is replaced by the resource copy once the controller reports its name, so the stored path
 * can change after it was set. Saved lessons hold just the file name. The undo command swaps old
 * and new formula through the same setters as an edit.
 */
#include "LmMathItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmLessonNames.h"
#include "LmMainController.h"
#include "LmMathLog.h"
#include "LmQtConvert.h"
#include "LmScenario.h"

#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

namespace {
// Export and import share these tag names; changing one would make formulas in lessons already
// saved lose that value on loading.
constexpr char kMathMlTag[] = "mathMl";
constexpr char kSvgTag[] = "svg";
constexpr char kColorTag[] = "color";
} // namespace

Q_LOGGING_CATEGORY(lmMathLog, "lm.math")

LmMathItemStyle LmMathItemStyle::formula()
{
    LmMathItemStyle style;
    style.element = QLatin1String(LmItemKind::MathElement);
    // The first icon is for the normal frame, the second for the classing scenario; the delegate
    // picks one when it is built.
    style.editIcon = QStringLiteral(":/math/res/imgs/ID_Edit.svg");
    style.classingEditIcon = QStringLiteral(":/math/res/imgs/btn_edit.svg");
    style.markData26 = true;
    return style;
}

LmMathItem::LmMathItem(QGraphicsItem* parent, int flags) : LmMathItem(parent, flags, LmMathItemStyle::formula()) {}

LmMathItem::LmMathItem(QGraphicsItem* parent, int flags, const LmMathItemStyle& style)
    : QGraphicsSvgItem(parent), m_style(style)
{
    // The delegate comes before the flags, because setting a flag runs itemChange, which consults
    // the delegate when there is one.
    auto* delegate = new LmMathDelegate(this, nullptr, flags, style);
    setDelegate(delegate);
    setData(5, 2);
    setFlag(ItemSendsGeometryChanges);
    setData(13, true);
    setFlag(ItemIsSelectable);
    for (int key : {11, 16, 17})
        setData(key, true);
    if (style.markData26)
        setData(26, true);
    // QGraphicsSvgItem turns on a device cache by itself. Without it each repaint runs paint(), so
    // the mask and what the delegate draws are current.
    setCacheMode(NoCache);
    setUuid(QUuid::createUuid());
    // Queued, so that the button's click handling has returned before the edit request goes out
    // and a dialog opens.
    connect(delegate, &LmMathDelegate::editMathMl, this, &LmMathItem::requestEdit, Qt::QueuedConnection);
}

LmMathItem::~LmMathItem() = default;

// Loads the picture and makes it the one drawn. An empty path gives a renderer with no picture, so
// the item shows nothing.
void LmMathItem::showFile(const QString& path)
{
    auto* renderer = new QSvgRenderer(path, this);
    QSvgRenderer* old = m_renderer;
    m_renderer = renderer;
    // Must precede the change of picture: the bounds follow the new SVG's size, and the scene has
    // to be told while the old bounds still hold.
    prepareGeometryChange();
    setSharedRenderer(renderer);
    // Freed only after the new renderer is in place, as the item draws through the old one until
    // then.
    delete old;
    update();
    // A shown frame follows the new picture's size.
    if (LmGraphicsItemDelegate* frameOwner = delegate())
        frameOwner->positionHandles();
}

// Shows the picture at once and has it taken into the lesson's resources. When the controller
// reports "a.svg", the stored path changes from the page folder's file to "a.svg" in the resource
// folder; the display is not reloaded.
void LmMathItem::setSvgFile(const QString& path)
{
    // Set before insertResource, because the callback compares against it. If the item gets
    // picture B while the answer for A is still due, the paths differ and A's answer is dropped.
    m_svgFile = path;
    // The answer may come after the item was deleted; the QPointer is null then.
    QPointer<LmMathItem> self(this);
    LmMainController* controller = LmMainController::getInstance();
    controller->insertResource(path, [self, controller](const QString& first, const QString& name) {
        Q_UNUSED(first)
        if (!self || self->m_svgFile != first)
            return;
        if (!lmIsPlainName(name)) {
            // The copy failed or the name would leave the resource folder:
            // the item keeps the file it was given.
            qCWarning(lmMathLog) << "formula picture not taken into the lesson:" << name;
            return;
        }
        self->m_svgFile = controller->getResourceDirPath() + QLatin1Char('/') + name;
    });
    showFile(path);
}

void LmMathItem::requestEdit()
{
    emit editMathMl(uuid(), m_mathMl, m_color);
}

int LmMathItem::type() const
{
    return Type;
}

void LmMathItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QStyleOptionGraphicsItem copy(*option);
    // Cleared in a copy so that QGraphicsSvgItem does not draw its own dashed selection outline.
    // The delegate below still gets the original option with the real state.
    copy.state &= ~QStyle::State_Selected;
    QGraphicsSvgItem::paint(painter, &copy, widget);
    if (delegate())
        delegate()->postpaint(painter, option, widget);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->restore();
    endDrawMask(painter, option, widget);
}

// Each stage gets the value the one before returned: first the board item, then the delegate, last
// the Qt class. A position altered by the delegate is therefore the one Qt applies.
QVariant LmMathItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = LmGraphicsItem::itemChange(change, value);
    if (delegate())
        v = delegate()->itemChange(change, v);
    return QGraphicsSvgItem::itemChange(change, v);
}

void LmMathItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    // The uuid is kept a second time as item data, so changes must go through this method or the
    // two would differ.
    setData(6, uuid);
}

LmItem* LmMathItem::deepCopy() const
{
    auto* copy = new LmMathItem(nullptr, LmItemKind::MathFlags);
    copyItemParameters(copy);
    // Tells the handler about the copy, which then connects it. Without this the copy's edit
    // button would open no dialog.
    emit sigCopy(copy);
    return copy;
}

void LmMathItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmMathItem*>(target);
    if (!other)
        return;
    // The copy gets an identity of its own: replaceMathSvg finds items by uuid, and a shared one
    // would change both formulas on editing either.
    other->setUuid(QUuid::createUuid());
    other->setPos(pos());
    other->setTransform(transform());
    other->setFlag(ItemIsSelectable, flags() & ItemIsSelectable);
    other->setData(0, data(0));
    other->setData(2, data(2));
    if (other->m_style.markData26)
        other->setData(26, true);
    other->setSourceUrl(sourceUrl());
    other->setZValue(zValue());
    // The copy starts from the same picture file. Editing either item later renders to a new file,
    // so the other keeps its look.
    other->setSvgFile(m_svgFile);
    other->setMathMl(m_mathMl);
    other->setMathColor(m_color);
    if (delegate() && other->delegate()) {
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            other->delegate()->setSuperLinkInfo(link, false);
    }
    LmItem::copyItemParameters(target);
    copyMaskLayer(other);
}

bool LmMathItem::importItem(const QVariantMap& data)
{
    importBaseData(data);
    return true;
}

QVariantMap LmMathItem::exportItem() const
{
    // The map form carries the base data only; MathML, picture and colour are written by
    // exportItemXml.
    return getBaseExportData();
}

void LmMathItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    LmQtConvert::insertDomVariant(doc, element, QLatin1String(kMathMlTag), LmQtConvert::stringEncode(m_mathMl));
    // Only the name is saved, not the folder: a file "/tmp/a.svg" is stored as "a.svg" and looked
    // up in the lesson's resource folder on loading. If the copy below fails, the name is still
    // written.
    const QString name = QFileInfo(m_svgFile).fileName();
    if (!name.isEmpty()) {
        // Picture names are never reused, so a file of that name already in
        // the folder is this picture.
        const QString target = resDir + QLatin1Char('/') + name;
        if (!QFileInfo::exists(target) && !QFile::copy(m_svgFile, target))
            qCWarning(lmMathLog) << "formula picture not copied into the lesson:" << m_svgFile << "to" << target;
    }
    LmQtConvert::insertDomString(doc, element, QLatin1String(kSvgTag), name);
    exportKindXml(doc, element);
    LmQtConvert::insertDomVariant(doc, element, QLatin1String(kColorTag), m_color);
    exportBaseXml(doc, element, resDir);
}

void LmMathItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    importBaseXml(doc, element);
    m_mathMl = LmQtConvert::stringDecode(LmQtConvert::readDomString(element, QLatin1String(kMathMlTag)));
    const QString name = LmQtConvert::readDomString(element, QLatin1String(kSvgTag));
    if (lmIsPlainName(name)) {
        // Set directly instead of through setSvgFile: the file belongs to the resource folder
        // already and need not be taken in again.
        m_svgFile = QDir::toNativeSeparators(LmMainController::getInstance()->getResourceDirPath() +
                                             QLatin1Char('/') + name);
        showFile(m_svgFile);
    } else {
        // Only a picture of the lesson's own resources is shown; a path
        // would pull a local file into the next save of the lesson.
        qCWarning(lmMathLog) << "formula picture refused, not a resource name:" << name;
        m_svgFile.clear();
        showFile(QString());
    }
    importKindXml(element);
    m_color = LmQtConvert::stringToColor(LmQtConvert::readDomString(element, QLatin1String(kColorTag)));
    LmItem::importItemXml(doc, element, resDir);
}

// The two kind hooks are for item kinds with values of their own; a plain formula has none. Both
// are called between the picture and the colour.
void LmMathItem::exportKindXml(QDomDocument*, QDomElement*) {}

void LmMathItem::importKindXml(QDomElement*) {}

QString LmMathItem::exportName() const
{
    return m_style.element;
}

LmCoreGraphicsScene* LmMathItem::scene() const
{
    // Null while the item is on no page, and also in a scene that is not a board scene.
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsSvgItem::scene());
}

QStringList LmMathItem::getResourceList() const
{
    const QString name = QFileInfo(m_svgFile).fileName();
    return name.isEmpty() ? QStringList() : QStringList(name);
}

void LmMathItem::clearSource() {}

QString LmMathItem::animationTypeName() const
{
    return tr("ID_Math");
}

// ---- LmMathDelegate

LmMathDelegate::LmMathDelegate(QGraphicsItem* item, QObject* parent, int flags, const LmMathItemStyle& style)
    : LmGraphicsItemDelegate(item, parent, flags),
      m_classing(LmMainController::getInstance()->getScenarioType() == LmScenarioClassing),
      m_icon(m_classing ? style.classingEditIcon : style.editIcon)
{
}

LmMathDelegate::~LmMathDelegate() = default;

void LmMathDelegate::createControls()
{
    // The base call goes first, since the edit button is attached to the frame and cannot be built
    // without one.
    LmGraphicsItemDelegate::createControls();
    buildButtons();
}

void LmMathDelegate::buildButtons()
{
    // Drops entries whose button has been destroyed, which lets a new frame get a new button. If a
    // live one remains, the set is complete and nothing is added.
    m_buttons.removeAll(nullptr);
    if (!m_buttons.isEmpty())
        return;
    // The frame's own buttons (remove) first; the edit button joins them.
    LmGraphicsItemDelegate::buildButtons();
    // With no frame the list stays empty, so a later call tries again.
    if (!frame())
        return;
    auto* button = new LmDelegateButton(m_icon, delegated(), frame(), Qt::BottomRightSection);
    button->setObjectName(QStringLiteral("mathEditButton"));
    button->setButtonSize(38, 38);
    connect(button, &LmDelegateButton::clicked, this, &LmMathDelegate::editMathMl);
    m_buttons.append(button);
    // In the classing scenario the button is handed to the frame's own row; otherwise
    // positionHandles places it.
    if (m_classing) {
        for (LmDelegateButton* b : editButtons())
            addButton(b);
    }
}

void LmMathDelegate::positionHandles()
{
    LmGraphicsItemDelegate::positionHandles();
    QGraphicsItem* f = frame();
    if (m_classing || !f)
        return;
    const QRectF r = f->boundingRect();
    for (LmDelegateButton* b : editButtons()) {
        b->setParentItem(f);
        b->setVisible(true);
        // Below the frame, with the right edges 4 apart. For a frame with right 200 and bottom
        // 100, a button 38 wide at scale 1 goes to (158, 104); at scale 0.5 it goes to (177, 104).
        // The scale counts because boundingRect() does not include it.
        b->setPos(r.right() - b->boundingRect().width() * b->scale() - 4, r.bottom() + 4);
    }
}

void LmMathDelegate::freeButtons()
{
    for (LmDelegateButton* b : editButtons()) {
        // A button with a parent item is deleted along with that parent, so only those without one
        // are freed here.
        if (!b->parentItem())
            delete b;
    }
    m_buttons.clear();
}

QList<LmDelegateButton*> LmMathDelegate::editButtons() const
{
    QList<LmDelegateButton*> list;
    for (const QPointer<LmDelegateButton>& b : m_buttons) {
        if (b)
            list << b.data();
    }
    return list;
}

// ---- LmMathUndoCommand

LmMathUndoCommand::LmMathUndoCommand(LmMathItem* item, const QString& oldSvg, const QString& oldMathMl,
                                     const QColor& oldColor, const QString& newSvg, const QString& newMathMl,
                                     const QColor& newColor)
    : LmUndoCommand(nullptr), m_item(item), m_oldSvg(oldSvg), m_oldMathMl(oldMathMl), m_oldColor(oldColor),
      m_newSvg(newSvg), m_newMathMl(newMathMl), m_newColor(newColor)
{
}

LmMathUndoCommand::~LmMathUndoCommand() = default;

void LmMathUndoCommand::redo()
{
    LmUndoCommand::redo();
    // Pushing the command runs redo once, but replaceMathSvg applies the new formula itself.
    // Skipping that first run avoids loading the picture and handing it to the resources twice.
    if (m_firstRedo) {
        m_firstRedo = false;
        return;
    }
    if (m_item) {
        m_item->setSvgFile(m_newSvg);
        m_item->setMathMl(m_newMathMl);
        m_item->setMathColor(m_newColor);
    }
}

// Restores picture, MathML and colour together, so that the next edit opens with the formula
// shown. After an edit from A to B, undo sets A and the following redo, no longer the first, sets
// B. Both picture files must still exist for this.
void LmMathUndoCommand::undo()
{
    LmUndoCommand::undo();
    if (m_item) {
        m_item->setSvgFile(m_oldSvg);
        m_item->setMathMl(m_oldMathMl);
        m_item->setMathColor(m_oldColor);
    }
}
