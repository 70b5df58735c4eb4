/*
 * Implements the tree of an XML document: building, editing, searching, copying and writing it
 * back as text. A tag owns one compound of attributes and one of children, and a compound owns the
 * nodes in its list, so deleting the root frees the whole tree. Recursive calls pass from tag to
 * compound to item, and the base node supplies the defaults for leaves. Each tag caches its direct
 * text, so code that edits a child list itself must call getText or update afterwards. Depths must
 * be set before writing, because the indentation comes from them.
 */
#include "AST_TXML.h"
#include "LDigit.h"

#include <QtCore/QLocale>

#include <climits>
#include <cmath>

namespace {

// Depth 3 gives 6 blanks, or 3 with TXML_WRITE_INDENT_ONE. The root, and a node whose depth is
// still -1, get none.
QString indentOf(int depth, int flags)
{
    if (depth <= 0)
        return QString();
    return QString((flags & TXML_WRITE_INDENT_ONE) ? depth : depth * 2, QLatin1Char(' '));
}

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// The colon is accepted here but not by isNameStart, so a name may contain a colon but not begin
// with one.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char(':');
}

bool isHex(QChar c)
{
    const ushort u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Length of the character or entity reference at i ("&...;"), 0 when none starts there.
int referenceLength(const QString &s, int i)
{
    // Only the form is checked, not whether the entity is known. "&#x41;" gives 6 and "&foo;"
    // gives 5, while "&#;" and "&foo" give 0.
    const int n = s.size();
    int j = i + 1;
    if (j >= n)
        return 0;
    if (s.at(j) == QLatin1Char('#')) {
        ++j;
        const bool hex = j < n && (s.at(j) == QLatin1Char('x') || s.at(j) == QLatin1Char('X'));
        if (hex)
            ++j;
        const int first = j;
        while (j < n && (hex ? isHex(s.at(j)) : (s.at(j).unicode() >= '0' && s.at(j).unicode() <= '9')))
            ++j;
        // j == first means that no digit followed the "#" or "#x".
        if (j == first || j >= n || s.at(j) != QLatin1Char(';'))
            return 0;
        return j - i + 1;
    }
    if (!isNameStart(s.at(j)))
        return 0;
    ++j;
    while (j < n && isNameChar(s.at(j)))
        ++j;
    if (j >= n || s.at(j) != QLatin1Char(';'))
        return 0;
    return j - i + 1;
}

} // namespace

// Every ampersand is escaped here, even one that begins a reference: "&lt;" becomes "&amp;lt;".
// escapeXmlText differs in this.
QString escapeXmlAttributeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // Written as decimal references, so 0x1A becomes "&#26;".
        case 0:
        case 0x1A: out += QStringLiteral("&#%1;").arg(c.unicode()); break;
        default: out += c; break;
        }
    }
    return out;
}

// References already in the text are kept and only a loose ampersand is escaped: "a&b" becomes
// "a&amp;b", but "&alpha;" stays. Node text may therefore hold references in their written form.
QString escapeXmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c.unicode() == 0 || c.unicode() == 0x1A)
            out += QStringLiteral("&#%1;").arg(c.unicode()); // would end the text for a reader
        else if (c == QLatin1Char('&') && referenceLength(text, i) == 0)
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

// A blank is written only when the next visible character arrives, which drops trailing blanks;
// leading ones are dropped because the state is still 0. "  a \n b " becomes "a b".
QString collapseWhiteSpace(const QString &text)
{
    QString out;
    out.reserve(text.size());
    int state = 0; // 0 start, 1 in text, 2 after blanks
    for (QChar c : text) {
        if (c.isSpace()) {
            if (state != 0)
                state = 2;
            continue;
        }
        if (state == 2)
            out += QLatin1Char(' ');
        out += c;
        state = 1;
    }
    return out;
}

// --- AST_TXML_Node ----------------------------------------------------------

AST_TXML_Node::AST_TXML_Node()
    : kind(KindNode), line(-1), column(-1), depth(-1), startPosition(-1), endPosition(-1)
{
}

AST_TXML_Node::~AST_TXML_Node() = default;

