// The magnifying-glass plug-in on the teaching window: its toolbar button
// (teaching board only, once), the click that closes the subject pop-up,
// logs the use and opens the magnifier 150 ms later on a picture taken
// without that pop-up, and a platform that gives no picture.

#include "LmMagnifierTestSupport.h"
#include "LmMagnifyingGlassImpl.h"
#include "LmMagnifyingGlassWidget.h"
#include "LmTestUsageLog.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtTest>

namespace {

// Run with -platform xcb on a 1920 x 1080 X server, the grab is real.
bool onRealScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

// The slots run in the order they are written and build on each other: the first makes the window
// and the button, the second clicks it and leaves one grab counted, the third expects the count to
// reach two. One run therefore shares a single plug-in and controller.
class tst_MagnifierPlugin : public QObject
{
    Q_OBJECT

private:
    LmMagnifyingGlassImpl* m_impl = nullptr;
    LmMainController* c = nullptr;
    QWidget* m_subject = nullptr;
    int m_grabs = 0;
    // Whether the subject pop-up was on screen at the moment of the latest grab, which cannot be
    // told afterwards.
    bool m_subjectSeen = false;
    bool m_emptyGrab = false;
    QSize m_realGrabSize;

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        m_impl = new LmMagnifyingGlassImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        m_impl->setGrabber([this] {
            ++m_grabs;
            m_subjectSeen = m_subject && m_subject->isVisible();
            // A null pixmap beside a valid size: the missing picture alone has to stop the
            // magnifier.
            if (m_emptyGrab)
                return LmMagnifyingGlassImpl::Grab{QPixmap(), QSize(1920, 1080)};
            if (onRealScreen()) {
                const LmMagnifyingGlassImpl::Grab real = LmMagnifyingGlassImpl::grabPrimaryScreen();
                m_realGrabSize = real.picture.size();
                return real;
            }
            return LmMagnifyingGlassImpl::Grab{lmPlacePicture(1920, 1080), QSize(1920, 1080)};
        });
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        delete m_impl;
    }

    void buttonOnlyOnTheTeachingBoard()
    {
        QVERIFY(!m_impl->initInterface()); // no window yet
        c->initUI();
        LmMainWidget* main = c->mainWidget();
        QVERIFY(main);
        const int before = main->getBoardTool()->popupWidgets().size();
        for (int scenario : {int(LmScenarioPrepare), int(LmScenarioTab)}) {
            c->setScenarioType(scenario);
            QVERIFY(!m_impl->initInterface());
            QCOMPARE(main->getBoardTool()->popupWidgets().size(), before);
            QVERIFY(!m_impl->magnifierButton());
        }
        c->setScenarioType(LmScenarioClassing);
        QVERIFY(m_impl->initInterface());
        // The second call succeeds too but adds nothing: before + 1, not before + 2.
        QVERIFY(m_impl->initInterface());
        QCOMPARE(main->getBoardTool()->popupWidgets().size(), before + 1);
        LmToolAction* button = m_impl->magnifierButton();
        QCOMPARE(button->property("type").toInt(), 23);
        QCOMPARE(button->text(), QStringLiteral("放大镜"));
        QCOMPARE(m_impl->magnifier()->parentWidget(), static_cast<QWidget*>(main));
        QVERIFY(m_impl->magnifier()->isHidden());
    }

    void clickOpensTheMagnifierLater()
    {
        LmMainWidget* main = c->mainWidget();
        main->setGeometry(0, 0, 1920, 1080);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        m_subject = new QWidget(main);
        m_subject->show();
        main->getBoardTool()->setSubjectPopup(m_subject);
        const int logged = lmUsageLogCount(LmMagnifyingGlassImpl::kClickLogCode);

        QElapsedTimer since;
        since.start();
        m_impl->magnifierButton()->click();
        // No event loop has run since the click, so these four checks see what click() does at
        // once; the grab and the magnifier wait for the timer.
        QVERIFY(m_subject->isHidden());
        QCOMPARE(lmUsageLogCount(LmMagnifyingGlassImpl::kClickLogCode), logged + 1);
        QVERIFY(m_impl->magnifier()->isHidden());
        QCOMPARE(m_grabs, 0);
        QTRY_VERIFY(m_impl->magnifier()->isVisible());
        // The timer is due at 150 ms; the 10 ms below that allow for one that fires slightly
        // early.
        QVERIFY(since.elapsed() >= 140);
        QCOMPARE(m_grabs, 1);
        QVERIFY(!m_subjectSeen);
        if (onRealScreen())
            QCOMPARE(m_realGrabSize, QSize(1920, 1080));
        LmMagnifyingGlassWidget* m = m_impl->magnifier();
        QCOMPARE(m->geometry(), QRect(0, 0, 1920, 1080));
        // (1920 - 378) / 2 is 771 and (1080 - 378) / 2 is 351, so the lens starts one pixel right
        // of and below the exact centre.
        QCOMPARE(m->lensRect(), QRect(772, 352, 378, 378));
        // Over the whole board window, toolbar included, also after a relayout.
        QVERIFY(!m->isWindow());
        main->resize(1920, 1000);
        main->resize(1920, 1080);
        // Qt paints later children over earlier ones, so a higher index means the magnifier lies
        // above the toolbar.
        QVERIFY(main->children().indexOf(m) > main->children().indexOf(main->getBoardTool()));
        QVERIFY(main->grab().save(lmMagnifierPngPath("magnifier_in_board.png")));
        // Once per click.
        QTest::qWait(400);
        // 400 ms is well past the 150 ms delay, so a second grab from the same click would be
        // counted by now.
        QCOMPARE(m_grabs, 1);
        QCOMPARE(lmUsageLogCount(LmMagnifyingGlassImpl::kClickLogCode), logged + 1);
        // Hidden again, as the next test takes a hidden magnifier as proof that none was opened.
        m->hide();
    }

    void noPictureSaysSoAndOpensNothing()
    {
        m_emptyGrab = true;
        m_impl->magnifierButton()->click();
        // One grab from the click before and one from this; once the count is 2 the delay is over
        // and the magnifier can be checked.
        QTRY_COMPARE(m_grabs, 2);
        QVERIFY(m_impl->magnifier()->isHidden());
        QCOMPARE(c->lastToastText(), QStringLiteral("无法获取屏幕画面，放大镜无法打开"));
        m_emptyGrab = false;
    }
};

QTEST_MAIN(tst_MagnifierPlugin)
#include "tst_magnifierplugin.moc"
