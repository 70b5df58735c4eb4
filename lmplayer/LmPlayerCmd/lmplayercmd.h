#ifndef LMPLAYERCMD_H
#define LMPLAYERCMD_H

#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

class LmPlayer;

// Controller of the capture program: plays one media file silently, saves
// the first rendered video frame and writes the frame size and the duration
// to a JSON result file.
class LmPlayerCmd : public QObject
{
    Q_OBJECT
public:
    enum MediaKind { Other, Video, Audio };

    // Exit codes besides 0 (done) and -1 (bad command line, such as an
    // output path that is the media file itself; frame not saved).
    enum ExitCode {
        ExitOk = 0,
        ExitUsage = -1,
        ExitNotMedia = 2,     // the file is neither audio nor video
        ExitPlaybackEnded = 3, // playback ended or failed before a result
        ExitTimeLimit = 4,    // no result within the time limit
        ExitResultWrite = 5,  // the result file could not be written
    };

    static constexpr int kDefaultTimeLimitMs = 20000;
    static constexpr int kPngQuality = 50;

    explicit LmPlayerCmd(QObject* parent = nullptr);
    ~LmPlayerCmd() override;

    static MediaKind mediaKind(const QString& path);
    // Whether two paths name one file (also through a link).
    static bool isSameFile(const QString& a, const QString& b);

    // Starts the capture; the result ends the event loop with an exit code.
    void start(const QString& media, const QString& picture, const QString& result, const QSize& size,
               int timeLimitMs);

public slots:
    void onFrameSize(int width, int height);
    void onFrameChanged();

private:
    static void restrictToLocalFile();
    void onStateChanged(int state);
    void checkComplete();
    void finish(int code);

    LmPlayer* m_player = nullptr;
    QString m_picture;
    QString m_media;
    QString m_result;
    QSize m_requested;
    QSize m_frameSize{-1, -1};
    qint64 m_duration = -1;
    bool m_frameSaved = false;
    bool m_finished = false;
    MediaKind m_kind = Other;
    QTimer m_timeLimit;
};

#endif // LMPLAYERCMD_H
