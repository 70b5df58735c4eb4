#ifndef LMRIGHTFUNCTIONKEY_H
#define LMRIGHTFUNCTIONKEY_H

#include <QList>
#include <QWidget>

class QLabel;

// One key of the function keypad: a white panel with a text or an icon;
// hot (red) while the pointer is over it or it is held.
class LmRightFunctionKeyBtn : public QWidget
{
    Q_OBJECT
public:
    explicit LmRightFunctionKeyBtn(QWidget* parent = nullptr);
    ~LmRightFunctionKeyBtn() override;

    void initUi(const int& w, const int& h);
    void setKeyText(const QString& text);
    void setKeyIcon(const QString& path, const int& w, const int& h);

    QString keyText() const;
    QString iconPath() const { return m_iconPath; }
    bool isHot() const { return m_hot; }
    QWidget* panel() const { return m_panel; }
    QLabel* textLabel() const { return m_text; }
    QLabel* iconLabel() const { return m_icon; }

signals:
    void sigBtnClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHot(bool hot);

    QWidget* m_panel = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_icon = nullptr;
    QString m_iconPath;
    bool m_pressed = false;
    bool m_hot = false;
};

// The on-screen keypad of a function row: 35 keys whose commands (MathML
// to insert, or "Backspace", "keyEnter", "move_left", "move_right") the
// row's edit box carries out.
class LmRightFunctionKey : public QWidget
{
    Q_OBJECT
public:
    explicit LmRightFunctionKey(QWidget* parent = nullptr);
    ~LmRightFunctionKey() override;

    void initUi();

    // The keys in row order, and the command of each.
    QList<LmRightFunctionKeyBtn*> keys() const { return m_keys; }
    QString command(LmRightFunctionKeyBtn* key) const;
    QWidget* closeButton() const { return m_close; }

signals:
    void sigKeyBtnClicked(const QString& keyCmd);
    void sigCloseBtnClicked();

private:
    LmRightFunctionKeyBtn* addKey(const QString& command, const QString& text, const QString& icon = QString(),
                                  int iconW = 0, int iconH = 0, int w = 58, int h = 65);

    QList<LmRightFunctionKeyBtn*> m_keys;
    QList<QString> m_commands;
    QWidget* m_close = nullptr;
};

#endif // LMRIGHTFUNCTIONKEY_H
