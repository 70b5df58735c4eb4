/*
 * Turns clicks on the pen and eraser buttons and choices in their pop-ups into a stylus number on
 * the view and settings on one LmPenCore per page. The pop-ups hold the settings: the apply
 * methods copy them to the live cores, and applySettings hands them to a page added later.
 * initInterface builds and wires the buttons and pop-ups; until then the pop-up pointers are null
 * and a new core keeps its own settings. A click count per button decides whether a click opens or
 * hides the pop-up.
 */
#include "LmPenImpl.h"

#include "LmErasePopup.h"
#include "LmInkColor.h"
#include "LmPenCore.h"
#include "LmPenPopup.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QDebug>

namespace {

const char* const kTranslationPrefix = ":/trans/LmPen_";
const char* const kPenBasePrefix = ":/trans/LmPenBase_";

LmMainController* controller()
{
    return LmMainController::getInstance();
}

// Null while there is no main window, so callers test the result before use.
LmBoardTool* toolbar()
{
    LmMainWidget* main = controller()->mainWidget();
    return main ? main->getBoardTool() : nullptr;
}

} // namespace

LmPenImpl::LmPenImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmPenImpl::~LmPenImpl()
{
    // Buttons belong to the toolbar, pop-ups to the main window.
}

void LmPenImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    qDebug() << "add scene" << m_remote;
    auto* core = new LmPenCore(scene);
    core->currentSceneChanged(scene);
    // m_remote is false until initInterface has read the setting. A core takes the value as it
    // stands when its page is added and is not told of a later change.
    core->setIsCanRemote(m_remote);
    core->setView(controller()->mainView());
    // The map holds guarded pointers: a core deleted elsewhere reads as null here, and penCores
    // skips it.
    m_penCores.insert(scene, core);
    // The new page's core takes the tools' settings; the page has the view's
    // stylus already (setting it again would go to every page of the board,
    // for each page a lesson adds).
    applySettings(core);
}

// Copies the values of every tool, not just the one in hand, because a later switch of tool may
// come from code that sets only the stylus.
void LmPenImpl::applySettings(LmPenCore* core)
{
    if (m_penPopup) {
        core->setPenWidth(m_penPopup->penWidth);
        core->setPenColor(m_penPopup->penColor());
        core->setMarkerWidth(m_penPopup->hightWidth);
        core->setMarkerColor(m_penPopup->hightColor());
        core->setBrushWidth(m_penPopup->brushWidth);
        core->setBrushFile(m_penPopup->brushFile());
        core->setStampWidth(m_penPopup->stampWidth);
        core->setStampFile(m_penPopup->stampFile());
    }
    if (m_erasePopup)
        core->setEraserWidth(m_erasePopup->eraseWidth());
}

void LmPenImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Drops the map entry only; the core is not deleted here. The key is a plain pointer that does
    // not notice the scene's end, so the entry has to be taken out explicitly.
    m_penCores.remove(scene);
}

void LmPenImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    keepPenVisible(scene);
}

// qobject_cast gives null both for a null scene and for a scene of another class, so both get
// white.
QColor LmPenImpl::visiblePenColor(const LmCoreGraphicsScene* scene)
{
    // Without a board page the pen draws white, as on the teaching board.
    return qobject_cast<const LmGraphicsScene*>(scene) ? lmInkColor(scene) : QColor(Qt::white);
}

// Until the teacher picks a colour, the pen takes the one that shows on the
// page: the default pen is never invisible.
void LmPenImpl::keepPenVisible(LmCoreGraphicsScene* scene)
{
    if (m_penColorPicked || !m_penPopup || !scene)
        return;
    const QColor color = visiblePenColor(scene);
    if (m_penPopup->penColor() == color)
        return;
    // The pop-up is changed first because applyPenColor reads the colour back from it. Unlike
    // applyPen, applyPenColor leaves the stylus alone: turning a page is no reason to swap the
    // eraser for the pen.
    m_penPopup->setPenColor(color);
    applyPenColor();
}

