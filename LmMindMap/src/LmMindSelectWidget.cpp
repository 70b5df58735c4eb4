/*
 * Shows a frameless pop-up of fixed size with three picture buttons, one for each kind of diagram.
 * A click first hides the pop-up and then emits the matching signal, so whoever receives it
 * directly already works with the pop-up closed.
 */
#include "LmMindSelectWidget.h"

#include <QPushButton>
#include <QVBoxLayout>

LmMindSelectWidget::LmMindSelectWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmMindSelectWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Lets whatever lies behind the window show through outside the rounded corners that the style
    // sheet draws on backWidget.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(196, 274);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setStyleSheet(QStringLiteral("#backWidget{\nbackground: #FFFFFF;\nborder-radius:6px;\nborder:1px solid #EEEEEE;\n}"));
    outer->addWidget(back);
    auto* inner = new QVBoxLayout(back);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(10);
    inner->setContentsMargins(0, 0, 0, 0);
    // This spring and its twin at the bottom share the spare height and centre the buttons. Three
    // buttons of 72 leave 58 of the 274 pixels, so both springs shrink below their hint of 40.
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_mind = addKind(QStringLiteral("mindButton"), QStringLiteral("思维导图"), QStringLiteral("btn_mind"));
    m_origen = addKind(QStringLiteral("origenButton"), QStringLiteral("组织结构图"), QStringLiteral("btn_origen"));
    m_fish = addKind(QStringLiteral("fishButton"), QStringLiteral("鱼骨图"), QStringLiteral("btn_fish"));
    // Adding a button to the layout also moves it from this widget, its first parent, into
    // backWidget.
    for (QPushButton* b : {m_mind, m_origen, m_fish})
        inner->addWidget(b, 0, Qt::AlignHCenter);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    connect(m_mind, &QPushButton::clicked, this, [this] {
        hide();
        emit mindSelected();
    });
    connect(m_origen, &QPushButton::clicked, this, [this] {
        hide();
        emit origenSelected();
    });
    connect(m_fish, &QPushButton::clicked, this, [this] {
        hide();
        emit fishSelected();
    });
}

LmMindSelectWidget::~LmMindSelectWidget() = default;

QPushButton* LmMindSelectWidget::addKind(const QString& name, const QString& tip, const QString& image)
{
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setFixedSize(158, 72);
    b->setCursor(Qt::OpenHandCursor);
    b->setText(QString());
    b->setToolTip(tip);
    // One arg() call fills both places of %1: btn_mind gives btn_mind.svg at rest and
    // btn_mind_pressed.svg while hovered or pressed.
    b->setStyleSheet(QStringLiteral("QPushButton{\nborder:0px;\n\timage: url(:/images/%1.svg);\n}\n\n"
                                    "QPushButton:hover,\nQPushButton:pressed{\nborder:0px;\n\timage: url(:/images/%1_pressed.svg);\n}")
                         .arg(image));
    return b;
}
