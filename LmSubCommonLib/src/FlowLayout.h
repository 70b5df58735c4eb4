#ifndef FLOWLAYOUT_H
#define FLOWLAYOUT_H

#include "LmBaseSubLibGlobal.h"
#include "LmFlowLayout.h"

#include <QStyle>

// The subject panels' flow layout: the board's LmFlowLayout, whose
// spacings default to the style's. A negative spacing takes the parent's
// layout spacing, and where that is negative too, the style's spacing
// between two push buttons.
class LMBASESUBLIB_EXPORT FlowLayout : public LmFlowLayout
{
public:
    explicit FlowLayout(QWidget* parent, int margin = -1, int hSpacing = -1, int vSpacing = -1);
    explicit FlowLayout(int margin = -1, int hSpacing = -1, int vSpacing = -1);
    ~FlowLayout() override;

    int horizontalSpacing() const override;
    int verticalSpacing() const override;

protected:
    int itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const override;

private:
    int smartSpacing(QStyle::PixelMetric pm) const;
};

#endif // FLOWLAYOUT_H
