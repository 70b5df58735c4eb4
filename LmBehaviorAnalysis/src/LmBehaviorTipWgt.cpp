#include "LmBehaviorTipWgt.h"

#include "LmBehaviorStyle.h"

#include <LmBoxAddress.h>
#include <LmMainController.h>

#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kEditStyle[] = "QLineEdit{background:#F0F0F0;font-size:20px;color:#333333;border-radius:6px;"
                          "border:1px solid #979797;}QLineEdit:pressed{border:1px solid #DE6F6F;}";

} // namespace

LmBehaviorDialogFrame::LmBehaviorDialogFrame(QWidget* parent, const QSize& size) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(size);
    LmBehaviorStyle::dragByBody(this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("MainWidget"));
    m_main->setStyleSheet(QStringLiteral("QWidget#MainWidget{background:#FFFFFF;border-radius:6px;border:none;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_main);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(12);
    m_main->setGraphicsEffect(shadow);
    outer->addWidget(m_main);
}

void LmBehaviorDialogFrame::showWgt()
{
    show();
    showDialog();
}

void LmBehaviorDialogFrame::closeWgt()
{
    closeDialog();
    close();
}

QPushButton* LmBehaviorDialogFrame::makeButton(const QString& name, const QString& text, const QSize& size, int fontPx)
{
    auto* b = new QPushButton(text, m_main);
    b->setObjectName(name);
    b->setFixedSize(size);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:1px solid #DE6F6F;border-radius:6px;"
                                    "color:#DE6F6F;font-size:%1px;}"
                                    "QPushButton:pressed{background:#DE6F6F;color:#FFFFFF;}"
                                    "QPushButton:disabled{border:1px solid #EFB7B7;color:#EFB7B7;}")
                         .arg(fontPx));
    return b;
}

QLayout* LmBehaviorDialogFrame::makeCloseRow(bool whiteBackground)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 22, 0);
    row->addStretch();
    auto* cross = new QPushButton(m_main);
    cross->setObjectName(QStringLiteral("btnClose"));
    cross->setFixedSize(19, 19);
    cross->setFocusPolicy(Qt::NoFocus);
    cross->setStyleSheet(QStringLiteral("QPushButton{%1border:none;image:url(:/behavior/res/imgs/LmAnswerOrSelection/ID_Close.svg)}")
                             .arg(whiteBackground ? QStringLiteral("background:#FFFFFF;") : QString()));
    connect(cross, &QPushButton::clicked, this, &LmBehaviorDialogFrame::closeWgt);
    row->addWidget(cross);
    return row;
}




LmBehaviorTipWgt::LmBehaviorTipWgt(QWidget* parent) : LmBehaviorDialogFrame(parent, QSize(436, 296))
{
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(21);
    column->addLayout(makeCloseRow(false));
    column->addStretch();
    auto* messageRow = new QHBoxLayout;
    messageRow->setContentsMargins(40, 0, 40, 0);
    messageRow->addStretch();
    m_tip = new QLabel(m_main);
    m_tip->setObjectName(QStringLiteral("lblTip"));
    m_tip->setWordWrap(true);
    m_tip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_tip->setStyleSheet(QStringLiteral("QLabel{font-size:18px;color:#333333;background:transparent;}"));
    messageRow->addWidget(m_tip);
    messageRow->addStretch();
    column->addLayout(messageRow);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), tr("ID_Cancle"), QSize(120, 40), 16);
    buttons->addWidget(cancel);
    buttons->addSpacing(10);
    QPushButton* ok = makeButton(QStringLiteral("btnOk"), tr("ID_OK"), QSize(120, 40), 16);
    buttons->addWidget(ok);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addSpacing(39);
    connect(cancel, &QPushButton::clicked, this, &LmBehaviorDialogFrame::closeWgt);
    connect(ok, &QPushButton::clicked, this, [this] {
        closeWgt();
        emit sigSetting();
    });
}

