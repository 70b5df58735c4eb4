/*
 * Writes board pages as svg, png or jpeg pictures, one file for each page. Both exportImages()
 * overloads pass through checkTarget(), which resets the error and the cancel flag and prepares
 * the folder, and then call writePage() for one page after another. exportImage() makes its own
 * checks for a single file. Drawing stays on the calling thread; only the whole-board export hands
 * the raster encoding to a worker. The first failure ends the run with its text in m_error, and
 * pictures already written stay on disk.
 */
#include "LmExportImage.h"

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmWorkerWait.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace {
LmGraphicsView* boardView()
{
    // Fetched anew on each call, not cached, and possibly null; checkTarget() and exportImage()
    // test it before any page is drawn.
    return LmMainController::getInstance()->mainView();
}
}

LmExportImage::LmExportImage(QObject* parent) : LmExportAdaptor(parent)
{
}

QString LmExportImage::fileFilter()
{
    return tr("Image File Format (") + QStringLiteral("*.png") + QStringLiteral(")");
}

QString LmExportImage::suffix()
{
    return QStringLiteral("png");
}

bool LmExportImage::exportFile(const QString& file)
{
    Q_UNUSED(file)
    return false;
}

bool LmExportImage::isPictureFormat(const QString& format)
{
    // The comparison is case-sensitive: "png" is accepted, "PNG" is refused.
    return format == QLatin1String("svg") || format == QLatin1String("png") || format == QLatin1String("jpeg")
        || format == QLatin1String("jpg");
}

bool LmExportImage::checkTarget(const QString& folder, const QString& format)
{
    m_error.clear();
    // A new export starts uncancelled, so a cancel() made before this point has no effect on it.
    m_cancelled = false;
    if (!isPictureFormat(format)) {
        m_error = tr("Unsupported picture format: %1").arg(format);
        return false;
    }
    if (folder.isEmpty() || QFileInfo(folder).isFile()) {
        m_error = tr("The picture folder cannot be used: %1").arg(folder);
        return false;
    }
    // Missing parent folders are created too. This happens before the board is checked, so a call
    // without a board can leave an empty folder behind.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        m_error = tr("The picture folder cannot be created: %1").arg(folder);
        return false;
    }
    if (!boardView()) {
        m_error = tr("There is no board to export.");
        return false;
    }
    return true;
}

bool LmExportImage::writePage(LmGraphicsScene* scene, const QString& file, const QString& format, bool smooth,
                              bool inWorker)
{
    // Each page is drawn at the document size, one unit to one pixel, whatever its own content.
    // The caller must already have made sure that a view exists.
    const QSize size = boardView()->getDocumentSize();
    if (!scene || size.isEmpty()) {
        m_error = tr("The page cannot be drawn: %1").arg(file);
        return false;
    }
    const QRectF target(QPointF(0, 0), QSizeF(size));
    if (format == QLatin1String("svg")) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = tr("The picture cannot be written: %1 (%2)").arg(file, out.errorString());
            return false;
        }
        QSvgGenerator generator;
        generator.setOutputDevice(&out);
        generator.setSize(size);
        generator.setViewBox(target);
        QPainter painter;
        if (!painter.begin(&generator)) {
            m_error = tr("The picture cannot be drawn: %1").arg(file);
            out.close();
            out.remove();
            return false;
        }
        scene->renderSceneThumb(&painter, target);
        // The painter has to finish before the file is closed, because the generator completes the
        // document at that point. Closing then flushes the buffer, so a late failure such as a
        // full disk shows up in the error test below.
        painter.end();
        out.close();
        if (out.error() != QFileDevice::NoError) {
            m_error = tr("The picture cannot be written: %1 (%2)").arg(file, out.errorString());
            out.remove();
            return false;
        }
        return true;
    }

    // Raster: painted on the GUI thread (which owns the page) into an image;
    // only the encoding and writing may run on a worker.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so areas the page leaves unpainted would show garbage;
    // white also suits jpeg, which has no transparency.
    image.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&image)) {
        m_error = tr("The picture cannot be drawn: %1").arg(file);
        return false;
    }
    if (smooth)
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    scene->renderSceneThumb(&painter, target);
    painter.end();

    QString writeError;
    // Captures local variables by reference, so the worker must have finished before this method
    // returns. The message is kept in writeError and copied to m_error only after that.
    auto save = [&image, &file, &writeError]() {
        QImageWriter writer(file);
        if (!writer.write(image)) {
            writeError = writer.errorString();
            return false;
        }
        return true;
    };
    const bool ok = inWorker ? lmRunInWorker(save) : save();
    if (!ok) {
        m_error = tr("The picture cannot be written: %1 (%2)").arg(file, writeError);
        qWarning() << "LmExportImage:" << m_error;
    }
    return ok;
}

