/*
 * Builds a small frameless window with a spinning indicator and drives it through two calls.
 * startLoading shows the panel, starts the indicator and calls showDialog; stopLoading undoes this
 * and closes the window, which also deletes it. An instance therefore serves one loading run, and
 * its pointer must not be used once control is back in the event loop after stopLoading.
 */
#include "LmLoading2.h"

#include "LmLoadingTipItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LmLoading2::LmLoading2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmLoading"));
    setWindowTitle(QStringLiteral("Form"));
    resize(320, 254);
    setStyleSheet(QStringLiteral("#widget_2{\n\tbackground-color:rgba(0,0,0, 0.5);\n\tborder-radius:10px;\n}\n#label{\n"
                                 "\tcolor:#FFFFFF;\n}\n#closeBtn{\n\tborder:none;\n}"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget_2"));
    panel->setAttribute(Qt::WA_StyledBackground, true);
    outer->addWidget(panel);
    auto* rows = new QVBoxLayout(panel);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setContentsMargins(18, 18, 20, 33);
    auto* top = new QHBoxLayout;
    top->addSpacerItem(new QSpacerItem(188, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeBtn = new QPushButton(panel);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setFixedSize(20, 20);
    m_closeBtn->setEnabled(false);
    top->addWidget(m_closeBtn);
    rows->addLayout(top);
    rows->addSpacerItem(new QSpacerItem(17, 14, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* middle = new QHBoxLayout;
    middle->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_indicator = new LmLoadingTipItem(panel);
    m_indicator->setObjectName(QStringLiteral("widget"));
    m_indicator->setMinimumSize(100, 100);
    middle->addWidget(m_indicator);
    middle->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addLayout(middle);
    rows->addSpacerItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* bottom = new QHBoxLayout;
    bottom->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_label = new QLabel(QStringLiteral("正在加载中"), panel);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    bottom->addWidget(m_label);
    bottom->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rows->addLayout(bottom);

    // With a see-through window, only the half-opaque rounded panel is painted and its corners
    // show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground, true);
    // The flags are set before the first show, since changing them on a visible widget hides it.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, true);
    // Disabled and hidden, the button gives the user nothing to click; the owner ends the panel
    // with stopLoading.
    m_closeBtn->hide();
}

LmLoading2::~LmLoading2()
{
    // Covers destruction without stopLoading, for example when the parent is deleted first.
    if (isDialogShown())
        closeDialog();
}

void LmLoading2::startLoading()
{
    show();
    m_indicator->start();
    showDialog();
}

void LmLoading2::stopLoading()
{
    m_indicator->stop();
    closeDialog();
    // Comes last, as WA_DeleteOnClose schedules the deletion here.
    close();
}
