/*
 * Shows a document in an embedded browser with an ink layer above it, between a title bar and a
 * button bar. Buttons turn pages by calling scripts in the page, and the page reports back through
 * the callback object to onCounts, which updates the label, switches the ink page or fits the
 * layer to the slide. The pen, the eraser and the bar's page buttons stay disabled until the first
 * valid slide size has arrived. The derived viewer at the end closes its dialog state on hiding
 * and restores it on showing.
 */
#include "LmDocumentWidget.h"

#include "LmBroadBrushObject.h"
#include "LmDocumentCallback.h"
#include "LmDocumentLog.h"
#include "LmDocumentResources.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmBus.h"
#include "QCefWidget.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QHideEvent>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char kImages[] = ":/LmDocumentation/image/";
const QColor kInkRed(255, 0, 0, 255);

QString image(const char* name)
{
    return QLatin1String(kImages) + QLatin1String(name);
}

// The rules select by object name, so the name has to equal the one given to barButton; otherwise
// they match nothing. Without a pressed picture the button looks the same while it is held down.
QString buttonStyle(const char* name, const char* picture, const char* pressed = nullptr)
{
    QString style = QStringLiteral("#%1{image: url(%2);border:0px;}").arg(QLatin1String(name), image(picture));
    if (pressed)
        style += QStringLiteral("#%1:pressed{image: url(%2);}").arg(QLatin1String(name), image(pressed));
    return style;
}

// Has no selector and so fits a button of any name. The pen and eraser buttons swap this whole
// sheet to show which tool is active.
QString iconStyle(const char* picture)
{
    return QStringLiteral("image: url(%1);border:0px;").arg(image(picture));
}

