/*
 * Draws MathML without a window: a private document is filled, laid out and then painted or
 * exported through its EqDocumentOutput. Changes of content, margins or line spacing must be
 * followed by layout(), because sizes and pictures come from the last layout; the scale is applied
 * only when drawing. The document reports to an owner widget that shows nothing. EquantoRenderer
 * at the end is a thin shell that passes its calls on to a QEquantoRenderer and repeats its
 * repaint signal.
 */
#include "QEquantoRenderer.h"
#include "EquantoRenderer.h"

#include "CEqoDrawEngine.h"
#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "EqDocumentOutput.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "MathMLReader.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

// The renderer's owner context: no questions, no dialogs.
struct QEquantoRenderer::Owner : public QEquantoBaseWidget
{
    // 0 is QDialog::Rejected, so code that asks a question goes on as if the user had cancelled.
    int execDialog(QDialog *) override { return 0; }
};

namespace {

double clampedScale(double value)
{
    // Only NaN differs from itself. Without this test std::max would turn it into the minimum
    // scale instead of the default of 2.
    if (!(value == value))
        return 2.0;
    return std::min(QEquantoRenderer::MaximumScale, std::max(QEquantoRenderer::MinimumScale, value));
}

} // namespace

QEquantoRenderer::QEquantoRenderer(QObject *parent)
    : QObject(parent)
    , m_owner(new Owner)
{
    // A missing or empty toolbar set is taken to mean that the library has not been started; once
    // it is filled, further renderers skip this.
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->isEmpty())
        initLibraryFromSettings();
    m_owner->showMessages = false;
    m_document.reset(new CEquantoDoc(m_owner.get()));
    m_output.reset(new EqDocumentOutput(m_document.get()));
    // The view zoom and spacing a view would start with. The renderer reads
    // them but never writes them back: drawing a preview must not change the
    // zoom of the user's editor.
    m_output->scale = clampedScale(readSettingDouble(QStringLiteral("Settings"), QStringLiteral("scale-r"), 2.0));
    // The qualified name picks the setter of CFrameNode whatever CRootNode defines itself;
    // setLineSpacing() below goes through the root's own.
    m_document->root()->CFrameNode::setLineSpacing(
        readSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.0));
    // The callback captures this, which is sound because the output belongs to this object and
    // goes first in the destructor.
    m_output->documentChanged = [this] { layout(); };
    // This runs the first layout, so the sizes are set before anything is loaded. The undo stack
    // is reset last, after all the set-up steps.
    setMargins(0, 0, 0, 0);
    m_document->undoStack()->reset();
}

QEquantoRenderer::~QEquantoRenderer()
{
    // The output points to the document and the document to the owner, so they go in that order;
    // m_owner follows after this body. The destructor has to stand in this file because Owner is
    // complete only here.
    m_output.reset();
    m_document.reset();
}

void QEquantoRenderer::layout()
{
    // A negative margin trims blank room at that side of the picture (the
    // room an operator's spacing leaves), never the formula's ink: the
    // document is laid out without the trims first, and each trim is cut
    // back to the blank room its side really has.
    CRootNode *root = m_document->root();
    const double *m = m_margins;
    root->marginLeft = std::max(0.0, m[0]);
    root->marginTop = std::max(0.0, m[1]);
    root->marginRight = std::max(0.0, m[2]);
    root->marginBottom = std::max(0.0, m[3]);
    root->recalcTree();
    if (m[0] < 0 || m[1] < 0 || m[2] < 0 || m[3] < 0) {
        // The ink is measured in the box of the first pass, which has no negative margin in it. It
        // is empty when nothing was drawn, but also when the picture is too large to measure; the
        // trims are then used as asked.
        const QRectF ink = inkRect();
        if (ink.isEmpty()) {
            root->marginLeft = m[0];
            root->marginTop = m[1];
            root->marginRight = m[2];
            root->marginBottom = m[3];
        } else {
            // With a left margin of -5 and ink starting at 3, max(-5, -3) trims only 3. With ink
            // starting at -1 the result is 1, so room is added. On the right, a width of 100 with
            // ink up to 96 allows a trim of 4 at most.
            const double width = root->width, height = root->height;
            // Where ink reaches past the box (a rule's end, a glyph's edge
            // smoothed), the side keeps room for it.
            if (m[0] < 0)
                root->marginLeft = std::max(m[0], -ink.left());
            if (m[1] < 0)
                root->marginTop = std::max(m[1], -ink.top());
            if (m[2] < 0)
                root->marginRight = std::max(m[2], ink.right() - width);
            if (m[3] < 0)
                root->marginBottom = std::max(m[3], ink.bottom() - height);
        }
        root->recalcTree();
    }
    m_document->mathMLStale = true;
}

