// The templates the program ships: every one named in "infos.xml" has its
// pictures and thumbnail, opens in its editor (sample content: an empty
// editor whose Done sends the template) and plays as an activity page of
// its kind.

#include "LmEditorsTestKit.h"

#include "LmClassifyObject.h"
#include "LmClassifySettingItemWidget.h"
#include "LmClassifySettingWidget.h"
#include "LmGapFillingObject.h"
#include "LmGapFillingSettingWidget.h"
#include "LmTextMatchObject.h"
#include "LmTextMatchSettingWidget.h"

#include "LmCommonGraphicsTextItem.h"
#include "LmDelegateButton.h"

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

using namespace LmKindsTest;

namespace {

// The path is taken from the folder of the test program, not the working directory: a program in
// /b/bin reads /b/data/Activities.
QString shipped()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../data/Activities"));
}

// These numbers go to the store and the board and are compared with activityType(). An unknown
// name gives -1, which the data function must stop, because takeInEditor() treats every number
// other than 0 and 1 as text matching.
int kindOf(const QString& type)
{
    return type == QLatin1String("Classify") ? 0 : type == QLatin1String("GapFilling") ? 1 : type == QLatin1String("TextMatch") ? 2 : -1;
}

// Opens a template in its editor and presses Done; the text sent.
QByteArray takeInEditor(int kind, const QString& id, QString* message)
{
    // Stays empty when the button is missing or disabled or the editor sends nothing; the caller
    // takes that as a failure.
    QByteArray sent;
    // One lambda serves the three editors because their signals carry the same arguments. It
    // writes to a local by reference, which holds because the editor is declared later and so
    // destroyed first.
    auto keep = [&sent](int, const QString&, const QByteArray& data) { sent = data; };
    QPushButton* ok = nullptr;
    std::unique_ptr<QWidget> editor;
    if (kind == 0) {
        auto* w = new LmClassifySettingWidget;
        editor.reset(w);
        QObject::connect(w, &LmClassifySettingWidget::sigAddActivity, keep);
        w->openActivity(id, QByteArray());
        *message = w->message();
    } else if (kind == 1) {
        auto* w = new LmGapFillingSettingWidget;
        editor.reset(w);
        QObject::connect(w, &LmGapFillingSettingWidget::sigAddActivity, keep);
        w->openActivity(id, QByteArray());
        *message = w->message();
    } else {
        auto* w = new LmTextMatchSettingWidget;
        editor.reset(w);
        QObject::connect(w, &LmTextMatchSettingWidget::sigAddActivity, keep);
        // The text-matching editor is entered through newActivity(), the other two through
        // openActivity(); each gets the id with empty data.
        w->newActivity(id, QByteArray());
        *message = w->message();
    }
    // The message was read before this point, so it tells how the opening went and not what the
    // click did. The click is handled before mouseClick() returns, so the editor has to send its
    // text during the click for it to be returned.
    ok = editor->findChild<QPushButton*>("okButton");
    if (ok && ok->isEnabled())
        QTest::mouseClick(ok, Qt::LeftButton);
    return sent;
}

// The materials an editor shows after opening a page's configuration.
int editedContent(int kind, const QByteArray& configXml)
{
    // Handles kinds 0 and 2 only. Kind 1 would end up in the text-matching editor below, so the
    // caller leaves it out.
    if (kind == 0) {
        LmClassifySettingWidget w;
        w.editActivity(configXml);
        int n = 0;
        for (LmClassifySettingItemWidget* column : {w.leftColumn(), w.rightColumn()}) {
            // -1 can never equal a count of sample materials, so a nameless class fails the
            // caller's comparison.
            if (column->name().trimmed().isEmpty())
                return -1; // a class without its name
            n += column->itemIds().size();
        }
        return n;
    }
    LmTextMatchSettingWidget w;
    w.editActivity(configXml);
    int n = 0;
    // Rows without a left text are not counted, so blank rows in the editor do not raise the
    // number.
    for (LmTextMatchSettingItem* row : w.rows())
        n += row->leftText().isEmpty() ? 0 : 1;
    return n;
}

// Gap filling counts its cards, the other kinds their materials. A null pointer fails all three
// casts and gives -1, the same as an unknown kind.
int materialsOf(LmActivitiesBaseObject* a)
{
    if (auto* c = qobject_cast<LmClassifyObject*>(a))
        return c->materials().size();
    if (auto* g = qobject_cast<LmGapFillingObject*>(a))
        return g->cards().size();
    if (auto* t = qobject_cast<LmTextMatchObject*>(a))
        return t->materials().size();
    return -1;
}

// The materials a template's sample content makes.
int sampleMaterials(int kind, const QDomElement& config)
{
    if (kind == 0)
        return config.elementsByTagName("Item").size();
    // A gap-filling record makes a card only if it is a container or a distracter. Of three
    // records, one container, one distracter and one neither, two count; a record with both flags
    // counts once, and a missing flag reads as empty text and so as not set.
    if (kind == 1) {
        int n = 0;
        const QDomNodeList records = config.elementsByTagName("GapFilling");
        for (int i = 0; i < records.size(); ++i) {
            const QDomElement r = records.at(i).toElement();
            n += (r.firstChildElement("IsContainer").text() == "true" || r.firstChildElement("IsDistracter").text() == "true") ? 1 : 0;
        }
        return n;
    }
    return config.elementsByTagName("TextMatch").size();
}

