/*
 * Connects the Chinese subject to the board: it keeps one core per page, places the subject's two
 * tool buttons and its panel in the teaching or the preparation window, and makes character and
 * pinyin items. A click on a tool button or a panel entry ends in createHanziItem or
 * createPinyinItem, which work on the main view's page and not on m_current; other panel entries
 * leave as a posted event. Pasting comes the other way, from a page's core through sigPasteItem.
 * Panels and buttons are held in QPointers, so they read as null once their owners have deleted
 * them.
 */
#include "LmChineseSubImpl.h"
#include "LmKeyBoardWidget.h"

#include "LmBoardTool.h"
#include "LmChineseKinds.h"
#include "LmChineseLog.h"
#include "LmChineseSubCore.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmInsertPlacement.h"
#include "LmGraphicsHanziItem.h"
#include "LmGraphicsPinyinItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"
#include "LmPluginKit.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QPointer>

namespace {
const char kClassConfig[] = ":/chinesesub/res/button_config.json";
const char kClassStyle[] = ":/chinesesub/res/Qss.qss";
const char kPrepareConfig[] = ":/chinesesub/res/button_config_prepare.json";
const char kPrepareStyle[] = ":/chinesesub/res/Qss_prepare.qss";
// A prefix, not a full path: the language name is appended, so "en" gives
// ":/trans/LmChineseSub_en".
const char kTranslations[] = ":/trans/LmChineseSub_";
// The sender tag of the events the plug-in posts.
const char kAuthor[] = "LmChineseSub";

// Looks the text up in the "QObject" context at the moment of the call. The tool buttons are given
// a lambda around it rather than a finished string, so their text can be asked for again after a
// language change.
QString subjectTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void uploadLog(int code)
{
    LmMainController::getInstance()->uploadNormalLog(code, QJsonObject());
}
} // namespace

// The teaching board's panel uses model 1 and has its button configuration read and its widgets
// built right here. The preparation window does without this class: initInterface makes a plain
// LmBaseSubLib with other resources and model 0.
LmChineseSubWidget::LmChineseSubWidget(QWidget* parent) : LmBaseSubLib(QLatin1String(kClassConfig), parent)
{
    loadStyleSheet(QLatin1String(kClassStyle));
    setModel(1);
    readButtonCfg();
    initWidget();
}

LmChineseSubImpl::LmChineseSubImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

// The panels belong to the windows that show them, the cores to their pages,
// the buttons to the toolbars that hold them. A button no toolbar took is
// deleted here, while there is still an application to delete widgets in:
// plug-ins may be unloaded after it is gone.
LmChineseSubImpl::~LmChineseSubImpl()
{
    if (!QCoreApplication::instance())
        return;
    // data() is null for a button that was never made or is already deleted, and a button with a
    // parent is left to that parent, so no button is deleted twice.
    for (LmToolAction* button : {m_characters.data(), m_pinyin.data()}) {
        if (button && !button->parent())
            delete button;
    }
}

void LmChineseSubImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // The scene is the core's parent and deletes it. The map holds plain pointers that do not
    // notice this, which is why removeScene has to drop the entry when a page goes.
    auto* core = new LmChineseSubCore(scene);
    // The core's exporters have no scene until this call; without it they would return early and
    // the page's items would be neither written nor read.
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    m_current = scene;
    connect(core, &LmChineseSubCore::sigPasteItem, this, &LmChineseSubImpl::slotPasteItem);
}

void LmChineseSubImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Only the entry goes, the core itself stays with its scene. Removing a scene that is not in
    // the map does nothing.
    m_cores.remove(scene);
    if (m_current == scene)
        m_current = nullptr;
}

void LmChineseSubImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_current = scene;
}

