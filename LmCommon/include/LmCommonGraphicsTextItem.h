/*
 * Declares a text item that is a Qt text item and a board LmItem at once, and the command that
 * carries its snapshot undo steps. Outside callers set text, box, mask and edit mode directly and
 * reach formats through the property calls of LmItem, since the single formatting methods are
 * private. State lives in the private object, which watches the document and turns text changes
 * into steps. A snapshot step is a JSON object that travels through addUndoRendoCommand() into the
 * command.
 */
#ifndef LMCOMMONGRAPHICSTEXTITEM_H
#define LMCOMMONGRAPHICSTEXTITEM_H

#include "LmCommonGlobal.h"

#include <LmItem.h>
#include <LmUndoCommand.h>

#include <QGraphicsTextItem>
#include <QJsonObject>
#include <QPainterPath>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

class LmCoreGraphicsScene;
class LmCommonGraphicsTextItemPrivate;
// Base HTML plus the text deltas recorded since; a typing step names its delta in the run by
// index.
struct LmCommonTextRun;

// Rich-text item of the board: editing switched on and off, formatting by
// property id, lists with indent levels, a box that follows its content or
// keeps a given size (with vertical alignment inside it), a mask layer,
// XML persistence and undo steps on the board view's stack.
class LMCOMMON_EXPORT LmCommonGraphicsTextItem : public QGraphicsTextItem, public LmItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem)
public:
    // BoardText records undo steps of its own; NodeText changes the document without recording
    // any.
    enum TextType { BoardText = 0, NodeText = 1 };

    // With isAllowEdit false, setTextItemEdit() has no effect, a double click does not start
    // editing and text changes record no steps.
    explicit LmCommonGraphicsTextItem(QGraphicsItem* parent = nullptr, bool isAllowEdit = true);
    ~LmCommonGraphicsTextItem() override;

    // --- LmItem
    LmItem* deepCopy() const override;
    void copyItemParameters(LmItem* target) const override;
    void exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    void importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir) override;
    QString exportName() const override;
    // Null when the item is in no scene, or in one that is not an LmCoreGraphicsScene; test the
    // result.
    LmCoreGraphicsScene* scene() const override;
    QMap<int, QVariant> getLmPropertys() const override;
    QVariant getLmProperty(const int& id) const override;
    void setLmProperty(const int& id, const QVariant& value) override;

    QSizeF size() const;
    // Set it before changing text that must not be recorded: the type is read at each change.
    void setTextType(const TextType& type);
    TextType textType() const;

    // --- editing
    void setIsAllowEdit(bool allow);
    bool isAllowEdit() const;
    // Ignored while editing is not allowed, for false as well, so end editing before calling
    // setIsAllowEdit(false).
    void setTextItemEdit(bool on);
    // True just for the full Qt::TextEditorInteraction flags, not for an item whose text can
    // merely be selected.
    bool isInEditMode() const;

    // --- content and size
    void setItemText(const QString& text);
    void setTextItemPlainText(const QString& text);
    void setTextItemHtml(const QString& html);
    // Paste uses it to bring in clipboard HTML without its formats.
    QString getPlantextFromHtml(const QString& html);
    void resize(double w, double h);
    void resizeFinished();
    bool isHandleItemSize() const;
    // The flag is stored before and after in each step, next to the vertical alignment mode, so a
    // step covers the box as well as the text.
    void setHandleItemSize(bool on);
    int getVLayoutIndex() const;
    void setVLayoutIndex(const int& index);
    void setMargin(const double& margin);
    void setLeftMargin(const double& margin);
    void setTopMargin(const double& margin);
    void setRightMargin(const double& margin);
    void setBottomMargin(const double& margin);

    // --- default format of new text
    void setInitDefaultFont(const QString& family);
    void setInitDefaultFontSize(const int& pixelSize);
    void setInitDefaultFontColor(const QString& color);

    // --- lists without markers across copy and paste
    QString getExportOrCopyNoneListStyleBlockNumber();
    void handleImportOrCopyNoneListStyleBlockNumber(const QList<QString>& numbers);

    // --- mask layer
    void addMaskPath(const QPainterPath& path, const bool& reveal);
    void setMaskClipPath(const QPainterPath& path);
    void showMaskLayer(const bool& show, const bool& keepPaths);
    void showMaskTip(const bool& show);
    void copyMaskLayer(LmCommonGraphicsTextItem* target) const;
    QPainterPath maskPath() const;
    QPainterPath maskClipPath() const;

    // --- undo
    void setContextChangByCommand(const bool& on);
    // True while a text change from the undo stack is expected. That change records no step and
    // clears the flag.
    bool isContextChangByCommand() const;

