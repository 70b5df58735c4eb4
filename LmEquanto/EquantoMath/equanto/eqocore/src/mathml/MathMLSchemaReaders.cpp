// The schema readers of presentation MathML: mstyle with the attributes it
// hands down, fractions, enclosures, fences, multiscripts, the recognised
// arrows, accents, bars and braces over and under a base, and tables with
// their alignments, frame and rule lines.
#include "MathMLReader.h"
#include "MathMLReaderInternal.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "EqEntityQueries.h"
#include "EqGlobals.h"
#include "EqOperatorDictionary.h"
#include "FBtnModel.h"
#include "MathMLDictionary.h"
#include "MathMLLengths.h"
#include "MathMLText.h"

#include <algorithm>
#include <limits>
#include <memory>

using namespace MathMLReading;

namespace {

// The element children of an element, in order.
QVector<AST_TXML_Tag *> elementChildren(const AST_TXML_Tag *element)
{
    QVector<AST_TXML_Tag *> out;
    // A null element gives an empty list, so callers can test the size without a null check of
    // their own.
    if (element)
        element->getChildTags(out);
    return out;
}

// The text an element holds directly, entity references as written.
QString ownText(AST_TXML_Tag *element)
{
    return element ? element->getText() : QString();
}

// Whether a text stands for the same (known) character as one of the names.
bool isCharacter(const QString &text, std::initializer_list<const char *> names)
{
    // Both texts are compared through their character codes, so a reference and the character it
    // names match. Code 0 means the text has no known code; without the early return, an unknown
    // text would match an unknown name, since 0 equals 0.
    const quint16 code = entityCharCode(text);
    if (code == 0)
        return false;
    for (const char *n : names) {
        if (entityCharCode(QLatin1String(n)) == code)
            return true;
    }
    return false;
}

bool isEntityText(const QString &text)
{
    // A cheap test that callers use before the character lookups: a base such as "x" does not
    // start with an ampersand, so the arrow comparisons are skipped for it.
    return text.startsWith(QLatin1Char('&'));
}

// An element of two element children whose name is name.
bool isPairElement(AST_TXML_Tag *element, const char *name)
{
    // Only element children are counted here, so text between the two does not spoil the match.
    return element && element->localName == QLatin1String(name) && elementChildren(element).size() == 2;
}

// Borrows existing elements into a temporary element for one reading and
// gives them back (without deleting them) when it goes, on every path.
class BorrowedElement
{
public:
    BorrowedElement(const QString &name, quint32 flags)
        : m_tag(new AST_TXML_Tag(name, nullptr, new AST_TXML_Compound(), int(flags)))
    {
        // The constructor takes the flags as an int, and TAG_KEEP_AS_ROW (0x80000000) is beyond
        // the largest positive int. The assignment sets the unsigned value itself, whatever the
        // conversion made of the argument.
        m_tag->flags = flags;
    }
    // Borrowed nodes sit in two child lists at once, their real parent's and this one's. They must
    // leave this list before the tag is deleted, or the real parent would be left with deleted
    // children.
    ~BorrowedElement()
    {
        AST_TXML_Compound *list = m_tag->children;
        // The walk runs from the end, because taking a child out shifts the ones after it and
        // would make a forward walk skip entries. Nodes that were added with own() stay in the
        // list and go with the tag.
        for (int i = list ? list->count() - 1 : -1; i >= 0; --i) {
            if (m_borrowed.contains(list->item(i)))
                list->takeChildAt(i);
        }
        delete m_tag;
    }
    // Copying is ruled out because two objects would hold the same tag and both would delete it.
    BorrowedElement(const BorrowedElement &) = delete;
    BorrowedElement &operator=(const BorrowedElement &) = delete;

    // The node stays the property of its real parent, which must outlive this object. The node is
    // noted in m_borrowed before it is added, and that note is what tells the destructor to hand
    // it back.
    void borrow(AST_TXML_Node *node)
    {
        m_borrowed.append(node);
        m_tag->children->addChild(node);
    }
    // An element the temporary element owns.
    void own(AST_TXML_Node *node) { m_tag->children->addChild(node); }
    // The tag still belongs to this object. A caller that puts it into another child list has to
    // take it out again before that list is deleted, as readMfencedElement does.
    AST_TXML_Tag *tag() const { return m_tag; }

private:
    AST_TXML_Tag *m_tag;
    QVector<AST_TXML_Node *> m_borrowed;
};

// An element holding one text.
AST_TXML_Tag *textElement(const QString &name, const QString &text, const QString &attribute = QString())
{
    // The attribute list stays null unless an attribute name is given; the attribute then gets the
    // value "true", as in fence="true" or separator="true". The caller takes ownership of the
    // element returned.
    AST_TXML_Compound *attributes = nullptr;
    if (!attribute.isEmpty()) {
        attributes = new AST_TXML_Compound();
        attributes->addChild(new AST_TXML_Attribute(attribute, QStringLiteral("true")));
    }
    auto *children = new AST_TXML_Compound();
    children->addChild(new AST_TXML_Value(text));
    return new AST_TXML_Tag(name, attributes, children, 0);
}

// Builds a recognised template from the slot contents, copying the element's
// other attributes; null when the template is missing (then nothing is
// appended: the caller falls back to the plain element).
CFormulaNode *readRecognisedTemplate(CParentNode *parent, const QString &templateName,
                                     const QVector<AST_TXML_Tag *> &parts, AST_TXML_Tag *element)
{
    // Callers pass an empty name when they recognised nothing, so they can call this without a
    // test. The button is looked up before anything is read, so a missing template leaves parent
    // untouched and the plain reading can follow.
    if (templateName.isEmpty() || !formulaButtonForId(templateName))
        return nullptr;
    // The slot contents become the children of a nameless temporary element, because
    // readByTemplateName fills the slots from an element's children in order. The order of parts
    // is therefore the order of the template's slots.
    BorrowedElement temporary(QString(), 0);
    for (AST_TXML_Tag *slot : parts)
        temporary.borrow(slot);
    CFormulaNode *node = readByTemplateName(parent, templateName, temporary.tag());
    if (node)
        copyElementAttributes(node, element);
    return node;
}

// The fallback of the over and under readers: the element goes to the template of its own name
// with all its children, the base and the scripts, and its other attributes are copied to the
// node.
CNode *readPlain(CParentNode *parent, AST_TXML_Tag *element)
{
    CFormulaNode *node = readByElementTemplate(parent, element);
    if (node)
        copyElementAttributes(node, element);
    return node;
}

// Whether the over or under script marks an accent: the mover's or munder's
// own "accent" attribute is "true", or the script's operator record is an
// accent or stretchy.
bool isAccentScript(AST_TXML_Tag *element, AST_TXML_Tag *script, const QString &scriptText)
{
    // Only the value "true" settles the question here. With any other value, or without the
    // attribute, the script's operator properties decide.
    AST_TXML_Attribute *own = element->getAttribute(QStringLiteral("accent"));
    if (own && own->getStringValue() == QLatin1String("true"))
        return true;
    // The record is filled in two steps: first from the operator dictionary's entry for the text,
    // if there is one, then from the script element itself. The order matters, since the script's
    // own attributes are read on top of the dictionary's properties.
    MathMLAttributes record(QStringLiteral("mo"), scriptText);
    SymbolRecord entry;
    if (operatorRecordFor(scriptText, entry))
        record.applyOperatorRecord(entry);
    record.readFromTag(script, scriptText);
    return (record.flags & (MathMLAttributes::Accent | MathMLAttributes::Stretchy)) != 0;
}

// The doubled bar: the base is the same kind of element holding a base and
// the same bar; its base goes into the slot.
AST_TXML_Tag *doubledBarBase(AST_TXML_Tag *base, const char *name)
{
    if (!isPairElement(base, name))
        return nullptr;
    // Example: for a mover over "x" with the bar, set as the base of another mover with a bar,
    // this returns the element of "x". The caller then fills one double bar template instead of
    // nesting two single ones.
    const QVector<AST_TXML_Tag *> inner = elementChildren(base);
    // The spelled comparisons need no character code; isCharacter then also accepts other
    // spellings of the same character, but only when the text has a known code.
    const QString text = ownText(inner.at(1));
    if (text == QLatin1String("&macr;") || text == QLatin1String("&UnderBar;") || isCharacter(text, {"&macr;"}))
        return inner.at(0);
    return nullptr;
}

// Reads the element's attributes into a fresh record, drops the names listed in removed and copies
// what is left to the node. The callers list the attributes whose values they keep in fields of
// the node, so that the same value is not held twice.
void copyRecordAttributes(CNode *node, AST_TXML_Tag *element, std::initializer_list<const char *> removed)
{
    // Without attributes on the element, the node's list is emptied rather than left alone, so
    // nothing that came with the template stays in it.
    if (!element->attributes || element->attributes->count() == 0) {
        node->attributes.otherAttributes.clear();
        return;
    }
    MathMLAttributes record(element->localName, QString());
    record.readFromTag(element, QString());
    for (const char *name : removed)
        record.removeOtherAttribute(QLatin1String(name));
    node->attributes.copyOtherAttributes(record);
}

} // namespace