QPushButton* barButton(QWidget* parent, const char* name, const QString& style)
{
    auto* button = new QPushButton(parent);
    // The name serves twice: the style rules find the button by it, and connectSlotsByName ties it
    // to the slot on_<name>_clicked. Renaming a button means renaming both.
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setCheckable(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

QSpacerItem* fixedSpace(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QSpacerItem* expandingSpace()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

// ---- page-turn control

PageCtrlWidget::PageCtrlWidget(QWidget* parent) : QWidget(parent)
{
    // The style sheet below names pictures in the resources, so they have to be registered first,
    // also when this control is created on its own.
    lmDocumentInitResources();
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(60, 190);
    auto* outer = new QHBoxLayout(this);
    // The margins leave 60 - 10 - 10 = 40 pixels, exactly the width of a button. In height, 190 -
    // 2 * 28 = 134 pixels hold two buttons of 40 and a gap of 54.
    outer->setContentsMargins(10, 0, 10, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("wdBack"));
    back->setStyleSheet(QStringLiteral("#wdBack{background:#88000000; border-radius:4px;}"));
    back->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(back);
    auto* column = new QVBoxLayout(back);
    column->setSpacing(0);
    column->setContentsMargins(0, 28, 0, 28);
    m_up = new QPushButton(back);
    m_up->setObjectName(QStringLiteral("pbUp"));
    m_down = new QPushButton(back);
    m_down->setObjectName(QStringLiteral("pbDown"));
    for (QPushButton* b : {m_up, m_down}) {
        b->setFixedSize(40, 40);
        b->setCursor(Qt::PointingHandCursor);
    }
    column->addWidget(m_up, 0, Qt::AlignHCenter);
    column->addStretch();
    column->addWidget(m_down, 0, Qt::AlignHCenter);
    setStyleSheet(QStringLiteral("#pbUp{image:url(%1);border:none;}#pbUp:pressed{image:url(%2);}"
                                 "#pbDown{image:url(%3);border:none;}#pbDown:pressed{image:url(%4);}")
                      .arg(image("page-up.svg"), image("page-up-pressed.svg"), image("page-down.svg"),
                           image("page-down-pressed.svg")));
    connect(m_up, &QPushButton::clicked, this, &PageCtrlWidget::pageUp);
    connect(m_down, &QPushButton::clicked, this, &PageCtrlWidget::pageDown);
}

// ---- viewer

LmDocumentWidget::LmDocumentWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent)
{
    lmDocumentInitResources();
    setupForm();
    setWindowFlags(flags | Qt::FramelessWindowHint);
    setProperty("type", QStringLiteral("pptWidget"));

    m_frameless = new TwFramelessHelper(this);
    // Moving and resizing are off because the window is kept either full screen or maximised; see
    // resizeEvent.
    m_frameless->setWidgetMovable(false);
    m_frameless->setWidgetResizable(false);
    m_frameless->activateOn(this);

    m_browser = new QCefWidget(qApp->property(LmBus::AppProperty::CefCachePath).toString(), QString(), this);
    m_browser->setContextMenuEnabled(false);
    m_browser->setAutoShowDevToolsContextMenu(false);
    // Off-screen rendering paints the page as part of an ordinary widget, so the ink layer and the
    // side controls can lie above it. A native browser window would cover them.
    m_browser->setOsrEnabled(true);
    m_browser->setAutoDestoryCefWhenCloseEvent(true);
    m_browser->setAllowExecuteUnknownProtocolViaOS(false);
    for (Qt::WidgetAttribute a : {Qt::WA_AcceptTouchEvents, Qt::WA_NativeWindow, Qt::WA_InputMethodEnabled,
                                  Qt::WA_StyledBackground})
        m_browser->setAttribute(a, false);
    // A disabled widget gets no mouse or key input; the viewer turns the pages by script calls
    // instead.
    m_browser->setEnabled(false);
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(m_browser);

    m_callback = new LmDocumentCallback(this);
    // Page scripts reach the callback under this name. It is registered before openDocument can
    // load a page that reports through it.
    m_browser->addInvokeMethod(QStringLiteral("lm"), m_callback);

    m_layer = new LmBroadBrushObject(m_browser);
    m_layer->graphicsView()->setStylus(LmBroadBrushObject::StylusNotLoaded);
    // Children of a disabled widget are disabled too, so the view has to leave the browser to
    // receive pen input. From here on its position counts from the viewer's corner, which is why
    // fitLayer adds the title height. setParent also hides a widget, so showLayer has to come
    // later.
    m_layer->layerView()->setParent(this);
    // Until the slide tells its size the layer lies over the page only,
    // never over the bars.
    m_layer->layerView()->setGeometry(0, 0, 0, 0);
    m_layer->layerView()->raise();
    m_layer->showLayer();

    setDrawingEnabled(false);
    connect(m_callback, &LmDocumentCallback::sigLmCounts, this,
            [this](const QString& type, const QString& count, const QString& curryPage) {
                onCounts(type, count, curryPage);
            });
    m_minBtn->hide();
    // Replaces the margins of 5 set in setupForm. fitLayer relies on this: the browser's left edge
    // is the viewer's, and its top lies exactly one title height down.
    layout()->setContentsMargins(0, 0, 0, 0);

    m_left = new PageCtrlWidget(this);
    m_right = new PageCtrlWidget(this);
    for (PageCtrlWidget* side : {m_left, m_right}) {
        connect(side, &PageCtrlWidget::pageUp, this, &LmDocumentWidget::on_preBtn_clicked);
        connect(side, &PageCtrlWidget::pageDown, this, &LmDocumentWidget::on_nextBtn_clicked);
        // Keeps the control above the ink layer, so that it can still be clicked where the two
        // overlap.
        side->raise();
    }
    m_penBtn->setStyleSheet(iconStyle("penBtn_select.svg"));
    m_eraseBtn->setStyleSheet(iconStyle("eraseBtn.svg"));
    // Finds the buttons by object name, so it has to run after setupForm. The on_..._clicked slots
    // of the bar's buttons are connected here; a further connect by hand would make them run
    // twice.
    QMetaObject::connectSlotsByName(this);
}

LmDocumentWidget::~LmDocumentWidget() = default;

void LmDocumentWidget::setupForm()
{
    setObjectName(QStringLiteral("LmDocumentWidget"));
    resize(1034, 708);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(5, 5, 5, 5);
    m_bak = new QWidget(this);
    m_bak->setObjectName(QStringLiteral("bakwidget"));
    m_bak->setAttribute(Qt::WA_StyledBackground);
    m_bak->setStyleSheet(QStringLiteral("background: #FFFFFF;\nborder-radius: 0px;\nborder:1px;"));
    outer->addWidget(m_bak);
    auto* column = new QVBoxLayout(m_bak);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);

    m_title = new QWidget(m_bak);
    m_title->setObjectName(QStringLiteral("titlewidget"));
    m_title->setAttribute(Qt::WA_StyledBackground);
    m_title->setFixedHeight(55);
    m_title->setStyleSheet(QStringLiteral("#titlewidget{border-bottom:1px  solid #F3F3F3;}"));
    auto* titleRow = new QHBoxLayout(m_title);
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 2, 0, 2);
    titleRow->addItem(fixedSpace(21));
    m_fileName = new QLabel(m_title);
    m_fileName->setObjectName(QStringLiteral("fileNameLabel"));
    m_fileName->setStyleSheet(QStringLiteral("font-size: 16px;\nfont-weight: 400;\ncolor: #333333;"));
    titleRow->addWidget(m_fileName);
    titleRow->addItem(expandingSpace());
    titleRow->addItem(fixedSpace(21));

    m_content = new QWidget(m_bak);
    m_content->setObjectName(QStringLiteral("contentwgt"));
    m_content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_bottom = new QWidget(m_bak);
    m_bottom->setObjectName(QStringLiteral("bottomwidget"));
    m_bottom->setAttribute(Qt::WA_StyledBackground);
    m_bottom->setFixedHeight(67);
    m_bottom->setStyleSheet(QStringLiteral("#bottomwidget{border-top:1px  solid #F3F3F3;}"));
    auto* bar = new QHBoxLayout(m_bottom);
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    m_penBtn = barButton(m_bottom, "penBtn", iconStyle("penBtn_select.svg"));
    m_eraseBtn = barButton(m_bottom, "eraseBtn", iconStyle("eraseBtn.svg"));
    m_saveBtn = barButton(m_bottom, "saveBtn", buttonStyle("saveBtn", "saveBtn.svg", "saveBtn-pressed.svg"));
    m_preBtn = barButton(m_bottom, "preBtn", buttonStyle("preBtn", "preBtn.svg", "preBtn-pressed.svg"));
    m_nextBtn = barButton(m_bottom, "nextBtn", buttonStyle("nextBtn", "nextBtn.svg", "nextBtn-pressed.svg"));
    m_minBtn = barButton(m_bottom, "minBtn", buttonStyle("minBtn", "minBtn.svg"));
    m_closeBtn = barButton(m_bottom, "closeBtn", buttonStyle("closeBtn", "closeBtn.svg", "closeBtn-pressed.svg"));
    m_pageLabel = new QLabel(m_bottom);
    m_pageLabel->setObjectName(QStringLiteral("pagelabel"));
    // A fixed width keeps the page buttons in place when the text grows, say from "1/9" to
    // "10/12".
    m_pageLabel->setFixedWidth(60);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setStyleSheet(QStringLiteral("font-size: 20px;\ncolor: #666666;"));
    m_penBtn->setToolTip(tr("Pen"));
    m_eraseBtn->setToolTip(tr("Eraser"));
    m_saveBtn->setToolTip(tr("Save a snapshot"));
    m_preBtn->setToolTip(tr("Previous page"));
    m_nextBtn->setToolTip(tr("Next page"));
    m_minBtn->setToolTip(tr("Minimise"));
    m_closeBtn->setToolTip(tr("Close"));
    // This space and the one after the page buttons share the free width equally, which centres
    // the tools in the room left beside the minimise and close buttons.
    bar->addItem(expandingSpace());
    bar->addWidget(m_penBtn);
    bar->addItem(fixedSpace(26));
    bar->addWidget(m_eraseBtn);
    bar->addItem(fixedSpace(26));
    bar->addWidget(m_saveBtn);
    bar->addItem(fixedSpace(43));
    bar->addWidget(m_preBtn);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_nextBtn);
    bar->addItem(fixedSpace(25));
    bar->addItem(expandingSpace());
    bar->addWidget(m_minBtn);
    bar->addItem(fixedSpace(26));
    bar->addWidget(m_closeBtn);
    bar->addItem(fixedSpace(30));

    column->addWidget(m_title);
    // The stretch gives the content all the height the fixed bars leave: with the initial height
    // of 708 and no outer margins, 708 - 55 - 67 = 586.
    column->addWidget(m_content, 1);
    column->addWidget(m_bottom);
}

