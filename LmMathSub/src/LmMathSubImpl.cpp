/*
 * Connects the mathematics panels and pop-ups with the board page. initInterface puts up the panel
 * for the running scenario. A panel's choice arrives as a destination string in routePanelChoice,
 * which opens a dialog, creates an item or asks for a picture; a pop-up's choice arrives in
 * slotPopupItem. Both use createItemByDest, which finds the tool by a word in the string and works
 * on the main view's page. That page must have gone through addScene, as its core is looked up in
 * m_cores. Pen colour and width from handleEvent are kept for later pages and items.
 */
#include "LmMathSubImpl.h"

#include "LmInkColor.h"
#include "LmMathCore.h"
#include "LmMathKinds.h"
#include "LmLineStylePopup.h"
#include "LmMathPopups.h"
#include "LmGauge/LmGraphicsProtractor.h"
#include "LmGauge/LmGraphicsRuler.h"
#include "LmGauge/LmGraphicsSetSquare.h"
#include "LmGauge/LmGraphicsWCompass.h"
#include "LmPlaneFigure/LmPlaneFigureItems.h"
#include "LmPlaneFigure/LmPlaneFigureObject.h"
#include "LmMathSubLog.h"
#include "LmSolidFigureItems.h"

#include "LmBoardTool.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmInsertPlacement.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmToolButtonKit.h"

#include <QPointer>
#include <QTimer>
#include <QColor>
#include <QCoreApplication>
#include <QJsonObject>

