#ifndef LMMEMORYBOARDTOOL_H
#define LMMEMORYBOARDTOOL_H

#include <QPoint>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

// The memory board's tool bar: a row of 62 x 62 buttons at the bottom of
// the window; Select, Pen and Erase exclude each other.
class LmMemoryBoardTool : public QWidget
{
    Q_OBJECT
public:
    explicit LmMemoryBoardTool(QWidget* parent = nullptr);

    int buttonCount() const;
    QButtonGroup* group() const { return m_group; }
    void placeAtBottom();

public slots:
    void addBoardButton(QAbstractButton* button, bool isGroup);
    void updateBoardHeight();
    void setToolBtnSize(QAbstractButton* btn);

signals:
    void sizeChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    QHBoxLayout* m_layout;
    QButtonGroup* m_group;
    QPoint m_last;
    bool m_textUnderIcon = true;
};

#endif // LMMEMORYBOARDTOOL_H
