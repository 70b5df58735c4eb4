#ifndef LMCLOUDWINDOWFORM_H
#define LMCLOUDWINDOWFORM_H

#include <QMargins>
#include <QString>

class LmQuestionBankLoadingLabel;
class QCefWidget;
class QLabel;
class QObject;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// What the question bank's and the resource library's windows share: a
// white panel "backWidget" with the title row ("goBack", "titleLabel",
// "goBackBtn", "closeBtn") above a stack whose first pages are the spinner
// page "loadingWidget" and "page_2"; the window's flags and frameless
// helper; the browser set up for one cloud page, its bridge answering only
// the cloud's own origin.
struct LmCloudWindowForm
{
    QWidget* back = nullptr;
    QVBoxLayout* column = nullptr;
    QWidget* title = nullptr;
    QPushButton* goBack = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* goBackBtn = nullptr;
    QPushButton* closeBtn = nullptr;
    QStackedWidget* stack = nullptr;
    QWidget* loading = nullptr;
    LmQuestionBankLoadingLabel* spinner = nullptr;

    // titleText and backText: source texts of context, kept in the board's
    // language.
    void setup(QWidget* window, const char* context, const char* titleText, const char* backText, int spacing,
               const QMargins& margins);
    // The cloud's address (the application property "domain").
    static QString cloudDomain();
    // Tool window, frameless, application-modal, deleted on close, movable.
    static void setUpWindow(QWidget* window);
    static QCefWidget* makeBrowser(const QString& address, const QString& bridgeName, QObject* bridge);
};

#endif // LMCLOUDWINDOWFORM_H