// Called by each clone for the fields of the base class, so a copy keeps the source positions and
// depth of its original.
void AST_TXML_Node::copyBaseTo(AST_TXML_Node *copy) const
{
    copy->kind = kind;
    copy->line = line;
    copy->column = column;
    copy->depth = depth;
    copy->startPosition = startPosition;
    copy->endPosition = endPosition;
}

AST_TXML_Node *AST_TXML_Node::clone() const
{
    auto *copy = new AST_TXML_Node;
    copyBaseTo(copy);
    return copy;
}

void AST_TXML_Node::update() {}

QString AST_TXML_Node::text() const
{
    return QString();
}

void AST_TXML_Node::setDepth(int d)
{
    depth = d;
}

void AST_TXML_Node::writeXml(QString &, int) const {}

AST_TXML_Tag *AST_TXML_Node::findTag(const QString &)
{
    return nullptr;
}

void AST_TXML_Node::collectTags(const QString &, QVector<AST_TXML_Tag *> &, int) {}

// A leaf has nothing below it, so the order flag makes no difference and fn runs once.
void AST_TXML_Node::apply(void *data, ApplyFn fn, int)
{
    if (fn)
        fn(this, data);
}

void AST_TXML_Node::visitTags(AST_TXML_Tag *, void *, VisitFn, int) {}

// Renumbers depths from 0 at this node before writing, so calling it on a subtree changes the
// depths stored there until setDepth runs again from the real root.
QString AST_TXML_Node::toXml(int flags)
{
    setDepth(0);
    QString out;
    writeXml(out, flags);
    return out;
}

// --- AST_TXML_Compound -------------------------------------------------------

AST_TXML_Compound::AST_TXML_Compound()
{
    kind = KindCompound;
}

AST_TXML_Compound::~AST_TXML_Compound()
{
    for (AST_TXML_Node *n : m_items)
        delete n;
}

// Deep copy that the caller owns. Null entries are left out, so an index in the copy can differ
// from the one in the original.
AST_TXML_Node *AST_TXML_Compound::clone() const
{
    auto *copy = new AST_TXML_Compound;
    copyBaseTo(copy);
    for (AST_TXML_Node *n : m_items) {
        if (n)
            copy->m_items.push_back(n->clone());
    }
    return copy;
}

void AST_TXML_Compound::update()
{
    for (AST_TXML_Node *n : m_items) {
        if (n)
            n->update();
    }
}

QString AST_TXML_Compound::text() const
{
    QString out;
    for (AST_TXML_Node *n : m_items) {
        if (n)
            out += n->text();
    }
    return out;
}

// A compound adds no level of its own; the step to the next level is made by the tag that owns it.
void AST_TXML_Compound::setDepth(int d)
{
    depth = d;
    for (AST_TXML_Node *n : m_items) {
        if (n)
            n->setDepth(d);
    }
}

void AST_TXML_Compound::writeXml(QString &out, int flags) const
{
    for (AST_TXML_Node *n : m_items) {
        if (n)
            n->writeXml(out, flags);
    }
}

// Searches depth first in document order and returns the first match.
AST_TXML_Tag *AST_TXML_Compound::findTag(const QString &name)
{
    for (AST_TXML_Node *n : m_items) {
        if (!n)
            continue;
        if (AST_TXML_Tag *t = n->findTag(name))
            return t;
    }
    return nullptr;
}

// depthLeft counts compounds still to be entered, and -1 means no limit. Called on a tag with 1,
// it tests the tag and its direct child tags: their own compounds receive 0 and stop.
void AST_TXML_Compound::collectTags(const QString &name, QVector<AST_TXML_Tag *> &out, int depthLeft)
{
    if (depthLeft == 0)
        return;
    const int next = depthLeft == -1 ? -1 : depthLeft - 1;
    for (AST_TXML_Node *n : m_items) {
        if (n)
            n->collectTags(name, out, next);
    }
}

// after chooses whether fn sees a node before or after what lies below it. The list is being
// iterated during the calls, so fn must not add or remove items in it.
void AST_TXML_Compound::apply(void *data, ApplyFn fn, int after)
{
    if (!fn)
        return;
    if (!after)
        fn(this, data);
    for (AST_TXML_Node *n : m_items) {
        if (n)
            n->apply(data, fn, after);
    }
    if (after)
        fn(this, data);
}

