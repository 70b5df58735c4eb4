// Extension nodes: tokens that show a picture (or a placeholder box) in a
// formula line, with their content objects and the picture files they name.
#include "CExtNode.h"

#include "CEqoDrawEngine.h"
#include "CEqoDrawEngineQt.h"
#include "CParentNode.h"
#include "EqDrawingCaches.h"
#include "EqLibraryHelpers.h"
#include "MathMLReader.h"
#include "MathMLText.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtGlobal>

namespace {

void drawCrossedBox(CEqoDrawEngine *engine, const QRectF &box, const QColor &colour)
{
    PenRecord pen;
    pen.color = colour;
    pen.style = 1;
    pen.width = 1.0;
    engine->drawRect(box, pen);
    engine->drawLine(box.left(), box.top(), box.right(), box.bottom(), pen);
    engine->drawLine(box.left(), box.bottom(), box.right(), box.top(), pen);
}

// Splits on both separators, so "a\..\b.png" is caught on every platform. A whole step must equal
// "..": "a..b.png" passes, "../b.png" does not.
bool hasParentStep(const QString &path)
{
    const QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

bool looksAbsolute(const QString &path)
{
    if (QDir::isAbsolutePath(path) || path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')))
        return true;
    // A drive letter ("C:x.png", "C:\\x.png") is absolute on the teacher's PC.
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// The file inside folder that a relative path names, when it really lies
// there after every link is followed; empty otherwise.
QString fileInsideFolder(const QString &folder, const QString &relative)
{
    // canonicalPath is empty for a folder that does not exist, and no file can then count as lying
    // inside it.
    const QString canonicalFolder = QDir(folder).canonicalPath();
    if (canonicalFolder.isEmpty())
        return QString();
    // canonicalFilePath follows links and resolves "..", and it is empty when the file does not
    // exist. An empty result here therefore means either "missing" or "outside".
    const QString file = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
    // The added slash makes the prefix end at a whole folder name; without it "/docs/ab/x.png"
    // would count as lying inside "/docs/a".
    if (file.isEmpty() || !file.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return file;
}

// A name for a copy of source in folder: its own name, else with "-1", "-2" ...
QString freeNameIn(const QDir &folder, const QFileInfo &source)
{
    QString name = source.fileName();
    // The number goes before the complete suffix: with "a.tar.gz" taken, the next try is
    // "a-1.tar.gz". The loop gives up after 9999 numbered tries.
    for (int k = 1; folder.exists(name) && k < 10000; ++k) {
        name = source.completeSuffix().isEmpty()
                   ? QStringLiteral("%1-%2").arg(source.baseName()).arg(k)
                   : QStringLiteral("%1-%2.%3").arg(source.baseName()).arg(k).arg(source.completeSuffix());
    }
    // The loop also ends at its limit, so the last name is looked up once more. Empty tells the
    // caller that no name was free.
    return folder.exists(name) ? QString() : name;
}

} // namespace

// ---------------------------------------------------------------------------
// Contents

CExtNodeContent_Base::CExtNodeContent_Base(qint32 k, const QSizeF &s)
    : kind(k)
    , size(s)
{
}

CExtNodeContent_Base::~CExtNodeContent_Base() = default;

// Callers hand the data over whatever the content's class, so a content with no use for it must
// still delete it.
void CExtNodeContent_Base::setData(CExtNodeContent_Image_Data *data)
{
    delete data;
}

// written keeps the value the caller gave it; CExtNode::writeMathML sets it to 0 first, so a
// placeholder reports nothing written.
void CExtNodeContent_Base::writeMathML(QString &out, int, int &) const
{
    out.clear();
}

// CExtNode::recalcSize passes the size with margins included, so the baseline is the middle of the
// whole box: a height of 50 plus margins of 2 and 2 gives 27.
double CExtNodeContent_Base::baseline(const QSizeF &s) const
{
    return s.height() / 2;
}

QRectF CExtNodeContent_Base::rect() const
{
    return QRectF(QPointF(0, 0), size);
}

void CExtNodeContent_Base::draw(CEqoDrawEngine *, const QPointF &, const QRectF &)
{
}

void CExtNodeContent_Base::store(QDataStream &out) const
{
    out << kind << size.width() << size.height();
}

// The values go into locals first, so a short stream leaves kind and size as they were.
bool CExtNodeContent_Base::load(QDataStream &in)
{
    qint32 k = 0;
    double w = 0, h = 0;
    in >> k >> w >> h;
    if (in.status() != QDataStream::Ok)
        return false;
    kind = k;
    size = QSizeF(w, h);
    return true;
}

CExtNodeContent_Image_Data::CExtNodeContent_Image_Data() = default;

// An empty path makes setPath give back the cache reference without taking another.
CExtNodeContent_Image_Data::~CExtNodeContent_Image_Data()
{
    setPath(QString());
}

// Between calls m_filePath is non-empty exactly while this object holds a cache reference, so a
// release matches each successful add. mode and documentFolder are read here and must be set
// before the call. With folder "/docs", mode 1 and "a.png", path stays "a.png" and m_filePath
// becomes "/docs/a.png"; with mode 0 it ends up empty.
void CExtNodeContent_Image_Data::setPath(const QString &newPath)
{
    if (!m_filePath.isEmpty())
        CEqoDrawEngineQt::releaseImageFromCache(m_filePath);
    path = newPath;
    m_filePath = newPath.isEmpty() || documentFolder.isEmpty() || !QDir::isRelativePath(newPath)
                     ? newPath
                     : QDir(documentFolder).filePath(newPath);
    if (!m_filePath.isEmpty() && (mode & 3) != 0) {
        // A result of 0 or less means the picture was not taken into the cache. Clearing the name
        // stops a later call from releasing a reference that was not obtained, while path still
        // keeps the name for storing.
        if (CEqoDrawEngineQt::addImageToCache(m_filePath) <= 0)
            m_filePath.clear();
    } else {
        m_filePath.clear();
    }
}

CExtNodeContent_Image::CExtNodeContent_Image()
    : CExtNodeContent_Base(KindImage, QSizeF(0, 0))
{
}

CExtNodeContent_Image::~CExtNodeContent_Image() = default;

// mode and folder are copied before setPath because it reads both. This object takes its own cache
// reference before delete drops the one held by data, so the picture stays referenced throughout.
// Null data leaves the path alone and just refreshes the size.
void CExtNodeContent_Image::setData(CExtNodeContent_Image_Data *data)
{
    if (data) {
        mode = data->mode;
        documentFolder = data->documentFolder;
        setPath(data->path);
        delete data;
    }
    loadImage();
}

// The path goes through setPath so that the copy takes a cache reference of its own; copying the
// resolved name alone would lead to two releases for one add. mode and folder come first, as
// setPath needs them.
CExtNodeContent_Base *CExtNodeContent_Image::clone() const
{
    auto *copy = new CExtNodeContent_Image();
    copy->size = size;
    copy->mode = mode;
    copy->documentFolder = documentFolder;
    copy->setPath(path);
    return copy;
}

// The path as stored goes out, not filePath(), so a path relative to the document's folder stays
// relative in the markup.
void CExtNodeContent_Image::writeMathML(QString &out, int depth, int &written) const
{
    written = 1;
    makeMathMLLine(out, QStringLiteral("mspace"), QStringLiteral(" image-path='%1'").arg(escapeQuotes(path)), depth);
}

void CExtNodeContent_Image::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (!engine)
        return;
    if ((mode & 3) != 0) {
        // The comparisons are strict, so a picture that just touches the clip is still drawn. This
        // early return applies to the picture modes; the plain box below is drawn without a clip
        // test.
        if (clip.left() > origin.x() + size.width() || clip.top() > origin.y() + size.height()
            || origin.x() > clip.right() || origin.y() > clip.bottom())
            return;
        // When no picture is cached or the engine cannot draw it, control falls through to the red
        // box, which marks the missing picture.
        if (!filePath().isEmpty()
            && engine->drawImage(origin.x(), origin.y(), size.width(), size.height(), filePath()))
            return;
    }
    drawCrossedBox(engine, rect().translated(origin), QColor(255, 0, 0, 255));
}

void CExtNodeContent_Image::store(QDataStream &out) const
{
    CExtNodeContent_Base::store(out);
    out << mode << path;
}

// The folder has to be known before setPath resolves the path; one that is already set wins over
// that of the reading in progress.
bool CExtNodeContent_Image::load(QDataStream &in)
{
    if (!CExtNodeContent_Base::load(in))
        return false;
    qint32 m = 0;
    QString p;
    in >> m >> p;
    if (in.status() != QDataStream::Ok)
        return false;
    mode = m;
    if (documentFolder.isEmpty())
        documentFolder = currentReadDocumentFolder();
    if ((mode & 3) != 0) {
        setPath(p);
    } else {
        // With both mode bits clear no file is resolved, but the path is kept so that storing the
        // node again writes the same name.
        setPath(QString());
        path = p;
    }
    // The stored size has just been read by the base, yet the picture's present size replaces it,
    // since the file may have changed since the document was saved.
    loadImage();
    return true;
}

// Each side falls back on its own: a cached size of 0 x 30 becomes 50 x 30.
void CExtNodeContent_Image::loadImage()
{
    const QSizeF s = filePath().isEmpty() ? QSizeF(0, 0) : CEqoDrawEngineQt::cachedImageSize(filePath());
    size = QSizeF(s.width() > 0 ? s.width() : 50, s.height() > 0 ? s.height() : 50);
}

CExtNodeContent_Test::CExtNodeContent_Test()
    : CExtNodeContent_Base(KindPlaceholder, QSizeF(50, 50))
{
}

CExtNodeContent_Base *CExtNodeContent_Test::clone() const
{
    auto *copy = new CExtNodeContent_Test();
    copy->size = size;
    return copy;
}

void CExtNodeContent_Test::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &)
{
    if (engine)
        drawCrossedBox(engine, rect().translated(origin), QColor(0, 0, 127, 255));
}

// ---------------------------------------------------------------------------
// The node

CExtNode::CExtNode()
{
    // The single blank gives the token exactly one character, which matches the positions 0 and 1
    // that charIndexAt returns for a content.
    CPlaneText::setText(QStringLiteral(" "), styleNo, textStyleRecord(), false);
    setFlag(FBTN_EXTENSION);
}

CExtNode::CExtNode(const CExtNode &other)
    : CPlaneText(other)
    , extContent(other.extContent ? other.extContent->clone() : nullptr)
{
    setFlag(FBTN_EXTENSION);
}

CExtNode::~CExtNode() = default;

// A source flagged as an extension but without content clears the content here. A source without
// the flag changes the token part alone and leaves the present content in place.
bool CExtNode::assignFrom(const CNode &other)
{
    CPlaneText::assignFrom(other);
    if (other.hasFlag(FBTN_EXTENSION)) {
        const auto *source = dynamic_cast<const CExtNode *>(&other);
        extContent.reset(source && source->extContent ? source->extContent->clone() : nullptr);
    }
    return true;
}

// The text is dropped, but style, record and reference still reach the token.
void CExtNode::setText(const QString &, int style, const TextStyleRecord &record, bool reference)
{
    CPlaneText::setText(QStringLiteral(" "), style, record, reference);
}

bool CExtNode::draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip)
{
    if (extContent)
        extContent->draw(engine, origin, clip);
    return true;
}

void CExtNode::recalcSize(int propagate)
{
    if (!extContent) {
        CPlaneText::recalcSize(propagate);
        return;
    }
    const double w = extContent->size.width() + marginLeft + marginRight;
    const double h = extContent->size.height() + marginTop + marginBottom;
    // An unchanged size ends the calculation here, so the parent is not recalculated either.
    // Ascent can stay because it depends on the same height.
    if (qFuzzyCompare(w, width) && qFuzzyCompare(h, height))
        return;
    width = w;
    height = h;
    ascent = extContent->baseline(QSizeF(w, h));
    if (propagate && parent)
        parent->recalcSize(propagate);
}

void CExtNode::writeMathML(QString &out, int depth, int &written) const
{
    out.clear();
    written = 0;
    if (extContent)
        extContent->writeMathML(out, depth, written);
}

// The content counts as one character, so from and to make no difference, and the rectangle starts
// at 0,0 without the margins.
QRectF CExtNode::rangeRect(int from, int to, double *ascentOut) const
{
    if (!extContent)
        return CPlaneText::rangeRect(from, to, ascentOut);
    return extContent->rect();
}

// The halves of the picture decide: with a width of 50, an offset of 25 or less gives 0 (before
// it) and 30 gives 1 (after it).
int CExtNode::charIndexAt(double documentX) const
{
    if (!extContent)
        return CPlaneText::charIndexAt(documentX);
    return documentX - absolutePosition().x() > extContent->size.width() / 2 ? 1 : 0;
}

// This and the next four overrides do nothing, so edits that reach the node as text cannot change
// its one blank.
void CExtNode::appendText(const QString &)
{
}

void CExtNode::insertText(int, const QString &)
{
}

void CExtNode::removeChar(int)
{
}

void CExtNode::removeLastChar()
{
}

void CExtNode::appendTokenText(const CPlaneText &)
{
}

void CExtNode::store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const
{
    CPlaneText::store(out, caret, markers);
    // The kind goes out ahead of the content because load has to choose a class before it can call
    // that class's load. The content then writes the kind again in its own block.
    out << qint32(extContent ? extContent->kind : -1);
    if (extContent)
        extContent->store(out);
}

bool CExtNode::load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind)
{
    if (!CPlaneText::load(in, caret, markers, markerKind))
        return false;
    qint32 kind = -1;
    in >> kind;
    if (in.status() != QDataStream::Ok)
        return failNodeStream(in, "an extension node is cut short");
    // The token part has already been replaced by now, so the old content goes too; a failure
    // below leaves the node without content.
    extContent.reset();
    std::unique_ptr<CExtNodeContent_Base> loaded;
    if (kind == CExtNodeContent_Base::KindPlaceholder)
        loaded.reset(new CExtNodeContent_Test());
    else if (kind == CExtNodeContent_Base::KindImage)
        loaded.reset(new CExtNodeContent_Image());
    else if (kind != -1)
        return failNodeStream(in, "an extension node's content is of an unknown kind");
    // The unique_ptr still owns the half-read content here, so a failed load frees it. With kind
    // -1 there is nothing to read, and the node ends up without content.
    if (loaded && !loaded->load(in))
        return failNodeStream(in, "an extension node's content cannot be read");
    extContent = std::move(loaded);
    setFlag(FBTN_EXTENSION);
    return true;
}

