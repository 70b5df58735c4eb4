/*
 * Writes toolbar sets to a QDataStream and reads them back, from single records through buttons
 * and toolbars to the whole set with its three name maps. The format has no field tags, so a write
 * function and its read partner must handle the same fields in the same order. The record readers
 * fill a local object and assign the caller's at the end, so a failed read leaves the target as it
 * was. loadToolbarSet and saveToolbarSet add a header of two strings and connect the format to the
 * set held by the global storage.
 */
#include "FBtnStream.h"

#include "EqGlobals.h"
#include "EqStreamChecks.h"
#include "EqStreamFields.h"
#include "EqStringConstants.h"

#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>

namespace {

const int kToolbarStreamVersion = 11; // Qt 4.5
// A compiled toolbar set is under a megabyte; anything far larger is not one.
const qint64 kMaxToolbarSetFile = 64 * 1024 * 1024;

bool ok(QDataStream &in)
{
    return in.status() == QDataStream::Ok;
}

// Marks the stream as corrupt unless it already has an error, so the first cause, such as
// ReadPastEnd, is kept. It returns false so that a reader can fail in one statement.
bool fail(QDataStream &in)
{
    if (in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadCorruptData);
    return false;
}

// Reads an element count and checks that the stream still holds that many
// elements of at least minBytes each, before anything is allocated.
bool readCount(QDataStream &in, quint32 &count, qint64 minBytes)
{
    in >> count;
    if (!ok(in))
        return false;
    // Without a device the stream counts as empty, and just a count of 0 passes.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    // The product is taken in 64 bits: a count of 107374183 at 40 bytes gives 4294967320, which in
    // 32 bits would wrap to 24 and pass.
    if (qint64(count) * minBytes > left)
        return fail(in);
    return true;
}

// minBytes must not exceed the smallest encoding of an element, or valid data is refused. read is
// a function or lambda that returns false on failure. v changes only in the final swap.
template <typename T, typename Read>
bool readVector(QDataStream &in, QVector<T> &v, qint64 minBytes, Read read)
{
    quint32 count = 0;
    if (!readCount(in, count, minBytes))
        return false;
    QVector<T> out;
    // The count has been checked against the bytes left, so this reserves room for no more
    // elements than the stream could hold.
    out.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        T item;
        if (!read(in, item) || !ok(in))
            return fail(in);
        out.append(item);
    }
    v.swap(out);
    return true;
}

void writeStrings(QDataStream &out, const QStringList &list)
{
    out << quint32(list.size());
    for (const QString &s : list)
        out << s;
}

bool readString(QDataStream &in, QString &s)
{
    in >> s;
    return ok(in);
}

bool readStrings(QDataStream &in, QStringList &list)
{
    QVector<QString> v;
    // An empty or null QString still takes its 4-byte length field, which gives the minimum.
    if (!readVector(in, v, 4, readString))
        return false;
    list = QStringList(v.toList());
    return true;
}

bool readColor(QDataStream &in, QColor &c)
{
    return readColorChecked(in, c);
}

} // namespace

QString toolbarSetFileVersion()
{
    return QStringLiteral("4.0.0.QT");
}

// --- records -----------------------------------------------------------------------

void writeContentInfo(QDataStream &out, const ContentInfo &c)
{
    // QDataStream writes a null string differently from an empty one, so the distinction made by
    // ContentInfo::operator== is kept in the file.
    out << c.value << c.elementName << c.left << c.right << c.type << c.frame << c.mathmlTemplate << c.extraText
        << c.contentFlagA << c.contentFlagB << c.contentKind;
}

bool readContentInfo(QDataStream &in, ContentInfo &content)
{
    ContentInfo c;
    for (QString *text : {&c.value, &c.elementName, &c.left, &c.right, &c.type, &c.frame, &c.mathmlTemplate,
                          &c.extraText})
        readStreamText(in, *text);
    in >> c.contentFlagA >> c.contentFlagB >> c.contentKind;
    // One check covers the fields above, because a QDataStream error status stays set until it is
    // reset.
    if (!ok(in))
        return false;
    content = c;
    return true;
}

void writeSlotRecord(QDataStream &out, const SlotRecord &s)
{
    out << s.rect.x() << s.rect.y() << s.rect.width() << s.rect.height() << s.alignment << s.level;
}

