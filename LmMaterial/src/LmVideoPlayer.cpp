/*
 * Shows a video's cover, lets the user start, pause and seek it, and follows the player's state in
 * its buttons. setMedia asks the player for a cover, onCaptureFrame applies the answer, and from
 * then on togglePlay sends commands while onStateChanged brings the controls in line with what the
 * player reports. Frames are pulled from the player when the render widget paints. The flag
 * m_mediaSet and the cover path together tell whether a capture is pending, so they must be
 * changed with care. Without a player the widget still builds, and its commands do nothing.
 */
#include "LmVideoPlayer.h"

#include "lmplayer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QSpacerItem>
#include <QCache>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The size the player library answers when a capture fails.
const QSize kFallbackSize(1136, 640);
constexpr int kToolHeight = 42;
constexpr int kBigPlaySide = 60;
// After a stop, the cover comes back once the last frame has been painted.
constexpr int kCoverDelayMs = 100;

// Accepts a relative error below 1 %, so 1920 x 1088 (1.765) still counts as 16:9 (1.778). The
// height must not be zero.
bool hasRatio(const QSize& s, int w, int h)
{
    return std::abs(double(s.width()) / s.height() - double(w) / h) < 0.01 * double(w) / h;
}

} // namespace

LmVideoPlayer::LmVideoPlayer(QWidget* parent) : LmMediaPlayerBase(parent)
{
    // Comes first because everything below uses the sliders, tool bar and layout it creates.
    buildForm();
    m_bigPlay = new QPushButton(this);
    m_bigPlay->setObjectName(QStringLiteral("bigPlayButton"));
    m_bigPlay->setFixedSize(kBigPlaySide, kBigPlaySide);
    m_bigPlay->setCursor(Qt::PointingHandCursor);
    m_bigPlay->setStyleSheet(QStringLiteral("border:none;image:url(:/LmMaterial/res/imgs/btn_play_1.svg);"));
    connect(m_bigPlay, &QPushButton::clicked, this, &LmVideoPlayer::togglePlay);
    m_volume->setRange(0, 100);
    // Replaces the form's 99 before initConnects attaches the sliders; onCaptureFrame later hands
    // this value to the player.
    m_volume->setValue(50);
    watchSlider(m_progress);
    watchSlider(m_volume);
    // The tool bar floats over the picture; the item shows it.
    layout()->removeWidget(m_tool);
    m_tool->hide();
    initConnects();
}

LmVideoPlayer::~LmVideoPlayer()
{
    // Ends a running playback before the widget's children go.
    if (m_player)
        m_player->stop();
}

