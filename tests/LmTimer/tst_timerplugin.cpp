// The timer plug-in on the teaching window: its toolbar button (once, only
// once the window exists), its Chinese caption, the panel it opens in the
// middle of the primary screen, and the end sound made at build time.
// Run once headless with the screen size given, and once on a 1920 × 1080
// X server (-platform xcb) with the real primary screen.

#include "LmTimerImpl.h"
#include "LmTimerTestSupport.h"

#include "LmMinification.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolAction.h"

#include <QGuiApplication>
#include <QPluginLoader>
#include <QScreen>
#include <QtEndian>

namespace {

// Tells the two runs apart by the name of the platform plug-in. Under "xcb" the positions rest on
// the real primary screen, under another name on the size given through setScreenSize().
bool onRealScreen()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Reads four bytes from offset at, whatever the byte order of the machine. constData() has no
// bounds check, so the caller makes sure that at + 4 lies within the array.
quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one controller and one
// plug-in object. The build test has to come first: it checks the state without a main window and
// then calls initUI(), which the later slots depend on. The click test shows the main window, and
// without that the panel in the next slot could not become visible.
class tst_TimerPlugin : public QObject
{
    Q_OBJECT

private:
    // Both objects are released in cleanupTestCase(), the controller before the plug-in object.
    LmTimerImpl* m_impl = nullptr;
    LmMainController* c = nullptr;

private slots:
    void initTestCase()
    {
        c = LmMainController::getInstance();
        c->setScenarioType(LmScenarioClassing);
        m_impl = new LmTimerImpl;
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(c->installedTranslators().contains(QStringLiteral(":/trans/LmTimer_CN")));
        // A failure here stops the whole run, so an X server of another size is reported at once
        // and not as a wrong panel position later.
        if (onRealScreen())
            QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1920, 1080));
        else
            m_impl->setScreenSize([] { return QSize(1920, 1080); });
    }

    void cleanupTestCase()
    {
        delete LmMainController::getInstance();
        delete m_impl;
    }

    void buildsOnceInTheTeachingWindow()
    {
        QVERIFY(!c->mainWidget());
        // Without a main window the call must fail and leave neither panel nor button behind, and
        // the same object must still succeed after initUI().
        QVERIFY(!m_impl->initInterface());
        QVERIFY(!m_impl->timerPanel());
        QVERIFY(!m_impl->timerButton());
        c->initUI();
        LmMainWidget* main = c->mainWidget();
        QVERIFY(main);
        // Counted beforehand, so the check holds however many other tools the pop-up panel has:
        // two calls must add exactly one.
        const int before = main->getBoardTool()->popupWidgets().size();
        QVERIFY(m_impl->initInterface());
        QVERIFY(m_impl->initInterface());
        QCOMPARE(main->getBoardTool()->popupWidgets().size(), before + 1);
        QVERIFY(main->getBoardTool()->popupWidgets().contains(m_impl->timerButton()));
        QCOMPARE(main->findChildren<LmTimer*>().size(), 1);
        QCOMPARE(m_impl->timerPanel()->parentWidget(), static_cast<QWidget*>(main));
        QVERIFY(m_impl->timerPanel()->isHidden());

        LmToolAction* button = m_impl->timerButton();
        QCOMPARE(button->property("type").toInt(), 20);
        QCOMPARE(button->text(), QStringLiteral("计时器"));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QCOMPARE(button->stypePre(), QStringLiteral(":/LmTimer/res/imgs/icon_tool_timer"));
        // stypePre() is a path without its ending, so comparing the text alone would pass even
        // with the picture absent from the resources.
        QVERIFY(QFile::exists(button->stypePre() + ".svg"));
    }

    void clickCentresThePanel()
    {
        LmMainWidget* main = c->mainWidget();
        main->setGeometry(0, 0, 1920, 1080);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        LmTimer* panel = m_impl->timerPanel();

        QTest::mouseClick(m_impl->timerButton(), Qt::LeftButton);
        QVERIFY(panel->isVisible());
        // Centred on 1920 × 1080: (1920 − 690) / 2 = 615 and (1080 − 470) / 2 = 305. The panel is
        // a child of the main window, which stands at 0,0, so window and screen coordinates agree.
        QCOMPARE(panel->geometry(), QRect(615, 305, 690, 470));
        QVERIFY(main->grab().save(lmTimerPngPath("timer_in_board.png")));

        // Dragged away and running: the button brings it back to the centre
        // and leaves the timer as it is.
        panel->findChild<QPushButton*>("pbTimerStart")->click();
        // Without this move the next geometry check would pass even if the click did nothing.
        panel->move(20, 30);
        m_impl->timerButton()->click();
        QCOMPARE(panel->geometry(), QRect(615, 305, 690, 470));
        QCOMPARE(panel->runState(), LmTimer::RunRunning);

        // With the bar shown, the button shows the panel too; the bar stays.
        panel->findChild<QPushButton*>("pbMinimize")->click();
        QVERIFY(panel->minification()->isVisible());
        m_impl->timerButton()->click();
        QVERIFY(panel->isVisible());
        QVERIFY(panel->minification()->isVisible());
        panel->findChild<QPushButton*>("pbCLose")->click();
        panel->minification()->hide();
        QCOMPARE(panel->runState(), LmTimer::RunIdle);
    }

    void noScreenShowsWithoutMoving()
    {
        if (onRealScreen())
            QSKIP("the real screen is there");
        LmTimer* panel = m_impl->timerPanel();
        panel->hide();
        panel->move(40, 50);
        // A default QSize is invalid and stands for having no screen: the click must still show
        // the panel, but at 40,50 where it was.
        m_impl->setScreenSize([] { return QSize(); });
        m_impl->timerButton()->click();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->pos(), QPoint(40, 50));
        m_impl->setScreenSize([] { return QSize(1920, 1080); });
    }

    // The end sound: a short mono 16-bit PCM WAV made by our generator, not
    // silent and not clipped.
    void endSoundIsAShortChime()
    {
        QFile f(QStringLiteral(":/LmTimer/res/countDownStop.wav"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        // Comes before the reads at fixed offsets, the last of which takes bytes 40 to 43.
        QVERIFY(wav.size() > 44);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF length leaves out the first eight bytes, the tag and the length field itself.
        QCOMPARE(le32(wav, 4), quint32(wav.size() - 8));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le16(wav, 20), quint16(1));  // PCM
        QCOMPARE(le16(wav, 22), quint16(1));  // mono
        QCOMPARE(le16(wav, 34), quint16(16)); // bits
        const quint32 rate = le32(wav, 24);
        // Bytes per second: the sample rate times one channel times two bytes.
        QCOMPARE(le32(wav, 28), rate * 2);
        // Holds only if no other chunk stands between the format and the samples; the offsets 40
        // and 44 below rely on it.
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        const quint32 bytes = le32(wav, 40);
        QCOMPARE(bytes, quint32(wav.size() - 44));
        // Two bytes make one sample: 88200 bytes at a rate of 44100 would last one second.
        const double seconds = double(bytes) / 2 / rate;
        QVERIFY2(seconds > 0.5 && seconds < 3, qPrintable(QString::number(seconds)));
        int peak = 0;
        // Each sample is widened to int before qAbs, so −32768 gives 32768 and does not overflow.
        // The limit below 32767 thus rejects full scale in both directions.
        for (quint32 i = 0; i < bytes; i += 2)
            peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(wav.constData() + 44 + i))));
        QVERIFY(peak > 8000);
        QVERIFY(peak < 32767);
    }

    void pluginFileCarriesItsIdentity()
    {
        // Only the metadata is read, without load() or instance(), so no activator is created. If
        // the file cannot be read the metadata is empty and both comparisons fail.
        QPluginLoader loader(LmTestPaths::pluginDir("/LmTimer.so"));
        const QJsonObject meta = loader.metaData();
        QCOMPARE(meta.value("IID").toString(), QStringLiteral("LMTIMER_VANTREL"));
        QCOMPARE(meta.value("className").toString(), QStringLiteral("LmTimerActivator"));
    }
};

QTEST_MAIN(tst_TimerPlugin)
#include "tst_timerplugin.moc"
