/*
 * Routes the toolbar button and the controller's paste events to the text core of the scene the
 * main view shows at that moment. addScene and removeScene keep the hash of cores that currentCore
 * looks up through the view, so the recorded m_currentScene plays no part in choosing the target.
 * A click arms that core and changes the view's stylus and cursor. A paste event is filtered by
 * topic and title, then handed to the GUI thread, where a box is created and filled.
 */
#include "LmTextItemImpl.h"

#include "LmTextItemCore.h"
#include "LmTextItemFontSetWgt.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmToolButtonKit.h"

#include <QCursor>
#include <QPointer>
#include <QGuiApplication>

namespace {
// The paste content: the event's "text" or "html"; the controller's own paste
// requests carry it as "content".
QString pasteContent(const ctkEvent& event, const QString& key)
{
    // The test is for presence, not content: an empty string under the key is still returned, and
    // only an absent property falls back to Content.
    const QVariant v = event.getProperty(key);
    if (v.isValid())
        return v.toString();
    return event.getProperty(LmBus::Key::Content).toString();
}

const QString kPrefix = QStringLiteral(":/trans/LmTextItem_");
} // namespace

LmTextItemImpl::LmTextItemImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

QStringList LmTextItemImpl::pluginEventTopics()
{
    return {LmBus::Topic::Controller};
}

LmTextItemImpl::~LmTextItemImpl() = default;

void LmTextItemImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmTextItemCore(this);
    core->currentSceneChanged(scene);
    // Adding a scene again replaces its core. insert would only overwrite the pointer, so the old
    // core has to be deleted here.
    if (LmTextItemCore* old = m_cores.value(scene))
        delete old;
    m_cores.insert(scene, core);
    m_currentScene = scene;
}

void LmTextItemImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // take drops the entry before the core is destroyed, so no lookup can return a dying core. For
    // an unknown scene it gives null, and deleting null does nothing.
    LmTextItemCore* core = m_cores.take(scene);
    delete core;
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

void LmTextItemImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

bool LmTextItemImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    // Other scenarios get no button, page or cursor picture but still report success.
    if (c->getScenarioType() != LmScenarioPrepare)
        return true;
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap cursor(QStringLiteral(":/textItem/res/imgs/ID_InsertCursor.svg"));
    if (!cursor.isNull()) {
        // Scaled in device pixels and then tagged with the ratio, so the cursor keeps its logical
        // size of 10 by 14: at a ratio of 2 the pixmap is 20 by 28.
        cursor = cursor.scaled(QSize(qRound(10 * dpr), qRound(14 * dpr)), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
        cursor.setDevicePixelRatio(dpr);
    }
    m_cursorPixmap = cursor;
    if (LmPrepareMainUI* window = c->prepareMainWidget()) {
        // The tool's name beside its picture, in the board's language and
        // again after every switch.
        LmPrepareToolButton* button = lmAddToolButton(
            LmToolPlace::prepareToolbar(window, 17),
            LmPrepareToolButtonSpec{QStringLiteral("textToolButton"), [] { return tr("ID_Item_Text"); },
                                    QStringLiteral(":/textItem/res/imgs/ID_Top_Tool_Text.svg"), QSize(18, 20),
                                    QSize(82, 32)});
        connect(button, &QPushButton::clicked, this, [this] { activateTool(); });
    }
    if (LmGraphicsView* view = c->mainView()) {
        // The page, titled in the board's language and again after every
        // switch.
        lmAddPropertyPage(view, [] { return tr("ID_Item_Text"); }, 4, new LmTextItemFontSetWgt(nullptr));
    }
    return true;
}

void LmTextItemImpl::activateTool()
{
    LmTextItemCore* core = currentCore();
    if (!core)
        return;
    core->armTextInsert(true);
    // Needs no null check, since currentCore returns a core only when the view exists.
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    view->setStylus(16);
    view->viewport()->setCursor(QCursor(m_cursorPixmap, 1, 14));
    LmMainController::getInstance()->uploadNormalLog(106001, QJsonObject());
}

void LmTextItemImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(kPrefix + language);
}

void LmTextItemImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(kPrefix + first, kPrefix + second);
}

LmTextItemCore* LmTextItemImpl::currentCore() const
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return nullptr;
    return m_cores.value(view->lmScene());
}

void LmTextItemImpl::handleEvent(const ctkEvent& event)
{
    if (event.getTopic() != QLatin1String(LmBus::Topic::Controller))
        return;
    const QString title = event.getProperty(LmBus::Key::Title).toString();
    // Pasted text is the teacher's content: only its size goes to the log.
    qDebug() << "LmTextItemImpl::handleEvent" << "title:" << title << "----text length:"
             << pasteContent(event, LmBus::Key::Text).size();
    if (title != QLatin1String(LmBus::Title::PasteText) && title != QLatin1String(LmBus::Title::PasteHtml))
        return;
    // The lambda may run after this call has returned, so it holds its own copy of the event
    // instead of the reference.
    const ctkEvent copy = event;
    lmRunOnGuiThread(this, [this, title, copy] { pasteFromEvent(title, copy); });
}

void LmTextItemImpl::pasteFromEvent(const QString& title, const ctkEvent& event)
{
    LmTextItemCore* core = currentCore();
    if (!core)
        return;
    const QPoint p = QCursor::pos();
    QPoint at = p;
    // Repeated pastes with an unmoved mouse step diagonally so that boxes don't cover each other:
    // with the cursor at (400, 300) they land at (400, 300), (430, 330), (460, 360). The
    // comparison uses the raw cursor position, not the shifted point, and moving the mouse resets
    // the offset. m_pasted keeps a first paste at (0, 0) from matching the default position.
    if (m_pasted && p == m_lastPastePos) {
        m_pasteOffset += 30;
        at = QPoint(p.x() + m_pasteOffset, p.y() + m_pasteOffset);
    } else {
        m_pasteOffset = 0;
        m_lastPastePos = p;
    }
    m_lastPastePoint = at;
    // The box must exist first, because the calls below fill the core's new item.
    core->createTextItemAt(at);
    if (title == QLatin1String(LmBus::Title::PasteText))
        core->setNewItemPlainText(pasteContent(event, LmBus::Key::Text));
    else
        core->setNewItemHtml(pasteContent(event, LmBus::Key::Html));
    m_pasted = true;
}