void LmVideoPlayer::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LmVideoPlayer"));
    resize(923, 582);
    setWindowTitle(QStringLiteral("Form"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* widgetVideo = new QWidget(this);
    widgetVideo->setObjectName(QStringLiteral("widgetVideo"));
    auto* videoLayout = new QVBoxLayout(widgetVideo);
    videoLayout->setObjectName(QStringLiteral("videoLayout"));
    videoLayout->setSpacing(0);
    videoLayout->setContentsMargins(0, 0, 0, 0);
    m_render = new WidgetRender(widgetVideo);
    m_render->setObjectName(QStringLiteral("render"));
    videoLayout->addWidget(m_render);
    verticalLayout->addWidget(widgetVideo);

    m_tool = new QWidget(this);
    m_tool->setObjectName(QStringLiteral("widgetTool"));
    m_tool->setMinimumSize(0, kToolHeight);
    // 16777215 is Qt's largest widget size, so only the height is fixed.
    m_tool->setMaximumSize(16777215, kToolHeight);
    m_tool->setAttribute(Qt::WA_StyledBackground, true);
    auto* verticalLayout2 = new QVBoxLayout(m_tool);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    auto* widgetHandle = new QWidget(m_tool);
    widgetHandle->setObjectName(QStringLiteral("widgetHandle"));
    auto* horizontalLayout2 = new QHBoxLayout(widgetHandle);
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(0);
    horizontalLayout2->setContentsMargins(0, 0, 0, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins m = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(16, m.top(), m.right(), m.bottom());

    m_btnPlay = new QPushButton(widgetHandle);
    m_btnPlay->setObjectName(QStringLiteral("btnPlay"));
    m_btnPlay->setFixedSize(28, 28);
    m_btnPlay->setCursor(Qt::PointingHandCursor);
    // Checked shows the pause image. A click flips the check by itself, and onStateChanged then
    // sets it to the state the player really reached.
    m_btnPlay->setCheckable(true);
    horizontalLayout->addWidget(m_btnPlay);
    m_labelTime = new QLabel(QStringLiteral("00:00"), widgetHandle);
    m_labelTime->setObjectName(QStringLiteral("labelTime"));
    m_labelTime->setMinimumWidth(50);
    m_labelTime->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(m_labelTime);
    auto* progress = new QSlider(Qt::Horizontal, widgetHandle);
    progress->setObjectName(QStringLiteral("progressSlider"));
    progress->setMinimumSize(20, 12);
    progress->setMaximumSize(312, 12);
    progress->setSingleStep(1);
    progress->setValue(99);
    horizontalLayout->addWidget(progress);
    m_labelTime2 = new QLabel(QStringLiteral("00:00"), widgetHandle);
    m_labelTime2->setObjectName(QStringLiteral("labelTime_2"));
    m_labelTime2->setMinimumWidth(50);
    m_labelTime2->setAlignment(Qt::AlignCenter);
    horizontalLayout->addWidget(m_labelTime2);
    auto* labelVolume = new QLabel(widgetHandle);
    labelVolume->setObjectName(QStringLiteral("labelVolume"));
    labelVolume->setFixedSize(15, 13);
    horizontalLayout->addWidget(labelVolume);
    m_volume = new QSlider(Qt::Horizontal, widgetHandle);
    m_volume->setObjectName(QStringLiteral("volumeSlider"));
    m_volume->setMinimumSize(12, 8);
    m_volume->setMaximumSize(72, 8);
    m_volume->setValue(99);
    horizontalLayout->addWidget(m_volume);
    horizontalLayout2->addLayout(horizontalLayout);
    // The progress slider stops growing at 312 px; this spacer takes the remaining width and keeps
    // the controls at the left.
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout2->addWidget(widgetHandle);
    verticalLayout->addWidget(m_tool);
    m_progress = progress;

    // Selecting by object name keeps the black background on the bar and off its children.
    m_tool->setStyleSheet(QStringLiteral("#widgetTool{background:rgb(0,0,0);}"));
    const QString label = QStringLiteral("font:14px \"Microsoft YaHei\";color:#FFFFFF;");
    m_labelTime->setStyleSheet(label);
    m_labelTime2->setStyleSheet(label);
    m_btnPlay->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;image:url(:/LmMaterial/res/imgs/btn_play.svg);}"
        "QPushButton:checked,QPushButton:checked:pressed{image:url(:/LmMaterial/res/imgs/btn_pause.svg);}"));
    labelVolume->setStyleSheet(QStringLiteral("image:url(:/LmMaterial/res/imgs/btn_volume.svg);"));
    m_volume->setStyleSheet(LmMediaPlayers::sliderStyle(false));
    progress->setStyleSheet(LmMediaPlayers::sliderStyle(true));
}

