/*
 * Carries out the size, style, symbol, image and display-option commands. A command typically runs
 * a dialog through EqDocumentOutput, applies the result to the selection or at the caret, and then
 * calls changed() so that layout and display follow. Selection work goes through an optional
 * formatting interface that reports success as 0. The current style in the global storage is
 * shared state: it supplies the present size and keeps the size and style for later typing.
 */
#include "EqFormatCommands.h"

#include "CDefineSizeDialog.h"
#include "CEquantoDoc.h"
#include "CExtNode.h"
#include "EqRangeTransfer.h"
#include "CInsertCharacterDialog.h"
#include "CRootNode.h"
#include "CStyleDialogs.h"
#include "EqDialogSupport.h"
#include "EqDocumentOutput.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QInputDialog>

#include <memory>

EqSelectionFormatting::~EqSelectionFormatting() = default;

namespace {

// Both limits are allowed values.
bool inRange(double pointSize)
{
    return pointSize >= EqFormatCommands::MinimumPointSize && pointSize <= EqFormatCommands::MaximumPointSize;
}

// The point size is left out, so the same face in 10 and 14 points gives the same record. Oblique
// counts as italic, and the weight is reduced to bold or not.
TextStyleRecord recordOf(const QFont &font, const QColor &color)
{
    TextStyleRecord record;
    record.fontFamily = font.family();
    record.fixedPitch = font.fixedPitch();
    record.bold = eqIsBoldWeight(font.weight());
    record.italic = font.style() != QFont::StyleNormal;
    record.styleHint = 5;
    record.color = color;
    return record;
}

} // namespace

EqFormatCommands::EqFormatCommands(EqDocumentOutput &output, EqSelectionFormatting *formatting)
    : m_output(output)
    , m_formatting(formatting)
{
}

double EqFormatCommands::currentPointSize()
{
    // This is the size of the current style, not one measured from the selection; 12 stands in
    // when there is no style.
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->baseSize : 12.0;
}

bool EqFormatCommands::setSelectionSize(double pointSize)
{
    if (!inRange(pointSize))
        return false;
    // 0 means the selection took the size. Only then is there a changed document to announce.
    if (m_formatting && m_formatting->setSelectionSize(pointSize) == 0)
        m_output.changed();
    // New typing takes the size also when nothing was selected.
    if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
        style->setBaseSize(pointSize);
    return true;
}

bool EqFormatCommands::changeSelectionSize(double step)
{
    // The limit is tested on the current style's size plus the step, for example 12 - 2 = 10. A
    // refused step changes neither the selection nor the style.
    const double target = currentPointSize() + step;
    if (!inRange(target))
        return false;
    if (m_formatting && m_formatting->changeSelectionSize(step) == 0)
        m_output.changed();
    if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
        style->setBaseSize(target);
    return true;
}

bool EqFormatCommands::setSizeOther()
{
    QInputDialog dialog(m_output.dialogParent);
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setWindowTitle(QCoreApplication::translate("QEquantoWidget", "Select Other Size"));
    dialog.setLabelText(QCoreApplication::translate("QEquantoWidget", "Font Size (pt):"));
    dialog.setIntRange(MinimumPointSize, MaximumPointSize);
    dialog.setIntStep(1);
    // The input takes whole points, so a current size of 10.5 is offered as 10.
    dialog.setIntValue(int(currentPointSize()));
    const bool accepted = m_output.execDialog(&dialog) == QDialog::Accepted;
    // Focus goes back to the parent after a cancel too, so typing can continue.
    if (m_output.dialogParent)
        m_output.dialogParent->setFocus(Qt::OtherFocusReason);
    if (!accepted)
        return false;
    // The dialog's range uses the same limits as setSelectionSize, so the value is not refused
    // there.
    setSelectionSize(dialog.intValue());
    return true;
}

void EqFormatCommands::setSelectionStyle(int styleNumber)
{
    if (m_formatting && m_formatting->setSelectionStyle(styleNumber) == 0)
        m_output.changed();
}

// Finds the style number for a font and colour, adding a style only if no equal record exists, so
// repeated use does not grow the table. The number is the record's index; -1 means that there is
// no current style.
int EqFormatCommands::styleForFont(const QFont &font, const QColor &color)
{
    EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    if (!style)
        return -1;
    const TextStyleRecord record = recordOf(font, color);
    for (int i = 0; i < style->textStyles.styleCount(); ++i)
        if (style->textStyles.records.at(i) == record)
            return i;
    return style->textStyles.addStyle(record, QString());
}

bool EqFormatCommands::setStyleOther()
{
    COtherStyleDialog dialog(m_output.backgroundColor, m_output.dialogParent);
    const bool accepted = m_output.execDialog(&dialog) == QDialog::Accepted;
    if (accepted) {
        const int number = styleForFont(dialog.chosenFont(), dialog.chosenColor());
        if (number >= 0) {
            EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
            // The pointer is not null here, because styleForFont returns -1 without a current
            // style. Setting the typing style makes the choice hold for new text even when nothing
            // is selected.
            style->typingStyle = number;
            style->lastOtherStyle = number;
            setSelectionStyle(number);
        }
    }
    if (m_output.dialogParent)
        m_output.dialogParent->setFocus(Qt::OtherFocusReason);
    return accepted;
}

