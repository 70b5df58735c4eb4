/*
 * Builds the frameless sketchpad dialog around an embedded CEF browser and answers the calls its
 * page makes. A caller makes the dialog, then setUrl fixes the origin whose calls count and starts
 * the load. Page calls arrive in slotInvokeMethodNotify, which checks frame, method name and
 * argument count before it inserts, navigates, sends the user's data or closes. m_fullScreen is
 * shared by the maximize button, the show timer and resizeEvent, and decides whether the window is
 * held at its fixed size and centred. LmFloatTip, a separate top-level window, shows the message
 * that a closing page leaves behind.
 */
#include "LmWebSketchpad.h"

#include "LmBus.h"
#include "LmMainController.h"
#include "LmWebSketchpadLog.h"
#include "QCefSetting.h"
#include "QCefWidget.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

LmWebSketchpad::LmWebSketchpad(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmWebSketchpadClass"));
    resize(1030, 750);
    setMinimumSize(1030, 750);
    setMaximumWidth(1030);
    setWindowTitle(tr("LmWebSketchpad"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QWidget(this);
    // The style sheet selects by object name, so the border stays off the child widgets that
    // inherit the sheet. Renaming the widget without its selector would lose the look.
    frame->setObjectName(QStringLiteral("widget"));
    frame->setAttribute(Qt::WA_StyledBackground, true);
    frame->setStyleSheet(QStringLiteral("QWidget#widget{background:#FFFFFF;border:1px solid #cccccc;}"));
    outer->addWidget(frame);
    auto* rows = new QVBoxLayout(frame);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(1);
    rows->setContentsMargins(2, 2, 2, 2);

    auto* title = new QWidget(frame);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedHeight(55);
    title->setAttribute(Qt::WA_StyledBackground, true);
    title->setStyleSheet(QStringLiteral("QWidget#titleWidget{border:none;border-bottom:1px solid #FFE4E4E4;}"));
    auto* bar = new QHBoxLayout(title);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(20);
    bar->setContentsMargins(18, 0, 30, 0);
    auto* label = new QLabel(tr("网络画板"), title);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(45);
    label->setStyleSheet(QStringLiteral("font-size:18px;font-weight:400;color:#333333;line-height:25px;"));
    bar->addWidget(label);
    bar->addStretch();
    m_maxBtn = new QPushButton(title);
    m_maxBtn->setObjectName(QStringLiteral("maxOrNormalBtn"));
    m_maxBtn->setFixedSize(16, 16);
    m_maxBtn->setStyleSheet(QStringLiteral("border:none;image:url(:/LmWebSketchpad/res/img/max_btn.svg);"));
    bar->addWidget(m_maxBtn);
    m_closeBtn = new QPushButton(title);
    m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
    m_closeBtn->setFixedSize(16, 16);
    m_closeBtn->setStyleSheet(QStringLiteral("border:none;image:url(:/LmWebSketchpad/res/img/close.svg);"));
    bar->addWidget(m_closeBtn);
    rows->addWidget(title);
    auto* area = new QWidget(frame);
    area->setObjectName(QStringLiteral("widget_2"));
    rows->addWidget(area, 1);
    connect(m_closeBtn, &QPushButton::clicked, this, &LmWebSketchpad::on_closeBtn_clicked);
    connect(m_maxBtn, &QPushButton::clicked, this, &LmWebSketchpad::on_maxOrNormalBtn_clicked);

    // Qt::Dialog makes the widget a window of its own even with a parent, and window modality then
    // blocks that parent. Both are set before the first show, because Qt applies a modality change
    // to a visible window only after it is hidden and shown again.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, true);
    m_frameless = new TwFramelessHelper(this);
    m_frameless->setWidgetMovable(true);
    m_frameless->activateOn(this);

    // The browser.
    const int port = remoteDebuggingPort();
    // Values of 0 and below leave remote debugging off. The port is handed over before the browser
    // widget is made, since CEF takes it from the settings it starts with.
    if (port > 0)
        QCefSetting::setRemoteDebuggingPort(port);
    const QString cache = qApp->property(LmBus::AppProperty::CefCachePath).toString();
    m_browser = new QCefWidget(cache, QString(), area);
    m_browser->setAttribute(Qt::WA_AcceptTouchEvents, true);
    m_browser->setObjectName(QStringLiteral("cefWidget"));
    m_browser->setOsrEnabled(false);
    m_browser->setContextMenuEnabled(false);
    m_browser->setAutoShowDevToolsContextMenu(false);
    m_browser->setBrowserBackgroundColor(QColor(255, 255, 255, 255));
    m_browser->setAllowExecuteUnknownProtocolViaOS(false);
    m_browser->setAutoDestoryCefWhenCloseEvent(true);
    m_bridge = new LmWebCallBack(this);
    m_browser->addInvokeMethod(QStringLiteral("lmJxBridge"), m_bridge);
    connect(m_browser, &QCefWidget::invokeMethodNotify, this, &LmWebSketchpad::slotInvokeMethodNotify);
    connect(m_browser, &QCefWidget::loadStart, this, &LmWebSketchpad::slotLoadStart);
    connect(m_browser, &QCefWidget::loadEnd, this, &LmWebSketchpad::slotLoadEnd);
    connect(m_browser, &QCefWidget::loadError, this, &LmWebSketchpad::slotLoadError);
    auto* browserLayout = new QVBoxLayout(area);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->addWidget(m_browser);
}

// Covers a window destroyed without closeAll, for instance together with its parent: the dialog
// state is ended here if the helper still counts it as shown.
LmWebSketchpad::~LmWebSketchpad()
{
    if (isDialogShown())
        closeDialog();
}

// The caller appends a path that begins with a slash, so trailing slashes go: "host//" becomes
// "host". A text of slashes alone becomes empty, which counts as no address set up.
QString LmWebSketchpad::cloudDomain()
{
    QString domain = qApp->property(LmBus::AppProperty::Domain).toString().trimmed();
    while (domain.endsWith(QLatin1Char('/')))
        domain.chop(1);
    return domain;
}

// A missing setting falls back to 0, and toInt gives 0 for text that is no number, so both leave
// the port off.
int LmWebSketchpad::remoteDebuggingPort()
{
    return LmMainController::getInstance()
        ->getSettingsValue(QStringLiteral("Browser"), QStringLiteral("remoteDebuggingPort"), 0)
        .toInt();
}

void LmWebSketchpad::setUrl(const QString& url)
{
    m_url = url;
    // Bridge calls count only from pages of the origin opened here.
    m_browser->setAllowedOrigins({QCefWidget::originOf(QUrl(url))});
    // Loading comes after the origin is set, so the rule is in place before the new page can call
    // the bridge.
    m_browser->navigateToUrl(url);
}

// These are minimum counts; extra arguments pass. Names must match, spelling included, those in
// LmWebCallBack and the branches of slotInvokeMethodNotify: a name added here without a branch
// there passes the checks and does nothing. openInWebview needs 1 although the bridge method takes
// two, because the dialog reads just the first.
int LmWebSketchpad::argumentsNeeded(const QString& method)
{
    static const QHash<QString, int> needed = {
        {QStringLiteral("netBoardInsert"), 4}, {QStringLiteral("openInWebview"), 1},
        {QStringLiteral("back"), 0},           {QStringLiteral("getUserInfo"), 0},
        {QStringLiteral("openInBrower"), 1},   {QStringLiteral("taostAndClose"), 1},
    };
    return needed.value(method, -1);
}

// A lone parenthesis stays as it is: "a(1)" becomes "a%281%29", while "a(1" is unchanged. Text
// without a scheme, such as a relative path, gives an empty result, which the caller takes as a
// refusal.
QString LmWebSketchpad::webviewAddress(const QString& text)
{
    QString address = text;
    if (address.contains(QLatin1Char('(')) && address.contains(QLatin1Char(')'))) {
        address.replace(QLatin1Char('('), QStringLiteral("%28"));
        address.replace(QLatin1Char(')'), QStringLiteral("%29"));
    }
    const QString scheme = QUrl(address).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    return address;
}

// Encodes twice: the object becomes JSON text, and that text becomes one string literal, so quotes
// and backslashes in a name are escaped and do not end the literal early. For user id 7 the JSON
// holds "userid":"7" and the literal holds \"userid\":\"7\".
QString LmWebSketchpad::userInfoScript(const QString& userId, const QString& userName, const QString& avatar)
{
    QJsonObject user;
    user.insert(QStringLiteral("userid"), userId);
    user.insert(QStringLiteral("username"), userName);
    user.insert(QStringLiteral("avatar"), avatar);
    const QString json = QString::fromUtf8(QJsonDocument(user).toJson(QJsonDocument::Compact));
    // The JSON text as a JSON string, which is a valid JavaScript string
    // literal once the line and paragraph separators are escaped too.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact));
    // The text was wrapped in an array to get it encoded as a JSON string; dropping the first and
    // last character removes the brackets, so ["x"] becomes "x".
    literal = literal.mid(1, literal.size() - 2);
    literal.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    literal.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    // arg runs once, so a %1 inside the user's own data is left as it is.
    return QStringLiteral("pcCallJs(\"setUserInfo\", %1);").arg(literal);
}

// Reads the properties at each call, so a user who signed in after the dialog opened is the one
// handed over. The log line leaves the data out.
void LmWebSketchpad::sendUserInfo()
{
    const QString script = userInfoScript(qApp->property(LmBus::AppProperty::UserId).toString(),
                                          qApp->property(LmBus::AppProperty::UserName).toString(),
                                          qApp->property(LmBus::AppProperty::UserAvatar).toString());
    qCDebug(lmSketchpadLog) << "user information handed to the page";
    m_browser->executeJavascript(script);
}

// close() comes last: with WA_DeleteOnClose it schedules the deletion through deleteLater, so a
// slot that called closeAll can still finish.
void LmWebSketchpad::closeAll()
{
    closeDialog();
    m_browser->close();
    close();
}

void LmWebSketchpad::on_closeBtn_clicked()
{
    closeAll();
}

void LmWebSketchpad::on_maxOrNormalBtn_clicked()
{
    // The flag changes first because the size changes below run resizeEvent, which reads it: a
    // full-screen window must not be centred, a normal one must.
    m_fullScreen = !m_fullScreen;
    if (m_fullScreen) {
        // The fixed size of normal mode set both the minimum and the maximum, so these limits are
        // lifted before the window can fill the screen.
        setMaximumWidth(QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
        m_maxBtn->setStyleSheet(QStringLiteral("border:none;image:url(:/LmWebSketchpad/res/img/normal.svg);"));
    } else {
        showNormal();
        setFixedSize(1031, 751);
        m_maxBtn->setStyleSheet(QStringLiteral("border:none;image:url(:/LmWebSketchpad/res/img/max_btn.svg);"));
    }
}

void LmWebSketchpad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_fullScreen) {
        // With this as its context the timer does not fire once the dialog is gone. The flag is
        // read again because the user may switch to full screen within the half second. From the
        // constructor's 1030 x 750 the new size is a real change, so resizeEvent runs and centres
        // the window.
        QTimer::singleShot(500, this, [this] {
            if (!m_fullScreen)
                setFixedSize(1031, 751);
        });
    }
}

void LmWebSketchpad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_fullScreen)
        return;
    // screenAt gives null when the window's centre lies on no screen; the primary screen is used
    // then.
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // On a 1920 x 1080 screen at 0,0 the centre is 959,539, so a 1031 x 751 window goes to
    // 444,164. Moving does not change the size and so does not bring the code back here.
    QRect r = geometry();
    r.moveCenter(screen->geometry().center());
    move(r.topLeft());
}

