#ifndef AST_TXML_H
#define AST_TXML_H

#include "EqNodePool.h"
#include "EquantoGlobal.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>

#include <vector>

class AST_TXML_Tag;

// Flag bits of writeXml(); they belong to the call, not to the node.
enum {
    TXML_WRITE_COMPACT = 1,     // no indentation before end tags, no breaks inside childless elements
    TXML_WRITE_INDENT_ONE = 2,  // one blank per depth level instead of two
    TXML_WRITE_DECL_SLASH = 4,  // with TXML_WRITE_DECLARATION: close with "/>" instead of "?>"
    TXML_WRITE_DECLARATION = 8, // write elements as "<?name ...?>" without children
    // Set by the writer itself for content that holds text: no line breaks
    // or indentation are added there, so the text reads back unchanged.
    TXML_WRITE_INLINE = 0x100
};

// Flag bits of an element set by the reader.
enum {
    TXML_TAG_EMPTY = 4,  // written self-closing ("<a/>")
    TXML_TAG_PI = 8,     // processing instruction ("<?a ...?>")
    TXML_TAG_PI_EMPTY = 12
};

// Base of the library's XML tree: element, attribute and text nodes in
// ordered node lists. Every node lives on the heap and is owned by exactly one
// node list or element. The nodes and the lists' arrays take their memory
// from the node pool (EqNodePool.h); they are made with new and deleted with
// delete as any other object.
class EQUANTO_EXPORT AST_TXML_Node
{
public:
    EQ_POOLED_NODE_STORAGE

    enum Kind { KindNode = 0, KindAttribute = 1, KindValue = 2, KindTag = 3, KindCompound = 4 };

    typedef void (*ApplyFn)(AST_TXML_Node *node, void *data);
    typedef void (*VisitFn)(AST_TXML_Tag *tag, void *data, AST_TXML_Tag *parent);

    AST_TXML_Node();
    AST_TXML_Node(const AST_TXML_Node &) = delete;
    AST_TXML_Node &operator=(const AST_TXML_Node &) = delete;

    // A deep copy.
    virtual AST_TXML_Node *clone() const;
    // Normalises after edits.
    virtual void update();
    virtual ~AST_TXML_Node();
    // All text content under the node.
    virtual QString text() const;
    virtual void setDepth(int d);
    // Appends the node as XML text.
    virtual void writeXml(QString &out, int flags) const;
    // The first element in pre-order whose local name is name.
    virtual AST_TXML_Tag *findTag(const QString &name);
    // Appends every element whose local name is name; depth -1 is unlimited.
    virtual void collectTags(const QString &name, QVector<AST_TXML_Tag *> &out, int depth);
    // fn(node, data) for this node and all nodes under it; after != 0: post-order.
    virtual void apply(void *data, ApplyFn fn, int after);
    // fn(element, data, parent) for every element under a node list.
    virtual void visitTags(AST_TXML_Tag *parent, void *data, VisitFn fn, int after);

    // The whole node as text: setDepth(0), then writeXml into an empty string.
    QString toXml(int flags = 0);

    int kind;
    int line;
    int column;
    int depth;
    int startPosition;
    int endPosition;

protected:
    void copyBaseTo(AST_TXML_Node *copy) const;
};

// An ordered list of owned nodes.
class EQUANTO_EXPORT AST_TXML_Compound : public AST_TXML_Node
{
public:
    AST_TXML_Compound();
    ~AST_TXML_Compound() override;

    AST_TXML_Node *clone() const override;
    void update() override;
    QString text() const override;
    void setDepth(int d) override;
    void writeXml(QString &out, int flags) const override;
    AST_TXML_Tag *findTag(const QString &name) override;
    void collectTags(const QString &name, QVector<AST_TXML_Tag *> &out, int depth) override;
    void apply(void *data, ApplyFn fn, int after) override;
    void visitTags(AST_TXML_Tag *parent, void *data, VisitFn fn, int after) override;