// ---------------------------------------------------------------------------
// mstyle

const QStringList &mstyleExcludedAttributes()
{
    static const QStringList names = {
        QStringLiteral("scriptlevel"),          QStringLiteral("displaystyle"),
        QStringLiteral("scriptsizemultiplier"), QStringLiteral("scriptminsize"),
        QStringLiteral("background"),           QStringLiteral("veryverythinmathspace"),
        QStringLiteral("verythinmathspace"),    QStringLiteral("thinmathspace"),
        QStringLiteral("mediummathspace"),      QStringLiteral("thickmathspace"),
        QStringLiteral("verythickmathspace"),   QStringLiteral("veryverythickmathspace")};
    return names;
}

// Walks element and all elements below it and gives each one its own clones of the accepted
// attributes; list itself is not changed. An attribute that an element already carries is kept as
// it is.
void pushStyleAttributes(AST_TXML_Tag *element, const AST_TXML_Compound *list, const QStringList &excluded)
{
    if (!element || !list)
        return;
    const MathMLDictionary &dictionary = MathMLDictionary::instance();
    // A walk with its own stack: the subtree may be deep.
    QVector<AST_TXML_Tag *> pending{element};
    while (!pending.isEmpty()) {
        AST_TXML_Tag *tag = pending.takeLast();
        // The list is created up front, since the clones are added to it directly. An element that
        // accepts nothing is left with an empty list, which is why readers test the count as well
        // as the pointer.
        if (!tag->attributes)
            tag->attributes = new AST_TXML_Compound();
        for (int i = 0; i < list->count(); ++i) {
            AST_TXML_Node *n = list->item(i);
            if (!n || n->kind != AST_TXML_Node::KindAttribute)
                continue;
            const QString &name = static_cast<AST_TXML_Attribute *>(n)->name;
            // All four tests have to let the name through: it is not excluded, not present,
            // allowed for this element by the dictionary, and not present under its other
            // spelling. Without the last one, an element could end up with two spellings of one
            // setting.
            if (excluded.contains(name) || tag->getAttribute(name)
                || !dictionary.isAllowedAttribute(tag->localName, name) || hasAliasAttribute(tag, name))
                continue;
            tag->attributes->addChild(n->clone());
        }
        const QVector<AST_TXML_Tag *> children = elementChildren(tag);
        // Children are pushed in reverse because the stack is emptied from its end; the elements
        // are thus visited in document order.
        for (int i = children.size() - 1; i >= 0; --i)
            pending.append(children.at(i));
    }
}

CNode *readMstyleElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element || !element->children)
        return nullptr;
    // The attributes have to be handed down before the children are read below, because the
    // readers take them from the child elements themselves. The mstyle element is not given to the
    // walk, only its children are.
    if (element->attributes && element->attributes->count() > 0) {
        for (AST_TXML_Tag *child : elementChildren(element))
            pushStyleAttributes(child, element->attributes, mstyleExcludedAttributes());
    }
    // A style around a single mspace makes no row node. The count covers all children, so this
    // applies only when the mspace is the one node inside.
    if (element->children->count() == 1) {
        AST_TXML_Node *only = element->children->item(0);
        if (only && only->kind == AST_TXML_Node::KindTag
            && static_cast<AST_TXML_Tag *>(only)->localName == QLatin1String("mspace")) {
            auto *space = static_cast<AST_TXML_Tag *>(only);
            // "background" is among the excluded names, so the step above did not hand it down. It
            // is copied here because no mstyle row will exist to carry it; a background of the
            // space's own wins.
            AST_TXML_Attribute *background = element->getAttribute(QStringLiteral("background"));
            if (background && !space->getAttribute(QStringLiteral("background"))) {
                if (!space->attributes)
                    space->attributes = new AST_TXML_Compound();
                space->attributes->addChild(background->clone());
            }
            // Null does not mean failure on this path: the space has already been read into
            // parent, and there is no row node to return.
            parent->readMathML(space);
            return nullptr;
        }
    }
    const QString own = element->localName;
    // The element passes as an "mrow" while readMrowElement runs and gets its name back right
    // after, so the tree is left with its own name for whoever uses it next.
    element->localName = QStringLiteral("mrow");
    CNode *node = readMrowElement(parent, element);
    element->localName = own;
    if (node) {
        // The colours are read under the element's own name. The name the row reader gave the node
        // moves to extraText before "mstyle" (or whatever name the element has) takes its place;
        // swapping the two assignments would lose it.
        MathMLAttributes record(own, QString());
        record.readFromTag(element, QString());
        node->copyColorAttributes(record);
        node->content.extraText = node->content.elementName;
        node->content.elementName = own;
    }
    return node;
}

// ---------------------------------------------------------------------------
// mfrac

