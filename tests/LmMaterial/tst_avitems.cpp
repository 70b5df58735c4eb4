// The audio and video items: their page XML, properties, the spread of
// playback over pages, copies and effects, against recording players.

#include "LmAudioPlayer.h"
#include "LmFakePlayer.h"
#include "LmGraphicsAudioItem.h"
#include "LmGraphicsVideoItem.h"
#include "LmVideoPlayer.h"

#include "LmDocFixture.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

using Children = QMap<QString, QString>;

// Each test makes an LmFakePlayers first and the items after it, since a player is chosen when its
// widget is built. It then drives the item through XML, properties or page signals and reads the
// calls the fake recorded. The board view is shared by the whole run, while the document on it is
// new for each data row.
class tst_AvItems : public QObject
{
    Q_OBJECT

private:
    LmGraphicsView* m_view = nullptr;

    static QString res(const QString& name)
    {
        return LmMainController::getInstance()->getResourceDirPath() + QLatin1Char('/') + name;
    }

    // Children is a sorted map, so the child elements follow key order and not the order in the
    // row: for "loop" that is PlayType, SpreadPage, autoPlay, height, video, width.
    static QDomElement element(QDomDocument& doc, const QString& tag, const Children& children)
    {
        QDomElement e = doc.createElement(tag);
        doc.appendChild(e);
        for (auto it = children.constBegin(); it != children.constEnd(); ++it)
            LmQtConvert::insertDomString(&doc, &e, it.key(), it.value());
        return e;
    }

    template <class Item>
    static std::unique_ptr<Item> fromXml(const QString& tag, const Children& children)
    {
        // The document ends with this call, so the item must have read all it needs when
        // importItemXml returns.
        QDomDocument doc;
        QDomElement e = element(doc, tag, children);
        auto item = std::make_unique<Item>();
        item->importItemXml(&doc, &e, QString());
        return item;
    }

    // Collects the direct children the item writes, by tag name. A tag written twice would show up
    // once, with its last text.
    static Children written(LmItem* item)
    {
        QDomDocument doc;
        QDomElement e = doc.createElement(item->exportName());
        doc.appendChild(e);
        item->exportItemXml(&doc, &e, QString());
        Children out;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            out.insert(c.tagName(), c.text());
        return out;
    }

    // An item on the page of index, playing.
    template <class Item>
    Item* playingOnPage(int index, int spread)
    {
        // The scene owns the item once it is added, so callers must not delete the returned
        // pointer. Nothing is started here; a test makes the item count as playing by setting the
        // fake's m_state to 3.
        auto* item = new Item;
        // Set before the item joins the page, so there is no moment on the page without the
        // spread.
        item->setLmProperty(30001, spread);
        m_view->sceneAt(index)->addItem(item);
        return item;
    }

private slots:
    void initTestCase()
    {
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
    }

    // Runs before every data row, so pages and items of one row do not reach the next. Page
    // indexes 0 to 5 are used by the spread rows.
    void init() { LmDocFixture::newDocument(6); }

    // Objects given to deleteLater() wait for the event loop. Sending the deletions here ends them
    // with their own row instead of somewhere in a later one.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // A "videoItem" read and written again.
    void videoXml_data()
    {
        QTest::addColumn<Children>("children");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("video");
        QTest::addColumn<int>("playType");
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<int>("spread");
        // How often reading the item asks for a cover: once for an accepted file name, not at all
        // for a refused one.
        QTest::addColumn<int>("captures");
        QTest::newRow("loop") << Children{{"width", "640"}, {"height", "360"}, {"video", "v.mp4"}, {"PlayType", "1"},
                                          {"autoPlay", "true"}, {"SpreadPage", "3"}}
                              << QSize(640, 360) << "v.mp4" << 1 << true << 3 << 1;
        // Fractions are cut off, not rounded: 640.9 becomes 640, where rounding would give 641.
        QTest::newRow("640.9 x 360.2") << Children{{"width", "640.9"}, {"height", "360.2"}, {"video", "v.mp4"}}
                                       << QSize(640, 360) << "v.mp4" << 0 << false << 0 << 1;
        QTest::newRow("missing children read 0") << Children{{"width", "320"}, {"height", "180"}, {"video", "v.mp4"}}
                                                 << QSize(320, 180) << "v.mp4" << 0 << false << 0 << 1;
        // A name that points outside the lesson is dropped while the rest of the item is still
        // read: the size stays 320 x 180, the file name is empty and no capture is asked for.
        QTest::newRow("name leaving the lesson") << Children{{"width", "320"}, {"height", "180"}, {"video", "../v.mp4"}}
                                                 << QSize(320, 180) << "" << 0 << false << 0 << 0;
        QTest::newRow("absolute path") << Children{{"width", "320"}, {"height", "180"}, {"video", "/etc/passwd"}}
                                       << QSize(320, 180) << "" << 0 << false << 0 << 0;
    }