// Matches parts of the lower-cased last suffix, so "PPTX" and "pptm" are both slide shows, and
// "talk.pptx.pdf" is a PDF. A name with no suffix or an unlisted one gives the fallback.
int LmDocumentWidget::kindOfName(const QString& name, int fallback)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix.contains(QLatin1String("doc")))
        return KindWord;
    if (suffix.contains(QLatin1String("ppt")))
        return KindSlides;
    if (suffix.contains(QLatin1String("pdf")))
        return KindPdf;
    if (suffix.contains(QLatin1String("xls")))
        return KindSheet;
    return fallback;
}

void LmDocumentWidget::setMinimizeVisible(bool visible)
{
    m_minBtn->setVisible(visible);
}

void LmDocumentWidget::setUuid(const QString& uuid)
{
    m_layer->setIdentity(uuid);
    qCDebug(lmDocumentLog) << "setUuid ===========" << uuid;
}

void LmDocumentWidget::setSlideControlsVisible(bool visible)
{
    m_preBtn->setVisible(visible);
    m_nextBtn->setVisible(visible);
    m_left->setVisible(visible);
    m_right->setVisible(visible);
}

// Covers the bar's two page buttons besides the tools. The side controls and the save button are
// not affected.
void LmDocumentWidget::setDrawingEnabled(bool enabled)
{
    for (QPushButton* b : {m_penBtn, m_eraseBtn, m_nextBtn, m_preBtn})
        b->setEnabled(enabled);
}

