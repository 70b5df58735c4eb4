/*
 * Shows a web page in a frameless window and can hand a picture of that page to its listeners. A
 * stack holds three pages: a loading cover, an error page and the browser; load events, network
 * reports and loadUrl switch between them. The current address follows the browser, and both the
 * retry after a network loss and the insert signal use it. The mode given at construction fixes
 * the bar's position and the buttons on offer. Every way out in this code goes through
 * closeWindow, after which the window deletes itself.
 */
#include "WebviewWidget.h"

#include "LmDocumentLog.h"
#include "LmDocumentResources.h"
#include "LmMainController.h"
#include "LmBus.h"
#include "QCefWidget.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {
// The frame is drawn while the window has its normal size; the bare variant replaces it when the
// window fills the screen.
const char kEffectFramed[] = "#wdEffect{background:#ffffff;border:1px solid #CCCCCC;}";
const char kEffectBare[] = "#wdEffect{background:#ffffff;border:none;}";
const char kInsertStyle[] = "QPushButton{background: #DE6F6F;border-radius: 4px;font-size: 14px;color: #FFFFFF;}\n"
                            "QPushButton:pressed{background: #DE4F4F}\nQPushButton:!enabled{background: gray}";
const char kMaxStyle[] = "#pbMN{border-image:url(:/images/max.svg);}#pbMN:pressed{border-image:url(:/images/max_pressed.svg);}";
const char kNormalStyle[] =
    "#pbMN{border-image:url(:/images/normal.svg);}#pbMN:pressed{border-image:url(:/images/normal_pressed.svg);}";

// The object name does two jobs: the style sheets select by it, and connectSlotsByName matches the
// click slots to it. Renaming a button breaks both without a compile error.
QPushButton* makeButton(QWidget* parent, const char* name, const QSize& size, const QString& style,
                        const QString& text = QString())
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size);
    button->setStyleSheet(style);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The layout that receives the item takes ownership of it.
