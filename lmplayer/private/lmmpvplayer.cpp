#include "lmmpvplayer.h"

#include "lmframecapture.h"
#include "mpvnode.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <QDebug>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QRunnable>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <memory>

namespace {

enum : quint64 { kReplyId = 0 };

// libmpv's name of QImage::Format_RGB32's byte order (0xffRRGGBB words),
// which the raster painter copies without converting.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr char kFrameFormat[] = "bgr0";
#else
constexpr char kFrameFormat[] = "0rgb";
#endif
constexpr int kSpareFrames = 2;
// Side of the buffer a frame is drawn into before its size is known.
constexpr int kScrapSide = 4;

// Runs a capture request on the engine's capture threads.
class CaptureRunnable : public QRunnable
{
public:
    explicit CaptureRunnable(std::function<void()> job) : m_job(std::move(job)) { setAutoDelete(true); }
    void run() override { m_job(); }

private:
    std::function<void()> m_job;
};

} // namespace

LmMpvPlayer* LmMpvPlayer::instance()
{
    static LmMpvPlayer engine;
    return &engine;
}

LmMpvPlayer::LmMpvPlayer()
{
    std::setlocale(LC_NUMERIC, "C");
    // Captures wait for outside programs; a few may run side by side, the
    // rest queue. Every run is bounded in time.
    m_capturePool.setMaxThreadCount(4);
    m_extraOptions.insert(QStringLiteral("vo"), QStringLiteral("libmpv"));
}

LmMpvPlayer::~LmMpvPlayer()
{
    m_closing.store(true);
    {
        QMutexLocker lock(&m_frameLock);
        m_frameTaken.wakeAll();
    }
    m_capturePool.waitForDone();
    {
        QMutexLocker lock(&m_mpvLock);
        if (m_render) {
            mpv_render_context_free(m_render);
            m_render = nullptr;
        }
        if (m_mpv) {
            mpv_terminate_destroy(m_mpv);
            m_mpv = nullptr;
        }
    }
    m_pool.shutdown();
    qDebug() << "mpvplayer delete";
}

void LmMpvPlayer::setExtraOption(const QString& name, const QString& value)
{
    if (value.isEmpty())
        m_extraOptions.remove(name);
    else
        m_extraOptions.insert(name, value);
}

void LmMpvPlayer::setState(int state)
{
    m_state = state;
    m_states[m_owner] = state;
}

void LmMpvPlayer::stop(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not playing";
        return;
    }
    if (!m_mpv)
        return;
    if (m_state == 4)
        resume(id);
    lmmpv::commandNode(m_mpv, {QStringLiteral("stop")});
}

void LmMpvPlayer::pause(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not pause";
        return;
    }
    if (m_mpv)
        lmmpv::setProperty(m_mpv, QStringLiteral("pause"), QStringLiteral("yes"));
}

void LmMpvPlayer::resume(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not resume";
        return;
    }
    if (m_mpv)
        lmmpv::setProperty(m_mpv, QStringLiteral("pause"), QStringLiteral("no"));
}

void LmMpvPlayer::seek(const QString& id, double ms)
{
    if (id != m_owner) {
        qDebug() << "not seek";
        return;
    }
    if (m_mpv)
        lmmpv::commandNode(m_mpv, {QStringLiteral("seek"), ms / 1000.0, QStringLiteral("absolute")});
}

void LmMpvPlayer::startRequest(bool byFFmpeg, const QString& id, const QString& file, const QSize& size)
{
    if (m_closing.load())
        return;
    LmMpvPlayer* self = this;
    LmFrameCapture::Answer answer = [self, id](const QString& f, const QString& picture, const QSize& s,
                                               qint64 duration) {
        QMetaObject::invokeMethod(
            self, [self, id, f, picture, s, duration] { emit self->captureFrame(id, f, picture, s, duration); },
            Qt::QueuedConnection);
    };
    const std::atomic_bool* cancel = &m_closing;
    m_capturePool.start(new CaptureRunnable([byFFmpeg, file, size, answer, cancel] {
        if (byFFmpeg)
            LmFrameCapture::captureByFFmpeg(file, size, answer, *cancel);
        else
            LmFrameCapture::captureByProgram(file, size, answer, *cancel);
    }));
}

void LmMpvPlayer::capture(const QString& id, const QString& file, const QSize& size)
{
    startRequest(false, id, file, size);
}

