// Lessons from the teaching board's own menu: "save as" writes a second
// lesson, "open" brings the first one back (asking first when the lesson
// shown has unsaved changes), and both lessons are listed as opened before.

#include "LmBoardE2E.h"

#include <LmBoardTool.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmMainWidget.h>
#include <LmToolAction.h>
#include <LmXmlWriter.h>

#include "LmDocFixture.h"
#include "LmExportService.h"

#include <LmPluginKit.h>

#include <QBuffer>
#include <QDomDocument>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace {

// A mind map whose central topic opens a chain of depth topics.
QString mindMap(const QString& id, int depth)
{
    QString nodes;
    for (int i = 0; i < depth; ++i)
        nodes += QStringLiteral("<node><nodeType>0</nodeType><direction>1</direction><right>");
    for (int i = 0; i < depth; ++i)
        nodes += QStringLiteral("</right></node>");
    return QStringLiteral("<mindItem id=\"%1\"><pos>600,300</pos><type>0</type>%2</mindItem>").arg(id, nodes);
}

// The element of the page file's section with the id, or a null one.
QDomElement elementWithId(const QDomDocument& page, const QString& section, const QString& id)
{
    const QDomElement s = page.documentElement().firstChildElement(section);
    for (QDomElement e = s.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("id")) == id)
            return e;
    }
    return QDomElement();
}

// The only page file of a lesson, parsed.
QDomDocument onlyPage(const QString& lesson)
{
    QDomDocument page;
    for (const QString& name : LmDocFixture::entryNames(lesson)) {
        if (name.startsWith(QLatin1String("sliders/")))
            page.setContent(LmDocFixture::entryData(lesson, name));
    }
    return page;
}

// The node's text, attributes in name order.
QString text(const QDomNode& n)
{
    return QString::fromUtf8(LmXmlWriter::fromDom(n, -1));
}

// What of held (the item as the lesson held it) written lacks: its
// attributes and child elements, its position aside (the board adds values
// of its own, which do not count).
QStringList missing(const QDomElement& held, const QDomElement& written)
{
    QStringList out;
    const QDomNamedNodeMap attributes = held.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr a = attributes.item(i).toAttr();
        if (written.attribute(a.name()) != a.value())
            out << a.name();
    }
    QStringList children;
    for (QDomElement c = written.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        children << text(c);
    for (QDomElement c = held.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (c.tagName() != QLatin1String("pos") && c.tagName() != QLatin1String("Pos") && !children.contains(text(c)))
            out << text(c).left(120);
    }
    return out;
}

} // namespace

class tst_BoardLessons : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;

    LmMainWidget* main() const { return c->mainWidget(); }
    LmGraphicsView* view() const { return c->mainView(); }
    int inkCount() const { return view()->lmScene()->getFastAccessItems().size(); }

    // Opens the board's menu with its button and clicks the named entry.
    void chooseFromMenu(const QString& entry)
    {
        LmBoardTool* tool = main()->getBoardTool();
        QTest::mouseClick(tool->menuButton(), Qt::LeftButton);
        auto* menu = tool->findChild<QMenu*>(QStringLiteral("LmBoardToolMenu"));
        QTRY_VERIFY(menu->isVisible());
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == entry)
                action = a;
        QVERIFY2(action, qPrintable(entry));
        QVERIFY(lmSaveRender(menu, QStringLiteral("classing_menu")));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // "Save as" from the menu, answered with path; the board then shows it.
    void saveAs(const QString& path)
    {
        m_dialogs.saveAnswer = path;
        chooseFromMenu(QStringLiteral("menuSaveAs"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 20000);
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(path).absoluteFilePath());
        QTRY_VERIFY(!c->isModified());
    }

