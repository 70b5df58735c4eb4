// Document cards and their page core: the kind and icon of a file, the
// sizes of document and web-page cards, resizing, the page file written and
// read back, hostile "path" texts, what a double click opens (only files
// inside the resource folder, only for office kinds), the slide card's
// removal notice, the web button, and the core's order, filtering and
// connecting of read and pasted cards. Pictures of a card of each kind.

#include "LmDocumentCore.h"
#include "LmDocumentItem.h"
#include "LmHostileInput.h"

#include "LmDialogHelper.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmMainController.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDomDocument>
#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QtTest>

namespace {
// Creates the folder on each call, since saving an image does not create missing folders.
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// Stands in for the desktop: it records each address and reports success, so no outside program
// starts during the tests. The list grows across tests, and a test that reads it has to clear it
// first.
class UrlCatcher : public LmDialogProvider
{
public:
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

// Records cards in the order they are handed over, and turns their signals into texts with a
// prefix for the viewer, such as "slides " or "media ". The lambdas hold a plain pointer to this
// object, so it must outlive the cards: declare it before the page or scene that owns them.
class Connector : public LmDocumentItemConnector
{
public:
    QList<LmDocumentItem*> items;
    QStringList opened;
    void connectItem(LmDocumentItem* item) override
    {
        items << item;
        // As the plug-in does: every card's signals reach a viewer.
        QObject::connect(item, &LmDocumentItem::showPPTRender, [this](QString url, QString, QString, QString) {
            opened << QStringLiteral("slides ") + url;
        });
        QObject::connect(item, &LmDocumentItem::showWebPage, [this](QString url) { opened << "page " + url; });
        QObject::connect(item, &LmDocumentItem::showWebMedia, [this](QString url) { opened << "media " + url; });
    }
};

// A page with the document core, as the plug-in sets it up.
struct Page
{
    // Declared before core, because members are built in this order and the core is given the
    // scene's address.
    LmGraphicsScene scene;
    LmDocumentCore* core;
    explicit Page(LmDocumentItemConnector* plugin = nullptr) : core(new LmDocumentCore(&scene))
    {
        core->setPlugin(plugin);
        core->currentSceneChanged(&scene);
    }
};

// Delivers the event straight to the item, without a view or a search for the item under the
// pointer. The button-down positions are set to the event's own position, for a move too, so a
// handler that measures a drag from them sees a distance of zero.
void sendMouse(QGraphicsScene* scene, QGraphicsItem* item, QEvent::Type type, const QPointF& scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    // As in Qt's own events, the buttons of a release no longer include the one just let go.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButtonDownScenePos(Qt::LeftButton, scenePos);
    event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(scenePos));
    scene->sendEvent(item, &event);
}

QString md5Name(const QByteArray& bytes, const QString& suffix)
{
    // The resource folder names a copy "<md5>.<suffix>", the dot also without a suffix.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()) + QLatin1Char('.') +
           suffix;
}
} // namespace