CNode *readMfracElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // The values set before each parse call are the defaults: thickness 1.0 and both parts
    // centred. They are meant to hold when the attribute is absent.
    double thickness = 1.0;
    parseLineThickness(element, QStringLiteral("linethickness"), thickness);
    int numerator = ALIGN_CENTER;
    parseHorizontalAlign(element, QStringLiteral("numalign"), numerator);
    int denominator = ALIGN_CENTER;
    parseHorizontalAlign(element, QStringLiteral("denomalign"), denominator);
    // Only a plain text value of exactly "true" selects the diagonal template; any other value, or
    // none, gives the ordinary fraction of the element's own template.
    AST_TXML_Attribute *bevelled = element->getAttribute(QStringLiteral("bevelled"));
    const bool isBevelled = bevelled && bevelled->valueKind == AST_TXML_Attribute::TextValue
                            && bevelled->textValue == QLatin1String("true");
    CFormulaNode *node = isBevelled ? readByTemplateName(parent, QStringLiteral("@diagonal_fraction"), element)
                                    : readByElementTemplate(parent, element);
    if (!node)
        return nullptr;
    // Each part is aligned towards the other: the numerator to the bottom of its slot and the
    // denominator to the top of its own. The sizes are tested because the slots come from the
    // button's template. With numalign="left", slot 0 gets the left flag combined with
    // ALIGN_BOTTOM.
    if (node->slotList.size() >= 1)
        node->slotList[0].alignment = numerator | ALIGN_BOTTOM;
    if (node->slotList.size() >= 2)
        node->slotList[1].alignment = denominator | ALIGN_TOP;
    // The thickness goes to the first description and to the first primitive, the one already
    // built from the template, so that both hold the same width.
    if (!node->descriptions.isEmpty()) {
        node->descriptions[0].penWidth = thickness;
        if (!node->primitives.isEmpty() && node->primitives.first())
            node->primitives.first()->penWidth = thickness;
    }
    // These three now live in the slots and the pen width, so they are left out of the copied
    // attributes. "bevelled" is not on the list.
    copyRecordAttributes(node, element, {"linethickness", "numalign", "denomalign"});
    return node;
}

// ---------------------------------------------------------------------------
// menclose

CNode *readMencloseElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // Without a notation attribute the element counts as "longdiv". The toolbar search then looks
    // for a button that matches both the element's name and the notation; a result of 0 means
    // found, with t and b set to the toolbar and the button in it.
    AST_TXML_Attribute *attribute = element->getAttribute(QStringLiteral("notation"));
    const QString notation = attribute ? attribute->getStringValue() : QStringLiteral("longdiv");
    FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int t = -1, b = -1;
    const FXmlBtn *button = nullptr;
    if (set && set->findButtonByTemplateMatching(element->localName, notation, t, b) == 0) {
        const FBtnToolbar *toolbar = set->toolbarAt(t);
        button = toolbar ? toolbar->buttonAt(b) : nullptr;
    }
    if (button)
        return buildTemplateNode(parent, button, element, false);
    // A notation that no button draws is shown as its row but stays an
    // enclosure of that notation, so that it is written back as it came.
    CNode *row = readMrowElement(parent, element);
    // The notation moves to content.type and is removed from the other attributes, so that it is
    // held in one place only. This is done only for a formula node, since the reader may return
    // another kind or null.
    if (row && row->nodeType == NODE_FORMULA) {
        auto *formula = static_cast<CFormulaNode *>(row);
        formula->content.elementName = element->localName;
        formula->content.type = notation;
        formula->attributes.removeOtherAttribute(QStringLiteral("notation"));
    }
    return row;
}

// ---------------------------------------------------------------------------
// mfenced

namespace {

// Finds the template for a pair of fences, or an empty string when there is none. Full pairs are
// tried first; a one-sided template is used only when the other fence is an empty string. Example:
// "(" and ")" give "()", "{" with an empty close gives "{", and "[" with ")" gives nothing, so
// readMfencedElement writes the fences out as operators.
QString bracketTemplate(const QString &open, const QString &close)
{
    const quint16 o = entityCharCode(open);
    const quint16 c = entityCharCode(close);
    struct Pair
    {
        quint16 open, close;
        const char *name;
    };
    static const Pair pairs[] = {{'(', ')', "()"},          {'[', ']', "[]"},          {'{', '}', "{}"},
                                 {0x2329, 0x232A, "<>"},    {'|', '|', "@abs"},        {0x2016, 0x2016, "@norm"},
                                 {0x230A, 0x230B, "@floor"}, {0x2308, 0x2309, "@ceil"}};
    // Both codes have to be known. A fence that is not empty but has no code matches neither a
    // pair nor a one-sided template, because the tests below ask for an empty string and not for
    // code 0.
    if (o != 0 && c != 0) {
        for (const Pair &p : pairs) {
            if (p.open == o && p.close == c)
                return QLatin1String(p.name);
        }
    }
    struct Single
    {
        quint16 code;
        const char *name;
    };
    if (close.isEmpty() && o != 0) {
        static const Single opening[] = {{'(', "("}, {'[', "["}, {'{', "{"}, {0x2329, "<"}, {'|', "| left"},
                                         {0x2016, "|| left"}};
        for (const Single &s : opening) {
            if (s.code == o)
                return QLatin1String(s.name);
        }
    }
    if (open.isEmpty() && c != 0) {
        static const Single closing[] = {{')', ")"}, {']', "]"}, {'}', "}"}, {0x232A, ">"}, {'|', "| right"},
                                         {0x2016, "|| right"}};
        for (const Single &s : closing) {
            if (s.code == c)
                return QLatin1String(s.name);
        }
    }
    return QString();
}

} // namespace

