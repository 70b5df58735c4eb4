/*
 * Puts "+" buttons around a selected topic box and passes their clicks on as requests. A click
 * travels in two hops, both plain signals: the button makes the delegate emit its request, and the
 * box, which owns the connections made in its constructor, emits its own signal of the same name.
 * Which buttons appear depends on whether the topic is the central one and on which side its
 * branch grows.
 */
#include "LmMindNodeItem.h"

#include "LmMindMapGlobal.h"

#include "LmDelegateButton.h"

namespace {

const char kAddPicture[] = ":/images/icon_add.svg";

} // namespace

LmMindNodeItem::LmMindNodeItem(QGraphicsItem* parent) : LmNodeItem(parent)
{
    auto* dg = new LmMindNodeDelegate(this);
    setDelegate(dg);
    // The signal is named through LmNodeDelegate because that base declares it, while the other
    // three belong to LmMindNodeDelegate.
    connect(dg, &LmNodeDelegate::addRightNode, this, &LmMindNodeItem::addRightNode);
    connect(dg, &LmMindNodeDelegate::addLeftNode, this, &LmMindNodeItem::addLeftNode);
    connect(dg, &LmMindNodeDelegate::addTopNode, this, &LmMindNodeItem::addTopNode);
    connect(dg, &LmMindNodeDelegate::addBottomNode, this, &LmMindNodeItem::addBottomNode);
}

LmMindNodeItem::~LmMindNodeItem() = default;

QString LmMindNodeItem::pasteMimeType() const
{
    return QStringLiteral("lm/mindNode");
}

LmMindNodeDelegate::LmMindNodeDelegate(QGraphicsItem* item, QObject* parent) : LmNodeDelegate(item, parent, 0)
{
}

LmMindNodeDelegate::~LmMindNodeDelegate() = default;

void LmMindNodeDelegate::buildButtons()
{
    LmNodeDelegate::buildButtons();
    // Buttons already in the list are kept, so a repeated call connects no second set, which would
    // send each request twice.
    if (!nodeButtons().isEmpty() || !frame())
        return;
    using Request = void (LmMindNodeDelegate::*)();
    QList<QPair<Qt::WindowFrameSection, Request>> wanted;
    if (isRoot()) {
        wanted = {{Qt::LeftSection, &LmMindNodeDelegate::addLeftNode},
                  {Qt::RightSection, &LmNodeDelegate::addRightNode}};
    } else if (direction() == LmMind::DirRight) {
        wanted = {{Qt::RightSection, &LmNodeDelegate::addRightNode},
                  {Qt::TopSection, &LmMindNodeDelegate::addTopNode},
                  {Qt::BottomSection, &LmMindNodeDelegate::addBottomNode}};
    } else if (direction() == LmMind::DirLeft) {
        wanted = {{Qt::LeftSection, &LmMindNodeDelegate::addLeftNode},
                  {Qt::TopSection, &LmMindNodeDelegate::addTopNode},
                  {Qt::BottomSection, &LmMindNodeDelegate::addBottomNode}};
    }
    for (const auto& entry : qAsConst(wanted)) {
        LmDelegateButton* button = makeButton(entry.first, QString::fromLatin1(kAddPicture));
        appendButton(button);
        // Copied for the lambda, since entry refers into wanted, which is gone once the method
        // returns.
        const Request request = entry.second;
        connect(button, &LmDelegateButton::clicked, this, [this, request] { (this->*request)(); });
        // Queued, so the frame is raised from the event loop, after the slots called directly by
        // the click have returned.
        connect(button, &LmDelegateButton::clicked, this, &LmNodeDelegate::raiseFrame, Qt::QueuedConnection);
    }
    setIsPaintFrame(false);
    setOperationMode(OperationNone);
    positionHandles();
}
