// The question item: its size and button for pictures of known heights, the
// answer shown and hidden again when the short animation ends, pictures
// drawn where they belong, no question without pictures, a hidden page
// reading missing pictures a few times only; the element written and read
// back (a shown answer stays shown), a deep copy with the same identity;
// the page core writing question items topmost first, skipping other
// elements and handing pastes on; pictures of an item closed and open.

#include "LmQuestionBankCore.h"
#include "LmQuestionBankItem.h"

#include "LmDelegateButton.h"
#include "LmGraphicsScene.h"
#include "LmMainController.h"
#include "LmHostileInput.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QStyleOptionGraphicsItem>
#include <QGraphicsRectItem>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// One flat colour per picture, so a single pixel of a render tells which picture was drawn there.
QImage filled(int height, const QColor& colour)
{
    QImage picture(1024, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Question 300 high (blue), resolution 200 (green), answer 100 (orange).
QVector<QImage> question()
{
    // The answer comes last in this list, but the open item draws it above the resolution. Tests
    // that look at pixels and tests that look at pictureHeights() therefore see different orders.
    return {filled(300, QColor("#1565c0")), filled(200, QColor("#2e7d32")), filled(100, QColor("#ef6c00"))};
}

// Calls the item's own paint() only, so its child, the button, is not in the picture. The black
// ground makes spots the item leaves unpainted stand out from its white. The picture is as large
// as the item is now and cuts off whatever is drawn outside it.
QImage render(LmQuestionBankItem& item)
{
    QImage picture(item.boundingRect().size().toSize(), QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return picture;
}
} // namespace

// The tests work on items directly, mostly without a scene, and read single pixels to learn what
// was drawn. The pictures go through the resource folder of one document that all tests share, so
// files written by one test are still there for the next. toggle() is the common way to open or
// close an answer.
class tst_QuestionItem : public QObject
{
    Q_OBJECT
private:
    // The document's folder on disk; it is deleted with the test object, after the last test.
    QTemporaryDir m_document;

    // Emits the button's signal directly, so no scene, view or mouse is needed. It then waits for
    // the animation, since the height reaches its final value only at the end.
    static void toggle(LmQuestionBankItem& item)
    {
        emit item.answerButton()->clicked(true);
        QTRY_COMPARE_WITH_TIMEOUT(item.animation()->state(), QAbstractAnimation::Stopped, 5000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_document.isValid());
        // Gives the controller a document, and with it the resource folder where the items'
        // pictures are looked up. It has to come before the first item is filled.
        LmMainController::getInstance()->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), m_document.path());
    }

    void cleanupTestCase() { delete LmMainController::getInstance(); }

    void showAndHide()
    {
        LmQuestionBankItem item;
        QVERIFY(item.setQuestionImages(question()));
        // 364 is the question's 300 and a row of 64 for the button: 12 above, 40 for the button,
        // 12 below.
        QCOMPARE(item.boundingRect(), QRectF(0, 0, 1024, 364));
        // Centred: (1024 - 100) / 2 = 462 from the left; 300 + 12 = 312 from the top.
        QCOMPARE(item.answerButton()->mapRectToParent(item.answerButton()->boundingRect()), QRectF(462, 312, 100, 40));
        QCOMPARE(item.answerButton()->fileName(), QStringLiteral(":/LmQuestionBank/res/icon/icon_show_answer.svg"));
        QImage closed = render(item);
        QCOMPARE(closed.pixelColor(512, 150), QColor("#1565c0"));

        toggle(item);
        // 364 closed, 100 for the answer, 200 for the resolution and 12 more make 676.
        QCOMPARE(item.itemHeight(), 676);
        QVERIFY(item.isAnswerShown());
        QVERIFY(item.isAnswerClicked());
        QCOMPARE(item.answerButton()->fileName(), QStringLiteral(":/LmQuestionBank/res/icon/icon_hide_answer.svg"));
        const QImage open = render(item);
        // The answer starts where the closed item ended, at 364, so row 380 lies in it; rows 480
        // and 660 lie in the resolution.
        QCOMPARE(open.pixelColor(512, 380), QColor("#ef6c00"));
        QCOMPARE(open.pixelColor(512, 480), QColor("#2e7d32"));
        QCOMPARE(open.pixelColor(512, 660), QColor("#2e7d32"));

        toggle(item);
        QCOMPARE(item.itemHeight(), 364);
        QVERIFY(!item.isAnswerShown());
        // This spot lies in the button's row, where the item paints its white ground; the button
        // itself is not drawn by render().
        QCOMPARE(render(item).pixelColor(512, 340), QColor(Qt::white));
    }

    // Halfway through hiding the answer, the pictures still drawn stay inside
    // the shrinking item: what lands outside is never repainted away.
    void hidingDrawsInsideTheItem()
    {
        LmQuestionBankItem item;
        QVERIFY(item.setQuestionImages(question()));
        toggle(item);
        // The second click starts the hiding. Pausing and then setting the time puts the item at
        // the same halfway point in every run, however fast the machine is.
        emit item.answerButton()->clicked(true);
        item.animation()->pause();
        item.animation()->setCurrentTime(item.animation()->duration() / 2);
        const int height = item.itemHeight();
        QVERIFY(height > 364 && height < 676);
        // As high as the fully open item and not cut to its present height as in render(), so that
        // anything drawn below the lower edge would show up.
        QImage picture(1024, 676, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        painter.end();
        // Just inside the lower edge the resolution must still be seen; otherwise an item that
        // drew no pictures at all would pass.
        QCOMPARE(picture.pixelColor(512, height - 5), QColor("#2e7d32"));
        for (int y = height + 1; y < 676; y += 7)
            QCOMPARE(picture.pixelColor(512, y), QColor(Qt::black));
        // The animation was only paused; it is ended here before the item goes out of scope.
        item.animation()->stop();
    }

    // Pictures of an item closed and open, its button included.
    void pictures()
    {
        LmGraphicsScene scene;
        scene.setBackgroundBrush(QColor("#222222"));
        // On the heap, as the scene owns the item once it has been added and deletes it.
        auto* item = new LmQuestionBankItem;
        QVERIFY(item->setQuestionImages(question()));
        scene.addItem(item);
        // Each round saves first and toggles afterwards: the first picture shows the closed item,
        // the second the open one. Drawing through the scene brings in the button, and the area is
        // asked for again each time because the height has changed.
        for (const char* name : {"question_closed.png", "question_open.png"}) {
            const QRectF area = item->sceneBoundingRect().adjusted(-20, -20, 20, 20);
            QImage picture(area.size().toSize(), QImage::Format_RGB32);
            QPainter painter(&picture);
            scene.render(&painter, QRectF(picture.rect()), area);
            painter.end();
            QVERIFY(picture.save(pngPath(name)));
            toggle(*item);
        }
    }

    void noQuestion_data()
    {
        QTest::addColumn<QVector<QImage>>("pictures");
        // Three pictures are needed. In the second row the number is right but the first picture
        // is null, and the two good ones must not be kept either.
        QTest::newRow("two pictures") << QVector<QImage>{filled(10, Qt::red), filled(10, Qt::red)};
        QTest::newRow("first does not decode") << QVector<QImage>{QImage(), filled(10, Qt::red), filled(10, Qt::red)};
    }

    void noQuestion()
    {
        QFETCH(QVector<QImage>, pictures);
        LmQuestionBankItem item;
        QVERIFY(!item.setQuestionImages(pictures));
        QVERIFY(item.pictures().isEmpty());
        QCOMPARE(item.itemHeight(), 0);
    }

    // Written and read back: sizes, flags, pictures from the resources.
    void elementRoundTrip()
    {
        LmGraphicsScene scene;
        auto* item = new LmQuestionBankItem;
        QVERIFY(item->setQuestionImages(question()));
        scene.addItem(item);
        // Opened before it is written, so that the flags and the larger height have something to
        // show when read back.
        toggle(*item);
        for (const QString& name : item->picturePaths())
            QVERIFY2(QFileInfo::exists(LmMainController::getInstance()->getResourceDirPath() + "/" + name),
                     qPrintable(name));
        // The list of files the item reports as its own must match the names it writes; both are
        // names inside the resource folder.
        QCOMPARE(item->getResourceList(), item->picturePaths());

        QDomDocument doc;
        QDomElement element = doc.createElement(item->exportName());
        doc.appendChild(element);
        item->exportItemXml(&doc, &element, QString());
        QCOMPARE(element.firstChildElement("isShowAnswer").text(), QStringLiteral("yes"));
        QCOMPARE(element.firstChildElement("answerImgHeight").text(), QStringLiteral("100"));

        LmQuestionBankItem back;
        back.importItemXml(&doc, &element, QString());
        QCOMPARE(back.uuid(), item->uuid());
        // The open height is there right after reading, without an animation to wait for.
        QCOMPARE(back.itemHeight(), 676);
        QVERIFY(back.isAnswerShown() && back.isAnswerClicked());
        // The order of question(): question, resolution, answer.
        QCOMPARE(back.pictureHeights(), (QList<int>{300, 200, 100}));
        QCOMPARE(back.pictures().size(), 3);
        // The button keeps its place below the question when the item is open; only its icon
        // changes.
        QCOMPARE(back.answerButton()->mapRectToParent(back.answerButton()->boundingRect()).topLeft(), QPointF(462, 312));
        QCOMPARE(back.answerButton()->fileName(), QStringLiteral(":/LmQuestionBank/res/icon/icon_hide_answer.svg"));
        QCOMPARE(render(back).pixelColor(512, 380), QColor("#ef6c00"));
    }

    // A page drawn while hidden reads missing pictures three times at most,
    // and never holds more than three.
    void missingPictures()
    {
        QDomDocument doc;
        QDomElement element = doc.createElement("LmQuestionBankItem");
        for (const char* tag : {"questionImg", "answerImg", "resolutionImg"}) {
            QDomElement e = doc.createElement(tag);
            e.appendChild(doc.createTextNode(QStringLiteral("gone-%1.jpg").arg(tag)));
            element.appendChild(e);
        }
        LmQuestionBankItem item;
        // Tells the item that its page is hidden before the element is read, so the pictures are
        // left to the painting.
        item.sceneVisibleChanged(false);
        item.importItemXml(&doc, &element, QString());
        for (int i = 0; i < 10; ++i)
            render(item);
        // Ten paintings, but only three attempts to read: without the limit each repaint of such a
        // page would go to the disk again.
        QCOMPARE(item.paintReloads(), 3);
        QVERIFY(item.pictures().isEmpty());
    }

    // Picture names from a lesson are files of its own folder: a name that
    // walks out of it (or names a path of its own) shows nothing and is not
    // kept, whatever lies there.
    void pictureNamesStayInTheLesson_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("plain name") << "inside.png" << true;
        QTest::newRow("parent folder") << "../outside.png" << false;
        QTest::newRow("two levels up") << "../../outside.png" << false;
        QTest::newRow("absolute path") << "ABSOLUTE" << false;
        // A backslash separates folders on Windows and is an ordinary character on Linux; the name
        // must be refused on both.
        QTest::newRow("backslashes") << "..\\outside.png" << false;
        // This file lies inside the lesson's folder and is still refused: only a plain file name
        // is accepted.
        QTest::newRow("sub-folder") << "sub/inside.png" << false;
    }

    void pictureNamesStayInTheLesson()
    {
        QFETCH(QString, name);
        QFETCH(bool, shown);
        const QString resources = LmMainController::getInstance()->getResourceDirPath();
        QDir().mkpath(resources + "/sub");
        const QImage blue = filled(300, QColor("#1565c0"));
        QVERIFY(blue.save(resources + "/inside.png"));
        QVERIFY(blue.save(resources + "/sub/inside.png"));
        // Pictures outside the lesson's folder, where the names point.
        QVERIFY(blue.save(QFileInfo(resources + "/../outside.png").absoluteFilePath()));
        // The files really exist where the names lead, so an item without pictures means that the
        // name was refused and not that nothing was found.
        QVERIFY(blue.save(QFileInfo(resources + "/../../outside.png").absoluteFilePath()));
        // The path depends on the temporary folder, so it can only be put together here.
        if (name == "ABSOLUTE")
            name = QFileInfo(resources + "/../outside.png").absoluteFilePath();

        QDomDocument doc;
        QDomElement element = doc.createElement("LmQuestionBankItem");
        // All three pictures get the same name, so either three are shown or none.
        for (const char* tag : {"questionImg", "answerImg", "resolutionImg"}) {
            QDomElement e = doc.createElement(tag);
            e.appendChild(doc.createTextNode(name));
            element.appendChild(e);
        }
        LmQuestionBankItem item;
        item.importItemXml(&doc, &element, QString());
        item.loadQuestionImages(true);
        QCOMPARE(item.pictures().size(), shown ? 3 : 0);
        // A refused name must also stay out of the list of resources, or the item would go on
        // naming a file outside the lesson.
        QCOMPARE(item.getResourceList().contains(name), shown);
    }

    // A lesson's question whose pictures are huge or whose stored heights
    // are absurd opens at once: pictures through the board's bounded reader
    // (a 16000 x 16000 PNG is refused by its header), lengths bounded.
    void hostileQuestion()
    {
        const QString res = LmMainController::getInstance()->getResourceDirPath();
        QDir().mkpath(res);
        QFile huge(res + QStringLiteral("/huge-question.png"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // At 4 bytes a pixel, 16000 x 16000 decodes to 1,024,000,000 bytes, about 1 GB for each of
        // the three pictures, while a single-colour PNG of that size is small on disk.
        huge.write(LmHostileInput::blackPng(16000, 16000));
        huge.close();
        QDomDocument doc;
        QDomElement element = doc.createElement("LmQuestionBankItem");
        auto put = [&](const char* tag, const QString& text) {
            QDomElement e = doc.createElement(tag);
            e.appendChild(doc.createTextNode(text));
            element.appendChild(e);
        };
        for (const char* tag : {"questionImg", "answerImg", "resolutionImg"})
            put(tag, QStringLiteral("huge-question.png"));
        // 1e20 lies beyond even a 64-bit integer, whose largest value is about 9.2e18. Such a
        // number has to be bounded before it is converted, as C++ leaves the result of the
        // conversion undefined.
        put("width", QStringLiteral("1e20"));
        put("height", QStringLiteral("-1e20"));
        put("questionImgHeight", QStringLiteral("1e20"));
        QElapsedTimer timer;
        timer.start();
        LmQuestionBankItem item;
        item.sceneVisibleChanged(true);
        item.importItemXml(&doc, &element, QString());
        // Generous for a slow machine; it is there to catch a reader that decodes the pictures or
        // works through the absurd lengths.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(item.pictures().isEmpty());
        // The stored 1e20 comes back as the upper bound of 16384, although the picture itself was
        // refused.
        QCOMPARE(item.pictureHeights().value(0), 16384);
        QVERIFY(item.boundingRect().width() <= 16384);
    }

    void deepCopy()
    {
        LmQuestionBankItem item;
        QVERIFY(item.setQuestionImages(question()));
        item.setPos(30, 40);
        toggle(item);
        // deepCopy() returns a more general type, hence the cast. The copy belongs to the caller
        // and sits in no scene, so the scoped pointer deletes it.
        QScopedPointer<LmQuestionBankItem> copy(static_cast<LmQuestionBankItem*>(item.deepCopy()));
        QCOMPARE(copy->uuid(), item.uuid());
        QCOMPARE(copy->pos(), QPointF(30, 40));
        QCOMPARE(copy->itemHeight(), 676);
        QVERIFY(copy->isAnswerShown());
        QCOMPARE(copy->pictures().size(), 3);
        // QImage compares size and pixels, so this holds for a true copy as well as for shared
        // data.
        QCOMPARE(copy->pictures().at(2), item.pictures().at(2));
    }

    // Two question items and another item: two elements, topmost first;
    // other elements are skipped when reading; pastes go to the plug-in.
    void pageCore()
    {
        LmGraphicsScene scene;
        auto* core = new LmQuestionBankCore(&scene);
        // Tells the core which scene to work on; building it with the scene is not enough, as the
        // reader below shows.
        core->currentSceneChanged(&scene);
        QCOMPARE(core->exportName(), QStringLiteral("QuestionBank"));
        auto* below = new LmQuestionBankItem;
        below->setQuestionImages(question());
        scene.addItem(below);
        // An item of another kind, which must not turn up among the exported elements.
        scene.addItem(new QGraphicsRectItem(0, 0, 10, 10));
        auto* above = new LmQuestionBankItem;
        above->setQuestionImages(question());
        // The height in the stack is set explicitly, so "topmost first" puts this item's id before
        // that of the item below.
        above->setZValue(1);
        scene.addItem(above);
        QCOMPARE(core->getItemDelegate(above), above->delegate());
        QVERIFY(core->inputDevicePress(QPointF(), 1.0));

        QDomDocument doc;
        QDomElement section = doc.createElement(core->exportName());
        doc.appendChild(section);
        core->exportSceneXml(&doc, &section, QString());
        QStringList ids;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("LmQuestionBankItem"));
            ids << e.attribute("id");
        }
        QCOMPARE(ids, (QStringList{LmItem::uuidText(above->uuid()), LmItem::uuidText(below->uuid())}));

        // Put first, so a reader that stopped at an unknown element would find no question at all.
        section.insertBefore(doc.createElement("PictureItem"), section.firstChild());
        LmGraphicsScene other;
        // Declared after its scene and so destroyed before it.
        LmQuestionBankCore reader(&other);
        reader.importSceneXml(&doc, &section, QString());
        // Without a current scene the import adds nothing; the same call after
        // currentSceneChanged() reads both questions.
        QCOMPARE(other.items().size(), 0);
        reader.currentSceneChanged(&other);
        reader.importSceneXml(&doc, &section, QString());
        int read = 0;
        // items() also lists children such as the answer buttons, so the questions are counted by
        // their type.
        for (QGraphicsItem* item : other.items())
            read += item->type() == LmQuestionBankItem::Type;
        QCOMPARE(read, 2);

        QSignalSpy pasted(core, &LmQuestionBankCore::sigPasteItem);
        QList<QGraphicsItem*> items;
        QDomElement first = section.firstChildElement("LmQuestionBankItem");
        // The core only passes the element on through its signal; whoever listens does the
        // pasting.
        core->pasteItem(doc, first, items);
        QCOMPARE(pasted.count(), 1);
    }
};

QTEST_MAIN(tst_QuestionItem)
#include "tst_questionitem.moc"
