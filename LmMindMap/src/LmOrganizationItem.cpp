/*
 * Turns clicks on the "+" buttons around an organisation-chart box into requests for new topics. A
 * button click fires a signal of the delegate, which the box sends on under the same name; the box
 * itself creates no topic.
 */
#include "LmOrganizationItem.h"

#include "LmMindMapGlobal.h"

#include "LmDelegateButton.h"

LmOrganizationItem::LmOrganizationItem(QGraphicsItem* parent) : LmNodeItem(parent)
{
    auto* dg = new LmOrganizationDelegate(this);
    dg->setDirection(LmMind::DirBottom);
    setDelegate(dg);
    connect(dg, &LmNodeDelegate::addRightNode, this, &LmNodeItem::addRightNode);
    connect(dg, &LmOrganizationDelegate::addLeftNode, this, &LmOrganizationItem::addLeftNode);
    connect(dg, &LmOrganizationDelegate::addBottomNode, this, &LmOrganizationItem::addBottomNode);
}

LmOrganizationItem::~LmOrganizationItem() = default;

QString LmOrganizationItem::pasteMimeType() const
{
    return QStringLiteral("lm/OrganizationNode");
}

LmOrganizationDelegate::LmOrganizationDelegate(QGraphicsItem* item, QObject* parent) : LmNodeDelegate(item, parent, 0)
{
}

LmOrganizationDelegate::~LmOrganizationDelegate() = default;

void LmOrganizationDelegate::buildButtons()
{
    LmNodeDelegate::buildButtons();
    // Buttons that already exist are kept, so a repeated call adds no second set.
    if (!nodeButtons().isEmpty() || !frame())
        return;
    using Request = void (LmOrganizationDelegate::*)();
    QList<QPair<Qt::WindowFrameSection, Request>> wanted = {
        {Qt::BottomSection, &LmOrganizationDelegate::addBottomNode}};
    // A top box gets the lower button alone: siblings hang under a common parent, which it does
    // not have.
    if (!isRoot()) {
        wanted.append({Qt::LeftSection, &LmOrganizationDelegate::addLeftNode});
        wanted.append({Qt::RightSection, &LmNodeDelegate::addRightNode});
    }
    for (const auto& entry : qAsConst(wanted)) {
        LmDelegateButton* button = makeButton(entry.first, QString::fromLatin1(LmMind::AddPicture));
        appendButton(button);
        const Request request = entry.second;
        connect(button, &LmDelegateButton::clicked, this, [this, request] { (this->*request)(); });
        // Queued, so the frame is raised from the event loop, after the direct handlers of the
        // click have run.
        connect(button, &LmDelegateButton::clicked, this, &LmNodeDelegate::raiseFrame, Qt::QueuedConnection);
    }
    setIsPaintFrame(false);
    setOperationMode(OperationNone);
    positionHandles();
}
