#include "LmDocumentImpl.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmDocumentItem.h"
#include "LmDocumentLog.h"
#include "LmDocumentNetwork.h"
#include "LmDocumentResources.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsView.h"
#include "LmLoading2.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmToolAction.h"
#include "WebviewWidget.h"

#include <QAction>
#include <QJsonObject>
#include <memory>

namespace {
constexpr char kTranslations[] = ":/zh/lmdocument_zh";
constexpr char kStartPageGroup[] = "Document";
constexpr char kStartPageKey[] = "startPage";
constexpr char kDefaultStartPage[] = "https://cn.bing.com/";
constexpr int kInsertMenuOrder = 6;

bool classing()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioClassing;
}

QWidget* scenarioMainWindow()
{
    LmMainController* c = LmMainController::getInstance();
    return classing() ? static_cast<QWidget*>(c->mainWidget()) : static_cast<QWidget*>(c->prepareMainWidget());
}

// The slide files of one addDocuments call that wait for their previews,
// and the loading panel shown meanwhile.
struct SlideBatch
{
    int pending = 0;
    QPointer<LmLoading2> overlay;
    void finishOne()
    {
        --pending;
        if (pending < 1 && overlay)
            overlay->stopLoading();
    }
};

// The parts' pictures are there as soon as the plug-in is loaded, like the
// resources of every other plug-in.
const bool kResourcesRegistered = (lmDocumentInitResources(), true);
} // namespace

LmDocumentImpl::LmDocumentImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmDocumentImpl::~LmDocumentImpl()
{
    delete m_button;
    delete m_menuAction;
}

QString LmDocumentImpl::startPage()
{
    const QString page = LmMainController::getInstance()
                             ->getSettingsValue(QLatin1String(kStartPageGroup), QLatin1String(kStartPageKey))
                             .toString()
                             .trimmed();
    return page.isEmpty() ? QString::fromLatin1(kDefaultStartPage) : page;
}

void LmDocumentImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    auto* core = new LmDocumentCore(scene);
    core->setPlugin(this);
    core->currentSceneChanged(scene);
    m_scene = scene;
    connect(scene, &QObject::destroyed, this, [this, scene] {
        if (m_scene == scene)
            m_scene = nullptr;
    });
}

void LmDocumentImpl::removeScene(LmCoreGraphicsScene*) {}

void LmDocumentImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_scene = scene;
}

bool LmDocumentImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    if (m_button || m_menuAction)
        return true;
    if (c->getScenarioType() == LmScenarioClassing) {
        if (!c->mainWidget())
            return false;
        m_button = new LmToolAction;
        m_button->setObjectName(QStringLiteral("webPageButton"));
        m_button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_button->setText(QObject::tr("WebPage"));
        m_button->setToolTip(m_button->text());
        m_button->setStypePre(QStringLiteral(":/images/web_icon"), true);
        m_button->setProperty("type", kToolType);
        connect(m_button, &LmToolAction::clicked, this, [this] {
            LmMainController::getInstance()->uploadNormalLog(kLogWebPageButton, QJsonObject());
            showBrowser();
        });
        c->mainWidget()->getBoardTool()->addPopupWidget(m_button);
    } else {
        if (!c->prepareMainWidget())
            return false;
        m_menuAction = new QAction(QObject::tr("WebPage"));
        connect(m_menuAction, &QAction::triggered, this, [this] {
            LmMainController* c = LmMainController::getInstance();
            if (!c->networkIsConnected()) {
                c->showToast(QObject::tr("The network is abnormal. Check the network connection"), 2000);
                return;
            }
            c->uploadNormalLog(kLogWebPageMenu, QJsonObject());
            showBrowser();
        });
        c->prepareMainWidget()->addInsertMenuAction(kInsertMenuOrder, m_menuAction);
    }
    return true;
}

void LmDocumentImpl::installTranslator(const QString&)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations));
}

void LmDocumentImpl::updateTranslator(const QString&, const QString&)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations));
}

LmDocumentItem* LmDocumentImpl::newCard()
{
    auto* card = new LmDocumentItem;
    card->setPos(m_insertPos);
    return card;
}

void LmDocumentImpl::pushCard(LmDocumentItem* card)
{
    m_insertPos += QPointF(kInsertStep, kInsertStep);
    if (!m_scene) {
        qCWarning(lmDocumentLog) << "LmDocumentImpl: no page for the card" << card->name();
        delete card;
        return;
    }
    if (LmGraphicsView* view = m_scene->getView())
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(m_scene, nullptr, card), true);
    else
        m_scene->addItem(card);
}

