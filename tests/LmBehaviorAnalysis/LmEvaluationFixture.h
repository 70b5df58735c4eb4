/*
 * Lets the evaluation panel run against controlled surroundings: pictures go straight into the
 * data manager's store, the panel's requests go to a local server, and the save dialog is answered
 * from a variable. A test class derives from EvaluationFixture and calls its three fixture methods
 * from its own slots, the once-only one before the others. Picture keys tie the helpers together:
 * mark() hands them out from m_base, uploadReply() answers for them, and uploadedNames() shows
 * which files the panel sent. The store, the dialog provider and the application properties are
 * global, so init resets them for each test.
 */
#pragma once

// What the class-evaluation tests share: marked pictures in the store, a
// fake gateway on 127.0.0.1, the answer of the save dialog, PDF and QR
// readers, and the fixture that sets them up for every test.

#include <LmBehaviorDataManager.h>
#include <LmDialogHelper.h>
#include <LmEvaluationListTitle.h>
#include <LmEvaluationShareQRCodeWgt.h>
#include <LmEvaluationWgt.h>
#include <LmFakeHttpServer.h>
#include <LmMainController.h>
#include <LmSaveRecordWgt.h>
#include <LmTestUsageLog.h>
#include <LmUserEvaluationWgt.h>
#include <Toast.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

namespace {

const QByteArray kUpload = "/basic/oss/oss/simple/upload";
const QByteArray kEvaluation = "/basic/share/hero/class/evaluation/info";

// "b:3,a:5" -> students b with 3 pictures and a with 5.
using Marks = QList<QPair<QString, int>>;

// The hue follows from the seed, so a test can recognise a picture by its colour: 1000 gives hue
// 200 and 1001 gives 247. As 47 and 360 share no factor, 360 consecutive seeds all differ.
inline QImage picture(int seed, QSize size = QSize(90, 120))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    return image;
}

// Keys from base upwards, in the order given; answers the keys of each student.
inline QMap<QString, QList<qint64>> mark(const Marks& marks, bool good, qint64 base, QSize size = QSize(90, 120))
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    QMap<QString, QList<qint64>> keys;
    qint64 key = base;
    for (const auto& m : marks) {
        // The key runs on across students: with base 1000, "b:3,a:5" gives b the keys 1000 to 1002
        // and a 1003 to 1007. The returned map is sorted by name, so the order of the marks
        // survives only in the keys.
        for (int i = 0; i < m.second; ++i, ++key) {
            const AiImageInfo info{picture(int(key), size), QStringLiteral("snap"), m.first, QString()};
            if (good)
                store->addGoodImage(key, info);
            else
                store->addComeOnImage(key, info);
            keys[m.first].append(key);
        }
    }
    return keys;
}

// One picture per student, numbered from 0: prefix "s" and 3 give s0, s1 and s2.
inline Marks students(const QString& prefix, int n)
{
    Marks marks;
    for (int i = 0; i < n; ++i)
        marks.append({prefix + QString::number(i), 1});
    return marks;
}

// The default empty answer is what Qt's own save dialog returns when it is cancelled. The counter
// lets a test tell a cancelled dialog from one that was never opened.
class SaveAnswer : public LmDialogProvider
{
public:
    QString answer;
    int asked = 0;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return answer;
    }
};

// Blocks for up to 20 seconds. A program that cannot be started or does not finish gives an empty
// string; the exit code is not looked at.
inline QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when pdfinfo is not installed or prints no page count, so that case cannot be mistaken
// for an empty document.
inline int pageCount(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline LmFakeHttpServer::Route json(const QByteArray& body)
{
    LmFakeHttpServer::Route r;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

// Key 1001 becomes the file name "1001.png" and an address ending in 1001. Leaving keys out of the
// list imitates a gateway that stored only part of the upload.
inline QByteArray uploadReply(const QList<qint64>& keys)
{
    QJsonArray data;
    for (qint64 key : keys)
        data.append(QJsonObject{{"fileName", QString::number(key) + ".png"},
                                {"accessUrl", QStringLiteral("http://cdn.test/%1").arg(key)}});
    return QJsonDocument(QJsonObject{{"code", 200}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The file names in a multipart upload.
inline QStringList uploadedNames(const LmFakeHttpServer::Request& request)
{
    QStringList names;
    const QByteArray marker = "filename=\"";
    for (int at = request.body.indexOf(marker); at >= 0; at = request.body.indexOf(marker, at)) {
        // Moving past the marker gives the start of the name and also makes the next search go
        // forward; otherwise the loop would find the same marker forever.
        at += marker.size();
        names.append(QString::fromUtf8(request.body.mid(at, request.body.indexOf('"', at) - at)));
    }
    return names;
}

inline QList<LmFakeHttpServer::Request> requestsTo(const LmFakeHttpServer& server, const QByteArray& path)
{
    QList<LmFakeHttpServer::Request> out;
    for (const auto& r : server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

// Null when the title has no button of that object name, so check the result before clicking it.
inline QPushButton* titleButton(LmEvaluationWgt& panel, const char* name)
{
    return panel.title()->findChild<QPushButton*>(QLatin1String(name));
}

// In a move event no button changes state, so the held left button appears only in the buttons
// argument. The local position stays fixed and only the global height varies, which is what a drag
// handler has to follow here.
inline void moveWithLeft(QWidget* target, int globalY)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(10, 10), QPointF(300, globalY), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

inline void release(QWidget* target)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(300, 0), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}


// The base of the evaluation test classes: each calls these from its own
// initTestCase, init and cleanup slots.
class EvaluationFixture : public QObject
{
protected:
    // A failing QVERIFY returns from this method only, and the calling slot carries on. The
    // provider is registered by address, so the fixture must outlive every dialog call.
    void fixtureInitTestCase()
    {
        QVERIFY(m_translator.load(QStringLiteral(":/trans/LmBehaviorAnalysis_CN")));
        qApp->installTranslator(&m_translator);
        LmDialogHelper::setProvider(&m_save);
        QVERIFY(m_files.isValid());
    }

    void fixtureInit()
    {
        LmBehaviorDataManager::instance()->clearEvaluations();
        m_gateway = new LmFakeHttpServer(this);
        QVERIFY(m_gateway->start());
        // Set after start(), because the address is known only once the server is listening.
        qApp->setProperty("apiBase", m_gateway->urlText());
        qApp->setProperty("token", QStringLiteral("t0ken"));
        m_save.answer.clear();
        m_save.asked = 0;
        // Fresh picture keys in every test: uploaded addresses are kept per key.
        m_base += 1000;
    }

    void fixtureCleanup()
    {
        // Deleted here and not left to the parent, which would keep every test's server running
        // until the whole class is done.
        delete m_gateway;
        m_gateway = nullptr;
    }

    // The panel has no parent and does not delete itself on close, so a test can still inspect it
    // after closing and has to delete it.
    LmEvaluationWgt* openPanel()
    {
        auto* panel = new LmEvaluationWgt(nullptr);
        panel->setAttribute(Qt::WA_DeleteOnClose, false);
        panel->showEvaluationList();
        return panel;
    }

    QTranslator m_translator;
    LmFakeHttpServer* m_gateway = nullptr;
    SaveAnswer m_save;
    QTemporaryDir m_files;
    // Raised before each test, so the first one works from 2000, and each has 1000 keys before it
    // would run into the next one's.
    qint64 m_base = 1000;
};

} // namespace
