/*
 * Turns files into board content. Menu choices and pasted pictures go through parseFile, which
 * sorts by suffix and places a picture, video or sound, opens a lesson or hands the file to
 * another plug-in; picture events go straight to the picture methods. Items without a place of
 * their own share one stepping start position, and new items reach the page through the view's
 * undo commands. One core is kept per page, and once a lesson counts as loaded, a page that
 * becomes current may start one self-playing item. Event work that touches the page is handed to
 * the GUI thread first.
 */
#include "LmMaterialImpl.h"

#include "LmAudioAndVideoPropertyUI.h"
#include "LmGraphicsAudioItem.h"
#include "LmGraphicsImageItem.h"
#include "LmGraphicsVideoItem.h"
#include "LmMaterialCore.h"
#include "LmMaterialFileDialog.h"
#include "LmMaterialResource.h"
#include "LmPictureReader.h"
#include "LmMediaUndoCommands.h"
#include "LmPicturePropertyUI.h"
#include "LmProgressDialog.h"

#include "LmBoardTool.h"
#include "LmCoreGraphicsScene.h"
#include "LmDialogHelper.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmLoading.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmMessageDialog.h"
#include "LmNavigatorWidget.h"
#include "LmPrepareMainUI.h"
#include "LmQtROController.h"
#include "LmScenario.h"
#include "LmToolButtonKit.h"

#include "ctkPlugin.h"
#include "LmToolTypes.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUuid>

namespace {

const char kAnimationPlugin[] = "LmAnimation.Vantrel";
const char kTranslationPrefix[] = ":/trans/LmMaterial_";
// The cover of a video comes from two program runs (ffprobe, then ffmpeg),
// each within the capture's limit of 30 s; the margin covers the copy into
// the lesson.
constexpr int kDefaultLoadTimeLimitMs = 2 * 30000 + 15000;
constexpr int kMaterialToolType = LmToolType::Material;
constexpr int kAudioVideoPage = 16;
constexpr int kPicturePage = 8;
// A new picture takes at most this share of the shown part of the page.
constexpr qreal kShownShare = 0.9;

// Only the part after the last dot counts, in lower case, so the listed suffixes must be lower
// case too: "Trip.final.PNG" gives "png". A name without a dot gives an empty suffix, which
// matches none of the lists used here.
bool hasSuffix(const QString& file, std::initializer_list<const char*> suffixes)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    for (const char* s : suffixes) {
        if (suffix == QLatin1String(s))
            return true;
    }
    return false;
}

// The file holds a picture that can be read (on any thread).
bool readablePicture(const QString& file)
{
    if (file.isEmpty())
        return false;
    // Whether the picture can be read is settled by reading it, not by its suffix; the picture
    // itself is thrown away.
    return !LmPictureReader::read(file).isNull();
}

// The remote message that stops every audio and video item.
constexpr int kStopReceiver = -10;
// Receiver, sender and command must all match; slotRcvMsg ignores any other message.
constexpr int kStopSender = -9;
constexpr int kStopCommand = 14;

} // namespace

// This only narrows what the dialog offers; parseFile sorts the chosen file again by suffix.
// Documents such as pdf or docx belong here because handOnFile can pass them to another plug-in.
const char LmMaterialImpl::materialFileFilter[] =
    "(*.png *.bmp *.jpg *.svg *.jpeg *.rmvb *.flv *.wmv *.mp4 *.avi *.rm *.3gp *.mkv *.mov *.mp3 *.wav *.wma "
    "*.ogg *.aac *.pdf *.doc *.docx *.xls *.xlsx *.txt *.ppt *.pptx)";
const char LmMaterialImpl::lessonFileFilter[] = "(*.lmba)";

LmMaterialImpl::LmMaterialImpl(ctkPluginContext* context)
    : m_controller(LmMainController::getInstance()), m_context(context), m_loadTimeLimit(kDefaultLoadTimeLimitMs)
{
    // startPosition reads other members, such as the controller and the map of cores, so it runs
    // in the body, when they are all constructed.
    m_nextPosition = startPosition();
    // Without the animation plug-in nothing posts that a lesson's animations
    // are ready: an opened lesson counts as ready.
    connect(m_controller, &LmMainController::sigOpenDocumentFinished, this, [this] {
        // With the animation plug-in installed, the AnimationLoadDone event does this instead;
        // both ways end in onImportComplete.
        if (!animationPluginInstalled())
            onImportComplete();
    });
}

LmMaterialImpl::~LmMaterialImpl() = default;

QStringList LmMaterialImpl::pluginEventTopics()
{
    return {LmBus::Topic::ViewAddImage, LmBus::Topic::MaterialAddImages, LmBus::Topic::AnimationLoadDone,
            LmBus::Topic::Controller, LmBus::Topic::RemoteReceive};
}

