#ifndef LMACTIVITYSETTINGDIALOG_H
#define LMACTIVITYSETTINGDIALOG_H

#include "LmDialogHelper.h"

#include <QDialog>

class ctkPluginContext;
class QLabel;
class QStackedWidget;
class QToolButton;
class LmActivityMainUi;
class LmActivityMyWidget;
class LmClassifySettingWidget;
class LmGapFillingSettingWidget;
class LmTextMatchSettingWidget;

// The window in which a teacher picks a template from the library and
// writes the activity in its kind's editor, or edits the activity of the
// current page. A new activity leaves as sigAddActivity after the window
// has closed; a changed one as sigChangeActivity before it closes.
class LmActivitySettingDialog : public QDialog, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmActivitySettingDialog(ctkPluginContext* context, QWidget* parent = nullptr);
    ~LmActivitySettingDialog() override;

    void showLibrary();
    // kind: "Classify", "TextMatch" or "GapFilling"; data: the activity's
    // configuration. Any other kind does nothing.
    void editActivity(const QString& kind, const QByteArray& data);

    QStackedWidget* pages() const;
    LmActivityMainUi* library() const;
    LmClassifySettingWidget* classifyEditor() const;
    LmTextMatchSettingWidget* textMatchEditor() const;
    LmGapFillingSettingWidget* gapFillingEditor() const;
    LmActivityMyWidget* myActivities() const;
    // Whether the teacher may see My activities: a sign-in token, or the
    // login service's check answering signed in.
    bool isSignedIn() const;
    // The plain message shown in the title row (empty when none).
    QString notice() const;

signals:
    void sigAddActivity(int type, const QString& id, const QByteArray& data);
    void sigChangeActivity(const QByteArray& data);

public slots:
    void on_closeButton_clicked();
    void on_myButton_clicked();

private:
    void onSelected(const QString& type, const QString& id, bool fromMy);
    void onShowMy();
    void onReturn(bool fromMy);
    void onAdd(int type, const QString& id, const QByteArray& data);
    void onChange(const QByteArray& data);
    void showPage(QWidget* page);
    void showMyPage();
    void closeWindow();

    ctkPluginContext* m_context = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_myWidget = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_notice = nullptr;
    LmActivityMainUi* m_library = nullptr;
    LmClassifySettingWidget* m_classify = nullptr;
    LmTextMatchSettingWidget* m_textMatch = nullptr;
    LmGapFillingSettingWidget* m_gapFilling = nullptr;
    LmActivityMyWidget* m_my = nullptr;
};

#endif // LMACTIVITYSETTINGDIALOG_H