    void videoXml()
    {
        // The alias is needed here: the comma in QMap<QString, QString> would split the macro's
        // arguments.
        QFETCH(Children, children);
        QFETCH(QSize, size);
        QFETCH(QString, video);
        QFETCH(int, playType);
        QFETCH(bool, autoPlay);
        QFETCH(int, spread);
        QFETCH(int, captures);
        LmFakePlayers fakes;
        auto item = fromXml<LmGraphicsVideoItem>(QStringLiteral("videoItem"), children);
        QCOMPARE(item->player()->size(), size);
        QCOMPARE(item->fileName(), video);
        // Property 30000 carries PlayType, 30001 SpreadPage and 30002 autoPlay. Play type and
        // autoplay must also have reached the player, which acts on them.
        QCOMPARE(item->getLmProperty(30000).toInt(), playType);
        QCOMPARE(item->getLmProperty(30002).toBool(), autoPlay);
        QCOMPARE(item->getLmProperty(30001).toInt(), spread);
        QCOMPARE(item->player()->playType(), playType);
        QCOMPARE(item->player()->autoPlay(), autoPlay);
        QCOMPARE(fakes.last->count(QStringLiteral("captureByFFmpeg")), captures);
        if (captures) {
            // A read item keeps its stored size when the capture answers,
            // black without a picture.
            fakes.last->answerCapture(QString(), QSize(1920, 1080), 0);
            QCOMPARE(item->player()->size(), size);
            QVERIFY(item->player()->render()->image().isNull());
        }

        // Size, name and play type are compared as written text. Autoplay and spread are checked
        // by reading the output back, so their spelling in the file is left open as long as the
        // reader understands it.
        const Children out = written(item.get());
        QCOMPARE(out.value("width"), QString::number(size.width()));
        QCOMPARE(out.value("height"), QString::number(size.height()));
        QCOMPARE(out.value("video"), video);
        QCOMPARE(out.value("PlayType"), QString::number(playType));
        auto again = fromXml<LmGraphicsVideoItem>(QStringLiteral("videoItem"), out);
        QCOMPARE(again->getLmProperty(30002).toBool(), autoPlay);
        QCOMPARE(again->getLmProperty(30001).toInt(), spread);
        // Exactly these three: reading must not leave a further property behind.
        QCOMPARE(again->getLmPropertys().keys(), QList<int>({30000, 30001, 30002}));
        QVERIFY(!again->getLmProperty(30003).isValid());
    }

    void audioXml_data()
    {
        QTest::addColumn<Children>("children");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<int>("playType");
        QTest::addColumn<int>("spread");
        QTest::newRow("expanded, loop") << Children{{"expand", "1"}, {"audio", "a.mp3"}, {"PlayType", "1"},
                                                    {"SpreadPage", "4"}}
                                        << true << "a.mp3" << 1 << 4;
        // The reader takes "1" for expanded, and "true" does not count. That is why audioXml also
        // checks that the item writes "1" or "0".
        QTest::newRow("\"true\" reads collapsed") << Children{{"expand", "true"}, {"audio", "a.mp3"}} << false << "a.mp3"
                                                  << 0 << 0;
        QTest::newRow("missing children") << Children{{"audio", "a.mp3"}} << false << "a.mp3" << 0 << 0;
        QTest::newRow("name with a separator") << Children{{"expand", "1"}, {"audio", "sub/a.mp3"}} << true << "" << 0
                                               << 0;
    }

