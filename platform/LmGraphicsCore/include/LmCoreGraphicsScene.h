#ifndef LMCOREGRAPHICSSCENE_H
#define LMCOREGRAPHICSSCENE_H

#include "LmGraphicsCoreGlobal.h"
#include "LmItem.h"

#include <QGraphicsScene>
#include <QDomDocument>
#include <QDomElement>
#include <QScopedPointer>

class LmGraphicsView;
class LmObjectCore;
class LmCoreGraphicsScenePrivate;

// The Qt scene of a board page, as the plug-ins see it: its view, its modified
// state, its stylus and its per-page cores. Its identity is the page id (LmItem).
class LMGRAPHICSCORE_EXPORT LmCoreGraphicsScene : public QGraphicsScene, public LmItem
{
    Q_OBJECT
    Q_INTERFACES(LmItem)
public:
    explicit LmCoreGraphicsScene(QObject* parent = nullptr);
    ~LmCoreGraphicsScene() override;

    LmGraphicsView* getView() const;
    void setView(LmGraphicsView* view);

    // The page changed since it was last written (setModified(false)).
    bool isModified() const;
    // setModified(true) also counts a change of the page's content, even when
    // the page was modified already.
    void setModified(bool modified);
    // Grows with every change of the page's content (never goes back): a
    // picture of the page made at one revision is current while it holds.
    quint64 contentRevision() const;

    // The stylus under which pointer input goes to the cores that support it.
    void setStylus(int stylus);
    int stylus() const;

    // Board items enter and leave pages through these (hiding Qt's non-virtual ones).
    virtual void addItem(QGraphicsItem* item);
    // Takes the item off the page; with deleteItem the item is also deleted.
    virtual void removeItem(QGraphicsItem* item, bool deleteItem = false);
    // Removes every board item of the page; with undo as one undo step on the view.
    virtual void clearItems(bool undo);
    // Refreshes the selection frame or the selected item's handles.
    virtual void updateSelectionFrame();

    // Cores registered with the page (LmObjectCore::currentSceneChanged), in
    // "objectCoreOrder" order (stable).
    QList<LmObjectCore*> objectCores() const;
    LmObjectCore* objectCore(const QString& exportName) const;
    LmObjectCore* coreForItemType(int type) const;
    LmObjectCore* coreForStylus(int stylus) const;
    void registerObjectCore(LmObjectCore* core);
    void unregisterObjectCore(LmObjectCore* core);

    // Board items of the page: top-level items that are board items.
    QList<QGraphicsItem*> boardItems(Qt::SortOrder order = Qt::DescendingOrder) const;
    static bool isBoardItem(const QGraphicsItem* item);
    static bool isHelperItem(const QGraphicsItem* item);

    QString exportName() const override;

signals:
    void sigModifiedChanged(bool modified);
    // The page's content changed (contentRevision grew).
    void sigContentChanged();
    void sigItemAdded(QGraphicsItem* item);
    void sigItemRemoved(QGraphicsItem* item);

protected:
    // addItem for an item already known to be a helper item or not.
    void addItemKnown(QGraphicsItem* item, bool helper);
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

public:
    // Elements of a section the page does not show (past the bound on how
    // many items of a kind a page takes): kept, and written back after the
    // section's own items (LmPageCoreXml), so nothing of the lesson is lost.
    void keepSectionElements(const QString& section, const QList<QDomElement>& elements);
    // An element of a section whose item the page does not show at all (its
    // kind refuses it on read: too deep, too large): kept as it came beside
    // the section's items, written back on save, and why is told to the
    // teacher when the page is opened (refusedReasons).
    void keepRefusedElement(const QString& section, const QDomElement& element, const QString& why);
    QStringList refusedReasons() const;
    // Both kinds of kept elements of a section, in the order they were kept.
    QList<QDomElement> keptSectionElements(const QString& section) const;
    // Elements kept past a page's bound (keepSectionElements).
    int keptElementCount() const;
    // Forgets both kinds of kept elements (a page whose content is let go:
    // its file holds them, and reading it keeps them again).
    void forgetKeptElements();
    // For a page whose content was let go and read back from what it wrote:
    // the modified state it had before, without counting a change (a change
    // not yet saved stays one; reading the page is none).
    void restoreModifiedState(bool modified);

private:
    QScopedPointer<LmCoreGraphicsScenePrivate> d_core;
};

#endif // LMCOREGRAPHICSSCENE_H
