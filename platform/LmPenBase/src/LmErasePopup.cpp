/*
 * Builds the eraser panel and keeps the width in step in three places: the private field, the
 * slider and the label. A change of the slider runs through valueChanged and goes out as
 * eraseWidthChanged, while setEraseWidth updates the same three places silently. The clear button
 * is passed straight on as clearScene.
 */
#include "LmErasePopup.h"

#include "LmElementSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

class LmErasePopupPrivate
{
public:
    int width = 30;
    LmElementSlider* slider = nullptr;
    QLabel* value = nullptr;
};

LmErasePopup::LmErasePopup(QWidget* parent) : LmPopupWidget(parent), d(new LmErasePopupPrivate)
{
    setObjectName(QStringLiteral("LmErasePopup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    auto* row = new QHBoxLayout;
    auto* title = new QLabel(tr("Eraser size"), this);
    title->setStyleSheet(QStringLiteral("color:#333333;font-size:14px;"));
    d->value = new QLabel(this);
    d->value->setObjectName(QStringLiteral("eraseWidthLabel"));
    d->value->setStyleSheet(QStringLiteral("color:#666666;font-size:13px;"));
    row->addWidget(title);
    row->addStretch();
    row->addWidget(d->value);
    layout->addLayout(row);

    d->slider = new LmElementSlider(this);
    d->slider->setObjectName(QStringLiteral("eraseWidthSlider"));
    d->slider->setRange(10, 200);
    d->slider->setFixedWidth(220);
    layout->addWidget(d->slider);

    auto* clear = new QPushButton(tr("Clear page"), this);
    clear->setObjectName(QStringLiteral("clearButton"));
    clear->setFixedHeight(34);
    clear->setStyleSheet(QStringLiteral("QPushButton{background:#F2F3F5;border:none;border-radius:8px;color:#E53935;font-size:14px;}"
                                        "QPushButton:pressed{background:#E5E6EB;}"));
    layout->addWidget(clear);

    // Writes the first label text and slider position; it runs before the connect, and the setter
    // mutes the slider anyway.
    setEraseWidth(d->width);
    connect(d->slider, &QSlider::valueChanged, this, [this](int w) {
        d->width = w;
        d->value->setText(QString::number(w));
        emit eraseWidthChanged(w);
    });
    connect(clear, &QPushButton::clicked, this, &LmErasePopup::clearScene);
    adjustSize();
}

LmErasePopup::~LmErasePopup()
{
    delete d;
}

int LmErasePopup::eraseWidth() const
{
    return d->width;
}

void LmErasePopup::setEraseWidth(int width)
{
    // Clamped to the slider's range of 10 to 200, so 5 is stored as 10 and 350 as 200.
    d->width = qBound(d->slider->minimum(), width, d->slider->maximum());
    // With valueChanged muted the connected lambda does not run, so the label has to be written
    // here as well.
    const QSignalBlocker block(d->slider);
    d->slider->setValue(d->width);
    d->value->setText(QString::number(d->width));
}

void LmErasePopup::showErase(const QPoint& globalPoint)
{
    showAbove(globalPoint);
}
