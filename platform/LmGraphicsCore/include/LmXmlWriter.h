#ifndef LMXMLWRITER_H
#define LMXMLWRITER_H

#include "LmGraphicsCoreGlobal.h"

#include <QByteArray>
#include <QScopedPointer>
#include <QString>

class QDomNode;
class LmXmlWriterPrivate;

// Streaming writer of board XML (page files, item elements).
//
// It writes the text that QDomDocument::toByteArray(indent) writes for the same
// tree: UTF-8, the same indentation and line breaks, the same escapes ("<", "&"
// and a ">" after "]]" everywhere; quotes, tabs and line ends in attributes; a
// carriage return in text), with one difference: the attributes of an element are
// written in name order, so the same content always gives the same bytes (the DOM
// writes them in the order of its hash table, which changes from run to run),
// and another: no line is indented deeper than MaxIndentLevels levels (a tree
// nested hundreds deep would otherwise be mostly blanks, growing with the
// square of its depth).
//
// Content that a plug-in builds as a DOM is written with writeDomNode, so streamed
// and DOM-built parts meet in one text; fromDom writes a whole DOM tree this way.
class LMGRAPHICSCORE_EXPORT LmXmlWriter
{
public:
    static constexpr int MaxIndentLevels = 32;
    explicit LmXmlWriter(int indent = 4);
    ~LmXmlWriter();

    // Starts an element. Its attributes may be given until its first child (or
    // its end) is written.
    void writeStartElement(const QString& name);
    // A second value for the same name replaces the first, as in
    // QDomElement::setAttribute. Ignored when no start tag is open.
    void writeAttribute(const QString& name, const QString& value);
    void writeAttribute(const QString& name, qlonglong value);
    void writeCharacters(const QString& text);
    // <name>text</name>, or <name/> when text is empty (LmQtConvert::insertDomString).
    void writeTextElement(const QString& name, const QString& text);
    void writeEndElement();
    void writeComment(const QString& text);
    void writeCDATA(const QString& text);
    void writeProcessingInstruction(const QString& target, const QString& data);
    // Writes the node and everything below it; a document writes its children.
    void writeDomNode(const QDomNode& node);

    // Number of elements open.
    int depth() const;
    // The text so far; open elements are closed first.
    QByteArray data();

    // The text of a whole DOM tree written this way.
    static QByteArray fromDom(const QDomNode& node, int indent = 4);

private:
    Q_DISABLE_COPY(LmXmlWriter)
    QScopedPointer<LmXmlWriterPrivate> d;
};

#endif // LMXMLWRITER_H
