// Presentation MathML into the formula tree: the reading of frames and lines,
// the element dispatcher of lines with the lock attributes, and the readers
// of the row-like and template-built elements.
#include "MathMLReader.h"

#include "CRootNode.h"
#include "MathMLReaderInternal.h"
#include "MathMLContentReader.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "EqColourFontTables.h"
#include "EqGlobals.h"
#include "EqEntityQueries.h"
#include "FBtnModel.h"
#include "MathMLText.h"
#include "NameIndexTable.h"
#include "TXML_Parser.h"

#include <QCoreApplication>
#include <QHash>

using namespace MathMLReading;

// Holds what one reading shares between its readers: folder, limits, nesting depth and caches. It
// owns the nodes in tokenNodes and the trees in skeletons through raw pointers, so it must not be
// copied, or both copies would delete them. The buttons in buttonsByElement are only borrowed from
// the toolbar set.
struct MathMLReadScope::State
{
    State() = default;
    State(const State &) = delete;
    State &operator=(const State &) = delete;
    // A skeleton entry may be null for a text that did not parse; deleting null does nothing, so
    // no test is needed.
    ~State()
    {
        for (const QVector<CNode *> &nodes : qAsConst(tokenNodes))
            qDeleteAll(nodes);
        qDeleteAll(skeletons);
    }

    QString documentFolder;
    MathMLReadLimits limits;
    // Number of element levels open now. DepthGuard counts it up and down, and it is compared with
    // limits.maxDepth before a reader goes one level down. A nested scope has its own state and
    // starts again at 0.
    int depth = 0;
    // Every element asks whether the plotter runs the library: a scope holds
    // the answer (the state outside any scope holds nothing).
    std::unique_ptr<FunctionUseHold> functionUse;
    // Copies of nodes look their buttons up again: the answers are kept.
    std::unique_ptr<ButtonLookupHold> buttonLookups;
    // Copies of the nodes plain token elements made (keptTokenNodes).
    QHash<QString, QVector<CNode *>> tokenNodes;
    // Parsed skeleton texts (parsedSkeleton); null for a text that did not parse.
    QHash<QString, AST_TXML_Compound *> skeletons;
    // The buttons of element names found in this reading (null: none).
    QHash<QString, const FXmlBtn *> buttonsByElement;
};

