/*
 * Shows one graph of functions on a page and lets the user drag, edit, copy and save it.
 * LmGraphicsFuctionItem is a proxy around an LmFunctionItemWidget, which sets a PlotView beside a
 * column of formula labels. Range and list enter through the widget's setPlotView() and
 * setFunctionList(), whether from a file, a copy, the dialog or an undo step. The widget also
 * decides whether a press may drag: its event filter notes whether plot or column was hit, and the
 * item reads that in its mouse events. File entries over the limit are not shown but are written
 * out again.
 */
#include "LmGraphicsFuctionItem.h"

#include "LmCoreGraphicsScene.h"
#include "LmFunctionCore.h"
#include "LmFunctionMainWidget.h"
#include "LmFunctionPlotTools.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmMathMLViewWidget.h"
#include "LmQtConvert.h"
#include "LmScenario.h"
#include "MathPlotLog.h"
#include "PlotView.h"

#include <QDomElement>
#include <QGraphicsSceneMouseEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGraphicsItem>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace {
// exportItemXml() and importItemXml() share these keys, so changing one makes pages saved earlier
// lose that value on loading.
constexpr char kMinX[] = "plotViewMinX";
constexpr char kMinY[] = "plotViewMinY";
constexpr char kMaxX[] = "plotViewMaxX";
constexpr char kMaxY[] = "plotViewMaxY";
constexpr char kData[] = "functionData";
constexpr char kArray[] = "functionArray";
constexpr char kImgs[] = ":/function/res/imgs/";
} // namespace

// ---- the overlay controls, shared with the dialog

namespace LmFunctionPlotTools {
// Lays the grid button and the reset and zoom panel over the plot. The click handler writes
// through gridOn for as long as the plot lives, so the flag must live at least that long. The plot
// gets its layout here, so it must not have one already, and build() can run only once for each
// plot.
void build(PlotView* plot, bool* gridOn, QPushButton** gridButtonOut)
{
    const QString imgs = QLatin1String(kImgs);
    auto* grid = new QPushButton(plot);
    grid->setObjectName(QStringLiteral("gridBtn"));
    grid->setFixedSize(30, 30);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setCursor(Qt::PointingHandCursor);
    grid->setStyleSheet(QStringLiteral("QPushButton{background: #DE6F6F;border-radius: 5px;image:url(%1.svg)}"
                                       "QPushButton:pressed{image:url(%1_P.svg)}QPushButton:hover{image:url(%1_P.svg)}")
                            .arg(imgs + QStringLiteral("ID_Grid")));
    // Using plot as the context object ends the connection with the plot, so the handler cannot
    // run on a deleted one. The first click inverts whatever *gridOn held at the start.
    QObject::connect(grid, &QPushButton::clicked, plot, [plot, gridOn] {
        *gridOn = !*gridOn;
        plot->setGridStyle(*gridOn);
    });
    auto* panel = new QWidget(plot);
    panel->setObjectName(QStringLiteral("toolPanel"));
    panel->setFixedSize(94, 30);
    panel->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0.62);border-radius: 5px;}"));
    auto makeButton = [&](const char* name, const char* icon) {
        auto* b = new QPushButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(14, 14);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{background:rgba(0,0,0,0);image:url(%1.svg)}")
                             .arg(imgs + QLatin1String(icon)));
        return b;
    };
    QPushButton* reset = makeButton("resetBtn", "ID_Reset");
    QPushButton* zoomIn = makeButton("zoomInBtn", "ID_Zoom_In");
    QPushButton* zoomOut = makeButton("zoomOutBtn", "ID_Zoom_Out");
    QObject::connect(reset, &QPushButton::clicked, plot, &PlotView::resetView);
    QObject::connect(zoomIn, &QPushButton::clicked, plot, &PlotView::zoomInStep);
    QObject::connect(zoomOut, &QPushButton::clicked, plot, &PlotView::zoomOutStep);
    // Three buttons of 14 and two gaps of 14 take 70 of the panel's 94 pixels; the stretches at
    // both ends share the other 24 and keep the group centred.
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(14);
    panelLayout->addStretch();
    panelLayout->addWidget(reset);
    panelLayout->addWidget(zoomIn);
    panelLayout->addWidget(zoomOut);
    panelLayout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addStretch();
    bottom->addWidget(grid);
    bottom->addSpacing(5);
    bottom->addWidget(panel);
    bottom->addSpacing(11);
    auto* plotLayout = new QVBoxLayout(plot);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->setSpacing(0);
    plotLayout->addStretch();
    plotLayout->addLayout(bottom);
    plotLayout->addSpacing(11);
    if (gridButtonOut)
        *gridButtonOut = grid;
}
} // namespace LmFunctionPlotTools