namespace {

constexpr char kTranslations[] = ":/trans/LmMathSub_";
constexpr char kClassroomConfig[] = ":/mathsub/res/button_config.json";
constexpr char kClassroomStyle[] = ":/mathsub/res/Qss.qss";
constexpr char kPrepareConfig[] = ":/mathsub/res/button_config_prepare.json";
constexpr char kPrepareStyle[] = ":/mathsub/res/Qss_prepare.qss";
constexpr char kEquation[] = "LmMathEquation";
constexpr char kFunction[] = "LmMathFunction";

// The values are indexes into toolWords() and kToolLogs, and Horn to Trapezoid also select from
// kPlaneTypes in createItemByDest, so a change of order here has to be made in all of them.
enum ToolOrder {
    TrianglePlate1, TrianglePlate2, Ruler, Protractor, Compasses, Cone, Cylinder, Cube, Line,
    Horn, Arc, Circular, Triangle, Square, Diamond, Parallelogram, Trapezoid, Polygon
};

struct LogRow
{
    const char* word;
    int code;
};

// Searched by word from the top, so the rows need not follow ToolOrder. No word here is part of
// another, so a string holding just one of them gives the same code whatever the order of the
// rows.
constexpr LogRow kSubjectLogs[] = {
    {"cone", 113018},   {"cylinder", 113017}, {"cube", 113016},          {"line", 113006},
    {"horn", 113007},   {"arc", 113008},      {"circular", 113009},      {"triangle", 113010},
    {"square", 113011}, {"parallelogram", 113012}, {"diamond", 113013}, {"trapezoid", 113014},
    {"polygon", 113015},
};

// One code for each ToolOrder value, in that order: Diamond, index 14, gives 113052 and
// Parallelogram, index 15, gives 113051. The codes do not rise evenly, so they cannot be computed
// from the index.
constexpr int kToolLogs[] = {113039, 113040, 113041, 113042, 113043, 113057, 113056, 113055, 113045,
                             113046, 113047, 113048, 113049, 113050, 113052, 113051, 113053, 113054};

// The context "QObject" is also the one passed to setTabTitle, so the tab and the title given on
// insertion use the same translation entry.
QString mathTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

// Serves the classroom scenario; the preparation panel is a plain LmBaseSubLib that initInterface
// sets up itself.
LmMathSubWidget::LmMathSubWidget(QWidget* parent) : LmBaseSubLib(QLatin1String(kClassroomConfig), parent)
{
    loadStyleSheet(QLatin1String(kClassroomStyle));
    readButtonCfg();
    initWidget();
}

LmMathSubWidget::~LmMathSubWidget() = default;

// Built on the first call and then shared. The position of a word is its ToolOrder value, and the
// two trianglePlate words must stay ahead of "triangle", which both contain.
const QStringList& LmMathSubImpl::toolWords()
{
    static const QStringList words{
        QStringLiteral("trianglePlate1"), QStringLiteral("trianglePlate2"), QStringLiteral("ruler"),
        QStringLiteral("protractor"),     QStringLiteral("compasses"),      QStringLiteral("cone"),
        QStringLiteral("cylinder"),       QStringLiteral("cube"),           QStringLiteral("line"),
        QStringLiteral("horn"),           QStringLiteral("arc"),            QStringLiteral("circular"),
        QStringLiteral("triangle"),       QStringLiteral("square"),         QStringLiteral("diamond"),
        QStringLiteral("parallelogram"),  QStringLiteral("trapezoid"),      QStringLiteral("polygon")};
    return words;
}

// The word may stand anywhere in the string, and the first hit in list order wins. So
// "trianglePlate2" stops at index 1 and does not get to "triangle" at 12; with the list the other
// way round it would come out as a triangle. The result -1 means that no tool is named, which lets
// routePanelChoice treat the string as a picture.
int LmMathSubImpl::toolIndex(const QString& dest)
{
    const QStringList& words = toolWords();
    for (int i = 0; i < words.size(); ++i) {
        if (dest.contains(words.at(i), Qt::CaseSensitive))
            return i;
    }
    return -1;
}

// Returns 0 when no word fits, which uploadSubjectLog reads as having no code.
int LmMathSubImpl::subjectLogCode(const QString& dest)
{
    for (const LogRow& row : kSubjectLogs) {
        if (dest.contains(QLatin1String(row.word), Qt::CaseSensitive))
            return row.code;
    }
    return 0;
}

int LmMathSubImpl::toolLogCode(const QString& dest)
{
    const int i = toolIndex(dest);
    // The -1 of toolIndex must not be used as an index into the table; it becomes 0, again meaning
    // no code.
    return i < 0 ? 0 : kToolLogs[i];
}

LmMathSubImpl::LmMathSubImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

// The panels belong to the windows that show them, the cores to their pages.
LmMathSubImpl::~LmMathSubImpl() = default;

// Each topic listed here has its branch in handleEvent; one added here alone would be ignored
// there, as kind would stay -1.
QStringList LmMathSubImpl::pluginEventTopics()
{
    return {QLatin1String(LmBus::Topic::PenColorChanged), QLatin1String(LmBus::Topic::PenWidthChanged),
            QLatin1String(LmBus::Topic::EraseWidthChanged)};
}

// Registers the page: without a core in m_cores, createItemByDest refuses a choice made on it. A
// null scene is turned away, so the map gets no null key and a lookup with a null page finds
// nothing.
void LmMathSubImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmMathCore(scene);
    core->setPlugin(this);
    core->currentSceneChanged(scene);
    // A new page draws in the pen's colour and width announced so far.
    if (m_penColor.isValid())
        core->setPenColor(m_penColor);
    // A width of 0 or less counts as not announced and is not passed on.
    if (m_penWidth > 0)
        core->setPenWidth(m_penWidth);
    m_cores.insert(scene, core);
}

// Drops the entry without deleting the core. From then on the page counts as unknown, and choices
// made on it create nothing.
void LmMathSubImpl::removeScene(LmCoreGraphicsScene* scene)
{
    m_cores.remove(scene);
}

LmMathCore* LmMathSubImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene, nullptr);
}

LmBaseSubLib* LmMathSubImpl::classroomPanel() const
{
    return m_classroom.data();
}