    int count() const { return int(m_items.size()); }
    // Appends node (taking it over); the new entry's index.
    int addChild(AST_TXML_Node *node);
    // The entry at i, or null when i is out of range.
    AST_TXML_Node *item(int i) const;
    // Deletes the entry at i and closes the gap; nothing when i is out of range.
    void deleteChildAt(int i);
    // Empties the list without deleting its nodes (the caller has taken them).
    void detachChildren();
    // Takes the entry at i out of the list without deleting it; null when out of range.
    AST_TXML_Node *takeChildAt(int i);
    // Puts node at i (taking it over), moving the entries from i on; i past
    // the end appends. The new entry's index.
    int insertChild(int i, AST_TXML_Node *node);
    // Puts node (taken over) in place of the entry at i and hands the old
    // entry back to the caller; out of range: nothing changes and node is
    // handed back.
    AST_TXML_Node *replaceChildAt(int i, AST_TXML_Node *node);
    // Puts every entry of other in front of this list's entries. With empty
    // true they move here and other is left empty; with empty false this list
    // gets copies and other keeps its nodes.
    void moveItems(AST_TXML_Compound *other, bool empty);
    AST_TXML_Tag *findChildTag(const QString &name) const;
    class AST_TXML_Attribute *findAttribute(const QString &name) const;
    // name -> string value of every attribute entry; a later one wins.
    void getAttributeMap(QMap<QString, QString> &map) const;

private:
    std::vector<AST_TXML_Node *, EqNodePool::Allocator<AST_TXML_Node *>> m_items;
};

// A text node.
class EQUANTO_EXPORT AST_TXML_Value : public AST_TXML_Node
{
public:
    explicit AST_TXML_Value(const QString &text);

    AST_TXML_Node *clone() const override;
    // Collapses the white space of the text.
    void update() override;
    QString text() const override;
    void writeXml(QString &out, int flags) const override;

    QString value;
};

// An attribute: integer, real or text valued.
class EQUANTO_EXPORT AST_TXML_Attribute : public AST_TXML_Node
{
public:
    enum ValueKind { IntegerValue = 1, RealValue = 2, TextValue = 3 };

    AST_TXML_Attribute(const QString &name, const QString &text);
    AST_TXML_Attribute(const QString &name, int value);
    AST_TXML_Attribute(const QString &name, double value);

    AST_TXML_Node *clone() const override;
    void writeXml(QString &out, int flags) const override;

    // The value as text (fills textValue for number kinds).
    QString getStringValue();
    // 0 and kind real on success; -1 (nothing changed) otherwise.
    int toReal();
    // 0 for an integer; -2 for a real (truncated); -1 for no number.
    int toInteger();

    QString name;
    int valueKind;
    int intValue;
    double realValue;
    QString textValue;
};

// An element.
class EQUANTO_EXPORT AST_TXML_Tag : public AST_TXML_Node
{
public:
    // Takes over both lists (either may be null).
    AST_TXML_Tag(const QString &name, AST_TXML_Compound *attributes, AST_TXML_Compound *children, int flags);
    // An element with one child node wrapped in a new list. With alwaysList the
    // list is made even for a null child; otherwise a null child gives none.
    static AST_TXML_Tag *withChild(const QString &name, AST_TXML_Compound *attributes, AST_TXML_Node *child,
                                   int flags, bool alwaysList = false);
    ~AST_TXML_Tag() override;

    AST_TXML_Node *clone() const override;
    void update() override;
    QString text() const override;
    void setDepth(int d) override;
    void writeXml(QString &out, int flags) const override;
    AST_TXML_Tag *findTag(const QString &name) override;
    void collectTags(const QString &name, QVector<AST_TXML_Tag *> &out, int depth) override;
    void apply(void *data, ApplyFn fn, int after) override;
    void visitTags(AST_TXML_Tag *parent, void *data, VisitFn fn, int after) override;

    void setQualifiedName(const QString &name);
    // prefix ":" local name, or the local name alone.
    QString qualifiedName() const;
    // Recomputes tagText (the direct text children) and hasElementChildren.
    QString getText();
    void getChildTags(QVector<AST_TXML_Tag *> &out) const;
    AST_TXML_Attribute *getAttribute(const QString &name) const;
    void deleteChildAt(int i);
    AST_TXML_Compound *deleteTextChildren();
    // Wraps every text child in a new element of the given name. Each wrapper
    // gets its own copy of attributes, which stays the caller's.
    void wrapTextChildren(const QString &name, const AST_TXML_Compound *attributes);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    AST_TXML_Compound *attributes;
    AST_TXML_Compound *children;
    QString prefix;
    QString localName;
    QString tagText;
    quint32 flags;
    int hasElementChildren;

private:
    QColor m_color;
};

// text without leading and trailing white space, inner runs as one blank.
EQUANTO_EXPORT QString collapseWhiteSpace(const QString &text);

// Escaping used by the writer: attribute values get &, <, > and the double
// quote escaped; text keeps its references and only "<" and an "&" that starts
// no reference are escaped.
EQUANTO_EXPORT QString escapeXmlAttributeValue(const QString &value);
EQUANTO_EXPORT QString escapeXmlText(const QString &text);

#endif // AST_TXML_H
