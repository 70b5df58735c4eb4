// Painting: the mask layer in the prepare and classing scenarios checked on
// rendered pixels, no selection frame, invisible empty items, CJK fonts, and
// pictures of HTML only from the document's resource folder. Writes PNGs of a
// formatted, listed and masked item under the build tree.
#include "LmTextTestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextList>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

// Renders items to images and counts inked pixels inside rectangles taken from the document
// layout, so the tests judge what is painted and not only what is stored. What a mask hides
// depends on the application property scenarioType, which is shared by the whole process; a test
// sets it before rendering. The mask itself is switched on with showMaskLayer and then opened with
// setMaskClipPath or addMaskPath.
class TstTextItemRender : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row.
    // Setting an invalid variant removes the dynamic property, so no test inherits the scenario of
    // the one before.
    void init() { qApp->setProperty("scenarioType", QVariant()); }
    void cleanup() { qApp->setProperty("scenarioType", QVariant()); }
    void maskClip_data();
    void maskClip();
    void maskPathsAndCopy();
    void noSelectionFrameAndEmptyInvisible();
    void cjkFontsMapped();
    void picturesOnlyFromResourceFolder();
    void reviewPictures();
};

// The scene takes ownership of the item, so the returned pointer is valid only as long as the
// caller's scene. Both lines hold plenty of letters, so each can be tested for ink or for its
// absence.
static LmCommonGraphicsTextItem* twoLineItem(QGraphicsScene& scene)
{
    auto* item = new LmCommonGraphicsTextItem;
    scene.addItem(item);
    item->setPlainText(QStringLiteral("FIRST LINE HERE\nSECOND LINE HERE"));
    item->setLmProperty(LmPropertyTypeFont, QStringLiteral("DejaVu Sans"));
    return item;
}

void TstTextItemRender::maskClip_data()
{
    QTest::addColumn<int>("scenario");
    QTest::addColumn<bool>("masked");
    QTest::addColumn<bool>("reveal");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("expect"); // "all", "none", "first"
    // The first column is the scenario: 0 is prepare, 1 is classing and 2 is the tab scenario.
    // Only classing honours a revealed region; in prepare the mask hides everything, even while
    // editing, and in scenario 2 it hides nothing.
    QTest::newRow("unmasked prepare") << 0 << false << false << false << "all";
    QTest::newRow("unmasked classing") << 1 << false << false << false << "all";
    QTest::newRow("masked prepare") << 0 << true << false << false << "none";
    QTest::newRow("masked prepare editing") << 0 << true << false << true << "none";
    QTest::newRow("masked prepare revealed") << 0 << true << true << false << "none";
    QTest::newRow("masked classing nothing revealed") << 1 << true << false << false << "none";
    QTest::newRow("masked classing first line revealed") << 1 << true << true << false << "first";
    QTest::newRow("masked tab scenario") << 2 << true << false << false << "all";
}

void TstTextItemRender::maskClip()
{
    QFETCH(int, scenario);
    QFETCH(bool, masked);
    QFETCH(bool, reveal);
    QFETCH(bool, editing);
    QFETCH(QString, expect);
    qApp->setProperty("scenarioType", scenario);
    QGraphicsScene scene;
    LmCommonGraphicsTextItem* item = twoLineItem(scene);
    if (editing)
        item->setTextItemEdit(true);
    const QTextBlock first = item->document()->begin();
    // The block rectangles are in document coordinates and serve directly as areas of the image,
    // so the rendered image has to start at the document's origin.
    const QRectF firstLine = item->document()->documentLayout()->blockBoundingRect(first);
    const QRectF secondLine = item->document()->documentLayout()->blockBoundingRect(first.next());
    if (masked)
        item->showMaskLayer(true, false);
    if (reveal) {
        // The item sits at the scene's origin, so the rectangle needs no mapping here.
        // maskPathsAndCopy covers an item that has been moved.
        QPainterPath p;
        p.addRect(firstLine);
        item->setMaskClipPath(p);
    }
    const QImage img = lmRenderItem(item, 0);
    const int inkFirst = lmInkPixels(img, firstLine.toAlignedRect());
    const int inkSecond = lmInkPixels(img, secondLine.toAlignedRect());
    if (expect == QLatin1String("all")) {
        // The limit of 50 pixels only tells a drawn line from a missing one, so it does not depend
        // on exact glyph shapes.
        QVERIFY(inkFirst > 50);
        QVERIFY(inkSecond > 50);
    } else if (expect == QLatin1String("none")) {
        QCOMPARE(inkFirst + inkSecond, 0);
    } else {
        QVERIFY(inkFirst > 50);
        QCOMPARE(inkSecond, 0);
    }
}