namespace {

// Stands in when no scope is open, so that limits and depth can be asked for at any time. The
// caches are not filled here, because the functions that use them test g_state first.
MathMLReadScope::State &defaultState()
{
    static MathMLReadScope::State state;
    return state;
}

// State of the innermost open scope, null outside a reading. It is not owned here: the
// MathMLReadScope object owns it.
MathMLReadScope::State *g_state = nullptr;

MathMLReadScope::State &readState()
{
    return g_state ? *g_state : defaultState();
}

FBtnToolbarSet *buttonSet()
{
    return globalsStorage().toolbarSet();
}

// Counts all items of the child list, text nodes included, so the result equals the number of
// child elements only after deleteTextChildren. A null element or a missing list counts as 0.
int childListCount(const AST_TXML_Tag *element)
{
    return element && element->children ? element->children->count() : 0;
}

// The comparison is exact: "TRUE" or "1" does not lock.
bool isLockWord(const QString &value)
{
    return value == QLatin1String("yes") || value == QLatin1String("on") || value == QLatin1String("true");
}

// findOtherAttribute returns 0 when the attribute is there. An "equanto:" attribute settles the
// answer whatever its value: with equanto:readonly="no" and quillard:readonly="yes" the result is
// false, since the second prefix is not looked at any more.
bool lockAttribute(const CNode *node, const QString &name)
{
    QString value;
    if (node->attributes.findOtherAttribute(QStringLiteral("equanto:") + name, value) == 0)
        return isLockWord(value);
    if (globalsStorage().optionSet(OPT_ALT_PREFIX_COMPAT)
        && node->attributes.findOtherAttribute(QStringLiteral("quillard:") + name, value) == 0)
        return isLockWord(value);
    return false;
}

// Callback for visitPostOrder; data points to the int with the flag bits, which has to live until
// the walk ends.
void addLockBits(CNode *node, void *data)
{
    node->setFlag(*static_cast<int *>(data));
}

// Runs after the element has been read, because the bits go to the nodes below it too and these
// must exist by then. Bits are only added here, so a "no" on an inner element does not undo the
// lock of an outer one.
void applyLockAttributes(CNode *node)
{
    // The lock attributes are among the other attributes, which most nodes lack.
    if (!node || node->attributes.otherAttributes.isEmpty())
        return;
    const bool readOnly = lockAttribute(node, QStringLiteral("readonly"));
    const bool immovable = lockAttribute(node, QStringLiteral("immovable"));
    // Mind the pairing: "readonly" sets FBTN_READ_ONLY_2, while FBTN_READ_ONLY is the bit for
    // "immovable". Both can be set at once.
    int bits = (readOnly ? FBTN_READ_ONLY_2 : 0) | (immovable ? FBTN_READ_ONLY : 0);
    if (bits)
        node->visitPostOrder(addLockBits, &bits);
}


// Counts one element level for the time of a reading step.
class DepthGuard
{
public:
    // Constructor and destructor each ask readState() anew, so a guard must end under the same
    // scope in which it began; otherwise the two steps would change different counters.
    DepthGuard() { ++readState().depth; }
    ~DepthGuard() { --readState().depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

} // namespace

namespace MathMLReading {

// The reference points into the current state, so it must not be kept beyond the end of the scope.
const MathMLReadLimits &limits()
{
    return readState().limits;
}

// The button of an element name in the current toolbar set; null when none.
static const FXmlBtn *lookUpButtonForElement(const QString &elementName);

// Inside a scope each name is searched for once. A null answer is stored as well, so an unknown
// element that occurs often does not cause a new search each time. Outside a scope nothing is
// stored, as the toolbar set may change between calls.
const FXmlBtn *buttonForElement(const QString &elementName)
{
    // The toolbar set stays as it is for the time of a reading.
    if (g_state) {
        const auto it = g_state->buttonsByElement.constFind(elementName);
        if (it != g_state->buttonsByElement.constEnd())
            return it.value();
    }
    const FXmlBtn *button = lookUpButtonForElement(elementName);
    if (g_state)
        g_state->buttonsByElement.insert(elementName, button);
    return button;
}

// The search itself, without the cache. findButtonByTemplate returns 0 on success and gives the
// position as toolbar index t and button index b, which are then resolved in two steps.
static const FXmlBtn *lookUpButtonForElement(const QString &elementName)
{
    FBtnToolbarSet *set = buttonSet();
    int t = -1, b = -1;
    if (!set || set->findButtonByTemplate(elementName, t, b) != 0)
        return nullptr;
    const FBtnToolbar *toolbar = set->toolbarAt(t);
    return toolbar ? toolbar->buttonAt(b) : nullptr;
}

// Searches by button id instead of element name, and keeps no answer of its own in the reading
// state.
const FXmlBtn *buttonForId(const QString &id)
{
    FBtnToolbarSet *set = buttonSet();
    int t = -1, b = -1;
    if (!set || set->findButton(id, t, b) != 0)
        return nullptr;
    const FBtnToolbar *toolbar = set->toolbarAt(t);
    return toolbar ? toolbar->buttonAt(b) : nullptr;
}

// Filters out buttons of other kinds, which buildTemplateNode would refuse anyway.
const FXmlBtn *formulaButtonForId(const QString &id)
{
    const FXmlBtn *button = buttonForId(id);
    return button && button->kind == FBtn::KindFormula ? button : nullptr;
}

// Level of the frame found by ancestorOfType; 0 when there is no parent or no frame.
int frameLevel(CParentNode *parent)
{
    CNode *frame = parent ? parent->ancestorOfType(NODE_FRAME) : nullptr;
    return frame ? frame->level : 0;
}

// The result points into the scope's table and the nodes stay the property of the scope, which
// deletes them at its end. A caller must put copies into the formula, never these nodes, or they
// would be deleted twice. Null means nothing is kept under the key or no scope is open.
const QVector<CNode *> *keptTokenNodes(const QString &key)
{
    if (!g_state)
        return nullptr;
    const auto it = g_state->tokenNodes.constFind(key);
    return it == g_state->tokenNodes.constEnd() ? nullptr : &it.value();
}

// Passes an empty list instead of null, because readMrowOf returns null without a list. The row
// then gets one line with nothing in it.
CFormulaNode *readEmptyMrow(CParentNode *parent, bool keepIfEmpty)
{
    AST_TXML_Compound none;
    return readMrowOf(parent, &none, keepIfEmpty);
}

CFormulaNode *readMrowOf(CParentNode *parent, AST_TXML_Compound *elements, bool keepIfEmpty)
{
    // As readPresentationElement and readMrowElement read an "mrow" without
    // attributes whose child list holds elements only.
    if (!parent || !elements)
        return nullptr;
    CFormulaNode *node = readRowByTemplate(parent, QStringLiteral("mrow"), elements);
    if (!node)
        return nullptr;
    // Matches what copyElementAttributes does for an element without attributes: other attributes
    // that came with the template are dropped.
    node->attributes.otherAttributes.clear();
    // Has the same effect as TAG_READ_WHEN_EMPTY in readMrowElement.
    if (keepIfEmpty)
        node->setFlag(FBTN_CONTENT);
    node->inheritContentFlags();
    return node;
}

// Returns a tree that belongs to the caller, or null if the text gave none. Within a scope each
// text is parsed once, and a failure is remembered as null, so a bad text is not parsed again.
std::unique_ptr<AST_TXML_Compound> parsedSkeleton(const QString &text)
{
    auto parse = [&text]() {
        AST_TXML_Compound *tree = nullptr;
        DiagnosticList messages;
        parseXmlText(QStringLiteral("(internal postprocessing)"), text, &tree, messages, 0);
        return tree;
    };
    if (!g_state)
        return std::unique_ptr<AST_TXML_Compound>(parse());
    auto it = g_state->skeletons.constFind(text);
    if (it == g_state->skeletons.constEnd())
        it = g_state->skeletons.insert(text, parse());
    // Hands out a clone, because the readers change the tree they read: they delete text children
    // and move items into inferred rows. The kept tree has to stay as parsed for the next caller.
    return std::unique_ptr<AST_TXML_Compound>(it.value() ? static_cast<AST_TXML_Compound *>(it.value()->clone())
                                                         : nullptr);
}

// Takes over the copies in every case: they are either stored or deleted, so the caller must not
// use them afterwards. The first entry for a key wins, which keeps pointers from keptTokenNodes
// from losing their nodes.
void keepTokenNodes(const QString &key, const QVector<CNode *> &copies)
{
    if (!g_state || g_state->tokenNodes.contains(key)) {
        qDeleteAll(copies);
        return;
    }
    g_state->tokenNodes.insert(key, copies);
}

} // namespace MathMLReading

// ---------------------------------------------------------------------------
// Messages and the reading scope

QString unexpectedTagMessage(const QString &elementName)
{
    return QStringLiteral("Unexpected tag \"%1\"").arg(elementName);
}

QString tooManyChildrenMessage(const QString &elementName)
{
    return QStringLiteral("Too many children in ") + elementName;
}

QString tooFewChildrenMessage(const QString &elementName)
{
    return QStringLiteral("Too few children in ") + elementName;
}

QString nestingTooDeepMessage(const QString &elementName)
{
    return QStringLiteral("Nested too deeply: ") + elementName;
}

// Opens a reading. The state before it is remembered, so scopes may nest, but they must close in
// the reverse order of opening.
MathMLReadScope::MathMLReadScope(const QString &documentFolder, const MathMLReadLimits &limits)
    : m_state(new State)
    , m_previous(g_state)
{
    m_state->documentFolder = documentFolder;
    m_state->limits = limits;
    m_state->functionUse.reset(new FunctionUseHold);
    m_state->buttonLookups.reset(new ButtonLookupHold);
    // Made current last, once the state is complete.
    g_state = m_state.get();
}

MathMLReadScope::~MathMLReadScope()
{
    // Runs before the members are destroyed, so g_state no longer points to the state while that
    // is being deleted.
    g_state = m_previous;
}

QString currentReadDocumentFolder()
{
    return readState().documentFolder;
}

// Replaces the content of the frame by the formula in the text. A text that does not parse or has
// no "math" returns false before anything is deleted, so the old content survives such a failure.
// Problems inside the formula do not make it fail: they show up as error nodes in the result.
bool readMathMLText(CFrameNode *frame, const QString &text, const QString &sourceName,
                    const QString &documentFolder, const MathMLReadLimits &limits)
{
    if (!frame)
        return false;
    AST_TXML_Compound *tree = nullptr;
    DiagnosticList messages;
    const int rc = parseXmlText(sourceName, text, &tree, messages, 0);
    // Takes the tree before the result code is tested, so that a tree delivered along with an
    // error is freed too.
    std::unique_ptr<AST_TXML_Compound> owner(tree);
    if (rc != 0 || !tree)
        return false;
    AST_TXML_Tag *math = nullptr;
    // Looks only at the top level of the parsed text and takes the first "math"; others after it
    // are ignored.
    for (int i = 0; i < tree->count() && !math; ++i) {
        AST_TXML_Node *n = tree->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag && isMathTag(static_cast<AST_TXML_Tag *>(n)->localName))
            math = static_cast<AST_TXML_Tag *>(n);
    }
    if (!math)
        return false;
    if (!math->children) {
        // An empty document: one empty line.
        frame->deleteAllChildren();
        frame->insertChild(-1, new CLineNode());
        if (auto *root = dynamic_cast<CRootNode *>(frame))
            root->treeReplaced();
        return true;
    }
    math->apply(nullptr, [](AST_TXML_Node *n, void *) { takeTemplateFlags(n, false); }, 0);
    // Must be open before readMathML, since the limits, the folder and the caches are taken from
    // it. It closes when the function returns.
    MathMLReadScope scope(documentFolder, limits);
    frame->deleteAllChildren();
    frame->readMathML(math);
    // The frame must not stay without a line, so an empty one is added if the reading made none.
    if (frame->childCount() == 0)
        frame->insertChild(-1, new CLineNode());
    // A document's caret, selection and marks pointed into the lines replaced.
    if (auto *root = dynamic_cast<CRootNode *>(frame))
        root->treeReplaced();
    return true;
}

// ---------------------------------------------------------------------------
// Frames and lines

void CFrameNode::beforeRead(AST_TXML_Compound *elements)
{
    if (!elements || !parent)
        return;
    auto *line = new CLineNode();
    // The line goes into the frame before it is filled, so that nodes read into it already find
    // the frame above them and get their level.
    insertChild(-1, line);
    line->insertRange(elements, 0);
    inheritContentFlags();
}

// Fills the frame with one line, or with one line per row if the content is an "mtable" with
// linebreak="true" whose rows have a single cell each. Three rows of one cell give three lines;
// with cell counts 1, 2, 1 the table is read as an ordinary element in one line. A frame with a
// parent reads the element itself, the outermost frame reads the children of "math". The result is
// 0 in every case.
int CFrameNode::readMathML(AST_TXML_Tag *element)
{
    if (!element)
        return 0;
    AST_TXML_Tag *table = nullptr;
    if (parent) {
        // In an inner frame the element itself has to be the line table; for "math" it has to be
        // the only child, which normalizeSoleMtable checks further down.
        if (isMtableTag(element->localName) && element->children) {
            AST_TXML_Attribute *a = element->getAttribute(QStringLiteral("linebreak"));
            if (a && a->getStringValue() == QLatin1String("true"))
                table = element;
        }
        if (!table) {
            auto *line = new CLineNode();
            insertChild(-1, line);
            line->readMathML(element);
            inheritContentFlags();
            return 0;
        }
    } else {
        if (!isMathTag(element->localName) || !element->children)
            return 0;
        element->update();
        if (!element->children) {
            auto *line = new CLineNode();
            insertChild(-1, line);
            return 0;
        }
    }
    QVector<int> cells;
    bool rowsOk = false;
    if (table) {
        rowsOk = normalizeMtable(table, cells);
    } else if (normalizeSoleMtable(element->children, cells)) {
        table = static_cast<AST_TXML_Tag *>(element->children->item(0));
        AST_TXML_Attribute *a = table->getAttribute(QStringLiteral("linebreak"));
        rowsOk = a && a->getStringValue() == QLatin1String("true");
    }
    if (rowsOk) {
        // One row with a different cell count is enough to rule out the reading as lines.
        for (int c : cells)
            rowsOk = rowsOk && c == 1;
    }
    if (rowsOk && table && table->children) {
        for (int i = 0; i < table->children->count(); ++i) {
            AST_TXML_Node *row = table->children->item(i);
            if (!row || row->kind != AST_TXML_Node::KindTag)
                break;
            // The counts checked above leave one cell per row, so the first is the whole row. The
            // line is inserted even if no cell is found and then stays empty, which keeps the
            // number of lines equal to the number of rows.
            AST_TXML_Tag *cell = elementChildAt(static_cast<AST_TXML_Tag *>(row), 0);
            auto *line = new CLineNode();
            insertChild(-1, line);
            if (cell)
                line->insertRange(cell->children, 0);
        }
        return 0;
    }
    // Reached by all content that is not a table of lines, including a table that failed the
    // checks above.
    auto *line = new CLineNode();
    insertChild(-1, line);
    if (parent) {
        line->readMathML(element);
    } else if (element->children->count() > readState().limits.maxChildren) {
        // The children of the outermost "math" do not pass through readElement as one element, so
        // their number is checked here. A list of exactly maxChildren items is still read.
        insertErrorNode(line, tooManyChildrenMessage(element->localName));
    } else {
        line->insertRange(element->children, 0);
    }
    inheritContentFlags();
    return 0;
}

int CLineNode::readMathML(AST_TXML_Tag *element)
{
    if (!element)
        return 0;
    // An "mrow" without a child list leaves the line empty, unless TAG_READ_WHEN_EMPTY asks for a
    // real row node.
    if (!(isMrowTag(element->localName) && !element->children && !(element->flags & TAG_READ_WHEN_EMPTY)))
        readElement(element);
    inheritContentFlags();
    return 0;
}

// Appends the elements of the list to the line. The list stays with the caller, but its elements
// may be changed by the reading.
void CLineNode::insertRange(AST_TXML_Compound *list, int flag)
{
    if (!list)
        return;
    // A sole "mrow" in a still empty line is unwrapped: one holding a, + and b puts three nodes
    // straight into the line instead of a row node around them. Rows nested in it unwrap the same
    // way through the recursion. The two flags prevent this for rows that must remain nodes.
    if (childCount() == 0 && list->count() == 1) {
        AST_TXML_Node *only = list->item(0);
        if (only && only->kind == AST_TXML_Node::KindTag) {
            auto *tag = static_cast<AST_TXML_Tag *>(only);
            if (isMrowTag(tag->localName) && !(tag->flags & (TAG_KEEP_AS_ROW | TAG_READ_WHEN_EMPTY))) {
                if (childListCount(tag) > readState().limits.maxChildren) {
                    insertErrorNode(this, tooManyChildrenMessage(tag->localName));
                } else if (readState().depth >= readState().limits.maxDepth) {
                    insertErrorNode(this, nestingTooDeepMessage(tag->localName));
                } else {
                    // This recursion does not go through readElement, so it has to count its level
                    // itself; without the guard a long chain of nested rows would never reach
                    // maxDepth.
                    DepthGuard guard;
                    insertRange(tag->children, flag);
                }
                inheritContentFlags();
                return;
            }
        }
    }
    // Text between the elements is passed over.
    for (int i = 0; i < list->count(); ++i) {
        AST_TXML_Node *n = list->item(i);
        if (n && n->kind == AST_TXML_Node::KindTag)
            readElement(static_cast<AST_TXML_Tag *>(n));
    }
    inheritContentFlags();
}

// Reads one element to the end of the line. Null does not mean failure: it also comes back when
// the element is dropped, when its children went straight into this line, or when an error node
// was put in its place.
CNode *CLineNode::readElement(AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    // Processing instructions inside the formula are no MathML.
    if (element->flags & TXML_TAG_PI)
        return nullptr;
    if (applicationFunctionUse())
        element->setColor(currentTextStyleColor(currentDefaultTextStyle()));
    const QString &name = element->localName;
    const int code = mmlElementCodeCached(name);
    // These leave no node and no message.
    if (code == MML_malignmark || code == MML_maligngroup || code == MML_sep)
        return nullptr;
    // mn, mo, mi, mtext, ms and mspace stand side by side in the element table.
    if ((code >= MML_mn && code <= MML_mspace) || code == MML_mglyph)
        return readTokenElement(this, element, nullptr);

    // Token elements have returned above, so the limits do not touch them. This also lets the
    // "mtext" of an error node be read at full depth, where another error would otherwise be
    // raised for it.
    MathMLReadScope::State &state = readState();
    if (childListCount(element) > state.limits.maxChildren) {
        insertErrorNode(this, tooManyChildrenMessage(name));
        return nullptr;
    }
    // With maxDepth 3 the depths 0, 1 and 2 pass and an element met at depth 3 is refused. Only
    // that element is replaced by the error; its siblings are still read.
    if (state.depth >= state.limits.maxDepth) {
        insertErrorNode(this, nestingTooDeepMessage(name));
        return nullptr;
    }
    DepthGuard guard;
    CNode *node = nullptr;
    if (code == MML_mrow && !element->children && !(element->flags & TAG_READ_WHEN_EMPTY))
        return nullptr;
    // A row with a single item, or one marked TAG_FLATTEN_ROW, needs no node of its own: its
    // children go directly into this line. TAG_KEEP_AS_ROW overrides both cases.
    if (code == MML_mrow && (childListCount(element) == 1 || (element->flags & TAG_FLATTEN_ROW))
        && !(element->flags & TAG_KEEP_AS_ROW)) {
        insertRange(element->children, 0);
        return nullptr;
    }
    if (code == MML_math) {
        // A nested "math" reads as the row of its children.
        element->deleteTextChildren();
        insertRange(element->children, 0);
        return nullptr;
    }
    // Relies on the order of the element table: the content elements must stand together from
    // MML_cn to the end.
    if (code >= MML_cn && code < MML_ELEMENT_COUNT) {
        node = readContentElement(this, code, element);
        applyLockAttributes(node);
        return node;
    }
    node = readPresentationElement(this, element);
    applyLockAttributes(node);
    return node;
}

// ---------------------------------------------------------------------------
// Presentation elements

CNode *readPresentationElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element || !parent)
        return nullptr;
    // Must come before the children are counted: afterwards child i is an element and belongs to
    // slot i of the template.
    element->deleteTextChildren();
    const QString &name = element->localName;
    // These elements take any number of children as one inferred row. An "msqrt" with the three
    // children a, + and b gets one "mrow" holding them, so it has one child for its slot instead
    // of three. A single child needs no wrapping, and a missing list is left as it is.
    if (element->children && (element->children->count() == 0 || element->children->count() >= 2)) {
        static const QLatin1String inferring[] = {
            QLatin1String("mstyle"),  QLatin1String("msqrt"),    QLatin1String("merror"), QLatin1String("menclose"),
            QLatin1String("mpadded"), QLatin1String("mphantom"), QLatin1String("mtd"),    QLatin1String("math")};
        for (const QLatin1String &n : inferring) {
            if (name != n)
                continue;
            // moveItems empties the child list, which then takes the new row as its only item.
            // TAG_FLATTEN_ROW lets the line reader dissolve that row again, so it leaves no extra
            // node.
            auto *list = new AST_TXML_Compound();
            list->moveItems(element->children, true);
            element->children->addChild(new AST_TXML_Tag(QStringLiteral("mrow"), nullptr, list, TAG_FLATTEN_ROW));
            break;
        }
    }

    CNode *node = nullptr;
    if (isMtableTag(name)) {
        node = readMtableElement(parent, element);
    } else if (isMfencedTag(name)) {
        node = readMfencedElement(parent, element);
    } else if (isMfracTag(name)) {
        node = readMfracElement(parent, element);
    } else if (isMstyleTag(name)) {
        node = readMstyleElement(parent, element);
    } else if (isMunderTag(name)) {
        node = readMunderElement(parent, element);
    } else if (isMoverTag(name)) {
        node = readMoverElement(parent, element);
    } else if (isMunderoverTag(name)) {
        node = readMunderoverElement(parent, element);
    } else if (isMphantomTag(name)) {
        node = readMphantomElement(parent, element);
    } else if (isMrowTag(name) || isMtdTag(name)) {
        node = readMrowElement(parent, element);
    } else if (isMactionTag(name)) {
        // The element passes as "mrow" for the time of the call, because copyElementAttributes
        // reads the attributes under localName. The name is put back so that the tree is unchanged
        // for the caller. The reference "name" points to the same string and changes with it.
        const QString own = element->localName;
        element->localName = QStringLiteral("mrow");
        node = readMrowElement(parent, element);
        element->localName = own;
    } else if (isMmultiscriptsTag(name)) {
        node = readMmultiscriptsElement(parent, element);
    } else if (name == QLatin1String("menclose")) {
        node = readMencloseElement(parent, element);
    } else if (name == QLatin1String("mpadded")) {
        node = readMrowElement(parent, element);
        if (node) {
            // The name from the row template is saved in extraText before elementName is
            // overwritten; in the other order it would be lost.
            node->content.extraText = node->content.elementName;
            node->content.elementName = name;
            node->verticalCenterKind = 6;
            node->verticalCenterValue = 1;
        }
    } else {
        // All other elements depend on a button with their name; without one an error node is
        // inserted and the result is null.
        node = readByElementTemplate(parent, element);
        if (node)
            copyElementAttributes(node, element);
    }
    // A token node is no CParentNode, so the cast must not be reached for it.
    if (node && node->nodeType != NODE_TOKEN)
        static_cast<CParentNode *>(node)->inheritContentFlags();
    return node;
}

