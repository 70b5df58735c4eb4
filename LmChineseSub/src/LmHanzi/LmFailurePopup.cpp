/*
 * Shows a short message in a 200 x 40 box and hides it again by timer. Text comes in through
 * showMessage or through signalPopupMessage, which is wired to it, then goes to the label and
 * starts the timer. Callers can share one instance through getInstance.
 */
#include "LmFailurePopup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QTimer>

// Both objects belong to their Qt parents, so nothing is deleted through these pointers.
class LmFailurePopupPrivate
{
public:
    QLabel* label = nullptr;
    QTimer* timer = nullptr;
};

// The widget is built on the first call, so a QApplication has to exist by then and the call has
// to come from the GUI thread.
LmFailurePopup* LmFailurePopup::getInstance()
{
    // Kept until the process ends.
    static LmFailurePopup* popup = new LmFailurePopup;
    return popup;
}

LmFailurePopup::LmFailurePopup(QWidget* parent) : QWidget(parent), d(new LmFailurePopupPrivate)
{
    setWindowFlags(Qt::FramelessWindowHint);
    // Without a translucent window the corners outside the container's 6px radius would be filled;
    // the container alone carries the dark background.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(200, 40);

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widgetContainer"));
    container->setFixedSize(200, 40);
    container->setStyleSheet(
        QStringLiteral("QWidget#widgetContainer{background-color:rgba(0, 0, 0, 204);border-radius:6px;}"));
    outer->addWidget(container);

    auto* inner = new QHBoxLayout(container);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    // Equal stretching spacers on both sides centre the label: 200 less 180 leaves 10 on each
    // side.
    inner->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    d->label = new QLabel(container);
    d->label->setObjectName(QStringLiteral("labPopupText"));
    d->label->setFixedSize(180, 30);
    d->label->setAlignment(Qt::AlignCenter);
    d->label->setStyleSheet(
        QStringLiteral("QLabel#labPopupText{color:rgba(255, 255, 255, 255);font: 25 16px \"Microsoft YaHei\";}"));
    inner->addWidget(d->label);
    inner->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));

    d->timer = new QTimer(this);
    // The timer repeats by default, so it is stopped here; otherwise it would go on firing every
    // two seconds on a hidden box.
    connect(d->timer, &QTimer::timeout, this, [this] {
        hide();
        d->timer->stop();
    });
    // Emitting the signal from another thread queues the call into the widget's own thread, which
    // a direct call of showMessage would not do.
    connect(this, &LmFailurePopup::signalPopupMessage, this, &LmFailurePopup::showMessage);
}

// Defined where LmFailurePopupPrivate is complete, as the unique_ptr needs that to delete it.
LmFailurePopup::~LmFailurePopup() = default;

QString LmFailurePopup::text() const
{
    return d->label->text();
}

void LmFailurePopup::showMessage(const QString& text)
{
    d->label->setText(text);
    show();
    // Starting a running timer begins its interval anew: a message at 0 s followed by one at 1.5 s
    // is hidden at 3.5 s.
    d->timer->start(2000);
}
