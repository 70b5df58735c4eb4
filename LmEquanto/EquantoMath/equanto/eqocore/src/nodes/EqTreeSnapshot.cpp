/*
 * Turns a node tree with its caret and markers into a compact byte snapshot and builds the tree
 * again from it. Writing walks the tree depth first and fills three sections side by side: the
 * tables of texts and attribute maps, the node records, and the rare records kept in QDataStream
 * form. The sections go out only at the end, since the tables are complete only after the last
 * node, and a chained check sum closes them. Reading checks the sum, loads the tables and then
 * rebuilds the nodes, which name texts, maps and repeated records by index. SnapshotWriter::node
 * and SnapshotReader::fill must therefore handle the same fields in the same order.
 */
#include "EqTreeSnapshot.h"

#include "CExtNode.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqStreamChecks.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <QtDebug>

#include <cstring>
#include <memory>
#include <vector>

// The codec reaches the child vector of parent nodes directly: a load fills
// new nodes that nobody else sees yet.
class EqTreeSnapshotCodec
{
public:
    // Gives out the vector itself, so filling it does none of the parent's own bookkeeping.
    // Whoever changes it calls relink once the vector is complete, as fill does.
    static CNodeList &children(CParentNode &node) { return node.m_children; }
    static void relink(CParentNode &node) { node.relink(); }
    static CNode *createNode(int kind, bool extension)
    {
        if (kind == NODE_FRAME)
            return new CFrameNode(false);
        return CNode::createNode(kind, extension);
    }
};