// Skips everything but tags and passes parent on unchanged, so fn is given the enclosing tag and
// not the compound.
void AST_TXML_Compound::visitTags(AST_TXML_Tag *parent, void *data, VisitFn fn, int after)
{
    for (AST_TXML_Node *n : m_items) {
        if (n && n->kind == KindTag)
            n->visitTags(parent, data, fn, after);
    }
}

// The compound takes ownership of node and returns its index.
int AST_TXML_Compound::addChild(AST_TXML_Node *node)
{
    // The vector grows geometrically: appending n entries costs O(n).
    m_items.push_back(node);
    return int(m_items.size()) - 1;
}

// Null means either an index out of range or an empty entry.
AST_TXML_Node *AST_TXML_Compound::item(int i) const
{
    if (i < 0 || i >= int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(i)];
}

void AST_TXML_Compound::deleteChildAt(int i)
{
    if (i < 0 || i >= int(m_items.size()))
        return;
    delete m_items[std::size_t(i)];
    m_items.erase(m_items.begin() + i);
}

// Forgets the nodes without deleting them; another owner must already hold them, as in
// wrapTextChildren.
void AST_TXML_Compound::detachChildren()
{
    m_items.clear();
}

// Ownership passes to the caller, unlike deleteChildAt, which frees the node.
AST_TXML_Node *AST_TXML_Compound::takeChildAt(int i)
{
    if (i < 0 || i >= int(m_items.size()))
        return nullptr;
    AST_TXML_Node *n = m_items[std::size_t(i)];
    m_items.erase(m_items.begin() + i);
    return n;
}

// An index outside the list, -1 included, appends; the returned index tells where the node really
// went.
int AST_TXML_Compound::insertChild(int i, AST_TXML_Node *node)
{
    if (i < 0 || i >= int(m_items.size()))
        return addChild(node);
    m_items.insert(m_items.begin() + i, node);
    return i;
}

// The caller owns whatever comes back: the old child, or node itself when i is out of range and
// nothing was replaced.
AST_TXML_Node *AST_TXML_Compound::replaceChildAt(int i, AST_TXML_Node *node)
{
    if (i < 0 || i >= int(m_items.size()))
        return node;
    AST_TXML_Node *old = m_items[std::size_t(i)];
    m_items[std::size_t(i)] = node;
    return old;
}

// Puts the items of other in front of the own ones, in their order: x, y before a, b gives x, y,
// a, b. With empty set the nodes themselves move, otherwise clones are inserted.
void AST_TXML_Compound::moveItems(AST_TXML_Compound *other, bool empty)
{
    if (!other || other == this)
        return;
    std::vector<AST_TXML_Node *> front;
    front.reserve(other->m_items.size());
    for (AST_TXML_Node *n : other->m_items)
        front.push_back(empty || !n ? n : n->clone());
    m_items.insert(m_items.begin(), front.begin(), front.end());
    // Without this both compounds would own the same nodes and delete them twice.
    if (empty)
        other->m_items.clear();
}

// Looks at direct children only and compares the local name, so a prefix is ignored; findTag
// searches the whole subtree.
AST_TXML_Tag *AST_TXML_Compound::findChildTag(const QString &name) const
{
    for (AST_TXML_Node *n : m_items) {
        if (n && n->kind == KindTag) {
            auto *t = static_cast<AST_TXML_Tag *>(n);
            if (t->localName == name)
                return t;
        }
    }
    return nullptr;
}

AST_TXML_Attribute *AST_TXML_Compound::findAttribute(const QString &name) const
{
    for (AST_TXML_Node *n : m_items) {
        if (n && n->kind == KindAttribute) {
            auto *a = static_cast<AST_TXML_Attribute *>(n);
            if (a->name == name)
                return a;
        }
    }
    return nullptr;
}

// If a name occurs twice, the later value stays in the map, whereas findAttribute returns the
// first attribute.
void AST_TXML_Compound::getAttributeMap(QMap<QString, QString> &map) const
{
    map.clear();
    for (AST_TXML_Node *n : m_items) {
        if (n && n->kind == KindAttribute) {
            auto *a = static_cast<AST_TXML_Attribute *>(n);
            map.insert(a->name, a->getStringValue());
        }
    }
}