// ---- LmFunctionItemWidget

LmFunctionItemWidget::LmFunctionItemWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_AcceptTouchEvents);
    resize(710, 516);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWgt"));
    back->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#FFFFFF;border: 1px solid rgba(0,0,0,0.3)}"));
    back->setAttribute(Qt::WA_StyledBackground);

    m_plot = new PlotView(back);
    m_plot->setFixedSize(PlotSize, PlotSize);
    m_plot->setObjectName(QStringLiteral("plotWidget"));
    m_plot->resetPlotRange();
    m_plot->setCrosshairEnabled(false);
    m_plot->installEventFilter(this);

    auto* line = new QLabel(back);
    line->setObjectName(QStringLiteral("pVLine"));
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("QLabel#pVLine{background:rgba(0,0,0,0.3)}"));

    m_functionColumn = new QWidget(back);
    m_functionColumn->setObjectName(QStringLiteral("funcView"));
    m_functionColumn->setFixedWidth(192);
    m_functionColumn->installEventFilter(this);
    auto* labels = new QVBoxLayout;
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(0);
    // The labels are made once and stay hidden until setFunctionList() fills them. Its index into
    // m_labels relies on there being MaxFunctions of them.
    for (int i = 0; i < LmFunctionList::MaxFunctions; ++i) {
        labels->addStretch();
        auto* label = new LmMathMLViewWidget(m_functionColumn);
        label->hide();
        m_labels << label;
        labels->addWidget(label);
    }
    labels->addStretch();
    auto* columnLayout = new QHBoxLayout(m_functionColumn);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addLayout(labels);
    columnLayout->addStretch();

    auto* backLayout = new QHBoxLayout(back);
    backLayout->setContentsMargins(1, 1, 1, 1);
    backLayout->setSpacing(0);
    backLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    backLayout->addWidget(m_plot);
    backLayout->addWidget(line);
    backLayout->addWidget(m_functionColumn);

    LmFunctionPlotTools::build(m_plot, &m_gridOn, &m_gridButton);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(back);
    connect(this, &LmFunctionItemWidget::sigUpdateSize, this, &LmFunctionItemWidget::slotUpdateSize);
    // A label that changes its size raises sigUpdateSize, slotUpdateSize() resizes the whole
    // widget, and updateSize then tells the item, which refreshes its selection frame. The two
    // signals are separate because updateSize must come after the new size is set.
    for (LmMathMLViewWidget* label : m_labels)
        connect(label, &LmMathMLViewWidget::sigSizeChanged, this, &LmFunctionItemWidget::sigUpdateSize);
    slotUpdateSize();
}

LmFunctionItemWidget::~LmFunctionItemWidget() = default;

void LmFunctionItemWidget::setPlotView(const QString& minX, const QString& minY, const QString& maxX,
                                       const QString& maxY)
{
    qCDebug(lcMathPlot) << "function item range:" << minX << minY << maxX << maxY;
    // A range that is no range (a file without bounds, or with bounds that
    // are not numbers) must not leave a plot of zero size.
    if (!m_plot->setPlotRange(minX, minY, maxX, maxY)) {
        qCWarning(lcMathPlot) << "function item range refused, default range used:" << minX.left(40)
                              << minY.left(40) << maxX.left(40) << maxY.left(40);
        m_plot->resetPlotRange();
    }
}