// ---------------------------------------------------------------------------
// Making contents and nodes

CExtNodeContent_Image_Data *createImageContent(int mode, const QString &name, const QString &documentFolder,
                                               bool fromMarkup)
{
    if (mode != 1)
        return nullptr;
    QString path = name;
    if (fromMarkup) {
        // A name from markup is judged by its text first; fileInsideFolder then checks where it
        // really leads, which also covers links. Without a document folder there is nothing to
        // check against, so the name is refused.
        if (path.isEmpty() || documentFolder.isEmpty() || looksAbsolute(path) || hasParentStep(path))
            return nullptr;
        const QString file = fileInsideFolder(documentFolder, path);
        if (file.isEmpty())
            return nullptr;
        // The image cache checks the size again when it loads the file.
        const QSize announced = QImageReader(file).size();
        // A size the reader cannot tell is let through here and left to the check made when the
        // cache loads the file.
        if (announced.isValid() && !EqDrawingCaches::acceptableImageSize(announced))
            return nullptr;
    } else {
        // A non-zero result from the dialog ends the call, and so does a dialog that returns
        // without a name.
        if (path.isEmpty() && (openImageDialog(path, documentFolder) != 0 || path.isEmpty()))
            return nullptr;
        if (!documentFolder.isEmpty()) {
            const QString absolute = QFileInfo(QDir(documentFolder).absoluteFilePath(path)).absoluteFilePath();
            QString relative = QDir(documentFolder).relativeFilePath(absolute);
            // relativeFilePath gives "../../pics/x.png" for a file elsewhere and an absolute path
            // for one on another drive, hence both tests. The third catches a file that looks
            // inside but leads out through a link. A missing file also comes this way and then
            // fails at the copy.
            if (relative.startsWith(QLatin1String("..")) || looksAbsolute(relative)
                || fileInsideFolder(documentFolder, relative).isEmpty()) {
                // A picture from elsewhere goes into the document's folder, so
                // that the document keeps it and reads it back from there.
                const QDir folder(documentFolder);
                relative = freeNameIn(folder, QFileInfo(absolute));
                // QFile::copy does not overwrite, so it needs the free name found above; with
                // "x.png" taken the copy becomes "x-1.png".
                if (relative.isEmpty() || !QFile::copy(absolute, folder.filePath(relative)))
                    return nullptr;
            }
            path = relative;
        }
    }
    auto *data = new CExtNodeContent_Image_Data();
    data->mode = 1;
    data->documentFolder = documentFolder;
    data->setPath(path);
    // An empty filePath after setPath means that the cache refused the picture; path alone would
    // not show it.
    if (data->filePath().isEmpty()) {
        delete data;
        return nullptr;
    }
    return data;
}

// data belongs to this function on every way out: setData takes it over, or it is deleted when the
// kind is unknown. The new node has no size from its content until recalcSize runs.
CExtNode *createExtNode(int kind, CExtNodeContent_Image_Data *data)
{
    std::unique_ptr<CExtNodeContent_Base> content;
    if (kind == CExtNodeContent_Base::KindImage)
        content.reset(new CExtNodeContent_Image());
    else if (kind == CExtNodeContent_Base::KindPlaceholder)
        content.reset(new CExtNodeContent_Test());
    else {
        delete data;
        return nullptr;
    }
    content->setData(data);
    auto *node = new CExtNode();
    node->extContent = std::move(content);
    return node;
}
