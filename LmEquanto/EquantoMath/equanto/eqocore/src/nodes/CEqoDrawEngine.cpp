/*
 * Creates and frees drawing engines and converts geometry between widget pixels and zoomed formula
 * units. Both factories settle the function-use mode through functionUseMode before constructing
 * the Qt engine, and the caller owns the result until releaseDrawEngine deletes it. The scaling
 * helpers overwrite their argument.
 */
#include "CEqoDrawEngine.h"
#include "CNode.h"
#include "CEqoDrawEngineQt.h"

#include "EqTextStyles.h"

#include <QCoreApplication>
#include <QVariant>

FontRecord::FontRecord(const TextStyleRecord &style, double s)
    : family(style.fontFamily), fixedPitch(style.fixedPitch), bold(style.bold), italic(style.italic),
      styleHint(style.styleHint), color(style.color), size(s)
{
}

CEqoDrawEngine::CEqoDrawEngine()
    : plainOutput(0), editMarks(0), m_thinLineWidth(1.0)
{
}

CEqoDrawEngine::~CEqoDrawEngine() = default;

namespace {

bool functionUseMode(int functionUse)
{
    // Any non-negative value overrides the application setting, so 2 counts as on just like 1.
    if (functionUse >= 0)
        return functionUse != 0;
    return applicationFunctionUse();
}

} // namespace

CEqoDrawEngine *createDrawEngine(QPainter *painter, int functionUse, int kind)
{
    if (kind != 1 || !painter)
        return nullptr;
    return new CEqoDrawEngineQt(painter, functionUseMode(functionUse));
}

CEqoDrawEngine *createDrawEngineForDevice(QPaintDevice *device, int functionUse, int kind)
{
    if (kind != 1 || !device)
        return nullptr;
    return new CEqoDrawEngineQt(device, functionUseMode(functionUse));
}

void releaseDrawEngine(CEqoDrawEngine *&engine)
{
    delete engine;
    // Clearing the caller's pointer makes a second release harmless, since deleting null does
    // nothing.
    engine = nullptr;
}

void scalePointDown(QPointF &p, double sx, double sy)
{
    p = QPointF(p.x() / sx, p.y() / sy);
}

void scaleRectDown(QRectF &r, double sx, double sy)
{
    // The edges are divided, which scales the width too: at factor 2, 10 to 30 becomes 5 to 15.
    r.setCoords(r.left() / sx, r.top() / sy, r.right() / sx, r.bottom() / sy);
}

void scaleSizeDown(QSizeF &s, double sx, double sy)
{
    s = QSizeF(s.width() / sx, s.height() / sy);
}

void scalePointUp(QPointF &p, double sx, double sy)
{
    p = QPointF(p.x() * sx, p.y() * sy);
}

void scaleSizeUp(QSizeF &s, double sx, double sy)
{
    s = QSizeF(s.width() * sx, s.height() * sy);
}