// ------------------------------------------------------------ core interface

void LmMaterialImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene)
        return;
    // The scene is the core's QObject parent and deletes it; m_cores only points at it. The core
    // learns its scene before it enters the map, so coreOf does not hand out one that has not been
    // told.
    auto* core = new LmMaterialCore(scene);
    core->currentSceneChanged(scene);
    m_cores.insert(scene, core);
    // A page added is not the page shown (a lesson's pages are added one
    // after another); the board says which one it shows.
    if (!m_currentScene)
        m_currentScene = scene;
}

void LmMaterialImpl::removeScene(LmCoreGraphicsScene* scene)
{
    // Only the map entry goes; the core stays the scene's child. The current page must be cleared
    // as well, or shownPage could fall back to a page that is gone.
    m_cores.remove(scene);
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

// Besides noting the page, this starts its self-playing media, but only outside the prepare
// scenario and once the import is complete. A page made current before that gets its turn when
// onImportComplete calls this again.
void LmMaterialImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    if (scene && m_controller->getScenarioType() != LmScenarioPrepare && m_importComplete) {
        // A working copy: the removals below do not touch the controller's list. A page without an
        // entry gives an empty list, so nothing is held back.
        QStringList controlled = m_controller->animationCtrlItems().value(scene);
        const QList<QGraphicsItem*> items = scene->items(Qt::DescendingOrder);
        for (QGraphicsItem* graphics : items) {
            auto* media = dynamic_cast<LmGraphicsMediaItem*>(graphics);
            if (!media)
                continue;
            const QString uuid = media->uuid().toString(QUuid::WithoutBraces);
            // Media listed for an animation is not started here. The ids must be written without
            // braces to match, and each match uses up one entry of the list.
            if (controlled.removeOne(uuid))
                continue;
            if (media->getLmProperty(LmGraphicsMediaItem::PropertyAutoPlay).toBool()) {
                // At most one item starts by itself. The list runs from the top of the stacking
                // order down, so it is the topmost one that qualifies.
                media->playMedia();
                break;
            }
        }
    }
    // Stored last and in every scenario, null included, because shownPage falls back to this page.
    m_currentScene = scene;
}

// Fails only in the classing scenario without a main window, where there is nothing to attach the
// buttons to. A scenario other than the two named needs no interface and succeeds.
bool LmMaterialImpl::initInterface()
{
    switch (m_controller->getScenarioType()) {
    case LmScenarioPrepare:
        buildUI();
        // The unique connection keeps a repeated call from running slotRcvMsg twice for one
        // message.
        connect(LmQtROController::getInstance(), &LmQtROController::sigRcvServerMsg, this, &LmMaterialImpl::slotRcvMsg,
                Qt::UniqueConnection);
        return true;
    case LmScenarioClassing:
        if (!m_controller->mainWidget())
            return false;
        buildUI();
        return true;
    default: return true;
    }
}

void LmMaterialImpl::installTranslator(const QString& language)
{
    // Prefix and language together form a resource path: "en" gives ":/trans/LmMaterial_en".
    m_controller->installTranslator(QLatin1String(kTranslationPrefix) + language);
}

void LmMaterialImpl::updateTranslator(const QString& first, const QString& second)
{
    m_controller->updateTranslator(QLatin1String(kTranslationPrefix) + first, QLatin1String(kTranslationPrefix) + second);
}

