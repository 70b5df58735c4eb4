/*
 * Decides from a picture's header and limits whether it may be decoded, then decodes it, scaled
 * down where needed. Reading a path checks the file's size, loads the bytes and passes them to the
 * overload for bytes, which asks pictureSize before it decodes. For SVG, svgElementCount also
 * bounds how much there is to draw. The limits are shared by all callers and handed out as copies
 * under a mutex. A refusal is an empty result, false or -1, with the reason in error if the caller
 * gave one.
 */
#include "LmPictureReader.h"

#include "LmXmlReader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QVector>
#include <cmath>

namespace {

QBasicMutex g_limitsMutex;
LmPictureReader::Limits g_limits;

QString tr(const char* text)
{
    return QCoreApplication::translate("LmPictureReader", text);
}

// The null image lets read() refuse in one statement; functions with another return type ignore it
// and use only the error text.
QImage fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return QImage();
}

// "svg:use" gives "use", and a name without a prefix comes back whole. The result points into the
// same string and must not outlive it.
QStringRef localName(const QStringRef& name)
{
    const int colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Formats whose reader decodes a smaller picture without holding the whole one.
bool readsScaled(const QByteArray& format)
{
    return format == "jpeg" || format == "jpg" || format == "svg";
}

// Both sides shrink by the root of the area ratio, which keeps the proportions: 4000 x 3000 for
// 3000000 pixels gives f = 0.5, so 2000 x 1500. The lower bound of 1 keeps a very thin picture
// from losing a side.
QSize fitPixels(const QSize& size, qint64 pixels)
{
    const double area = double(size.width()) * double(size.height());
    if (area <= double(pixels))
        return size;
    const double f = std::sqrt(double(pixels) / area);
    return QSize(qMax(1, int(size.width() * f)), qMax(1, int(size.height() * f)));
}

QString sideError(const QSize& size, int side)
{
    return tr("The picture is too large (%1 x %2 pixels; at most %3 a side).")
        .arg(size.width())
        .arg(size.height())
        .arg(side);
}

} // namespace

LmPictureReader::Limits LmPictureReader::limits()
{
    QMutexLocker lock(&g_limitsMutex);
    return g_limits;
}

void LmPictureReader::setLimits(const Limits& limits)
{
    QMutexLocker lock(&g_limitsMutex);
    g_limits = limits;
}

QImage LmPictureReader::read(const QString& path, QString* error, const QSize& fitSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, tr("The picture cannot be opened: %1").arg(file.errorString()));
    const qint64 maxBytes = limits().maxFileBytes;
    if (file.size() > maxBytes)
        return fail(error, tr("The picture file is too large (%1 MB; at most %2 MB).")
                               .arg(file.size() / (1024 * 1024)).arg(maxBytes / (1024 * 1024)));
    // The size is checked: read what is there (read(maxBytes) would first
    // reserve maxBytes for every picture).
    return read(file.readAll(), error, fitSize);
}

// fitSize only ever shrinks a raster picture, but an SVG is also enlarged to it: in a box of 800 x
// 800, a 400 x 300 PNG stays as it is and a 400 x 300 SVG becomes 800 x 600.
QImage LmPictureReader::read(const QByteArray& data, QString* error, const QSize& fitSize)
{
    // Everything that can refuse the picture is known from its header.
    const QSize size = pictureSize(data, error);
    if (!size.isValid())
        return QImage();
    const Limits l = limits();
    // QBuffer wants a non-const array; this copy shares its bytes with data.
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const bool svg = format == "svg";
    QSize target = size;
    if (fitSize.isValid() && !fitSize.isEmpty()
        && (svg || size.width() > fitSize.width() || size.height() > fitSize.height()))
        target = size.scaled(fitSize, Qt::KeepAspectRatio);
    // A format that decodes scaled holds only what it is scaled to.
    if (readsScaled(format) && qint64(target.width()) * target.height() > l.maxPixels)
        target = fitPixels(target, l.scaledPixels);
    // By now target may have shrunk twice, to the caller's box and then to scaledPixels. The
    // second step is what allows pictureSize to let a JPEG or SVG past maxPixels.
    if (target != size)
        reader.setScaledSize(target);
    const QImage image = reader.read();
    // A good header does not mean good pixel data, so decoding can still fail here.
    if (image.isNull())
        return fail(error, tr("The picture cannot be read: %1").arg(reader.errorString()));
    return image;
}

