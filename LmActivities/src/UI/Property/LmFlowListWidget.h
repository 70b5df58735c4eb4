#ifndef LMFLOWLISTWIDGET_H
#define LMFLOWLISTWIDGET_H

#include <QSize>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QScrollArea;
class LmFlowLayout;

// A scrollable list of checkable picture buttons that wrap into rows; one
// button at a time is checked. A click reports the button's picture, id and
// data.
class LmFlowListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmFlowListWidget(QWidget* parent = nullptr);
    ~LmFlowListWidget() override;

    // The picture is shown as the button's icon.
    QAbstractButton* addItem(const QString& pixPath, const QString& id, const QVariant& data);
    void clearItems();
    QList<QAbstractButton*> buttons() const;
    // The height of all rows at the widget's width.
    int contentHeight() const;
    QSize itemSize() const;

signals:
    void sigItemClicked(const QString& pixPath, const QString& id, const QVariant& data);

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_contents = nullptr;
    LmFlowLayout* m_flow = nullptr;
    QButtonGroup* m_group = nullptr;
    QSize m_itemSize{104, 60};
};

#endif // LMFLOWLISTWIDGET_H
