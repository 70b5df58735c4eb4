/*
 * Helpers that give the timer's widgets one common look: font, picture paths, style sheets, the
 * separator dots and the caption buttons. They keep no state; the functions that take a widget
 * change it in place.
 */
#include "LmTimerLooks.h"

#include "LmTimer.h"

#include "LmTimerToolAction.h"

#include <QLabel>
#include <QVBoxLayout>

namespace LmTimerLooks {

QFont yahei(int pixelSize, QFont::Weight weight)
{
    QFont f(QStringLiteral("Microsoft YaHei"));
    // Pixels rather than points, so the size does not follow the screen's DPI.
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

QString image(const QString& name, bool withExtension)
{
    // image("x") ends in "icon_lmtimer_x.svg"; without the extension it ends in "icon_lmtimer_x".
    return QLatin1String(LmTimer::kImages) + QStringLiteral("icon_lmtimer_") + name +
           (withExtension ? QStringLiteral(".svg") : QString());
}

QString pictureButtonStyle(const QString& normal, const QString& pressed)
{
    QString style = QStringLiteral("QPushButton{border:none;background:transparent;image:url(%1);}").arg(normal);
    // Without a pressed picture no :pressed rule is written, and the normal picture stays while
    // the button is down.
    if (!pressed.isEmpty())
        style += QStringLiteral("QPushButton:pressed{image:url(%1);}").arg(pressed);
    return style;
}

void separatorColumn(QWidget* column, const QSize& dotSize, const QFont& font)
{
    // This installs the layout on the column, which must not have one already.
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(dotSize.height() / 2);
    // Equal stretches above and below keep the two dots in the vertical middle.
    v->addStretch();
    for (int i = 0; i < 2; ++i) {
        auto* dot = new QLabel(QStringLiteral("●"), column);
        dot->setFont(font);
        dot->setAlignment(Qt::AlignCenter);
        dot->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
        dot->setMinimumSize(dotSize);
        v->addWidget(dot, 0, Qt::AlignHCenter);
    }
    v->addStretch();
}

void setUpCaptionButton(LmTimerToolAction* button, const QSize& buttonSize, const QSize& iconSize,
                        const QString& caption, const QString& prefix)
{
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setButtonSize(buttonSize);
    button->setIconSize(iconSize);
    button->setText(caption);
    button->setStypePre(prefix, true);
    button->setFont(yahei(15, QFont::Light));
    button->setFocusPolicy(Qt::NoFocus);
}

} // namespace LmTimerLooks
