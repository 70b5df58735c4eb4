/*
 * Draws, exports, prints, loads and saves one document reached through a non-owning pointer. For
 * output, an engine is made over a QPainter, reset and zoomed, and then draws either the
 * document's root or a temporary root that holds the selection. For input, text first becomes a
 * separate root, which replaceContent swaps in before it ends in changed(). The public scale,
 * background colour, dialog parent and callback are read during these calls, so they must be set
 * beforehand. Engines are released before their painter ends, and the wait cursor is popped before
 * a message box opens.
 */
#include "EqDocumentOutput.h"

#include "CEqoDrawEngine.h"
#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "CPageSetupDialog.h"
#include "EqRootServices.h"
#include "LmDialogHelper.h"
#include "MathMLReader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtSvg/QSvgGenerator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <memory>

namespace {

// The wait cursor for the time of one export; popped on every way out.
class WaitCursor
{
public:
    // Override cursors exist only with a GUI application. The answer is kept in m_on, so the pop
    // happens exactly when the push did.
    WaitCursor()
        : m_on(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { release(); }
    // Popped early, before a message box is shown.
    void release()
    {
        if (m_on)
            QGuiApplication::restoreOverrideCursor();
        // Clearing the flag makes a second call harmless. The destructor calls release() again
        // after an early one, and another restore would pop a cursor pushed by somebody else.
        m_on = false;
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_on;
};

// An engine for a painter, released when the scope ends.
struct EngineHolder
{
    // Declare the holder after the painter: locals are destroyed in reverse order, so the engine
    // goes while the painter it draws on still exists. The engine may be null, and callers test it
    // before drawing.
    explicit EngineHolder(QPainter *painter)
        : engine(createDrawEngine(painter))
    {
    }
    ~EngineHolder()
    {
        if (engine)
            releaseDrawEngine(engine);
    }
    CEqoDrawEngine *engine;
};

// Rounds halves up for sizes that are not negative: 15.4 gives 15 and 15.5 gives 16.
int roundedSide(double value)
{
    return int(value + 0.5);
}

// Falls back to 96 when there is no GUI application or no primary screen, so print() never divides
// by a missing value.
double screenDpiX()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            return screen->logicalDotsPerInchX();
    return 96.0;
}

double screenDpiY()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (QScreen *screen = app->primaryScreen())
            return screen->logicalDotsPerInchY();
    return 96.0;
}

// One name serves three uses in exportWeb: the resource that is read, the file put beside the page
// and the reference inside the page. They have to stay equal for the page to find its stylesheet.
const char kStylesheetName[] = "pmathml.xsl";

} // namespace

QString equantoWebGenerator()
{
    // The three values go into one arg() call, which replaces all markers in a single pass, so a
    // percent sign inside a value is not taken for a marker.
    return QStringLiteral("%1 (%2, %3)")
        .arg(QStringLiteral("Equanto"), QStringLiteral("Tolvarine Laboratory"),
             QStringLiteral("https://www.tolvarine.example/equanto"));
}

EqDocumentOutput::EqDocumentOutput(CEquantoDoc *document)
    : m_document(document)
{
}

EqDocumentOutput::~EqDocumentOutput() = default;

CRootNode *EqDocumentOutput::root() const
{
    return m_document ? m_document->root() : nullptr;
}

QSize EqDocumentOutput::size() const
{
    const CRootNode *r = root();
    // Without a root the height is 0, so the size counts as empty and exportImage refuses it.
    if (!r)
        return QSize(MinimumWidth, 0);
    // Only the width has a floor: a root 10 wide and 30 high at scale 1.5 gives 15 by 45, which
    // becomes 20 by 45. The cast gives std::max two arguments of the same type.
    return QSize(std::max(int(MinimumWidth), roundedSide(r->width * scale)), roundedSide(r->height * scale));
}

