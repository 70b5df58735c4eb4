#ifndef LMLINESTYLEPOPUP_H
#define LMLINESTYLEPOPUP_H

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The ten segment styles as two rows of picture buttons. A click reports
// the style's index (0 to 9); the pop-up stays open until a click outside
// it and frees itself when it closes.
class LmLineStylePopup : public QWidget
{
    Q_OBJECT
public:
    explicit LmLineStylePopup(QWidget* parent = nullptr);
    ~LmLineStylePopup() override;

    void setCheckedStyle(int index);
    const QVector<QPushButton*>& styleButtons() const { return m_buttons; }

signals:
    void sigLineStyleSelected(int iStyle);

private:
    void initPopup();

    QWidget* m_widget = nullptr;
    QVector<QPushButton*> m_buttons;
};

// "我要创建一个 [n] 边形": the vertex count of a new regular polygon (0 to
// 360; an empty field gives 0). Confirming reports the number and closes
// the widget, which then frees itself.
class LmPolygonVertexInputWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmPolygonVertexInputWidget(QWidget* parent = nullptr);
    ~LmPolygonVertexInputWidget() override;

    QLineEdit* lineEdit() const { return m_edit; }
    QPushButton* okButton() const { return m_ok; }

signals:
    void sigVertexNumSelected(int iNum);

protected:
    void showEvent(QShowEvent* event) override;
    // A language switched: the words around the count in the new one.
    void changeEvent(QEvent* event) override;

private:
    void initPopup();
    void confirm();

    QWidget* m_widget = nullptr;
    QLabel* m_before = nullptr;
    QLabel* m_after = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
};

#endif // LMLINESTYLEPOPUP_H