void LmBehaviorTipWgt::setTipText(const QString& text)
{
    m_tip->setText(text);
}

QString LmBehaviorTipWgt::tipText() const
{
    return m_tip->text();
}

LmSetIPWgt::LmSetIPWgt(QWidget* parent) : LmBehaviorDialogFrame(parent, QSize(487, 349))
{
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(21);
    column->addLayout(makeCloseRow(true));
    column->addStretch();
    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(60, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("%1:").arg(tr("ID_Edit_IP")), m_main);
    caption->setObjectName(QStringLiteral("lblCaption"));
    caption->setFixedHeight(22);
    caption->setStyleSheet(QStringLiteral("QLabel{font-size:18px;color:#333333;background:#FFFFFF;border:none;}"));
    captionRow->addWidget(caption);
    captionRow->addStretch();
    column->addLayout(captionRow);
    column->addSpacing(20);
    auto* editRow = new QHBoxLayout;
    editRow->addStretch();
    m_edit = new QLineEdit(m_main);
    m_edit->setObjectName(QStringLiteral("editIP"));
    m_edit->setFixedSize(368, 50);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setStyleSheet(QLatin1String(kEditStyle));
    m_edit->setValidator(new LmBoxAddressValidator(m_edit));
    m_edit->setText(LmMainController::getInstance()
                        ->getSettingsValue(QStringLiteral("ai"), QStringLiteral("url"), QString())
                        .toString());
    editRow->addWidget(m_edit);
    editRow->addStretch();
    column->addLayout(editRow);
    // What the rule takes, shown while the text cannot become an address.
    auto* ruleRow = new QHBoxLayout;
    ruleRow->setContentsMargins(60, 4, 0, 0);
    m_rule = new QLabel(tr("ID_IP_Rule"), m_main);
    m_rule->setObjectName(QStringLiteral("lblRule"));
    m_rule->setFixedHeight(20);
    m_rule->setStyleSheet(QStringLiteral("QLabel{font-size:14px;color:#DE6F6F;background:transparent;border:none;}"));
    ruleRow->addWidget(m_rule);
    ruleRow->addStretch();
    column->addLayout(ruleRow);
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    QPushButton* cancel = makeButton(QStringLiteral("btnCancel"), tr("ID_Cancle"), QSize(127, 38), 18);
    buttons->addWidget(cancel);
    m_save = makeButton(QStringLiteral("btnSave"), tr("ID_IP_Save"), QSize(127, 38), 18);
    buttons->addWidget(m_save);
    buttons->addStretch();
    column->addLayout(buttons);
    column->addSpacing(30);
    connect(cancel, &QPushButton::clicked, this, &LmBehaviorDialogFrame::closeWgt);
    connect(m_save, &QPushButton::clicked, this, &LmSetIPWgt::onSave);
    // Save stays off while the text is an unfinished address, so it never
    // closes without storing.
    connect(m_edit, &QLineEdit::textChanged, this, &LmSetIPWgt::showRule);
    showRule(m_edit->text());
}

bool LmSetIPWgt::storable(const QString& text)
{
    return text.isEmpty() || lmIsBoxAddress(text);
}

void LmSetIPWgt::showRule(const QString& text)
{
    m_save->setEnabled(storable(text));
    // A key the rule refuses stays in the field, which says so, until the
    // teacher takes it out: nothing typed after it is joined to the address.
    const bool refused = !lmCanBecomeBoxAddress(text);
    m_rule->setVisible(refused);
    m_edit->setStyleSheet(QLatin1String(kEditStyle)
                          + (refused ? QStringLiteral("QLineEdit{border:1px solid #DE6F6F;}") : QString()));
}

void LmSetIPWgt::onSave()
{
    const QString text = m_edit->text();
    if (!storable(text))
        return;
    LmMainController::getInstance()->setSettings(QStringLiteral("ai"), QStringLiteral("url"), text);
    closeWgt();
}