// There are two ways to read a fenced list. One child between known fences goes into a bracket
// template; everything else is expanded into an mrow of open fence, inner mrow with separators,
// and close fence, and that row is read. A null from the template reading also leads to the
// expansion.
CNode *readMfencedElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    AST_TXML_Attribute *a = element->getAttribute(QStringLiteral("open"));
    // An absent attribute gives the default, "(" or ")", while one that is present but empty stays
    // empty and means no fence on that side. The two cases must not be merged, because
    // bracketTemplate picks one-sided templates by the empty string.
    const QString open = collapseWhiteSpace(a ? a->getStringValue() : QStringLiteral("("));
    a = element->getAttribute(QStringLiteral("close"));
    const QString close = collapseWhiteSpace(a ? a->getStringValue() : QStringLiteral(")"));
    a = element->getAttribute(QStringLiteral("separators"));
    QString separators = a ? a->getStringValue() : QStringLiteral(",");

    const int count = element->children ? element->children->count() : 0;
    if (count == 1 && element->children->item(0)->kind == AST_TXML_Node::KindTag) {
        const QString name = bracketTemplate(open, close);
        if (!name.isEmpty()) {
            if (CFormulaNode *node = readByTemplateName(parent, name, element))
                return node;
        }
    }

    // Each separator is one character; one written as a named reference
    // (kept as written in attribute values) counts as its character.
    separators = resolveCharacterReferences(separators);
    separators.remove(QLatin1Char(' '));
    separators.remove(QLatin1Char('\t'));
    separators.remove(QLatin1Char('\r'));
    separators.remove(QLatin1Char('\n'));
    QStringList marks;
    for (int i = 0; i < separators.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units in a QString. Both are kept
        // in one mark, and the index then skips the second unit.
        const int length = separators.at(i).isHighSurrogate() && i + 1 < separators.size() ? 2 : 1;
        marks << separators.mid(i, length);
        i += length - 1;
    }
    // When there are fewer marks than gaps, the last one is repeated. Example: separators ";,"
    // with four children gives ";", "," and ",", so the list reads a;b,c,d. An empty attribute
    // gives no marks at all, and the children then follow each other without an operator.
    if (!marks.isEmpty()) {
        while (marks.size() < count - 1)
            marks << marks.last();
    }
    BorrowedElement list(QStringLiteral("mrow"), 0);
    for (int i = 0; i < count; ++i) {
        list.borrow(element->children->item(i));
        // A mark goes only between two children, never after the last one, so surplus marks are
        // ignored. The marks are created here and belong to the temporary row, unlike the children
        // around them.
        if (i < count - 1 && i < marks.size())
            list.own(textElement(QStringLiteral("mo"), marks.at(i), QStringLiteral("separator")));
    }
    // The expansion owns its fences and the list's row; the list's row gives
    // the borrowed children back before it goes.
    AST_TXML_Compound *rowChildren = new AST_TXML_Compound();
    rowChildren->addChild(textElement(QStringLiteral("mo"), open, QStringLiteral("fence")));
    // For the time of the reading, the tag of list is also a child of the expansion. The index is
    // kept so that it can be taken out again below.
    const int listIndex = rowChildren->addChild(list.tag());
    rowChildren->addChild(textElement(QStringLiteral("mo"), close, QStringLiteral("fence")));
    // The expansion is declared after list and so is destroyed first. If list's tag were still in
    // rowChildren by then, it would be deleted here and once more by list.
    std::unique_ptr<AST_TXML_Tag> expansion(new AST_TXML_Tag(QStringLiteral("mrow"), nullptr, rowChildren, 0));
    expansion->flags = TAG_KEEP_AS_ROW;
    CNode *node = readPresentationElement(parent, expansion.get());
    // This has to run whatever the reading returned; it leaves the expansion with just the two
    // fence operators to delete.
    rowChildren->takeChildAt(listIndex);
    return node;
}

// ---------------------------------------------------------------------------
// mmultiscripts

const MultiscriptLayout &multiscriptTemplate(int flags)
{
    // The table is built on the first call and kept for the life of the program, so the references
    // handed out stay valid.
    static const QVector<MultiscriptLayout> layouts = [] {
        struct Row
        {
            const char *name;
            int base, preSub, preSup, postSub, postSup;
        };
        // The position in the table is the flags value itself, so the order of the rows must not
        // change. Example: flags 3 (post-superscript and post-subscript) is "@subsup" with the
        // base in slot 0, the subscript in 1 and the superscript in 2; flags 15 puts the base in
        // slot 2 with the prescripts before it and the postscripts in 3 and 4.
        static const Row rows[16] = {{"@empty_frame", 0, -1, -1, -1, -1},
                                     {"@sup", 0, -1, -1, -1, 1},
                                     {"@sub", 0, -1, -1, 1, -1},
                                     {"@subsup", 0, -1, -1, 1, 2},
                                     {"@presup", 1, -1, 0, -1, -1},
                                     {"@suppresup", 1, -1, 0, -1, 2},
                                     {"@sub_presup", 1, -1, 0, 2, -1},
                                     {"@supsub_presup", 1, -1, 0, 2, 3},
                                     {"@presub", 1, 0, -1, -1, -1},
                                     {"@sup_presub", 1, 0, -1, -1, 2},
                                     {"@subpresub", 1, 0, -1, 2, -1},
                                     {"@supsub_presub", 1, 0, -1, 2, 3},
                                     {"@presubsup", 2, 0, 1, -1, -1},
                                     {"@sup_presupsub", 2, 0, 1, -1, 3},
                                     {"@sub_presupsub", 2, 0, 1, 3, -1},
                                     {"@suppresup_subpresub", 2, 0, 1, 3, 4}};
        QVector<MultiscriptLayout> out;
        for (const Row &r : rows) {
            MultiscriptLayout l;
            l.templateName = QLatin1String(r.name);
            l.base = r.base;
            l.preSub = r.preSub;
            l.preSup = r.preSup;
            l.postSub = r.postSub;
            l.postSup = r.postSup;
            out.append(l);
        }
        return out;
    }();
    // The mask keeps the index inside the sixteen rows, so flags 19 gives the same layout as flags
    // 3.
    return layouts.at(flags & 15);
}

namespace {

// The visitor for visitPostOrder that marks each visited node of a "none" placeholder as
// read-only. The second parameter belongs to the visitor's signature and is not used.
void lockNode(CNode *node, void *)
{
    node->setFlag(FBTN_READ_ONLY | FBTN_READ_ONLY_2);
}

// One script read into its line; true when it counts (not "none").
bool readScript(CLineNode *line, AST_TXML_Tag *script)
{
    const bool none = script->localName == QLatin1String("none");
    // The placeholder is declared before the wrapper that borrows it. Locals go in reverse order,
    // so the wrapper gives the element back before the placeholder deletes it.
    std::unique_ptr<AST_TXML_Tag> placeholder;
    AST_TXML_Tag *read = script;
    if (none) {
        placeholder.reset(textElement(QStringLiteral("mspace"), QStringLiteral(" ")));
        read = placeholder.get();
    }
    // The script is wrapped in an mrow that is kept as a row, so each script becomes one node in
    // the line even when it is a single token. That node is what gets renamed or cleared below.
    BorrowedElement wrapper(QStringLiteral("mrow"), TAG_KEEP_AS_ROW);
    wrapper.borrow(read);
    CNode *node = readPresentationElement(line, wrapper.tag());
    if (!node)
        return false;
    if (none) {
        // The placeholder writes itself back as none.
        node->visitPostOrder(lockNode, nullptr);
        node->content.elementName = QStringLiteral("none");
        // The placeholder stays in the line, although it does not count. It keeps its place among
        // the real scripts of that line, and a line holding placeholders alone is treated as
        // absent by the caller.
        return false;
    }
    node->clearFlag(FBTN_MATHML_SUPPORT);
    return true;
}

} // namespace