// The prepare branch returns early, so what follows it serves the main window of the other
// scenario. Parts whose window or view is missing are simply left out.
void LmMaterialImpl::buildUI()
{
    if (m_controller->getScenarioType() == LmScenarioPrepare) {
        // The window's own File menu already opens lessons; the plug-in adds
        // the material entry and the two property pages.
        if (LmPrepareMainUI* window = m_controller->prepareMainWidget()) {
            auto* material = new QAction(this);
            // The text is set in a callback rather than once, so that it can be set again in
            // another language. The page titles below are passed as functions, which allows the
            // same.
            lmOnLanguageChange(material, [material] { material->setText(tr("Material")); });
            material->setObjectName(QStringLiteral("materialAction"));
            connect(material, &QAction::triggered, this, &LmMaterialImpl::addMaterial);
            window->addInsertMenuAction(5, material);
            m_materialAction = material;
        }
        if (LmGraphicsView* view = m_controller->mainView()) {
            m_audioVideoPage = new LmAudioAndVideoPropertyUI;
            lmAddPropertyPage(view, [] { return tr("AAndV"); }, kAudioVideoPage, m_audioVideoPage.data());
            m_picturePage = new LmPicturePropertyUI;
            lmAddPropertyPage(view, [] { return tr("Picture"); }, kPicturePage, m_picturePage.data());
        }
        return;
    }
    LmMainWidget* window = m_controller->mainWidget();
    if (!window)
        return;
    // The main menu's "Open" and "Close", in place of the board's own
    // entries of those names, and the material button in the tool panel.
    auto menuIcon = [](const QString& normal, const QString& pressed) {
        QIcon icon(normal);
        icon.addFile(pressed, QSize(22, 22), QIcon::Active, QIcon::Off);
        return icon;
    };
    auto* open = new QAction(menuIcon(QStringLiteral(":/LmMaterial/res/imgs/menu_open.svg"),
                                      QStringLiteral(":/LmMaterial/res/imgs/menu_open_pressed.svg")),
                             QString(), this);
    open->setObjectName(QStringLiteral("menuOpen"));
    connect(open, &QAction::triggered, this, &LmMaterialImpl::openFile);
    auto* close = new QAction(menuIcon(QStringLiteral(":/LmMaterial/res/imgs/icon_quit.svg"),
                                       QStringLiteral(":/LmMaterial/res/imgs/icon_quit_pressed.svg")),
                              QString(), this);
    close->setObjectName(QStringLiteral("menuExit"));
    // The callback holds plain pointers to both actions. That works because they are children of
    // this object, the same one the callback is registered with.
    lmOnLanguageChange(this, [open, close] {
        open->setText(tr("Open"));
        close->setText(tr("Close"));
    });
    connect(close, &QAction::triggered, this, [this] {
        // The window is looked up at the click instead of being captured, since it may be gone by
        // then.
        if (LmMainWidget* w = m_controller->mainWidget())
            w->getNavigator()->appExit();
    });
    window->getBoardTool()->addMenuAction(0, close);
    window->getBoardTool()->addMenuAction(2, open);
    m_openAction = open;
    m_closeAction = close;
    LmToolButtonSpec spec(
        QStringLiteral("materialButton"), [] { return tr("Material"); }, QStringLiteral(":/LmMaterial/material"),
        kMaterialToolType);
    const LmToolPlace place = LmToolPlace::popupPanel(window->getBoardTool());
    m_materialButton = lmAddToolButton(place, spec.textAsToolTip(), this, [this] {
        // The panel is hidden before the file dialog opens, so it does not stay open behind it.
        if (LmMainWidget* w = m_controller->mainWidget())
            w->getBoardTool()->hidePopupPanel();
        addMaterial();
    });
}

// -------------------------------------------------------------------- events

void LmMaterialImpl::handleEvent(const ctkEvent& event)
{
    // What the queued work needs is read from the event up front, and the lambdas capture it by
    // value, since the event may be gone when they run.
    const QString topic = event.getTopic();
    const QString title = event.getProperty(QLatin1String(LmBus::Key::Title)).toString();
    const QString content = event.getProperty(QLatin1String(LmBus::Key::Content)).toString();
    if (topic == QLatin1String(LmBus::Topic::ViewAddImage)) {
        // AddImage honours size, flags and place, AddIcon uses the content alone, and any other
        // title is ignored.
        const bool addImg = title == QLatin1String(LmBus::Title::AddImage);
        if (!addImg && title != QLatin1String(LmBus::Title::AddIcon))
            return;
        // Reading is tried on the thread that delivers the event, so an unreadable file never
        // costs the GUI thread any work.
        if (!readablePicture(content)) {
            qCWarning(lmMaterialLog) << "picture request without a readable picture:" << content;
            return;
        }
        if (!addImg) {
            lmRunOnGuiThread(this, [this, content] { addImageItem(content); });
            return;
        }
        // A size of 0 x 0 means that none was given and makes placePicture use its defaults. Both
        // keys must be present; a width or height alone is ignored.
        QSize size(0, 0);
        const QString widthKey = QLatin1String(LmBus::Key::ImageWidth);
        const QString heightKey = QLatin1String(LmBus::Key::ImageHeight);
        if (event.containsProperty(widthKey) && event.containsProperty(heightKey))
            size = QSize(event.getProperty(widthKey).toInt(), event.getProperty(heightKey).toInt());
        const int flags = event.getProperty(QLatin1String(LmBus::Key::Flags)).toInt();
        const QString type = event.getProperty(QLatin1String(LmBus::Key::Type)).toString();
        if (type == QLatin1String(LmBus::Type::Split)) {
            const QString location = event.getProperty(QLatin1String(LmBus::Key::Location)).toString();
            lmRunOnGuiThread(this, [this, content, size, flags, location] {
                // The origin is the middle of the page, so half a screen left and up is the
                // top-left corner. On a 1920 x 1080 screen the left part starts at (-960, -540);
                // with a view 1000 wide, "right" gives x = 500 - 960 = -460.
                const QSize screen = screenSize();
                int x = -(screen.width() / 2);
                const int y = -(screen.height() / 2);
                LmGraphicsView* view = m_controller->mainView();
                if (location == QLatin1String("right") && view)
                    x = view->width() / 2 - screen.width() / 2;
                addSplitPixmapItem(content, size, flags, false, QPointF(x, y));
            });
        } else {
            lmRunOnGuiThread(this, [this, content, size, flags] { addImageItem(content, size, flags, true); });
        }
    } else if (topic == QLatin1String(LmBus::Topic::MaterialAddImages)) {
        const QStringList files = event.getProperty(QLatin1String(LmBus::Key::Files)).toStringList();
        // The files go over as one list, so that addImageItems can wrap them in one undo macro.
        lmRunOnGuiThread(this, [this, files] { addImageItems(files); });
    } else if (topic == QLatin1String(LmBus::Topic::AnimationLoadDone)) {
        lmRunOnGuiThread(this, [this] { onImportComplete(); });
    } else if (topic == QLatin1String(LmBus::Topic::Controller)) {
        if (title != QLatin1String(LmBus::Title::PasteFiles))
            return;
        // The controller's paste puts the files in the value, as it does
        // a pasted text; "files" is taken too.
        QStringList files = event.getProperty(QLatin1String(LmBus::Key::Content)).toStringList();
        if (files.isEmpty())
            files = event.getProperty(QLatin1String(LmBus::Key::Files)).toStringList();
        QStringList refused;
        for (const QString& file : files) {
            // A paste takes pictures only; a video, a sound or a lesson lands in the refused list.
            // Each picture is queued by itself and is an undo step of its own.
            if (isPictureFile(file))
                lmRunOnGuiThread(this, [this, file] { parseFile(file); });
            else
                refused << QFileInfo(file).fileName();
        }
        // What a page does not take from a paste is named, never dropped silently.
        if (!refused.isEmpty()) {
            const QString names = refused.join(QStringLiteral(", "));
            lmRunOnGuiThread(this, [this, names] {
                qCWarning(lmMaterialLog) << "pasted files not taken:" << names;
                m_controller->showLmToast(tr("This file cannot be put on the board: %1").arg(names));
            });
        }
    }
    // Remote pen input ("org/vantrel/remote/receive") is not the plug-in's.
}

