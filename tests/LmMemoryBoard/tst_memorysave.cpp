// The memory board's save dialog and personal-space sync, against a fake
// cloud on 127.0.0.1: pages, names, overwriting, failed uploads, the
// failure texts of a sync, and what stays in the folders.

#include "LmMemoryTestSupport.h"

#include "LmMemoryBrushObject.h"
#include "LmMemoryWorkDir.h"
#include "LmShareSave/SaveWidget.h"
#include "LmShareSave/SyncPersonalWidget.h"
#include "LmShareSave/SyncClassWidget.h"
#include "LmShareSave/Uploader.h"
#include "MToast.h"

#include "LmDialogHelper.h"
#include "LmFakeHttpServer.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Finds the widgets of the save dialog and the personal-space sync dialog by object name, works
// them as a user would, and compares the page shown, the files on disk and the requests that
// reached a local HTTP server. Modal dialogs and opened URLs go to a recorder that answers at once
// with a preset value, so a click never waits for a person. The board is one process-wide object,
// filled with two pages before the first test. What tests may change, such as the save folder, the
// application properties, the server's answer and the recorder, is put back before each of them.
class UrlRecorder : public LmDialogProvider
{
public:
    QList<QUrl> opened;
    QStringList questions;
    // Returned for each dialog until a test changes it: 0 declines the overwrite question, 1
    // confirms it.
    int answer = 0;
    int execDialog(QDialog* dialog) override
    {
        // Only the class name is kept, because the dialog itself may be gone by the time a test
        // compares the list.
        questions << dialog->metaObject()->className();
        return answer;
    }
    bool openUrl(const QUrl& url) override
    {
        opened << url;
        return true;
    }
};

