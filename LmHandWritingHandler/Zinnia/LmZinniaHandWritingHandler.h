#pragma once

#include "LmHandWritingInterface.h"

#include <QByteArray>
#include <QList>

// The recogniser over zinnia with the simplified-Chinese model of tegaki.
// The model file is the setting "HandWriting/modelPath" (Debian's package
// location by default) and is opened once per process. Each recogniser
// keeps its own ink; the writing area (180 x 180) is scaled to the model's
// canvas.
class LMHANDWRITING_EXPORT LmZinniaHandWritingHandler : public LmHandWritingInterface
{
public:
    static constexpr int areaSide = 180;
    static constexpr int canvasSide = 1000;
    static constexpr int maxAlternates = 10;
    static constexpr int fieldBytes = 20; // one candidate with its final zero

    LmZinniaHandWritingHandler();
    ~LmZinniaHandWritingHandler() override;

    bool init() override;
    void setHandWritingPoints(std::vector<std::vector<QPoint>>* strokes) override;
    QStringList getHandWritingResults() override;
    void clearHandWritingPoints() override;
    void releaseRecognizer() override;

    static QString defaultModelPath();
    static QString modelPath();

    // The ink: every stroke added since the last clear.
    int inkStrokeCount() const;
    // Adds one candidate as the engine gave it; one that does not fit its
    // 20-byte field (19 bytes of text) is skipped. False when skipped.
    bool appendRawCandidate(const QByteArray& utf8);
    static bool passesFilter(const QString& candidate);

private:
    void recognizeStrokes();

    struct Field
    {
        char text[fieldBytes];
    };
    QList<Field> m_raw;
    std::vector<std::vector<QPoint>> m_ink;
    void* m_model = nullptr; // zinnia_recognizer_t, shared by the process
    bool m_ready = false;
};
