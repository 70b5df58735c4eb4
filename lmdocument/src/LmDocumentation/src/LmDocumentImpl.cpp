/*
 * Turns files, web addresses and web media into cards on the current page and opens the windows
 * that show them. Requests come from the tool button or menu, from queued plug-in events, or from
 * a slide file on the command line; they end in newCard, a setter that fixes the card's kind,
 * connectItem and pushCard, in that order, because connectItem chooses its signals by kind and
 * pushCard may delete the card. Slide files also wait for an asynchronous preview check, whose
 * answers may come after the card is gone. A double-clicked slide card travels through openViewer
 * to showViewer, and in class its viewer can fold into a tag keyed by the card's uuid.
 */
#include "LmDocumentImpl.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmDocumentItem.h"
#include "LmDocumentLog.h"
#include "LmDocumentNetwork.h"
#include "LmDocumentResources.h"
#include "LmDocumentWidget.h"
#include "LmFileDialogService.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmLessonNames.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmLoading2.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmToast.h"
#include "LmToolButtonKit.h"
#include "LmBus.h"
#include "PPTTagCtrl.h"
#include "WebviewWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUuid>
#include <memory>

namespace {
// Prefix of the translation resources; the language text is appended to it as it stands.
constexpr char kTranslations[] = ":/trans/LmDocument_";
constexpr char kStartPageGroup[] = "Document";
constexpr char kStartPageKey[] = "startPage";
constexpr char kDefaultStartPage[] = "https://cn.bing.com/";
constexpr int kInsertMenuOrder = 6;
constexpr int kToastTime = 1000;
// Begins with an ampersand, so it extends a query that the preview address must already carry.
const char kRole[] = "&role=1";
const char kActiveBackground[] = "#3C6B7F";

// Asks the controller again on each call, so a handler that runs later sees the scenario of that
// moment and not the one at connection time.
bool classing()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioClassing;
}

// Parent for the browser and viewer windows and the reference for centring toasts. Both branches
// are cast because the conditional operator needs one common pointer type.
QWidget* scenarioMainWindow()
{
    LmMainController* c = LmMainController::getInstance();
    return classing() ? static_cast<QWidget*>(c->mainWidget()) : static_cast<QWidget*>(c->prepareMainWidget());
}

// The slide files of one addDocuments call that wait for their previews,
// and the loading panel shown meanwhile.
struct SlideBatch
{
    // Counts slide files that have not yet ended in a preview address or a failure. Two slide
    // files and a PDF give 2, since the PDF is not counted.
    int pending = 0;
    // Guarded, because the answers arrive later and the panel may have been destroyed by then.
    QPointer<LmLoading2> overlay;
    // Answers true when this was the last file of the batch.
    bool finishOne()
    {
        // With three files the count runs 3, 2, 1, 0: the first two calls answer false and leave
        // the panel up, the third stops it and answers true. Call it once per counted file, or the
        // panel goes too early or stays.
        --pending;
        if (pending >= 1)
            return false;
        if (overlay)
            overlay->stopLoading();
        return true;
    }
};

// A property the event does not carry gives an invalid variant, which converts to an empty list.
QStringList stringList(const ctkEvent& event, const char* key)
{
    return event.getProperty(QLatin1String(key)).toStringList();
}

// The parts' pictures are there as soon as the plug-in is loaded, like the
// resources of every other plug-in.
const bool kResourcesRegistered = (lmDocumentInitResources(), true);
} // namespace

LmDocumentImpl::LmDocumentImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
    // The toast has no parent widget, so the destructor has to delete it.
    m_toast = new LmToast(nullptr);
    m_toast->setWindowFlags(m_toast->windowFlags() | Qt::WindowStaysOnTopHint | Qt::ToolTip);
}

LmDocumentImpl::~LmDocumentImpl()
{
    // The filter is still installed if the window was never shown; after the first show the
    // pointer is null.
    if (m_filteredWindow)
        m_filteredWindow->removeEventFilter(this);
    // The tag bar is also a child of this object; deleting it here takes it off the child list, so
    // it is not deleted twice. The button and the action are guarded pointers and read as null if
    // their panel or menu destroyed them first.
    delete m_tags;
    delete m_button;
    delete m_menuAction;
    delete m_toast;
}