// The first cards of a page whose word is not centred across its picture
// or is drawn in the editor's small default size; empty when all are fine.
QString misplacedWords(LmGraphicsScene* page)
{
    QStringList wrong;
    for (QGraphicsItem* item : page->items()) {
        auto* card = dynamic_cast<LmActivitieBasePixmapItem*>(item);
        // The object replacement character marks something embedded in the text, such as a
        // picture, so such a card has no plain word to measure.
        if (!card || card->text().isEmpty() || card->text().contains(QChar::ObjectReplacementCharacter))
            continue;
        if (card->text().contains(QLatin1Char('\n')) || card->sizeF().width() > 900)
            continue; // a running text (the gap-filling question), not a card
        QTextDocument* doc = card->textItem()->document();
        doc->documentLayout(); // lays the text out
        const QTextBlock block = doc->firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        if (!line.isValid())
            continue;
        // The line's rectangle is relative to its text block; adding the block's position puts it
        // in document coordinates. The result is compared directly with the card's size, so it is
        // taken to start at the card's top left corner.
        const QRectF words = line.naturalTextRect().translated(doc->documentLayout()->blockBoundingRect(block).topLeft());
        // pixelSize() is -1 for a font sized in points; the height of the line then serves
        // instead.
        const double px = block.charFormat().font().pixelSize() > 0 ? block.charFormat().font().pixelSize()
                                                                     : line.height();
        // A tenth of the width either way: on a card 300 wide the word's centre may lie from 120
        // to 180.
        const double slack = card->sizeF().width() * 0.1;
        // A word set to the middle stays there after the card is laid out.
        const bool middle = card->textItem()->getLmProperty(LmPropertyTypeFontVLayout).toInt() == 2;
        // Height matters only for words set to the middle. On a card 100 high their centre may lie
        // from 35 to 65.
        const bool offMiddle = middle && qAbs(words.center().y() - card->sizeF().height() * 0.5) > card->sizeF().height() * 0.15;
        if (qAbs(words.center().x() - card->sizeF().width() * 0.5) > slack || px < 24 || offMiddle)
            wrong << QStringLiteral("%1 (%2, %3 of %4 x %5, %6 px)")
                         .arg(card->text())
                         .arg(words.center().x())
                         .arg(words.center().y())
                         .arg(card->sizeF().width())
                         .arg(card->sizeF().height())
                         .arg(px);
    }
    // Three entries are enough to explain a failure, and an empty list joins to the empty string
    // that means success.
    return wrong.mid(0, 3).join(QStringLiteral(", "));
}

// The words of a text-matching page that its judge, answer or reset
// button would cover: at home, seated in their slot, and the partners.
QString coveredByButtons(LmTextMatchObject* a)
{
    // Scene rectangles are used throughout, so buttons and words can be compared whatever their
    // parent items are.
    QList<QRectF> buttons;
    for (LmDelegateButton* button : {a->judgeButton(), a->answerButton(), a->resetTextButton()}) {
        if (button)
            buttons << button->sceneBoundingRect();
    }
    // A null button is skipped above and noticed here. The text returned is not empty, so the
    // caller fails instead of passing with fewer buttons checked.
    if (buttons.size() != 3)
        return QStringLiteral("buttons missing");
    QStringList wrong;
    auto check = [&](const QString& what, const QRectF& rect) {
        for (const QRectF& button : buttons) {
            if (button.intersects(rect))
                wrong << QStringLiteral("%1 at (%2, %3)").arg(what).arg(rect.x()).arg(rect.y());
        }
    };
    for (LmTextMatchMaterialItem* m : a->materials()) {
        // The home is built from originPos(), not from where the item is now, so the result holds
        // even if the material has been moved.
        check(m->text(), QRectF(m->originPos(), m->sizeF()));
        // Distracters belong to no partner and have no seat to check. For the others the slot with
        // the same container id shows where the word will lie once matched.
        if (!m->isDistracter()) {
            for (LmTextMatchHoverItem* slot : a->hoverItems()) {
                if (slot->containerId() == m->containerId())
                    check(m->text() + QStringLiteral(" seated"), slot->sceneBoundingRect());
            }
        }
    }
    for (LmTextMatchContainerItem* c : a->containers())
        check(c->text(), c->sceneBoundingRect());
    return wrong.join(QStringLiteral(", "));
}

} // namespace

// Runs one test row for each thumbnail entry in the shipped list. A row follows a template along
// its whole way: files found through the store, content sent by the editor, a page prepared from
// that text, then the page in play. Each stage uses the result of the one before, so the first
// failure ends the row. The number of materials is the thread through the stages: it is taken from
// the template's own file and must be the same on the prepared page and in play.
class tst_Templates : public QObject
{
    Q_OBJECT

private:
    Board b;

private slots:
    void initTestCase()
    {
        b.start();
        // The shipped folder comes first, so a copy of a template in the data folder cannot be
        // found in its place.
        LmActivitiesHelper::instance()->setRootFolders({shipped(), LmActivitiesHelper::dataRoot()});
    }

