// The material plug-in in the preparation window: Insert ▸ 素材 puts the
// chosen picture, video or audio on the page, and the property panel shows
// the picture and audio/video pages ("图片", "音视频") that edit them.

#include "LmAudioAndVideoPropertyForm.h"
#include "LmAudioAndVideoPropertyUI.h"
#include "LmFakePlayer.h"
#include "LmGraphicsImageItem.h"
#include "LmGraphicsVideoItem.h"
#include "LmMaterialImpl.h"
#include "LmMaterialTestKit.h"
#include "LmPicturePropertyForm.h"
#include "LmPicturePropertyUI.h"
#include "LmReviewShot.h"

#include "LmDocFixture.h"

#include "LmDialogHelper.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Answers every open-file request with whatever path the test last stored in answer, ignoring
// parent, caption, folder and filter. No real dialog opens, so the insert runs straight through
// without blocking.
class LmAnswerFile : public LmDialogProvider
{
public:
    QString answer;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return answer; }
};

} // namespace

// The slots share one window, one board and one document, and Qt Test runs them in declaration
// order between initTestCase and cleanupTestCase. What one test leaves on the page is still there
// for the next, so the editing tests clear the undo stack before counting commands.
class tst_MaterialPrepare : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_files;
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    LmMaterialImpl* m_impl = nullptr;
    LmAnswerFile m_answers;

    QUndoStack* stack() const { return m_view->undoStack(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }

    // Finds the entry by exact displayed text, which ties it to the language installed in
    // initTestCase. Returns null when no action matches; entryPoints checks for that before the
    // later tests trigger the entry.
    QAction* insertEntry() const
    {
        for (QAction* action : c->prepareMainWidget()->insertMenu()->actions()) {
            if (action->text() == QStringLiteral("素材"))
                return action;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        c = LmMainController::getInstance();
        c->prepareMainWidget()->resize(1280, 800);
        c->prepareMainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
        m_impl = new LmMaterialImpl(nullptr);
        // The Chinese translator goes in before the interface is initialised and registered,
        // because the tests look up the menu entry and page titles by their Chinese text.
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        LmDialogHelper::setProvider(&m_answers);
        LmDocFixture::newDocument(2);
        m_view->setActiveScene(0);
    }

    void cleanupTestCase()
    {
        // The provider is a member of this object, so its pointer is withdrawn before the member
        // is destroyed. The plug-in was handed to the controller as a raw pointer and is deleted
        // here only after the fixture is torn down.
        LmDialogHelper::setProvider(nullptr);
        LmDocFixture::tearDown();
        delete m_impl;
    }

    // The entry and the two pages, in Chinese.
    void entryPoints()
    {
        QVERIFY(insertEntry());
        QCOMPARE(m_view->propertyWidgetTitle(16), QStringLiteral("音视频"));
        QCOMPARE(m_view->propertyWidgetTitle(8), QStringLiteral("图片"));
        // Compares pointers, so the registered page must be the plug-in's own object and not
        // merely one with the same title. The cast gives both sides of QCOMPARE one type.
        QCOMPARE(m_view->propertyWidget(16), static_cast<LmPropertyBase*>(m_impl->audioVideoPage()));
        QCOMPARE(m_view->propertyWidget(8), static_cast<LmPropertyBase*>(m_impl->picturePage()));
    }

    // Insert ▸ 素材 with a picture; the picture page edits it.
    void insertAndEditPicture()
    {
        // The upper-case suffix also makes the insert recognise a picture whatever the case of its
        // extension.
        const QString file = m_files.filePath(QStringLiteral("photo.PNG"));
        QVERIFY(LmMaterialFiles::writePicture(file, QSize(80, 60)));
        m_answers.answer = file;
        // From an empty stack the insert becomes command 0 and the ellipse click command 1, which
        // is the index read below.
        stack()->clear();
        insertEntry()->trigger();
        QCOMPARE(stack()->count(), 1);
        QList<QGraphicsItem*> selected = page()->selectedItems();
        QCOMPARE(selected.size(), 1);
        auto* picture = dynamic_cast<LmGraphicsImageItem*>(selected.first());
        QVERIFY(picture);
        LmPicturePropertyUI* panel = m_impl->picturePage();
        QCOMPARE(panel->propertyItems(), selected);
        QCOMPARE(c->prepareMainWidget()->currentPropertyId(), 8);
        const int before = picture->getLmProperty(20000).toInt();
        QTest::mouseClick(panel->form()->btnEllipse, Qt::LeftButton);
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(stack()->command(1)->text(), QLatin1String(LmPicturePropertyUI::TypeKey));
        QCOMPARE(picture->getLmProperty(20000).toInt(), 2);
        QVERIFY(lmReviewShot(c->prepareMainWidget(), QStringLiteral("prepare-picture-page")));
        // Undo must reach both sides: the item gets back the value saved in before, and the panel
        // button loses its check mark.
        stack()->undo();
        QCOMPARE(picture->getLmProperty(20000).toInt(), before);
        QVERIFY(!panel->form()->btnEllipse->isChecked());
    }

    // Insert ▸ 素材 with a video: placed once it shows its cover; the audio
    // and video page edits it.
    void insertAndEditVideo()
    {
        // Must exist before the insert is triggered, so that the player it creates is a fake the
        // test can reach through last.
        LmFakePlayers fakes;
        const QString file = m_files.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(LmMaterialFiles::writeBytes(file, QByteArray(4096, 'v')));
        m_answers.answer = file;
        stack()->clear();
        // The picture from the preceding test is still on the page; dropping the selection ensures
        // it isn't counted with the video.
        page()->clearSelection();
        insertEntry()->trigger();
        QVERIFY(fakes.last);
        // Runs the event loop until the capture request arrives. The file holds only filler bytes,
        // so the cover result is supplied by hand, and the insert command must be on the stack as
        // soon as that answer returns.
        QTRY_COMPARE(fakes.last->count(QStringLiteral("captureByFFmpeg")), 1);
        fakes.last->answerCapture(QString(), QSize(640, 360), 3000);
        QCOMPARE(stack()->count(), 1);
        const QList<QGraphicsItem*> selected = page()->selectedItems();
        QCOMPARE(selected.size(), 1);
        auto* video = dynamic_cast<LmGraphicsVideoItem*>(selected.first());
        QVERIFY(video);
        LmAudioAndVideoPropertyUI* panel = m_impl->audioVideoPage();
        QCOMPARE(panel->propertyItems(), selected);
        QCOMPARE(c->prepareMainWidget()->currentPropertyId(), 16);
        QTest::mouseClick(panel->form()->btnLoopPlayBack, Qt::LeftButton);
        QCOMPARE(video->getLmProperty(30000).toInt(), 1);
        panel->form()->chkAutopaly->click();
        QCOMPARE(video->getLmProperty(30002).toBool(), true);
        // One command each for the insert, the loop button and the autoplay box: 1 + 1 + 1 = 3.
        QCOMPARE(stack()->count(), 3);
        QVERIFY(lmReviewShot(c->prepareMainWidget(), QStringLiteral("prepare-video-page")));
    }
};

QTEST_MAIN(tst_MaterialPrepare)
#include "tst_materialprepare.moc"