// Without a child list the slot of the row keeps the empty line from its template.
CNode *readMrowElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    CFormulaNode *node = readRowByTemplate(parent, QStringLiteral("mrow"), element->children);
    if (!node)
        return nullptr;
    copyElementAttributes(node, element);
    if (element->flags & TAG_READ_WHEN_EMPTY)
        node->setFlag(FBTN_CONTENT);
    return node;
}

CNode *readMphantomElement(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element || !element->children)
        return nullptr;
    const FXmlBtn *button = buttonForElement(QStringLiteral("mphantom"));
    if (!button)
        return nullptr;
    CFormulaNode *node = buildTemplateNode(parent, button, element, true);
    if (!node)
        return nullptr;
    copyElementAttributes(node, element);
    // copyElementAttributes takes over only the other attributes, so the colours are read into a
    // record of their own and copied separately.
    MathMLAttributes record(element->localName, QString());
    record.readFromTag(element, QString());
    node->copyColorAttributes(record);
    return node;
}

// Creates the formula of a button, appends it to the parent and reads child i of the element into
// slot i. A wrong number of children does not stop the reading: the node is kept and an error node
// follows it in the parent.
CFormulaNode *buildTemplateNode(CParentNode *parent, const FXmlBtn *button, AST_TXML_Tag *element, bool invisible)
{
    if (!parent || !button || button->kind != FBtn::KindFormula)
        return nullptr;
    // The slots that read an element child below start without their empty line.
    const int children = childListCount(element);
    QVector<bool> readSlots(children, false);
    for (int i = 0; i < children; ++i) {
        AST_TXML_Node *child = element->children->item(i);
        readSlots[i] = child && child->kind == AST_TXML_Node::KindTag;
    }
    CFormulaNode *node = createFormulaFromButton(*button, readSlots);
    if (!node)
        return nullptr;
    if (element) {
        if (AST_TXML_Attribute *a = element->getAttribute(QStringLiteral("color"))) {
            QColor colour;
            if (parseMathMLColor(a->getStringValue(), colour, currentPenColor()) == 0)
                node->setPrimitiveColor(colour);
        }
    }
    // insertChild gives the node its level.
    parent->insertChild(-1, node);
    if (children > 0) {
        // An "merror" is itself what insertErrorNode builds, so a mismatch in it is not reported;
        // doing so could produce errors about errors.
        const bool isError = element->localName == QLatin1String("merror");
        if (!isError && children > node->childCount())
            insertErrorNode(parent, tooManyChildrenMessage(element->localName));
        else if (!isError && children < node->childCount())
            insertErrorNode(parent, tooFewChildrenMessage(element->localName));
        // With three children for two slots the first two are read and the third is left out; with
        // one child for two slots the second slot keeps its empty line.
        const int n = std::min(children, node->childCount());
        for (int i = 0; i < n; ++i) {
            CNode *slot = node->childAt(i);
            AST_TXML_Node *child = element->children->item(i);
            if (!slot || slot->nodeType != NODE_FRAME || !child || child->kind != AST_TXML_Node::KindTag)
                continue;
            auto *frame = static_cast<CFrameNode *>(slot);
            // Removes a line the template may still have put there. readMathML appends its own, so
            // the old one would stay as an extra first line.
            if (frame->childCount() > 0)
                frame->deleteChildAt(0);
            frame->readMathML(static_cast<AST_TXML_Tag *>(child));
        }
    }
    if (invisible)
        node->setFlag(FBTN_HIDDEN);
    return node;
}

