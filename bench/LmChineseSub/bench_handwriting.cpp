// Recognising a 12-stroke character stroke by stroke through the board's
// recogniser, beside zinnia's own classify of the same strokes after each
// stroke. Goal: at most 1.2 times zinnia's time.
#include "LmZinniaHandWritingHandler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zinnia.h>

#include <algorithm>
#include <cstdio>

using Strokes = std::vector<std::vector<QPoint>>;

// The medians of 道 (12 strokes) in the 180 x 180 writing area.
static Strokes character()
{
    QFile f(QStringLiteral(LM_NPM_DIR "/node_modules/hanzi-writer-data/道.json"));
    Strokes out;
    // An unreadable file gives an empty list, which the stroke count check in main turns into exit
    // code 1.
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray medians = QJsonDocument::fromJson(f.readAll()).object().value("medians").toArray();
    for (const QJsonValue& m : medians) {
        std::vector<QPoint> s;
        for (const QJsonValue& p : m.toArray()) {
            const QJsonArray xy = p.toArray();
            // The y axis of the data points up with its top at 900, so y is flipped before both
            // axes shrink from a 1024 square to 180. The point (512, 388) becomes (90, 90). The
            // multiplication has to come first: in integers 512 / 1024 would already be 0.
            s.push_back(QPoint(xy.at(0).toInt() * 180 / 1024, (900 - xy.at(1).toInt()) * 180 / 1024));
        }
        out.push_back(s);
    }
    return out;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Strokes strokes = character();
    if (strokes.size() != 12) {
        std::fprintf(stderr, "no stroke data\n");
        return 1;
    }
    const int rounds = 30;

    zinnia_recognizer_t* model = zinnia_recognizer_new();
    if (!zinnia_recognizer_open(model, LmZinniaHandWritingHandler::defaultModelPath().toUtf8().constData())) {
        std::fprintf(stderr, "no model\n");
        return 1;
    }
    // The bare model and this handler are both set up once before the rounds, so neither setup
    // enters the measured times.
    LmZinniaHandWritingHandler ours;
    if (!ours.init())
        return 1;

    // -1 means that no round has been measured yet; the first round replaces it and later ones can
    // only lower it.
    qint64 bestZinnia = -1, bestOurs = -1;
    QString lastOurs, lastZinnia;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        zinnia_character_t* c = zinnia_character_new();
        zinnia_character_set_width(c, 1000);
        zinnia_character_set_height(c, 1000);
        for (size_t s = 0; s < strokes.size(); ++s) {
            // Only the new stroke is added, but classify sees everything in c so far, so a round
            // makes 12 classifications of 1 to 12 strokes. Coordinates grow from 180 to the 1000
            // set above: 90 becomes 500.
            for (const QPoint& p : strokes[s])
                zinnia_character_add(c, s, p.x() * 1000 / 180, p.y() * 1000 / 180);
            zinnia_result_t* res = zinnia_recognizer_classify(model, c, 10);
            QStringList cands;
            for (size_t i = 0; i < zinnia_result_size(res); ++i)
                cands << QString::fromUtf8(zinnia_result_value(res, i));
            // value(0) gives an empty string when there are no candidates, where indexing would be
            // out of range.
            lastZinnia = cands.value(0);
            zinnia_result_destroy(res);
        }
        zinnia_character_destroy(c);
        const qint64 z = t.nsecsElapsed();

        t.restart();
        Strokes soFar;
        for (const auto& s : strokes) {
            // The handler gets the whole list again after each stroke, matching the growing
            // character on the zinnia side.
            soFar.push_back(s);
            ours.setHandWritingPoints(&soFar);
            lastOurs = ours.getHandWritingResults().value(0);
        }
        // Clearing is timed like the destroy call above, and it runs while soFar, whose address
        // the handler was given, still exists.
        ours.clearHandWritingPoints();
        const qint64 o = t.nsecsElapsed();
        bestZinnia = bestZinnia < 0 ? z : std::min(bestZinnia, z);
        bestOurs = bestOurs < 0 ? o : std::min(bestOurs, o);
    }
    zinnia_recognizer_destroy(model);
    const double ratio = double(bestOurs) / double(bestZinnia);
    std::printf("12 strokes, stroke by stroke: zinnia %.2f ms, ours %.2f ms, ratio %.2f (goal <= 1.2: %s); "
                "best candidate %s / %s\n",
                bestZinnia / 1e6, bestOurs / 1e6, ratio, ratio <= 1.2 ? "met" : "missed",
                lastZinnia.toUtf8().constData(), lastOurs.toUtf8().constData());
    // A missed goal shows only in the printed line; the exit code reports setup failures alone.
    return 0;
}