void LmMpvPlayer::captureByFFmpeg(const QString& id, const QString& file, const QSize& size)
{
    startRequest(true, id, file, size);
}

int LmMpvPlayer::state(const QString& id)
{
    return m_states.value(id, 0);
}

void LmMpvPlayer::reserved1(qint32 value)
{
    Q_UNUSED(value)
}

int LmMpvPlayer::reserved2()
{
    return 0;
}

void LmMpvPlayer::setVolume(const QString& id, int volume)
{
    if (id != m_owner) {
        qDebug() << "not setVolume";
        return;
    }
    if (m_mpv)
        lmmpv::setProperty(m_mpv, QStringLiteral("volume"), qBound(0, volume, 100));
}

int LmMpvPlayer::volume(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not volume";
        return -1;
    }
    if (!m_mpv)
        return 0;
    bool ok = false;
    const QVariant v = lmmpv::getProperty(m_mpv, QStringLiteral("volume"), &ok);
    return ok ? qRound(v.toDouble()) : 0;
}

qint64 LmMpvPlayer::duration(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not duration";
        return -1;
    }
    if (!m_mpv)
        return 0;
    double value = 0;
    if (mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &value) < 0)
        return -1;
    return qint64(value * 1000.0);
}

qint64 LmMpvPlayer::position(const QString& id)
{
    if (id != m_owner) {
        qDebug() << "not position";
        return -1;
    }
    if (!m_mpv)
        return 0;
    double value = 0;
    if (mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &value) < 0)
        return -1;
    return qint64(value * 1000.0);
}

bool LmMpvPlayer::isPlaying()
{
    return m_states.value(m_owner, 0) == 3;
}

QImage LmMpvPlayer::currentFrame()
{
    QMutexLocker lock(&m_frameLock);
    if (m_frameUntaken) {
        m_frameUntaken = false;
        m_frameTaken.wakeAll();
    }
    return m_frame;
}

void LmMpvPlayer::resize(const QString& id, int width, int height)
{
    if (id != m_owner) {
        qDebug() << "not resize";
        return;
    }
    if (width < 0 || height < 0 || width > kMaxRenderSide || height > kMaxRenderSide) {
        qWarning() << "resize: size out of range" << width << height;
        return;
    }
    QMutexLocker lock(&m_sizeLock);
    m_targetWidth = width;
    m_targetHeight = height;
    qDebug() << "resize:" << width << height;
}

QSize LmMpvPlayer::targetSize()
{
    QMutexLocker lock(&m_sizeLock);
    return QSize(m_targetWidth, m_targetHeight);
}

void LmMpvPlayer::setIsHard(bool hard)
{
    m_hard = hard;
}

void LmMpvPlayer::play(const QString& file, const QString& id)
{
    m_file = file;
    {
        QMutexLocker lock(&m_ownerLock);
        m_owner = id;
    }
    initMpv();
    if (m_mpv) {
        // An absolute path never reads as a protocol or option prefix.
        const QString path = file.isEmpty() ? file : QFileInfo(file).absoluteFilePath();
        lmmpv::commandAsync(m_mpv, {QStringLiteral("loadfile"), path}, kReplyId);
    }
}

void LmMpvPlayer::release()
{
    {
        QMutexLocker lock(&m_mpvLock);
        if (m_render) {
            mpv_render_context_free(m_render);
            m_render = nullptr;
        }
        if (m_mpv) {
            mpv_terminate_destroy(m_mpv);
            m_mpv = nullptr;
        }
    }
    {
        QMutexLocker lock(&m_frameLock);
        m_spare.clear();
        m_frameUntaken = false;
        m_frameMissed.store(false);
        m_frameTaken.wakeAll();
    }
    m_pauseFlag = -1;
    // The owner's file went with the instance: report it shut down, so the
    // next play starts at once instead of waiting for an end that never comes.
    if (!m_owner.isEmpty() && m_state != 0 && m_state != 5 && m_state != 6) {
        setState(5);
        emit stateChanged(m_owner, 5);
    }
}

QVariant LmMpvPlayer::mpvProperty(const QString& name)
{
    if (!m_mpv)
        return QVariant();
    return lmmpv::getProperty(m_mpv, name);
}

