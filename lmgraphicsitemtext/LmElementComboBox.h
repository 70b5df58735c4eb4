/*
 * Declares a value box and the two widgets of its pop-up, one for the list and one for a single
 * row. A click travels upwards as a signal carrying the row's text: from row to pop-up to box, and
 * from there to the box's owner. initUI() and initData() create the child widgets, so they have to
 * run before anything is shown.
 */
#ifndef LMELEMENTCOMBOBOX_H
#define LMELEMENTCOMBOBOX_H

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// One row of the element pop-up.
class CbxMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit CbxMenuItem(QWidget* parent = nullptr);
    void initUI(const QString& text, int width, int height);
    QString text() const;
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
    QPushButton* button() const { return m_button; }
signals:
    void sigItemClicked(const QString& sFont);
public slots:
    void slotPushBtnClicked();
private:
    QPushButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    bool m_highlighted = false;
};

// The frameless pop-up listing the entries of an element box.
class CbxMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CbxMenuWidget(QWidget* parent = nullptr);
    void initUI(const QStringList& entries, int width, int height);
    QList<CbxMenuItem*> menuItems() const { return m_items; }
signals:
    void sigItemClicked(const QString& sFont);
public slots:
    void slotItemClicked(const QString& sFont);
protected:
    bool event(QEvent* e) override;
private:
    QWidget* m_contentWidget = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QList<CbxMenuItem*> m_items;
    int m_menuItemWidth = 58;
    int m_menuItemHeight = 27;
};

// Small drop-down box for a value from a short list (font size, line height);
// the editable form also takes a typed whole number 1 to 500.
class LmElementComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit LmElementComboBox(QWidget* parent = nullptr);
    void initData(const QStringList& entries, bool editable, int width, int height);
    void setCurrentText(const QString& text);
    QString currentText() const { return m_currentText; }
    void setEnabledLook(bool on);
    bool isMenuEnabled() const { return m_menuEnabled; }
    // Null until the box is opened for the first time.
    CbxMenuWidget* menu() const { return m_menu; }
    QLineEdit* lineEdit() const { return m_lineEdit; }
    QWidget* arrowsWidget() const { return m_arrowsWidget; }
    QLabel* arrowLabel() const { return m_arrowLabel; }
signals:
    // Emitted for a picked row that differs from the current value and for a typed number;
    // setCurrentText() does not emit it.
    void sigMenuItemClicked(const QString& text);
public slots:
    void slotOpenMenu();
    void slotMenuItemClicked(const QString& sFont);
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    void showText();
    QStringList m_entries;
    // Defaults that initData() replaces; the rows of the pop-up get the same width and height as
    // the box.
    int m_boxWidth = 58;
    int m_boxHeight = 27;
    QWidget* m_arrowsWidget = nullptr;
    // initData() creates both this label and the line edit; m_editable decides which of them is
    // shown.
    QLabel* m_textLabel = nullptr;
    QLineEdit* m_lineEdit = nullptr;
    QLabel* m_arrowLabel = nullptr;
    QString m_currentText;
    CbxMenuWidget* m_menu = nullptr;
    // Checked at each mouse press on the box, before the pop-up is opened.
    bool m_menuEnabled = true;
    bool m_editable = false;
};

#endif // LMELEMENTCOMBOBOX_H