void TstTextItemRender::maskPathsAndCopy()
{
    qApp->setProperty("scenarioType", 1);
    QGraphicsScene scene;
    LmCommonGraphicsTextItem* item = twoLineItem(scene);
    // A position away from the origin makes a mix-up of item and scene coordinates visible.
    item->setPos(100, 50);
    item->showMaskLayer(true, false);
    const QRectF second = item->document()->documentLayout()->blockBoundingRect(item->document()->begin().next());
    // A path being revealed (scene coordinates) shows its part.
    QPainterPath a;
    a.addRect(QRectF(0, 0, 5, 5));
    QPainterPath b;
    b.addRect(item->mapRectToScene(second));
    item->addMaskPath(a, false);
    item->addMaskPath(b, false); // replaces the first
    // The path read back equals b alone, in scene coordinates. Had the two paths been joined, it
    // would also contain the small square from a.
    QCOMPARE(item->maskPath(), b);
    QImage img = lmRenderItem(item, 0);
    QVERIFY(lmInkPixels(img, second.toAlignedRect()) > 50);
    // The revealed region replaces the path.
    QPainterPath clip;
    clip.addRect(QRectF(0, 0, 1, 1));
    // The region is passed in scene coordinates and kept in the item's own: (100, 50, 1, 1) goes
    // in and (0, 0, 1, 1) is read back.
    item->setMaskClipPath(clip.translated(item->pos()));
    QVERIFY(item->maskPath().isEmpty());
    QCOMPARE(item->maskClipPath().boundingRect(), QRectF(0, 0, 1, 1));
    img = lmRenderItem(item, 0);
    // A region of a single pixel reveals none of the second line, so ink here would mean that the
    // earlier path was still in effect.
    QCOMPARE(lmInkPixels(img, second.toAlignedRect()), 0);

    // copyMaskLayer: flag and region, not the path.
    item->addMaskPath(b, false);
    LmCommonGraphicsTextItem target;
    item->copyMaskLayer(&target);
    QVERIFY(target.data(LmDataMaskShown).toBool());
    QCOMPARE(target.maskClipPath(), item->maskClipPath());
    QVERIFY(target.maskPath().isEmpty());
    LmCommonGraphicsTextItem plain;
    LmCommonGraphicsTextItem untouched;
    // Copying from an item without a mask must not switch one on in the target.
    plain.copyMaskLayer(&untouched);
    QVERIFY(!untouched.data(LmDataMaskShown).toBool());
    item->showMaskTip(true); // stored only; nothing drawn
}

void TstTextItemRender::noSelectionFrameAndEmptyInvisible()
{
    QGraphicsScene scene;
    LmCommonGraphicsTextItem* item = twoLineItem(scene);
    // Without these flags setSelected() and setFocus() have no effect on a graphics item, and the
    // comparison of the two images would pass for the wrong reason.
    item->setFlag(QGraphicsItem::ItemIsSelectable);
    item->setFlag(QGraphicsItem::ItemIsFocusable);
    const QImage plain = lmRenderItem(item);
    item->setSelected(true);
    item->setFocus();
    QVERIFY(item->isSelected());
    QCOMPARE(lmRenderItem(item), plain);

    auto* empty = new LmCommonGraphicsTextItem;
    scene.addItem(empty);
    empty->setPos(0, 400);
    QPainterPath frame;
    QCOMPARE(lmInkPixels(lmRenderItem(empty, 0)), 0);
}

void TstTextItemRender::cjkFontsMapped()
{
    for (const char* family : {"Microsoft YaHei", "Microsoft YaHei UI", "SimSun"}) {
        // QFontInfo names the font really used, whereas QFont::family() would only repeat the
        // requested name. The test therefore needs a system whose font setup maps these families
        // to a Noto font.
        const QFontInfo info{QFont(QString::fromLatin1(family))};
        QVERIFY2(info.family().contains(QStringLiteral("Noto"), Qt::CaseInsensitive), qPrintable(info.family()));
    }
    QGraphicsScene scene;
    auto* item = new LmCommonGraphicsTextItem;
    scene.addItem(item);
    item->setPlainText(QStringLiteral("汉字课堂"));
    const QImage img = lmRenderItem(item);
    QVERIFY(lmInkPixels(img) > 300);
}