// --- AST_TXML_Value ----------------------------------------------------------

AST_TXML_Value::AST_TXML_Value(const QString &text)
    : value(text)
{
    kind = KindValue;
}

AST_TXML_Node *AST_TXML_Value::clone() const
{
    auto *copy = new AST_TXML_Value(value);
    copyBaseTo(copy);
    return copy;
}

void AST_TXML_Value::update()
{
    // Most texts are collapsed already ("x", "2"); they keep their shared
    // characters.
    bool collapsed = value.isEmpty() || (!value.front().isSpace() && !value.back().isSpace());
    // The ends are checked above; inside, a blank passes only if it is a plain space with no
    // further blank after it. "a b" passes, while "a  b" and a tab between letters do not.
    for (int i = 1; collapsed && i + 1 < value.size(); ++i) {
        const QChar c = value.at(i);
        collapsed = !c.isSpace() || (c == QLatin1Char(' ') && !value.at(i + 1).isSpace());
    }
    if (!collapsed)
        value = collapseWhiteSpace(value);
}

QString AST_TXML_Value::text() const
{
    return value;
}

void AST_TXML_Value::writeXml(QString &out, int) const
{
    out += escapeXmlText(value);
}

// --- AST_TXML_Attribute ------------------------------------------------------

AST_TXML_Attribute::AST_TXML_Attribute(const QString &n, const QString &text)
    : name(n), valueKind(TextValue), intValue(0), realValue(0.0), textValue(text)
{
    kind = KindAttribute;
}

AST_TXML_Attribute::AST_TXML_Attribute(const QString &n, int value)
    : name(n), valueKind(IntegerValue), intValue(value), realValue(0.0)
{
    kind = KindAttribute;
}

AST_TXML_Attribute::AST_TXML_Attribute(const QString &n, double value)
    : name(n), valueKind(RealValue), intValue(0), realValue(value)
{
    kind = KindAttribute;
}

AST_TXML_Node *AST_TXML_Attribute::clone() const
{
    // The constructor used here marks the value as text, so the real kind and the numbers must be
    // copied after it.
    auto *copy = new AST_TXML_Attribute(name, textValue);
    copyBaseTo(copy);
    copy->valueKind = valueKind;
    copy->intValue = intValue;
    copy->realValue = realValue;
    return copy;
}

// For a number the text is made afresh on each call. A real gets arg's default precision, so
// 0.123456789 gives "0.123457", whereas writeXml writes all the digits.
QString AST_TXML_Attribute::getStringValue()
{
    if (valueKind == IntegerValue)
        textValue = QString::number(intValue);
    else if (valueKind == RealValue)
        textValue = QStringLiteral("%1").arg(realValue);
    return textValue;
}

void AST_TXML_Attribute::writeXml(QString &out, int) const
{
    QString v;
    if (valueKind == IntegerValue) {
        v = QString::number(intValue);
    } else if (valueKind == RealValue) {
        // All the digits, and always recognisable as a real, so that the
        // value reads back as the same real.
        v = QString::number(realValue, 'g', QLocale::FloatingPointShortest);
        // 2.0 is formatted as "2" and becomes "2.0". A value with an exponent is left alone, and
        // so are infinity and NaN.
        if (std::isfinite(realValue) && !v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char('e')))
            v += QLatin1String(".0");
    } else {
        v = textValue;
    }

    // An attribute without a name is written as its bare value after a blank.
    if (name.isEmpty()) {
        out += QLatin1Char(' ') + v;
        return;
    }
    // Only text is quoted and escaped; an integer is written as in " n=3".
    if (valueKind == TextValue)
        out += QLatin1Char(' ') + name + QLatin1String("=\"") + escapeXmlAttributeValue(v) + QLatin1Char('"');
    else
        out += QStringLiteral(" %1=%2").arg(name, v);
}

