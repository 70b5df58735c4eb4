/*
 * Turns Qt variants into libmpv node trees and back, and wraps the libmpv client calls that need
 * this. Outgoing values live in a NodeBuilder, whose tree stays on the C heap until the builder
 * leaves scope; incoming nodes are copied into a QVariant and then given back to libmpv. The two
 * kinds of memory must not be mixed: freeNode() takes only trees made by fill(),
 * mpv_free_node_contents() only those libmpv filled in.
 */
#include "mpvnode.h"

#include <QByteArray>
#include <QVariantList>
#include <QVariantMap>

#include <cstdlib>
#include <cstring>

namespace lmmpv {

namespace {

// Copies size() + 1 bytes, which takes in the zero byte QByteArray keeps after its data: "é" is
// two bytes of UTF-8, so three are allocated. The memory must come from malloc because freeNode()
// releases it with free().
char* dupUtf8(const QString& s)
{
    const QByteArray b = s.toUtf8();
    char* p = static_cast<char*>(std::malloc(size_t(b.size()) + 1));
    std::memcpy(p, b.constData(), size_t(b.size()) + 1);
    return p;
}

// Builds the tree recursively. The old content of dst is overwritten, not freed, so pass only a
// fresh node. For example {"seek", 10, true} becomes a NODE_ARRAY with num 3 holding a STRING, an
// INT64 and a FLAG.
void fill(mpv_node* dst, const QVariant& v)
{
    std::memset(dst, 0, sizeof(*dst));
    dst->format = MPV_FORMAT_NONE;
    switch (int(v.userType())) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        dst->format = MPV_FORMAT_STRING;
        dst->u.string = dupUtf8(v.toString());
        return;
    case QMetaType::Bool:
        dst->format = MPV_FORMAT_FLAG;
        dst->u.flag = v.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        dst->format = MPV_FORMAT_INT64;
        dst->u.int64 = v.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        dst->format = MPV_FORMAT_DOUBLE;
        dst->u.double_ = v.toDouble();
        return;
    case QMetaType::QVariantList:
    // toList() turns a QStringList into variants holding strings, so its elements take the string
    // case above.
    case QMetaType::QStringList: {
        const QVariantList list = v.toList();
        auto* l = static_cast<mpv_node_list*>(std::calloc(1, sizeof(mpv_node_list)));
        l->num = list.size();
        l->values = list.isEmpty() ? nullptr
                                   : static_cast<mpv_node*>(std::calloc(size_t(list.size()), sizeof(mpv_node)));
        for (int i = 0; i < list.size(); ++i)
            fill(&l->values[i], list.at(i));
        dst->format = MPV_FORMAT_NODE_ARRAY;
        dst->u.list = l;
        return;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = v.toMap();
        auto* l = static_cast<mpv_node_list*>(std::calloc(1, sizeof(mpv_node_list)));
        l->num = map.size();
        if (!map.isEmpty()) {
            l->values = static_cast<mpv_node*>(std::calloc(size_t(map.size()), sizeof(mpv_node)));
            l->keys = static_cast<char**>(std::calloc(size_t(map.size()), sizeof(char*)));
        }
        int i = 0;
        // keys[i] and values[i] belong together by index. QMap iterates in key order, so {b: 1, a:
        // 2} is written as a, b.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it, ++i) {
            l->keys[i] = dupUtf8(it.key());
            fill(&l->values[i], it.value());
        }
        dst->format = MPV_FORMAT_NODE_MAP;
        dst->u.list = l;
        return;
    }
    // An invalid or unsupported value stays MPV_FORMAT_NONE. Inside a list it still takes its
    // slot, so the elements after it keep their index.
    default:
        return;
    }
}

