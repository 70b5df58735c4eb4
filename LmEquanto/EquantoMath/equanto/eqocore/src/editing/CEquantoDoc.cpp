/*
 * Holds a formula tree with its cached MathML text and moves formulas between that tree and the
 * clipboard. A copied selection first goes into a temporary root, from which the MathML text, the
 * private stream and possibly an image are put into one clipboard record. Pasting tries the
 * private stream, then the text, which must pass the size and nesting limits before it is read as
 * MathML or inserted as plain text. Content is read into a temporary root before a selection is
 * removed. The cached text is rebuilt when mathMLStale is set, so a change of the tree depends on
 * that flag to become visible.
 */
#include "CEquantoDoc.h"

#include "CEqoDrawEngine.h"
#include "CPlaneText.h"
#include "CRootNode.h"
#include "EqDocumentText.h"
#include "EqGlobals.h"
#include "EqPlainTyping.h"
#include "EqRangeTransfer.h"
#include "MathMLReader.h"
#include "MathMLWriter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QMessageBox>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <cmath>
#include <memory>

namespace {

// Null when the application object is not a QGuiApplication, as in a console program, since the
// clipboard needs one. Copy and paste then return false instead of failing inside Qt.
QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

bool optionOn(quint32 bit)
{
    return globalsStorage().currentOptions() && globalsStorage().optionSet(bit);
}

// How deep the text nests, counted no further than cap + 1: elements in a
// text that begins as markup, brackets in any other.
int pastedTextDepth(const QString &text, int cap)
{
    const bool markup = text.trimmed().startsWith(QLatin1Char('<'));
    int depth = 0;
    int deepest = 0;
    const int n = text.size();
    // The scan ends as soon as the cap is passed, so a hugely nested text costs no more than
    // reaching level cap + 1.
    for (int i = 0; i < n && deepest <= cap; ++i) {
        const QChar c = text.at(i);
        if (markup) {
            if (c != QLatin1Char('<') || i + 1 >= n)
                continue;
            const QChar next = text.at(i + 1);
            if (next == QLatin1Char('/')) {
                // Depth stops at 0, so stray closing marks cannot offset later opening ones: two
                // closing and then two opening brackets give 2, not 0.
                depth = qMax(0, depth - 1);
            } else if (next.isLetter() || next == QLatin1Char('_')) {
                // A tag that closes itself adds no level: a opened, b self-closed and c opened
                // inside a give 2. A tag without an end counts as opened. Comments, declarations
                // and processing instructions start with another character and are passed over.
                const int end = text.indexOf(QLatin1Char('>'), i);
                if (end < 0 || text.at(end - 1) != QLatin1Char('/'))
                    deepest = qMax(deepest, ++depth);
            }
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            deepest = qMax(deepest, ++depth);
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            depth = qMax(0, depth - 1);
        }
    }
    return deepest;
}

} // namespace

int pasteCharacterLimit()
{
    // A setting of 0 or below acts as 1.
    return qMax(1, readSettingInt(QStringLiteral("Settings"), QStringLiteral("paste-max-characters"), 100000));
}

int pasteDepthLimit()
{
    return qMax(1, readSettingInt(QStringLiteral("Settings"), QStringLiteral("paste-max-depth"), 100));
}

QString pastedTextRefusal(const QString &text)
{
    const int characters = pasteCharacterLimit();
    // The length is checked first, so the depth scan below runs on text of limited size. Both
    // limits are inclusive: with a depth limit of 100, 100 levels pass and 101 are refused.
    if (text.size() > characters)
        return QCoreApplication::translate("CEquantoDoc",
                                           "The pasted text is too large for a formula: %1 characters, at most %2 "
                                           "are pasted at once. Nothing was pasted.")
            .arg(text.size())
            .arg(characters);
    const int depth = pasteDepthLimit();
    if (pastedTextDepth(text, depth) > depth)
        return QCoreApplication::translate("CEquantoDoc",
                                           "The pasted text nests more than %1 levels deep, more than a formula "
                                           "shows. Nothing was pasted.")
            .arg(depth);
    return QString();
}

namespace {
} // namespace