bool readSlotRecord(QDataStream &in, SlotRecord &slot)
{
    double x = 0, y = 0, w = 0, h = 0;
    SlotRecord s;
    in >> x >> y >> w >> h >> s.alignment >> s.level;
    if (!ok(in))
        return false;
    s.rect = QRectF(x, y, w, h);
    slot = s;
    return true;
}

void writeGraphicsObjectRecord(QDataStream &out, const GraphicsObjectRecord &g)
{
    // The smallest record takes 135 bytes, the minimum readButton passes for graphics: two empty
    // strings 8, ten integers 40, the colour 11, the rectangle 32, two doubles 16, three path
    // counts 12 and the offsets 16. Removing a field here means lowering that number.
    out << g.name << g.text << g.sourceLine << g.shape << g.style << g.sizeMode << g.stretchy << g.altGroup
        << g.alignment << g.enabled << g.bindTo << g.positionScheme << g.color << g.rect.x() << g.rect.y()
        << g.rect.width() << g.rect.height() << g.heightMode << g.penWidth;
    out << quint32(g.pathKinds.size());
    for (qint8 k : g.pathKinds)
        out << k;
    out << quint32(g.pathX.size());
    for (double v : g.pathX)
        out << v;
    out << quint32(g.pathY.size());
    for (double v : g.pathY)
        out << v;
    out << g.offsetDirectionX << g.offsetDirectionY;
}

bool readGraphicsObjectRecord(QDataStream &in, GraphicsObjectRecord &record)
{
    GraphicsObjectRecord g;
    in >> g.name >> g.text >> g.sourceLine >> g.shape >> g.style >> g.sizeMode >> g.stretchy >> g.altGroup
        >> g.alignment >> g.enabled >> g.bindTo >> g.positionScheme;
    // The colour sits between the integers and the rectangle and has its own checked reader, so
    // the chain of reads is split here.
    if (!ok(in) || !readColor(in, g.color))
        return fail(in);
    double x = 0, y = 0, w = 0, h = 0;
    in >> x >> y >> w >> h >> g.heightMode >> g.penWidth;
    if (!ok(in))
        return false;
    g.rect = QRectF(x, y, w, h);
    auto int8 = [](QDataStream &s, qint8 &v) {
        s >> v;
        return s.status() == QDataStream::Ok;
    };
    auto float64 = [](QDataStream &s, double &v) {
        s >> v;
        return s.status() == QDataStream::Ok;
    };
    if (!readVector(in, g.pathKinds, 1, int8) || !readVector(in, g.pathX, 8, float64)
        || !readVector(in, g.pathY, 8, float64))
        return fail(in);
    in >> g.offsetDirectionX >> g.offsetDirectionY;
    if (!ok(in))
        return false;
    record = g;
    return true;
}

void writeButton(QDataStream &out, const FXmlBtn &b)
{
    out << b.toolbarIndex << b.buttonIndex << b.id << b.name;
    // Hot keys are nested lists: one sequence of two strokes takes 4 + 4 + 2 * 4 = 16 bytes, for
    // the outer count, the inner count and two 16-bit values per stroke.
    out << quint32(b.hotKeys.size());
    for (const KeySequence &sequence : b.hotKeys) {
        out << quint32(sequence.size());
        for (const KeyStroke &k : sequence)
            out << k.first << k.second;
    }
    out << b.iconId;
    writeContentInfo(out, b.content);
    out << b.displayName << b.reservedText << b.templateText << b.valueText << b.cannotDrawWidth
        << b.cannotDrawHeight;
    out << b.kind << b.verticalCenterKind << b.verticalCenterValue << b.rows << b.columns << b.textStyle;
    out << b.color;
    out << b.attributes;
    out << quint32(b.slotList.size());
    for (const SlotRecord &s : b.slotList)
        writeSlotRecord(out, s);
    out << quint32(b.graphics.size());
    for (const GraphicsObjectRecord &g : b.graphics)
        writeGraphicsObjectRecord(out, g);
    writeStrings(out, b.parameters);
    out << quint32(b.graphicsProgram.size());
    for (const GraphicsInstruction &i : b.graphicsProgram)
        out << i;
    out << quint32(b.graphicsValues.size());
    for (double v : b.graphicsValues)
        out << v;
}

