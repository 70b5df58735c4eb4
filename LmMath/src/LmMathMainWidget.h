/*
 * Declares the window that joins a formula editor with two stacks of symbol panels, one for each
 * mode. The inline accessors hand out child widgets as plain pointers: a caller borrows them, and
 * gets null as long as the matching member has not been set. The history pop-up is tracked through
 * a QPointer instead, so its member reads as null once the pop-up has been destroyed.
 */
#ifndef LMMATHMAINWIDGET_H
#define LMMATHMAINWIDGET_H

#include "LmDialogHelper.h"

#include <QColor>
#include <QPoint>
#include <QPointer>
#include <QWidget>

// Pointers to these types are enough in this header; code that calls into a widget returned by an
// accessor has to include that widget's own header.
class EquantoEditWidget;
class LmHistoryWidget;
class LmMathEditWidget;
class LmMathPushBtnCtrWidget;
class QLabel;
class QPushButton;

// The formula dialog: the edit area on the left, the modes and the insert
// button on the right, and the history pop-up against the card's left edge.
// Insert hands the formula out through sigInsertMathBtnClicked (its colour
// invalid while the teacher picked none) and closes
// the window, which deletes itself.
class LmMathMainWidget : public QWidget, public LmDialogHelper
{
    Q_OBJECT
public:
    explicit LmMathMainWidget(QWidget* parent = nullptr);
    ~LmMathMainWidget() override;

    void setMathMl(const QString& mathMl);
    void setMathColor(const QColor& color);
    void showMathWidget();

    LmMathEditWidget* editArea() const { return m_editArea; }
    QPushButton* insertButton() const { return m_insertBtn; }
    QPushButton* closeButton() const { return m_closeBtn; }
    // Turning the QPointer into a plain pointer needs the full type of LmHistoryWidget, which is
    // only forward-declared here, so the body cannot stand inline like its neighbours.
    LmHistoryWidget* historyPopup() const;
    bool isBaseMode() const;
    LmMathPushBtnCtrWidget* baseStack() const { return m_baseStack; }
    LmMathPushBtnCtrWidget* advanceStack() const { return m_advanceStack; }
    // The list is a copy, so changing it leaves the window's own list alone, but the buttons in it
    // are the window's.
    QList<QPushButton*> categoryButtons() const { return m_categoryBtns; }
    QList<QPushButton*> groupButtons() const { return m_groupBtns; }
    void setBaseMode(bool base);

signals:
    void sigInsertMathBtnClicked(QString sMathML, QString sPlanText, QColor color);

public slots:
    void slotBuriedPoint(int prepareId, int classId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTopRow();
    void buildBasePanel();
    void buildAdvancePanel();
    void chooseCategory(int index);
    void onEditChanged();
    void toggleHistory();
    LmHistoryWidget* ensureHistory();
    void placeHistory();
    void insert();
    void closeWindow();
    void releaseEditor();
    EquantoEditWidget* editor() const;

    QWidget* m_background = nullptr;
    QWidget* m_rightPanel = nullptr;
    QPoint m_pressPos;
    bool m_dragging = false;
    // Test this before use: it goes back to null by itself when the pop-up is deleted.
    QPointer<LmHistoryWidget> m_history;
    LmMathEditWidget* m_editArea = nullptr;
    QPushButton* m_baseRadio = nullptr;
    QPushButton* m_advanceRadio = nullptr;
    QLabel* m_baseLabel = nullptr;
    QLabel* m_advanceLabel = nullptr;
    QWidget* m_basePanel = nullptr;
    QWidget* m_advancePanel = nullptr;
    LmMathPushBtnCtrWidget* m_baseStack = nullptr;
    LmMathPushBtnCtrWidget* m_advanceStack = nullptr;
    QList<QPushButton*> m_categoryBtns;
    QStringList m_groupNames;
    QList<QPushButton*> m_groupBtns;
    QPushButton* m_closeBtn = nullptr;
    QPushButton* m_insertBtn = nullptr;
    bool m_closing = false;
};

#endif // LMMATHMAINWIDGET_H