// Counts the elements drawn, not those written: a group of three shapes costs 4, ten use elements
// pointing at it cost 5 each, and with the root that makes 55 from 15 elements in the file.
// Returns -1 for XML that cannot be read, and limit + 1 for too many elements or a use that leads
// back to itself.
qint64 LmPictureReader::svgElementCount(const QByteArray& data, qint64 limit, QString* error)
{
    // Links are indexes into nodes, -1 for none, because pointers would break when the vector
    // grows.
    struct Node
    {
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int useTarget = -1;
        QString href;
    };
    // Sums stop at this value: one above the limit is enough to refuse.
    const qint64 beyond = limit + 1;
    LmXmlReader reader(data);
    if (!reader.readDocumentElement()) {
        if (error)
            *error = reader.errorString();
        return -1;
    }
    QVector<Node> nodes;
    QHash<QString, int> ids;
    // The path from the root to the element being read; its last entry is the parent of the next
    // node.
    QVector<int> open;
    auto addNode = [&]() {
        const int index = nodes.size();
        Node node;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& a : attributes) {
            const QStringRef name = localName(a.qualifiedName());
            // The first element with an id keeps it; later duplicates are ignored.
            if (name == QLatin1String("id") && !ids.contains(a.value().toString()))
                ids.insert(a.value().toString(), index);
            else if (name == QLatin1String("href") && localName(reader.name()) == QLatin1String("use")
                     && a.value().startsWith(QLatin1Char('#')))
                node.href = a.value().mid(1).toString();
        }
        if (!open.isEmpty()) {
            // This reference holds only until nodes grows, so the new node is appended after the
            // links are set.
            Node& parent = nodes[open.last()];
            if (parent.lastChild < 0)
                parent.firstChild = index;
            else
                nodes[parent.lastChild].nextSibling = index;
            parent.lastChild = index;
        }
        nodes.append(node);
        open.append(index);
    };
    addNode();
    while (!open.isEmpty()) {
        if (reader.readNextStartElement()) {
            addNode();
            // Stops while reading, so a huge file does not build a huge node list first.
            if (nodes.size() > limit)
                return beyond;
        } else if (reader.hasError()) {
            // No further start element can also mean broken XML, so the error is tested before the
            // element is taken as closed.
            if (error)
                *error = reader.errorString();
            return -1;
        } else {
            open.removeLast();
        }
    }
    // Resolved only after the whole document is read, since a use may refer to an id further down.
    // An unknown id stays -1 and adds nothing.
    for (Node& node : nodes) {
        if (!node.href.isEmpty())
            node.useTarget = ids.value(node.href, -1);
    }

    // Elements drawn from each node: itself, its children and, for a <use>, what
    // it refers to; worked out children first, without recursion.
    QVector<qint64> cost(nodes.size(), 0);
    QVector<char> state(nodes.size(), 0); // 0 new, 1 waiting for its parts, 2 done
    QVector<int> stack;
    stack.append(0);
    while (!stack.isEmpty()) {
        const int v = stack.last();
        // A node can be on the stack twice, pushed by its parent and again by a use; the second
        // copy is dropped here.
        if (state[v] == 2) {
            stack.removeLast();
            continue;
        }
        const Node& node = nodes.at(v);
        // The first visit pushes the unfinished parts and leaves the node below them. When it is
        // on top again, their costs are all known.
        if (state[v] == 0) {
            state[v] = 1;
            // A part still waiting for its own parts leads back here: a <use>
            // that repeats itself.
            for (int c = node.firstChild; c >= 0; c = nodes.at(c).nextSibling) {
                if (state[c] == 1)
                    return beyond;
                if (state[c] == 0)
                    stack.append(c);
            }
            if (node.useTarget >= 0) {
                if (state[node.useTarget] == 1)
                    return beyond;
                if (state[node.useTarget] == 0)
                    stack.append(node.useTarget);
            }
            continue;
        }
        // Capping at each addition matters: nested use elements can double the cost at every level
        // and would soon overflow 64 bits. With a limit of 1000, two parts of 600 give 1001.
        qint64 total = 1;
        for (int c = node.firstChild; c >= 0; c = nodes.at(c).nextSibling)
            total = qMin(beyond, total + cost.at(c));
        if (node.useTarget >= 0)
            total = qMin(beyond, total + cost.at(node.useTarget));
        cost[v] = total;
        state[v] = 2;
        stack.removeLast();
    }
    return cost.at(0);
}

// Of the limits, only maxSide is applied here; file size, pixel count and SVG elements are left to
// the overload for bytes.
QSize LmPictureReader::pictureSize(const QString& path, QString* error)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        fail(error, tr("The picture cannot be read: %1").arg(reader.errorString()));
        return QSize();
    }
    const int side = limits().maxSide;
    if (size.width() > side || size.height() > side) {
        fail(error, sideError(size, side));
        return QSize();
    }
    return size;
}

