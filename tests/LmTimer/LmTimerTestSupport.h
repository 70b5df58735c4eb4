#ifndef LMTIMERTESTSUPPORT_H
#define LMTIMERTESTSUPPORT_H

// Helpers of the timer tests: a clock the test moves, a chime that counts,
// a panel wired to both, and the panel's controls by name.

#include "LmTimer.h"
#include "LmTimerChime.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

struct LmCountingChime : LmTimerChime
{
    explicit LmCountingChime(int* count) : plays(count) {}
    void play(const QString& file) override
    {
        ++*plays;
        lastFile = file;
    }
    int* plays;
    QString lastFile;
};

// A panel (no parent) on a test clock and a counting chime.
struct LmTimerFixture
{
    qint64 now = 1000000;
    int chimes = 0;
    std::unique_ptr<LmTimer> panel;

    LmTimerFixture()
    {
        panel = std::make_unique<LmTimer>();
        panel->setClock([this] { return now; });
        panel->setChime(std::make_unique<LmCountingChime>(&chimes));
    }

    template <typename T = QPushButton>
    T* control(const char* name) const
    {
        T* w = panel->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    // One regular stopwatch or countdown tick, one second after the last.
    void tick(qint64 ms = 1000)
    {
        now += ms;
        if (panel->mode() == LmTimer::ModeStopwatch)
            panel->slotStopwatchTick();
        else
            panel->slotCountDownTick();
    }

    // The four countdown digits, set with the plus and minus buttons.
    void setDigits(const QVector<int>& wanted)
    {
        static const char* const add[] = {"pbMinuteAdd1", "pbMinuteAdd2", "pbSecondAdd1", "pbSecondAdd2"};
        static const char* const sub[] = {"pbMinuteSub1", "pbMinuteSub2", "pbSecondSub1", "pbSecondSub2"};
        for (int i = 0; i < 4; ++i) {
            for (int guard = 0; panel->countDownDigits().at(i) != wanted.at(i) && guard < 10; ++guard)
                control(panel->countDownDigits().at(i) < wanted.at(i) ? add[i] : sub[i])->click();
        }
    }

    // What the panel shows: "hh:mm:ss" from the stopwatch labels, or
    // "mm:ss" from the countdown's digit boxes.
    QString shownText() const
    {
        if (panel->mode() == LmTimer::ModeStopwatch)
            return control<QLabel>("labTimerTime1")->text() + ':' + control<QLabel>("labTimerTime2")->text() + ':' +
                   control<QLabel>("labTimerTime3")->text();
        return control<QLabel>("labCountDownMinute1")->text() + control<QLabel>("labCountDownMinute2")->text() + ':' +
               control<QLabel>("labCountDownSecond1")->text() + control<QLabel>("labCountDownSecond2")->text();
    }
};

// The timer's Chinese texts, as the board installs them.
inline void lmInstallTimerTranslation()
{
    static QTranslator translator;
    if (translator.isEmpty() && translator.load(QStringLiteral(":/trans/LmTimer_CN")))
        QCoreApplication::installTranslator(&translator);
}

// Where the tests leave pictures for a reviewer.
inline QString lmTimerPngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + '/' + name;
}

#endif // LMTIMERTESTSUPPORT_H
