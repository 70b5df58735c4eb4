/*
 * Lays out a frameless pop-up with a title, a close button and two picture choices, and tells a
 * pick from a drag with three flags. A press marks the choice under the pointer, a move off the
 * pictures and captions clears the marks and drags the pop-up, and a release turns a surviving
 * mark into a signal and closes. The labels and panels leave mouse events unhandled, so Qt passes
 * them up to this widget with the position mapped to it.
 */
#include "LmStageCurtainSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kImages[] = ":/LmStageCurtain/res/imgs/";
// The fixed sizes have to add up: two choices of 108 leave 294 - 216 = 78 across, 26 for each of
// the three stretches. Down the column 15 + 25 + 15 + 120 + 23 = 198 leaves 16 of the 214 for the
// last stretch.
constexpr QSize kSize(294, 214);
constexpr QSize kChoiceSize(108, 120);

QString image(const char* name)
{
    return QLatin1String(kImages) + QLatin1String(name);
}

// Sized in pixels, not points, so that the text does not outgrow the fixed labels on a screen with
// a higher DPI.
QFont yaHei(int pixels)
{
    QFont f(QStringLiteral("Microsoft YaHei"));
    f.setPixelSize(pixels);
    return f;
}

} // namespace

LmStageCurtainSelect::LmStageCurtainSelect(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmStageCurtainSelect"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kSize);

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widgetContainer"));
    container->setFixedSize(kSize);
    container->setAttribute(Qt::WA_StyledBackground);
    container->setStyleSheet(QStringLiteral("#widgetContainer{background:rgba(0,0,0,80%);border-radius:6px;}"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);

    auto* column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(15);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addSpacing(20);
    m_title = new QLabel(tr("LmStageCurtainName"), container);
    m_title->setObjectName(QStringLiteral("lbName"));
    m_title->setFixedSize(36, 25);
    m_title->setFont(yaHei(18));
    m_title->setStyleSheet(QStringLiteral("color:white;"));
    titleRow->addWidget(m_title);
    titleRow->addStretch(1);
    m_close = new QPushButton(container);
    m_close->setObjectName(QStringLiteral("pbClose"));
    m_close->setFixedSize(14, 14);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(%1);}")
                               .arg(image("stagecurtain_icon_close.svg")));
    titleRow->addWidget(m_close);
    titleRow->addSpacing(20);
    column->addLayout(titleRow);
    column->addSpacing(15);

    auto* choices = new QHBoxLayout;
    choices->setSpacing(0);
    choices->addStretch(1);
    m_full = buildChoice(QStringLiteral("FullScreen"), image("stagecurtain_icon_fullscreen.png"),
                         tr("LmStageCurtainFullScreen"));
    choices->addWidget(m_full);
    choices->addStretch(1);
    m_half = buildChoice(QStringLiteral("HalfScreen"), image("stagecurtain_icon_halfscreen.png"),
                         tr("LmStageCurtainHalfScreen"));
    choices->addWidget(m_half);
    choices->addStretch(1);
    column->addLayout(choices);
    column->addStretch(1);
    column->addSpacing(23);

    connect(m_close, &QPushButton::clicked, this, [this] {
        close();
        emit signalClose();
    });
    // An explicit hide keeps the pop-up from appearing along with its parent; it needs its own
    // show().
    hide();
}

LmStageCurtainSelect::~LmStageCurtainSelect() = default;

QWidget* LmStageCurtainSelect::buildChoice(const QString& name, const QString& picture, const QString& caption)
{
    // Parented here only at first: adding the choice row to the container's layout moves the panel
    // into the container, which is why the hit tests go through mapTo().
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget") + name);
    panel->setFixedSize(kChoiceSize);
    panel->setCursor(Qt::PointingHandCursor);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* pictureLabel = new QLabel(panel);
    pictureLabel->setObjectName(QStringLiteral("lab") + name + QStringLiteral("Image"));
    pictureLabel->setFixedSize(108, 70);
    pictureLabel->setPixmap(QPixmap(picture));
    pictureLabel->setScaledContents(true);
    l->addWidget(pictureLabel);
    auto* captionLabel = new QLabel(caption, panel);
    captionLabel->setObjectName(QStringLiteral("lab") + name);
    captionLabel->setFixedSize(108, 30);
    captionLabel->setAlignment(Qt::AlignCenter);
    captionLabel->setFont(yaHei(14));
    captionLabel->setStyleSheet(QStringLiteral("color:white;"));
    l->addWidget(captionLabel);
    return panel;
}

// Tests the picture and the caption, not the whole panel: 70 + 30 fill 100 of its 120 rows, and
// the other 20 count as the choice for a press but as free ground for a move.
bool LmStageCurtainSelect::overChoice(const QPoint& pos) const
{
    for (const QWidget* panel : {m_full, m_half}) {
        for (const QWidget* part : panel->findChildren<QLabel*>()) {
            if (QRect(part->mapTo(this, QPoint(0, 0)), part->size()).contains(pos))
                return true;
        }
    }
    return false;
}

void LmStageCurtainSelect::mousePressEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos())) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Equality, not a bit test: a press while another button is also down marks nothing.
    if (event->buttons() == Qt::LeftButton) {
        const auto on = [this, event](const QWidget* panel) {
            return QRect(panel->mapTo(this, QPoint(0, 0)), panel->size()).contains(event->pos());
        };
        if (on(m_full))
            m_fullPressed = true;
        if (on(m_half))
            m_halfPressed = true;
        m_pressPos = event->pos();
    }
}

void LmStageCurtainSelect::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (overChoice(event->pos()))
        return;
    // From here the pick is lost until the next press, even if the pointer comes back to the
    // choice.
    m_fullPressed = false;
    m_halfPressed = false;
    m_dragged = true;
    // Keeps the grabbed point under the pointer: grabbed at (30, 10) with the pointer at (530,
    // 410), the corner goes to (500, 400).
    move(event->globalPos() - m_pressPos);
}

void LmStageCurtainSelect::mouseReleaseEvent(QMouseEvent* event)
{
    if (!rect().contains(event->pos()) && !m_fullPressed && !m_halfPressed && !m_dragged) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool full = m_fullPressed && !m_dragged;
    const bool half = m_halfPressed && !m_dragged;
    // Cleared before a signal goes out, so a handler that shows the pop-up again finds no stale
    // mark.
    m_fullPressed = m_halfPressed = m_dragged = false;
    if (full) {
        emit signalFullScreen();
        close();
    } else if (half) {
        emit signalHalfScreen();
        close();
    }
}