bool readButton(QDataStream &in, FXmlBtn &button)
{
    FXmlBtn b;
    in >> b.toolbarIndex >> b.buttonIndex >> b.id >> b.name;
    if (!ok(in))
        return false;
    auto stroke = [](QDataStream &s, KeyStroke &k) {
        s >> k.first >> k.second;
        return s.status() == QDataStream::Ok;
    };
    // A sequence needs at least its own 4-byte count and a stroke is two 16-bit values, so both
    // minimums are 4.
    auto sequence = [&stroke](QDataStream &s, KeySequence &q) { return readVector(s, q, 4, stroke); };
    if (!readVector(in, b.hotKeys, 4, sequence))
        return fail(in);
    in >> b.iconId;
    if (!ok(in) || !readContentInfo(in, b.content))
        return fail(in);
    in >> b.displayName >> b.reservedText >> b.templateText >> b.valueText >> b.cannotDrawWidth
        >> b.cannotDrawHeight;
    in >> b.kind >> b.verticalCenterKind >> b.verticalCenterValue >> b.rows >> b.columns >> b.textStyle;
    if (!ok(in) || !readColor(in, b.color))
        return fail(in);
    FBtnAttr attributes;
    attributes.flagWord = ~0; // must be replaced by the read
    in >> attributes;
    if (!ok(in))
        return false;
    b.attributes = attributes;
    // Slots: a rectangle and two integers (40 bytes); graphics at least 135.
    if (!readVector(in, b.slotList, 40, readSlotRecord) || !readVector(in, b.graphics, 135, readGraphicsObjectRecord)
        || !readStrings(in, b.parameters))
        return fail(in);
    auto instruction = [](QDataStream &s, GraphicsInstruction &i) {
        s >> i;
        return s.status() == QDataStream::Ok;
    };
    auto float64 = [](QDataStream &s, double &v) {
        s >> v;
        return s.status() == QDataStream::Ok;
    };
    if (!readVector(in, b.graphicsProgram, 24, instruction) || !readVector(in, b.graphicsValues, 8, float64))
        return fail(in);
    // The program runs against the button's own slots, objects and values.
    const int slotValues = b.slotList.size() * 4;
    // This has to follow the reading of slots, objects and values, as their sizes are the limits.
    // A slot or an object counts as four numbers: 3 slots and 2 objects give limits of 12, 12 and
    // 8.
    if (!checkFrameProgram(b.graphicsProgram, b.graphicsValues.size(), slotValues, slotValues,
                           b.graphics.size() * 4))
        return fail(in);
    button = b;
    return true;
}

void writeToolbar(QDataStream &out, const FBtnToolbar &t)
{
    // The buttons come before the toolbar's own fields, so readToolbar must read the vector first.
    out << quint32(t.size());
    for (const FXmlBtn &b : t)
        writeButton(out, b);
    out << t.index << t.visible << t.rows << t.columns << t.id << t.group << t.name << t.baseGroup << t.baseName
        << t.caption << t.image << t.imageHot << t.imageDisabled << t.imageTitle << t.imageTitleHot
        << t.imageTitleDisabled;
}

bool readToolbar(QDataStream &in, FBtnToolbar &toolbar)
{
    FBtnToolbar t;
    QVector<FXmlBtn> buttons;
    // 100 is a lower bound: the fields ahead of the attributes alone take 118 bytes with empty
    // strings and no hot keys.
    if (!readVector(in, buttons, 100, readButton))
        return fail(in);
    // Assigns just the vector base of t; its TLToolBar fields are filled by the reads that follow.
    static_cast<QVector<FXmlBtn> &>(t) = buttons;
    in >> t.index >> t.visible >> t.rows >> t.columns >> t.id >> t.group >> t.name >> t.baseGroup >> t.baseName
        >> t.caption >> t.image >> t.imageHot >> t.imageDisabled >> t.imageTitle >> t.imageTitleHot
        >> t.imageTitleDisabled;
    if (!ok(in))
        return false;
    toolbar = t;
    return true;
}

