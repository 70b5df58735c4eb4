// The property pages of pictures and of audio and video: what a teacher's
// change pushes (one macro per change, one command per selected item), that
// showing a selection pushes nothing, and the pages' own little rules.

#include "LmAudioAndVideoPropertyForm.h"
#include "LmAudioAndVideoPropertyUI.h"
#include "LmBorderWidget.h"
#include "LmGraphicsImageItem.h"
#include "LmMaterialTestKit.h"
#include "LmPicturePropertyForm.h"
#include "LmPicturePropertyUI.h"
#include "LmReviewShot.h"
#include "LmSelectBtn.h"

#include "LmDocFixture.h"

#include "LmDialogHelper.h"
#include "LmElementSlider.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmPropertyUndoCommand.h"
#include "LmSetColorWgt.h"
#include "LmMainController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QWidgetAction>
#include <QtTest>

namespace {

// Answers the open-file dialog with a fixed path and counts the questions.
class LmAnswerFile : public LmDialogProvider
{
public:
    // Stays empty until a test fills it, and an empty path is how a file dialog reports a cancel.
    // A test therefore gets the cancelled case first and the chosen file after setting this.
    QString answer;
    int asked = 0;
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

} // namespace

// All tests share one board view, but init() gives each test function and each data row a new
// six-page document and an empty undo stack. That is why the tests can compare stack()->count()
// with absolute numbers. Panels are locals, so no page carries its widgets over into the next
// test.
class tst_PropertyPanels : public QObject
{
    Q_OBJECT

private:
    LmGraphicsView* m_view = nullptr;
    // Lives as long as the test object, so a picture written by one test is still on disk for the
    // next. The directory and its files go when the object is destroyed.
    QTemporaryDir m_files;

    QUndoStack* stack() const { return m_view->undoStack(); }

    // Asked anew at each use, because init() replaces the document and spreadPageRange() changes
    // the page. A scene pointer kept across those calls could be stale.
    LmGraphicsScene* page() const { return m_view->lmScene(); }

    // Adds the items to the page that is active at the time of the call, so a test that needs
    // another page must switch first. The scene takes ownership through addItem(), and callers
    // must not delete the items. Unlike pictures(), this leaves them unselected in the scene; the
    // panels get them through setPropertyItems().
    QList<QGraphicsItem*> mediaItems(int count)
    {
        QList<QGraphicsItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* item = new LmTestMediaItem;
            page()->addItem(item);
            items << item;
        }
        return items;
    }

    // Creates image items that all load the same file, adds them to the active page and selects
    // each one. They belong to the scene after addItem(). The list keeps creation order, which
    // matters because the panels show the values of the first item.
    QList<QGraphicsItem*> pictures(int count)
    {
        const QString file = m_files.filePath(QStringLiteral("p.png"));
        // Written by the first test that needs it and reused afterwards, as m_files outlives the
        // single test.
        if (!QFile::exists(file))
            LmMaterialFiles::writePicture(file, QSize(64, 48));
        QList<QGraphicsItem*> items;
        for (int i = 0; i < count; ++i) {
            auto* item = new LmGraphicsImageItem;
            item->setImage(file, 64, 48);
            page()->addItem(item);
            item->setSelected(true);
            items << item;
        }
        return items;
    }

    // Gives null for an item that is not an LmItem, and the callers dereference the result
    // unchecked. Pass only items made by mediaItems() or pictures().
    static LmItem* lm(QGraphicsItem* item) { return dynamic_cast<LmItem*>(item); }

