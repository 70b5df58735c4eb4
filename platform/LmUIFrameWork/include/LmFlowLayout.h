#ifndef LMFLOWLAYOUT_H
#define LMFLOWLAYOUT_H

#include "LmUIFrameWorkGlobal.h"

#include <QLayout>
#include <QList>

// Lines its items up left to right at their size hints and wraps them into
// rows: a margin on every side, a spacing between the items of a row and one
// between rows. An item starts a new row when its right edge would pass the
// right edge of the contents; the first item of a row never wraps, so an
// item wider than the row stays alone on it. Hidden widgets take no place.
// The subject panels' flow layout is this one with spacings the style may
// decide (see itemSpacing).
class LMUIFRAMEWORK_EXPORT LmFlowLayout : public QLayout
{
public:
    explicit LmFlowLayout(QWidget* parent, int margin = 0, int hSpacing = 0, int vSpacing = 0);
    explicit LmFlowLayout(int margin = 0, int hSpacing = 0, int vSpacing = 0);
    ~LmFlowLayout() override;

    void addItem(QLayoutItem* item) override;
    virtual int horizontalSpacing() const;
    virtual int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QLayoutItem* takeAt(int index) override;

protected:
    // The gap after the item in that direction; the layout's spacing here.
    virtual int itemSpacing(QLayoutItem* item, Qt::Orientation orientation) const;
    // The spacings as they were given (negative: not given).
    int givenHorizontalSpacing() const { return m_hSpace; }
    int givenVerticalSpacing() const { return m_vSpace; }

private:
    int doLayout(const QRect& rect, bool testOnly) const;

    QList<QLayoutItem*> m_items;
    int m_hSpace = 0;
    int m_vSpace = 0;
};

#endif // LMFLOWLAYOUT_H
