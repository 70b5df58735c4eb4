#ifndef LMGRAPHICSSCENE_H
#define LMGRAPHICSSCENE_H

#include "LmCoreGraphicsScene.h"
#include "LmXmlReader.h"

#include <QColor>
#include <QDomDocument>
#include <QPointF>
#include <QRectF>

class QDomDocument;
class QDomElement;
class QPainter;
class LmSelectionFrame;
class LmXmlReader;
class LmXmlWriter;
class LmGraphicsScenePrivate;

// One board page: identity, view state, background, the cores of the plug-ins,
// page XML, thumbnails and the selection frame.
//
// Page XML written into the root element the caller gives:
//   <page id=".." width=".." height=".." />      page identity and size
//   <transform> centerX centerY zoom h v viewSceneRect </transform>
//   <back> color pix </back>                     pix: "/res/<name>" or empty
//   <effect> record (JSON) order (JSON array) </effect>
//   one element per core, named by LmObjectCore::exportName(), attribute
//   "objectCoreOrder"; sections of cores that are not loaded are kept and
//   written back unchanged.
// A background picture is read only from the resource folder the caller names
// (LmPictureReader bounds what it may cost).
class LMGRAPHICSCORE_EXPORT LmGraphicsScene : public LmCoreGraphicsScene
{
    Q_OBJECT
public:
    class LMGRAPHICSCORE_EXPORT SceneViewState
    {
    public:
        SceneViewState();
        QPointF lastSceneCenter() const { return m_center; }
        void setLastSceneCenter(const QPointF& p) { m_center = p; m_valid = true; }
        double zoomFactor() const { return m_zoom; }
        void setZoomFactor(double z) { m_zoom = z; m_valid = true; }
        int horizontalPosition() const { return m_h; }
        void setHorizontalPosition(int h) { m_h = h; m_valid = true; }
        int verticalPosition() const { return m_v; }
        void setVerticalPostition(int v) { m_v = v; m_valid = true; }
        void setVerticalPosition(int v) { setVerticalPostition(v); }
        QRectF viewSceneRect() const { return m_rect; }
        void setViewSceneRect(const QRectF& r) { m_rect = r; m_valid = true; }
        bool isValid() const { return m_valid; }
        bool operator==(const SceneViewState& o) const;
    private:
        QPointF m_center;
        double m_zoom = 1.0;
        int m_h = 0;
        int m_v = 0;
        QRectF m_rect;
        bool m_valid = false;
    };

    explicit LmGraphicsScene(QObject* parent = nullptr);
    ~LmGraphicsScene() override;

    SceneViewState viewState() const;
    void setViewState(const SceneViewState& state);

    void setBackColor(const QColor& color);
    QColor getBackColor() const;
    // Absolute path of the background picture, empty for none.
    void setBackPixPath(const QString& path);
    QString getBackPixPath() const;

    // The document area of the page, centred on (0, 0).
    QRectF normalizedSceneRect() const;
    void setDocumentSize(const QSize& size);