void LmMaterialImpl::onImportComplete()
{
    // The flag must be raised first, as setCurrentScene starts no media without it. Setting the
    // same page again then starts what was held back during the import.
    m_importComplete = true;
    setCurrentScene(m_currentScene);
}

void LmMaterialImpl::slotRcvMsg(const QString& strMsg)
{
    const LmQtROController::MsgContext message = LmQtROController::getMsgContext(strMsg);
    if (!message.isValid() || message.receiver != kStopReceiver || message.sender != kStopSender
        || message.command != kStopCommand)
        return;
    LmGraphicsView* view = m_controller->mainView();
    if (!view)
        return;
    // Runs through all pages of the view, so media on a page that is out of sight stops too.
    for (LmGraphicsScene* page : view->sceneList()) {
        const QList<QGraphicsItem*> items = page->items(Qt::DescendingOrder);
        for (QGraphicsItem* item : items) {
            if (auto* media = dynamic_cast<LmGraphicsMediaItem*>(item))
                media->stopMedia();
        }
    }
}

// ---------------------------------------------------------------- placement

QSize LmMaterialImpl::screenSize() const
{
    // A supplied function takes the place of the real screen. With no screen at all the size is
    // QSize(), which is -1 x -1; halving that gives 0, so the start position becomes (65, 65).
    if (m_screenSize)
        return m_screenSize();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

QPoint LmMaterialImpl::startPosition() const
{
    // 65 px in from the top-left corner of a page that fills the screen; on
    // a board that shows less of the page, 65 px in from what it shows.
    const QSize screen = screenSize();
    // On a 1920 x 1080 screen this is (65 - 960, 65 - 540) = (-895, -475).
    const QPoint start(65 - screen.width() / 2, 65 - screen.height() / 2);
    LmCoreGraphicsScene* page = shownPage();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (!view)
        return start;
    // The viewport in scene coordinates, so scrolling and zoom count. If it shows 800 x 600 from
    // (-400, -300), the point (-895, -475) is out of sight and the start becomes (-335, -235).
    const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (visible.contains(QPointF(start)))
        return start;
    return (visible.topLeft() + QPointF(65, 65)).toPoint();
}

QPoint LmMaterialImpl::takeNextPosition(const QSizeF& size)
{
    LmCoreGraphicsScene* page = shownPage();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (view) {
        const QRectF visible = view->mapToScene(view->viewport()->rect()).boundingRect();
        // The steps begin again when the item would not fit wholly into the visible part, so they
        // do not run off its edge. An item larger than that part never fits and gets the start
        // position each time.
        if (!visible.contains(QRectF(m_nextPosition, size)))
            m_nextPosition = startPosition();
    }
    // The caller gets the old value and the stored one moves on, so each call uses up a place. Ask
    // once per item.
    const QPoint at = m_nextPosition;
    m_nextPosition += QPoint(PositionStep, PositionStep);
    return at;
}

void LmMaterialImpl::fitToShown(LmGraphicsImageItem* item) const
{
    if (!item)
        return;
    const QSizeF room = LmInsertPlacement::shownArea(shownPage()).size() * kShownShare;
    const QSizeF size = item->size();
    // This only ever shrinks. Empty sizes are left alone, which also keeps a zero out of the
    // division below.
    if (size.isEmpty() || room.isEmpty() || (size.width() <= room.width() && size.height() <= room.height()))
        return;
    // The smaller ratio keeps the aspect and makes both sides fit: 1200 x 900 in a room of 900 x
    // 540 gives min(0.75, 0.6) = 0.6, so 720 x 540.
    const qreal k = qMin(room.width() / size.width(), room.height() / size.height());
    item->resize(size.width() * k, size.height() * k);
}

void LmMaterialImpl::addImageItem(const QString& path, const QSize& size, int flags, bool center)
{
    // The picture item's handles are the same for every sender.
    Q_UNUSED(flags)
    placePicture(path, size, center, nullptr);
}

void LmMaterialImpl::addSplitPixmapItem(const QString& path, const QSize& size, int flags, bool center,
                                        const QPointF& pos)
{
    Q_UNUSED(flags)
    placePicture(path, size, center, &pos);
}

// A null pos means that the caller has no fixed place. center wins over pos, and with neither the
// next stepping position is used. pos is read only during the call, so the address of a parameter
// will do.
void LmMaterialImpl::placePicture(const QString& path, const QSize& size, bool center, const QPointF* pos)
{
    LmCoreGraphicsScene* page = shownPage();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (!view) {
        noPageFor(path);
        return;
    }
    int w = DefaultWidth;
    int h = DefaultHeight;
    if (size != QSize(0, 0)) {
        w = size.width();
        h = size.height();
    }
    auto* item = new LmGraphicsImageItem;
    QString why;
    // Loading comes before any change to the page or the undo history, so a refused picture leaves
    // both as they were. The item is still unowned and is deleted here.
    if (item->setImage(path, w, h, &why) <= 0) {
        qCWarning(lmMaterialLog) << "picture refused:" << path << why;
        m_controller->showLmToast(why);
        delete item;
        return;
    }
    // A picture with a fixed position keeps its loaded size. The shrinking must come before the
    // placing, because both the centre and the next position are worked out from the final size.
    if (!pos)
        fitToShown(item);
    if (center) {
        // Half the size, in whole units, left of and above the origin: 301 x 200 gives (-150,
        // -100).
        const QSizeF itemSize = item->size();
        LmInsertPlacement::place(page, item,
                                 QPointF(-(int(itemSize.width()) / 2), -(int(itemSize.height()) / 2)));
    } else if (pos) {
        item->setPos(*pos);
    } else {
        LmInsertPlacement::place(page, item, takeNextPosition(item->size()));
    }
    view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, item), true);
    m_controller->setSelected();
    // The new picture is the only selection: a drag then moves it alone.
    page->clearSelection();
    item->setSelected(true);
    page->updateSelectionFrame();
}