// Replaces the whole list. The old curves are removed by id before the ids are cleared, because
// the ids are this widget's only record of them. Only the first MaxFunctions entries are kept, so
// m_functions can be shorter than the list passed in. An empty list leaves the plot without
// functions and the labels hidden.
void LmFunctionItemWidget::setFunctionList(const QJsonArray& list)
{
    for (int id : qAsConst(m_functionIds))
        m_plot->removeFunctionPlot(id);
    m_functionIds.clear();
    m_functions = QJsonArray();
    for (int i = 0; i < list.size() && i < LmFunctionList::MaxFunctions; ++i)
        m_functions.append(list.at(i));
    if (list.size() > LmFunctionList::MaxFunctions)
        qCWarning(lcMathPlot) << "function list of" << list.size() << "entries cut to"
                              << LmFunctionList::MaxFunctions;
    // Labels go back to LabelWidth before they are filled. slotUpdateSize() measures hidden labels
    // too, and a wide formula from the earlier list would otherwise keep the column wide.
    for (LmMathMLViewWidget* label : qAsConst(m_labels)) {
        label->setFixedWidth(LabelWidth);
        label->hide();
    }
    for (int i = 0; i < m_functions.size(); ++i) {
        const QJsonObject entry = m_functions.at(i).toObject();
        const QString name = entry.value(QLatin1String(LmFunctionList::Name)).toString();
        const QString formula = entry.value(QLatin1String(LmFunctionList::MathMl)).toString();
        const QString colour = entry.value(QLatin1String(LmFunctionList::Color)).toString();
        const int id = m_plot->createFunction(QColor(colour), name, QString(), Function::Cartesian);
        m_functionIds << id;
        m_labels.at(i)->setFunction(formula, colour);
        m_labels.at(i)->show();
    }
    emit sigUpdateSize();
}

// The four range getters ask the plot each time instead of returning the range last set, so
// saving, copying and the dialog work with what the plot reports now.
QString LmFunctionItemWidget::plotViewMinX() const
{
    return m_plot->minXText();
}

QString LmFunctionItemWidget::plotViewMinY() const
{
    return m_plot->minYText();
}

QString LmFunctionItemWidget::plotViewMaxX() const
{
    return m_plot->maxXText();
}

QString LmFunctionItemWidget::plotViewMaxY() const
{
    return m_plot->maxYText();
}

// The column takes the width of the widest label but never less than LabelWidth, while the height
// stays at 516. A label 40 pixels wider than LabelWidth widens both the column and the whole
// widget by 40.
void LmFunctionItemWidget::slotUpdateSize()
{
    int w = LabelWidth;
    for (LmMathMLViewWidget* label : qAsConst(m_labels))
        w = qMax(w, label->width());
    m_functionColumn->setFixedWidth(w);
    setFixedSize(m_plot->width() + w + 2, 516);
    emit updateSize();
}

// Records where the pointer is and lets the event pass on, since the base filter returns false.
// Entering the plot or pressing on it reserves the gesture for the plot; leaving it or pressing in
// the formula column hands the drag to the item. The press cases settle the matter even when no
// Enter or Leave came just before.
bool LmFunctionItemWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_plot) {
        if (event->type() == QEvent::Enter)
            m_dragAllowed = false;
        else if (event->type() == QEvent::Leave)
            m_dragAllowed = true;
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_dragAllowed = false;
    } else if (watched == m_functionColumn) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_dragAllowed = true;
    }
    return QWidget::eventFilter(watched, event);
}

bool LmFunctionItemWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* touch = static_cast<QTouchEvent*>(event);
        // mapTo() is needed because the plot sits inside backWgt: its own pos() is not in this
        // widget's coordinates, which p.pos() uses.
        const QRect plotRect(m_plot->mapTo(this, QPoint(0, 0)), m_plot->size());
        bool onPlot = false;
        // One finger on the plot is enough to send the whole event there, other fingers included,
        // so a pinch with one finger over the edge still reaches the plot as one gesture.
        for (const QTouchEvent::TouchPoint& p : touch->touchPoints()) {
            if (plotRect.contains(p.pos().toPoint()))
                onPlot = true;
        }
        event->accept();
        if (onPlot) {
            m_plot->handleTouchEvent(touch);
            return true;
        }
        QWidget::event(event);
        // QWidget::event() ignores touch events, so the event is accepted a second time; after an
        // ignored TouchBegin Qt would send no updates and no end.
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void LmFunctionItemWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on the background is the graph's (a drag moves the item).
    event->accept();
}

// ---- LmGraphicsFuctionItem

