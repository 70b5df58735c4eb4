// Activities of each kind through a saved and reopened lesson: the
// configuration and the saved items come back as they were written, also
// for an activity without materials, with one material and without gaps;
// reopened in class the activity plays. A lesson with one activity of each
// kind is kept under the build tree for trying in the running board.

#include "LmKindsTestKit.h"

#include "LmClassifyObject.h"
#include "LmGapFillingObject.h"
#include "LmTextMatchObject.h"

#include "LmDelegateButton.h"
#include "LmExportLmba.h"
#include "LmImportImpl.h"

#include <QTextDocument>

using namespace LmKindsTest;

namespace {

// Exports the page's activity into a scratch document and returns its item section as text that
// can be compared. Both sides of a comparison must come through here, since the raw export differs
// in ways that do not matter. Without an "ActivityItems" section the element is null and the
// result is an empty text.
QString itemsText(LmActivitiesCore* core)
{
    QDomDocument doc;
    QDomElement section = doc.createElement(core->exportName());
    doc.appendChild(section);
    core->exportSceneXml(&doc, &section, LmMainController::getInstance()->getResourceDirPath());
    const QDomElement items = section.elementsByTagName(QStringLiteral("ActivityItems")).at(0).toElement();
    // The rich text's own HTML is compared as its plain text (Qt writes
    // equal documents in more than one way), and the stacking order as an
    // order: reading a page raises dragged items above the rest.
    QDomNodeList html = items.elementsByTagName(QStringLiteral("textItemHtml"));
    for (int i = 0; i < html.size(); ++i) {
        QDomElement e = html.at(i).toElement();
        QTextDocument text;
        // The text has to be read before the loop below removes the children that hold it.
        text.setHtml(LmQtConvert::xmlStringDecode(e.text()));
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(e.ownerDocument().createTextNode(text.toPlainText()));
    }
    // Only the z numbers go; the elements keep their sequence, so items written in another order
    // still show up as a difference.
    for (QDomElement e = items.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        e.removeAttribute(QStringLiteral("z"));
    QString text;
    QTextStream out(&text);
    // The indent puts nested elements on lines of their own, which lets sameLines point at a
    // single one.
    items.save(out, 1);
    return text;
}

// The configuration text for a kind (0 classify, 1 gap filling, otherwise text match) and a
// variant. Any variant other than "none" and "one" gives the full text.
QByteArray textOf(int kind, const QString& variant)
{
    if (kind == 0) {
        if (variant == QLatin1String("none"))
            return classifyText(twoClasses(0, 0));
        if (variant == QLatin1String("one"))
            return classifyText(twoClasses(1, 0));
        return classifyText(twoClasses(3, 2), false, true);
    }
    if (kind == 1) {
        // No gap record here, but the 'd' record still makes a card, so roundTrip_data expects 1
        // for this row and not 0.
        if (variant == QLatin1String("none"))
            return gapText(QStringLiteral("<GapFillings>") + gapRecord('t', "t0", "没有空") + gapRecord('d', "d0", "词")
                           + QStringLiteral("</GapFillings>"));
        if (variant == QLatin1String("one"))
            return gapText(QStringLiteral("<GapFillings>") + gapRecord('g', "g0", "一", "k0") + QStringLiteral("</GapFillings>"));
        return gapText(gapBody(2), false, true);
    }
    // The second argument adds a material of its own: (0, 1) gives 1 here, and (3, 1) below gives
    // 4.
    if (variant == QLatin1String("none"))
        return matchText(matchBody(0, 1));
    if (variant == QLatin1String("one"))
        return matchText(matchBody(1));
    return matchText(matchBody(3, 1), false, true);
}

QString idOf(int kind)
{
    return kind == 0 ? QStringLiteral("c1") : kind == 1 ? QStringLiteral("g1") : QStringLiteral("t1");
}

// Compares two texts line by line, naming the first line that differs.
void sameLines(const QString& actual, const QString& expected)
{
    // Only the common length is walked, so a changed line is reported before a differing line
    // count. If one text merely continues after the other ends, the size check fails. A failing
    // QCOMPARE leaves this function only; the caller runs on, with the test already marked as
    // failed.
    const QStringList a = actual.split('\n');
    const QStringList e = expected.split('\n');
    for (int i = 0; i < qMin(a.size(), e.size()); ++i)
        QCOMPARE(a.at(i), e.at(i));
    QCOMPARE(a.size(), e.size());
}

} // namespace

class tst_KindsLesson : public QObject
{
    Q_OBJECT

private:
    Board b;
    QString m_folder;

private slots:
    void initTestCase()
    {
        b.start();
        // Beside the test program and not in a temporary folder, so the lessons remain after the
        // run.
        m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/kinds-lesson");
        QDir().mkpath(m_folder);
    }

    void cleanupTestCase() { b.stop(); }