void LmMaterialImpl::addImageItems(const QStringList& files)
{
    LmCoreGraphicsScene* page = shownPage();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (files.isEmpty())
        return;
    if (!view) {
        noPageFor(files.first());
        return;
    }
    QStringList refused;
    // The macro joins the separate commands into one undo step. It begins after the early returns,
    // and a refused file only skips its own turn, so each beginMacro meets its endMacro.
    view->beginMacro(QStringLiteral("MaterialAddImages"));
    for (const QString& path : files) {
        auto* item = new LmGraphicsImageItem;
        QString why;
        if (item->setImage(path, DefaultWidth, DefaultHeight, &why) <= 0) {
            qCWarning(lmMaterialLog) << "picture refused:" << path << why;
            // The reasons are collected and shown in one message after the loop instead of one
            // message per file.
            refused << why;
            delete item;
            continue;
        }
        fitToShown(item);
        LmInsertPlacement::place(page, item, takeNextPosition(item->size()));
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(page, nullptr, item), true);
        item->setSelected(true);
    }
    view->endMacro();
    if (!refused.isEmpty())
        m_controller->showLmToast(refused.join(QLatin1Char('\n')));
    m_controller->setSelected();
    page->updateSelectionFrame();
}

// ----------------------------------------------------------------- files

bool LmMaterialImpl::isPictureFile(const QString& file)
{
    // The suffix lists of the four kinds do not overlap, so the order of the tests in parseFile
    // makes no difference. A suffix added to two lists would change that.
    return hasSuffix(file, {"png", "jpg", "jpeg", "bmp", "svg"});
}

