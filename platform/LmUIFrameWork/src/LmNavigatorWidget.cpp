/*
 * Draws a rounded bar with exit, delete, previous, next and add buttons around a "current/count"
 * label, and turns clicks into signals. It holds no pages itself: a click leaves the counter as it
 * is until setPageInfo() is called with the new position. The animation flag decides both which
 * signals previous and next emit and who enables those two buttons: setPageInfo(), or the callers
 * of setPreviousEnable() and setNextEnable().
 */
#include "LmNavigatorWidget.h"
#include "LmToolAction.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

class LmNavigatorWidgetPrivate
{
public:
    LmToolAction* prev = nullptr;
    LmToolAction* next = nullptr;
    LmToolAction* add = nullptr;
    LmToolAction* remove = nullptr;
    LmToolAction* exit = nullptr;
    QLabel* label = nullptr;
    // Zero-based, and -1 while count is 0; setPageInfo() keeps the two consistent.
    int current = -1;
    int count = 0;
    bool showText = false;
    bool animation = false;
};

namespace {
void setButtonText(LmToolAction* b, const QString& text)
{
    b->setText(text);
    b->setToolTip(text);
}
} // namespace

LmNavigatorWidget::LmNavigatorWidget(QWidget* parent)
    : QWidget(parent), d(new LmNavigatorWidgetPrivate)
{
    setObjectName("LmNavigatorWidget");
    setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);
    auto make = [this](const QString& icon, const char* name) {
        auto* b = new LmToolAction(this);
        b->setObjectName(name);
        b->setStypePre(":/lmui/icons/" + icon, true);
        return b;
    };
    d->exit = make("exit", "navExit");
    d->remove = make("delete", "navRemove");
    d->prev = make("prev", "navPrev");
    d->label = new QLabel(this);
    d->label->setObjectName("navPage");
    d->label->setAlignment(Qt::AlignCenter);
    d->label->setMinimumWidth(64);
    d->label->setStyleSheet("QLabel{font-size:18px;color:#333C47;}");
    d->next = make("next", "navNext");
    d->add = make("add", "navAdd");
    // Must come after all five buttons exist, since it sets a text on each of them; it runs again
    // on a language change.
    retranslateUi();
    l->addWidget(d->exit);
    l->addWidget(d->remove);
    l->addWidget(d->prev);
    l->addWidget(d->label);
    l->addWidget(d->next);
    l->addWidget(d->add);
    connect(d->prev, &QToolButton::clicked, this, &LmNavigatorWidget::pressPrevious);
    connect(d->next, &QToolButton::clicked, this, &LmNavigatorWidget::pressNext);
    connect(d->add, &QToolButton::clicked, this, &LmNavigatorWidget::sigAddPage);
    connect(d->remove, &QToolButton::clicked, this, &LmNavigatorWidget::sigRemovePage);
    connect(d->exit, &QToolButton::clicked, this, &LmNavigatorWidget::appExit);
    // Starts as an empty document: the label reads "0/0" and previous, next and delete are
    // disabled.
    setPageInfo(-1, 0);
}

LmNavigatorWidget::~LmNavigatorWidget()
{
    // The buttons and the label are children of the widget and go with it; only the private data
    // is freed here.
    delete d;
}

void LmNavigatorWidget::retranslateUi()
{
    setButtonText(d->exit, tr("Exit"));
    setButtonText(d->remove, tr("Delete page"));
    setButtonText(d->prev, tr("Previous"));
    setButtonText(d->next, tr("Next"));
    setButtonText(d->add, tr("New page"));
}

void LmNavigatorWidget::setPageInfo(int current, int count)
{
    // Out-of-range input is clamped, not refused: current 7 with count 5 is stored as page 4, the
    // label reads "5/5", and without animation previous is enabled and next disabled.
    d->count = qMax(0, count);
    d->current = d->count == 0 ? -1 : qBound(0, current, d->count - 1);
    d->label->setText(QString("%1/%2").arg(d->current + 1).arg(d->count));
    // With animations the plug-in knows of effect steps left on the page.
    if (!d->animation) {
        d->prev->setEnabled(d->current > 0);
        d->next->setEnabled(d->current >= 0 && d->current < d->count - 1);
    }
    // The only page left cannot be deleted.
    d->remove->setEnabled(d->count > 1);
}

int LmNavigatorWidget::currentPage() const { return d->current; }
int LmNavigatorWidget::pageCount() const { return d->count; }
QString LmNavigatorWidget::pageText() const { return d->label->text(); }
void LmNavigatorWidget::setPreviousEnable(bool enable) { d->prev->setEnabled(enable); }
void LmNavigatorWidget::setNextEnable(bool enable) { d->next->setEnabled(enable); }

void LmNavigatorWidget::setIAnimationEnable(bool enable) { d->animation = enable; }
bool LmNavigatorWidget::isIAnimationEnable() const { return d->animation; }

void LmNavigatorWidget::pressPrevious()
{
    if (d->animation)
        emit sgnlPrevious();
    else
        emit sigPrevPage();
}

void LmNavigatorWidget::pressNext()
{
    if (d->animation)
        emit sgnlNext();
    else
        emit sigNextPage();
}

void LmNavigatorWidget::checkChanged(int index)
{
    // An index outside the known pages is dropped without a signal; with count 0 nothing passes.
    if (index >= 0 && index < d->count)
        emit sigPageRequested(index);
}

void LmNavigatorWidget::setIsShowButtonText(bool show)
{
    d->showText = show;
    for (LmToolAction* b : {d->prev, d->next, d->add, d->remove, d->exit})
        b->setToolButtonStyle(show ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // The new style changes the size hints of the buttons, so the bar is resized to fit them.
    adjustSize();
}

bool LmNavigatorWidget::isShowButtonText() const { return d->showText; }
void LmNavigatorWidget::setExitVisible(bool visible) { d->exit->setVisible(visible); }

void LmNavigatorWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by one pixel on each side so that the antialiased outline is not clipped at the
    // widget's edge; the corners outside the path stay transparent.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    p.fillPath(path, QColor("#FFFFFF"));
    p.setPen(QColor(0, 0, 0, 45));
    p.drawPath(path);
}

void LmNavigatorWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
