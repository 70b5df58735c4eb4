// The question text of the gap-filling editor: its records (text runs,
// blanks, line breaks), a list given back, an answer typed over a blank,
// deleted blanks, the ten-blank limit and the drawing of a blank.

#include "LmLineEditTextAttr.h"
#include "LmLineTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

namespace {

QString kinds(const QList<LmGapFillingRecord>& records)
{
    QString text;
    for (const LmGapFillingRecord& r : records)
        text += r.IsContainer ? 'g' : r.IsEnter ? 'e' : 't';
    return text;
}

// Paints the edit once, so that the blanks are drawn.
QImage paint(QWidget& w)
{
    return w.grab().toImage();
}

class PasteProbe : public LmLineTextEdit
{
public:
    using LmLineTextEdit::insertFromMimeData;
};

} // namespace

class tst_QuestionEdit : public QObject
{
    Q_OBJECT

private slots:
    // "A", a blank, "B": three records; with a line break before "B" four.
    void records_data()
    {
        QTest::addColumn<bool>("lineBreak");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << false << "tgt";
        QTest::newRow("break before B") << true << "tget";
    }

    void records()
    {
        QFETCH(bool, lineBreak);
        QFETCH(QString, expected);
        LmLineTextEdit edit;
        QSignalSpy counts(&edit, &LmLineTextEdit::sigCountChanged);
        QVERIFY(edit.getList().isEmpty());
        edit.insertPlainText(QStringLiteral("A"));
        edit.onAddLine();
        if (lineBreak)
            edit.insertPlainText(QStringLiteral("\n"));
        edit.insertPlainText(QStringLiteral("B"));
        const QList<LmGapFillingRecord> list = edit.getList();
        QCOMPARE(kinds(list), expected);
        QCOMPARE(list.first().Name, QStringLiteral("A"));
        QCOMPARE(list.last().Name, QStringLiteral("B"));
        QVERIFY(!list.at(1).ContainerId.isEmpty());
        QVERIFY(!list.at(1).Id.isEmpty());
        QVERIFY(list.at(1).ContainerId != list.at(1).Id);
        QCOMPARE(counts.last().first().toInt(), 1);
    }

    // A list given back keeps its blanks' ids; text runs and line breaks
    // get new ids; distracters stay out of the text.
    void setAndGet()
    {
        QList<LmGapFillingRecord> in;
        in << LmGapFillingRecord{"t1", "我爱", "", false, false, false};
        in << LmGapFillingRecord{"a1", "苹果", "b1", true, false, false};
        in << LmGapFillingRecord{"e1", "", "", false, false, true};
        in << LmGapFillingRecord{"a2", "香蕉", "b2", true, false, false};
        in << LmGapFillingRecord{"d1", "西瓜", "", false, true, false};
        LmLineTextEdit edit;
        edit.setList(in);
        const QList<LmGapFillingRecord> out = edit.getList();
        QCOMPARE(kinds(out), QStringLiteral("tgeg"));
        QCOMPARE(out.at(1).Id, QStringLiteral("a1"));
        QCOMPARE(out.at(1).ContainerId, QStringLiteral("b1"));
        QCOMPARE(out.at(1).Name, QStringLiteral("苹果"));
        QCOMPARE(out.at(3).Id, QStringLiteral("a2"));
        QVERIFY(out.at(0).Id != QStringLiteral("t1"));
        QCOMPARE(out.at(0).Name, QStringLiteral("我爱"));
        QVERIFY(out.at(2).Id != QStringLiteral("e1"));
        QCOMPARE(edit.document()->blockCount(), 2);
    }