void LmWebSketchpad::slotLoadStart(bool isMainFrame)
{
    qCDebug(lmSketchpadLog) << "load start" << isMainFrame;
}

void LmWebSketchpad::slotLoadEnd(bool isMainFrame, int code)
{
    qCDebug(lmSketchpadLog) << "load end" << isMainFrame << code;
}

void LmWebSketchpad::slotLoadError(bool isMainFrame, int code, const QString& text, const QString& url)
{
    qCInfo(lmSketchpadLog) << "load error" << isMainFrame << code << text << url;
}

// The checks run in the order frame, known name, argument count. Once they pass, arguments.at(0)
// is in range for the branches that read it.
void LmWebSketchpad::slotInvokeMethodNotify(int browserId, int frameId, const QString& method,
                                            const QVariantList& arguments)
{
    qCDebug(lmSketchpadLog) << "page call" << browserId << frameId << method << arguments.size() << "arguments";
    if (frameId != 0) {
        qCWarning(lmSketchpadLog) << "page call from a frame dropped:" << method;
        return;
    }
    const int needed = argumentsNeeded(method);
    if (needed < 0) {
        qCInfo(lmSketchpadLog) << "unknown page call:" << method;
        return;
    }
    if (arguments.size() < needed) {
        qCWarning(lmSketchpadLog) << "page call with too few arguments dropped:" << method << arguments.size();
        return;
    }
    if (method == QLatin1String("netBoardInsert")) {
        // The signal goes out before closeAll, so directly connected slots have used the arguments
        // before the dialog starts to close.
        emit SigInsertSketchpad(arguments);
        closeAll();
    } else if (method == QLatin1String("openInWebview")) {
        const QString address = webviewAddress(arguments.at(0).toString());
        if (address.isEmpty()) {
            qCWarning(lmSketchpadLog) << "openInWebview takes only http and https addresses";
            return;
        }
        // This goes to the browser directly and not through setUrl, so url() keeps the address
        // last given there and the allowed origins are not set anew.
        m_browser->navigateToUrl(address);
    } else if (method == QLatin1String("back")) {
        m_browser->goBack();
    } else if (method == QLatin1String("getUserInfo")) {
        sendUserInfo();
    } else if (method == QLatin1String("openInBrower")) {
        const QUrl url(arguments.at(0).toString());
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            qCWarning(lmSketchpadLog) << "openInBrower takes only http and https addresses";
            return;
        }
        LmDialogHelper::openUrl(url);
    } else if (method == QLatin1String("taostAndClose")) {
        // Message and parent are read before closing, because the tip is shown after the dialog
        // has begun to go away.
        const QString message = arguments.at(0).toString();
        QWidget* parent = parentWidget();
        closeAll();
        LmFloatTip::showTip(message, parent, 1000);
    }
}

