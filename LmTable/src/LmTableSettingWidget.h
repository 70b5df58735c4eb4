#ifndef LMTABLESETTINGWIDGET_H
#define LMTABLESETTINGWIDGET_H

#include <QList>
#include <QWidget>

class QLabel;

// The size picker of the insert menu: a 10 x 10 grid in which the pointer
// marks a block from the top-left cell; releasing the button asks for a
// table of that block's size and closes the picker.
class LmTableSettingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmTableSettingWidget(QWidget* parent = nullptr);
    ~LmTableSettingWidget() override;

    int hoveredRows() const;
    int hoveredCols() const;
    QLabel* sizeLabel() const;
    QWidget* cellArea() const;
    QList<QLabel*> cells() const;

signals:
    void SigCreateTable(int row, int col);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void hover(const QPoint& global);
    void reset();

    QLabel* m_label = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_area = nullptr;
    QList<QLabel*> m_cells;
    int m_rows = 0;
    int m_cols = 0;
};

#endif // LMTABLESETTINGWIDGET_H
