// Presentation skeletons for content MathML: rows, fences, numbers
// (rational, complex, in another base), scripts, tables and single tokens.
#include "MathMLContentTemplates.h"

#include "AST_TXML.h"

namespace {

// The default child list is built anew on each call, so no two elements share one. The attribute
// list stays null unless the caller hands one in; code that later adds attributes has to supply a
// list first.
AST_TXML_Tag *element(const QString &name, AST_TXML_Compound *children = new AST_TXML_Compound(),
                      AST_TXML_Compound *attributes = nullptr)
{
    return new AST_TXML_Tag(name, attributes, children, 0);
}

// An element holding one text node; value receives that node.
AST_TXML_Tag *textElement(const QString &name, const QString &text, AST_TXML_Value **value = nullptr)
{
    // The tree keeps the text node; value is a second pointer to it, through which a template can
    // change the text later without rebuilding the element. It is valid as long as the element
    // lives.
    auto *node = new AST_TXML_Value(text);
    if (value)
        *value = node;
    auto *children = new AST_TXML_Compound();
    children->addChild(node);
    return element(name, children);
}

// Empties entry index of list without deleting what it held.
void clearSlot(AST_TXML_Compound *list, int index)
{
    // The entry becomes null but stays in the list, so the places after it keep their index and
    // the place can be filled again. Clearing an already empty place changes nothing.
    if (list && index >= 0 && index < list->count())
        list->replaceChildAt(index, nullptr);
}

void setFlags(AST_TXML_Tag *tag, quint32 flags)
{
    // Assigns the whole word, so marks set earlier are lost. keepIfEmpty() uses an OR instead, to
    // keep the row mark its constructor set.
    tag->flags = flags;
}

} // namespace

// ---------------------------------------------------------------------------

MMLContent_TT_Root::MMLContent_TT_Root() = default;

MMLContent_TT_Root::~MMLContent_TT_Root()
{
    // Derived destructors must call their own release() before this runs: here the derived part is
    // already gone and a virtual call would reach the empty base version. Anything still hanging
    // in the skeleton at this point would be deleted with it.
    delete root;
}

void MMLContent_TT_Root::fill(AST_TXML_Compound *, AST_TXML_Compound *)
{
}

void MMLContent_TT_Root::release()
{
}

void MMLContent_TT_Root::setSlot(AST_TXML_Compound *list, int index, AST_TXML_Node *node)
{
    // A place has to exist before it can be filled, which is why the constructors add null
    // entries. An index past the end is ignored and does not extend the list.
    if (!list || index < 0 || index >= list->count())
        return;
    list->replaceChildAt(index, node);
}

// ---------------------------------------------------------------------------

MMLContent_TT_mrow::MMLContent_TT_mrow()
{
    root = element(QStringLiteral("mrow"));
    setFlags(root, CONTENT_TAG_KEEP_AS_ROW);
}

MMLContent_TT_mrow::~MMLContent_TT_mrow()
{
    release();
}

void MMLContent_TT_mrow::appendElements(AST_TXML_Compound *list)
{
    if (!list)
        return;
    // The elements then stand in two lists at once, their source and this row, until release()
    // detaches them here. A second call appends behind the first one's elements.
    for (int i = 0; i < list->count(); ++i) {
        AST_TXML_Node *n = list->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            root->children->addChild(n);
    }
}

void MMLContent_TT_mrow::appendElement(AST_TXML_Tag *e)
{
    if (e)
        root->children->addChild(e);
}

void MMLContent_TT_mrow::keepIfEmpty()
{
    root->flags |= CONTENT_TAG_READ_WHEN_EMPTY;
}

void MMLContent_TT_mrow::release()
{
    // Everything in the row is borrowed.
    if (root && root->children)
        root->children->detachChildren();
}

// ---------------------------------------------------------------------------

MMLContent_TT_mfenced::MMLContent_TT_mfenced()
{
    root = element(QStringLiteral("mfenced"));
    // The null entry makes the child count 1, so that setSlot accepts index 0.
    root->children->addChild(nullptr);
}

MMLContent_TT_mfenced::~MMLContent_TT_mfenced()
{
    release();
}

void MMLContent_TT_mfenced::setChild(AST_TXML_Tag *e)
{
    if (e)
        setSlot(root->children, 0, e);
}

void MMLContent_TT_mfenced::release()
{
    if (root)
        clearSlot(root->children, 0);
}

// ---------------------------------------------------------------------------

