// The tags of folded slide viewers on the board's left edge: at most three,
// a centred column that closes up when one goes, long names cut with an
// ellipsis, unknown ids ignored, a viewer's close taking its tag, a touch on
// a tag showing its viewer; a picture of two tags.

#include "PPTTagCtrl.h"

#include <QPainter>
#include <QPointer>
#include <QtTest>

namespace {
QString pngPath(const QString& name)
{
    const QString dir = LmTestPaths::testBuildDir("/png");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}
} // namespace

// A viewer window as the tag bar sees it: a widget that says when it closes.
class FakeViewer : public QWidget
{
    Q_OBJECT
signals:
    void sigClose();
};

class tst_TagBar : public QObject
{
    Q_OBJECT
private:
    static QList<QPoint> positions(const PPTTagCtrl& bar)
    {
        QList<QPoint> list;
        for (const QString& id : bar.tagIds())
            list << bar.tagButton(id)->pos();
        return list;
    }

private slots:
    // The column of n tags is centred on the view's left edge, tags touching.
    void column_data()
    {
        QTest::addColumn<int>("tags");
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
    }

    void column()
    {
        QFETCH(int, tags);
        QWidget view;
        view.resize(1280, 900);
        PPTTagCtrl bar(nullptr, &view);
        FakeViewer viewers[3];
        for (int i = 0; i < tags; ++i) {
            QVERIFY(bar.canAddTag());
            bar.addTag(QStringLiteral("课件%1").arg(i), QStringLiteral("id-%1").arg(i), &viewers[i]);
        }
        QCOMPARE(bar.canAddTag(), tags < 3);
        const int top = (900 - 282 * tags) / 2;
        QList<QPoint> expected;
        for (int i = 0; i < tags; ++i)
            expected << QPoint(0, top + 282 * i);
        QCOMPARE(positions(bar), expected);
        for (const QString& id : bar.tagIds()) {
            QCOMPARE(bar.tagButton(id)->size(), QSize(42, 282));
            QVERIFY(bar.tagButton(id)->isVisibleTo(&view));
        }
    }

    // A closed viewer takes its tag; the others close up toward the centre.
    void closingClosesUp()
    {
        QWidget view;
        view.resize(1280, 900);
        PPTTagCtrl bar(nullptr, &view);
        FakeViewer a, b, c;
        bar.addTag("a", "a", &a);
        bar.addTag("b", "b", &b);
        bar.addTag("c", "c", &c);
        QPointer<TagButton> tagB = bar.tagButton("b");
        emit b.sigClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(tagB.isNull());
        QCOMPARE(bar.tagIds(), (QStringList{"a", "c"}));
        QVERIFY(bar.canAddTag());
        const int top = (900 - 2 * 282) / 2;
        QCOMPARE(positions(bar), (QList<QPoint>{QPoint(0, top), QPoint(0, top + 282)}));
        QVERIFY(!bar.hideTagged("b"));
        QVERIFY(!bar.showTagged("b"));
    }

    void unknownIdsChangeNothing()
    {
        QWidget view;
        view.resize(1280, 900);
        PPTTagCtrl bar(nullptr, &view);
        FakeViewer a;
        bar.addTag("a", "a", &a);
        const QList<QPoint> before = positions(bar);
        bar.removeTag("nobody");
        bar.removeTag(QString());
        QCOMPARE(bar.tagIds(), QStringList{"a"});
        QCOMPARE(positions(bar), before);
    }

    // A touch on a tag brings its viewer back full screen; the tag stays.
    void touchShowsTheViewer()
    {
        QWidget view;
        view.resize(1280, 900);
        view.show();
        PPTTagCtrl bar(nullptr, &view);
        FakeViewer a;
        a.show();
        bar.addTag("a", "a", &a);
        QVERIFY(bar.hideTagged("a"));
        QVERIFY(!a.isVisible());
        QTest::mouseClick(bar.tagButton("a"), Qt::LeftButton);
        QVERIFY(a.isVisible());
        QVERIFY(a.windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(bar.tagIds(), QStringList{"a"});
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QStringLiteral("认识图形.pptx") << false;
        QTest::newRow("long") << QStringLiteral("三年级上册第二单元第四课时：两位数乘两位数的笔算乘法（进位）练习课.pptx") << true;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, cut);
        TagButton tag;
        tag.setText(name);
        QFont font = QApplication::font();
        font.setPixelSize(14);
        const QString shown = tag.elidedText();
        QVERIFY(QFontMetrics(font).horizontalAdvance(shown) <= 242);
        QCOMPARE(shown != name, cut);
        if (cut)
            QVERIFY(shown.endsWith(QChar(0x2026)));
    }

    void picture()
    {
        QWidget view;
        view.resize(400, 700);
        view.setStyleSheet(QStringLiteral("background:#222222;"));
        view.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor("#222222"));
        view.setPalette(palette);
        PPTTagCtrl bar(nullptr, &view);
        FakeViewer a, b;
        bar.addTag(QStringLiteral("认识图形.pptx"), "a", &a);
        bar.addTag(QStringLiteral("三年级上册第二单元第四课时：两位数乘两位数的笔算乘法（进位）练习课.pptx"), "b", &b);
        QVERIFY(view.grab().save(pngPath("document_tags.png")));
    }
};

QTEST_MAIN(tst_TagBar)
#include "tst_tagbar.moc"