bool LmPenImpl::initInterface()
{
    LmMainWidget* main = controller()->mainWidget();
    if (!main)
        return false;
    // A repeated call ends here; going on would add a second pair of buttons and pop-ups with
    // their own connections.
    if (m_penButton)
        return true;

    // The pen starts as if clicked once: with a pen kind already in hand, the next click finds 1,
    // which is odd, and opens the pop-up. The eraser counts up before its test, so its count
    // starts at 0.
    m_penClickCount = 1;
    m_eraseClickCount = 0;
    m_penPopup = new LmPenPopup(main);
    m_erasePopup = new LmErasePopup(main);
    // Set before eraseWidthChanged is connected below, so this starting width posts no event.
    // Pages receive it through applySettings or applyEraser.
    m_erasePopup->setEraseWidth(75);

    const LmToolPlace bar = LmToolPlace::toolbar(main->getBoardTool());
    LmToolButtonSpec pen(
        QStringLiteral("penButton"), [] { return tr("Pen"); }, QStringLiteral(":/pen/res/imgs/icon_pen"), LmToolType::Pen);
    m_penButton = lmAddToolButton(bar, pen.iconOnly().checkable(), this, &LmPenImpl::slotPenClicked);
    m_penPopup->setToolAction(m_penButton);
    connect(m_penButton, &LmToolAction::checkedPressed, this, &LmPenImpl::applyPenKind);
    connect(m_penPopup, &LmPenPopup::penClicked, this, &LmPenImpl::applyPen);
    connect(m_penPopup, &LmPenPopup::penColorChanged, this, [this](const QColor& c) {
        // From here on keepPenVisible returns early, so a page change no longer replaces the
        // colour. applyPen also puts the plain pen in hand, whichever pen kind was in use before.
        m_penColorPicked = true;
        applyPen();
        lmPostEvent(m_context, LmBus::Topic::PenColorChanged, LmBus::Title::PenColorChanged, c.name(),
                    LmBus::Author::Pen);
    });
    connect(m_penPopup, &LmPenPopup::penWidthChanged, this, [this](int w) {
        applyPen();
        lmPostEvent(m_context, LmBus::Topic::PenWidthChanged, LmBus::Title::PenWidthChanged, w, LmBus::Author::Pen);
    });
    // Click, colour and width share one handler per pen kind, so changing a setting of a kind also
    // takes that kind in hand.
    connect(m_penPopup, &LmPenPopup::hightClicked, this, &LmPenImpl::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::hightColorChanged, this, &LmPenImpl::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::hightWidthChanged, this, &LmPenImpl::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::stampClicked, this, &LmPenImpl::applyStamp);
    connect(m_penPopup, &LmPenPopup::stampChanged, this, &LmPenImpl::applyStamp);
    connect(m_penPopup, &LmPenPopup::stampWidthChanged, this, &LmPenImpl::applyStamp);
    connect(m_penPopup, &LmPenPopup::brushClicked, this, &LmPenImpl::applyBrush);
    connect(m_penPopup, &LmPenPopup::brushChanged, this, &LmPenImpl::applyBrush);
    connect(m_penPopup, &LmPenPopup::brushWidthChanged, this, &LmPenImpl::applyBrush);
    // A tap elsewhere counts like a closing click. Opening took the count from 1 to 2; this makes
    // it 3, odd again, so the next click on the button reopens the pop-up instead of hiding one
    // that is already gone.
    connect(m_penPopup, &LmPenPopup::hideByClickedOtherArea, this, [this] { ++m_penClickCount; });
    connect(m_penPopup, &LmPenPopup::hidePopupWidget, this, &LmPenImpl::popupClosed);

    LmToolButtonSpec erase(
        QStringLiteral("eraseButton"), [] { return tr("Erase"); }, QStringLiteral(":/pen/res/imgs/icon_erase"), LmToolType::Eraser);
    m_eraseButton = lmAddToolButton(bar, erase.iconOnly().checkable(), this, &LmPenImpl::slotEraseClicked);
    m_erasePopup->setToolAction(m_eraseButton);
    connect(m_eraseButton, &LmToolAction::checkedPressed, this, &LmPenImpl::applyEraser);
    connect(m_erasePopup, &LmErasePopup::clearScene, this, [this] {
        m_erasePopup->hide();
        // After clearing, the board goes back to the pen kind last chosen. applyPenKind is called
        // directly rather than through slotPenClicked, which would count a click and might open
        // the pop-up.
        m_penButton->setChecked(true);
        applyPenKind();
        if (LmGraphicsView* view = controller()->mainView()) {
            if (LmGraphicsScene* scene = view->lmScene())
                scene->clearItems(false);
        }
    });
    connect(m_erasePopup, &LmErasePopup::eraseWidthChanged, this, [this](int w) {
        // Only the width is passed on; the stylus stays as it is, unlike in applyEraser.
        for (LmPenCore* core : penCores())
            core->setEraserWidth(w);
        lmPostEvent(m_context, LmBus::Topic::EraseWidthChanged, LmBus::Title::EraseWidthChanged, w,
                    LmBus::Author::Pen);
    });
    connect(m_erasePopup, &LmErasePopup::hideByClickedOtherArea, this, [this] { ++m_eraseClickCount; });
    connect(m_erasePopup, &LmErasePopup::hidePopupWidget, this, &LmPenImpl::popupClosed);

    connect(controller(), &LmMainController::sigOpenDocumentFinished, this, &LmPenImpl::slotDocumentOpened);
    m_remote = controller()->getSettingsValue(QStringLiteral("board"), QStringLiteral("remote"), false).toBool();
    // What else draws in the pen's colour and width (the mathematics
    // instruments' lines) starts with the pen's own, not only after a change.
    lmPostEvent(m_context, LmBus::Topic::PenColorChanged, LmBus::Title::PenColorChanged,
                m_penPopup->penColor().name(), LmBus::Author::Pen);
    lmPostEvent(m_context, LmBus::Topic::PenWidthChanged, LmBus::Title::PenWidthChanged, m_penPopup->penWidth,
                LmBus::Author::Pen);
    // The teaching board writes from the moment it shows: the pen is the
    // tool it starts with, in the state a first click on it leaves (the
    // next click opens its pop-up).
    if (controller()->getScenarioType() == LmScenarioClassing) {
        m_penButton->setChecked(true);
        applyPenKind();
    }
    return true;
}

