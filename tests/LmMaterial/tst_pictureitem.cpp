// The picture item: its properties and border presets, the size a picture
// takes, SVG or raster by the file name, resource names that would leave the
// lesson's folder, pictures refused on insertion, broken files in a lesson,
// the canvas after a resize and at the size a view shows (drawn again when
// zoomed in; pictures of the page at their own resolution), copies sharing
// the SVG renderer, and PNGs of the border types for a reviewer.

#include "LmGraphicsImageItem.h"
#include "LmMaterialResource.h"
#include "LmPictureReader.h"
#include "LmMaterialTestKit.h"

#include "LmDocFixture.h"
#include "LmHostileInput.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QDir>
#include <QDomDocument>
#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUndoStack>
#include <QElapsedTimer>
#include <QtTest>

#include <memory>
#include <vector>

class tst_PictureItem : public QObject
{
    Q_OBJECT

private:
    LmMaterialPages m_pages;
    QTemporaryDir m_outside;
    LmGraphicsView* m_view = nullptr;

    LmMainController* controller() const { return LmMainController::getInstance(); }
    QString res(const QString& name) const { return controller()->getResourceDirPath() + QLatin1Char('/') + name; }
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmMaterialCore* core() const { return m_pages.coreOf(page()); }

    // A picture item read from a "pixItem" of these children.
    static std::unique_ptr<LmGraphicsImageItem> fromXml(const QMap<QString, QString>& children)
    {
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("pixItem"));
        doc.appendChild(e);
        for (auto it = children.constBegin(); it != children.constEnd(); ++it)
            LmQtConvert::insertDomString(&doc, &e, it.key(), it.value());
        auto item = std::make_unique<LmGraphicsImageItem>();
        item->importItemXml(&doc, &e, QString());
        return item;
    }

    static QMap<QString, QString> pixItem(const QString& pix, int w = 100, int h = 50)
    {
        return {{"pix", pix}, {"width", QString::number(w)}, {"height", QString::number(h)}, {"fileName", pix},
                {"picType", "3"}, {"penWidth", "1"}, {"penStyle", "0"}, {"penColor", "#ffffff"}};
    }

    static QColor centre(const LmGraphicsImageItem& item)
    {
        const QImage canvas = item.canvas().toImage();
        return canvas.isNull() ? QColor() : canvas.pixelColor(canvas.width() / 4, canvas.height() / 2);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_outside.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        controller()->addCoreInterface(&m_pages);
    }

    void init()
    {
        LmDocFixture::newDocument(1);
        QVERIFY(core());
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
    }

    // Presets of the border types, values that do not convert, the opacity floor.
    void properties_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("picType");
        QTest::addColumn<uint>("penWidth");
        QTest::addColumn<QColor>("penColor");
        QTest::addColumn<int>("penStyle");
        QTest::addColumn<double>("opacity");

        // Before each row: type 0, red, width 5, dashes, transparency 0.25.
        const QColor red(Qt::red);
        const QColor white(QStringLiteral("#FFFFFF"));
        QTest::newRow("thin frame") << 20000 << QVariant(0) << 0 << 1u << white << 1 << 0.75;
        QTest::newRow("picture frame") << 20000 << QVariant(1) << 1 << 9u << white << 1 << 0.75;
        QTest::newRow("ellipse") << 20000 << QVariant(2) << 2 << 9u << white << 1 << 0.75;
        QTest::newRow("no border keeps width 1") << 20000 << QVariant(3) << 3 << 1u << white << 0 << 0.75;
        QTest::newRow("type 5 has no preset") << 20000 << QVariant(5) << 5 << 5u << red << 2 << 0.75;
        QTest::newRow("style") << 20002 << QVariant::fromValue(Qt::DotLine) << 0 << 5u << red << 3 << 0.75;
        QTest::newRow("colour") << 20003 << QVariant(QColor(Qt::yellow)) << 0 << 5u << QColor(Qt::yellow) << 2 << 0.75;
        QTest::newRow("colour that does not convert") << 20003 << QVariant(QSize(1, 2)) << 0 << 5u << QColor() << 2
                                                      << 0.75;
        QTest::newRow("width") << 20004 << QVariant(7) << 0 << 7u << red << 2 << 0.75;
        QTest::newRow("width that does not convert") << 20004 << QVariant(QStringLiteral("wide")) << 0 << 0u << red
                                                     << 2 << 0.75;
        QTest::newRow("transparency 0.5") << 20005 << QVariant(0.5) << 0 << 5u << red << 2 << 0.5;
        QTest::newRow("transparency 0.995") << 20005 << QVariant(0.995) << 0 << 5u << red << 2 << 0.01;
        QTest::newRow("transparency 1") << 20005 << QVariant(1.0) << 0 << 5u << red << 2 << 0.01;
        QTest::newRow("transparency that does not convert") << 20005 << QVariant(QStringLiteral("clear")) << 0 << 5u
                                                            << red << 2 << 1.0;
        QTest::newRow("unknown id changes nothing") << 20007 << QVariant(1) << 0 << 5u << red << 2 << 0.75;
    }

    void properties()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        LmGraphicsImageItem item;
        item.setLmProperty(20000, 0);
        item.setLmProperty(20003, QColor(Qt::red));
        item.setLmProperty(20004, 5);
        item.setLmProperty(20002, QVariant::fromValue(Qt::DashLine));
        item.setLmProperty(20005, 0.25);

        item.setLmProperty(id, value);
        QTEST(item.getLmProperty(20000).toInt(), "picType");
        QTEST(item.getLmProperty(20004).toUInt(), "penWidth");
        QTEST(item.getLmProperty(20003).value<QColor>(), "penColor");
        QTEST(item.getLmProperty(20002).toInt(), "penStyle");
        QTEST(qRound(item.opacity() * 1000) / 1000.0, "opacity");
        QVERIFY(!item.getLmProperty(20007).isValid());
        const QMap<int, QVariant> all = item.getLmPropertys();
        QCOMPARE(all.keys(), QList<int>({20000, 20001, 20002, 20003, 20004, 20005, 20006}));
        QCOMPARE(all.value(20006).toBool(), false);
    }

    void maskProperty()
    {
        LmGraphicsImageItem item;
        item.setLmProperty(20006, QVariantMap{{"showMask", true}, {"showBorder", false}});
        QVERIFY(item.getLmProperty(20006).toBool());
        QVERIFY(item.isMaskShown());
        item.setLmProperty(20006, QVariantMap{{"showMask", false}});
        QVERIFY(!item.getLmProperty(20006).toBool());
    }

    // The size a new picture takes; an SVG keeps its view box.
    // Pictures placed together are drawn side by side on worker threads: each
    // item gets the canvas of its own picture, pixel for pixel the canvas it
    // gets when placed alone; a change made while a drawing is under way is
    // the one shown; an item removed while its picture is drawn goes cleanly.
    void picturesDrawnTogether_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("border");
        QTest::newRow("JPEG, no border") << "jpg" << int(LmGraphicsImageItem::BorderNone);
        QTest::newRow("PNG, frame") << "png" << int(LmGraphicsImageItem::BorderFrame);
        QTest::newRow("SVG, ellipse") << "svg" << int(LmGraphicsImageItem::BorderEllipse);
    }

    void picturesDrawnTogether()
    {
        QFETCH(QString, suffix);
        QFETCH(int, border);
        constexpr int kCount = 12;
        QStringList names;
        QVector<QColor> colours;
        for (int i = 0; i < kCount; ++i) {
            const QColor colour = QColor::fromHsv(i * 30, 255, 255);
            const QString name = QStringLiteral("together%1.%2").arg(i).arg(suffix);
            if (suffix == QLatin1String("svg")) {
                QFile f(res(name));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" "
                                       "viewBox=\"0 0 400 200\"><rect width=\"400\" height=\"200\" fill=\"#0000ff\"/>"
                                       "<rect width=\"200\" height=\"200\" fill=\"%1\"/></svg>")
                            .arg(colour.name())
                            .toUtf8());
            } else {
                QVERIFY(LmMaterialFiles::writePicture(res(name), QSize(1600, 800), colour));
            }
            names << name;
            colours << colour;
        }
        // On a page with no view: drawn at the items' own size, once there.
        QGraphicsScene scene;
        auto place = [border, &scene](const QString& name) {
            auto item = std::make_unique<LmGraphicsImageItem>();
            item->setLmProperty(LmGraphicsImageItem::PropertyBorderType, border);
            item->setImageEx(name, 200, 100);
            scene.addItem(item.get());
            return item;
        };
        QVector<QImage> alone;
        for (const QString& name : names)
            alone << place(name)->canvas().toImage();

        std::vector<std::unique_ptr<LmGraphicsImageItem>> items;
        for (const QString& name : names)
            items.push_back(place(name));
        // The first is given a frame while its picture is still being drawn.
        items.front()->setLmProperty(LmGraphicsImageItem::PropertyBorderType, int(LmGraphicsImageItem::BorderFrame));
        // The last goes before its drawing is taken.
        items.back().reset();
        for (int i = 1; i < kCount - 1; ++i) {
            const QImage canvas = items[i]->canvas().toImage();
            QCOMPARE(canvas.size(), QSize(200, 100) * qApp->devicePixelRatio());
            QVERIFY2(canvas == alone.at(i), qPrintable(names.at(i)));
            const QColor c = centre(*items[i]);
            const QColor want = colours.at(i);
            QVERIFY2(qAbs(c.red() - want.red()) < 24 && qAbs(c.green() - want.green()) < 24
                         && qAbs(c.blue() - want.blue()) < 24,
                     qPrintable(names.at(i) + QLatin1Char(' ') + c.name() + QLatin1String(" for ") + want.name()));
        }
        // A frame is a 9-pixel white border: its corner is white and opaque.
        const QImage framed = items.front()->canvas().toImage();
        QCOMPARE(framed.pixelColor(2, 2), QColor(Qt::white));
        QCOMPARE(items.front()->getLmProperty(LmGraphicsImageItem::PropertyBorderType).toInt(),
                 int(LmGraphicsImageItem::BorderFrame));
        QThreadPool::globalInstance()->waitForDone();
    }

    void sizeOfANewPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("1024 x 768 at 512 x 384") << "a.png" << QSize(1024, 768) << QSize(512, 384) << QSizeF(512, 384);
        QTest::newRow("1000 x 500 at width 512") << "b.jpg" << QSize(1000, 500) << QSize(512, 384) << QSizeF(512, 256);
        QTest::newRow("no size asked") << "c.bmp" << QSize(300, 600) << QSize(0, 0) << QSizeF(300, 600);
        QTest::newRow("SVG keeps its view box") << "d.svg" << QSize(100, 50) << QSize(512, 384) << QSizeF(100, 50);
        QTest::newRow("upper-case SVG keeps its view box") << "e.SVG" << QSize(80, 60) << QSize(512, 384)
                                                           << QSizeF(80, 60);
    }

    void sizeOfANewPicture()
    {
        QFETCH(QString, file);
        QFETCH(QSize, picture);
        QFETCH(QSize, requested);
        QFETCH(QSizeF, size);
        const QString path = m_outside.filePath(file);
        if (LmMaterialResource::isSvgName(file))
            QVERIFY(LmMaterialFiles::writeSvg(path, picture.width(), picture.height()));
        else
            QVERIFY(LmMaterialFiles::writePicture(path, picture));
        LmGraphicsImageItem item;
        QCOMPARE(item.setImage(path, requested.width(), requested.height()), int(size.height()));
        QCOMPARE(item.size(), size);
        QCOMPARE(item.boundingRect(), QRectF(QPointF(-0.5, -0.5), size));
        // The copy into the lesson is done: the item names it and draws it.
        QVERIFY(!item.pix().isEmpty());
        QVERIFY(QFileInfo(res(item.pix())).isFile());
        QCOMPARE(item.fileName(), item.pix());
        QCOMPARE(item.getResourceList(), QStringList(item.pix()));
        QCOMPARE(item.isSvg(), LmMaterialResource::isSvgName(file));
        QCOMPARE(item.canvas().size(), (size * qApp->devicePixelRatio()).toSize());
        const QColor c = centre(item); // JPEG is lossy
        QVERIFY2(c.red() < 16 && c.green() > 240 && c.blue() < 16, qPrintable(c.name()));
    }

    // Whether a picture is drawn as SVG goes by its name's suffix, in any case.
    void svgByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow("a.svg") << "a.svg" << true;
        QTest::newRow("B.SVG") << "B.SVG" << true;
        QTest::newRow("c.Svg") << "c.Svg" << true;
        QTest::newRow("a.svg.png") << "a.svg.png" << false;
    }

    void svgByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        if (svg)
            QVERIFY(LmMaterialFiles::writeSvg(res(name), 100, 50));
        else
            QVERIFY(LmMaterialFiles::writePicture(res(name), QSize(100, 50), Qt::green, "PNG"));
        auto item = fromXml(pixItem(name));
        QCOMPARE(item->isSvg(), svg);
        QCOMPARE(bool(item->svgRenderer()), svg);
        QCOMPARE(centre(*item), QColor(Qt::green));
    }

    // A name read from a page or pasted that would leave the lesson's folder
    // is refused: the item keeps no file and draws none.
    void hostileNamesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folder") << "../x.png";
        QTest::newRow("absolute path") << "ABSOLUTE";
        QTest::newRow("down and up") << "a/../../x.png";
        QTest::newRow("backslash") << "..\\x.png";
        QTest::newRow("dot dot") << "..";
    }

    void hostileNamesRefused()
    {
        QFETCH(QString, name);
        // Real pictures wait at every place the name could reach.
        const QString outside = m_outside.filePath(QStringLiteral("x.png"));
        QVERIFY(LmMaterialFiles::writePicture(outside, QSize(100, 50)));
        QVERIFY(LmMaterialFiles::writePicture(QDir(controller()->getResourceDirPath()).absoluteFilePath("../x.png"),
                                              QSize(100, 50)));
        if (name == QLatin1String("ABSOLUTE"))
            name = outside;

        auto read = fromXml(pixItem(name));
        LmGraphicsImageItem copied;
        copied.setImageEx(name, 100, 50);
        for (LmGraphicsImageItem* item : {read.get(), &copied}) {
            QVERIFY(item->pix().isEmpty());
            QVERIFY(item->getResourceList().isEmpty());
            QCOMPARE(centre(*item).alpha(), 0);
            QCOMPARE(item->size(), QSizeF(100, 50));
        }
        // Written again, the name is gone.
        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("pixItem"));
        read->exportItemXml(&doc, &e, QString());
        QCOMPARE(LmQtConvert::readDomString(e, QStringLiteral("pix")), QString());
    }

    // A copy into the lesson that fails answers with the source path: the
    // picture then keeps no file.
    void failedCopyKeepsNoFile()
    {
        const QString path = m_outside.filePath(QStringLiteral("copy.png"));
        QVERIFY(LmMaterialFiles::writePicture(path, QSize(64, 32)));
        const auto hook = controller()->addResourceInserter(
            [](const QString& file, LmMainController::ResourceDone done) { done(file, file); });
        LmGraphicsImageItem item;
        QCOMPARE(item.setImage(path, 0, 0), 32);
        controller()->removeResourceInserter(hook);
        QVERIFY(item.pix().isEmpty());
        QVERIFY(item.getResourceList().isEmpty());
    }

    // The copy into the lesson may come after the picture was sized (fitted
    // to what the board shows, resized by the teacher): the size stays, and
    // the picture is drawn at it.
    void laterCopyKeepsTheSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("SVG") << "late.svg";
        QTest::newRow("PNG") << "late.png";
    }

    void laterCopyKeepsTheSize()
    {
        QFETCH(QString, file);
        const QString path = m_outside.filePath(file);
        if (LmMaterialResource::isSvgName(file))
            QVERIFY(LmMaterialFiles::writeSvg(path, 700, 960));
        else
            QVERIFY(LmMaterialFiles::writePicture(path, QSize(700, 960)));
        LmMainController::ResourceDone later;
        const auto hook = controller()->addResourceInserter(
            [&later](const QString&, LmMainController::ResourceDone done) { later = std::move(done); });
        LmGraphicsImageItem item;
        QCOMPARE(item.setImage(path, 700, 960), 960);
        controller()->removeResourceInserter(hook);
        QVERIFY(later);
        item.resize(350, 480);
        QVERIFY(QFile::copy(path, res(QStringLiteral("copied-") + file)));
        later(path, QStringLiteral("copied-") + file);
        QCOMPARE(item.pix(), QStringLiteral("copied-") + file);
        QCOMPARE(item.size(), QSizeF(350, 480));
        QCOMPARE(item.boundingRect(), QRectF(-0.5, -0.5, 350, 480));
        QTRY_COMPARE(item.canvas().size(), (QSizeF(350, 480) * qApp->devicePixelRatio()).toSize());
    }

    // A picture that cannot be read, or is larger than the bound, is refused
    // with a message and adds nothing; the others of the same request go in.
    void refusedOnInsertion_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("bound");
        QTest::newRow("not a picture") << QByteArray("plain text, not a picture") << "png" << 0;
        QTest::newRow("missing file") << QByteArray() << "jpg" << 0;
        QTest::newRow("claims 20000 x 100") << LmHostileInput::pngHeader(20000, 100) << "png" << 0;
        QTest::newRow("claims 100 x 16385") << LmHostileInput::pngHeader(100, 16385) << "png" << 0;
        QTest::newRow("above a lowered bound") << QByteArray("BOUND") << "png" << 1000;
        QTest::newRow("SVG that does not parse") << QByteArray("<svg><rect") << "svg" << 0;
        QTest::newRow("SVG too large") << LmHostileInput::svg("", "width=\"40000\" height=\"10\"") << "svg" << 0;
    }

    void refusedOnInsertion()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, suffix);
        QFETCH(int, bound);
        const QString bad = m_outside.filePath(QStringLiteral("bad-%1.%2").arg(QTest::currentDataTag(), suffix));
        QFile::remove(bad);
        if (bytes == "BOUND")
            QVERIFY(LmMaterialFiles::writePicture(bad, QSize(1200, 10)));
        else if (!bytes.isEmpty())
            QVERIFY(LmMaterialFiles::writeBytes(bad, bytes));
        const QString good = m_outside.filePath(QStringLiteral("good.png"));
        QVERIFY(LmMaterialFiles::writePicture(good, QSize(100, 100)));
        if (bound)
            controller()->setSettings(LmMaterialResource::SettingsGroup, LmMaterialResource::MaxPictureSideKey, bound);
        const int before = m_view->undoStack()->count();
        const int filesBefore = QDir(controller()->getResourceDirPath()).entryList(QDir::Files).size();

        const QList<LmGraphicsImageItem*> alone = core()->insertPictures({bad}, QPointF(0, 0));
        const QString toast = controller()->lastToastText();
        const QList<LmGraphicsImageItem*> both = core()->insertPictures({bad, good}, QPointF(0, 0));
        controller()->removeSettings(LmMaterialResource::SettingsGroup, LmMaterialResource::MaxPictureSideKey);

        QVERIFY(alone.isEmpty());
        QVERIFY2(toast.contains(QFileInfo(bad).fileName()), qPrintable(toast));
        QCOMPARE(both.size(), 1);
        QCOMPARE(page()->boardItems().size(), 1);
        QCOMPARE(m_view->undoStack()->count(), before + 1);
        // Only the good picture went into the lesson.
        QCOMPARE(QDir(controller()->getResourceDirPath()).entryList(QDir::Files).size(), filesBefore + 1);
    }

    // A lesson's picture whose file is missing, broken or too large keeps its
    // element, size and name, draws an empty frame and is written back whole.
    void brokenFileInALesson_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("missing") << "gone.png" << QByteArray();
        QTest::newRow("not a picture") << "text.png" << QByteArray("no picture here");
        QTest::newRow("truncated JPEG") << "cut.jpg" << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10);
        QTest::newRow("claims 20000 x 20000") << "huge.png" << LmHostileInput::pngHeader(20000, 20000);
        // Sides within the bound, pixels above it: found when decoded.
        QTest::newRow("PNG of 36 million pixels") << "many.png" << LmHostileInput::blackPng(6000, 6000);
        QTest::newRow("SVG that does not parse") << "bad.svg" << QByteArray("<svg><g>");
        QTest::newRow("SVG of a billion elements") << "bomb.svg" << LmHostileInput::svgUseBomb(9);
    }

    void brokenFileInALesson()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        if (!bytes.isEmpty())
            QVERIFY(LmMaterialFiles::writeBytes(res(name), bytes));
        QMap<QString, QString> children = pixItem(name, 320, 240);
        children.insert(QStringLiteral("picType"), QStringLiteral("0"));
        children.insert(QStringLiteral("penStyle"), QStringLiteral("1"));
        auto item = fromXml(children);
        QCOMPARE(item->pix(), name);
        QCOMPARE(item->fileName(), name);
        QCOMPARE(item->size(), QSizeF(320, 240));
        QCOMPARE(item->getResourceList(), QStringList(name));
        QVERIFY(!item->canvas().isNull());
        QCOMPARE(centre(*item).alpha(), 0); // no picture inside the frame
        // The teacher is told, once the page is open, which picture is not
        // shown; a header that reads well tells only when drawn.
        if (!name.endsWith(QLatin1String(".jpg")))
            QVERIFY2(item->notShown().contains(name), qPrintable(item->notShown()));

        QDomDocument doc;
        QDomElement e = doc.createElement(QStringLiteral("pixItem"));
        item->exportItemXml(&doc, &e, QString());
        for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
            if (it.key() != QLatin1String("penColor"))
                QCOMPARE(LmQtConvert::readDomString(e, it.key()), it.value());
        }
    }

    // Stored sizes are bounded before they become whole numbers, and the
    // canvas within the cache bound: three items of 16384 x 16384 open in
    // moments, an item stored 1e20 wide neither overflows nor allocates.
    void storedSizesAreBounded_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("16384 square") << "16384" << "16384" << QSizeF(16384, 16384);
        QTest::newRow("1e20 wide") << "1e20" << "50" << QSizeF(16384, 50);
        QTest::newRow("1e20 square") << "1e20" << "1e20" << QSizeF(16384, 16384);
        QTest::newRow("negative and not a number") << "-1e20" << "nan" << QSizeF(0, 0);
    }

    void storedSizesAreBounded()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QSizeF, size);
        QVERIFY(LmMaterialFiles::writePicture(res(QStringLiteral("s.png")), QSize(40, 20)));
        QMap<QString, QString> children = pixItem(QStringLiteral("s.png"));
        children.insert(QStringLiteral("width"), width);
        children.insert(QStringLiteral("height"), height);
        QElapsedTimer timer;
        timer.start();
        std::vector<decltype(fromXml(children))> items;
        for (int i = 0; i < 3; ++i)
            items.push_back(fromXml(children));
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        for (const auto& item : items) {
            QCOMPARE(item->size(), size);
            const QSize canvas = item->canvas().size();
            QVERIFY(qint64(canvas.width()) * canvas.height() <= LmPictureReader::limits().maxCachePixels);
        }
    }

    // A resize leaves the canvas alone; it is drawn again once the sizes stop
    // coming, or at the end of a frame operation that resizes.
    void canvasAfterResize()
    {
        QVERIFY(LmMaterialFiles::writePicture(res(QStringLiteral("r.png")), QSize(400, 200)));
        auto item = fromXml(pixItem(QStringLiteral("r.png"), 400, 200));
        const qreal ratio = qApp->devicePixelRatio();
        QCOMPARE(item->canvas().size(), QSize(400, 200) * ratio);
        item->resize(200, 100);
        QCOMPARE(item->canvas().size(), QSize(400, 200) * ratio);
        QTRY_COMPARE(item->canvas().size(), QSize(200, 100) * ratio);

        item->operatorItemFrameBegin(3);
        item->resize(300, 150);
        QTest::qWait(300);
        QCOMPARE(item->canvas().size(), QSize(200, 100) * ratio);
        item->operatorItemFrameEnd(3);
        QCOMPARE(item->canvas().size(), QSize(300, 150) * ratio);
        QCOMPARE(centre(*item), QColor(Qt::green));
    }

    // Opacity and mask leave the drawn picture alone: with its file gone
    // (a lesson on a stick taken out) the picture stays; a border change
    // draws the canvas again from the file.
    void changesThatKeepThePicture_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("kept");
        QTest::newRow("transparency") << 20005 << QVariant(0.4) << true;
        QTest::newRow("mask") << 20006 << QVariant(QVariantMap{{"showMask", true}, {"showBorder", true}}) << true;
        QTest::newRow("unknown id") << 20009 << QVariant(1) << true;
        QTest::newRow("border colour") << 20003 << QVariant(QColor(Qt::yellow)) << false;
    }

    void changesThatKeepThePicture()
    {
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(bool, kept);
        QVERIFY(LmMaterialFiles::writePicture(res(QStringLiteral("k.png")), QSize(200, 100)));
        auto item = fromXml(pixItem(QStringLiteral("k.png"), 200, 100));
        QCOMPARE(centre(*item), QColor(Qt::green));
        QVERIFY(QFile::remove(res(QStringLiteral("k.png"))));
        item->setLmProperty(id, value);
        QCOMPARE(centre(*item) == QColor(Qt::green), kept);
    }

    // Replacing an SVG picture by another draws the new one at its own size.
    void replacedSvgDrawsTheNewOne()
    {
        QVERIFY(LmMaterialFiles::writeSvg(res(QStringLiteral("first.svg")), 100, 50));
        const QString second = m_outside.filePath(QStringLiteral("second.svg"));
        QVERIFY(LmMaterialFiles::writeSvg(second, 60, 120));
        auto item = fromXml(pixItem(QStringLiteral("first.svg")));
        const QSvgRenderer* before = item->svgRenderer().get();
        item->setLmProperty(20001, second);
        QVERIFY(item->svgRenderer());
        QVERIFY(item->svgRenderer().get() != before);
        QCOMPARE(item->svgRenderer()->viewBoxF().size(), QSizeF(60, 120));
        QCOMPARE(item->size(), QSizeF(60, 120));
    }

    // Copies share one SVG renderer, released once the last copy is gone.
    void copiesShareTheSvgRenderer()
    {
        QVERIFY(LmMaterialFiles::writeSvg(res(QStringLiteral("s.svg")), 100, 50));
        auto item = fromXml(pixItem(QStringLiteral("s.svg")));
        item->setMirror(true);
        item->setLmProperty(20000, 1);
        std::unique_ptr<LmItem> copy(item->deepCopy());
        auto* picture = dynamic_cast<LmGraphicsImageItem*>(copy.get());
        QVERIFY(picture);
        QCOMPARE(picture->svgRenderer().get(), item->svgRenderer().get());
        QCOMPARE(picture->pix(), item->pix());
        QCOMPARE(picture->size(), item->size());
        QVERIFY(picture->mirror());
        QCOMPARE(picture->getLmProperty(20004).toUInt(), 9u);
        QPointer<QSvgRenderer> renderer = item->svgRenderer().get();
        item.reset();
        copy.reset();
        QVERIFY(renderer);
        QTRY_VERIFY(!renderer);
    }

    // The four border types drawn on a page, for a reviewer; the ellipse
    // clips the picture's corners.
    void borderTypes()
    {
        QVERIFY(LmMaterialFiles::writePicture(res(QStringLiteral("b.png")), QSize(240, 160), Qt::darkGreen));
        QGraphicsScene scene;
        scene.setBackgroundBrush(Qt::gray);
        for (int type = 0; type < 4; ++type) {
            auto* item = fromXml(pixItem(QStringLiteral("b.png"), 240, 160)).release();
            item->setLmProperty(20000, type);
            item->setPos(type * 260 + 10, 10);
            scene.addItem(item);
            // Along the left edge: the border over the picture, or the picture.
            const QImage canvas = item->canvas().toImage();
            const QColor corner = canvas.pixelColor(1, 1);
            const QColor edge = canvas.pixelColor(type == 0 ? 0 : 2, canvas.height() / 2);
            QCOMPARE(corner.alpha(), type == 2 ? 0 : 255);
            if (type == 3)
                QCOMPARE(edge, QColor(Qt::darkGreen));
            else if (type == 0)
                QVERIFY2(edge.red() > 64 && edge.blue() > 64, qPrintable(edge.name()));
            else
                QCOMPARE(edge, QColor(Qt::white));
        }
        QImage image(1050, 180, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter p(&image);
        scene.render(&p, QRectF(), QRectF(0, 0, 1050, 180));
        p.end();
        QDir().mkpath(LmTestPaths::testBuildDir("/review"));
        QVERIFY(image.save(LmTestPaths::testBuildDir("/review/picture-borders.png")));
    }

    // The canvas has the pixels a view shows the picture at: a page seen at
    // a quarter of its size draws a quarter of them. Zoomed in, the picture is
    // drawn again at the new scale in the background (the smaller canvas is
    // shown meanwhile), as it draws directly at that size; a small zoom within
    // a step keeps the canvas; a raster picture is drawn no larger than its
    // own pixels. A picture of the page larger than the canvas (thumbnail,
    // PDF) is drawn at its own resolution.
    void canvasAtTheShownSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("largest");
        QTest::newRow("SVG") << "shown.svg" << QSize(3200, 1600);
        QTest::newRow("PNG") << "shown.png" << QSize(1600, 800);
        QTest::newRow("JPEG") << "shown.jpg" << QSize(1600, 800);
    }

    void canvasAtTheShownSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, largest);
        const bool svg = name.endsWith(QLatin1String(".svg"));
        // Stripes two units wide and a thin slant: blurred when scaled up.
        const QString path = res(name);
        if (svg) {
            QByteArray text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" "
                              "viewBox=\"0 0 400 200\"><rect width=\"400\" height=\"200\" fill=\"#fff\"/>";
            for (int x = 0; x < 400; x += 4)
                text += QStringLiteral("<rect x=\"%1\" width=\"2\" height=\"200\" fill=\"#123\"/>").arg(x).toUtf8();
            text += "<path d=\"M0 0 L400 200\" stroke=\"#c00\" stroke-width=\"0.7\"/></svg>";
            QVERIFY(LmMaterialFiles::writeBytes(path, text));
        } else {
            QImage image(1600, 800, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            for (int x = 0; x < 1600; x += 16)
                p.fillRect(x, 0, 8, 800, QColor(0x11, 0x22, 0x33));
            p.setPen(QPen(Qt::red, 3));
            p.drawLine(0, 0, 1600, 800);
            p.end();
            QVERIFY(image.save(path, nullptr, 95));
        }
        auto direct = [&](const QSize& pixels) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            if (svg) {
                p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                QSvgRenderer(path).render(&p, QRectF(image.rect()));
            } else {
                p.drawImage(image.rect(), LmPictureReader::read(path, nullptr, pixels));
            }
            return image;
        };
        // Pixels whose channels differ by more than 24, in thousandths.
        auto differing = [](const QImage& a, const QImage& b) {
            if (a.size() != b.size())
                return 1000;
            const QImage x = a.convertToFormat(QImage::Format_ARGB32);
            const QImage y = b.convertToFormat(QImage::Format_ARGB32);
            int count = 0;
            for (int j = 0; j < x.height(); ++j) {
                const auto* l = reinterpret_cast<const QRgb*>(x.constScanLine(j));
                const auto* r = reinterpret_cast<const QRgb*>(y.constScanLine(j));
                for (int i = 0; i < x.width(); ++i) {
                    if (qAbs(qRed(l[i]) - qRed(r[i])) > 24 || qAbs(qGreen(l[i]) - qGreen(r[i])) > 24
                        || qAbs(qBlue(l[i]) - qBlue(r[i])) > 24 || qAbs(qAlpha(l[i]) - qAlpha(r[i])) > 24)
                        ++count;
                }
            }
            return int(qint64(count) * 1000 / (qint64(x.width()) * x.height()));
        };

        QGraphicsScene scene;
        QGraphicsView view(&scene);
        view.resize(800, 600);
        view.setTransform(QTransform::fromScale(0.25, 0.25));
        auto* item = new LmGraphicsImageItem;
        item->setImageEx(name, 400, 200);
        scene.addItem(item);
        QCOMPARE(item->canvas().size(), QSize(100, 50));
        QVERIFY(differing(item->canvas().toImage(), direct(QSize(100, 50))) < 5);

        // A picture of the page at three times the item's size.
        QImage page(1200, 600, QImage::Format_ARGB32_Premultiplied);
        page.fill(Qt::transparent);
        QPainter painter(&page);
        scene.render(&painter, QRectF(page.rect()), item->boundingRect());
        painter.end();
        const int exported = differing(page, direct(page.size()));
        QVERIFY2(exported < 5, qPrintable(QString::number(exported)));
        QCOMPARE(item->canvas().size(), QSize(100, 50));

        view.setTransform(QTransform::fromScale(2, 2));
        view.viewport()->grab();
        QCOMPARE(item->canvas().size(), QSize(100, 50));
        QTRY_COMPARE(item->canvas().size(), QSize(800, 400));
        const int zoomed = differing(item->canvas().toImage(), direct(QSize(800, 400)));
        QVERIFY2(zoomed < 5, qPrintable(QString::number(zoomed)));

        view.setTransform(QTransform::fromScale(2.2, 2.2));
        view.viewport()->grab();
        QTRY_VERIFY(item->canvas().width() >= 880);
        const QSize step = item->canvas().size();
        view.setTransform(QTransform::fromScale(2.3, 2.3));
        view.viewport()->grab();
        QTest::qWait(200);
        QCOMPARE(item->canvas().size(), step);

        view.setTransform(QTransform::fromScale(8, 8));
        view.viewport()->grab();
        QTRY_COMPARE(item->canvas().size(), largest);
    }

    // Mirroring draws the picture left to right reversed.
    void mirrorFlipsThePicture()
    {
        QVERIFY(LmMaterialFiles::writePicture(res(QStringLiteral("m.png")), QSize(100, 50), Qt::green));
        auto item = fromXml(pixItem(QStringLiteral("m.png"), 100, 50));
        auto draw = [&item] {
            QImage image(100, 50, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.translate(0.5, 0.5);
            QStyleOptionGraphicsItem option;
            item->paint(&p, &option, nullptr);
            p.end();
            return image.pixelColor(10, 25);
        };
        QCOMPARE(draw(), QColor(Qt::green));
        item->setMirror(true);
        QCOMPARE(draw(), QColor(Qt::blue));
    }
};

QTEST_MAIN(tst_PictureItem)
#include "tst_pictureitem.moc"