bool LmMpvPlayer::initMpv()
{
    if (m_mpv)
        return true;
    m_lastError.clear();
    mpv_handle* mpv = mpv_create();
    if (!mpv) {
        qWarning() << "can't create mpv instance";
        m_lastError = QStringLiteral("can't create mpv instance");
        return false;
    }
    mpv_set_option_string(mpv, "input-default-bindings", "yes");
    mpv_set_option_string(mpv, "input-vo-keyboard", "yes");
    // No status lines of libmpv's own on standard error (about a hundred for
    // a short clip); its errors come as log messages into our log.
    mpv_set_option_string(mpv, "terminal", "no");
    mpv_set_option_string(mpv, "msg-level", "all=error");
    mpv_request_log_messages(mpv, "error");
    lmmpv::setOption(mpv, QStringLiteral("hwdec"), m_hard ? QStringLiteral("auto-safe") : QStringLiteral("no"));
    for (auto it = m_extraOptions.constBegin(); it != m_extraOptions.constEnd(); ++it) {
        if (mpv_set_option_string(mpv, it.key().toUtf8().constData(), it.value().toUtf8().constData()) < 0)
            qWarning() << "mpv option refused:" << it.key() << it.value();
    }
    mpv_observe_property(mpv, kReplyId, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, kReplyId, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv, kReplyId, "track-list", MPV_FORMAT_NODE);
    // libmpv 2 no longer sends pause events; the property tells instead.
    mpv_observe_property(mpv, kReplyId, "pause", MPV_FORMAT_FLAG);
    mpv_set_wakeup_callback(mpv, &LmMpvPlayer::wakeup, this);
    m_pauseFlag = -1;
    {
        QMutexLocker lock(&m_mpvLock);
        m_mpv = mpv;
    }
    if (mpv_initialize(mpv) < 0) {
        qWarning() << "could not initialize mpv context";
        m_lastError = QStringLiteral("could not initialize mpv context");
        return false;
    }
    char apiType[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, apiType},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context* render = nullptr;
    if (mpv_render_context_create(&render, mpv, params) < 0 || !render) {
        qWarning() << "failed to initialize mpv GL context";
        m_lastError = QStringLiteral("failed to initialize mpv GL context");
        return false;
    }
    {
        QMutexLocker lock(&m_mpvLock);
        m_render = render;
    }
    mpv_render_context_set_update_callback(render, &LmMpvPlayer::renderUpdate, this);
    return true;
}

void LmMpvPlayer::wakeup(void* ctx)
{
    QMetaObject::invokeMethod(static_cast<LmMpvPlayer*>(ctx), "on_mpv_events", Qt::QueuedConnection);
}

void LmMpvPlayer::renderUpdate(void* ctx)
{
    // libmpv's thread: queue one job; a job still waiting will see this change too.
    auto* self = static_cast<LmMpvPlayer*>(ctx);
    if (!self->m_renderQueued.exchange(true) && !self->m_pool.commit([self] { self->renderFrame(); }))
        self->m_renderQueued.store(false);
}

void LmMpvPlayer::on_mpv_events()
{
    while (m_mpv) {
        mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (!event || event->event_id == MPV_EVENT_NONE)
            break;
        handle_mpv_event(event);
    }
}