    bool exportXmlScene(QDomDocument* doc, QDomElement* root, const QString& resourceFolder);
    bool importXmlScene(QDomDocument* doc, QDomElement* root, const QString& resourceFolder);
    // The page file: the page XML above in a root element "root", written as a
    // stream (cores that write their section with LmObjectCore::writeSceneXml
    // stream it, the others build it as a DOM). The bytes are those of
    // LmXmlWriter::fromDom of the document exportXmlScene fills.
    QByteArray exportPageXml(const QString& resourceFolder);
    // The part of the page file after the page's own elements (page,
    // transform, back): the effect record, one section per core and the
    // sections kept for cores that are not loaded, streamed into the element
    // writer has open. For a layout that writes the page's own part its own
    // way; the items' resources go to resourceFolder as in exportPageXml.
    void writePageSections(LmXmlWriter& writer, const QString& resourceFolder);
    // Reads a page file (document element of any name) as importXmlScene reads
    // its DOM, within the bounds of LmXmlReader. When the text is refused the
    // page stays as it was and error holds the reason; the refused text is
    // kept, and exportPageXml gives it back unchanged (with the resources it
    // names) as long as nothing was put on the page since.
    bool importPageXml(const QByteArray& xml, const QString& resourceFolder, QString* error = nullptr);
    // A page file's elements read ahead of its page, on any thread: a DOM
    // built the way importPageXml builds the sections it reads as a DOM; or,
    // for a page with a section named in streamed (sections whose cores read
    // them as a stream), the text's tokens, read again without parsing.
    struct PageAhead
    {
        QDomDocument doc;
        LmXmlTokens tokens;
        bool ok = false; // false: the text is read by importPageXml
    };
    static PageAhead readPageAhead(const QByteArray& xml, const QStringList& streamed = QStringList());
    // Names of the sections of the page's cores that read them as a stream.
    QStringList streamedSections() const;
    // True while the page reads its file (its items come from the lesson).
    bool isReadingPage() const;
    // importPageXml of xml, from its elements read ahead where they could be
    // and no core on the page streams its section.
    bool importPageAhead(const QByteArray& xml, const PageAhead& ahead, const QString& resourceFolder,
                         QString* error = nullptr);
    // The page holds the text of a refused page file and nothing was put on
    // it since: a save writes that text back.
    bool keepsRefusedPage() const;
    // The page's file could not be read at all (bytes: as far as it could):
    // the page is kept as a refused one.
    void keepUnreadPage(const QByteArray& bytes);
    // Lets go of what reading the page's file gives back: its board items and
    // the elements it keeps (sections of cores not loaded, items it does not
    // show). The page's own values (view state, background, effects) stay.
    // For a page whose content was written where it is read again from
    // (LmGraphicsView::releaseScene); no change of the page is counted.
    void releaseContent();
    // Why the background picture is not shown; empty when it is or when there is none.
    QString backPixError() const;
    // Resource names (file names inside "res") used by the page: background first,
    // then every core's list; each once.
    QStringList getSceneAllResources() const;
    // Draws the page (background and items, no handles) into target.
    void renderSceneThumb(QPainter* painter, const QRectF& target);
    QImage renderThumbImage(const QSize& size);
    // True while the page's picture is drawn: items leave out what only
    // the teacher at work sees (frames of cells being edited, carets).
    bool isDrawingPicture() const;

    void removeItem(QGraphicsItem* item, bool deleteItem = false) override;
    void addItem(QGraphicsItem* item) override;
    void clearItems(bool undo) override;
    void updateSelectionFrame() override;
    LmSelectionFrame* selectionFrame() const;

    // Z order: destination 0 bottom, 1 one step down, 2 top, 3 one step up.
    void changeZLevelTo(QGraphicsItem* item, int destination, bool undo);
    // Board items of the page in the order they entered it.
    QList<QGraphicsItem*> getFastAccessItems() const;

    // Copy and paste of items through their copy XML.
    QString copyItemsXml(const QList<QGraphicsItem*>& items, const QString& resDir = QString());
    QList<QGraphicsItem*> pasteItemsXml(const QString& xml, const QPointF& offset, bool undo);

    void setIsActivitie(bool on);
    bool isActivitie() const;

    // The page's stage curtain (at most one in normal use). addStageCurtainItem
    // makes item the page's curtain and puts it on the page when it is not
    // there yet; null clears the record and leaves the page's items alone.
    // hasStageCurtainItem: a recorded curtain lies on this page (one taken off
    // by an undo step, deleted, or cleared away with the page's items counts
    // as none).
    void addStageCurtainItem(QGraphicsItem* item);
    bool hasStageCurtainItem() const;
    QGraphicsItem* stageCurtainItem() const;

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    bool readPageStream(LmXmlReader& reader, const QString& resourceFolder);
    bool importPageFrom(LmXmlReader& reader, const QByteArray& xml, const QString& resourceFolder, QString* error);
    QScopedPointer<LmGraphicsScenePrivate> d_page;
};

#endif // LMGRAPHICSSCENE_H
