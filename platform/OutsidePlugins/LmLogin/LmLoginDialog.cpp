/*
 * Builds the sign-in form and runs the check handed to it, without knowing whether that check asks
 * a local profile or the cloud. slotSignIn() locks the fields, calls the check and either accepts
 * the dialog or shows the refusal and leaves it open. The check may run an event loop of its own,
 * so clicks, a language switch and Cancel can arrive while slotSignIn() is still on the stack.
 * m_checking marks that span, and reject() uses it to cancel the check rather than close the
 * dialog. Texts are set only in retranslate(), which the constructor, setCloud() and a language
 * change call.
 */
#include "LmLoginDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kEditStyle[] = "QLineEdit{border:1px solid #D5DAE0;border-radius:6px;padding:0 10px;font-size:16px;"
                          "background:#FFFFFF;color:#22303B;}QLineEdit:focus{border-color:#2F80ED;}";
const char kSignInStyle[] = "QPushButton{border:none;border-radius:6px;background:#2F80ED;color:#FFFFFF;"
                            "font-size:16px;}QPushButton:pressed{background:#1C64C8;}"
                            "QPushButton:disabled{background:#C9D3DF;}";
const char kCancelStyle[] = "QPushButton{border:1px solid #D5DAE0;border-radius:6px;background:#FFFFFF;"
                            "color:#22303B;font-size:16px;}QPushButton:pressed{background:#EEF1F5;}";

} // namespace

LmLoginDialog::LmLoginDialog(bool firstProfile, const QString& user, bool startPrepare, Check check,
                             QWidget* parent)
    : LmDialog(parent), m_check(std::move(check))
{
    // The style sheet below selects by this name, so renaming the object loses the background.
    // Selecting by name also keeps the rule from the child widgets.
    setObjectName(QStringLiteral("LmLoginDialog"));
    m_firstProfile = firstProfile;
    setFixedSize(480, 360);
    setStyleSheet(QStringLiteral("QDialog#LmLoginDialog{background:#FFFFFF;}"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(32, 28, 32, 24);
    column->setSpacing(12);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("loginTitle"));
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("QLabel{font-size:20px;color:#22303B;}"));
    column->addWidget(m_title);

    m_user = new QLineEdit(user, this);
    m_user->setObjectName(QStringLiteral("loginUser"));
    m_user->setFixedHeight(40);
    m_user->setStyleSheet(QString::fromLatin1(kEditStyle));
    column->addWidget(m_user);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("loginPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setFixedHeight(40);
    m_password->setStyleSheet(QString::fromLatin1(kEditStyle));
    column->addWidget(m_password);

    m_keep = new QCheckBox(this);
    m_keep->setObjectName(QStringLiteral("loginKeep"));
    column->addWidget(m_keep);
    m_startPrepare = new QCheckBox(this);
    m_startPrepare->setObjectName(QStringLiteral("loginStartPrepare"));
    m_startPrepare->setChecked(startPrepare);
    column->addWidget(m_startPrepare);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("loginError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("QLabel{color:#D9534F;font-size:14px;}"));
    column->addWidget(m_error);
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancel = m_cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("loginCancel"));
    cancel->setFixedHeight(40);
    cancel->setStyleSheet(QString::fromLatin1(kCancelStyle));
    m_signIn = new QPushButton(this);
    m_signIn->setObjectName(QStringLiteral("loginSignIn"));
    m_signIn->setFixedHeight(40);
    m_signIn->setDefault(true);
    m_signIn->setStyleSheet(QString::fromLatin1(kSignInStyle));
    buttons->addWidget(cancel);
    buttons->addWidget(m_signIn);
    column->addLayout(buttons);

    // Must come after the last widget is made, because it writes to the labels, fields, check
    // boxes and both buttons.
    retranslate();

    // reject() is virtual, so this connection runs the override below, including its handling of a
    // waiting check.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_signIn, &QPushButton::clicked, this, &LmLoginDialog::slotSignIn);
    connect(m_password, &QLineEdit::returnPressed, this, &LmLoginDialog::slotSignIn);
    // With the name already filled in, only the password is left to type.
    if (!user.isEmpty())
        m_password->setFocus();
}

LmLoginDialog::~LmLoginDialog() = default;

bool LmLoginDialog::keepSignedIn() const
{
    return m_keep->isChecked();
}

bool LmLoginDialog::startPrepare() const
{
    return m_startPrepare->isChecked();
}

QString LmLoginDialog::errorText() const
{
    return m_error->text();
}

void LmLoginDialog::setCloud()
{
    // Set before retranslate(), which picks the wording by it. The hidden check boxes keep their
    // state, so keepSignedIn() and startPrepare() still answer in cloud mode.
    m_cloud = true;
    m_keep->hide();
    m_startPrepare->hide();
    retranslate();
}

void LmLoginDialog::retranslate()
{
    setWindowTitle(tr("Sign in"));
    if (m_cloud)
        m_title->setText(tr("Sign in with your cloud account"));
    else
        m_title->setText(m_firstProfile ? tr("Create the teacher profile of this computer") : tr("Sign in"));
    m_user->setPlaceholderText(m_cloud ? tr("Account") : tr("Name"));
    m_password->setPlaceholderText(tr("Password"));
    m_keep->setText(tr("Keep me signed in on this computer"));
    m_startPrepare->setText(tr("Open the preparation board after signing in"));
    m_cancel->setText(tr("Cancel"));
    // Cloud mode outranks a missing profile: with both flags set the button reads "Sign in", since
    // no local profile is created there.
    m_signIn->setText(m_firstProfile && !m_cloud ? tr("Create and sign in") : tr("Sign in"));
}

void LmLoginDialog::changeEvent(QEvent* event)
{
    LmDialog::changeEvent(event);
    // A language switched while the dialog is open (here or in another of
    // the board's processes).
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LmLoginDialog::setCancelCheck(std::function<void()> cancel)
{
    m_cancelCheck = std::move(cancel);
}

void LmLoginDialog::reject()
{
    // Closing now would end the dialog while slotSignIn() still waits in the check. The check is
    // told to stop instead; it then returns false and slotSignIn() shows its message. With no
    // cancel function set, the dialog closes as usual.
    if (m_checking && m_cancelCheck) {
        m_cancelCheck();
        return;
    }
    LmDialog::reject();
}

void LmLoginDialog::slotSignIn()
{
    // A check may wait for the cloud: no second sign-in meanwhile.
    if (!m_signIn->isEnabled())
        return;
    QString message;
    // The disabled button doubles as the lock tested above, which also stops a Return key that
    // does not go through the button.
    m_signIn->setEnabled(false);
    m_user->setEnabled(false);
    m_password->setEnabled(false);
    m_error->setText(tr("Signing in..."));
    // True exactly while the check runs, so that reject() closes the dialog normally before and
    // after it.
    m_checking = true;
    // A dialog given no check refuses, because calling an empty std::function would throw. The
    // check fills message with its reason.
    const bool ok = m_check && m_check(m_user->text(), m_password->text(), message);
    m_checking = false;
    // The fields are enabled again before the focus is set below: a disabled widget does not take
    // the focus.
    m_user->setEnabled(true);
    m_password->setEnabled(true);
    m_signIn->setEnabled(true);
    if (ok) {
        m_error->clear();
        accept();
        return;
    }
    // The check's own reason comes first; the general text serves only when it gave none.
    m_error->setText(message.isEmpty() ? tr("The name or the password is wrong.") : message);
    m_password->clear();
    m_password->setFocus();
}
