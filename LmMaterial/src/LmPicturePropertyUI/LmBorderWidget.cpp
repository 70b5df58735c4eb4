/*
 * Small panel of five buttons that turns a click into a line type. Each button gets an object
 * name, connectSlotsByName ties its clicked signal to the slot carrying that name, and the slot
 * emits SiglineType with the matching pen style. Renaming a button or a slot alone breaks that tie
 * without a compile error.
 */
#include "LmBorderWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMetaObject>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

const char kImages[] = ":/LmMaterial/res/imgs/PicPropertyImg/";

// Makes a flat button that shows only its picture. The object name serves both the slot connection
// and the lookup in button(). The two arguments join into one resource path, the folder from
// kImages followed by the file name.
QPushButton* lineButton(QWidget* parent, const char* name, const char* image)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(60, 23);
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;"
                                    "image:url(%1%2);}QPushButton:hover{background:#CCE8CF;}")
                         .arg(QLatin1String(kImages), QLatin1String(image)));
    return b;
}

} // namespace

LmBorderWidget::LmBorderWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmBorderWidget"));
    setFixedSize(204, 109);
    setStyleSheet(QStringLiteral("#LmBorderWidget{background:#ffffff;border-radius:5px;}"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(1);
    column->setContentsMargins(3, 3, 3, 3);

    auto* first = new QHBoxLayout;
    first->addWidget(lineButton(this, "solidLineBtn", "border_solidline.svg"));
    first->addWidget(lineButton(this, "dotLineBtn", "border_dotline.svg"));
    column->addLayout(first);
    auto* second = new QHBoxLayout;
    second->addWidget(lineButton(this, "dashLineBtn", "border_dashline.svg"));
    second->addWidget(lineButton(this, "dashDotLineBtn", "border_dashdotline.svg"));
    column->addLayout(second);

    auto* none = new QPushButton(QCoreApplication::translate("LmBorderWidget", "无边框"), this);
    none->setObjectName(QStringLiteral("noneBtn"));
    none->setFixedSize(100, 23);
    none->setIcon(QIcon(QLatin1String(kImages) + QLatin1String("select_none.svg")));
    none->setIconSize(QSize(39, 19));
    none->setStyleSheet(QStringLiteral("QPushButton{background:#ffffff;border:none;}"
                                       "QPushButton:hover{background:#CCE8CF;}"));
    column->addWidget(none, 0, Qt::AlignHCenter);

    // Must stay after the last button is created, because it only connects children that exist at
    // this moment.
    QMetaObject::connectSlotsByName(this);
}

LmBorderWidget::~LmBorderWidget() = default;

// Null when no button has that name.
QPushButton* LmBorderWidget::button(const QString& objectName) const
{
    return findChild<QPushButton*>(objectName);
}

void LmBorderWidget::on_noneBtn_clicked()
{
    emit SiglineType(Qt::NoPen);
}

void LmBorderWidget::on_solidLineBtn_clicked()
{
    emit SiglineType(Qt::SolidLine);
}

void LmBorderWidget::on_dashLineBtn_clicked()
{
    emit SiglineType(Qt::DashLine);
}

void LmBorderWidget::on_dotLineBtn_clicked()
{
    emit SiglineType(Qt::DotLine);
}

void LmBorderWidget::on_dashDotLineBtn_clicked()
{
    emit SiglineType(Qt::DashDotLine);
}

// A QWidget subclass does not draw its style sheet background by itself. Without this the white,
// rounded panel set in the constructor would not appear.
void LmBorderWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
