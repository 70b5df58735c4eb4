#ifndef CEXTNODE_H
#define CEXTNODE_H

#include "CPlaneText.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class CEqoDrawEngine;
class CExtNodeContent_Image_Data;
class QDataStream;

// What an extension node shows: its kind (0 placeholder, 1 picture) and
// size in logical units.
class EQUANTO_EXPORT CExtNodeContent_Base
{
public:
    enum Kind { KindPlaceholder = 0, KindImage = 1 };

    CExtNodeContent_Base(qint32 kind, const QSizeF &size);
    virtual ~CExtNodeContent_Base();

    // Takes the data over (null: nothing); the base ignores it.
    virtual void setData(CExtNodeContent_Image_Data *data);
    virtual CExtNodeContent_Base *clone() const = 0;
    virtual void writeMathML(QString &out, int depth, int &written) const;
    virtual double baseline(const QSizeF &size) const;
    virtual QRectF rect() const;
    virtual void draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip);
    // Kind and size; load reads them into the content only when both read.
    virtual void store(QDataStream &out) const;
    virtual bool load(QDataStream &in);

    qint32 kind;
    QSizeF size;
};

// A picture file named by a path relative to the document's folder (the path
// as given when there is no folder). With mode bit 0 or 1 set the picture is
// held in the drawing engine's image cache while the data names it.
class EQUANTO_EXPORT CExtNodeContent_Image_Data
{
public:
    CExtNodeContent_Image_Data();
    virtual ~CExtNodeContent_Image_Data();
    CExtNodeContent_Image_Data(const CExtNodeContent_Image_Data &) = delete;
    CExtNodeContent_Image_Data &operator=(const CExtNodeContent_Image_Data &) = delete;

    // Releases the cache reference of the present path and takes one for the
    // new path (resolved against documentFolder when it is relative).
    void setPath(const QString &newPath);
    // The file the cache knows the picture by.
    const QString &filePath() const { return m_filePath; }

    QString path;
    qint32 mode = 0;
    QString documentFolder;

private:
    QString m_filePath;
};

class EQUANTO_EXPORT CExtNodeContent_Image : public CExtNodeContent_Base, public CExtNodeContent_Image_Data
{
public:
    CExtNodeContent_Image();
    ~CExtNodeContent_Image() override;

    void setData(CExtNodeContent_Image_Data *data) override;
    CExtNodeContent_Base *clone() const override;
    // An empty mspace whose "image-path" is the stored path (escaped).
    void writeMathML(QString &out, int depth, int &written) const override;
    void draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    // The base block, mode, path; loading installs the path (against the
    // folder of the reading in progress) and takes the size from the picture.
    void store(QDataStream &out) const override;
    bool load(QDataStream &in) override;
    // The size of the cached picture; 50 x 50 when there is none.
    void loadImage();
};

// A crossed box standing in for a content of its own.
class EQUANTO_EXPORT CExtNodeContent_Test : public CExtNodeContent_Base
{
public:
    CExtNodeContent_Test();
    CExtNodeContent_Base *clone() const override;
    void draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
};

// A token that shows a content object (a picture) instead of text; its text
// is always one blank. Flag-word bit 0x8000 marks it.
class EQUANTO_EXPORT CExtNode : public CPlaneText
{
public:
    CExtNode();
    CExtNode(const CExtNode &other);
    ~CExtNode() override;

    // The token's form, then the content's kind (-1 none) and its own form.
    // A kind other than -1, 0 and 1 fails the load.
    void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const override;
    bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind) override;
    bool assignFrom(const CNode &other) override;
    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    void recalcSize(int propagate) override;
    void writeMathML(QString &out, int depth, int &written) const override;
    void setText(const QString &newText, int style, const TextStyleRecord &record, bool reference) override;
    QRectF rangeRect(int from, int to, double *ascentOut = nullptr) const override;
    int charIndexAt(double documentX) const override;
    void appendText(const QString &more) override;
    void insertText(int position, const QString &more) override;
    void removeChar(int position) override;
    void removeLastChar() override;
    void appendTokenText(const CPlaneText &other) override;

    std::unique_ptr<CExtNodeContent_Base> extContent;
};

// The picture data of a file. mode must be 1. Without a name the image
// dialog asks for one (starting in documentFolder); a picture chosen outside
// the document's folder is copied into it. With fromMarkup set the name comes
// from MathML and must be a relative path inside documentFolder (no "..", no
// link leading out, a folder must be known), naming a picture within the
// image cache's size bounds. Null when refused, cancelled or unreadable.
EQUANTO_EXPORT CExtNodeContent_Image_Data *createImageContent(int mode, const QString &name,
                                                              const QString &documentFolder,
                                                              bool fromMarkup = false);
// An extension node of a content kind (1 picture, 0 placeholder) that takes
// data over; null for another kind.
EQUANTO_EXPORT CExtNode *createExtNode(int kind, CExtNodeContent_Image_Data *data);

#endif // CEXTNODE_H
