/*
 * Draws the box of a topic and turns mouse, touch, key and menu input into signals or into editing
 * of the text inside it. The box leaves changes of the tree to the receivers of its signals. Its
 * text is held twice, in m_text and in the embedded editor, and the setters keep the two equal.
 * The editor's extent decides the box's size: a change of text or root state ends in updateSize,
 * which centres the editor and emits sizeChanged. The XML methods store the same state, and the
 * paste export wraps the node's own element.
 */
#include "LmNodeItem.h"

#include "LmMindMapGlobal.h"
#include "LmNode.h"
#include "LmNodeDelegate.h"
#include "LmNodeTextEdit.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmObjectCore.h"
#include "LmQtConvert.h"
#include "LmXmlReader.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QTouchEvent>

namespace {

constexpr int kRootFontSize = 24;
const QSizeF kRootMinimum(148, 66);

} // namespace

LmNodeItem::LmNodeItem(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    setSupportPropertyPageType(4);
    // Comes before the flags, because setFlag already reaches itemChange, which asks for the
    // delegate.
    setDelegate(new LmNodeDelegate(this, nullptr, 0));
    const QUuid id = QUuid::createUuid();
    setUuid(id);
    setData(LmDataKind, LmKindBoardItem);
    setFlag(ItemSendsGeometryChanges, true);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsFocusable, true);
    setData(LmDataResizable, true);
    setData(LmDataHasFrame, true);
    setData(LmDataCanDelete, true);
    setAcceptTouchEvents(true);
    m_size = LmMind::defaultNodeSize();
    m_textEdit = new LmNodeTextEdit(this);
    // Editing stays locked until a double click unlocks it.
    m_textEdit->setIsAllowEdit(false);
    connect(m_textEdit, &LmNodeTextEdit::textChanged, this, &LmNodeItem::onEditorText);
    connect(m_textEdit, &LmNodeTextEdit::editedChanged, this, &LmNodeItem::onEdited);
    connect(m_textEdit, &LmNodeTextEdit::editTextChanged, this, &LmNodeItem::editTextChanged);
    setCommonRightMenuType(15);
    // Needs the editor created above, as it measures the text; it also replaces the preliminary
    // size.
    updateSize();
}

LmNodeItem::~LmNodeItem() = default;

LmNode* LmNodeItem::node() const
{
    return m_node.data();
}

void LmNodeItem::setNode(LmNode* node)
{
    m_node = node;
}

bool LmNodeItem::isDefaultText(const QString& text) const
{
    // The placeholders are compared in the current language, so one stored under another language
    // counts as the user's own text.
    return text.isEmpty() || text == tr("Central Topic") || text == tr("Branch Topic");
}

void LmNodeItem::setIsRoot(bool root)
{
    m_isRoot = root;
    // Only a placeholder follows the role: a box reading "Branch Topic" turns into "Central Topic"
    // when it becomes the root, while a typed "Plan" stays.
    if (isDefaultText(m_text)) {
        const QString wanted = root ? tr("Central Topic") : tr("Branch Topic");
        if (wanted != m_text) {
            m_text = wanted;
            m_textEdit->setText(wanted);
        }
        updateSize();
    }
    if (auto* dg = qobject_cast<LmNodeDelegate*>(delegate()))
        dg->setIsRoot(root);
    m_textEdit->setInitDefaultFontSize(root ? kRootFontSize : LmMind::branchFontSize());
    // The font size set above changes the extent of the text, so the box is measured again even
    // when the text stayed the same.
    updateSize();
}

QString LmNodeItem::pasteMimeType() const
{
    return QString();
}

void LmNodeItem::setText(const QString& text)
{
    if (text != m_text) {
        // Stored before the editor gets it: if the editor reports the change back, onEditorText
        // finds equal texts and returns, which ends the loop.
        m_text = text;
        m_textEdit->setText(text);
    }
    updateSize();
}

void LmNodeItem::setDirection(int direction)
{
    m_direction = direction;
    if (auto* dg = qobject_cast<LmNodeDelegate*>(delegate()))
        dg->setDirection(direction);
}

void LmNodeItem::onEditorText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_textEdit->setText(text);
    updateSize();
}

void LmNodeItem::onEdited(bool editing)
{
    if (!m_mindMapItem)
        return;
    // During an edit the whole diagram is marked as neither movable nor selectable. Both marks
    // become true when the edit ends, whatever they held before.
    m_mindMapItem->setData(LmDataMovable, !editing);
    m_mindMapItem->setData(LmDataSelectable, !editing);
}

