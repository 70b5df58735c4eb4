// The chemical-equation dialog and the formula dialog of the formula and
// chemistry plug-in: pictures of the common equations drawn only when
// missing, the list that follows the typed text, the colours, the buttons,
// insert and close through the dialog point, and the formula dialog's
// button area.

#include "LmEquantoTestKit.h"

#include "LmDocFixture.h"

#include "EquantoEditWidget.h"
#include "EquantoGroupData.h"
#include "LmChemicaButton.h"
#include "LmChemicaDialog.h"
#include "LmChemicaFolder.h"
#include "LmChemicaFormulas.h"
#include "LmDialogHelper.h"
#include "LmEquantoMainDialog.h"
#include "LmEquantoModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTranslator>
#include <QtTest>

namespace {
QMap<QString, QDateTime> pictures(const QString& folder)
{
    QMap<QString, QDateTime> map;
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.svg")}, QDir::Files))
        map.insert(f.fileName(), f.lastModified());
    return map;
}

QString typed(const QString& letters)
{
    QString ml = QStringLiteral("<math display = 'block'>");
    for (QChar c : letters)
        ml += QStringLiteral("<mi>%1</mi>").arg(c);
    return ml + QStringLiteral("</math>");
}

// The rows whose plain text holds the text, any letter case.
int matching(const QString& text)
{
    int n = 0;
    for (const LmChemicaFormula& f : LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile)))
        n += f.plain.contains(text, Qt::CaseInsensitive) ? 1 : 0;
    return n;
}

QString reviewDir()
{
    const QString dir = LmTestPaths::testBuildDir("/review");
    QDir().mkpath(dir);
    return dir;
}
} // namespace