namespace {

using AttributeMap = QMap<QString, QString>;

// Read as a double in either byte order this is a NaN, which no document
// stream starts with (its first field is a line spacing, finite and > 0).
const char kSnapshotMark[8] = {'\xff', '\xf8', 'E', 'q', 'S', 'n', '\xf8', '\xff'};

// The stream version of the rare records, as the document stream pins its own.
const int kSnapshotRareVersion = QDataStream::Qt_5_15;

// Parent records nest no deeper than this (as in the document stream).
const int kSnapshotMaxNesting = 1024;

// Presence mask: what a node record holds beside its kind.
enum SnapshotField : quint32 {
    // Bits 0 to 7 follow the order of the texts arrays in SnapshotWriter::node and
    // SnapshotReader::fill, which test 1u << i. Moving one of these eight means changing both
    // arrays in step.
    FieldValue = 1u << 0,
    FieldElementName = 1u << 1,
    FieldLeft = 1u << 2,
    FieldRight = 1u << 3,
    FieldType = 1u << 4,
    FieldFrame = 1u << 5,
    FieldTemplate = 1u << 6,
    FieldExtraText = 1u << 7,
    FieldContentFlags = 1u << 8,
    FieldVerticalCenter = 1u << 9,
    FieldCompanion = 1u << 10,
    FieldFlagWord = 1u << 11,
    FieldAttributeNumbers = 1u << 12,
    FieldStyleMap = 1u << 13,
    FieldOtherMap = 1u << 14,
    FieldDisplayName = 1u << 15,
    FieldX = 1u << 16,
    FieldY = 1u << 17,
    FieldWidth = 1u << 18,
    FieldHeight = 1u << 19,
    FieldAscent = 1u << 20,
    FieldLevel = 1u << 21,
    FieldMargins = 1u << 22,
    // By kind: parents' rows and columns, a token's text.
    FieldRowsColumns = 1u << 23,
    // The same bit as FieldRowsColumns. A token has no rows and a parent has no text, so the node
    // kind, known before the mask is read, decides the meaning.
    FieldText = 1u << 23,
    // A line's depth span, a formula's slot records, a token's font size.
    FieldDepthSpan = 1u << 24,
    FieldSlotRecords = 1u << 24,
    FieldFontSize = 1u << 24,
    FieldCaret = 1u << 25,
    FieldMarkers = 1u << 26,
    FieldLinks = 1u << 27,
    FieldButtonId = 1u << 28,
    FieldPrimitives = 1u << 29,
    FieldSlotBindings = 1u << 30,
    // A token's own look.
    FieldOwnStyle = 1u << 31
};

// Kind byte: the node kind, and this bit for an extension token.
const quint8 kSnapshotExtensionBit = 0x10;

bool sameText(const QString &a, const QString &b)
{
    // QString's == takes a null and an empty text as equal. The extra test keeps them apart, as
    // the text table does with its indexes 0 and 1.
    return a.isNull() == b.isNull() && a == b;
}

bool sameReal(double a, double b)
{
    // Compares bits, not values: 0.0 and -0.0 count as different and a NaN equals the same NaN. A
    // field is left out only when the default has exactly its bits.
    return std::memcmp(&a, &b, sizeof(double)) == 0;
}

bool hasPrimitiveData(const CNodeExInfo &info)
{
    return !info.primitives.isEmpty() || !info.descriptions.isEmpty() || !info.groups.isEmpty()
           || info.activeGroup != 0;
}

bool isTableStyleNumber(qint32 number)
{
    // The unsigned cast lets one comparison refuse both ends: -1 becomes 4294967295 and lies above
    // the last table style.
    return quint32(number) <= quint32(CPlaneText::LastTableStyle);
}

// ---------------------------------------------------------------------------
// Writing

class SnapshotBytes
{
public:
    void byte(quint8 v) { m_data.push_back(v); }
    // Seven bits to a byte, lowest first, with the high bit saying that more follow. 300 is
    // written as 0xAC 0x02; a value below 128 takes one byte and the largest quint32 takes five.
    void varint(quint32 v)
    {
        while (v >= 0x80) {
            m_data.push_back(quint8(v | 0x80));
            v >>= 7;
        }
        m_data.push_back(quint8(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. The right shift by 31 has to copy the sign, giving all ones for a
    // negative v.
    void zigzag(qint32 v) { varint((quint32(v) << 1) ^ quint32(v >> 31)); }
    void raw(const void *data, std::size_t size)
    {
        const auto *p = static_cast<const quint8 *>(data);
        m_data.insert(m_data.end(), p, p + size);
    }
    // The eight bytes as they lie in memory, so they are in the byte order of the running machine
    // and unrelated to the byte order set on the outer stream.
    void real(double v) { raw(&v, sizeof v); }
    const char *data() const { return reinterpret_cast<const char *>(m_data.data()); }
    int size() const { return int(m_data.size()); }
    void reserve(std::size_t n) { m_data.reserve(n); }

private:
    std::vector<quint8> m_data;
};

// Used once: construct, call node for the root, then finish. The tree must not change in between,
// because texts, maps, the caret and the markers are recognised by address.
class SnapshotWriter
{
public:
    SnapshotWriter(const CNodeCaret &caret, const CNodeMarkerList &markers)
        : m_rareStream(&m_rare, QIODevice::WriteOnly)
        , m_caret(&caret)
    {
        m_rareStream.setVersion(kSnapshotRareVersion);
        // The buffer is opened before the stream is set on it; recordIndex rewinds and reuses this
        // one buffer for every record it compares.
        m_scratch.open(QIODevice::WriteOnly);
        m_scratchStream.setDevice(&m_scratch);
        m_scratchStream.setVersion(kSnapshotRareVersion);
        // Turns the marker list into a table by node, so node finds a node's markers with one
        // lookup. The list index goes along with the position because the tree walk meets markers
        // in another order than the list, and the index puts each back into its place. Entries
        // without a node are not written, which leaves a gap: with entries 0 and 2 set, a load
        // makes a list of three.
        for (int i = 0; i < markers.entries.size(); ++i) {
            const CNodeMarkerEntry &e = markers.entries.at(i);
            if (e.node)
                m_markers[e.node].append(qMakePair(qint32(i), e.position));
        }
    }

    void node(const CNode &n);
    void finish(QDataStream &out, double lineSpacing, qint32 markSide);
    void reserveNodes(std::size_t n) { m_nodes.reserve(n); }

private:
    quint32 textIndex(const QString &s);
    quint32 mapIndex(const AttributeMap &map);
    const CNode &defaults(int kind, bool extension);
    void writeMarkers(const QVector<QPair<qint32, qint32>> &pairs);
    // The index of a record in its table of distinct records (written to
    // the rare records on first use); records holds the table's bytes.
    template <typename Write>
    quint32 recordIndex(QHash<QByteArray, quint32> &records, Write write);

    SnapshotBytes m_texts;
    SnapshotBytes m_maps;
    SnapshotBytes m_nodes;
    QByteArray m_rare;
    QDataStream m_rareStream;
    // Starts behind the two reserved indexes, so the first real text gets index 2. finish takes
    // the 2 off again when it writes the count.
    quint32 m_textCount = 2; // 0: the null text, 1: the empty text
    quint32 m_mapCount = 1;  // 0: the empty map
    // By data and length: a text made over another's characters shares
    // their address.
    QHash<QPair<const void *, int>, quint32> m_textsByData;
    QHash<QString, quint32> m_textsByValue;
    QHash<const void *, quint32> m_mapsByData;
    // Holds lists of candidates, since different maps may have the same hash; mapIndex compares
    // the contents before it takes one.
    QHash<uint, QVector<quint32>> m_mapsByHash;
    QVector<AttributeMap> m_mapList;
    QHash<const CNode *, QVector<QPair<qint32, qint32>>> m_markers;
    QHash<QByteArray, quint32> m_primitiveRecords;
    QHash<QByteArray, quint32> m_slotRecords;
    QBuffer m_scratch;
    QDataStream m_scratchStream;
    const CNodeCaret *m_caret;
    // Indexed by node kind, with slot 5 for extension tokens. The node kinds have to stay below 5
    // for this to hold.
    std::unique_ptr<CNode> m_defaults[6];
};

// Looks by address and length first, which needs no hashing of the characters, then by value, and
// writes the text only when both fail. A new text is its length in UTF-16 units and then the
// units, so a text of one character takes three bytes.
quint32 SnapshotWriter::textIndex(const QString &s)
{
    if (s.isNull())
        return 0;
    if (s.isEmpty())
        return 1;
    const QPair<const void *, int> key(s.constData(), s.size());
    const auto byData = m_textsByData.constFind(key);
    if (byData != m_textsByData.constEnd())
        return byData.value();
    quint32 index;
    const auto byValue = m_textsByValue.constFind(s);
    if (byValue != m_textsByValue.constEnd()) {
        index = byValue.value();
    } else {
        index = m_textCount++;
        m_texts.varint(quint32(s.size()));
        m_texts.raw(s.constData(), std::size_t(s.size()) * sizeof(QChar));
        m_textsByValue.insert(s, index);
    }
    // The address is noted even when the text was found by value, so the next use of this copy
    // ends at the first lookup.
    m_textsByData.insert(key, index);
    return index;
}

quint32 SnapshotWriter::mapIndex(const AttributeMap &map)
{
    if (map.isEmpty())
        return 0;
    // Maps shared between nodes share their entries: found by the address
    // of the first value before their contents are compared.
    const void *data = &map.constBegin().value();
    const auto byData = m_mapsByData.constFind(data);
    if (byData != m_mapsByData.constEnd())
        return byData.value();
    // QMap goes through its entries in key order, so equal maps get the same hash however they
    // were filled.
    uint hash = uint(map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        hash = hash * 31u + qHash(it.key()) * 7u + qHash(it.value());
    // The reference is used again by the append below. It holds until then because nothing in
    // between inserts into m_mapsByHash; textIndex touches only the text tables.
    QVector<quint32> &candidates = m_mapsByHash[hash];
    for (quint32 candidate : candidates) {
        // Index 0 stands for the empty map, which is not in m_mapList, so map 1 lies at position
        // 0.
        if (m_mapList.at(int(candidate - 1)) == map) {
            m_mapsByData.insert(data, candidate);
            return candidate;
        }
    }
    const quint32 index = m_mapCount++;
    m_maps.varint(quint32(map.size()));
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // textIndex may add a text to m_texts while this map is being written. That does not
        // disturb the map's bytes, as texts and maps grow in separate buffers and only the index
        // lands here.
        m_maps.varint(textIndex(it.key()));
        m_maps.varint(textIndex(it.value()));
    }
    m_mapList.append(map);
    candidates.append(index);
    m_mapsByData.insert(data, index);
    return index;
}

// A fresh node of the kind, made on first use and kept as the reference. node writes just the
// fields that differ from it, and the reader leaves fields without a mask bit as its own new node
// has them.
const CNode &SnapshotWriter::defaults(int kind, bool extension)
{
    const int slot = kind == NODE_TOKEN && extension ? 5 : kind;
    std::unique_ptr<CNode> &d = m_defaults[slot];
    if (!d)
        d.reset(CNode::createNode(kind, extension));
    return *d;
}

// Writes the record into the scratch buffer and looks its bytes up among those already stored. A
// new record goes to the rare section and gets the next index, which equals the number of records
// so far. The reader knows a new record by exactly that: an index equal to its own count.
template <typename Write>
quint32 SnapshotWriter::recordIndex(QHash<QByteArray, quint32> &records, Write write)
{
    // Both steps are needed: without the resize, a record shorter than the one before would keep
    // the old tail and match nothing.
    m_scratch.buffer().resize(0);
    m_scratch.seek(0);
    write(m_scratchStream);
    const QByteArray &bytes = m_scratch.buffer();
    const auto found = records.constFind(bytes);
    if (found != records.constEnd())
        return found.value();
    const quint32 index = quint32(records.size());
    records.insert(bytes, index);
    // No length goes in front, so the matching load has to consume exactly the bytes that the
    // store function produced.
    m_rareStream.writeRawData(bytes.constData(), bytes.size());
    return index;
}

void SnapshotWriter::writeMarkers(const QVector<QPair<qint32, qint32>> &pairs)
{
    m_nodes.varint(quint32(pairs.size()));
    for (const auto &p : pairs) {
        m_nodes.zigzag(p.first);
        m_nodes.zigzag(p.second);
    }
}

// Works in two passes: the first compares the node with the default and collects the mask, the
// second writes the kind, the mask, the masked fields and then the children. The mask has to be
// complete before the first field, since the reader learns from it what follows. A new field needs
// a bit, a test, a write here and a read at the same point in fill.
void SnapshotWriter::node(const CNode &n)
{
    const int kind = n.nodeType;
    const auto *extension = kind == NODE_TOKEN ? dynamic_cast<const CExtNode *>(&n) : nullptr;
    const CNode &d = defaults(kind, extension != nullptr);
    const ContentInfo &c = n.content;
    const ContentInfo &dc = d.content;
    const MathMLAttributes &a = n.attributes;
    const MathMLAttributes &da = d.attributes;

    quint32 mask = 0;
    auto text = [&mask](const QString &value, const QString &reference, quint32 bit) {
        if (!sameText(value, reference))
            mask |= bit;
    };
    auto real = [&mask](double value, double reference, quint32 bit) {
        if (!sameReal(value, reference))
            mask |= bit;
    };
    text(c.value, dc.value, FieldValue);
    text(c.elementName, dc.elementName, FieldElementName);
    text(c.left, dc.left, FieldLeft);
    text(c.right, dc.right, FieldRight);
    text(c.type, dc.type, FieldType);
    text(c.frame, dc.frame, FieldFrame);
    text(c.mathmlTemplate, dc.mathmlTemplate, FieldTemplate);
    text(c.extraText, dc.extraText, FieldExtraText);
    if (c.contentFlagA != dc.contentFlagA || c.contentFlagB != dc.contentFlagB || c.contentKind != dc.contentKind)
        mask |= FieldContentFlags;
    if (n.verticalCenterKind != d.verticalCenterKind || n.verticalCenterValue != d.verticalCenterValue)
        mask |= FieldVerticalCenter;
    if (n.companion)
        mask |= FieldCompanion;
    if (n.flagWord != d.flagWord)
        mask |= FieldFlagWord;
    if (a.flags != da.flags || !sameReal(a.lspace, da.lspace) || !sameReal(a.rspace, da.rspace)
        || a.reservedNumber != da.reservedNumber || a.operatorKind != da.operatorKind || a.width != da.width
        || a.height != da.height || a.depth != da.depth)
        mask |= FieldAttributeNumbers;
    // isSharedWith is a pointer test that settles the frequent case of two untouched maps; the
    // entries are compared only when it fails.
    if (!a.styleAttributes.isSharedWith(da.styleAttributes) && a.styleAttributes != da.styleAttributes)
        mask |= FieldStyleMap;
    if (!a.otherAttributes.isSharedWith(da.otherAttributes) && a.otherAttributes != da.otherAttributes)
        mask |= FieldOtherMap;
    text(n.displayName, d.displayName, FieldDisplayName);
    real(n.x, d.x, FieldX);
    real(n.y, d.y, FieldY);
    real(n.width, d.width, FieldWidth);
    real(n.height, d.height, FieldHeight);
    real(n.ascent, d.ascent, FieldAscent);
    if (n.level != d.level)
        mask |= FieldLevel;
    if (!sameReal(n.marginLeft, d.marginLeft) || !sameReal(n.marginRight, d.marginRight)
        || !sameReal(n.marginTop, d.marginTop) || !sameReal(n.marginBottom, d.marginBottom))
        mask |= FieldMargins;

    const CParentNode *parent = kind == NODE_TOKEN ? nullptr : static_cast<const CParentNode *>(&n);
    const CPlaneText *token = kind == NODE_TOKEN ? static_cast<const CPlaneText *>(&n) : nullptr;
    const CFormulaNode *formula = kind == NODE_FORMULA ? static_cast<const CFormulaNode *>(&n) : nullptr;
    const CNodeExInfo *exInfo = token ? static_cast<const CNodeExInfo *>(token)
                                      : formula ? static_cast<const CNodeExInfo *>(formula) : nullptr;
    const QVector<QPair<qint32, qint32>> *markers = nullptr;
    if (parent) {
        const auto *dp = static_cast<const CParentNode *>(&d);
        if (parent->rows != dp->rows || parent->columns != dp->columns)
            mask |= FieldRowsColumns;
    }
    // The caret and the markers are looked for on lines and tokens alone. fill refuses these bits
    // on frames and formulas.
    if (kind == NODE_LINE || token) {
        if (m_caret->node == &n)
            mask |= FieldCaret;
        const auto found = m_markers.constFind(&n);
        if (found != m_markers.constEnd()) {
            markers = &found.value();
            mask |= FieldMarkers;
        }
    }
    if (kind == NODE_LINE && !sameReal(static_cast<const CLineNode &>(n).depthSpan, 0.0))
        mask |= FieldDepthSpan;
    if (exInfo) {
        // The tests from here on use fixed values such as -1 and the null text, not the default
        // node.
        if (exInfo->linkIndexA != -1 || exInfo->linkIndexB != -1)
            mask |= FieldLinks;
        if (!exInfo->buttonId.isNull())
            mask |= FieldButtonId;
        if (hasPrimitiveData(*exInfo))
            mask |= FieldPrimitives;
    }
    if (formula) {
        if (!formula->slotList.isEmpty())
            mask |= FieldSlotRecords;
        if (!formula->slotPrimitive.isEmpty())
            mask |= FieldSlotBindings;
    }
    if (token) {
        if (!token->text.isNull())
            mask |= FieldText;
        if (!sameReal(token->storedFontSize, 0.0))
            mask |= FieldFontSize;
        // A token without a record of its own still gets one written when its style number lies
        // outside the style table; textStyleRecord() then supplies the values.
        if (token->ownStyle || !isTableStyleNumber(token->styleNo))
            mask |= FieldOwnStyle;
    }

    // The kind sits in the low four bits, so kinds must stay below 16 to leave the extension bit
    // free.
    m_nodes.byte(quint8(kind) | (extension ? kSnapshotExtensionBit : 0));
    m_nodes.varint(mask);
    const QString *texts[] = {&c.value, &c.elementName, &c.left, &c.right, &c.type, &c.frame, &c.mathmlTemplate,
                              &c.extraText};
    for (int i = 0; i < 8; ++i)
        if (mask & (1u << i))
            m_nodes.varint(textIndex(*texts[i]));
    if (mask & FieldContentFlags) {
        // Each value keeps its low byte only. The reader takes it back as signed, so -1 travels as
        // 255 and returns as -1; values must fit into -128 to 127.
        m_nodes.byte(quint8(c.contentFlagA));
        m_nodes.byte(quint8(c.contentFlagB));
        m_nodes.byte(quint8(c.contentKind));
    }
    if (mask & FieldVerticalCenter) {
        m_nodes.zigzag(n.verticalCenterKind);
        m_nodes.zigzag(n.verticalCenterValue);
    }
    if (mask & FieldCompanion) {
        // A companion carries no caret and no markers.
        const CNodeCaret *caret = m_caret;
        const CNodeCaret none;
        QHash<const CNode *, QVector<QPair<qint32, qint32>>> markerTable;
        m_caret = &none;
        // Swapping leaves an empty marker table for the companion without copying the real one.
        // The pointer markers, taken above, stays good because a swap moves no entries. Caret and
        // table must both be back before the code goes on, as this node's own caret position and
        // the children's markers are still to be written.
        markerTable.swap(m_markers);
        node(*n.companion);
        m_caret = caret;
        markerTable.swap(m_markers);
    }
    if (mask & FieldFlagWord)
        m_nodes.varint(quint32(n.flagWord));
    if (mask & FieldAttributeNumbers) {
        m_nodes.varint(a.flags);
        m_nodes.real(a.lspace);
        m_nodes.real(a.rspace);
        for (qint16 v : {a.reservedNumber, a.operatorKind, a.width, a.height, a.depth})
            m_nodes.zigzag(v);
    }
    if (mask & FieldStyleMap)
        m_nodes.varint(mapIndex(a.styleAttributes));
    if (mask & FieldOtherMap)
        m_nodes.varint(mapIndex(a.otherAttributes));
    if (mask & FieldDisplayName)
        m_nodes.varint(textIndex(n.displayName));
    if (mask & FieldX)
        m_nodes.real(n.x);
    if (mask & FieldY)
        m_nodes.real(n.y);
    if (mask & FieldWidth)
        m_nodes.real(n.width);
    if (mask & FieldHeight)
        m_nodes.real(n.height);
    if (mask & FieldAscent)
        m_nodes.real(n.ascent);
    if (mask & FieldLevel)
        m_nodes.zigzag(n.level);
    if (mask & FieldMargins) {
        m_nodes.real(n.marginLeft);
        m_nodes.real(n.marginRight);
        m_nodes.real(n.marginTop);
        m_nodes.real(n.marginBottom);
    }

    if (parent && (mask & FieldRowsColumns)) {
        m_nodes.zigzag(parent->rows);
        m_nodes.zigzag(parent->columns);
    }
    if (kind == NODE_LINE && (mask & FieldDepthSpan))
        m_nodes.real(static_cast<const CLineNode &>(n).depthSpan);
    if (token) {
        if (mask & FieldText)
            m_nodes.varint(textIndex(token->text));
        if (mask & FieldFontSize)
            m_nodes.real(token->storedFontSize);
        // Written for every token without a mask bit, so the reader must read it for every token
        // too.
        m_nodes.zigzag(token->styleNo);
        if (mask & FieldOwnStyle) {
            const TextStyleRecord &r = token->textStyleRecord();
            m_rareStream << r.fontFamily << r.fixedPitch << r.bold << r.italic << r.color << qint32(r.styleHint);
        }
    }
    if (mask & FieldCaret)
        m_nodes.zigzag(m_caret->position);
    if (mask & FieldMarkers)
        writeMarkers(*markers);
    if (exInfo) {
        if (mask & FieldLinks) {
            m_nodes.zigzag(exInfo->linkIndexA);
            m_nodes.zigzag(exInfo->linkIndexB);
        }
        if (mask & FieldButtonId)
            m_nodes.varint(textIndex(exInfo->buttonId));
        if (mask & FieldPrimitives)
            m_nodes.varint(recordIndex(m_primitiveRecords, [exInfo](QDataStream &out) { exInfo->storeExInfo(out); }));
    }
    if (formula) {
        // The qualified call writes the slot records of the CFormulaExCalc part alone. The
        // formula's other fields are already covered by the mask and must not appear twice.
        if (mask & FieldSlotRecords)
            m_nodes.varint(
                recordIndex(m_slotRecords, [formula](QDataStream &out) { formula->CFormulaExCalc::store(out); }));
        if (mask & FieldSlotBindings) {
            m_nodes.varint(quint32(formula->slotPrimitive.size()));
            for (qint32 v : formula->slotPrimitive)
                m_nodes.zigzag(v);
        }
    }
    if (extension) {
        // Every extension token has this number in the rare section, -1 when it holds no content,
        // so no mask bit is needed for it.
        m_rareStream << qint32(extension->extContent ? extension->extContent->kind : -1);
        if (extension->extContent)
            extension->extContent->store(m_rareStream);
    }
    if (parent) {
        const CNodeList &children = parent->children();
        // The count is written even when it is 0. The children follow at once, each with its own
        // subtree, so no end marks are needed: the counts alone give the tree its shape.
        m_nodes.varint(quint32(children.size()));
        for (const CNode *child : children)
            node(*child);
    }
}

// Joins the pieces in the order a load needs them. Texts come before maps because a map is a list
// of text indexes, and both come before the nodes that refer to them.
void SnapshotWriter::finish(QDataStream &out, double lineSpacing, qint32 markSide)
{
    SnapshotBytes tables;
    tables.reserve(std::size_t(m_texts.size() + m_maps.size()) + 32);
    tables.real(lineSpacing);
    tables.zigzag(markSide);
    tables.varint(m_textCount - 2);
    tables.raw(m_texts.data(), std::size_t(m_texts.size()));
    tables.varint(m_mapCount - 1);
    tables.raw(m_maps.data(), std::size_t(m_maps.size()));

    // Each sum is the seed of the next one, so the result depends on the order of the sections as
    // well as on their bytes. load has to start from 1 and go through them in the same order.
    quint32 sum = EqTreeSnapshot::checkSum(tables.data(), tables.size(), 1);
    sum = EqTreeSnapshot::checkSum(m_nodes.data(), m_nodes.size(), sum);
    sum = EqTreeSnapshot::checkSum(m_rare.constData(), m_rare.size(), sum);
    out.writeRawData(kSnapshotMark, int(sizeof kSnapshotMark));
    out << quint32(tables.size());
    out.writeRawData(tables.data(), tables.size());
    out << quint32(m_nodes.size());
    out.writeRawData(m_nodes.data(), m_nodes.size());
    out << quint32(m_rare.size());
    out.writeRawData(m_rare.constData(), m_rare.size());
    out << sum;
}

// ---------------------------------------------------------------------------
// Reading

class SnapshotReader
{
public:
    // The order of calls is readTables, setNodes, setRare, readRoot and last finished. The reader
    // keeps pointers to the caret, the markers and the section bytes, so these must outlive it.
    SnapshotReader(CNodeCaret &caret, CNodeMarkerList &markers)
        : m_caret(&caret)
        , m_markers(&markers)
    {
    }

    bool readTables(const char *data, int size, double &lineSpacing, qint32 &markSide);
    // Sets the cursor for the section read next; readTables uses it for the tables as well. It
    // does not clear an earlier failure.
    void setNodes(const char *data, int size)
    {
        m_p = reinterpret_cast<const quint8 *>(data);
        m_end = m_p + size;
    }
    void setRare(const char *data, int size)
    {
        // fromRawData makes no copy, so the bytes handed in must stay in place for as long as the
        // stream reads.
        m_rareBytes = QByteArray::fromRawData(data, size);
        m_rare.reset(new QDataStream(m_rareBytes));
        m_rare->setVersion(kSnapshotRareVersion);
    }
    bool readRoot(CFrameNode &frame);
    bool finished() const
    {
        // Reading without an error is not enough: both sections must be used up to the last byte,
        // so leftover data counts as a failure.
        return m_ok && m_p == m_end && m_rare->status() == QDataStream::Ok && m_rare->atEnd();
    }

private:
    // Moving the cursor to the end makes every later read fail at once and return 0. Callers can
    // therefore read several fields in a row and test m_ok once. The constant result allows
    // "return fail();".
    bool fail()
    {
        m_ok = false;
        m_p = m_end;
        return false;
    }
    quint8 byte()
    {
        if (m_p == m_end) {
            fail();
            return 0;
        }
        return *m_p++;
    }
    quint32 varint()
    {
        quint32 v = 0;
        // The shift takes the values 0, 7, 14, 21 and 28, so a number has at most five bytes. A
        // fifth byte that still announces another one is a failure.
        for (int shift = 0; shift < 35; shift += 7) {
            if (m_p == m_end) {
                fail();
                return 0;
            }
            const quint8 b = *m_p++;
            v |= quint32(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        fail();
        return 0;
    }
    qint32 zigzag()
    {
        const quint32 v = varint();
        // Undoes the writer's folding: 3 gives 1 ^ -1, which is -2, and 4 gives 2 ^ 0, which is 2.
        return qint32(v >> 1) ^ -qint32(v & 1);
    }
    double real()
    {
        double v = 0;
        if (m_end - m_p < qint64(sizeof v)) {
            fail();
            return 0;
        }
        // Copied bytewise because the numbers lie between fields of varying length, so m_p need
        // not be aligned for a double.
        std::memcpy(&v, m_p, sizeof v);
        m_p += sizeof v;
        return v;
    }
    const QString &text()
    {
        const quint32 i = varint();
        // An index outside the table yields the null text at place 0, so the caller always gets a
        // valid reference and finds the failure in m_ok. This needs readTables to have put that
        // entry there first.
        if (i >= quint32(m_texts.size())) {
            fail();
            return m_texts.at(0);
        }
        return m_texts.at(int(i));
    }
    const AttributeMap &map()
    {
        const quint32 i = varint();
        if (i >= quint32(m_maps.size())) {
            fail();
            return m_maps.at(0);
        }
        return m_maps.at(int(i));
    }
    bool rareOk() const { return m_rare->status() == QDataStream::Ok; }

    bool fill(CNode &n, quint8 kindByte);
    CNode *child();
    bool readMarkers(CNode &n);

    const quint8 *m_p = nullptr;
    const quint8 *m_end = nullptr;
    bool m_ok = true;
    int m_nesting = 0;
    QVector<QString> m_texts;
    QVector<AttributeMap> m_maps;
    QByteArray m_rareBytes;
    std::unique_ptr<QDataStream> m_rare;
    CNodeCaret *m_caret;
    CNodeMarkerList *m_markers;
    // The first node read of each distinct record, whose copy the later ones take.
    QVector<const CNodeExInfo *> m_primitiveRecords;
    // Points at formulas of the tree being read, without owning them. The places follow the order
    // of first reading, which matches the indexes given out by recordIndex.
    QVector<const CFormulaExCalc *> m_slotRecords;
};

// Reads the line spacing, the mark side and both tables. Counts are compared with the bytes that
// are left before anything is reserved, so a damaged count cannot ask for a huge vector. The
// products are taken in 64 bits so that they do not overflow.
bool SnapshotReader::readTables(const char *data, int size, double &lineSpacing, qint32 &markSide)
{
    setNodes(data, size);
    lineSpacing = real();
    markSide = zigzag();
    const quint32 textCount = varint();
    // Each text takes at least three bytes.
    if (!m_ok || qint64(textCount) * 3 > m_end - m_p)
        return fail();
    m_texts.reserve(int(textCount) + 2);
    // These two entries take the reserved indexes: 0 is the null text and 1 the empty, non-null
    // one. Their order has to match SnapshotWriter::textIndex.
    m_texts.append(QString());
    m_texts.append(QStringLiteral(""));
    for (quint32 i = 0; i < textCount; ++i) {
        const quint32 units = varint();
        // A length of 0 is refused because the empty text has its reserved index and is never
        // written into the table.
        if (!m_ok || units == 0 || qint64(units) * 2 > m_end - m_p)
            return fail();
        QString s(int(units), Qt::Uninitialized);
        std::memcpy(s.data(), m_p, std::size_t(units) * 2);
        m_p += std::size_t(units) * 2;
        m_texts.append(s);
    }
    const quint32 mapCount = varint();
    if (!m_ok || qint64(mapCount) > m_end - m_p)
        return fail();
    m_maps.reserve(int(mapCount) + 1);
    m_maps.append(AttributeMap());
    for (quint32 i = 0; i < mapCount; ++i) {
        const quint32 entries = varint();
        // An entry is two text indexes of at least one byte each. An empty map is refused, as it
        // has the reserved index 0.
        if (!m_ok || entries == 0 || qint64(entries) * 2 > m_end - m_p)
            return fail();
        AttributeMap map;
        for (quint32 e = 0; e < entries && m_ok; ++e) {
            const QString &key = text();
            const QString &value = text();
            // The entries were written in key order, so the end is the right hint and the map is
            // built without searching. With a wrong hint QMap still inserts at the proper place.
            map.insert(map.constEnd(), key, value);
        }
        m_maps.append(map);
    }
    return m_ok && m_p == m_end;
}

bool SnapshotReader::readMarkers(CNode &n)
{
    const quint32 count = varint();
    if (!m_ok || qint64(count) * 2 > m_end - m_p)
        return fail();
    for (quint32 i = 0; i < count; ++i) {
        const qint32 index = zigzag();
        const qint32 position = zigzag();
        // The limit comes before the resize below, since the index alone decides how long the list
        // becomes.
        if (!m_ok || index > CNodeMarkerList::MaxIndex)
            return fail();
        if (index < 0)
            continue;
        if (index >= m_markers->entries.size())
            m_markers->entries.resize(index + 1);
        // Puts the marker back at its old place in the list, whatever order the nodes come in.
        // When an index occurs twice, the later node takes the entry.
        m_markers->entries[index] = CNodeMarkerEntry{&n, position};
        n.setKeyFlag(position, 0);
    }
    return true;
}

CNode *SnapshotReader::child()
{
    const quint8 kindByte = byte();
    // Only the extension bit is taken off. Other high bits stay in the number, so 0x21 gives kind
    // 33 and is refused by the range test.
    const int kind = kindByte & ~kSnapshotExtensionBit;
    const bool extension = (kindByte & kSnapshotExtensionBit) != 0;
    if (!m_ok || kind < NODE_FRAME || kind > NODE_FORMULA || (extension && kind != NODE_TOKEN)) {
        fail();
        return nullptr;
    }
    // The node stays owned here until it is filled completely, so a failure halfway frees it.
    std::unique_ptr<CNode> n(EqTreeSnapshotCodec::createNode(kind, extension));
    if (!n || !fill(*n, kindByte))
        return nullptr;
    return n.release();
}

// Mirrors SnapshotWriter::node field by field; a read in another place shifts everything after it.
// On failure the node is left partly filled, to be thrown away by its owner.
bool SnapshotReader::fill(CNode &n, quint8 kindByte)
{
    const int kind = n.nodeType;
    const quint32 mask = varint();
    if (!m_ok)
        return false;
    ContentInfo &c = n.content;
    QString *texts[] = {&c.value, &c.elementName, &c.left, &c.right, &c.type, &c.frame, &c.mathmlTemplate,
                        &c.extraText};
    for (int i = 0; i < 8; ++i)
        if (mask & (1u << i))
            *texts[i] = text();
    if (mask & FieldContentFlags) {
        c.contentFlagA = qint8(byte());
        c.contentFlagB = qint8(byte());
        c.contentKind = qint8(byte());
    }
    if (mask & FieldVerticalCenter) {
        n.verticalCenterKind = zigzag();
        n.verticalCenterValue = zigzag();
    }
    if (mask & FieldCompanion) {
        // Read with a caret and markers of its own, which are dropped.
        CNodeCaret *caret = m_caret;
        CNodeMarkerList *markers = m_markers;
        CNodeCaret noCaret;
        CNodeMarkerList noMarkers;
        m_caret = &noCaret;
        m_markers = &noMarkers;
        CNode *companion = child();
        // The two pointers are put back before the result is tested, so that they do not go on
        // pointing at the local caret and list after a failure.
        m_caret = caret;
        m_markers = markers;
        if (!companion)
            return fail();
        n.setCompanion(companion);
    }
    if (mask & FieldFlagWord)
        n.flagWord = int(varint());
    MathMLAttributes &a = n.attributes;
    if (mask & FieldAttributeNumbers) {
        a.flags = varint();
        a.lspace = real();
        a.rspace = real();
        for (qint16 *v : {&a.reservedNumber, &a.operatorKind, &a.width, &a.height, &a.depth})
            *v = qint16(zigzag());
    }
    if (mask & FieldStyleMap)
        a.styleAttributes = map();
    if (mask & FieldOtherMap)
        a.otherAttributes = map();
    if (mask & FieldDisplayName)
        n.displayName = text();
    if (mask & FieldX)
        n.x = real();
    if (mask & FieldY)
        n.y = real();
    if (mask & FieldWidth)
        n.width = real();
    if (mask & FieldHeight)
        n.height = real();
    if (mask & FieldAscent)
        n.ascent = real();
    if (mask & FieldLevel)
        n.level = zigzag();
    if (mask & FieldMargins) {
        n.marginLeft = real();
        n.marginRight = real();
        n.marginTop = real();
        n.marginBottom = real();
    }
    // One test covers all reads above, since they give 0 or the null text after a failure. It has
    // to come before the part below, which acts on the values.
    if (!m_ok)
        return false;

    CParentNode *parent = kind == NODE_TOKEN ? nullptr : static_cast<CParentNode *>(&n);
    CPlaneText *token = kind == NODE_TOKEN ? static_cast<CPlaneText *>(&n) : nullptr;
    CFormulaNode *formula = kind == NODE_FORMULA ? static_cast<CFormulaNode *>(&n) : nullptr;
    CNodeExInfo *exInfo = token ? static_cast<CNodeExInfo *>(token)
                                : formula ? static_cast<CNodeExInfo *>(formula) : nullptr;
    const quint32 kindFields = FieldCaret | FieldMarkers | FieldLinks | FieldButtonId | FieldPrimitives
                               | FieldSlotBindings;
    // The kind-dependent bits that this kind may have. Others are refused: a frame with bit 24
    // fails, as does a line with the links bit. Bits 0 to 22 are common to all kinds and are not
    // tested. Since bits 23 and 24 have several names, the test sees the bit and not which name
    // was meant.
    const quint32 allowed = kind == NODE_FRAME     ? FieldRowsColumns
                            : kind == NODE_LINE    ? FieldRowsColumns | FieldDepthSpan | FieldCaret | FieldMarkers
                            : kind == NODE_FORMULA ? FieldRowsColumns | FieldSlotRecords | FieldLinks
                                                         | FieldButtonId | FieldPrimitives | FieldSlotBindings
                                                   : FieldText | FieldFontSize | FieldCaret | FieldMarkers
                                                         | FieldLinks | FieldButtonId | FieldPrimitives
                                                         | FieldOwnStyle;
    if ((mask & (kindFields | FieldRowsColumns | FieldDepthSpan | FieldOwnStyle)) & ~allowed)
        return fail();

    if (parent && (mask & FieldRowsColumns)) {
        parent->rows = zigzag();
        parent->columns = zigzag();
    }
    if (kind == NODE_LINE && (mask & FieldDepthSpan))
        static_cast<CLineNode &>(n).depthSpan = real();
    if (token) {
        if (mask & FieldText)
            token->text = text();
        if (mask & FieldFontSize)
            token->storedFontSize = real();
        token->styleNo = zigzag();
        // Drops whatever record the new token came with, so that it has one of its own only when
        // the snapshot holds one.
        token->ownStyle.reset();
        if (mask & FieldOwnStyle) {
            std::unique_ptr<TextStyleRecord> own(new TextStyleRecord());
            QDataStream &in = *m_rare;
            qint32 hint = 5;
            in >> own->fontFamily >> own->fixedPitch >> own->bold >> own->italic;
            // The colour is read by a function that can refuse it, so the chain is broken here and
            // the style hint is read separately. The status is tested first so that the colour is
            // not read from a failed stream.
            if (!rareOk() || !readColorChecked(in, own->color))
                return fail();
            in >> hint;
            if (!rareOk())
                return fail();
            own->styleHint = hint;
            token->ownStyle = std::move(own);
        }
    }
    if (mask & FieldCaret) {
        // The position is stored as read. Whether it names a place in the finished tree is not
        // tested here, and the same goes for the markers.
        m_caret->node = &n;
        m_caret->position = zigzag();
    }
    if ((mask & FieldMarkers) && !readMarkers(n))
        return false;
    if (exInfo) {
        if (mask & FieldLinks) {
            exInfo->linkIndexA = zigzag();
            exInfo->linkIndexB = zigzag();
        }
        if (mask & FieldButtonId) {
            exInfo->buttonId = text();
            exInfo->refreshButton();
        }
        if (mask & FieldPrimitives) {
            const quint32 index = varint();
            // An index equal to the count announces a new record, a smaller one repeats a known
            // record, and a larger one is an error. With two records known, 0 and 1 copy, 2 reads
            // a new one and 3 fails.
            if (!m_ok || index > quint32(m_primitiveRecords.size()))
                return fail();
            if (index == quint32(m_primitiveRecords.size())) {
                if (!exInfo->loadExInfo(*m_rare))
                    return fail();
                // Entered only after the load succeeded, so later nodes copy from a complete
                // record.
                m_primitiveRecords.append(exInfo);
            } else {
                const CNodeExInfo *record = m_primitiveRecords.at(int(index));
                exInfo->assign(*record);
                exInfo->activeGroup = record->activeGroup;
            }
        }
    }
    if (formula) {
        if (mask & FieldSlotRecords) {
            const quint32 index = varint();
            if (!m_ok || index > quint32(m_slotRecords.size()))
                return fail();
            if (index == quint32(m_slotRecords.size())) {
                if (!formula->CFormulaExCalc::load(*m_rare))
                    return fail();
                m_slotRecords.append(formula);
            } else {
                // Copies the slot records alone. The bindings in slotPrimitive may differ between
                // formulas with equal slots and are read separately below.
                formula->slotList = m_slotRecords.at(int(index))->slotList;
            }
        }
        if (mask & FieldSlotBindings) {
            const quint32 count = varint();
            if (!m_ok || qint64(count) > m_end - m_p)
                return fail();
            formula->slotPrimitive.resize(int(count));
            for (qint32 &v : formula->slotPrimitive)
                v = zigzag();
        }
    }
    if (kindByte & kSnapshotExtensionBit) {
        auto *extension = static_cast<CExtNode *>(&n);
        // The value -1 means an extension token without content: nothing is loaded and extContent
        // becomes null. Kinds other than the two known ones are refused, because the length of
        // their data in the rare section cannot be told.
        qint32 contentKind = -1;
        *m_rare >> contentKind;
        if (!rareOk())
            return fail();
        std::unique_ptr<CExtNodeContent_Base> loaded;
        if (contentKind == CExtNodeContent_Base::KindPlaceholder)
            loaded.reset(new CExtNodeContent_Test());
        else if (contentKind == CExtNodeContent_Base::KindImage)
            loaded.reset(new CExtNodeContent_Image());
        else if (contentKind != -1)
            return fail();
        if (loaded && !loaded->load(*m_rare))
            return fail();
        extension->extContent = std::move(loaded);
        extension->setFlag(FBTN_EXTENSION);
    }
    if (parent) {
        const quint32 count = varint();
        // Every child takes at least two bytes.
        if (!m_ok || qint64(count) * 2 > m_end - m_p)
            return fail();
        // child and fill call each other, so the nesting of the data is the depth of the call
        // stack; the limit keeps that bounded. The root counts as the first level and the 1025th
        // is refused. After a failure the count is not taken back, as the reading is over then.
        if (++m_nesting > kSnapshotMaxNesting)
            return fail();
        CNodeList &children = EqTreeSnapshotCodec::children(*parent);
        qDeleteAll(children); // the empty line of the frame read into
        children.clear();
        children.reserve(int(count));
        for (quint32 i = 0; i < count; ++i) {
            CNode *read = child();
            if (!read)
                return fail();
            // Each child joins its parent as soon as it is read, so a later failure leaves no node
            // outside the tree.
            children.append(read);
        }
        --m_nesting;
        EqTreeSnapshotCodec::relink(*parent);
    }
    return m_ok;
}

bool SnapshotReader::readRoot(CFrameNode &frame)
{
    const quint8 kindByte = byte();
    // The whole byte is compared, so an extension bit on the root is refused as well. The root is
    // not created here: the caller's frame is filled.
    if (!m_ok || kindByte != NODE_FRAME)
        return fail();
    return fill(frame, kindByte);
}

// A section of the stream: its size, then its bytes, seen in place when the
// stream reads a byte array.
bool readSection(QDataStream &in, QByteArray &copy, const char *&data, int &size)
{
    quint32 n = 0;
    in >> n;
    if (in.status() != QDataStream::Ok)
        return false;
    QIODevice *device = in.device();
    // The size is compared with what the device still holds before a copy is allocated. A stream
    // without a device counts as empty.
    const qint64 left = device ? device->bytesAvailable() : 0;
    if (qint64(n) > left)
        return false;
    if (auto *buffer = qobject_cast<QBuffer *>(device)) {
        // No bytes are copied for a QBuffer; data points into its array, which must not change
        // until the tree is built. The seek steps over the section so that the stream goes on
        // behind it.
        const qint64 at = buffer->pos();
        data = buffer->data().constData() + at;
        size = int(n);
        return buffer->seek(at + n);
    }
    // Other devices are read into the caller's array, which keeps the bytes alive after this
    // function returns.
    copy.resize(int(n));
    if (in.readRawData(copy.data(), int(n)) != int(n))
        return false;
    data = copy.constData();
    size = int(n);
    return true;
}

bool refuse(QDataStream &in, const char *what)
{
    // Marks the stream as corrupt so that the failure shows there too, but keeps an error already
    // set, such as a read past the end.
    if (in.status() == QDataStream::Ok)
        in.setStatus(QDataStream::ReadCorruptData);
    qWarning("Formula snapshot: %s; it is not read", what);
    return false;
}

} // namespace

namespace EqTreeSnapshot {

// Takes eight bytes at a time and the rest singly: 19 bytes are two words and three single bytes.
// The words are read in the machine's byte order, so the sum is comparable only between machines
// of the same order. The seed lets sums be chained over several sections.
quint32 checkSum(const char *data, int size, quint32 seed)
{
    quint64 h = seed ^ 0x9e3779b97f4a7c15ull;
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // A multiplication carries changes only towards the higher bits; this shift brings them
        // back down, so they affect the low bits of the following steps.
        h ^= h >> 29;
    }
    for (; i < size; ++i)
        h = (h ^ quint8(data[i])) * 0x100000001b3ull;
    // Folds the upper half into the lower one, since the cast below keeps only 32 bits.
    h ^= h >> 32;
    return quint32(h);
}

// Peeks, so the stream stays at the mark and whichever reader is chosen starts from the beginning.
// A stream with fewer than eight bytes left gives false.
bool isSnapshot(QDataStream &in)
{
    QIODevice *device = in.device();
    char head[sizeof kSnapshotMark];
    return device && in.status() == QDataStream::Ok
           && device->peek(head, qint64(sizeof head)) == qint64(sizeof head)
           && std::memcmp(head, kSnapshotMark, sizeof head) == 0;
}

void store(QDataStream &out, double lineSpacing, qint32 markSide, const CFrameNode &tree, const CNodeCaret &caret,
           const CNodeMarkerList &markers)
{
    SnapshotWriter writer(caret, markers);
    // Reserves 65536 bytes, not nodes, to spare the first rounds of growing; larger trees still
    // grow the buffer as usual.
    writer.reserveNodes(std::size_t(1) << 16);
    writer.node(tree);
    writer.finish(out, lineSpacing, markSide);
}

// Reads a snapshot into the caller's frame. On false, the frame, the caret, the markers and the
// two numbers may already be partly changed, so pass temporaries and take them over only on true.
// The frame should be newly made: fields without a mask bit keep the value it has.
bool load(QDataStream &in, double &lineSpacing, qint32 &markSide, CFrameNode &into, CNodeCaret &caret,
          CNodeMarkerList &markers)
{
    char head[sizeof kSnapshotMark];
    if (in.readRawData(head, int(sizeof head)) != int(sizeof head)
        || std::memcmp(head, kSnapshotMark, sizeof head) != 0)
        return refuse(in, "it does not start as a snapshot");
    // Declared outside the loop because the reader works on these bytes until the end; a QBuffer
    // leaves them empty.
    QByteArray copies[3];
    const char *data[3] = {nullptr, nullptr, nullptr};
    int sizes[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        if (!readSection(in, copies[i], data[i], sizes[i]))
            return refuse(in, "it is cut short");
    quint32 stored = 0;
    in >> stored;
    if (in.status() != QDataStream::Ok)
        return refuse(in, "it is cut short");
    quint32 sum = 1;
    for (int i = 0; i < 3; ++i)
        sum = EqTreeSnapshot::checkSum(data[i], sizes[i], sum);
    // Compared before any parsing, so damaged data is turned away before nodes are made. The
    // limits in the reader still apply to data whose sum matches.
    if (sum != stored)
        return refuse(in, "its check sum does not match");

    SnapshotReader reader(caret, markers);
    if (!reader.readTables(data[0], sizes[0], lineSpacing, markSide))
        return refuse(in, "its texts and attribute maps do not read");
    // The tables have to be read by now, as the node records find their texts and maps there by
    // index.
    reader.setNodes(data[1], sizes[1]);
    reader.setRare(data[2], sizes[2]);
    if (!reader.readRoot(into) || !reader.finished())
        return refuse(in, "its nodes do not read");
    return true;
}

} // namespace EqTreeSnapshot
