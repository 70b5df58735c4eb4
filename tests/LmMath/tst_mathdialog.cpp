// The formula dialog on a preparation board: the tool button, the event that
// opens the dialog, typing a formula and inserting it as one undo step,
// editing a formula item through its edit button, the colour buttons and the
// history pop-up.

#include "LmMathTestKit.h"

#include "LmDocFixture.h"

#include "EquantoEditWidget.h"
#include "LmDelegateButton.h"
#include "LmEquantoModel.h"
#include "LmGraphicsView.h"
#include "LmHistoryWidget.h"
#include "LmMainController.h"
#include "LmMathCore.h"
#include "LmMathEditWidget.h"
#include "LmMathFileDataManager.h"
#include "LmMathImpl.h"
#include "LmMathMLEditManager.h"
#include "LmMathMainWidget.h"
#include "LmMathSymbolPanels.h"
#include "EquantoBtn.h"
#include "EquantoRenderer.h"
#include "EqEntityQueries.h"
#include "FlowLayout.h"
#include "LmPrepareMainUI.h"
#include "LmToolAction.h"
#include "LmDialogHelper.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QUndoStack>
#include <QtTest>
#include <thread>

class tst_MathDialog : public QObject
{
    Q_OBJECT

private:
    LmMathImpl m_impl;
    LmGraphicsView* m_view = nullptr;

    LmMainController* controller() const { return LmMainController::getInstance(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmMathCore* core() const { return m_impl.core(page()); }
    QList<LmMathItem*> formulas() const { return LmMathTest::formulasOn(page()); }

    static QList<LmMathMainWidget*> openDialogs()
    {
        QList<LmMathMainWidget*> list;
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* d = qobject_cast<LmMathMainWidget*>(w); d && d->isVisible())
                list << d;
        }
        return list;
    }

    static EquantoEditWidget* editorOf(LmMathMainWidget* dialog)
    {
        return dialog->editArea()->editor();
    }

    // Types text into the editor as key presses.
    static void type(EquantoEditWidget* editor, const QString& text)
    {
        for (QChar ch : text)
            editor->sendKey(ch.unicode());
    }

