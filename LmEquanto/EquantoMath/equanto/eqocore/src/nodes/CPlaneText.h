#ifndef CPLANETEXT_H
#define CPLANETEXT_H

#include "CNode.h"
#include "CEqoDrawEngine.h"
#include "EqTextStyles.h"
#include "info/CNodeExInfo.h"

#include <memory>

// A token: a run of text in one text style and size.
class EQUANTO_EXPORT CPlaneText : public CNode, public CNodeExInfo
{
public:
    // Style numbers: the table's styles are 0-12; -4 marks a token with its own look.
    enum { OwnStyle = 9, OwnLookStyle = -4, LastTableStyle = 12 };

    CPlaneText();
    CPlaneText(const CPlaneText &other);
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

    void setStyleNo(int number, const TextStyleRecord &record);
    const TextStyleRecord &textStyleRecord() const;
    double fontSize() const;
    FontRecord fontRecord() const;
    // The width up to character end (-1: the whole text) with overhangs.
    QRectF prefixRect(int end, double *ascentOut = nullptr) const;
    QRectF rangeRect(int from, int to, double *ascentOut = nullptr) const;
    double leftOverhang() const;
    double rightOverhang() const;
    bool takeSizeFromVariables(const QVector<double> &variables);

    QString text;
    qint32 styleNo = 4;
    double storedFontSize = 0;
    std::unique_ptr<TextStyleRecord> ownStyle;
};

#endif // CPLANETEXT_H