void LmVideoPlayer::initConnects()
{
    connect(m_btnPlay, &QPushButton::clicked, this, &LmVideoPlayer::togglePlay);
    attachSliders(m_progress, m_volume);
    if (!m_player)
        return;
    // Frames while playing, and the frame a seek shows while paused; none
    // once stopped (the cover is back). The frame is shared, not copied, and
    // taken when it is painted: the player renders the next one only then.
    m_render->setFrameSource([this] { return m_player->currentFrame(); });
    connect(m_player, &LmPlayer::frameChanged, this, [this] {
        const int state = m_player->state();
        if (state != 3 && state != 4) {
            m_player->currentFrame(); // not shown, but let the next one come
            return;
        }
        // The tool bar hides the picture's bottom: a frame leaves it be.
        QRect dirty = m_render->rect();
        // With the bar at y 540 the repaint covers rows 0 to 539.
        if (!m_tool->isHidden())
            dirty.setBottom(m_tool->y() - 1);
        m_render->frameReady(dirty);
    });
    // Queued, so both handlers run from the event loop and not inside the player's own emit; they
    // call back into the player to resize it or play again.
    connect(m_player, &LmPlayer::captureFrame, this, &LmVideoPlayer::onCaptureFrame, Qt::QueuedConnection);
    connect(m_player, &LmPlayer::stateChanged, this, &LmVideoPlayer::onStateChanged, Qt::QueuedConnection);
}

// A cover already known is shown at once and no capture is requested, so onCaptureFrame and
// loaded() do not follow in that case.
void LmVideoPlayer::setMedia(const QString& file, bool keepSize)
{
    if (m_mediaSet && m_cover.isEmpty())
        return; // the answer for the first request is still to come
    m_media = file;
    m_keepSize = keepSize;
    m_mediaSet = true;
    if (m_cover.isEmpty()) {
        if (m_player)
            m_player->captureByFFmpeg(file, QSize(0, 0));
    } else {
        showCover();
    }
}

// Called before setMedia, a non-empty path spares the capture.
void LmVideoPlayer::setCoverImage(const QString& path)
{
    m_cover = path;
    showCover();
}

QString LmVideoPlayer::coverImage() const
{
    return m_cover;
}

namespace {

// Decoded covers, costed in KiB: a cover is a full frame (8 MB at 1080p,
// 33 MB at 4K), so the budget is in bytes, not in covers.
QCache<QString, QImage>& decodedCovers()
{
    static QCache<QString, QImage> decoded(LmVideoPlayer::CoverCacheKiB);
    return decoded;
}

} // namespace

QImage LmVideoPlayer::coverPicture(const QString& path)
{
    // A cover file is never written again (each capture has a name of its
    // own): videos that share one decode it once, on this thread only.
    QCache<QString, QImage>& decoded = decodedCovers();
    // The pointer belongs to the cache and may die with the next insert, so a QImage sharing its
    // pixels is returned by value.
    if (const QImage* known = decoded.object(path))
        return *known;
    const QImage picture(path);
    // An unreadable file is not remembered, so the next call tries it again.
    if (!picture.isNull()) {
        // The cost is at least 1, so tiny covers count too. A 1920 x 1080 cover at 4 bytes a pixel
        // costs 8100 KiB, and 16 of them fit into the 131072 KiB budget.
        const int kib = int(qMax<qint64>(1, picture.sizeInBytes() / 1024));
        decoded.insert(path, new QImage(picture), kib); // one above the budget is not kept
    }
    // Returns the local picture because insert() may already have deleted the copy it was given.
    return picture;
}

int LmVideoPlayer::coverCacheKiBInUse()
{
    // Counted from the pictures themselves, not from the costs given.
    QCache<QString, QImage>& decoded = decodedCovers();
    qint64 bytes = 0;
    // object() also marks an entry as recently used, so this count changes the order in which
    // covers are evicted.
    for (const QString& key : decoded.keys())
        bytes += decoded.object(key)->sizeInBytes();
    return int(bytes / 1024);
}

void LmVideoPlayer::showCover()
{
    // A cover that cannot be read (no picture from a failed capture) is black.
    m_render->setImage(m_cover.isEmpty() ? QImage() : coverPicture(m_cover));
}

