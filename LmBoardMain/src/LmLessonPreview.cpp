#include "LmLessonPreview.h"

#include <LmFileKit.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUuid>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The largest header or page text the lesson's open reads.
const qint64 kMaxXmlSize = Q_INT64_C(256) * 1024 * 1024;
// Document sizes outside this range are not taken from a lesson.
const int kMaxDocumentSide = 32767;

bool openInside(QFile& file, const QString& path, const QString& folder)
{
    if (!lmIsPlainFileInside(path, folder))
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

struct Header
{
    QStringList pageIds;
    QSize size;
};

// The header as the open reads it: the document element's first "sliders"
// child lists the pages, one element each whose text is the page's id.
bool readHeader(const QString& folder, Header* header)
{
    QFile file;
    if (!openInside(file, folder + QStringLiteral("/main.xml"), folder) || file.size() > kMaxXmlSize)
        return false;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement())
        return false;
    const int width = reader.attributes().value(QLatin1String("width")).toInt();
    const int height = reader.attributes().value(QLatin1String("height")).toInt();
    if (width > 0 && height > 0 && width <= kMaxDocumentSide && height <= kMaxDocumentSide)
        header->size = QSize(width, height);
    bool seenSliders = false;
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("sliders") || seenSliders) {
            reader.skipCurrentElement();
            continue;
        }
        seenSliders = true;
        while (reader.readNextStartElement())
            header->pageIds << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // A header the open would refuse shows nothing either.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

bool isFrameTag(const QStringRef& tag)
{
    return tag == QLatin1String("page") || tag == QLatin1String("transform") || tag == QLatin1String("back");
}

// The page's own part of a page file, up to its first section of items
// once the page, its view and its background are read.
bool readFrame(const QString& path, const QString& folder, QByteArray* frame)
{
    QFile file;
    if (!openInside(file, path, folder))
        return false;
    QXmlStreamReader reader(&file);
    if (!reader.readNextStartElement())
        return false;
    QXmlStreamWriter writer(frame);
    writer.writeStartElement(QStringLiteral("root"));
    int wanted = 3;
    QStringList seen;
    while (wanted > 0 && reader.readNextStartElement()) {
        const QString tag = reader.name().toString();
        if (!isFrameTag(reader.name()) || seen.contains(tag)) {
            reader.skipCurrentElement();
            continue;
        }
        seen << tag;
        --wanted;
        // The element whole, as it stands.
        int depth = 0;
        do {
            writer.writeCurrentToken(reader);
            if (reader.isStartElement())
                ++depth;
            else if (reader.isEndElement())
                --depth;
        } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
    }
    writer.writeEndElement();
    return !reader.hasError();
}

} // namespace

LmLessonPreview LmLessonPreview::read(const QString& folder, int page)
{
    LmLessonPreview preview;
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return preview;
    const QString absolute = info.absoluteFilePath();
    Header header;
    if (!readHeader(absolute, &header))
        return preview;
    QStringList readable;
    for (const QString& id : qAsConst(header.pageIds)) {
        if (QUuid::fromString(id).isNull())
            continue;
        const QString path = absolute + QStringLiteral("/sliders/") + id + QStringLiteral(".xml");
        QFile probe;
        if (openInside(probe, path, absolute))
            readable << path;
    }
    if (readable.isEmpty())
        return preview;
    preview.pageCount = readable.size();
    preview.pageIndex = page >= 0 && page < readable.size() ? page : 0;
    preview.documentSize = header.size;
    preview.resourceFolder = QDir::toNativeSeparators(absolute + QStringLiteral("/res"));
    preview.ok = readFrame(readable.at(preview.pageIndex), absolute, &preview.pageFrame);
    if (!preview.ok)
        preview.pageFrame.clear();
    return preview;
}
