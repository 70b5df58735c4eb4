/*
 * Ties the English subject to the main program: a core for every page, a tool button, a subject
 * panel, translations and the making of cards. addScene links a page's core to slotPasteItem, so
 * pasted cards are built here while the core handles saving and loading. initInterface puts up the
 * button and the panel for the running scenario. Clicks on either end in onCreateFourLineItem, or
 * in postAddImage for an ordinary picture of the panel.
 */
#include "LmEnglishSubImpl.h"
#include "LmKeyBoardWidget.h"

#include "LmEnglishSubCore.h"
#include "LmEnglishSubLog.h"
#include "LmGraphicsFourLineItem.h"

#include "LmBoardTool.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmInsertPlacement.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmPluginKit.h"
#include "LmToolButtonKit.h"

#include <QJsonObject>
#include <QPointer>

Q_LOGGING_CATEGORY(lmEnglishLog, "lm.english")

namespace {

constexpr char kTranslations[] = ":/trans/LmEnglishSub_";
constexpr char kClassroomConfig[] = ":/subject/res/button_config.json";
constexpr char kClassroomStyle[] = ":/subject/res/Qss.qss";
constexpr char kPrepareConfig[] = ":/subject/res/button_config_prepare.json";
constexpr char kPrepareStyle[] = ":/subject/res/Qss_prepare.qss";
constexpr char kToolIcon[] = ":/subject/res/imgs/icon_letter/icon_tool_fourline";
constexpr char kCardWord[] = "LmGraphicsFourLineItem";
constexpr int kToolsPopupGroup = 0;
constexpr int kToolsPopupOrder = 2;

} // namespace

LmEnglishSubWidget::LmEnglishSubWidget(QWidget* parent) : LmBaseSubLib(QLatin1String(kClassroomConfig), parent)
{
    loadStyleSheet(QLatin1String(kClassroomStyle));
    readButtonCfg();
    initWidget();
}

LmEnglishSubImpl::LmEnglishSubImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

// The panels and the button belong to the windows that show them; the
// cores to their pages.
LmEnglishSubImpl::~LmEnglishSubImpl() = default;

void LmEnglishSubImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // The scene is the parent and deletes the core, so m_cores is a lookup table and owns nothing.
    auto* core = new LmEnglishSubCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    m_currentScene = scene;
    // Direct, because the signal carries references: slotPasteItem has to append to items before
    // the emit in pasteItem returns.
    connect(core, &LmEnglishSubCore::sigPasteItem, this, &LmEnglishSubImpl::slotPasteItem, Qt::DirectConnection);
}

void LmEnglishSubImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Drops the entry alone; the core lives on until its page is deleted.
    m_cores.remove(scene);
}

void LmEnglishSubImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

LmEnglishSubCore* LmEnglishSubImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene, nullptr);
}

LmToolAction* LmEnglishSubImpl::toolButton() const
{
    return m_button.data();
}

LmBaseSubLib* LmEnglishSubImpl::classroomPanel() const
{
    return m_classroom.data();
}

LmBaseSubLib* LmEnglishSubImpl::preparePanel() const
{
    return m_prepare.data();
}

// The four-line card button, its click already heard; the caller puts it in place.
LmToolAction* LmEnglishSubImpl::makeToolButton()
{
    // The label is passed as a function and not as finished text, so tr can run again after a
    // change of language.
    const LmToolButtonSpec spec(
        QStringLiteral("fourLineButton"), [] { return tr("FourLine"); }, QLatin1String(kToolIcon), kToolType);
    return lmToolButton(spec, this, &LmEnglishSubImpl::slotToolButtonClicked);
}

// Answers true when the interface is in place or was put there earlier, and false when the window
// is not there yet or the scenario is another one. A false return leaves nothing behind, so the
// call can be repeated.
bool LmEnglishSubImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    if (scenario == LmScenarioPrepare) {
        LmPrepareMainUI* prepare = c->prepareMainWidget();
        if (!prepare)
            return false;
        // Keeps a repeated call from adding a second panel and button.
        if (m_prepare)
            return true;
        m_prepare = new LmBaseSubLib(QLatin1String(kPrepareConfig), c->mainWidget());
        m_prepare->loadStyleSheet(QLatin1String(kPrepareStyle));
        m_prepare->setModel(0);
        m_prepare->setTabTitle("LmEnglishSubImpl", "English");
        prepare->addSubjectWidget(kPanelSlot, tr("English"), m_prepare);
        connect(m_prepare.data(), &LmBaseSubLib::showSubjectPic, this, &LmEnglishSubImpl::slotShowSubjectPic);
        m_button = makeToolButton();
        LmToolPlace::prepareTools(prepare, kToolsPopupGroup, kToolsPopupOrder).put(m_button);
        return true;
    }
    if (scenario == LmScenarioClassing) {
        LmMainWidget* main = c->mainWidget();
        if (!main)
            return false;
        // The button is the mark here, not the panel, because the panel is made later and may
        // still be missing on a second call.
        if (m_button)
            return true;
        // The button is on the board's first frame; the panel, in the tools
        // pop-up, follows once every plug-in started.
        m_button = makeToolButton();
        LmToolPlace::toolbar(main->getBoardTool()).put(m_button);
        // The window may be closed before the delayed call runs, hence the guarded pointer and the
        // test of it there.
        QPointer<LmMainWidget> window(main);
        lmAfterStartUp(this, [this, window] {
            if (!window || m_classroom)
                return;
            m_classroom = new LmEnglishSubWidget(window);
            m_classroom->setTabTitle("LmEnglishSubImpl", "English");
            window->getBoardTool()->insertSubjectWidget(kPanelSlot, tr("English"), m_classroom);
            connect(m_classroom.data(), &LmBaseSubLib::showSubjectPic, this, &LmEnglishSubImpl::slotShowSubjectPic);
        });
        return true;
    }
    return false;
}