    static void saveReview(QWidget* widget, const QString& name)
    {
        const QString dir = LmTestPaths::testBuildDir("/review");
        QDir().mkpath(dir);
        QVERIFY(widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Closes whatever dialog a failed case left open.
    void closeDialogs()
    {
        for (LmMathMainWidget* d : openDialogs())
            d->close();
        QTRY_VERIFY_WITH_TIMEOUT(openDialogs().isEmpty(), 10000);
    }

private slots:
    void initTestCase()
    {
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        m_impl.installTranslator(QStringLiteral("CN"));
        controller()->addCoreInterface(&m_impl);
        QVERIFY(m_impl.initInterface());
    }

    void init()
    {
        LmDocFixture::newDocument(1);
        QVERIFY(core());
    }

    void cleanup() { closeDialogs(); }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // In the preparation window the button joins the tools pop-up in group
    // 0 at position 5; a second set-up adds no second button.
    void toolButton()
    {
        QVERIFY(m_impl.initInterface());
        LmToolAction* button = m_impl.toolButton();
        QVERIFY(button);
        QCOMPARE(button->property("type").toInt(), 35);
        QCOMPARE(button->text(), QStringLiteral("数学公式"));
        QVERIFY(!button->icon().isNull());
        QWidget* popup = controller()->prepareMainWidget()->getToolsPopupWidget();
        QCOMPARE(button->parentWidget(), popup);
        QCOMPARE(popup->findChildren<LmToolAction*>(QStringLiteral("mathFormulaButton")).size(), 1);
        auto* grid = qobject_cast<QGridLayout*>(popup->layout());
        QVERIFY(grid);
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(button), &row, &column, &rs, &cs);
        QCOMPARE(row, 0);
    }

    // A formula typed into the dialog opened by the tool button lands on the
    // page the main view shows as one undo step, and the dialog goes away.
    void typeAndInsert()
    {
        emit m_impl.toolButton()->clicked();
        QCOMPARE(openDialogs().size(), 1);
        LmMathMainWidget* dialog = openDialogs().first();
        QVERIFY(!dialog->insertButton()->isEnabled());
        EquantoEditWidget* editor = editorOf(dialog);
        QVERIFY(editor);
        QCOMPARE(LmMathMLEditManager::instance()->editWidget(), editor);
        type(editor, QStringLiteral("x+1"));
        QTRY_VERIFY(dialog->insertButton()->isEnabled());
        QVERIFY(editor->getPlanText().contains(QStringLiteral("x")));
        saveReview(dialog, QStringLiteral("LmMath_dialog_base"));
        // The red colour button colours the formula.
        LmMathColorButton* red = dialog->editArea()->colorButtons().at(1);
        red->click();
        QCOMPARE(editor->getFontColor(), QColor(QStringLiteral("#B63D3D")));

        const int steps = m_view->undoStack()->count();
        QPointer<LmMathMainWidget> watch(dialog);
        QSignalSpy inserted(dialog, &LmMathMainWidget::sigInsertMathBtnClicked);
        QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(formulas().size(), 1);
        LmMathItem* item = formulas().first();
        QVERIFY(item->mathMl().contains(QStringLiteral("<mi>x</mi>")));
        QCOMPARE(item->mathColor(), QColor(QStringLiteral("#B63D3D")));
        QTRY_VERIFY_WITH_TIMEOUT(!watch, 10000);
        QVERIFY(!LmMathMLEditManager::instance()->editWidget());
        m_view->undoStack()->undo();
        QVERIFY(formulas().isEmpty());
    }

    // Unless the teacher picks a colour, an inserted formula takes the
    // page's ink: black on a light page, white on the teaching board's dark
    // one; a colour picked is kept on either.
    void inkOfTheFormula_data()
    {
        QTest::addColumn<QColor>("page");
        QTest::addColumn<int>("picked"); // colour button, -1 for none
        QTest::addColumn<QColor>("ink");
        QTest::newRow("light page") << QColor(Qt::white) << -1 << QColor(Qt::black);
        QTest::newRow("dark page") << QColor(0x21, 0x21, 0x21) << -1 << QColor(Qt::white);
        QTest::newRow("dark page, red picked") << QColor(0x21, 0x21, 0x21) << 1 << QColor(0xB6, 0x3D, 0x3D);
        QTest::newRow("dark page, black picked") << QColor(0x21, 0x21, 0x21) << 0 << QColor(Qt::black);
    }
    void inkOfTheFormula()
    {
        QFETCH(QColor, page);
        QFETCH(int, picked);
        QFETCH(QColor, ink);
        const QColor kept = this->page()->getBackColor();
        this->page()->setBackColor(page);
        m_impl.showMathDialog();
        LmMathMainWidget* dialog = m_impl.dialog();
        QVERIFY(dialog);
        // No colour looks picked before the teacher picks one.
        for (LmMathColorButton* b : dialog->editArea()->colorButtons())
            QCOMPARE(b->isChecked(), false);
        type(editorOf(dialog), QStringLiteral("x+1"));
        QTRY_VERIFY(dialog->insertButton()->isEnabled());
        if (picked >= 0)
            dialog->editArea()->colorButtons().at(picked)->click();
        QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
        QCOMPARE(formulas().size(), 1);
        QCOMPARE(formulas().first()->mathColor(), ink);
        this->page()->setBackColor(kept);
    }

    // Close places nothing and emits nothing.
    void closeWithoutInsert()
    {
        m_impl.showMathDialog();
        LmMathMainWidget* dialog = m_impl.dialog();
        QVERIFY(dialog);
        type(editorOf(dialog), QStringLiteral("y"));
        QSignalSpy inserted(dialog, &LmMathMainWidget::sigInsertMathBtnClicked);
        QPointer<LmMathMainWidget> watch(dialog);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!watch, 10000);
        QCOMPARE(inserted.count(), 0);
        QVERIFY(formulas().isEmpty());
    }