MMLContent_TT_mfenced_tuned::MMLContent_TT_mfenced_tuned()
{
    // The three attributes are created empty up front because setFences() uses the result of
    // getAttribute without a null check. A name changed here must be changed there too.
    auto *attributes = new AST_TXML_Compound();
    // "separators" is the attribute the fence reader honours.
    for (const char *name : {"open", "close", "separators"})
        attributes->addChild(new AST_TXML_Attribute(QLatin1String(name), QString()));
    root = element(QStringLiteral("mfenced"), new AST_TXML_Compound(), attributes);
}

MMLContent_TT_mfenced_tuned::~MMLContent_TT_mfenced_tuned()
{
    release();
}

void MMLContent_TT_mfenced_tuned::setFences(const QString &open, const QString &close, const QString &separators)
{
    root->getAttribute(QStringLiteral("open"))->textValue = open;
    root->getAttribute(QStringLiteral("close"))->textValue = close;
    root->getAttribute(QStringLiteral("separators"))->textValue = separators;
}

void MMLContent_TT_mfenced_tuned::appendElement(AST_TXML_Tag *e)
{
    if (e)
        root->children->addChild(e);
}

void MMLContent_TT_mfenced_tuned::release()
{
    if (root && root->children)
        root->children->detachChildren();
}

// ---------------------------------------------------------------------------

MMLContent_TT_ciRational::MMLContent_TT_ciRational()
{
    root = element(QStringLiteral("mfrac"));
    root->children->addChild(nullptr);
    root->children->addChild(nullptr);
}

MMLContent_TT_ciRational::~MMLContent_TT_ciRational()
{
    release();
}

void MMLContent_TT_ciRational::fill(AST_TXML_Compound *first, AST_TXML_Compound *second)
{
    // A null first list still hangs an empty row as numerator, while a null second list leaves the
    // denominator place null. Filling again without release() in between would add to the rows'
    // earlier content.
    if (!root || !root->children || root->children->count() == 0)
        return;
    m_first.appendElements(first);
    setSlot(root->children, 0, m_first.root);
    if (!second)
        return;
    m_second.appendElements(second);
    setSlot(root->children, 1, m_second.root);
}

void MMLContent_TT_ciRational::release()
{
    // Two levels are undone: the rows give back their borrowed elements, then the rows themselves
    // leave the fraction. The rows belong to the member templates, which delete them, so leaving
    // them in the places would free them twice.
    m_first.release();
    m_second.release();
    if (root) {
        clearSlot(root->children, 0);
        clearSlot(root->children, 1);
    }
}

// ---------------------------------------------------------------------------

MMLContent_TT_ciComplexCartesian::MMLContent_TT_ciComplexCartesian()
    : m_plus(textElement(QStringLiteral("mo"), QStringLiteral("+")))
{
    // The five entries are: 0 the first part, 1 the plus sign, 2 the imaginary unit, 3 the
    // invisible times, 4 the second part. Entries 2 and 3 are permanent; fill() and release()
    // address the others by these numbers, so the order here must match them.
    root = element(QStringLiteral("mrow"));
    setFlags(root, CONTENT_TAG_KEEP_AS_ROW);
    root->children->addChild(nullptr);
    root->children->addChild(nullptr);
    root->children->addChild(textElement(QStringLiteral("mi"), QStringLiteral("&ImaginaryI;")));
    root->children->addChild(textElement(QStringLiteral("mo"), QStringLiteral("&InvisibleTimes;")));
    root->children->addChild(nullptr);
}

MMLContent_TT_ciComplexCartesian::~MMLContent_TT_ciComplexCartesian()
{
    release();
}

void MMLContent_TT_ciComplexCartesian::fill(AST_TXML_Compound *first, AST_TXML_Compound *second)
{
    if (!root || !root->children || root->children->count() == 0)
        return;
    // The plus sign goes in together with the first part. With parts 3 and 4 the row reads 3 + i
    // 4; with no first list places 0 and 1 stay null and it reads i 4, without a leading plus.
    if (first) {
        m_first.appendElements(first);
        setSlot(root->children, 0, m_first.root);
        setSlot(root->children, 1, m_plus.get());
    }
    if (second)
        m_second.appendElements(second);
    setSlot(root->children, 4, m_second.root);
}

void MMLContent_TT_ciComplexCartesian::release()
{
    m_first.release();
    m_second.release();
    if (root) {
        clearSlot(root->children, 0);
        // The plus sign belongs to m_plus, so it too must leave the tree before the root is
        // deleted.
        clearSlot(root->children, 1);
        clearSlot(root->children, 4);
    }
}

// ---------------------------------------------------------------------------