    // Runs after each data row too. roundTrip switches to class and can return early on a failed
    // check, so the scenario is put back here and not at its end.
    void cleanup() { LmMainController::getInstance()->setScenarioType(LmScenarioPrepare); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("materials");
        for (int kind = 0; kind < 3; ++kind) {
            const QString name = LmActivityKind::name(kind);
            // The counts follow textOf: the full classify text has 3 + 2 = 5 materials, the full
            // match text 3 + 1 = 4.
            QTest::addRow("%s", qPrintable(name)) << kind << "full" << (kind == 0 ? 5 : kind == 1 ? 4 : 4);
            QTest::addRow("%s, one", qPrintable(name)) << kind << "one" << 1;
            QTest::addRow("%s, none", qPrintable(name)) << kind << "none" << (kind == 0 ? 0 : 1);
        }
    }

    void roundTrip()
    {
        QFETCH(int, kind);
        QFETCH(QString, variant);
        QFETCH(int, materials);
        LmActivitiesBaseObject* a = b.prepare(kind, idOf(kind), textOf(kind, variant));
        QVERIFY(a);
        QCOMPARE(a->activityType(), kind);
        // Configuration and items are kept as values before the new document replaces the page;
        // the pointer is not used after that.
        const QByteArray config = a->configXml();
        const QString items = itemsText(b.core(0));
        // Two empty texts would compare equal below, so the section must be there first.
        QVERIFY(items.contains(QStringLiteral("ActivityItems")));

        const QString lesson = m_folder + QStringLiteral("/%1-%2.lmba").arg(LmActivityKind::name(kind), variant);
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));

        // Starts from a fresh page, so what is compared afterwards comes from the lesson file.
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        LmActivitiesBaseObject* back = b.core(0)->activity();
        QVERIFY(back);
        QCOMPARE(back->activityType(), kind);
        QCOMPARE(QString::fromUtf8(back->configXml()), QString::fromUtf8(config));
        sameLines(itemsText(b.core(0)), items);
        // The count stays 0 if no cast fits, which alone would pass for the empty classify row;
        // the type check above rules that out.
        int count = 0;
        if (auto* c = qobject_cast<LmClassifyObject*>(back))
            count = c->materials().size();
        else if (auto* g = qobject_cast<LmGapFillingObject*>(back))
            count = g->cards().size();
        else if (auto* t = qobject_cast<LmTextMatchObject*>(back))
            count = t->materials().size();
        QCOMPARE(count, materials);

        // Opened in class the activity plays: items running, its buttons made.
        if (variant != QLatin1String("full"))
            return;
        // The scenario is set before the import, because the activity has to be read in class to
        // come up playing.
        LmMainController::getInstance()->setScenarioType(LmScenarioClassing);
        LmDocFixture::newDocument(1);
        QVERIFY(reader.importFile(lesson, QString(), false));
        LmActivitiesBaseObject* played = b.core(0)->activity();
        QVERIFY(played && played->isPlay());
        QVERIFY(played->resetButton());
        int running = 0;
        for (QGraphicsItem* item : b.page(0)->items()) {
            if (auto* activityItem = dynamic_cast<LmActivitieBaseItem*>(item))
                running += activityItem->isRunning() ? 1 : 0;
        }
        // At least, not exactly: every running activity item on the page is counted, whether it
        // stands for a material or not.
        QVERIFY(running >= materials);
        QCOMPARE(QString::fromUtf8(played->configXml()), QString::fromUtf8(config));
    }

    // One lesson with an activity of each kind, for the running board.
    void lessonOfAllKinds()
    {
        LmDocFixture::newDocument(3);
        QDir().mkpath(LmMainController::getInstance()->getResourceDirPath());
        // Each page first gets a smaller or plainer activity, which changeActivity then replaces,
        // so the saved lesson holds changed activities and not freshly added ones.
        for (int kind = 0; kind < 3; ++kind)
            b.core(kind)->addActivity(kind, idOf(kind), textOf(kind, kind == 1 ? QStringLiteral("full") : QStringLiteral("one")) );
        b.core(0)->changeActivity(classifyText(twoClasses(4, 4), true, true));
        b.core(1)->changeActivity(gapText(gapBody(2), true, true));
        b.core(2)->changeActivity(matchText(matchBody(4, 1), true, true));
        LmExportLmba writer;
        const QString lesson = m_folder + QStringLiteral("/activities.lmba");
        QVERIFY(writer.exportFile(lesson));
        // One page only, so the three pages checked below must come from the file.
        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(b.view->sceneCount(), 3);
        for (int kind = 0; kind < 3; ++kind) {
            QVERIFY(b.core(kind)->activity());
            QCOMPARE(b.core(kind)->activity()->activityType(), kind);
            QVERIFY(b.core(kind)->activity()->isCountdownEnabled());
        }
    }
};

QTEST_MAIN(tst_KindsLesson)
#include "tst_kindslesson.moc"