// As readByElementTemplate, but the button is found by its id, so the template can differ from the
// element name. The element may be null; the message then names the template.
CFormulaNode *readByTemplateName(CParentNode *parent, const QString &templateName, AST_TXML_Tag *element)
{
    const FXmlBtn *button = buttonForId(templateName);
    if (!button) {
        if (!element || element->localName != QLatin1String("merror"))
            insertErrorNode(parent, unexpectedTagMessage(element ? element->localName : templateName));
        return nullptr;
    }
    return buildTemplateNode(parent, button, element, false);
}

CFormulaNode *readByElementTemplate(CParentNode *parent, AST_TXML_Tag *element)
{
    if (!element)
        return nullptr;
    const FXmlBtn *button = buttonForElement(element->localName);
    if (!button) {
        // insertErrorNode reads its "merror" through this function. If the button for "merror"
        // itself is missing, reporting that would call the two in turn without end, so it is
        // passed over silently.
        if (element->localName != QLatin1String("merror"))
            insertErrorNode(parent, unexpectedTagMessage(element->localName));
        return nullptr;
    }
    return buildTemplateNode(parent, button, element, false);
}

// Reads a whole list into the first slot, where buildTemplateNode gives each child a slot of its
// own. A null list leaves the slot as the template made it.
CFormulaNode *readRowByTemplate(CParentNode *parent, const QString &elementName, AST_TXML_Compound *children)
{
    const FXmlBtn *button = buttonForElement(elementName);
    if (!parent || !button || button->kind != FBtn::KindFormula)
        return nullptr;
    // The first slot reads the list, so it starts without its empty line.
    CFormulaNode *node = createFormulaFromButton(*button, QVector<bool>{children != nullptr});
    if (!node)
        return nullptr;
    parent->insertChild(-1, node);
    if (children && node->firstChild() && node->firstChild()->nodeType == NODE_FRAME) {
        auto *frame = static_cast<CFrameNode *>(node->firstChild());
        if (frame->childCount() > 0)
            frame->deleteChildAt(0);
        frame->beforeRead(children);
    }
    return node;
}