void LmDocumentWidget::openDocument(const QString& url, const QString& name)
{
    setSlideControlsVisible(false);
    m_fileName->setText(QFileInfo(name).fileName());
    const QString suffix = QFileInfo(name).suffix().toLower();
    // Tests in the same order as kindOfName, so that a suffix containing both "doc" and "ppt"
    // counts as a Word document in both places.
    const bool slides = !suffix.contains(QLatin1String("doc")) && suffix.contains(QLatin1String("ppt"));
    // The name decides the kind, not the address; an unlisted suffix keeps the kind set before.
    // This has to precede the navigation, because onCounts treats the page's reports by kind.
    m_kind = kindOfName(name, m_kind);
    if (slides)
        setSlideControlsVisible(true);
    m_browser->navigateToUrl(url);
}

void LmDocumentWidget::setFullScreen(bool fullScreen)
{
    // Kept because resizeEvent applies the chosen state again after each resize.
    m_fullScreen = fullScreen;
    if (fullScreen)
        showFullScreen();
    else
        showMaximized();
}

void LmDocumentWidget::closeWebView()
{
    // The constructor set the browser to be destroyed on its close event, so this ends the page
    // and does not merely hide it.
    m_browser->close();
}

void LmDocumentWidget::on_preBtn_clicked()
{
    // Only asks the page to turn. The label and the ink page follow when the page reports its new
    // number to onCounts.
    m_browser->executeJavascript(QStringLiteral("lmLastclick();"));
}

void LmDocumentWidget::on_nextBtn_clicked()
{
    m_browser->executeJavascript(QStringLiteral("lmNextclick();"));
}

void LmDocumentWidget::on_closeBtn_clicked()
{
    // Emitted before closing, so directly connected receivers run while the window is still open.
    emit sigClose();
    close();
}

void LmDocumentWidget::on_minBtn_clicked()
{
    emit clickedMin();
}

void LmDocumentWidget::on_penBtn_clicked(bool)
{
    // Tool and pictures change together, so that one of the two buttons shows as selected;
    // on_eraseBtn_clicked is the counterpart.
    m_layer->setPen(kInkRed, kPenWidth);
    m_penBtn->setStyleSheet(iconStyle("penBtn_select.svg"));
    m_eraseBtn->setStyleSheet(iconStyle("eraseBtn.svg"));
}