QSize LmPictureReader::pictureSize(const QByteArray& data, QString* error)
{
    const Limits l = limits();
    if (data.size() > l.maxFileBytes) {
        fail(error, tr("The picture file is too large (%1 MB; at most %2 MB).")
                        .arg(data.size() / (1024 * 1024)).arg(l.maxFileBytes / (1024 * 1024)));
        return QSize();
    }
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty()) {
        fail(error, tr("The picture cannot be read: %1").arg(reader.errorString()));
        return QSize();
    }
    if (format == "svgz") {
        fail(error, tr("Compressed SVG pictures are not read."));
        return QSize();
    }
    // Counted before the reader is asked for a size, because Qt's SVG handler loads the drawing to
    // answer that.
    if (format == "svg") {
        QString why;
        const qint64 count = svgElementCount(data, l.maxSvgElements, &why);
        if (count < 0 || count > l.maxSvgElements) {
            fail(error, count < 0 ? tr("The picture cannot be read: %1").arg(why)
                                  : tr("The picture is too complex to draw (more than %1 elements).").arg(l.maxSvgElements));
            return QSize();
        }
    }
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        fail(error, tr("The picture cannot be read: its size is unknown."));
        return QSize();
    }
    // An SVG has no pixels of its own, so the side and pixel limits do not apply; read() bounds
    // the size it is drawn at.
    if (format == "svg")
        return size;
    if (size.width() > l.maxSide || size.height() > l.maxSide) {
        fail(error, sideError(size, l.maxSide));
        return QSize();
    }
    // These formats are held whole while decoding, even if scaled afterwards, so their full size
    // counts. The product needs 64 bits: 50000 x 50000 is beyond an int.
    if (!readsScaled(format) && qint64(size.width()) * size.height() > l.maxPixels) {
        fail(error, tr("The picture is too large (%1 x %2 pixels; at most %3 million).")
                        .arg(size.width()).arg(size.height()).arg(l.maxPixels / (1024 * 1024)));
        return QSize();
    }
    return size;
}

// Applies the side and pixel limits to a bare size, with no exception for formats that decode
// scaled. It does not test for an empty size.
bool LmPictureReader::takesSize(const QSize& size, QString* error)
{
    const Limits l = limits();
    if (size.width() > l.maxSide || size.height() > l.maxSide) {
        fail(error, sideError(size, l.maxSide));
        return false;
    }
    if (qint64(size.width()) * size.height() > l.maxPixels) {
        fail(error, tr("The picture is too large (%1 x %2 pixels; at most %3 million).")
                        .arg(size.width()).arg(size.height()).arg(l.maxPixels / (1024 * 1024)));
        return false;
    }
    return true;
}

// Returns the file's bytes unchanged once size, compression and element count pass; the drawing's
// dimensions are not looked at.
QByteArray LmPictureReader::svgData(const QString& path, QString* error)
{
    const Limits l = limits();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, tr("The picture cannot be opened: %1").arg(file.errorString()));
        return QByteArray();
    }
    if (file.size() > l.maxFileBytes) {
        fail(error, tr("The picture file is too large (%1 MB; at most %2 MB).")
                        .arg(file.size() / (1024 * 1024)).arg(l.maxFileBytes / (1024 * 1024)));
        return QByteArray();
    }
    const QByteArray data = file.readAll();
    // Compressed SVG is refused: its size says nothing of what it unpacks to.
    if (data.startsWith("\x1f\x8b")) {
        fail(error, tr("Compressed SVG pictures are not read."));
        return QByteArray();
    }
    QString why;
    const qint64 count = svgElementCount(data, l.maxSvgElements, &why);
    if (count < 0) {
        fail(error, tr("The picture cannot be read: %1").arg(why));
        return QByteArray();
    }
    if (count > l.maxSvgElements) {
        fail(error, tr("The picture is too complex to draw (more than %1 elements).").arg(l.maxSvgElements));
        return QByteArray();
    }
    return data;
}

qreal LmPictureReader::storedLength(qreal value)
{
    // NaN would slip through the comparison alone, hence the finite test.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return qMin(value, qreal(limits().maxSide));
}

// Each side is capped by itself, so proportions can change: with a maxSide of 10000, 20000 x 100
// becomes 10000 x 100.
QSizeF LmPictureReader::storedSize(const QSizeF& size)
{
    return QSizeF(storedLength(size.width()), storedLength(size.height()));
}

QSize LmPictureReader::cacheSize(const QSizeF& wanted)
{
    // Bounded before rounding, so that huge or non-finite values never reach qRound. A side under
    // half a pixel rounds to 0 and gives an invalid size.
    const QSizeF bounded = storedSize(wanted);
    const QSize pixels(qRound(bounded.width()), qRound(bounded.height()));
    if (pixels.isEmpty())
        return QSize();
    return fitPixels(pixels, limits().maxCachePixels);
}
