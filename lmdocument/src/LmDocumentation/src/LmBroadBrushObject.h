#ifndef LMBROADBRUSHOBJECT_H
#define LMBROADBRUSHOBJECT_H

#include "LmGraphicsView.h"
#include "LmPenCore.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTransform>

class LmGraphicsScene;
class QWidget;

// The ink layer over a slide show: a transparent board view of its own whose
// pages follow the slide's pages, each page scene with its own pen core, so
// that ink stays with the slide page it was written on. The view is made
// without a parent; the viewer puts it into its window. The layer lives as
// long as its parent object (the viewer's browser) and takes its view with it.
class LmBroadBrushObject : public QObject
{
    Q_OBJECT
public:
    // Stylus values the layer gives its view.
    enum {
        StylusPen = 0,
        StylusEraser = 1,
        StylusMarker = 2,
        StylusStart = 3,
        StylusNotLoaded = 100
    };

    explicit LmBroadBrushObject(QObject* parent = nullptr);
    ~LmBroadBrushObject() override;

    QWidget* layerView() const;
    LmGraphicsView* graphicsView() const;
    void showLayer();
    void hideLayer();
    void setLayerGeometry(int x, int y, int w, int h);

    int pageCount() const;
    // Appends a page scene and shows it; its pen takes the tools of the page
    // shown before.
    void addPage();
    void removePage(int index);
    // Shows page scene index (nothing for an index without a page) and
    // carries the tool in use to every page.
    void jumpScene(int index);
    // Fits the view into w x h: with keepStretch the view takes w x h,
    // otherwise its proportions are kept, centred in w x h. The ink scales
    // by the target over the size the view had at the first call, rounded
    // to hundredths.
    void scaleView(int w, int h, bool keepStretch);
    void setPen(const QColor& color, int width);
    void setEraser(int width);
    void setCurrentScene(LmGraphicsScene* scene);
    void setIdentity(const QString& identity);

    QString identity() const { return m_identity; }
    QSize baseSize() const { return m_baseSize; }
    float horizontalFactor() const { return m_scaleX; }
    float verticalFactor() const { return m_scaleY; }
    // The pen of the page shown (null when it has gone).
    LmPenCore* currentCore() const { return m_current; }
    LmPenCore* coreOf(LmGraphicsScene* scene) const;
    // The index of the page shown, -1 when none.
    int currentPage() const;

private:
    // Gives the page shown the layer's fitted scale, the one scaleView set,
    // however the view had scaled the page it showed before.
    void applyFittedScale();
    void forgetRemovedPages();

    QPointer<LmGraphicsView> m_view;
    QHash<LmGraphicsScene*, QPointer<LmPenCore>> m_pages;
    QPointer<LmPenCore> m_current;
    QSize m_baseSize = QSize(-1, -1);
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    QTransform m_fitted;
    QString m_identity;
};

#endif // LMBROADBRUSHOBJECT_H