void LmDocumentWidget::on_eraseBtn_clicked(bool)
{
    m_layer->setEraser(kEraserWidth);
    m_penBtn->setStyleSheet(iconStyle("penBtn.svg"));
    m_eraseBtn->setStyleSheet(iconStyle("eraseBtn-checked.svg"));
}

QPixmap LmDocumentWidget::snapshot() const
{
    QImage page = m_browser->grabPage();
    // Falls back to grabbing the widget when the browser delivers no page image. The size of -1 by
    // -1 stands for the whole widget.
    QPixmap picture = page.isNull() ? m_browser->grab(QRect(QPoint(0, 0), QSize(-1, -1))) : QPixmap::fromImage(page);
    const QPixmap ink = m_layer->layerView()->grab(QRect(QPoint(0, 0), QSize(-1, -1)));
    // Painting on a null pixmap is not possible, so the caller gets the null picture and has to
    // expect it.
    if (picture.isNull())
        return picture;
    QRect target = ink.rect();
    // fitLayer centres the layer over the browser, so centring the ink on the page picture puts
    // the strokes back where they were drawn.
    target.moveCenter(picture.rect().center());
    QPainter painter(&picture);
    const qreal ratio = qApp->devicePixelRatio();
    // The rectangles above count real pixels, while a painter on a grabbed pixmap works in logical
    // units. With a ratio of 2, a target 1000 pixels wide spans 500 units, and the scale cancels
    // the difference.
    painter.scale(1 / ratio, 1 / ratio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPixmap(target, ink);
    painter.end();
    return picture;
}

void LmDocumentWidget::on_saveBtn_clicked()
{
    if (LmMainController::getInstance()->getScenarioType() == LmScenarioPrepare)
        LmMainController::getInstance()->uploadNormalLog(kLogSnapshot, QJsonObject());
    emit sgnlSave(snapshot());
}

void LmDocumentWidget::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("%1/%2").arg(m_currentPage).arg(m_pageCount));
}

// The meaning of the two texts depends on the type. "0" brings the page count and the current
// page, "1" the page now shown in curryPage, "2" the slide's width and height, and "3" asks for a
// new fit with the size already known. Other types are ignored, and text that is no number reads
// as 0.
void LmDocumentWidget::onCounts(const QString& type, const QString& count, const QString& curryPage)
{
    qCDebug(lmDocumentLog) << "wos =============" << m_kind;
    if (type == QLatin1String("0")) {
        m_pageCount = count.toInt();
        m_currentPage = curryPage.toInt();
        // Spreadsheets are shown without ink.
        if (m_kind == KindSheet)
            m_layer->hideLayer();
        updatePageLabel();
        return;
    }
    // Page changes and slide sizes matter for slide shows only; the other kinds end here.
    if (m_kind != KindSlides)
        return;
    if (type == QLatin1String("1")) {
        const int page = curryPage.toInt();
        m_layer->showLayer();
        // Every page up to the one shown gets its ink page, so that the
        // switch below always lands on that page's own ink.
        while (m_layer->pageCount() < page)
            m_layer->addPage();
        // A repeated report of the same page does not switch again. Pages count from 1 and ink
        // pages from 0: with one ink page, a report of page 3 adds two and jumps to index 2.
        if (page != m_currentPage) {
            m_currentPage = page;
            m_layer->jumpScene(page - 1);
        }
        updatePageLabel();
    } else if (type == QLatin1String("2") || type == QLatin1String("3")) {
        fitLayer(type == QLatin1String("2"), count, curryPage);
    }
}