// Runs cards against real files: sources are made in a temporary folder, and the cards keep their
// copies in the controller's resource folder. That folder and the address catcher are shared by
// all tests, so tests use names or contents of their own, or clear what an earlier row left. Cards
// are driven in three ways: alone, on a plain scene with mouse events sent by hand, and through a
// page with its core for writing, reading and pasting.
class tst_DocumentCard : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // The dialog helper is given this object's address in initTestCase, and cleanupTestCase takes
    // it back before the test object goes away.
    UrlCatcher m_urls;

    // Writes a source file and returns its path; an existing file of that name is overwritten, and
    // folders within the name are created. Copies are named by content, so two files with the
    // default bytes and the same suffix share one resource name. Tests that must tell cards apart
    // pass bytes of their own.
    QString file(const QString& name, const QByteArray& bytes = QByteArray("document bytes"))
    {
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }

    QString picture(const QString& name, const QSize& size, const QColor& colour = QColor("#3a7bd5"))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QPainter p(&image);
        p.setPen(QPen(Qt::white, 8));
        p.drawLine(0, 0, size.width(), size.height());
        // The painter has to end before the image is saved, as it is still active on it until
        // then.
        p.end();
        const QString path = m_dir.path() + QLatin1Char('/') + name;
        image.save(path, "PNG");
        return path;
    }

    static QString resDir() { return LmMainController::getInstance()->getResourceDirPath(); }

    // A card as an element of a page file, for the reading cases.
    static QDomElement cardElement(QDomDocument& doc, int kind, const QString& path, const QString& name)
    {
        // The element belongs to the document but has no parent yet: a test passes it straight to
        // a card or appends it to a section. It carries no identity and no z value.
        QDomElement e = doc.createElement(QStringLiteral("DocumentItem"));
        auto child = [&](const QString& tag, const QString& text) {
            QDomElement c = doc.createElement(tag);
            c.appendChild(doc.createTextNode(text));
            e.appendChild(c);
        };
        child("width", "84");
        child("height", "100");
        child("center", "0,0");
        child("name", name);
        child("type", QString::number(kind));
        child("path", path);
        child("url", "");
        return e;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        LmDialogHelper::setProvider(&m_urls);
    }

    // The provider is withdrawn first, then the controller is deleted. Nothing may ask for
    // resDir() after this, as it goes through the controller.
    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        delete LmMainController::getInstance();
    }

    // The kind comes from the whole suffix, case as written; the file is
    // copied into the resource folder under its content's name.
    void documentKinds_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("report.pptx") << "report.pptx" << 2 << ":/images/icon_ppt.svg";
        QTest::newRow("old.ppt") << "old.ppt" << 2 << ":/images/icon_ppt.svg";
        // The same name as the first row but for its case, and the kind falls to 0: suffixes are
        // compared as written.
        QTest::newRow("report.PPTX") << "report.PPTX" << 0 << ":/images/icon_unknow.svg";
        QTest::newRow("paper.pdf") << "paper.pdf" << 1 << ":/images/icon_pdf.svg";
        QTest::newRow("notes.docx") << "notes.docx" << 3 << ":/images/icon_word.svg";
        QTest::newRow("notes.doc") << "notes.doc" << 3 << ":/images/icon_word.svg";
        QTest::newRow("table.xls") << "table.xls" << 4 << ":/images/icon_excel.svg";
        QTest::newRow("table.xlsx") << "table.xlsx" << 4 << ":/images/icon_excel.svg";
        QTest::newRow("words.txt") << "words.txt" << 5 << ":/images/icon_txt.svg";
        // This row and the next two hold pieces of real suffixes: "p" is part of "ppt" and "xl" of
        // "xls". They fail if the suffix is searched for within a list instead of being compared
        // whole.
        QTest::newRow("suffix p") << "slides.p" << 0 << ":/images/icon_unknow.svg";
        QTest::newRow("suffix x") << "slides.x" << 0 << ":/images/icon_unknow.svg";
        QTest::newRow("suffix xl") << "sheet.xl" << 0 << ":/images/icon_unknow.svg";
        QTest::newRow("no suffix") << "README" << 0 << ":/images/icon_unknow.svg";
        QTest::newRow("dot at the end") << "odd." << 0 << ":/images/icon_unknow.svg";
    }

    void documentKinds()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QFETCH(QString, icon);
        // The file's name serves as its content, so each row has its own hash and its own copy in
        // the resource folder.
        const QByteArray bytes = fileName.toUtf8();
        LmDocumentItem card;
        card.setDocumentFile(file(fileName, bytes), false);
        QCOMPARE(card.kind(), kind);
        QCOMPARE(card.iconFile(), icon);
        QCOMPARE(card.name(), fileName);
        // The expected name is worked out here from the bytes. For "README" and "odd." the suffix
        // is empty and the name ends in the dot.
        QCOMPARE(card.resourceName(), md5Name(bytes, QFileInfo(fileName).suffix()));
        QCOMPARE(card.path(), resDir() + QLatin1Char('/') + card.resourceName());
        QVERIFY(QFileInfo::exists(card.path()));
        QCOMPARE(card.getResourceList(), QStringList(card.resourceName()));
    }

    void mediaIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::newRow("song.mp3") << "song.mp3" << ":/images/icon_audio.svg";
        // The audio icon needs the suffix exactly as "mp3"; in capitals the medium gets the video
        // icon.
        QTest::newRow("song.MP3") << "song.MP3" << ":/images/icon_video.svg";
        QTest::newRow("clip.mp4") << "clip.mp4" << ":/images/icon_video.svg";
    }

    void mediaIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        LmDocumentItem card;
        card.setWebMedia(QStringLiteral("https://media.example.org/") + name, name);
        QCOMPARE(card.kind(), int(LmDocumentItem::KindWebMedia));
        QCOMPARE(card.iconFile(), icon);
        QCOMPARE(card.name(), name);
        // A web medium is only an address, so it adds no file to the page's resources.
        QVERIFY(card.getResourceList().isEmpty());
    }

    // The snapshot fits 680 x 460 keeping its shape; the card is centred on
    // the item's origin and the web button sits 10 pixels inside its corner.
    void webPageSizes_data()
    {
        QTest::addColumn<QSize>("snapshot");
        QTest::addColumn<QSize>("card");
        // The width is the limit here: 1080 * 680 / 1920 is 382.5, and the fraction is dropped. In
        // the next row the height is the limit, 800 * 460 / 1200 giving 306. The small snapshot
        // shows that pictures are also enlarged, by 3.4 to 680 x 340.
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QSize(680, 382);
        QTest::newRow("800 x 1200") << QSize(800, 1200) << QSize(306, 460);
        QTest::newRow("small") << QSize(200, 100) << QSize(680, 340);
    }

    void webPageSizes()
    {
        QFETCH(QSize, snapshot);
        QFETCH(QSize, card);
        LmDocumentItem item;
        item.setWebPage(QStringLiteral("https://www.example.org/"), picture(QStringLiteral("shot.png"), snapshot), false);
        QCOMPARE(item.kind(), int(LmDocumentItem::KindWebPage));
        QCOMPARE(item.boundingRect().size(), QSizeF(card));
        QCOMPARE(item.boundingRect().center(), QPointF(0, 0));
        QVERIFY(item.webButton());
        // The button's rectangle is in its own coordinates, so it is mapped to the card before the
        // corners are compared.
        QCOMPARE(item.webButton()->mapRectToParent(item.webButton()->boundingRect()).bottomRight(),
                 item.boundingRect().bottomRight() - QPointF(10, 10));
        QCOMPARE(item.delegate()->lmflags(), LmDocumentItem::kWebPageFlags);
    }

    // A long name wraps within 84 pixels; the card grows by the name's
    // height and stays centred; the icon keeps its size at the top.
    void longNameWraps()
    {
        const QString name = QStringLiteral("a-very-long-name-of-a-lesson-plan-for-the-third-grade.pdf");
        LmDocumentItem card;
        card.setDocumentFile(file(name), false);
        // The limit is taken from the application's font and not written as pixels, so the test
        // holds on machines with other fonts.
        const int line = QFontMetrics(QApplication::font()).height();
        QVERIFY(card.nameRect().width() <= 84);
        QVERIFY2(card.nameRect().height() >= 2 * line, "the name is not wrapped");
        QCOMPARE(card.boundingRect().width(), 84.0);
        // The icon's 74 pixels and the name's height fill the card with no gap. With a name 30
        // high the card is 104 high and runs from -52 to 52: the icon from -52 to 22, the name
        // from 22 to 52.
        QCOMPARE(card.boundingRect().height(), card.nameRect().height() + 74);
        QCOMPARE(card.boundingRect().center(), QPointF(0, 0));
        QCOMPARE(card.iconRect().size(), QSizeF(66, 74));
        QCOMPARE(card.iconRect().top(), card.boundingRect().top());
        QCOMPARE(card.nameRect().bottom(), card.boundingRect().bottom());
    }

    // Document cards keep their computed size; a web card follows, with
    // its button at the corner.
    void resizing_data()
    {
        QTest::addColumn<bool>("web");
        QTest::newRow("document") << false;
        QTest::newRow("web page") << true;
    }

    void resizing()
    {
        QFETCH(bool, web);
        LmDocumentItem card;
        if (web)
            card.setWebPage("https://www.example.org/", picture("r.png", QSize(400, 300)), false);
        else
            card.setDocumentFile(file("plan.docx"), false);
        // The size before the call is the expected one for a document card, whose resize must
        // change nothing.
        const QSizeF before = card.size();
        card.resize(500, 200);
        // The snapshot is 4:3 and 500 x 200 is not, so a web card takes the size it is given and
        // does not force the picture's shape.
        QCOMPARE(card.size(), web ? QSizeF(500, 200) : before);
        if (web) {
            QCOMPARE(card.webButton()->mapRectToParent(card.webButton()->boundingRect()).bottomRight(),
                     card.boundingRect().bottomRight() - QPointF(10, 10));
        }
    }

    // A page with a card of each kind written as a page file and read into a
    // new page: "path" holds only the file name; web cards come back at
    // their size and centre, the others with their computed layout; the
    // page lists the cards' resources.
    void pageFileRoundTrip()
    {
        Page page;
        auto* pdf = new LmDocumentItem;
        pdf->setDocumentFile(file("lesson.pdf", "pdf bytes"), false);
        pdf->setPos(-200, 0);
        auto* slides = new LmDocumentItem;
        slides->setDocumentFile(file("report.pptx", "slides"), false);
        // The address holds "&", "<" and ">", which have to be escaped in the page file and come
        // back unchanged.
        slides->setUrl(QStringLiteral("https://cloud.example.org/preview?id=7&x=<1>"));
        auto* web = new LmDocumentItem;
        web->setWebPage("https://www.example.org/a?b=1&c=2", picture("web.png", QSize(1920, 1080)), false);
        // The snapshot alone would give 680 x 382, so a size of 340 x 191 after reading can only
        // come from the page file.
        web->resize(340, 191);
        web->setPos(300, 100);
        auto* media = new LmDocumentItem;
        media->setWebMedia("https://media.example.org/song.mp3", QStringLiteral("春天.mp3"));
        // From here on the scene owns the four cards.
        for (LmDocumentItem* card : {pdf, slides, web, media})
            page.scene.addItem(card);

        const QByteArray xml = page.scene.exportPageXml(resDir());
        QVERIFY(!xml.isEmpty());
        QVERIFY2(!xml.contains(resDir().toUtf8()), "the page file holds a folder");
        QVERIFY(xml.contains("<path>" + pdf->resourceName().toUtf8() + "</path>"));

        Connector plugin;
        // Built after the plug-in, so the cards of this page are destroyed while the plug-in their
        // signals lead to still exists.
        Page back(&plugin);
        QString error;
        QVERIFY2(back.scene.importPageXml(xml, resDir(), &error), qPrintable(error));
        QCOMPARE(plugin.items.size(), 4);
        // Cards are paired by kind, not by position, which works because each of the four kinds
        // occurs once. A missing kind gives a null pointer, caught in the loop below.
        QHash<int, LmDocumentItem*> byKind;
        for (LmDocumentItem* card : plugin.items)
            byKind.insert(card->kind(), card);
        for (LmDocumentItem* original : {pdf, slides, web, media}) {
            LmDocumentItem* copy = byKind.value(original->kind());
            QVERIFY2(copy, qPrintable(QString::number(original->kind())));
            QCOMPARE(copy->scene(), &back.scene);
            QCOMPARE(copy->name(), original->name());
            QCOMPARE(copy->url(), original->url());
            QCOMPARE(copy->path(), original->path());
            // Reading a page keeps a card's identity, unlike pasting, which must give a new one.
            QCOMPARE(copy->uuid(), original->uuid());
            QCOMPARE(copy->pos(), original->pos());
            QCOMPARE(copy->boundingRect(), original->boundingRect());
            QCOMPARE(copy->iconFile(), original->iconFile());
        }
        QCOMPARE(byKind.value(6)->size(), QSizeF(340, 191));
        QVERIFY(!byKind.value(6)->snapshot().isNull());
        QStringList resources = back.scene.getSceneAllResources();
        // Both lists are sorted, so the check does not depend on the order in which the page lists
        // its files. The web medium is absent from the expected list, as it has no file.
        resources.sort();
        QStringList expected{pdf->resourceName(), slides->resourceName(), web->resourceName()};
        expected.sort();
        QCOMPARE(resources, expected);
    }

    // A "path" that is no plain file name gives a card without a file.
    void hostilePath_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("parent folder") << 1 << "../x.pdf";
        QTest::newRow("parent only") << 1 << "..";
        QTest::newRow("absolute") << 3 << "/etc/passwd";
        QTest::newRow("sub folder") << 4 << "sub/table.xls";
        // A backslash is an ordinary character in Unix file names but a separator on Windows; it
        // is refused like a slash.
        QTest::newRow("backslash") << 5 << "..\\notes.txt";
        QTest::newRow("web page, parent folder") << 6 << "../shot.png";
    }

    void hostilePath()
    {
        QFETCH(int, kind);
        QFETCH(QString, path);
        // The targets exist, so a card that took the path would find them.
        file(QStringLiteral("x.pdf"));
        QDir(resDir()).mkpath(QStringLiteral("sub"));
        QFile::copy(file(QStringLiteral("t.xls")), resDir() + QStringLiteral("/sub/table.xls"));
        QDomDocument doc;
        QDomElement e = cardElement(doc, kind, path, QStringLiteral("name"));
        LmDocumentItem card;
        card.importItemXml(&doc, &e, resDir());
        QVERIFY(card.path().isEmpty());
        QVERIFY(card.getResourceList().isEmpty());
        // The refused path must leave no trace: not in the path, not in the resources, and not in
        // what would be handed to the system.
        QVERIFY(card.systemOpenFile().isEmpty());
        m_urls.opened.clear();
        QGraphicsScene scene;
        scene.addItem(&card);
        sendMouse(&scene, &card, QEvent::GraphicsSceneMouseDoubleClick, card.scenePos());
        // The card lives on the stack and the scene is destroyed first, deleting the items it
        // still holds. The card is therefore taken off before the next check, which returns from
        // the test when it fails.
        scene.removeItem(&card);
        QVERIFY(m_urls.opened.isEmpty());
    }

    // A web-page card whose snapshot is a 16000 x 16000 PNG and whose stored
    // size is absurd opens at once: the picture is refused by its header.
    void hugeSnapshot()
    {
        QFile png(resDir() + QStringLiteral("/huge-shot.png"));
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write(LmHostileInput::blackPng(16000, 16000));
        // Closed before the card reads it, so that all bytes are on disk.
        png.close();
        QDomDocument doc;
        QDomElement e = cardElement(doc, LmDocumentItem::KindWebPage, QStringLiteral("huge-shot.png"), QString());
        // The child's text node is changed in place; "1e20" is a valid number, so it gets past
        // parsing and has to be limited as a size.
        e.firstChildElement(QStringLiteral("width")).firstChild().setNodeValue(QStringLiteral("1e20"));
        QElapsedTimer timer;
        timer.start();
        LmDocumentItem card;
        card.importItemXml(&doc, &e, resDir());
        // Decoding 16000 x 16000 pixels at 4 bytes each would take about 1 GB; the generous limit
        // only catches a card that tries it.
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(card.snapshot().isNull());
        // The picture is not shown, yet its file stays listed as a resource of the card.
        QCOMPARE(card.getResourceList(), QStringList(QStringLiteral("huge-shot.png")));
        // The stored width is brought down to at most 16384.
        QVERIFY(card.boundingRect().width() <= 16384);
    }

    // What a double click opens, by kind: office kinds go to the system with
    // their file inside the resource folder, slides and media reach their
    // viewers, the rest opens nothing.
    void doubleClick_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("system");
        QTest::addColumn<QString>("viewer");
        QTest::newRow("pdf") << "a.pdf" << 1 << true << "";
        QTest::newRow("word") << "a.docx" << 3 << true << "";
        QTest::newRow("sheet") << "a.xlsx" << 4 << true << "";
        QTest::newRow("text") << "a.txt" << 5 << true << "";
        // Kind 0 opens nothing at all, so a program or script put on a page cannot be started by a
        // double click.
        QTest::newRow("unknown") << "a.exe" << 0 << false << "";
        QTest::newRow("unknown, script") << "run.sh" << 0 << false << "";
        QTest::newRow("slides") << "a.pptx" << 2 << false << "slides https://cloud.example.org/p";
        QTest::newRow("web medium") << "" << 7 << false << "media https://media.example.org/v.mp4";
        // A web page does not react to a double click; its button is what opens it, as the
        // webButton test shows.
        QTest::newRow("web page") << "" << 6 << false << "";
    }

    void doubleClick()
    {
        QFETCH(QString, fileName);
        QFETCH(int, kind);
        QFETCH(bool, system);
        QFETCH(QString, viewer);
        Connector plugin;
        auto* card = new LmDocumentItem;
        if (kind == 7)
            card->setWebMedia("https://media.example.org/v.mp4", "v.mp4");
        else if (kind == 6)
            card->setWebPage("https://www.example.org/", picture("d.png", QSize(300, 200)), false);
        else
            card->setDocumentFile(file(fileName, fileName.toUtf8()), false);
        // The slide signal carries this address as its first argument, and the expected viewer
        // text is built from it.
        if (kind == 2)
            card->setUrl("https://cloud.example.org/p");
        // This card does not come from a page core, so it is connected by hand. The plug-in is
        // declared before the scene and outlives the card.
        plugin.connectItem(card);
        QGraphicsScene scene;
        scene.addItem(card);
        m_urls.opened.clear();
        sendMouse(&scene, card, QEvent::GraphicsSceneMouseDoubleClick, card->scenePos());
        QCOMPARE(m_urls.opened.size(), system ? 1 : 0);
        if (system) {
            const QString opened = m_urls.opened.first().toLocalFile();
            // The folder is compared in canonical form, because the card hands out a path with
            // links resolved, and the resource folder may itself be reached through one.
            QCOMPARE(QFileInfo(opened).path(), QFileInfo(resDir()).canonicalFilePath());
            QCOMPARE(QFileInfo(opened).fileName(), card->resourceName());
        }
        // Compared in every row, so a card that goes to the system must not reach a viewer as
        // well.
        QCOMPARE(plugin.opened, viewer.isEmpty() ? QStringList() : QStringList(viewer));
    }

    // Only the file name of the card's path counts, and only when that file
    // lies inside the resource folder.
    void systemOpenStaysInResources_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file in res") << "inside" << true;
        // The folder of this path does not exist; the card opens because "kept.pdf" is found in
        // the resource folder by name.
        QTest::newRow("path elsewhere, name in res") << "elsewhere" << true;
        QTest::newRow("file not in res") << "missing" << false;
        QTest::newRow("link out of res") << "link" << false;
    }

    void systemOpenStaysInResources()
    {
        QFETCH(QString, setup);
        QFETCH(bool, opens);
        const QString outside = file(QStringLiteral("outside/secret.pdf"));
        const QString inRes = resDir() + QStringLiteral("/kept.pdf");
        // Leftovers of the previous row go first, since neither QFile::copy nor QFile::link
        // replaces an existing file.
        QFile::remove(inRes);
        QFile::remove(resDir() + QStringLiteral("/link.pdf"));
        QFile::copy(outside, inRes);
        QFile::link(outside, resDir() + QStringLiteral("/link.pdf"));
        QString path;
        if (setup == QLatin1String("inside"))
            path = inRes;
        else if (setup == QLatin1String("elsewhere"))
            path = QStringLiteral("/somewhere/else/kept.pdf");
        else if (setup == QLatin1String("missing"))
            path = outside;
        else
            path = resDir() + QStringLiteral("/link.pdf");
        LmDocumentItem card;
        // With true the file is used as it stands. A copy under its content's name would put the
        // outside file into the resource folder, and the "missing" row would open it.
        card.setDocumentFile(path, true);
        QCOMPARE(card.kind(), 1);
        // The link has a plain name inside the folder, but its canonical path ends outside, so it
        // yields nothing. Both rows that open expect the same file, kept.pdf.
        QCOMPARE(card.systemOpenFile(), opens ? QFileInfo(inRes).canonicalFilePath() : QString());
    }

    // Taking a slide card off its page tells the viewers; other kinds do not.
    void removalNotice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("notices");
        QTest::newRow("slides") << "r.pptx" << 1;
        QTest::newRow("pdf") << "r.pdf" << 0;
        QTest::newRow("unknown") << "r.bin" << 0;
    }

    void removalNotice()
    {
        QFETCH(QString, fileName);
        QFETCH(int, notices);
        LmDocumentItem card;
        card.setDocumentFile(file(fileName), false);
        QSignalSpy spy(&card, &LmDocumentItem::removePPT);
        QGraphicsScene scene;
        scene.addItem(&card);
        // Putting the card on a page is a scene change too, and it must not send the notice.
        QCOMPARE(spy.count(), 0);
        scene.removeItem(&card);
        QCOMPARE(spy.count(), notices);
        if (notices)
            QCOMPARE(spy.first().first().toString(), LmItem::uuidText(card.uuid()));
    }

    // The web button opens the page on a click, not after a drag.
    void webButton_data()
    {
        QTest::addColumn<bool>("drag");
        QTest::addColumn<int>("opens");
        QTest::newRow("click") << false << 1;
        QTest::newRow("drag") << true << 0;
    }

    void webButton()
    {
        QFETCH(bool, drag);
        QFETCH(int, opens);
        auto* card = new LmDocumentItem;
        card->setWebPage("https://www.example.org/x", picture("b.png", QSize(640, 480)), false);
        QGraphicsScene scene;
        scene.addItem(card);
        QSignalSpy spy(card, &LmDocumentItem::showWebPage);
        WebGraphicsObject* button = card->webButton();
        // The button's centre is taken to scene coordinates, which sendMouse expects.
        const QPointF at = button->mapToScene(button->boundingRect().center());
        sendMouse(&scene, button, QEvent::GraphicsSceneMousePress, at);
        if (drag)
            sendMouse(&scene, button, QEvent::GraphicsSceneMouseMove, at + QPointF(5, 5));
        // The release comes at the point of the press even after a drag. Comparing those two
        // positions would take it for a click, so the move in between has to be what cancels the
        // opening.
        sendMouse(&scene, button, QEvent::GraphicsSceneMouseRelease, at);
        QCOMPARE(spy.count(), opens);
        if (opens)
            QCOMPARE(spy.first().first().toString(), QStringLiteral("https://www.example.org/x"));
    }

    // The core writes cards topmost first, skips other elements when reading,
    // and hands every card it reads or pastes to the plug-in, so they open
    // like new ones.
    void pageCore()
    {
        Page page;
        QList<LmDocumentItem*> cards;
        for (int i = 0; i < 3; ++i) {
            auto* card = new LmDocumentItem;
            card->setWebMedia(QStringLiteral("https://m.example.org/%1.mp4").arg(i), QStringLiteral("%1.mp4").arg(i));
            // The z values are 1, 3 and 2 for cards 0, 1 and 2, so topmost first means 1.mp4,
            // 2.mp4, 0.mp4, which differs from the order of adding.
            card->setZValue(QList<int>{1, 3, 2}.at(i));
            page.scene.addItem(card);
            cards << card;
        }
        QDomDocument doc;
        QDomElement section = doc.createElement(page.core->exportName());
        doc.appendChild(section);
        page.core->exportSceneXml(&doc, &section, resDir());
        QStringList names;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QCOMPARE(e.tagName(), QStringLiteral("DocumentItem"));
            names << e.firstChildElement(QStringLiteral("name")).text();
        }
        QCOMPARE(names, (QStringList{"1.mp4", "2.mp4", "0.mp4"}));
        QCOMPARE(page.core->exportName(), QStringLiteral("document"));

        // Reading: other elements are skipped.
        section.insertBefore(doc.createElement(QStringLiteral("PictureItem")), section.firstChild());
        // The tag differs from a card's only in case and must be skipped as well.
        section.appendChild(doc.createElement(QStringLiteral("documentitem")));
        section.appendChild(cardElement(doc, 2, QStringLiteral("gone.pptx"), QStringLiteral("gone.pptx")));
        Connector plugin;
        Page back(&plugin);
        back.core->importSceneXml(&doc, &section, resDir());
        // Three written cards and the appended one; the two foreign elements add nothing.
        QCOMPARE(plugin.items.size(), 4);
        QStringList read;
        for (LmDocumentItem* card : plugin.items)
            read << card->name();
        // Read from the last, so that cards of one z value stack as they did.
        QCOMPARE(read, (QStringList{"gone.pptx", "0.mp4", "2.mp4", "1.mp4"}));
        QCOMPARE(back.core->getItemDelegate(plugin.items.first()), plugin.items.first()->delegate());
        QStringList stacked;
        for (QGraphicsItem* item : back.scene.items(Qt::DescendingOrder))
            if (item->type() == LmDocumentItem::Type)
                stacked << static_cast<LmDocumentItem*>(item)->name();
        // The appended card has no z value in its element and ends up below the cards with 1 to 3.
        QCOMPARE(stacked, (QStringList{"1.mp4", "2.mp4", "0.mp4", "gone.pptx"}));

        // Read cards open like new ones.
        sendMouse(&back.scene, plugin.items.last(), QEvent::GraphicsSceneMouseDoubleClick,
                  plugin.items.last()->scenePos());
        sendMouse(&back.scene, plugin.items.first(), QEvent::GraphicsSceneMouseDoubleClick,
                  plugin.items.first()->scenePos());
        // The slide card was read with an empty address, so its text is the bare prefix: the
        // signal is sent all the same.
        QCOMPARE(plugin.opened, (QStringList{"media https://m.example.org/1.mp4", "slides "}));

        // Pasting: a fresh card with a new identity, connected, not yet on a page.
        QDomDocument pasteDoc;
        QDomElement list = pasteDoc.createElement(QStringLiteral("list"));
        pasteDoc.appendChild(list);
        // The paste form is written from card 0 alone, into a document of its own.
        cards.first()->exportPasteItemXml(&pasteDoc, &list, resDir());
        QDomElement pastedElement = list.firstChildElement();
        QList<QGraphicsItem*> pasted;
        back.core->pasteItem(pasteDoc, pastedElement, pasted);
        QCOMPARE(pasted.size(), 1);
        auto* copy = static_cast<LmDocumentItem*>(pasted.first());
        QCOMPARE(plugin.items.last(), copy);
        QCOMPARE(copy->url(), cards.first()->url());
        // The original may still be on the page, so a copy with the same identity could not be
        // told from it.
        QVERIFY(copy->uuid() != cards.first()->uuid());
        QVERIFY(!copy->scene());
        // No scene has taken the pasted card, so the test has to delete it.
        delete copy;
    }

    // Cards of one z value (the board gives new cards none) stack after
    // reading as they did when written.
    void stackingSurvivesReading()
    {
        Page page;
        // Both cards have the same z value, so the one added later lies on top. They are written
        // as above, below; reading from the last adds "below" first and "above" after it, which
        // restores the stack. Reading from the front would turn it over.
        for (const QString& name : {QStringLiteral("below.mp4"), QStringLiteral("above.mp4")}) {
            auto* card = new LmDocumentItem;
            card->setWebMedia(QStringLiteral("https://m.example.org/") + name, name);
            page.scene.addItem(card);
        }
        QDomDocument doc;
        QDomElement section = doc.createElement(page.core->exportName());
        doc.appendChild(section);
        page.core->exportSceneXml(&doc, &section, resDir());
        Connector plugin;
        Page back(&plugin);
        back.core->importSceneXml(&doc, &section, resDir());
        QStringList stacked;
        for (QGraphicsItem* item : back.scene.items(Qt::DescendingOrder))
            if (item->type() == LmDocumentItem::Type)
                stacked << static_cast<LmDocumentItem*>(item)->name();
        QCOMPARE(stacked, (QStringList{"above.mp4", "below.mp4"}));
    }

    // Cards ask for no copies of themselves.
    void noDeepCopy()
    {
        LmDocumentItem card;
        card.setWebMedia("https://m.example.org/a.mp4", "a.mp4");
        QVERIFY(!card.deepCopy());
    }

    // A picture of a card of each kind on a page.
    void cardPictures()
    {
        QGraphicsScene scene;
        scene.setBackgroundBrush(QColor("#f4f6f8"));
        const QStringList files{"report.pptx", "paper.pdf", "notes.docx", "table.xls", "words.txt", "archive.zip"};
        qreal x = 0;
        for (const QString& name : files) {
            auto* card = new LmDocumentItem;
            card->setDocumentFile(file(name, name.toUtf8()), false);
            card->setPos(x, 0);
            scene.addItem(card);
            // Cards are centred on their position and 84 wide, so a step of 110 leaves 26 pixels
            // between them.
            x += 110;
        }
        for (const QString& name : {QStringLiteral("春天的歌.mp3"), QStringLiteral("clip.mp4")}) {
            auto* card = new LmDocumentItem;
            card->setWebMedia("https://m.example.org/" + name, name);
            card->setPos(x, 0);
            scene.addItem(card);
            x += 110;
        }
        auto* web = new LmDocumentItem;
        web->setWebPage("https://www.example.org/", picture("page.png", QSize(1280, 720), QColor("#9cc8ee")), false);
        web->resize(340, 191);
        // Eight cards bring x to 880. The web card's centre is then at 1010 and its left edge at
        // 840, clear of the last card, which ends at 812.
        web->setPos(x + 130, 0);
        scene.addItem(web);
        QImage image(QSize(int(x) + 340, 260), QImage::Format_ARGB32);
        // A new image holds undefined pixels, so it is filled before anything is drawn.
        image.fill(Qt::white);
        QPainter p(&image);
        // An empty target rectangle means the whole image; the scene, with a margin of 20, is
        // scaled to fit and keeps its shape.
        scene.render(&p, QRectF(), scene.itemsBoundingRect().adjusted(-20, -20, 20, 20));
        p.end();
        // Only the saving is checked: the picture is there to be looked at.
        QVERIFY(image.save(pngPath("document_cards.png")));
    }

    // A card's file name is written in the page's ink: dark on a light page,
    // light on the teaching board's dark one (never black on black).
    void nameInThePageInk_data()
    {
        QTest::addColumn<QColor>("page");
        QTest::addColumn<bool>("lightName");
        QTest::newRow("light page") << QColor(Qt::white) << false;
        QTest::newRow("teaching board's dark page") << QColor(0x21, 0x21, 0x21) << true;
    }
    void nameInThePageInk()
    {
        QFETCH(QColor, page);
        QFETCH(bool, lightName);
        // The page's colour is set on the board's own scene class, from which the card takes its
        // ink.
        LmGraphicsScene scene;
        scene.setBackColor(page);
        auto* card = new LmDocumentItem;
        card->setDocumentFile(file(QStringLiteral("lesson.pptx"), "slides"), false);
        scene.addItem(card);
        const QRectF name = card->mapRectToScene(card->nameRect());
        QImage image(name.size().toSize(), QImage::Format_ARGB32);
        image.fill(page);
        QPainter p(&image);
        // The source is the name's rectangle alone, drawn at about its own size, so the icon's
        // colours are not counted as ink.
        scene.render(&p, QRectF(QPointF(0, 0), name.size()), name);
        p.end();
        // Each row has its own file name, so the second picture does not replace the first.
        QVERIFY(image.save(pngPath(lightName ? "document_card_name_dark_page.png" : "document_card_name_light_page.png")));
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                // The page's own pixels count in neither row: white is 255 and not below 100, and
                // the dark page is 33 and not above 160. Black text on the dark page would
                // therefore count as no ink.
                ink += (lightName ? grey > 160 : grey < 100) ? 1 : 0;
            }
        // More than 20 pixels are asked for, so a few stray ones do not pass as a written name.
        QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
    }
};

QTEST_MAIN(tst_DocumentCard)
#include "tst_documentcard.moc"