bool LmMaterialImpl::isVideoFile(const QString& file)
{
    return hasSuffix(file, {"avi", "mpg", "mpeg", "wmv", "rmvb", "flv", "mov", "mp4", "3gp", "mkv", "rm"});
}

bool LmMaterialImpl::isAudioFile(const QString& file)
{
    return hasSuffix(file, {"mp3", "wav", "wma", "ogg", "aac"});
}

bool LmMaterialImpl::isLessonFile(const QString& file)
{
    return hasSuffix(file, {"lmba"});
}

void LmMaterialImpl::parseFile(const QString& strFile)
{
    if (strFile.isEmpty())
        return;
    // Checked once for every kind of file. addVideo relies on it: it starts loading without a
    // check of its own and looks for the page only when the video is ready.
    if (!shownPage()) {
        noPageFor(strFile);
        return;
    }
    if (isPictureFile(strFile)) {
        // No size and no centring: the picture starts from the default size and takes the next
        // stepping position.
        addImageItem(strFile, QSize(0, 0), 0, false);
    } else if (isVideoFile(strFile)) {
        addVideo(strFile);
    } else if (isLessonFile(strFile)) {
        openLesson(strFile);
    } else if (isAudioFile(strFile)) {
        addAudio(strFile);
    } else {
        handOnFile(strFile);
    }
}

// Converts a video and answers the path of the result. That path arrives by signal while the
// dialog is up; if none arrives the answer is empty, and addVideo goes on with the original file.
QString LmMaterialImpl::optimise(const QString& file)
{
    if (m_optimiser)
        return m_optimiser(file);
    // The prepare window is the parent where there is one, otherwise the window of the running
    // scenario.
    QWidget* parent = m_controller->prepareMainWidget();
    if (!parent)
        parent = m_controller->scenarioWindow();
    LmProgressDialog dialog(parent);
    QString optimised;
    // Connected before the conversion starts, so that an early signal is not missed. Should
    // several paths arrive, the last one counts.
    connect(&dialog, &LmProgressDialog::SigTransFile, this, [&optimised](const QString& path) { optimised = path; });
    dialog.startTransFile(file);
    dialog.showDialog();
    LmDialogHelper::execDialog(&dialog);
    if (dialog.isDialogShown())
        dialog.closeDialog();
    return optimised;
}

void LmMaterialImpl::addVideo(const QString& file)
{
    // A file that does not exist counts as 0 bytes, so no conversion is offered for it.
    const qint64 bytes = QFileInfo(file).size();
    if (bytes > OfferOptimiseBytes) {
        // Up to the first limit the file is used as it is, between the limits the user decides,
        // and above the second it is converted without a question.
        bool optimiseIt = bytes > AlwaysOptimiseBytes;
        if (!optimiseIt) {
            optimiseIt = LmMessageDialog::information(
                             nullptr,
                             tr("The file size is too large which may affect the smoothness of the application. "
                                "Should you optimize it?"),
                             true, true)
                         == 1;
        }
        if (optimiseIt)
            m_transcodedFile = optimise(file);
    }

    QWidget* host = m_controller->prepareMainWidget();
    if (!host)
        host = m_controller->scenarioWindow();
    // A guarded pointer, since the loading display may vanish with its host window before the
    // video is ready; finish tests it for that reason.
    QPointer<LmLoading> loading = new LmLoading(host);
    loading->showLoading();
    auto* item = new LmGraphicsVideoItem;
    // The lambdas need a copy of their own, because the member is cleared as soon as one of them
    // runs.
    const QString optimised = m_transcodedFile;
    item->setMediaFile(optimised.isEmpty() ? file : optimised);

    // The first loaded() places the item; none within the limit gives it up.
    auto* limit = new QTimer(item);
    // The timer is a child of the item, so it cannot fire for an item that has already been
    // deleted.
    limit->setSingleShot(true);
    auto finish = [loading] {
        if (loading) {
            loading->hideLoading();
            loading->deleteLater();
        }
    };
    // The slot has to cut its own connection, which is known only after connect has returned. The
    // shared holder lets both lambdas reach it later.
    auto placed = std::make_shared<QMetaObject::Connection>();
    *placed = connect(item, &LmGraphicsVideoItem::loaded, this, [this, item, limit, finish, placed, optimised] {
        // Both ways back in are closed first: another loaded() would place the item a second time,
        // and the timer would delete an item that is already on the page.
        disconnect(*placed);
        limit->stop();
        m_transcodedFile.clear();
        // The optimised copy is in the lesson's resources now.
        if (!optimised.isEmpty())
            QFile::remove(optimised);
        finish();
        // The page is looked up now and not when loading began, because the user may have changed
        // pages in the meantime. The video goes on the page shown at this moment.
        LmCoreGraphicsScene* page = shownPage();
        LmGraphicsView* view = page ? page->getView() : nullptr;
        if (!view) {
            // The item is still sending its signal, so it is deleted later and its file name can
            // still be read on the next line.
            item->deleteLater();
            emit sigVideoGivenUp(item->fileName());
            return;
        }
        LmInsertPlacement::place(page, item, takeNextPosition(item->size()));
        view->pushUndoCommand(new LmMediaItemUndoCommand(page, nullptr, item), true);
        item->setSelected(true);
        page->updateSelectionFrame();
        emit sigVideoPlaced(item);
    });
    connect(limit, &QTimer::timeout, this, [this, item, finish, placed, optimised, file] {
        // The item lives on until the event loop deletes it; without this, a late loaded() could
        // still place it.
        disconnect(*placed);
        m_transcodedFile.clear();
        if (!optimised.isEmpty())
            QFile::remove(optimised);
        finish();
        qCWarning(lmMaterialLog) << "video gave no picture in time:" << file;
        m_controller->showLmToast(tr("The video cannot be shown: %1").arg(QFileInfo(file).fileName()));
        // A direct delete would destroy the timer, which is the item's child, in the middle of its
        // own timeout signal.
        item->deleteLater();
        emit sigVideoGivenUp(file);
    });
    // Started once both connections are in place. The method then returns, and the video is placed
    // or given up later, with sigVideoPlaced or sigVideoGivenUp telling which.
    limit->start(m_loadTimeLimit);
    m_controller->setSelected();
}