void LmDocumentWidget::fitLayer(bool sizeReport, const QString& count, const QString& curryPage)
{
    bool firstSize = false;
    if (sizeReport) {
        const QSize size(count.toInt(), curryPage.toInt());
        // Keeps the ratio below finite and above zero. A rejected report changes nothing, so the
        // last good size stays in force.
        if (size.width() <= 0 || size.height() <= 0) {
            qCWarning(lmDocumentLog) << "LmDocumentWidget: slide size ignored" << count << curryPage;
            return;
        }
        // True only for the first valid size, while the layer still has its initial page. Later
        // sizes, and reports of type "3", scale the existing pages instead.
        firstSize = !m_placeholderRemoved;
        m_slideSize = size;
    }
    const double ratio = double(m_slideSize.width()) / m_slideSize.height();
    const int W = m_browser->width();
    const int H = m_browser->height();
    int fittedWidth = 0;
    int fittedHeight = 0;
    // Fits the slide inside the browser without distortion. A 960 x 720 slide in a 1920 x 958
    // browser is limited by height: 1277 x 958, at x = 321. In a browser 1000 wide it is limited
    // by width: 1000 x 750.
    if (W >= H * ratio) {
        fittedHeight = H;
        fittedWidth = int(H * ratio);
    } else {
        fittedWidth = W;
        fittedHeight = int(W / ratio);
    }
    const int x = (W - fittedWidth) / 2;
    // The layer view is a child of the viewer, not of the browser, so the title bar's height is
    // added: in the second example (958 - 750) / 2 + 55 = 159.
    const int y = (H - fittedHeight) / 2 + m_title->height();
    // A later size report re-lays the pages out as a re-layout does: the ink
    // written so far keeps its place on the slide.
    if (!firstSize)
        m_layer->scaleView(fittedWidth, fittedHeight, false);
    m_layer->setLayerGeometry(x, y, fittedWidth, fittedHeight);
    if (!firstSize)
        return;
    // The new page is added before the initial one is removed, so the layer is not left without a
    // page. After the removal the new one is page 0, the ink page of slide 1.
    m_layer->addPage();
    LmGraphicsView* view = m_layer->graphicsView();
    const int w = view->width();
    const int h = view->height();
    // Puts the scene's origin in the middle of the view. A view of 1277 x 958 gives a rectangle
    // from (-638, -479). The view's size has to be read after setLayerGeometry.
    view->setSceneRect(-w / 2, -h / 2, w, h);
    for (LmGraphicsScene* scene : view->sceneList())
        scene->setSceneRect(view->sceneRect());
    m_layer->removePage(0);
    // From now on a size report scales the pages; without this flag it would add and remove pages
    // again and lose ink.
    m_placeholderRemoved = true;
    // Replaces the "not loaded" stylus from the constructor and matches the pen button, which
    // shows as selected from the start.
    m_layer->setPen(kInkRed, kPenWidth);
    setDrawingEnabled(true);
}

void LmDocumentWidget::placeSideControls()
{
    // Centres over the whole window, bars included: a height of 1080 gives (1080 - 190) / 2 = 445.
    const int middle = (height() - m_left->height()) / 2;
    m_left->move(0, middle);
    m_right->move(width() - m_right->width(), middle);
}

void LmDocumentWidget::resizeEvent(QResizeEvent* event)
{
    QPointer<LmDocumentWidget> self(this);
    // Deferred to the event loop, since changing the window state inside a resize event could set
    // off further resizes within it. Visibility is tested when the timer fires: both show calls
    // also show a hidden window, so a viewer hidden meanwhile would reappear. The ink layer is not
    // fitted here; that waits for a report from the page.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible())
            return;
        if (self->m_fullScreen)
            self->showFullScreen();
        else
            self->showMaximized();
    });
    placeSideControls();
    QWidget::resizeEvent(event);
}

void LmDocumentWidget::showEvent(QShowEvent* event)
{
    setAttribute(Qt::WA_Mapped);
    QWidget::showEvent(event);
}

// ---- the plug-in's viewer

LmPPTWidget::LmPPTWidget(QWidget* parent, Qt::WindowFlags flags) : LmDocumentWidget(parent, flags) {}

void LmPPTWidget::showEvent(QShowEvent* event)
{
    LmDocumentWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance on restoring a minimised
    // window, and leaves the dialog state alone. The flag is cleared first, so that a show event
    // raised within showDialog does not start it again.
    if (m_dimAgain && !event->spontaneous()) {
        m_dimAgain = false;
        showDialog();
    }
}

void LmPPTWidget::hideEvent(QHideEvent* event)
{
    // Only a viewer that is shown as a dialog sets the flag, so one shown as a plain window comes
    // back as a plain window.
    if (isDialogShown() && !event->spontaneous()) {
        closeDialog();
        m_dimAgain = true;
    }
    LmDocumentWidget::hideEvent(event);
}
