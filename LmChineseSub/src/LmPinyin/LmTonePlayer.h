#pragma once

#include "LmChineseGlobal.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <memory>

// What plays the recordings: a list one after the other, or one file.
// The board's is a QMediaPlayer with a sequential playlist; tests put a
// recording fake in its place.
class LMCHINESE_EXPORT LmToneBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~LmToneBackend() override = default;
    // Replaces whatever plays; an empty list plays nothing.
    virtual void playList(const QList<QUrl>& media) = 0;
    virtual void playFile(const QUrl& media) = 0;

signals:
    void endOfMedia();
};

class LmTonePlayerPrivate;

// Plays the recorded readings (data/pinyintone/<reading>.mp3 of the program
// folder): one file, or the files of a word in order.
class LMCHINESE_EXPORT LmTonePlayer : public QObject
{
    Q_OBJECT
public:
    // Takes the backend (a QMediaPlayer backend when null).
    explicit LmTonePlayer(QObject* parent = nullptr, LmToneBackend* backend = nullptr);
    ~LmTonePlayer() override;

    // The process-wide player.
    static LmTonePlayer* instance();
    // Puts another player in its place (null: a new one on next use);
    // returns the one it replaces (not deleted).
    static LmTonePlayer* replaceInstance(LmTonePlayer* player);
    // The recording of a reading in the program folder.
    static QString toneFile(const QString& reading);
    // Where the recordings are: data/pinyintone of the program folder
    // unless another folder is set (empty: that one again).
    static QString toneFolder();
    static void setToneFolder(const QString& folder);
    // Whether a reading may name a recording: pinyin letters only (Latin
    // letters, ü and the tone-marked vowels) with at most one tone digit at
    // the end.
    static bool isPinyinReading(const QString& reading);
    // toneFile of a pinyin reading; empty for any other text.
    static QString readingFile(const QString& reading);

    void playList(const QStringList& files);
    void playFile(const QString& file);

signals:
    void sigEndOfMedia();

private:
    std::unique_ptr<LmTonePlayerPrivate> d;
};