// Returns 0 when the value is a real afterwards. On -1 the text could not be read and the
// attribute is unchanged.
int AST_TXML_Attribute::toReal()
{
    if (valueKind == IntegerValue) {
        realValue = intValue;
        valueKind = RealValue;
        return 0;
    }
    if (valueKind == RealValue)
        return 0;
    if (valueKind == TextValue) {
        double v = 0;
        if (textToReal(QStringRef(&textValue), &v) != 0)
            return -1;
        realValue = v;
        valueKind = RealValue;
        return 0;
    }
    return -1;
}

int AST_TXML_Attribute::toInteger()
{
    if (valueKind == IntegerValue)
        return 0;
    if (valueKind == RealValue) {
        // Cuts towards zero, so 3.9 gives 3 and -3.9 gives -3. The limits are tested before the
        // cast because converting a double outside the range of int is undefined.
        const double t = std::trunc(realValue);
        if (std::isnan(t))
            intValue = 0;
        else if (t >= double(INT_MAX))
            intValue = INT_MAX;
        else if (t <= double(INT_MIN))
            intValue = INT_MIN;
        else
            intValue = int(t);
        valueKind = IntegerValue;
        // Returned for each real, even a whole one such as 3.0.
        return -2;
    }
    if (valueKind == TextValue) {
        int v = 0;
        const int r = textToInteger(QStringRef(&textValue), &v);
        if (r == 0) {
            intValue = v;
            valueKind = IntegerValue;
            return 0;
        }
        // The number is stored but the attribute stays text, so getStringValue still returns the
        // original text.
        if (r == -2) {
            intValue = v;
            return -2;
        }
        return -1;
    }
    return -1;
}

// --- AST_TXML_Tag ------------------------------------------------------------

AST_TXML_Tag::AST_TXML_Tag(const QString &name, AST_TXML_Compound *attrs, AST_TXML_Compound *kids, int f)
    : attributes(attrs), children(kids), flags(quint32(f)), hasElementChildren(0), m_color(0, 0, 0, 255)
{
    // The tag takes ownership of attrs and kids. getText fills the cache from the children just
    // given.
    kind = KindTag;
    setQualifiedName(name);
    getText();
}

// An empty list and no list are written differently: with an empty list writeXml gives "<a/>",
// without one the form depends on TXML_TAG_EMPTY. alwaysList asks for the empty list.
AST_TXML_Tag *AST_TXML_Tag::withChild(const QString &name, AST_TXML_Compound *attrs, AST_TXML_Node *child,
                                      int f, bool alwaysList)
{
    AST_TXML_Compound *list = nullptr;
    if (child || alwaysList) {
        list = new AST_TXML_Compound;
        if (child)
            list->addChild(child);
    }
    return new AST_TXML_Tag(name, attrs, list, f);
}

AST_TXML_Tag::~AST_TXML_Tag()
{
    delete attributes;
    delete children;
}

AST_TXML_Node *AST_TXML_Tag::clone() const
{
    auto *a = attributes ? static_cast<AST_TXML_Compound *>(attributes->clone()) : nullptr;
    auto *c = children ? static_cast<AST_TXML_Compound *>(children->clone()) : nullptr;
    // Built with an empty name; prefix and local name are then copied as they are, without being
    // split again.
    auto *copy = new AST_TXML_Tag(QString(), a, c, int(flags));
    copyBaseTo(copy);
    copy->prefix = prefix;
    copy->localName = localName;
    copy->tagText = tagText;
    copy->hasElementChildren = hasElementChildren;
    return copy;
}

void AST_TXML_Tag::update()
{
    if (attributes)
        attributes->update();
    if (children)
        children->update();
    getText();
}

QString AST_TXML_Tag::text() const
{
    return children ? children->text() : QString();
}

// Attributes share the depth of the tag and children lie one deeper, which is what indents them.
void AST_TXML_Tag::setDepth(int d)
{
    depth = d;
    if (attributes)
        attributes->setDepth(d);
    if (children)
        children->setDepth(d + 1);
}

