/*
 * Turns the writer's strokes into candidate Chinese characters with a zinnia model. init() borrows
 * a model from a process-wide store. Each call to setHandWritingPoints then adds one stroke to the
 * ink and recognises the whole ink again. The engine's answers wait as fixed-size raw fields until
 * getHandWritingResults decodes and filters them. Clearing the ink starts the next character, and
 * after releaseRecognizer a new init() is needed before candidates appear again.
 */
#include "LmZinniaHandWritingHandler.h"

#include <LmMainController.h>

#include <QDebug>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>

#include <zinnia.h>

#include <cstring>

namespace {

// Models by file, opened once per process and closed when it ends.
struct Models
{
    // Holds successfully opened models only and owns them; the handlers merely borrow the
    // pointers.
    QHash<QString, zinnia_recognizer_t*> byPath;
    ~Models()
    {
        for (zinnia_recognizer_t* m : qAsConst(byPath))
            zinnia_recognizer_destroy(m);
    }
};

zinnia_recognizer_t* sharedModel(const QString& path)
{
    // Built on the first call and destroyed at process exit. The hash has no lock of its own, so
    // calls must not overlap between threads.
    static Models store;
    QHash<QString, zinnia_recognizer_t*>& models = store.byPath;
    const auto it = models.constFind(path);
    if (it != models.constEnd())
        return it.value();
    // A missing file is not remembered, so a later init() finds a model that has been installed in
    // the meantime.
    if (!QFileInfo(path).isFile())
        return nullptr;
    zinnia_recognizer_t* model = zinnia_recognizer_new();
    if (!model)
        return nullptr;
    // zinnia answers zero on failure. The recogniser is not in the store yet, so it must be
    // destroyed here.
    if (!zinnia_recognizer_open(model, QFile::encodeName(path).constData())) {
        zinnia_recognizer_destroy(model);
        return nullptr;
    }
    models.insert(path, model);
    return model;
}

} // namespace

LmHandWritingInterface* LmHandWritingHandler::createIntance()
{
    return new LmZinniaHandWritingHandler;
}

LmZinniaHandWritingHandler::LmZinniaHandWritingHandler() = default;

LmZinniaHandWritingHandler::~LmZinniaHandWritingHandler() = default;

QString LmZinniaHandWritingHandler::defaultModelPath()
{
    return QStringLiteral("/usr/share/tegaki/models/zinnia/handwriting-zh_CN.model");
}

QString LmZinniaHandWritingHandler::modelPath()
{
    // Read afresh on every call: a changed setting takes effect at the next init().
    QSettings settings(LmMainController::settingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("HandWriting/modelPath"), defaultModelPath()).toString();
}

bool LmZinniaHandWritingHandler::init()
{
    m_model = sharedModel(modelPath());
    if (!m_model) {
        qDebug() << "no handwriting recognizers installed;";
        m_ready = false;
        return false;
    }
    m_ready = true;
    return true;
}

void LmZinniaHandWritingHandler::setHandWritingPoints(std::vector<std::vector<QPoint>>* strokes)
{
    std::vector<QPoint> last;
    // Only the newest stroke is taken, because the earlier ones are already in m_ink. A null or
    // empty list adds an empty stroke, which counts in inkStrokeCount() but is skipped in
    // recognition.
    if (strokes && !strokes->empty())
        last = strokes->back();
    m_ink.push_back(last);
    recognizeStrokes();
}

void LmZinniaHandWritingHandler::recognizeStrokes()
{
    // Cleared before the model check, so a handler without a model never offers old candidates.
    m_raw.clear();
    if (!m_model)
        return;
    zinnia_character_t* character = zinnia_character_new();
    if (!character)
        return;
    zinnia_character_set_width(character, canvasSide);
    zinnia_character_set_height(character, canvasSide);
    size_t id = 0;
    for (const std::vector<QPoint>& stroke : m_ink) {
        if (stroke.empty())
            continue;
        for (const QPoint& p : stroke) {
            // Multiplying before dividing keeps the precision in integers: 90 becomes 90 * 1000 /
            // 180 = 500. Points outside the area are clamped: 200 gives 1111, then 1000.
            const int x = qBound(0, p.x() * canvasSide / areaSide, canvasSide);
            const int y = qBound(0, p.y() * canvasSide / areaSide, canvasSide);
            zinnia_character_add(character, id, x, y);
        }
        // Advances only past strokes with points, so the ids passed to zinnia have no gaps.
        ++id;
    }
    if (id > 0) {
        zinnia_result_t* result =
            zinnia_recognizer_classify(static_cast<zinnia_recognizer_t*>(m_model), character, maxAlternates);
        if (result) {
            const size_t n = zinnia_result_size(result);
            for (size_t i = 0; i < n && i < size_t(maxAlternates); ++i) {
                const char* value = zinnia_result_value(result, i);
                // QByteArray copies the text, which belongs to the result destroyed below.
                if (value)
                    appendRawCandidate(QByteArray(value));
            }
            zinnia_result_destroy(result);
        }
    }
    zinnia_character_destroy(character);
}

bool LmZinniaHandWritingHandler::appendRawCandidate(const QByteArray& utf8)
{
    // The text and its final zero must fit the field; a longer one would be
    // cut inside a character, so it is left out whole.
    if (utf8.size() >= fieldBytes)
        return false;
    Field field;
    // The zero fill supplies the terminator that fromUtf8 relies on. With three bytes per common
    // Chinese character, six characters (18 bytes) fit and seven (21) do not.
    std::memset(field.text, 0, sizeof field.text);
    std::memcpy(field.text, utf8.constData(), size_t(utf8.size()));
    m_raw.append(field);
    return true;
}

bool LmZinniaHandWritingHandler::passesFilter(const QString& candidate)
{
    // The lookahead refuses a leading punctuation mark or symbol; the rest demands one or more
    // characters from U+4E00 to U+9FA5 up to the end.
    static const QRegularExpression pattern(QStringLiteral("^(?![\\p{P}\\p{S}])[\u4E00-\u9FA5]+$"));
    const QRegularExpressionMatch m =
        pattern.match(candidate, 0, QRegularExpression::PartialPreferCompleteMatch);
    // True for a complete match only; a partial one is reported separately by Qt, so an empty
    // candidate fails.
    return m.hasMatch();
}

QStringList LmZinniaHandWritingHandler::getHandWritingResults()
{
    // Rebuilt from m_raw on each call, so repeated calls give the same list in the engine's order.
    m_results.clear();
    for (const Field& f : qAsConst(m_raw)) {
        const QString text = QString::fromUtf8(f.text);
        if (passesFilter(text))
            m_results.append(text);
    }
    return m_results;
}

void LmZinniaHandWritingHandler::clearHandWritingPoints()
{
    m_strokes.clear();
    m_raw.clear();
    m_results.clear();
    m_ink.clear();
}

void LmZinniaHandWritingHandler::releaseRecognizer()
{
    clearHandWritingPoints();
    m_model = nullptr; // the model stays with the process
    m_ready = false;
}

int LmZinniaHandWritingHandler::inkStrokeCount() const
{
    return int(m_ink.size());
}