void LmMaterialImpl::addAudio(const QString& file)
{
    LmCoreGraphicsScene* page = shownPage();
    LmGraphicsView* view = page ? page->getView() : nullptr;
    if (!view) {
        noPageFor(file);
        return;
    }
    auto* item = new LmGraphicsAudioItem;
    // A sound does not wait for a signal as a video does: it is placed by the size it has from the
    // start, before its file is set, and pushed in the same call.
    LmInsertPlacement::place(page, item, takeNextPosition(item->size()));
    item->setMediaFile(file);
    view->pushUndoCommand(new LmMediaItemUndoCommand(page, nullptr, item), true);
    m_controller->setSelected();
    item->setSelected(true);
    page->updateSelectionFrame();
}

void LmMaterialImpl::openLesson(const QString& file)
{
    // Outside the classing scenario the lesson is not loaded into this window. The same program is
    // started once more, with the file as its argument.
    if (m_controller->getScenarioType() != LmScenarioClassing) {
        // Open in another process already: nothing to do here.
        if (!m_controller->getSettingsValue(QStringLiteral("OpenedLocalDocList"), file, QVariant(QString()))
                 .toString()
                 .isEmpty())
            return;
        const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + qAppName();
        const bool started = m_detachedStarter ? m_detachedStarter(program, {file})
                                               : QProcess::startDetached(program, {file});
        if (!started)
            qCWarning(lmMaterialLog) << "the board could not be started for" << file;
        return;
    }
    // A refused version ends the opening here, before the controller is asked to open anything.
    if (!m_controller->checkDocVersion(file, true))
        return;
    // The controller asks before unsaved changes are dropped, opens the
    // lesson through the import service and tells the plug-ins.
    m_controller->openDocument(file);
}

void LmMaterialImpl::handOnFile(const QString& file)
{
    // Only post when a handler hears the topic: otherwise the file would
    // vanish without a word.
    bool heard = false;
    if (m_context) {
        const QString topic = QLatin1String(LmBus::Topic::DocumentAddDoc);
        for (const ctkServiceReference& ref : m_context->getServiceReferences<ctkEventHandler>()) {
            for (const QString& filter : ref.getProperty(ctkEventConstants::EVENT_TOPIC).toStringList()) {
                if (filter == topic || filter == QLatin1String("*")
                    || (filter.endsWith(QLatin1String("/*")) && topic.startsWith(filter.chopped(1))))
                    heard = true;
            }
        }
    }
    if (heard) {
        ctkDictionary properties;
        properties.insert(QLatin1String(LmBus::Key::Files), QStringList(file));
        // A post that fails falls through to the same message the user gets when no handler
        // listens.
        if (lmPostEvent(m_context, LmBus::Topic::DocumentAddDoc, properties))
            return;
    }
    qCWarning(lmMaterialLog) << "no plug-in takes the file:" << file;
    m_controller->showLmToast(tr("This file cannot be put on the board: %1").arg(QFileInfo(file).fileName()));
}

