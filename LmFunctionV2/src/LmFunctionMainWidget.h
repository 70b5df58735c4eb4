/*
 * Declares the dialog in which functions are typed and plotted, with the title bar that moves it.
 * Functions come in as a JSON array through setInitData and go out through sigInsertFunc, together
 * with the plot's bounds. Each row is a separate widget that reports edits, removal and keypad
 * clicks by signal, and the private handlers take the same arguments as those signals. The widget
 * pointers start as null, so the accessors return null until the widgets are built.
 */
#ifndef LMFUNCTIONMAINWIDGET_H
#define LMFUNCTIONMAINWIDGET_H

#include "LmDialogHelper.h"

#include <QJsonArray>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

// Forward declarations are enough here because these types appear only as pointers, also inside
// the lists.
class LmFunctionRightEdit;
class PlotView;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The title bar of the function dialog; dragging it moves the dialog.
class LmFunctionTitle : public QWidget
{
    Q_OBJECT
public:
    explicit LmFunctionTitle(QWidget* parent = nullptr);
    ~LmFunctionTitle() override;
    void initUi();
    QPushButton* closeButton() const { return m_close; }

signals:
    void sigCloseWgt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressPos;
    bool m_dragging = false;
    QWidget* m_window = nullptr;
    QPushButton* m_close = nullptr;
};

// The function dialog: six presets, the live plot and up to six function
// rows; insert hands the function list and the plot's range to the caller.
class LmFunctionMainWidget : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    // Rows are numbered from 1, so the last two are 5 and 6. LmRightLineEdit::keypadPosition tests
    // for those two numbers literally, so a change here has to be carried over there.
    static constexpr int MaxRows = 6;

    explicit LmFunctionMainWidget(QWidget* parent = nullptr);
    ~LmFunctionMainWidget() override;

    void initUi();
    void setIsNewFunction(bool isNew) { m_isNewFunction = isNew; }
    // The bounds go corner by corner, minX, minY, maxX, maxY, not axis by axis. sigInsertFunc uses
    // the same order, and as all four are strings the compiler cannot catch a swap.
    void setPlotView(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY);
    void setInitData(const QJsonArray& functions);
    void updateFunctionView(const QString& mathMl);
    void showWidget();

    // The presets' formulas, in button order.
    static QStringList presetFormulas();
    static QStringList palette();

    PlotView* plot() const { return m_plot; }
    // The list is a copy, but its pointers lead to the live rows; a row removed later leaves a
    // stale pointer in a list kept by the caller.
    QList<LmFunctionRightEdit*> rows() const { return m_rows; }
    QList<QPushButton*> presetButtons() const { return m_presetButtons; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* insertButton() const { return m_insertButton; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* countLabel() const { return m_addCount; }
    QScrollArea* rowScroll() const { return m_rowScroll; }
    QWidget* placeholder() const { return m_placeholder; }
    LmFunctionTitle* titleBar() const { return m_title; }
    bool isErrorShown() const;

public slots:
    void slotBuriedPoint(int prepareId, int classId);
    void addFunction();
    void insertFunctions();
    void updateErrorView();

signals:
    void sigInsertFunc(const QString& minX, const QString& minY, const QString& maxX, const QString& maxY,
                       const QJsonArray& arr);

private:
    void initLeftWgt();
    void initRightWgt();
    void initPlotTools();
    void initBottomWgt();
    void initAddFuncBtn();
    void enableAddFuncBtn();
    void disableAddFuncBtn();
    QPushButton* createPresetButton(const QString& icon, const QString& text);
    LmFunctionRightEdit* createEditWgt();
    QString getEditColor(int index) const;
    void editChanged(int index, int funcId, const QString& mathMl);
    void removeRow(int index, int funcId);
    void keyBoardClicked(int index);
    void updateEditListHeight();
    void updateEditListView();
    void setCount(int n);

    QWidget* m_panel = nullptr;
    LmFunctionTitle* m_title = nullptr;
    QWidget* m_plotFrame = nullptr;
    QWidget* m_leftColumn = nullptr;
    QWidget* m_rightColumn = nullptr;
    QWidget* m_bottomBar = nullptr;
    PlotView* m_plot = nullptr;
    QScrollArea* m_rowScroll = nullptr;
    QWidget* m_rowList = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QWidget* m_placeholder = nullptr;
    QPushButton* m_addButton = nullptr;
    QLabel* m_addIcon = nullptr;
    QLabel* m_addText = nullptr;
    QLabel* m_addCount = nullptr;
    QLabel* m_addMax = nullptr;
    QPushButton* m_insertButton = nullptr;
    QLabel* m_errorLabel = nullptr;
    QList<QPushButton*> m_presetButtons;
    // LmFunctionPlotTools::build toggles a bool through a pointer, so the bool it is given must
    // live as long as the grid button.
    bool m_gridOn = true;
    // A row deletes itself when it is closed (WA_DeleteOnClose), so it has to leave this list no
    // later than that.
    QList<LmFunctionRightEdit*> m_rows;
    QStringList m_palette;
    bool m_isNewFunction = true;
    bool m_addEnabled = true;
};

#endif // LMFUNCTIONMAINWIDGET_H
