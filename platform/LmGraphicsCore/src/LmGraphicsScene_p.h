#ifndef LMGRAPHICSSCENE_P_H
#define LMGRAPHICSSCENE_P_H

#include "LmGraphicsScene.h"
#include "LmSelectionFrame.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPixmap>
#include <QPointer>

class LmXmlReader;
class LmXmlWriter;

// The page's own part of a page file (the page element, "transform" and
// "back") as text: read from a DOM or a stream, then applied in one place.
struct LmPageFrame
{
    bool hasPage = false;
    QString id;
    QString width;
    QString height;
    QString activitie;
    bool hasPropertyPage = false;
    QString propertyPage;
    bool hasTransform = false;
    QString centerX, centerY, zoom, h, v, viewSceneRect;
    bool hasBack = false;
    QString color;
    QString pix;
};

class LmObjectCore;

class LmGraphicsScenePrivate
{
public:
    // What a page file holds of the page itself, for writing; a background
    // picture from outside the resource folder is copied into it.
    LmPageFrame frameForExport(LmGraphicsScene* q, const QString& resourceFolder) const;
    // Items of one height stack in the order they were added, which a page
    // read back section by section does not repeat. Before a page is written
    // each board item is raised, where needed, just above the one below it,
    // so the heights written give the stacking seen.
    static void separateStackingHeights(LmGraphicsScene* q);
    // Set while a page file is read: its items keep the heights written.
    int importing = 0;
    int drawingPicture = 0;
    void applyFrame(LmGraphicsScene* q, const LmPageFrame& frame, const QString& resourceFolder);

    LmGraphicsScene::SceneViewState viewState;
    QColor backColor = Qt::white;
    QString backPixPath;
    QPixmap backPixmap;
    QString backPixError;
    QSize docSize = QSize(1920, 1080);
    QPointer<LmSelectionFrame> selectionFrame;
    // The core that shows its own frame around the selected items (a core
    // whose isMainShowFrames() is false), watched through its QObject side.
    LmObjectCore* framesCore = nullptr;
    QPointer<QObject> framesCoreObject;
    bool activitie = false;
    // The page's curtain; a curtain that is a QObject is also watched, so a
    // deleted one is never handed out.
    QGraphicsItem* curtain = nullptr;
    QPointer<QObject> curtainObject;
    bool curtainIsObject = false;
    // Sections of cores that are not loaded, written back unchanged.
    QDomDocument keptDoc;
    QList<QDomElement> keptSections;
    // A page file that was refused: its text and the resources it names.
    bool refused = false;
    QByteArray refusedXml;
    QStringList refusedResources;
};

#endif // LMGRAPHICSSCENE_P_H
