#include "LmQuestionDlg.h"
#include "LmPluginKit.h"

#include "LmQuestionBankResources.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const char kStyle[] =
    "#askBgWidget{background:#FFFFFF;border-radius:5px;}"
    "QLabel{font-size:14px;color:#333333;}"
    "#okBtn,#cancelBtn{background:#FFFFFF;border:1px solid #DE6F6F;font-size:12px;font-weight:400;color:#DE6F6F;"
    "border-radius:4px;}"
    "QPushButton#okBtn:pressed,QPushButton#cancelBtn:pressed{background:#DE6F6F;border:1px solid #DE6F6F;"
    "font-size:12px;font-weight:400;color:#FFFFFF;border-radius:4px;}"
    "#closeBtn{border:none;image:url(:/LmQuestionBank/res/img/closeBtnUp.svg);margin:1px;}"
    "#closeBtn:pressed{border:none;image:url(:/LmQuestionBank/res/img/closeBtnDown.svg);margin:1px;"
    "background:transparent;}";
} // namespace

LmQuestionDlg::LmQuestionDlg(QWidget* parent) : LmDialog(parent)
{
    lmQuestionBankInitResources();
    setObjectName(QStringLiteral("LmQuestionDlg"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(380, 240);
    setStyleSheet(QLatin1String(kStyle));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setContentsMargins(20, 6, 6, 6);
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("askBgWidget"));
    m_back->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(m_back);
    auto* panel = new QVBoxLayout(m_back);
    panel->setObjectName(QStringLiteral("verticalLayout_2"));
    QMargins margins = panel->contentsMargins();
    margins.setBottom(19);
    panel->setContentsMargins(margins);
    auto* top = new QVBoxLayout;
    auto* closeRow = new QHBoxLayout;
    closeRow->addItem(new QSpacerItem(228, 27, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(m_back);
    m_close->setObjectName(QStringLiteral("closeBtn"));
    m_close->setFixedSize(20, 20);
    m_close->setIconSize(QSize(16, 16));
    closeRow->addWidget(m_close);
    top->addLayout(closeRow);
    top->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_label = new QLabel(QStringLiteral("TextLabel"), m_back);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    top->addWidget(m_label);
    top->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    panel->addLayout(top);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(17);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(m_back);
    m_ok->setObjectName(QStringLiteral("okBtn"));
    m_cancel = new QPushButton(m_back);
    lmOnLanguageChange(this, [this] {
        if (m_givenTexts)
            return;
        m_ok->setText(tr("Confirm"));
        m_cancel->setText(tr("Cancel"));
    });
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setMinimumSize(89, 30);
        b->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(b);
    }
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    panel->addLayout(buttons);
    m_close->hide();
    // Each button ends the dialog once, however often the texts are set.
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(OkButton); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(CancelButton); });
    connect(m_close, &QPushButton::clicked, this, [this] { finish(CloseButton); });
}

void LmQuestionDlg::setCloseVisible(const bool& visible)
{
    m_close->setVisible(visible);
}

void LmQuestionDlg::setDialogTexts(const QString& message, const QString& okText, const QString& cancelText)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_label->setText(message);
    if (!m_back->graphicsEffect()) {
        auto* shadow = new QGraphicsDropShadowEffect(m_back);
        shadow->setOffset(0, 0);
        shadow->setBlurRadius(10);
        shadow->setColor(QColor(0, 0, 0, 100));
        m_back->setGraphicsEffect(shadow);
    }
    m_givenTexts = true;
    m_ok->setVisible(!okText.isEmpty());
    m_ok->setText(okText);
    m_cancel->setVisible(!cancelText.isEmpty());
    m_cancel->setText(cancelText);
}

void LmQuestionDlg::finish(int code)
{
    closeDialog();
    done(code);
}