    void audioXml()
    {
        QFETCH(Children, children);
        QFETCH(bool, expanded);
        QFETCH(QString, audio);
        QFETCH(int, playType);
        QFETCH(int, spread);
        LmFakePlayers fakes;
        auto item = fromXml<LmGraphicsAudioItem>(QStringLiteral("audioItem"), children);
        QCOMPARE(item->player()->isExpanded(), expanded);
        // The bar is 676 wide when expanded and 150 when collapsed; the height is 76 either way.
        QCOMPARE(item->boundingRect().size(), QSizeF(expanded ? 676 : 150, 76));
        QCOMPARE(item->fileName(), audio);
        QCOMPARE(item->getLmProperty(30000).toInt(), playType);
        QCOMPARE(item->player()->playType(), playType);
        QCOMPARE(item->getLmProperty(30001).toInt(), spread);
        // The space after "capture" matters: it counts the plain capture a sound asks for and
        // would pass over captureByFFmpeg. Without a file name there is nothing to ask about.
        QCOMPARE(fakes.last->count(QStringLiteral("capture ")), audio.isEmpty() ? 0 : 1);
        const Children out = written(item.get());
        QCOMPARE(out.value("expand"), expanded ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(out.value("audio"), audio);
        QCOMPARE(out.value("PlayType"), QString::number(playType));
        auto again = fromXml<LmGraphicsAudioItem>(QStringLiteral("audioItem"), out);
        QCOMPARE(again->getLmProperty(30001).toInt(), spread);
    }

    // Which active pages stop an item of page 2 (index 1) that plays.
    void spread_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("stops");
        // The spread is the number of the last page, counted from 1, and not a count of pages.
        // From page index 1, spread 3 covers indexes 1 and 2; three pages would have reached index
        // 3, which stops the sound.
        for (int i : {1, 2})
            QTest::addRow("audio, spread 3, page index %d", i) << false << 3 << i << false;
        for (int i : {0, 3})
            QTest::addRow("audio, spread 3, page index %d", i) << false << 3 << i << true;
        // Without a spread the own page keeps playing what its autoplay started.
        QTest::newRow("audio, no spread, own page") << false << 0 << 1 << false;
        QTest::newRow("audio, no spread, next page") << false << 0 << 2 << true;
        QTest::newRow("audio, no spread, first page") << false << 0 << 0 << true;
        // The same rule for a video: spread 5 ends at index 4. Index 0 lies before the item's own
        // page and stops it, as index 5 does.
        for (int i : {1, 2, 3, 4})
            QTest::addRow("video, spread 5, page index %d", i) << true << 5 << i << false;
        for (int i : {0, 5})
            QTest::addRow("video, spread 5, page index %d", i) << true << 5 << i << true;
        // Without a spread a video stops only when its page is hidden.
        QTest::newRow("video, no spread, next page") << true << 0 << 2 << false;
    }

    void spread()
    {
        QFETCH(bool, video);
        QFETCH(int, spread);
        QFETCH(int, active);
        QFETCH(bool, stops);
        LmFakePlayers fakes;
        // The item's own page is made active before the item exists, so this change of page cannot
        // add a stop to its record.
        m_view->setActiveScene(1);
        if (video) {
            auto* item = playingOnPage<LmGraphicsVideoItem>(1, spread);
            // Writing the field makes the player report that it is playing without sending
            // stateChanged. Clearing the calls then drops what building the item recorded, so a
            // stop counted below comes from the page signal.
            fakes.last->m_state = 3;
            fakes.last->calls.clear();
            // Emitted by hand instead of switching pages, so the signal is tried alone. Hiding a
            // page is a second way to stop an item and has its own test in hidingThePage.
            emit m_view->sigActiveSceneChanged(m_view->sceneAt(active));
            QCOMPARE(fakes.last->count(QStringLiteral("stop")), stops ? 1 : 0);
            if (stops)
                QVERIFY(item->player()->render()->image().isNull());
        } else {
            playingOnPage<LmGraphicsAudioItem>(1, spread);
            fakes.last->m_state = 3;
            fakes.last->calls.clear();
            emit m_view->sigActiveSceneChanged(m_view->sceneAt(active));
            QCOMPARE(fakes.last->count(QStringLiteral("stop")), stops ? 1 : 0);
        }
    }

    // Hiding the page stops an item without a spread; showing it loads the
    // video's cover again.
    void hidingThePage_data()
    {
        QTest::addColumn<bool>("video");
        QTest::addColumn<int>("spread");
        QTest::addColumn<int>("stops");
        // The counts are exact: an item without a spread is stopped once, one with a spread is
        // left to the active page signal tested above.
        QTest::newRow("audio") << false << 0 << 1;
        QTest::newRow("audio with a spread") << false << 2 << 0;
        QTest::newRow("video") << true << 0 << 1;
        QTest::newRow("video with a spread") << true << 2 << 0;
    }

    void hidingThePage()
    {
        QFETCH(bool, video);
        QFETCH(int, spread);
        QFETCH(int, stops);
        LmFakePlayers fakes;
        // The two branches have unrelated pointer types to the compiler, so one is cast to the
        // common base and the other follows.
        LmGraphicsMediaItem* item = video ? static_cast<LmGraphicsMediaItem*>(playingOnPage<LmGraphicsVideoItem>(0, spread))
                                          : playingOnPage<LmGraphicsAudioItem>(0, spread);
        fakes.last->m_state = 3;
        fakes.last->calls.clear();
        item->sceneVisibleChanged(false);
        QCOMPARE(fakes.last->count(QStringLiteral("stop")), stops);
        // Coming back must not resume playback. These items have no autoplay set, so no play call
        // may appear.
        item->sceneVisibleChanged(true);
        QCOMPARE(fakes.last->count(QStringLiteral("play")), 0);
    }

    // A copy looks and plays like its source; the audio copy knows the
    // length without measuring the file.
    void copies_data()
    {
        QTest::addColumn<bool>("video");
        QTest::newRow("audio") << false;
        QTest::newRow("video") << true;
    }

