/*
 * Holds no state: setUp comes first and answers the panel, the make functions add styled buttons
 * under a given parent, and the style functions answer text for setStyleSheet. Widgets get a
 * parent when they are created, so Qt frees them with it. The button styles select by object name,
 * which ties a button's look to its name.
 */
#include "LmShareSaveLook.h"

#include "DragDrop.h"

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QPushButton>

namespace LmShareSaveLook {

// Call it before the dialog is shown: setWindowFlags hides a visible window, and a changed
// modality takes effect at the next show. The panel comes back without a layout; the caller adds
// one.
QWidget* setUp(QDialog* dialog, bool windowModal)
{
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    if (windowModal)
        dialog->setWindowModality(Qt::WindowModal);
    auto* drag = new DragDrop(dialog);
    drag->setObjectName(QStringLiteral("dragDrop"));
    drag->setTarget(dialog);
    auto* grid = new QGridLayout(dialog);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // The margin equals the blur radius set below, which gives the shadow room inside the window;
    // a smaller one would cut it off.
    grid->setContentsMargins(10, 10, 10, 10);
    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("wdEffect"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setBlurRadius(10);
    panel->setGraphicsEffect(shadow);
    grid->addWidget(panel, 0, 0);
    return panel;
}

// name has to be the button's objectName, or no rule matches. One arg call fills all three places:
// "pbOK" gives "#pbOK", "#pbOK:pressed" and "#pbOK:disabled".
QString buttonStyle(const QString& name)
{
    return QStringLiteral(
               "#%1{background:transparent;border-radius:6px;border:1px solid #DE6F6F;font-size:16px;"
               "font-weight:400;color:#DE6F6F;}"
               "#%1:pressed{background:#DE6F6F;color:#FFFFFF;}"
               "#%1:disabled{color:#888888;border-color:#888888;}")
        .arg(name);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(120, 40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(buttonStyle(name));
    return button;
}

QPushButton* makeCloseButton(QWidget* parent)
{
    auto* close = new QPushButton(parent);
    close->setObjectName(QStringLiteral("pbClose"));
    close->setFixedSize(16, 16);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "#pbClose{border:none;image:url(:/MemoryBoard/images/btn_close.svg);}"
        "#pbClose:hover{image:url(:/MemoryBoard/images/btn_close_hover.svg);}"));
    return close;
}

QString checkBoxStyle(int px, const char* color)
{
    return QStringLiteral("QCheckBox{font-size:%1px;font-weight:400;color:%2;}"
                          "QCheckBox::indicator{width:16px;height:16px;}"
                          "QCheckBox::indicator:unchecked{image:url(:/MemoryBoard/images/checkbox_unchecked.svg);}"
                          "QCheckBox::indicator:checked{image:url(:/MemoryBoard/images/checkbox_checked.svg);}")
        .arg(px)
        .arg(QLatin1String(color));
}

// "a/b:c" becomes "abc". Control characters below 0x20 go too, spaces and dots stay, and a text of
// nothing but removed characters gives an empty name.
QString cleanName(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':') || c == QLatin1Char('*')
            || c == QLatin1Char('?') || c == QLatin1Char('"') || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c < QChar(0x20))
            continue;
        clean.append(c);
    }
    return clean;
}

} // namespace LmShareSaveLook
