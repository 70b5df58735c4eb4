/*
 * Shows and edits one stored string, the box address the controller keeps under "ai" / "url". The
 * constructor builds the form, fills the field from the stored value and connects the signals.
 * From then on each change of the text goes through showRule, which only marks the field, while
 * accept alone decides whether the text may be stored. Both ways out call closeDialog and then
 * close, and close also deletes the object, so nothing may use the dialog afterwards.
 */
#include "LmSetIPWgt.h"

#include "LmBoxAddress.h"
#include "LmMainController.h"
#include "TwFramelessHelper.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char* const kGroup = "ai";
const char* const kKey = "url";
const char* const kEditStyle = "QLineEdit{background:#F0F0F0;font-size:20px;color:#333333;border-radius:6px;"
                               "border:1px solid #979797;}QLineEdit:pressed{border:1px solid #DE6F6F;}";

// Both buttons refuse focus, so clicking one leaves the keyboard in the address field. The parent
// owns the button.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(127, 38);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border-radius:6px;border:1px solid #DE6F6F;"
                                    "font-size:18px;color:#DE6F6F;}"
                                    "QPushButton:pressed{background:#DE6F6F;color:#FFFFFF;}"));
    return b;
}

} // namespace

LmSetIPWgt::LmSetIPWgt(QWidget* parent) : QWidget(parent)
{
    // The window itself paints nothing, so the shadow and the panel's rounded corners show against
    // whatever lies behind. This needs the frameless flag set below.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt::Dialog keeps this a window of its own even when it has a parent. The flags are set
    // before the first show because changing them hides a visible widget.
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(487, 349);
    // A drag on the panel moves the dialog.
    auto* frameless = new TwFramelessHelper(this);
    frameless->setWidgetResizable(false);
    frameless->activateOn(this);
    setFocusPolicy(Qt::ClickFocus);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("MainWidget"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#MainWidget{background:#FFFFFF;border:none;border-radius:6px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    // With no offset the shadow falls evenly on all four sides, into the 6-pixel margin the outer
    // layout leaves around the panel.
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(12);
    m_panel->setGraphicsEffect(shadow);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(0);
    outer->addWidget(m_panel);

    m_close = new QPushButton(m_panel);
    m_close->setObjectName(QStringLiteral("pbClose"));
    m_close->setFixedSize(19, 19);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/images/close.svg);}"
                                          "QPushButton:pressed{border-image:url(:/images/close_pressed.svg);}"));
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 22, 0);
    closeRow->setSpacing(0);
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);

    auto* prompt = m_prompt = new QLabel(m_panel);
    prompt->setObjectName(QStringLiteral("lbPrompt"));
    prompt->setFixedHeight(22);
    prompt->setStyleSheet(QStringLiteral("QLabel{background:transparent;font-size:18px;color:#333333;}"));
    auto* promptRow = new QHBoxLayout;
    promptRow->setContentsMargins(60, 0, 0, 0);
    promptRow->addWidget(prompt);
    promptRow->addStretch(1);

    m_edit = new QLineEdit(m_panel);
    m_edit->setObjectName(QStringLiteral("leAddress"));
    m_edit->setFixedSize(368, 50);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setStyleSheet(QLatin1String(kEditStyle));
    // The validator belongs to the field and goes with it. It checks typed input but not setText,
    // so the stored value loaded next gets past it.
    m_edit->setValidator(new LmBoxAddressValidator(m_edit));
    m_edit->setText(LmMainController::getInstance()
                        ->getSettingsValue(QLatin1String(kGroup), QLatin1String(kKey), QString())
                        .toString());
    auto* editRow = new QHBoxLayout;
    editRow->addStretch(1);
    editRow->addWidget(m_edit);
    editRow->addStretch(1);
    // What the rule takes, shown while the text cannot become an address.
    m_rule = new QLabel(m_panel);
    m_rule->setObjectName(QStringLiteral("lbRule"));
    m_rule->setFixedHeight(20);
    m_rule->setStyleSheet(QStringLiteral("QLabel{background:transparent;font-size:14px;color:#DE6F6F;}"));
    auto* ruleRow = new QHBoxLayout;
    ruleRow->setContentsMargins(60, 4, 0, 0);
    ruleRow->addWidget(m_rule);
    ruleRow->addStretch(1);

    m_cancel = makeButton(m_panel, QStringLiteral("pbCancel"), QString());
    m_ok = makeButton(m_panel, QStringLiteral("pbOk"), QString());
    // Gives the labels and buttons their texts. It uses the prompt, the rule and both buttons, so
    // it must come after all four are created.
    retranslate();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(21);
    column->addLayout(closeRow);
    // This stretch and the one below the rule share the spare height, including what the rule line
    // gives up while it is hidden.
    column->addStretch(1);
    column->addLayout(promptRow);
    column->addSpacing(20);
    column->addLayout(editRow);
    column->addLayout(ruleRow);
    column->addStretch(1);
    column->addLayout(buttons);
    column->addSpacing(30);

    // Connected after the stored text was set, so loading it did not run showRule; the direct call
    // that follows checks that text once.
    connect(m_edit, &QLineEdit::textChanged, this, &LmSetIPWgt::showRule);
    showRule(m_edit->text());
    connect(m_ok, &QPushButton::clicked, this, &LmSetIPWgt::accept);
    connect(m_cancel, &QPushButton::clicked, this, &LmSetIPWgt::reject);
    connect(m_close, &QPushButton::clicked, this, &LmSetIPWgt::reject);
}

LmSetIPWgt::~LmSetIPWgt() = default;

void LmSetIPWgt::retranslate()
{
    m_prompt->setText(tr("请输入智能行为分析盒IP:"));
    m_cancel->setText(tr("取消"));
    m_ok->setText(tr("确定"));
    m_rule->setText(tr("四个 0–255 的数，用点隔开，不带端口"));
}

void LmSetIPWgt::showRule(const QString& text)
{
    // A key the rule refuses stays in the field, which says so, until the
    // teacher takes it out: nothing typed after it is joined to the address.
    const bool refused = !lmCanBecomeBoxAddress(text);
    m_rule->setVisible(refused);
    // The sheet is rebuilt from the base each time, not added to the current one, so the red frame
    // goes as soon as the text is acceptable. The added border wins because it comes later in the
    // sheet.
    m_edit->setStyleSheet(QLatin1String(kEditStyle)
                          + (refused ? QStringLiteral("QLineEdit{border:1px solid #DE6F6F;}") : QString()));
}

void LmSetIPWgt::changeEvent(QEvent* event)
{
    // Only a language change touches the texts; other changes, such as a new style sheet, go to
    // the base class alone.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LmSetIPWgt::accept()
{
    const QString text = m_edit->text();
    if (!text.isEmpty() && !lmIsBoxAddress(text)) {
        // An address not typed to its end: the dialog stays, nothing stored.
        m_edit->setFocus();
        // Frames the field although showRule may have found the text a possible beginning. The
        // frame stays until the next edit, when showRule sets the sheet anew.
        m_edit->setStyleSheet(QLatin1String(kEditStyle) + QStringLiteral("QLineEdit{border:1px solid #DE6F6F;}"));
        return;
    }
    LmMainController::getInstance()->setSettings(QLatin1String(kGroup), QLatin1String(kKey), text);
    closeDialog();
    close();
}

void LmSetIPWgt::reject()
{
    closeDialog();
    close();
}