void TstTextItemRender::picturesOnlyFromResourceFolder()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    QDir(tmp.path()).mkpath(QStringLiteral("res"));
    QDir(tmp.path()).mkpath(QStringLiteral("outside"));
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(tmp.path() + QStringLiteral("/res/inside.png")));
    // The picture outside the folder really exists and can be read, so a blank result means that
    // loading was refused and not that the file was missing.
    QVERIFY(red.save(tmp.path() + QStringLiteral("/outside/secret.png")));
    // Search paths are global to the process, so the old ones are kept and put back at the end.
    const QStringList oldPaths = QDir::searchPaths(QStringLiteral("lmResPath"));
    QDir::setSearchPaths(QStringLiteral("lmResPath"), {tmp.path() + QStringLiteral("/res")});

    auto redPixels = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // The limits leave room for slightly blended pixels at the edges, while black text
                // on a light ground is not counted.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    ++n;
            }
        return n;
    };
    struct Case { QString src; bool loads; };
    // The first three sources name the same file in the folder: by bare name, by search prefix and
    // by absolute path. The other four lead out of it by absolute path, file URL, parent directory
    // and network.
    const QList<Case> cases{
        {QStringLiteral("inside.png"), true},
        {QStringLiteral("lmResPath:inside.png"), true},
        {tmp.path() + QStringLiteral("/res/inside.png"), true},
        {tmp.path() + QStringLiteral("/outside/secret.png"), false},
        {QStringLiteral("file://") + tmp.path() + QStringLiteral("/outside/secret.png"), false},
        {QStringLiteral("../outside/secret.png"), false},
        {QStringLiteral("http://127.0.0.1:9/x.png"), false},
    };
    for (const Case& c : cases) {
        QGraphicsScene scene;
        auto* item = new LmCommonGraphicsTextItem;
        scene.addItem(item);
        item->setHtml(QStringLiteral("<p>pic <img src=\"%1\" width=\"40\" height=\"40\"/></p>").arg(c.src));
        const int n = redPixels(lmRenderItem(item));
        // The picture is shown at 40 by 40, or 1600 pixels. More than 1000 red ones prove it was
        // drawn, and a refused one must not leave a single red pixel.
        if (c.loads)
            QVERIFY2(n > 1000, qPrintable(c.src));
        else
            QVERIFY2(n == 0, qPrintable(c.src));
    }
    QDir::setSearchPaths(QStringLiteral("lmResPath"), oldPaths);
}