LmBaseSubLib* LmMathSubImpl::preparePanel() const
{
    return m_prepare.data();
}

QList<QWidget*> LmMathSubImpl::toolButtons() const
{
    QList<QWidget*> list;
    // Buttons destroyed in the meantime read as null through their QPointer and are left out.
    for (const QPointer<QWidget>& b : m_toolButtons) {
        if (b)
            list << b.data();
    }
    return list;
}

LmGaugePopup* LmMathSubImpl::gaugePopup() const
{
    return m_gaugePopup.data();
}

LmGeomertyPopup* LmMathSubImpl::geometryPopup() const
{
    return m_geometryPopup.data();
}

// May be called repeatedly. It returns false while the scenario's window is missing, or for a
// scenario other than these two, and true without building anything more when the panel is there
// already.
bool LmMathSubImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    if (scenario == LmScenarioPrepare) {
        LmPrepareMainUI* prepare = c->prepareMainWidget();
        if (!prepare)
            return false;
        if (m_prepare)
            return true;   // the panel and the two buttons are there already
        m_prepare = new LmBaseSubLib(QLatin1String(kPrepareConfig), c->mainWidget());
        m_prepare->loadStyleSheet(QLatin1String(kPrepareStyle));
        m_prepare->setLayoutType(GridLayoutType);
        m_prepare->setModel(0);
        m_prepare->setTabTitle("QObject", "math");
        prepare->addSubjectWidget(kPanelSlot, mathTr("math"), m_prepare);
        // The signal's last two values, x and y in slotShowSubjectPic, are dropped here as they
        // are there; both ways end in routePanelChoice.
        connect(m_prepare.data(), &LmBaseSubLib::showSubjectPic, this,
                [this](const QString& dest, int w, int h, int flags, int, int) { routePanelChoice(dest, w, h, flags); });
        struct ButtonSpec
        {
            const char* text;
            const char* icon;
            int order;
            void (LmMathSubImpl::*slot)();
        };
        const ButtonSpec specs[] = {
            {"solidFigure", ":/btnImage/res/btnImage/btn_solidFigure", 4, &LmMathSubImpl::slotShowGeometryPopup},
            {"gauge", ":/btnImage/res/btnImage/btn_gauge", 3, &LmMathSubImpl::slotShowGaugePopup},
        };
        for (const ButtonSpec& spec : specs) {
            // The lambda copies the pointer to the string literal, not the spec, so it stays valid
            // after specs goes out of scope and translates afresh whenever it is called. The
            // queued connection runs the slot from the event loop, not from inside the button's
            // signal.
            m_toolButtons << lmAddToolButton(
                LmToolPlace::prepareTools(prepare, 0, spec.order),
                LmToolButtonSpec(
                    QLatin1String(spec.text), [text = spec.text] { return mathTr(text); }, QLatin1String(spec.icon)),
                this, spec.slot, Qt::QueuedConnection);
        }
        return true;
    }
    if (scenario == LmScenarioClassing) {
        LmMainWidget* main = c->mainWidget();
        if (!main)
            return false;
        if (m_classroom)
            return true;
        m_classroom = new LmMathSubWidget(main);
        m_classroom->setModel(1);
        m_classroom->setTabTitle("QObject", "math");
        main->getBoardTool()->insertSubjectWidget(kPanelSlot, mathTr("math"), m_classroom);
        connect(m_classroom.data(), &LmBaseSubLib::showSubjectPic, this, &LmMathSubImpl::slotShowSubjectPic);
        return true;
    }
    return false;
}

// The language completes the resource prefix: "en" gives ":/trans/LmMathSub_en".
void LmMathSubImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmMathSubImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

