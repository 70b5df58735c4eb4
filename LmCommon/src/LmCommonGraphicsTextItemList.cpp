// Lists, bullets and indentation.
#include "LmCommonGraphicsTextItemPrivate.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>

namespace {

// The two tables run in parallel: entry i of the names and entry i of the styles mean the same
// list type. Entry 0 is the fallback for anything unknown. The lookups below use fixed bounds of 8
// and 9, so a new style needs an entry in both tables and wider bounds.
const char* const kListStyleNames[] = {
    "ListStyleUndefined", "ListDisc", "ListSquare", "ListCircle", "ListLowerAlpha",
    "ListUpperAlpha", "ListDecimal", "ListUpperRoman", "ListLowerRoman"};

const QTextListFormat::Style kListStyles[] = {
    QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc, QTextListFormat::ListSquare,
    QTextListFormat::ListCircle, QTextListFormat::ListLowerAlpha, QTextListFormat::ListUpperAlpha,
    QTextListFormat::ListDecimal, QTextListFormat::ListUpperRoman, QTextListFormat::ListLowerRoman};

bool isNumbered(QTextListFormat::Style s)
{
    return s == QTextListFormat::ListDecimal || s == QTextListFormat::ListLowerAlpha
        || s == QTextListFormat::ListUpperAlpha || s == QTextListFormat::ListLowerRoman
        || s == QTextListFormat::ListUpperRoman;
}

QTextCursor cursorAt(QTextDocument* doc, int pos)
{
    QTextCursor c(doc);
    c.setPosition(pos);
    return c;
}

} // namespace

QTextListFormat::Style LmCommonGraphicsTextItem::getListStyleByIndex(int index)
{
    if (index < 0 || index > 8)
        return QTextListFormat::ListStyleUndefined;
    return kListStyles[index];
}

// Searches from entry 1 because entry 0 is what an unmatched style returns anyway.
QString LmCommonGraphicsTextItem::getFormatTextByStyle(QTextListFormat::Style style) const
{
    for (int i = 1; i < 9; ++i) {
        if (kListStyles[i] == style)
            return QString::fromLatin1(kListStyleNames[i]);
    }
    return QString::fromLatin1(kListStyleNames[0]);
}

bool LmCommonGraphicsTextItem::isExist(const QString& value, const QList<QString>& list)
{
    return list.contains(value);
}

// An unknown name leaves index at 0, which takes the blocks out of their lists just as
// "ListStyleUndefined" does.
void LmCommonGraphicsTextItem::setTextBullet(const QString& name)
{
    int index = 0;
    for (int i = 0; i < 9; ++i) {
        if (name == QLatin1String(kListStyleNames[i]))
            index = i;
    }
    // Positions can be collected once up front: the edits change block and list formats but insert
    // no characters, so later positions stay valid.
    const QList<int> positions = d->scopeBlockPositions();
    for (int pos : positions) {
        QTextCursor c = cursorAt(document(), pos);
        handleEditTextBullet(index, c);
    }
    updateTextBullet();
    if (document()->isEmpty())
        updateEmptyTextItem();
}

// Converts between two ways of storing indentation: list level n corresponds to a plain block
// indent of n - 1. The block gets a list of its own here; updateTextBullet later joins neighbours
// that belong together.
void LmCommonGraphicsTextItem::handleEditTextBullet(const int& index, QTextCursor& cursor)
{
    const QTextListFormat::Style style = getListStyleByIndex(index);
    cursor.beginEditBlock();
    QTextBlockFormat bf = cursor.blockFormat();
    if (style != QTextListFormat::ListStyleUndefined) {
        QTextListFormat lf;
        if (QTextList* list = cursor.currentList()) {
            // A block already in a list keeps its level and other list settings; only the style
            // changes.
            lf = list->format();
        } else {
            // The indent moves from the block to the list. Qt adds both when laying out, so the
            // block's own must drop to 0: block indent 2 becomes list level 3 with block indent 0.
            lf.setIndent(qMin(bf.indent() + 1, 8));
            bf.setIndent(0);
            cursor.setBlockFormat(bf);
        }
        lf.setStyle(style);
        cursor.createList(lf);
    } else if (QTextList* list = cursor.currentList()) {
        // Read before remove(), which can delete the list when its last block leaves.
        const int level = list->format().indent();
        list->remove(cursor.block());
        // The format is read again because remove() has rewritten it, adding the list's indent to
        // the block's. The indent is then set outright, so level 3 ends as block indent 2.
        bf = cursor.blockFormat();
        bf.setObjectIndex(-1);
        bf.setIndent(qMax(level - 1, 0));
        cursor.setBlockFormat(bf);
    }
    cursor.endEditBlock();
    adjustTextBulletView();
}

