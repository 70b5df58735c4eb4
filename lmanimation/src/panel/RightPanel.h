#ifndef RIGHTPANEL_H
#define RIGHTPANEL_H

// The animation side panel of the preparation window: a row of tab buttons
// ("页面" or "元素" in one place, then "顺序") over three pages: the page
// transition, the selected items' effects and the page's effect order. The
// page follows the two controllers (a page or an item selection), except
// that the order page stays in front once the teacher chose it; while the
// panel is shown the items' number and name badges are shown.

#include <QList>
#include <QVariantHash>
#include <QWidget>

class ItemEffectWidget;
class ItemPlaylistWidget;
class QButtonGroup;
class QPushButton;
class QStackedLayout;
class QStackedWidget;
class SceneEffectWidget;

class RightPanel : public QWidget
{
    Q_OBJECT

public:
    enum Page { PageEffect = 0, ItemEffect = 1, ItemList = 2 };

    explicit RightPanel(QWidget* parent = nullptr);
    ~RightPanel() override;

    // The page in front (a Page value).
    int currentPage() const;
    QPushButton* tabButton(Page page) const;
    SceneEffectWidget* sceneEffectWidget() const { return m_sceneEffect; }
    ItemEffectWidget* itemEffectWidget() const { return m_itemEffect; }
    ItemPlaylistWidget* itemPlaylistWidget() const { return m_playlist; }

public slots:
    void onSwitchScenePage(const QVariantHash& data);
    void onSwitchItemPage(const QList<QVariantHash>& lsData);
    void onSyncScenePage(const QVariantHash& data);
    void onSyncItemPage(const QList<QVariantHash>& lsData);
    void on_pbPageEffect_clicked(bool checked);
    void on_pbItemEffect_clicked(bool checked);
    void on_pbItemList_clicked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Shows the left tab button of the pair (page or element).
    void showLeftTab(QPushButton* button);
    void tabClicked(QPushButton* button, bool namesVisible);
    void publishMenuRect();

    QPushButton* m_pbPageEffect = nullptr;
    QPushButton* m_pbItemEffect = nullptr;
    QPushButton* m_pbItemList = nullptr;
    QStackedLayout* m_pair = nullptr;
    QStackedWidget* m_stack = nullptr;
    QButtonGroup* m_group = nullptr;
    SceneEffectWidget* m_sceneEffect = nullptr;
    ItemEffectWidget* m_itemEffect = nullptr;
    ItemPlaylistWidget* m_playlist = nullptr;
};

#endif // RIGHTPANEL_H
