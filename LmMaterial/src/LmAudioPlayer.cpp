#include "LmAudioPlayer.h"

#include "lmplayer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

LmAudioPlayer::LmAudioPlayer(QWidget* parent) : LmMediaPlayerBase(parent)
{
    buildForm();
    setAttribute(Qt::WA_TranslucentBackground, true);
    watchSlider(m_progress);
    watchSlider(m_volume);
    m_volume->setRange(0, 100);
    m_volume->setValue(25);
    initConnects();
    applyExpanded(true);
}

LmAudioPlayer::~LmAudioPlayer() = default;

void LmAudioPlayer::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LmAudioPlayer"));
    resize(675, BarHeight);
    setMinimumSize(0, BarHeight);
    setMaximumSize(16777215, BarHeight);
    setWindowTitle(QStringLiteral("Form"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_bg = new QWidget(this);
    m_bg->setObjectName(QStringLiteral("LmAudioPlayerBg"));
    m_bg->setAttribute(Qt::WA_StyledBackground, true);
    auto* horizontalLayout3 = new QHBoxLayout(m_bg);
    horizontalLayout3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout3->setSpacing(12);
    horizontalLayout3->setContentsMargins(6, 0, 16, 0);
    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_btnPlay = new QPushButton(m_bg);
    m_btnPlay->setObjectName(QStringLiteral("btnPlay"));
    m_btnPlay->setFixedSize(64, 64);
    m_btnPlay->setCheckable(true);
    horizontalLayout->addWidget(m_btnPlay);
    auto* progress = new QSlider(Qt::Horizontal, m_bg);
    progress->setObjectName(QStringLiteral("progressSlider"));
    progress->setFixedSize(256, 12);
    horizontalLayout->addWidget(progress);
    m_labelTime = new QLabel(QStringLiteral("00:00/00:00"), m_bg);
    m_labelTime->setObjectName(QStringLiteral("labelTime"));
    horizontalLayout->addWidget(m_labelTime);
    horizontalLayout3->addLayout(horizontalLayout);
    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_btnVolume = new QPushButton(m_bg);
    m_btnVolume->setObjectName(QStringLiteral("btnVolume"));
    m_btnVolume->setFixedSize(16, 16);
    horizontalLayout2->addWidget(m_btnVolume);
    m_volume = new QSlider(Qt::Horizontal, m_bg);
    m_volume->setObjectName(QStringLiteral("volumeSlider"));
    m_volume->setFixedSize(150, 12);
    horizontalLayout2->addWidget(m_volume);
    horizontalLayout3->addLayout(horizontalLayout2);
    horizontalLayout3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_btnControl = new QPushButton(m_bg);
    m_btnControl->setObjectName(QStringLiteral("btnControl"));
    m_btnControl->setFixedSize(21, 23);
    m_btnControl->setCheckable(true);
    m_btnControl->setChecked(false);
    horizontalLayout3->addWidget(m_btnControl);
    verticalLayout->addWidget(m_bg);
    m_progress = progress;

    m_bg->setStyleSheet(
        QStringLiteral("#LmAudioPlayerBg{background:rgba(0,0,0,156);border:1px solid #DE6F6F;border-radius:38px;}"));
    m_labelTime->setStyleSheet(QStringLiteral("font:14px \"Microsoft YaHei\";color:#FFFFFF;"));
    m_btnPlay->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;image:url(:/LmMaterial/res/imgs/btn_play.svg);}"
        "QPushButton:pressed{image:url(:/LmMaterial/res/imgs/btn_play_hover.svg);}"
        "QPushButton:checked{image:url(:/LmMaterial/res/imgs/btn_pause.svg);}"
        "QPushButton:checked:pressed{image:url(:/LmMaterial/res/imgs/btn_pause_hover.svg);}"));
    m_btnVolume->setStyleSheet(QStringLiteral("border:none;image:url(:/LmMaterial/res/imgs/btn_volume.svg);"));
    m_btnControl->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;border-image:url(:/LmMaterial/res/imgs/arrow_left.svg);}"
        "QPushButton:checked{border-image:url(:/LmMaterial/res/imgs/arrow_right.svg);}"));
    progress->setStyleSheet(LmMediaPlayers::sliderStyle(true));
    m_volume->setStyleSheet(LmMediaPlayers::sliderStyle(true));
}

