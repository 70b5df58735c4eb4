#ifndef QEQUANTOEDITWINDOW_H
#define QEQUANTOEDITWINDOW_H

#include "QEquantoViewWindow.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>

class QAction;
class QComboBox;
class QMenu;
class QEquantoEditWidget;

// The root of the library's compiled-in resources, ":/-eqolib".
EQUANTO_EXPORT QString resourceRootPath();

// The editable document window: the view window with an editing widget and
// the editing commands (undo, clipboard, insertion, text styles and size
// classes for the selection, evaluation, context menu).
class EQUANTO_EXPORT QEquantoEditWindow : public QEquantoViewWindow
{
    Q_OBJECT
public:
    QEquantoEditWindow(QWidget *parent, QObject *mainWindow);
    ~QEquantoEditWindow() override;

    QEquantoEditWidget *editWidget() const;

    // The style list of the menus and the style box: 13 entries.
    enum { StyleCount = 13, SizeClassCount = 4, OtherStyle = 13 };
    static const int styleListIds[StyleCount];
    static QStringList styleListNames();

    // The main window's actions and boxes the edit windows show their state
    // in and offer in their context menu; shared by all edit windows, not
    // owned, null until set.
    struct SharedControls
    {
        QPointer<QAction> undoAct, redoAct, cutAct, copyAct, pasteAct, selectAllAct;
        QPointer<QAction> evaluateAct, insertAssignAct;
        QVector<QPointer<QAction>> styleActs = QVector<QPointer<QAction>>(StyleCount);
        QVector<QPointer<QAction>> sizeActs = QVector<QPointer<QAction>>(SizeClassCount);
        QPointer<QAction> sizeOtherAct;
        QPointer<QComboBox> styleCombo, sizeCombo;
    };
    static SharedControls &controls();
    static void resetControls();

    // The current text style number, point size and size class of the
    // window's document.
    int currentStyleNumber() const;
    double currentPointSize() const;
    int currentSizeClass() const;

    // The context menu as it would be shown; null when it would be empty.
    QMenu *buildContextMenu();

    void updateStyleActions();
    void updateStyleCombo();
    void updateSizeActions();
    void updateSizeCombo();

public slots:
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void evaluate();
    void insertSymbol();
    void insertImage();
    void insertButton(const QString &buttonID);
    void setStyle(int no);
    void setStyleOther();
    void setSize(int no);
    void setSizeLargeSymbol();
    void setSizeRegular();
    void setSizeSubscript();
    void setSizeSubSubscript();
    void setSizeOther();
    void setSizeSmaller();
    void setSizeLarger();
    bool formatDefineStyle() override;
    bool formatDefineSize() override;
    // The caret's place in the library's own English words, as the library
    // composes it; the same text in the interface's language for a reader.
    QString caretInfo() const;
    QString caretInfoText() const;
    static QString navigationText(const QString &english);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QEquantoEditWidget *m_editWidget;
};

#endif // QEQUANTOEDITWINDOW_H