void LmDocumentImpl::addDocuments(QStringList files)
{
    auto batch = std::make_shared<SlideBatch>();
    batch->overlay = new LmLoading2(nullptr);
    batch->overlay->startLoading();
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (view)
        view->beginMacro(QStringLiteral("DocumentAddDocuments"));
    for (const QString& path : files) {
        LmDocumentItem* card = newCard();
        card->setDocumentFile(path, false);
        if (card->kind() == LmDocumentItem::KindSlides) {
            ++batch->pending;
            card->hide();
            auto* network = new LmDocumentNetwork(this);
            QPointer<LmDocumentItem> guard(card);
            connect(network, &LmDocumentNetwork::sigUploadFile, this,
                    [batch, guard, network](bool result, const QString& error, const QString& id) {
                        qCDebug(lmDocumentLog) << "LmDocumentImpl::addDocuments upload file:" << result << error << id;
                        if (result)
                            return;
                        if (guard)
                            guard->show();
                        network->deleteLater();
                        batch->finishOne();
                    });
            connect(network, &LmDocumentNetwork::sigGetPrewUrl, this,
                    [batch, guard, network](bool result, const QString& error, const QString& url,
                                            const QString& fileName, const QString& changedUrl) {
                        qCDebug(lmDocumentLog) << "LmDocumentImpl::addDocuments get preview url:" << error << url
                                               << fileName << changedUrl;
                        if (guard) {
                            if (result)
                                guard->setUrl(url);
                            guard->show();
                        }
                        network->deleteLater();
                        batch->finishOne();
                    });
            network->checkFile(path);
        }
        connectItem(card);
        pushCard(card);
    }
    if (batch->pending == 0 && batch->overlay)
        batch->overlay->stopLoading();
    if (view)
        view->endMacro();
}

void LmDocumentImpl::addWebPage(QString path, QString grabImage)
{
    LmDocumentItem* card = newCard();
    card->setWebPage(path, grabImage, false);
    connectItem(card);
    pushCard(card);
}

void LmDocumentImpl::addWebMedias(QStringList files, QStringList names)
{
    if (files.size() != names.size()) {
        qCDebug(lmDocumentLog) << "AA::" << "LmDocumentImpl::addWebMedias" << "error:" << files << names;
        return;
    }
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (view)
        view->beginMacro(QStringLiteral("DocumentaddWebMedias"));
    for (int i = 0; i < files.size(); ++i) {
        LmDocumentItem* card = newCard();
        card->setWebMedia(files.at(i), names.at(i));
        connectItem(card);
        pushCard(card);
    }
    if (view)
        view->endMacro();
}

WebviewWidget* LmDocumentImpl::openBrowser(int mode)
{
    auto* dialog = new WebviewWidget(mode, scenarioMainWindow());
    m_lastBrowser = dialog;
    LmMainController* c = LmMainController::getInstance();
    connect(c, &LmMainController::sigNetworkStatusChanged, dialog, &WebviewWidget::networkConnectionChanged);
    return dialog;
}

void LmDocumentImpl::showBrowser()
{
    WebviewWidget* dialog = openBrowser(classing() ? WebviewWidget::BrowseClassing : WebviewWidget::BrowsePrepare);
    connect(dialog, &WebviewWidget::sgnlInsert, this, [this](const QString& url, const QString& path) {
        if (!classing())
            LmMainController::getInstance()->uploadNormalLog(kLogWebPageInserted, QJsonObject());
        addWebPage(url, path);
    });
    dialog->loadUrl(startPage());
    dialog->networkConnectionChanged(LmMainController::getInstance()->networkIsConnected());
    dialog->show();
    dialog->showDialog();
}

void LmDocumentImpl::connectItem(LmDocumentItem* item)
{
    if (!item)
        return;
    auto open = [this](int mode, const QString& url) {
        WebviewWidget* dialog = openBrowser(mode);
        dialog->networkConnectionChanged(LmMainController::getInstance()->networkIsConnected());
        dialog->loadUrl(url);
        dialog->showDialog();
        dialog->show();
    };
    switch (item->kind()) {
    case LmDocumentItem::KindWebPage:
        connect(item, &LmDocumentItem::showWebPage, this, [open](const QString& url) {
            open(classing() ? WebviewWidget::WebPageClassing : WebviewWidget::WebPagePrepare, url);
        });
        break;
    case LmDocumentItem::KindWebMedia:
        connect(item, &LmDocumentItem::showWebMedia, this, [open](const QString& url) {
            open(classing() ? WebviewWidget::MediaClassing : WebviewWidget::MediaPrepare, url);
        });
        break;
    default:
        break;
    }
}