void LmVideoPlayer::play(const QString& file)
{
    // Remembered so that togglePlay and the repeat in onStateChanged start the same file again.
    m_media = file;
    if (m_player)
        m_player->play(file);
}

void LmVideoPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void LmVideoPlayer::reset()
{
    // Cleared before the stop: the stop is reported later through showStopped, whose timer checks
    // this flag and would otherwise put the cover back over the black.
    m_mediaSet = false;
    if (m_player && (m_player->state() == 3 || m_player->state() == 4))
        m_player->stop();
    m_render->setImage(QImage());
}

void LmVideoPlayer::togglePlay()
{
    if (!m_player)
        return;
    // State 3 can be paused and 4 resumed; 0, 5 and 6 start the file from m_media. Any other state
    // ignores the click. The big button changes at once, ahead of the queued state report.
    switch (m_player->state()) {
    case 3:
        m_player->pause();
        m_bigPlay->show();
        m_bigPlay->raise();
        break;
    case 4:
        m_player->resume();
        m_bigPlay->hide();
        break;
    case 0:
    case 5:
    case 6:
        m_player->play(m_media);
        m_bigPlay->hide();
        break;
    default: break;
    }
}

void LmVideoPlayer::setDuration(qint64 ms)
{
    m_duration = ms;
    showProgress(0, ms);
}

void LmVideoPlayer::showToolBar(bool show)
{
    if (show) {
        m_tool->raise();
        m_tool->show();
    } else {
        m_tool->hide();
    }
    // A missing player counts as state 0, so the big button shows.
    const int state = m_player ? m_player->state() : 0;
    if (state == 4 || state == 5 || state == 0 || state == 6) {
        // Raised after the tool bar, so it stays on top where the two overlap. This happens
        // whether the bar is being shown or hidden; in state 3 the button is left alone.
        m_bigPlay->raise();
        m_bigPlay->show();
    }
}

void LmVideoPlayer::fitPlayerSize()
{
    if (!m_player)
        return;
    const qreal ratio = qApp->devicePixelRatio();
    // Widget sizes are logical: 923 x 582 at a ratio of 1.5 becomes 1384 x 873, with fractions cut
    // off.
    m_player->resize(int(width() * ratio), int(height() * ratio));
}

bool LmVideoPlayer::isMediaSet() const
{
    return m_mediaSet;
}

// The widgets handed out here and below stay owned by this player through their Qt parents;
// callers must not delete them.
WidgetRender* LmVideoPlayer::render() const { return m_render; }
QWidget* LmVideoPlayer::toolBar() const { return m_tool; }
QPushButton* LmVideoPlayer::bigPlayButton() const { return m_bigPlay; }
QPushButton* LmVideoPlayer::playButton() const { return m_btnPlay; }
QLabel* LmVideoPlayer::positionLabel() const { return m_labelTime; }
QLabel* LmVideoPlayer::durationLabel() const { return m_labelTime2; }
QSlider* LmVideoPlayer::progressSlider() const { return m_progress; }
QSlider* LmVideoPlayer::volumeSlider() const { return m_volume; }

QSize LmVideoPlayer::sizeForFrame(const QSize& frame)
{
    const int w = frame.width();
    const int h = frame.height();
    // Also protects hasRatio from dividing by a zero height.
    if (w <= 0 || h <= 0)
        return kFallbackSize;
    // Only landscape frames wider than 1280 shrink: 1920 x 1080 gives 1136 x 640, and 2560 x 1080
    // fits neither ratio and gives 1136 x 479. A 1280 x 720 frame falls through and keeps its
    // size.
    if (w > h && w > 1280) {
        if (hasRatio(frame, 16, 9))
            return QSize(1136, 640);
        if (hasRatio(frame, 4, 3))
            return QSize(1024, 768);
        return QSize(1136, int(qint64(h) * 1136 / w));
    }
    // Square frames count as portrait here: 1080 x 1080 gives 768 x 768. A 1080 x 1920 frame gives
    // 405 x 720, and 1080 x 2400 gives 345 x 768. The 64-bit product cannot overflow before the
    // division.
    if (w <= h && h > 720) {
        if (hasRatio(frame, 9, 16))
            return QSize(405, 720);
        if (hasRatio(frame, 3, 4))
            return QSize(576, 768);
        return QSize(int(qint64(w) * 768 / h), 768);
    }
    return frame;
}