void LmMpvPlayer::handle_mpv_event(mpv_event* event)
{
    if (!m_mpv || !event)
        return;
    switch (event->event_id) {
    case MPV_EVENT_SHUTDOWN:
        setState(5);
        qDebug() << "----------mpv shutdown---------";
        emit stateChanged(m_owner, 5);
        break;
    case MPV_EVENT_START_FILE:
        m_ended.store(false);
        qDebug() << "----------mpv loading---------";
        setState(1);
        emit stateChanged(m_owner, 1);
        break;
    case MPV_EVENT_FILE_LOADED:
        m_fresh.store(true);
        qDebug() << "----------mpv loaded---------";
        setState(2);
        emit stateChanged(m_owner, 2);
        break;
    case MPV_EVENT_END_FILE: {
        m_fresh.store(true);
        const auto* ef = static_cast<const mpv_event_end_file*>(event->data);
        if (ef && ef->reason == MPV_END_FILE_REASON_ERROR)
            qWarning() << "mpv could not play" << m_file << mpv_error_string(ef->error);
        qDebug() << "----------mpv ended---------";
        setState(6);
        emit ended(m_owner);
        {
            QMutexLocker lock(&m_frameLock);
            m_ended.store(true);
            m_frame = QImage();
            m_frameUntaken = false;
            m_frameTaken.wakeAll();
        }
        emit stateChanged(m_owner, 6);
        break;
    }
    case MPV_EVENT_VIDEO_RECONFIG: {
        if (m_frameWidth.load() != 0)
            break;
        qint64 w = 0;
        qint64 h = 0;
        bool ok = false;
        // Without m_mpvLock: the instance changes on this thread only, and
        // libmpv answers only once its video output goes on, which waits for
        // the render worker to take its update under that lock.
        ok = mpv_get_property(m_mpv, "dwidth", MPV_FORMAT_INT64, &w) >= 0
             && mpv_get_property(m_mpv, "dheight", MPV_FORMAT_INT64, &h) >= 0;
        if (!ok || w <= 0 || h <= 0 || w > kMaxRenderSide || h > kMaxRenderSide)
            break;
        m_frameWidth.store(int(w));
        m_frameHeight.store(int(h));
        QSize target;
        {
            QMutexLocker lock(&m_sizeLock);
            if (m_targetWidth == 0 || m_targetHeight == 0) {
                m_targetWidth = int(w);
                m_targetHeight = int(h);
            }
            target = QSize(m_targetWidth, m_targetHeight);
        }
        // A frame that came before the size is drawn now.
        if (m_frameMissed.load())
            renderUpdate(this);
        const qint64 rotation = m_rotation.load();
        qDebug() << "----------mpv reconfig---------" << w << h << rotation << target;
        if (rotation == 90 || rotation == 270)
            emit frameSize(m_owner, int(h), int(w));
        else
            emit frameSize(m_owner, int(w), int(h));
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* prop = static_cast<const mpv_event_property*>(event->data);
        if (!prop || !prop->name)
            break;
        const QByteArray name(prop->name);
        if (name == "time-pos" && prop->format == MPV_FORMAT_DOUBLE) {
            const double value = *static_cast<const double*>(prop->data);
            emit timeChanged(m_owner, int(value * 1000.0));
            if (m_state != 3 && m_state != 4) {
                setState(3);
                emit started(m_owner);
                emit stateChanged(m_owner, 3);
                qDebug() << "----------mpv playing---------";
            }
        } else if (name == "duration" && prop->format == MPV_FORMAT_DOUBLE) {
            const qint64 ms = qint64(*static_cast<const double*>(prop->data) * 1000.0);
            emit durationChanged(m_owner, ms);
            emit lengthChanged(m_owner, ms);
            qDebug() << "----------mpv duration---------" << ms;
        } else if (name == "track-list" && prop->format == MPV_FORMAT_NODE) {
            const QVariant v = lmmpv::nodeToVariant(static_cast<const mpv_node*>(prop->data));
            const QJsonDocument doc = QJsonDocument::fromVariant(v);
            if (doc.isArray()) {
                const QJsonArray tracks = doc.array();
                for (const QJsonValue& t : tracks) {
                    const QJsonObject o = t.toObject();
                    if (o.contains(QStringLiteral("demux-rotation"))) {
                        m_rotation.store(o.value(QStringLiteral("demux-rotation")).toInt());
                        qDebug() << "--------video-rotate--------" << m_rotation.load();
                    }
                }
            }
        } else if (name == "pause" && prop->format == MPV_FORMAT_FLAG) {
            const int flag = *static_cast<const int*>(prop->data) ? 1 : 0;
            const int before = m_pauseFlag;
            m_pauseFlag = flag;
            if (before == -1 || before == flag)
                break; // first report after observing, or no change
            // The change may arrive after the file already ended (stop on a
            // paused file resumes it first): only a loaded file pauses, only
            // a paused one resumes.
            if (flag && (m_state == 1 || m_state == 2 || m_state == 3)) {
                qDebug() << "----------mpv pause---------";
                setState(4);
                emit paused(m_owner);
                emit stateChanged(m_owner, 4);
            } else if (!flag && m_state == 4) {
                m_fresh.store(true);
                qDebug() << "----------mpv resume---------";
                setState(3);
                emit resumed(m_owner);
                emit stateChanged(m_owner, 3);
            }
        }
        break;
    }
    case MPV_EVENT_LOG_MESSAGE: {
        const auto* message = static_cast<const mpv_event_log_message*>(event->data);
        if (message)
            qWarning().noquote() << "mpv" << message->prefix << QString::fromUtf8(message->text).trimmed();
        break;
    }
    default:
        break;
    }
}

