#ifndef LMCOMMONGRAPHICSTEXTITEMPRIVATE_H
#define LMCOMMONGRAPHICSTEXTITEMPRIVATE_H

#include "LmCommonGraphicsTextItem.h"

#include <QObject>
#include <QPainterPath>
#include <QSharedPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVector>

class LmGraphicsView;

// Document of the rich-text item: resources (pictures of pasted or saved HTML)
// come only from the open document's resource folder.
class LmCommonTextDocument : public QTextDocument
{
    Q_OBJECT
public:
    explicit LmCommonTextDocument(QObject* parent = nullptr);
    // Folder resources are read from: the "lmResPath" search path, else the
    // controller's resource folder of the open document.
    static QString resourceFolder();
    // Absolute file inside folder for a resource name, empty when the name
    // points anywhere else.
    static QString resolveResource(const QString& folder, const QUrl& name);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// One typed change: the range [pos, pos + removed) was replaced.
struct LmCommonTextDelta
{
    int pos = 0;
    int removed = 0;
    bool plain = true;            // text in one character format
    QString text;                 // plain: the inserted text (U+2029 for new paragraphs)
    QTextCharFormat format;       // plain: its format
    QTextDocumentFragment fragment; // otherwise: the inserted content
};

// A typing run: the HTML before its first change and every change since.
// State k of the run is the base with the first k changes applied.
struct LmCommonTextRun
{
    QString baseHtml;
    QVector<LmCommonTextDelta> deltas;
};

// Typing step of a rich-text item: one change of a run, undone and redone by
// rebuilding the run's state before or after it.
class LmCommonTextTypingUndoCommand : public LmUndoCommand
{
public:
    LmCommonTextTypingUndoCommand(LmCommonGraphicsTextItem* item, const QSharedPointer<LmCommonTextRun>& run,
                                  int index, const QJsonObject& layout);
    void undo() override;
    void redo() override;

private:
    QPointer<LmCommonGraphicsTextItem> undoItem;
    QSharedPointer<LmCommonTextRun> run;
    int index;
    QJsonObject layout; // "oldIVLayout", "newIVLayout", "oldIsHandleSize", "newIsHandleSize"
    bool isFirstRedo = true;
};

class LmCommonGraphicsTextItemPrivate : public QObject
{
    Q_OBJECT
public:
    explicit LmCommonGraphicsTextItemPrivate(LmCommonGraphicsTextItem* item);

    LmCommonGraphicsTextItem* q;
    bool isAllowEdit = true;
    double itemWidth = 38.0;
    double itemHeight = 59.0;
    double leftMargin = 20.0;
    double rightMargin = 20.0;
    double topMargin = 20.0;
    double bottomMargin = 20.0;
    QString defaultFontFamily = QStringLiteral("Microsoft YaHei UI");
    int defaultFontPixelSize = 30;
    QString defaultFontColor = QStringLiteral("#000000");
    int vLayoutIndex = 1;
    int direction = 1;
    bool handleItemSize = false;
    double minContentWidth = 0.0;
    double minContentHeight = 0.0;
    bool isMousePressed = false;
    bool isMouseMoved = false;
    bool isResizing = false;
    bool isHeightDirty = false;
    QString lastPlainText;  // raw characters of the document (U+2029 between paragraphs)
    QString lastHtml;
    // A text read from a file that was too large to lay out: the item shows the
    // note and keeps the text as stored, written back while the note is unchanged.
    QString heldHtml;
    QString heldNote;
    int oldVLayoutIndex = 1;
    bool oldHandleItemSize = false;
    bool isContextChangByCommand = false;
    QPainterPath maskPath;
    QPainterPath maskClipPath;
    bool isShowMaskTip = false;
    LmCommonGraphicsTextItem::TextType textType = LmCommonGraphicsTextItem::BoardText;

    // Class-wide format brush.
    static bool formatBrushToggled;
    static bool formatBrushArmed;
    static QTextCharFormat formatBrushFormat;

    // Change bookkeeping.
    bool pendingValid = false;
    bool pendingComplex = false;
    int pendingPos = 0;
    int pendingRemoved = 0;
    int pendingAdded = 0;
    int restoring = 0;      // a restore, undo or redo replaces the content
    int suppressSteps = 0;  // loading: changes are no typing steps
    QSharedPointer<LmCommonTextRun> run;

    bool editing() const;
    LmGraphicsView* boardView() const;
    bool canRecord() const;
    bool recordsSteps() const;
    QString rawText() const;
    QString rawText(int from, int count) const;
    void onContentsChange(int pos, int removed, int added);
    void trackTextChange();
    void openRunBeforeChange();
    void closeRun() { run.reset(); }
    QJsonObject layoutStep() const;
    LmCommonTextDelta makeDelta(int pos, int removed, int added) const;
    static void applyDelta(QTextDocument* doc, const LmCommonTextDelta& delta);
    QList<int> scopeBlockPositions() const;
    QList<QTextBlock> rootBlocks() const;
    // Sets the HTML of a text read from a lesson (as it is stored: escaped)
    // within the bounds of LmCommonHtmlBounds, telling the teacher what was not
    // taken as it was.
    void loadStoredHtml(const QString& stored);
};

#endif // LMCOMMONGRAPHICSTEXTITEMPRIVATE_H
