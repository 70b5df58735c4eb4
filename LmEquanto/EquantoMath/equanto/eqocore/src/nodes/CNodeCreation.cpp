// Nodes made from buttons: formula nodes (a grid of cells for a table
// button), the attributes of a template-built node, the data of a token.
#include "CFormulaNode.h"
#include "CPlaneText.h"

namespace {

// Descriptions of a button's graphic objects, in order.
QVector<CGraphPrimFormula> descriptionsOf(const FXmlBtn &button)
{
    QVector<CGraphPrimFormula> list;
    list.reserve(button.graphics.size());
    for (const GraphicsObjectRecord &g : button.graphics) {
        CGraphPrimFormula d;
        d.setStyleFrom(g);
        list.append(d);
    }
    return list;
}

// The alternative group of each of a button's graphic objects, in order.
void appendAltGroups(QVector<qint32> &groups, const FXmlBtn &button)
{
    // New entries follow whatever the list already holds, in the order descriptionsOf uses, so
    // group i belongs to description i.
    for (const GraphicsObjectRecord &g : button.graphics)
        groups.append(g.altGroup);
}

} // namespace

CFormulaNode *createFormulaFromButton(const FXmlBtn &button)
{
    return createFormulaFromButton(button, QVector<bool>());
}

// Returns null for another kind of button and for one that offers no slots; otherwise the caller
// gets a new node. Slots and frames are added in step, so slot i describes child i.
CFormulaNode *createFormulaFromButton(const FXmlBtn &button, const QVector<bool> &bareSlots)
{
    // QVector::value gives false past the end, so a short or empty bareSlots leaves the remaining
    // slots ordinary.
    auto newFrame = [&bareSlots](int index) { return new CFrameNode(!bareSlots.value(index)); };
    if (button.kind != FBtn::KindFormula)
        return nullptr;
    CFormulaNode *node = nullptr;
    if (button.valueText == QLatin1String("table") && button.rows != 0 && button.columns != 0) {
        node = new CFormulaNode();
        // The grid spans 100 by 100. A column takes 1.8 cell widths, 0.4 of a width being free on
        // each side, and a row takes 1.2 cell heights. Two columns give c = 27.78 and cells
        // starting at 11.11 and 61.11.
        const double c = 100.0 / (button.columns * 1.8);
        const double d = 100.0 / (button.rows * 1.2);
        for (int r = 0; r < button.rows; ++r) {
            for (int k = 0; k < button.columns; ++k) {
                SlotRecord slot;
                slot.rect = QRectF(0.4 * c + k * 1.8 * c, 0.1 * d + r * 1.2 * d, c, d);
                slot.alignment = 15;
                slot.level = 0;
                node->slotList.append(slot);
                // The child count before the insertion is the row-major cell index: with 3
                // columns, r = 1 and k = 2 look up entry 5 of bareSlots.
                node->insertChild(-1, newFrame(node->childCount()));
            }
        }
    } else {
        if (button.slotList.isEmpty())
            return nullptr;
        node = new CFormulaNode();
        node->slotList = button.slotList;
        for (int i = 0; i < button.slotList.size(); ++i)
            node->insertChild(-1, newFrame(i));
        if (!button.graphics.isEmpty()) {
            appendAltGroups(node->groups, button);
            node->setPrimitivesFrom(descriptionsOf(button));
        }
    }
    // The cast limits this assignment to the flag word and attribute record; the other button data
    // is copied singly below.
    static_cast<FBtnAttr &>(*node) = button.attributes;
    node->displayName = button.displayName;
    node->content = button.content;
    node->verticalCenterKind = button.verticalCenterKind;
    node->verticalCenterValue = button.verticalCenterValue;
    node->syncGroups();
    node->buttonId = button.id;
    if (button.rows != 0)
        node->rows = button.rows;
    if (button.columns != 0)
        node->columns = button.columns;
    return node;
}

void CNode::applyButtonAttributes(const FXmlBtn &button)
{
    if (button.kind != FBtn::KindFormula && button.kind != FBtn::KindTemplate)
        return;
    // Taken by value before the button's record replaces it, so copyOtherAttributes can still draw
    // on the node's former attributes.
    const MathMLAttributes own = syncRecordFlags();
    CLineNode *line = nullptr;
    // The new line gets its children from a temporary copy, so the present companion stays intact
    // until setCompanion deletes it.
    if (companion && companion->nodeType == NODE_LINE) {
        line = new CLineNode();
        CLineNode copy(*static_cast<CLineNode *>(companion));
        line->appendChildrenOf(&copy);
    }
    flagWord = button.attributes.flagWord;
    attributes = button.attributes.attributes;
    attributes.copyOtherAttributes(own);
    if (line)
        setCompanion(line);
    verticalCenterKind = button.verticalCenterKind;
    verticalCenterValue = button.verticalCenterValue;
}

// Returns -1 with the outputs untouched unless this is a text button, and 0 on success.
int CPlaneText::setFromButton(const FXmlBtn &button, QString &textOut, int &textStyleOut, CNodeInfo &info,
                              CNodeExInfo &exInfo)
{
    if (button.kind != FBtn::KindText)
        return -1;
    info.content = button.content;
    // Must come before the placeholder flag is set below, because the assignment replaces the
    // whole flag word.
    static_cast<FBtnAttr &>(info) = button.attributes;
    if (!button.valueText.isEmpty()) {
        textOut = button.valueText;
    } else {
        textOut = QStringLiteral(" ");
        info.setFlag(FBTN_PLACEHOLDER_SPACE);
    }
    textStyleOut = button.textStyle;
    exInfo.buttonId = button.id;
    // Like a formula button's, a text button's objects keep their
    // alternative groups, so that only one alternative is drawn.
    if (!button.graphics.isEmpty()) {
        appendAltGroups(exInfo.groups, button);
        exInfo.setPrimitivesFromDescriptions(descriptionsOf(button));
        exInfo.syncGroups();
    }
    return 0;
}