LmGraphicsFuctionItem::LmGraphicsFuctionItem(QGraphicsItem* parent) : QGraphicsProxyWidget(parent)
{
    setAcceptHoverEvents(true);
    auto* delegate = new LmGraphicsFunctionItemDelegate(this, nullptr, LmItemKind::FunctionFlags);
    setDelegate(delegate);
    setData(LmDataKind, int(LmKindBoardItem));
    // Qt reports position changes to itemChange() only with this flag set, and the delegate
    // receives them from there.
    setFlag(ItemSendsGeometryChanges, true);
    // The item moves itself (only when dragged off the plot), not the page.
    setData(LmDataMovable, false);
    setData(LmDataHasFrame, true);
    setData(LmDataResizable, true);
    setFlag(ItemIsSelectable, true);
    setData(1, true);
    setAcceptTouchEvents(true);
    delegate->setIsCanTransformUndo(false);
    setUuid(QUuid::createUuid());
    m_widget = new LmFunctionItemWidget(nullptr);
    setWidget(m_widget);
    connect(delegate, &LmGraphicsFunctionItemDelegate::sigItemEditBtnClicked, this,
            &LmGraphicsFuctionItem::editFunction);
    connect(m_widget, &LmFunctionItemWidget::updateSize, this, [this] {
        if (!isSelected())
            return;
        if (LmGraphicsItemDelegate* dg = LmGraphicsItem::delegate()) {
            if (LmGraphicsScene* page = dg->castLmGraphicsScene())
                page->updateSelectionFrame();
        }
    });
}

LmGraphicsFuctionItem::~LmGraphicsFuctionItem()
{
    // The proxy deletes its widget with itself.
}

// Sets range and list in one go and then takes back the list the widget kept, which may have been
// cut to MaxFunctions. m_notShown is left alone, so an edit or its undo does not lose the
// functions beyond the limit.
void LmGraphicsFuctionItem::setFunctionData(const QString& minX, const QString& minY, const QString& maxX,
                                            const QString& maxY, const QJsonArray& functions)
{
    if (!m_widget)
        return;
    m_widget->setPlotView(minX, minY, maxX, maxY);
    m_widget->setFunctionList(functions);
    m_functions = m_widget->functionList();
}

void LmGraphicsFuctionItem::editFunction()
{
    if (!m_widget)
        return;
    LmMainController* c = LmMainController::getInstance();
    QWidget* parent = c->getScenarioType() == LmScenarioPrepare ? static_cast<QWidget*>(c->prepareMainWidget())
                                                                : static_cast<QWidget*>(c->mainWidget());
    auto* dialog = new LmFunctionMainWidget(parent);
    dialog->initUi();
    dialog->setIsNewFunction(false);
    // The dialog starts from the plot's present range and from the shown functions alone; those in
    // m_notShown do not appear in it.
    dialog->setPlotView(m_widget->plotViewMinX(), m_widget->plotViewMinY(), m_widget->plotViewMaxX(),
                        m_widget->plotViewMaxY());
    dialog->setInitData(m_functions);
    QPointer<LmGraphicsFuctionItem> self(this);
    connect(dialog, &LmFunctionMainWidget::sigInsertFunc, this,
            [self](const QString& minX, const QString& minY, const QString& maxX, const QString& maxY,
                   const QJsonArray& list) {
                if (!self || !self->m_widget)
                    return;
                // Taken when the dialog delivers its result, not when it opened, so undo returns
                // to the range the plot had just before the change. With a view present nothing is
                // applied here: that is left to the command's redo().
                LmFunctionItemState before{self->m_widget->plotViewMinX(), self->m_widget->plotViewMinY(),
                                           self->m_widget->plotViewMaxX(), self->m_widget->plotViewMaxY(),
                                           self->m_functions};
                LmFunctionItemState after{minX, minY, maxX, maxY, list};
                auto* page = self->scene();
                if (page && page->getView()) {
                    // One undo step: the graph's list and range before and after.
                    page->getView()->pushUndoCommand(new LmFunctionItemEditUndoCommand(self, before, after), true);
                } else {
                    self->setFunctionData(minX, minY, maxX, maxY, list);
                }
            });
    dialog->showWidget();
    emit sigEditDialogOpened(dialog);
}

int LmGraphicsFuctionItem::type() const
{
    return Type;
}