// Sorts the topic into kind 0 for the pen's colour, 1 for its width and 2 for the eraser's width.
// Members and cores are touched only in the function given to lmRunOnGuiThread. It holds copies of
// kind and content, so it does not depend on the event still existing when it runs.
void LmMathSubImpl::handleEvent(const ctkEvent& event)
{
    const QString topic = event.getTopic();
    const QVariant content = event.getProperty(QLatin1String(LmBus::Key::Content));
    int kind = -1;
    if (topic == QLatin1String(LmBus::Topic::PenColorChanged))
        kind = 0;
    else if (topic == QLatin1String(LmBus::Topic::PenWidthChanged))
        kind = 1;
    else if (topic == QLatin1String(LmBus::Topic::EraseWidthChanged))
        kind = 2;
    if (kind < 0)
        return;
    lmRunOnGuiThread(this, [this, kind, content]() {
        // A colour name that QColor cannot read leaves m_penColor invalid, which counts as no
        // colour picked. A width that is no number becomes 0, which addScene does not pass on.
        if (kind == 0)
            m_penColor = QColor(content.toString());
        else if (kind == 1)
            m_penWidth = content.toInt();
        // The cores of all registered pages get the new value, not just that of the page in view.
        for (LmMathCore* core : qAsConst(m_cores)) {
            if (kind == 0)
                core->setPenColor(QColor(content.toString()));
            else if (kind == 1)
                core->setPenWidth(content.toInt());
            else
                core->setEraseWidth(content.toInt());
        }
    });
}

void LmMathSubImpl::slotShowSubjectPic(const QString& file, int imgWidth, int imgHeight, int flags, int x, int y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
    routePanelChoice(file, imgWidth, imgHeight, flags);
}

// The order of the tests matters. Dialog words are caught first, then createItemByDest tries the
// tools. Its false can mean that no tool is named or that a named one could not be started, and
// toolIndex tells these apart: only a string without a tool word goes on as a picture.
void LmMathSubImpl::routePanelChoice(const QString& file, int imgWidth, int imgHeight, int flags)
{
    if (file.contains(QLatin1String(kEquation))) {
        sendOpenMathDialog();
        return;
    }
    if (file.contains(QLatin1String(kFunction))) {
        sendOpenFunctionDialog();
        return;
    }
    if (createItemByDest(file)) {
        uploadSubjectLog(file);
        return;
    }
    // A tool word names no picture: its request is dropped, not put on the
    // board as the picture it does not have.
    if (toolIndex(file) >= 0) {
        qCDebug(lmMathLog) << "tool not started on the current page:" << file;
        return;
    }
    sendAddImg(file, imgWidth, imgHeight, flags);
}

// A pop-up's choice is logged whether or not an item came of it, with a code from kToolLogs; a
// panel's is logged after success, through kSubjectLogs.
void LmMathSubImpl::slotPopupItem(const QString& dest)
{
    createItemByDest(dest);
    uploadToolLog(dest);
}

