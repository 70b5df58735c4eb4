#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

// Title bar of the evaluation list: back (with the title), share, save and
// close; dragging it with the left button moves the panel.
class LmEvaluationListTitle : public QWidget
{
    Q_OBJECT
public:
    explicit LmEvaluationListTitle(QWidget* parent = nullptr);

    QPushButton* backButton() const { return m_back; }
    QLabel* backArrow() const { return m_arrow; }

signals:
    void sigGoBack();
    void sigShare();
    void sigSave();
    void sigCloseWgt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_pressX = 0;
    int m_pressY = 0;
    bool m_dragging = false;
    QWidget* m_window = nullptr;
    QPushButton* m_back = nullptr;
    QLabel* m_arrow = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_share = nullptr;
    QPushButton* m_save = nullptr;
};