class tst_ChemicaDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(LmDocFixture::board(nullptr, LmScenarioPrepare));
        // The pictures the build drew, as the plug-in's start copies them.
        QVERIFY(QFileInfo(LmTestPaths::binDir("/data/chemica")).isDir());
        QDir(LmChemicaDialog::pictureFolder()).removeRecursively();
        QVERIFY(LmChemicaFolder::prepare(LmTestPaths::binDir("/data/chemica"), LmChemicaDialog::pictureFolder()));
    }

    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // With the shipped pictures the dialog writes nothing; a deleted
    // picture is drawn again under its MD5 name when its row is painted,
    // not when the dialog opens.
    void picturesDrawnWhenMissing()
    {
        const QString folder = LmChemicaDialog::pictureFolder();
        const int formulas = LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile)).size();
        const QMap<QString, QDateTime> before = pictures(folder);
        QCOMPARE(before.size(), formulas);
        {
            LmChemicaDialog dialog;
            dialog.show();
            dialog.editor()->setMathMl(typed(QStringLiteral("Fe")));
            QTRY_VERIFY(dialog.recordWidget()->isVisible());
            dialog.listView()->grab();
            QCOMPARE(pictures(folder), before);
        }
        const LmChemicaFormula iron = [] {
            for (const LmChemicaFormula& f : LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile))) {
                if (f.plain.startsWith(QLatin1String("8Al+3Fe3O4")))
                    return f;
            }
            return LmChemicaFormula();
        }();
        QVERIFY(!iron.stem.isEmpty());
        const QString path = folder + iron.stem + QStringLiteral(".svg");
        QVERIFY(QFile::remove(path));
        LmChemicaDialog dialog;
        QVERIFY(!QFileInfo::exists(path));
        dialog.show();
        dialog.editor()->setMathMl(typed(QStringLiteral("8Al")));
        QTRY_VERIFY(dialog.recordWidget()->isVisible());
        dialog.listView()->grab();
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(pictures(folder).size(), formulas);
    }

    // The list follows the typed text, letter case ignored; the dialog is
    // wide while it shows, narrow otherwise; insert is enabled by any text.
    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("listed");
        QTest::newRow("fe") << QStringLiteral("fe") << true;
        QTest::newRow("FE") << QStringLiteral("FE") << true;
        QTest::newRow("nothing matches") << QStringLiteral("Xyz") << false;
    }

    void filter()
    {
        QFETCH(QString, text);
        QFETCH(bool, listed);
        LmChemicaDialog dialog;
        dialog.show();
        QCOMPARE(dialog.width(), LmChemicaDialog::kNarrowWidth);
        QVERIFY(!dialog.insertButton()->isEnabled());
        dialog.editor()->setMathMl(typed(text));
        QTRY_COMPARE(dialog.recordWidget()->isVisible(), listed);
        QCOMPARE(dialog.formulaModel()->rowCount(), matching(text));
        QCOMPARE(dialog.width(), listed ? LmChemicaDialog::kWideWidth : LmChemicaDialog::kNarrowWidth);
        QVERIFY(dialog.insertButton()->isEnabled());
        // Deleting the text with the backspace button.
        for (int i = 0; i < text.size(); ++i) {
            dialog.symbolButtons().at(5)->click();
            QTRY_COMPARE(dialog.editor()->getPlanText().size(), text.size() - i - 1);
        }
        QTRY_VERIFY(!dialog.recordWidget()->isVisible());
        QCOMPARE(dialog.width(), LmChemicaDialog::kNarrowWidth);
        QVERIFY(!dialog.insertButton()->isEnabled());
    }

    // A click on a listed equation puts it into the editor, hides the list
    // and logs it.
    void chooseListed()
    {
        LmChemicaDialog dialog;
        dialog.show();
        dialog.editor()->setMathMl(typed(QStringLiteral("CaCO")));
        QTRY_VERIFY(dialog.recordWidget()->isVisible());
        QListView* list = dialog.listView();
        const QModelIndex first = list->model()->index(0, 0);
        const QString mathMl = first.data(Qt::DecorationRole).toString();
        const int logged = lmUsageLogCount(LmChemicaDialog::kUsageChoose);
        const QPoint at = list->visualRect(first).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!dialog.recordWidget()->isVisible());
        QCOMPARE(dialog.width(), LmChemicaDialog::kNarrowWidth);
        QCOMPARE(lmUsageLogCount(LmChemicaDialog::kUsageChoose), logged + 1);
        const QJsonObject use = lmUsageLogLast(LmChemicaDialog::kUsageChoose);
        QCOMPARE(use.value("ml").toString(), mathMl);
        QCOMPARE(use.value("plan").toString(), LmChemicaDialog::toPlanText(mathMl));
        QCOMPARE(dialog.editor()->getPlanText().remove("&nbsp;"), LmChemicaDialog::toPlanText(mathMl));
    }

    // The buttons: twelve, the backspace one deletes before the caret, an
    // arrow goes into the editor.
    void symbolButtons()
    {
        LmChemicaDialog dialog;
        dialog.show();
        const QList<QPushButton*> buttons = dialog.symbolButtons();
        QCOMPARE(buttons.size(), 12);
        for (QPushButton* b : buttons)
            QCOMPARE(b->size(), QSize(118, 87));
        dialog.editor()->setMathMl(typed(QStringLiteral("ab")));
        QTRY_COMPARE(dialog.editor()->getPlanText(), QStringLiteral("ab"));
        buttons.at(5)->click();
        QTRY_COMPARE(dialog.editor()->getPlanText(), QStringLiteral("a"));
        buttons.at(8)->click();
        QTRY_COMPARE(dialog.editor()->getPlanText(), QStringLiteral("a="));
    }

    // setColor checks the button of that colour; a colour not offered
    // keeps the earlier check and still colours the editor.
    void colours()
    {
        LmChemicaDialog dialog;
        const QList<QPushButton*> colours = dialog.colorButtons();
        QCOMPARE(colours.size(), 4);
        QVERIFY(colours.at(0)->isChecked());
        QCOMPARE(dialog.color(), QColor(Qt::black));
        dialog.setColor(QColor(QStringLiteral("#1C4AAA")));
        QVERIFY(colours.at(2)->isChecked());
        QVERIFY(!colours.at(0)->isChecked());
        dialog.setColor(QColor(QStringLiteral("#123456")));
        QVERIFY(colours.at(2)->isChecked());
        QCOMPARE(dialog.color(), QColor(QStringLiteral("#123456")));
        colours.at(1)->click();
        QCOMPARE(dialog.color(), QColor(QStringLiteral("#B63D3D")));
    }

    // Insert and close through the dialog point: Accepted with the MathML
    // and colour, Rejected with nothing; both empty the editor.
    void insertAndClose_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::newRow("insert") << true;
        QTest::newRow("close") << false;
    }

    void insertAndClose()
    {
        QFETCH(bool, insert);
        LmChemicaDialog dialog;
        dialog.setColor(QColor(QStringLiteral("#B63D3D")));
        QString typedMl;
        LmDialogHelper::setAnswerProvider([&](QDialog* d) {
            auto* chemica = qobject_cast<LmChemicaDialog*>(d);
            if (!chemica)
                return int(QDialog::Rejected);
            chemica->editor()->setMathMl(LmEquantoTest::water());
            typedMl = chemica->editor()->getMathMl();
            if (insert)
                chemica->on_insertButton_clicked();
            else
                chemica->on_closeButton_clicked();
            return chemica->result();
        });
        QSignalSpy inserted(&dialog, &LmChemicaDialog::insertMathMl);
        const int result = dialog.exec();
        QCOMPARE(result, insert ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(inserted.size(), insert ? 1 : 0);
        QCOMPARE(dialog.mathMl(), insert ? typedMl : QString());
        QVERIFY(dialog.editor()->isEmpty());
        QCOMPARE(dialog.color(), QColor(QStringLiteral("#B63D3D")));
        if (insert) {
            QCOMPARE(dialog.planText(), QStringLiteral("2H2+O2=2H2O"));
            QCOMPARE(inserted.first().at(1).value<QColor>(), QColor(QStringLiteral("#B63D3D")));
        }
    }

    // The formula dialog's button area: rows of 40 for the buttons that fit
    // the scroll area's width.
    void buttonArea_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("height");
        QTest::newRow("25") << 25 << 120;
        QTest::newRow("30") << 30 << 120;
        QTest::newRow("31") << 31 << 160;
    }

    void buttonArea()
    {
        QFETCH(int, buttons);
        QFETCH(int, height);
        LmEquantoButtonsLayout page;
        page.resize(400, 467);
        page.show();
        QTRY_COMPARE(page.scrollArea()->width(), 400);
        QList<EquantoButtonData> list;
        for (int i = 0; i < buttons; ++i) {
            EquantoButtonData b;
            b.id = QStringLiteral("button%1").arg(i);
            list << b;
        }
        page.setButtons(list);
        QCOMPARE(page.buttonCount(), buttons);
        QCOMPARE(page.buttonContents()->size(), QSize(400, height));
    }

    // The base groups are named in Chinese in the library's toolbars; in
    // English their buttons read English, also when the language switches
    // while the dialog is open.
    void groupNamesFollowTheLanguage()
    {
        LmEquantoMainDialog dialog;
        dialog.show();
        const QList<QPushButton*> groups = dialog.basePage()->groupButtons();
        QVERIFY(!groups.isEmpty());
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/trans/LmEquanto_EN")));
        QCoreApplication::installTranslator(&english);
        QStringList names;
        for (QPushButton* b : groups)
            names << b->text();
        QCoreApplication::removeTranslator(&english);
        static const QRegularExpression han(QStringLiteral("\\p{Han}"));
        for (const QString& name : qAsConst(names))
            QVERIFY2(!han.match(name).hasMatch(), qPrintable(names.join(QLatin1Char('|'))));
        QVERIFY2(names.contains(QStringLiteral("Logarithms")), qPrintable(names.join(QLatin1Char('|'))));
    }

    // The formula dialog opens in the base mode; each mode keeps its group;
    // insert hands back the typed MathML and the colour set.
    void formulaDialog()
    {
        LmEquantoMainDialog dialog;
        dialog.show();
        QCOMPARE(dialog.modes()->currentWidget(), dialog.basePage());
        QVERIFY(!dialog.basePage()->groupButtons().isEmpty());
        QVERIFY(!dialog.advancedPage()->groupButtons().isEmpty());
        QVERIFY(dialog.basePage()->groupButtons().first()->isChecked());
        if (dialog.basePage()->groupButtons().size() > 1) {
            dialog.basePage()->groupButtons().at(1)->click();
            QCOMPARE(dialog.basePage()->stack()->currentIndex(), 3);
        }
        const int baseIndex = dialog.basePage()->stack()->currentIndex();
        dialog.on_adButton_clicked();
        QCOMPARE(dialog.modes()->currentWidget(), dialog.advancedPage());
        QCOMPARE(dialog.advancedPage()->stack()->currentIndex(), 2);
        dialog.on_baseButton_clicked();
        QCOMPARE(dialog.basePage()->stack()->currentIndex(), baseIndex);
        dialog.grab().save(reviewDir() + QStringLiteral("/LmEquantoMath_formuladialog.png"));

        dialog.setMathMl(LmEquantoTest::fraction());
        dialog.setColor(QColor(QStringLiteral("#1C4AAA")));
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            auto* formula = qobject_cast<LmEquantoMainDialog*>(d);
            formula->on_insertButton_clicked();
            return formula->result();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(dialog.mathMl().contains(QLatin1String("mfrac")));
        QCOMPARE(dialog.color(), QColor(QStringLiteral("#1C4AAA")));
    }

    // Every shipped picture holds its whole equation: drawn with room
    // around it, no ink lies beyond the picture's own box (the last
    // subscript, bracket or letter is not cut short); and the folder carries
    // the stamp of its drawing.
    void shippedPicturesWhole()
    {
        const QDir shipped(LmTestPaths::binDir("/data/chemica"));
        QVERIFY(QFileInfo(shipped.filePath(QLatin1String(LmChemicaFolder::kStampName))).size() > 0);
        const QStringList names = shipped.entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
        QCOMPARE(names.size(), LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile)).size());
        QStringList cut;
        for (const QString& name : names) {
            QSvgRenderer svg(shipped.filePath(name));
            QVERIFY2(svg.isValid(), qPrintable(name));
            const QRectF box = svg.viewBoxF();
            const double room = 10;
            svg.setViewBox(box.adjusted(-room, -room, room, room));
            const double zoom = 2;
            QImage image(((box.size() + QSizeF(2 * room, 2 * room)) * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                svg.render(&painter);
            }
            // Ink more than half a unit outside the box is a piece cut off.
            const QRectF inside = QRectF((room - 0.5) * zoom, (room - 0.5) * zoom, (box.width() + 1) * zoom,
                                         (box.height() + 1) * zoom);
            bool outside = false;
            for (int y = 0; y < image.height() && !outside; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) > 0 && !inside.contains(QPointF(x + 0.5, y + 0.5))) {
                        outside = true;
                        break;
                    }
                }
            }
            if (outside)
                cut << name;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 pictures cut short, e.g. %2")
                                               .arg(cut.size())
                                               .arg(cut.mid(0, 3).join(QLatin1String(", ")))));
    }

    // A picture of the chemical-equation dialog with its list showing.
    void picture()
    {
        LmChemicaDialog dialog;
        dialog.show();
        dialog.editor()->setMathMl(typed(QStringLiteral("Fe")));
        QTRY_VERIFY(dialog.recordWidget()->isVisible());
        QVERIFY(dialog.grab().save(reviewDir() + QStringLiteral("/LmEquantoMath_chemicadialog.png")));
    }
};

QTEST_MAIN(tst_ChemicaDialog)
#include "tst_chemicadialog.moc"
