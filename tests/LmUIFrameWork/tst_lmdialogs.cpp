// Dialogs of the user-interface library, answered headless through the one
// injectable point.
#include "AskDlg.h"
#include "LmDialogHelper.h"
#include "LmMessageDialog.h"
#include "LmPanelFit.h"
#include "LmWindowFit.h"
#include "TwFramelessHelper.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {
// Another language whose texts are longer than the first one's.
class LongerTexts : public QTranslator
{
public:
    // Qt asks the installed translators in turn and takes the first non-null result, so this class
    // answers for its own context and leaves the other texts alone.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The null QString means "no translation here", which lets the lookup go on and end at the
        // source text.
        if (qstrcmp(context, "FitFixture") != 0)
            return QString();
        return QString::fromUtf8(source) == QStringLiteral("设置") ? QStringLiteral("Settings of the board")
                                                                   : QStringLiteral("Check for updates now");
    }
    // QTranslator counts as empty until data is loaded, and installTranslator() sends no
    // LanguageChange event for an empty translator. Without this override FitFixture would never
    // fetch the longer texts.
    bool isEmpty() const override { return false; }
};

// A frameless settings window as the plug-ins build them: a fixed size, a
// header with its title and close button, and two buttons of a fixed size
// that fit their Chinese texts.
class FitFixture : public QWidget
{
public:
    FitFixture() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    {
        // Minimum and maximum size are both 260 x 120 from here on, so the layout alone cannot
        // widen the window when its texts grow.
        setFixedSize(260, 120);
        auto* column = new QVBoxLayout(this);
        auto* header = new QHBoxLayout;
        m_title = new QLabel(this);
        header->addWidget(m_title);
        header->addStretch();
        close = new QPushButton(QStringLiteral("x"), this);
        close->setObjectName(QStringLiteral("close"));
        close->setFixedSize(14, 14);
        header->addWidget(close);
        column->addLayout(header);
        auto* row = new QHBoxLayout;
        // The loop goes over the addresses of the members, so that each new button is stored in
        // set or update and not just in a loop variable.
        for (QPushButton** b : {&set, &update}) {
            *b = new QPushButton(this);
            (*b)->setFixedSize(66, 28);
            row->addWidget(*b);
        }
        row->addStretch();
        column->addLayout(row);
        // This has to come last, because retranslate() dereferences the label and both buttons.
        retranslate();
    }
    // This member hides QWidget::close() and update below hides QWidget::update(), so those
    // functions need the QWidget:: qualifier when called on a FitFixture.
    QPushButton* close = nullptr;
    QPushButton* set = nullptr;
    QPushButton* update = nullptr;

protected:
    // Qt passes LanguageChange on to the top-level widgets when a translator is installed or
    // removed, so the texts are renewed in both directions.
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
    }

private:
    // Title and first button share one source text. Under LongerTexts both become "Settings of the
    // board", while the other button falls into the second branch and becomes "Check for updates
    // now".
    void retranslate()
    {
        m_title->setText(QCoreApplication::translate("FitFixture", "设置"));
        set->setText(QCoreApplication::translate("FitFixture", "设置"));
        update->setText(QCoreApplication::translate("FitFixture", "更新"));
    }
    QLabel* m_title = nullptr;
};

// Answers modal runs by clicking the named button of the dialog.
std::function<int(QDialog*)> clickButton(const QString& name, QStringList* seenTexts = nullptr)
{
    // The name is copied into the closure, but seenTexts is kept as a bare pointer, so the list
    // must live until the last modal run has been answered.
    return [name, seenTexts](QDialog* dlg) {
        if (auto* ask = qobject_cast<AskDlg*>(dlg); ask && seenTexts)
            *seenTexts << ask->text();
        // The search by object name goes through all descendants. isHidden() looks at the button's
        // own state, so a button of a dialog that is not on screen still counts as available.
        auto* b = dlg->findChild<QPushButton*>(name);
        if (!b || b->isHidden())
            return -1; // the test fails on this value
        // click() runs directly connected slots before it returns, so result() already holds what
        // the dialog made of the click.
        b->click();
        return dlg->result();
    };
}