private slots:
    void initTestCase()
    {
        c = lmStartClassingBoard(&m_dialogs, m_dir.filePath("ctk"));
        QVERIFY(c);
    }

    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }

    void saveAsThenOpenFromTheMenu()
    {
        const QString first = m_dir.filePath("first.lmba");
        const QString second = m_dir.filePath("second.lmba");
        QVERIFY(c->recentDocuments().isEmpty());

        // One stroke, saved as the first lesson.
        lmDrawStroke(view()->viewport(), QPoint(300, 200), QPoint(600, 380));
        QCOMPARE(inkCount(), 1);
        saveAs(first);

        // A second stroke, saved as the second lesson.
        lmDrawStroke(view()->viewport(), QPoint(300, 420), QPoint(600, 560));
        QCOMPARE(inkCount(), 2);
        saveAs(second);
        QCOMPARE(c->recentDocuments(),
                 (QStringList{QFileInfo(second).absoluteFilePath(), QFileInfo(first).absoluteFilePath()}));

        // Open the first lesson again: one stroke.
        m_dialogs.openAnswer = first;
        m_dialogs.asked.clear();
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(first).absoluteFilePath());
        QCOMPARE(m_dialogs.asked.size(), 1);
        QCOMPARE(inkCount(), 1);
        QCOMPARE(c->recentDocuments().first(), QFileInfo(first).absoluteFilePath());
        QVERIFY(lmSaveRender(main(), QStringLiteral("classing_lesson_opened")));
    }

    // With unsaved changes the board asks first; a refusal keeps the lesson.
    void openAsksBeforeDroppingChanges()
    {
        const QString shown = c->getLocalFilePath();
        // An opened lesson is not changed until the teacher writes on it:
        // the pen, then a stroke.
        QVERIFY(!c->isModified());
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(700, 200), QPoint(900, 300));
        QCOMPARE(inkCount(), 2);
        QVERIFY(c->isModified());
        const int ink = inkCount();
        m_dialogs.openAnswer = m_dir.filePath("second.lmba");
        m_dialogs.shown.clear();
        m_dialogs.asked.clear();
        m_dialogs.modalAnswer = 0;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(m_dialogs.asked.size(), 1);
        QTRY_COMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(c->getLocalFilePath(), shown);
        QCOMPARE(inkCount(), ink);

        // Yes: the second lesson with its two strokes.
        m_dialogs.modalAnswer = 1;
        chooseFromMenu(QStringLiteral("menuOpen"));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(m_dir.filePath("second.lmba")).absoluteFilePath());
        QCOMPARE(inkCount(), 2);
        QVERIFY(!c->isModified());
    }

    // A cancelled dialog or a file that is no lesson changes nothing.
    void cancelledOrWrongFileChangesNothing()
    {
        const QString shown = c->getLocalFilePath();
        m_dialogs.openAnswer.clear();
        QVERIFY(!c->requestDocumentOpen());
        QFile junk(m_dir.filePath("notes.txt"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a lesson");
        junk.close();
        QVERIFY(!c->openDocument(junk.fileName()));
        QVERIFY(!c->openDocument(m_dir.filePath("missing.lmba")));
        QCOMPARE(c->getLocalFilePath(), shown);
        QVERIFY(!c->recentDocuments().contains(junk.fileName()));
    }

    // What an item cannot show is kept as it came: refused on read (told,
    // left off the page), or shown in part (told); moved and saved, the
    // saved page holds what the lesson held, and says the same when opened
    // again.
    void itemsTheBoardCannotShowAreKept_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("items"); // %1: the id of the item looked at
        QTest::addColumn<int>("type");      // of the item moved; 0: none is shown
        QTest::addColumn<QStringList>("told"); // what the toast on opening names
        const QString deep = mindMap(QStringLiteral("%1"), 300);
        QTest::newRow("mind map of 300 levels beside one of 3")
            << "mindMap" << deep + mindMap(QUuid::createUuid().toString(QUuid::WithoutBraces), 3) << 65572
            << QStringList{"1", "256"};
        QJsonArray functions;
        for (int i = 1; i <= 8; ++i) {
            QJsonObject f;
            f.insert(QStringLiteral("functionName"), QStringLiteral("y=x+%1").arg(i));
            f.insert(QStringLiteral("functionMathML"),
                     QStringLiteral("<math display = 'block'><mrow><mi>x</mi><mo>+</mo><mn>%1</mn></mrow></math>").arg(i));
            f.insert(QStringLiteral("plotColor"), QStringLiteral("#4889E3"));
            functions.append(f);
        }
        QJsonObject data;
        data.insert(QStringLiteral("functionArray"), functions);
        QString json = QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)).toHtmlEscaped();
        QTest::newRow("function graph of 8 functions")
            << "LmFunction" << QStringLiteral("<functionItem id=\"%1\"><pos>300,200</pos><functionData>") + json
                                   + QStringLiteral("</functionData></functionItem>")
            << 65618 << QStringList{"8", "6"};
        QString hundred;
        for (int i = 0; i < 93; ++i)
            hundred += QChar(0x4E00 + i);
        for (int i = 0; i < 7; ++i)
            hundred += QString::fromUcs4(std::u32string(1, char32_t(0x20000 + i)).c_str(), 1);
        QTest::newRow("character item of 100 characters")
            << "LmChineseSub"
            << QStringLiteral("<LmGraphicsHanziItem id=\"%1\"><pos>100,100</pos><extendInfo text=\"") + hundred
                   + QStringLiteral("\" tones=\"\"/></LmGraphicsHanziItem>")
            << 65571 << QStringList{"100", "7"};
        QStringList cells;
        for (int r = 0; r < 60; ++r)
            cells << QStringLiteral("%1,59,invalid,r%1,-1,#ff000000,false,false,false").arg(r);
        QTest::newRow("table of 60 x 60 cells")
            << "LmTable"
            << QStringLiteral("<LmTableItem id=\"%1\"><Pos>200,200</Pos><rowCount>60</rowCount><colCount>60</colCount>"
                              "<cells>") + cells.join(QLatin1Char(';')) + QStringLiteral("</cells><cellsEscaped>1</cellsEscaped></LmTableItem>")
            << 65569 << QStringList{"60", "50"};
        QTest::newRow("set square of a frame no set square can have")
            << "LmMathSub"
            << "<gaugeTriangle id=\"%1\"><pos>400,300</pos><GaugeTriangleInfo rect=\"0,0,1e300,5\" orientation=\"0\" "
               "angle=\"0\"/></gaugeTriangle>"
            << 65551 << QStringList{"1"};
        QTest::newRow("compasses arc out of reach")
            << "LmMathSub"
            << "<gaugeSectorItem id=\"%1\"><GaugeSectorInfo radius=\"1e300\" startAngle=\"0\" spanAngle=\"90\" "
               "centerPoint=\"0,0\" pos=\"0,0\"/></gaugeSectorItem>"
            << 0 << QStringList{"1"};
    }

    void itemsTheBoardCannotShowAreKept()
    {
        QFETCH(QString, section);
        QFETCH(QString, items);
        QFETCH(int, type);
        QFETCH(QStringList, told);
        auto tells = [this, &told]() {
            const QString toast = c->lastToastText();
            for (const QString& fact : told) {
                if (!toast.contains(fact))
                    return false;
            }
            return toast != QLatin1String("before");
        };
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString pageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString lesson = m_dir.filePath(QStringLiteral("kept-%1.lmba").arg(id));
        const QByteArray header = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"1\" "
                                                 "version=\"2.0.5.0\" width=\"1920\" height=\"1080\" coursewareId=\"k\" "
                                                 "minVersion=\"2.0.0\"><sliders><slider>%1</slider></sliders></root>")
                                      .arg(pageId)
                                      .toUtf8();
        const QString body = items.arg(id);
        const QByteArray page = QStringLiteral("<root><page id=\"%1\" width=\"1920\" height=\"1080\"/><%2>%3</%2></root>")
                                    .arg(pageId, section, body)
                                    .toUtf8();
        QVERIFY(LmDocFixture::writeZip(lesson, {{QStringLiteral("main.xml"), header},
                                                {QStringLiteral("sliders/") + pageId + QStringLiteral(".xml"), page}}));
        QDomDocument lessonPage;
        QVERIFY(lessonPage.setContent(page));
        const QDomElement held = elementWithId(lessonPage, section, id);
        QVERIFY(!held.isNull());

        m_dialogs.modalAnswer = 1;
        c->showLmToast(QStringLiteral("before"));
        QVERIFY(c->openDocument(lesson));
        QTRY_VERIFY2(tells(), qPrintable(c->lastToastText()));
        // Refused: not on the page. Shown: moved by the teacher.
        QGraphicsItem* moved = nullptr;
        for (QGraphicsItem* item : view()->lmScene()->items()) {
            if (type && item->type() == type && !item->parentItem())
                moved = item;
        }
        QCOMPARE(moved != nullptr, type != 0);
        QPointF before;
        if (moved) {
            before = moved->pos();
            moved->moveBy(50, 40);
        }
        lmDrawStroke(view()->viewport(), QPoint(300, 600), QPoint(500, 650));
        const QString saved = m_dir.filePath(QStringLiteral("kept-saved-%1.lmba").arg(id));
        saveAs(saved);

        const QDomDocument savedPage = onlyPage(saved);
        const QDomElement written = elementWithId(savedPage, section, id);
        QVERIFY2(!written.isNull(), qPrintable(savedPage.toString()));
        QVERIFY2(missing(held, written).isEmpty(), qPrintable(missing(held, written).join(" | ") + " in " + text(written).left(400)));
        // Every item of the section is still there.
        QCOMPARE(savedPage.documentElement().firstChildElement(section).childNodes().count(),
                 lessonPage.documentElement().firstChildElement(section).childNodes().count());
        // Opened again (a copy: the file shown is not opened twice): the
        // same is told.
        const QString again = m_dir.filePath(QStringLiteral("kept-again-%1.lmba").arg(id));
        QVERIFY(QFile::copy(saved, again));
        c->showLmToast(QStringLiteral("before"));
        QVERIFY2(c->openDocument(again), qPrintable(c->lastToastText()));
        QTRY_VERIFY2(tells(), qPrintable(c->lastToastText()));
        if (moved) {
            for (QGraphicsItem* item : view()->lmScene()->items()) {
                if (item->type() == type && !item->parentItem() && item->pos() == before + QPointF(50, 40))
                    moved = nullptr;
            }
            QVERIFY2(!moved, qPrintable(text(written)));
        }
    }

    // A lesson another running board holds is refused; the entry a board
    // left behind when it ended holds nothing.
    void lessonHeldOnlyByARunningBoard()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        QVERIFY(c->getLocalFilePath() != first);
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        c->setSettings(QStringLiteral("OpenedLocalDocList"), first, other.processId());
        QVERIFY(!c->openDocument(first));
        QVERIFY(c->getLocalFilePath() != first);

        other.kill();
        QVERIFY(other.waitForFinished());
        QVERIFY(c->openDocument(first));
        QCOMPARE(c->getLocalFilePath(), first);
        QCOMPARE(inkCount(), 1);
    }

    // 保存 never puts this board's copy over a lesson another running board
    // holds, nor over a newer copy another board saved since this one read
    // it: nothing is written, the teacher is told why, and 另存为 still saves.
    void aSaveNeverWritesOverANewerCopy()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        const QString second = QFileInfo(m_dir.filePath("second.lmba")).absoluteFilePath();
        QCOMPARE(c->getLocalFilePath(), first);
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(700, 420), QPoint(900, 520));
        QVERIFY(c->isModified());
        auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };

        // Held by another running board.
        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        c->setSettings(QStringLiteral("OpenedLocalDocList"), first, other.processId());
        const QByteArray held = bytes(first);
        m_dialogs.asked.clear();
        c->showToast(QString());
        chooseFromMenu(QStringLiteral("menuSave"));
        QTRY_VERIFY(c->lastToastText().startsWith(QString::fromUtf8("课件保存失败"))
                    && c->lastToastText().contains(QString::fromUtf8("另一个窗口")));
        QCOMPARE(bytes(first), held);
        QVERIFY(c->isModified());
        QVERIFY(m_dialogs.asked.isEmpty());
        other.kill();
        QVERIFY(other.waitForFinished());

        // A newer copy, saved by another board since this one read it.
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(second, first));
        const QByteArray newer = bytes(first);
        QVERIFY(c->lessonFileChangedElsewhere());
        c->showToast(QString());
        chooseFromMenu(QStringLiteral("menuSave"));
        QTRY_VERIFY(c->lastToastText().startsWith(QString::fromUtf8("课件保存失败"))
                    && c->lastToastText().contains(QString::fromUtf8("另一个窗口")));
        QCOMPARE(bytes(first), newer);
        QVERIFY(c->isModified());

        // 另存为 writes this board's copy under another name.
        saveAs(m_dir.filePath("third.lmba"));
        QCOMPARE(bytes(first), newer);
    }

    // What another window saved of the lesson shown: a lesson not changed
    // here shows it at once; one changed here asks, keeps its own on "no"
    // (and then saves only under another name), shows the saved one on "yes".
    void takesUpWhatAnotherWindowSaved()
    {
        const QString first = QFileInfo(m_dir.filePath("first.lmba")).absoluteFilePath();
        const QString fourth = m_dir.filePath("fourth.lmba");
        m_dialogs.modalAnswer = 1;
        QVERIFY(c->openDocument(first));
        QTRY_COMPARE(c->getLocalFilePath(), first);
        const int before = inkCount();
        // Another window saves the lesson with one stroke more.
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(200, 500), QPoint(350, 600));
        saveAs(fourth);
        QVERIFY(c->openDocument(first));
        QTRY_COMPARE(c->getLocalFilePath(), first);
        QCOMPARE(inkCount(), before);
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(fourth, first));

        // Not changed here: shown at once, nothing asked.
        m_dialogs.shown.clear();
        QVERIFY(c->takeUpLessonFile(true));
        QCOMPARE(inkCount(), before + 1);
        QVERIFY(m_dialogs.shown.isEmpty());
        QVERIFY(!c->isModified());
        QVERIFY(!c->lessonFileChangedElsewhere());

        // Changed here, saved there again: "no" keeps this board's lesson.
        QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
        lmDrawStroke(view()->viewport(), QPoint(500, 500), QPoint(650, 600));
        QCOMPARE(inkCount(), before + 2);
        QVERIFY(QFile::remove(first));
        QVERIFY(QFile::copy(fourth, first));
        QVERIFY(!c->takeUpLessonFile(false)); // a message from the other window: asks nothing
        QVERIFY(m_dialogs.shown.isEmpty());
        m_dialogs.modalAnswer = 0;
        QVERIFY(!c->takeUpLessonFile(true));
        QCOMPARE(m_dialogs.shown.size(), 1);
        QCOMPARE(inkCount(), before + 2);
        QVERIFY(c->isModified());
        // "yes": the lesson saved there.
        m_dialogs.modalAnswer = 1;
        QVERIFY(c->takeUpLessonFile(true));
        QCOMPARE(m_dialogs.shown.size(), 2);
        QCOMPARE(inkCount(), before + 1);
        QVERIFY(!c->isModified());
    }
    // Every picture of the lesson is in what a save writes, byte for byte:
    // the page's background, and those only kept parts name (an element no
    // core reads, items refused whole, the part of an item beyond what it
    // shows), one only the lesson's file list names; the lesson opened
    // again has them all.
    void savesKeepEveryPictureOfTheLesson_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("保存") << "menuSave";
        QTest::newRow("另存为") << "menuSaveAs";
        QTest::newRow("保存后关闭") << "beforeQuit";
        QTest::newRow("second save over the first") << "twice";
    }

    void savesKeepEveryPictureOfTheLesson()
    {
        QFETCH(QString, how);
        const QString pageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString lesson = m_dir.filePath(QStringLiteral("pictures-%1.lmba").arg(pageId));
        // Pictures of their own bytes each.
        QMap<QString, QByteArray> pictures;
        const QStringList names{"back.png", "unknown.png", "refused.png", "deep.png", "cut.png", "listed.png"};
        for (int i = 0; i < names.size(); ++i) {
            QImage image(40 + i, 30, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 60, 200, 200));
            QByteArray png;
            QBuffer buffer(&png);
            QVERIFY(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"));
            pictures.insert(names.at(i), png);
        }
        QString deep;
        for (int i = 0; i < 300; ++i)
            deep += QStringLiteral("<node><nodeType>0</nodeType><direction>1</direction><right>");
        deep += QStringLiteral("<node><nodeType>0</nodeType><picture>deep.png</picture></node>");
        for (int i = 0; i < 300; ++i)
            deep += QStringLiteral("</right></node>");
        const QString mapId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // A function graph shows six functions and keeps the others as they
        // came; the last one names a picture.
        QJsonArray functions;
        for (int i = 1; i <= 8; ++i) {
            QJsonObject f;
            f.insert(QStringLiteral("functionName"), QStringLiteral("y=x+%1").arg(i));
            f.insert(QStringLiteral("plotColor"), QStringLiteral("#4889E3"));
            if (i == 8)
                f.insert(QStringLiteral("picture"), QStringLiteral("cut.png"));
            functions.append(f);
        }
        QJsonObject graph;
        graph.insert(QStringLiteral("functionArray"), functions);
        const QString function = QStringLiteral("<LmFunction><functionItem id=\"%1\"><pos>300,200</pos><functionData>%2"
                                                "</functionData></functionItem></LmFunction>")
                                     .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                          QString::fromUtf8(QJsonDocument(graph).toJson(QJsonDocument::Compact)).toHtmlEscaped());
        const QByteArray page =
            QStringLiteral("<root><page id=\"%1\" width=\"1920\" height=\"1080\"/>"
                           "<back><color>#ffffffff</color><pix>/res/back.png</pix></back>"
                           "<mindMap><mindItem id=\"%2\"><pos>600,300</pos><type>0</type>%3</mindItem></mindMap>"
                           "<LmMathSub><gaugeSectorItem id=\"%4\"><GaugeSectorInfo radius=\"1e300\" startAngle=\"0\" "
                           "spanAngle=\"90\" centerPoint=\"0,0\" pos=\"0,0\"/><picture>refused.png</picture>"
                           "</gaugeSectorItem></LmMathSub>"
                           "<LmNoSuchCore><thing id=\"t\" picture=\"unknown.png\"/></LmNoSuchCore>%5</root>")
                .arg(pageId, mapId, deep, QUuid::createUuid().toString(QUuid::WithoutBraces), function)
                .toUtf8();
        const QByteArray header = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root count=\"1\" "
                                                 "version=\"2.0.5.0\" width=\"1920\" height=\"1080\" coursewareId=\"p\" "
                                                 "minVersion=\"2.0.0\"><sliders><slider>%1</slider></sliders></root>")
                                      .arg(pageId)
                                      .toUtf8();
        QJsonObject all;
        all.insert(QStringLiteral("res"), QJsonArray::fromStringList(names));
        QList<QPair<QString, QByteArray>> entries{{QStringLiteral("main.xml"), header},
                                                  {QStringLiteral("allFiles.json"), QJsonDocument(all).toJson()},
                                                  {QStringLiteral("sliders/") + pageId + QStringLiteral(".xml"), page}};
        for (const QString& name : names)
            entries.append(qMakePair(QStringLiteral("res/") + name, pictures.value(name)));
        QVERIFY(LmDocFixture::writeZip(lesson, entries));

        m_dialogs.modalAnswer = 1;
        QVERIFY(c->openDocument(lesson));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(lesson).absoluteFilePath());
        QVERIFY(!view()->lmScene()->getBackPixPath().isEmpty());
        auto* exporter = lmService<LmExportService>(c->getContext());
        QVERIFY(exporter);
        auto stroke = [this](int y) {
            QTest::mouseClick(main()->findChild<QWidget*>(QStringLiteral("penButton")), Qt::LeftButton);
            lmDrawStroke(view()->viewport(), QPoint(300, y), QPoint(500, y + 50));
            QVERIFY(c->isModified());
        };
        stroke(600);
        QString saved = QFileInfo(lesson).absoluteFilePath();
        const QByteArray before = LmDocFixture::entryData(lesson, QStringLiteral("main.xml"));
        if (how == QLatin1String("menuSave")) {
            chooseFromMenu(how);
            QTRY_VERIFY_WITH_TIMEOUT(!c->isModified(), 20000);
        } else if (how == QLatin1String("menuSaveAs")) {
            saved = m_dir.filePath(QStringLiteral("pictures-as-%1.lmba").arg(pageId));
            saveAs(saved);
        } else {
            // What the save before quitting runs, once or twice over the
            // same file (the second adds to the archive the first wrote);
            // each one then tells the board, as that save does.
            QVERIFY(exporter->exportFile(saved, QStringLiteral(".lmba")));
            c->lessonWritten(saved);
            if (how == QLatin1String("twice")) {
                stroke(700);
                QVERIFY(exporter->exportFile(saved, QStringLiteral(".lmba")));
                c->lessonWritten(saved);
            }
        }
        QVERIFY(LmDocFixture::entryData(saved, QStringLiteral("main.xml")) != before);
        for (const QString& name : names)
            QVERIFY2(LmDocFixture::entryData(saved, QStringLiteral("res/") + name) == pictures.value(name),
                     qPrintable(name + QStringLiteral(" in ") + LmDocFixture::entryNames(saved).join(QLatin1Char(' '))));

        // Opened again (a copy: the file shown is not opened twice).
        const QString again = m_dir.filePath(QStringLiteral("pictures-again-%1.lmba").arg(pageId));
        QVERIFY(QFile::copy(saved, again));
        m_dialogs.modalAnswer = 1;
        QVERIFY(c->openDocument(again));
        QTRY_COMPARE(c->getLocalFilePath(), QFileInfo(again).absoluteFilePath());
        QVERIFY(!view()->lmScene()->getBackPixPath().isEmpty());
        const QString res = c->getResourceDirPath();
        for (const QString& name : names) {
            QFile f(res + QLatin1Char('/') + name);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            QVERIFY2(f.readAll() == pictures.value(name), qPrintable(name));
        }
        QVERIFY(onlyPage(again).toString().contains(QStringLiteral("picture=\"unknown.png\"")));
        QVERIFY(onlyPage(again).toString().contains(QStringLiteral("<picture>refused.png</picture>")));
        QVERIFY(onlyPage(again).toString().contains(QStringLiteral("<picture>deep.png</picture>")));
        QVERIFY(onlyPage(again).toString().contains(QStringLiteral("cut.png")));
    }
};

QTEST_MAIN(tst_BoardLessons)
#include "tst_boardlessons.moc"
