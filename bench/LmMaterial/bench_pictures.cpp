// Picture benchmark: 200 pictures of a lesson's resources (100 camera-size
// JPEGs of 2592 x 1944 and 100 SVG drawings of 300 shapes each) set on a
// page at 512 pixels wide and painted once through a 1920 x 1080 view, then
// the page redrawn. Side by side in the same run and the same view: the
// board's picture items (each decoding its picture, or drawing its SVG, at
// the size the view shows it at) against bare QGraphicsPixmapItem and
// QGraphicsSvgItem(file) items of the same files at the same size and place,
// the bare pixmaps decoded at the size they are set to
// (QImageReader::setScaledSize, libjpeg's scaled decode), as the board
// decodes, and the bare SVG items drawing at the size the view shows.
// For a one-core figure run it pinned (taskset -c N): both sides then have
// the one core, the board's canvases drawn on its thread pool included.
//
// Each side is timed from nothing to the first painted view ("place") and
// for a repaint of the view ("redraw", the mean of five); best and median
// of the rounds after an untimed warm-up round, sides alternating. Runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.

#include "LmGraphicsImageItem.h"

#include "LmMainController.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kJpegs = 100;
constexpr int kSvgs = 100;
constexpr QSize kCamera(2592, 1944);
constexpr int kShapes = 300;
constexpr int kWidth = 512;
constexpr int kColumns = 20;
constexpr int kRedraws = 5;
constexpr int kRounds = 5;

struct Figure
{
    std::vector<double> ms;
    double best() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const
    {
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

// A photograph-like picture: gradients, shapes and grain, so the JPEG has
// the size a camera's has.
QByteArray cameraJpeg()
{
    QImage image(kCamera, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, kCamera.height());
    sky.setColorAt(0, QColor(80, 140, 220));
    sky.setColorAt(1, QColor(40, 110, 50));
    p.fillRect(image.rect(), sky);
    QRandomGenerator rng(7);
    for (int i = 0; i < 400; ++i) {
        p.setBrush(QColor::fromRgb(rng.generate()));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(kCamera.width()), rng.bounded(kCamera.height())), rng.bounded(200) + 10,
                      rng.bounded(200) + 10);
    }
    p.end();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = int(rng.bounded(24)) - 12;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QByteArray drawing()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" viewBox=\"0 0 800 600\">"
                     "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#fc3\"/>"
                     "<stop offset=\"1\" stop-color=\"#36c\"/></linearGradient></defs>"
                     "<rect width=\"800\" height=\"600\" fill=\"url(#g)\"/>";
    QRandomGenerator rng(11);
    for (int i = 0; i < kShapes; ++i) {
        svg += QStringLiteral("<path d=\"M%1 %2 Q%3 %4 %5 %6 T%7 %8\" stroke=\"#%9\" stroke-width=\"3\" fill=\"none\"/>")
                   .arg(rng.bounded(800)).arg(rng.bounded(600)).arg(rng.bounded(800)).arg(rng.bounded(600))
                   .arg(rng.bounded(800)).arg(rng.bounded(600)).arg(rng.bounded(800)).arg(rng.bounded(600))
                   .arg(rng.bounded(0xffffff), 6, 16, QLatin1Char('0'))
                   .toUtf8();
    }
    return svg + "</svg>";
}

QPointF placeOf(int i)
{
    return QPointF((i % kColumns) * (kWidth + 20), (i / kColumns) * 420);
}

