#pragma once

#include <QtCore/qglobal.h>
#include <QPoint>
#include <QStringList>

#include <vector>

#if defined(LmHandWritingHandler_LIBRARY)
#  define LMHANDWRITING_EXPORT Q_DECL_EXPORT
#else
#  define LMHANDWRITING_EXPORT Q_DECL_IMPORT
#endif

// A handwriting recogniser: fed the writer's strokes after each finished
// stroke, it answers up to ten candidate characters (best first). Owned by
// whoever asked the factory for it; destroyed through this interface.
class LMHANDWRITING_EXPORT LmHandWritingInterface
{
public:
    virtual ~LmHandWritingInterface() = default;

    // Connects to the recognition engine; false: the object must not be fed.
    virtual bool init() = 0;
    // `strokes` is the whole list written so far; its last stroke is added
    // to the ink and everything in the ink is recognised.
    virtual void setHandWritingPoints(std::vector<std::vector<QPoint>>* strokes) = 0;
    // The candidates of the last recognition that are Chinese characters.
    virtual QStringList getHandWritingResults() = 0;
    // Empties the ink: the next stroke starts a new character.
    virtual void clearHandWritingPoints() = 0;
    virtual void releaseRecognizer() = 0;

protected:
    std::vector<std::vector<QPoint>> m_strokes;
    QStringList m_results;
};

class LMHANDWRITING_EXPORT LmHandWritingHandler
{
public:
    // A new recogniser; nothing happens until its init().
    static LmHandWritingInterface* createIntance();

    LmHandWritingHandler& operator=(const LmHandWritingHandler&) { return *this; }
    LmHandWritingHandler& operator=(LmHandWritingHandler&&) { return *this; }
};