    // The last undo step: its text and its commands' property values.
    void lastStep(const QString& key, int commands)
    {
        // Takes the newest command on the stack by count, not by undo position, so an undone step
        // would still be found here. On an empty stack the index is -1, command() returns null and
        // the next line fails. A failed check leaves only this helper; the calling test runs on.
        const QUndoCommand* step = stack()->command(stack()->count() - 1);
        QVERIFY(step);
        QCOMPARE(step->text(), key);
        // A macro holds its commands as children, so this number is the count of items that were
        // changed, not the count of undo steps.
        QCOMPARE(step->childCount(), commands);
    }

private slots:
    // Runs once before all tests. If a check fails here, Qt Test skips the test functions, so none
    // of them meets a null m_view.
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
    }

    // The stack is cleared last, so anything that creating the document or choosing the page may
    // have pushed does not count. The six pages are the upper limit that spreadPageRange()
    // expects, and index 0 is page 1.
    void init()
    {
        LmDocFixture::newDocument(6);
        m_view->setActiveScene(0);
        stack()->clear();
    }

    // Runs after a failed test too. The provider is dropped because replacePicture() registers a
    // local object whose address means nothing once that test has returned.
    void cleanup()
    {
        LmDialogHelper::setProvider(nullptr);
        // Objects given to deleteLater() normally wait for an event loop, which these tests do not
        // run between functions. Sending the events here destroys them before the next document is
        // made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() { LmDocFixture::tearDown(); }

    // The form exists only once the page is shown or given a value.
    void formBuiltOnFirstUse()
    {
        LmAudioAndVideoPropertyUI av;
        LmPicturePropertyUI picture;
        QVERIFY(!av.isFormBuilt());
        QVERIFY(!picture.isFormBuilt());
        // The two pages take different routes to their form: one is shown, the other only receives
        // a value. isFormBuilt() has to be asked before form(), since other tests get a usable
        // form from form() on an untouched page.
        av.show();
        picture.setLmProperty(20004, 2);
        QVERIFY(av.isFormBuilt());
        QVERIFY(picture.isFormBuilt());
        // isHidden() is used instead of isVisible(), because the picture page is never shown and
        // all its children would count as not visible. isHidden() tells whether the widget itself
        // was hidden.
        QVERIFY(av.form()->spbSpreadPage->isHidden());
        QVERIFY(picture.form()->borderWidget->isHidden());
        // The object name differs from the member name. showingPushesNothing() finds the slider by
        // this name, so renaming it breaks that lookup.
        QCOMPARE(picture.form()->transparencySlider->objectName(), QStringLiteral("slider"));
    }

    // Three selected items: one click is one macro of three commands.
    void playTypeOfThreeItems()
    {
        LmAudioAndVideoPropertyUI panel;
        const QList<QGraphicsItem*> items = mediaItems(3);
        panel.setPropertyItems(items);
        QTest::mouseClick(panel.form()->btnLoopPlayBack, Qt::LeftButton);
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmAudioAndVideoPropertyUI::PlayTypeKey), 3);
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(30000).toInt(), 1);
        QVERIFY(panel.form()->btnLoopPlayBack->isChecked());
        // One undo has to take back all three items, from 1 (loop) to 0 (once). The panel must
        // follow as well, although nobody selects the items again: the button for single play is
        // checked afterwards.
        stack()->undo();
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(30000).toInt(), 0);
        QVERIFY(panel.form()->btnSinglePlay->isChecked());
    }

    // Page 2 of 6: the spin box runs from 2 to 6 and starts at 6.
    void spreadPageRange()
    {
        // Index 1 is page 2, which gives the spin box its minimum of 2. The switch comes before
        // mediaItems(), so that the items land on that page.
        m_view->setActiveScene(1);
        LmAudioAndVideoPropertyUI panel;
        const QList<QGraphicsItem*> items = mediaItems(2);
        panel.setPropertyItems(items);
        LmAudioAndVideoPropertyForm* f = panel.form();
        // Checking the box sets up the spin box and stores its value 6 in both items. Setting the
        // range and value must not push steps of their own, hence the count of exactly 1 below.
        f->chkSpreadPage->click();
        QCOMPARE(f->spbSpreadPage->minimum(), 2);
        QCOMPARE(f->spbSpreadPage->maximum(), 6);
        QCOMPARE(f->spbSpreadPage->value(), 6);
        QVERIFY(!f->spbSpreadPage->isHidden());
        QVERIFY(!f->label_2->isHidden());
        QCOMPARE(f->chkSpreadPage->text(), QStringLiteral("Spread page to"));
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmAudioAndVideoPropertyUI::SpreadPageKey), 2);
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(30001).toInt(), 6);

        // While spreading is on, the spin box itself pushes: 6 becomes 4 as a second step.
        f->spbSpreadPage->setValue(4);
        QCOMPARE(stack()->count(), 2);
        QCOMPARE(lm(items.first())->getLmProperty(30001).toInt(), 4);

        // Unchecking stores 0, the value that stands for no spreading, and hides the spin box and
        // its label again.
        f->chkSpreadPage->click();
        QCOMPARE(stack()->count(), 3);
        QVERIFY(f->spbSpreadPage->isHidden());
        QVERIFY(f->label_2->isHidden());
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(30001).toInt(), 0);
        // The spin box alone changes nothing while spreading is off.
        f->spbSpreadPage->setValue(3);
        QCOMPARE(stack()->count(), 3);
    }

    // Showing the first selected item's values pushes nothing and shows them.
    void showingPushesNothing_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("id");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("shown");
        QTest::newRow("spread 4") << false << 30001 << QVariant(4) << "spbSpreadPage" << QByteArray("value")
                                  << QVariant(4);
        QTest::newRow("spread 4 checks") << false << 30001 << QVariant(4) << "chkSpreadPage"
                                         << QByteArray("checked") << QVariant(true);
        QTest::newRow("autoplay") << false << 30002 << QVariant(true) << "chkAutopaly" << QByteArray("checked")
                                  << QVariant(true);
        QTest::newRow("loop") << false << 30000 << QVariant(1) << "btnLoopPlayBack" << QByteArray("checked")
                              << QVariant(true);
        // 7 matches no play button. The page keeps the button it showed for the second item, while
        // the first item must still hold 7 at the end.
        QTest::newRow("play type 7 keeps once") << false << 30000 << QVariant(7) << "btnSinglePlay"
                                                << QByteArray("checked") << QVariant(true);
        QTest::newRow("weight 3") << true << 20004 << QVariant(3) << "weightSpinBox" << QByteArray("value")
                                  << QVariant(3);
        // In double arithmetic 0.29 * 100 is slightly below 29, so cutting off the fraction would
        // show 28. The slider and the label in the next row both need rounding.
        QTest::newRow("transparency 0.29 slider") << true << 20005 << QVariant(0.29) << "slider"
                                                  << QByteArray("value") << QVariant(29);
        QTest::newRow("transparency 0.29 label") << true << 20005 << QVariant(0.29) << "lblTransparency"
                                                 << QByteArray("text") << QVariant(QStringLiteral("29%"));
        QTest::newRow("ellipse") << true << 20000 << QVariant(2) << "btnEllipse" << QByteArray("checked")
                                 << QVariant(true);
    }

    void showingPushesNothing()
    {
        QFETCH(bool, picture);
        QFETCH(int, id);
        QFETCH(QVariant, value);
        QFETCH(QString, widget);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, shown);
        QScopedPointer<LmPropertyBase> panel;
        QList<QGraphicsItem*> items;
        if (picture) {
            panel.reset(new LmPicturePropertyUI);
            items = pictures(2);
        } else {
            panel.reset(new LmAudioAndVideoPropertyUI);
            items = mediaItems(2);
        }
        // The page already shows the second item's values.
        panel->setPropertyItems({items.at(1)});
        // Written straight to the item, past the undo stack. Any step found afterwards must
        // therefore come from the panel reacting to its own widgets as they change.
        lm(items.first())->setLmProperty(id, value);
        panel->setPropertyItems(items);
        QCOMPARE(stack()->count(), 0);
        // Looks the control up by object name, whatever its class, and gives null for an unknown
        // name. One test body can thus serve spin boxes, buttons, slider and label.
        QObject* control = panel->findChild<QObject*>(widget);
        QVERIFY(control);
        QCOMPARE(control->property(property.constData()), shown);
        // And the items keep their values.
        QCOMPARE(lm(items.first())->getLmProperty(id).toString(), value.toString());
    }

    // The autoplay box is disabled while an item other than the one last
    // seen with autoplay on is selected first. A starts with autoplay, B not;
    // "A-off" switches A's autoplay off, then selects it.
    void autoplayMemory_data()
    {
        QTest::addColumn<QStringList>("selections");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("never seen") << QStringList{"B"} << true;
        // A is seen with autoplay on and remembered, so the box is disabled once B is selected. In
        // the next row A comes back as the remembered item and the box is enabled again.
        QTest::newRow("other item after it") << QStringList{"A", "B"} << false;
        QTest::newRow("it again") << QStringList{"A", "B", "A"} << true;
        // Selecting A with autoplay off clears the memory. Without that second look at A, B would
        // still find the box disabled, as in the row "other item after it".
        QTest::newRow("seen off clears") << QStringList{"A", "A-off", "B"} << true;
        QTest::newRow("other first, then it") << QStringList{"B", "A"} << true;
    }

    void autoplayMemory()
    {
        QFETCH(QStringList, selections);
        QFETCH(bool, enabled);
        LmAudioAndVideoPropertyUI panel;
        const QList<QGraphicsItem*> items = mediaItems(2);
        lm(items.at(0))->setLmProperty(30002, true);
        for (const QString& step : selections) {
            if (step == QLatin1String("A-off"))
                lm(items.at(0))->setLmProperty(30002, false);
            // The prefix test lets "A-off" select A as well, after its autoplay was switched off
            // above. Each selection holds a single item, so that item is also the first one.
            panel.setPropertyItems({step.startsWith(QLatin1Char('A')) ? items.at(0) : items.at(1)});
        }
        QCOMPARE(panel.form()->chkAutopaly->isEnabled(), enabled);
        QCOMPARE(stack()->count(), 0);
    }

    // Checking autoplay pushes the check state 2, which the item reads as on.
    void autoplayChecked()
    {
        LmAudioAndVideoPropertyUI panel;
        const QList<QGraphicsItem*> items = mediaItems(1);
        panel.setPropertyItems(items);
        panel.form()->chkAutopaly->click();
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmAudioAndVideoPropertyUI::AutoPlayKey), 1);
        // Child 0 is the command for the only item. lastStep() has just compared the number of
        // children with 1, and the cast below relies on the panel pushing LmPropertyUndoCommand
        // objects.
        const auto* command = stack()->command(0)->child(0);
        QCOMPARE(static_cast<const LmPropertyUndoCommand*>(command)->newValue(), QVariant(2));
        QCOMPARE(lm(items.first())->getLmProperty(30002).toBool(), true);
    }

    // A page without items pushes nothing.
    void nothingSelected()
    {
        LmAudioAndVideoPropertyUI av;
        LmPicturePropertyUI picture;
        // form() builds the controls although no items were ever set, so the clicks reach live
        // widgets and their handlers have an empty selection to deal with.
        av.form()->btnLoopPlayBack->click();
        picture.form()->btnEllipse->click();
        picture.form()->weightSpinBox->setValue(5);
        QCOMPARE(stack()->count(), 0);
    }

    // The dash line of the border-style drop-down.
    void dashLine()
    {
        LmPicturePropertyUI panel;
        const QList<QGraphicsItem*> items = pictures(2);
        panel.setPropertyItems(items);
        LmSelectBtn* select = panel.form()->borderTypeBtn;
        QVERIFY(select->menu());
        // value(0) gives null for an empty action list instead of reading past its end, and
        // qobject_cast passes null on. A missing chooser then fails the check below instead of
        // crashing.
        auto* action = qobject_cast<QWidgetAction*>(select->dropDown()->actions().value(0));
        QVERIFY(action);
        auto* border = qobject_cast<LmBorderWidget*>(action->defaultWidget());
        QVERIFY(border);
        border->button(QStringLiteral("dashLineBtn"))->click();
        QCOMPARE(select->lineTypeImage(), QStringLiteral("border_dashline.svg"));
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmPicturePropertyUI::BorderTypeKey), 2);
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(20002).toInt(), int(Qt::DashLine));
    }

    // Each button of the line-type chooser, and a type the button does not know.
    void lineTypes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("image");
        // The numbers are Qt::PenStyle values: 0 no pen, 1 solid, 3 dot, 4 dash-dot. Value 2, the
        // dash line, is covered by dashLine(), which goes through the whole panel.
        QTest::newRow("none") << "noneBtn" << 0 << "select_none.svg";
        QTest::newRow("solid") << "solidLineBtn" << 1 << "border_solidline.svg";
        QTest::newRow("dot") << "dotLineBtn" << 3 << "border_dotline.svg";
        QTest::newRow("dash-dot") << "dashDotLineBtn" << 4 << "border_dashdotline.svg";
    }

    void lineTypes()
    {
        QFETCH(QString, button);
        QFETCH(int, type);
        QFETCH(QString, image);
        LmSelectBtn select;
        // Chosen before the drop-down is read, since the chooser for line types is looked up in
        // it. The spy is attached afterwards and so counts only what the click emits.
        select.setSelectType(LmSelectBtn::LineTypeMode);
        QSignalSpy spy(&select, &LmSelectBtn::SigBorderType);
        auto* action = qobject_cast<QWidgetAction*>(select.dropDown()->actions().value(0));
        qobject_cast<LmBorderWidget*>(action->defaultWidget())->button(button)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), type);
        QCOMPARE(select.lineTypeImage(), image);
        // 9 is not among the known line types, so the button must keep the image of the last valid
        // choice.
        select.slotLineType(9);
        QCOMPARE(select.lineTypeImage(), image);
    }

    // A colour from the palette: the icon shows it and one macro follows.
    void borderColour()
    {
        LmPicturePropertyUI panel;
        const QList<QGraphicsItem*> items = pictures(1);
        panel.setPropertyItems(items);
        LmSelectBtn* select = panel.form()->borderColorBtn;
        QVERIFY(select->colorChooser());
        // Emits the chooser's signal directly in place of a click on a colour field. This drives
        // everything behind the palette: closing it, repainting the icon and pushing the macro.
        emit select->colorChooser()->sigFontColorChanged(QStringLiteral("#00ff00"));
        QVERIFY(select->colorChooser()->isHidden());
        QCOMPARE(select->iconPixmap().toImage().pixelColor(20, 10), QColor(Qt::green));
        lastStep(QLatin1String(LmPicturePropertyUI::BorderColorKey), 1);
        QCOMPARE(lm(items.first())->getLmProperty(20003).value<QColor>(), QColor(Qt::green));
    }

    // Dragging the slider previews without undo steps; the release is one
    // step, and undoing it restores the value from before the drag.
    void transparencyDrag()
    {
        LmPicturePropertyUI panel;
        const QList<QGraphicsItem*> items = pictures(2);
        panel.setPropertyItems(items);
        LmElementSlider* slider = panel.form()->transparencySlider;
        // Each move writes the value to the items at once, without the stack. After 10, 25 and 40
        // the label reads 40% and the items hold 40 / 100 = 0.4.
        for (int v : {10, 25, 40})
            emit slider->sigSMoveValueChange(v);
        QCOMPARE(panel.form()->lblTransparency->text(), QStringLiteral("40%"));
        QCOMPARE(stack()->count(), 0);
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(20005).toDouble(), 0.4);
        // The items already hold 0.4 when the slider is released. The old value for the undo step
        // must therefore date from before the first move; reading it now would make the undo
        // restore 0.4.
        emit slider->sigSReleaseValueChange(40);
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmPicturePropertyUI::TransparencyKey), 2);
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(20005).toDouble(), 0.4);
        stack()->undo();
        for (QGraphicsItem* item : items)
            QCOMPARE(lm(item)->getLmProperty(20005).toDouble(), 0.0);
        QCOMPARE(panel.form()->lblTransparency->text(), QStringLiteral("0%"));
    }

    // Border type 3 (no border) has no button: all three are unchecked.
    void borderTypeWithoutButton()
    {
        LmPicturePropertyUI panel;
        // A button is checked first, so that type 3 has something to clear. In an exclusive
        // QButtonGroup, setChecked(false) on the checked button has no effect, which makes this
        // case easy to break.
        panel.setLmProperty(20000, 1);
        QVERIFY(panel.form()->btnPictureFrame->isChecked());
        panel.setLmProperty(20000, 3);
        for (QAbstractButton* b : panel.form()->buttonGroup->buttons())
            QVERIFY(!b->isChecked());
    }

    // "边框" opens and closes the colour and weight row.
    void borderRowToggles()
    {
        LmPicturePropertyUI panel;
        LmPicturePropertyForm* f = panel.form();
        QVERIFY(f->borderWidget->isHidden());
        f->borderWidgetBtn->click();
        QVERIFY(!f->borderWidget->isHidden());
        f->borderWidgetBtn->click();
        QVERIFY(f->borderWidget->isHidden());
    }

    // "替换" without a file-dialog service asks the board's dialog point; the
    // name shows elided in the middle; a cancelled dialog changes nothing.
    void replacePicture()
    {
        // Declared before the panel, so it is destroyed after it and stays valid for every click
        // in this test. cleanup() then takes the pointer out of LmDialogHelper.
        LmAnswerFile answers;
        LmDialogHelper::setProvider(&answers);
        LmPicturePropertyUI panel;
        const QList<QGraphicsItem*> items = pictures(1);
        panel.setPropertyItems(items);
        // The answer is still empty, which plays the cancelled dialog: the question is asked once
        // and no step is pushed.
        QTest::mouseClick(panel.form()->btnReplace, Qt::LeftButton);
        QCOMPARE(answers.asked, 1);
        QCOMPARE(stack()->count(), 0);

        const QString longName = m_files.filePath(
            QStringLiteral("a-picture-with-a-very-long-name-that-does-not-fit-into-the-label-at-all.png"));
        QVERIFY(LmMaterialFiles::writePicture(longName, QSize(40, 30)));
        answers.answer = longName;
        QTest::mouseClick(panel.form()->btnReplace, Qt::LeftButton);
        QCOMPARE(stack()->count(), 1);
        lastStep(QLatin1String(LmPicturePropertyUI::NameKey), 1);
        const QString shown = panel.form()->lblPath->text();
        // 0x2026 is the ellipsis character. Together with the start and end checks it shows that
        // the middle was cut, and that the label holds the file name without its directory.
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith(QStringLiteral("a-pic")));
        QVERIFY(shown.endsWith(QStringLiteral(".png")));
        // Measured with the label's own font, because the width of the same text depends on it.
        // The limit is 200 pixels, ellipsis included.
        QVERIFY(QFontMetrics(panel.form()->lblPath->font()).horizontalAdvance(shown) <= 200);
    }

    // "蒙层" masks the selected pictures as one undo step.
    void maskButton()
    {
        LmPicturePropertyUI panel;
        const QList<QGraphicsItem*> items = pictures(2);
        panel.setPropertyItems(items);
        QTest::mouseClick(panel.form()->btnMantle, Qt::LeftButton);
        QCOMPARE(stack()->count(), 1);
        // The mask state is read from the item's data() slot, not through getLmProperty() like the
        // other values on this page.
        for (QGraphicsItem* item : items)
            QVERIFY(item->data(LmDataMaskShown).toBool());
        QVERIFY(panel.form()->btnMantle->isChecked());
        // A second click removes the mask as a step of its own. Undoing just that step must bring
        // the mask back on both pictures, while the first step stays applied.
        QTest::mouseClick(panel.form()->btnMantle, Qt::LeftButton);
        QCOMPARE(stack()->count(), 2);
        QVERIFY(!items.first()->data(LmDataMaskShown).toBool());
        stack()->undo();
        for (QGraphicsItem* item : items)
            QVERIFY(item->data(LmDataMaskShown).toBool());
    }

    // Pictures of both pages for a reviewer, with values shown.
    void reviewPictures()
    {
        LmAudioAndVideoPropertyUI av;
        const QList<QGraphicsItem*> media = mediaItems(1);
        // The values go straight into the item before setPropertyItems(), so the page shows them
        // without pushing steps. Page 5 lies within the six-page document.
        lm(media.first())->setLmProperty(30001, 5);
        lm(media.first())->setLmProperty(30002, true);
        lm(media.first())->setLmProperty(30000, 1);
        av.setPropertyItems(media);
        av.resize(400, 395);
        QVERIFY(lmReviewShot(&av, QStringLiteral("audio-video-page")));

        LmPicturePropertyUI picture;
        const QList<QGraphicsItem*> items = pictures(1);
        lm(items.first())->setLmProperty(20000, 1);
        lm(items.first())->setLmProperty(20002, int(Qt::DashLine));
        lm(items.first())->setLmProperty(20003, QColor(Qt::red));
        lm(items.first())->setLmProperty(20004, 3);
        lm(items.first())->setLmProperty(20005, 0.35);
        picture.setPropertyItems(items);
        // The row with colour and weight starts hidden, so it is opened for the picture. This
        // click changes only the page, which the empty stack at the end confirms.
        picture.form()->borderWidgetBtn->click();
        picture.resize(387, 609);
        QVERIFY(lmReviewShot(&picture, QStringLiteral("picture-page")));
        QCOMPARE(stack()->count(), 0);
    }
};

// Creates the application object that widgets need before any test runs. The moc file is included
// below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_PropertyPanels)
#include "tst_propertypanels.moc"