void LmAudioPlayer::initConnects()
{
    connect(m_btnPlay, &QPushButton::clicked, this, [this] {
        if (!m_player)
            return;
        switch (m_player->state()) {
        case 3: m_player->pause(); break;
        case 4: m_player->resume(); break;
        case 0:
        case 5:
        case 6: m_player->play(m_media); break;
        default: break;
        }
    });
    connect(m_btnControl, &QPushButton::clicked, this, [this] { applyExpanded(!m_btnControl->isChecked()); });
    attachSliders(m_progress, m_volume);
    if (!m_player)
        return;
    connect(m_player, &LmPlayer::stateChanged, this, &LmAudioPlayer::onStateChanged, Qt::QueuedConnection);
    connect(
        m_player, &LmPlayer::started, this,
        [this] {
            if (m_player->isPlaying())
                m_player->setVolume(m_volume->value());
        },
        Qt::QueuedConnection);
    connect(
        m_player, &LmPlayer::captureFrame, this,
        [this](const QString&, const QString&, const QSize&, qint64 interval) {
            m_duration = interval;
            showProgress(m_player->position(), interval);
        },
        Qt::QueuedConnection);
}

void LmAudioPlayer::progressPressed()
{
    // The range follows the player's length, the handle stays where it is.
    const int value = m_progress->value();
    m_progress->setRange(0, int(qMax<qint64>(0, m_player ? m_player->duration() : 0) / step()));
    m_progress->setValue(value);
}

void LmAudioPlayer::setMedia(const QString& file)
{
    m_media = file;
    if (m_duration > 0 || !m_player)
        return;
    m_player->capture(file, QSize(0, 0));
}

void LmAudioPlayer::play(const QString& file)
{
    m_media = file;
    if (m_player)
        m_player->play(file);
}

void LmAudioPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void LmAudioPlayer::setDuration(qint64 ms)
{
    m_duration = ms;
    showProgress(0, ms);
}

void LmAudioPlayer::setExpanded(bool expanded)
{
    m_expanded = expanded;
    applyExpanded(expanded);
    m_btnControl->setChecked(!expanded);
}

bool LmAudioPlayer::isExpanded() const
{
    return m_expanded;
}

void LmAudioPlayer::applyExpanded(bool expanded)
{
    for (QWidget* w : {static_cast<QWidget*>(m_progress), static_cast<QWidget*>(m_labelTime),
                       static_cast<QWidget*>(m_btnVolume), static_cast<QWidget*>(m_volume)})
        w->setVisible(expanded);
    setFixedSize(expanded ? ExpandedWidth : FoldedWidth, BarHeight);
}

QPushButton* LmAudioPlayer::playButton() const { return m_btnPlay; }
QPushButton* LmAudioPlayer::controlButton() const { return m_btnControl; }
QLabel* LmAudioPlayer::timeLabel() const { return m_labelTime; }
QSlider* LmAudioPlayer::progressSlider() const { return m_progress; }
QSlider* LmAudioPlayer::volumeSlider() const { return m_volume; }

void LmAudioPlayer::onStateChanged(int state)
{
    switch (state) {
    case 4: m_btnPlay->setChecked(false); break;
    case 3: m_btnPlay->setChecked(true); break;
    case 5:
    case 6:
        if (m_playType != 0 && endedAtTheEnd()) {
            if (m_player)
                m_player->play(m_media);
        } else {
            m_btnPlay->setChecked(false);
            showProgress(0, m_duration);
        }
        break;
    default: break;
    }
}

void LmAudioPlayer::showTimes(qint64 position, qint64 duration)
{
    QString total;
    if (duration > 0) {
        total = LmMediaPlayers::clockText(duration);
        m_shownDuration = duration;
    } else {
        // The last known total stays.
        const QString text = m_labelTime->text().trimmed();
        const int slash = text.indexOf(QLatin1Char('/'));
        total = slash < 0 ? QString() : text.mid(slash + 1);
    }
    m_labelTime->setText(LmMediaPlayers::clockText(position) + QLatin1Char('/') + total);
    m_shownPosition = position;
}
