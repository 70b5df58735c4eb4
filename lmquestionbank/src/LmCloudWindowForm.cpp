/*
 * Builds the frame, the window behaviour and the browser that the cloud windows have in common.
 * setup() creates the widget tree inside a given window and leaves pointers to its parts in the
 * struct, for the caller to connect and fill. The widgets belong to their Qt parents, so the
 * pointers are valid only as long as the window lives. setUpWindow() and makeBrowser() are static
 * and use none of these fields.
 */
#include "LmCloudWindowForm.h"
#include "LmPluginKit.h"

#include "LmQuestionBankWidget.h"
#include "LmBus.h"
#include "QCefWidget.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

void LmCloudWindowForm::setup(QWidget* window, const char* context, const char* titleText, const char* backText,
                              int spacing, const QMargins& margins)
{
    // This layout is installed on the window itself, so the window must not have a layout yet.
    auto* outer = new QVBoxLayout(window);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    back = new QWidget(window);
    back->setObjectName(QStringLiteral("backWidget"));
    // A plain QWidget paints a style sheet's background only with this attribute.
    back->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(back);
    column = new QVBoxLayout(back);
    column->setSpacing(spacing);
    column->setContentsMargins(margins);
    title = new QWidget(back);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(55);
    auto* row = new QHBoxLayout(title);
    row->setSpacing(12);
    row->setContentsMargins(15, 0, 30, 0);
    goBack = new QPushButton(title);
    goBack->setObjectName(QStringLiteral("goBack"));
    goBack->setFixedSize(18, 18);
    goBack->setCursor(Qt::PointingHandCursor);
    titleLabel = lmTranslated(new QLabel(title), context, titleText);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    goBackBtn = lmTranslated(new QPushButton(title), context, backText);
    goBackBtn->setObjectName(QStringLiteral("goBackBtn"));
    closeBtn = new QPushButton(title);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setCursor(Qt::PointingHandCursor);
    row->addWidget(goBack);
    row->addWidget(titleLabel);
    row->addWidget(goBackBtn);
    // The stretch takes up the spare width and so keeps closeBtn at the right edge.
    row->addStretch();
    row->addWidget(closeBtn);
    column->addWidget(title);
    auto* body = new QWidget(back);
    body->setObjectName(QStringLiteral("widget"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setSpacing(0);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(body);
    stack->setObjectName(QStringLiteral("stackedWidget"));
    loading = new QWidget(stack);
    loading->setObjectName(QStringLiteral("loadingWidget"));
    spinner = new LmQuestionBankLoadingLabel(loading);
    spinner->setObjectName(QStringLiteral("loadingLabel"));
    // The loading page has no layout, so the spinner is placed by hand: x 414 to 614, y 170 to
    // 370.
    spinner->setGeometry(414, 170, 200, 200);
    stack->addWidget(loading);
    auto* page2 = new QWidget(stack);
    page2->setObjectName(QStringLiteral("page_2"));
    stack->addWidget(page2);
    bodyLayout->addWidget(stack);
    // Stretch 1 gives the body all the height left below the 55 pixel title row.
    column->addWidget(body, 1);
    // Both back buttons start hidden; a window that can go back has to show them itself.
    goBack->hide();
    goBackBtn->hide();
}

QString LmCloudWindowForm::cloudDomain()
{
    // An unset property gives an empty string.
    return qApp->property(LmBus::AppProperty::Domain).toString().trimmed();
}

void LmCloudWindowForm::setUpWindow(QWidget* window)
{
    // Adds to the flags the window already has. Changing window flags hides a visible widget, so
    // this belongs before show().
    window->setWindowFlags(window->windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    window->setWindowModality(Qt::ApplicationModal);
    // The window deletes itself on close, so it must be created with new, and pointers to it or
    // its children end there.
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* frameless = new TwFramelessHelper(window);
    frameless->setWidgetMovable(true);
    frameless->activateOn(window);
    frameless->setWidgetResizable(false);
}

QCefWidget* LmCloudWindowForm::makeBrowser(const QString& address, const QString& bridgeName, QObject* bridge)
{
    auto* browser = new QCefWidget(qApp->property(LmBus::AppProperty::CefCachePath).toString(), address, nullptr);
    browser->setAttribute(Qt::WA_AcceptTouchEvents);
    browser->setObjectName(QStringLiteral("cefWidget"));
    browser->setOsrEnabled(false);
    browser->setContextMenuEnabled(false);
    browser->setAutoShowDevToolsContextMenu(false);
    browser->setBrowserBackgroundColor(Qt::white);
    browser->setAllowExecuteUnknownProtocolViaOS(false);
    browser->setAutoDestoryCefWhenCloseEvent(true);
    // Only the cloud's own pages reach the bridge.
    const QUrl cloud(cloudDomain());
    browser->setAllowedOrigins({QCefWidget::originOf(cloud)});
    browser->addInvokeMethod(bridgeName, bridge);
    return browser;
}
