#include "LmSetColorWgt.h"
#include "LmElementSlider.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>

class LmSetColorWgtPrivate
{
public:
    bool withTransparent = false;
    bool built = false;
    QStringList colors;
    QString current;
    QGridLayout* grid = nullptr;
    QButtonGroup* group = nullptr;
};

LmSetColorWgt::LmSetColorWgt(QWidget* parent, bool withTransparent)
    : QWidget(parent), d(new LmSetColorWgtPrivate)
{
    setObjectName("LmSetColorWgt");
    d->withTransparent = withTransparent;
    d->colors = defaultColors();
    d->grid = new QGridLayout(this);
    d->grid->setContentsMargins(4, 4, 4, 4);
    d->grid->setSpacing(6);
    d->group = new QButtonGroup(this);
    d->group->setExclusive(true);
}

LmSetColorWgt::~LmSetColorWgt()
{
    delete d;
}

QStringList LmSetColorWgt::defaultColors()
{
    return {"#000000", "#ffffff", "#de6f6f", "#e53935", "#fb8c00", "#fdd835",
            "#43a047", "#00acc1", "#1e88e5", "#3949ab", "#8e24aa", "#6d4c41"};
}

void LmSetColorWgt::initWidget()
{
    if (d->built)
        return;
    d->built = true;
    QStringList all = d->colors;
    if (d->withTransparent)
        all.prepend("transparent");
    int i = 0;
    for (const QString& c : all) {
        auto* b = new QPushButton(this);
        b->setObjectName("color_" + QString(c).remove('#'));
        b->setCheckable(true);
        b->setFixedSize(26, 26);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(c);
        b->setProperty("colorName", c);
        const QString fill = c == "transparent"
                                 ? QString("background:qlineargradient(x1:0,y1:1,x2:1,y2:0,stop:0 #ffffff,"
                                           "stop:0.46 #ffffff,stop:0.5 #e53935,stop:0.54 #ffffff,stop:1 #ffffff);")
                                 : QString("background:%1;").arg(c);
        b->setStyleSheet(QString("QPushButton{%1border:1px solid #C9CDD4;border-radius:13px;}"
                                 "QPushButton:checked{border:3px solid #2F80ED;}")
                             .arg(fill));
        d->group->addButton(b);
        d->grid->addWidget(b, i / 6, i % 6);
        connect(b, &QPushButton::clicked, this, [this, c] {
            d->current = c;
            emit sigFontColorChanged(c);
        });
        ++i;
    }
    setCurrentColor(d->current);
}

void LmSetColorWgt::setColors(const QStringList& colors)
{
    if (!d->built)
        d->colors = colors;
}

QStringList LmSetColorWgt::colors() const
{
    return d->colors;
}

void LmSetColorWgt::setCurrentColor(const QString& color)
{
    d->current = color;
    const QString want = color.toLower();
    for (QAbstractButton* b : d->group->buttons()) {
        if (b->property("colorName").toString().toLower() == want) {
            b->setChecked(true);
            return;
        }
    }
    d->group->setExclusive(false);
    for (QAbstractButton* b : d->group->buttons())
        b->setChecked(false);
    d->group->setExclusive(true);
}

QString LmSetColorWgt::currentColor() const
{
    return d->current;
}

// ---------------------------------------------------------------------------

LmElementSlider::LmElementSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName("LmElementSlider");
    connect(this, &QSlider::sliderPressed, this, &LmElementSlider::sigSPressed);
    connect(this, &QSlider::sliderMoved, this, &LmElementSlider::sigSMoveValueChange);
    connect(this, &QSlider::sliderReleased, this, [this] { emit sigSReleaseValueChange(value()); });
}

LmElementSlider::~LmElementSlider() = default;

void LmElementSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    if (event->button() == Qt::LeftButton && !handle.contains(event->pos())) {
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const int span = qMax(1, groove.width() - handle.width());
        const int pos = event->pos().x() - groove.x() - handle.width() / 2;
        const int v = QStyle::sliderValueFromPosition(minimum(), maximum(), qBound(0, pos, span), span,
                                                      opt.upsideDown);
        emit sigSPressed();
        setValue(v);
        emit sigSReleaseValueChange(value());
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}
