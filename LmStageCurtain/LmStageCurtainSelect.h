#ifndef LMSTAGECURTAINSELECT_H
#define LMSTAGECURTAINSELECT_H

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

// The small pop-up in which the teacher picks a curtain over the whole page
// or over its lower half. A pick is a press and a release on one of the two
// choices with no drag in between; pressing elsewhere and dragging moves the
// pop-up. The close button closes it and says so (signalClose); a pick
// closes it without that signal.
class LmStageCurtainSelect : public QWidget
{
    Q_OBJECT
public:
    explicit LmStageCurtainSelect(QWidget* parent = nullptr);
    ~LmStageCurtainSelect() override;

    QWidget* fullScreenChoice() const { return m_full; }
    QWidget* halfScreenChoice() const { return m_half; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_title; }

signals:
    void signalFullScreen();
    void signalHalfScreen();
    void signalClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* buildChoice(const QString& name, const QString& image, const QString& caption);
    bool overChoice(const QPoint& pos) const;

    QWidget* m_full = nullptr;
    QWidget* m_half = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    bool m_fullPressed = false;
    bool m_halfPressed = false;
    bool m_dragged = false;
    QPoint m_pressPos;
};

#endif // LMSTAGECURTAINSELECT_H