bool LmExportImage::exportImages(const QList<int>& pages, const QString& folder, const QString& format)
{
    if (!checkTarget(folder, format))
        return false;
    const QList<LmGraphicsScene*> scenes = boardView()->sceneList();
    // All indexes are checked before the first picture is written: with 5 pages, the list 0, 2, 7
    // fails with "page 8" and produces no file.
    for (int index : pages) {
        if (index < 0 || index >= scenes.size()) {
            m_error = tr("There is no page %1 to export.").arg(index + 1);
            return false;
        }
    }
    const int n = pages.size();
    for (int t = 1; t <= n; ++t) {
        if (m_cancelled) {
            m_error = tr("The export was cancelled.");
            return false;
        }
        // Files are numbered by position in the request, not by page: the pages 4 and 2 become
        // 1.png and 2.png.
        const QString file = folder + QLatin1Char('/') + QString::number(t) + QLatin1Char('.') + format;
        if (!writePage(scenes.at(pages.at(t - 1)), file, format, false, false))
            return false;
        emit progress(t, n);
    }
    // Repeats the last step, so a receiver sees n of n twice; for an empty list this is the only
    // signal, 0 of 0, and the export succeeds.
    emit progress(n, n);
    return true;
}

bool LmExportImage::exportImages(const QString& folder, const QString& format)
{
    if (!checkTarget(folder, format))
        return false;
    // The count is fixed at the start: pages added during the export are left out, while a removed
    // page leads to the error below.
    const int n = boardView()->sceneCount();
    for (int i = 0; i < n; ++i) {
        if (m_cancelled) {
            m_error = tr("The export was cancelled.");
            return false;
        }
        // The page list is read again after every wait: the board may change
        // while the worker writes.
        const QList<LmGraphicsScene*> scenes = boardView()->sceneList();
        if (i >= scenes.size()) {
            m_error = tr("There is no page %1 to export.").arg(i + 1);
            return false;
        }
        const QString file = folder + QLatin1Char('/') + QString::number(i + 1) + QLatin1Char('.') + format;
        // Only raster formats go to the worker; an svg is painted straight into its file, so it
        // has no separate encoding step to move.
        if (!writePage(scenes.at(i), file, format, true, format != QLatin1String("svg")))
            return false;
        emit progress(i + 1, n);
    }
    emit progress(n, n);
    return true;
}

bool LmExportImage::exportImage(int index, const QString& file)
{
    m_error.clear();
    m_cancelled = false;
    QString format;
    // The format comes from the file name: "page.png" gives png, while "page.bmp" matches nothing,
    // leaves the format empty and is refused below.
    if (file.contains(QLatin1String(".svg")))
        format = QStringLiteral("svg");
    else if (file.contains(QLatin1String("png")) || file.contains(QLatin1String("jpeg"))
             || file.contains(QLatin1String("jpg")))
        format = QFileInfo(file).suffix();
    if (format.isEmpty()) {
        m_error = tr("Unsupported picture format: %1").arg(file);
        return false;
    }
    // A new picture may be created in an existing folder; a folder is no target.
    const QFileInfo info(file);
    // Unlike checkTarget(), this does not create a missing folder; the parent has to exist
    // already.
    if (info.isDir() || !info.absoluteDir().exists()) {
        m_error = tr("The picture cannot be written: %1").arg(file);
        return false;
    }
    LmGraphicsView* view = boardView();
    if (!view || index < 0 || index >= view->sceneCount()) {
        // Indexes count from 0, but the message counts from 1 as the user does.
        m_error = tr("There is no page %1 to export.").arg(index + 1);
        return false;
    }
    return writePage(view->sceneList().at(index), file, format, false, false);
}
