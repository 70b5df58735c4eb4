// The MathML dictionary: the attribute records of the catalogue, the element
// index telling which attributes each element accepts, and a node's view.
#include "MathMLDictionary.h"

#include "AST_TXML.h"
#include "CNode.h"
#include "EqDiagnostics.h"
#include "EqContentOperatorTables.h"
#include "MathMLText.h"
#include "NameIndexTable.h"
#include "TXML_Parser.h"

#include <QStringList>

namespace {

// Runs of blanks give no empty entries, so the tables below can be spaced freely.
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

const char kTokenElements[] = "mi mn mo mtext mspace ms mglyph";
const char kPresentationElements[] = "math mrow mfrac msqrt mroot mstyle merror mpadded mphantom mfenced menclose "
                                     "msub msup msubsup munder mover munderover mmultiscripts mtable mtr mtd "
                                     "malignmark maligngroup maction";

// Walks the element codes from MML_cn to MML_infinity, so a code placed between the two becomes a
// content element here and takes every attribute given to content elements.
QStringList contentElements()
{
    QStringList names;
    for (int code = MML_cn; code <= MML_infinity; ++code)
        names << mmlElementName(code);
    return names;
}

} // namespace

MathMLDictionary::MathMLDictionary() = default;

MathMLDictionary::~MathMLDictionary() = default;

const MathMLDictionary &MathMLDictionary::instance()
{
    // The initializer runs once, on the first call, and the language guards it against concurrent
    // first calls. The object is held by pointer and never deleted, so references to it stay good
    // even while other statics are destroyed at exit.
    static const MathMLDictionary *dictionary = [] {
        auto *d = new MathMLDictionary();
        d->buildInstance();
        return d;
    }();
    return *dictionary;
}

// Links an element to a record that must already exist: a key without a record is dropped
// silently, so a misspelt key in the tables shows up only as a missing attribute.
void MathMLDictionary::enter(const QString &elementName, const QString &key, bool alsoForMstyle)
{
    const int index = indexOfKey(key);
    if (index < 0)
        return;
    // mstyle is left to the block below, which also catches repeats; entering it here too would
    // list the record twice.
    if (elementName != QLatin1String("mstyle"))
        m_elementIndex.emplace(elementName, index);
    // Many elements share a record, but mstyle may list it only once. For "mathvariant" in the
    // token row, "mi" enters it for mstyle and the other six elements find the index in
    // m_mstyleEntered and skip it.
    if ((alsoForMstyle || elementName == QLatin1String("mstyle")) && !m_mstyleEntered.contains(index)) {
        m_mstyleEntered.append(index);
        m_elementIndex.emplace(QStringLiteral("mstyle"), index);
    }
}