void LmNodeItem::updateSize()
{
    const QRectF text = m_textEdit->boundingRect();
    const QSizeF minimum = m_isRoot ? kRootMinimum : LmMind::defaultNodeSize();
    // A text 200.7 wide and 30 high in a root box gives int(244.7) = 244 by the minimum height of
    // 66. The text then sits at 21.65, 18, so the 44 is about 22 of free space on each side.
    const qreal width = qMax(minimum.width(), qreal(int(text.width() + 44)));
    const qreal height = qMax(minimum.height(), qreal(int(text.height())));
    // Must come before m_size changes: boundingRect is derived from it, and the scene has to know
    // the old rectangle to keep its index and repaint the old area.
    prepareGeometryChange();
    m_size = QSizeF(width, height);
    m_textEdit->setPos((width - text.width()) / 2, (height - text.height()) / 2);
    update();
    // Sent on every call, even when the size came out the same, so a receiver must not call back
    // into updateSize from it.
    emit sizeChanged();
    // The delegate hears of the new size as a change of position; the empty value carries no
    // coordinates.
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(ItemPositionHasChanged, QVariant());
}

bool LmNodeItem::pasteAllowed(const QMimeData* mime)
{
    const QString format = QStringLiteral("lm/PasteItems");
    if (!mime || !mime->hasFormat(format))
        return false;
    QDomDocument doc;
    if (!LmXmlReader::parseDom(&doc, mime->data(format)))
        return false;
    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("root"))
        return false;
    const QDomElement items = root.firstChildElement(QStringLiteral("items"));
    // One fitting item is enough, so a clipboard that mixes topics with other items is accepted
    // too. The type is read from the child element "itemType", not from the attribute of that
    // name; exportPasteItemXml writes both.
    for (QDomElement item = items.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const int type = item.firstChildElement(QStringLiteral("itemType")).text().trimmed().toInt();
        if (type == 65572 || type == LmItemKind::MindNodeItem || type == LmItemKind::MindNode)
            return true;
    }
    return false;
}

// ------------------------------------------------------------- painting

QRectF LmNodeItem::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void LmNodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal width = isSelected() ? 3 : 1;
    painter->setPen(QPen(QColor(QStringLiteral("#D15050")), width));
    painter->setBrush(QColor(QStringLiteral("#FFFFFF")));
    // A pen is drawn centred on its line, so half its width lies outside. For a selected box the
    // width of 3 gives an inset of 1.5, which keeps the border within boundingRect; beyond it,
    // traces would stay on the screen.
    const qreal inset = width / 2;
    painter->drawRoundedRect(boundingRect().adjusted(inset, inset, -inset, -inset), 5, 5);
    painter->restore();
}

// ---------------------------------------------------------------- input

bool LmNodeItem::sceneEvent(QEvent* event)
{
    if (event->type() == QEvent::TouchBegin) {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->touchPoints().size() == 1) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // Two single-finger touches count as a double tap when they are closer than the
            // system's interval: with 400 ms, touches at 1000 and 1300 do, at 1000 and 1500 do
            // not. Touches that begin with more fingers leave the time alone. The result waits in
            // m_doubleTap for the double click event.
            m_doubleTap = now - m_lastTapTime < QApplication::doubleClickInterval();
            m_lastTapTime = now;
        }
    }
    return QGraphicsItem::sceneEvent(event);
}

void LmNodeItem::keyPressEvent(QKeyEvent* event)
{
    // During an edit the keys belong to the text: Delete must then not remove the topic, nor Copy
    // take the branch.
    if (m_textEdit->isEditing()) {
        event->ignore();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit sigCopy();
    } else if (event->matches(QKeySequence::Cut)) {
        // The root cannot be cut, but the key still counts as handled and goes no further.
        if (!m_isRoot)
            emit sigCut();
    } else if (event->matches(QKeySequence::Paste)) {
        // The key needs the format named by pasteMimeType on the clipboard, while the menu's entry
        // is enabled by pasteAllowed, which looks into the content.
        const QString format = pasteMimeType();
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        if (!format.isEmpty() && mime && mime->hasFormat(format))
            emit sigPaste();
    } else if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete) {
        emit sigDelete();
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

void LmNodeItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressPos = event->pos();
    m_pressScenePos = event->scenePos();
    m_lastScenePos = event->scenePos();
    m_pressed = true;
    setFocus(Qt::OtherFocusReason);
    // Qt sends the moves and the release of a press only to the item that accepted it, so the
    // selection in mouseReleaseEvent depends on this.
    event->accept();
}

void LmNodeItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Left empty on purpose of the layout: the base handler could drag the box, whose place the
    // diagram decides.
    Q_UNUSED(event)
}

void LmNodeItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Selection happens on release and not on press, and makes this box the only selected one.
    if (event->button() == Qt::LeftButton)
        LmMind::selectAlone(this);
    m_pressed = false;
}

void LmNodeItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_textEdit->isEditing())
        return;
    // Copied and reset at once, so that a later double click with the mouse does not inherit the
    // tap; the timer works with the copy.
    const bool keyboard = m_doubleTap;
    m_doubleTap = false;
    // With the box as its context, the timer is dropped if the box is deleted within the 100 ms.
    QTimer::singleShot(100, this, [this, keyboard] {
        m_textEdit->setIsAllowEdit(true);
        m_textEdit->setEditing(true, keyboard);
    });
}

QVariant LmNodeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (LmGraphicsItemDelegate* dg = delegate())
        dg->itemChange(change, value);
    // The page frames only the items at its top level: a box (a child of
    // its topic) asks its page core for its frame and "+" buttons itself.
    if (change == ItemSelectedHasChanged && value.toBool()) {
        if (LmCoreGraphicsScene* page = LmMind::pageOf(this)) {
            if (LmObjectCore* core = page->coreForItemType(Type))
                core->showFrame(this);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

// ----------------------------------------------------------------- menu

void LmNodeItem::afterMenuInsert()
{
    // Called after an insert request has been sent, when a new layout may have moved this box. The
    // delegate is told of the position, and the frame goes 100 above its present value, as in
    // LmNodeDelegate::raiseFrame.
    LmGraphicsItemDelegate* dg = delegate();
    if (!dg)
        return;
    dg->itemChange(ItemPositionHasChanged, QVariant());
    if (dg->frame())
        dg->frame()->setZValue(dg->frame()->zValue() + 100);
}

QMenu* LmNodeItem::getSpecailRightMenu()
{
    // Callers must expect null: in this state a box has no menu of its own.
    if (LmMind::inClassing())
        return nullptr;
    // Created without a parent, so no other object deletes it; that is up to the caller.
    auto* menu = new QMenu;
    QAction* paste = menu->addAction(tr("Paste"), this, &LmNodeItem::sigPaste);
    paste->setEnabled(pasteAllowed(QApplication::clipboard()->mimeData()));
    // The central topic has nothing above or beside it, so it is offered neither a sibling nor a
    // superior.
    if (m_isRoot) {
        menu->addAction(tr("Insert Subordinate"), this, [this] {
            emit sigInsertSubordinate();
            afterMenuInsert();
        });
    } else {
        QMenu* insert = menu->addMenu(tr("Insert"));
        insert->addAction(tr("Sibling"), this, [this] {
            emit sigInsertSibling();
            afterMenuInsert();
        });
        insert->addAction(tr("Superior"), this, &LmNodeItem::sigInsertSuperior);
        insert->addAction(tr("Subordinate"), this, [this] {
            emit sigInsertSubordinate();
            afterMenuInsert();
        });
    }
    menu->addAction(tr("Export"), this, &LmNodeItem::sigExport);
    return menu;
}

// ---------------------------------------------------------------- board

void LmNodeItem::setLmTransform(const QTransform& transform)
{
    // A transform of the central topic is meant for the whole diagram and goes to the container,
    // which carries the nodes along; a branch transforms only its own box.
    if (m_isRoot && m_mindMapItem) {
        m_mindMapItem->setTransform(transform);
        return;
    }
    setTransform(transform);
}

QString LmNodeItem::animationTypeName() const
{
    return tr("MindMap");
}

QMap<int, QVariant> LmNodeItem::getLmPropertys() const
{
    // The box has no properties of its own to offer: the three property methods pass everything on
    // to the text.
    return m_textEdit->getLmPropertys();
}

QVariant LmNodeItem::getLmProperty(const int& id) const
{
    return m_textEdit->getLmProperty(id);
}

void LmNodeItem::setLmProperty(const int& id, const QVariant& value)
{
    m_textEdit->setLmProperty(id, value);
}

// --------------------------------------------------------------- copies

LmItem* LmNodeItem::deepCopy() const
{
    auto* copy = new LmNodeItem(nullptr);
    // Called by its qualified name because the override below does not call the base, so both
    // parts have to be copied here. The copy has no node until one is set.
    LmItem::copyItemParameters(copy);
    copyItemParameters(copy);
    return copy;
}

void LmNodeItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmNodeItem*>(target);
    if (!other)
        return;
    other->m_data = m_data;
    other->m_topic = m_topic;
    other->setPos(pos());
    other->prepareGeometryChange();
    other->m_size = m_size;
    other->setIsRoot(m_isRoot);
    other->setDirection(m_direction);
    other->m_mindMapItem = m_mindMapItem;
    other->setZValue(zValue());
    other->setTransform(transform());
}

void LmNodeItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("text"), m_text);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("data"), m_data);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("topic"), m_topic);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("size"), m_size);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("isRoot"), m_isRoot);
    LmQtConvert::insertDomVariant(doc, element, QStringLiteral("direction"), m_direction);
    // The text is written twice: plainly above and here as the editor's own element, which
    // importItemXml reads last.
    QDomElement text;
    if (LmQtConvert::createDomElement(doc, element, text, m_textEdit->exportName()))
        m_textEdit->exportItemXml(doc, &text, resDir);
    LmItem::exportItemXml(doc, element, resDir);
}

void LmNodeItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    importBaseXml(doc, element);
    const QString text = LmQtConvert::readDomString(element, QStringLiteral("text"));
    // The plain text comes first, so an element without the editor's part still shows its topic.
    if (text != m_text) {
        m_text = text;
        m_textEdit->setText(text);
    }
    updateSize();
    m_data = LmQtConvert::readDomString(element, QStringLiteral("data"));
    m_topic = LmQtConvert::readDomString(element, QStringLiteral("topic"));
    const QSizeF size = LmQtConvert::stringToSizeF(LmQtConvert::readDomString(element, QStringLiteral("size")));
    // A size with a negative side or one of 1e6 or more is refused, which keeps a damaged file
    // from producing a huge box.
    if (size.isValid() && size.width() < 1e6 && size.height() < 1e6) {
        prepareGeometryChange();
        m_size = size;
    }
    // Must follow the reading of the text, because it decides by that text: a branch stored
    // without any gets "Branch Topic" here.
    setIsRoot(LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("isRoot"))));
    setDirection(LmQtConvert::readDomString(element, QStringLiteral("direction")).toInt());
    QDomElement rich = element->firstChildElement(m_textEdit->exportName());
    if (!rich.isNull()) {
        // Comes after setIsRoot, which may set the editor's text and default font size and would
        // otherwise do so on top of what was read.
        m_textEdit->importItemXml(doc, &rich, resDir);
        m_textEdit->moveCursorToEnd();
    }
    LmItem::importItemXml(doc, element, resDir);
}

void LmNodeItem::exportPasteItemXml(QDomDocument* doc, QDomElement* parent, const QString& resDir)
{
    // A box without a node has no branch to offer, so nothing is added to the parent element.
    if (!doc || !parent || !m_node)
        return;
    QDomElement element = doc->createElement(exportName());
    parent->appendChild(element);
    element.setAttribute(QStringLiteral("id"), uuidText(uuid()));
    // The type is stored as an attribute and again as a child element; pasteAllowed depends on the
    // child.
    element.setAttribute(QStringLiteral("itemType"), type());
    QDomElement typeElement;
    if (LmQtConvert::createDomElement(doc, &element, typeElement, QStringLiteral("itemType")))
        typeElement.appendChild(doc->createTextNode(QString::number(type())));
    QDomElement nodeElement;
    // The node exports itself into the box's element, so what is pasted is a topic and not just a
    // box.
    if (LmQtConvert::createDomElement(doc, &element, nodeElement, m_node->exportName()))
        m_node->exportItemXml(doc, &nodeElement, resDir);
}

QString LmNodeItem::exportName() const
{
    return QString::fromLatin1(LmItemKind::MindNodeItemElement);
}

LmCoreGraphicsScene* LmNodeItem::scene() const
{
    // QGraphicsItem::scene is not virtual, so a call through a QGraphicsItem pointer still returns
    // the plain scene; this one gives the board's page.
    return LmMind::pageOf(this);
}