void AST_TXML_Tag::writeXml(QString &out, int f) const
{
    const bool inlined = (f & TXML_WRITE_INLINE) != 0;
    const bool compact = (f & TXML_WRITE_COMPACT) != 0;
    const QString qname = qualifiedName();
    const QString indent = inlined ? QString() : indentOf(depth, f);
    const QLatin1String eol(inlined ? "" : "\n");

    // Outside inline mode a tag starts on a line of its own, except at the very start of the
    // output.
    if (!inlined && !out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');

    // Declarations on request, and instructions as they were read.
    if ((f & TXML_WRITE_DECLARATION) || (flags & TXML_TAG_PI)) {
        // A declaration takes the closing slash from the caller's flags, an instruction from its
        // own TXML_TAG_EMPTY flag. This branch writes no children.
        const bool slash = (f & TXML_WRITE_DECLARATION) ? (f & TXML_WRITE_DECL_SLASH) != 0
                                                        : (flags & TXML_TAG_EMPTY) != 0;
        out += indent + QLatin1String("<?") + qname;
        if (attributes)
            attributes->writeXml(out, f);
        out += slash ? QLatin1String("/>") : QLatin1String("?>");
        out += eol;
        return;
    }

    // Without a child list there are three forms: "<a/>" for TXML_TAG_EMPTY, "<a></a>" inline, and
    // otherwise an end tag on a second line unless compact.
    if (!children) {
        out += indent + QLatin1Char('<') + qname;
        if (attributes)
            attributes->writeXml(out, f);
        if (flags & TXML_TAG_EMPTY) {
            out += QLatin1String("/>") + eol;
            return;
        }
        if (inlined) {
            out += QLatin1String("></") + qname + QLatin1Char('>');
            return;
        }
        out += compact ? QLatin1String(">") : QLatin1String(">\n");
        if (!compact)
            out += indent;
        out += QLatin1String("</") + qname + QLatin1String(">\n");
        return;
    }

    // Content with text is written as it stands: added blanks would become
    // part of the text when it is read again.
    bool hasText = false;
    for (int i = 0; i < children->count() && !hasText; ++i) {
        const AST_TXML_Node *n = children->item(i);
        hasText = n && n->kind == KindValue;
    }
    // One direct text child puts the whole content inline, and the flag travels down to all
    // descendants, so "<p>x<b>y</b></p>" gets no added blanks inside.
    const int childFlags = (hasText || inlined) ? (f | TXML_WRITE_INLINE) : f;

    // The children go into a string of their own, so that their length is known before the end tag
    // is laid out and empty content can be written as "<a/>".
    QString childText;
    children->writeXml(childText, childFlags);
    QString attrText;
    if (attributes)
        attributes->writeXml(attrText, f);
    // Approximate length of the element, compared with 60 below. An "mrow" without attributes
    // reaches it with 52 characters of content: 2 * 4 + 52.
    const int length = attrText.size() + 2 * qname.size() + childText.size();
    out += indent;
    out += QLatin1Char('<');
    out += qname;
    out += attrText;
    if (childText.isEmpty()) {
        out += QLatin1Char('/');
        out += (!inlined && !compact && length >= 60) ? QLatin1String(">\n") : QLatin1String(">");
        return;
    }
    out += QLatin1Char('>');
    out += childText;
    if (childFlags & TXML_WRITE_INLINE) {
        out += QLatin1String("</") + qname + QLatin1Char('>') + eol;
        return;
    }
    if (out.endsWith(QLatin1Char('\n')) && !compact)
        out += indent;
    if (!compact && length >= 60 && !childText.endsWith(QLatin1Char('\n')))
        out += QLatin1String("\n</") + qname + QLatin1String(">\n");
    else
        out += QLatin1String("</") + qname + QLatin1String(">\n");
}

// Tests the tag itself first, by local name, then its children; attributes are not searched.
AST_TXML_Tag *AST_TXML_Tag::findTag(const QString &name)
{
    if (localName == name)
        return this;
    return children ? children->findTag(name) : nullptr;
}

void AST_TXML_Tag::collectTags(const QString &name, QVector<AST_TXML_Tag *> &out, int depthLeft)
{
    if (localName == name)
        out.append(this);
    if (children)
        children->collectTags(name, out, depthLeft);
}

// fn also receives the attributes and both compounds, so it must check kind before casting.
void AST_TXML_Tag::apply(void *data, ApplyFn fn, int after)
{
    if (!fn)
        return;
    if (!after)
        fn(this, data);
    if (attributes)
        attributes->apply(data, fn, after);
    if (children)
        children->apply(data, fn, after);
    if (after)
        fn(this, data);
}

// Unlike apply, this reports tags only. The children get this tag as their parent, while the
// parent of the first tag is whatever the caller passed.
void AST_TXML_Tag::visitTags(AST_TXML_Tag *parent, void *data, VisitFn fn, int after)
{
    if (!fn)
        return;
    if (!after)
        fn(this, data, parent);
    if (children)
        children->visitTags(this, data, fn, after);
    if (after)
        fn(this, data, parent);
}

// Splits at the first colon: "m:mi" gives prefix "m" and local name "mi". A name without a colon
// leaves the prefix as it was.
void AST_TXML_Tag::setQualifiedName(const QString &name)
{
    const int colon = name.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        localName = name;
        return;
    }
    prefix = name.left(colon);
    localName = name.mid(colon + 1);
}

