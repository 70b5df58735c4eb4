#include "EqContentTyping.h"

#include "AST_TXML.h"
#include "CFormulaNode.h"
#include "CParentNode.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "CUndoRedo.h"
#include "EqCaretMoves.h"
#include "EqDeletion.h"
#include "EqGlobals.h"
#include "EqPlainTextOperators.h"
#include "FBtnModel.h"
#include "MathMLContentHelpers.h"
#include "MathMLContentReader.h"
#include "MathMLText.h"
#include "NameIndexTable.h"

namespace {

const QChar placeholderChar(0x25AE);

CPlaneText *asToken(CNode *node)
{
    return node && node->nodeType == NODE_TOKEN ? static_cast<CPlaneText *>(node) : nullptr;
}

CFormulaNode *asFormula(CNode *node)
{
    return node && node->nodeType == NODE_FORMULA ? static_cast<CFormulaNode *>(node) : nullptr;
}

bool isLine(const CNode *node)
{
    return node && node->nodeType == NODE_LINE;
}

// A token of a content operator: with a content type, read-only and
// immovable.
bool isOperatorToken(CNode *node)
{
    CPlaneText *token = asToken(node);
    return token && token->content.contentKind != 0 && (token->flagWord & EQ_NODE_LOCKED) == EQ_NODE_LOCKED;
}

bool isPlaceholder(const CPlaneText *token)
{
    return token && token->text.size() == 1 && token->text.at(0) == placeholderChar;
}

bool isApply(const CNode *node)
{
    return node && node->nodeType == NODE_FORMULA && node->content.contentKind != 0
        && isApplyTag(node->content.elementName);
}

// From node upward: the first content application.
CFormulaNode *enclosingApply(CNode *node)
{
    for (CNode *n = node; n; n = n->parent) {
        if (isApply(n))
            return static_cast<CFormulaNode *>(n);
    }
    return nullptr;
}

// The token takes the look and meaning of the template token v: text,
// information part, button link and primitives, style.
void takeTokenLook(CPlaneText *token, const CPlaneText &v)
{
    token->text = v.text;
    const CNodeInfo info(v);
    token->copyInfoFrom(info);
    token->assign(v);
    token->buttonId = v.buttonId;
    token->refreshButton();
    token->setStyleNo(v.styleNo, token->textStyleRecord());
    token->recalcSize(1);
}

// The application above node takes the operator bytes of v, re-brackets its
// operands and is laid out again.
void takeOperatorBytes(CNode *node, const CPlaneText &v)
{
    CFormulaNode *apply = enclosingApply(node);
    if (!apply)
        return;
    if (quint8(v.content.contentFlagA) != 255) {
        apply->content.contentFlagA = v.content.contentFlagA;
        apply->content.contentFlagB = v.content.contentFlagB;
    }
    apply->adjustFractionSlots();
    apply->refreshContentBrackets();
    apply->recalcSize(1);
}

bool option(quint32 bit)
{
    return globalsStorage().optionSet(bit);
}

QString escaped(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// An unsigned integer of at least 1 read in full, else 0.
int positiveInteger(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    for (const QChar c : text) {
        if (!c.isDigit())
            return 0;
    }
    return ok && n >= 1 ? n : 0;
}

// The only token of a formula's slot: slot's one line holding one token.
CPlaneText *onlyTokenOfSlot(CFormulaNode *formula, int slot)
{
    CLineNode *line = formula ? formula->lineInFrameAt(slot, 0) : nullptr;
    if (!line || line->childCount() != 1)
        return nullptr;
    CNode *only = line->firstChild();
    if (CPlaneText *t = asToken(only))
        return t;
    // A slot holding a content token formula ("@empty_frame" with ci or cn).
    if (CFormulaNode *f = asFormula(only))
        return f->singleSlotText();
    return nullptr;
}

// The exponent of a content power "@sup" whose base's only token is letter:
// its token when it reads as a whole number of at least 1, else null.
CPlaneText *raisableExponent(CFormulaNode *power, const QString &letter, bool baseTextExact)
{
    if (!power || power->buttonId != QLatin1String("@sup") || !isApplyTag(power->content.elementName))
        return nullptr;
    CPlaneText *base = onlyTokenOfSlot(power, 0);
    CPlaneText *exponent = onlyTokenOfSlot(power, 1);
    if (!base || !exponent || positiveInteger(exponent->text) == 0)
        return nullptr;
    if (baseTextExact ? base->text != letter : !base->text.startsWith(letter))
        return nullptr;
    return exponent;
}

void raise(CPlaneText *exponent, CFormulaNode *power)
{
    exponent->text = QString::number(positiveInteger(exponent->text) + 1);
    exponent->recalcSize(1);
    power->recalcTree();
    if (power->parent)
        power->parent->recalcSize(1);
}

int analyseTypedIdentifier(CPlaneText *token, const QString &text, QString &templateName, QString &code,
                           CPlaneText *&previousIdentifier)
{
    previousIdentifier = nullptr;
    if (text.isEmpty())
        return ContentNothing;
    if (text.size() >= 2 && !isTypedOperatorText(text)) {
        QString pieces;
        bool letters = false;
        bool sameLetter = true;
        for (int i = 0; i < text.size();) {
            const QChar c = text.at(i);
            if (c.isLetter()) {
                pieces += QStringLiteral("<ci>%1</ci>").arg(escaped(QString(c)));
                sameLetter = sameLetter && c == text.at(0);
                letters = true;
                ++i;
                continue;
            }
            int end = i;
            while (end < text.size() && !text.at(end).isLetter())
                ++end;
            const QString run = text.mid(i, end - i);
            if (run.size() == 1 && !run.at(0).isDigit())
                return ContentNothing;
            pieces += QStringLiteral("<cn>%1</cn>").arg(escaped(run));
            sameLetter = false;
            i = end;
        }
        if (!letters)
            return ContentNothing;
        if (sameLetter) {
            // "xxx" after x to a power: the exponent rises instead.
            auto *enclosing = asFormula(token->enclosingContentFormula(true));
            CFormulaNode *power = enclosing ? asFormula(enclosing->parent ? enclosing->parent->parent : nullptr) : nullptr;
            if (CPlaneText *exponent = raisableExponent(power, text.left(1), false)) {
                raise(exponent, power);
                token->text = text.left(1);
                token->recalcSize(1);
                templateName.clear();
                code.clear();
                return ContentChangedInPlace;
            }
            templateName = QStringLiteral("@cm_mathml_code");
            code = QStringLiteral("<math display='block'><apply><power/><ci>%1</ci><cn>%2</cn></apply></math>")
                       .arg(escaped(text.left(1)))
                       .arg(text.size());
            return ContentMathML;
        }
        templateName = QStringLiteral("@cm_mathml_code");
        code = QStringLiteral("<math display='block'><apply><times/>") + pieces + QStringLiteral("</apply></math>");
        return ContentMathML;
    }
    // One character, or a known keyword.
    auto wordEnd = [](CNode *n) {
        CPlaneText *t = asToken(n);
        return !t || t->text.isEmpty() || t->text.back().isLetterOrNumber();
    };
    int result = ContentNothing;
    CNode *before = token->previous;
    CNode *after = token->next;
    if (before && wordEnd(before))
        result = ContentProductBefore;
    else if (after && wordEnd(after))
        result = ContentProductAfter;
    if (result == ContentNothing)
        return result;
    templateName = QStringLiteral("@cm_times2");
    CNode *neighbour = result == ContentProductBefore || !after ? before : after;
    CFormulaNode *r = asFormula(neighbour);
    if (!r || !r->isContentNode())
        return result;
    CFormulaNode *d = asFormula(CFormulaNode::innermostContentSlot(r, false, QStringLiteral("@sup")));
    if (!d)
        return result;
    if (CPlaneText *exponent = raisableExponent(d, text, true)) {
        raise(exponent, d);
        templateName = QStringLiteral("@cm_mathml_code");
        code = QStringLiteral("<math display='block'></math>");
        return ContentMathML;
    }
    if (d->buttonId == QLatin1String("@empty_frame")
        && (d->content.elementName == QLatin1String("ci") || d->hasFlag(FBTN_CONTENT))) {
        CPlaneText *only = d->singleSlotText();
        if (only && only->text == text && isLine(only->parent)) {
            previousIdentifier = only;
            templateName = QStringLiteral("@cm_mathml_code");
            code = QStringLiteral("<math display='block'><apply><power/><ci>%1</ci><cn>2</cn></apply></math>")
                       .arg(escaped(text.left(1)));
            return ContentSquare;
        }
    }
    return result;
}

// The operator token beside the typed text that takes it: the placeholder
// (filled with the typed operator) or an operator that joins it into a
// compound. node is the neighbour looked at; with enclosing set the search
// climbs out of the content formulas around it, looking at placeholders only.
// A letter typed after a function's name that lengthens it to another
// function's name ("arccos" and "h", "sin" and "h") joins it, also from the
// start of the function's argument: a name is typed letter by letter, and
// the shorter name is complete before the longer one is.
const CPlaneText *lengthenedName(const CPlaneText *token, const QString &typed, const ContentTypingTables &tables)
{
    if (typed.size() != 1 || !typed.at(0).isLetter())
        return nullptr;
    for (const QChar c : token->text) {
        if (!c.isLetter())
            return nullptr;
    }
    return tables.dictionaryToken(token->text + typed);
}

const CPlaneText *findOperatorNeighbour(CNode *&node, const QString &typed, const ContentTypingTables &tables,
                                        const CPlaneText *operatorToken, bool before, CNode *enclosing)
{
    bool placeholderOnly = false;
    if (!isOperatorToken(node)) {
        node = nullptr;
        for (CNode *f = enclosing; f;) {
            CNode *sibling = before ? f->previous : f->next;
            if (sibling) {
                if (!isOperatorToken(sibling))
                    return nullptr;
                node = sibling;
                placeholderOnly = true;
                break;
            }
            f = f->parent ? f->parent->enclosingContentFormula(true) : nullptr;
        }
        if (!node)
            return nullptr;
    }
    auto *token = static_cast<CPlaneText *>(node);
    // A fraction or power has no operator token of its own: the operator
    // token looked up for it stands in.
    if (isPlaceholder(token))
        return tables.dictionaryToken(typed) ? tables.dictionaryToken(typed) : operatorToken;
    if (placeholderOnly)
        return before ? lengthenedName(token, typed, tables) : nullptr;
    if (const CPlaneText *compound = tables.typedOperatorToken(before ? token->text + typed : typed + token->text))
        return compound;
    return before ? lengthenedName(token, typed, tables) : nullptr;
}

// The identifier, number or symbol slot around node that a template is
// about to be put into stops being a token: it takes the content bit and
// gives up its element, so that it writes what it holds and no "cn" or "ci"
// around a formula.
void releaseTokenHolder(CNode *node)
{
    CNode *holder = node ? node->enclosingContentFormula(false) : nullptr;
    if (holder && !holder->hasFlag(FBTN_CONTENT) && isContentTokenTag(holder->content.elementName)) {
        holder->setFlag(FBTN_CONTENT);
        holder->content.elementName.clear();
    }
}

// The typed token ends with an operator sign just typed: the caret stands
// after it.
bool isOperatorSignAtEnd(const CPlaneText *typed, const NodePosition &caret)
{
    const bool atEnd = caret.node == typed ? caret.index == typed->text.size()
                                           : caret.node == typed->parent
                                               && static_cast<CParentNode *>(caret.node)->childAt(caret.index - 1)
                                                      == typed;
    return atEnd && isPlainTextOperatorSign(typed->text.back());
}

// A token of digits with at most one decimal point.
bool isNumberText(const CPlaneText *token)
{
    if (!token || token->text.isEmpty())
        return false;
    bool point = false;
    for (const QChar c : token->text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    }
    return token->text.back().isDigit();
}

// Letters typed right after a number ("2x"): the number times the
// identifier, as it is written on the board. No reading keeps them in the
// number (they are not a number) or joins them into one identifier.
bool lettersAfterNumber(const CPlaneText *typed, const QString &text)
{
    for (const QChar c : text) {
        if (!c.isLetter())
            return false;
    }
    const CPlaneText *before = asToken(typed->previous);
    return before && !before->text.isEmpty() && before->text.front().isDigit() && before->text.back().isDigit();
}

// The formula node represented by its inner first (or last) node.
CNode *representative(CNode *node, bool last)
{
    if (CFormulaNode *f = asFormula(node))
        return f->nodeInFrameAt(0, last ? -1 : 0);
    return node;
}

void selectTypedToken(NodePosition &caret, NodeRange &selection)
{
    selection.clear();
    if (caret.node && caret.node->nodeType == NODE_TOKEN)
        stepCaretHorizontal(caret, selection, false, false, true, false);
    stepCaretHorizontal(caret, selection, true, true, true, false);
}

void deleteSelection(NodePosition &caret, NodeRange &selection)
{
    if (!selection.isEmpty())
        deleteForward(caret, selection, nullptr);
}

// The top of the tree that holds node.
CParentNode *treeOf(CNode *node)
{
    CNode *top = node;
    while (top->parent)
        top = top->parent;
    return static_cast<CParentNode *>(top);
}

// The operator token n, first in its line, replaced by the power form of the
// arc function typed (sin to the power -1 for "arcsin"), locked as the
// reader locks it and named by the typed text, so that it writes back as the
// arc function. Null when the form could not be made; nothing changed then.
CFormulaNode *replaceByInversePower(CNode *n, int code, const QString &typedText, bool sideBefore,
                                    NodePosition &caret)
{
    auto *nLine = static_cast<CLineNode *>(n->parent);
    AST_TXML_Tag element(typedText, nullptr, nullptr, 0);
    CNode *made = nLine->readFunctionPower(code, &element);
    if (!made)
        return nullptr;
    CFormulaNode *x = asFormula(made);
    if (!x || nLine->lastChild() != x) {
        const int at = nLine->indexOf(made);
        if (at >= 0)
            nLine->deleteChildAt(at);
        return nullptr;
    }
    const bool caretHere = caret.node == n || caret.node == nLine;
    nLine->takeChildAt(nLine->childCount() - 1);
    const int at = nLine->indexOf(n);
    nLine->insertChild(at, x);
    nLine->deleteChildAt(at + 1);
    x->recalcTree();
    nLine->recalcSize(1);
    if (caretHere)
        caret = NodePosition{nLine, at + (sideBefore ? 1 : 0)};
    return x;
}

// The inverse-power form of an arc function (sin to the power -1 written
// back as arcsin) that a letter typed at node lengthens to another arc
// function's name ("h" after the form of arcsin gives arcsinh): node's
// previous sibling, or, for a letter typed first in the argument, the
// sibling before the content formulas around it. Null when there is none;
// otherwise name is the lengthened name and code its operator value.
CFormulaNode *lengthenedInversePower(CNode *before, CNode *enclosing, bool firstInLine, const QString &typed,
                                     const ContentTypingTables &tables, QString &name, int &code)
{
    if (typed.size() != 1 || !typed.at(0).isLetter())
        return nullptr;
    CNode *candidate = before;
    if (!candidate && firstInLine) {
        for (CNode *f = enclosing; f && !candidate;) {
            candidate = f->previous;
            f = candidate || !f->parent ? nullptr : f->parent->enclosingContentFormula(true);
        }
    }
    CFormulaNode *power = asFormula(candidate);
    if (!power || power->content.contentKind != CONTENT_KIND_OPERATOR || !power->hasFlag(FBTN_READ_ONLY_2)
        || !power->content.elementName.startsWith(QLatin1String("arc")))
        return nullptr;
    name = power->content.elementName + typed;
    const CPlaneText *token = tables.dictionaryToken(name);
    QString entity;
    code = plainTextOperatorValue(name, entity);
    if (!token || token->content.elementName != name || code < 131 || code > 142)
        return nullptr;
    return power;
}

// The typed precedence of code and the current application's for the move
// out of a product.
bool movesOutOfApplication(const NodePosition &caret, int typedCode, const CNode *typedLine,
                           const NodePosition &bracketMark)
{
    CFormulaNode *current = enclosingApply(caret.node);
    if (!current)
        return false;
    const int typedPrecedence = typedCode == 54 ? 5 : operatorPrecedenceClass(typedCode, 2, QString());
    const int currentPrecedence = current->buttonId == QLatin1String("@fraction") ? 5 : current->content.contentFlagA;
    const CNode *markLine = bracketMark.node && bracketMark.node->nodeType == NODE_TOKEN ? bracketMark.node->parent
                                                                                        : bracketMark.node;
    if (typedPrecedence < currentPrecedence || typedPrecedence <= 1 || (markLine && markLine == typedLine))
        return false;
    if (currentPrecedence == 1)
        return current->buttonId == QLatin1String("@sup");
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Tables

ContentTypingTables::ContentTypingTables()
    : m_store(new CLineNode())
{
}

ContentTypingTables::~ContentTypingTables() = default;

std::unique_ptr<ContentTypingTables> ContentTypingTables::build()
{
    std::unique_ptr<ContentTypingTables> tables(new ContentTypingTables());
    // The arc functions are harvested as the operator tokens they are: under
    // the inverse-power option their buttons would give the power form, whose
    // first token names the function without its "arc" and writes back as
    // no operator at all. Typing builds the power form itself.
    OptionSet *options = globalsStorage().currentOptions();
    const bool arcAsInverse = options && options->test(OPT_ARC_AS_INVERSE);
    if (arcAsInverse)
        options->set(OPT_ARC_AS_INVERSE, false);
    for (const char *compound : {"+-", ">=", "<=", "!="}) {
        QString id;
        const QString text = QLatin1String(compound);
        if (plainTextOperatorLookup(text, id) > 0 && !id.isEmpty())
            tables->harvest(tables->m_typed, text, id);
    }
    for (const auto &entry : plainTextOperatorMap().buttonBySymbol)
        tables->harvest(tables->m_dictionary, entry.first, entry.second);
    if (arcAsInverse)
        options->set(OPT_ARC_AS_INVERSE, true);
    return tables;
}

std::shared_ptr<ContentTypingTables> ContentTypingTables::shared()
{
    // Everything runs on the GUI thread; the tables depend on the toolbar
    // set only.
    static std::shared_ptr<ContentTypingTables> tables;
    static const FBtnToolbarSet *harvestedFrom = nullptr;
    static int harvestedButtons = -1;
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    int buttons = 0;
    for (int t = 0; set && t < set->size(); ++t)
        buttons += set->at(t).size();
    if (!tables || set != harvestedFrom || buttons != harvestedButtons) {
        tables = build();
        harvestedFrom = set;
        harvestedButtons = buttons;
    }
    return tables;
}

void ContentTypingTables::harvest(std::map<QString, CPlaneText *> &map, const QString &text, const QString &buttonId)
{
    const FXmlBtn *button = lookupButton(buttonId);
    if (!button)
        return;
    // A scratch document of its own, shown by nobody: nothing of the user's
    // is touched, and a button that would ask is simply not inserted.
    CRootNode scratch;
    if (scratch.insertButton(button, 1) != 0 || !isLine(scratch.caret.node))
        return;
    CNode *slot = scratch.caret.node->enclosingContentFormula(false);
    if (!slot)
        return;
    int precedence = 0, associativity = 0;
    if (CFormulaNode *apply = enclosingApply(slot)) {
        precedence = apply->content.contentFlagA;
        associativity = apply->content.contentFlagB;
    }
    if (buttonId == QLatin1String("@cm_plus_minus2"))
        precedence = 6;
    CNode *candidate = slot->previous ? slot->previous : slot->next;
    if (CFormulaNode *f = asFormula(candidate)) {
        candidate = f->nodeInFrameAt(0, 0);
        if (CPlaneText *t = asToken(candidate)) {
            if (t->hasFlag(EQ_NODE_IMMOVABLE)) {
                t->content.contentKind = 10;
                t->content.elementName.clear();
                t->content.extraText = QStringLiteral("csymbol");
            }
        }
    }
    CPlaneText *token = asToken(candidate);
    if (!token || !token->hasFlag(EQ_NODE_READ_ONLY))
        return;
    auto *copy = new CPlaneText(*token);
    copy->content.contentFlagA = qint8(precedence);
    copy->content.contentFlagB = qint8(associativity);
    m_store->insertChild(-1, copy);
    map[text] = copy;
}

CPlaneText *ContentTypingTables::dictionaryToken(const QString &text) const
{
    const auto it = m_dictionary.find(text);
    return it == m_dictionary.end() ? nullptr : it->second;
}

CPlaneText *ContentTypingTables::typedOperatorToken(const QString &text) const
{
    const auto it = m_typed.find(text);
    return it == m_typed.end() ? nullptr : it->second;
}

namespace {

// Digits with at most one decimal point, and a degree sign after them.
bool isTypedNumber(QString text)
{
    if (text.endsWith(QChar(0x00B0)))
        text.chop(1);
    bool digit = false, point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('.') && !point)
            point = true;
        else if (c.unicode() >= '0' && c.unicode() <= '9')
            digit = true;
        else
            return false;
    }
    return digit;
}

} // namespace

void matchTokenSlotToText(CFormulaNode *slot)
{
    if (!slot || slot->hasFlag(FBTN_CONTENT) || slot->childCount() != 1)
        return;
    const QString &tag = slot->content.elementName;
    if (tag != QLatin1String("ci") && tag != QLatin1String("cn"))
        return;
    CLineNode *inner = slot->lineInFrameAt(0, 0);
    const CPlaneText *token = inner && inner->childCount() == 1 ? asToken(inner->firstChild()) : nullptr;
    if (!token || token->text.isEmpty())
        return;
    slot->content.elementName = isTypedNumber(token->text) ? QStringLiteral("cn") : QStringLiteral("ci");
}

void bracketTypedOperand(const NodePosition &caret)
{
    CFormulaNode *made = enclosingApply(caret.node);
    CFormulaNode *holder = made && made->parent ? enclosingApply(made->parent) : nullptr;
    if (!holder)
        return;
    holder->adjustFractionSlots();
    holder->recalcTree();
    if (holder->parent)
        holder->parent->recalcSize(1);
}

bool isNaryOperator(int code)
{
    static const char *const names[] = {"compose", "max",       "min",    "plus",    "times",    "gcd",  "and",
                                        "or",      "xor",       "lcm",    "eq",      "gt",       "lt",   "geq",
                                        "leq",     "union",     "intersect", "subset", "prsubset",
                                        "cartesianproduct", "mean", "sdev", "variance", "median", "mode", "nop"};
    const QString name = mmlElementName(code);
    for (const char *n : names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Typing

int contentTyping(QChar ch, NodePosition &caret, NodeRange &selection, QString &templateName, QString &code,
                  const ContentTypingTables *tables, bool typing, const NodePosition &bracketMark, CUndoRedo *undo)
{
    Q_UNUSED(ch)
    templateName.clear();
    code.clear();
    if (!caret.node)
        return ContentNothing;
    CPlaneText *typed = asToken(caret.node);
    if (!typed && isLine(caret.node))
        typed = asToken(static_cast<CParentNode *>(caret.node)->childAt(caret.index - 1));
    if (!typed || !isLine(typed->parent) || typed->text.isEmpty())
        return ContentNothing;
    auto *line = static_cast<CLineNode *>(typed->parent);
    // A degree sign typed after a number belongs to it ("30\u00B0" is one
    // number, in degrees): whatever is typed next takes the whole of it.
    if (typed->text == QString(QChar(0x00B0)) && isNumberText(asToken(typed->previous))
        && caret == NodePosition{line, line->indexOf(typed) + 1}) {
        auto *number = static_cast<CPlaneText *>(typed->previous);
        number->text += typed->text;
        line->deleteChildAt(line->indexOf(typed));
        number->recalcSize(1);
        line->recalcSize(1);
        caret = NodePosition{line, line->indexOf(number) + 1};
        selection.clear();
        return ContentNothing;
    }
    // An operator sign typed at the end of a token that holds other text
    // (a sign after "°", say) is an operator of its own: it never joins a
    // number or an identifier.
    if (typed->text.size() > 1 && isOperatorSignAtEnd(typed, caret)) {
        NodePosition at{typed, int(typed->text.size()) - 1};
        if (splitTokenAt(at, 1, &caret))
            typed = asToken(line->childAt(at.index));
        if (!typed)
            return ContentNothing;
    }
    // Signs typed in another spelling than the table's ("\u00D7", "\u2264",
    // the minus sign) are read as the table spells them.
    const QString text = plainTextOperatorSpelling(typed->text);

    CNode *enclosing = typed->enclosingContentFormula(true);
    const bool inContent = typed->content.contentKind != 0 || typed->hasFlag(FBTN_CONTENT | FBTN_EDITABLE_SLOT)
        || enclosing;
    CNode *before = typed->previous;
    CNode *after = typed->next;
    QString entity;
    const int r = plainTextOperatorValue(text, entity);
    const bool divideOrPower = r == 54 || r == 59;
    const bool inverse = r >= 131 && r <= 142 && option(OPT_ARC_AS_INVERSE);

    int result = ContentNothing;
    const CPlaneText *v = nullptr;
    CNode *n = nullptr;
    bool sideBefore = true;
    const CPlaneText *operatorToken = tables ? tables->dictionaryToken(text) : nullptr;
    if (!operatorToken && divideOrPower && tables)
        operatorToken = tables->dictionaryToken(QStringLiteral("+"));
    // A letter may lengthen a function's name beside it (see lengthenedName).
    const bool mayLengthen = !operatorToken && tables && text.size() == 1 && text.at(0).isLetter();
    if (operatorToken || mayLengthen) {
        n = representative(before, true);
        v = n ? findOperatorNeighbour(n, text, *tables, operatorToken, true, nullptr) : nullptr;
        if (!v) {
            n = representative(after, false);
            sideBefore = false;
            v = n ? findOperatorNeighbour(n, text, *tables, operatorToken, false, nullptr) : nullptr;
        }
        if (!v && enclosing && isLine(caret.node)) {
            if (caret.index == 1) {
                n = nullptr;
                sideBefore = true;
                v = findOperatorNeighbour(n, text, *tables, operatorToken, true, enclosing);
            }
            if (!v && caret.index == line->childCount()) {
                n = nullptr;
                sideBefore = false;
                v = findOperatorNeighbour(n, text, *tables, operatorToken, false, enclosing);
            }
        }
        if (!v)
            n = nullptr;
    }
    // A letter that lengthens the inverse-power form of an arc function
    // before it to another arc function's name turns that form into the
    // longer function's: "arcsin" and "h" are arcsinh, not arcsin of h.
    CFormulaNode *inversePower = nullptr;
    bool snapshotTaken = false;
    if (!v && !operatorToken && tables && option(OPT_ARC_AS_INVERSE)) {
        QString longer;
        int longerCode = 0;
        CFormulaNode *power = lengthenedInversePower(before, enclosing, isLine(caret.node) && caret.index == 1,
                                                     text, *tables, longer, longerCode);
        if (power && isLine(power->parent)) {
            if (undo)
                snapshotTaken = undo->takeSnapshot(true);
            inversePower = replaceByInversePower(power, longerCode, longer, true, caret);
            if (inversePower) {
                v = tables->dictionaryToken(longer);
                result = ContentOperatorFilled;
            }
        }
    }
    // The application whose operator is looked at, for a fraction, power or
    // inverse function.
    CFormulaNode *application = nullptr;
    if (v && n && (divideOrPower || inverse)) {
        CNode *above = n->parent ? n->parent->enclosingFormula(true) : nullptr;
        CFormulaNode *bracket = asFormula(above);
        if (bracket && bracket->buttonId == QLatin1String("()") && bracket->parent
            && bracket->parent->childCount() == 1)
            above = bracket->parent->enclosingFormula(true);
        if (above && isLine(above->parent) && isApply(above))
            application = static_cast<CFormulaNode *>(above);
    }

    if (divideOrPower && application) {
        if (undo)
            undo->takeSnapshot(true);
        selectTypedToken(caret, selection);
        deleteSelection(caret, selection);
        auto *applicationLine = static_cast<CLineNode *>(application->parent);
        caret = NodePosition{applicationLine, 0};
        CNode *node = application;
        CNode *made = applicationLine->switchContentOperator(node, r, true);
        if (auto *rebuilt = asFormula(made)) {
            CLineNode *target = sideBefore ? rebuilt->lineInFrameAt(1, 0) : rebuilt->lineInFrameAt(0, 0);
            if (target && !target->hasFlag(EQ_NODE_READ_ONLY))
                caret = NodePosition{target, sideBefore ? 0 : target->childCount()};
            rebuilt->adjustFractionSlots();
            rebuilt->refreshContentBrackets();
            rebuilt->recalcTree();
            applicationLine->recalcSize(1);
        } else {
            caret = NodePosition{applicationLine, applicationLine->childCount()};
        }
        return ContentChangedInPlace;
    }
    // An arc function typed at an operator that opens a line of its own
    // becomes its inverse-power form there.
    if (!inversePower && inverse && application && v && n && isLine(n->parent) && n->parent != line
        && static_cast<CParentNode *>(n->parent)->childAt(0) == n) {
        if (undo)
            snapshotTaken = undo->takeSnapshot(true);
        inversePower = replaceByInversePower(static_cast<CPlaneText *>(n), r, text, sideBefore, caret);
        if (inversePower) {
            n = nullptr;
            result = ContentOperatorFilled;
        }
    }
    if (inversePower) {
        // Done above; the typed token goes in the follow-up.
    } else if (v && n) {
        // The operator fills the placeholder or joins its neighbour. (An arc
        // function whose power form could not be made fills it by name.)
        if (undo && !snapshotTaken)
            undo->takeSnapshot(true);
        auto *target = static_cast<CPlaneText *>(n);
        // An operator typed at an infix place stays the application's
        // operator there, whatever its own form: a function name is
        // otherwise written back as an operand among the operands.
        const bool infixPlace = target->content.contentKind == CONTENT_KIND_INFIX_OPERATOR && target->previous;
        takeTokenLook(target, *v);
        if (infixPlace)
            target->content.contentKind = CONTENT_KIND_INFIX_OPERATOR;
        target->content.contentFlagA = 0;
        target->recalcSize(1);
        result = ContentOperatorFilled;
    } else {
        QString unary, binary;
        plainTextOperatorLookup(QLatin1Char(' ') + text, unary);
        plainTextOperatorLookup(text, binary);
        if ((before && !before->hasFlag(EQ_NODE_IMMOVABLE)) || unary.isEmpty()) {
            CPlaneText *previousIdentifier = nullptr;
            if (!binary.isEmpty()) {
                templateName = binary;
                result = ContentBinaryTemplate;
            } else if (text.back().isLetterOrNumber()
                       && (option(OPT_INSERT_TIMES_AND_POWER) || lettersAfterNumber(typed, text))) {
                result = analyseTypedIdentifier(typed, text, templateName, code, previousIdentifier);
                if (isLine(caret.node) ? false : caret.index >= typed->text.size())
                    caret = NodePosition{line, line->indexOf(typed) + 1};
            }
            if (result == ContentNothing && !inContent) {
                if (text.size() == 1 && text.at(0).isLetter()) {
                    templateName = QStringLiteral("@ci");
                    result = ContentIdentifier;
                } else if (text.size() == 1 && text.at(0).isDigit()) {
                    templateName = QStringLiteral("@cn");
                    result = ContentNumber;
                }
            }
            if (result == ContentSquare && previousIdentifier) {
                if (!templateName.isEmpty() && undo)
                    undo->takeSnapshot(true);
                selectTypedToken(caret, selection);
                deleteSelection(caret, selection);
                // The identifier before goes as well: the square takes its place.
                placeCaretBesideNode(previousIdentifier, true, caret);
                selection.clear();
                stepCaretHorizontal(caret, selection, true, true, true, false);
                deleteSelection(caret, selection);
                releaseTokenHolder(caret.node);
                return result;
            }
            if (result == ContentChangedInPlace)
                return result;
        } else {
            templateName = unary;
            result = ContentUnaryTemplate;
        }
    }
    if (result == ContentNothing)
        return result;

    // Follow-up.
    if (!templateName.isEmpty() && undo)
        undo->takeSnapshot(true);
    if (result == ContentProductBefore || result == ContentProductAfter) {
        // The product goes where the typed token stands: an identifier or
        // number slot around it holds a formula from now on.
        releaseTokenHolder(typed);
    }
    if (result == ContentProductBefore) {
        selection.clear();
        stepCaretHorizontal(caret, selection, true, false, false, true);
        if (caret.node == typed)
            caret = NodePosition{line, line->indexOf(typed)};
        return result;
    }
    if (result == ContentProductAfter)
        return result;
    selectTypedToken(caret, selection);
    if (result == ContentOperatorFilled || result == ContentUnaryTemplate) {
        deleteSelection(caret, selection);
        if (v && n)
            takeOperatorBytes(n, *v);
        else if (v && inversePower && treeOf(caret.node)->containsNode(inversePower))
            takeOperatorBytes(inversePower->parent, *v);
        return result;
    }
    if (result == ContentBinaryTemplate || result == ContentMathML) {
        deleteSelection(caret, selection);
        if (result == ContentBinaryTemplate && option(OPT_MOVE_OUT_ON_LOWER_PRECEDENCE) && typing
            && movesOutOfApplication(caret, r, line, bracketMark)) {
            // Past the whole application: the operator typed takes it as
            // its left operand. (The token holder left behind keeps its tag.)
            selection.clear();
            placeCaretBesideNode(enclosingApply(caret.node), true, caret);
        }
        releaseTokenHolder(caret.node);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Deletion support

CFormulaNode *placeholderHolder(CLineNode *line, const ContentTypingTables *tables, const CPlaneText **placeholder)
{
    CNode *frame = line ? line->parent : nullptr;
    CFormulaNode *q = frame ? asFormula(frame->parent) : nullptr;
    if (!q || q->content.contentKind == 0
        || (!isApplyTag(q->content.elementName) && q->buttonId != QLatin1String("()")))
        return nullptr;
    const CPlaneText *v = tables ? tables->dictionaryToken(QString(placeholderChar)) : nullptr;
    if (!v || !isLine(q->parent))
        return nullptr;
    *placeholder = v;
    return q;
}

bool refillOperatorToken(CPlaneText *token, CLineNode *line, NodePosition &caret, bool forward,
                         const ContentTypingTables *tables)
{
    if (!token || token->hasFlag(0x4))
        return false;
    const CPlaneText *v = nullptr;
    CFormulaNode *q = placeholderHolder(line, tables, &v);
    if (!q)
        return false;
    auto *qLine = static_cast<CParentNode *>(q->parent);
    caret = NodePosition{qLine, qLine->indexOf(q) + (forward ? 0 : 1)};
    takeTokenLook(token, *v);
    q->content.contentFlagA = qint8(operatorPrecedenceClass(177, 2, QString()));
    q->content.contentFlagB = qint8(operatorAssociativity(177, QString()));
    q->adjustFractionSlots();
    q->refreshContentBrackets();
    q->recalcTree();
    qLine->recalcSize(1);
    // Beside the placeholder: before its next sibling (Backspace) or after
    // its previous one (Delete).
    if (CNode *sibling = forward ? token->previous : token->next)
        placeCaretBesideNode(sibling, forward, caret);
    return true;
}