bool EqDocumentOutput::messagesOn() const
{
    // With no document or no owner the answer is false, so off-screen use stays silent.
    const QEquantoBaseWidget *owner = m_document ? m_document->ownerContext() : nullptr;
    return owner && owner->showMessages;
}

int EqDocumentOutput::execDialog(QDialog *dialog) const
{
    // 0 equals QDialog::Rejected, so callers that compare with Accepted treat a missing dialog as
    // cancelled.
    if (!dialog)
        return 0;
    if (QEquantoBaseWidget *owner = m_document ? m_document->ownerContext() : nullptr)
        return owner->execDialog(dialog);
    return LmDialogHelper::execDialog(dialog);
}

void EqDocumentOutput::warnOpenFailed(const QString &fileName) const
{
    // A message box is a widget and needs a full QApplication. The cast also fails for a plain
    // QGuiApplication or QCoreApplication, where building the box would abort the process.
    if (!messagesOn() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Equanto"),
                    QCoreApplication::translate("QEquantoWidget", "Failed to open file %1").arg(fileName),
                    QMessageBox::Ok, dialogParent);
    execDialog(&box);
}

void EqDocumentOutput::changed()
{
    // A callback replaces the two fallback steps below entirely; they do not run in addition to
    // it.
    if (documentChanged) {
        documentChanged();
        return;
    }
    if (CRootNode *r = root())
        r->recalcTree();
    if (m_document)
        m_document->mathMLStale = true;
}

void EqDocumentOutput::drawDocument(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip,
                                    bool selectionOnly)
{
    CRootNode *r = root();
    if (!engine || !r)
        return;
    engine->plainOutput = 1;
    // The transform is reset before scaling, so zooms do not multiply when a painter is used for
    // several pages.
    engine->resetTransform();
    engine->scale(scale, scale);
    if (!selectionOnly) {
        r->draw(engine, origin, clip);
        return;
    }
    // The unique_ptr keeps ownership through the insertion below. The temporary root is declared
    // later and is therefore destroyed first.
    std::unique_ptr<CFrameNode> copy(r->takeSelection(false));
    if (!copy)
        return;
    CRootNode temporary(m_document->ownerContext());
    // Zero margins place the selection exactly at the origin instead of indented like a page.
    temporary.marginLeft = temporary.marginTop = temporary.marginRight = temporary.marginBottom = 0;
    if (temporary.insertNodeAtCaret(copy.get()) != 0)
        return;
    // The inserted content has to be measured in its new root before it can be drawn.
    temporary.recalcTree();
    temporary.draw(engine, origin, clip);
}