void TstTextItemRender::reviewPictures()
{
    const QString dir = lmPngDir();
    QGraphicsScene scene;

    // Formatted text.
    auto* formatted = new LmCommonGraphicsTextItem;
    scene.addItem(formatted);
    // Edit mode comes first, because outside it each property below would format the whole text
    // instead of the selected range.
    formatted->setTextItemEdit(true);
    formatted->setPlainText(QStringLiteral("Bold red title\nItalic underlined blue\n中文 微软雅黑 与 宋体\nx2 and H2O, half transparent"));
    auto select = [&](int from, int to) { lmSelect(formatted, from, to); };
    // Formatting does not change the characters, so offsets found in this copy stay valid for all
    // the selections that follow.
    const QString t = formatted->toPlainText();
    select(0, 14);
    formatted->setLmProperty(LmPropertyTypeFontBold, true);
    formatted->setLmProperty(LmPropertyTypeColor, QStringLiteral("#d02020"));
    formatted->setLmProperty(LmPropertyTypeFontPixelSize, 40);
    const int l2 = t.indexOf(QStringLiteral("Italic"));
    select(l2, l2 + 22);
    formatted->setLmProperty(LmPropertyTypeFontItalic, true);
    formatted->setLmProperty(LmPropertyTypeFontUnderLine, true);
    formatted->setLmProperty(LmPropertyTypeColor, QStringLiteral("#2050d0"));
    const int l3 = t.indexOf(QStringLiteral("中文"));
    select(l3, l3 + 8);
    formatted->setLmProperty(LmPropertyTypeFont, QStringLiteral("Microsoft YaHei"));
    select(l3 + 11, l3 + 13);
    formatted->setLmProperty(LmPropertyTypeFont, QStringLiteral("SimSun"));
    const int l4 = t.indexOf(QStringLiteral("x2"));
    // Offsets count from the x of "x2 and H2O": 1 is the 2 to be raised, 8 is the 2 of H2O to be
    // lowered, and 12 is where "half transparent" begins.
    select(l4 + 1, l4 + 2);
    formatted->setLmProperty(LmPropertyTypeFontUp, true);
    select(l4 + 8, l4 + 9);
    formatted->setLmProperty(LmPropertyTypeFontDown, true);
    select(l4 + 12, t.size());
    formatted->setLmProperty(LmPropertyTypeFontAlpha, 0.5);
    QTextCursor c(formatted->document());
    // A bare cursor in the first paragraph makes the alignment apply to the title alone.
    c.setPosition(0);
    formatted->setTextCursor(c);
    formatted->setLmProperty(LmPropertyTypeFontHLayout, 2);
    formatted->setTextItemEdit(false);
    QImage img = lmRenderItem(formatted);
    QVERIFY(lmInkPixels(img) > 1000);
    QVERIFY(img.save(dir + QStringLiteral("/textitem_formatted.png")));

    // Lists with levels.
    auto* listed = new LmCommonGraphicsTextItem;
    scene.addItem(listed);
    listed->setPos(0, 600);
    listed->setPlainText(QStringLiteral("Numbered one\nNumbered two\nNested alpha a\nNested alpha b\nNumbered three\nBullet\nRoman"));
    listed->setTextItemEdit(true);
    // The extra 1 carries the selection into the fifth paragraph, so that blocks 0 to 4 all become
    // one decimal list before the nested part is taken out of it.
    lmSelect(listed, 0, listed->document()->findBlockByNumber(4).position() + 1);
    listed->setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDecimal"));
    lmSelect(listed, listed->document()->findBlockByNumber(2).position(), listed->document()->findBlockByNumber(3).position() + 1);
    listed->setLmProperty(LmPropertyTypeFontIndent, 2);
    listed->setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListLowerAlpha"));
    listed->setTextCursor(QTextCursor(listed->document()->findBlockByNumber(5)));
    listed->setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListDisc"));
    listed->setTextCursor(QTextCursor(listed->document()->findBlockByNumber(6)));
    listed->setLmProperty(LmPropertyTypeFontListStyle, QStringLiteral("ListUpperRoman"));
    listed->setTextItemEdit(false);
    // Blocks 2 and 3 have moved to the lettered list, so the decimal one counts blocks 0, 1 and 4,
    // and the last of them must show 3 and not 5.
    QCOMPARE(listed->document()->findBlockByNumber(4).textList()->itemText(listed->document()->findBlockByNumber(4)),
             QStringLiteral("3."));
    img = lmRenderItem(listed);
    QVERIFY(img.save(dir + QStringLiteral("/textitem_lists.png")));

    // Masked, classing, with the first line revealed; centred in a fixed box.
    qApp->setProperty("scenarioType", 1);
    auto* masked = new LmCommonGraphicsTextItem;
    scene.addItem(masked);
    masked->setPos(0, 1200);
    masked->setPlainText(QStringLiteral("Revealed line\nHidden answer line"));
    masked->resize(520, 260);
    masked->resizeFinished();
    masked->setLmProperty(LmPropertyTypeFontVLayout, 2);
    // The rectangle must be read after the resize and the vertical centring, since both can move
    // the lines.
    const QRectF firstLine = masked->document()->documentLayout()->blockBoundingRect(masked->document()->begin());
    QPainterPath reveal;
    // The item has no parent, so parent coordinates are scene coordinates, which is what
    // setMaskClipPath expects.
    reveal.addRect(masked->mapRectToParent(firstLine));
    masked->showMaskLayer(true, false);
    masked->setMaskClipPath(reveal);
    img = lmRenderItem(masked, 0);
    {
        // The inner block ends the painter before the image is measured and saved. Reducing the
        // frame by one pixel keeps its right and bottom edges inside the image.
        QPainter p(&img);
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        p.drawRect(QRectF(QPointF(0, 0), masked->size()).adjusted(0, 0, -1, -1));
    }
    const QRectF second = masked->document()->documentLayout()->blockBoundingRect(masked->document()->begin().next());
    // Shrinking each area by two pixels keeps out ink from a neighbouring line or from the edge of
    // the revealed region.
    QVERIFY(lmInkPixels(img, firstLine.toAlignedRect().adjusted(2, 2, -2, -2)) > 50);
    QCOMPARE(lmInkPixels(img, second.toAlignedRect().adjusted(2, 2, -2, -2)), 0);
    QVERIFY(img.save(dir + QStringLiteral("/textitem_masked_classing.png")));
    qApp->setProperty("scenarioType", 0);
    // The same item is drawn again with only the scenario changed. In prepare the revealed first
    // line has to vanish too, so the whole image stays empty.
    img = lmRenderItem(masked, 0);
    QCOMPARE(lmInkPixels(img), 0);
}

LM_TEXT_TEST_MAIN(TstTextItemRender)
#include "tst_textitem_render.moc"