QStringList LmDocumentImpl::pluginEventTopics()
{
    return {QLatin1String(LmBus::Topic::DocumentAddDoc), QLatin1String(LmBus::Topic::DocumentAddWebMedia)};
}

void LmDocumentImpl::setCommandLine(const QStringList& arguments)
{
    m_arguments = arguments;
    // A flag of its own, so that even an empty list set here replaces the application's arguments.
    m_argumentsSet = true;
}

LmDocumentWidget* LmDocumentImpl::lastViewer() const
{
    return m_lastViewer;
}

QString LmDocumentImpl::startPage()
{
    const QString page = LmMainController::getInstance()
                             ->getSettingsValue(QLatin1String(kStartPageGroup), QLatin1String(kStartPageKey))
                             .toString()
                             .trimmed();
    // The setting is trimmed first, so one made of blanks counts as missing and gives the default
    // page.
    return page.isEmpty() ? QString::fromLatin1(kDefaultStartPage) : page;
}

void LmDocumentImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // The scene is the parent, so the core lives exactly as long as its page and needs no deletion
    // here.
    auto* core = new LmDocumentCore(scene);
    core->setPlugin(this);
    core->currentSceneChanged(scene);
    m_scene = scene;
    // m_scene is a plain pointer and would dangle once the page dies. The comparison matters when
    // another page has become current meanwhile: destroying the old one must not clear the new
    // one.
    connect(scene, &QObject::destroyed, this, [this, scene] {
        if (m_scene == scene)
            m_scene = nullptr;
    });
}

// Nothing to undo here: the core goes with its scene as a child, and the destroyed handler from
// addScene clears m_scene.
void LmDocumentImpl::removeScene(LmCoreGraphicsScene*) {}

void LmDocumentImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_scene = scene;
}

// Answers false while the scenario's main window does not exist yet. Nothing has been created at
// that point, so a later call can start afresh; once the button or the action exists, further
// calls change nothing.
bool LmDocumentImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    if (m_button || m_menuAction)
        return true;
    if (c->getScenarioType() == LmScenarioClassing) {
        if (!c->mainWidget())
            return false;
        LmToolButtonSpec spec(QStringLiteral("webPageButton"), [] { return QObject::tr("WebPage"); },
                              QStringLiteral(":/images/web_icon"), kToolType);
        m_button = lmToolButton(spec.textAsToolTip(), this, [this] {
            LmMainController::getInstance()->uploadNormalLog(kLogWebPageButton, QJsonObject());
            showBrowser();
        });
        LmToolPlace::popupPanel(c->mainWidget()->getBoardTool()).put(m_button);
        // The tag bar exists in class alone. In the preparation window m_tags stays null, which is
        // why its users test it first.
        m_tags = new PPTTagCtrl(this);
    } else {
        if (!c->prepareMainWidget())
            return false;
        m_menuAction = new QAction(QObject::tr("WebPage"));
        // The menu refuses to open the browser without a network, while the board's button opens
        // it anyway and lets the window show the network state.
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
        // "LmBoardMain prepare lesson.pptx": the slide file opens once the
        // window shows.
        const QStringList arguments = m_argumentsSet ? m_arguments : QCoreApplication::arguments();
        // The three arguments are program, mode and file; the mode is not examined. The suffix
        // test is case-sensitive, as in LmDocumentItem::kindOfSuffix, so "lesson.pptx" passes and
        // "lesson.PPTX" does not.
        if (arguments.size() == 3
            && (arguments.last().endsWith(QLatin1String(".ppt")) || arguments.last().endsWith(QLatin1String(".pptx")))) {
            m_filteredWindow = c->prepareMainWidget();
            m_filteredWindow->installEventFilter(this);
        }
    }
    return true;
}

