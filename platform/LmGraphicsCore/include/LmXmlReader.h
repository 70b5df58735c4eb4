#ifndef LMXMLREADER_H
#define LMXMLREADER_H

#include "LmGraphicsCoreGlobal.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QXmlStreamAttributes>

#include <memory>

class QDomDocument;
class QDomElement;
class LmXmlReaderPrivate;

// The tokens of a text read once under the bounds of LmXmlReader, on any
// thread, for a reader that reads them again without parsing the text (a page
// file read ahead on a worker and read on the board's thread).
class LMGRAPHICSCORE_EXPORT LmXmlTokens
{
public:
    LmXmlTokens();
    ~LmXmlTokens();
    LmXmlTokens(const LmXmlTokens& other);
    LmXmlTokens& operator=(const LmXmlTokens& other);
    // Null when data does not read to its end without an error: such a text
    // is read again from itself, where the error shows as it always did.
    static LmXmlTokens record(const QByteArray& data);
    bool isNull() const { return !d; }
    // Names of the document element's children, in order.
    QStringList sections() const;

private:
    friend class LmXmlReader;
    friend class LmXmlReaderPrivate;
    struct Data;
    std::shared_ptr<const Data> d;
};

// Bounded pull reader for XML from outside (lesson headers, page files, item XML).
//
// A text larger than maxDocumentBytes is refused before it is read (Qt's XML
// parsers take seconds for tens of megabytes of text). Every token passes two
// more bounds before anything is built from it: the nesting depth of elements,
// and the text that entities declared in the document may add. Either bound
// ends the reading with an error that names the line; nothing deeper or larger
// is ever handed out. Only a document with a document type declaration can
// expand entities, so that bound costs nothing for the board's own files.
//
// Text reads as the DOM reads it: a run of text that holds only white space is
// dropped (QDomDocument::setContent does the same), CDATA is kept.
class LMGRAPHICSCORE_EXPORT LmXmlReader
{
public:
    // The setting that holds maxDepth.
    static constexpr const char* SettingsGroup = "document";
    static constexpr const char* MaxDepthKey = "maxXmlDepth";
    static constexpr int DefaultMaxDepth = 1024;

    struct Limits
    {
        // Deepest element nesting accepted (the document element is level 1):
        // above the deepest nesting any item kind writes into a page (a mind
        // map of 256 levels of topics nests about 520 elements deep).
        int maxDepth = DefaultMaxDepth;
        // Characters that entity references may add to the text of a document.
        qint64 maxEntityExpansion = 1024 * 1024;
        // Largest text read at all (a page of 10,000 items is about 2 MB).
        qint64 maxDocumentBytes = Q_INT64_C(16) * 1024 * 1024;
    };
    // The bounds every reader of the process uses (tests lower them).
    static Limits limits();
    static void setLimits(const Limits& limits);

    explicit LmXmlReader(const QByteArray& data);
    // Reads recorded tokens as the text they came from reads (a null
    // LmXmlTokens reads as an empty text).
    explicit LmXmlReader(const LmXmlTokens& tokens);
    ~LmXmlReader();

    // Moves to the start of the document element; false when there is none.
    bool readDocumentElement();
    // Reads up to the next start element inside the current element: true on a
    // start element, false at the end of the current element or on an error.
    bool readNextStartElement();
    // Name (as written, with a prefix if any) and attributes of the current start element.
    QStringRef name() const;
    QXmlStreamAttributes attributes() const;
    QString attribute(QLatin1String name) const;
    bool hasAttribute(QLatin1String name) const;
    // Text of the current element and everything inside it (as QDomElement::text());
    // afterwards the reader stands on the element's end.
    QString readElementText();
    void skipCurrentElement();
    // The current element and everything inside it as a DOM element of doc (not
    // yet inserted anywhere); afterwards the reader stands on the element's end.
    QDomElement readDomElement(QDomDocument& doc);
    // Reads what is left of the text, so that anything after the document
    // element is checked too; false on an error.
    bool readToEnd();
    // Nesting depth of the current element (0 outside the document element).
    int depth() const;

    bool hasError() const;
    QString errorString() const;
    qint64 lineNumber() const;
    qint64 columnNumber() const;
    void raiseError(const QString& message);

    // Reads the whole text under the bounds; false with the message and place of
    // the first problem.
    static bool check(const QByteArray& data, QString* error = nullptr, int* line = nullptr, int* column = nullptr);
    // QDomDocument::setContent behind the same bounds: the text is checked first,
    // so a hostile text never reaches the DOM parser.
    static bool parseDom(QDomDocument* doc, const QByteArray& data, QString* error = nullptr, int* line = nullptr,
                         int* column = nullptr);

private:
    Q_DISABLE_COPY(LmXmlReader)
    QScopedPointer<LmXmlReaderPrivate> d;
};

#endif // LMXMLREADER_H
