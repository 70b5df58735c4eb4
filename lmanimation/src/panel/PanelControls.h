#ifndef PANELCONTROLS_H
#define PANELCONTROLS_H

// The small controls the animation side panel's pages share: an exclusive
// button group keyed by ids that emits again on a re-click, a drop-down whose
// list is a pop-up menu, the frameless pop-up menu that stays inside the side
// panel's area, and a painted slider over doubles.

#include <QHash>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

// An exclusive group of checkable buttons keyed by an int id. A click always
// leaves the clicked button checked and emits its id, also on a re-click.
class ButtonGroup : public QObject
{
    Q_OBJECT

public:
    explicit ButtonGroup(QObject* parent = nullptr);

    void addButton(QAbstractButton* button, int id);
    // Checks the id's button (no signal); an unknown id changes nothing.
    void setCheckedId(int id);
    void clearChecked();
    // The checked button's id, -1 when none is checked.
    int checkedId() const;
    QAbstractButton* button(int id) const { return m_buttons.value(id); }

signals:
    void idClicked(int id);

private:
    void onClicked(bool checked);
    void onDestroyed(QObject* button);

    QHash<int, QAbstractButton*> m_buttons;
    QHash<QAbstractButton*, int> m_ids;
    QAbstractButton* m_checked = nullptr;
};

// A frameless pop-up list of entries, deleted when it closes. Entries carry
// an int id (idClicked) or a text id (idClickedS, and idHoveredS while the
// pointer is on them).
class Menu : public QWidget
{
    Q_OBJECT

public:
    explicit Menu(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void addItem(const QString& text, int id, bool checked, bool enabled);
    void addItem(const QString& text, const QString& id, bool checked, bool enabled);
    QList<QPushButton*> entries() const { return m_entries; }
    // Opens below the anchor (globalPos, width x height), centred on it, or
    // above it when that leaves the valid area; with width 0 the top-right
    // corner goes to globalPos, or the bottom-right corner when that fits
    // better. The valid area is the application's LmBus::AppProperty::MenuValidRect.
    void popup(const QPoint& globalPos, int width, int height);

    // Where a menu of the size opens (its top-left corner), as popup places it.
    static QPoint placement(const QSize& size, const QPoint& globalPos, int width, int height, const QRect& valid);

signals:
    void idClicked(int id);
    void idClickedS(const QString& id);
    void idHoveredS(const QString& id);
    void visibleChange(bool visible);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* newEntry(const QString& text, bool checked, bool enabled);

    QLabel* m_title = nullptr;
    QVBoxLayout* m_itemsLayout = nullptr;
    QList<QPushButton*> m_entries;
};

// A drop-down: a checkable push button that opens a Menu of its entries and
// shows the chosen entry's text. Values, not positions, travel.
class ComboBox : public QPushButton
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

    void addItem(const QString& text, int value, bool select);
    // Forgets the entries; the text shown stays.
    void clear();
    int currentValue() const { return m_current; }
    QList<QPair<int, QString>> items() const { return m_items; }
    QLabel* arrow() const { return m_arrow; }

signals:
    // Emitted on every click before the list opens: the owner may refill it.
    void sync();
    void activated(int value);

public slots:
    void showMenu();

private:
    void onClicked(bool checked);
    void setArrowUp(bool up);

    QLabel* m_arrow = nullptr;
    int m_current = -1;
    QList<QPair<int, QString>> m_items;
    QHash<int, QString> m_texts;
};

// A painted horizontal slider over doubles.
class Slider : public QWidget
{
    Q_OBJECT

public:
    explicit Slider(QWidget* parent = nullptr);

    void setRange(double minimum, double maximum);
    // Stores and repaints; no signal, no clamping.
    void setValue(double value);
    double value() const { return m_value; }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // The value a pointer at x gives, within the range.
    double valueAt(double x) const;
    // The handle's centre for the current value.
    double handleX() const;

signals:
    void valueChanged(double value);
    void sliderReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override { return QSize(160, 20); }

private:
    void follow(double x);

    double m_minimum = 0;
    double m_maximum = 1;
    double m_value = 0;
    bool m_dragging = false;
};

#endif // PANELCONTROLS_H