void paintView(QGraphicsView& view, QImage& target)
{
    QPainter p(&target);
    view.render(&p);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data;
    qputenv("LMBOARD_DATA_DIR", data.path().toUtf8());
    LmMainController* controller = LmMainController::getInstance();
    controller->setDocumentId(QUuid::createUuid().toString(QUuid::Id128), QString());
    const QString res = controller->getResourceDirPath();

    QElapsedTimer made;
    made.start();
    const QByteArray jpeg = cameraJpeg();
    const QByteArray svg = drawing();
    QStringList names;
    for (int i = 0; i < kJpegs + kSvgs; ++i) {
        const bool isJpeg = i % 2 == 0 && i / 2 < kJpegs;
        const QString name = QStringLiteral("pic%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(isJpeg ? "jpg" : "svg");
        QFile f(res + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(isJpeg ? jpeg : svg) < 0)
            return 1;
        names << name;
    }
    std::printf("pictures: %d JPEG %dx%d (%.1f MiB each), %d SVG of %d shapes (%.1f KiB each), made in %.1f s\n",
                kJpegs, kCamera.width(), kCamera.height(), jpeg.size() / 1048576.0, kSvgs, kShapes,
                svg.size() / 1024.0, made.elapsed() / 1000.0);

    QGraphicsView view;
    view.resize(1920, 1080);
    view.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    view.show(); // lays out the viewport
    QCoreApplication::processEvents();
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    const QRectF pageRect(0, 0, kColumns * (kWidth + 20), ((kJpegs + kSvgs) / kColumns) * 420);

    // One side: place every picture and paint once, then repaint.
    auto run = [&](bool board, Figure& place, Figure& redraw) {
        QPixmapCache::clear();
        QGraphicsScene scene(pageRect);
        view.setScene(&scene);
        view.fitInView(pageRect, Qt::KeepAspectRatio);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < names.size(); ++i) {
            const QString path = res + QLatin1Char('/') + names.at(i);
            const bool isSvg = names.at(i).endsWith(QLatin1String(".svg"));
            QGraphicsItem* item = nullptr;
            if (board) {
                auto* picture = new LmGraphicsImageItem;
                const QSizeF source = isSvg ? QSizeF(800, 600) : QSizeF(kCamera);
                picture->setImageEx(names.at(i), kWidth, int(kWidth * source.height() / source.width()));
                item = picture;
            } else if (isSvg) {
                auto* drawn = new QGraphicsSvgItem(path);
                drawn->setScale(kWidth / drawn->boundingRect().width());
                item = drawn;
            } else {
                // The same help the board's decoder has: the JPEG decoded
                // at the size it is set to (libjpeg's scaled decode).
                QImageReader reader(path);
                const QSize full = reader.size();
                reader.setScaledSize(QSize(kWidth, kWidth * full.height() / full.width()));
                auto* pixmap = new QGraphicsPixmapItem(QPixmap::fromImage(reader.read()));
                pixmap->setTransformationMode(Qt::SmoothTransformation);
                pixmap->setScale(kWidth / pixmap->boundingRect().width());
                item = pixmap;
            }
            item->setPos(placeOf(i));
            scene.addItem(item);
        }
        paintView(view, target);
        place.ms.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        for (int k = 0; k < kRedraws; ++k)
            paintView(view, target);
        redraw.ms.push_back(t.nsecsElapsed() / 1e6 / kRedraws);
        if (!board && !target.isNull()) {
            static bool saved = false;
            if (!saved)
                saved = target.save(data.filePath(QStringLiteral("bare.png")));
        }
        view.setScene(nullptr);
        scene.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    Figure bPlace, bRedraw, rPlace, rRedraw;
    {
        Figure warm[4];
        run(false, warm[0], warm[1]);
        run(true, warm[2], warm[3]);
    }
    for (int round = 0; round < kRounds; ++round) {
        run(false, rPlace, rRedraw);
        run(true, bPlace, bRedraw);
    }
    auto line = [](const char* name, const Figure& f) {
        std::printf("%-40s %9.1f ms best %9.1f ms median\n", name, f.best(), f.median());
    };
    line("bare items: place 200 and paint", rPlace);
    line("bare items: redraw", rRedraw);
    line("picture items: place 200 and paint", bPlace);
    line("picture items: redraw", bRedraw);
    const double placeRatio = bPlace.median() / rPlace.median();
    const double redrawRatio = bRedraw.median() / rRedraw.median();
    std::printf("ratio place  %5.2f (median; best %5.2f), goal <= 1.0: %s\n", placeRatio,
                bPlace.best() / rPlace.best(), placeRatio <= 1.0 ? "met" : "missed");
    std::printf("ratio redraw %5.2f (median; best %5.2f), goal <= 1.2: %s\n", redrawRatio,
                bRedraw.best() / rRedraw.best(), redrawRatio <= 1.2 ? "met" : "missed");
    delete controller;
    return 0;
}