signals:
    void requestUpdateScene();

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // These classes work on d and on private methods; the private object, for one, hands its
    // snapshot steps to addUndoRendoCommand().
    friend class LmCommonGraphicsTextItemPrivate;
    friend class LmCommonGraphicsTextItemUndoCommand;
    friend class LmCommonTextTypingUndoCommand;

    void initData();

    // content and size
    void setFontVAlignmentMode(const int& mode);
    void setDirectionHLayout();
    void setDirectionVLayout();
    void setDirectionVLayoutMenGu();
    // Runs with force false after each change of the document.
    void updateTextItem(bool force);
    void updateEmptyTextItem();

    // formatting
    void setFontFamily(const QString& family);
    void setFontSize(const int& pointSize);
    void setFontPixelSize(const int& pixelSize);
    void setFontColor(const QColor& color);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderLine(bool on);
    void setFontTopAlignModel(bool on);
    void setFontUnderAlignModel(bool on);
    void setFontHAlignmentMode(const int& mode);
    void setLineHeight(const double& factor);
    QString getTextLineHeight(const double& factor);
    void setTextAlphaValue(const double& transparency);
    void setSelectionTextAlphaValue(const double& opacity);
    void clearAllFormatStyle();
    void setFormatStyle(bool on);
    void setSelectionTextFormatStyle();
    void setSelectionTextProperty(QTextCharFormat& format);
    void setTextItemProperty(QTextCharFormat& format, bool atCursor);

    // lists and indents
    void setTextBullet(const QString& name);
    void handleEditTextBullet(const int& index, QTextCursor& cursor);
    QTextListFormat::Style getListStyleByIndex(int index);
    QString getFormatTextByStyle(QTextListFormat::Style style) const;
    // Runs whenever the number of blocks in the document changes.
    void adjustTextBulletView();
    void updateTextBullet();
    void setLeftIndent();
    void setRightIndent();
    void handleTextListLeftIndent(QTextCursor& cursor);
    void handleTextListRightIndent(QTextCursor& cursor);
    bool isAllowLeftIndent(bool editing);
    bool isAllowRightIndent(bool editing);
    bool isAddIndentNoMaxWidth(QTextCursor& cursor, bool isList);
    bool isExist(const QString& value, const QList<QString>& list);

    // painting
    void beginDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void endDrawMask(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);

    // undo
    void addUndoRendoCommand(const QJsonObject& step);
    // The first three arguments are one side of a snapshot step, before or after; run and count
    // keep their defaults when no typing run is involved.
    void restoreTextState(const QString& html, int vIndex, bool handleSize,
                          const LmCommonTextRun* run = nullptr, int count = 0);

    // A QObject child of this item: Qt deletes it with the item, so the destructor must not.
    LmCommonGraphicsTextItemPrivate* d;
};

// One snapshot undo step of a rich-text item: the HTML, the vertical alignment
// mode and the fixed-box flag before and after. The first redo (on push) does
// nothing: the change is already in the document. An item deleted meanwhile is
// skipped.
class LMCOMMON_EXPORT LmCommonGraphicsTextItemUndoCommand : public LmUndoCommand
{
public:
    LmCommonGraphicsTextItemUndoCommand(LmCommonGraphicsTextItem* item, const QJsonObject& step);
    ~LmCommonGraphicsTextItemUndoCommand() override;

    void undo() override;
    void redo() override;

    LmCommonGraphicsTextItem* item() const;
    QJsonObject step() const;

private:
    // Qt clears it when the item is destroyed; the command neither owns the item nor keeps it
    // alive.
    QPointer<LmCommonGraphicsTextItem> undoItem;
    // Keys come in pairs, one for each side: oldHtml and newHtml, oldIVLayout and newIVLayout,
    // oldIsHandleSize and newIsHandleSize.
    QJsonObject undoData;
    bool isFirstRedo = true;
};

#endif // LMCOMMONGRAPHICSTEXTITEM_H
