// The material plug-in on the classroom board and the real event bus:
// pictures other plug-ins ask for (the split screen's real export among
// them), the material button, files sorted by suffix, large videos,
// autoplay on entering a page and the remote stop.

#include "LmFakePlayer.h"
#include "LmGraphicsAudioItem.h"
#include "LmGraphicsImageItem.h"
#include "LmGraphicsVideoItem.h"
#include "LmMaterialImpl.h"
#include "LmMaterialTestKit.h"

#include "LmSplitImpl.h"
#include "LmSplitOneWidget.h"
#include "LmSplitWidget.h"

#include "LmDocFixture.h"
#include "LmTestEventBus.h"

#include "LmBoardTool.h"
#include "LmDialogHelper.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmNavigatorWidget.h"
#include "LmToolAction.h"

#include <QBuffer>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Answers the open-file dialog.
class LmAnswerFile : public LmDialogProvider
{
public:
    QString answer;
    int asked = 0;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

const QSize kScreen(1920, 1080);

// Whether the later picture covers any part of the earlier one.
bool covers(const QRectF& earlier, const QRectF& later)
{
    const QRectF common = earlier.intersected(later);
    return common.width() > 1 && common.height() > 1;
}

} // namespace

class tst_MaterialPlugin : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_storage;
    QTemporaryDir m_files;
    ctkPluginContext* m_context = nullptr;
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    LmMaterialImpl* m_impl = nullptr;
    LmMainController::HookId m_inserter = 0;

    QUndoStack* stack() const { return m_view->undoStack(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }

    QString picture(const QString& name, const QSize& size = QSize(64, 48))
    {
        const QString path = m_files.filePath(name);
        if (!QFile::exists(path))
            LmMaterialFiles::writePicture(path, size);
        return path;
    }

    // A file of bytes bytes that takes no room on the disk.
    QString sparse(const QString& name, qint64 bytes)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(bytes))
            return QString();
        return path;
    }

    template <class T>
    QList<T*> itemsOf(LmGraphicsScene* scene) const
    {
        QList<T*> found;
        for (QGraphicsItem* item : scene->items(Qt::AscendingOrder)) {
            if (auto* t = dynamic_cast<T*>(item))
                found << t;
        }
        return found;
    }

    void post(const QString& topic, const QString& title, const QVariant& content,
              const QVariantMap& extra = QVariantMap())
    {
        QVERIFY(lmPostEvent(m_context, topic, title, content, QStringLiteral("test"), extra));
    }

    // Lets the event bus deliver and the queued work run.
    static void settle() { QTest::qWait(150); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_storage.isValid() && m_files.isValid());
        m_context = lmStartEventBus(m_storage.path());
        QVERIFY(m_context);
        m_view = LmDocFixture::board(nullptr, LmScenarioClassing);
        QVERIFY(m_view);
        c = LmMainController::getInstance();
        c->mainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->mainWidget()));
        m_impl = new LmMaterialImpl(m_context);
        m_impl->setScreenSize([] { return kScreen; });
        lmRegisterEventHandler(m_context, m_impl, LmMaterialImpl::pluginEventTopics());
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        // Resources keep their names; the large videos are not copied.
        m_inserter = c->addResourceInserter([this](const QString& file, LmMainController::ResourceDone done) {
            const QString name = QFileInfo(file).fileName();
            const QString target = c->getResourceDirPath() + QLatin1Char('/') + name;
            QDir().mkpath(c->getResourceDirPath());
            if (QFileInfo(file).size() < 1024 * 1024) {
                QFile::remove(target);
                QFile::copy(file, target);
            }
            done(file, name);
        });
    }

    void init()
    {
        LmDocFixture::newDocument(3);
        m_view->setActiveScene(0);
        stack()->clear();
        c->setScenarioType(LmScenarioClassing);
    }

    void cleanup()
    {
        LmDialogHelper::setProvider(nullptr);
        LmDialogHelper::setAnswerProvider({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        c->removeResourceInserter(m_inserter);
        ctkPluginFrameworkLauncher::stop();
        LmDocFixture::tearDown();
        delete m_impl;
    }

    // Before the lesson's animations are ready nothing plays; the opened
    // lesson counts as ready while no animation plug-in is installed.
    void autoplayWaitsForTheLessonToLoad()
    {
        QVERIFY(!m_impl->isImportComplete());
        auto* item = new LmTestMediaItem;
        item->setLmProperty(30002, true);
        m_view->sceneAt(1)->addItem(item);
        m_view->setActiveScene(1);
        QVERIFY(!item->playing);
        c->documentOpenFinished();
        QVERIFY(m_impl->isImportComplete());
        QVERIFY(item->playing);
    }

    // Of the auto-playing items of the page entered, the topmost that no
    // effect controls starts; nothing starts while preparing.
    void autoplayOnEnteringAPage_data()
    {
        QTest::addColumn<bool>("controlUpper");
        QTest::addColumn<bool>("prepare");
        QTest::addColumn<bool>("upperPlays");
        QTest::addColumn<bool>("lowerPlays");
        QTest::newRow("upper starts") << false << false << true << false;
        QTest::newRow("controlled upper skipped") << true << false << false << true;
        QTest::newRow("preparation") << false << true << false << false;
    }

    void autoplayOnEnteringAPage()
    {
        QFETCH(bool, controlUpper);
        QFETCH(bool, prepare);
        QFETCH(bool, upperPlays);
        QFETCH(bool, lowerPlays);
        QVERIFY(m_impl->isImportComplete());
        LmGraphicsScene* target = m_view->sceneAt(2);
        auto* lower = new LmTestMediaItem;
        auto* upper = new LmTestMediaItem;
        for (LmTestMediaItem* item : {lower, upper}) {
            item->setUuid(QUuid::createUuid());
            item->setLmProperty(30002, true);
            target->addItem(item);
        }
        lower->setZValue(1);
        upper->setZValue(2);
        QHash<LmCoreGraphicsScene*, QStringList> controlled;
        if (controlUpper)
            controlled.insert(target, {upper->uuid().toString(QUuid::WithoutBraces)});
        c->setAnimationCtrlItems(controlled);
        if (prepare)
            c->setScenarioType(LmScenarioPrepare);
        m_view->setActiveScene(2);
        c->setScenarioType(LmScenarioClassing);
        c->setAnimationCtrlItems({});
        QCOMPARE(upper->playing, upperPlays);
        QCOMPARE(lower->playing, lowerPlays);
    }

    // "addImg" without a type: centred on the origin, selected, one step.
    void addImgCentred()
    {
        post(LmBus::Topic::ViewAddImage, LmBus::Title::AddImage, picture("centre.png"));
        QTRY_COMPARE(stack()->count(), 1);
        const auto pictures = itemsOf<LmGraphicsImageItem>(page());
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first()->size(), QSizeF(512, 384));
        QCOMPARE(pictures.first()->pos(), QPointF(-256, -192));
        QVERIFY(pictures.first()->isSelected());
    }

    // The size keys: both or none; an unreadable picture adds nothing.
    void addImgSizes_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("imgWidth alone") << QVariantMap{{"imgWidth", 200}} << true << QSizeF(512, 384);
        QTest::newRow("imgHeight alone") << QVariantMap{{"imgHeight", 200}} << true << QSizeF(512, 384);
        QTest::newRow("both: width and aspect") << QVariantMap{{"imgWidth", 200}, {"imgHeight", 999}} << true
                                                << QSizeF(200, 150);
        QTest::newRow("unreadable content") << QVariantMap() << false << QSizeF();
    }

    void addImgSizes()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(bool, readable);
        QFETCH(QSizeF, size);
        QString file = picture("sized.png");
        if (!readable) {
            file = m_files.filePath(QStringLiteral("broken.png"));
            QVERIFY(LmMaterialFiles::writeBytes(file, QByteArray("\x89PNG\r\n\x1a\n garbage", 17)));
        }
        post(LmBus::Topic::ViewAddImage, LmBus::Title::AddImage, file, extra);
        if (!readable) {
            settle();
            QCOMPARE(stack()->count(), 0);
            QVERIFY(itemsOf<LmGraphicsImageItem>(page()).isEmpty());
            return;
        }
        QTRY_COMPARE(stack()->count(), 1);
        QCOMPARE(itemsOf<LmGraphicsImageItem>(page()).first()->size(), size);
    }

    // The split screen's real export of each half lands selected where the
    // half belongs, one undo step each.
    void splitHalvesLand()
    {
        LmSplitImpl split(m_context);
        QVERIFY(split.initInterface());
        split.splitWidget()->resize(1001, 700);
        QCoreApplication::processEvents();
        struct Half
        {
            LmSplitOneWidget* widget;
            QPointF pos;
        };
        const int half = kScreen.width() / 2;
        const Half halves[] = {
            {split.splitWidget()->leftView(), QPointF(-half, -(kScreen.height() / 2))},
            {split.splitWidget()->rightView(), QPointF(m_view->width() / 2 - half, -(kScreen.height() / 2))},
        };
        int steps = 0;
        for (const Half& h : halves) {
            h.widget->exportAction()->click();
            ++steps;
            QTRY_COMPARE(stack()->count(), steps);
            const auto pictures = itemsOf<LmGraphicsImageItem>(page());
            QCOMPARE(pictures.size(), steps);
            LmGraphicsImageItem* placed = pictures.last();
            QVERIFY(placed->isSvg());
            QCOMPARE(placed->pos(), h.pos);
            QVERIFY(placed->isSelected());
        }
    }

    // "addimages": one macro; the pictures cover none of each other.
    void addImagesIsOneStep()
    {
        const QStringList files{picture("a.png"), picture("b.jpg"), picture("c.bmp")};
        post(LmBus::Topic::MaterialAddImages, QStringLiteral("addimages"), QVariant(),
             {{LmBus::Key::Files, files}});
        QTRY_COMPARE(stack()->count(), 1);
        QCOMPARE(stack()->command(0)->text(), QStringLiteral("MaterialAddImages"));
        QCOMPARE(stack()->command(0)->childCount(), 3);
        const auto pictures = itemsOf<LmGraphicsImageItem>(page());
        QCOMPARE(pictures.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(pictures.at(i)->isSelected());
            for (int j = 0; j < i; ++j)
                QVERIFY(!covers(pictures.at(j)->sceneBoundingRect(), pictures.at(i)->sceneBoundingRect()));
        }
        stack()->undo();
        QVERIFY(itemsOf<LmGraphicsImageItem>(page()).isEmpty());
    }

    // Pictures put at the page centre (the subject panels' pictures): each
    // one that would stand on an earlier one moves on by steps of 24 screen
    // pixels until it covers none of them, while the page shown has room.
    void centredPicturesDoNotStack_data()
    {
        QTest::addColumn<QSize>("second");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("same size") << QSize(0, 0) << 1.0;
        QTest::newRow("another size") << QSize(200, 100) << 1.0;
        // The step is 24 pixels on the screen: 48 page units at half size.
        QTest::newRow("board at half size") << QSize(0, 0) << 0.5;
    }
    void centredPicturesDoNotStack()
    {
        QFETCH(QSize, second);
        QFETCH(qreal, zoom);
        const QTransform before = m_view->transform();
        const QSize window = c->mainWidget()->size();
        // Room for three pictures beside each other.
        c->mainWidget()->resize(1800, 1000);
        QCoreApplication::processEvents();
        m_view->setTransform(QTransform::fromScale(zoom, zoom));
        const QString file = picture("centred.png");
        m_impl->addImageItem(file, QSize(0, 0), 0, true);
        m_impl->addImageItem(file, second, 0, true);
        m_impl->addImageItem(file, QSize(0, 0), 0, true);
        const auto pictures = itemsOf<LmGraphicsImageItem>(page());
        QCOMPARE(pictures.size(), 3);
        const QPointF centre = pictures.first()->sceneBoundingRect().center();
        // Whatever the sizes, no picture covers an earlier one: each moved on
        // by whole steps (down the diagonal, or where the diagonal leaves
        // the view, to the nearest free place in view).
        const QRectF shown = LmInsertPlacement::shownArea(page());
        const qreal step = 24 / zoom;
        for (int i = 1; i < 3; ++i) {
            const QRectF mine = pictures.at(i)->sceneBoundingRect();
            const QPointF moved = mine.center() - centre;
            QVERIFY(mine.center() != centre);
            QCOMPARE(moved.x() / step, qreal(qRound(moved.x() / step)));
            QVERIFY(shown.contains(mine));
            for (int j = 0; j < i; ++j)
                QVERIFY(!covers(pictures.at(j)->sceneBoundingRect(), mine));
        }
        // Only the newest is selected: a drag moves it alone.
        QVERIFY(pictures.last()->isSelected());
        QVERIFY(!pictures.first()->isSelected());
        while (stack()->canUndo())
            stack()->undo();
        QVERIFY(itemsOf<LmGraphicsImageItem>(page()).isEmpty());
        m_view->setTransform(before);
        c->mainWidget()->resize(window);
        QCoreApplication::processEvents();
    }

    // A picture larger than the part of the page shown (a tall table of a
    // subject pack, a large photograph) is made smaller to fit it, its shape
    // kept; a small one takes the default width of 512. Centred and at the
    // running position.
    void largePicturesFitTheShownPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("heightShare");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("shrinks");
        QTest::newRow("tall picture, centred") << "tall.svg" << 2.0 << true << true;
        QTest::newRow("wide picture, at the running position") << "wide.png" << 0.5 << false << true;
        QTest::newRow("small picture") << "small.png" << 0.1 << true << false;
    }
    void largePicturesFitTheShownPage()
    {
        QFETCH(QString, name);
        QFETCH(qreal, heightShare);
        QFETCH(bool, centred);
        QFETCH(bool, shrinks);
        const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
        const QSize natural = name.startsWith(QLatin1String("wide"))
                                  ? QSize(int(shown.width() * 1.5), int(shown.height() * heightShare))
                                  : QSize(int(shown.height() * heightShare * 0.7), int(shown.height() * heightShare));
        const QString file = m_files.filePath(name);
        if (name.endsWith(QLatin1String(".svg"))) {
            QFile svg(file);
            QVERIFY(svg.open(QIODevice::WriteOnly));
            svg.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                                     "viewBox=\"0 0 %1 %2\"><rect width=\"%1\" height=\"%2\" fill=\"#3366cc\"/></svg>")
                          .arg(natural.width())
                          .arg(natural.height())
                          .toUtf8());
        } else {
            LmMaterialFiles::writePicture(file, natural);
        }
        m_impl->addImageItem(file, centred ? QSize(0, 0) : natural, 0, centred);
        const auto pictures = itemsOf<LmGraphicsImageItem>(page());
        QCOMPARE(pictures.size(), 1);
        const QRectF placed = pictures.first()->sceneBoundingRect();
        if (!shrinks) {
            // The default width of a picture, its shape kept.
            QCOMPARE(pictures.first()->size().width(), 512.0);
            QVERIFY(qAbs(pictures.first()->size().height() - 512.0 * natural.height() / natural.width()) < 1);
        } else {
            QVERIFY(placed.width() <= shown.width() * 0.9 + 1);
            QVERIFY(placed.height() <= shown.height() * 0.9 + 1);
            QVERIFY(qAbs(placed.width() / placed.height() - qreal(natural.width()) / natural.height()) < 0.01);
        }
        QVERIFY2(shown.contains(placed), qPrintable(QStringLiteral("%1 in %2").arg(
                                             QString::number(placed.bottom()), QString::number(shown.bottom()))));
        while (stack()->canUndo())
            stack()->undo();
    }

    // The running position starts again once a picture would leave the
    // visible page.
    void runningPositionWraps()
    {
        const QPoint start = m_impl->startPosition();
        const QRectF visible = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
        QVERIFY(visible.contains(QPointF(start)));
        const QString file = picture("run.png");
        QPoint previous;
        int wraps = 0;
        for (int i = 0; i < 80 && wraps < 2; ++i) {
            // The running position the picture is put at (it moves on by
            // 20, 20 after each picture, and starts again where the next
            // picture would leave the visible page).
            m_impl->addImageItem(file);
            const QPoint running = m_impl->nextPosition() - QPoint(20, 20);
            if (i > 0 && running != previous + QPoint(20, 20)) {
                QCOMPARE(running, start);
                QVERIFY(!visible.contains(QRectF(previous + QPoint(20, 20), itemsOf<LmGraphicsImageItem>(page()).last()->size())));
                ++wraps;
            }
            const LmGraphicsImageItem* added = itemsOf<LmGraphicsImageItem>(page()).last();
            QVERIFY2(i == 0 || visible.contains(QRectF(running, added->size())),
                     qPrintable(QStringLiteral("%1,%2 %3x%4").arg(running.x()).arg(running.y())
                                    .arg(added->size().width()).arg(added->size().height())));
            // The picture stands there, or further down its diagonal where an
            // earlier one stood, or, with nothing free along it in view, in
            // view where no earlier picture has its corner.
            const QPointF on = added->pos() - QPointF(running);
            const bool diagonal = on.x() >= 0 && qFuzzyCompare(on.x() + 1, on.y() + 1);
            bool cornerFree = visible.contains(added->sceneBoundingRect());
            for (const LmGraphicsImageItem* earlier : itemsOf<LmGraphicsImageItem>(page()))
                cornerFree = cornerFree && (earlier == added || earlier->pos() != added->pos());
            QVERIFY2(diagonal || cornerFree, qPrintable(QStringLiteral("%1,%2").arg(on.x()).arg(on.y())));
            previous = running;
        }
        QCOMPARE(wraps, 2);
    }

    // Pasted files: only pictures are taken, the others are named.
    void pasteFilesTakesPictures()
    {
        c->showToast(QString());
        int started = 0;
        m_impl->setDetachedStarter([&started](const QString&, const QStringList&) {
            ++started;
            return true;
        });
        c->setScenarioType(LmScenarioPrepare);
        const QString lesson = m_files.filePath(QStringLiteral("lesson.lmba"));
        QVERIFY(LmMaterialFiles::writeBytes(lesson, "not a lesson"));
        post(LmBus::Topic::Controller, LmBus::Title::PasteFiles, QVariant(),
             {{LmBus::Key::Files, QStringList{lesson, picture("pasted.png")}}});
        QTRY_COMPARE(stack()->count(), 1);
        settle();
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(itemsOf<LmGraphicsImageItem>(page()).size(), 1);
        QCOMPARE(started, 0);
        QVERIFY2(c->lastToastText().contains(QStringLiteral("lesson.lmba")), qPrintable(c->lastToastText()));
        const QString gif = m_files.filePath(QStringLiteral("pasted.gif"));
        QVERIFY(LmMaterialFiles::writeBytes(gif, "GIF89a"));
        post(LmBus::Topic::Controller, LmBus::Title::PasteFiles, QVariant(), {{LmBus::Key::Files, QStringList{gif}}});
        QTRY_VERIFY(c->lastToastText().contains(QStringLiteral("pasted.gif")));
        QCOMPARE(itemsOf<LmGraphicsImageItem>(page()).size(), 1);
        m_impl->setDetachedStarter({});
    }

    // A picture pasted from the clipboard lands on the page the board
    // shows, also when pages were added after it (a lesson's pages are
    // added without being shown); without a page the teacher is told.
    void pastedPictureGoesOnShownPage()
    {
        LmGraphicsScene* shown = page();
        LmGraphicsScene* added = m_view->addImportScene();
        QVERIFY(added && added != shown);
        if (!c->getContext())
            c->setContext(m_context);
        QByteArray png;
        {
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            QImage picture(800, 600, QImage::Format_RGB32);
            picture.fill(Qt::darkMagenta);
            QVERIFY(picture.save(&out, "PNG"));
        }
        auto* mime = new QMimeData;
        mime->setData(QStringLiteral("image/png"), png);
        QApplication::clipboard()->setMimeData(mime);
        QVERIFY(c->requestPaste());
        QTRY_COMPARE_WITH_TIMEOUT(itemsOf<LmGraphicsImageItem>(shown).size(), 1, 5000);
        QCOMPARE(itemsOf<LmGraphicsImageItem>(added).size(), 0);
        QCOMPARE(stack()->count(), 1);

        m_view->clearScenes(false, true);
        c->showToast(QString());
        post(LmBus::Topic::Controller, LmBus::Title::PasteFiles, QVariant(),
             {{LmBus::Key::Files, QStringList{picture("nowhere.png")}}});
        QTRY_VERIFY(c->lastToastText().contains(QStringLiteral("nowhere.png")));
        QApplication::clipboard()->clear();
    }

    void suffixes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::newRow("PHOTO.JPG") << "/x/PHOTO.JPG" << "picture";
        QTest::newRow("drawing.Svg") << "drawing.Svg" << "picture";
        QTest::newRow("form.rm") << "form.rm" << "video";
        QTest::newRow("clip.MKV") << "clip.MKV" << "video";
        QTest::newRow("x.wrm") << "x.wrm" << "";
        QTest::newRow("song.Mp3") << "song.Mp3" << "audio";
        QTest::newRow("xmp3") << "xmp3" << "";
        QTest::newRow("notes.LMBA") << "notes.LMBA" << "lesson";
        QTest::newRow("dir.png/file") << "dir.png/file" << "";
    }

    void suffixes()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QCOMPARE(LmMaterialImpl::isPictureFile(file), kind == QLatin1String("picture"));
        QCOMPARE(LmMaterialImpl::isVideoFile(file), kind == QLatin1String("video"));
        QCOMPARE(LmMaterialImpl::isAudioFile(file), kind == QLatin1String("audio"));
        QCOMPARE(LmMaterialImpl::isLessonFile(file), kind == QLatin1String("lesson"));
    }

    // Large videos: up to 200 MiB inserted as they are; above it the teacher
    // is asked; above 1 GiB optimised without asking. The optimised copy
    // leaves once it is in the lesson.
    void largeVideos_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("optimised");
        QTest::newRow("200 MiB") << qint64(209715200) << 1 << false << false;
        QTest::newRow("one byte more, yes") << qint64(209715201) << 1 << true << true;
        QTest::newRow("one byte more, no") << qint64(209715201) << 0 << true << false;
        QTest::newRow("1 GiB asks") << qint64(1073741824) << 1 << true << true;
        QTest::newRow("one byte more than 1 GiB") << qint64(1073741825) << 0 << false << true;
    }

    void largeVideos()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, optimised);
        LmFakePlayers fakes;
        const QString video = sparse(QStringLiteral("big.mp4"), bytes);
        QVERIFY(!video.isEmpty());
        int questions = 0;
        LmDialogHelper::setAnswerProvider([&questions, answer](QDialog*) {
            ++questions;
            return answer;
        });
        QStringList optimisedSources;
        const QString copy = m_files.filePath(QStringLiteral("optimised.mp4"));
        m_impl->setOptimiser([&optimisedSources, copy](const QString& source) {
            optimisedSources << source;
            LmMaterialFiles::writeBytes(copy, "small");
            return copy;
        });
        QSignalSpy placed(m_impl, &LmMaterialImpl::sigVideoPlaced);
        m_impl->parseFile(video);
        QCOMPARE(questions, asked ? 1 : 0);
        QCOMPARE(optimisedSources, optimised ? QStringList{video} : QStringList());
        QVERIFY(fakes.last);
        QTRY_VERIFY(fakes.last->count(QStringLiteral("captureByFFmpeg")) == 1);
        const QString used = optimised ? QStringLiteral("optimised.mp4") : QStringLiteral("big.mp4");
        QVERIFY2(fakes.last->calls.filter(QStringLiteral("captureByFFmpeg")).first().contains(used),
                 qPrintable(fakes.last->calls.join(',')));
        QCOMPARE(stack()->count(), 0);
        fakes.last->answerCapture(QString(), QSize(1280, 720), 5000);
        QCOMPARE(placed.count(), 1);
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(itemsOf<LmGraphicsVideoItem>(page()).size(), 1);
        QVERIFY(itemsOf<LmGraphicsVideoItem>(page()).first()->isSelected());
        QVERIFY(!QFile::exists(copy));
        m_impl->setOptimiser({});
        QFile::remove(video);
    }

    // A video that never shows its cover is given up with a message.
    void videoWithoutCoverIsGivenUp()
    {
        LmFakePlayers fakes;
        m_impl->setLoadTimeLimit(300);
        const QString video = sparse(QStringLiteral("silent.mp4"), 1000);
        QSignalSpy givenUp(m_impl, &LmMaterialImpl::sigVideoGivenUp);
        m_impl->parseFile(video);
        QTRY_COMPARE(givenUp.count(), 1);
        QCOMPARE(stack()->count(), 0);
        QVERIFY(itemsOf<LmGraphicsVideoItem>(page()).isEmpty());
        QVERIFY2(c->lastToastText().contains(QStringLiteral("silent.mp4")), qPrintable(c->lastToastText()));
        m_impl->setLoadTimeLimit(0);
    }

    // An audio file: an audio item at the running position, one step.
    void audioFile()
    {
        LmFakePlayers fakes;
        const QPoint at = m_impl->nextPosition();
        const QString audio = sparse(QStringLiteral("song.MP3"), 100);
        m_impl->parseFile(audio);
        QCOMPARE(stack()->count(), 1);
        const auto items = itemsOf<LmGraphicsAudioItem>(page());
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->pos(), QPointF(at));
        QVERIFY(items.first()->isSelected());
    }

    // A file no plug-in takes is reported; with the documents plug-in
    // listening it is handed on.
    void otherFiles()
    {
        const QString pdf = sparse(QStringLiteral("notes.pdf"), 10);
        m_impl->parseFile(pdf);
        QCOMPARE(c->lastToastText(), QStringLiteral("此文件无法放到白板上：notes.pdf"));
        LmTestEventRecorder documents;
        ctkServiceRegistration r = documents.listen(m_context, QLatin1String(LmBus::Topic::DocumentAddDoc));
        c->showLmToast(QStringLiteral("marker"));
        m_impl->parseFile(pdf);
        QTRY_COMPARE(documents.count(), 1);
        QCOMPARE(documents.events().first().getProperty(QStringLiteral("files")).toStringList(), QStringList{pdf});
        QCOMPARE(c->lastToastText(), QStringLiteral("marker"));
        r.unregister();
        QCOMPARE(stack()->count(), 0);
    }

    // A lesson chosen outside class starts the board on it, unless it is
    // open already; in class an unreadable lesson changes nothing.
    void lessons()
    {
        QList<QStringList> starts;
        m_impl->setDetachedStarter([&starts](const QString& program, const QStringList& args) {
            starts << (QStringList{program} + args);
            return true;
        });
        const QString lesson = m_files.filePath(QStringLiteral("Lesson.LMBA"));
        QVERIFY(LmMaterialFiles::writeBytes(lesson, "not a lesson"));
        c->setScenarioType(LmScenarioPrepare);
        m_impl->parseFile(lesson);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().mid(1), QStringList{lesson});
        QVERIFY(starts.first().first().endsWith(QLatin1Char('/') + qAppName()));
        c->setSettings(QStringLiteral("OpenedLocalDocList"), lesson, QStringLiteral("4711"));
        m_impl->parseFile(lesson);
        QCOMPARE(starts.size(), 1);
        c->removeSettings(QStringLiteral("OpenedLocalDocList"), lesson);
        c->setScenarioType(LmScenarioClassing);
        int tips = 0;
        LmDialogHelper::setAnswerProvider([&tips](QDialog*) {
            ++tips;
            return 0;
        });
        m_impl->parseFile(lesson);
        QCOMPARE(tips, 1);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(m_view->sceneCount(), 3);
        m_impl->setDetachedStarter({});
    }

    // The remote stop reaches every media item on every page.
    void remoteStop_data()
    {
        QTest::addColumn<int>("receiver");
        QTest::addColumn<int>("sender");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("stops");
        QTest::newRow("-10 -9 14") << -10 << -9 << 14 << true;
        QTest::newRow("-10 -9 13") << -10 << -9 << 13 << false;
        QTest::newRow("-9 -10 14") << -9 << -10 << 14 << false;
        QTest::newRow("0 0 0") << 0 << 0 << 0 << false;
    }

    void remoteStop()
    {
        QFETCH(int, receiver);
        QFETCH(int, sender);
        QFETCH(int, command);
        QFETCH(bool, stops);
        QList<LmTestMediaItem*> items;
        for (int i = 0; i < 3; ++i) {
            auto* item = new LmTestMediaItem;
            m_view->sceneAt(i)->addItem(item);
            items << item;
        }
        const QJsonObject message{{"receiver", receiver}, {"sender", sender}, {"command", command},
                                  {"data", QJsonObject()}};
        m_impl->slotRcvMsg(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
        for (LmTestMediaItem* item : items)
            QCOMPARE(item->stops > 0, stops);
        m_impl->slotRcvMsg(QStringLiteral("not json"));
    }

    // The main menu's "Open" and "Close" are the plug-in's, in place of the
    // board's own entries: one of each is shown, and they come back when the
    // plug-in's go. "Open" asks for a lesson; "Close" leaves the board.
    void menuOpenAndClose()
    {
        QAction* open = m_impl->openAction();
        QAction* close = m_impl->closeAction();
        QVERIFY(open && close);
        QCOMPARE(open->text(), QStringLiteral("打开"));
        QCOMPARE(close->text(), QStringLiteral("关闭"));
        QVERIFY(!open->icon().isNull() && !close->icon().isNull());
        QMenu* menu = c->mainWidget()->getBoardTool()->mainMenu();
        auto shown = [menu](const QString& name) {
            QList<QAction*> found;
            for (QAction* a : menu->actions())
                if (a->objectName() == name && a->isVisible())
                    found << a;
            return found;
        };
        QCOMPARE(shown(QStringLiteral("menuOpen")), QList<QAction*>{open});
        QCOMPARE(shown(QStringLiteral("menuExit")), QList<QAction*>{close});
        QCOMPARE(menu->actions().first(), close);

        LmAnswerFile answers;
        answers.answer = m_files.filePath(QStringLiteral("menu.lmba"));
        QVERIFY(LmMaterialFiles::writeBytes(answers.answer, "not a lesson"));
        LmDialogHelper::setProvider(&answers);
        int tips = 0;
        LmDialogHelper::setAnswerProvider([&tips](QDialog*) {
            ++tips;
            return 0;
        });
        open->trigger();
        QCOMPARE(answers.asked, 1);
        QCOMPARE(tips, 1); // the unreadable lesson is refused, the board kept
        QCOMPARE(m_view->sceneCount(), 3);

        QSignalSpy exits(c->mainWidget()->getNavigator(), &LmNavigatorWidget::appExit);
        close->trigger();
        QCOMPARE(exits.count(), 1);

        // Without the plug-in's entries the board's own are shown again.
        QPointer<QAction> builtInOpen;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("menuOpen") && a != open)
                builtInOpen = a;
        QVERIFY(builtInOpen && !builtInOpen->isVisible());
        auto* spare = new QAction(QStringLiteral("Open"), nullptr);
        spare->setObjectName(QStringLiteral("menuOpen"));
        c->mainWidget()->getBoardTool()->addMenuAction(5, spare);
        QVERIFY(!open->isVisible());
        delete spare;
        QVERIFY(open->isVisible());
        QVERIFY(!builtInOpen->isVisible());
    }

    // The "素材" button of the toolbar's tool panel inserts the chosen file.
    void materialButtonEndToEnd()
    {
        LmToolAction* button = m_impl->materialButton();
        QVERIFY(button);
        LmBoardTool* tool = c->mainWidget()->getBoardTool();
        QVERIFY(tool->popupWidgets().contains(button));
        QCOMPARE(button->text(), QStringLiteral("素材"));
        QCOMPARE(button->toolTip(), QStringLiteral("素材"));
        QCOMPARE(button->property("type").toInt(), 7);
        QVERIFY(!button->icon().isNull());
        LmAnswerFile answers;
        answers.answer = picture("chosen.png");
        LmDialogHelper::setProvider(&answers);
        const QPoint at = m_impl->nextPosition();
        tool->showPopupPanel();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(answers.asked, 1);
        QVERIFY(!tool->popupPanel()->isVisible());
        QCOMPARE(stack()->count(), 1);
        const auto pictures = itemsOf<LmGraphicsImageItem>(page());
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first()->pos(), QPointF(at));
        // A cancelled dialog adds nothing.
        answers.answer.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(stack()->count(), 1);
    }
};

QTEST_MAIN(tst_MaterialPlugin)
#include "tst_materialplugin.moc"
