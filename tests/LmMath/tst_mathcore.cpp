// The formula item and its page core on a board: placing, replacing and
// undoing formulas, the section "LmMath" beside the other formula plug-in's
// items, and lessons with formulas saved and reopened.

#include "LmMathTestKit.h"

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include "LmDelegateButton.h"
#include "LmGraphicsDelegateFrame.h"
#include "LmGraphicsView.h"
#include "LmHandleMathSvg.h"
#include "LmMainController.h"
#include "LmMathCore.h"
#include "LmMathFileDataManager.h"
#include "LmMathImpl.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QGraphicsSvgItem>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// An item of the other formula plug-in: the same type id, its own element.
class LmOtherFormulaItem : public QGraphicsRectItem, public LmItem
{
public:
    int type() const override { return LmItemKind::MathFormula; }
    QString exportName() const override { return QStringLiteral("math"); }
};

class tst_MathCore : public QObject
{
    Q_OBJECT

private:
    LmMathImpl m_impl;
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;

    LmMainController* controller() const { return LmMainController::getInstance(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmMathCore* core() const { return m_impl.core(page()); }
    QList<LmMathItem*> formulas() const { return LmMathTest::formulasOn(page()); }
    QString resDir() const { return controller()->getResourceDirPath(); }

    static QStringList tags(const QDomElement& section)
    {
        QStringList list;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            list << e.tagName();
        return list;
    }

    QDomElement formulaElement(QDomDocument& doc, const QString& svg)
    {
        QDomElement e = doc.createElement(QStringLiteral("LmMathItem"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("mathMl"), LmQtConvert::stringEncode(LmMathTest::fraction()));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("svg"), svg);
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("color"), QStringLiteral("#ff0000"));
        return e;
    }

    int historyRows() { return LmMathFileDataManager::instance()->getAllRecords().size(); }

    // The picture an item shows, drawn on grey so that black and white ink
    // both show.
    static QImage pictureOf(LmMathItem* item)
    {
        QImage image((item->boundingRect().size() * 2).toSize(), QImage::Format_ARGB32);
        image.fill(QColor(128, 128, 128));
        QPainter painter(&image);
        if (item->renderer())
            item->renderer()->render(&painter, QRectF(image.rect()));
        return image;
    }

    // Pixels of the picture within a few steps of `color` in every channel.
    static int inkPixels(const QImage& image, const QColor& color)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += qAbs(c.red() - color.red()) < 24 && qAbs(c.green() - color.green()) < 24 &&
                         qAbs(c.blue() - color.blue()) < 24;
            }
        }
        return count;
    }

    // The picture is drawn in `color` and nothing of it is left black.
    static void verifyInk(LmMathItem* item, const QColor& color)
    {
        const QImage image = pictureOf(item);
        QVERIFY(!image.isNull());
        QVERIFY2(inkPixels(image, color) > 20, qPrintable(color.name()));
        if (color != QColor(Qt::black))
            QCOMPARE(inkPixels(image, Qt::black), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        controller()->addCoreInterface(&m_impl);
        QVERIFY(LmMathFileDataManager::instance()->openDatabase());
    }

    void init()
    {
        LmDocFixture::newDocument(1);
        QVERIFY(core());
    }

    void cleanupTestCase()
    {
        LmMathFileDataManager::instance()->closeDatabase();
        LmDocFixture::tearDown();
    }

    // One new formula: one picture in the page's folder, one undo step, one
    // history row; undo takes it off the page, redo puts it back.
    void insertFormula()
    {
        const QString folder = core()->handler()->svgFolder();
        QCOMPARE(folder, controller()->dataDir() + "/math/" + page()->uuid().toString(QUuid::WithoutBraces));
        const int steps = m_view->undoStack()->count();
        const int rows = historyRows();
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        QCOMPARE(LmMathTest::svgFilesIn(folder).size(), 1);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(historyRows(), rows + 1);
        QCOMPARE(formulas(), QList<LmMathItem*>{item});
        QCOMPARE(page()->selectedItems(), QList<QGraphicsItem*>{item});
        QVERIFY(!item->boundingRect().isEmpty());
        QCOMPARE(item->mathMl(), LmMathTest::fraction());
        QCOMPARE(item->mathColor(), QColor(Qt::blue));
        m_view->undoStack()->undo();
        QVERIFY(formulas().isEmpty());
        m_view->undoStack()->redo();
        QCOMPARE(formulas().size(), 1);
        // The same MathML again is a second picture, and the one selected.
        LmMathItem* second = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(second);
        QCOMPARE(page()->selectedItems(), QList<QGraphicsItem*>{second});
        QCOMPARE(LmMathTest::svgFilesIn(folder).size(), 2);
        // MathML the renderer cannot read places nothing.
        QVERIFY(!core()->insertMathSvg(QStringLiteral("<math><mi>x</mi>"), QStringLiteral("x"), Qt::blue));
        QCOMPARE(formulas().size(), 2);
        QCOMPARE(LmMathTest::svgFilesIn(folder).size(), 2);
    }

    // The formula's colour is the colour of its picture on the page, for
    // presentation and content formulas, new and replaced, and the picture
    // the undo step brings back keeps its own colour.
    void formulaColour_data()
    {
        QTest::addColumn<QString>("mathMl");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("edited");
        const QString sine = QStringLiteral("<math display = 'block'><apply><sin/><ci>x</ci></apply></math>");
        const QString root = QStringLiteral("<math display = 'block'><msqrt><mi>x</mi></msqrt></math>");
        QTest::newRow("red fraction, then blue") << LmMathTest::fraction() << QColor("#B63D3D") << QColor("#1C4AAA");
        QTest::newRow("blue content sine, then white") << sine << QColor("#1C4AAA") << QColor("#FFFFFF");
        QTest::newRow("white root, then red") << root << QColor("#FFFFFF") << QColor("#B63D3D");
        QTest::newRow("black fraction, then red") << LmMathTest::fraction() << QColor("#000000") << QColor("#B63D3D");
    }

    void formulaColour()
    {
        QFETCH(QString, mathMl);
        QFETCH(QColor, color);
        QFETCH(QColor, edited);
        LmMathItem* item = core()->insertMathSvg(mathMl, QStringLiteral("x"), color);
        QVERIFY(item);
        verifyInk(item, color);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(core()->replaceMathSvg(item->uuid(), mathMl, QStringLiteral("x"), edited), 1);
        verifyInk(item, edited);
        if (QTest::currentTestFailed())
            return;
        m_view->undoStack()->undo();
        verifyInk(item, color);
    }

    // Once a replaced formula has its new picture, the frame of the
    // selected item and its edit button stand around the new size; undo
    // brings the old size back.
    void frameFollowsReplacedPicture()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        item->setSelected(true);
        core()->showFrame(item);
        auto* delegate = static_cast<LmMathDelegate*>(item->delegate());
        LmGraphicsDelegateFrame* frame = delegate->frame();
        QVERIFY(frame && frame->isVisible());
        auto frameAroundItem = [&] {
            QCOMPARE(frame->rect(), item->sceneBoundingRect().marginsAdded(frame->frameMargins()));
            QCOMPARE(delegate->editButtons().size(), 1);
            LmDelegateButton* button = delegate->editButtons().first();
            const QRectF r = frame->boundingRect();
            QCOMPARE(button->pos(), QPointF(r.right() - button->boundingRect().width() - 4, r.bottom() + 4));
        };
        frameAroundItem();
        if (QTest::currentTestFailed())
            return;
        const QRectF before = frame->rect();
        const QString wide = QStringLiteral("<math display = 'block'><mfrac><mrow><mi>a</mi><mo>+</mo><mi>b</mi>"
                                            "<mo>+</mo><mi>c</mi><mo>+</mo><mi>d</mi></mrow><mfrac><mi>e</mi>"
                                            "<mi>f</mi></mfrac></mfrac></math>");
        QCOMPARE(core()->replaceMathSvg(item->uuid(), wide, QStringLiteral("abcdef"), Qt::blue), 1);
        QVERIFY(frame->rect() != before);
        frameAroundItem();
        if (QTest::currentTestFailed())
            return;
        m_view->undoStack()->undo();
        QCOMPARE(frame->rect(), before);
        frameAroundItem();
    }

    // The plain text a formula is kept under in the history.
    void plainText_data()
    {
        QTest::addColumn<QString>("mathMl");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << LmMathTest::fraction() << QStringLiteral("x+1y");
        QTest::newRow("entities and Chinese") << LmMathTest::awkward() << QStringLiteral("a<b&\u9762\u79ef");
        QTest::newRow("no-break spaces") << QStringLiteral("<math><mi>a</mi><mtext>&nbsp;&#xA0;</mtext><mi>b</mi></math>")
                                         << QStringLiteral("ab");
        QTest::newRow("not MathML") << QStringLiteral("<math><mi>x</mi>") << QString();
    }

    void plainText()
    {
        QFETCH(QString, mathMl);
        QFETCH(QString, text);
        QCOMPARE(LmHandleMathSvg::plainText(mathMl), text);
    }

    // Pictures of a scene that is not a board page go to a folder named by
    // a new uuid each time; nothing is placed there.
    void folderOfOtherScene()
    {
        LmHandleMathSvg handler;
        QGraphicsScene plain;
        handler.setScene(&plain);
        const QString first = QFileInfo(handler.svgFolder()).fileName();
        QVERIFY(!QUuid::fromString(first).isNull());
        QVERIFY(QFileInfo(handler.svgFolder()).isDir());
        handler.setScene(&plain);
        QVERIFY(QFileInfo(handler.svgFolder()).fileName() != first);
        QVERIFY(!handler.insertMathSvg(LmMathTest::fraction(), QStringLiteral("x"), Qt::blue));
        QVERIFY(LmMathTest::svgFilesIn(handler.svgFolder()).isEmpty());
        QCOMPARE(handler.replaceMathSvg(QUuid::createUuid(), LmMathTest::fraction(), QStringLiteral("x"), Qt::blue), 0);
    }

    // Replacing gives the item a new picture; undo brings back the old
    // picture, MathML and colour, redo the new ones.
    void replaceAndUndo()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        QTRY_VERIFY_WITH_TIMEOUT(item->svgFile().startsWith(resDir()), 10000);
        const QString oldSvg = item->svgFile();
        const QSizeF oldSize = item->boundingRect().size();
        const int steps = m_view->undoStack()->count();
        const QString tall = QStringLiteral("<math display = 'block'><mfrac><mi>a</mi><mfrac><mi>b</mi><mi>c</mi>"
                                            "</mfrac></mfrac></math>");
        QCOMPARE(core()->replaceMathSvg(item->uuid(), tall, QStringLiteral("abc"), Qt::red), 1);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(item->mathMl(), tall);
        QCOMPARE(item->mathColor(), QColor(Qt::red));
        QVERIFY(item->boundingRect().size() != oldSize);
        QTRY_VERIFY_WITH_TIMEOUT(item->svgFile() != oldSvg && item->svgFile().startsWith(resDir()), 10000);
        const QString newSvg = item->svgFile();
        m_view->undoStack()->undo();
        QCOMPARE(item->mathMl(), LmMathTest::fraction());
        QCOMPARE(item->mathColor(), QColor(Qt::blue));
        QCOMPARE(item->boundingRect().size(), oldSize);
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(item->svgFile()).fileName(), QFileInfo(oldSvg).fileName(), 10000);
        m_view->undoStack()->redo();
        QCOMPARE(item->mathMl(), tall);
        QCOMPARE(item->mathColor(), QColor(Qt::red));
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(item->svgFile()).fileName(), QFileInfo(newSvg).fileName(), 10000);
    }

    // A replacement for an item that left the page, or for an unknown uuid,
    // changes nothing.
    void replaceMissingItem_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("item taken off the page") << true;
        QTest::newRow("unknown uuid") << false;
    }

    void replaceMissingItem()
    {
        QFETCH(bool, removed);
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        const QUuid uuid = removed ? item->uuid() : QUuid::createUuid();
        if (removed)
            m_view->undoStack()->undo();
        const int steps = m_view->undoStack()->count();
        const int pictures = LmMathTest::svgFilesIn(core()->handler()->svgFolder()).size();
        const int rows = historyRows();
        QCOMPARE(core()->replaceMathSvg(uuid, LmMathTest::awkward(), QStringLiteral("ab"), Qt::red), 0);
        QCOMPARE(m_view->undoStack()->count(), steps);
        QCOMPARE(LmMathTest::svgFilesIn(core()->handler()->svgFolder()).size(), pictures);
        QCOMPARE(historyRows(), rows);
        QCOMPARE(item->mathMl(), LmMathTest::fraction());
        QCOMPARE(item->mathColor(), QColor(Qt::blue));
    }

    // A page holding items of both formula plug-ins: this core writes its
    // own items only, and reads only its own elements.
    void bothPluginsOnOnePage()
    {
        QVERIFY(core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue));
        auto* other = new LmOtherFormulaItem;
        other->setRect(0, 0, 10, 10);
        page()->addItem(other);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmMath"));
        core()->exportSceneXml(&doc, &section, m_out.path());
        QCOMPARE(tags(section), QStringList{"LmMathItem"});
        QCOMPARE(core()->getResourcesList().size(), 1);

        // The whole page: each element once, in its own section.
        const QString xml = QString::fromUtf8(page()->exportPageXml(m_out.path()));
        QCOMPARE(xml.count(QStringLiteral("<LmMathItem")), 1);
        QVERIFY(!xml.contains(QStringLiteral("<math>")) && !xml.contains(QStringLiteral("<math ")));

        // Reading a section with both elements makes one formula item.
        section.appendChild(doc.createElement(QStringLiteral("math")));
        LmDocFixture::newDocument(1);
        core()->importSceneXml(&doc, &section, m_out.path());
        QCOMPARE(formulas().size(), 1);

        // A pasted element of the other plug-in is not this core's.
        QList<QGraphicsItem*> pasted;
        QDomElement foreign = doc.createElement(QStringLiteral("math"));
        core()->pasteItem(doc, foreign, pasted);
        QVERIFY(pasted.isEmpty());
        QDomElement own = section.firstChildElement(QStringLiteral("LmMathItem"));
        core()->pasteItem(doc, own, pasted);
        QCOMPARE(pasted.size(), 1);
        auto* copy = dynamic_cast<LmMathItem*>(pasted.first());
        QVERIFY(copy);
        QVERIFY(copy->uuid() != formulas().first()->uuid());
        QCOMPARE(copy->mathMl(), LmMathTest::fraction());
        delete copy;
    }

    // A lesson with formulas, saved as ".lmba" and opened again.
    void lessonRoundTrip()
    {
        const QColor color(QStringLiteral("#12ab34"));
        LmMathItem* item = core()->insertMathSvg(LmMathTest::awkward(), QStringLiteral("a<b&\u9762\u79ef"), color);
        QVERIFY(item);
        item->setPos(-40, 30);
        QTRY_VERIFY_WITH_TIMEOUT(item->svgFile().startsWith(resDir()), 10000);
        const QString name = QFileInfo(item->svgFile()).fileName();
        const QSizeF size = item->boundingRect().size();
        const QString lesson = m_out.filePath(QStringLiteral("formulas.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        QVERIFY(LmDocFixture::entryNames(lesson).join('\n').contains(name));
        // The lesson, for a reviewer to open in the board.
        const QString review = LmTestPaths::testBuildDir("/review");
        QDir().mkpath(review);
        QFile::remove(review + QStringLiteral("/LmMath_formulas.lmba"));
        QVERIFY(QFile::copy(lesson, review + QStringLiteral("/LmMath_formulas.lmba")));
        LmDocFixture::newDocument(1);
        QVERIFY(formulas().isEmpty());

        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(formulas().size(), 1);
        LmMathItem* back = formulas().first();
        QCOMPARE(back->mathMl(), LmMathTest::awkward());
        QCOMPARE(back->mathColor(), color);
        QCOMPARE(QFileInfo(back->svgFile()).fileName(), name);
        QVERIFY(QFileInfo(back->svgFile()).isFile());
        QCOMPARE(back->boundingRect().size(), size);
        QCOMPARE(back->pos(), QPointF(-40, 30));
        verifyInk(back, color);

        // A loaded formula asks for its dialog through its page's core.
        QSignalSpy edit(&m_impl, &LmMathImpl::sigEditMathMl);
        auto* delegate = static_cast<LmMathDelegate*>(back->delegate());
        back->setSelected(true);
        core()->showFrame(back);
        QCOMPARE(delegate->editButtons().size(), 1);
        emit delegate->editButtons().first()->clicked();
        QTRY_COMPARE(edit.size(), 1);
        QCOMPARE(edit.first().at(0).toUuid(), back->uuid());
        QCOMPARE(edit.first().at(1).toString(), LmMathTest::awkward());
        QCOMPARE(edit.first().at(2).value<QColor>(), color);
    }

    // "svg" names a file of the lesson's resources; any other text is
    // refused, shows nothing and pulls no file into the next save.
    void refusedPictureNames_data()
    {
        QTest::addColumn<QString>("svg");
        QTest::newRow("parent folder") << QStringLiteral("../x.svg");
        QTest::newRow("absolute") << QStringLiteral("ABSOLUTE");
        QTest::newRow("empty") << QString();
        QTest::newRow("sub-folder") << QStringLiteral("a/x.svg");
        QTest::newRow("backslash") << QStringLiteral("..\\x.svg");
    }

    void refusedPictureNames()
    {
        QFETCH(QString, svg);
        // A real picture outside the resources, where the name points.
        QVERIFY(core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue));
        const QString outside = core()->handler()->svgFolder() + "/" +
                                LmMathTest::svgFilesIn(core()->handler()->svgFolder()).first();
        QFile::copy(outside, QFileInfo(resDir()).dir().filePath(QStringLiteral("x.svg")));
        LmDocFixture::newDocument(1);
        if (svg == QLatin1String("ABSOLUTE"))
            svg = outside;
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("LmMath"));
        section.appendChild(formulaElement(doc, svg));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("formula picture refused")));
        core()->importSceneXml(&doc, &section, QString());
        QCOMPARE(formulas().size(), 1);
        LmMathItem* item = formulas().first();
        QVERIFY(item->svgFile().isEmpty());
        QVERIFY(item->boundingRect().isEmpty());
        QCOMPARE(item->mathMl(), LmMathTest::fraction());

        QTemporaryDir save;
        QDomElement out = doc.createElement(QStringLiteral("LmMath"));
        core()->exportSceneXml(&doc, &out, save.path());
        QVERIFY(QDir(save.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(LmQtConvert::readDomString(out.firstChildElement(), QStringLiteral("svg")).isEmpty());
    }

    // Saving twice into one folder keeps the first copy; a copy that fails
    // is reported.
    void pictureCopiedOnSave()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        QTemporaryDir save;
        QDomDocument doc;
        QDomElement first = doc.createElement(QStringLiteral("LmMath"));
        core()->exportSceneXml(&doc, &first, save.path());
        const QString name = QFileInfo(item->svgFile()).fileName();
        QVERIFY(QFileInfo(save.filePath(name)).isFile());
        const QDateTime written = QFileInfo(save.filePath(name)).lastModified();
        QDomElement second = doc.createElement(QStringLiteral("LmMath"));
        core()->exportSceneXml(&doc, &second, save.path());
        QCOMPARE(QFileInfo(save.filePath(name)).lastModified(), written);
        QCOMPARE(LmQtConvert::readDomString(second.firstChildElement(), QStringLiteral("svg")), name);

        QDomElement failed = doc.createElement(QStringLiteral("LmMath"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("formula picture not copied")));
        core()->exportSceneXml(&doc, &failed, save.filePath(QStringLiteral("missing/folder")));
    }

    // A copy is a formula of its own with the same picture and texts, and
    // its edit button reaches the page's core too.
    void deepCopy()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        item->setPos(12, 34);
        item->setZValue(7);
        item->setTransform(QTransform::fromScale(2, 2));
        QSignalSpy copied(item, &LmMathItem::sigCopy);
        std::unique_ptr<LmItem> copy(item->deepCopy());
        auto* math = dynamic_cast<LmMathItem*>(copy.get());
        QVERIFY(math);
        QCOMPARE(copied.size(), 1);
        QVERIFY(math->uuid() != item->uuid());
        QCOMPARE(math->data(6).toUuid(), math->uuid());
        QCOMPARE(math->svgFile(), item->svgFile());
        QCOMPARE(math->mathMl(), item->mathMl());
        QCOMPARE(math->mathColor(), item->mathColor());
        QCOMPARE(math->pos(), item->pos());
        QCOMPARE(math->zValue(), item->zValue());
        QCOMPARE(math->transform(), item->transform());
        QSignalSpy edit(core(), &LmMathCore::editMathMl);
        emit static_cast<LmMathDelegate*>(math->delegate())->editMathMl();
        QTRY_COMPARE(edit.size(), 1);
        QCOMPARE(edit.first().at(0).toUuid(), math->uuid());
    }

    // One edit button however often the controls are made; in the
    // preparation window it sits 4 units below the frame, 4 units in from
    // its right edge.
    void editButton()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        QVERIFY(item);
        auto* delegate = static_cast<LmMathDelegate*>(item->delegate());
        delegate->createControls();
        delegate->createControls();
        QCOMPARE(delegate->editButtons().size(), 1);
        LmDelegateButton* button = delegate->editButtons().first();
        QVERIFY(button->isValidPicture());
        QGraphicsItem* frame = delegate->frame();
        QVERIFY(frame);
        QCOMPARE(button->parentItem(), frame);
        const QRectF r = frame->boundingRect();
        QCOMPARE(button->pos(), QPointF(r.right() - button->boundingRect().width() - 4, r.bottom() + 4));
        delegate->freeControls();
        delegate->createControls();
        QCOMPARE(delegate->editButtons().size(), 1);
    }

    // The picture of a page with two formulas, for a reviewer.
    void pagePicture()
    {
        LmMathItem* a = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::blue);
        LmMathItem* b = core()->insertMathSvg(LmMathTest::awkward(), QStringLiteral("ab"), Qt::red);
        QVERIFY(a && b);
        a->setPos(100, 100);
        b->setPos(100, 330);
        a->setTransform(QTransform::fromScale(3, 3));
        QImage image(800, 500, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        page()->render(&painter, QRectF(0, 0, 800, 500), QRectF(0, 0, 800, 500));
        painter.end();
        int dark = 0;
        for (int y = 100; y < 200; ++y)
            for (int x = 100; x < 400; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        QVERIFY(dark > 50);
        const QString dir = LmTestPaths::testBuildDir("/review");
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + QStringLiteral("/LmMath_page.png")));
    }
};

QTEST_MAIN(tst_MathCore)
#include "tst_mathcore.moc"