// Makes both buttons once. The characters button stands for the pair in the check, so a repeated
// initInterface does not make a second set.
void LmChineseSubImpl::createButtons()
{
    if (m_characters)
        return;
    m_characters = lmToolButton(LmToolButtonSpec(
                                    QStringLiteral("chineseCharacters"), [] { return subjectTr("Characters"); },
                                    QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_chinese"), LmToolType::ChineseCharacters),
                                this, &LmChineseSubImpl::onCharactersButton);
    m_characters->setProperty("isCanNotDragOut", true);
    m_pinyin = lmToolButton(LmToolButtonSpec(
                                QStringLiteral("chinesePinyin"), [] { return subjectTr("Pinyin"); },
                                QStringLiteral(":/chinesesub/res/imgs/icon_img/icon_pinyin"), LmToolType::Pinyin),
                            this, &LmChineseSubImpl::onPinyinButton);
    m_pinyin->setProperty("isCanNotDragOut", true);
}

// Returns false when the window it needs does not exist yet or the scenario is neither preparation
// nor teaching, and true when the interface is in place, also if an earlier call put it there.
bool LmChineseSubImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    const int scenario = c->getScenarioType();
    if (scenario == LmScenarioPrepare) {
        LmPrepareMainUI* prepare = c->prepareMainWidget();
        if (!prepare)
            return false;
        // Here the panel marks the work as done, because it is made in the same call as the
        // buttons. The teaching branch checks the button instead, since its panel comes later and
        // would still be null on a second call.
        if (m_preparePanel)
            return true;
        createButtons();
        m_preparePanel = new LmBaseSubLib(QLatin1String(kPrepareConfig), c->mainWidget());
        m_preparePanel->loadStyleSheet(QLatin1String(kPrepareStyle));
        m_preparePanel->setModel(0);
        m_preparePanel->setTabTitle("QObject", "Chinese");
        prepare->addSubjectWidget(0, subjectTr("Chinese"), m_preparePanel);
        connect(m_preparePanel.data(), &LmBaseSubLib::showSubjectPic, this, &LmChineseSubImpl::onPanelButton);
        LmToolPlace::prepareTools(prepare, 0, 0).put(m_characters);
        LmToolPlace::prepareTools(prepare, 0, 1).put(m_pinyin);
        return true;
    }
    if (scenario == LmScenarioClassing) {
        LmMainWidget* main = c->mainWidget();
        if (!main)
            return false;
        if (m_characters)
            return true;
        // The buttons are on the board's first frame; the panel, in the
        // tools pop-up, follows once every plug-in started.
        createButtons();
        LmToolPlace::toolbar(main->getBoardTool()).put(m_characters);
        LmToolPlace::toolbar(main->getBoardTool()).put(m_pinyin);
        QPointer<LmMainWidget> window(main);
        lmAfterStartUp(this, [this, window] {
            // This runs later, when the window may have been closed: the QPointer then reads null
            // and nothing is built. The second check keeps the board to one panel.
            if (!window || m_classPanel)
                return;
            m_classPanel = new LmChineseSubWidget(window);
            m_classPanel->setTabTitle("QObject", "Chinese");
            window->getBoardTool()->insertSubjectWidget(0, subjectTr("Chinese"), m_classPanel);
            connect(m_classPanel.data(), &LmBaseSubLib::showSubjectPic, this, &LmChineseSubImpl::onPanelButton);
        });
        return true;
    }
    return false;
}

// Two catalogues are needed, the plug-in's own and that of the keyboard widget, so both have to be
// named here and in updateTranslator.
void LmChineseSubImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
    LmMainController::getInstance()->installTranslator(lmKeyBoardTranslations(language));
}

void LmChineseSubImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
    LmMainController::getInstance()->updateTranslator(lmKeyBoardTranslations(first), lmKeyBoardTranslations(second));
}

// Makes a character item with one cell, selects it on the main view's page and returns it, or
// returns null if there is no view or page. Write mode is left to the callers, since it depends on
// how the item was asked for.
LmGraphicsHanziItem* LmChineseSubImpl::createHanziItem()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (!page) {
        qCWarning(lmChineseLog) << "no page for a character item";
        return nullptr;
    }
    c->setSelected();
    auto* item = new LmGraphicsHanziItem(nullptr);
    item->addFirstCell();
    // The rectangle is read after the first cell is added, so the cell counts in the size. Half of
    // it, in whole numbers, is the shift that centres the item: a width of 301.5 becomes 301, then
    // 150, and the item moves left by 150.
    const QRectF r = item->boundingRect();
    LmInsertPlacement::place(page, item, QPointF(-(int(r.width()) / 2), -(int(r.height()) / 2)));
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, item);
    // Clearing first leaves the new item as the only selected one; the frame is brought up to date
    // further down, once the selection is final.
    page->clearSelection();
    item->setSelected(true);
    if (page->getView())
        view->pushUndoCommand(command, true);
    else
        delete command;
    page->updateSelectionFrame();
    item->delegate()->update();
    item->update();
    return item;
}