bool EqFormatCommands::runStyleDefinition(QDialog &dialog)
{
    // The dialog stores what it defines; every style's fonts follow, the
    // style file is saved and the document laid out again.
    if (m_output.execDialog(&dialog) != QDialog::Accepted)
        return false;
    // Fonts are rebuilt before the tree is measured, since the layout depends on them.
    if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
        style->textStyles.recalcFonts();
    globalsStorage().saveStyleFile(true);
    if (CRootNode *root = m_output.root())
        root->recalcTree();
    m_output.changed();
    return true;
}

bool EqFormatCommands::formatDefineSize()
{
    CDefineSizeDialog dialog(m_output.dialogParent);
    return runStyleDefinition(dialog);
}

bool EqFormatCommands::formatDefineStyle()
{
    CDefineStyleDialog dialog(m_output.backgroundColor, m_output.dialogParent);
    return runStyleDefinition(dialog);
}

// There are two routes: a character with its own font and colour goes through a numbered style,
// any other is inserted as plain text at the caret.
bool EqFormatCommands::insertSymbol()
{
    CInsertCharacterDialog dialog(m_output.backgroundColor, m_output.dialogParent);
    if (m_output.execDialog(&dialog) != QDialog::Accepted)
        return false;
    if (dialog.insertWithStyle())
        return insertStyledCharacter(dialog.textToInsert(), dialog.chosenFont(), dialog.chosenColor());
    CRootNode *root = m_output.root();
    if (!root || dialog.textToInsert().isEmpty())
        return false;
    // The insertion works at the caret, so one has to exist first.
    root->ensureCaret();
    const bool inserted = root->insertPlainText(dialog.textToInsert()) == 0;
    if (m_output.dialogParent)
        m_output.dialogParent->setFocus(Qt::OtherFocusReason);
    if (inserted)
        m_output.changed();
    return inserted;
}

bool EqFormatCommands::insertStyledCharacter(const QString &text, const QFont &font, const QColor &color)
{
    CRootNode *root = m_output.root();
    const int number = styleForFont(font, color);
    if (!root || number < 0 || text.isEmpty())
        return false;
    root->ensureCaret();
    // The size is passed separately because the style record holds none. pointSizeF() returns -1
    // for a font sized in pixels, so the font has to be given in points.
    if (root->insertStyledText(text, number, font.pointSizeF()) != 0)
        return false;
    if (m_output.dialogParent)
        m_output.dialogParent->setFocus(Qt::OtherFocusReason);
    m_output.changed();
    return true;
}

bool EqFormatCommands::insertImage()
{
    CRootNode *root = m_output.root();
    CEquantoDoc *document = m_output.document();
    if (!root || !document)
        return false;
    // An unnamed document has no folder, and an empty string is passed.
    const QString folder = document->fileName.isEmpty() ? QString() : QFileInfo(document->fileName).absolutePath();
    CExtNodeContent_Image_Data *data = createImageContent(1, QString(), folder);
    if (!data)
        return false;
    std::unique_ptr<CExtNode> node(createExtNode(1, data));
    if (!node || node->nodeType != NODE_TOKEN)
        return false;
    // The selection is taken out only once the new node exists, so a failure before this point
    // leaves it in place. What was removed is deleted at the end of this block.
    if (root->hasSelection()) {
        std::unique_ptr<CFrameNode> removed(root->takeSelection(true));
    }
    root->ensureCaret();
    if (!insertSingleNodeAt(root->caret, node.get()))
        return false;
    // After a successful insertion the tree holds the node, so the pointer lets go to prevent a
    // second deletion. On the failure path above it still owns the node and deletes it.
    node.release();
    m_output.changed();
    return true;
}

void EqFormatCommands::showNesting(bool on)
{
    // The option lives in the shared global set, not in this document; changed() then lets the
    // document's holder show the new state.
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(OPT_SHOW_NESTING, on);
    m_output.changed();
}

void EqFormatCommands::showReadonly(bool on)
{
    if (OptionSet *options = globalsStorage().currentOptions())
        options->set(OPT_SHOW_READONLY, on);
    m_output.changed();
}

QPixmap EqFormatCommands::styleSamplePixmap(int styleNumber, int pointSize, const QString &text, const QSize &size)
{
    const TextStyleRecord &record = eqStyleRecord(styleNumber);
    QFont font(record.fontFamily, pointSize, record.bold ? 75 : 50, record.italic);
    font.setFixedPitch(record.fixedPitch);
    font.setStyleHint(QFont::StyleHint(record.styleHint));
    QRect area(QPoint(0, 0), size);
    // If either side is missing, the size comes from the text plus 6 each way: text of 40 by 16
    // gives a picture of 46 by 22.
    if (size.width() <= 0 || size.height() <= 0) {
        const QRect bounds = QFontMetrics(font).boundingRect(QRect(), Qt::TextSingleLine | Qt::TextDontClip, text);
        area = QRect(QPoint(0, 0), bounds.size()).adjusted(0, 0, 6, 6);
    }
    QPixmap pixmap(area.size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    painter.setPen(style ? style->textStyles.penColor : QColor(Qt::black));
    // drawRect covers one pixel more than the rectangle's width and height. On a picture 46 wide,
    // the rectangle of width 43 from x = 1 reaches pixel 44, which leaves a white edge of one
    // pixel on both sides.
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.setPen(record.color);
    painter.setFont(font);
    painter.drawText(area, Qt::AlignCenter, text);
    return pixmap;
}
