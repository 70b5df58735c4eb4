// Types a word into every cell of a 100 x 20 table (each cell's text set
// as the editor commits it, the row refitted to its text), then scrolls a
// 1,000 x 600 window over the whole table, drawing each step; the same for
// a bare QTableWidget with the same content and sizes. Prints both times
// and their ratio for each part.
//
//   bench_tabletyping [rounds=3]
#include "LmTableItemWidget.h"
#include "LmTableView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableWidget>
#include <cstdio>

namespace {

constexpr int kRows = 100;
constexpr int kCols = 20;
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
};

Times board()
{
    Times t;
    LmTableItemWidget grid;
    grid.createTable(kRows, kCols);
    grid.showAddButtons(false);
    QElapsedTimer clock;
    clock.start();
    QStandardItemModel* model = grid.model();
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            model->setData(model->index(r, c), word(r, c), Qt::EditRole);
    }
    t.typing = clock.nsecsElapsed();
    QImage image(kWindow, QImage::Format_ARGB32_Premultiplied);
    clock.restart();
    for (int y = 0; y + kWindow.height() <= grid.height(); y += kWindow.height() / 2) {
        QPainter painter(&image);
        grid.render(&painter, QPoint(), QRegion(QRect(QPoint(0, y), kWindow)));
    }
    t.scrolling = clock.nsecsElapsed();
    return t;
}

Times bare()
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
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c)
            table.setItem(r, c, new QTableWidgetItem(word(r, c)));
    }
    t.typing = clock.nsecsElapsed();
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
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    Times ours, plain;
    for (int i = 0; i < rounds; ++i) {
        const Times a = board();
        const Times b = bare();
        ours.typing += a.typing;
        ours.scrolling += a.scrolling;
        plain.typing += b.typing;
        plain.scrolling += b.scrolling;
    }
    auto ms = [rounds](qint64 ns) { return double(ns) / 1e6 / rounds; };
    std::printf("typing 2000 cells:   table %.1f ms, QTableWidget %.1f ms, ratio %.2f\n", ms(ours.typing),
                ms(plain.typing), double(ours.typing) / double(plain.typing));
    std::printf("scrolling 100 rows:  table %.1f ms, QTableWidget %.1f ms, ratio %.2f\n", ms(ours.scrolling),
                ms(plain.scrolling), double(ours.scrolling) / double(plain.scrolling));
    return 0;
}