QRectF QEquantoRenderer::inkRect() const
{
    // Drawn at four times the logical size with room around it, so that ink
    // reaching past the document's box is found too.
    CRootNode *root = m_document->root();
    const double zoom = 4, pad = 8;
    // A width of 100 gives (100 + 16) * 4 = 464 pixels.
    const QSize pixels(int(std::ceil((root->width + 2 * pad) * zoom)), int(std::ceil((root->height + 2 * pad) * zoom)));
    if (pixels.isEmpty() || pixels.width() > 32768 || pixels.height() > 32768)
        return QRectF();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and below any alpha other than 0 counts as ink.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        CEqoDrawEngine *engine = createDrawEngine(&painter);
        if (!engine)
            return QRectF();
        engine->plainOutput = 1;
        engine->resetTransform();
        engine->scale(zoom, zoom);
        // The document's corner is drawn at (8, 8), that is at pixel 32, and the area passed along
        // reaches over the padding on all sides.
        root->draw(engine, QPointF(pad, pad), QRectF(-pad, -pad, root->width + 3 * pad, root->height + 3 * pad));
        releaseDrawEngine(engine);
    }
    // The limits start inside out, so the first inked pixel sets all four; right still being -1
    // means there was none.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRectF();
    // Back to document units: pixel 32 gives 32 / 4 - 8 = 0. The 1 is added because right and
    // bottom name the last inked pixel and the rectangle ends at its far edge: 431 gives 432 / 4 -
    // 8 = 100.
    return QRectF(QPointF(left / zoom - pad, top / zoom - pad), QPointF((right + 1) / zoom - pad, (bottom + 1) / zoom - pad));
}

QString QEquantoRenderer::text() const
{
    return m_document->getMathML();
}

QSize QEquantoRenderer::defaultSize() const
{
    return m_output->size();
}

void QEquantoRenderer::setMargins(double left, double top, double right, double bottom)
{
    // The margins are kept as asked and only the root gets the cut ones. So margins() returns what
    // was set, and each layout measures the trims anew for the formula it finds.
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    layout();
}

void QEquantoRenderer::margins(double &left, double &top, double &right, double &bottom) const
{
    left = m_margins[0];
    top = m_margins[1];
    right = m_margins[2];
    bottom = m_margins[3];
}

double QEquantoRenderer::scale() const
{
    return m_output->scale;
}

void QEquantoRenderer::setScale(double value)
{
    // Limited before the comparison, so asking again for a value beyond the limit emits nothing.
    // No layout is needed, as the document keeps its own units.
    value = clampedScale(value);
    if (value == m_output->scale)
        return;
    m_output->scale = value;
    emit scaleChangedSignal();
}

double QEquantoRenderer::lineSpacing() const
{
    return m_document->root()->lineSpacing();
}

void QEquantoRenderer::setLineSpacing(double spacing)
{
    m_document->root()->setLineSpacing(spacing);
    layout();
}

// The common end of both loads and of reload: the result is remembered either way, but a repaint
// is asked for only on success.
bool QEquantoRenderer::loaded(bool valid)
{
    m_valid = valid;
    if (m_valid)
        emit repaintNeeded();
    return m_valid;
}

bool QEquantoRenderer::load(const QString &filename)
{
    return loaded(m_output->loadFile(filename, false));
}

bool QEquantoRenderer::load(const QByteArray &contents)
{
    CRootNode *root = m_document->root();
    // The old formula goes before the new one is read, so a failed load does not bring it back.
    // clearAll is followed by ensureCaret because the insertion below works at the caret.
    root->clearAll();
    root->ensureCaret();
    layout();
    // Read into a root of its own, so that a text that fails halfway never reaches the document.
    // insertNodeAtCaret reports success with 0.
    CRootNode read(m_owner.get());
    bool valid = readMathMLText(&read, QString::fromUtf8(contents), QStringLiteral("Equanto"));
    if (valid)
        valid = root->insertNodeAtCaret(&read) == 0;
    root->ensureCaret();
    layout();
    return loaded(valid);
}

