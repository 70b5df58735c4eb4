/*
 * Shows the activities a teacher has stored on the activity service and lets one be downloaded,
 * deleted or applied. The page asks LmActivityHttp for the list, receives it through a queued
 * signal and builds one entry widget per record; loadActivities has to be called to start this, as
 * the constructor requests nothing. Entries run their own downloads and deletions and report back
 * by signal, after which the page refreshes Apply or removes the entry. The button group shared by
 * page and entries tells which one is chosen, and a folder in the local store is what marks an
 * entry as downloaded.
 */
#include "LmActivityMyWidget.h"
#include "LmPluginKit.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmLessonNames.h"
#include "LmActivityHttp.h"
#include "LmActivityMainUi.h"

#include "AskDlg.h"
#include "LmLoadingTipItem.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"

#include <QButtonGroup>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Message boxes hang on the main widget and not on an entry, because an entry can be deleted while
// its request is still running.
QWidget* messageParent()
{
    return LmMainController::getInstance()->prepareMainWidget();
}

// These are the only kinds that may become a folder name in the local store, compared with case. A
// record of another kind, even "textmatch", gets an empty local folder and so can be neither
// downloaded nor applied.
const QStringList& kindNames()
{
    static const QStringList names{QStringLiteral("Classify"), QStringLiteral("GapFilling"),
                                   QStringLiteral("TextMatch")};
    return names;
}
} // namespace

// ---------------------------------------------------------------- one entry

LmActivityMyButtonItem::LmActivityMyButtonItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmActivityMyButtonItem"));
    m_item = new LmActivityButtonItem(this);
    // The extra 8 pixels make room for the delete button: it sits at y = 0 while the item starts
    // at y = 8, so the 18 pixel high button overlaps the item by 10.
    setFixedSize(m_item->width(), m_item->height() + 8);
    m_item->move(0, 8);

    QPushButton* button = m_item->button();
    // The overlay is a child of this widget and not of m_item, so the button's position has to be
    // shifted by the item's. A button at (5, 5) in the item gives (5, 13) here, provided m_item
    // has already been moved.
    const QPoint buttonPos = m_item->pos() + button->pos();
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("QStackedWidget>QWidget{background:rgba(0,0,0,110);}"));
    m_downPage = new QWidget(m_stack);
    m_downPage->setObjectName(QStringLiteral("downPage"));
    m_downPage->setAttribute(Qt::WA_StyledBackground);
    auto* downLayout = new QHBoxLayout(m_downPage);
    m_down = new QPushButton(m_downPage);
    m_down->setObjectName(QStringLiteral("downButton"));
    m_down->setFixedSize(34, 34);
    m_down->setCursor(Qt::OpenHandCursor);
    m_down->setIcon(QIcon(QStringLiteral(":/resources/imgs/icon_down.svg")));
    m_down->setIconSize(QSize(34, 34));
    lmTranslateText(m_down, "LmActivityMyButtonItem", QT_TRANSLATE_NOOP("LmActivityMyButtonItem", "Download"), &QWidget::setToolTip);
    m_down->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    downLayout->addWidget(m_down, 0, Qt::AlignCenter);
    m_loadingPage = new QWidget(m_stack);
    m_loadingPage->setObjectName(QStringLiteral("loadingPage"));
    m_loadingPage->setAttribute(Qt::WA_StyledBackground);
    auto* loadingLayout = new QHBoxLayout(m_loadingPage);
    m_progress = new QProgressBar(m_loadingPage);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setFixedSize(50, 8);
    // A minimum and maximum of 0 turn the bar into a busy indicator; the download callback reports
    // only the end, not the progress.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    loadingLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    m_stack->addWidget(m_downPage);
    m_stack->addWidget(m_loadingPage);
    m_stack->setGeometry(QRect(buttonPos, button->size()));
    m_stack->hide();
    m_stack->raise();

    m_mask = new QPushButton(this);
    m_mask->setObjectName(QStringLiteral("maskButton"));
    m_mask->setGeometry(QRect(buttonPos, button->size()));
    m_mask->hide();

    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setFixedSize(18, 18);
    m_delete->setCursor(Qt::OpenHandCursor);
    m_delete->setIcon(QIcon(QStringLiteral(":/resources/imgs/icon_my_delete.svg")));
    m_delete->setIconSize(QSize(18, 18));
    lmTranslateText(m_delete, "LmActivityMyButtonItem", QT_TRANSLATE_NOOP("LmActivityMyButtonItem", "Delete"), &QWidget::setToolTip);
    m_delete->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_delete->move(width() - m_delete->width(), 0);
    m_delete->hide();
    m_delete->raise();
    m_item->lower();

    connect(m_down, &QPushButton::clicked, this, &LmActivityMyButtonItem::on_downButton_clicked);
    connect(m_delete, &QPushButton::clicked, this, &LmActivityMyButtonItem::on_deleteButton_clicked);
    // event() relies on both attributes to receive the touch and hover events that show and hide
    // the overlay.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_Hover);
}