void LmPenImpl::installTranslator(const QString& language)
{
    // Two files per language: for "en" these are ":/trans/LmPen_en" and ":/trans/LmPenBase_en".
    controller()->installTranslator(QLatin1String(kTranslationPrefix) + language);
    // The pen library's pop-ups come with this plug-in.
    controller()->installTranslator(QLatin1String(kPenBasePrefix) + language);
}

void LmPenImpl::updateTranslator(const QString& first, const QString& second)
{
    controller()->updateTranslator(QLatin1String(kTranslationPrefix) + first, QLatin1String(kTranslationPrefix) + second);
    controller()->updateTranslator(QLatin1String(kPenBasePrefix) + first, QLatin1String(kPenBasePrefix) + second);
}

void LmPenImpl::handleEvent(const ctkEvent& event)
{
    // Remote pen events arrive here; the remote strokes themselves come in
    // through remoteData.
    Q_UNUSED(event)
}

LmPenCore* LmPenImpl::penCore(LmCoreGraphicsScene* scene) const
{
    // A scene that was never added yields an empty pointer, so the result is null and callers have
    // to check it.
    return m_penCores.value(scene).data();
}

QList<LmPenCore*> LmPenImpl::penCores() const
{
    // The map is ordered by scene address, so the list says nothing about page order.
    QList<LmPenCore*> cores;
    for (const QPointer<LmPenCore>& core : m_penCores) {
        if (core)
            cores << core.data();
    }
    return cores;
}

LmToolAction* LmPenImpl::penButton() const
{
    return m_penButton.data();
}

LmToolAction* LmPenImpl::eraseButton() const
{
    return m_eraseButton.data();
}

LmPenPopup* LmPenImpl::penPopup() const
{
    return m_penPopup.data();
}

LmErasePopup* LmPenImpl::erasePopup() const
{
    return m_erasePopup.data();
}

int LmPenImpl::penClickCount() const
{
    return m_penClickCount;
}

int LmPenImpl::eraseClickCount() const
{
    return m_eraseClickCount;
}

bool LmPenImpl::isRemote() const
{
    return m_remote;
}

void LmPenImpl::remoteData(int type, QString id, QJsonObject data)
{
    // Remote data carries no page here: it goes to the page the view shows now, and is dropped if
    // there is no view, scene or core.
    LmGraphicsView* view = controller()->mainView();
    LmGraphicsScene* scene = view ? view->lmScene() : nullptr;
    LmPenCore* core = scene ? penCore(scene) : nullptr;
    if (core)
        core->remoteData(id, type, data);
}

void LmPenImpl::slotPenClicked()
{
    LmGraphicsView* view = controller()->mainView();
    const int stylus = view ? view->getStylus() : -1;
    // These are the stylus numbers the apply methods set: 0 pen, 2 highlighter, 17 brush, 18
    // stamp. With anything else, or -1 for no view, the click brings the pen back from another
    // tool, so the count restarts and the use is logged.
    if (stylus != 2 && stylus != 0 && stylus != 17 && stylus != 18) {
        m_penClickCount = 0;
        controller()->uploadNormalLog(101130001, QJsonObject());
    }
    // Tested before the count goes up. Coming from the eraser, the first click finds 0 and only
    // takes the pen, the second finds 1 and opens the pop-up, the third finds 2 and hides it.
    if (m_penClickCount % 2 == 1)
        m_penPopup->showPen(m_penButton->mapToGlobal(QPoint(0, 0)));
    else
        m_penPopup->hide();
    ++m_penClickCount;
    applyPenKind();
    // Asked after the pop-up was shown or hidden, since its visibility decides whether the toolbar
    // is held open or may hide.
    if (LmBoardTool* tool = toolbar()) {
        if (m_penPopup->isVisible())
            tool->stopHideTool();
        else
            tool->forceStartHideTool();
    }
}