// While preparing, a masked graph is not drawn at all. In class it is drawn when it is unmasked or
// when the painter has a clip, so a masked graph shows only within that clip. In any other
// scenario nothing is painted here, yet beginDrawMask() and endDrawMask() still run as a pair.
void LmGraphicsFuctionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    beginDrawMask(painter, option, widget);
    const int scenario = LmMainController::getInstance()->getScenarioType();
    const bool masked = data(LmDataMaskShown).toBool();
    bool draw = false;
    if (scenario == LmScenarioPrepare)
        draw = !masked;
    else if (scenario == LmScenarioClassing)
        draw = painter->hasClipping() || !masked;
    if (draw) {
        QGraphicsProxyWidget::paint(painter, option, widget);
        if (delegate())
            delegate()->postpaint(painter, option, widget);
    }
    endDrawMask(painter, option, widget);
}

// The change passes through the base item, then the delegate, then the proxy, each receiving the
// value the one before returned, so an adjustment made early is carried to the end.
QVariant LmGraphicsFuctionItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    QVariant v = LmGraphicsItem::itemChange(change, value);
    if (delegate())
        v = delegate()->itemChange(change, v);
    return QGraphicsProxyWidget::itemChange(change, v);
}

void LmGraphicsFuctionItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Both positions are recorded before the event goes on to the embedded widget, whose filter
    // sets m_dragAllowed during this same press. By the first move it is therefore settled whether
    // the press hit the plot.
    m_pressScenePos = event->scenePos();
    m_pressPos = pos();
    m_pressed = true;
    QGraphicsProxyWidget::mousePressEvent(event);
    // A press the embedded controls did not take is the item's (its drag).
    if (!event->isAccepted() && event->button() == Qt::LeftButton)
        event->accept();
}

void LmGraphicsFuctionItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The position is worked out from the press each time and not from the last move, so rounding
    // cannot add up. Pressed at scene (100, 100) with the item at (20, 30), a move to (110, 105)
    // puts it at (30, 35). A graph with LmDataNoHandles set stays put.
    if (m_pressed && m_widget && m_widget->dragAllowed() && !getItemData(this, LmDataNoHandles).toBool())
        setPos(m_pressPos + (event->scenePos() - m_pressScenePos));
    QGraphicsProxyWidget::mouseMoveEvent(event);
}

void LmGraphicsFuctionItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_movedWhileCopying) {
        setSelected(false);
        m_movedWhileCopying = false;
    }
    auto* page = scene();
    if (m_pressed && m_widget && m_widget->dragAllowed() && page && page->getView()) {
        const QPointF now = pos();
        // qFuzzyCompare() works relative to the size of its arguments and never finds 0 equal to a
        // tiny non-zero number, hence the + 1 on both sides. A click without a drag leaves the
        // position as it was and pushes no step.
        if (!(qFuzzyCompare(now.x() + 1, m_pressPos.x() + 1) && qFuzzyCompare(now.y() + 1, m_pressPos.y() + 1)))
            page->getView()->pushUndoCommand(new LmFunctionItemMoveUndoCommand(this, m_pressPos, now), true);
    }
    m_pressed = false;
    QGraphicsProxyWidget::mouseReleaseEvent(event);
}

// The id is kept twice, in LmItem and in the item data; setting it through this method keeps the
// two equal.
void LmGraphicsFuctionItem::setUuid(const QUuid& uuid)
{
    LmItem::setUuid(uuid);
    setData(LmDataUuid, uuid);
}

LmItem* LmGraphicsFuctionItem::deepCopy() const
{
    auto* copy = new LmGraphicsFuctionItem(nullptr);
    copy->setUuid(QUuid::createUuid());
    copyItemParameters(copy);
    return copy;
}

// A target that is no function graph is left untouched. m_notShown is copied too, so the copy also
// saves the functions beyond the limit.
void LmGraphicsFuctionItem::copyItemParameters(LmItem* target) const
{
    auto* other = dynamic_cast<LmGraphicsFuctionItem*>(target);
    if (!other)
        return;
    other->m_movedWhileCopying = m_movedWhileCopying;
    other->setPos(pos());
    other->resize(size());
    other->setTransform(transform());
    other->setZValue(zValue());
    if (delegate() && other->delegate()) {
        const QVariantMap link = delegate()->getSuperLinkInfo();
        if (!link.isEmpty())
            other->delegate()->setSuperLinkInfo(link, false);
    }
    other->m_notShown = m_notShown;
    if (other->m_widget && m_widget) {
        other->m_functions = m_functions;
        other->m_widget->setPlotView(m_widget->plotViewMinX(), m_widget->plotViewMinY(), m_widget->plotViewMaxX(),
                                     m_widget->plotViewMaxY());
        other->m_widget->setFunctionList(m_functions);
    }
    LmItem::copyItemParameters(target);
    copyMaskLayer(other);
}