// Works in three stages: find the logical size, make a pixmap of that size times the zoom, then
// draw at the origin. The selection is drawn from a temporary root, the whole document from its
// own root with the margins set to zero for the moment.
QPixmap EqDocumentOutput::renderPixmap(bool selectionOnly)
{
    CRootNode *r = root();
    if (!r)
        return QPixmap();
    std::unique_ptr<CFrameNode> copy;
    // Remembers how deep the frame around the selection start is nested, so that the temporary
    // root can be laid out at that level and not as top-level content.
    int level = 0;
    QSizeF logical;
    if (selectionOnly) {
        if (r->hasSelection()) {
            if (CNode *frame = r->selection.start.node ? r->selection.start.node->ancestorOfType(NODE_FRAME)
                                                       : nullptr)
                level = std::max(0, int(frame->level));
        }
        copy.reset(r->takeSelection(false));
        if (!copy)
            return QPixmap();
        // Width and height are read on the next line, so the copy is measured first.
        copy->recalcTree();
        logical = QSizeF(copy->width, copy->height);
    } else {
        // The margins are taken off before zooming: a root 300 wide with 20 on each side at scale
        // 1.5 gives 260 * 1.5 = 390 pixels.
        logical = QSizeF(r->width - r->marginLeft - r->marginRight, r->height - r->marginTop - r->marginBottom);
    }
    const QSize pixels(roundedSide(logical.width() * scale), roundedSide(logical.height() * scale));
    // Catches an empty selection or document, since a painter cannot begin on a pixmap without
    // area.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return QPixmap();
    QPixmap pixmap(pixels);
    pixmap.fill(backgroundColor);
    QPainter painter;
    if (!painter.begin(&pixmap))
        return QPixmap();
    bool drawn = false;
    {
        EngineHolder holder(&painter);
        if (holder.engine) {
            holder.engine->plainOutput = 1;
            holder.engine->resetTransform();
            holder.engine->scale(scale, scale);
            // The clip is in unscaled units because the engine already carries the zoom.
            const QRectF clip(QPointF(0, 0), logical);
            if (copy) {
                CRootNode temporary(m_document->ownerContext());
                temporary.marginLeft = temporary.marginTop = temporary.marginRight = temporary.marginBottom = 0;
                if (temporary.insertNodeAtCaret(copy.get()) == 0) {
                    // The level is set before the measuring step, which has to work with it.
                    if (level > 0)
                        temporary.setLevel(level);
                    temporary.recalcTree();
                    drawn = temporary.draw(holder.engine, QPointF(0, 0), clip);
                }
            } else {
                // The live document is changed here for the length of one draw. Nothing between
                // zeroing and restoring may return early, or the document would keep zero margins.
                const double left = r->marginLeft, top = r->marginTop, right = r->marginRight,
                             bottom = r->marginBottom;
                r->marginLeft = r->marginTop = r->marginRight = r->marginBottom = 0;
                r->recalcTree();
                drawn = r->draw(holder.engine, QPointF(0, 0), clip);
                r->marginLeft = left;
                r->marginTop = top;
                r->marginRight = right;
                r->marginBottom = bottom;
                // Positions were computed without margins for the picture, so the tree is measured
                // again with the restored ones.
                r->recalcTree();
            }
        }
    }
    painter.end();
    // A pixmap that was only filled with background is not handed out; callers see a null one
    // instead.
    return drawn ? pixmap : QPixmap();
}

QImage EqDocumentOutput::renderSelectionImage(bool selectionOnly)
{
    return renderPixmap(selectionOnly).toImage();
}

bool EqDocumentOutput::copyAllToClipboard()
{
    if (!m_document)
        return false;
    // When there is no picture, copyDocument gets a null pointer and is still called. The image is
    // a local, so the pointer is valid only during that call.
    const QImage image = renderPixmap(false).toImage();
    return m_document->copyDocument(image.isNull() ? nullptr : &image);
}

// The inner scope ends before the file is saved: engine, painter and cursor are gone by then, so
// the pixmap is no longer being painted on and a warning appears with the normal cursor.
bool EqDocumentOutput::exportImage(const QString &fileName)
{
    const QSize pixels = size();
    bool saved = false;
    QPixmap pixmap(pixels);
    {
        WaitCursor cursor;
        QPainter painter;
        if (pixels.isEmpty() || !painter.begin(&pixmap)) {
            cursor.release();
            warnOpenFailed(fileName);
            return false;
        }
        EngineHolder holder(&painter);
        if (!holder.engine)
            return false;
        painter.fillRect(QRect(QPoint(0, 0), pixels), backgroundColor);
        drawDocument(holder.engine, QPointF(0, 0), QRectF(0, 0, pixels.width(), pixels.height()), false);
    }
    // No format is passed, so Qt picks it from the file name's suffix.
    saved = pixmap.save(fileName);
    if (!saved)
        warnOpenFailed(fileName);
    return saved;
}