bool LmDocumentImpl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filteredWindow && event->type() == QEvent::Show) {
        const QStringList arguments = m_argumentsSet ? m_arguments : QCoreApplication::arguments();
        // Set before the import is queued, so that syncPPTCloud finds it when the last preview
        // answer arrives.
        m_commandLineSlide = true;
        // Queued, so the cards are made after the window has finished handling its show event. The
        // call goes by name, so addDocuments must stay a slot with this exact parameter type.
        QMetaObject::invokeMethod(this, "addDocuments", Qt::QueuedConnection,
                                  Q_ARG(QStringList, QStringList{arguments.last()}));
        // Hiding and showing the window again must not import the file a second time.
        m_filteredWindow->removeEventFilter(this);
        m_filteredWindow = nullptr;
        if (LmGraphicsView* view = LmMainController::getInstance()->mainView()) {
            if (LmGraphicsScene* page = view->lmScene())
                page->setLmProperty(0, QString::fromLatin1(kActiveBackground));
        }
    }
    // The show event is watched, not consumed: the window still receives it.
    return QObject::eventFilter(watched, event);
}

// Both topics are queued to this object's event loop, so the sender gets control back before any
// card is made. The lists are copied into the queued call and do not depend on the event's
// lifetime.
void LmDocumentImpl::handleEvent(const ctkEvent& event)
{
    const QStringList files = stringList(event, LmBus::Key::Files);
    if (event.getTopic() == QLatin1String(LmBus::Topic::DocumentAddDoc)) {
        QMetaObject::invokeMethod(this, "addDocuments", Qt::QueuedConnection, Q_ARG(QStringList, files));
    } else if (event.getTopic() == QLatin1String(LmBus::Topic::DocumentAddWebMedia)) {
        // Runs parallel to the files: the name at an index belongs to the address at the same
        // index.
        const QStringList names = stringList(event, LmBus::Key::Names);
        QMetaObject::invokeMethod(this, "addWebMedias", Qt::QueuedConnection, Q_ARG(QStringList, files),
                                  Q_ARG(QStringList, names));
    }
}

void LmDocumentImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmDocumentImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

// Places the card at the insert position without advancing it; pushCard reads that place back
// through card->pos(), so a card moved in between is inserted where it was moved to.
LmDocumentItem* LmDocumentImpl::newCard()
{
    auto* card = new LmDocumentItem;
    card->setPos(m_insertPos);
    return card;
}

// Takes over the card. Without a current page the card is deleted, so callers must not touch it
// afterwards unless through a guarded pointer.
void LmDocumentImpl::pushCard(LmDocumentItem* card)
{
    // The card already holds its own place, so this moves the next one: three cards in a row start
    // at (0, 0), (15, 15) and (30, 30). The step is taken even if the card is then dropped for
    // want of a page.
    m_insertPos += QPointF(kInsertStep, kInsertStep);
    if (!m_scene) {
        qCWarning(lmDocumentLog) << "LmDocumentImpl: no page for the card" << card->name();
        delete card;
        return;
    }
    LmInsertPlacement::place(m_scene, card, card->pos());
    // With a view the insertion goes through an undo command and can be taken back; without one
    // the card joins the scene directly and leaves no undo step.
    if (LmGraphicsView* view = m_scene->getView())
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(m_scene, nullptr, card), true);
    else
        m_scene->addItem(card);
}