void LmGraphicsFuctionItem::exportItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!doc || !element)
        return;
    exportBaseXml(doc, element, resDir);
    if (!m_widget)
        return;
    LmQtConvert::insertDomString(doc, element, QLatin1String(kMinX), m_widget->plotViewMinX());
    LmQtConvert::insertDomString(doc, element, QLatin1String(kMinY), m_widget->plotViewMinY());
    LmQtConvert::insertDomString(doc, element, QLatin1String(kMaxX), m_widget->plotViewMaxX());
    LmQtConvert::insertDomString(doc, element, QLatin1String(kMaxY), m_widget->plotViewMaxY());
    // Shown functions come first and hidden ones behind, the order importItemXml() splits again.
    // With a limit of N, a file of N + 2 entries keeps 2 hidden; if an edit leaves N - 1 shown, N
    // + 1 are written, and the next load shows N and hides 1.
    QJsonArray all = m_functions;
    for (const QJsonValue& hidden : qAsConst(m_notShown))
        all.append(hidden);
    QJsonObject data;
    data.insert(QLatin1String(kArray), all);
    LmQtConvert::insertDomString(doc, element, QLatin1String(kData),
                                 QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)));
}

void LmGraphicsFuctionItem::importItemXml(QDomDocument* doc, QDomElement* element, const QString& resDir)
{
    if (!element || element->isNull())
        return;
    importBaseXml(doc, element);
    const QString minX = LmQtConvert::readDomString(element, QLatin1String(kMinX));
    const QString minY = LmQtConvert::readDomString(element, QLatin1String(kMinY));
    const QString maxX = LmQtConvert::readDomString(element, QLatin1String(kMaxX));
    const QString maxY = LmQtConvert::readDomString(element, QLatin1String(kMaxY));
    const QString data = LmQtConvert::readDomString(element, QLatin1String(kData));
    QJsonObject object;
    // Text that is not valid JSON, an empty string included, gives a null document; the object
    // then stays empty and the graph loads its range but no functions.
    const QJsonDocument json = QJsonDocument::fromJson(data.toUtf8());
    if (json.isNull())
        qCDebug(lcMathPlot) << "jsonDocument is null";
    else
        object = json.object();
    const QJsonArray functions = object.value(QLatin1String(kArray)).toArray();
    m_notShown = QJsonArray();
    if (functions.size() > LmFunctionList::MaxFunctions) {
        // Shown in part; the graph keeps the other functions behind the
        // shown ones, moved or edited.
        keepElementRead(*element, tr("A function graph of %1 functions shows its first %2.")
                                      .arg(functions.size())
                                      .arg(LmFunctionList::MaxFunctions));
        for (int i = LmFunctionList::MaxFunctions; i < functions.size(); ++i)
            m_notShown.append(functions.at(i));
    }
    if (m_widget) {
        m_widget->setPlotView(minX, minY, maxX, maxY);
        // The widget gets the full list and makes the same cut at MaxFunctions, so what it shows
        // and what m_notShown holds meet without gap or overlap.
        m_widget->setFunctionList(functions);
        m_functions = m_widget->functionList();
    }
    LmItem::importItemXml(doc, element, resDir);
}

QString LmGraphicsFuctionItem::exportName() const
{
    return QLatin1String(LmItemKind::FunctionElement);
}

// Null when the graph is on no page or on a scene of another class, so callers test the result
// before asking for its view.
LmCoreGraphicsScene* LmGraphicsFuctionItem::scene() const
{
    return qobject_cast<LmCoreGraphicsScene*>(QGraphicsProxyWidget::scene());
}

QString LmGraphicsFuctionItem::animationTypeName() const
{
    return tr("Function");
}
