// Types a word into every cell of a 50 x 40 table (each cell's text set
// as the editor commits it, the row refitted to its text), then scrolls a
// 1,000 x 600 window over the whole table, drawing each step; the same for
// a bare QTableWidget with the same content and sizes, both sides in each
// round, the side that goes first alternating. Neither side is shown or
// painted while it is typed into, and both end with the same 2,000 texts
// (checked: a table has at most 50 rows, so a taller table would type
// fewer cells on the board's side). Prints best and median of both sides
// and their ratios; for the typing also a QTableWidget that refits each row
// to its text as the board does (resizeRowToContents after each cell), for
// information.
//
//   bench_tabletyping [rounds=7]
//   bench_tabletyping ROUNDS board    only the board's typing, for a profiler
//   bench_tabletyping ROUNDS bare     only the bare table's (typing and scrolling)
#include "LmBenchHeadless.h"
#include "LmTableItemWidget.h"
#include "LmTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVector>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 50;
constexpr int kCols = 40;
const QSize kWindow(1000, 600);

QString word(int r, int c)
{
    static const char* const words[] = {"river", "photosynthesis", "triangle", "Mercury", "ecosystem",
                                        "vocabulary", "equation", "continent"};
    return QStringLiteral("%1 %2").arg(QLatin1String(words[(r * 7 + c) % 8])).arg(r * kCols + c);
}

struct Times
{
    qint64 typing = 0;
    qint64 scrolling = 0;
    int cells = 0; // cells that hold their word afterwards
};

template <class Model>
int typedCells(const Model* model)
{
    int n = 0;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            n += model->index(r, c).data(Qt::DisplayRole).toString() == word(r, c) ? 1 : 0;
    }
    return n;
}

// What refitting a row cannot do without: each typed text measured once in
// the cells' font (the bare table measures nothing while it is typed into).
qint64 measureOnly()
{
    QElapsedTimer clock;
    clock.start();
    int sum = 0;
    const QFontMetrics metrics{QFont()};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            sum += metrics.horizontalAdvance(word(r, c));
    }
    const qint64 ns = clock.nsecsElapsed();
    return sum > 0 ? ns : 0;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The board's typing on its own, for a profiler that collects only inside
// it (valgrind --tool=callgrind --toggle-collect='*typeInto*').
Q_NEVER_INLINE void typeInto(QStandardItemModel* model)
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            model->setData(model->index(r, c), word(r, c), Qt::EditRole);
    }
}

Times board(bool scroll = true)
{
    Times t;
    LmTableItemWidget grid;
    grid.createTable(kRows, kCols);
    grid.showAddButtons(false);
    QElapsedTimer clock;
    clock.start();
    QStandardItemModel* model = grid.model();
    typeInto(model);
    t.typing = clock.nsecsElapsed();
    t.cells = typedCells(model);
    if (!scroll)
        return t;
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    clock.restart();
    for (int y = 0; y + kWindow.height() <= grid.height(); y += kWindow.height() / 2) {
        QPainter painter(&image);
        grid.render(&painter, QPoint(), QRegion(QRect(QPoint(0, y), kWindow)));
    }
    t.scrolling = clock.nsecsElapsed();
    return t;
}

// The bare table's typing, likewise ('*typeIntoBare*').
Q_NEVER_INLINE void typeIntoBare(QTableWidget* table, bool refitRows)
{
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            table->setItem(r, c, new QTableWidgetItem(word(r, c)));
            if (refitRows)
                table->resizeRowToContents(r);
        }
    }
}

Times bare(bool refitRows)
{
    Times t;
    QTableWidget table(kRows, kCols);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    table.horizontalHeader()->setDefaultSectionSize(134);
    table.verticalHeader()->setDefaultSectionSize(80);
    table.resize(kWindow);
    table.setWordWrap(true);
    QElapsedTimer clock;
    clock.start();
    typeIntoBare(&table, refitRows);
    t.typing = clock.nsecsElapsed();
    t.cells = typedCells(table.model());
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    clock.restart();
    QScrollBar* bar = table.verticalScrollBar();
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int y = 0; y + kWindow.height() <= kRows * 80; y += kWindow.height() / 2) {
        bar->setValue(y);
        QPainter painter(&image);
        table.render(&painter);
    }
    t.scrolling = clock.nsecsElapsed();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 7;
    if (argc > 2 && QByteArray(argv[2]) == "board") {
        for (int i = 0; i < rounds; ++i)
            board(false);
        return 0;
    }
    if (argc > 2 && QByteArray(argv[2]) == "bare") {
        for (int i = 0; i < rounds; ++i)
            bare(false);
        return 0;
    }
    QVector<double> oursTyping, oursScrolling, plainTyping, plainScrolling, fittedTyping, measuring;
    for (int i = 0; i <= rounds; ++i) {
        // Which side goes first alternates from round to round.
        Times a;
        Times b;
        if (i % 2 == 0) {
            a = board();
            b = bare(false);
        } else {
            b = bare(false);
            a = board();
        }
        const Times f = bare(true);
        const qint64 m = measureOnly();
        if (a.cells != kRows * kCols || b.cells != kRows * kCols || f.cells != kRows * kCols) {
            std::fprintf(stderr, "cells typed: table %d, QTableWidget %d and %d, not %d\n", a.cells, b.cells, f.cells,
                         kRows * kCols);
            return 1;
        }
        if (i == 0)
            continue; // warm-up of both sides
        oursTyping << a.typing / 1e6;
        oursScrolling << a.scrolling / 1e6;
        plainTyping << b.typing / 1e6;
        plainScrolling << b.scrolling / 1e6;
        fittedTyping << f.typing / 1e6;
        measuring << m / 1e6;
    }
    auto best = [](const QVector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    auto line = [&](const char* what, const QVector<double>& ours, const QVector<double>& plain, const char* name) {
        std::printf("%-22s best / median: table %.2f / %.2f ms, %s %.2f / %.2f ms, ratio %.2f / %.2f\n", what,
                    best(ours), median(ours), name, best(plain), median(plain), best(ours) / best(plain),
                    median(ours) / median(plain));
    };
    std::printf("%d rounds after a warm-up, the side going first alternating\n", rounds);
    line("typing 2000 cells:", oursTyping, plainTyping, "QTableWidget");
    line("  same, rows refitted:", oursTyping, fittedTyping, "QTableWidget+resizeRowToContents");
    // The floor of refitting rows: measuring alone, against the bare typing.
    std::printf("  measuring the 2000 texts alone (QFontMetrics::horizontalAdvance), best / median: %.2f / %.2f ms, "
                "%.2f / %.2f times QTableWidget's typing\n",
                best(measuring), median(measuring), best(measuring) / best(plainTyping),
                median(measuring) / median(plainTyping));
    line("scrolling 50 rows:", oursScrolling, plainScrolling, "QTableWidget");
    return 0;
}
