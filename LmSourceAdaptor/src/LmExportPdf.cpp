/*
 * Draws the chosen board pages through one painter into a PDF that replaces the target only once
 * it is whole. Both export calls end in write(), which checks the board, the page list and the
 * document size before it opens the output. Its loop then starts a PDF page, renders the scene and
 * reports progress. Failures leave their text in m_error, which is also what decides between
 * dropping the output and committing it.
 */
#include "LmExportPdf.h"

#include "LmFileSystemUtils.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopWidget>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include "LmFileKit.h"

LmExportPdf::LmExportPdf(QObject* parent) : LmExportAdaptor(parent)
{
}

QString LmExportPdf::fileFilter()
{
    return tr("Pdf File Format (") + QStringLiteral("*.pdf") + QStringLiteral(")");
}

QString LmExportPdf::suffix()
{
    return QStringLiteral("pdf");
}

int LmExportPdf::screenDpi()
{
    int d = 0;
    // The sum is halved in integers, so 96 and 97 give 96. Without a desktop, or with a mean of 0,
    // the answer is 96, which keeps the division in write() away from zero.
    if (QApplication::desktop())
        d = (QApplication::desktop()->physicalDpiX() + QApplication::desktop()->physicalDpiY()) / 2;
    return d > 0 ? d : 96;
}

bool LmExportPdf::exportFile(const QList<int>& pages, const QString& file)
{
    return write(pages, file);
}

bool LmExportPdf::exportFile(const QString& file)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    QList<int> pages;
    // Without a view the list stays empty, and write() reports the missing board before it looks
    // at the list.
    for (int i = 0; view && i < view->sceneCount(); ++i)
        pages.append(i);
    return write(pages, file);
}

bool LmExportPdf::write(const QList<int>& pages, const QString& file)
{
    m_error.clear();
    m_cancelled = false;
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view) {
        m_error = tr("There is no board to export.");
        return false;
    }
    const QList<LmGraphicsScene*> scenes = view->sceneList();
    if (pages.isEmpty()) {
        m_error = tr("There is no page to export.");
        return false;
    }
    // Indexes count from 0 but the message counts from 1: with 4 scenes, index 4 is refused as
    // page 5. A page listed twice is drawn twice.
    for (int index : pages) {
        if (index < 0 || index >= scenes.size()) {
            m_error = tr("There is no page %1 to export.").arg(index + 1);
            return false;
        }
    }
    const QSize docSize = view->getDocumentSize();
    if (docSize.isEmpty()) {
        m_error = tr("The page cannot be drawn: %1").arg(file);
        return false;
    }

    // Written beside the target and put in place only when complete, so a
    // failed export never leaves half a PDF or destroys the old file.
    LmSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug() << "open failed pdf:" << file << out.errorString();
        m_error = tr("The file cannot be opened: %1 (%2)").arg(file, out.errorString());
        return false;
    }
    qDebug() << "exporting document to PDF" << file;
    // Turns document pixels into points: at 96 dpi, 1920 pixels become 1440 points, or 20 inches,
    // which the writer's 300 dpi makes 6000 device units.
    const double scale = 72.0 / screenDpi();
    {
        // The writer and painter live in this block so that both are finished with the output
        // before it is committed below.
        QPdfWriter writer(&out);
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(tr("Vantrel Board"));
        writer.setCreator(QStringLiteral("Vantrel PDF export"));
        const QPageSize pageSize(QSizeF(docSize) * scale, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        QPainter painter;
        const int n = pages.size();
        for (int i = 0; i < n; ++i) {
            if (m_cancelled) {
                m_error = tr("The export was cancelled.");
                break;
            }
            // Set before the page is started, since a new size does not change a page already
            // begun.
            writer.setPageSize(pageSize);
            // Beginning the painter opens the first page itself; calling newPage() there too would
            // leave a blank one in front.
            if (i == 0) {
                if (!painter.begin(&writer)) {
                    m_error = tr("The PDF cannot be drawn: %1").arg(file);
                    break;
                }
            } else if (!writer.newPage()) {
                m_error = tr("The PDF page %1 cannot be added: %2").arg(i + 1).arg(file);
                break;
            }
            const QRectF target(0, 0, painter.device()->width(), painter.device()->height());
            scenes.at(pages.at(i))->renderSceneThumb(&painter, target);
            emit progress(i + 1, n);
        }
        if (painter.isActive())
            painter.end();
    }
    if (!m_error.isEmpty()) {
        out.cancelWriting();
        qWarning() << "LmExportPdf:" << m_error;
        return false;
    }
    if (!out.commit()) {
        m_error = tr("The PDF cannot be written: %1 (%2)").arg(file, out.errorString());
        qWarning() << "LmExportPdf:" << m_error;
        return false;
    }
    emit progress(pages.size(), pages.size());
    return true;
}