CNode *readMmultiscriptsElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element || !element->children)
        return nullptr;
    // From here on a child's position decides its role, so text between the elements has to go
    // before the count is taken.
    element->deleteTextChildren();
    const int count = element->children->count();
    if (count > limits().maxChildren) {
        insertErrorNode(parent, tooManyChildrenMessage(element->localName));
        return nullptr;
    }
    const int level = frameLevel(parent);
    enum { Base, PostSub, PostSup, PreSub, PreSup, LineCount };
    // Which template fits is known only after all scripts have been read, so the parts are first
    // read into loose lines, one for each role. The lines belong to this function, and whatever is
    // not moved into the node goes away with them on every return.
    std::unique_ptr<CLineNode> lines[LineCount];
    int counters[LineCount] = {0, 0, 0, 0, 0};
    for (auto &line : lines) {
        line.reset(new CLineNode());
        // The lines have no parent yet, so they are given the level of the enclosing frame before
        // anything is read into them.
        line->setLevel(level);
    }
    AST_TXML_Node *first = element->children->item(0);
    if (first && first->kind == AST_TXML_Node::KindTag)
        lines[Base]->readMathML(static_cast<AST_TXML_Tag *>(first));

    int sub = PostSub, sup = PostSup;
    // j points at a subscript and i at the superscript after it. With base, a, b, mprescripts, c,
    // d (count 6), the first round reads a and b; then j is 3 and meets mprescripts, both indexes
    // move on by one, and c and d are read as prescripts with j 4 and i 5.
    if (count > 2) {
        int j = 1;
        for (int i = 2; i < count;) {
            AST_TXML_Node *nj = element->children->item(j);
            if (nj && nj->kind == AST_TXML_Node::KindTag
                && static_cast<AST_TXML_Tag *>(nj)->localName == QLatin1String("mprescripts")) {
                // From here to the end, the scripts go to the lines in front of the base. The
                // indexes move by one only, because the marker takes one place and not a pair.
                sub = PreSub;
                sup = PreSup;
                ++j;
                ++i;
                continue;
            }
            AST_TXML_Node *ni = element->children->item(i);
            // A pair is read only when both of its children are elements; the subscript goes
            // first, as in the element.
            if (ni && ni->kind == AST_TXML_Node::KindTag && nj && nj->kind == AST_TXML_Node::KindTag) {
                if (readScript(lines[sub].get(), static_cast<AST_TXML_Tag *>(nj)))
                    ++counters[sub];
                if (readScript(lines[sup].get(), static_cast<AST_TXML_Tag *>(ni)))
                    ++counters[sup];
            }
            j += 2;
            i += 2;
        }
    }
    // Having children is not enough: a line of "none" placeholders has nodes but a counter of 0.
    // Such a part gets no slot in the layout and its line is dropped.
    auto present = [&](int which) { return counters[which] > 0 && lines[which]->childCount() > 0; };
    const int flags = (present(PreSub) ? 8 : 0) | (present(PreSup) ? 4 : 0) | (present(PostSub) ? 2 : 0)
                      | (present(PostSup) ? 1 : 0);
    const MultiscriptLayout &layout = multiscriptTemplate(flags);
    const FXmlBtn *button = formulaButtonForId(layout.templateName);
    CFormulaNode *node = button ? createFormulaFromButton(*button) : nullptr;
    // Nothing has been inserted into parent up to this point, so a missing template leaves it as
    // it was.
    if (!node)
        return nullptr;
    node->setLevel(level);
    parent->insertChild(-1, node);
    // Pairs each loose line with its slot in the chosen layout. A slot of -1 marks an absent part,
    // and an empty line is passed over as well, which leaves the template's own line in that slot
    // untouched.
    const std::pair<int, int> placing[] = {
        {PreSub, layout.preSub}, {PreSup, layout.preSup}, {PostSub, layout.postSub}, {PostSup, layout.postSup},
        {Base, layout.base}};
    for (const auto &p : placing) {
        if (p.second < 0 || lines[p.first]->childCount() == 0)
            continue;
        // The nodes are moved into the first line of the slot's frame, so the loose line no longer
        // holds them when it is deleted.
        if (CLineNode *target = node->lineInFrameAt(p.second, 0))
            target->appendChildrenOf(lines[p.first].get());
    }
    // The level is set a second time because the first call ran before the scripts and the base
    // were moved in.
    node->setLevel(level);
    node->content.elementName = QStringLiteral("mmultiscripts");
    // The flags are stored as text, for example "3" for a subscript and a superscript behind the
    // base.
    node->content.type = QString::number(flags);
    return node;
}

// ---------------------------------------------------------------------------
// mover, munder, munderover

CNode *readMoverElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    const QVector<AST_TXML_Tag *> children = elementChildren(element);
    // Recognition asks for exactly two children, both of them elements; any other content goes to
    // the plain reading at the end.
    if (children.size() == 2 && element->children && element->children->count() == 2) {
        AST_TXML_Tag *base = children.at(0);
        AST_TXML_Tag *over = children.at(1);
        const QString baseText = ownText(base);
        QString name;
        // For an arrow as the base, the arrow is part of the template and the script above it
        // fills the slot. In the accent case below it is the other way round: the template draws
        // the script, and the base goes into the slot.
        AST_TXML_Tag *slot = over;
        if (isEntityText(baseText)) {
            if (isCharacter(baseText, {"&xrarr;", "&rarr;"}))
                name = QStringLiteral("@rauslot");
            else if (isCharacter(baseText, {"&xlarr;", "&larr;"}))
                name = QStringLiteral("@lauslot");
            else if (isCharacter(baseText, {"&harr;"}))
                name = QStringLiteral("@dauslot");
            else if (isCharacter(baseText, {"&rlarr;"}))
                name = QStringLiteral("@ddauslot");
            else if (isCharacter(baseText, {"&rlhar;"}))
                name = QStringLiteral("@hddauslot");
        }
        // Pairs of arrows are written as an arrow stacked on an arrow inside the base. Which
        // template it is depends on the kind of stacking and on which of the two arrows is the
        // long one, so the order of the inner children matters.
        if (name.isEmpty() && elementChildren(base).size() == 2) {
            const QVector<AST_TXML_Tag *> inner = elementChildren(base);
            const QString a = ownText(inner.at(0)), b = ownText(inner.at(1));
            if (isEntityText(a) && isEntityText(b)) {
                if (base->localName == QLatin1String("munder") && isCharacter(a, {"&xrarr;"}) && isCharacter(b, {"&larr;"}))
                    name = QStringLiteral("@ddlsauslot");
                else if (base->localName == QLatin1String("munder") && isCharacter(a, {"&rarr;"})
                         && isCharacter(b, {"&xlarr;"}))
                    name = QStringLiteral("@ddslauslot");
                else if (base->localName == QLatin1String("mover") && isCharacter(a, {"&lhard;"})
                         && isCharacter(b, {"&rharu;"}))
                    name = QStringLiteral("@hddslauslot");
            }
        }
        const QString overText = ownText(over);
        // Runs only when the base was not an arrow form. A bar over "x" ends as "@overbar" with
        // "x" in the slot. An accent that matches no case leaves the name empty, and the element
        // is read plainly.
        if (name.isEmpty() && !overText.isEmpty() && isAccentScript(element, over, overText)) {
            slot = base;
            if (isCharacter(overText, {"&tilde;", "&sim;", "~"})) {
                name = QStringLiteral("@tilde");
            } else if (isCharacter(overText, {"&circ;", "&Hat;", "^"})) {
                name = QStringLiteral("@hat");
            } else if (isCharacter(overText, {"&frown;"})) {
                name = QStringLiteral("@frown");
            } else if (isCharacter(overText, {"&macr;", "&UnderBar;"})) {
                // The double bar is tested first; otherwise a bar over a barred base would become
                // a single bar template with another one inside it.
                if (AST_TXML_Tag *inner = doubledBarBase(base, "mover")) {
                    name = QStringLiteral("@doverbar");
                    slot = inner;
                } else {
                    name = QStringLiteral("@overbar");
                }
            } else if (isCharacter(overText, {"&OverBrace;"}) || overText == QLatin1String("&tcub;")) {
                name = QStringLiteral("@overbrace");
            } else if (isCharacter(overText, {"&rarr;"})) {
                name = QStringLiteral("@raoverbar");
            } else if (isCharacter(overText, {"&larr;"})) {
                name = QStringLiteral("@laoverbar");
            } else if (isCharacter(overText, {"&rharu;"})) {
                name = QStringLiteral("@rhoverbar");
            } else if (isCharacter(overText, {"&harr;"})) {
                name = QStringLiteral("@daoverbar");
            }
        }
        // One slot is filled in all recognised forms. An empty name or a missing template gives
        // null and falls through to the plain reading, which keeps base and script as they are.
        if (CFormulaNode *node = readRecognisedTemplate(parent, name, {slot}, element))
            return node;
    }
    return readPlain(parent, element);
}