LmFloatTip::LmFloatTip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmFloatTip"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(265, 65);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bg = new QWidget(this);
    bg->setObjectName(QStringLiteral("LmFloatTipBg"));
    bg->setAttribute(Qt::WA_StyledBackground, true);
    bg->setStyleSheet(QStringLiteral("QWidget#LmFloatTipBg{border-radius:5px;background:#C4000000;}"));
    outer->addWidget(bg);
    auto* row = new QHBoxLayout(bg);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(bg);
    m_label->setObjectName(QStringLiteral("labelMsg"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(
        QStringLiteral("color:#FFFFFF;font-size:16px;font-family:\"PingFang SC\";font-weight:400;"));
    row->addWidget(m_label);
    // While the tip shows it is modal, so the application's other windows take no input until it
    // goes.
    setAttribute(Qt::WA_ShowModal, true);
    // Without a translucent window the area outside the background's rounded corners would be
    // painted as well.
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

// The width is the measured text plus 20. A text of 100 gives 120, which is under 200 and becomes
// 260; one of 190 gives 210 and stays. One of 300 gives 320, cut to 220 when wrapping. The height
// depends on wrapping alone.
QSize LmFloatTip::tipSize(const QString& text, bool wrap)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    int width = QFontMetrics(font).boundingRect(text).width() + 20;
    if (wrap && width > 220)
        width = 220;
    else if (width < 200)
        width = 260;
    return QSize(width, wrap ? 65 : 50);
}

void LmFloatTip::setMessage(const QString& text, bool wrap)
{
    const QSize size = tipSize(text, wrap);
    setFixedWidth(size.width());
    m_label->setWordWrap(wrap);
    m_label->setText(text);
    setFixedHeight(size.height());
}

// The tip gets no Qt parent, so it outlives the window it is placed over; parent serves for the
// position alone. The message is set first because the move needs the final width: over a parent
// at x 200 that is 1000 wide, a tip 260 wide goes to 570,100. Without a parent the position is
// left to the window system.
LmFloatTip* LmFloatTip::showTip(const QString& text, QWidget* parent, int msec)
{
    auto* tip = new LmFloatTip(nullptr);
    tip->setMessage(text, false);
    if (parent) {
        const QPoint topLeft = parent->mapToGlobal(QPoint(0, 0));
        tip->move(topLeft.x() + (parent->width() - tip->width()) / 2, 100);
    }
    tip->show();
    // With the tip as context the timer is dropped if the tip is destroyed earlier. Callers must
    // not keep the returned pointer beyond msec, since the tip deletes itself then.
    QTimer::singleShot(msec, tip, [tip] {
        tip->hide();
        tip->deleteLater();
    });
    return tip;
}
