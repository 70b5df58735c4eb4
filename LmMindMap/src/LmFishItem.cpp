/*
 * Provides the fishbone variant of a topic node, whose delegate offers a single add button at the
 * right and passes its click on to the node as addRightNode.
 */
#include "LmFishItem.h"

#include "LmMindMapGlobal.h"

#include "LmDelegateButton.h"

LmFishItem::LmFishItem(QGraphicsItem* parent) : LmNodeItem(parent)
{
    auto* dg = new LmFishDelegate(this);
    setDelegate(dg);
    connect(dg, &LmNodeDelegate::addRightNode, this, &LmNodeItem::addRightNode);
}

LmFishItem::~LmFishItem() = default;

QString LmFishItem::pasteMimeType() const
{
    return QStringLiteral("lm/FishNode");
}

LmFishDelegate::LmFishDelegate(QGraphicsItem* item, QObject* parent) : LmNodeDelegate(item, parent, 0)
{
}

LmFishDelegate::~LmFishDelegate() = default;

void LmFishDelegate::buildButtons()
{
    LmNodeDelegate::buildButtons();
    // Stops when buttons are already there, so no second add button appears, or when there is no
    // frame.
    if (!nodeButtons().isEmpty() || !frame())
        return;
    LmDelegateButton* button = makeButton(Qt::RightSection, QString::fromLatin1(LmMind::AddPicture));
    appendButton(button);
    connect(button, &LmDelegateButton::clicked, this, [this] { emit addRightNode(); });
    // Queued, so the frame is raised from the event loop, after the click's direct handler has
    // asked for the new node.
    connect(button, &LmDelegateButton::clicked, this, &LmNodeDelegate::raiseFrame, Qt::QueuedConnection);
    setIsPaintFrame(false);
    setOperationMode(OperationNone);
    positionHandles();
}
