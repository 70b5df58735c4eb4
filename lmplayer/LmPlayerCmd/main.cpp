/*
 * Checks and decodes the command line, then runs one capture inside the event loop and returns its
 * exit code. Bad arguments end the program with -1 before a player is created.
 */
#include "lmplayercmd.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>

#include <clocale>

namespace {

bool decodePath(const QString& arg, QString* out)
{
    // Strict decoding: a stray character, an empty path or an embedded NUL rejects the argument.
    const auto r = QByteArray::fromBase64Encoding(arg.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (r.decodingStatus != QByteArray::Base64DecodingStatus::Ok || r.decoded.isEmpty()
        || r.decoded.contains('\0'))
        return false;
    *out = QString::fromUtf8(r.decoded);
    return true;
}

bool decodeSide(const QString& arg, int* out)
{
    bool ok = false;
    const int v = arg.toInt(&ok, 10);
    if (!ok || v < 0 || v > 8192)
        return false;
    *out = v;
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // libmpv requires the C numeric locale. This follows the application object, whose constructor
    // sets the locale from the environment on Unix.
    std::setlocale(LC_NUMERIC, "C");

    const QStringList args = app.arguments();
    if (args.size() != 6) {
        qWarning() << "usage: LmPlayerCmd <media> <picture> <result> <width> <height> (paths in Base64 of UTF-8)";
        return -1;
    }
    QString media;
    QString picture;
    QString result;
    int width = 0;
    int height = 0;
    if (!decodePath(args.at(1), &media) || !decodePath(args.at(2), &picture) || !decodePath(args.at(3), &result)
        || !decodeSide(args.at(4), &width) || !decodeSide(args.at(5), &height)) {
        qWarning() << "bad arguments" << args;
        return -1;
    }
    // Both sides zero means "the video's own size"; one alone is meaningless.
    if ((width == 0) != (height == 0)) {
        qWarning() << "bad requested size" << width << height;
        return -1;
    }

    int limit = LmPlayerCmd::kDefaultTimeLimitMs;
    bool ok = false;
    // An unset, non-numeric, zero or negative value keeps the default limit.
    const int fromEnv = qEnvironmentVariableIntValue("LMPLAYERCMD_TIME_LIMIT_MS", &ok);
    if (ok && fromEnv > 0)
        limit = fromEnv;

    int code = 0;
    {
        // The inner scope destroys the player while the application object still exists.
        LmPlayerCmd cmd;
        cmd.start(media, picture, result, QSize(width, height), limit);
        code = app.exec();
    }
    return code;
}
