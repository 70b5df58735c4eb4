// The tone player: files go to the player in order, the end of a medium is
// passed on, and the recordings the build made are there.
#include "LmTonePlayer.h"

#include <QSignalSpy>
#include <QtTest>

// Stands in for a real backend: each call is recorded, not played. Lists and single files go into
// separate members, so a file sent by the wrong route leaves the expected member unchanged and the
// test fails.
class FakeBackend : public LmToneBackend
{
public:
    QList<QList<QUrl>> lists;
    QList<QUrl> files;
    void playList(const QList<QUrl>& media) override { lists << media; }
    void playFile(const QUrl& media) override { files << media; }
    // Raises the signal of the base class by hand, so the test decides when a medium ends.
    void finishOne() { emit endOfMedia(); }
};

class TestTonePlayer : public QObject
{
    Q_OBJECT
private slots:
    void playsInOrder();
    void recordings_data();
    void recordings();
};

void TestTonePlayer::playsInOrder()
{
    auto* fake = new FakeBackend;
    LmTonePlayer player(nullptr, fake);
    QSignalSpy ends(&player, &LmTonePlayer::sigEndOfMedia);

    player.playList({QStringLiteral("/t/zhōng.mp3"), QStringLiteral("/t/guó.mp3")});
    QCOMPARE(fake->lists.size(), 1);
    QCOMPARE(fake->lists.at(0),
             (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/t/zhōng.mp3")),
                          QUrl::fromLocalFile(QStringLiteral("/t/guó.mp3"))}));
    // One list of two files gives two ends. The player must pass on one signal for each medium,
    // not one for the whole list.
    fake->finishOne();
    fake->finishOne();
    QCOMPARE(ends.count(), 2);

    // An empty list still goes to the backend: the call count rises to 2 and the recorded list is
    // empty.
    player.playList({});
    QCOMPARE(fake->lists.size(), 2);
    QVERIFY(fake->lists.at(1).isEmpty());

    player.playFile(QStringLiteral("/t/hǎo.mp3"));
    QCOMPARE(fake->files, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/t/hǎo.mp3"))});
}

void TestTonePlayer::recordings_data()
{
    QTest::addColumn<QString>("reading");
    QTest::newRow("first tone") << "zhōng";
    QTest::newRow("third tone") << "hǎo";
    // The reading is used unchanged as the file name, tone mark included, so this row opens
    // lǜ.mp3.
    QTest::newRow("ü with a mark") << "lǜ";
    QTest::newRow("neutral") << "de";
}

void TestTonePlayer::recordings()
{
    QFETCH(QString, reading);
    QFile f(LmTestPaths::binDir("/data/pinyintone/") + reading + QStringLiteral(".mp3"));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray head = f.read(3);
    // Comes before the byte checks, because head.at(0) and head.at(1) need a file that gave at
    // least two bytes.
    QVERIFY(f.size() > 1000);
    // An MP3: an ID3 tag or a frame sync.
    QVERIFY(head == "ID3" || (uchar(head.at(0)) == 0xFF && (uchar(head.at(1)) & 0xE0) == 0xE0));
}

QTEST_GUILESS_MAIN(TestTonePlayer)
#include "tst_toneplayer.moc"
