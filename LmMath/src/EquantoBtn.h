#ifndef EQUANTOBTN_H
#define EQUANTOBTN_H

#include <QColor>
#include <QPushButton>
#include <QString>

// One row of a button file.
struct EquantoBtnInfo
{
    QString image;
    QString name;
    QString mathml;
    int key = 0;
    int w = 0;
    int h = 0;
};

// A symbol button of the formula dialog: its SVG picture drawn centred at
// the row's size, a light red fill under the pointer; a press inserts its
// MathML, or sends its key when it has no MathML.
class EquantoBtn : public QPushButton
{
    Q_OBJECT
public:
    explicit EquantoBtn(QWidget* parent = nullptr);

    void setBtnInfo(const EquantoBtnInfo& info);
    EquantoBtnInfo btnInfo() const;
    // Where the picture goes inside the button.
    QRect pictureRect() const;

signals:
    void insertMathMl(QString mathMl);
    void sendKey(int key);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onClicked();

    QString m_image;
    QString m_name;
    QString m_mathml;
    int m_key = 0;
    int m_w = 0;
    int m_h = 0;
    QColor m_hoverColor = QColor(QStringLiteral("#FFE0E0"));
    bool m_hovered = false;
};

#endif // EQUANTOBTN_H
