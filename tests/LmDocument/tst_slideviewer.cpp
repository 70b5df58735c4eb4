// The slide viewer with the real browser against a fixture slide page of a
// fake server on loopback: the page reports its counters through the bridge
// "lm" (totals, page changes, its size), the buttons and side controls run
// the page's scripts, the ink layer follows the page shown with a page of
// its own per slide page and is fitted over the slide; what each document
// kind shows; a snapshot holds the slide and the ink; pictures of the
// viewer. Needs the browser engine on a display.

#include "LmBroadBrushObject.h"
#include "LmDocumentCallback.h"
#include "LmDocumentWidget.h"

#include "LmBrowserTest.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPenCore.h"
#include "LmStrokeItem.h"
#include "LmBus.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// A slide show of 12 pages as the cloud's player behaves: it tells its size
// and totals once loaded, and each page script reports the page now shown.
const char kSlides[] = R"PAGE(<!DOCTYPE html><html><head><meta charset="utf-8"><title>slides</title>
<style>html,body{margin:0;height:100%;background:#2e7d32;color:#fff;font-family:sans-serif}
h1{margin:0;padding:80px;font-size:64px}</style></head>
<body><h1 id="t">第 1 页</h1><script>
var page = 1, total = 12;
function report(type, a, b) { lm.lmCounts(type, String(a), String(b), '0', '0', '0', '0', ''); }
function show() { document.getElementById('t').textContent = '第 ' + page + ' 页'; report('1', total, page); }
function lmNextclick() { if (page < total) page++; show(); }
function lmLastclick() { if (page > 1) page--; show(); }
function lmGoto(p) { page = p; show(); }
window.addEventListener('load', function () { report('2', 1600, 900); report('0', total, page); });
</script></body></html>)PAGE";

