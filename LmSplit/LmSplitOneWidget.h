#ifndef LMSPLITONEWIDGET_H
#define LMSPLITONEWIDGET_H

#include <QWidget>

namespace Ui {
class LmSplitOneWidget;
}

class QLabel;
class QTimer;
class LmBoardTool;
class LmErasePopup;
class LmPenPopup;
class LmSplitView;
class LmToolAction;

// One split-screen half: its own board, a small toolbar (Pen, Erase, Export)
// with the pen and eraser pop-ups, and the export of the board as an SVG
// picture in the temporary folder.
class LmSplitOneWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmSplitOneWidget(QWidget* parent = nullptr);
    ~LmSplitOneWidget() override;

    // Back to the starting state: empty page, white pen of width 2, eraser 75.
    void resetBoard();

    LmSplitView* view() const;
    LmBoardTool* boardTool() const { return m_boardTool; }
    LmPenPopup* penPopup() const { return m_penPopup; }
    LmErasePopup* erasePopup() const { return m_erasePopup; }
    LmToolAction* penAction() const { return m_penAction; }
    LmToolAction* eraseAction() const { return m_eraseAction; }
    LmToolAction* exportAction() const { return m_exportAction; }
    QLabel* tipLabel() const { return m_tipLabel; }
    int penClickCount() const { return m_penClickCount; }
    int eraseClickCount() const { return m_eraseClickCount; }

    // Writes the board as an SVG picture; answers the file, empty on failure
    // (the user is told).
    QString exportImage();

signals:
    void addExportImage(QString file);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyPenKind();
    void applyPen();
    void applyHighlighter();
    void applyStamp();
    void applyBrush();
    void togglePenPopup();
    void toggleErasePopup();
    void slotExport();

    Ui::LmSplitOneWidget* ui = nullptr;
    LmBoardTool* m_boardTool = nullptr;
    LmPenPopup* m_penPopup = nullptr;
    LmErasePopup* m_erasePopup = nullptr;
    QLabel* m_tipLabel = nullptr;
    QTimer* m_tipTimer = nullptr;
    LmToolAction* m_penAction = nullptr;
    LmToolAction* m_eraseAction = nullptr;
    LmToolAction* m_exportAction = nullptr;
    int m_penClickCount = 0;
    int m_eraseClickCount = 0;
};

#endif // LMSPLITONEWIDGET_H
