// Question items saved with the lesson: a page with a question whose answer
// is shown is written as a lesson file and opened again; the item comes
// back with its three pictures from the new document's resources, its
// height, its state and its identity.

#include "LmQuestionBankCore.h"
#include "LmQuestionBankItem.h"

#include "LmCoreInterface.h"
#include "LmDelegateButton.h"
#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmImportImpl.h"
#include "LmMainController.h"

#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// What the question bank plug-in does for pages: one question core per page.
class QuestionCores : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    // The new core is handed the scene and no pointer to it is kept here, so this class has no way
    // to reach or delete it later; that is why removeScene has nothing to do.
    void addScene(LmCoreGraphicsScene* scene) override
    {
        auto* core = new LmQuestionBankCore(scene);
        core->currentSceneChanged(scene);
    }
    void removeScene(LmCoreGraphicsScene*) override {}
    bool initInterface() override { return true; }
};

// The type() comparison is what makes the unchecked static_cast valid, so it has to come first.
// The order of the result does not matter here, as the caller expects exactly one item.
QList<LmQuestionBankItem*> questionsOf(QGraphicsScene* scene)
{
    QList<LmQuestionBankItem*> list;
    for (QGraphicsItem* item : scene->items())
        if (item->type() == LmQuestionBankItem::Type)
            list << static_cast<LmQuestionBankItem*>(item);
    return list;
}
} // namespace

class tst_QuestionLesson : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Registered by address in initTestCase. As a member it is still alive when cleanupTestCase
    // takes the board down.
    QuestionCores m_cores;
    LmGraphicsView* m_view = nullptr;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_view = LmDocFixture::board();
        // Registered before newDocument, so the interface is already in place when the page is
        // created.
        LmMainController::getInstance()->addCoreInterface(&m_cores);
        LmDocFixture::newDocument(1);
    }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    void savedAndOpened()
    {
        LmGraphicsScene* page = m_view->sceneList().value(0);
        QVERIFY(page);
        QVector<QImage> pictures;
        // Each picture has its own height and colour, so a swapped or repeated picture shows up in
        // the checks at the end.
        for (const auto& [height, colour] : {std::pair<int, const char*>{300, "#1565c0"}, {200, "#2e7d32"},
                                             {100, "#ef6c00"}}) {
            QImage p(1024, height, QImage::Format_RGB32);
            p.fill(QColor(colour));
            pictures << p;
        }
        auto* item = new LmQuestionBankItem;
        QVERIFY(item->setQuestionImages(pictures));
        item->setPos(-512, -200);
        page->addItem(item);
        // The signal is emitted directly, without a mouse event. The answer need not be shown at
        // once, so the next line runs the event loop for up to five seconds until it is.
        emit item->answerButton()->clicked(true);
        QTRY_VERIFY_WITH_TIMEOUT(item->isAnswerShown(), 5000);
        // Names and identity are copied out before the lesson is opened, so the later checks do
        // not have to touch item again.
        const QStringList resources = item->getResourceList();
        const QUuid uuid = item->uuid();

        LmExportLmba writer;
        const QString lesson = m_dir.filePath(QStringLiteral("question.lmba"));
        QVERIFY(writer.exportFile(lesson));
        const QStringList entries = LmDocFixture::entryNames(lesson);
        for (const QString& name : resources)
            QVERIFY2(entries.contains(QStringLiteral("res/") + name), qPrintable(name));

        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        // The page is fetched from the view again, because the earlier pointer belongs to the
        // document that was open before the import.
        LmGraphicsScene* reopened = m_view->sceneList().value(0);
        QVERIFY(reopened);
        const QList<LmQuestionBankItem*> after = questionsOf(reopened);
        QCOMPARE(after.size(), 1);
        LmQuestionBankItem* back = after.first();
        QCOMPARE(back->uuid(), uuid);
        QCOMPARE(back->pos(), QPointF(-512, -200));
        // The pictures add up to 300 + 200 + 100 = 600, less than the item's 676, so this check
        // and the one on the picture heights cover different things.
        QCOMPARE(back->itemHeight(), 676);
        QVERIFY(back->isAnswerShown());
        QCOMPARE(back->pictureHeights(), (QList<int>{300, 200, 100}));
        QCOMPARE(back->pictures().size(), 3);
        // Index 2 is the 100 high picture, so its colour also proves the order. The comparison is
        // exact and relies on the colour being stored without loss.
        QCOMPARE(back->pictures().at(2).pixelColor(10, 10), QColor("#ef6c00"));
        QCOMPARE(back->answerButton()->fileName(), QStringLiteral(":/LmQuestionBank/res/icon/icon_hide_answer.svg"));
    }
};

QTEST_MAIN(tst_QuestionLesson)
#include "tst_questionlesson.moc"