bool EqDocumentOutput::exportSvg(const QString &fileName, const QString &title)
{
    // The generator reports no failure to open its file: the file is tried
    // first, so that an unwritable target is refused and nothing claims success.
    {
        // The probe has its own scope so that its handle is closed before the generator opens the
        // same file.
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            warnOpenFailed(fileName);
            return false;
        }
    }
    WaitCursor cursor;
    const QSize pixels = size();
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(pixels);
    // The generator writes the title into its XML as it is given.
    generator.setTitle(title.toHtmlEscaped());
    generator.setResolution(48);
    // The view box equals the stated size, so one drawing unit is one pixel of that size.
    generator.setViewBox(QRect(QPoint(0, 0), pixels));
    QPainter painter;
    if (!painter.begin(&generator)) {
        cursor.release();
        warnOpenFailed(fileName);
        return false;
    }
    {
        // The inner scope releases the engine before painter.end(), which is when the generator
        // writes the finished drawing out.
        EngineHolder holder(&painter);
        if (!holder.engine) {
            painter.end();
            return false;
        }
        drawDocument(holder.engine, QPointF(0, 0), QRectF(0, 0, pixels.width(), pixels.height()), false);
    }
    painter.end();
    return true;
}

// PDF export is the print loop run on a printer that writes to a file, without a selection. A
// failure inside print() is reported with the same message as a file that cannot be opened.
bool EqDocumentOutput::exportPdf(const QString &fileName)
{
    int result = 0;
    {
        WaitCursor cursor;
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        result = print(&printer, false);
    }
    if (!result)
        warnOpenFailed(fileName);
    return result == 1;
}

bool EqDocumentOutput::exportWeb(const QString &fileName, const QString &title)
{
    CRootNode *r = root();
    if (!r)
        return false;
    WaitCursor cursor;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        cursor.release();
        warnOpenFailed(fileName);
        return false;
    }
    // The page names its stylesheet beside itself; the library's identity
    // stylesheet is put there unless a file of that name is already present.
    const QString stylesheet = QFileInfo(fileName).absoluteDir().filePath(QString::fromLatin1(kStylesheetName));
    // A stylesheet already there is left untouched, so a user's own version survives repeated
    // exports. The copy does not affect the result, which speaks for the page alone.
    if (!QFileInfo::exists(stylesheet)) {
        QFile source(QStringLiteral(":/-eqolib/%1").arg(QString::fromLatin1(kStylesheetName)));
        QFile target(stylesheet);
        if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            target.write(source.readAll());
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << webPageText(*r, QString::fromLatin1(kStylesheetName), equantoWebGenerator(), title);
    // The stream buffers its text. It must be flushed before the error is read, and the error read
    // before close(), which can reset it.
    out.flush();
    const bool written = file.error() == QFileDevice::NoError;
    file.close();
    return written;
}

bool EqDocumentOutput::forgetFileName()
{
    if (m_document)
        m_document->clearFileName();
    return true;
}

// The root must exist, which both routes here check first. The caret is ensured before the
// insertion, because clearing may leave none to insert at, and again afterwards for the new
// content.
bool EqDocumentOutput::replaceContent(CRootNode &read)
{
    CRootNode *r = root();
    r->clearAll();
    r->ensureCaret();
    if (r->insertNodeAtCaret(&read) != 0)
        return false;
    r->ensureCaret();
    changed();
    return true;
}

bool EqDocumentOutput::takeContent(CRootNode &read, const QString &fileName)
{
    if (!replaceContent(read))
        return false;
    // The name follows the content, so a documentChanged callback run by replaceContent still sees
    // the previous file name.
    m_document->setFileName(fileName);
    return true;
}