void LmCommonGraphicsTextItem::handleTextListRightIndent(QTextCursor& cursor)
{
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat lf = list->format();
        const int level = lf.indent();
        // Lists with a visible marker use levels 1 to 9, while unmarked lists and plain blocks use
        // 0 to 8.
        const int limit = lf.style() == QTextListFormat::ListStyleUndefined ? 8 : 9;
        lf.setIndent(qMin(level + 1, limit));
        cursor.createList(lf);
    } else {
        QTextBlockFormat bf = cursor.blockFormat();
        bf.setIndent(qMin(bf.indent() + 1, 8));
        cursor.setBlockFormat(bf);
    }
    cursor.endEditBlock();
    QTextDocument* doc = document();
    // With handleItemSize on, a step that makes the content wider than the text width is taken
    // back. The 0.01 absorbs rounding: at a text width of 300, a size of 300.005 passes and 300.02
    // does not.
    if (d->handleItemSize && doc->size().width() > doc->textWidth() + 0.01)
        handleTextListLeftIndent(cursor);
}

void LmCommonGraphicsTextItem::handleTextListLeftIndent(QTextCursor& cursor)
{
    cursor.beginEditBlock();
    if (QTextList* list = cursor.currentList()) {
        QTextListFormat lf = list->format();
        const int level = lf.indent();
        const int floor = lf.style() == QTextListFormat::ListStyleUndefined ? 0 : 1;
        lf.setIndent(qMax(level - 1, floor));
        cursor.createList(lf);
    } else {
        QTextBlockFormat bf = cursor.blockFormat();
        bf.setIndent(qMax(bf.indent() - 1, 0));
        cursor.setBlockFormat(bf);
    }
    cursor.endEditBlock();
}

// Tests by doing: indents the block one level without a cap, measures the document, then steps
// back. The level is restored, but a list block ends up in a new list of its own, so
// updateTextBullet has to run afterwards.
bool LmCommonGraphicsTextItem::isAddIndentNoMaxWidth(QTextCursor& cursor, bool isList)
{
    cursor.beginEditBlock();
    if (isList && cursor.currentList()) {
        QTextListFormat lf = cursor.currentList()->format();
        lf.setIndent(lf.indent() + 1);
        cursor.createList(lf);
    } else {
        QTextBlockFormat bf = cursor.blockFormat();
        bf.setIndent(bf.indent() + 1);
        cursor.setBlockFormat(bf);
    }
    cursor.endEditBlock();
    QTextDocument* doc = document();
    // Must be measured before the step back below, while the extra level is still applied.
    const bool fits = !d->handleItemSize || !(doc->size().width() > doc->textWidth() + 0.01);
    handleTextListLeftIndent(cursor);
    return fits;
}

// One block that cannot move refuses the whole scope, so the blocks keep their relative
// indentation.
bool LmCommonGraphicsTextItem::isAllowLeftIndent(bool editing)
{
    Q_UNUSED(editing)
    for (int pos : d->scopeBlockPositions()) {
        const QTextBlock b = document()->findBlock(pos);
        if (QTextList* list = b.textList()) {
            if (list->format().indent() == 1)
                return false;
        } else if (b.blockFormat().indent() == 0) {
            return false;
        }
    }
    return true;
}

bool LmCommonGraphicsTextItem::isAllowRightIndent(bool editing)
{
    Q_UNUSED(editing)
    for (int pos : d->scopeBlockPositions()) {
        const QTextBlock b = document()->findBlock(pos);
        QTextList* list = b.textList();
        // Taken before the trial, which moves the block to a new list and may leave the old
        // pointer dangling.
        const bool atLimit = list ? list->format().indent() == 9 : b.blockFormat().indent() == 8;
        QTextCursor c = cursorAt(document(), pos);
        if (!isAddIndentNoMaxWidth(c, list != nullptr))
            return false;
        if (atLimit)
            return false;
    }
    return true;
}

void LmCommonGraphicsTextItem::setRightIndent()
{
    d->isResizing = true;
    const bool editing = d->editing();
    if (isAllowRightIndent(editing)) {
        for (int pos : d->scopeBlockPositions()) {
            QTextCursor c = cursorAt(document(), pos);
            handleTextListRightIndent(c);
        }
    }
    // Runs even when the indent was refused, since the trial has split the tested list blocks into
    // separate lists. It also ends with isResizing false, through adjustTextBulletView.
    updateTextBullet();
    d->isResizing = false;
    setTopMargin(d->topMargin);
    setBottomMargin(d->bottomMargin);
    updateTextItem(true);
    if (document()->isEmpty())
        updateEmptyTextItem();
}

