#include "LmBehaviorStyle.h"

#include <TwFramelessHelper.h>

#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

namespace LmBehaviorStyle {

QString listScrollBarStyle()
{
    static const QString style = QStringLiteral(
        "QScrollBar:vertical {width:%2px;padding-right:2px;background: rgba(0,0,0,0);margin: 0px 0px 0px 0px;border-radius: %1px;border: none;}"
        "QScrollBar::handle:vertical {background: rgba(0, 0, 0, 20%);min-height:20px;border-radius: %1px;border: none;}"
        "QScrollBar::handle:vertical:hover {background: rgba(0, 0, 0, 30%);margin: 0px 0px 0px 0px;border-radius: %1px;border: none;}"
        "QScrollBar::handle:vertical:pressed {background: rgba(0, 0, 0,40%);margin: 0px 0px 0px 0px;border-radius: %1px;border: none;}"
        "QScrollBar::add-line:vertical {background: transparent;height: 0px;subcontrol-position: bottom;subcontrol-origin: margin;}"
        "QScrollBar::sub-line:vertical {background: transparent;height: 0px;subcontrol-position: top;subcontrol-origin: margin;}"
        "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {border: 1px solid grey;width: %1px;height: %1px;background: white;}"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}")
        .arg(4).arg(10);
    return style;
}

QString pictureButtonStyle(const QString& pathWithoutSuffix)
{
    return QStringLiteral("QPushButton{background:#FFFFFF;border:none;image:url(%1.svg)}").arg(pathWithoutSuffix);
}

QWidget* makePanelWindow(QWidget* window, const QSize& size)
{
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setFixedSize(size);
    auto* outer = new QHBoxLayout(window);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(0);
    auto* page = new QWidget(window);
    page->setObjectName(QStringLiteral("MainWidget"));
    page->setStyleSheet(QStringLiteral("QWidget#MainWidget{border:none;border-radius:8px;background:#FFFFFF;}"));
    auto* shadow = new QGraphicsDropShadowEffect(page);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(16);
    page->setGraphicsEffect(shadow);
    outer->addWidget(page);
    return page;
}

void dragByBody(QWidget* window)
{
    auto* helper = new TwFramelessHelper(window);
    helper->setWidgetResizable(false);
    helper->activateOn(window);
}

} // namespace LmBehaviorStyle