// Returns true when the choice was taken up, which need not mean that an item exists: Line
// prepares the next drag and Polygon asks for the number of vertices, and both leave m_lastCreated
// null. Instruments are added to the page directly, while solids and the other plane figures go
// through pushInsertCommand into the undo history.
bool LmMathSubImpl::createItemByDest(const QString& dest)
{
    m_lastCreated = nullptr;
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    LmMathCore* core = m_cores.value(page, nullptr);
    // addScene admits no null key, so a core found here proves that view and page are not null;
    // the code below uses both unchecked.
    if (!core) {
        qCDebug(lmMathLog) << "no mathematics core on the current page:" << dest;
        return false;
    }
    // Reset before the tool is known, so that the line type set by an earlier choice does not
    // outlast the next one, even when that one names a picture.
    core->setDrawType(-1);
    // Lines along the instruments take the page's ink colour until the
    // teacher picks a pen colour.
    if (!m_penColor.isValid())
        core->setPenColor(lmInkColor(page));
    const int tool = toolIndex(dest);
    if (tool < 0)
        return false;
    int type = 0;
    switch (tool) {
    case Cone: type = LmMathKind::Cone; break;
    case Cylinder: type = LmMathKind::Cylinder; break;
    case Cube: type = LmMathKind::Cube; break;
    case Line:
        // The next drag on the page draws one segment.
        view->setStylus(LmStylusText);
        core->setDrawType(LmPlaneFigureObject::kLineDrawType);
        return true;
    case Polygon:
        openVertexInput();
        return true;
    case Compasses: {
        // Centred with their frame widened to the left by half its width.
        auto* compasses = new LmGraphicsWCompass(nullptr);
        // setLeft moves the left edge and keeps the right one. A frame from x = 0 to 100 becomes
        // -50 to 150 wide in all, ending at 100, with its centre at 25; the compasses then get x =
        // -25 instead of the -50 that plain centring would give.
        QRectF r = compasses->boundingRect();
        r.setLeft(r.left() - r.width() / 2);
        compasses->setPos(-r.center());
        compasses->resetState();
        // The compasses are not on the page yet, but an item without a parent maps to scene
        // coordinates through its own position, so they can be placed before they are first seen.
        keepTurnShown(view, compasses);
        page->addItem(compasses);
        // Once more when the events waiting now are done: a board view that
        // is still being laid out shows another part of the page then.
        QTimer::singleShot(0, compasses, [view = QPointer<QGraphicsView>(view), compasses] {
            // The timer has compasses as its context and does not call this once they are deleted;
            // the view has no such tie and is checked through its QPointer.
            if (view)
                keepTurnShown(view, compasses);
        });
        m_lastCreated = compasses;
        return true;
    }
    case TrianglePlate1:
    case TrianglePlate2:
    case Protractor:
    case Ruler: {
        // Instruments stand centred on the page origin, outside the undo
        // history and unselected.
        QGraphicsItem* instrument = nullptr;
        if (tool == TrianglePlate1)
            instrument = new LmGraphicsTriangle;
        else if (tool == TrianglePlate2)
            instrument = new LmGraphicsIsoscelesTriangle;
        else if (tool == Protractor) {
            // Its rays and arcs are drawn in the pen's colour and width,
            // like the lines along the other instruments.
            auto* protractor = new LmGraphicsProtractor;
            protractor->setLineColor(lmInkColor(page, m_penColor));
            if (m_penWidth > 0)
                protractor->setLineWidth(m_penWidth);
            instrument = protractor;
        } else
            instrument = new LmGraphicsRuler;
        // A frame from (0, 0) to (400, 80) has its centre at (200, 40); the position (-200, -40)
        // brings that centre to the origin.
        instrument->setPos(-instrument->boundingRect().center());
        page->addItem(instrument);
        m_lastCreated = instrument;
        return true;
    }
    default:
        // Horn to Trapezoid are consecutive, so tool - Horn runs from 0 to 7 through the table.
        // Offsets 7 and 6 are swapped because the kinds have these two in the opposite order:
        // Diamond, 14 - 9 = 5, gives PlaneFirst + 7.
        if (tool >= Horn && tool <= Trapezoid) {
            static const int kPlaneTypes[] = {LmMathKind::PlaneFirst + 1, LmMathKind::PlaneFirst + 2,
                                              LmMathKind::PlaneFirst + 3, LmMathKind::PlaneFirst + 4,
                                              LmMathKind::PlaneFirst + 5, LmMathKind::PlaneFirst + 7,
                                              LmMathKind::PlaneFirst + 6, LmMathKind::PlaneFirst + 8};
            type = kPlaneTypes[tool - Horn];
            break;
        }
        qCDebug(lmMathLog) << "tool" << toolWords().at(tool) << "is not made by this plug-in yet";
        return false;
    }
    c->setSelected();
    QGraphicsItem* item = LmMathCore::createItem(type);
    if (!item)
        return false;
    // Plane figures stand centred on the page origin.
    if (type >= LmMathKind::PlaneFirst && type <= LmMathKind::PlaneLast)
        item->setPos(-item->boundingRect().center());
    // pushInsertCommand deletes the item when there is no page. The page was found above, so the
    // pointer can still be kept in m_lastCreated afterwards.
    pushInsertCommand(item);
    m_lastCreated = item;
    return true;
}