QString documentMathML(const CRootNode &root)
{
    QString text = root.getMathML();
    if (optionOn(OPT_EXPORT_CONTENT_ONLY)) {
        // A formula of presentation elements only has no content form: it is
        // handed out as it is rather than as an empty math element.
        int count = 0;
        bool onlyEmpty = false;
        const QString contentOnly = contentOnlyMathML(text, 0, count, &onlyEmpty);
        if (!onlyEmpty)
            text = contentOnly;
    }
    addCarriageReturns(text);
    removeBlankLines(text);
    return text;
}

QImage renderRootImage(CRootNode &root)
{
    // The layout has to be computed before width and height are read for the image size.
    root.recalcTree();
    // Rounded up with one pixel to spare: a width of 10.2 gives 12 pixels. An empty root still
    // gives an image of at least one pixel.
    const QSize size(int(std::ceil(root.width)) + 1, int(std::ceil(root.height)) + 1);
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before drawing; without an engine the
    // result is a plain white image.
    image.fill(Qt::white);
    QPainter painter(&image);
    CEqoDrawEngine *engine = createDrawEngine(&painter, 0);
    if (engine) {
        engine->plainOutput = 1;
        root.draw(engine, QPointF(0, 0), QRectF(0, 0, root.width, root.height));
        // The engine draws through the painter, so it is released before the painter ends.
        releaseDrawEngine(engine);
    }
    painter.end();
    return image;
}

bool canPasteMimeData(const QMimeData *mime)
{
    return mime && (mime->hasFormat(QStringLiteral(EQUANTO_MIME_INTERNAL)) || mime->hasText() || mime->hasImage());
}

// The caller owns the returned object until it hands it on.
QMimeData *makeClipboardMimeData(const CRootNode &root, const QImage *image)
{
    if (!systemClipboard())
        return nullptr;
    auto *mime = new QMimeData();
    mime->setText(documentMathML(root));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        root.storeDocument(out);
    }
    mime->setData(QStringLiteral(EQUANTO_MIME_INTERNAL), bytes);
    if (image)
        mime->setImageData(*image);
    return mime;
}

bool putRootOnClipboard(const CRootNode &root, const QImage *image)
{
    QClipboard *clipboard = systemClipboard();
    QMimeData *mime = clipboard ? makeClipboardMimeData(root, image) : nullptr;
    if (!mime)
        return false;
    // The clipboard takes ownership of mime, so it is not deleted here.
    clipboard->setMimeData(mime, QClipboard::Clipboard);
    return true;
}

CEquantoDoc::CEquantoDoc(QEquantoBaseWidget *owner)
    : QObject(nullptr)
    , m_owner(owner)
    , m_root(new CRootNode(owner))
    , m_undo(new CUndoRedo(this, 1024))
{
    // m_root is declared before m_undo and therefore already exists when the undo stack receives
    // this document, whose snapshots read the tree.
    if (m_undo->undoCount() == 0)
        m_undo->reset();
}

CEquantoDoc::~CEquantoDoc()
{
    delete m_root;
    m_root = nullptr;
    delete m_undo;
}

void CEquantoDoc::storeSnapshot(QDataStream &out)
{
    m_root->storeSnapshot(out);
}

void CEquantoDoc::loadSnapshot(QDataStream &in)
{
    m_root->loadDocument(in);
}

void CEquantoDoc::clearFileName()
{
    fileName.clear();
    isModified = false;
    mathMLStale = true;
}

void CEquantoDoc::setFileName(const QString &path)
{
    fileName = path;
    isModified = false;
    mathMLStale = true;
}

// Unlike setFileName this leaves mathMLStale alone, so a text already built stays in use after
// saving.
void CEquantoDoc::setSavedFileName(const QString &path)
{
    fileName = path;
    isModified = false;
}

QString CEquantoDoc::getMathML()
{
    // A change of the tree that leaves the flag clear keeps handing out the old text.
    if (mathMLStale) {
        m_mathML = documentMathML(*m_root);
        ++m_builds;
        mathMLStale = false;
    }
    return m_mathML;
}

QString CEquantoDoc::getPostprocessedMathML() const
{
    QString text = m_root->getMathMLPostprocessed();
    addCarriageReturns(text);
    removeBlankLines(text);
    return text;
}