MMLContent_TT_ciComplexPolar::MMLContent_TT_ciComplexPolar()
    : m_times(textElement(QStringLiteral("mo"), QStringLiteral("&InvisibleTimes;")))
{
    // This list ends up inside the exponent's row, which owns it from then on. The kept pointer
    // lets fill() and release() reach the angle's place directly, and it is valid until the root
    // is deleted.
    m_exponent = new AST_TXML_Compound();
    m_exponent->addChild(textElement(QStringLiteral("mi"), QStringLiteral("&ImaginaryI;")));
    m_exponent->addChild(textElement(QStringLiteral("mo"), QStringLiteral("&InvisibleTimes;")));
    m_exponent->addChild(nullptr);
    auto *power = new AST_TXML_Compound();
    power->addChild(textElement(QStringLiteral("mi"), QStringLiteral("&ExponentialE;")));
    power->addChild(element(QStringLiteral("mrow"), m_exponent));
    root = element(QStringLiteral("mrow"));
    setFlags(root, CONTENT_TAG_KEEP_AS_ROW);
    root->children->addChild(nullptr);
    root->children->addChild(nullptr);
    root->children->addChild(element(QStringLiteral("msup"), power));
}

MMLContent_TT_ciComplexPolar::~MMLContent_TT_ciComplexPolar()
{
    release();
}

void MMLContent_TT_ciComplexPolar::fill(AST_TXML_Compound *first, AST_TXML_Compound *second)
{
    if (!root || !root->children || root->children->count() == 0)
        return;
    // Without a first list neither the magnitude nor the invisible times is hung in, which leaves
    // the bare power of e.
    if (first) {
        m_first.appendElements(first);
        setSlot(root->children, 0, m_first.root);
        setSlot(root->children, 1, m_times.get());
    }
    if (second)
        m_second.appendElements(second);
    // Index 2 counts within the exponent's row, behind the imaginary unit and the invisible times.
    // In the root's own list the same index is the msup.
    setSlot(m_exponent, 2, m_second.root);
}

void MMLContent_TT_ciComplexPolar::release()
{
    m_first.release();
    m_second.release();
    if (root) {
        clearSlot(root->children, 0);
        clearSlot(root->children, 1);
    }
    clearSlot(m_exponent, 2);
}

// ---------------------------------------------------------------------------

MMLContent_TT_cnBase::MMLContent_TT_cnBase()
{
    root = element(QStringLiteral("msub"));
    root->children->addChild(nullptr);
    root->children->addChild(textElement(QStringLiteral("mn"), QString(), &m_base));
}

MMLContent_TT_cnBase::~MMLContent_TT_cnBase()
{
    release();
}

void MMLContent_TT_cnBase::setBase(const QString &base)
{
    // The text node is part of the skeleton, so the base text outlives release() and stays until
    // the next call.
    m_base->value = base;
}

void MMLContent_TT_cnBase::setNumber(AST_TXML_Tag *e)
{
    // For 101 in base 2 the tree becomes an msub whose first child is the fence around 101 and
    // whose second is the mn with 2. The fence belongs to m_fenced, so release() has to take it
    // out of the msub as well as empty it.
    m_fenced.setChild(e);
    setSlot(root->children, 0, m_fenced.root);
}

void MMLContent_TT_cnBase::release()
{
    m_fenced.release();
    if (root)
        clearSlot(root->children, 0);
}

// ---------------------------------------------------------------------------

MMLContent_TT_MSup::MMLContent_TT_MSup(const QString &elementName)
{
    // Both children are the template's own, so nothing is borrowed and the base class's empty
    // release() is enough.
    root = element(elementName);
    root->children->addChild(textElement(QStringLiteral("mi"), QString(), &m_baseText));
    root->children->addChild(textElement(QStringLiteral("mn"), QString(), &m_scriptText));
}

void MMLContent_TT_MSup::setBaseText(const QString &text)
{
    m_baseText->value = text;
}

void MMLContent_TT_MSup::setScriptText(const QString &text)
{
    m_scriptText->value = text;
}

MMLContent_TT_MSupSub::MMLContent_TT_MSupSub(const QString &elementName)
{
    root = element(elementName);
    root->children->addChild(element(QStringLiteral("mrow")));
    root->children->addChild(element(QStringLiteral("mrow")));
}

// ---------------------------------------------------------------------------

