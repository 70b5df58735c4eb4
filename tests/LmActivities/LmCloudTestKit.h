/*
 * Cloud starts a plug-in framework, registers the zip service, points qApp's apiBase and token at
 * a local HTTP server and answers question dialogs by itself. A test calls start() first, then
 * setLogin() to add, change or remove the login service, and stop() at the end; setLogin() needs
 * the context that start() creates. The free functions make test data: JSON replies, zip bytes and
 * PNG bytes. The registered services are members of Cloud, so the object has to outlive their
 * registrations.
 */
#ifndef LMCLOUDTESTKIT_H
#define LMCLOUDTESTKIT_H

// Fixtures of the tests against the activity service: the real plug-in
// framework with the zip service and a login service that answers as told,
// a fake gateway on 127.0.0.1, archives (a good one and one whose entry
// climbs out of its folder), and the questions the board asked.

#include "LmActivitiesHelper.h"
#include "LmActivityHttp.h"

#include "AskDlg.h"
#include "LmDialogHelper.h"
#include "LmFakeHttpServer.h"
#include "LmLoginModelService.h"
#include "LmQZipImpl.h"
#include "LmTestEventBus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

class LmFakeLogin : public QObject, public LmLoginModelService
{
    Q_OBJECT
    Q_INTERFACES(LmLoginModelService)
public:
    // Result of checkLogin(); 0 also makes isSignedIn() true, another value plays a signed-out
    // user.
    int answer = 0;
    int asked = 0;
    int checkLogin() override
    {
        ++asked;
        return answer;
    }
    QString userName() const override { return QStringLiteral("teacher"); }
    QString token() const override { return QString(); }
    bool isSignedIn() const override { return answer == 0; }
    bool signIn(const QString&, const QString&, QString&) override { return false; }
    void signOut() override {}
};

namespace LmCloudTest {

inline LmFakeHttpServer::Route json(const QByteArray& body, int status = 200)
{
    LmFakeHttpServer::Route r;
    r.status = status;
    r.body = body;
    r.contentType = "application/json";
    return r;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip archive of (name, bytes) entries, names as given (even "../x").
inline QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a.zip");
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto& e : entries) {
        // A zip takes one open entry at a time, so each is closed before the next one opens.
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(e.first)))
            return QByteArray();
        file.write(e.second);
        file.close();
    }
    // Closing writes the central directory, without which the bytes are no complete zip. They are
    // read before the return, which deletes the temporary folder.
    zip.close();
    return readAll(path);
}

inline QByteArray png(const QColor& colour)
{
    QImage image(48, 27, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The plug-in framework with the zip service and the fake login service.
class Cloud
{
public:
    QTemporaryDir storage;
    ctkPluginContext* context = nullptr;
    LmQZipImpl zip;
    LmFakeLogin login;
    ctkServiceRegistration loginRegistration;
    ctkServiceRegistration zipRegistration;
    LmFakeHttpServer* server = nullptr;
    QStringList questions;
    int answer = 1;

    bool start()
    {
        context = lmStartEventBus(storage.path());
        if (!context)
            return false;
        zipRegistration = context->registerService<LmQZipService>(&zip);
        LmActivitiesHelper::instance()->setContext(context);
        server = new LmFakeHttpServer;
        if (!server->start())
            return false;
        qApp->setProperty("apiBase", server->urlText());
        qApp->setProperty("token", QStringLiteral("tok"));
        // The question is recorded whatever the reply. An answer of 1 gives Ok, another value such
        // as 0 gives Cancel; a dialog that is not an AskDlg gets 0.
        LmDialogHelper::setAnswerProvider([this](QDialog* d) {
            if (auto* ask = qobject_cast<AskDlg*>(d)) {
                questions << ask->text();
                return answer == 1 ? int(AskDlg::Ok) : int(AskDlg::Cancel);
            }
            return 0;
        });
        return true;
    }

    void stop()
    {
        LmDialogHelper::setAnswerProvider({});
        if (loginRegistration)
            loginRegistration.unregister();
        if (zipRegistration)
            zipRegistration.unregister();
        delete server;
        server = nullptr;
        ctkPluginFrameworkLauncher::stop();
    }

    // The parameter hides the member of the same name: it sets what checkLogin() returns, not the
    // reply to dialogs. A second call with true only changes that answer.
    void setLogin(bool registered, int answer)
    {
        login.answer = answer;
        if (registered && !loginRegistration)
            loginRegistration = context->registerService<LmLoginModelService>(&login);
        if (!registered && loginRegistration) {
            loginRegistration.unregister();
            // The emptied handle lets a later call with true register again.
            loginRegistration = ctkServiceRegistration();
        }
    }
};

} // namespace LmCloudTest

#endif // LMCLOUDTESTKIT_H