CNode *readMunderElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // Works like readMoverElement with the script below: an arrow base takes the under script into
    // its slot, while a recognised accent below takes the base. The template names are a set of
    // their own.
    const QVector<AST_TXML_Tag *> children = elementChildren(element);
    if (children.size() == 2 && element->children && element->children->count() == 2) {
        AST_TXML_Tag *base = children.at(0);
        AST_TXML_Tag *under = children.at(1);
        const QString baseText = ownText(base);
        QString name;
        AST_TXML_Tag *slot = under;
        if (isEntityText(baseText)) {
            if (isCharacter(baseText, {"&xrarr;", "&rarr;"}))
                name = QStringLiteral("@ralslot");
            else if (isCharacter(baseText, {"&xlarr;", "&larr;"}))
                name = QStringLiteral("@lalslot");
            else if (isCharacter(baseText, {"&harr;"}))
                name = QStringLiteral("@dalslot");
            else if (isCharacter(baseText, {"&rlarr;"}))
                name = QStringLiteral("@ddalslot");
            else if (isCharacter(baseText, {"&rlhar;"}))
                name = QStringLiteral("@hddalslot");
        }
        // Unlike the mover reader, this one looks for a pair of arrows only in an munder base.
        if (name.isEmpty() && isPairElement(base, "munder")) {
            const QVector<AST_TXML_Tag *> inner = elementChildren(base);
            const QString a = ownText(inner.at(0)), b = ownText(inner.at(1));
            if (isEntityText(a) && isEntityText(b)) {
                if (isCharacter(a, {"&xrarr;"}) && isCharacter(b, {"&larr;"}))
                    name = QStringLiteral("@ddlsalslot");
                else if (isCharacter(a, {"&rarr;"}) && isCharacter(b, {"&xlarr;"}))
                    name = QStringLiteral("@ddslalslot");
                else if (isCharacter(a, {"&rharu;"}) && isCharacter(b, {"&lhard;"}))
                    name = QStringLiteral("@hddlsalslot");
            }
        }
        const QString underText = ownText(under);
        // As above a base, the script has to count as an accent before its character is looked at,
        // so an ordinary under script that happens to be an arrow does not turn into a decoration.
        if (name.isEmpty() && !underText.isEmpty() && isAccentScript(element, under, underText)) {
            slot = base;
            if (isCharacter(underText, {"&macr;", "&UnderBar;"})) {
                if (AST_TXML_Tag *inner = doubledBarBase(base, "munder")) {
                    name = QStringLiteral("@dunderbar");
                    slot = inner;
                } else {
                    name = QStringLiteral("@underbar");
                }
            } else if (isCharacter(underText, {"&rarr;"})) {
                name = QStringLiteral("@raunderbar");
            } else if (isCharacter(underText, {"&UnderBrace;"}) || underText == QLatin1String("&bcub;")) {
                name = QStringLiteral("@underbrace");
            } else if (isCharacter(underText, {"&larr;"})) {
                name = QStringLiteral("@launderbar");
            } else if (isCharacter(underText, {"&rharu;"})) {
                name = QStringLiteral("@rhunderbar");
            } else if (isCharacter(underText, {"&harr;"})) {
                name = QStringLiteral("@daunderbar");
            }
        }
        if (CFormulaNode *node = readRecognisedTemplate(parent, name, {slot}, element))
            return node;
    }
    return readPlain(parent, element);
}

CNode *readMunderoverElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    const QVector<AST_TXML_Tag *> children = elementChildren(element);
    // Only arrow forms are recognised here, and each of them has a base written as a reference; a
    // sum or a letter as the base goes straight to the plain reading.
    if (children.size() == 3 && isEntityText(ownText(children.at(0)))) {
        AST_TXML_Tag *base = children.at(0);
        AST_TXML_Tag *under = children.at(1);
        AST_TXML_Tag *over = children.at(2);
        const QString b = ownText(base);
        // An under or over script that is itself a pair may hold the second arrow of a double
        // arrow together with the real script. The inner lists are read only if the pair exists,
        // and the tests below check that before they index into them.
        const bool underPair = isPairElement(under, "munder");
        const QVector<AST_TXML_Tag *> underInner = underPair ? elementChildren(under) : QVector<AST_TXML_Tag *>();
        const bool overPair = isPairElement(over, "mover");
        const QVector<AST_TXML_Tag *> overInner = overPair ? elementChildren(over) : QVector<AST_TXML_Tag *>();
        QString name;
        QVector<AST_TXML_Tag *> parts;
        // The narrow case has to come before the plain long arrow after it. Example: with a right
        // arrow as the base, an munder of a left arrow and "x" below, and "y" above, the slots get
        // "x" and "y"; the plain case would put the left arrow into the lower slot.
        if (isCharacter(b, {"&xrarr;"}) && underPair && isCharacter(ownText(underInner.at(0)), {"&larr;"})) {
            name = QStringLiteral("@ddlsaulslot");
            parts = {underInner.at(1), over};
        } else if (isCharacter(b, {"&xrarr;"})) {
            name = QStringLiteral("@raulslot");
            parts = {under, over};
        } else if (isCharacter(b, {"&xlarr;"})) {
            name = QStringLiteral("@laulslot");
            parts = {under, over};
        } else if (isCharacter(b, {"&harr;"})) {
            name = QStringLiteral("@daulslot");
            parts = {under, over};
        } else if (isCharacter(b, {"&rlarr;"})) {
            name = QStringLiteral("@ddaulslot");
            parts = {under, over};
        } else if (isCharacter(b, {"&rlhar;"})) {
            name = QStringLiteral("@hddaulslot");
            parts = {under, over};
        } else if (isCharacter(b, {"&rharu;"}) && isCharacter(ownText(under), {"&lhard;"})) {
            name = QStringLiteral("@hddlsauslot");
            parts = {over};
        } else if (isCharacter(b, {"&lhard;"}) && isCharacter(ownText(over), {"&rharu;"})) {
            name = QStringLiteral("@hddslalslot");
            parts = {under};
        } else if (underPair && isEntityText(ownText(underInner.at(0)))) {
            const QString first = ownText(underInner.at(0));
            if (isCharacter(b, {"&rarr;"}) && isCharacter(first, {"&xlarr;"})) {
                name = QStringLiteral("@ddslaulslot");
                parts = {underInner.at(1), over};
            } else if (isCharacter(b, {"&rharu;"}) && isCharacter(first, {"&lhard;"})) {
                name = QStringLiteral("@hddlsaulslot");
                parts = {underInner.at(1), over};
            }
        } else if (!underPair && overPair && isEntityText(ownText(overInner.at(0)))) {
            if (isCharacter(b, {"&lhard;"}) && isCharacter(ownText(overInner.at(0)), {"&rharu;"})) {
                name = QStringLiteral("@hddslaulslot");
                parts = {under, overInner.at(1)};
            }
        }
        if (CFormulaNode *node = readRecognisedTemplate(parent, name, parts, element))
            return node;
    }
    return readPlain(parent, element);
}