QString AST_TXML_Tag::qualifiedName() const
{
    return prefix.isEmpty() ? localName : prefix + QLatin1Char(':') + localName;
}

// Rebuilds the cache from direct children only. For "<p>a<b>c</b></p>" tagText is "a", whereas
// text() also descends and gives "ac".
QString AST_TXML_Tag::getText()
{
    hasElementChildren = 0;
    tagText.clear();
    if (children) {
        for (int i = 0; i < children->count(); ++i) {
            AST_TXML_Node *n = children->item(i);
            if (!n)
                continue;
            if (n->kind == KindValue)
                tagText += static_cast<AST_TXML_Value *>(n)->value;
            else if (n->kind == KindTag)
                hasElementChildren = 1;
        }
    }
    return tagText;
}

// out is emptied first, and the pointers put into it still belong to this tag.
void AST_TXML_Tag::getChildTags(QVector<AST_TXML_Tag *> &out) const
{
    out.clear();
    if (!children)
        return;
    for (int i = 0; i < children->count(); ++i) {
        AST_TXML_Node *n = children->item(i);
        if (n && n->kind == KindTag)
            out.append(static_cast<AST_TXML_Tag *>(n));
    }
}

AST_TXML_Attribute *AST_TXML_Tag::getAttribute(const QString &name) const
{
    return attributes ? attributes->findAttribute(name) : nullptr;
}

// Refreshes the cached text, which deleting through the children compound directly would not do.
void AST_TXML_Tag::deleteChildAt(int i)
{
    if (children)
        children->deleteChildAt(i);
    getText();
}

AST_TXML_Compound *AST_TXML_Tag::deleteTextChildren()
{
    if (!children)
        return nullptr;
    // Runs backwards so that a deletion does not shift the entries still to be checked.
    for (int i = children->count() - 1; i >= 0; --i) {
        AST_TXML_Node *n = children->item(i);
        if (n && n->kind == KindValue)
            children->deleteChildAt(i);
    }
    // The list still belongs to the tag.
    return children;
}

void AST_TXML_Tag::wrapTextChildren(const QString &name, const AST_TXML_Compound *attrs)
{
    if (!children)
        return;
    // Text nodes move into new tags and other nodes move over as they are, in order: x, <b/>, y
    // wrapped in "mtext" becomes <mtext>x</mtext><b/><mtext>y</mtext>.
    AST_TXML_Compound *rebuilt = new AST_TXML_Compound;
    bool any = false;
    for (int i = 0; i < children->count(); ++i) {
        AST_TXML_Node *n = children->item(i);
        if (!n)
            continue;
        any = true;
        if (n->kind == KindValue) {
            // Each wrapper needs its own copy, because a tag deletes its attributes; attrs stays
            // with the caller.
            auto *copy = attrs ? static_cast<AST_TXML_Compound *>(attrs->clone()) : nullptr;
            rebuilt->addChild(AST_TXML_Tag::withChild(name, copy, n, 0));
        } else {
            rebuilt->addChild(n);
        }
    }
    // The nodes now belong to rebuilt, so the old list must let go of them before it is deleted,
    // or they would be freed with it.
    children->detachChildren();
    delete children;
    children = rebuilt;
    if (any)
        hasElementChildren = 1;
    // No direct text is left, since each text node now sits inside a wrapper.
    tagText.clear();
}