bool EqDocumentOutput::loadFile(const QString &fileName, bool askPlainText)
{
    CRootNode *r = root();
    if (!r)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const QString text = in.readAll();
    file.close();
    // Read aside: a file that does not read leaves the open document and its
    // name as they were, so that a later save cannot overwrite the file with
    // an empty document.
    CRootNode read(m_document->ownerContext());
    const QString folder = QFileInfo(fileName).absolutePath();
    if (readMathMLText(&read, text, fileName, folder))
        return takeContent(read, fileName);
    // All three conditions are needed before asking. A call with askPlainText off, such as
    // reloadFile, fails here without any question.
    if (!askPlainText || !messagesOn() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    QMessageBox question(QMessageBox::Question, QStringLiteral("Equanto"),
                         QCoreApplication::translate("QEquantoWidget",
                                                     "The file holds no MathML. Insert its text as plain text?"),
                         QMessageBox::Yes | QMessageBox::No, dialogParent);
    if (execDialog(&question) != QMessageBox::Yes)
        return false;
    // A fresh root is used, so nothing left over from the failed read mixes with the plain text.
    CRootNode plain(m_document->ownerContext());
    plain.ensureCaret();
    plain.insertPlainText(text);
    return takeContent(plain, fileName);
}

bool EqDocumentOutput::reloadFile(const QString &fileName)
{
    return loadFile(fileName, false);
}

bool EqDocumentOutput::writeTextFile(const QString &fileName)
{
    if (!m_document)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    // The document's text has CR LF line ends; the text mode adds the CR again.
    QString text = m_document->getMathML();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out << text;
    out.flush();
    const bool written = file.error() == QFileDevice::NoError;
    file.close();
    if (!written)
        return false;
    // The name is recorded only after a complete write; a failed save leaves the document's name
    // as it was.
    m_document->setSavedFileName(fileName);
    return true;
}

bool EqDocumentOutput::refreshViaMathML()
{
    CRootNode *r = root();
    if (!r)
        return false;
    CRootNode read(m_document->ownerContext());
    // The text is produced and parsed completely before the content is replaced, and a failed
    // parse skips the replacement. The file name stays, because takeContent is not involved.
    return readMathMLText(&read, m_document->getMathML(), QStringLiteral("Equanto")) && replaceContent(read);
}

bool EqDocumentOutput::pageSetup()
{
    CRootNode *r = root();
    if (!r)
        return false;
    // The rectangle is only a carrier for four margins, not an area. Margins 30, 20, 10, 40 give a
    // width of -20, yet right() still returns 10, so it must not be normalized.
    const QRectF current(QPointF(r->marginLeft, r->marginTop), QPointF(r->marginRight, r->marginBottom));
    CPageSetupDialog dialog(current, r->lineSpacing(), dialogParent);
    if (execDialog(&dialog) != QDialog::Accepted)
        return false;
    const QRectF wanted = dialog.margins();
    bool different = false;
    // qFuzzyCompare is relative and useless near zero: 0 against 1e-14 would count as different.
    // With 1 added to both sides they compare as equal, so zero margins do not cause a needless
    // layout.
    if (!qFuzzyCompare(wanted.left() + 1, current.left() + 1) || !qFuzzyCompare(wanted.top() + 1, current.top() + 1)
        || !qFuzzyCompare(wanted.right() + 1, current.right() + 1)
        || !qFuzzyCompare(wanted.bottom() + 1, current.bottom() + 1)) {
        r->marginLeft = wanted.left();
        r->marginTop = wanted.top();
        r->marginRight = wanted.right();
        r->marginBottom = wanted.bottom();
        different = true;
    }
    if (!qFuzzyCompare(dialog.lineSpacing(), r->lineSpacing())) {
        // The qualified name calls CFrameNode's own version directly, without virtual dispatch.
        r->CFrameNode::setLineSpacing(dialog.lineSpacing());
        different = true;
    }
    if (different) {
        r->recalcTree();
        changed();
    }
    // True means that the dialog was accepted, even if no value differed.
    return true;
}

bool EqDocumentOutput::printWithDialog()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, dialogParent);
    dialog.setWindowTitle(QCoreApplication::translate("QEquantoWidget", "Print Document"));
    // The selection choice is offered only when there is a selection to print.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, m_document && m_document->hasSelection());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (execDialog(&dialog) != QDialog::Accepted)
        return false;
    print(&printer, printer.printRange() == QPrinter::Selection);
    return true;
}