void LmDocumentImpl::addDocuments(QStringList files)
{
    // Shared, because the network answers arrive after this function has returned; the last
    // handler holding the batch releases it.
    auto batch = std::make_shared<SlideBatch>();
    batch->overlay = new LmLoading2(nullptr);
    batch->overlay->startLoading();
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    // Bundles the insertions of all files into one undo step. The same view pointer is used for
    // the closing call, so begin and end stay paired.
    if (view)
        view->beginMacro(QStringLiteral("DocumentAddDocuments"));
    for (const QString& path : files) {
        LmDocumentItem* card = newCard();
        // Decides the kind from the suffix, which both the test below and connectItem rely on.
        card->setDocumentFile(path, false);
        if (card->kind() == LmDocumentItem::KindSlides) {
            // Counted before checkFile starts, so the answer finds its file in the count. The card
            // stays hidden until the answer, whether that is an address or a failure.
            ++batch->pending;
            card->hide();
            auto* network = new LmDocumentNetwork(this);
            // The card can be deleted while the check runs, for instance at once by pushCard when
            // there is no page; the handlers then skip it but still count the file as finished.
            QPointer<LmDocumentItem> guard(card);
            // A successful upload is a halfway mark: the file stays pending until sigGetPrewUrl
            // answers. A failed upload ends it here.
            connect(network, &LmDocumentNetwork::sigUploadFile, this,
                    [this, batch, guard, network](bool result, const QString& error, const QString& id) {
                        qCDebug(lmDocumentLog) << "LmDocumentImpl::addDocuments upload file:" << result << error << id;
                        if (result)
                            return;
                        if (guard)
                            guard->show();
                        noPreviewMessage();
                        // This runs inside a signal of the network object, so it may not be
                        // deleted on the spot.
                        network->deleteLater();
                        if (batch->finishOne())
                            syncPPTCloud();
                    });
            connect(network, &LmDocumentNetwork::sigGetPrewUrl, this,
                    [this, batch, guard, network](bool result, const QString& error, const QString& url,
                                            const QString& fileName, const QString& changedUrl) {
                        qCDebug(lmDocumentLog) << "LmDocumentImpl::addDocuments get preview url:" << error << url
                                               << fileName << changedUrl;
                        // A card without a preview is shown all the same. It keeps no address, so
                        // a later double click makes openViewer run the check again.
                        if (guard) {
                            if (result)
                                guard->setUrl(url);
                            guard->show();
                        }
                        // An answer that reports success but brings an empty address counts as no
                        // preview.
                        if (!result || url.isEmpty())
                            noPreviewMessage();
                        network->deleteLater();
                        if (batch->finishOne())
                            syncPPTCloud();
                    });
            network->checkFile(path);
        }
        connectItem(card);
        pushCard(card);
    }
    // Without slide files no answer will ever call finishOne, so the panel has to be stopped here.
    if (batch->pending == 0 && batch->overlay)
        batch->overlay->stopLoading();
    if (view)
        view->endMacro();
}

// Despite its name, path carries the page's address; grabImage is the file of the snapshot that
// the card shows.
void LmDocumentImpl::addWebPage(QString path, QString grabImage)
{
    LmDocumentItem* card = newCard();
    card->setWebPage(path, grabImage, false);
    connectItem(card);
    pushCard(card);
}