// Works from the leaves up: children and keys first, then the arrays that held them, then the list
// itself. Flags and numbers own no memory.
void freeNode(mpv_node* n)
{
    switch (n->format) {
    case MPV_FORMAT_STRING:
        std::free(n->u.string);
        break;
    case MPV_FORMAT_NODE_ARRAY:
    case MPV_FORMAT_NODE_MAP: {
        mpv_node_list* l = n->u.list;
        if (!l)
            break;
        for (int i = 0; i < l->num; ++i) {
            freeNode(&l->values[i]);
            // Only maps have keys; for arrays calloc left the pointer null, which lets one branch
            // serve both.
            if (l->keys)
                std::free(l->keys[i]);
        }
        std::free(l->values);
        std::free(l->keys);
        std::free(l);
        break;
    }
    default:
        break;
    }
    // With the format reset, a second call on the same node does nothing.
    n->format = MPV_FORMAT_NONE;
}

} // namespace

NodeBuilder::NodeBuilder(const QVariant& value)
{
    fill(&m_node, value);
}

NodeBuilder::~NodeBuilder()
{
    freeNode(&m_node);
}

// Makes a deep copy, so the result outlives the node; freeing the node stays with the caller.
QVariant nodeToVariant(const mpv_node* node)
{
    if (!node)
        return QVariant();
    switch (node->format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(node->u.string);
    case MPV_FORMAT_FLAG:
        // The cast keeps the variant a Bool, so fill() would make a FLAG of it again and not an
        // INT64.
        return bool(node->u.flag);
    case MPV_FORMAT_INT64:
        return qlonglong(node->u.int64);
    case MPV_FORMAT_DOUBLE:
        return node->u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList list;
        const mpv_node_list* l = node->u.list;
        for (int i = 0; l && i < l->num; ++i)
            list.append(nodeToVariant(&l->values[i]));
        return list;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap map;
        const mpv_node_list* l = node->u.list;
        for (int i = 0; l && i < l->num; ++i)
            map.insert(QString::fromUtf8(l->keys[i]), nodeToVariant(&l->values[i]));
        return map;
    }
    default:
        return QVariant();
    }
}

int commandNode(mpv_handle* mpv, const QVariantList& args, QVariant* result)
{
    // The braces matter: with parentheses this line would declare a function named in.
    NodeBuilder in{QVariant(args)};
    mpv_node out;
    std::memset(&out, 0, sizeof(out));
    const int err = mpv_command_node(mpv, in.node(), &out);
    // `out` holds libmpv's memory only after success, and is freed even if the caller wants no
    // result. On an error *result is left untouched.
    if (err >= 0) {
        if (result)
            *result = nodeToVariant(&out);
        mpv_free_node_contents(&out);
    }
    return err;
}

// The return value tells only whether the request was accepted; the outcome arrives later as an
// event carrying replyId. Arguments are sent as text here, so 10 goes out as "10".
int commandAsync(mpv_handle* mpv, const QVariantList& args, quint64 replyId)
{
    // argv stores bare pointers into these arrays, so they must live until the call returns.
    QList<QByteArray> utf8;
    for (const QVariant& a : args)
        utf8.append(a.toString().toUtf8());
    QVector<const char*> argv;
    for (const QByteArray& b : utf8)
        argv.append(b.constData());
    // libmpv finds the end of the arguments by this null pointer.
    argv.append(nullptr);
    return mpv_command_async(mpv, replyId, argv.data());
}

int setProperty(mpv_handle* mpv, const QString& name, const QVariant& value)
{
    NodeBuilder node(value);
    return mpv_set_property(mpv, name.toUtf8().constData(), MPV_FORMAT_NODE, node.node());
}

int setOption(mpv_handle* mpv, const QString& name, const QVariant& value)
{
    NodeBuilder node(value);
    return mpv_set_option(mpv, name.toUtf8().constData(), MPV_FORMAT_NODE, node.node());
}

QVariant getProperty(mpv_handle* mpv, const QString& name, bool* ok)
{
    mpv_node node;
    std::memset(&node, 0, sizeof(node));
    const int err = mpv_get_property(mpv, name.toUtf8().constData(), MPV_FORMAT_NODE, &node);
    // Lets the caller tell a failed read from a property whose value converts to an invalid
    // QVariant.
    if (ok)
        *ok = err >= 0;
    if (err < 0)
        return QVariant();
    QVariant v = nodeToVariant(&node);
    mpv_free_node_contents(&node);
    return v;
}

} // namespace lmmpv
