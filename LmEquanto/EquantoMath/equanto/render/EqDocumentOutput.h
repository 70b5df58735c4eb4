#ifndef EQDOCUMENTOUTPUT_H
#define EQDOCUMENTOUTPUT_H

#include "EquantoGlobal.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <functional>

class CEqoDrawEngine;
class CEquantoDoc;
class CRootNode;
class QDialog;
class QPainter;
class QPrinter;
class QWidget;

// What a document shows outside its editor: pictures of the whole document
// or of its selection, image, PDF, SVG and web-page files, MathML files read
// and written, the page set-up and the print loop. It works on a document it
// does not own, at a zoom factor, over a background colour; the widget that
// shows the document (or the off-screen renderer) holds one and forwards.
//
// Questions and messages appear only when the document's owner allows them
// (QEquantoBaseWidget::showMessages) and run through the owner's dialog
// runner, or through the board's dialog point when there is no owner.
class EQUANTO_EXPORT EqDocumentOutput
{
public:
    explicit EqDocumentOutput(CEquantoDoc *document);
    ~EqDocumentOutput();
    EqDocumentOutput(const EqDocumentOutput &) = delete;
    EqDocumentOutput &operator=(const EqDocumentOutput &) = delete;

    // The narrowest a document is shown, in pixels.
    enum { MinimumWidth = 20 };

    CEquantoDoc *document() const { return m_document; }
    CRootNode *root() const;

    double scale = 1.0;
    QColor backgroundColor = QColor(255, 255, 255);
    // Parent of the dialogs and message boxes; may be null.
    QWidget *dialogParent = nullptr;
    // Called after the document's content was replaced (a load or a re-read),
    // and after a page set-up changed the layout; the holder lays out, takes
    // its undo snapshot and repaints. Without one the tree is only measured.
    std::function<void()> documentChanged;

    // The document's size times the scale, each side rounded; the width at
    // least MinimumWidth.
    QSize size() const;

    // The whole document (or the selection only) through an engine: origin
    // and clip in logical units, the engine's transform reset and scaled by
    // the zoom first. Edit marks and the caret are never drawn.
    void drawDocument(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip, bool selectionOnly);

    // The document without its margins, or the selection alone, at the zoom
    // over the background; null when there is nothing to draw.
    QPixmap renderPixmap(bool selectionOnly);
    QImage renderSelectionImage(bool selectionOnly);
    bool copyAllToClipboard();

    bool exportImage(const QString &fileName);
    bool exportPdf(const QString &fileName);
    bool exportSvg(const QString &fileName, const QString &title);
    // The XHTML page; the stylesheet it names is written beside it.
    bool exportWeb(const QString &fileName, const QString &title);

    bool forgetFileName();
    // The file is read into a document of its own first: the open document
    // and its file name change only when the file read. With askPlainText a
    // file that holds no MathML may come in as plain text when the user
    // agrees (messages on).
    bool loadFile(const QString &fileName, bool askPlainText);
    bool reloadFile(const QString &fileName);
    bool writeTextFile(const QString &fileName);
    // The document rebuilt from its own MathML.
    bool refreshViaMathML();

    bool pageSetup();
    // The print dialog; true when it was accepted and printing ran.
    bool printWithDialog();
    // The print preview, its pages drawn by the page loop.
    void printPreview();
    // The page loop: 1 when every page was drawn, 0 otherwise.
    int print(QPrinter *printer, bool printSelectionOnly);

    // Runs a modal dialog through the owner (accepted = 1).
    int execDialog(QDialog *dialog) const;
    bool messagesOn() const;
    // "Failed to open file %1" with messages on.
    void warnOpenFailed(const QString &fileName) const;

    // The after-edit step: documentChanged when set, else the tree measured
    // again and the MathML text marked stale.
    void changed();

private:
    // The document's content replaced by what was read aside.
    bool replaceContent(CRootNode &read);
    bool takeContent(CRootNode &read, const QString &fileName);

    CEquantoDoc *m_document;
};

// Generator text of the web page.
EQUANTO_EXPORT QString equantoWebGenerator();

#endif // EQDOCUMENTOUTPUT_H