void LmEnglishSubImpl::installTranslator(const QString& language)
{
    // Two catalogues go in together, the plug-in's own and the keyboard's; for "en" the first path
    // is :/trans/LmEnglishSub_en.
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
    LmMainController::getInstance()->installTranslator(lmKeyBoardTranslations(language));
}

void LmEnglishSubImpl::updateTranslator(const QString& first, const QString& second)
{
    // Has to cover the same two catalogues as installTranslator, or the keyboard would keep its
    // old language.
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
    LmMainController::getInstance()->updateTranslator(lmKeyBoardTranslations(first), lmKeyBoardTranslations(second));
}

void LmEnglishSubImpl::slotToolButtonClicked()
{
    onCreateFourLineItem();
    LmMainController::getInstance()->uploadNormalLog(kToolCardLog, QJsonObject());
}

void LmEnglishSubImpl::slotShowSubjectPic(const QString& dest, int imgWidth, int imgHeight, int flags, int number,
                                          int y)
{
    Q_UNUSED(number)
    Q_UNUSED(y)
    if (dest.contains(QLatin1String(kCardWord))) {
        // An entry whose name holds the card word asks for a card, not a picture, so the size and
        // flags are left unused.
        onCreateFourLineItem();
        LmMainController::getInstance()->uploadNormalLog(kPanelCardLog, QJsonObject());
        return;
    }
    postAddImage(dest, imgWidth, imgHeight, flags);
}

void LmEnglishSubImpl::postAddImage(const QString& path, int width, int height, int flags)
{
    const QVariantMap extra{{QLatin1String(LmBus::Key::ImageWidth), width},
                            {QLatin1String(LmBus::Key::ImageHeight), height},
                            {QLatin1String(LmBus::Key::Flags), flags}};
    // The picture is not placed here but asked for by an event; a false answer is logged and the
    // click has no other effect.
    if (!lmPostEvent(m_context, QLatin1String(LmBus::Topic::ViewAddImage), QLatin1String(LmBus::Title::AddImage), path,
                     QLatin1String(LmBus::Author::SubjectPack), extra))
        qCDebug(lmEnglishLog) << "no event admin: picture not placed" << path;
}

LmGraphicsFourLineItem* LmEnglishSubImpl::onCreateFourLineItem()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    // Without a view on the page there is no undo stack to own the card.
    if (!page || !page->getView()) {
        qCDebug(lmEnglishLog) << "no view on the active page: no card";
        return nullptr;
    }
    c->setSelected();
    auto* card = new LmGraphicsFourLineItem(nullptr);
    card->setTransform(card->transform().scale(1, 1));
    const QRectF r = card->boundingRect();
    // The offset is minus half the size with fractions cut off: a card 401 wide and 200.5 high
    // gives (-200, -100).
    LmInsertPlacement::place(page, card,
                             QPointF(-(static_cast<int>(r.width()) / 2), -(static_cast<int>(r.height()) / 2)));
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, card);
    // Clearing first makes the new card the sole selection.
    page->clearSelection();
    card->setSelected(true);
    // The command takes the card to the undo stack, which is why the view was tested before the
    // card was made.
    page->getView()->pushUndoCommand(command, true);
    page->updateSelectionFrame();
    if (card->delegate())
        card->delegate()->update();
    card->update();
    return card;
}

void LmEnglishSubImpl::slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items)
{
    // The type stands in a child element "itemType"; the board's own copy
    // form carries it as an attribute.
    QString text = ele.firstChildElement(QStringLiteral("itemType")).text().trimmed();
    if (text.isEmpty())
        text = ele.attribute(QStringLiteral("itemType"));
    // toInt answers 0 for text that is no number, so ok is what tells a missing or broken type
    // from a real one.
    bool ok = false;
    const int type = text.toInt(&ok);
    if (!ok || type != LmGraphicsFourLineItem::Type)
        return;
    // The card gets no parent and is not added to a scene here; it is handed over through items,
    // and whoever asked for the paste has to place it.
    auto* card = new LmGraphicsFourLineItem(nullptr);
    card->importPasteInfo(doc, ele);
    items << card;
}
