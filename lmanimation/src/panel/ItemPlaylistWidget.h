#ifndef ITEMPLAYLISTWIDGET_H
#define ITEMPLAYLISTWIDGET_H

// The playlist page of the animation side panel: the current page's item
// effects in playing order, grouped by what starts them (one group per
// trigger item, the page key's group last). The page keeps no effect data of
// its own: the list comes whole from the item effect controller and every
// action goes back to it.

#include "ItemEffectTypes.h"

#include <QHash>
#include <QPointer>
#include <QList>
#include <QStringList>
#include <QVariantHash>
#include <QWidget>

class ItemPlaylistWidget;
class Menu;
class QLabel;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QStackedWidget;
class QVBoxLayout;
class SubPlaylistWidget;

// One row: one effect.
class PlayItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PlayItemWidget(SubPlaylistWidget* parent);

    void setEffectData(const QVariantHash& record);
    QVariantHash effectData() const { return m_record; }
    QString effectId() const { return m_id; }
    void setGroupName(const QString& name) { m_groupName = name; }
    QString groupName() const { return m_groupName; }
    // Selected rows show their controls and a tinted background.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QLabel* numberLabel() const { return m_number; }
    QLabel* itemNameLabel() const { return m_itemName; }
    QLabel* effectNameLabel() const { return m_effectName; }
    QWidget* separator() const { return m_separator; }
    QWidget* controls() const { return m_controls; }
    QPushButton* itemButton() const { return m_item; }
    QPushButton* previewButton() const { return m_preview; }
    QPushButton* triggerSourceButton() const { return m_source; }
    QPushButton* moreButton() const { return m_more; }
    // The menu last opened from this row (null once it closed).
    Menu* openMenu() const;

public slots:
    void onTriggerSourceClicked();
    void onTriggerClicked();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_id;
    QVariantHash m_record;
    QString m_groupName;
    bool m_selected = false;
    QWidget* m_separator = nullptr;
    QPushButton* m_item = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_itemName = nullptr;
    QLabel* m_effectName = nullptr;
    QWidget* m_controls = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_source = nullptr;
    QPushButton* m_more = nullptr;
    QPointer<QWidget> m_menu;
};

// One group: a header ("点击", the group's name, "触发") and its rows.
class SubPlaylistWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SubPlaylistWidget(ItemPlaylistWidget* parent);

    void setName(const QString& name);
    QString name() const { return m_name; }
    // Fills the rows from the records and registers them in the panel's lists.
    void setEffects(const QList<QVariantHash>& records, QList<PlayItemWidget*>& rows,
                    QHash<QString, PlayItemWidget*>& rowMap, QStringList& displayedIds,
                    const QStringList& selectedIds);
    QList<PlayItemWidget*> rows() const { return m_rows; }
    QLabel* nameLabel() const { return m_nameLabel; }

private:
    QString m_name;
    QLabel* m_nameLabel = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<PlayItemWidget*> m_rows;
};

class ItemPlaylistWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ItemPlaylistWidget(QWidget* parent = nullptr);

    QList<SubPlaylistWidget*> groups() const { return m_groups; }
    // The rows shown, in display order.
    QList<PlayItemWidget*> rows() const { return m_rows; }
    PlayItemWidget* row(const QString& id) const { return m_rowMap.value(id); }
    QStringList displayedIds() const { return m_displayedIds; }
    QStringList selectedIds() const { return m_selectedIds; }
    Playlist playlist() const { return m_playlist; }
    // The menu opened by the change button (null once it closed).
    Menu* openMenu() const;

    QPushButton* upButton() const { return m_up; }
    QPushButton* downButton() const { return m_down; }
    QPushButton* changeButton() const { return m_change; }
    QPushButton* previewButton() const { return m_preview; }
    QStackedWidget* stack() const { return m_stack; }
    QWidget* listPage() const { return m_listPage; }
    QWidget* tipPage() const { return m_tipPage; }

public slots:
    void onPlaylistChanged(Playlist playlist);
    void onEffectSelected(QList<QString> lsSelectID);
    void on_pbUp_clicked();
    void on_pbDownload_clicked();
    void on_pbPreview_clicked();
    void on_pbChange_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateButtons();

    Playlist m_playlist;
    QList<SubPlaylistWidget*> m_groups;
    QList<PlayItemWidget*> m_rows;
    QHash<QString, PlayItemWidget*> m_rowMap;
    QStringList m_selectedIds;
    QStringList m_displayedIds;

    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_preview = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_tipPage = nullptr;
    QScrollArea* m_scroll = nullptr;
    QScrollBar* m_scrollBar = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    QPointer<QWidget> m_menu;
};

#endif // ITEMPLAYLISTWIDGET_H
