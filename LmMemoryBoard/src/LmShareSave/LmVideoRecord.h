#ifndef LMVIDEORECORD_H
#define LMVIDEORECORD_H

#include <QColor>
#include <QGraphicsItem>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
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
// are taken; the pictures are encoded, and the journal frames taken with
// saveXMLLater written, on a pool of a few threads of the recorder's own.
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
    // Waits until every picture and journal frame taken so far is on disk.
    void waitForFrames();
    // A journal frame of the strokes among the items: numbered and its
    // strokes read now, written to disk on the recorder's pool (the GUI
    // thread does not wait for it).
    void saveXMLLater(const QList<QGraphicsItem*>& items);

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
    // What a journal frame keeps of one stroke, read on the GUI thread.
    struct JournalStroke
    {
        QColor colour;
        qreal z = 0;
        QTransform transform;
        int kind = 0;
        qreal width = 0;
        QString file;
        QPolygonF points;
    };
    static QVector<JournalStroke> journalStrokes(const QList<QGraphicsItem*>& items);
    static void writeJournal(const QVector<JournalStroke>& strokes, const QString& path);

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