void LmMathSubImpl::keepTurnShown(QGraphicsView* view, LmGraphicsWCompass* compasses)
{
    // Turned about the needle, the compasses sweep a circle through their
    // furthest point: they go where that circle lies in the part of the page
    // shown (above the toolbar), so that no turn takes them past the screen's
    // edge. Where the circle is larger it is centred on what is shown, and
    // the compasses as they stand are then kept whole in it.
    const QRectF shown = LmInsertPlacement::shownArea(view->scene());
    // Without a valid area there is nothing to fit into, and the compasses stay where they are.
    if (!shown.isValid())
        return;
    const QPointF needle = compasses->mapToScene(compasses->needlePoint());
    const QRectF body = compasses->mapRectToScene(compasses->boundingRect());
    // The frame's corners lie at least as far out as any other point of it, so the largest
    // distance from the needle bounds the turning circle. A furthest corner 300 away gives a sweep
    // of 600 by 600 around the needle.
    qreal reach = 0;
    for (const QPointF& corner : {body.topLeft(), body.topRight(), body.bottomLeft(), body.bottomRight()})
        reach = qMax(reach, QLineF(needle, corner).length());
    const QRectF sweep(needle - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    // Gives the move along one axis. With 0 to 1000 shown, a sweep from -50 to 350 moves by 50 to
    // start at 0. One from -100 to 1300 is too long, so its middle, 600, moves by -100 to 500. A
    // sweep already inside moves by 0.
    const auto shift = [](qreal low, qreal high, qreal from, qreal to) {
        if (high - low > to - from)
            return (from + to) / 2 - (low + high) / 2;
        if (low < from)
            return from - low;
        if (high > to)
            return to - high;
        return qreal(0);
    };
    // Each axis is judged on its own, so the circle may be centred along one and merely pushed
    // inside along the other.
    const QPointF d(shift(sweep.left(), sweep.right(), shown.left(), shown.right()),
                    shift(sweep.top(), sweep.bottom(), shown.top(), shown.bottom()));
    // Where the sweep fits on both axes, the body within it is in view already; this second step
    // matters where the sweep could only be centred. Both offsets are in scene coordinates, which
    // moveBy takes for an item without a parent.
    const QPointF in = LmInsertPlacement::moveInto(body.translated(d), shown);
    compasses->moveBy(d.x() + in.x(), d.y() + in.y());
}

// A polygon needs its number of vertices first, so creating it is put off until the input reports
// one to createPolygon. The preparation window is preferred as parent, with the main window as the
// fallback.
void LmMathSubImpl::openVertexInput()
{
    LmMainController* c = LmMainController::getInstance();
    QWidget* parent = c->prepareMainWidget();
    if (!parent)
        parent = c->mainWidget();
    // Removes the input of an earlier choice, so that two of them cannot both answer.
    delete m_vertexInput.data();
    auto* input = new LmPolygonVertexInputWidget(parent);
    connect(input, &LmPolygonVertexInputWidget::sigVertexNumSelected, this, &LmMathSubImpl::createPolygon);
    if (parent) {
        QRect g = input->geometry();
        g.moveCenter(parent->geometry().center());
        input->setGeometry(g);
    }
    m_vertexInput = input;
    input->show();
}

// Runs some time after the tool was chosen, so it looks the view up again: the polygon goes to the
// page shown now, not to the one shown at the choice. A count below the minimum creates nothing
// and leaves m_lastCreated null.
void LmMathSubImpl::createPolygon(int vertexCount)
{
    m_lastCreated = nullptr;
    if (vertexCount < LmPlaneFigurePolygonGraphicsItem::kMinVertices)
        return;
    LmMainController* c = LmMainController::getInstance();
    c->setSelected();
    auto* polygon = new LmPlaneFigurePolygonGraphicsItem(nullptr);
    // Comes before the centring, which needs the frame of the figure with its vertices.
    polygon->initFigure(vertexCount);
    polygon->setPos(-polygon->boundingRect().center());
    LmGraphicsView* view = c->mainView();
    // Checked here because pushInsertCommand would delete the polygon without saying so, and
    // m_lastCreated would then point at a deleted item. Nothing owns the polygon yet, so it is
    // deleted by hand.
    if (!view || !view->lmScene()) {
        delete polygon;
        return;
    }
    pushInsertCommand(polygon);
    m_lastCreated = polygon;
}

// Takes the item over: without a page it is deleted, so a caller that goes on using the pointer
// must know that a page exists. The item has to come with its wanted position, as that is the
// point from which a free place is sought.
void LmMathSubImpl::pushInsertCommand(QGraphicsItem* item)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (!page) {
        delete item;
        return;
    }
    // Drawn in the pen's colour once the teacher picked one, else in the
    // page's ink colour, like the pen.
    if (LmMathGraphicsItem* figure = LmMathGraphicsItem::fromItem(item))
        figure->setParameter(QStringLiteral("penColor"), lmInkColor(page, m_penColor));
    // Clear of an earlier figure put at the same point.
    LmInsertPlacement::place(page, item, item->pos());
    // Built after colour and position are set, so the command receives the finished figure. There
    // is no addItem here, unlike for the instruments.
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, item);
    // The new figure is the only selection: a drag then moves it alone.
    page->clearSelection();
    item->setSelected(true);
    view->pushUndoCommand(command, true);
    page->updateSelectionFrame();
}

