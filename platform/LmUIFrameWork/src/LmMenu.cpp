/*
 * Holds two small pop-up pieces: a menu without frame or shadow, and a panel with a fixed palette
 * of colour buttons. A click on a button emits colorChanged with its colour; the panel neither
 * closes itself nor remembers the choice.
 */
#include "LmMenu.h"
#include "LmColorPopup.h"

#include <QGridLayout>
#include <QPushButton>

LmMenu::LmMenu(QWidget* parent) : QMenu(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

LmMenu::~LmMenu() = default;

LmColorPopup::LmColorPopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmColorPopup"));
    // The selector names the object, so the background does not spread to the buttons inside.
    setStyleSheet(QStringLiteral("QWidget#LmColorPopup{background:#FFFFFF;}"));
    // A subclass of plain QWidget paints a style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(8);
    const QList<QColor> list = colors();
    for (int i = 0; i < list.size(); ++i) {
        auto* b = new QPushButton(this);
        // name() is in lower case, so #C62828 gives "color_c62828".
        b->setObjectName(QStringLiteral("color_") + list.at(i).name().mid(1));
        b->setFixedSize(36, 36);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid #CCCCCC;border-radius:4px;}")
                             .arg(list.at(i).name()));
        const QColor c = list.at(i);
        connect(b, &QPushButton::clicked, this, [this, c] { emit colorChanged(c); });
        // Three to a row: index 7 lands in row 2, column 1, counted from 0, and the twelve colours
        // fill four rows.
        grid->addWidget(b, i / 3, i % 3);
    }
}

LmColorPopup::~LmColorPopup() = default;

QList<QColor> LmColorPopup::colors()
{
    return {QColor("#000000"), QColor("#5B5B5B"), QColor("#FFFFFF"), QColor("#1F3A5F"), QColor("#2E7D32"),
            QColor("#8D6E63"), QColor("#C62828"), QColor("#F9A825"), QColor("#6A1B9A"), QColor("#00838F"),
            QColor("#37474F"), QColor("#E0F2F1")};
}

void LmColorPopup::clearBack()
{
    // Replaces the panel's whole style sheet; the buttons keep their look because each has its
    // own.
    setStyleSheet(QStringLiteral("QWidget#LmColorPopup{background:transparent;}"));
}