MMLContent_TT_Vector::MMLContent_TT_Vector(const QStringList &attributes)
{
    AST_TXML_Compound *list = nullptr;
    // A list of odd length is dropped whole: three texts give no attributes at all, not one pair
    // and a remainder.
    if (!attributes.isEmpty() && attributes.size() % 2 == 0) {
        list = new AST_TXML_Compound();
        for (int i = 0; i + 1 < attributes.size(); i += 2)
            list->addChild(new AST_TXML_Attribute(attributes.at(i), attributes.at(i + 1)));
    }
    root = element(QStringLiteral("mtable"), new AST_TXML_Compound(), list);
}

MMLContent_TT_Vector::~MMLContent_TT_Vector()
{
    release();
}

// The order matters: contents are detached first, since deleting a row would take them along, and
// m_cells is cleared because its pointers refer to lists that go with the rows. Lists obtained
// from cells() therefore expire at the next fillRows(), makeRows() or release(), and elements a
// caller hung into them are detached, not deleted.
void MMLContent_TT_Vector::dropRows()
{
    // The rows are the template's own; their cells' contents are borrowed.
    for (AST_TXML_Compound *cell : m_cells)
        cell->detachChildren();
    m_cells.clear();
    while (root->children->count() > 0)
        root->children->deleteChildAt(root->children->count() - 1);
}

void MMLContent_TT_Vector::fillRows(const QVector<AST_TXML_Tag *> &elements, bool matrix)
{
    dropRows();
    for (AST_TXML_Tag *e : elements) {
        if (!e)
            continue;
        auto *row = element(QStringLiteral("mtr"));
        if (matrix) {
            // The element itself is not hung in, just its child elements. Two elements with three
            // children each give two rows and six entries in m_cells, the second row starting at
            // entry 3. An element without child elements gives a row without cells.
            QVector<AST_TXML_Tag *> items;
            e->getChildTags(items);
            for (AST_TXML_Tag *item : items) {
                auto *cell = element(QStringLiteral("mtd"));
                cell->children->addChild(item);
                m_cells.append(cell->children);
                row->children->addChild(cell);
            }
        } else {
            auto *cell = element(QStringLiteral("mtd"));
            cell->children->addChild(e);
            m_cells.append(cell->children);
            row->children->addChild(cell);
        }
        root->children->addChild(row);
    }
}

void MMLContent_TT_Vector::makeRows(int count)
{
    dropRows();
    for (int i = 0; i < count; ++i) {
        auto *row = element(QStringLiteral("mtr"));
        // Row i has its cells at entries 2i and 2i + 1 of m_cells; with count 3, row 1 is at
        // entries 2 and 3. A count of zero or less leaves the table empty.
        for (int k = 0; k < 2; ++k) {
            auto *cell = element(QStringLiteral("mtd"));
            m_cells.append(cell->children);
            row->children->addChild(cell);
        }
        root->children->addChild(row);
    }
}

void MMLContent_TT_Vector::release()
{
    if (root)
        dropRows();
}

// ---------------------------------------------------------------------------

MMLContent_TT_Token::MMLContent_TT_Token()
{
    root = textElement(QString(), QString(), &m_text);
    // textElement() leaves the attributes null, but set() and reset() use the list unchecked, so
    // it must exist from the start.
    root->attributes = new AST_TXML_Compound();
}

void MMLContent_TT_Token::set(const QString &elementName, const QString &text, const QStringList &attributes)
{
    // Name and text are overwritten, but attributes are appended to those already there. Call
    // reset() between two uses, or the earlier token's attributes carry over.
    root->localName = elementName;
    m_text->value = text;
    if (attributes.size() >= 2 && attributes.size() % 2 == 0) {
        for (int i = 0; i + 1 < attributes.size(); i += 2)
            root->attributes->addChild(new AST_TXML_Attribute(attributes.at(i), attributes.at(i + 1)));
    }
}

void MMLContent_TT_Token::reset()
{
    root->localName.clear();
    m_text->value.clear();
    while (root->attributes->count() > 0)
        root->attributes->deleteChildAt(root->attributes->count() - 1);
}

MMLContent_TT_Token &sharedTokenTemplate()
{
    // Callers all get the same object, so a token must be read before the next set() or reset()
    // changes it.
    static MMLContent_TT_Token token;
    return token;
}

QString makeSetPropertyCommand(int node, int value, const QString &name, const QString &type)
{
    // The value comes second in the parameters but last in the text: node 7, value 3, name n and
    // type t give node 7, name n, type t, value 3. Name and type are filled in by one call, so a
    // place marker inside the name is not replaced by the type.
    return QStringLiteral("<apply><set-property node='%1' name='%2' type='%3' value='%4' /></apply>")
        .arg(node)
        .arg(name, type)
        .arg(value);
}
