#ifndef MPVNODE_H
#define MPVNODE_H

#include <mpv/client.h>

#include <QVariant>

// Conversion between QVariant and mpv_node.
namespace lmmpv {

// Owns the memory of a node built from a QVariant.
class NodeBuilder
{
public:
    explicit NodeBuilder(const QVariant& value);
    ~NodeBuilder();
    NodeBuilder(const NodeBuilder&) = delete;
    NodeBuilder& operator=(const NodeBuilder&) = delete;

    mpv_node* node() { return &m_node; }

private:
    mpv_node m_node;
};

// Converts a node returned by libmpv; unknown formats give an invalid QVariant.
QVariant nodeToVariant(const mpv_node* node);

// Sends a command synchronously; returns the libmpv error code.
int commandNode(mpv_handle* mpv, const QVariantList& args, QVariant* result = nullptr);
// Sends a command asynchronously with the given reply id.
int commandAsync(mpv_handle* mpv, const QVariantList& args, quint64 replyId);
int setProperty(mpv_handle* mpv, const QString& name, const QVariant& value);
int setOption(mpv_handle* mpv, const QString& name, const QVariant& value);
// Reads a property as a node; `ok` tells whether the read succeeded.
QVariant getProperty(mpv_handle* mpv, const QString& name, bool* ok = nullptr);

} // namespace lmmpv

#endif // MPVNODE_H
