#ifndef LMLOGINDIALOG_H
#define LMLOGINDIALOG_H

#include "LmDialog.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The start window's sign-in: name, password, "keep me signed in" and "open
// the preparation board". "Sign in" asks the check given to it; a refusal
// shows its reason and keeps the dialog open with the password cleared.
// With no profile yet, signing in creates it. In cloud mode it asks for the
// cloud account instead, without the two start options.
class LmLoginDialog : public LmDialog
{
    Q_OBJECT
public:
    // Answers true to let the user in, else false with the reason.
    using Check = std::function<bool(const QString& user, const QString& password, QString& message)>;

    LmLoginDialog(bool firstProfile, const QString& user, bool startPrepare, Check check,
                  QWidget* parent = nullptr);
    ~LmLoginDialog() override;

    bool keepSignedIn() const;
    bool startPrepare() const;
    QString errorText() const;
    void setCloud();
    // What Cancel (or closing the dialog) does while a check waits: it ends
    // the check, and the dialog stays open with the reason.
    void setCancelCheck(std::function<void()> cancel);
    bool isChecking() const { return m_checking; }

    void reject() override;
    // The dialog's texts in the language installed now.
    void retranslate();

public slots:
    void slotSignIn();

protected:
    void changeEvent(QEvent* event) override;

private:
    Check m_check;
    bool m_firstProfile = false;
    bool m_cloud = false;
    std::function<void()> m_cancelCheck;
    bool m_checking = false;
    QLabel* m_title;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_keep;
    QCheckBox* m_startPrepare;
    QLabel* m_error;
    QPushButton* m_signIn;
    QPushButton* m_cancel;
};

#endif // LMLOGINDIALOG_H