void EqDocumentOutput::printPreview()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintPreviewDialog dialog(&printer, dialogParent);
    // The signal can come again while the preview is open, for example after a change of
    // orientation, and each time the whole document is paged anew for the given printer.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [this](QPrinter *target) { print(target, false); });
    execDialog(&dialog);
}

int EqDocumentOutput::print(QPrinter *printer, bool printSelectionOnly)
{
    CRootNode *r = root();
    if (!printer || !r)
        return 0;
    QPainter painter;
    if (!painter.begin(printer))
        return 0;
    // Ratio of printer to screen resolution: 1200 dpi against 96 gives 12.5.
    const double sx = printer->logicalDpiX() / screenDpiX();
    const double sy = printer->logicalDpiY() / screenDpiY();
    const QSizeF documentSize(r->width * sx * scale, r->height * sy * scale);
    const QSizeF page = printer->pageLayout().paintRectPixels(printer->resolution()).size();
    // Must come before the page count, which divides by both sides.
    if (page.width() <= 0 || page.height() <= 0) {
        painter.end();
        return 0;
    }
    // The document is cut into a grid of pages: 1500 by 900 on a page of 700 by 1000 gives
    // int(2.14) + 1 = 3 columns and int(0.9) + 1 = 1 row, so three pages.
    const int columns = int(documentSize.width() / page.width()) + 1;
    const int rows = int(documentSize.height() / page.height()) + 1;
    const int pageCount = columns * rows;

    const int copies = std::max(1, printer->copyCount());
    const bool collate = printer->collateCopies();
    // Two copies of three pages come out as 1 2 3 1 2 3 when collated, through two runs, and
    // otherwise as 1 1 2 2 3 3, through two copies per page.
    const int runs = collate ? copies : 1;
    const int copiesPerPage = collate ? 1 : copies;

    int first = 1;
    int last = pageCount;
    // Both ends are 0 when no range was set, which keeps the whole document. With four pages, a
    // range of 2 to 9 is cut to 2 to 4 below.
    if (printer->fromPage() >= 1 && printer->toPage() >= 1 && printer->fromPage() <= printer->toPage()) {
        first = printer->fromPage();
        last = printer->toPage();
    }
    first = std::max(first, 1);
    last = std::min(last, pageCount);
    // A range that lies past the document's end would print nothing and
    // still count as printed: the whole document is printed instead.
    if (first > last) {
        first = 1;
        last = pageCount;
    }
    const bool backwards = printer->pageOrder() == QPrinter::LastPageFirst;

    bool needNewPage = false;
    for (int run = 0; run < runs; ++run) {
        for (int step = 0; step <= last - first; ++step) {
            const int pageNo = backwards ? last - step : first + step;
            for (int copy = 0; copy < copiesPerPage; ++copy) {
                // Checked before every sheet, so a job cancelled midway stops at the next page and
                // returns 0.
                if (printer->printerState() == QPrinter::Aborted || printer->printerState() == QPrinter::Error) {
                    painter.end();
                    return 0;
                }
                // Starting the painter already opened the first page. A new one is requested only
                // once something was drawn, which avoids a blank sheet at either end.
                if (needNewPage && !printer->newPage()) {
                    painter.end();
                    return 0;
                }
                EngineHolder holder(&painter);
                if (!holder.engine) {
                    painter.end();
                    return 0;
                }
                // Pages count from 1, left to right and then down: with three columns, page 5 is
                // column 4 % 3 = 1 and row 4 / 3 = 1, both counted from 0.
                const int column = (pageNo - 1) % columns;
                const int row = (pageNo - 1) / columns;
                const QRectF clip(column * page.width(), row * page.height(), page.width(), page.height());
                const QPointF origin(-column * page.width() * sx / scale, -row * page.height() * sy / scale);
                drawDocument(holder.engine, origin, clip, printSelectionOnly);
                needNewPage = true;
            }
        }
    }
    painter.end();
    return 1;
}