void MathMLDictionary::buildInstance()
{
    clear();
    const MathMLAttributeIndex &catalogue = MathMLAttributeIndex::instance();
    // The records have to be in place before the rows are read, because enter() turns each key
    // into a record index.
    for (int row = 0; row < MATHML_ATTRIBUTE_CATALOGUE_SIZE; ++row)
        addRecord(MathMLElementInfo::fromCatalogue(row));
    Q_UNUSED(catalogue);

    // One row stands for every pairing of its elements with its keys.
    struct Row
    {
        const char *elements;
        // Record keys, not attribute names: "mtable.width" picks a different record from the plain
        // "width" used by mspace and mpadded.
        const char *keys;
        // When true, the row's attributes are accepted on mstyle as well as on the row's own
        // elements.
        bool mstyle;
    };
    static const Row rows[] = {
        {kTokenElements, "mathvariant mathsize mathcolor mathbackground fontsize fontweight fontstyle fontfamily color",
         true},
        {"mo", "form fence separator lspace rspace stretchy symmetric maxsize minsize largeop movablelimits accent", true},
        {"mspace", "width height depth linebreak", true},
        {"ms", "lquote rquote", true},
        {"mglyph", "alt index", false},
        {"mfrac", "linethickness numalign denomalign bevelled color", true},
        {"math", "macros mode display overflow altimg alttext", false},
        {"mstyle",
         "scriptlevel displaystyle scriptsizemultiplier scriptminsize background veryverythinmathspace "
         "verythinmathspace thinmathspace mediummathspace thickmathspace verythickmathspace veryverythickmathspace color",
         true},
        {"mpadded", "width lspace height depth", true},
        {"mfenced", "open close separators color", true},
        {"msqrt mroot", "color", false},
        {"menclose", "notation", true},
        {"menclose", "color", false},
        {"msub", "subscriptshift", true},
        {"msup", "superscriptshift", true},
        {"msubsup", "subscriptshift superscriptshift", false},
        {"munder", "accentunder", true},
        {"mover", "accent", true},
        {"munderover", "accentunder accent", false},
        {"mtable",
         "align rowalign columnalign groupalign alignmentscope columnwidth rowspacing columnspacing rowlines "
         "columnlines frame framespacing equalrows equalcolumns side minlabelspacing",
         true},
        {"mtable", "mtable.width", false},
        {"mtable", "mtable.displaystyle color", true},
        {"mtr", "rowalign columnalign groupalign", true},
        {"mtd", "rowspan columnspan rowalign columnalign groupalign", true},
        {"malignmark", "edge", false},
        {"maligngroup", "groupalign", false},
        {"maction", "actiontype selection", false},
        {nullptr, "encoding definitionURL", false}, // every content element
        {"cn", "cn.type base", false},
        {"ci", "ci.type", false},
        {"set", "set.type", false},
        {"tendsto", "tendsto.type", false},
        {"declare", "declare.type nargs occurrence scope", false},
        {"interval", "closure", false},
        {"list", "order", false},
    };
    const QStringList content = contentElements();
    for (const Row &row : rows) {
        const QStringList elements = row.elements ? words(row.elements) : content;
        // Equal keys in a multimap keep their insertion order, so the order of rows and of keys
        // within a row is the order recordsForElement() returns.
        for (const QString &key : words(row.keys)) {
            for (const QString &element : elements)
                enter(element, key, row.mstyle);
        }
    }
    // The common attributes of every element.
    const QStringList all = words(kTokenElements) + words(kPresentationElements) + content;
    // The flag is false, yet mstyle still gets these attributes, since it is itself one of the
    // presentation elements.
    for (const QString &key : words("class style id xref xlink:href")) {
        for (const QString &element : all)
            enter(element, key, false);
    }
}

// An element that was never entered has an empty range, so the answer for it is false.
bool MathMLDictionary::isAllowedAttribute(const QString &elementName, const QString &attributeName) const
{
    const auto range = m_elementIndex.equal_range(elementName);
    for (auto it = range.first; it != range.second; ++it) {
        if (m_entries.at(it->second).name == attributeName)
            return true;
    }
    return false;
}

int MathMLDictionary::indexOfKey(const QString &key) const
{
    const auto it = m_keyIndex.find(key);
    return it == m_keyIndex.end() ? -1 : it->second;
}

void MathMLDictionary::recordsForElement(const QString &elementName, QVector<int> &out) const
{
    out.clear();
    const auto range = m_elementIndex.equal_range(elementName);
    for (auto it = range.first; it != range.second; ++it)
        out.append(it->second);
}

// Replacing in place keeps the record's index, on which the element index and a view's marks
// depend.
void MathMLDictionary::addRecord(const MathMLElementInfo &record)
{
    const auto it = m_keyIndex.find(record.key);
    if (it != m_keyIndex.end()) {
        m_entries[it->second] = record;
        return;
    }
    // The size before the append is the new record's index, so this line must come before the
    // append.
    m_keyIndex.emplace(record.key, m_entries.size());
    m_entries.append(record);
}

int MathMLDictionary::operatorIndex(const QString &elementName) const
{
    for (int i = 0; i < CONTENT_FUNCTION_NAME_COUNT; ++i) {
        if (contentFunctionNames[i] == elementName)
            return i;
    }
    return -1;
}

QString MathMLDictionary::operatorName(int index) const
{
    return index >= 0 && index < CONTENT_FUNCTION_NAME_COUNT ? contentFunctionNames[index] : QString();
}

void MathMLDictionary::clear()
{
    m_entries.clear();
    m_keyIndex.clear();
}