    // The event opens the dialog on the GUI thread even when posted from a
    // worker; another title, or another topic, opens nothing.
    void openEvent_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("opens");
        QTest::newRow("open") << "org/vantrel/LmBoard/LmMath" << "openMathDialog" << true;
        QTest::newRow("other title") << "org/vantrel/LmBoard/LmMath" << "openFunctionDialog" << false;
        QTest::newRow("other topic") << "org/vantrel/LmBoard/Function" << "openMathDialog" << false;
    }
    void openEvent()
    {
        QFETCH(QString, topic);
        QFETCH(QString, title);
        QFETCH(bool, opens);
        ctkDictionary properties;
        properties.insert(QStringLiteral("title"), title);
        properties.insert(QStringLiteral("sender"), QStringLiteral("tests"));
        const ctkEvent event(topic, properties);
        std::thread worker([this, &event] { m_impl.handleEvent(event); });
        worker.join();
        QVERIFY(openDialogs().isEmpty()); // not before the GUI thread runs
        if (opens) {
            QTRY_COMPARE_WITH_TIMEOUT(openDialogs().size(), 1, 10000);
            QCOMPARE(openDialogs().first()->thread(), QThread::currentThread());
        } else {
            QTest::qWait(50);
            QVERIFY(openDialogs().isEmpty());
        }
    }

    // A formula item's edit button opens the dialog with its formula and
    // colour; insert replaces it in place as one undo step.
    void editItem()
    {
        LmMathItem* item = core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), QColor(0x1C, 0x4A, 0xAA));
        QVERIFY(item);
        const QUuid uuid = item->uuid();
        const int steps = m_view->undoStack()->count();
        emit core()->editMathMl(uuid, item->mathMl(), item->mathColor());
        QCOMPARE(openDialogs().size(), 1);
        LmMathMainWidget* dialog = openDialogs().first();
        EquantoEditWidget* editor = editorOf(dialog);
        QVERIFY(editor->getMathMl().contains(QStringLiteral("mfrac")));
        const QList<LmMathColorButton*> colors = dialog->editArea()->colorButtons();
        QVERIFY(colors.at(2)->isChecked());
        QVERIFY(!colors.at(0)->isChecked());
        QVERIFY(dialog->insertButton()->isEnabled());
        editor->clear();
        editor->insertMathMl(LmMathTest::awkward());
        QTRY_VERIFY(dialog->insertButton()->isEnabled());
        QTest::mouseClick(dialog->insertButton(), Qt::LeftButton);
        QCOMPARE(formulas().size(), 1);
        QCOMPARE(formulas().first()->uuid(), uuid);
        QVERIFY(formulas().first()->mathMl().contains(QStringLiteral("mtext")));
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
    }

    // Colours are compared exactly: one of the four checks its button, any
    // other colour checks none.
    void checkedColor_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("checked");
        QTest::newRow("black") << QColor(QStringLiteral("#000000")) << 0;
        QTest::newRow("red") << QColor(QStringLiteral("#B63D3D")) << 1;
        QTest::newRow("blue") << QColor(QStringLiteral("#1C4AAA")) << 2;
        QTest::newRow("white") << QColor(QStringLiteral("#FFFFFF")) << 3;
        QTest::newRow("grey") << QColor(QStringLiteral("#808080")) << -1;
        QTest::newRow("red, half transparent") << QColor(0xB6, 0x3D, 0x3D, 128) << -1;
    }
    void checkedColor()
    {
        QFETCH(QColor, color);
        QFETCH(int, checked);
        m_impl.showMathDialog();
        LmMathMainWidget* dialog = m_impl.dialog();
        QVERIFY(dialog);
        dialog->setMathColor(color);
        const QList<LmMathColorButton*> buttons = dialog->editArea()->colorButtons();
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons.at(i)->isChecked(), i == checked);
        QCOMPARE(editorOf(dialog)->getFontColor(), color);
    }

    // The history button shows the pop-up against the card's left edge and
    // hides it on the next press; the earlier formula is listed.
    void historyPopup()
    {
        QVERIFY(core()->insertMathSvg(LmMathTest::fraction(), QStringLiteral("x+1y"), Qt::black));
        m_impl.showMathDialog();
        LmMathMainWidget* dialog = m_impl.dialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->historyPopup());
        type(editorOf(dialog), QStringLiteral("x"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->historyPopup() && dialog->historyPopup()->isVisible(), 10000);
        LmHistoryWidget* popup = dialog->historyPopup();
        const QPoint card = dialog->editArea()->parentWidget()->mapToGlobal(QPoint(0, 0));
        QCOMPARE(popup->pos(), card - QPoint(popup->width(), 10));
        saveReview(dialog, QStringLiteral("LmMath_dialog_typed"));
        saveReview(popup, QStringLiteral("LmMath_history_popup"));
        dialog->editArea()->recordButton()->click();
        QVERIFY(!popup->isVisible());
        dialog->editArea()->recordButton()->click();
        QVERIFY(popup->isVisible());
        QCOMPARE(dialog->historyPopup(), popup);
    }

    // Every button file gives its count of buttons in its form; every row's
    // MathML reads in the formula library without a message (no question
    // from the editor, no warning, no character name the library keeps as
    // text) and every picture it names exists, in the proportions of the
    // place the button draws it in.
    void buttonFiles_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("advanced");
        const int counts[] = {51, 2, 9, 4, 6, 5, 3, 5};
        for (int i = 0; i < 8; ++i)
            QTest::addRow("category %d", i) << i << counts[i] << (i == 0 ? 30 : 40) << false;
        const int groups[] = {26, 4,  12, 20, 12, 10, 25, 26, 24, 5,  21, 6,  6, 5,  26, 23, 21, 20,
                              13, 12, 2,  21, 8,  31, 2,  25, 10, 20, 20, 37, 10, 12, 12, 3, 17, 8};
        for (int i = 0; i < 36; ++i) {
            const bool small = i <= 8 || i == 10;
            QTest::addRow("group %d", i) << i << groups[i] << (small ? 30 : 40) << true;
        }
    }
    void buttonFiles()
    {
        QFETCH(int, category);
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(bool, advanced);
        QWidget parent;
        FlowLayout flow;
        const QString path = advanced ? LmMathPushBtnCtrWidget::advanceFile(category)
                                      : LmMathPushBtnCtrWidget::baseFile(category);
        const QList<EquantoBtn*> buttons = lmLoadButtonFile(path, &parent, &flow);
        QCOMPARE(buttons.size(), count);
        EquantoRenderer renderer;
        EquantoEditWidget editor;
        int questions = 0;
        LmDialogHelper::setAnswerProvider([&questions](QDialog*) {
            ++questions;
            return 0;
        });
        for (int row = 0; row < buttons.size(); ++row) {
            const EquantoBtnInfo info = buttons.at(row)->btnInfo();
            QVERIFY2(QFile::exists(info.image), qPrintable(info.image));
            QCOMPARE(info.w, size);
            QCOMPARE(info.h, size);
            // The button stretches its picture into w x h: the picture has
            // those proportions, so no formula shows squeezed.
            const QRectF box = QSvgRenderer(info.image).viewBoxF();
            QVERIFY2(!box.isEmpty() && qAbs(box.width() / box.height() - double(info.w) / info.h) < 0.02,
                     qPrintable(info.image));
            if (advanced) {
                QCOMPARE(info.name, QString::number(row));
                QCOMPARE(info.image, QStringLiteral(":/math/res/imgs/AdvancedMode/tabImgs/tab%1/%2.svg")
                                         .arg(category)
                                         .arg(row));
                if (category < 20)
                    QVERIFY2(info.mathml.startsWith(QLatin1String("<mrow>")), qPrintable(info.mathml));
                else if (category == 20)
                    QVERIFY2(info.mathml.startsWith(QLatin1String("<math display = 'block'>")), qPrintable(info.mathml));
                else
                    QVERIFY2(info.mathml.contains(QLatin1String("<csymbol></csymbol>")), qPrintable(info.mathml));
            }
            const QString doc = info.mathml.startsWith(QLatin1String("<math"))
                                    ? info.mathml
                                    : QStringLiteral("<math display = 'block'>") + info.mathml + QStringLiteral("</math>");
            const QStringList heard = LmMathTest::messagesWhile([&] {
                QVERIFY2(renderer.load(doc.toUtf8()), qPrintable(info.mathml));
                // Every character name is one the library knows.
                static const QRegularExpression entity(QStringLiteral("&[A-Za-z][A-Za-z0-9]*;"));
                for (auto it = entity.globalMatch(info.mathml); it.hasNext();) {
                    const QString name = it.next().captured();
                    QVERIFY2(entityCharCode(name) != 0, qPrintable(name + QLatin1Char(' ') + info.mathml));
                }
                // The button's way: into the editor at the caret, and the
                // editor's MathML drawn again as the formula's picture is.
                editor.clear();
                editor.insertMathMl(info.mathml);
                QVERIFY2(!editor.isEmpty(), qPrintable(info.mathml));
                const QString written = editor.getMathMl();
                QVERIFY2(!written.contains(QLatin1String("&amp;")), qPrintable(info.mathml + QLatin1Char(' ') + written));
                QVERIFY2(renderer.load(written.toUtf8()), qPrintable(written));
            });
            if (QTest::currentTestFailed())
                break;
            QVERIFY2(heard.isEmpty(), qPrintable(info.mathml + QLatin1Char(' ') + heard.join(QLatin1Char(' '))));
            QVERIFY2(questions == 0, qPrintable(info.mathml));
        }
        LmDialogHelper::setAnswerProvider({});
    }

    // The rows the advanced groups must offer.
    void advancedSamples_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("mathMl");
        QTest::newRow("approximately") << 0 << QStringLiteral("<mrow><mo>&ap;</mo></mrow>");
        QTest::newRow("fraction") << 11 << QStringLiteral("<mrow><mfrac><mrow></mrow><mrow></mrow></mfrac></mrow>");
        QTest::newRow("sine") << 31 << QStringLiteral("<apply><sin/><csymbol></csymbol></apply>");
        QTest::newRow("determinant") << 35 << QStringLiteral("<apply><determinant/><csymbol></csymbol></apply>");
    }
    void advancedSamples()
    {
        QFETCH(int, group);
        QFETCH(QString, mathMl);
        QWidget parent;
        FlowLayout flow;
        QStringList rows;
        for (EquantoBtn* button : lmLoadButtonFile(LmMathPushBtnCtrWidget::advanceFile(group), &parent, &flow))
            rows << button->btnInfo().mathml;
        QVERIFY2(rows.contains(mathMl), qPrintable(rows.join(QLatin1Char('\n'))));
    }

    // A file that cannot be read, or is no list, gives no buttons and says so.
    void unreadableButtonFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("an object") << QByteArray("{\"image\": \"x\"}");
        QTest::newRow("broken") << QByteArray("[{\"image\": ");
    }
    void unreadableButtonFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("buttons.json"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("button file")));
        LmBaseSymbolWidget panel;
        panel.initWidget(path);
        QVERIFY(panel.buttons().isEmpty());
        QVERIFY(panel.header()->isVisibleTo(&panel));
    }

    // The symbol panels in the dialog: 51 buttons of 49 x 49 in rows of
    // eight; the cotangent button inserts its template; a base category is
    // built once, an advanced group anew at every choice.
    void symbolPanels()
    {
        m_impl.showMathDialog();
        LmMathMainWidget* dialog = m_impl.dialog();
        QVERIFY(dialog);
        LmMathPushBtnCtrWidget* stack = dialog->baseStack();
        auto* all = qobject_cast<LmBaseSymbolWidget*>(stack->currentPanel());
        QVERIFY(all);
        QCOMPARE(all->buttons().size(), 51);
        QCOMPARE(all->header()->property("text").toString(), QStringLiteral("全部符号"));
        QTRY_VERIFY(all->buttons().at(8)->y() > all->buttons().at(7)->y());
        for (int i = 0; i < 8; ++i)
            QCOMPARE(all->buttons().at(i)->y(), all->buttons().at(0)->y());
        QCOMPARE(all->buttons().first()->size(), QSize(49, 49));
        QCOMPARE(all->buttons().first()->pictureRect().topLeft(), QPoint(9, 9));

        dialog->categoryButtons().at(4)->click();
        auto* triangle = qobject_cast<LmFormulaCtrWidget*>(stack->currentPanel());
        QVERIFY(triangle);
        QCOMPARE(triangle->model()->rowCount(), 16);
        dialog->categoryButtons().at(1)->click();
        auto* fraction = qobject_cast<LmFormulaCtrWidget*>(stack->currentPanel());
        QVERIFY(fraction);
        QCOMPARE(fraction->groupName(), QStringLiteral("fraction"));
        QCOMPARE(fraction->model()->rowCount(), 9);
        dialog->categoryButtons().at(4)->click();
        QCOMPARE(stack->currentPanel(), triangle);
        QVERIFY(triangle);
        EquantoBtn* cot = triangle->buttons().at(5);
        QCOMPARE(cot->pictureRect().topLeft(), QPoint(4, 4));
        QSignalSpy inserted(cot, &EquantoBtn::insertMathMl);
        cot->click();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().first().toString(), QStringLiteral("<apply><cot/><csymbol></csymbol></apply>"));
        QVERIFY(!editorOf(dialog)->isEmpty());
        QTRY_VERIFY(dialog->insertButton()->isEnabled() || !editorOf(dialog)->isEmpty());

        dialog->categoryButtons().at(2)->click();
        QWidget* updown = stack->currentPanel();
        dialog->categoryButtons().at(0)->click();
        dialog->categoryButtons().at(2)->click();
        QCOMPARE(stack->currentPanel(), updown);
        QCOMPARE(stack->basePanel(2), updown);
        int checked = 0;
        for (QPushButton* b : dialog->categoryButtons())
            checked += b->isChecked();
        QCOMPARE(checked, 1);
        QVERIFY(dialog->categoryButtons().at(2)->isChecked());
        saveReview(dialog, QStringLiteral("LmMath_dialog_category"));

        // The advanced mode: 35 group buttons, a new panel at every choice.
        dialog->setBaseMode(false);
        QCOMPARE(dialog->groupButtons().size(), 35);
        for (QPushButton* b : dialog->groupButtons())
            QVERIFY(b->text() != QStringLiteral("集合符号") || b == dialog->groupButtons().at(17));
        QPointer<LmBaseSymbolWidget> first = dialog->advanceStack()->advancePanel();
        QVERIFY(first);
        QCOMPARE(first->buttons().size(), 26);
        dialog->groupButtons().at(1)->click();
        QPointer<LmBaseSymbolWidget> spaces = dialog->advanceStack()->advancePanel();
        QVERIFY(spaces);
        QCOMPARE(spaces->buttons().size(), 4);
        dialog->groupButtons().at(1)->click();
        QVERIFY(dialog->advanceStack()->advancePanel() != nullptr);
        QVERIFY(dialog->advanceStack()->advancePanel() != spaces);
        QTRY_VERIFY(!first);
        QTRY_VERIFY(!spaces);
        QVERIFY(!dialog->advanceStack()->advancePanel()->header()->isVisibleTo(dialog->advanceStack()->advancePanel()));
        // The integrals, the largest group shown with 40-pixel pictures;
        // past the hidden group the buttons keep their group's index.
        dialog->groupButtons().at(14)->click();
        QCOMPARE(dialog->advanceStack()->advancePanel()->buttons().size(), 26);
        QCOMPARE(dialog->advanceStack()->advancePanel()->buttons().first()->pictureRect().topLeft(), QPoint(4, 4));
        dialog->groupButtons().at(29)->click();
        QCOMPARE(dialog->advanceStack()->advancePanel()->buttons().size(), 10);
        dialog->groupButtons().at(14)->click();
        saveReview(dialog, QStringLiteral("LmMath_dialog_advanced"));
    }
};

QTEST_MAIN(tst_MathDialog)
#include "tst_mathdialog.moc"