// The toolbar stays up while a pop-up is open. However the pop-up went away
// (its button, a tap elsewhere, another tool), the hold goes with it, or the
// bar would never hide again until the button is used once more.
void LmPenImpl::popupClosed()
{
    LmBoardTool* tool = toolbar();
    if (!tool)
        return;
    // Either pop-up can send this signal, so both are asked: one may have closed because the other
    // was opened.
    if ((m_penPopup && m_penPopup->isVisible()) || (m_erasePopup && m_erasePopup->isVisible()))
        tool->startHideTool();
    else
        tool->forceStartHideTool();
}

void LmPenImpl::slotEraseClicked()
{
    LmGraphicsView* view = controller()->mainView();
    // Stylus 1 is the eraser. Arriving from another tool restarts the count, so this click takes
    // the eraser without opening its pop-up.
    if (!view || view->getStylus() != 1) {
        m_eraseClickCount = 0;
        controller()->uploadNormalLog(101130002, QJsonObject());
    }
    // Counted before the test, so the parity is the reverse of the pen's: the first click gives 1
    // and hides, the second gives 2 and shows.
    ++m_eraseClickCount;
    if (m_eraseClickCount % 2 == 1)
        m_erasePopup->hide();
    else
        m_erasePopup->showErase(m_eraseButton->mapToGlobal(QPoint(0, 0)));
    applyEraser();
    if (LmBoardTool* tool = toolbar()) {
        if (m_erasePopup->isVisible())
            tool->stopHideTool();
        else
            tool->forceStartHideTool();
    }
}

void LmPenImpl::slotDocumentOpened()
{
    // Only a classroom board without a local file goes on; a document opened from a path keeps the
    // current tool and colour.
    if (controller()->getScenarioType() != LmScenarioClassing || !controller()->getLocalFilePath().isEmpty())
        return;
    if (!m_penPopup || !m_penButton)
        return;
    LmGraphicsView* view = controller()->mainView();
    m_penPopup->setPenColor(visiblePenColor(view ? view->lmScene() : nullptr));
    // A pen kind already in the teacher's hand stays as it is: a click on
    // it would open its pop-up over the page.
    const int stylus = view ? view->getStylus() : -1;
    if (m_penButton->isChecked() && (stylus == 0 || stylus == 2 || stylus == 17 || stylus == 18)) {
        // Passes the colour just set to the cores without going through the click count.
        applyPenKind();
        return;
    }
    // Otherwise a click selects the pen. With the eraser in hand, for instance, slotPenClicked
    // restarts the count at 0, so the pop-up stays shut.
    m_penButton->click();
}

void LmPenImpl::applyPen()
{
    // The stylus is set even without a pop-up; only the settings need it. The other tools' apply
    // methods keep the same order.
    if (LmGraphicsView* view = controller()->mainView())
        view->setStylus(0);
    if (!m_penPopup)
        return;
    for (LmPenCore* core : penCores()) {
        core->setPenWidth(m_penPopup->penWidth);
        core->setPenColor(m_penPopup->penColor());
    }
}

// Reads m_penPopup without a check, so the caller must have made sure it exists, as keepPenVisible
// does.
void LmPenImpl::applyPenColor()
{
    for (LmPenCore* core : penCores())
        core->setPenColor(m_penPopup->penColor());
}

void LmPenImpl::applyEraser()
{
    if (LmGraphicsView* view = controller()->mainView())
        view->setStylus(1);
    if (!m_erasePopup)
        return;
    for (LmPenCore* core : penCores())
        core->setEraserWidth(m_erasePopup->eraseWidth());
}

void LmPenImpl::applyHighlighter()
{
    if (LmGraphicsView* view = controller()->mainView())
        view->setStylus(2);
    if (!m_penPopup)
        return;
    for (LmPenCore* core : penCores()) {
        core->setMarkerWidth(m_penPopup->hightWidth);
        core->setMarkerColor(m_penPopup->hightColor());
    }
}

void LmPenImpl::applyBrush()
{
    if (LmGraphicsView* view = controller()->mainView())
        view->setStylus(17);
    if (!m_penPopup)
        return;
    for (LmPenCore* core : penCores()) {
        core->setBrushWidth(m_penPopup->brushWidth);
        core->setBrushFile(m_penPopup->brushFile());
    }
}

void LmPenImpl::applyStamp()
{
    if (LmGraphicsView* view = controller()->mainView())
        view->setStylus(18);
    if (!m_penPopup)
        return;
    for (LmPenCore* core : penCores()) {
        core->setStampWidth(m_penPopup->stampWidth);
        core->setStampFile(m_penPopup->stampFile());
    }
}

void LmPenImpl::applyPenKind()
{
    if (!m_penPopup)
        return;
    // Maps the pop-up's choice to its apply method; any number other than 1, 2 or 3 falls back to
    // the plain pen.
    switch (m_penPopup->currentPen()) {
    case 1: applyHighlighter(); break;
    case 2: applyStamp(); break;
    case 3: applyBrush(); break;
    default: applyPen(); break;
    }
}