// Turns write mode on in every scenario, unlike the tool button and the panel entry, which do so
// only while teaching.
void LmChineseSubImpl::onCreateHanziItem()
{
    if (LmGraphicsHanziItem* item = createHanziItem())
        item->setWriteMode(true);
}

// Follows the same steps as createHanziItem, but adds no cell before measuring and has no write
// mode to turn on.
LmGraphicsPinyinItem* LmChineseSubImpl::createPinyinItem()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    LmGraphicsScene* page = view ? view->lmScene() : nullptr;
    if (!page) {
        qCWarning(lmChineseLog) << "no page for a pinyin item";
        return nullptr;
    }
    c->setSelected();
    auto* item = new LmGraphicsPinyinItem(nullptr);
    const QRectF r = item->boundingRect();
    LmInsertPlacement::place(page, item, QPointF(-(int(r.width()) / 2), -(int(r.height()) / 2)));
    auto* command = new LmGraphicsBaseItemUndoCommand(page, nullptr, item);
    page->clearSelection();
    item->setSelected(true);
    if (page->getView())
        view->pushUndoCommand(command, true);
    else
        delete command;
    page->updateSelectionFrame();
    item->delegate()->update();
    item->update();
    return item;
}

void LmChineseSubImpl::onPinyinButton()
{
    createPinyinItem();
}

void LmChineseSubImpl::onCharactersButton()
{
    // The click is logged before the item is made, so it counts even when there is no page to put
    // one on.
    uploadLog(kCharactersButtonLog);
    LmGraphicsHanziItem* item = createHanziItem();
    if (item && LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
        item->setWriteMode(true);
}

void LmChineseSubImpl::onPanelButton(const QString& dest, int imgWidth, int imgHeight, int flags, int x, int y)
{
    // The entry is recognised by an element name anywhere in dest, not by an exact match. A dest
    // with neither name is taken as a picture and goes out as an event.
    if (dest.contains(QLatin1String(LmChineseKind::HanziElement))) {
        LmGraphicsHanziItem* item = createHanziItem();
        if (item && LmMainController::getInstance()->getScenarioType() == LmScenarioClassing)
            item->setWriteMode(true);
        uploadLog(kCharacterEntryLog);
        return;
    }
    if (dest.contains(QLatin1String(LmChineseKind::PinyinElement))) {
        createPinyinItem();
        return;
    }
    const QVariantMap extra{{QLatin1String(LmBus::Key::ImageWidth), imgWidth},
                            {QLatin1String(LmBus::Key::ImageHeight), imgHeight},
                            {QLatin1String(LmBus::Key::Flags), flags},
                            {QLatin1String(LmBus::Key::X), x},
                            {QLatin1String(LmBus::Key::Y), y}};
    lmPostEvent(m_context, QLatin1String(LmBus::Topic::ViewAddImage), QLatin1String(LmBus::Title::AddImage), dest,
                QLatin1String(kAuthor), extra);
}

// Rebuilds one pasted item and appends it to items; putting it on a page is left to whoever passed
// the list.
void LmChineseSubImpl::slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items)
{
    // A missing or non-numeric itemType gives 0, which matches neither kind, so such an element is
    // skipped and the list stays as it was.
    const int type = ele.firstChildElement(QStringLiteral("itemType")).text().toInt();
    if (type == LmChineseKind::Pinyin) {
        auto* item = new LmGraphicsPinyinItem(nullptr);
        item->importPasteInfo(doc, ele);
        items << item;
        return;
    }
    if (type != LmChineseKind::Hanzi)
        return;
    auto* item = new LmGraphicsHanziItem(nullptr);
    item->importPasteInfo(doc, ele);
    items << item;
}
