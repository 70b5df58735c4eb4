#ifndef CPLANETEXT_H
#define CPLANETEXT_H

#include "CNode.h"
#include "CEqoDrawEngine.h"
#include "EqTextStyles.h"
#include "info/CNodeExInfo.h"

#include <QStringList>

#include <memory>

// A token: a run of text in one text style and size.
class EQUANTO_EXPORT CPlaneText : public CNode, public CNodeExInfo
{
public:
    // Style numbers: the table's styles are 0-12; -4 marks a token with its own look.
    enum { OwnStyle = 9, OwnLookStyle = -4, LastTableStyle = 12 };

    CPlaneText();
    CPlaneText(const CPlaneText &other);
    // A copy that keeps the characters a..b-1 (b <= 0: a to the end); the
    // source loses them.
    CPlaneText(CPlaneText &source, int a, int b);
    // A token of text in a text style (-1: the style of its first character)
    // with the information part of attributeSource and the button link and
    // primitives of linkSource.
    CPlaneText(const QString &text, int style, const CNodeInfo &attributeSource, const CNodeExInfo &linkSource);
    ~CPlaneText() override;

    // Node block, link indices, identifier, primitives, text, caret claim,
    // size, style (with its own record when outside the table), markers.
    void store(QDataStream &out, const CNodeCaret &caret, const CNodeMarkerList &markers) const override;
    bool load(QDataStream &in, CNodeCaret &caret, CNodeMarkerList &markers, int markerKind) override;
    bool assignFrom(const CNode &other) override;
    bool draw(CEqoDrawEngine *engine, const QPointF &origin, const QRectF &clip) override;
    void recalcSize(int propagate) override;
    void recalcTree() override;
    double levelMetricA() override;
    double levelMetricB() override;
    void setLevel(int level) override;
    QString plainText() const override;
    bool layoutChildren() override;
    QString typeDescription() const override;

    // Text edits.
    virtual void appendText(const QString &more);
    void appendChar(QChar c);
    virtual void insertText(int position, const QString &more);
    void insertChar(int position, QChar c);
    virtual void removeChar(int position);
    virtual void removeLastChar();
    virtual void appendTokenText(const CPlaneText &other);
    virtual void setText(const QString &newText, int style, const TextStyleRecord &record, bool reference);

    // MathML: the token elements of the text (see tokenSplit), or the
    // content token form of a content node, or the template text.
    void writeMathML(QString &out, int depth, int &written) const override;
    // The token elements the node writes as: element names, texts and
    // attribute texts; true when some element reports attributes. Without
    // withAttributes the attribute texts are left empty (the answer is the
    // same): a caller that wants only the texts is spared making them.
    bool tokenSplit(QStringList &names, QStringList &texts, QStringList &attributeTexts,
                    bool withAttributes = true) const;
    // The element the node writes as when it writes exactly one; else empty.
    QString describeMathML() const;

    // Merge tests.
    bool hasOwnInfo() const;
    bool canMergeWith(const CPlaneText &other) const;
    int differsFromStyle(double size, int style) const;

    // The data of a text button for a token; -1 for another kind of button.
    static int setFromButton(const FXmlBtn &button, QString &text, int &textStyle, CNodeInfo &info,
                             CNodeExInfo &exInfo);
    // Makes the token a space token of the given attributes.
    void applyMathSpace(FBtnAttr &attributes);

    void setStyleNo(int number, const TextStyleRecord &record);
    const TextStyleRecord &textStyleRecord() const;
    double fontSize() const;
    void setFontSize(double size);
    FontRecord fontRecord() const;
    // The width up to character end (-1: the whole text) with overhangs.
    QRectF prefixRect(int end, double *ascentOut = nullptr) const;
    virtual QRectF rangeRect(int from, int to, double *ascentOut = nullptr) const;
    double leftOverhang() const;
    double rightOverhang() const;
    bool takeSizeFromVariables(const QVector<double> &variables);
    double capitalGap(int from, int to) const;
    // Glyphs (true) or primitives stretched to height (false).
    bool useTextGlyphs(const QSizeF &size, double &height) const;
    // A stretchy fence ("(", "|", "{", "‖", "⌊" ...) that has no primitives
    // of its own grows with a markedly taller line (a table, a stacked
    // fraction) by drawing its glyphs stretched to the line's depth span;
    // true with that height when it does, for glyphs of the given height.
    bool stretchesGlyphs(double glyphHeight, double &height) const;
    // One of the fences that stretch vertically.
    static bool isVerticalFence(const QString &text);
    virtual int charIndexAt(double documentX) const;
    // The growth a stretched token's button asks for at height h.
    static double stretchIncrement(const QString &expression, double h);

    QString text;
    qint32 styleNo = 4;
    double storedFontSize = 0;
    std::unique_ptr<TextStyleRecord> ownStyle;

private:
    double leftOverhangIn(const FontRecord &font) const;
    QSizeF textSize(double *ascentOut) const;
    void storeSize(const QSizeF &size, double asc, bool glyphs);
};

#endif // CPLANETEXT_H
