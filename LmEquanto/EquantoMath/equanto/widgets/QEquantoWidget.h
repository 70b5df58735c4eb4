#ifndef QEQUANTOWIDGET_H
#define QEQUANTOWIDGET_H

#include "CRootNode.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

#include <memory>

class CEqoDrawEngine;
class CEquantoDoc;
class EqDocumentOutput;
class EqFormatCommands;
class CUndoRedo;
class QPainter;
class QEquantoWidgetPrivate;

// The widget that owns and shows one formula document: it draws the document
// at its zoom with the selection and the caret, keeps its size equal to the
// laid-out document and the caret inside a surrounding scroll area, and runs
// the step that follows every edit (undo snapshot, layout, modified flags,
// signal). Each widget keeps its own function-input mode and its own text
// styles: they are in force while the widget works.
class EQUANTO_EXPORT QEquantoWidget : public QWidget, public QEquantoBaseWidget
{
    Q_OBJECT
public:
    explicit QEquantoWidget(QWidget *parent = nullptr, QObject *mainWindow = nullptr);
    ~QEquantoWidget() override;

    // Runs dialog modally through the board's dialog point; 0 for null.
    int execDialog(QDialog *dialog) override;

    virtual void setCaretVisible(bool on);
    virtual void updateCaret();
    virtual void caretMoved(const QPointF &oldPosition, const QSizeF &oldSize);
    virtual void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    // Draws the document: with applyTransform the engine is scaled by the
    // zoom and moved to origin, clip given in widget pixels.
    void drawDocument(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip, bool hideSelection,
                      bool selectionOnly, bool applyTransform);
    void renderTo(QPainter *painter, const QRectF &clip);

    // After every change: caret, size, scroll position, signals, repaint. 1.
    int updateLayout();
    // After an edit: a deferred undo snapshot, the layout, the modified
    // flags and docModifiedSignal(true).
    void documentChanged();
    void relayout();
    // After new content: first snapshot, layout, missing-button diagnostic.
    void finishLoading();
    void clear();

    bool setMathML(const QString &mathml);
    // MathML at the caret. With caretIntoSlot the caret goes into the first
    // empty slot of what went in (a fraction from a dialog button is typed
    // into at once); otherwise it stands after it.
    bool insertMathMLAtCaret(const QString &sourceName, const QString &mathml, bool allowPlainText,
                             bool caretIntoSlot = false);
    // Calculates the content formula at the caret with the document's
    // formulas before it and writes "=" and the value after it (into an
    // assignment template's result place without "="), one undo step. false
    // after a message box with the reason; a failed evaluation leaves the
    // document as it was.
    bool evaluate();
    // The whole document from MathML text; unreadable text may go in as plain
    // text when the widget shows messages and the user agrees.
    bool loadMathMLText(const QString &mathml);
    QString getMathML();
    QString getPlainText();
    static QString toPlainText(const QString &mathml);
    // The toolbar button of that identifier at the caret; false when there is
    // none or it did not go in.
    bool insertButton(const QString &buttonId);

    // No line of the document holds anything.
    bool isDocumentEmpty() const;
    bool isModified() const;
    void setModified(bool modified);
    void setDocumentChanged(bool changed);

    // The zoom, clamped to 0.5 ... 10.
    double scale() const;
    void setScale(double scale);
    bool zoomIn();
    bool zoomOut();
    void setMargins(const QRectF &margins);
    void setMargins(double left, double top, double right, double bottom);
    void margins(double &left, double &top, double &right, double &bottom) const;
    void setLineSpacing(double factor);

    // The widget's own styles: every text style, the current one and the
    // caret take the colour; the selection takes the style.
    void setFontColor(const QColor &color);
    void setFontInfo(const QFont &font, const QColor &color);
    void setUserFontColor(const QColor &color);
    QColor caretColor() const;

    int minWidth() const;
    void setMinWidth(int width);
    QColor selectColor() const;
    void setSelectColor(const QColor &color);

    // The visible part of the document in widget pixels.
    QRectF visibleLogicalRect() const;
    // The same in document coordinates.
    QRectF visibleDocumentRect() const;
    bool ensureRectVisible(const QRectF &rect, int xMargin, int yMargin);

    CRootNode *root() const;
    CUndoRedo *undoStack() const;
    CEquantoDoc *document() const;

    // The widget's function-input mode (the application property at
    // construction).
    bool isFunctionUse() const;
    void setFunctionUse(bool on);
    // Only interactive widgets write their zoom back to the settings.
    void setStoresScale(bool store);

    // The editing commands.
    void editCopy();
    void editCut();
    void editPaste();
    void editUndo();
    void editRedo();
    void editSelectAll();
    void editDelete();
    void keyDelete();
    void keyBackspace();
    void keyLeft();
    void keyRight();
    void keyPage(bool up, bool extend);

    // Pictures, files, exports, page set-up and printing of the document,
    // at the widget's zoom and background.
    EqDocumentOutput &output() const;

    // The format commands, in force with the widget's own styles: point
    // sizes (5 to 127), text styles, the size and style definitions,
    // character and picture insertion, the two display options.
    bool setSelectionSize(double pointSize);
    bool changeSelectionSize(double step);
    bool setSizeOther();
    void setSelectionStyle(int styleNumber);
    bool setStyleOther();
    bool formatDefineSize();
    bool formatDefineStyle();
    bool insertSymbol();
    bool insertStyledCharacter(const QString &text, const QFont &font, const QColor &color);
    bool insertImage();
    void showNesting(bool on);
    void showReadonly(bool on);
    bool pageSetup();
    bool printWithDialog();

    // While a scope lives, the widget's mode and styles are the library's.
    class EQUANTO_EXPORT Scope
    {
    public:
        explicit Scope(const QEquantoWidget *widget);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QEquantoWidgetPrivate *m_d;
    };

signals:
    void closeSignal();
    void scaleChangedSignal();
    void widgetUpdateSignal();
    void docModifiedSignal(bool isModified);
    void copyAvailableSignal(bool enable);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

    bool selectionHidden = true;
    bool caretVisible = false;
    QPointF caretPos;
    QSizeF caretSize;
    // A moved selection was already taken out during the current drag.
    bool dragRemoved = false;

private:
    friend class Scope;
    std::unique_ptr<QEquantoWidgetPrivate> d;
};

#endif // QEQUANTOWIDGET_H
