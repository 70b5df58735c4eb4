/*
 * Declares a list-style picker: a box that holds the chosen style name and a pop-up that reports
 * clicks by that same name. The box owns the current value, while the pop-up just marks the name
 * it is given at each opening.
 */
#ifndef LMFONTSYMBOLCOMBOBOX_H
#define LMFONTSYMBOLCOMBOBOX_H

#include <QMap>
#include <QWidget>

class QLabel;
class QPushButton;

// The pop-up of list styles: one icon button per style and a "none" button.
class FontSymbolMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontSymbolMenuWidget(QWidget* parent = nullptr);
    void highlightSymbol(const QString& name);
    // Parents the button to m_back and adds it to m_buttons, so m_back must exist before the first
    // call.
    QPushButton* createItemButton(const QString& icon, const QString& name, int left, int top, int right, int bottom);
    // Includes the buttons that the constructor hides, but not the "none" button.
    QList<QPushButton*> styleButtons() const { return m_buttons; }
    QPushButton* noneButton() const { return m_noneButton; }
    // Empty when no visible style button matches the last name given to highlightSymbol().
    QString highlighted() const { return m_highlighted; }
signals:
    void sigItemClicked(const QString& sFont);
    void sigMenuHide();
protected:
    bool event(QEvent* e) override;
private:
    QString styleFor(const QString& name, bool highlighted) const;
    QWidget* m_back = nullptr;
    QList<QPushButton*> m_buttons;
    QPushButton* m_noneButton = nullptr;
    QString m_highlighted;
};

// The list-style box of the text panel.
class LmFontSymbolComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit LmFontSymbolComboBox(QWidget* parent = nullptr);
    void setCurrentSymbol(const QString& name);
    QString currentSymbol() const { return m_current; }
    QString iconStyle() const;
    void setEnabledLook(bool enabled);
    // Null until slotOpenMenu() has run for the first time.
    FontSymbolMenuWidget* menu() const { return m_menu; }
    QPushButton* arrowsWidget() const { return m_arrowButton; }
signals:
    void sigMenuItemClicked(const QString& sFont);
public slots:
    void slotOpenMenu();
    void slotMenuItemClicked(const QString& sFont);
protected:
    void changeEvent(QEvent* e) override;
private:
    void showIcon();
    QPushButton* m_arrowButton = nullptr;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_arrowLabel = nullptr;
    // Maps a style name to its icon path without the ".svg" ending, which showIcon() adds.
    QMap<QString, QString> m_icons;
    QString m_current = QStringLiteral("ListStyleUndefined");
    FontSymbolMenuWidget* m_menu = nullptr;
};

#endif // LMFONTSYMBOLCOMBOBOX_H