// Stands in for the real file dialogs and the browser: each call is logged as one string with its
// arguments, so a test can compare texts and order at once.
class RecordingProvider : public LmDialogProvider
{
public:
    QStringList calls;
    // Returned by both the file and the folder request. Left unset it is a null string, which is
    // also what Qt's file dialogs return on cancel.
    QString answer;
    QString getSaveFileName(QWidget*, const QString& caption, const QString& dir,
                            const QString& filter) override
    {
        calls << "save:" + caption + "|" + dir + "|" + filter;
        return answer;
    }
    QString getExistingDirectory(QWidget*, const QString& caption, const QString& dir) override
    {
        calls << "dir:" + caption + "|" + dir;
        return answer;
    }
    bool openUrl(const QUrl& url) override
    {
        calls << "url:" + url.toString();
        return true;
    }
};
} // namespace

class TestLmDialogs : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after every test function and data row, also after a failed check has left
    // the function early. Answer function and provider are shared by the whole process and would
    // otherwise reach into the next test.
    void cleanup()
    {
        LmDialogHelper::setAnswerProvider({});
        LmDialogHelper::setProvider(nullptr);
    }

    // QtTest pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row.
    void askDlgButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok") << "okButton" << int(AskDlg::Ok);
        QTest::newRow("cancel") << "cancelButton" << int(AskDlg::Cancel);
        QTest::newRow("close") << "closeBtn" << int(AskDlg::Close);
    }
    void askDlgButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        QWidget owner;
        owner.resize(400, 300);
        AskDlg dlg(&owner);
        dlg.initUI("Replace the file?", "cancel", "ok");
        // Needed for the "close" row: with the button hidden, clickButton() would return -1
        // instead of clicking.
        dlg.setCloseBtnVisible(true);
        LmDialogHelper::setAnswerProvider(clickButton(button));
        QCOMPARE(dlg.exec(), expected);
        QVERIFY(!dlg.isVisible());
    }

    void askDlgWithoutCancelHasOneButton()
    {
        AskDlg dlg;
        // A null cancel text is what takes the cancel button away; the confirm button keeps its
        // own text.
        dlg.initUI("Only one", QString(), "Fine");
        QVERIFY(dlg.cancelButton()->isHidden());
        QCOMPARE(dlg.okButton()->text(), QString("Fine"));
        QVERIFY(dlg.closeButton()->isHidden());
        LmDialogHelper::setAnswerProvider(clickButton("cancelButton"));
        QCOMPARE(dlg.exec(), -1); // the hidden button cannot be clicked
    }

    // The static call reduces the outcome to 1 for confirm and 0 for anything else, so cancel and
    // close give the same value here, unlike the separate codes of exec().
    void staticInformation_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("two buttons, confirm") << "Ok" << "okButton" << 1;
        QTest::newRow("two buttons, decline") << "Ok" << "cancelButton" << 0;
        QTest::newRow("two buttons, close") << "Ok" << "closeBtn" << 0;
        QTest::newRow("single button confirms") << "" << "okButton" << 1;
    }
    void staticInformation()
    {
        QFETCH(QString, second);
        QFETCH(QString, button);
        QFETCH(int, expected);
        QStringList texts;
        LmDialogHelper::setAnswerProvider(clickButton(button, &texts));
        // With two buttons the first text is "Cancel" and the second "Ok". With an empty second
        // text the first one becomes "Ok", and that only button must be okButton and confirm.
        QCOMPARE(AskDlg::information(nullptr, "Confirm delete?", second.isEmpty() ? "Ok" : "Cancel", second,
                                     true),
                 expected);
        // The list holds one entry only if exactly one dialog ran, and with the text unchanged.
        QCOMPARE(texts, QStringList{"Confirm delete?"});
    }

    void messageDialogAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expected");
        QTest::newRow("ok confirms") << "okButton" << 1;
        QTest::newRow("cancel declines") << "cancelButton" << 0;
        QTest::newRow("close declines") << "closeBtn" << 0;
    }
    void messageDialogAnswers()
    {
        QFETCH(QString, button);
        QFETCH(int, expected);
        LmDialogHelper::setAnswerProvider(clickButton(button));
        QCOMPARE(LmMessageDialog::information(nullptr, "After exiting the split screen, the written content "
                                                       "will be cleared",
                                              true, true),
                 expected);
    }

    // Every file dialog starts in the folder last used: a proposed file keeps
    // its name there, a proposed folder (the desktop a caller passes) gives
    // way to it; without a last folder the proposal stands.
    void dialogsStartInTheLastFolder_data()
    {
        QTest::addColumn<bool>("withLast");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("expected"); // "<last>" and "<other>" stand for the folders
        QTest::newRow("nothing") << true << "" << "<last>";
        QTest::newRow("the desktop") << true << "<other>" << "<last>";
        QTest::newRow("a file on the desktop") << true << "<other>/lesson.lmba" << "<last>/lesson.lmba";
        QTest::newRow("a bare name") << true << "Week 3.pdf" << "<last>/Week 3.pdf";
        QTest::newRow("no last: a folder") << false << "<other>" << "<other>";
        QTest::newRow("no last: a file") << false << "<other>/lesson.lmba" << "<other>/lesson.lmba";
    }
    // The rows use placeholders because the temporary path is known only at run time. For "a file
    // on the desktop" the provider must receive "save:Save|", then the last folder with
    // "/lesson.lmba", then "|*.lmba".
    void dialogsStartInTheLastFolder()
    {
        QFETCH(bool, withLast);
        QFETCH(QString, proposed);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString lastFolder = dir.filePath("last");
        const QString other = dir.filePath("Desktop");
        // Both folders must really exist, since a last folder missing on disk is ignored, as the
        // end of this test checks.
        QVERIFY(QDir().mkpath(lastFolder) && QDir().mkpath(other));
        QString last = withLast ? lastFolder : QString();
        // Both functions refer to the local variable, so the store has to be emptied before last
        // goes out of scope.
        LmDialogHelper::setFolderStore([&last] { return last; }, [&last](const QString& f) { last = f; });
        // The text is taken by value because replace() changes the string in place.
        auto fill = [&](QString text) { return text.replace("<last>", lastFolder).replace("<other>", other); };
        RecordingProvider p;
        LmDialogHelper::setProvider(&p);
        LmDialogHelper::getSaveFileName(nullptr, "Save", fill(proposed), "*.lmba");
        // Provider and store are reset before the comparison, because a failing QCOMPARE returns
        // from the function at once.
        LmDialogHelper::setProvider(nullptr);
        LmDialogHelper::setFolderStore({}, {});
        // value(0) gives an empty string when nothing was recorded, so a missing call shows up as
        // a failed comparison and not as an index out of range.
        QCOMPARE(p.calls.value(0), "save:Save|" + fill(expected) + "|*.lmba");
        // A last folder that is gone is not offered.
        QVERIFY(QDir(lastFolder).removeRecursively());
        // Set again for the rows that began without a last folder, so that every row tests a path
        // that has just been deleted.
        last = lastFolder;
        LmDialogHelper::setFolderStore([&last] { return last; }, [&last](const QString& f) { last = f; });
        QVERIFY(LmDialogHelper::lastFolder().isEmpty());
        LmDialogHelper::setFolderStore({}, {});
    }

    void providerAnswersFileDialogs()
    {
        RecordingProvider p;
        p.answer = "/tmp/chosen.lmba";
        LmDialogHelper::setProvider(&p);
        // Empty at first, so the proposed /home/x/a.lmba reaches the provider unchanged.
        QString last;
        LmDialogHelper::setFolderStore([&last] { return last; }, [&last](const QString& f) { last = f; });
        QCOMPARE(LmDialogHelper::getSaveFileName(nullptr, "Save Source File", "/home/x/a.lmba", "*.lmba"),
                 QString("/tmp/chosen.lmba"));
        // The folder of the answer is where the next dialog starts.
        QCOMPARE(last, QString("/tmp"));
        // The proposal is /home/x, but the save before it stored /tmp, so the recorded call must
        // name /tmp.
        QCOMPARE(LmDialogHelper::getExistingDirectory(nullptr, "Save Images", "/home/x"),
                 QString("/tmp/chosen.lmba"));
        QVERIFY(LmDialogHelper::openUrl(QUrl("https://example.invalid/")));
        QCOMPARE(p.calls, (QStringList{"save:Save Source File|/home/x/a.lmba|*.lmba", "dir:Save Images|/tmp",
                                       "url:https://example.invalid/"}));
        LmDialogHelper::setFolderStore({}, {});
        LmDialogHelper::setProvider(nullptr);
        QVERIFY(LmDialogHelper::provider() != &p);
    }

    void providerRunsModalDialogs()
    {
        // Without an answer function, execDialog goes to the provider.
        struct P : LmDialogProvider
        {
            int runs = 0;
            int execDialog(QDialog* d) override
            {
                ++runs;
                // done() sets the result without an event loop. The 7 must come out of exec()
                // unchanged.
                d->done(7);
                return d->result();
            }
        } p;
        LmDialogHelper::setProvider(&p);
        AskDlg dlg;
        QCOMPARE(dlg.exec(), 7);
        QCOMPARE(p.runs, 1);
    }

    void showDialogDimsOwnerOnce()
    {
        QWidget owner;
        owner.resize(500, 400);
        owner.show();
        // The count is shared by all dialogs, so it has to start from zero for the numbers below
        // to hold.
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
        {
            // Two dialogs on one owner share a single mask, which must stay until the last of them
            // is gone. The inner scope ends their lives while the owner still exists.
            AskDlg a(&owner), b(&owner);
            a.showDialog();
            a.showDialog(); // twice counts once
            QCOMPARE(LmDialogHelper::activeMaskCount(), 1);
            auto* mask = owner.findChild<QWidget*>("LmDialogMask");
            QVERIFY(mask);
            // The mask is a child of the owner, so its geometry is in the owner's coordinates and
            // must equal rect(), not the owner's place on the screen.
            QCOMPARE(mask->geometry(), owner.rect());
            b.showDialog();
            QCOMPARE(LmDialogHelper::activeMaskCount(), 1);
            a.closeDialog();
            QCOMPARE(LmDialogHelper::activeMaskCount(), 1); // b still up
            // b is destroyed without closeDialog: the destructor tidies up
        }
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
    }

    // With no owner there is nothing to dim, yet the shown state must still follow showDialog()
    // and closeDialog().
    void showDialogWithoutParentIsHarmless()
    {
        AskDlg dlg;
        dlg.showDialog();
        QVERIFY(dlg.isDialogShown());
        QCOMPARE(LmDialogHelper::activeMaskCount(), 0);
        dlg.closeDialog();
        QVERIFY(!dlg.isDialogShown());
    }

    void framelessHelperMovesByBody()
    {
        QWidget w;
        w.resize(300, 200);
        w.move(100, 100);
        TwFramelessHelper helper;
        helper.activateOn(&w);
        // With resizing off, the drag can only be taken as a move.
        helper.setWidgetResizable(false);
        QVERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint start = w.pos();
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
        // Built by hand so that the event carries the left button as held, which is what makes it
        // a drag. The global position is worked out while the window is still at its start.
        QMouseEvent move(QEvent::MouseMove, QPointF(180, 120), w.mapToGlobal(QPoint(180, 120)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(180, 120));
        // The pointer went from (150, 100) to (180, 120), so the window must follow by (30, 20).
        QCOMPARE(w.pos(), start + QPoint(30, 20));

        helper.setWidgetMovable(false);
        const QPoint still = w.pos();
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(180, 120));
        QCOMPARE(w.pos(), still);
    }

    void framelessHelperResizesAtEdge()
    {
        QWidget w;
        w.setGeometry(50, 50, 300, 200);
        TwFramelessHelper helper;
        helper.activateOn(&w);
        // With moving off, a change can only come from the resize handling.
        helper.setWidgetMovable(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize before = w.size();
        // x = 298 lies just inside the right edge of a window 300 wide, and y = 100 is far from
        // both corners, so only the width is grabbed.
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, QPoint(298, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(338, 100), w.mapToGlobal(QPoint(338, 100)), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, QPoint(338, 100));
        // The drag runs from 298 to 338, which makes the window 40 wider. y stays at 100, so the
        // height must not change.
        QCOMPARE(w.width(), before.width() + 40);
        QCOMPARE(w.height(), before.height());
    }

    // A language switched while a window is open: its texts come in whole,
    // the window grows about its centre so that its close control stays
    // inside, and Escape closes it (a frameless window has no other way out
    // on a touch screen but its close control).
    void windowFitsAfterLanguageSwitch()
    {
        lmFitWindowsToTexts();
        FitFixture window;
        window.move(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Confirms that the first texts fit, so that any cut text found later comes from the
        // language switch. A failure prints the cut texts.
        QVERIFY2(LmPanelFit::textsCut(&window).isEmpty(), qPrintable(LmPanelFit::textsCut(&window).join('\n')));
        const QPoint centre = window.geometry().center();
        LongerTexts longer;
        QCoreApplication::installTranslator(&longer);
        // The QTRY macros keep the event loop running while they poll, which gives the refit time
        // to happen after the event.
        QTRY_COMPARE(window.update->text(), QStringLiteral("Check for updates now"));
        QTRY_VERIFY2(LmPanelFit::textsCut(&window).isEmpty(), qPrintable(LmPanelFit::textsCut(&window).join('\n')));
        QVERIFY(window.width() > 260);
        // The button sits in a layout, so its corner is mapped to window coordinates before the
        // whole rectangle is checked.
        QVERIFY(window.rect().contains(QRect(window.close->mapTo(&window, QPoint()), window.close->size())));
        // One pixel is allowed for integer rounding. A window at x = 400 and 260 wide has its
        // centre at 529; grown to 301 and moved to 380 it has 530.
        QVERIFY(qAbs(window.geometry().center().x() - centre.x()) <= 1);
        QCoreApplication::removeTranslator(&longer);
        // FitFixture handles no keys itself, so the closing has to come from what
        // lmFitWindowsToTexts() put in place.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void renderAskDialog()
    {
        AskDlg dlg;
        dlg.setTitle("Export the courseware");
        dlg.initUI("The file already exists. Do you want to replace it?", "cancel", "ok");
        dlg.setCloseBtnVisible(true);
        dlg.resize(420, 220);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QImage img(dlg.size(), QImage::Format_ARGB32_Premultiplied);
        // The grey differs from both colours checked below, so an area that was not painted cannot
        // pass for the panel or the button.
        img.fill(QColor("#808890"));
        // DrawChildren alone leaves out the dialog's own window background, so the pixels come
        // from its child widgets.
        dlg.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        const QString out = LmTestPaths::testBuildDir() + "/askdlg.png";
        QVERIFY(img.save(out));
        // The panel is white inside and the confirm button blue.
        QCOMPARE(img.pixelColor(dlg.width() / 2, 8), QColor("#FFFFFF"));
        // Mapped to dialog coordinates because the image covers the whole dialog. The sample is
        // then taken 30 pixels left of the centre, clear of the short label.
        const QPoint okCentre = dlg.okButton()->mapTo(&dlg, dlg.okButton()->rect().center());
        QCOMPARE(img.pixelColor(okCentre + QPoint(-30, 0)), QColor("#2F80ED"));
    }
};

// Creates the application object and runs the slots. The .moc file is included below because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLmDialogs)
#include "tst_lmdialogs.moc"