void LmVideoPlayer::onCaptureFrame(const QString& file, const QString& frame, const QSize& size, qint64 interval)
{
    Q_UNUSED(file)
    m_cover = frame;
    // A non-empty frame path in m_cover also ends the pending state, so setMedia accepts requests
    // again.
    showCover();
    const QSize target = m_keepSize ? this->size() : sizeForFrame(size);
    resize(target);
    if (m_player) {
        const qreal ratio = qApp->devicePixelRatio();
        // Uses the target size in device pixels, as fitPlayerSize does, so the player renders at
        // the screen's resolution.
        m_player->resize(int(target.width() * ratio), int(target.height() * ratio));
        m_player->setVolume(m_volume->value());
    }
    emit loaded();
    m_duration = interval;
    // Playback may have begun before the answer came, so the player's position is shown and not
    // zero.
    showProgress(m_player ? m_player->position() : 0, interval);
}

void LmVideoPlayer::showStopped()
{
    m_btnPlay->setChecked(false);
    showProgress(0, m_duration);
    // The flag is read when the timer fires, so a reset() within the 100 ms keeps the picture
    // black. Passing this as context drops the call if the widget is destroyed first.
    QTimer::singleShot(kCoverDelayMs, this, [this] {
        if (m_mediaSet)
            showCover();
        m_bigPlay->raise();
        m_bigPlay->show();
    });
}

// Brings the buttons in line with the reported state, whichever control or call caused it. State 5
// restores the cover view in every play type, while 6 depends on m_playType.
void LmVideoPlayer::onStateChanged(int state)
{
    switch (state) {
    case 4:
        m_bigPlay->raise();
        m_bigPlay->show();
        m_btnPlay->setChecked(false);
        break;
    case 3:
        m_btnPlay->setChecked(true);
        m_bigPlay->hide();
        break;
    case 5: showStopped(); break;
    case 6:
        // Type 0 returns to the cover. Type 1 repeats the file, but only if it ran to its end and
        // the media was not reset meanwhile; ending early also returns to the cover. Other types
        // change nothing.
        if (m_playType == 0)
            showStopped();
        else if (m_playType == 1 && m_mediaSet) {
            if (endedAtTheEnd())
                play(m_media);
            else
                showStopped();
        }
        break;
    default: break;
    }
}

void LmVideoPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Guards against a resize arriving before the constructor has made both widgets.
    if (!m_tool || !m_bigPlay)
        return;
    // The bar is no longer in the layout, so it is placed by hand. This call gives it the full
    // width; the two lines after it settle the height at 42 and the place at the bottom edge, y
    // 540 in a widget 582 high.
    m_tool->setGeometry(0, height() - m_tool->height(), width(), 40);
    m_tool->setFixedHeight(kToolHeight);
    m_tool->move(0, height() - kToolHeight);
    // Centres the button: in 923 x 582 its corner lands at 431, 261.
    m_bigPlay->move((width() - m_bigPlay->width()) / 2, (height() - m_bigPlay->height()) / 2);
}

void LmVideoPlayer::showTimes(qint64 position, qint64 duration)
{
    m_labelTime->setText(LmMediaPlayers::clockText(position));
    // A duration of zero or less counts as unknown and leaves the last total on display, while the
    // position is updated regardless.
    if (duration > 0) {
        m_labelTime2->setText(LmMediaPlayers::clockText(duration));
        m_shownDuration = duration;
    }
    m_shownPosition = position;
}