// Shows the message within the formula: a small "merror" tree with an "mtext" is built and read
// like one from a document, then freed. Returns null without a parent or without a button for
// "merror".
CNode *insertErrorNode(CParentNode *parent, const QString &message)
{
    if (!parent)
        return nullptr;
    auto *text = new AST_TXML_Compound();
    text->addChild(new AST_TXML_Value(message));
    auto *mtext = new AST_TXML_Tag(QStringLiteral("mtext"), nullptr, text, 0);
    std::unique_ptr<AST_TXML_Tag> merror(AST_TXML_Tag::withChild(QStringLiteral("merror"), nullptr, mtext, 0));
    return readByElementTemplate(parent, merror.get());
}

void copyElementAttributes(CNode *node, AST_TXML_Tag *element)
{
    if (!node || !element)
        return;
    // Most elements have no attribute: nothing to read, and none to keep.
    if (!element->attributes || element->attributes->count() == 0) {
        node->attributes.otherAttributes.clear();
        return;
    }
    // The attributes are first read into a record, and only the other attributes are passed on
    // from it to the node.
    MathMLAttributes record(element->localName, QString());
    record.readFromTag(element, QString());
    node->attributes.copyOtherAttributes(record);
}

// Compares character codes rather than strings, so two spellings with the same code count as
// equal.
bool sameCharacter(const QString &a, const QString &b)
{
    return entityCharCode(a) == entityCharCode(b);
}
