#ifndef CEQUANTODOC_H
#define CEQUANTODOC_H

#include "CUndoRedo.h"

#include <QObject>
#include <QString>

class CRootNode;
class QEquantoBaseWidget;
class QImage;
class QMimeData;

// The private clipboard format: a whole document stream.
#define EQUANTO_MIME_INTERNAL "application/equanto-internal"

// A formula document: its tree, its undo stack, the file it came from, its
// MathML text (kept until the document changes) and its way to and from the
// clipboard.
class EQUANTO_EXPORT CEquantoDoc : public QObject, public CHaveUndoRedo
{
    Q_OBJECT
public:
    explicit CEquantoDoc(QEquantoBaseWidget *owner = nullptr);
    ~CEquantoDoc() override;

    void storeSnapshot(QDataStream &out) override;
    void loadSnapshot(QDataStream &in) override;

    void clearFileName();
    void setFileName(const QString &path);
    void setSavedFileName(const QString &path);

    // The document's MathML with CR LF line ends and no empty lines; asked
    // of the tree only while mathMLStale is set. With the content-only option
    // a formula that has no content form is handed out in its plain form.
    QString getMathML();
    // The content-only form, computed on every call.
    QString getPostprocessedMathML() const;
    QString getPlainText();
    bool hasSelection() const;

    // Copy or cut of the selection: the range goes to a temporary document
    // first and leaves this one only when that worked. image may be null; the
    // copy-image option draws one.
    bool copySelection(const QImage *image, bool cut, bool requireSelection);
    bool copyDocument(const QImage *image);
    bool paste();
    // The private record first; a private record that does not read falls
    // back to the same record's text. false when nothing was inserted.
    bool pasteMimeData(const QMimeData *mime, bool replaceSelection);
    // Inserts MathML text at the caret (plain text, its lines kept, when the
    // text is no MathML), replacing a selection; false when nothing went in.
    bool insertMathMLText(const QString &text);

    CRootNode *root() const { return m_root; }
    CUndoRedo *undoStack() const { return m_undo; }
    QEquantoBaseWidget *ownerContext() const { return m_owner; }
    // How often the MathML text was asked of the tree.
    int mathMLBuilds() const { return m_builds; }

    bool isModified = false;
    bool mathMLStale = true;
    QString fileName;

private:
    QEquantoBaseWidget *m_owner;
    CRootNode *m_root;
    QString m_mathML;
    CUndoRedo *m_undo;
    int m_builds = 0;
};

// The root's MathML as the document hands it out (content-only option, CR LF,
// no empty lines), computed afresh.
EQUANTO_EXPORT QString documentMathML(const CRootNode &root);
EQUANTO_EXPORT bool canPasteMimeData(const QMimeData *mime);
// The clipboard record of a root: its MathML text, its document stream in the
// private format and, when given, an image; null without a clipboard.
EQUANTO_EXPORT QMimeData *makeClipboardMimeData(const CRootNode &root, const QImage *image);
EQUANTO_EXPORT bool putRootOnClipboard(const CRootNode &root, const QImage *image);
// The root drawn as for output.
EQUANTO_EXPORT QImage renderRootImage(CRootNode &root);
// Text pasted or dropped into a formula is bounded by two settings of the
// library ("Settings"): "paste-max-characters" (100000) and "paste-max-depth"
// (100 nested elements or brackets). The message that refuses a text, empty
// when the text is within both.
EQUANTO_EXPORT int pasteCharacterLimit();
EQUANTO_EXPORT int pasteDepthLimit();
EQUANTO_EXPORT QString pastedTextRefusal(const QString &text);

#endif // CEQUANTODOC_H