    // An answer typed over a blank reaches the records when the answer
    // editor closes; the count is signalled again, unchanged.
    void answerTyped()
    {
        LmLineTextEdit edit;
        edit.resize(600, 200);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.insertPlainText(QStringLiteral("问题"));
        edit.onAddLine();
        paint(edit);
        // The new blank's answer box opened on it; a click elsewhere closes it.
        QVERIFY(edit.answerEditor()->isVisible());
        QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(edit.answerEditor(), &away);
        QVERIFY(!edit.answerEditor()->isVisible());
        const QString id = edit.getList().at(1).ContainerId;
        const QRectF box = edit.blankHandler()->blankRect(id);
        QVERIFY(!box.isEmpty());
        QSignalSpy counts(&edit, &LmLineTextEdit::sigCountChanged);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, box.center().toPoint());
        QVERIFY(edit.answerEditor()->isVisible());
        QCOMPARE(edit.answerEditor()->property("id").toString(), id);
        // The answer box holds the keyboard: what is typed is the answer,
        // the question stays as it was.
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit.answerEditor()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("cat"));
        QCOMPARE(edit.answerEditor()->text(), QStringLiteral("cat"));
        QCOMPARE(edit.getList().at(0).Name, QStringLiteral("问题"));
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(edit.answerEditor(), &out);
        QVERIFY(!edit.answerEditor()->isVisible());
        QCOMPARE(edit.getList().at(1).Name, QStringLiteral("cat"));
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.first().first().toInt(), 1);
        // A press beside the blanks opens nothing.
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(5, 150));
        QVERIFY(!edit.answerEditor()->isVisible());
    }

    // Deleting a blank lowers the count and drops its answer.
    void deletedBlank()
    {
        LmLineTextEdit edit;
        edit.onAddLine();
        edit.onAddLine();
        paint(edit);
        const QString first = edit.getList().at(0).ContainerId;
        edit.blankHandler()->setAnswer(first, QStringLiteral("x"));
        QSignalSpy counts(&edit, &LmLineTextEdit::sigCountChanged);
        QTextCursor cursor(edit.document());
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(counts.last().first().toInt(), 1);
        QCOMPARE(edit.getList().size(), 1);
        QVERIFY(edit.blankHandler()->answer(first).isEmpty());
        QCOMPARE(edit.blankHandler()->blankCount(), 1);
    }

    // Ten blanks at most, counted in the text whether drawn or not.
    void tenBlanks()
    {
        LmLineTextEdit edit;
        for (int i = 0; i < 12; ++i)
            edit.onAddLine();
        QCOMPARE(edit.blankCountInText(), 10);
        QCOMPARE(edit.getList().size(), 10);
    }

    // A blank shows the grey prompt until it has an answer; between two
    // blanks there is none; forgetting all leaves nothing counted.
    void drawing()
    {
        LmLineTextEdit edit;
        edit.resize(600, 120);
        edit.onAddLine();
        edit.insertPlainText(QStringLiteral("  和  "));
        edit.onAddLine();
        const QImage prompt = paint(edit);
        const QList<LmGapFillingRecord> list = edit.getList();
        LmLineEditTextAttr* attr = edit.blankHandler();
        const QRectF a = attr->blankRect(list.at(0).ContainerId);
        const QRectF b = attr->blankRect(list.at(2).ContainerId);
        QCOMPARE(attr->blankCount(), 2);
        QCOMPARE(attr->blankAt(a.center().toPoint()), list.at(0).ContainerId);
        QVERIFY(attr->blankAt(QPointF((a.right() + b.left()) / 2, a.center().y()).toPoint()).isEmpty());
        attr->setAnswer(list.at(0).ContainerId, QStringLiteral("苹果"));
        edit.viewport()->update();
        const QImage answered = paint(edit);
        // The prompt is grey (#999999); the answer is dark (#333333).
        auto darkest = [](const QImage& image, const QRect& r) {
            int least = 255;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    least = qMin(least, qGray(image.pixel(x, y)));
            return least;
        };
        const QRect inner = a.toRect().adjusted(6, 6, -6, -6).translated(edit.viewport()->pos());
        QVERIFY(darkest(prompt, inner) >= 0x80);
        QVERIFY(darkest(answered, inner) < 0x70);
        QDir().mkpath(QCoreApplication::applicationDirPath() + "/shots");
        QVERIFY(answered.save(QCoreApplication::applicationDirPath() + "/shots/question-edit.png"));
        attr->keepBlanks({});
        QCOMPARE(attr->blankCount(), 0);
        QVERIFY(attr->answer(list.at(0).ContainerId).isEmpty());
    }

    // Only plain text comes in by paste.
    void pastePlainOnly()
    {
        PasteProbe edit;
        QMimeData html;
        html.setHtml(QStringLiteral("<b>粗</b>"));
        edit.insertFromMimeData(&html);
        QCOMPARE(edit.toPlainText(), QString());
        QMimeData plain;
        plain.setText(QStringLiteral("文字"));
        edit.insertFromMimeData(&plain);
        QCOMPARE(edit.toPlainText(), QStringLiteral("文字"));
    }
};

QTEST_MAIN(tst_QuestionEdit)
#include "tst_questionedit.moc"