    void copies()
    {
        QFETCH(bool, video);
        LmFakePlayers fakes;
        // The file is written into the lesson's resource directory. Its bytes are no real media,
        // which is enough because the fake player never opens it.
        const QString file = res(video ? QStringLiteral("c.mp4") : QStringLiteral("c.mp3"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("media bytes");
        }
        std::unique_ptr<LmGraphicsMediaItem> source;
        if (video) {
            auto v = std::make_unique<LmGraphicsVideoItem>();
            v->setMediaFile(file);
            // The answer brings cover, picture size and length in one go. The resize comes after
            // it, so the 640 x 360 expected of the copy cannot stem from the picture's 1280 x 720.
            fakes.last->answerCapture(QStringLiteral("/tmp/cover.png"), QSize(1280, 720), 7000);
            v->resize(640, 360);
            source = std::move(v);
        } else {
            auto a = std::make_unique<LmGraphicsAudioItem>();
            // The fake answers no capture by itself, so the length is given by hand; the copy has
            // to bring the same 7000 along.
            a->player()->setDuration(7000);
            a->setMediaFile(file);
            a->player()->setExpanded(false);
            a->setMirror(true);
            source = std::move(a);
        }
        source->setPos(30, 40);
        source->setZValue(5);
        source->setTransform(QTransform::fromScale(2, 1));
        source->setLmProperty(30000, 1);
        source->setLmProperty(30001, 4);
        source->setLmProperty(30002, true);
        // The caller owns what deepCopy() returns, so it goes into a smart pointer before any
        // check can leave the function.
        std::unique_ptr<LmItem> copyItem(source->deepCopy());
        auto* copy = dynamic_cast<LmGraphicsMediaItem*>(copyItem.get());
        QVERIFY(copy);
        QVERIFY(copy->uuid() != source->uuid());
        QCOMPARE(copy->fileName(), source->fileName());
        // The comparison above would also hold for two empty names.
        QVERIFY(!copy->fileName().isEmpty());
        QCOMPARE(copy->pos(), QPointF(30, 40));
        QCOMPARE(copy->zValue(), 5.0);
        QCOMPARE(copy->transform(), QTransform::fromScale(2, 1));
        QCOMPARE(copy->getLmPropertys(), source->getLmPropertys());
        if (video) {
            auto* v = static_cast<LmGraphicsVideoItem*>(copy);
            QCOMPARE(v->player()->coverImage(), QStringLiteral("/tmp/cover.png"));
            QCOMPARE(v->player()->duration(), qint64(7000));
            QCOMPARE(v->size(), QSizeF(640, 360));
            QCOMPARE(v->player()->playType(), 1);
        } else {
            auto* a = static_cast<LmGraphicsAudioItem*>(copy);
            QVERIFY(!a->player()->isExpanded());
            QCOMPARE(a->player()->duration(), qint64(7000));
            // The copy's player is the newest, so last points at it and not at the source's. The
            // prefix has no space here, which rules out both kinds of capture.
            QCOMPARE(fakes.last->count(QStringLiteral("capture")), 0);
            QVERIFY(a->mirror());
            QCOMPARE(a->player()->autoPlay(), true);
        }
    }

    // Effects start and stop a video, never a sound.
    void effects_data()
    {
        // The start of the one call expected, as "play" is followed by a file name; empty means no
        // call at all.
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<QString>("call");
        QTest::newRow("video, first") << true << true << false << "stop";
        QTest::newRow("video, then with autoplay") << true << false << true << "play";
        QTest::newRow("video, then without autoplay") << true << false << false << "";
        QTest::newRow("audio, first") << false << true << true << "";
        QTest::newRow("audio, then with autoplay") << false << false << true << "";
    }

    void effects()
    {
        QFETCH(bool, video);
        QFETCH(bool, first);
        QFETCH(bool, autoPlay);
        QFETCH(QString, call);
        LmFakePlayers fakes;
        std::unique_ptr<LmGraphicsMediaItem> item;
        if (video)
            item = std::make_unique<LmGraphicsVideoItem>();
        else
            item = std::make_unique<LmGraphicsAudioItem>();
        // Set before the record is cleared, so a call caused by the property itself is not taken
        // for one of the effect.
        item->setLmProperty(30002, autoPlay);
        fakes.last->calls.clear();
        item->animationStateChange(first, false);
        // The number is checked as well as the text, so a stop followed by a play would fail.
        QCOMPARE(fakes.last->calls.size(), call.isEmpty() ? 0 : 1);
        if (!call.isEmpty())
            QVERIFY(fakes.last->calls.first().startsWith(call));
    }
};

QTEST_MAIN(tst_AvItems)
#include "tst_avitems.moc"
