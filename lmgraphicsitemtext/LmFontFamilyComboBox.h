/*
 * Declares a font picker in three layers: a box that shows the current family, a pop-up with
 * recent and complete lists, and the single rows in those lists. A choice travels as a plain
 * family name: row and pop-up have a sigItemClicked signal, and the box has a slot and a signal of
 * its own with the same argument. The box also hands out its menu and child widgets as raw
 * pointers.
 */
#ifndef LMFONTFAMILYCOMBOBOX_H
#define LMFONTFAMILYCOMBOBOX_H

#include <QMap>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// One family row of the font pop-up.
class FontMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit FontMenuItem(QWidget* parent = nullptr);
    // The constructor takes nothing but a parent, so the family name and the row size arrive here.
    void initUI(const QString& family, int width, int height);
    QString text() const;
    void setText(const QString& text);
    void setHighlighted(bool on);
    bool isHighlighted() const { return m_highlighted; }
signals:
    void sigItemClicked(const QString& sFont);
public slots:
    void slotPushBtnClicked();
private:
    QPushButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    bool m_highlighted = false;
};

// The pop-up: recently used families and all families.
class FontMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit FontMenuWidget(QWidget* parent = nullptr);
    void initUI(const QStringList& fonts, int width, int height);
    void appendFonts(const QStringList& fonts);
    void showRecent(const QStringList& recent);
    void highlight(const QString& family);
    FontMenuItem* highlightedRow() const { return m_highlightedRow; }
    // Returns the map by value: inserting into or removing from the result leaves the pop-up
    // unchanged, but the row pointers in it are the real rows.
    QMap<QString, FontMenuItem*> rowsByFamily() const { return m_rowsByFamily; }
    QList<FontMenuItem*> recentRows() const { return m_recentRows; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
signals:
    void sigItemClicked(const QString& sFont);
    void sigMenuHide();
public slots:
    void slotItemClicked(const QString& sFont);
protected:
    bool event(QEvent* e) override;
private:
    void addRow(const QString& family);
    QWidget* m_recentSection = nullptr;
    QLabel* m_recentTitle = nullptr;
    QLabel* m_allTitle = nullptr;
    QList<FontMenuItem*> m_recentRows;
    QWidget* m_allSection = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contentWidget = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    // One row per family name. Iteration follows the case-sensitive order of QString, not the
    // order of insertion, so "Zapf" comes before "arial".
    QMap<QString, FontMenuItem*> m_rowsByFamily;
    // A raw pointer is not cleared when its row is deleted, so code that removes rows has to reset
    // it.
    FontMenuItem* m_highlightedRow = nullptr;
    int m_menuItemWidth = 166;
    int m_menuItemHeight = 27;
};

// The font-family picker of the text panel.
class LmFontFamilyComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit LmFontFamilyComboBox(QWidget* parent = nullptr);
    void setExtraWidth(const int& extra);
    void initData(const QStringList& fonts, int width, int height);
    void setCurrentFont(const QString& family);
    QString currentFont() const { return m_currentFont; }
    QStringList recentFonts() const { return m_recentFonts; }
    int rowWidth() const { return m_rowWidth; }
    // Null until a pop-up has been created, so callers need to check it.
    FontMenuWidget* menu() const { return m_menu; }
    QPushButton* arrowsWidget() const { return m_arrowsWidget; }
    QLabel* textLabel() const { return m_textLabel; }
    QSize sizeHint() const override;
signals:
    void sigMenuItemClicked(const QString& sFont);
public slots:
    void slotOpenMenu();
    void slotMenuItemClicked(const QString& sFont);
protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMenu();
    void showCurrentFont();
    QPushButton* m_arrowsWidget = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_arrowLabel = nullptr;
    QStringList m_recentFonts;
    QStringList m_allFonts;
    int m_boxWidth = 166;
    int m_boxHeight = 27;
    int m_rowWidth = 166;
    int m_nameMargin = 34;
    QString m_currentFont;
    FontMenuWidget* m_menu = nullptr;
};

#endif // LMFONTFAMILYCOMBOBOX_H