// If the event cannot be posted, the function returns early and the panel stays open. Otherwise
// the subject pop-up is hidden, in the classroom scenario only, as the panel was inserted into the
// board tool there.
void LmMathSubImpl::sendOpenMathDialog()
{
    const QVariantMap extra{{QLatin1String(LmBus::Key::Sender), QLatin1String(LmBus::Author::MathSub)}};
    if (!lmPostEvent(m_context, QLatin1String(LmBus::Topic::MathDialog), QLatin1String(LmBus::Title::OpenMathDialog),
                     QVariant(), QLatin1String(LmBus::Author::MathSub), extra))
        return;
    LmMainController* c = LmMainController::getInstance();
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget())
        c->mainWidget()->getBoardTool()->hideSubjectPopup();
}

// Takes the same course as sendOpenMathDialog, with the topic and title of the function dialog.
void LmMathSubImpl::sendOpenFunctionDialog()
{
    const QVariantMap extra{{QLatin1String(LmBus::Key::Sender), QLatin1String(LmBus::Author::MathSub)}};
    if (!lmPostEvent(m_context, QLatin1String(LmBus::Topic::FunctionDialog),
                     QLatin1String(LmBus::Title::OpenFunctionDialog), QVariant(), QLatin1String(LmBus::Author::MathSub),
                     extra))
        return;
    LmMainController* c = LmMainController::getInstance();
    if (c->getScenarioType() == LmScenarioClassing && c->mainWidget())
        c->mainWidget()->getBoardTool()->hideSubjectPopup();
}

// The file travels as the event's content, with size and flags as extra properties, just as the
// panel's signal gave them.
void LmMathSubImpl::sendAddImg(const QString& file, int imgWidth, int imgHeight, int flags)
{
    const QVariantMap extra{{QLatin1String(LmBus::Key::ImageWidth), imgWidth},
                            {QLatin1String(LmBus::Key::ImageHeight), imgHeight},
                            {QLatin1String(LmBus::Key::Flags), flags}};
    lmPostEvent(m_context, QLatin1String(LmBus::Topic::ViewAddImage), QLatin1String(LmBus::Title::AddImage), file,
                QLatin1String(LmBus::Author::MathSub), extra);
}

