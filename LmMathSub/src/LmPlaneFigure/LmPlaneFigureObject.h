#ifndef LMPLANEFIGUREOBJECT_H
#define LMPLANEFIGUREOBJECT_H

#include "LmMathCore.h"

#include <QPointer>

class LmPlaneFigureLineGraphicsItem;

// The plane figures of a page: a drag draws one segment while the line
// tool is on (draw type 65606); the figures are written to and read from
// the page section.
class LmPlaneFigureObject : public LmMathObject
{
    Q_OBJECT
public:
    static constexpr int kLineDrawType = 65606;

    explicit LmPlaneFigureObject(QObject* parent = nullptr);
    ~LmPlaneFigureObject() override;

    bool inputDevicePress(const QPointF& pos, const double& pressure) override;
    bool inputDeviceMove(const QPointF& pos, const double& pressure) override;
    bool inputDeviceRelease() override;
    void exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;
    void importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir) override;

    LmPlaneFigureLineGraphicsItem* lineUnderWay() const;

private:
    QPointer<QObject> m_line;
};

#endif // LMPLANEFIGUREOBJECT_H
