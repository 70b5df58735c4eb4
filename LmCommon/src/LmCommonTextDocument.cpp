/*
 * Answers a text document's requests for pictures and other resources from one folder on disk.
 * loadResource takes the folder from resourceFolder, lets resolveResource turn the name into a
 * checked path, and reads that file; an empty path means refusal. Pictures go through
 * LmPictureReader, while other types come back as raw bytes up to a size limit.
 */
#include "LmCommonGraphicsTextItemPrivate.h"

#include <LmMainController.h>
#include <LmPictureReader.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QUrl>

namespace {
// Largest resource read into a document (a picture of a text box).
constexpr qint64 kMaxResourceBytes = 64 * 1024 * 1024;
}

LmCommonTextDocument::LmCommonTextDocument(QObject* parent) : QTextDocument(parent) {}

QString LmCommonTextDocument::resourceFolder()
{
    // A registered search path wins over the controller's folder, and its first entry alone is
    // used.
    const QStringList paths = QDir::searchPaths(QStringLiteral("lmResPath"));
    if (!paths.isEmpty())
        return paths.first();
    return LmMainController::getInstance()->getResourceDirPath();
}

QString LmCommonTextDocument::resolveResource(const QString& folder, const QUrl& name)
{
    if (folder.isEmpty())
        return QString();
    QString path;
    const QString scheme = name.scheme();
    // QUrl gives the scheme in lower case, so an exact comparison with the mixed-case name would
    // fail.
    if (scheme.compare(QLatin1String("lmResPath"), Qt::CaseInsensitive) == 0)
        path = name.path();
    else if (scheme.isEmpty() || scheme == QLatin1String("file"))
        path = scheme.isEmpty() ? name.toString(QUrl::PreferLocalFile) : name.toLocalFile();
    else
        return QString(); // qrc, http, data and every other scheme stay out
    if (path.isEmpty())
        return QString();
    const QDir base(folder);
    const QString canonicalBase = base.canonicalPath();
    if (canonicalBase.isEmpty())
        return QString();
    QString candidate = QDir::isAbsolutePath(path) ? path : base.absoluteFilePath(path);
    // Resolves links and ".." and gives an empty string for a file that does not exist, so the
    // prefix test below sees the real place.
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    // The added slash keeps a sibling folder out: with /data/res as base, /data/res2/a.png does
    // not match.
    if (!canonical.startsWith(canonicalBase + QLatin1Char('/')))
        return QString();
    return canonical;
}

// A refused picture is answered with an empty transparent picture: an invalid
// answer would make Qt's image handler read the named file itself.
static QVariant refused(int type)
{
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray("");
}

QVariant LmCommonTextDocument::loadResource(int type, const QUrl& name)
{
    const QString file = resolveResource(resourceFolder(), name);
    if (file.isEmpty()) {
        qWarning() << "LmCommonTextDocument: resource outside the document's resource folder refused:" << name.toString();
        return refused(type);
    }
    if (type == QTextDocument::ImageResource) {
        QString error;
        const QImage image = LmPictureReader::read(file, &error);
        if (image.isNull()) {
            qWarning() << "LmCommonTextDocument: picture not shown:" << name.toString() << error;
            LmMainController::getInstance()->showLmToast(tr("A picture in a text box is not shown: %1").arg(error));
            return refused(type);
        }
        return image;
    }
    QFile f(file);
    // The size is asked before opening, so a larger file is not read into memory.
    if (f.size() > kMaxResourceBytes || !f.open(QIODevice::ReadOnly))
        return refused(type);
    return f.readAll();
}