void LmCommonGraphicsTextItem::setLeftIndent()
{
    d->isResizing = true;
    const bool editing = d->editing();
    if (isAllowLeftIndent(editing)) {
        for (int pos : d->scopeBlockPositions()) {
            QTextCursor c = cursorAt(document(), pos);
            handleTextListLeftIndent(c);
        }
    }
    updateTextBullet();
    d->isResizing = false;
    setTopMargin(d->topMargin);
    setBottomMargin(d->bottomMargin);
    updateTextItem(true);
    if (document()->isEmpty())
        updateEmptyTextItem();
}

// Sets the left margin to the widest marker among the root blocks, but at least 20: a widest
// marker of 14 gives 20, one of 33 gives 33. Clears isResizing as a side effect, so a caller that
// raised the flag cannot rely on it after this call.
void LmCommonGraphicsTextItem::adjustTextBulletView()
{
    int widest = 0;
    for (const QTextBlock& b : d->rootBlocks()) {
        QTextList* list = b.textList();
        if (!list || list->format().style() == QTextListFormat::ListStyleUndefined)
            continue;
        QTextCursor c(b);
        // Attributes the text doesn't set itself come from the document's default font.
        const QFont font = c.charFormat().font().resolve(document()->defaultFont());
        const QFontMetrics fm(font);
        int w = 0;
        if (isNumbered(list->format().style()))
            w = fm.horizontalAdvance(list->itemText(b)) + fm.horizontalAdvance(QLatin1Char(' '));
        else
            w = fm.horizontalAdvance(QLatin1Char(' ')) + fm.lineSpacing() / 3;
        widest = qMax(widest, w);
    }
    d->isResizing = false;
    d->isHeightDirty = true;
    setLeftMargin(qMax(widest, 20));
}

// Regroups list blocks after edits that gave them lists of their own. With decimal levels 1, 2, 1,
// 2, the third block joins the first one's list and shows 2, while the fourth starts a new
// sub-list at 1. Going forward means the earlier block's list is already settled when a later one
// joins it.
void LmCommonGraphicsTextItem::updateTextBullet()
{
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        QTextList* list = b.textList();
        if (!list)
            continue;
        const int level = list->format().indent();
        const QTextListFormat::Style style = list->format().style();
        // Finds the nearest earlier block of the same level and style; without one, the block
        // keeps its list.
        QTextBlock p = b.previous();
        for (; p.isValid(); p = p.previous()) {
            QTextList* pl = p.textList();
            if (pl && pl->format().indent() == level && pl->format().style() == style)
                break;
        }
        if (!p.isValid())
            continue;
        const QTextBlock q = b.previous();
        // A plain block of indent n counts as level n + 1, so an unindented paragraph between two
        // level 1 items doesn't restart their numbering.
        const int qLevel = q.textList() ? q.textList()->format().indent() : q.blockFormat().indent() + 1;
        if (level > qLevel) {
            // A deeper block than the one before it opens a sub-list, so it must be the first
            // item; if it already is, its list is left alone.
            if (list->item(0) != b) {
                QTextCursor c(b);
                c.createList(list->format());
            }
        } else if (p.textList() != list) {
            p.textList()->add(b); // b continues p's list and its numbering
        }
    }
    edit.endEditBlock();
    // Joined lists number further: the margin follows the widest marker now.
    adjustTextBulletView();
}

// Returns the block numbers of unmarked list items joined by underscores, such as "0_3", or an
// empty string when there are none.
QString LmCommonGraphicsTextItem::getExportOrCopyNoneListStyleBlockNumber()
{
    QStringList numbers;
    for (const QTextBlock& b : d->rootBlocks()) {
        QTextList* list = b.textList();
        if (list && list->format().style() == QTextListFormat::ListStyleUndefined)
            numbers.append(QString::number(b.blockNumber()));
    }
    return numbers.join(QLatin1Char('_'));
}

// Takes the listed blocks out of their lists if they carry a visible marker, keeping their depth.
// Numbers are compared as text, so they must be written as plain decimals.
void LmCommonGraphicsTextItem::handleImportOrCopyNoneListStyleBlockNumber(const QList<QString>& numbers)
{
    // Collected first, because the edits below change the lists being examined.
    QList<int> positions;
    for (const QTextBlock& b : d->rootBlocks()) {
        QTextList* list = b.textList();
        if (list && list->format().style() != QTextListFormat::ListStyleUndefined
            && isExist(QString::number(b.blockNumber()), numbers))
            positions.append(b.position());
    }
    for (int pos : positions) {
        QTextCursor c = cursorAt(document(), pos);
        const int level = c.currentList() ? c.currentList()->format().indent() : 0;
        handleEditTextBullet(0, c);
        // Removing the marker lowers the indent by one, and this step restores it: level 3 becomes
        // block indent 2, then 3. Level 0 loses nothing, so it is skipped.
        if (level != 0)
            handleTextListRightIndent(c);
    }
}
