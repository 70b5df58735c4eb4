#ifndef LMSETTINGCOMBOBOX_H
#define LMSETTINGCOMBOBOX_H

#include <QList>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class Menu;

// The settings dialog's drop-down: a checkable button showing the current
// choice with an arrow at its right; a click opens a list of the choices
// under it (Menu) with the current one marked. A pick shows the choice and
// emits activated with its identifier, also when it was current already.
class ComboBox : public QPushButton
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    void addItem(const QString& text, int identifier, bool selected);
    void removeItems();
    int currentIdentifier() const { return m_current; }
    // The list while it is open.
    Menu* menu() const { return m_menu.data(); }
    QLabel* arrow() const { return m_arrow; }

signals:
    void sync();
    void activated(int identifier);

private slots:
    void showMenu();

private:
    struct Choice
    {
        int identifier;
        QString text;
    };
    void setArrow(bool up);

    QLabel* m_arrow = nullptr;
    int m_current = -1;
    QList<Choice> m_choices;
    QMap<int, QString> m_texts;
    QPointer<Menu> m_menu;
};

// The list of a ComboBox: a frameless window with a white panel holding one
// checkable button a choice. It closes when a choice is clicked or when it
// loses the activation (a click anywhere else), and deletes itself.
class Menu : public QWidget
{
    Q_OBJECT
public:
    explicit Menu(QWidget* parent = nullptr);
    ~Menu() override;

    void addItem(const QString& text, int identifier, bool checked, bool enabled);
    QList<QPushButton*> items() const { return m_items; }

signals:
    void idClicked(int identifier);
    void visibleChange(bool visible);
    void idClickedS(const QString& text);
    void idHoveredS(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    QLabel* m_title = nullptr;
    QVBoxLayout* m_itemsLayout = nullptr;
    QList<QPushButton*> m_items;
};

#endif // LMSETTINGCOMBOBOX_H