// The element index is not copied, so questions about which attributes an element accepts go to
// the process-wide dictionary, not to a view.
void MathMLDictionary::assign(const MathMLDictionary &other)
{
    // The vector is implicitly shared, so this copy is cheap, and the first write to a view's
    // record detaches it and leaves the source unchanged.
    m_entries = other.m_entries;
    m_keyIndex = other.m_keyIndex;
    m_tree.reset();
    // The element lies inside the tree just released, so the pointer must not outlive it.
    m_element = nullptr;
}

// Takes ownership of tree and deletes the one held before; element must be a node of the new tree,
// as it is kept as a plain pointer.
void MathMLDictionary::takeTree(AST_TXML_Compound *tree, AST_TXML_Tag *element)
{
    m_tree.reset(tree);
    m_element = element;
}

QString dictionaryKey(const QString &elementName, const QString &attributeName)
{
    return mathmlAttributeKey(elementName, attributeName);
}

// Writes the node out as MathML, parses that text again and reads the attributes from the parsed
// element, so the view shows what the writer produces rather than the node's own fields.
void matchDictionary(const CNode *node, MathMLDictionary &view, QVector<quint8> &marks)
{
    const MathMLDictionary &dictionary = MathMLDictionary::instance();
    view.clear();
    view.assign(dictionary);
    // Sized before the first return, so a null node or failed parse still gives one zero mark per
    // record.
    marks = QVector<quint8>(view.recordCount(), DICT_NOT_APPLICABLE);
    if (!node)
        return;
    QString body;
    int count = 0;
    node->writeMathML(body, 1, count);
    QString text;
    makeMathBlockElement(text, body, 0, false);

    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(QStringLiteral("(internal processing)"), text, &tree, messages, 0);
    // Takes the tree before the result is checked, so a tree handed back along with an error is
    // freed too.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    if (rc != 0 || !tree)
        return;
    AST_TXML_Tag *math = tree->findTag(QStringLiteral("math"));
    if (!math || !math->children || math->children->count() == 0)
        return;
    // Only the first child of math is described; when it is not a tag, the marks stay zero and the
    // view has no element.
    AST_TXML_Node *first = math->children->item(0);
    if (!first || first->kind != AST_TXML_Node::KindTag)
        return;
    auto *element = static_cast<AST_TXML_Tag *>(first);
    const QString name = element->localName;

    QVector<int> applicable;
    dictionary.recordsForElement(name, applicable);
    for (int index : applicable) {
        // Indices from the dictionary fit the view because assign() copied the records in the same
        // order. Records of kind -1 are never marked merely applicable.
        if (view.recordAt(index).kind != -1)
            marks[index] = DICT_APPLICABLE;
    }
    if (element->attributes) {
        for (int i = 0; i < element->attributes->count(); ++i) {
            AST_TXML_Node *n = element->attributes->item(i);
            if (!n || n->kind != AST_TXML_Node::KindAttribute)
                continue;
            auto *attribute = static_cast<AST_TXML_Attribute *>(n);
            const QString key = dictionaryKey(name, attribute->name);
            const int index = view.indexOfKey(key);
            // The lookup covers all records, so a known attribute is marked present even when it
            // is not listed for this element. Running after the applicable pass, it raises a mark
            // of 1 to 2.
            if (index >= 0) {
                view.recordAt(index).value = attribute->getStringValue();
                marks[index] = DICT_PRESENT;
            } else {
                MathMLElementInfo added(key, attribute->name, QStringLiteral("user-defined attribute"), 1, -1);
                added.value = attribute->getStringValue();
                view.addRecord(added);
                // The key was not found, so addRecord() appended; one mark is appended with it to
                // keep marks and records the same length. A later attribute with the same key
                // would find this record.
                marks.append(DICT_PRESENT);
            }
        }
    }
    // For a content operator the element name is itself the value, stored in the "node:operator"
    // record; for other elements operatorIndex() gives -1 and the record keeps its mark.
    const int op = dictionary.operatorIndex(name);
    const int operatorRecord = view.indexOfKey(QStringLiteral("node:operator"));
    if (op >= 0 && operatorRecord >= 0) {
        view.recordAt(operatorRecord).value = dictionary.operatorName(op);
        marks[operatorRecord] = DICT_PRESENT;
    }
    // Ownership passes to the view, which keeps element valid after this function returns; without
    // the release, owner would delete the tree here.
    view.takeTree(owner.release(), element);
}