// Presses, moves and releases the left button along a line on a widget.
void drawLine(QWidget* target, QPoint from, QPoint to)
{
    auto send = [target](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 20, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

int strokesOn(LmBroadBrushObject* layer, int page)
{
    LmGraphicsScene* scene = layer->graphicsView()->sceneList().value(page);
    LmPenCore* core = scene ? layer->coreOf(scene) : nullptr;
    return core ? core->strokes().size() : -1;
}
} // namespace

class tst_SlideViewer : public QObject
{
    Q_OBJECT
public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private:
    LmFakeHttpServer m_server;

    // A full-screen viewer showing the fixture, its size report done.
    LmDocumentWidget* openSlides()
    {
        auto* viewer = new LmDocumentWidget(nullptr);
        viewer->setUuid(QStringLiteral("viewer-test"));
        viewer->setFullScreen(true);
        if (!QTest::qWaitForWindowExposed(viewer))
            qWarning("the slide viewer was not shown");
        viewer->openDocument(m_server.urlText(QStringLiteral("/slides.html?key=1")) + QStringLiteral("&role=1"),
                             QStringLiteral("认识图形.pptx"));
        if (!QTest::qWaitFor([viewer] { return viewer->pageCount() == 12; }, 30000))
            qWarning("the slide page did not report");
        return viewer;
    }

    static QString label(LmDocumentWidget* viewer)
    {
        return viewer->findChild<QLabel*>(QStringLiteral("pagelabel"))->text();
    }

    static QPushButton* button(LmDocumentWidget* viewer, const char* name)
    {
        return viewer->findChild<QPushButton*>(QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        LM_SKIP_UNLESS_BROWSER_RUNS();
        QVERIFY(m_server.start());
        LmFakeHttpServer::Route page;
        page.body = kSlides;
        page.contentType = "text/html; charset=utf-8";
        m_server.setRoute("/slides.html", page);
        qApp->setProperty(LmBus::AppProperty::CefCachePath, QString());
    }

    // The form as the viewer starts: drawing off until the slide's size is
    // known, the minimise button hidden, the bridge "lm" registered.
    void startState()
    {
        LmDocumentWidget viewer(nullptr);
        QCOMPARE(viewer.property("type").toString(), QStringLiteral("pptWidget"));
        for (const char* name : {"penBtn", "eraseBtn", "nextBtn", "preBtn"})
            QVERIFY2(!button(&viewer, name)->isEnabled(), name);
        QVERIFY(button(&viewer, "minBtn")->isHidden());
        viewer.setMinimizeVisible(true);
        QVERIFY(!button(&viewer, "minBtn")->isHidden());
        QCOMPARE(viewer.layer()->graphicsView()->getStylus(), int(LmBroadBrushObject::StylusNotLoaded));
        QCOMPARE(viewer.layer()->layerView()->parentWidget(), &viewer);
        QVERIFY(!viewer.browser()->isEnabled());
        QVERIFY(!viewer.browser()->addInvokeMethod(QStringLiteral("lm"), new QObject));
        viewer.setUuid(QStringLiteral("abc"));
        QCOMPARE(viewer.layer()->identity(), QStringLiteral("abc"));
    }

    // Which document kinds show the page controls.
    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pageControls");
        QTest::newRow("pptx") << "a.pptx" << int(LmDocumentWidget::KindSlides) << true;
        QTest::newRow("PPT") << "a.PPT" << int(LmDocumentWidget::KindSlides) << true;
        QTest::newRow("docx") << "a.docx" << int(LmDocumentWidget::KindWord) << false;
        QTest::newRow("xlsx") << "a.xlsx" << int(LmDocumentWidget::KindSheet) << false;
        QTest::newRow("pdf") << "a.pdf" << int(LmDocumentWidget::KindPdf) << false;
        QTest::newRow("other") << "a.key" << int(LmDocumentWidget::KindSlides) << false;
    }

    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, pageControls);
        LmDocumentWidget viewer(nullptr);
        viewer.show();
        viewer.openDocument(QStringLiteral("about:blank"), QStringLiteral("/tmp/lessons/") + name);
        QCOMPARE(viewer.kind(), kind);
        QCOMPARE(viewer.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(), name);
        QCOMPARE(button(&viewer, "nextBtn")->isVisible(), pageControls);
        QCOMPARE(button(&viewer, "preBtn")->isVisible(), pageControls);
        QCOMPARE(viewer.leftControl()->isVisible(), pageControls);
        QCOMPARE(viewer.rightControl()->isVisible(), pageControls);
    }

    // The page's own reports: size and totals on load, then page changes
    // from the bar, the side controls and the page itself; pages missing
    // from the layer are added and the layer shows the page's own ink page.
    void pageReportsThroughTheBridge()
    {
        QScopedPointer<LmDocumentWidget> viewer(openSlides());
        LmBroadBrushObject* layer = viewer->layer();
        QCOMPARE(label(viewer.data()), QStringLiteral("1/12"));
        QCOMPARE(viewer->slideSize(), QSize(1600, 900));
        QCOMPARE(layer->pageCount(), 1);
        QCOMPARE(layer->graphicsView()->getStylus(), int(LmBroadBrushObject::StylusPen));
        QCOMPARE(layer->currentCore()->penColor(), QColor(255, 0, 0, 255));
        for (const char* name : {"penBtn", "eraseBtn", "nextBtn", "preBtn"})
            QVERIFY2(button(viewer.data(), name)->isEnabled(), name);

        viewer->browser()->executeJavascript(QStringLiteral("lmGoto(3);"));
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("3/12"), 20000);
        QCOMPARE(layer->pageCount(), 3);
        QCOMPARE(layer->currentPage(), 2);
        QCOMPARE(viewer->currentPage(), 3);

        QTest::mouseClick(button(viewer.data(), "nextBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("4/12"), 20000);
        QCOMPARE(layer->pageCount(), 4);
        QCOMPARE(layer->currentPage(), 3);
        QTest::mouseClick(button(viewer.data(), "preBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("3/12"), 20000);
        QCOMPARE(layer->currentPage(), 2);
        emit viewer->leftControl()->pageUp();
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("2/12"), 20000);
        emit viewer->rightControl()->pageDown();
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("3/12"), 20000);
        QCOMPARE(layer->pageCount(), 4);
    }

    // Ink written on a page stays with it when the slide show turns pages.
    void inkStaysWithItsPage()
    {
        QScopedPointer<LmDocumentWidget> viewer(openSlides());
        LmBroadBrushObject* layer = viewer->layer();
        QWidget* ink = layer->graphicsView()->viewport();
        QTRY_VERIFY_WITH_TIMEOUT(ink->isVisible() && ink->width() > 200, 10000);
        drawLine(ink, QPoint(100, 100), QPoint(300, 200));
        QCOMPARE(strokesOn(layer, 0), 1);
        QTest::mouseClick(button(viewer.data(), "nextBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(layer->currentPage(), 1, 20000);
        QCOMPARE(strokesOn(layer, 1), 0);
        drawLine(ink, QPoint(150, 300), QPoint(400, 300));
        drawLine(ink, QPoint(150, 350), QPoint(400, 350));
        QCOMPARE(strokesOn(layer, 1), 2);
        QTest::mouseClick(button(viewer.data(), "preBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(layer->currentPage(), 0, 20000);
        QCOMPARE(strokesOn(layer, 0), 1);
        // The eraser and back to the pen.
        QTest::mouseClick(button(viewer.data(), "eraseBtn"), Qt::LeftButton);
        QCOMPARE(layer->graphicsView()->getStylus(), int(LmBroadBrushObject::StylusEraser));
        QCOMPARE(layer->currentCore()->eraserWidth(), 75.0);
        QVERIFY(button(viewer.data(), "eraseBtn")->styleSheet().contains(QLatin1String("eraseBtn-checked.svg")));
        QVERIFY(button(viewer.data(), "penBtn")->styleSheet().contains(QLatin1String("penBtn.svg")));
        QTest::mouseClick(button(viewer.data(), "penBtn"), Qt::LeftButton);
        QCOMPARE(layer->graphicsView()->getStylus(), int(LmBroadBrushObject::StylusPen));
        QVERIFY(button(viewer.data(), "penBtn")->styleSheet().contains(QLatin1String("penBtn_select.svg")));
    }

    // The layer is fitted over the slide, centred in the page area below the
    // title; reports that carry no size change nothing.
    void fit_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSize>("slide");
        QTest::newRow("16:9") << "1600" << "900" << QSize(1600, 900);
        QTest::newRow("4:3") << "1024" << "768" << QSize(1024, 768);
        QTest::newRow("very wide") << "4000" << "1000" << QSize(4000, 1000);
        QTest::newRow("portrait") << "900" << "1600" << QSize(900, 1600);
        QTest::newRow("zero width") << "0" << "900" << QSize(-1, -1);
        QTest::newRow("negative") << "1600" << "-5" << QSize(-1, -1);
        QTest::newRow("not numbers") << "wide" << "tall" << QSize(-1, -1);
    }

    void fit()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSize, slide);
        LmDocumentWidget viewer(nullptr);
        viewer.setFullScreen(true);
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        viewer.openDocument(QStringLiteral("about:blank"), QStringLiteral("a.pptx"));
        QWidget* layer = viewer.layer()->layerView();
        const QRect before = layer->geometry();
        const int pagesBefore = viewer.layer()->pageCount();
        viewer.callback()->lmCounts("2", width, height, "", "", "", "", "");
        QCOMPARE(viewer.slideSize(), slide);
        if (!slide.isValid()) {
            QCOMPARE(layer->geometry(), before);
            QCOMPARE(viewer.layer()->pageCount(), pagesBefore);
            QVERIFY(!button(&viewer, "penBtn")->isEnabled());
            return;
        }
        // Fitted: one side fills the page area, the other keeps the slide's
        // proportions (within a pixel), centred.
        const QRect page(viewer.browser()->mapTo(&viewer, QPoint(0, 0)), viewer.browser()->size());
        const QRect fitted = layer->geometry();
        QVERIFY(fitted.width() == page.width() || fitted.height() == page.height());
        QVERIFY(fitted.width() <= page.width() && fitted.height() <= page.height());
        QVERIFY(qAbs(fitted.width() * slide.height() - fitted.height() * slide.width()) <=
                qMax(slide.width(), slide.height()));
        QVERIFY(qAbs(fitted.center().x() - page.center().x()) <= 1);
        const int title = viewer.findChild<QWidget*>(QStringLiteral("titlewidget"))->height();
        QCOMPARE(fitted.top(), (viewer.browser()->height() - fitted.height()) / 2 + title);
        // The placeholder page went; one page for the slide, its area the view's.
        QCOMPARE(viewer.layer()->pageCount(), 1);
        const QRectF area = viewer.layer()->graphicsView()->sceneRect();
        QCOMPARE(area, QRectF(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height()));
    }

    // A later size report keeps the pages and their ink; the re-layout
    // scales the ink to the new fitted size.
    void relayoutKeepsTheInk()
    {
        QScopedPointer<LmDocumentWidget> viewer(openSlides());
        LmBroadBrushObject* layer = viewer->layer();
        QWidget* ink = layer->graphicsView()->viewport();
        drawLine(ink, QPoint(100, 100), QPoint(300, 200));
        QCOMPARE(strokesOn(layer, 0), 1);
        const QSize fitted = layer->layerView()->size();
        // As if the page had been laid out at half the size first.
        layer->setLayerGeometry(0, 0, fitted.width() / 2, fitted.height() / 2);
        viewer->callback()->lmCounts("3", "", "", "", "", "", "", "");
        QCOMPARE(layer->layerView()->size(), fitted);
        QCOMPARE(layer->horizontalFactor(), 2.0f);
        QCOMPARE(layer->graphicsView()->transform().m11(), 2.0);
        viewer->callback()->lmCounts("2", "1600", "900", "", "", "", "", "");
        QCOMPARE(layer->pageCount(), 1);
        QCOMPARE(strokesOn(layer, 0), 1);
        QCOMPARE(layer->layerView()->size(), fitted);
    }

    // Reports for other kinds: totals update the label; page changes only
    // count for slides; a spreadsheet hides the layer.
    void otherKinds()
    {
        LmDocumentWidget viewer(nullptr);
        viewer.show();
        viewer.openDocument(QStringLiteral("about:blank"), QStringLiteral("a.xlsx"));
        viewer.layer()->showLayer();
        viewer.callback()->lmCounts("0", "5", "2", "", "", "", "", "");
        QCOMPARE(label(&viewer), QStringLiteral("2/5"));
        QVERIFY(!viewer.layer()->layerView()->isVisible());
        viewer.callback()->lmCounts("1", "5", "4", "", "", "", "", "");
        QCOMPARE(label(&viewer), QStringLiteral("2/5"));
        QCOMPARE(viewer.layer()->pageCount(), 1);
        viewer.callback()->lmCounts("0", "x", "y", "", "", "", "", "");
        QCOMPARE(label(&viewer), QStringLiteral("0/0"));
    }

    // The snapshot: the slide with the ink over it, in one picture.
    void snapshotHoldsSlideAndInk()
    {
        QScopedPointer<LmDocumentWidget> viewer(openSlides());
        LmBroadBrushObject* layer = viewer->layer();
        layer->setPen(QColor(255, 0, 0), 24);
        QWidget* ink = layer->graphicsView()->viewport();
        const int y = ink->height() / 2;
        drawLine(ink, QPoint(100, y), QPoint(ink->width() - 100, y));
        QCOMPARE(strokesOn(layer, 0), 1);
        // The page reports before its first picture is on the screen.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->browser()->grabPage().pixelColor(10, 10).green() == 0x7d, 20000);
        QSignalSpy saved(viewer.data(), &LmDocumentWidget::sgnlSave);
        QTest::mouseClick(button(viewer.data(), "saveBtn"), Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
        const QImage picture = saved.first().first().value<QPixmap>().toImage();
        QVERIFY(picture.save(pngPath("document_viewer_snapshot.png")));
        QCOMPARE(picture.size(), viewer->browser()->size());
        const QPoint offset((picture.width() - ink->width()) / 2, (picture.height() - ink->height()) / 2);
        const QColor onInk = picture.pixelColor(offset + QPoint(ink->width() / 2, y));
        const QColor onSlide = picture.pixelColor(offset + QPoint(ink->width() / 2, y + 120));
        QVERIFY2(onInk.red() > 200 && onInk.green() < 80, qPrintable(onInk.name()));
        QVERIFY2(qAbs(onSlide.green() - 0x7d) < 30 && onSlide.red() < 80, qPrintable(onSlide.name()));
        QTest::mouseClick(button(viewer.data(), "nextBtn"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(label(viewer.data()), QStringLiteral("2/12"), 20000);
        drawLine(ink, QPoint(200, 150), QPoint(ink->width() / 2, ink->height() - 150));
        QScreen* screen = viewer->screen();
        QTest::qWait(300);
        QVERIFY(screen->grabWindow(viewer->winId()).save(pngPath("document_viewer.png")));
    }

    // Closing says so before the window goes; minimising only asks.
    void closeAndMinimise()
    {
        auto* viewer = new LmDocumentWidget(nullptr);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setMinimizeVisible(true);
        viewer->show();
        QSignalSpy closing(viewer, &LmDocumentWidget::sigClose);
        QSignalSpy minimised(viewer, &LmDocumentWidget::clickedMin);
        QTest::mouseClick(button(viewer, "minBtn"), Qt::LeftButton);
        QCOMPARE(minimised.count(), 1);
        QVERIFY(viewer->isVisible());
        QPointer<LmDocumentWidget> guard(viewer);
        QTest::mouseClick(button(viewer, "closeBtn"), Qt::LeftButton);
        QCOMPARE(closing.count(), 1);
        QTRY_VERIFY(guard.isNull());
    }
};

QTEST_MAIN(tst_SlideViewer)
#include "tst_slideviewer.moc"