void LmMathSubImpl::uploadSubjectLog(const QString& dest)
{
    LmMainController* c = LmMainController::getInstance();
    // The code serves as the condition too: 0 takes the error branch.
    if (const int code = subjectLogCode(dest))
        c->uploadNormalLog(code, QJsonObject());
    else
        c->uploadErrorLog(0, QJsonObject{{QStringLiteral("error_type"), QStringLiteral("mathsub_error")}});
}

// The error type differs from that of uploadSubjectLog, so the log shows whether a pop-up or a
// panel sent the unknown word.
void LmMathSubImpl::uploadToolLog(const QString& dest)
{
    LmMainController* c = LmMainController::getInstance();
    if (const int code = toolLogCode(dest))
        c->uploadNormalLog(code, QJsonObject());
    else
        c->uploadErrorLog(0, QJsonObject{{QStringLiteral("error_type"), QStringLiteral("mathsub_tool_error")}});
}

// Sets the pop-up level with the top of the tools widget and centred on it. With tools from x =
// 100, 400 wide, QRect puts the centre at 299, so a pop-up 478 wide starts at 299 - 239 = 60.
// Without a tools widget it keeps its own geometry.
void LmMathSubImpl::placePopup(QWidget* popup)
{
    LmPrepareMainUI* prepare = LmMainController::getInstance()->prepareMainWidget();
    QWidget* tools = prepare ? prepare->getToolsPopupWidget() : nullptr;
    QRect g = popup->geometry();
    if (tools) {
        const QRect t = tools->geometry();
        g.moveTop(t.top());
        g.moveLeft(t.center().x() - g.width() / 2);
    }
    popup->setGeometry(g);
    popup->show();
}

// Each call builds a new pop-up, since initPopup makes it free itself on closing. initPopup has to
// come before placePopup, which shows the window, because changing window flags afterwards would
// hide it again.
void LmMathSubImpl::slotShowGaugePopup()
{
    LmMainController* c = LmMainController::getInstance();
    LmPrepareMainUI* prepare = c->prepareMainWidget();
    if (!prepare)
        return;
    QPointer<QWidget> tools = prepare->getToolsPopupWidget();
    auto* popup = new LmGaugePopup(prepare);
    popup->initPopup();
    // Going back shows the tools widget again, while choosing an item does not. The QPointer
    // covers the case that the widget is destroyed while the pop-up is open.
    connect(popup, &LmGaugePopup::sigGoBack, this, [tools]() {
        if (tools)
            tools->show();
    });
    connect(popup, &LmGaugePopup::sigAddItem, this, &LmMathSubImpl::slotPopupItem);
    m_gaugePopup = popup;
    placePopup(popup);
    c->uploadNormalLog(kGaugePopupLog, QJsonObject());
}

// Follows slotShowGaugePopup step by step, with its own pointer and log code; a change to the
// order of steps there applies here too.
void LmMathSubImpl::slotShowGeometryPopup()
{
    LmMainController* c = LmMainController::getInstance();
    LmPrepareMainUI* prepare = c->prepareMainWidget();
    if (!prepare)
        return;
    QPointer<QWidget> tools = prepare->getToolsPopupWidget();
    auto* popup = new LmGeomertyPopup(prepare);
    popup->initPopup();
    connect(popup, &LmGeomertyPopup::sigGoBack, this, [tools]() {
        if (tools)
            tools->show();
    });
    // Both pop-ups report to the same slot, as the destination string alone decides the tool.
    connect(popup, &LmGeomertyPopup::sigAddItem, this, &LmMathSubImpl::slotPopupItem);
    m_geometryPopup = popup;
    placePopup(popup);
    c->uploadNormalLog(kGeometryPopupLog, QJsonObject());
}
