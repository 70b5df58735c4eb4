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

#include <QtGui/QPainter>

#include <algorithm>

// The renderer's owner context: no questions, no dialogs.
struct QEquantoRenderer::Owner : public QEquantoBaseWidget
{
    int execDialog(QDialog *) override { return 0; }
};

namespace {

double clampedScale(double value)
{
    if (!(value == value))
        return 2.0;
    return std::min(QEquantoRenderer::MaximumScale, std::max(QEquantoRenderer::MinimumScale, value));
}

} // namespace

QEquantoRenderer::QEquantoRenderer(QObject *parent)
    : QObject(parent)
    , m_owner(new Owner)
{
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
    m_document->root()->CFrameNode::setLineSpacing(
        readSettingDouble(QStringLiteral("Settings"), QStringLiteral("line-spacing-r"), 1.0));
    m_output->documentChanged = [this] { layout(); };
    setMargins(0, 0, 0, 0);
    m_document->undoStack()->reset();
}

QEquantoRenderer::~QEquantoRenderer()
{
    m_output.reset();
    m_document.reset();
}

void QEquantoRenderer::layout()
{
    m_document->root()->recalcTree();
    m_document->mathMLStale = true;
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
    CRootNode *root = m_document->root();
    root->marginLeft = left;
    root->marginTop = top;
    root->marginRight = right;
    root->marginBottom = bottom;
    layout();
}

void QEquantoRenderer::margins(double &left, double &top, double &right, double &bottom) const
{
    const CRootNode *root = m_document->root();
    left = root->marginLeft;
    top = root->marginTop;
    right = root->marginRight;
    bottom = root->marginBottom;
}

double QEquantoRenderer::scale() const
{
    return m_output->scale;
}

void QEquantoRenderer::setScale(double value)
{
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
    root->clearAll();
    root->ensureCaret();
    layout();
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
    const double s = m_output->scale;
    m_output->drawDocument(engine, QPointF(0, 0),
                           QRectF(bounds.x() / s, bounds.y() / s, bounds.width() / s, bounds.height() / s), false);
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
void EquantoRenderer::setBackColor(const QColor &color) { d->renderer->output().backgroundColor = color; }
bool EquantoRenderer::load(const QString &filename) { return d->renderer->load(filename); }
bool EquantoRenderer::load(const QByteArray &contents) { return d->renderer->load(contents); }
bool EquantoRenderer::reload() { return d->renderer->reload(); }
void EquantoRenderer::render(QPainter *painter) { d->renderer->render(painter); }
void EquantoRenderer::render(QPainter *painter, const QRectF &bounds) { d->renderer->render(painter, bounds); }
bool EquantoRenderer::exportImage(const QString &filename) { return d->renderer->exportImage(filename); }
bool EquantoRenderer::exportSvg(const QString &filename) { return d->renderer->exportSvg(filename); }
