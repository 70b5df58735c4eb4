#ifndef LMPENCORE_H
#define LMPENCORE_H

#include "LmPenBaseGlobal.h"

#include "LmObjectCore.h"

#include <QColor>
#include <QObject>

class LmGraphicsView;
class LmStrokeItem;
class LmPenCorePrivate;

// The pen of one board page. While the page's stylus is one of the pen's
// tools it turns pointer input into ink:
//   0 pen, 2 highlighter, 17 brush: a smooth stroke item per press;
//   18 stamp: one stamp picture per press;
//   1 eraser: erases the ink under the swept eraser area (strokes are cut,
//     not removed whole), one undo step per gesture.
// Mouse input arrives through the page (LmObjectCore::inputDevice*); touch
// and tablet input the core takes from the viewport of its view (setView),
// one stroke per touch point; a tablet's eraser end always erases.
// Page section "LmPen" holds the page's stroke items.
class LMPENBASE_EXPORT LmPenCore : public QObject, public LmObjectCore
{
    Q_OBJECT
public:
    // Pointer ids of the two single-pointer devices.
    enum { MouseId = -1, TabletId = -2 };

    explicit LmPenCore(QObject* parent = nullptr);
    ~LmPenCore() override;

    void setView(LmGraphicsView* view);
    LmGraphicsView* view() const;
    // Accept remote strokes (remoteData).
    void setIsCanRemote(bool on);
    bool isCanRemote() const;
    // Strokes and erasing become undo steps on the view (default true).
    void setIsCanRedo(bool on);
    bool isCanRedo() const;

    void setPenWidth(double width);
    double penWidth() const;
    void setPenColor(const QColor& color);
    QColor penColor() const;
    void setMarkerWidth(double width);
    double markerWidth() const;
    void setMarkerColor(const QColor& color);
    QColor markerColor() const;
    void setEraserWidth(double width);
    double eraserWidth() const;
    void setBrushWidth(double width);
    double brushWidth() const;
    void setBrushFile(const QString& file);
    QString brushFile() const;
    void setStampWidth(double width);
    double stampWidth() const;
    void setStampFile(const QString& file);
    QString stampFile() const;

    // Stroke items of the page (top-level and grouped), in stacking order.
    QList<LmStrokeItem*> strokes() const;
    // Strokes being drawn at the moment.
    int liveStrokeCount() const;

    // LmObjectCore
    void currentSceneChanged(LmCoreGraphicsScene* scene) override;
    bool inputDevicePress(int id, const QPointF& pos, const double& pressure) override;
    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(int id, const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease(int id) override;
    bool inputDeviceRelease() override;
    // Remote pen: type 0 press, 1 move, 2 release; data "x", "y" (page
    // coordinates), on press optionally "color" and "width".
    void remoteData(const QString& id, int type, const QJsonObject& data) override;
    void clearItems(bool undo) override;
    LmGraphicsItemDelegate* getItemDelegate(QGraphicsItem* item) override;
    void setStylus(int stylus) override;
    QString exportName() const override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    // Strokes stream their section (the bulk of a page's items).
    void writeSceneXml(LmXmlWriter& writer, const QString& resDir) override;
    void readSceneXml(LmXmlReader& reader, const QString& resDir) override;
    bool readsSceneStream() const override { return true; }
    void pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items) override;
    void pasteItem(LmItem* source, QList<QGraphicsItem*>& items) override;

signals:
    void sigStrokeFinished(LmStrokeItem* item);
    void sigEraseFinished(int removed, int added);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LmPenCorePrivate* d;
    friend class LmPenCorePrivate;
};

#endif // LMPENCORE_H