bool QEquantoRenderer::reload()
{
    return loaded(m_output->refreshViaMathML());
}

void QEquantoRenderer::render(QPainter *painter)
{
    const QSize size = m_output->size();
    render(painter, QRectF(0, 0, size.width(), size.height()));
}

void QEquantoRenderer::render(QPainter *painter, const QRectF &bounds)
{
    if (!painter || !painter->isActive())
        return;
    CEqoDrawEngine *engine = createDrawEngine(painter);
    if (!engine)
        return;
    // bounds is in the painter's units and the document wants its own: at scale 2 an area of 200
    // by 80 becomes 100 by 40. The drawing starts at (0, 0) in any case; bounds neither moves nor
    // fits it.
    const double s = m_output->scale;
    m_output->drawDocument(engine, QPointF(0, 0),
                           QRectF(bounds.x() / s, bounds.y() / s, bounds.width() / s, bounds.height() / s), false);
    // The engine was created here and is given back here; the painter stays the caller's.
    releaseDrawEngine(engine);
}

bool QEquantoRenderer::exportImage(const QString &filename)
{
    return m_output->exportImage(filename);
}

bool QEquantoRenderer::exportSvg(const QString &filename)
{
    return m_output->exportSvg(filename, QString());
}

// --- the exported shell ---------------------------------------------------------------

class EquantoRendererPrivate : public QObject
{
public:
    // Parented to the shell, with the renderer parented to this object in turn, so Qt's object
    // tree frees both and the shell needs no destructor for them.
    explicit EquantoRendererPrivate(EquantoRenderer *owner)
        : QObject(owner)
        , q(owner)
        , renderer(new QEquantoRenderer(this))
    {
        QObject::connect(renderer, &QEquantoRenderer::repaintNeeded, q, &EquantoRenderer::repaintNeeded);
    }

    EquantoRenderer *q;
    QEquantoRenderer *renderer;
};

EquantoRenderer::EquantoRenderer(QObject *parent)
    : QObject(parent)
    , d(new EquantoRendererPrivate(this))
{
}

EquantoRenderer::EquantoRenderer(const QByteArray &contents, QObject *parent)
    : EquantoRenderer(parent)
{
    // The repaint signal of this load is emitted inside the constructor, before a caller can
    // connect to it; isValid() tells how it went.
    load(contents);
}

EquantoRenderer::EquantoRenderer(const QString &filename, QObject *parent)
    : EquantoRenderer(parent)
{
    load(filename);
}

bool EquantoRenderer::isValid() const { return d->renderer->isValid(); }
QString EquantoRenderer::text() const { return d->renderer->text(); }
QSize EquantoRenderer::defaultSize() const { return d->renderer->defaultSize(); }
void EquantoRenderer::setMargins(double left, double top, double right, double bottom)
{
    d->renderer->setMargins(left, top, right, bottom);
}
void EquantoRenderer::margins(double &left, double &top, double &right, double &bottom) const
{
    d->renderer->margins(left, top, right, bottom);
}
double EquantoRenderer::scale() const { return d->renderer->scale(); }
void EquantoRenderer::setScale(double scale) { d->renderer->setScale(scale); }
double EquantoRenderer::lineSpacing() const { return d->renderer->lineSpacing(); }
void EquantoRenderer::setLineSpacing(double spacing) { d->renderer->setLineSpacing(spacing); }
QColor EquantoRenderer::backColor() const { return d->renderer->output().backgroundColor; }
// Only stores the colour in the output: no layout and no repaint signal follow.
void EquantoRenderer::setBackColor(const QColor &color) { d->renderer->output().backgroundColor = color; }
bool EquantoRenderer::load(const QString &filename) { return d->renderer->load(filename); }
bool EquantoRenderer::load(const QByteArray &contents) { return d->renderer->load(contents); }
bool EquantoRenderer::reload() { return d->renderer->reload(); }
void EquantoRenderer::render(QPainter *painter) { d->renderer->render(painter); }
void EquantoRenderer::render(QPainter *painter, const QRectF &bounds) { d->renderer->render(painter, bounds); }
bool EquantoRenderer::exportImage(const QString &filename) { return d->renderer->exportImage(filename); }
bool EquantoRenderer::exportSvg(const QString &filename) { return d->renderer->exportSvg(filename); }