void writeNameMap(QDataStream &out, const FBtnNameMap &map)
{
    // The count is of entries, not keys, because the key is repeated with each of its entries.
    out << quint32(map.size());
    const auto &entries = map.entries();
    // Keys go out from last to first, but the entries of one key in stored order: a with (0, 1)
    // and (2, 0) and b with (1, 1) are written as b (1, 1), a (0, 1), a (2, 0). The iterator is
    // decremented before use because constEnd() refers to no entry.
    for (auto it = entries.constEnd(); it != entries.constBegin();) {
        --it;
        for (const FBtnNameMap::Entry &e : it.value())
            out << it.key() << e.first << e.second;
    }
}

bool readNameMap(QDataStream &in, FBtnNameMap &map)
{
    quint32 count = 0;
    // An entry takes at least 12 bytes: 4 for the key's length field and 4 for each index.
    if (!readCount(in, count, 12))
        return false;
    FBtnNameMap read;
    for (quint32 i = 0; i < count; ++i) {
        QString key;
        qint32 toolbar = 0, button = 0;
        in >> key >> toolbar >> button;
        if (!ok(in))
            return false;
        // add() appends, so the entries of one key keep their file order. The order of the keys
        // does not matter, as QMap sorts them.
        read.add(key, FBtnNameMap::Entry(toolbar, button));
    }
    map = read;
    return true;
}

void writeToolbarSet(QDataStream &out, const FBtnToolbarSet &set)
{
    out << quint32(set.size());
    for (const FBtnToolbar &t : set)
        writeToolbar(out, t);
    out << set.spareA << set.spareB;
    // The maps are stored as they stand, and reading does not rebuild them either, so call
    // rebuildNameMaps before saving if the toolbars have changed.
    writeNameMap(out, set.mapById);
    writeNameMap(out, set.mapByElement);
    writeNameMap(out, set.mapByValue);
}

bool readToolbarSet(QDataStream &in, FBtnToolbarSet &set)
{
    FBtnToolbarSet s;
    QVector<FBtnToolbar> toolbars;
    if (!readVector(in, toolbars, 4, readToolbar))
        return fail(in);
    static_cast<QVector<FBtnToolbar> &>(s) = toolbars;
    in >> s.spareA >> s.spareB;
    if (!ok(in) || !readNameMap(in, s.mapById) || !readNameMap(in, s.mapByElement)
        || !readNameMap(in, s.mapByValue))
        return fail(in);
    set = s;
    return true;
}

// --- the settings object's toolbar set ------------------------------------------------

bool EQUANTO__GlobalsStorage::loadToolbarSet(const QString &path)
{
    QFile file(path);
    // The size is checked before readAll, so a file over the limit is not brought into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxToolbarSetFile)
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QDataStream in(bytes);
    QString organisation, version;
    in >> organisation >> version;
    // Both header strings must match exactly; another name or format version is turned away before
    // a toolbar is parsed.
    if (!ok(in) || organisation != equantoOrganizationName || version != toolbarSetFileVersion())
        return false;
    // The version is switched after the two header strings, at the same point as in
    // saveToolbarSet. It governs how Qt encodes its types, so both sides must change it together.
    in.setVersion(kToolbarStreamVersion);
    auto *set = new FBtnToolbarSet;
    // Bytes left over after the last name map count as a failure too.
    if (!readToolbarSet(in, *set) || !in.atEnd()) {
        delete set;
        return false;
    }
    // The set passes to the storage together with the function that deletes it, so it must not be
    // deleted here afterwards. Since this runs only after a full read, a failed load leaves the
    // earlier set in place.
    setToolbarSet(set, [](FBtnToolbarSet *s) { delete s; });
    return true;
}

bool EQUANTO__GlobalsStorage::saveToolbarSet(const QString &path) const
{
    const FBtnToolbarSet *set = toolbarSet();
    if (!set)
        return false;
    // QSaveFile writes to a temporary file and replaces the target at commit(), so an earlier file
    // survives a failed save.
    QSaveFile file(path);
    // Paths that begin with ":" name Qt resources, which are read-only.
    if (path.startsWith(QLatin1Char(':')) || !file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out << equantoOrganizationName << toolbarSetFileVersion();
    out.setVersion(kToolbarStreamVersion);
    writeToolbarSet(out, *set);
    // commit() runs only while the stream is still Ok; otherwise the temporary file is discarded
    // when file goes out of scope.
    return out.status() == QDataStream::Ok && file.commit();
}
