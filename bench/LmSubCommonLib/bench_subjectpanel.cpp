// Subject panel benchmark: a preparation panel of 100 captioned buttons
// with SVG icons (one plain section in the four-column grid), from its
// configuration file to its first painted show. Side by side in the same
// run: a bare QWidget holding the same QToolButtons (same icons, captions,
// sizes) in a QGridLayout, shown the same way.
//
// Each side is timed from nothing to the first painted show; the sides
// alternate over the rounds; best and median are reported, and the ratio of
// the medians against the goal of 1.5. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include "LmBenchHeadless.h"
#include "../LmSourceAdaptor/LmBenchRuns.h"
#include "LmBaseSubLib.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVector>

#include <cstdio>
#include <functional>

namespace {

constexpr int kButtons = 100;
constexpr int kRounds = 15;
constexpr double kGoal = 1.5;

// An icon of a few shapes in its own colours, so no two icons are alike.
QByteArray icon(int i)
{
    const QString hue = QString::number(i * 37 % 360);
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
               "<rect x=\"4\" y=\"4\" width=\"40\" height=\"40\" rx=\"6\" fill=\"hsl(%1, 60%, 75%)\"/>"
               "<circle cx=\"%2\" cy=\"20\" r=\"9\" fill=\"hsl(%1, 70%, 40%)\"/>"
               "<path d=\"M8 40 L20 %3 L30 34 L40 22\" fill=\"none\" stroke=\"#333\" stroke-width=\"2\"/>"
               "</svg>")
        .arg(hue)
        .arg(14 + i % 20)
        .arg(24 + i % 12)
        .toUtf8();
}

QString caption(int i)
{
    return i % 5 == 0 ? QStringLiteral("Picture\n%1").arg(i) : QStringLiteral("Picture %1").arg(i);
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The offscreen platform warns about every fixed-size window; keep the
// report readable.
QtMessageHandler g_previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")) && g_previousHandler)
        g_previousHandler(type, context, message);
}

void showPainted(QWidget* w)
{
    w->show();
    QCoreApplication::processEvents();
    w->repaint();
}

} // namespace

int main(int argc, char** argv)
{
    lmBenchHeadless();
    QApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(quietHandler);

    QTemporaryDir dir;
    QJsonArray buttons;
    QStringList icons;
    for (int i = 0; i < kButtons; ++i) {
        const QString path = dir.filePath(QStringLiteral("icon_%1.svg").arg(i));
        if (!writeFile(path, icon(i)))
            return 1;
        icons.append(path);
        buttons.append(QJsonObject{{"name_CN", caption(i)}, {"name_exist", "true"}, {"icon_size", 48},
                                   {"icon_normal", path}, {"dest", QStringLiteral(":/pics/%1.png").arg(i)},
                                   {"img_width", 880}, {"img_height", 588}, {"number", 113000 + i}});
    }
    const QJsonObject plain{{"level", "false"}, {"spacing_h", 15}, {"spacing_v", 29}, {"margin_left", 8},
                            {"margin_top", 1}, {"margin_right", 5}, {"margin_bottom", 1}, {"button", buttons}};
    const QString config = dir.filePath(QStringLiteral("button_config_prepare.json"));
    if (!writeFile(config, QJsonDocument(QJsonArray{plain}).toJson()))
        return 1;
    std::printf("panel: %d buttons with SVG icons, grid of four columns, %d rounds\n", kButtons, kRounds);

    const auto panelSide = [&] {
        auto* panel = new LmBaseSubLib(config, nullptr);
        panel->setLayoutType(GridLayoutType);
        panel->setModel(0);
        showPainted(panel);
        return panel;
    };
    const auto bareSide = [&] {
        auto* w = new QWidget;
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(8, 1, 5, 1);
        grid->setHorizontalSpacing(15);
        grid->setVerticalSpacing(29);
        for (int i = 0; i < kButtons; ++i) {
            auto* b = new QToolButton(w);
            b->setIcon(QIcon(icons.at(i)));
            b->setIconSize(QSize(48, 48));
            b->setAutoRaise(true);
            b->setText(caption(i));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setFixedSize(60, caption(i).contains(QLatin1Char('\n')) ? 96 : 74);
            grid->addWidget(b, i / 4, i % 4);
        }
        showPainted(w);
        return w;
    };

    QVector<double> panelTimes;
    QVector<double> bareTimes;
    const auto run = [](const std::function<QWidget*()>& side, QVector<double>& times) {
        QElapsedTimer timer;
        timer.start();
        QWidget* w = side();
        times << timer.nsecsElapsed() / 1e6;
        delete w;
        QCoreApplication::processEvents();
    };
    // One untimed round of each, so both start with warm caches.
    delete panelSide();
    delete bareSide();
    for (int round = 0; round < kRounds; ++round) {
        if (round % 2 == 0) {
            run(panelSide, panelTimes);
            run(bareSide, bareTimes);
        } else {
            run(bareSide, bareTimes);
            run(panelSide, panelTimes);
        }
    }
    const LmBenchRuns::Figure panelFigure = LmBenchRuns::figureOf(panelTimes);
    const LmBenchRuns::Figure bareFigure = LmBenchRuns::figureOf(bareTimes);

    std::printf("%-40s %9.1f ms best %9.1f ms median\n", "subject panel (LmBaseSubLib)", panelFigure.best,
                panelFigure.median);
    std::printf("%-40s %9.1f ms best %9.1f ms median\n", "bare QToolButtons in a QGridLayout", bareFigure.best,
                bareFigure.median);
    const double ratio = panelFigure.median / bareFigure.median;
    std::printf("ratio build+show %5.2f (median; best %5.2f), goal <= %.1f: %s\n", ratio,
                panelFigure.best / bareFigure.best, kGoal, ratio <= kGoal ? "met" : "MISSED");
    return 0;
}
