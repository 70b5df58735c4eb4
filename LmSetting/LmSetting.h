#ifndef LMSETTINGDIALOG_H
#define LMSETTINGDIALOG_H

#include <QWidget>

class ComboBox;
class QLabel;
class QPushButton;
class TwFramelessHelper;

// The settings dialog: the auto-save interval, text under the toolbar
// icons, the AI camera box's address (a button to its own dialog), the
// large-screen mode, the version with an update button and the board's
// language. Every change
// leaves at once as a signal; there is no OK step. Frameless, modal to its
// window, deleted on close.
class LmSetting : public QWidget
{
    Q_OBJECT
public:
    // The drop-down's choices in minutes, in the order shown.
    static const QList<int>& autoSaveChoices();
    // "当前版本: " (in the board's language) and the version cut to its
    // first three parts.
    static QString versionLine(const QString& version);
    // The languages the board speaks: its language codes and each
    // language's name in that language, in the order shown.
    struct Language
    {
        QString code;
        QString name;
    };
    static const QList<Language>& languageChoices();

    explicit LmSetting(QWidget* parent = nullptr);
    ~LmSetting() override;

    void setAutoSaveInterval(int minutes);
    void setShowText(bool on);
    void setBigScreen(bool on);
    void setVersionText(const QString& version, const QString& date);
    // Shows the language of that code; an unknown code shows the first.
    void setLanguage(const QString& code);

    ComboBox* autoSaveBox() const { return m_autoSave; }
    ComboBox* languageBox() const { return m_language; }
    QPushButton* textSwitch() const { return m_textSwitch; }
    QPushButton* bigScreenSwitch() const { return m_bigScreen; }
    QPushButton* addressButton() const { return m_address; }
    QPushButton* updateButton() const { return m_update; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* dateLabel() const { return m_date; }

public slots:
    void showCenter();

protected:
    // A language switched while the dialog is open.
    void changeEvent(QEvent* event) override;

signals:
    void sgnlAutoSaveChanged(int minutes);
    void sgnlTextVisibleChanged(bool on);
    void sgnlShowIPSetting();
    void sgnlCheckUpdate();
    void sgnlEnableBigScreen(bool checked);
    // A language picked, by its code (also when it was shown already).
    void sgnlLanguageChanged(const QString& code);

private:
    void buildForm();
    void retranslate();

    ComboBox* m_autoSave = nullptr;
    ComboBox* m_language = nullptr;
    QPushButton* m_textSwitch = nullptr;
    QPushButton* m_bigScreen = nullptr;
    QPushButton* m_address = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_title = nullptr;
    QList<QLabel*> m_captions;
    QList<QLabel*> m_notes;
    QString m_versionNumber = QStringLiteral("1.0.0");
    QString m_versionDate;
    TwFramelessHelper* m_frameless = nullptr;
};

#endif // LMSETTINGDIALOG_H