    void cleanupTestCase() { b.stop(); }

    // Runs after every row, also after a failed one, so the next template starts in preparation
    // again.
    void cleanup() { LmMainController::getInstance()->setScenarioType(LmScenarioPrepare); }

    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("thumbnail");
        QFile file(shipped() + QStringLiteral("/infos.xml"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QDomDocument doc;
        QVERIFY(doc.setContent(file.readAll()));
        QSet<QString> kinds;
        for (QDomElement item = doc.documentElement().firstChildElement("Item"); !item.isNull();
             item = item.nextSiblingElement("Item")) {
            const QString type = item.firstChildElement("Type").text();
            // Stops unknown types here, before a kind of -1 can reach the store or the editors.
            QVERIFY2(kindOf(type) >= 0, qPrintable(type));
            QVERIFY(!item.firstChildElement("Name").text().isEmpty());
            kinds << type;
            const QDomElement thumbs = item.firstChildElement("Thumbs");
            for (QDomElement t = thumbs.firstChildElement("Thumb"); !t.isNull(); t = t.nextSiblingElement("Thumb")) {
                QVERIFY(!t.firstChildElement("Name").text().isEmpty());
                const QString id = t.firstChildElement("Id").text();
                // The id is passed as an argument because addRow() takes a printf format; a
                // percent sign in an id would otherwise be read as part of it.
                QTest::addRow("%s", qPrintable(id)) << type << id << t.firstChildElement("Thumbnail").text();
            }
        }
        // The set holds each type once, so several entries of one type count as one and all three
        // kinds have to appear.
        QCOMPARE(kinds.size(), 3);
    }

    void shippedTemplates()
    {
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, thumbnail);
        LmActivitiesHelper* store = LmActivitiesHelper::instance();
        const int kind = kindOf(type);

        // The thumbnail and every picture the template names.
        const QString thumb = store->findItemFile(type, id, thumbnail);
        QVERIFY2(!thumb.isEmpty(), qPrintable(thumbnail));
        // QImage is null for a file it cannot decode, so this goes further than finding the file.
        QVERIFY(!QImage(thumb).isNull());
        const QString path = store->findActivityXml(kind, id);
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const QDomDocument doc = LmEditorsTest::parse(text);
        const QDomElement setting = doc.documentElement().firstChildElement("ActivitySetting");
        // The id inside the template has to agree with the one in the list, which is also the name
        // it was looked up by.
        QCOMPARE(setting.firstChildElement("Id").text(), id);
        const QDomNodeList paths = setting.elementsByTagName("Path");
        for (int i = 0; i < paths.size(); ++i) {
            const QString picture = store->findActivityFile(kind, id, paths.at(i).toElement().text());
            QVERIFY2(!picture.isEmpty(), qPrintable(paths.at(i).toElement().text()));
        }
        const QDomElement config = LmEditorsTest::config(doc);
        QCOMPARE(LmEditorsTest::times(config), QStringLiteral("false/4"));
        // The third child element is reached by position, not by name, so the order of the
        // elements in the template matters here.
        QVERIFY(!config.firstChildElement().nextSiblingElement().nextSiblingElement().attribute("default").isEmpty());

        // Sample content opens empty; Done sends the template's own content.
        QString message;
        const QByteArray sent = takeInEditor(kind, id, &message);
        QVERIFY2(message.isEmpty(), qPrintable(message));
        QVERIFY(!sent.isEmpty());
        // What Done sends must no longer be marked as sample content.
        QVERIFY(sent.contains("default=\"false\""));

        // The sent text makes an activity page of the kind with the sample's
        // materials, and it plays in class.
        LmActivitiesBaseObject* a = b.prepare(kind, id, sent);
        QVERIFY(a);
        QCOMPARE(a->activityType(), kind);
        QCOMPARE(materialsOf(a), sampleMaterials(kind, config));
        // Rules out two counts of 0 agreeing with each other in the comparison above.
        QVERIFY(materialsOf(a) > 0);
        // Every card, class and target shows its word centred and readable.
        QString wrong = misplacedWords(b.page(0));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // Editing that page shows the template's content.
        if (kind != 1)
            QCOMPARE(editedContent(kind, a->configXml()), sampleMaterials(kind, config));

        LmActivitiesBaseObject* played = b.play();
        QVERIFY(played && played->isPlay());
        QCOMPARE(materialsOf(played), materialsOf(a));
        wrong = misplacedWords(b.page(0));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (auto* match = qobject_cast<LmTextMatchObject*>(played)) {
            wrong = coveredByButtons(match);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        // The id in the name keeps the pictures of different templates apart.
        QVERIFY(writeShot(b.page(0), QStringLiteral("template-") + id));
    }
};

QTEST_MAIN(tst_Templates)
#include "tst_templates.moc"
