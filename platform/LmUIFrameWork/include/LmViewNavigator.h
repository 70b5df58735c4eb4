#ifndef LMVIEWNAVIGATOR_H
#define LMVIEWNAVIGATOR_H

#include "LmUIFrameWorkGlobal.h"

#include <QListWidget>

// A list of page thumbnails that mirrors a board's pages as its owner
// announces them (addIndex, removeIndex, updateIndexPixmap). It reports the
// user's requests as signals and changes no page itself: picking a thumbnail
// reports checkChanged, its context menu asks for removal or clearing.
// removeIndex only follows a removal that already happened; it never asks
// for one. Dragging a thumbnail to another place reports moveIndex.
class LMUIFRAMEWORK_EXPORT LmViewNavigator : public QListWidget
{
    Q_OBJECT
public:
    explicit LmViewNavigator(QWidget* parent = nullptr);
    ~LmViewNavigator() override;

    void addIndex();
    void updateIndexPixmap(int index, const QPixmap& pixmap);
    void removeIndex(int index);
    // Makes index current and reports checkChanged(index).
    void setCurrentIndex(int index);
    int getCurrentIndex() const;
    bool isLeft() const;
    void setIsLeft(bool left);
    // Scales the thumbnails (1.0: 192 x 108).
    void setScale(const double& scale);
    double scale() const;
    void scrollToCurrentThumbnailItem();
    // Reports currentPageUpdated.
    void updateCurrentPage();

signals:
    void currentPageUpdated();
    void checkChanged(int index);
    void removeRequested(int index);
    void moveIndex(int source, int target);
    void clearPages();
    void showAshWidget();
    void hideAshWidget();
    void hideByClickedOtherArea();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A thumbnail of this list dropped elsewhere in it reports moveIndex.
    void dropEvent(QDropEvent* event) override;

private:
    void renumber();
    bool m_left = false;
    double m_scale = 1.0;
};

#endif // LMVIEWNAVIGATOR_H
