/*
 * Keeps a column of rotated tags on the board, one for each registered viewer, and paints the
 * tags. An id ties together the viewer, its button and its place in the order list, so addTag and
 * removeTag change these containers together and then lay the column out again. A click on a tag
 * or a viewer's closing signal leads back to the id. Viewers are held weakly and are not deleted
 * here, while the buttons are.
 */
#include "PPTTagCtrl.h"

#include "LmDocumentLog.h"
#include "LmDocumentResources.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextOption>

// ---- tag

TagButton::TagButton(QWidget* parent) : QPushButton(parent)
{
    lmDocumentInitResources();
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::PointingHandCursor);
}

QString TagButton::elidedText() const
{
    QFont font = QApplication::font();
    font.setPixelSize(14);
    // The text runs along the height once rotated, so the limit is 282 - 40 = 242 pixels, not the
    // width of 42.
    return QFontMetrics(font).elidedText(text(), Qt::ElideRight, height() - 40);
}

void TagButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QSvgRenderer picture(m_pressed ? QStringLiteral(":/images/ppt_tag.svg")
                                   : QStringLiteral(":/images/ppt_tag_checked.svg"));
    picture.render(&painter, QRectF(rect()));
    QFont font = QApplication::font();
    font.setPixelSize(14);
    painter.setFont(font);
    const QString elided = elidedText();
    // The box is measured before rotation, centred on the tag. A text 242 wide spans x from -100
    // to 142 here, and after the turn about the centre it spans y from 20 to 262.
    const QRectF box = painter.boundingRect(QRectF(rect()), Qt::AlignHCenter | Qt::AlignVCenter, elided);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(90);
    painter.translate(-centre);
    painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawText(box, elided, QTextOption());
}

void TagButton::mousePressEvent(QMouseEvent* event)
{
    m_pressed = true;
    QPushButton::mousePressEvent(event);
}

void TagButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the base handler, which emits clicked, so slots already see the tag as
    // released.
    m_pressed = false;
    QPushButton::mouseReleaseEvent(event);
}

// ---- tag bar

PPTTagCtrl::PPTTagCtrl(QObject* parent, QWidget* view) : QObject(parent), m_view(view) {}

PPTTagCtrl::~PPTTagCtrl()
{
    // The buttons are children of the board view, not of this object, and would otherwise outlive
    // it.
    for (TagButton* button : qAsConst(m_buttons))
        delete button;
}

QWidget* PPTTagCtrl::view() const
{
    if (m_view)
        return m_view;
    return LmMainController::getInstance()->mainView();
}

bool PPTTagCtrl::canAddTag() const
{
    return m_viewers.size() < kMaxTags;
}

void PPTTagCtrl::addTag(const QString& name, const QString& id, QWidget* viewer)
{
    // An id that already has a tag keeps its first viewer, and a fourth tag is refused.
    if (id.isEmpty() || m_buttons.contains(id) || !canAddTag()) {
        qCWarning(lmDocumentLog) << "PPTTagCtrl: no tag for" << id;
        return;
    }
    m_order.append(id);
    m_viewers.insert(id, viewer);
    auto* button = new TagButton(view());
    button->setText(name);
    connect(button, &QPushButton::clicked, this, [this, id] { showTagged(id); });
    // A viewer that says it closes takes its tag with it.
    if (viewer && viewer->metaObject()->indexOfSignal("sigClose()") >= 0)
    {
        m_ids.insert(viewer, id);
        // The signal is looked up by name at run time because a plain QWidget pointer doesn't
        // declare it.
        connect(viewer, SIGNAL(sigClose()), this, SLOT(viewerClosed()));
    }
    m_buttons.insert(id, button);
    layoutTags();
}

void PPTTagCtrl::viewerClosed()
{
    const QString id = m_ids.value(sender());
    if (!id.isEmpty())
        removeTag(id);
}

bool PPTTagCtrl::hideTagged(const QString& id)
{
    if (!m_viewers.contains(id))
        return false;
    // The viewer may have been destroyed meanwhile; true only means that the id has a tag.
    if (QWidget* viewer = m_viewers.value(id))
        viewer->hide();
    return true;
}

bool PPTTagCtrl::showTagged(const QString& id)
{
    if (!m_viewers.contains(id))
        return false;
    if (QWidget* viewer = m_viewers.value(id))
        viewer->showFullScreen();
    return true;
}

void PPTTagCtrl::removeTag(const QString& id)
{
    if (!m_viewers.contains(id) || !m_buttons.contains(id))
        return;
    if (QWidget* viewer = m_viewers.value(id))
        disconnect(viewer, nullptr, this, nullptr);
    for (auto it = m_ids.begin(); it != m_ids.end();) {
        if (it.value() == id)
            it = m_ids.erase(it);
        else
            ++it;
    }
    m_viewers.remove(id);
    TagButton* button = m_buttons.take(id);
    button->close();
    // Deferred, so a removal that starts inside this button's own click doesn't destroy it under
    // its handler.
    button->deleteLater();
    m_order.removeOne(id);
    layoutTags();
}

void PPTTagCtrl::layoutTags()
{
    QWidget* board = view();
    if (m_buttons.isEmpty() || !board)
        return;
    const QRect r = board->rect();
    // On a board 1080 high, two tags make a column of 564 that starts at y 258, with the second
    // tag at 540.
    QRect column(0, 0, TagButton::kWidth, TagButton::kHeight * m_buttons.size());
    column.moveCenter(r.center());
    column.moveLeft(r.left());
    for (int k = 0; k < m_order.size(); ++k) {
        TagButton* button = m_buttons.value(m_order.at(k));
        if (!button)
            continue;
        button->move(column.topLeft() + QPoint(0, k * TagButton::kHeight));
        // A child created after its parent is visible stays hidden until shown.
        button->show();
    }
}