// ---------------------------------------------------------------------------
// mtable

namespace {

// Cuts or fills a list up to n entries with its last value (or fallback when empty).
void fitList(QVector<int> &list, int n, int fallback)
{
    // The last value is taken before the list is cut or grown. Example: left, right for four
    // columns becomes left, right, right, right; five values for three columns lose the last two.
    const int fill = list.isEmpty() ? fallback : list.last();
    list.resize(std::min(list.size(), n));
    while (list.size() < n)
        list.append(fill);
}

QRectF lineRect(double x1, double y1, double x2, double y2)
{
    // setCoords takes two corners, not a corner and a size. The points are kept as given even when
    // the second one lies before the first, which the end mark -1 needs.
    QRectF r;
    r.setCoords(x1, y1, x2, y2);
    return r;
}

} // namespace

// Works on a table node whose rows, columns and slots are already set. The alignments go into the
// slots, and the frame and rule lines replace the node's primitives. Positions of row lines come
// from the slot rectangles as they are at the time of the call; readMtableElement calls this
// before the cells are read.
void readTableAttributes(AST_TXML_Tag *element, CFormulaNode *table)
{
    if (!element || !table)
        return;
    // The three alignment attributes are dropped from the record because the node's fields take
    // them; frame, rowlines and columnlines are not removed here.
    copyRecordAttributes(table, element, {"align", "columnalign", "rowalign"});
    const int rows = std::max(1, int(table->rows));
    const int columns = std::max(1, int(table->columns));

    // The value is a keyword with an optional row number after it, such as "top 2". An empty value
    // changes nothing; a number without a keyword is not read as a row.
    if (AST_TXML_Attribute *align = element->getAttribute(QStringLiteral("align"))) {
        const QString value = align->getStringValue();
        if (!value.isEmpty()) {
            int i = 0;
            while (i < value.size() && value.at(i).isSpace())
                ++i;
            const int start = i;
            while (i < value.size() && value.at(i).isLetter())
                ++i;
            const QString keyword = value.mid(start, i - start);
            int row = 0;
            bool haveRow = false;
            if (!keyword.isEmpty() && i < value.size()) {
                while (i < value.size() && value.at(i).isSpace())
                    ++i;
                if (i < value.size() && (value.at(i).isDigit() || value.at(i) == QLatin1Char('-'))) {
                    int end = i + 1;
                    while (end < value.size() && value.at(end).isDigit())
                        ++end;
                    bool ok = false;
                    const qlonglong v = value.mid(i, end - i).toLongLong(&ok);
                    // Row numbers count from 1, and negative ones from the last row back. With
                    // three rows, 2 gives row index 1 and -1 gives index 2. Zero and numbers
                    // beyond the table are ignored, as if only the keyword stood there.
                    if (ok && v != 0 && std::llabs(v) <= rows) {
                        row = v > 0 ? int(v - 1) : int(rows + v);
                        haveRow = true;
                    }
                }
            }
            // Holds the number of the row's first cell, counted from 1, so that 0 can mean no row.
            // With four columns, row index 1 gives 1 + 1 * 4 = 5.
            table->verticalCenterValue = haveRow ? 1 + row * columns : 0;
            if (keyword == QLatin1String("top"))
                table->verticalCenterKind = 9;
            else if (keyword == QLatin1String("bottom"))
                table->verticalCenterKind = 10;
            else if (keyword == QLatin1String("center") || keyword == QLatin1String("baseline"))
                table->verticalCenterKind = 8;
            else
                table->verticalCenterKind = 7;
        }
    }

    // The alignment of a cell is settled in three steps: the table's lists give the defaults, a
    // row's attributes override them, and a cell's own attributes override both.
    QVector<int> columnAlign, rowAlign;
    parseColumnAlignList(element, QStringLiteral("columnalign"), columnAlign, ALIGN_CENTER);
    parseRowAlignList(element, QStringLiteral("rowalign"), rowAlign, ALIGN_BASELINE);
    fitList(columnAlign, columns, ALIGN_CENTER);
    fitList(rowAlign, rows, ALIGN_BASELINE);

    // Stands for an alignment that was not set. It has to differ from all real alignment values,
    // so that a row's missing entry can fall back to the table's.
    const int notGiven = std::numeric_limits<int>::max();
    const QVector<AST_TXML_Tag *> rowElements = elementChildren(element);
    for (int z = 0; z < rows && z < rowElements.size(); ++z) {
        AST_TXML_Tag *row = rowElements.at(z);
        QVector<int> rowColumns;
        parseColumnAlignList(row, QStringLiteral("columnalign"), rowColumns, notGiven);
        // A row's list is stretched like the table's, so a row with columnalign="left" sets all
        // its columns. A row without the attribute gets the mark in each place and takes the
        // table's values below.
        if (!rowColumns.isEmpty())
            fitList(rowColumns, columns, notGiven);
        else
            rowColumns = QVector<int>(columns, notGiven);
        for (int j = 0; j < columns; ++j) {
            if (rowColumns.at(j) == notGiven)
                rowColumns[j] = columnAlign.at(j);
        }
        int rowVertical = notGiven;
        parseVerticalAlign(row, QStringLiteral("rowalign"), rowVertical);
        if (rowVertical == notGiven)
            rowVertical = rowAlign.at(z);
        const QVector<AST_TXML_Tag *> cells = elementChildren(row);
        for (int j = 0; j < columns; ++j) {
            // A row may have fewer cells than the table has columns; the missing ones still get
            // the alignment of their row and column.
            AST_TXML_Tag *cell = j < cells.size() ? cells.at(j) : nullptr;
            int horizontal = rowColumns.at(j);
            int vertical = rowVertical;
            if (cell) {
                parseHorizontalAlign(cell, QStringLiteral("columnalign"), horizontal);
                parseVerticalAlign(cell, QStringLiteral("rowalign"), vertical);
            }
            // Slots are numbered row by row: with three columns, row 1 and column 2 is slot 5.
            const int index = z * columns + j;
            if (index < table->slotList.size())
                table->slotList[index].alignment = horizontal | vertical;
        }
    }

    QVector<GraphicsObjectRecord> lines;
    auto addLine = [&lines](int style, const QRectF &rect) {
        GraphicsObjectRecord g;
        g.initTableLine(GraphicsObjectRecord::ShapeLine, style, rect);
        lines.append(g);
    };
    if (AST_TXML_Attribute *frame = element->getAttribute(QStringLiteral("frame"))) {
        const QString value = frame->getStringValue();
        // Only "solid" and "dashed" draw a frame; any other value gives style 0 and no lines.
        const int style = value == QLatin1String("solid") ? 1 : value == QLatin1String("dashed") ? 2 : 0;
        if (style) {
            // Four lines, each starting at the point where the one before it ended, so together
            // they close the frame. -1 is the same end mark that the rule lines below use.
            addLine(style, lineRect(0, 0, -1, 0));
            addLine(style, lineRect(-1, 0, -1, -1));
            addLine(style, lineRect(-1, -1, 0, -1));
            addLine(style, lineRect(0, -1, 0, 0));
        }
    }
    auto slotRect = [table](int index) {
        // A slot missing from the list gives an empty rectangle instead of an index out of range.
        return index < table->slotList.size() ? table->slotList.at(index).rect : QRectF();
    };
    if (rows >= 2) {
        QVector<int> styles;
        parseLineStyleList(element, QStringLiteral("rowlines"), styles);
        if (!styles.isEmpty()) {
            // One line fits between each two rows, so the list is brought to rows - 1 entries.
            // With four rows, rowlines="solid" gives three solid lines, since the last style
            // repeats.
            fitList(styles, rows - 1, -1);
            for (int i = 0; i < rows - 1; ++i) {
                // -1 is the entry for no line at this place. The place still counts, so the styles
                // after it stay with their own rows.
                if (styles.at(i) == -1)
                    continue;
                // The line lies halfway between the bottom of one row and the top of the next,
                // measured at the first cell of each. With three columns and i = 0, these are
                // slots 0 and 3.
                const double y = (slotRect(i * columns).bottom() + slotRect((i + 1) * columns).top()) / 2;
                addLine(styles.at(i), lineRect(0, y, -1, y));
            }
        }
    }
    if (columns >= 2) {
        QVector<int> styles;
        parseLineStyleList(element, QStringLiteral("columnlines"), styles);
        if (!styles.isEmpty()) {
            fitList(styles, columns - 1, -1);
            for (int i = 0; i < columns - 1; ++i) {
                if (styles.at(i) == -1)
                    continue;
                const double x = (slotRect(i).left() + slotRect(i + 1).right()) / 2;
                addLine(styles.at(i), lineRect(x, 0, x, -1));
            }
        }
    }
    // Without any line the node keeps the primitives and descriptions it came with; with at least
    // one, they are replaced as a whole.
    if (!lines.isEmpty()) {
        QVector<CGraphPrimFormula> descriptions;
        for (const GraphicsObjectRecord &g : lines) {
            CGraphPrimFormula d;
            d.setStyleFrom(g);
            descriptions.append(d);
        }
        // The old primitives and descriptions go first, then groups gets one entry for each new
        // description, and only after that are the new primitives built and the groups
        // synchronised. The three lists have to agree in length.
        table->deletePrimitives();
        table->descriptions.clear();
        table->groups = QVector<qint32>(descriptions.size(), 0);
        table->setPrimitivesFrom(descriptions);
        table->syncGroups();
    }
}