QSpacerItem* expanding(int width = 40)
{
    return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

WebviewWidget::WebviewWidget(int mode, QWidget* parent) : QWidget(parent), m_mode(mode)
{
    lmDocumentInitResources();
    // Must run first, because the rest of the constructor arranges and connects the widgets it
    // creates.
    setupForm();
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    // The window has to be created with new, and pointers to it end with its closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    m_frameless = new TwFramelessHelper(this);
    m_frameless->activateOn(this);
    m_frameless->setWidgetMovable(true);
    m_frameless->setWidgetResizable(true);

    // Kept as a member because on_pbMN_clicked also uses it, to choose between full screen and
    // maximised.
    m_barAtBottom = mode == BrowseClassing || mode == WebPageClassing || mode == MediaClassing;
    m_wdEffect->setStyleSheet(QLatin1String(kEffectFramed));
    auto* effect = new QVBoxLayout(m_wdEffect);
    effect->setSpacing(0);
    effect->setContentsMargins(0, 4, 0, 4);
    if (m_barAtBottom) {
        // The stretch of 1 gives the page stack all spare height, while the bar keeps its fixed 57
        // pixels. The border line of the bar is on the side that faces the page in both
        // arrangements.
        effect->addWidget(m_wdSW, 1);
        effect->addWidget(m_wdTop);
        m_wdTop->setStyleSheet(QStringLiteral("#wdTop{border-top:1px solid #E4E4E4;}"));
    } else {
        effect->addWidget(m_wdTop);
        effect->addWidget(m_wdSW, 1);
        m_wdTop->setStyleSheet(QStringLiteral("#wdTop{border-bottom:1px solid #E4E4E4;}"));
    }
    effect->addWidget(m_wdBottom);
    // At most one insert button is visible: the lower one in BrowsePrepare, the upper one in
    // BrowseClassing. In a mode such as WebPageClassing there is neither.
    m_wdBottom->setVisible(mode == BrowsePrepare);
    m_pbInsertTop->setVisible(mode == BrowseClassing);
    const bool media = mode == MediaPrepare || mode == MediaClassing;
    m_pbBackward->setVisible(!media);
    m_pbForward->setVisible(!media);

    // The cache path is read from the application's property at this moment, so it has to be set
    // before the window is built. No address is given yet; loadUrl supplies it.
    m_browser = new QCefWidget(qApp->property(LmBus::AppProperty::CefCachePath).toString(), QString(), m_wdCEF);
    m_browser->setOsrEnabled(false);
    m_browser->setContextMenuEnabled(false);
    m_browser->setAutoShowDevToolsContextMenu(false);
    m_browser->setBrowserBackgroundColor(QColor(255, 255, 255, 255));
    m_browser->setAllowExecuteUnknownProtocolViaOS(false);
    m_browser->setAutoDestoryCefWhenCloseEvent(true);
    m_browser->setAttribute(Qt::WA_AcceptTouchEvents);
    m_browser->setAttribute(Qt::WA_MouseTracking);
    auto* cef = new QHBoxLayout(m_wdCEF);
    cef->setSpacing(0);
    cef->setContentsMargins(1, 0, 1, 0);
    cef->addWidget(m_browser);

    // A page that asks for a new window is opened in this same browser instead, and the remembered
    // address moves with it.
    connect(m_browser, &QCefWidget::popupWindow, this, [this](const QString& url) {
        m_browser->navigateToUrl(url);
        m_currentUrl = url;
    });
    // Links followed inside the page also update the address, so a retry or an insert refers to
    // the page now open rather than the one first loaded.
    connect(m_browser, &QCefWidget::urlChanged, this, [this](bool, const QString& url) { m_currentUrl = url; });
    connect(m_browser, &QCefWidget::loadError, this, [this](bool, int code, const QString& text, const QString& url) {
        qCDebug(lmDocumentLog) << QDateTime::currentMSecsSinceEpoch() << "AA::QCefWidget::loadError     [3]" << code
                               << text << url;
        const bool unresolved = code == QCefWidget::kErrorNameNotResolved;
        // Only an unresolved host name leads to the error page. Any other code brings the browser
        // forward, which also lifts the loading cover, and leaves inserting enabled.
        m_wdSW->setCurrentWidget(unresolved ? m_wdError : m_wdCEF);
        setInsertEnabled(!unresolved);
    });
    connect(m_browser, &QCefWidget::loadEnd, this, [this](bool mainFrame, int) {
        // Frames inside the page don't lift the cover, and an error page on display is left alone,
        // so a late load end can't hide it.
        if (mainFrame && showsLoadingCover())
            m_wdSW->setCurrentWidget(m_wdCEF);
    });
    // Connected by hand, as the shared slot insertSnapshot doesn't follow the naming pattern that
    // the next call looks for.
    connect(m_pbInsertTop, &QPushButton::clicked, this, &WebviewWidget::insertSnapshot);
    // Finds children by object name, so it works only after setupForm has created and named them.
    // It connects pbClose to on_pbClose_clicked, for example.
    QMetaObject::connectSlotsByName(this);
    // The stack starts on the error page, the first one added to it. Without this switch loadUrl
    // would take that for a real error and skip the cover, and loadEnd would never bring the
    // browser forward.
    m_wdSW->setCurrentWidget(m_wdLoading);
}

WebviewWidget::~WebviewWidget() = default;

// Creates the bar, the lower bar and the page stack but puts none of them into the outer frame's
// layout; the constructor does so once the mode has decided their order.
void WebviewWidget::setupForm()
{
    setObjectName(QStringLiteral("WebviewWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1300, 800);
    auto* vlyMain = new QVBoxLayout(this);
    vlyMain->setObjectName(QStringLiteral("vlyMain"));
    vlyMain->setSpacing(0);
    vlyMain->setContentsMargins(0, 0, 0, 0);
    m_wdEffect = new QWidget(this);
    m_wdEffect->setObjectName(QStringLiteral("wdEffect"));
    m_wdEffect->setAttribute(Qt::WA_StyledBackground);
    vlyMain->addWidget(m_wdEffect);

    // The bar: back and forward, the insert button of the classing layout,
    // maximise/normal and close.
    m_wdTop = new QWidget(m_wdEffect);
    m_wdTop->setObjectName(QStringLiteral("wdTop"));
    m_wdTop->setAttribute(Qt::WA_StyledBackground);
    m_wdTop->setFixedHeight(57);
    auto* top = new QHBoxLayout(m_wdTop);
    top->setObjectName(QStringLiteral("horizontalLayout_5"));
    top->setContentsMargins(0, 0, 0, 0);
    auto* left = new QHBoxLayout;
    left->setObjectName(QStringLiteral("horizontalLayout"));
    left->setSpacing(15);
    left->setContentsMargins(20, 0, 0, 0);
    m_pbBackward = makeButton(m_wdTop, "pbBackward", QSize(11, 16),
                              QStringLiteral("#pbBackward{image:url(:/images/back.svg);border:none;}\n"
                                             "#pbBackward:pressed{image:url(:/images/back_pressed.svg);}"));
    m_pbForward = makeButton(m_wdTop, "pbForward", QSize(11, 16),
                             QStringLiteral("#pbForward{image:url(:/images/forward.svg);border:none;}\n"
                                            "#pbForward:pressed{image:url(:/images/forward_pressed.svg);}"));
    left->addWidget(m_pbBackward);
    left->addWidget(m_pbForward);
    // Each of the three groups holds expanding spacers, which push this one to the left, the
    // insert button to the middle and the window buttons to the right.
    left->addItem(expanding());
    auto* middle = new QHBoxLayout;
    middle->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_pbInsertTop = makeButton(m_wdTop, "pbInsertTop", QSize(100, 40), QLatin1String(kInsertStyle),
                               QStringLiteral("插入网页"));
    middle->addItem(expanding());
    middle->addWidget(m_pbInsertTop);
    middle->addItem(expanding());
    auto* right = new QHBoxLayout;
    right->setObjectName(QStringLiteral("horizontalLayout_4"));
    right->setSpacing(20);
    right->setContentsMargins(0, 0, 20, 0);
    m_pbMN = makeButton(m_wdTop, "pbMN", QSize(16, 16),
                        QStringLiteral("#pbMN{image:url(:/images/max.svg);border:none;}\n"
                                       "#pbMN:pressed{image:url(:/images/max_pressed.svg);}"));
    m_pbClose = makeButton(m_wdTop, "pbClose", QSize(16, 16),
                           QStringLiteral("#pbClose{image:url(:/images/close.svg);border:none;}\n"
                                          "#pbClose:pressed{image:url(:/images/close_pressed.svg);}"));
    right->addItem(expanding());
    right->addWidget(m_pbMN);
    right->addWidget(m_pbClose);
    top->addLayout(left);
    top->addLayout(middle);
    top->addLayout(right);

    // The bottom bar of the preparation layout.
    m_wdBottom = new QWidget(m_wdEffect);
    m_wdBottom->setObjectName(QStringLiteral("wdBottom"));
    m_wdBottom->setAttribute(Qt::WA_StyledBackground);
    m_wdBottom->setStyleSheet(QStringLiteral("#wdBottom{border-top:1px solid #E4E4E4;}"));
    auto* bottom = new QHBoxLayout(m_wdBottom);
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->setContentsMargins(0, 12, 0, 12);
    // A twin of the button in the top bar; setInsertEnabled keeps the two in step, whichever is
    // visible.
    m_pbInsertBottom = makeButton(m_wdBottom, "pbInsertBottom", QSize(100, 40), QLatin1String(kInsertStyle),
                                  QStringLiteral("插入网页"));
    bottom->addItem(expanding(351));
    bottom->addWidget(m_pbInsertBottom);
    bottom->addItem(expanding(351));

    // The pages: the error page and the browser's.
    m_wdSW = new QStackedWidget(m_wdEffect);
    m_wdSW->setObjectName(QStringLiteral("wdSW"));
    m_wdError = new QWidget(m_wdSW);
    m_wdError->setObjectName(QStringLiteral("wdError"));
    m_wdError->setAttribute(Qt::WA_StyledBackground);
    m_wdError->setStyleSheet(QStringLiteral("#wdError{background-color:#ffffff;}"));
    auto* error = new QVBoxLayout(m_wdError);
    auto* picture = new QWidget(m_wdError);
    picture->setObjectName(QStringLiteral("widget"));
    picture->setAttribute(Qt::WA_StyledBackground);
    picture->setFixedSize(120, 80);
    // Without a selector the rule applies to the widget itself, and border-image stretches the
    // picture over its whole 120 by 80 area.
    picture->setStyleSheet(QStringLiteral("border-image: url(:/images/error.svg);"));
    auto* label = new QLabel(QStringLiteral("网络异常，请检查网络设置"), m_wdError);
    label->setObjectName(QStringLiteral("label"));
    label->setStyleSheet(QStringLiteral("font-size: 18px;color: #B2B2B2;"));
    label->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the picture and its text vertically centred.
    error->addStretch(1);
    error->addWidget(picture, 0, Qt::AlignHCenter);
    error->addWidget(label, 0, Qt::AlignHCenter);
    error->addStretch(1);
    m_wdCEF = new QWidget(m_wdSW);
    m_wdCEF->setObjectName(QStringLiteral("wdCEF"));
    m_wdLoading = new QWidget(m_wdSW);
    m_wdLoading->setObjectName(QStringLiteral("wdLoading"));
    m_wdLoading->setAttribute(Qt::WA_StyledBackground);
    m_wdLoading->setStyleSheet(QStringLiteral("#wdLoading{background-color:#ffffff;}"));
    auto* loading = new QVBoxLayout(m_wdLoading);
    auto* wait = new QLabel(tr("Loading the page..."), m_wdLoading);
    wait->setObjectName(QStringLiteral("labLoading"));
    wait->setAlignment(Qt::AlignCenter);
    wait->setStyleSheet(QStringLiteral("font-size:18px;color:#999999;"));
    loading->addWidget(wait);
    m_wdSW->addWidget(m_wdError);
    m_wdSW->addWidget(m_wdLoading);
    m_wdSW->addWidget(m_wdCEF);
}

bool WebviewWidget::showsErrorPage() const
{
    // The stack itself is the only record of the state, so no separate flag can disagree with it.
    return m_wdSW->currentWidget() == m_wdError;
}

bool WebviewWidget::showsLoadingCover() const
{
    return m_wdSW->currentWidget() == m_wdLoading;
}

void WebviewWidget::loadUrl(const QString& url)
{
    // Stored before the error page is checked, so an address requested while offline is the one
    // that networkConnectionChanged loads when the connection returns. The error page stays up
    // until then, although the browser is already told to navigate.
    m_currentUrl = url;
    if (!showsErrorPage())
        m_wdSW->setCurrentWidget(m_wdLoading);
    m_browser->navigateToUrl(url);
}

void WebviewWidget::setInsertEnabled(bool enabled)
{
    m_pbInsertTop->setEnabled(enabled);
    m_pbInsertBottom->setEnabled(enabled);
}

void WebviewWidget::networkConnectionChanged(bool connect)
{
    // A loss of connection shows the error page and disables inserting. The return of the
    // connection puts up the cover and reloads the remembered address, and loadEnd then reveals
    // the page. A report of a connection while a page is showing reloads nothing, so the user's
    // place in it is kept.
    if (showsErrorPage()) {
        if (connect) {
            m_wdSW->setCurrentWidget(m_wdLoading);
            m_browser->navigateToUrl(m_currentUrl);
        }
    } else if (!connect) {
        m_wdSW->setCurrentWidget(m_wdError);
    }
    setInsertEnabled(connect);
}

void WebviewWidget::closeWindow()
{
    // The browser is closed while its host window still exists, and the window's own close comes
    // last. WA_DeleteOnClose defers the deletion to the event loop, so callers such as
    // insertSnapshot can still return normally.
    m_browser->close();
    closeDialog();
    close();
}

void WebviewWidget::on_pbClose_clicked()
{
    closeWindow();
}

void WebviewWidget::on_pbForward_clicked()
{
    m_browser->goForward();
}

void WebviewWidget::on_pbBackward_clicked()
{
    m_browser->goBack();
}

void WebviewWidget::on_pbInsertBottom_clicked()
{
    insertSnapshot();
}

void WebviewWidget::on_pbMN_clicked()
{
    // Both states are tested because the enlarging branch may have used either, depending on the
    // mode.
    if (isMaximized() || isFullScreen()) {
        m_frameless->setWidgetMovable(true);
        m_frameless->setWidgetResizable(true);
        showNormal();
        m_wdEffect->setStyleSheet(QLatin1String(kEffectFramed));
        m_pbMN->setStyleSheet(QLatin1String(kMaxStyle));
    } else {
        // Dragging and edge resizing are switched off while the window fills the screen and come
        // back with its normal size.
        m_frameless->setWidgetMovable(false);
        m_frameless->setWidgetResizable(false);
        m_wdEffect->setStyleSheet(QLatin1String(kEffectBare));
        // The button shows what the next click will do, so an enlarged window carries the restore
        // picture.
        m_pbMN->setStyleSheet(QLatin1String(kNormalStyle));
        if (m_barAtBottom)
            showFullScreen();
        else
            showMaximized();
    }
}

void WebviewWidget::insertSnapshot()
{
    // The browser's own picture: other windows over it never get into the card.
    QImage picture = m_browser->grabPage();
    // An empty result falls back to Qt's own rendering of the browser widget.
    if (picture.isNull())
        picture = m_browser->grab().toImage();
    // A fresh UUID names each file, so repeated inserts don't overwrite one another in the shared
    // temporary directory.
    const QString path = QStringLiteral("%1/%2.png")
                             .arg(LmMainController::getInstance()->getTempDirPath(),
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
    // On failure nothing is emitted and the window stays open, so the user can try again.
    if (picture.isNull() || !picture.save(path, "PNG")) {
        qCWarning(lmDocumentLog) << "WebviewWidget: the page's snapshot could not be saved" << path;
        return;
    }
    // Emitted before closing, so directly connected receivers run while the window is still open.
    // The file stays on disk for them; nothing here removes it.
    emit sgnlInsert(m_currentUrl, path);
    closeWindow();
}
