#ifndef BUTTONBOX_H
#define BUTTONBOX_H

#include "LmBaseSubLibGlobal.h"

#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QScrollArea>

class QBoxLayout;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class ButtonBox;
class CategoryWidget;

// A label that tells a left-button press.
class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The pop-up of a button's sub-buttons, side by side.
class ToolButtonMenu : public QMenu
{
public:
    explicit ToolButtonMenu(QWidget* parent);

    void addSubButton(QToolButton* button);
    QSize sizeHint() const override;

private:
    QList<QToolButton*> m_subButtons;
    QHBoxLayout* m_layout;
};

// The title row of a category: a checkable title button (checked while the
// category is closed) and an arrow that tells the state.
class CategoryHeader : public QFrame
{
    Q_OBJECT
public:
    explicit CategoryHeader(CategoryWidget* parent);

    void setTextAlignment(Qt::Alignment align);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTitle(const QString& title);
    QString title() const;
    // Sets the title button's state without telling anyone: the arrow stays.
    void setChecked(bool check);
    bool checked() const;
    void onButtonToggled(bool toggle);
    void onLabelClicked();

signals:
    void expand(bool expand);

private:
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QToolButton* m_button;
    ClickLabel* m_arrow;
};

// Receives a category's group boxes, one under the other.
class CategoryContainer : public QWidget
{
public:
    explicit CategoryContainer(QWidget* parent);
    QVBoxLayout* containerLayout() const { return m_layout; }

private:
    QVBoxLayout* m_layout;
};

// One collapsible category: its header over its container.
class CategoryWidget : public QFrame
{
    Q_OBJECT
public:
    explicit CategoryWidget(QWidget* parent);

    CategoryHeader* header() const { return m_header; }
    CategoryContainer* container() const { return m_container; }
    bool isExpanded() const { return m_expanded; }
    void addGroupBox(QGroupBox* groupBox);
    void addButton(QToolButton* button);
    void updateHeight();
    QSize sizeHint() const override;

signals:
    void expanded(bool expand);

public slots:
    void expand(bool e);
    void onAnimationFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int containerHeight() const;

    bool m_expanded = false;
    CategoryHeader* m_header;
    CategoryContainer* m_container;
    QVBoxLayout* m_layout;
    QGroupBox* m_looseButtons = nullptr;
};

// The scroll area's widget: holds the categories and sizes itself to them.
class ButtonBoxPrivate : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonBoxPrivate(ButtonBox* box);

    CategoryWidget* category(const QString& title);
    void relayout(Qt::Orientation orientation);

    Qt::Orientation orientation = Qt::Vertical;
    ButtonBox* const q;
    QMap<QString, CategoryWidget*> categories;
    QBoxLayout* boxLayout;
    QMap<QToolButton*, ToolButtonMenu*> menus;

public slots:
    void onExpand(bool expand);
    void onButtonToggled(bool toggled);
};

// The preparation panel's list of collapsible categories, in title order.
class LMBASESUBLIB_EXPORT ButtonBox : public QScrollArea
{
    Q_OBJECT
public:
    explicit ButtonBox(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(220, 80); }
    QSize minimumSizeHint() const override { return QSize(80, 50); }
    QList<CategoryWidget*> categories() const;

public slots:
    void addButton(QString category, QToolButton* button);
    void addSubButton(QToolButton* button, QToolButton* subButton);
    void addGroupBox(QString category, QGroupBox* groupBox);
    void expandAll();
    void collapseAll();
    void setOrientation(Qt::Orientation o);
    Qt::Orientation orientation();
    void setExclusive(bool exclusive);
    bool isExclusive();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ButtonBoxPrivate* const d;
};

#endif // BUTTONBOX_H
