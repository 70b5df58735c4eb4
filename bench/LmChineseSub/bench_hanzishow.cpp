// Showing 500 characters (database lookup, outline parsing, first paint at
// 180 x 180) beside QSvgRenderer drawing the same outlines from SVG text.
// Goal: at most 1.5 times the SVG time.
#include "LmBenchHeadless.h"
#include "LmGraphicsHanziDrawItem.h"
#include "LmHanziDatabase.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSvgRenderer>
#include <QVector>
#include <QApplication>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    // Qt looks for plugins, SQL drivers among them, in the library paths, so the path is added
    // before the database is opened.
    QCoreApplication::addLibraryPath(QStringLiteral(LM_BIN_DIR));
    LmHanziDatabase db(QStringLiteral(LM_BIN_DIR "/data/hanzi/LmHanziDB.db"), nullptr);
    if (!db.isOpen()) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    // Both lists are filled row by row in the same order, so chars and svgs hold the same
    // characters and each side draws equal work.
    QStringList chars;
    QStringList svgs;
    {
        // The query borrows the connection registered by db. The enclosing braces end it before
        // the timed rounds begin.
        QSqlQuery q(QSqlDatabase::database(LmHanziDatabase::connectionName()));
        q.exec(QStringLiteral("SELECT text, strokes FROM hanzi WHERE text >= '一' LIMIT 500"));
        while (q.next()) {
            chars << q.value(0).toString();
            // The same outlines as an SVG picture with the same transform.
            QString svg = QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='180' height='180' "
                                         "viewBox='0 0 180 180'><g transform='scale(0.144,-0.144) "
                                         "translate(100,-1026)' fill='#333333'>");
            // The strokes column is a JSON array of path strings, one path element each. The
            // transform maps x to 0.144 * (x + 100) and y to 0.144 * (1026 - y): y = 1026 lands on
            // 0 and y = -224 on 180, so 1250 units fill the 180 pixels and the y axis is flipped.
            for (const QJsonValue& o : QJsonDocument::fromJson(q.value(1).toByteArray()).array())
                svg += QStringLiteral("<path d='") + o.toString() + QStringLiteral("'/>");
            svg += QStringLiteral("</g></svg>");
            svgs << svg;
        }
    }
    // One image in the raster engine's premultiplied format serves both sides, so neither pays for
    // allocation or a slower pixel format.
    QImage img(180, 180, QImage::Format_ARGB32_Premultiplied);
    QVector<qint64> oursRounds, svgRounds;
    qint64 lookup = 0, parse = 0, paint = 0; // of the last round
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t, phase;
        t.start();
        // The phase sums restart with the round, otherwise the printed split would add up all five
        // rounds.
        lookup = parse = paint = 0;
        for (const QString& ch : qAsConst(chars)) {
            phase.start();
            const LmHanziRecord rec = db.lookupCharacter(ch);
            lookup += phase.nsecsElapsed();
            phase.start();
            // A new item for every character keeps anything an item might hold from one paint out
            // of the next, so each paint is a first one.
            LmGraphicsHanziDrawItem item;
            item.setStrokes(LmHanziDatabase::parseStrokeSet(rec.strokes, rec.medians));
            parse += phase.nsecsElapsed();
            phase.start();
            img.fill(Qt::white);
            QPainter p(&img);
            // paint is called directly, without scene, style option or widget, so an
            // implementation that reads the option or widget must accept null here.
            item.paint(&p, nullptr, nullptr);
            // Painting is ended explicitly so that finishing it falls inside the paint phase and
            // not after the reading.
            p.end();
            paint += phase.nsecsElapsed();
        }
        const qint64 ours = t.nsecsElapsed();
        t.restart();
        for (const QString& svg : qAsConst(svgs)) {
            // The renderer is built inside the loop, so parsing the SVG text counts here as
            // parsing the outlines does above. The database lookup has no counterpart on this
            // side.
            QSvgRenderer r(svg.toUtf8());
            img.fill(Qt::white);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            r.render(&p);
        }
        const qint64 svg = t.nsecsElapsed();
        oursRounds << ours;
        svgRounds << svg;
    }
    // After sorting, the first entry is the fastest round and index 5 / 2 = 2 is the median.
    std::sort(oursRounds.begin(), oursRounds.end());
    std::sort(svgRounds.begin(), svgRounds.end());
    const qint64 bestOurs = oursRounds.first(), bestSvg = svgRounds.first();
    const qint64 medianOurs = oursRounds.at(oursRounds.size() / 2), medianSvg = svgRounds.at(svgRounds.size() / 2);
    // The goal is judged on the fastest rounds, which background load disturbs least; the median
    // is printed for comparison.
    const double ratio = double(bestOurs) / double(bestSvg);
    std::printf("last round: lookup %.1f ms, records %.1f ms, paint %.1f ms\n", lookup / 1e6, parse / 1e6,
                paint / 1e6);
    std::printf("%d characters, best of 5 rounds: ours %.1f ms, QSvgRenderer %.1f ms, ratio %.2f (goal <= 1.5: %s)\n",
                int(chars.size()), bestOurs / 1e6, bestSvg / 1e6, ratio, ratio <= 1.5 ? "met" : "missed");
    std::printf("median of 5 rounds: ours %.1f ms, QSvgRenderer %.1f ms, ratio %.2f\n", medianOurs / 1e6,
                medianSvg / 1e6, double(medianOurs) / double(medianSvg));
    return 0;
}