// Takes the button out of the shared group so that it can no longer be the checked one. The group
// is held as a plain pointer and therefore has to outlive the entry.
LmActivityMyButtonItem::~LmActivityMyButtonItem()
{
    if (m_group)
        m_group->removeButton(m_item->button());
}

QString LmActivityMyButtonItem::cacheFolder()
{
    return LmActivitiesHelper::dataRoot() + QStringLiteral("/cache");
}

// Hashing turns an address of any length, slashes included, into 64 hexadecimal digits that are
// valid in a file name. The same address gives the same name each time, which lets a thumbnail be
// found again on a later load.
QString LmActivityMyButtonItem::cacheName(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// Derives the paths and the downloaded state from one record, then sets the picture, from the
// cache if possible. Kind "TextMatch" with id "42" gives the folder TextMatch/42 under the data
// root. Until this has been called the folder is empty and a download click is ignored.
void LmActivityMyButtonItem::setActivityInfo(const QVariantMap& record)
{
    m_record = record;
    const QString kind = record.value(QStringLiteral("activeType")).toString();
    const QString id = record.value(QStringLiteral("classRoomActiveId")).toString();
    m_localFolder.clear();
    // Both parts come from the record and form a path that is later unpacked into and deleted
    // recursively, so the kind must be a known one and the id must pass lmIsPlainName. Otherwise
    // the folder stays empty, which the other methods take as "no local copy possible".
    if (kindNames().contains(kind) && lmIsPlainName(id))
        m_localFolder = LmActivitiesHelper::dataRoot() + QLatin1Char('/') + kind + QLatin1Char('/') + id;
    else
        qCWarning(lmActivitiesLog) << "My activities: a record names no activity folder";
    QDir().mkpath(cacheFolder());
    // The existing folder is the whole record of a download; no list of ids is kept, so a folder
    // from an earlier session counts too.
    m_downloaded = !m_localFolder.isEmpty() && QFileInfo(m_localFolder).isDir();
    m_fileUrl = record.value(QStringLiteral("fileUrl")).toString();
    m_archive = cacheFolder() + QLatin1Char('/') + cacheName(m_fileUrl) + QStringLiteral(".zip");
    m_item->setId(id);
    m_item->setType(kind);

    const QString picture = record.value(QStringLiteral("activePic")).toString();
    m_thumbnail = cacheFolder() + QLatin1Char('/') + cacheName(picture) + QStringLiteral(".png");
    const QString caption = record.value(QStringLiteral("activityName")).toString();
    // A cached picture is used without a request, so one that changes under the same address is
    // not fetched again.
    if (QFileInfo(m_thumbnail).isFile()) {
        m_item->setItemInfo(m_thumbnail, caption, QString());
        return;
    }
    // The reply may arrive after a reload has deleted the entry, so the callback checks a guarded
    // pointer before touching the item.
    QPointer<LmActivityMyButtonItem> self(this);
    const QString thumbnail = m_thumbnail;
    LmActivityHttp::getInstance()->downloadFile(picture, thumbnail,
                                                [self, thumbnail, caption](bool ok, const QString&) {
                                                    if (self && ok)
                                                        self->m_item->setItemInfo(thumbnail, caption, QString());
                                                });
}

QVariantMap LmActivityMyButtonItem::activityInfo() const { return m_record; }
bool LmActivityMyButtonItem::isDownloaded() const { return m_downloaded; }
bool LmActivityMyButtonItem::isDownloading() const { return m_downloading; }
QString LmActivityMyButtonItem::localFolder() const { return m_localFolder; }
QString LmActivityMyButtonItem::thumbnailPath() const { return m_thumbnail; }
QString LmActivityMyButtonItem::archivePath() const { return m_archive; }
LmActivityButtonItem* LmActivityMyButtonItem::buttonItem() const { return m_item; }
QStackedWidget* LmActivityMyButtonItem::overlay() const { return m_stack; }
QPushButton* LmActivityMyButtonItem::deleteButton() const { return m_delete; }
bool LmActivityMyButtonItem::isEditMode() const { return m_editMode; }

void LmActivityMyButtonItem::setButtonGroup(QButtonGroup* group)
{
    m_group = group;
    m_item->addToButtonGroup(group);
}

void LmActivityMyButtonItem::setEditMode(bool on)
{
    m_editMode = on;
    m_delete->setVisible(on);
    m_delete->raise();
}

// Drives the download overlay from hover and touch, and passes each event on to QWidget
// afterwards. During a download the overlay is left alone, so the busy bar stays visible when the
// pointer leaves.
bool LmActivityMyButtonItem::event(QEvent* event)
{
    if (!m_downloading) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::TouchBegin:
            if (!m_downloaded && !m_localFolder.isEmpty()) {
                m_stack->setCurrentWidget(m_downPage);
                m_stack->show();
                m_stack->raise();
                // The overlay was just raised and could otherwise cover part of the delete button
                // in edit mode.
                m_delete->raise();
            }
            break;
        case QEvent::HoverLeave:
            m_stack->hide();
            break;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

// Downloads the archive into the cache, unpacks it into the local folder and announces success
// with sigDownloaded. m_downloading blocks a second start until the callback has run, as two runs
// would write the same archive file.
void LmActivityMyButtonItem::on_downButton_clicked()
{
    if (m_downloading || m_localFolder.isEmpty())
        return;
    m_downloading = true;
    m_stack->setCurrentWidget(m_loadingPage);
    m_stack->show();
    QPointer<LmActivityMyButtonItem> self(this);
    // Copied into the callback so that unpacking and cleaning up still work when the entry is gone
    // by then; only the widget updates need self.
    const QString archive = m_archive;
    const QString folder = m_localFolder;
    LmActivityHttp::getInstance()->downloadFile(m_fileUrl, archive, [self, archive, folder](bool ok, const QString&) {
        bool done = false;
        if (ok) {
            // The zip service unpacks beside the folder and moves the result
            // in only when complete; an archive with escaping entries is
            // refused whole.
            done = LmActivitiesHelper::instance()->extractZip(archive, folder);
            if (!done)
                qCWarning(lmActivitiesLog) << "My activities: the download cannot be unpacked";
        }
        // The archive is just a transfer file, so it goes after success and failure alike.
        QFile::remove(archive);
        if (!self)
            return;
        self->m_downloading = false;
        if (done) {
            // Set before the signal, because the page's updateApply runs inside the emit and reads
            // isDownloaded.
            self->m_downloaded = true;
            self->m_stack->hide();
            emit self->sigDownloaded();
            return;
        }
        // The overlay stays up with the download button, which offers another try.
        self->m_stack->setCurrentWidget(self->m_downPage);
        AskDlg::information(messageParent(), tr("fail to down"), tr("Ok"));
    });
}

// Asks first, then deletes on the service, and removes the local copy only after the service has
// reported success. The widget does not delete itself: it emits sigDeleteItem and leaves its
// removal to the page.
void LmActivityMyButtonItem::on_deleteButton_clicked()
{
    const QString name = m_record.value(QStringLiteral("activityName")).toString();
    // The answer is compared with 1, the position of Ok when Cancel is 0, so any other result
    // keeps the activity.
    if (AskDlg::information(messageParent(), tr("Confirm Delete\"%1\"?").arg(name), tr("Cancel"), tr("Ok")) != 1)
        return;
    QPointer<LmActivityMyButtonItem> self(this);
    LmActivityHttp::getInstance()->deleteActivity(
        m_record.value(QStringLiteral("id")).toString(), [self](bool ok, const QString&) {
            if (!self)
                return;
            if (!ok) {
                AskDlg::information(messageParent(), tr("fail to delete"), tr("Ok"));
                return;
            }
            // An empty path must not reach QDir, which takes it as the current directory;
            // removeRecursively would then wipe that.
            if (!self->m_localFolder.isEmpty())
                QDir(self->m_localFolder).removeRecursively();
            emit self->sigDeleteItem();
        });
}

// ---------------------------------------------------------------- the page

LmActivityMyWidget::LmActivityMyWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmActivityMyWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two stacks are nested: this outer one switches between content and loading page, m_listStack
    // between the list and the empty notice.
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    layout->addWidget(m_stack);

    m_myPage = new QWidget(m_stack);
    m_myPage->setObjectName(QStringLiteral("myPage"));
    auto* myLayout = new QVBoxLayout(m_myPage);
    myLayout->setSpacing(0);
    myLayout->setContentsMargins(0, 0, 0, 0);
    m_listStack = new QStackedWidget(m_myPage);
    m_listStack->setObjectName(QStringLiteral("stackedWidget_2"));
    m_listPage = new QWidget(m_listStack);
    m_listPage->setObjectName(QStringLiteral("listPage"));
    auto* listLayout = new QVBoxLayout(m_listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_listPage);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea,#scrollAreaWidgetContents{background:#FFFFFF;}"));
    m_contents = new QWidget(m_scroll);
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto* contentsLayout = new QVBoxLayout(m_contents);
    contentsLayout->setContentsMargins(0, 10, 0, 0);
    m_groupWidget = new LmActivityGroupItem(m_contents);
    m_groupWidget->setObjectName(QStringLiteral("groupWidget"));
    contentsLayout->addWidget(m_groupWidget);
    contentsLayout->addStretch(1);
    m_scroll->setWidget(m_contents);
    listLayout->addWidget(m_scroll);
    m_noPage = new QWidget(m_listStack);
    m_noPage->setObjectName(QStringLiteral("noPage"));
    auto* noLayout = new QVBoxLayout(m_noPage);
    noLayout->addStretch(1);
    auto* noPicture = new QLabel(m_noPage);
    noPicture->setObjectName(QStringLiteral("label_4"));
    noPicture->setFixedSize(132, 87);
    noPicture->setPixmap(QIcon(QStringLiteral(":/resources/imgs/icon_no.svg")).pixmap(QSize(132, 87)));
    auto* noText = lmTranslated(new QLabel(m_noPage), "LmActivityMyWidget", QT_TRANSLATE_NOOP("LmActivityMyWidget", "Nothing here yet"));
    noText->setObjectName(QStringLiteral("label_3"));
    noText->setStyleSheet(QStringLiteral("color:#999999;font-size:16px;"));
    noLayout->addWidget(noPicture, 0, Qt::AlignHCenter);
    noLayout->addWidget(noText, 0, Qt::AlignHCenter);
    noLayout->addStretch(1);
    m_listStack->addWidget(m_listPage);
    m_listStack->addWidget(m_noPage);
    myLayout->addWidget(m_listStack, 1);

    auto* bottom = new QWidget(m_myPage);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(72);
    // The radius of 19 is half the 38 pixel button height, which gives round ends; change both
    // together.
    bottom->setStyleSheet(QStringLiteral(
        "#bottomWidget{border-top:1px solid #CCCCCC;}"
        "QPushButton{border:1px solid #DE6F6F;border-radius:19px;color:#DE6F6F;background:#FFFFFF;font-size:16px;}"
        "QPushButton:hover,QPushButton:pressed,QPushButton:checked{background:#DE6F6F;color:#FFFFFF;}"
        "QPushButton:disabled{border:1px solid #E5E5E5;color:#BBBBBB;background:#FFFFFF;}"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addStretch(1);
    m_edit = new QPushButton(bottom);
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_edit->setCheckable(true);
    m_edit->setFixedSize(114, 38);
    m_edit->setCursor(Qt::OpenHandCursor);
    m_ok = lmTranslated(new QPushButton(bottom), "LmActivityMyWidget", QT_TRANSLATE_NOOP("LmActivityMyWidget", "Apply"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setFixedSize(114, 38);
    m_ok->setCursor(Qt::OpenHandCursor);
    bottomLayout->addWidget(m_edit);
    bottomLayout->addSpacing(20);
    bottomLayout->addWidget(m_ok);
    bottomLayout->addSpacing(30);
    myLayout->addWidget(bottom);

    m_loadingPage = new QWidget(m_stack);
    m_loadingPage->setObjectName(QStringLiteral("loadingPage"));
    auto* loadingLayout = new QVBoxLayout(m_loadingPage);
    auto* back = new QWidget(m_loadingPage);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setFixedSize(200, 200);
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#backWidget{background:rgba(0,0,0,120);border-radius:12px;}"));
    auto* backLayout = new QVBoxLayout(back);
    m_loading = new LmLoadingTipItem(back);
    m_loading->setObjectName(QStringLiteral("loadingWidget"));
    m_loading->setFixedSize(100, 100);
    m_loading->setWindowFlags(m_loading->windowFlags() | Qt::FramelessWindowHint);
    m_loading->setWindowModality(Qt::NonModal);
    backLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    loadingLayout->addWidget(back, 0, Qt::AlignCenter);
    m_stack->addWidget(m_myPage);
    m_stack->addWidget(m_loadingPage);

    m_group = new QButtonGroup(this);
    m_groupWidget->setButtonGroup(m_group);
    m_groupWidget->setTitleVisible(false);
    m_ok->setEnabled(false);
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool) { updateApply(); });
    connect(m_edit, &QPushButton::clicked, this, &LmActivityMyWidget::on_editButton_clicked);
    connect(m_ok, &QPushButton::clicked, this, &LmActivityMyWidget::on_okButton_clicked);
    // Queued, so the list is rebuilt, and a message possibly opened, from the event loop and not
    // inside the service's emit. The signal belongs to a shared object, so a list requested
    // elsewhere arrives here as well.
    connect(LmActivityHttp::getInstance(), &LmActivityHttp::sigActivityList, this, &LmActivityMyWidget::onActivityList,
            Qt::QueuedConnection);
    updatePage();
}

LmActivityMyWidget::~LmActivityMyWidget() = default;

QList<LmActivityMyButtonItem*> LmActivityMyWidget::entries() const { return m_entries; }
QButtonGroup* LmActivityMyWidget::buttonGroup() const { return m_group; }

QString LmActivityMyWidget::currentPageName() const
{
    if (m_stack->currentWidget() == m_loadingPage)
        return m_loadingPage->objectName();
    return m_listStack->currentWidget()->objectName();
}

// Empties the page and starts a new request; the answer comes later through onActivityList. The
// old entries go first, so none of them can be applied while loading.
void LmActivityMyWidget::loadActivities()
{
    m_ok->setEnabled(false);
    // setChecked does not emit clicked, so on_editButton_clicked does not run; updatePage puts the
    // button's text right when the answer arrives.
    m_edit->setChecked(false);
    m_groupWidget->clearItems();
    m_entries.clear();
    m_stack->setCurrentWidget(m_loadingPage);
    m_loading->start();
    LmActivityHttp::getInstance()->getActivityList(nullptr);
}

// Leaves the loading page before looking at the result, so a failed request cannot leave the page
// stuck there.
void LmActivityMyWidget::onActivityList(bool result, const QString& error, const QVariantList& list)
{
    qCInfo(lmActivitiesLog) << "My activities: list" << result << error << list.size();
    m_loading->stop();
    m_stack->setCurrentWidget(m_myPage);
    if (!result) {
        updatePage();
        AskDlg::information(messageParent(), tr("Failed to get my class activities"), tr("Ok"));
        return;
    }
    // A list replaces the one shown: results of several loads never pile up.
    m_groupWidget->clearItems();
    m_entries.clear();
    if (!list.isEmpty())
        m_listStack->setCurrentWidget(m_listPage);
    // Walking backwards puts the last record first: three records are added in the order 2, 1, 0.
    // An empty list starts at -1 and adds nothing.
    for (int i = list.size() - 1; i >= 0; --i) {
        auto* entry = new LmActivityMyButtonItem;
        entry->setActivityInfo(list.at(i).toMap());
        entry->setButtonGroup(m_group);
        m_entries << entry;
        // Queued because removeEntry deletes the entry; a direct call would destroy it while it is
        // still emitting this signal.
        connect(entry, &LmActivityMyButtonItem::sigDeleteItem, this, [this, entry] { removeEntry(entry); },
                Qt::QueuedConnection);
        // When the entry already chosen finishes its download no toggle follows, so this signal is
        // what enables Apply.
        connect(entry, &LmActivityMyButtonItem::sigDownloaded, this, &LmActivityMyWidget::updateApply);
        m_groupWidget->addWidget(entry);
    }
    updatePage();
}

// A queued call can arrive after a reload has dropped the entry. The check compares addresses
// without dereferencing them, so a stale pointer ends here.
void LmActivityMyWidget::removeEntry(LmActivityMyButtonItem* entry)
{
    if (!m_entries.contains(entry))
        return;
    m_groupWidget->removeWidget(entry);
    m_entries.removeAll(entry);
    delete entry;
    updatePage();
}

// Brings the visible page and both buttons in line with the number of items, so it has to follow
// each change to the list. Deleting the last entry also ends edit mode here.
void LmActivityMyWidget::updatePage()
{
    if (m_groupWidget->itemCount() > 0) {
        m_listStack->setCurrentWidget(m_listPage);
        m_edit->setEnabled(true);
    } else {
        m_listStack->setCurrentWidget(m_noPage);
        m_edit->setEnabled(false);
        m_ok->setEnabled(false);
        m_edit->setChecked(false);
    }
    lmOnLanguageChange(m_edit, [this] { updateEditText(); });
    updateApply();
}

// The text depends on the check state, which setChecked alone does not carry over, so this has to
// run after each change of state.
void LmActivityMyWidget::updateEditText()
{
    m_edit->setText(m_edit->isChecked() ? tr("Cancel Edit") : tr("Edit"));
}

// The group knows only buttons, so the entry is found by comparing each one's button with the
// checked one. The result is null when nothing is checked or the button belongs to no listed
// entry.
LmActivityMyButtonItem* LmActivityMyWidget::checkedEntry() const
{
    QAbstractButton* checked = m_group->checkedButton();
    if (!checked)
        return nullptr;
    for (LmActivityMyButtonItem* entry : m_entries) {
        if (entry->buttonItem()->button() == checked)
            return entry;
    }
    return nullptr;
}

void LmActivityMyWidget::updateApply()
{
    // Apply opens the local copy: only a downloaded activity can be applied.
    LmActivityMyButtonItem* entry = checkedEntry();
    m_ok->setEnabled(entry && entry->isDownloaded());
}

// A checkable button has already toggled when clicked arrives, so isChecked gives the new state.
void LmActivityMyWidget::on_editButton_clicked()
{
    updateEditText();
    for (LmActivityMyButtonItem* entry : qAsConst(m_entries))
        entry->setEditMode(m_edit->isChecked());
}

// Repeats the test of updateApply, because a public slot can also be called while the button is
// disabled. The receiver gets only type and id, not a path.
void LmActivityMyWidget::on_okButton_clicked()
{
    LmActivityMyButtonItem* entry = checkedEntry();
    if (!entry || !entry->isDownloaded())
        return;
    auto* button = entry->buttonItem()->button();
    emit sigSelected(button->property("type").toString(), button->property("id").toString());
}
