#ifndef LMMATHKINDS_H
#define LMMATHKINDS_H

// The mathematics items on the board: type ids, the page section of the
// mathematics core and the element names of the items it writes.
namespace LmMathKind {
constexpr int Cone = 65600;
constexpr int Cube = 65601;
constexpr int Cylinder = 65602;
constexpr int PlaneFirst = 65606;   // segment
constexpr int PlaneLast = 65615;    // polygon
constexpr int GaugeLine = 65616;
constexpr int GaugeArc = 65617;
constexpr int GaugeProtractorLine = 65802;
// Instruments (kept by the instrument object, not in the core's type list).
constexpr int Ruler = 65547;
constexpr int Compasses = 65548;
constexpr int Protractor = 65549;
constexpr int SetSquare = 65551;
constexpr int IsoscelesSetSquare = 65599;

constexpr char Section[] = "LmMathSub";
constexpr char ConeElement[] = "LmConusGraphicsItem";
constexpr char CubeElement[] = "LmCubeGraphicsItem";
constexpr char CylinderElement[] = "LmCylinderGraphicsItem";

// The range of board item types the plug-in uses.
constexpr int RangeLow = 65536;
constexpr int RangeHigh = 70000;
} // namespace LmMathKind

#endif // LMMATHKINDS_H