QString CEquantoDoc::getPlainText()
{
    return mathMLToPlainText(getMathML());
}

bool CEquantoDoc::hasSelection() const
{
    return m_root->hasSelection();
}

bool CEquantoDoc::copySelection(const QImage *image, bool cut, bool requireSelection)
{
    // Checked before anything is taken, so a cut without a clipboard removes nothing.
    if (!systemClipboard())
        return false;
    if (requireSelection && !hasSelection())
        return false;
    // The copy goes first: a cut takes the range out only once its copy is
    // safely in the temporary document.
    std::unique_ptr<CFrameNode> frame(m_root->takeSelection(false));
    if (!frame)
        return false;
    CRootNode temporary(m_owner);
    // frame keeps ownership of the copied range, which is freed on return.
    if (temporary.insertNodeAtCaret(frame.get()) != 0)
        return false;
    QImage drawn;
    // An image given by the caller wins over the option. drawn is declared outside this block
    // because image points to it until the record is made.
    if (!image && optionOn(OPT_COPY_IMAGE)) {
        drawn = renderRootImage(temporary);
        image = &drawn;
    }
    if (cut) {
        std::unique_ptr<CFrameNode> taken(m_root->takeSelection(true));
        if (!taken)
            return false;
    }
    // The record is made from the temporary root, so it holds the range alone, even after a cut
    // has removed it from the document.
    return putRootOnClipboard(temporary, image);
}

bool CEquantoDoc::copyDocument(const QImage *image)
{
    return putRootOnClipboard(*m_root, image);
}

bool CEquantoDoc::paste()
{
    QClipboard *clipboard = systemClipboard();
    const QMimeData *mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mime)
        return false;
    return pasteMimeData(mime, true);
}

bool CEquantoDoc::pasteMimeData(const QMimeData *mime, bool replaceSelection)
{
    if (!mime)
        return false;
    if (mime->hasFormat(QStringLiteral(EQUANTO_MIME_INTERNAL))) {
        const QByteArray bytes = mime->data(QStringLiteral(EQUANTO_MIME_INTERNAL));
        QDataStream in(bytes);
        CRootNode temporary(m_owner);
        if (temporary.loadDocument(in)) {
            // The selection is removed only after the record has loaded, so an unreadable one
            // costs no content. The removed range is freed at the end of the block.
            if (replaceSelection && m_root->hasSelection()) {
                std::unique_ptr<CFrameNode> removed(m_root->takeSelection(true));
            }
            return m_root->insertNodeAtCaret(&temporary) == 0;
        }
        qWarning("Formula document: the private clipboard record does not read; its text is pasted instead");
    }
    if (mime->hasText()) {
        // Text from elsewhere is bounded before it is read: a refused text
        // leaves the document and its selection as they were.
        const QString text = mime->text();
        const QString refusal = pastedTextRefusal(text);
        // replaceSelection plays no part here: insertMathMLText replaces a selection by itself.
        if (refusal.isEmpty())
            return insertMathMLText(text);
        qWarning("Formula document: a pasted text of %d characters was refused", int(text.size()));
        // Without an owner that shows messages, the refusal appears in the log alone.
        if (m_owner && m_owner->showMessages) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Equanto"), refusal, QMessageBox::Ok);
            m_owner->execDialog(&box);
        }
        return false;
    }
    return false;
}

bool CEquantoDoc::insertMathMLText(const QString &text)
{
    CRootNode temporary(m_owner);
    // Text that is no MathML is not an error: mathML is then false and the text goes in as plain
    // text below.
    const bool mathML = readMathMLText(&temporary, text, QStringLiteral("Equanto"));
    if (m_root->hasSelection()) {
        std::unique_ptr<CFrameNode> removed(m_root->takeSelection(true));
    }
    // The plain-text branch hands m_root->caret on directly, so a caret must exist once the
    // selection is gone.
    m_root->ensureCaret();
    if (mathML)
        return m_root->insertNodeAtCaret(&temporary) == 0;
    const int before = m_root->childCount();
    CNode *last = insertTextAt(m_root->caret, text, -1, 0, nullptr);
    // Either sign counts as success: a node returned by the insertion or a changed number of
    // children in the root.
    return last != nullptr || m_root->childCount() != before;
}