class tst_MemorySave : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    LmFakeHttpServer m_server;
    UrlRecorder m_provider;
    QTranslator m_translator;
    // The path as the server sees it: the /gateway that init() puts into apiBase, then the
    // endpoint. If the two drift apart, the request counts stay 0.
    const QByteArray m_upload = "/gateway/courseware/upload";

    // The folder does not exist when a test begins, since init() removes it; the dialog has to
    // create it when it saves.
    QString folder() const { return m_dir.filePath(QStringLiteral("小黑板")); }
    // The object names tie these helpers to the dialogs' forms. findChild() gives null for an
    // unknown name and the callers use the result directly, so a widget renamed in a form must be
    // renamed here too.
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(QString::fromLatin1(name)); }
    // Index 0 is the form, 1 the success page, 2 the failure page.
    static int page(QWidget& w) { return w.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentIndex(); }
    static QLineEdit* name(QWidget& w) { return w.findChild<QLineEdit*>(QStringLiteral("leFileName")); }
    static QCheckBox* box(QWidget& w, const char* n) { return w.findChild<QCheckBox*>(QString::fromLatin1(n)); }
    // Hidden files are listed as well, so a leftover whose name starts with a dot would break the
    // comparisons. A missing folder gives an empty list.
    QStringList saved() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    // The body carries the verdict: code 0 counts as uploaded, code 1 as refused.
    void answerUploads(bool ok) { m_server.setFile(m_upload, ok ? "{\"code\":0,\"msg\":\"ok\"}" : "{\"code\":1,\"msg\":\"full\"}"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_server.start());
        // The expected texts in the tests are the Chinese translations, so the translator has to
        // be installed before a dialog builds its texts.
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmMemoryBoard_CN")));
        qApp->installTranslator(&m_translator);
        LmDialogHelper::setProvider(&m_provider);
        Uploader::setDefaultTimeout(2000);
        LmMemoryBrushObject* surface = LmMemoryBrushObject::instance();
        lmAddStroke(surface->view()->lmScene(), QPointF(-100, 0), QPointF(100, 0));
        surface->addPage();
        lmAddStroke(surface->view()->lmScene(), QPointF(0, -80), QPointF(0, 80), Qt::red);
    }
    // The provider is a member of this object, so the helper must let go of the pointer before the
    // object is destroyed.
    void cleanupTestCase() { LmDialogHelper::setProvider(nullptr); }
    void init()
    {
        SaveWidget::setSaveFolder(folder());
        // The path may hold a directory or, after a test that blocks saving, a plain file. Each of
        // these two calls clears one case and does nothing in the other.
        QDir(folder()).removeRecursively();
        QFile::remove(folder());
        qApp->setProperty("apiBase", m_server.urlText(QStringLiteral("/gateway")));
        qApp->setProperty("token", QStringLiteral("secret-token"));
        m_server.clearRequests();
        answerUploads(true);
        m_provider.opened.clear();
        m_provider.questions.clear();
        m_provider.answer = 0;
        // An answer of 1 counts as a refused login. It matters only when a test empties the token
        // set above.
        LmMainController::getInstance()->setLoginAsker([] { return 1; });
    }
    void cleanup()
    {
        // syncFailureTexts() connects a lambda that sets the upload answer at each request. Left
        // connected, it would override answerUploads() in later tests.
        disconnect(&m_server, &LmFakeHttpServer::sigRequest, this, nullptr);
    }

    void savePages_data()
    {
        QTest::addColumn<bool>("sync");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("uploadOk");
        // When true, a plain file sits where the save folder should be.
        QTest::addColumn<bool>("folderBlocked");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("fileKept");
        QTest::addColumn<int>("uploads");
        QTest::newRow("ok") << false << QString() << true << false << 1 << true << 0;
        QTest::newRow("ok and synced") << true << QStringLiteral("t") << true << false << 1 << true << 1;
        QTest::newRow("write fails") << false << QString() << true << true << 2 << false << 0;
        // With no token the login is asked and refused: the dialog stays on the form, with no file
        // written and nothing uploaded.
        QTest::newRow("login refused") << true << QString() << true << false << 0 << false << 0;
        // Page 2 is shown although the document was saved; only the text tells this case from a
        // failed write.
        QTest::newRow("upload fails, file kept") << true << QStringLiteral("t") << false << false << 2 << true << 1;
    }
    void savePages()
    {
        QFETCH(bool, sync);
        QFETCH(QString, token);
        QFETCH(bool, uploadOk);
        QFETCH(bool, folderBlocked);
        QFETCH(int, page);
        QFETCH(bool, fileKept);
        QFETCH(int, uploads);
        qApp->setProperty("token", token);
        answerUploads(uploadOk);
        if (folderBlocked) {
            // Neither a folder nor a file inside it can be created where a plain file has the
            // name. Unlike read-only permissions, this also holds for an administrator account.
            QFile block(folder());
            QVERIFY(block.open(QIODevice::WriteOnly));
        }
        SaveWidget dialog;
        dialog.show();
        name(dialog)->setText(QStringLiteral("lesson"));
        box(dialog, "checkBox")->setChecked(sync);
        // The checks below follow without any waiting, so the save and the upload must both be
        // over when click() returns.
        button(dialog, "pbR")->click();
        // Qualified because the fetched variable page hides the static function of that name.
        QCOMPARE(tst_MemorySave::page(dialog), page);
        QCOMPARE(QFileInfo(folder() + QStringLiteral("/lesson.lmba")).isFile(), fileKept);
        QCOMPARE(m_server.requestCount(m_upload), uploads);
        QVERIFY(button(dialog, "pbClose")->isEnabled());
        const QString text = dialog.findChild<QLabel*>(QStringLiteral("label_6"))->text();
        if (page == 2)
            QCOMPARE(text, fileKept ? QStringLiteral("已保存，同步至个人空间失败") : QStringLiteral("保存失败"));
        // Each row gets its own picture, with spaces replaced: the last row gives
        // save_upload_fails,_file_kept.png.
        dialog.grab().save(lmMemoryPngPath(QStringLiteral("save_%1.png").arg(QTest::currentDataTag()).replace(' ', '_')));
        // Whatever happened, the next run starts on the form, the box unchecked.
        dialog.reject();
        QCOMPARE(tst_MemorySave::page(dialog), 0);
        QVERIFY(!box(dialog, "checkBox")->isChecked());
    }

    void retryAfterAFailure()
    {
        QFile block(folder());
        QVERIFY(block.open(QIODevice::WriteOnly));
        // Only the empty file is needed as an obstacle. It is closed now because Windows does not
        // remove a file that is still open.
        block.close();
        SaveWidget dialog;
        dialog.show();
        name(dialog)->setText(QStringLiteral("again"));
        button(dialog, "pbR")->click();
        QCOMPARE(page(dialog), 2);
        // The obstacle goes while the failure page is showing, so Retry has to create the folder
        // and save under the name typed before. The single entry found afterwards shows that the
        // first attempt left nothing behind.
        QVERIFY(QFile::remove(folder()));
        button(dialog, "pbRetry")->click();
        QCOMPARE(page(dialog), 1);
        QCOMPARE(saved(), QStringList{"again.lmba"});
    }

    void forbiddenCharactersAreRemoved()
    {
        SaveWidget dialog;
        dialog.show();
        // Nine forbidden characters and seven letters make 16, exactly what the field holds, so
        // nothing is cut off before the name is filtered.
        const QString typed = QStringLiteral("\\/:*?\"<>|abcdefg");
        name(dialog)->setText(typed);
        button(dialog, "pbR")->click();
        QCOMPARE(page(dialog), 1);
        QCOMPARE(typed.size(), 16);
        QCOMPARE(saved(), QStringList{"abcdefg.lmba"});
        // The button shows the name as typed, while the file carries the filtered one.
        QCOMPARE(button(dialog, "pbOpenDir")->text(), typed);
        button(dialog, "pbOpenDir")->click();
        QCOMPARE(m_provider.opened, QList<QUrl>{QUrl::fromLocalFile(folder())});
    }

    void existingNameAsksFirst()
    {
        QDir().mkpath(folder());
        QFile old(folder() + QStringLiteral("/same.lmba"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These are 24 bytes, the size by which the checks below recognise the untouched file.
        old.write("the teacher's older file");
        old.close();
        SaveWidget dialog;
        dialog.show();
        name(dialog)->setText(QStringLiteral("same"));
        // Declined: nothing written, still on the form.
        m_provider.answer = 0;
        button(dialog, "pbR")->click();
        QCOMPARE(m_provider.questions, QStringList{"LmMessageDialog"});
        QCOMPARE(page(dialog), 0);
        QCOMPARE(QFileInfo(old.fileName()).size(), qint64(24));
        // Confirmed: replaced.
        m_provider.answer = 1;
        // The question comes up again on the second click; this time the answer is 1. Any size
        // other than 24 shows that the old content was replaced.
        button(dialog, "pbR")->click();
        QCOMPARE(page(dialog), 1);
        QVERIFY(QFileInfo(old.fileName()).size() != 24);
    }

    void closeSaveForm()
    {
        SaveWidget dialog;
        // In this mode the buttons change roles: pbL saves and closes, and pbR, which saves in the
        // plain form, closes without saving.
        dialog.setShowType(SaveWidget::SW_CloseSave);
        dialog.show();
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lbTip"))->isVisible());
        QCOMPARE(button(dialog, "pbL")->text(), QStringLiteral("保存后关闭"));
        QCOMPARE(button(dialog, "pbR")->text(), QStringLiteral("直接关闭"));
        dialog.grab().save(lmMemoryPngPath(QStringLiteral("save_close_form.png")));
        // An empty name disables saving, not closing; the field holds 16 characters.
        name(dialog)->clear();
        QVERIFY(!button(dialog, "pbL")->isEnabled());
        QVERIFY(button(dialog, "pbR")->isEnabled());
        // The 21 letters a to u are typed and the field stops at p, the sixteenth.
        QTest::keyClicks(name(dialog), QStringLiteral("abcdefghijklmnopqrstu"));
        QCOMPARE(name(dialog)->text(), QStringLiteral("abcdefghijklmnop"));
        QVERIFY(button(dialog, "pbL")->isEnabled());
        // "Close": accepted without a file.
        button(dialog, "pbR")->click();
        // The three endings expect Accepted, Rejected and Accepted in turn, so each click has to
        // change the result left by the one before.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(saved().isEmpty());
        // The close button keeps the board open.
        dialog.show();
        button(dialog, "pbClose")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // "Save And Close": saved, then accepted.
        dialog.show();
        button(dialog, "pbL")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The name typed earlier outlives the two closes in between.
        QCOMPARE(saved(), QStringList{"abcdefghijklmnop.lmba"});
    }

    void defaultNameIsCut()
    {
        SaveWidget dialog;
        QCOMPARE(dialog.defaultName().size(), 16);
        QVERIFY(dialog.defaultName().startsWith(QStringLiteral("小黑板20")));
        // The dialog was never shown, so the constructor must have filled the field.
        QCOMPARE(name(dialog)->text(), dialog.defaultName());
    }

    void syncFailureTexts_data()
    {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("text");
        QTest::newRow("all good") << QStringList() << true << QStringLiteral("同步成功");
        // The message lists the failed kinds, the source document before the PDF. Naming both also
        // shows that a refused first file does not end the run.
        QTest::newRow("document and PDF") << QStringList{".lmba", ".pdf"} << true << QStringLiteral("源文件 PDF 同步失败！");
        QTest::newRow("pictures") << QStringList{".png"} << false << QStringLiteral("图片 同步失败！");
    }
    void syncFailureTexts()
    {
        QFETCH(QStringList, failing);
        QFETCH(bool, pdf);
        QFETCH(QString, text);
        // The cloud refuses the files of the failing kinds.
        connect(&m_server, &LmFakeHttpServer::sigRequest, this, [this, failing] {
            // Relies on the signal arriving after the request is recorded and before its answer is
            // chosen, so that each upload gets its own verdict.
            const QByteArray body = m_server.requests().last().body;
            bool refuse = false;
            // The closing quote ties the match to the end of a quoted file name, as in
            // "notes.pdf", and keeps a suffix somewhere in the file's content from counting.
            for (const QString& suffix : failing)
                refuse = refuse || body.contains(suffix.toUtf8() + "\"");
            answerUploads(!refuse);
        });
        QWidget owner;
        // The owner widget deletes the dialog at the end of the test.
        auto* dialog = new SyncPersonalWidget(&owner);
        owner.show();
        dialog->show();
        name(*dialog)->setText(QStringLiteral("notes"));
        box(*dialog, "cbPDF")->setChecked(pdf);
        button(*dialog, "pbExport")->click();
        QCOMPARE(dialog->lastMessage(), text);
        QVERIFY(dialog->toast()->isVisible());
        // Every output went again after its upload.
        QCOMPARE(QDir(SyncPersonalWidget::outputFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        // The row without PDF sends only the document and the pictures, so three requests mean
        // that the two-page board gives more than one picture.
        QVERIFY(m_server.requestCount(m_upload) >= 3);
        QVERIFY(button(*dialog, "pbClose")->isEnabled());
    }

    void syncRefusesBadNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("up a folder") << QStringLiteral("../x");
        // Nothing is left of this name once the forbidden characters are gone, so it counts as
        // empty.
        QTest::newRow("only removed characters") << QStringLiteral("/:*?");
        QTest::newRow("dots") << QStringLiteral("..");
    }
    void syncRefusesBadNames()
    {
        QFETCH(QString, typed);
        QWidget owner;
        auto* dialog = new SyncPersonalWidget(&owner);
        owner.show();
        dialog->show();
        name(*dialog)->setText(typed);
        button(*dialog, "pbExport")->click();
        QCOMPARE(dialog->lastMessage(), QStringLiteral("请输入文件名称"));
        // Counts requests to any path: a refused name must stop the sync before it talks to the
        // server.
        QCOMPARE(m_server.requests().size(), 0);
        const QString work = LmMemoryWorkDir::root();
        // Joined to the work folder, "../x" would land in its parent, so nothing starting with x
        // may turn up there.
        QCOMPARE(QDir(work + QStringLiteral("/..")).entryList({"x*"}), QStringList());
    }

    void syncForm()
    {
        QWidget owner;
        auto* dialog = new SyncPersonalWidget(&owner);
        owner.show();
        dialog->show();
        // No recorded frames: no video to offer.
        QVERIFY(!box(*dialog, "cbVideo")->isVisible());
        QVERIFY(box(*dialog, "cbLMBA")->isChecked());
        QVERIFY(box(*dialog, "cbImage")->isChecked());
        QCOMPARE(name(*dialog)->text().size(), 16);
        dialog->grab().save(lmMemoryPngPath(QStringLiteral("sync_personal.png")));
        // Clicks near the left edge, on the check mark. A check box reacts only on its mark and
        // text, and the centre of a wide one may lie outside both.
        QTest::mouseClick(box(*dialog, "cbLMBA"), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::mouseClick(box(*dialog, "cbImage"), Qt::LeftButton, {}, QPoint(8, 8));
        // Export needs at least one kind chosen; ticking PDF alone brings it back.
        QVERIFY(!button(*dialog, "pbExport")->isEnabled());
        QTest::mouseClick(box(*dialog, "cbPDF"), Qt::LeftButton, {}, QPoint(8, 8));
        QVERIFY(button(*dialog, "pbExport")->isEnabled());

        SyncClassWidget classes;
        QSignalSpy closed(&classes, &SyncClassWidget::sgnlClosed);
        classes.show();
        classes.grab().save(lmMemoryPngPath(QStringLiteral("sync_class.png")));
        box(classes, "cbAll")->setChecked(true);
        button(classes, "pbOK")->click();
        QCOMPARE(classes.result(), int(QDialog::Rejected));
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(tst_MemorySave)
#include "tst_memorysave.moc"
