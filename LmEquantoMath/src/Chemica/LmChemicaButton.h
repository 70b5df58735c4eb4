#ifndef LMCHEMICABUTTON_H
#define LMCHEMICABUTTON_H

#include <QColor>
#include <QJsonObject>
#include <QPushButton>

// One button of the chemical-equation dialog, described by an object of
// "chemical.json": its icon drawn at w x h in the middle of the button, and
// on a click either MathML for the editor or a key code sent to it.
class LmChemicaButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LmChemicaButton(QWidget* parent = nullptr);

    // Reads "image", "name", "mathml", "key", "w" and "h" (missing texts
    // empty, missing numbers 0).
    void setButtonData(const QJsonObject& description);

    QString iconPath() const { return m_icon; }
    QString name() const { return m_name; }
    QString mathMl() const { return m_mathMl; }
    int key() const { return m_key; }
    QSize iconSize() const { return QSize(m_w, m_h); }

signals:
    void insertMathMl(const QString& mathMl);
    void sendKey(int key);
    // Queued after the click, so the signals leave after its handling.
    void clickedLater();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void deliver();

    QString m_icon;
    QString m_name;
    QString m_mathMl;
    int m_key = 0;
    int m_w = 0;
    int m_h = 0;
    QColor m_pressed = QColor(QStringLiteral("#FFE0E0"));
};

// A round colour choice: a disc of the colour, with a ring when checked.
class LmChemicaColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LmChemicaColorButton(QWidget* parent = nullptr);
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

#endif // LMCHEMICABUTTON_H