void LmDocumentImpl::addWebMedias(QStringList files, QStringList names)
{
    // Addresses and names are paired by index, so lists of different length are refused whole
    // rather than matched in part.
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

// Creates the window without loading or showing it; that is left to the callers. The connection
// reports later network changes only, so each caller also passes the present state once. Qt drops
// the connection when the dialog is destroyed.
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
    // The dialog sends the page's address first and the snapshot file second, the order addWebPage
    // expects.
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

// The kind must be final before this call, since it selects the signals to connect. Call it once
// per card: connections add up, and a second one would open two windows per click. PDF, Word,
// sheet and text cards need none, because the card opens its file itself on a double click.
void LmDocumentImpl::connectItem(LmDocumentItem* item)
{
    if (!item)
        return;
    // Copied into the connections below. The mode is worked out by the callers at click time, so a
    // card follows the scenario it is clicked in.
    auto open = [this](int mode, const QString& url) {
        if (!isOpenableAddress(url))
            return;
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
    case LmDocumentItem::KindSlides: {
        QPointer<LmDocumentItem> card(item);
        connect(item, &LmDocumentItem::showPPTRender, this,
                [this, card](const QString& url, const QString& name, const QString& path, const QString& uuid) {
                    openViewer(card, url, name, path, uuid);
                });
        // A slide card that leaves its scene takes its folded viewer with it.
        connect(item, &LmDocumentItem::removePPT, this, &LmDocumentImpl::cardLeftPage);
        break;
    }
    default:
        break;
    }
}

void LmDocumentImpl::noPreviewMessage()
{
    showMessage(tr("The preview of this slide show is not available. Check the network and try again."), 2000);
}

bool LmDocumentImpl::isOpenableAddress(const QString& url)
{
    // Card addresses can come from saved or pasted pages, so the scheme is tested at opening time
    // and not when the card is made.
    if (lmIsWebAddress(url))
        return true;
    // The address is cut to 200 characters to keep the log line short.
    qCWarning(lmDocumentLog) << "LmDocumentImpl: a card's address is no web address; not opened:" << url.left(200);
    showMessage(tr("This card's address cannot be opened: only web addresses (http, https) are."), 3000);
    return false;
}

void LmDocumentImpl::showMessage(const QString& text, int msec)
{
    QWidget* window = scenarioMainWindow();
    const QPoint centre = window ? window->geometry().center() : QPoint();
    // The text is set before the width is read for centring. With the window's centre at 960 and a
    // toast 200 wide, the left edge lands at 860; without a window the centre counts as 0.
    m_toast->showToast(text, msec);
    m_toast->move(centre.x() - m_toast->width() / 2, kToastY);
    m_toast->raise();
}

// Tries the cheapest way first: a viewer folded under this uuid, then the address the card already
// has, and last the asynchronous preview check.
void LmDocumentImpl::openViewer(LmDocumentItem* card, const QString& url, const QString& name, const QString& path,
                                const QString& uuid)
{
    if (m_tags && m_tags->showTagged(uuid))
        return;
    if (!url.isEmpty()) {
        if (isOpenableAddress(url))
            showViewer(url, name, uuid);
        return;
    }
    // No preview address yet: the check runs behind the loading panel and
    // the viewer opens with the address it gives, or the teacher hears that
    // there is no preview.
    auto* overlay = new LmLoading2(nullptr);
    overlay->startLoading();
    QPointer<LmLoading2> overlayGuard(overlay);
    QPointer<LmDocumentItem> guard(card);
    auto* network = new LmDocumentNetwork(this);
    // Shared by both handlers, so a failed upload and a failed or empty preview answer clean up
    // alike: network object, loading panel, message.
    auto fail = [this, overlayGuard, network, name] {
        network->deleteLater();
        if (overlayGuard)
            overlayGuard->stopLoading();
        qCWarning(lmDocumentLog) << "LmDocumentImpl: no preview for" << name;
        noPreviewMessage();
    };
    connect(network, &LmDocumentNetwork::sigUploadFile, this, [fail](bool result, const QString&, const QString&) {
        if (!result)
            fail();
    });
    connect(network, &LmDocumentNetwork::sigGetPrewUrl, this,
            [this, fail, overlayGuard, network, guard, name, uuid](bool result, const QString&, const QString& preview,
                                                                    const QString&, const QString&) {
                if (!result || preview.isEmpty()) {
                    fail();
                    return;
                }
                network->deleteLater();
                if (overlayGuard)
                    overlayGuard->stopLoading();
                // The card keeps the address, so its next double click skips the check. The viewer
                // opens even if the card has gone meanwhile, because name and uuid were captured
                // by value.
                if (guard)
                    guard->setUrl(preview);
                showViewer(preview, name, uuid);
            });
    // Started last, when both answers are already connected.
    network->checkFile(path);
}

void LmDocumentImpl::showViewer(const QString& url, const QString& name, const QString& uuid)
{
    // Asked again because the preview check takes time: the same card may have been opened and
    // folded while it ran.
    if (m_tags && m_tags->showTagged(uuid))
        return;
    auto* viewer = new LmPPTWidget(scenarioMainWindow(), Qt::Dialog);
    m_lastViewer = viewer;
    // The viewer is both sender and context, so the captured pointer cannot outlive it. Deletion
    // is deferred because this runs inside the viewer's own signal.
    connect(viewer, &LmDocumentWidget::sigClose, viewer, [viewer] {
        viewer->setParent(nullptr);
        viewer->closeDialog();
        viewer->closeWebView();
        viewer->close();
        viewer->deleteLater();
    });
    // Folding needs the tag bar, which exists in class alone, so the minimise button is hidden
    // elsewhere.
    viewer->setMinimizeVisible(classing());
    // The viewer gets a fresh uuid of its own; tags are keyed by the card's uuid, which travels
    // separately into collapseViewer.
    viewer->setUuid(QUuid::createUuid().toString(QUuid::WithoutBraces));
    viewer->openDocument(url + QLatin1String(kRole), name);
    viewer->setFullScreen(classing());
    viewer->showDialog();
    connect(viewer, &LmDocumentWidget::sgnlSave, this, &LmDocumentImpl::savePixmap);
    if (classing() && m_tags) {
        connect(viewer, &LmDocumentWidget::clickedMin, this,
                [this, uuid, name, viewer] { collapseViewer(uuid, name, viewer); });
    }
}

// First tries to fold a viewer that already has a tag, then to add a new tag. If there is no room
// the viewer stays open and a message says so.
void LmDocumentImpl::collapseViewer(const QString& uuid, const QString& name, QWidget* viewer)
{
    if (!m_tags)
        return;
    if (m_tags->hideTagged(uuid))
        return;
    if (m_tags->canAddTag()) {
        m_tags->addTag(name, uuid, viewer);
        // Hidden only once its tag exists, since the tag is the way back to it.
        viewer->hide();
        return;
    }
    showMessage(QStringLiteral("最多可收起3个课件标签"), kToastTime);
}

void LmDocumentImpl::cardLeftPage(const QString& uuid)
{
    if (!m_tags)
        return;
    // A folded viewer could never be reached again once its card is gone:
    // it closes with its tag.
    auto* viewer = qobject_cast<LmDocumentWidget*>(m_tags->taggedViewer(uuid));
    m_tags->removeTag(uuid);
    if (viewer)
        viewer->on_closeBtn_clicked();
}

// The name comes from the local time, to the second and in 24-hour form: a snapshot taken at five
// past two in the afternoon has 1405 in it.
void LmDocumentImpl::savePixmap(QPixmap pixmap)
{
    const QString fileName =
        QStringLiteral("截图") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
        QStringLiteral(".jpg");
    // A name only: the dialog starts in the folder last used.
    const QString proposed = fileName;
    const QString caption = QStringLiteral("保存图片");
    const QString filter = QStringLiteral("*.jpg");
    QString path;
    // Prefers the dialog service of the plug-in framework and falls back to the static helper when
    // none is registered.
    if (auto* dialogs = lmService<LmFileDialogService>(m_context))
        path = dialogs->getSaveFileName(caption, proposed, filter, LmFileDialogService::DefaultSuffix);
    else
        path = LmDialogHelper::getSaveFileName(nullptr, caption, proposed, filter);
    // An empty path means the dialog was cancelled, so nothing is reported.
    if (path.isEmpty())
        return;
    // QPixmap::save picks the format from the path's suffix. The null test comes first, so an
    // empty picture ends in the failure message too.
    if (pixmap.isNull() || !pixmap.save(path)) {
        qCWarning(lmDocumentLog) << "LmDocumentImpl: the snapshot could not be saved to" << path;
        showMessage(QStringLiteral("保存失败：%1").arg(QFileInfo(path).fileName()), kToastTime * 2);
        return;
    }
    showMessage(QStringLiteral("保存成功"), kToastTime);
}

// Called whenever a batch with slide files ends, failures included, but it posts solely while a
// command-line slide is pending. The flag is cleared before posting, so the event goes out at most
// once for that file, even if posting fails.
void LmDocumentImpl::syncPPTCloud()
{
    if (!m_commandLineSlide)
        return;
    m_commandLineSlide = false;
    if (!lmPostEvent(m_context, LmBus::Topic::DocumentPptSyncCloud, ctkDictionary()))
        qCWarning(lmDocumentLog) << "LmDocumentImpl: the cloud sync of the slide file was not announced";
}
