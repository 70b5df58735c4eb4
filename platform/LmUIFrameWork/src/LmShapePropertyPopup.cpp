#include "LmShapePropertyPopup.h"

#include "LmElementSlider.h"
#include "LmSetColorWgt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class LmShapePropertyPopupPrivate
{
public:
    LmSetColorWgt* colors = nullptr;
    QButtonGroup* styles = nullptr;
    LmElementSlider* width = nullptr;
    QLabel* widthText = nullptr;
    QCheckBox* draw = nullptr;
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    int pressedWidth = 1;
};

namespace {

struct StyleEntry
{
    Qt::PenStyle style;
    const char* name;
    const char* text;
};

constexpr StyleEntry kStyles[] = {
    {Qt::SolidLine, "styleSolid", "\u2014\u2014"},
    {Qt::DashLine, "styleDash", "- - -"},
    {Qt::DotLine, "styleDot", "\u00b7 \u00b7 \u00b7"},
};

} // namespace

LmShapePropertyPopup::LmShapePropertyPopup(QWidget* parent) : QWidget(parent), d(new LmShapePropertyPopupPrivate)
{
    setObjectName(QStringLiteral("LmShapePropertyPopup"));
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:6px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(back);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10);
    shadow->setColor(QColor(0, 0, 0, 100));
    back->setGraphicsEffect(shadow);
    outer->addWidget(back);

    auto* layout = new QVBoxLayout(back);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);

    d->colors = new LmSetColorWgt(back);
    d->colors->initWidget();
    layout->addWidget(d->colors);
    connect(d->colors, &LmSetColorWgt::sigFontColorChanged, this, [this](const QString& name) {
        const QColor c(name);
        if (!c.isValid())
            return;
        d->color = c;
        emit penColorChanged(c);
    });

    auto* styleRow = new QHBoxLayout;
    d->styles = new QButtonGroup(this);
    d->styles->setExclusive(true);
    for (const StyleEntry& e : kStyles) {
        auto* b = new QPushButton(QString::fromUtf8(e.text), back);
        b->setObjectName(QLatin1String(e.name));
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        d->styles->addButton(b, static_cast<int>(e.style));
        styleRow->addWidget(b);
    }
    layout->addLayout(styleRow);
    connect(d->styles, &QButtonGroup::idClicked, this, [this](int id) {
        d->style = static_cast<Qt::PenStyle>(id);
        emit penStyleChanged(d->style);
    });

    auto* widthRow = new QHBoxLayout;
    d->width = new LmElementSlider(back);
    d->width->setObjectName(QStringLiteral("widthSlider"));
    d->width->setRange(minimumPenWidth(), maximumPenWidth());
    d->widthText = new QLabel(back);
    d->widthText->setMinimumWidth(24);
    widthRow->addWidget(d->width, 1);
    widthRow->addWidget(d->widthText);
    layout->addLayout(widthRow);
    connect(d->width, &QSlider::valueChanged, this, [this](int w) { d->widthText->setNum(w); });
    connect(d->width, &LmElementSlider::sigSPressed, this, [this]() {
        d->pressedWidth = d->width->value();
        emit sliderPressed(d->pressedWidth);
    });
    connect(d->width, &LmElementSlider::sigSMoveValueChange, this, &LmShapePropertyPopup::penWidthChanged);
    connect(d->width, &LmElementSlider::sigSReleaseValueChange, this, [this](int w) {
        emit penWidthChanged(w);
        emit sliderReleased(w);
    });

    d->draw = new QCheckBox(back);
    d->draw->setObjectName(QStringLiteral("isDraw"));
    layout->addWidget(d->draw);
    connect(d->draw, &QCheckBox::clicked, this, &LmShapePropertyPopup::isDrawChanged);

    setPenWidth(1);
    setPenStyle(Qt::SolidLine);
    setIsDraw(true);
    retranslateUi();
    adjustSize();
}

void LmShapePropertyPopup::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void LmShapePropertyPopup::retranslateUi()
{
    d->draw->setText(tr("Show outline"));
}

LmShapePropertyPopup::~LmShapePropertyPopup()
{
    delete d;
}

void LmShapePropertyPopup::setPenColor(const QColor& color)
{
    d->color = color;
    d->colors->setCurrentColor(color.name());
}

void LmShapePropertyPopup::setPenStyle(Qt::PenStyle style)
{
    d->style = style;
    if (QAbstractButton* b = d->styles->button(static_cast<int>(style))) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = d->styles->checkedButton()) {
        d->styles->setExclusive(false);
        checked->setChecked(false);
        d->styles->setExclusive(true);
    }
}

void LmShapePropertyPopup::setPenWidth(int width)
{
    const QSignalBlocker block(d->width);
    d->width->setValue(width);
    d->widthText->setNum(d->width->value());
}

void LmShapePropertyPopup::setIsDraw(bool draw)
{
    d->draw->setChecked(draw);
}

QColor LmShapePropertyPopup::penColor() const
{
    return d->color;
}

Qt::PenStyle LmShapePropertyPopup::penStyle() const
{
    return d->style;
}

int LmShapePropertyPopup::penWidth() const
{
    return d->width->value();
}

bool LmShapePropertyPopup::isDraw() const
{
    return d->draw->isChecked();
}