bool LmMaterialImpl::animationPluginInstalled() const
{
    // Without a plug-in context the answer is no, so a lesson counts as ready as soon as it has
    // been opened.
    if (!m_context)
        return false;
    for (const QSharedPointer<ctkPlugin>& plugin : m_context->getPlugins()) {
        // Being installed is enough; whether the plug-in is running is not looked at.
        if (plugin && plugin->getSymbolicName() == QLatin1String(kAnimationPlugin))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- dialogs

void LmMaterialImpl::chooseAndParse(const QString& filter, int mode)
{
    QWidget* parent = m_controller->prepareMainWidget();
    if (!parent)
        parent = m_controller->scenarioWindow();
    const QString path = LmMaterialFileDialog::getOpenFileName(parent, tr("Open File"), filter, mode);
    // A cancelled dialog gives an empty path and ends here without a message.
    if (!path.isEmpty())
        parseFile(path);
}

void LmMaterialImpl::addMaterial()
{
    chooseAndParse(LmMaterialFileDialog::filter(materialFileFilter), 1);
}

void LmMaterialImpl::openFile()
{
    // The chosen file goes through parseFile just as with addMaterial, so its suffix decides what
    // happens and not the menu entry.
    chooseAndParse(LmMaterialFileDialog::filter(lessonFileFilter), 0);
}

// ---------------------------------------------------------------- accessors

void LmMaterialImpl::setOptimiser(Optimiser optimiser)
{
    // An empty function brings the progress dialog back, as optimise tests it before the call.
    m_optimiser = std::move(optimiser);
}

void LmMaterialImpl::setDetachedStarter(DetachedStarter starter)
{
    // It gets the program's path and the arguments, and a false answer is logged as a failed
    // start. An empty function brings QProcess back.
    m_detachedStarter = std::move(starter);
}

void LmMaterialImpl::setScreenSize(ScreenSize screenSize)
{
    m_screenSize = std::move(screenSize);
    // The old start was worked out from the former screen size. This also drops the steps taken so
    // far, so the next item begins at the start again.
    m_nextPosition = startPosition();
}

void LmMaterialImpl::setLoadTimeLimit(int ms)
{
    // Zero or less restores the default of 2 * 30000 + 15000 = 75000 ms. The value is read when a
    // video is added, so a timer already running keeps its old limit.
    m_loadTimeLimit = ms > 0 ? ms : kDefaultLoadTimeLimitMs;
}

// Reading does not use the position up, and takeNextPosition may still replace it when the item
// does not fit.
QPoint LmMaterialImpl::nextPosition() const
{
    return m_nextPosition;
}

// Answers the page on show, which can differ from the one last given to setCurrentScene.
LmCoreGraphicsScene* LmMaterialImpl::currentScene() const
{
    return shownPage();
}

LmCoreGraphicsScene* LmMaterialImpl::shownPage() const
{
    // The page the board shows now, as the board says; the page last made
    // current when the board has none of this plug-in's pages.
    if (LmGraphicsView* view = m_controller->mainView()) {
        LmCoreGraphicsScene* shown = view->lmScene();
        // The map test keeps out a scene that was never added here or has been removed. The
        // fallback below may be null, so callers test the result.
        if (shown && m_cores.contains(shown))
            return shown;
    }
    return m_currentScene;
}

void LmMaterialImpl::noPageFor(const QString& file)
{
    qCWarning(lmMaterialLog) << "no page to put a material on:" << file;
    m_controller->showLmToast(tr("There is no page to put %1 on.").arg(QFileInfo(file).fileName()));
}

LmMaterialCore* LmMaterialImpl::coreOf(LmCoreGraphicsScene* scene) const
{
    // Null for a page that was not added or has been removed.
    return m_cores.value(scene);
}

bool LmMaterialImpl::isImportComplete() const
{
    return m_importComplete;
}

LmAudioAndVideoPropertyUI* LmMaterialImpl::audioVideoPage() const
{
    // Both property pages are made by buildUI in the prepare scenario, and only when there is a
    // main view.
    return m_audioVideoPage;
}

LmPicturePropertyUI* LmMaterialImpl::picturePage() const
{
    return m_picturePage;
}

QAction* LmMaterialImpl::materialAction() const
{
    // Made by buildUI in the prepare scenario only.
    return m_materialAction;
}

LmToolAction* LmMaterialImpl::materialButton() const
{
    // Like the open and close actions, made by buildUI for the main window and not in the prepare
    // scenario.
    return m_materialButton;
}

QAction* LmMaterialImpl::openAction() const {
    return m_openAction;
}

QAction* LmMaterialImpl::closeAction() const {
    return m_closeAction;
}