CNode *readMtableElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element || !parent)
        return nullptr;
    QVector<int> cells;
    // normalizeMtable works on the element itself and gives the number of cells of each row; the
    // element's rows are read again further down, in that normalised form.
    if (!normalizeMtable(element, cells) || cells.isEmpty())
        return nullptr;
    const int rows = cells.size();
    int columns = 0;
    // The widest row sets the number of columns. Cell counts of 2, 3 and 1 make a table of 3 by 3,
    // with nine slots.
    for (int c : cells)
        columns = std::max(columns, c);
    if (columns == 0)
        return nullptr;
    // The cell count is bounded before anything is built for it.
    if (qint64(rows) * columns > limits().maxChildren) {
        insertErrorNode(parent, tooManyChildrenMessage(element->localName));
        return nullptr;
    }
    const FXmlBtn *button = formulaButtonForId(QStringLiteral("@table ask x ask"));
    if (!button)
        return nullptr;
    // The counts go into a copy: the toolbar's button keeps asking.
    FXmlBtn sized(*button);
    // Only counts that the button declares as parameters are set. If one is not declared, the
    // template may build another size, which the child count below catches.
    if (sized.parameters.contains(QStringLiteral("rows")))
        sized.rows = rows;
    if (sized.parameters.contains(QStringLiteral("columns")))
        sized.columns = columns;
    CFormulaNode *node = createFormulaFromButton(sized);
    if (!node)
        return nullptr;
    // The cell loop addresses children as row * columns + column, so the node must have exactly
    // that many. It is not in the tree yet and has to be deleted here.
    if (node->childCount() != rows * columns) {
        delete node;
        return nullptr;
    }
    node->setLevel(frameLevel(parent));
    // The attributes are read before the node is inserted, and the cells after it, so the cell
    // contents are read into frames that are already part of the formula.
    readTableAttributes(element, node);
    parent->insertChild(-1, node);
    const QVector<AST_TXML_Tag *> rowElements = elementChildren(element);
    for (int j = 0; j < rows; ++j) {
        const QVector<AST_TXML_Tag *> rowCells =
            j < rowElements.size() ? elementChildren(rowElements.at(j)) : QVector<AST_TXML_Tag *>();
        for (int k = 0; k < columns; ++k) {
            CNode *child = node->childAt(j * columns + k);
            // Places without a cell element in a short row keep the frame the template made for
            // them.
            if (!child || child->nodeType != NODE_FRAME || k >= rowCells.size())
                continue;
            auto *frame = static_cast<CFrameNode *>(child);
            frame->beforeRead(rowCells.at(k)->children);
            // The frame comes with a line from the template. Once reading has added lines of its
            // own, that first one is deleted; when nothing was added it stays, so the frame is not
            // left without a line.
            if (frame->childCount() > 1)
                frame->deleteChildAt(0);
        }
    }
    return node;
}
