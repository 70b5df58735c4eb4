#ifndef LMQTTOOLBOX_H
#define LMQTTOOLBOX_H

#include "LmBaseSubLibGlobal.h"

#include <QAbstractButton>
#include <QFrame>
#include <QIcon>

#include <memory>

class LmQtToolBoxPrivate;

// The tab of one tool-box page: draws the style's tool-box tab, aware of its
// place among the tabs and of the open page beside it.
class LmQtToolBoxButton : public QAbstractButton
{
public:
    explicit LmQtToolBoxButton(QWidget* parent);

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setIndex(int index) { m_index = index; }
    int index() const { return m_index; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_selected = false;
    int m_index = -1;
};

// A column of titled pages of which one is open at a time; a page scrolls
// when dragged. The classroom subject panel shows its titled sections in it.
class LMBASESUBLIB_EXPORT LmQtToolBox : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(int count READ count)

public:
    explicit LmQtToolBox(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~LmQtToolBox() override;

    int addItem(QWidget* widget, const QIcon& icon, const QString& text) { return insertItem(-1, widget, icon, text); }
    int insertItem(int index, QWidget* widget, const QIcon& icon, const QString& text);

    void setItemIcon(int index, const QIcon& icon);
    QIcon itemIcon(int index) const;
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;

    int currentIndex() const;
    QWidget* currentWidget() const;
    QWidget* widget(int index) const;
    int indexOf(QWidget* widget) const;
    int count() const;

signals:
    void currentChanged(int index);

public slots:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget* widget);

protected:
    virtual void itemInserted(int index);
    virtual void itemRemoved(int index);
    void changeEvent(QEvent* event) override;

private slots:
    void _q_buttonClicked();
    void _q_widgetDestroyed(QObject* object);

private:
    friend class LmQtToolBoxButton;
    const std::unique_ptr<LmQtToolBoxPrivate> d;
};

#endif // LMQTTOOLBOX_H
