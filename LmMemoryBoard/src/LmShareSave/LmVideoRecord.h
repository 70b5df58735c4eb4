#ifndef LMVIDEORECORD_H
#define LMVIDEORECORD_H

#include <QGraphicsItem>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

class LmGraphicsView;

// Keeps numbered frames of the memory board in a folder of the memory
// board's work folder: pictures of its view ("<n>.jpg") and journal frames
// of a page's strokes ("<n>.xml", replayed into pictures by recovery), one
// numbering for both, at least nine digits. transcode joins the pictures
// into an MP4 with ffmpeg.
//
// Frame numbers are handed out on the GUI thread in the order the frames
// are taken; the pictures are encoded on a pool of a few threads of the
// recorder's own.
class LmVideoRecord : public QObject
{
    Q_OBJECT
public:
    enum RecordState { RS_Start, RS_Pause, RS_Stop, RS_Error };
    Q_ENUM(RecordState)

    explicit LmVideoRecord(QObject* parent = nullptr);
    ~LmVideoRecord() override;

    void setView(LmGraphicsView* view);
    void setFrameRate(int rate);
    int frameRate() const { return m_rate; }
    int timerInterval() const { return m_timer.interval(); }
    QTimer* snapshotTimer() { return &m_timer; }
    QString recordingFolder() const { return m_folder; }
    void clear();
    qint64 frameCount() const;
    bool transcode(const QString& output);
    // Waits until every picture taken so far is on disk.
    void waitForFrames();

    static QString frameName(const QString& folder, qint64 number, const QString& suffix);
    // ffmpeg beside the program, then on the search path; empty when missing.
    static QString ffmpegProgram();
    // The ffmpeg arguments for a folder, rate and output.
    static QStringList transcodeArguments(const QString& folder, int rate, const QString& output);

public slots:
    void createNewDir();
    void snapshot();
    void saveXML(QList<QGraphicsItem*> lsItems);
    void recovery();

signals:
    void sgnlStateChanegd(LmVideoRecord::RecordState state, QString msg);

private:
    QImage renderView() const;
    qint64 takeNumber();
    void saveLater(const QImage& image, const QString& file);

    int m_rate = 15;
    QString m_folder;
    QTimer m_timer;
    QPointer<LmGraphicsView> m_view;
    mutable QMutex m_lock;
    qint64 m_count = 0;
    QThreadPool m_pool;
};

#endif // LMVIDEORECORD_H
