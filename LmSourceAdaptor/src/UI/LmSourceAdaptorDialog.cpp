/*
 * Builds a fixed-size yes/no box entirely in code and runs it modally. The constructor lays out a
 * title row, a wrapped text and a button row inside a rounded panel, then binds the button slots
 * by object name. The static question() creates one box on the stack, applies the frameless look,
 * fills in the texts, hides the buttons the caller does not want and blocks in exec(). The slots
 * only accept or reject, which ends that exec() and supplies its answer.
 */
#include "LmSourceAdaptorDialog.h"

#include "TwFramelessHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The font name is not ASCII, so these byte strings must go through QString::fromUtf8 before they
// are used as style sheets.
const char kTextStyle[] = "color:#FF333333;font-size:16px;font-family:\"微软雅黑\";font-weight:400;";

const char kOkStyle[] =
    "QPushButton{background:#DE6F6F;border-radius:6px;color:#FFFFFF;font-size:16px;font-family:\"微软雅黑\";}"
    "QPushButton:hover,QPushButton:pressed{background:#BA5757;}"
    "QPushButton:disabled{background:#EEEEEE;color:#cccccc;}";

const char kCancelStyle[] =
    "QPushButton{background:#FFFFFF;border:1px solid #DE6F6F;border-radius:6px;color:#DE6F6F;font-size:16px;"
    "font-family:\"微软雅黑\";}"
    "QPushButton:hover,QPushButton:pressed{background:#DE6F6F;color:#FFFFFF;}"
    "QPushButton:disabled{border-color:#cccccc;color:#cccccc;}";

} // namespace

LmSourceAdaptorDialog::LmSourceAdaptorDialog(QWidget* parent) : LmDialog(parent)
{
    setObjectName(QStringLiteral("LmSourceAdaptorDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(424, 284);
    setStyleSheet(QString());

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // The white rounded panel (drawn by the style sheet: no picture needed).
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground, true);
    // The selector is the object name set above, so the white fill and the radius stay on this
    // panel and do not spread to the labels and buttons inside it.
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:12px;}"));
    outer->addWidget(back);

    auto* column = new QVBoxLayout(back);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(18, 18, 18, 40);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setContentsMargins(top->contentsMargins().left(), 0, 0, top->contentsMargins().bottom());
    top->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_title = new QLabel(QStringLiteral("TextLabel"), back);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFixedSize(200, 20);
    m_title->setStyleSheet(QString::fromUtf8(kTextStyle));
    top->addWidget(m_title);
    top->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_closeBtn = new QPushButton(back);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setFixedSize(14, 14);
    m_closeBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;background:transparent;image:url(:/LmSourceAdaptor/res/imgs/icon_close.svg);}"));
    top->addWidget(m_closeBtn);
    top->addSpacerItem(new QSpacerItem(13, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    column->addLayout(top);

    // This spacer and the one below the label both expand, so the text floats between the title
    // row and the buttons whatever its number of lines.
    column->addSpacerItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label = new QLabel(QStringLiteral("TextLabel"), back);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QString::fromUtf8(kTextStyle));
    m_label->setAlignment(Qt::AlignCenter);
    // The dialog cannot grow, so a long text has to wrap instead of widening the label.
    m_label->setWordWrap(true);
    column->addWidget(m_label);
    column->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setSpacing(10);
    // Equal expanding spacers at both ends keep the buttons centred. A hidden button takes no room
    // in the layout, so "是" moves to the middle when "否" is not shown.
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = new QPushButton(QString::fromUtf8("是"), back);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFixedSize(120, 40);
    ok->setStyleSheet(QString::fromUtf8(kOkStyle));
    buttons->addWidget(ok);
    m_cancelButton = new QPushButton(QString::fromUtf8("否"), back);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setFixedSize(120, 40);
    m_cancelButton->setStyleSheet(QString::fromUtf8(kCancelStyle));
    buttons->addWidget(m_cancelButton);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttons);

    // Matches slots named on_<objectName>_<signal> with the children, so it must come after the
    // buttons exist and have their names. Renaming okButton, cancelButton or closeBtn without
    // renaming its slot leaves that button dead.
    QMetaObject::connectSlotsByName(this);
}

LmSourceAdaptorDialog::~LmSourceAdaptorDialog()
{
}

int LmSourceAdaptorDialog::question(QWidget* parent, const QString& title, const QString& text, bool showCancel,
                                    bool showClose)
{
    LmSourceAdaptorDialog dialog(parent);
    // Lets whatever is behind the window show through outside the panel's 12 px rounded corners;
    // without it the corners would be filled.
    dialog.setAttribute(Qt::WA_TranslucentBackground);
    // Changing window flags hides a widget that is already shown, so this is done before exec().
    // The existing flags are kept and two are added.
    dialog.setWindowFlags(dialog.windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Declared after the dialog, so it is destroyed before the dialog it works on.
    TwFramelessHelper frameless(&dialog);
    frameless.setWidgetMovable(false);
    frameless.setWidgetResizable(false);
    frameless.activateOn(&dialog);
    dialog.m_closeBtn->hide();
    dialog.m_closeBtn->setVisible(showClose);
    dialog.m_title->setText(title);
    dialog.m_label->setText(text);
    dialog.m_cancelButton->setVisible(showCancel);
    return dialog.exec();
}

void LmSourceAdaptorDialog::on_okButton_clicked()
{
    accept();
}

void LmSourceAdaptorDialog::on_cancelButton_clicked()
{
    reject();
}

void LmSourceAdaptorDialog::on_closeBtn_clicked()
{
    reject();
}