QImage LmMpvPlayer::takeBuffer(int width, int height)
{
    for (int i = 0; i < m_spare.size(); ++i) {
        const QImage& b = m_spare.at(i);
        if (b.width() == width && b.height() == height && b.isDetached())
            return m_spare.takeAt(i);
    }
    // Buffers of another size are never used again; the rest stay for
    // later frames while their holders still paint them.
    m_spare.erase(std::remove_if(m_spare.begin(), m_spare.end(),
                                 [&](const QImage& b) { return b.width() != width || b.height() != height; }),
                  m_spare.end());
    return QImage(width, height, QImage::Format_RGB32);
}

void LmMpvPlayer::renderFrame()
{
    // A callback from now on queues the next job.
    m_renderQueued.store(false);
    {
        // The frame before is taken (painted) first; libmpv waits for this
        // render meanwhile, as it does for any slow renderer.
        QMutexLocker lock(&m_frameLock);
        if (m_frameUntaken && !m_closing.load())
            m_frameTaken.wait(&m_frameLock, kTakeWaitMs);
    }
    int w = 0;
    int h = 0;
    {
        QMutexLocker lock(&m_sizeLock);
        w = m_targetWidth;
        h = m_targetHeight;
    }
    QMutexLocker mpvLock(&m_mpvLock);
    if (!m_render)
        return;
    // Other changes (a redraw that only repeats the frame shown) cost no
    // render; a frame that came before its size was known is drawn again
    // once it is (the size's event queues this job).
    const bool newFrame = (mpv_render_context_update(m_render) & MPV_RENDER_UPDATE_FRAME) != 0;
    if (!m_frameMissed.exchange(false) && !newFrame)
        return;
    if (m_frameWidth.load() <= 0 || m_frameHeight.load() <= 0 || w <= 0 || h <= 0) {
        m_frameMissed.store(true);
        if (newFrame) {
            // libmpv's video output waits (up to 200 ms) for its first frame
            // to be drawn before it goes on, and the size's answer waits for
            // it: the frame is drawn into a scrap buffer at once, so the
            // size comes without that wait, and drawn again at its size.
            int scrapSize[2] = {kScrapSide, kScrapSide};
            char format[sizeof kFrameFormat];
            std::memcpy(format, kFrameFormat, sizeof kFrameFormat);
            size_t stride = kScrapSide * 4;
            quint32 scrap[kScrapSide * kScrapSide];
            mpv_render_param params[] = {
                {MPV_RENDER_PARAM_SW_SIZE, scrapSize},
                {MPV_RENDER_PARAM_SW_FORMAT, format},
                {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                {MPV_RENDER_PARAM_SW_POINTER, scrap},
                {MPV_RENDER_PARAM_INVALID, nullptr},
            };
            mpv_render_context_render(m_render, params);
        }
        return;
    }
    if (m_fresh.load() && m_rotation.load() != 0) {
        m_fresh.store(false);
        return;
    }
    QImage image;
    {
        QMutexLocker lock(&m_frameLock);
        image = takeBuffer(w, h);
    }
    if (image.isNull())
        return;
    int size[2] = {w, h};
    char format[sizeof kFrameFormat];
    std::memcpy(format, kFrameFormat, sizeof kFrameFormat);
    size_t stride = size_t(image.bytesPerLine());
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},
        {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride},
        {MPV_RENDER_PARAM_SW_POINTER, image.bits()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    const bool rendered = mpv_render_context_render(m_render, params) >= 0;
    mpvLock.unlock();
    {
        QMutexLocker lock(&m_frameLock);
        if (!rendered || m_ended.load()) {
            m_spare.append(image);
            return;
        }
        m_frame.swap(image);
        m_frameUntaken = true;
        if (!image.isNull())
            m_spare.append(image);
        // With the newest frame, three buffers cover the one still shown and
        // the next one; a caller that keeps frames keeps its own.
        while (m_spare.size() > kSpareFrames)
            m_spare.removeFirst();
    }
    QString owner;
    {
        QMutexLocker lock(&m_ownerLock);
        owner = m_owner;
    }
    emit frameChanged(owner);
}
