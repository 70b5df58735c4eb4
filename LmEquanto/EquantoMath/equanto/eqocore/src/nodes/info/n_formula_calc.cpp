/*
 * Turns slot rectangles given in percent, together with the children's sizes, into a formula's
 * size and the places of its children. The slot edges become keys of one map per axis; each
 * interval between neighbouring keys gets the largest scale asked of it, and summing the intervals
 * turns the keys' values into logical coordinates. calcSize does this for empty slots to get the
 * minimum, then for the real children, and once more if table baselines were aligned. Children are
 * then placed through mapRect, which reads the maps of the latest run, so placing must come before
 * the maps are released.
 */
#include "info/n_formula_calc.h"

#include "CFormulaNode.h"

#include <QDataStream>
#include <QIODevice>
#include <QtDebug>

#include <algorithm>

namespace {

// Keys of rect's edges, each at value 0.
void addEdges(std::map<double, double> &map, double low, double high)
{
    // Equal edges of several rectangles fall on one key. The value is reset to 0, so adding edges
    // after raise would wipe scales already set.
    map[high] = 0.0;
    map[low] = 0.0;
}

// Every key in (low, high] takes at least scale.
void raise(std::map<double, double> &map, double low, double high, double scale)
{
    // Written as a negation so that an edge that is not a number is turned away as well.
    if (!(high > low))
        return;
    // A key stands for the interval that ends at it, so low itself is passed over. With keys 0, 50
    // and 100, raising from 50 to 100 touches only key 100.
    for (auto it = map.upper_bound(low); it != map.end() && it->first <= high; ++it)
        it->second = std::max(it->second, scale);
}

// Scales become distances from the first key; the total distance.
double accumulate(std::map<double, double> &map)
{
    double total = 0.0;
    if (map.empty())
        return total;
    auto previous = map.begin();
    previous->second = 0.0;
    for (auto it = std::next(map.begin()); it != map.end(); previous = it, ++it) {
        // The scale is read here and overwritten by the distance on the next line. Keys 0, 50, 100
        // with scales 0, 1, 2 become 0, 50, 150. The scales are lost afterwards, so whatever
        // adjusts them has to run earlier.
        total += (it->first - previous->first) * it->second;
        it->second = total;
    }
    return total;
}

// A slot anchored at the top (a superscript) that needs more height than its
// place beside the other slots grows upwards: the intervals it shares with
// other slots keep the scale those need, and the intervals it covers alone
// take the rest. Its foot then stays where a one-line script's foot is, as
// print sets a tall superscript, instead of pulling the base's slot longer
// and hanging below the base.
void growAbove(std::map<double, double> &map, const QVector<QRectF> &rects, const QVector<QSizeF> &sizes,
               const QVector<bool> &anchored, int i)
{
    const QRectF &r = rects.at(i);
    if (!(r.bottom() > r.top()) || map.empty())
        return;
    // The outermost edges tell a rectangle that spans the whole height from a slot that takes only
    // part of it.
    const double first = map.begin()->first;
    const double last = map.rbegin()->first;
    struct Interval
    {
        std::map<double, double>::iterator at;
        double length;
        double others;
        bool shared;
    };
    QVector<Interval> intervals;
    double sharedHeight = 0, freeLength = 0;
    bool bound = false;
    // r.top() is itself a key, so std::prev is valid from the first step. The iterators kept in
    // intervals stay good because no key is added or removed here.
    for (auto it = map.upper_bound(r.top()); it != map.end() && it->first <= r.bottom(); ++it) {
        const double low = std::prev(it)->first, high = it->first;
        double others = 0;
        bool shared = false;
        for (int j = 0; j < rects.size(); ++j) {
            const QRectF &o = rects.at(j);
            // Other anchored slots are left out, and so are rectangles without height, which would
            // divide by zero below. All edges are keys, so a rectangle covers an interval wholly
            // or not at all.
            if (j == i || (j < anchored.size() && anchored.at(j)) || !(o.bottom() > o.top()) || o.top() > low
                || o.bottom() < high)
                continue;
            others = std::max(others, sizes.at(j).height() / o.height());
            // A rectangle over the full height, like the box entry from calcSizeWithMinimum, adds
            // its scale but does not make the interval shared; otherwise no interval would count
            // as free.
            shared = shared || o.top() > first || o.bottom() < last;
        }
        intervals.append({it, high - low, others, shared});
        if (shared) {
            sharedHeight += (high - low) * others;
            // Set when a shared interval has been stretched beyond what the other slots need
            // there.
            bound = bound || it->second > others;
        } else {
            freeLength += high - low;
        }
    }
    // Without such a stretch there is nothing to undo, and without a free interval there is
    // nowhere to move the height; the map then stays as raise left it.
    if (!bound || freeLength <= 0)
        return;
    // Take a script at 0 to 60 needing 90 and a base at 40 to 100 needing 60. The base's scale is
    // 1, so the shared 20 percent give 20 and the free 40 percent must supply 70, a scale of 1.75.
    // The shared part drops from 1.5 back to 1, and the base's slot stays 60 high.
    const double freeScale = (sizes.at(i).height() - sharedHeight) / freeLength;
    for (const Interval &v : intervals)
        v.at->second = v.shared ? v.others : std::max(v.at->second, freeScale);
}

} // namespace

CFormulaExCalc::CFormulaExCalc()
    : minimal(-1, -1)
{
}

// The maps are held by a unique pointer, so a copy gets maps of its own, or none if the source has
// none.
CFormulaExCalc::CFormulaExCalc(const CFormulaExCalc &other)
    : slotList(other.slotList)
    , minimal(other.minimal)
    , m_maps(other.m_maps ? new PercentMaps(*other.m_maps) : nullptr)
{
}

CFormulaExCalc &CFormulaExCalc::operator=(const CFormulaExCalc &other)
{
    if (&other == this)
        return *this;
    slotList = other.slotList;
    minimal = other.minimal;
    m_maps.reset(other.m_maps ? new PercentMaps(*other.m_maps) : nullptr);
    return *this;
}

CFormulaExCalc::~CFormulaExCalc() = default;

CFormulaExCalc::PercentMaps &CFormulaExCalc::maps()
{
    if (!m_maps)
        m_maps.reset(new PercentMaps);
    return *m_maps;
}

const std::map<double, double> &CFormulaExCalc::xMap() const
{
    // A shared empty map lets a const caller get a reference without creating the maps.
    static const std::map<double, double> none;
    return m_maps ? m_maps->x : none;
}

const std::map<double, double> &CFormulaExCalc::yMap() const
{
    static const std::map<double, double> none;
    return m_maps ? m_maps->y : none;
}

QSizeF CFormulaExCalc::minimalSize() const
{
    return minimal;
}

QSizeF CFormulaExCalc::CalculateSizeByPercents(const QVector<QRectF> &rects, const QVector<QSizeF> &sizes,
                                               const QVector<bool> &anchoredAtTop)
{
    if (rects.size() != sizes.size()) {
        qWarning("CFormulaExCalc::CalculateSizeByPercents assert");
        return QSizeF(0, 0);
    }
    std::map<double, double> &horizontal = maps().x;
    std::map<double, double> &vertical = maps().y;
    horizontal.clear();
    vertical.clear();
    // All edges go in before any scale: raise reaches only existing keys, and an edge added later
    // would split an interval without taking over its scale.
    for (const QRectF &r : rects) {
        addEdges(horizontal, r.left(), r.right());
        addEdges(vertical, r.top(), r.bottom());
    }
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF &r = rects.at(i);
        const QSizeF &s = sizes.at(i);
        // A rectangle without width asks for nothing and would divide by zero, yet its edge stays
        // a key. A child 30 wide in a slot of 50 percent asks for 0.6 units per percent.
        if (r.right() > r.left())
            raise(horizontal, r.left(), r.right(), s.width() / r.width());
        if (r.bottom() > r.top())
            raise(vertical, r.top(), r.bottom(), s.height() / r.height());
    }
    // This needs the scales of all slots to weigh them against each other, and must finish before
    // accumulate replaces them by distances.
    for (int i = 0; i < rects.size() && i < anchoredAtTop.size(); ++i) {
        if (anchoredAtTop.at(i))
            growAbove(vertical, rects, sizes, anchoredAtTop, i);
    }
    const double width = accumulate(horizontal);
    const double height = accumulate(vertical);
    return QSizeF(width, height);
}

double CFormulaExCalc::GetMapValue(double x, std::map<double, double> &map)
{
    const auto found = map.find(x);
    if (found != map.end())
        return found->second;
    const auto above = map.upper_bound(x);
    if (above == map.begin() || above == map.end()) {
        qWarning("CFormulaExCalc::GetMapValue assert");
        return 0.0;
    }
    const auto below = std::prev(above);
    // Between key 50 at 40 and key 100 at 120, x = 75 gives 40 + 80 * 25 / 50 = 80. Keeping the
    // point leaves later results unchanged, as it lies on the same straight line.
    const double v =
        below->second + (above->second - below->second) * (x - below->first) / (above->first - below->first);
    map.emplace(x, v);
    return v;
}

QRectF CFormulaExCalc::mapRect(const QRectF &rect)
{
    QRectF out;
    std::map<double, double> &horizontal = maps().x;
    std::map<double, double> &vertical = maps().y;
    const double left = GetMapValue(rect.left(), horizontal);
    // Equal edges reuse one lookup, so a slot without extent maps to exactly zero extent.
    const double right = rect.left() == rect.right() ? left : GetMapValue(rect.right(), horizontal);
    const double top = GetMapValue(rect.top(), vertical);
    const double bottom = rect.top() == rect.bottom() ? top : GetMapValue(rect.bottom(), vertical);
    out.setCoords(left, top, right, bottom);
    return out;
}

QSizeF CFormulaExCalc::calcMinimalSize(const CFormulaNode *formula)
{
    QVector<QRectF> rects;
    QVector<QSizeF> sizes;
    for (int i = 0; i < slotList.size(); ++i) {
        const CNode *child = formula->childAt(i);
        if (!child)
            continue;
        // Both lists skip a slot without a child, so they stay parallel to each other but not to
        // slotList.
        rects.append(slotList.at(i).rect);
        sizes.append(levelXSize(child->level));
    }
    return CalculateSizeByPercents(rects, sizes);
}

QSizeF CFormulaExCalc::calcSizeWithMinimum(const QSizeF &minimalSize, const CFormulaNode *formula)
{
    // The whole box goes first and is not anchored. It puts keys 0 and 100 on both axes, so any
    // percent coordinate between them can be interpolated, and it spreads the minimum evenly: 40
    // units wide means at least 0.4 per percent.
    QVector<QRectF> rects{QRectF(0, 0, 100, 100)};
    QVector<QSizeF> sizes{minimalSize};
    QVector<bool> anchored{false};
    for (int i = 0; i < slotList.size(); ++i) {
        const CNode *child = formula->childAt(i);
        if (!child)
            continue;
        const QRectF &rect = slotList.at(i).rect;
        rects.append(rect);
        sizes.append(QSizeF(child->width, child->height));
        // A script slot at the top edge whose content is aligned to its top.
        anchored.append(rect.top() <= 0 && rect.bottom() < 100 && (slotList.at(i).alignment & 12) == 4);
    }
    return CalculateSizeByPercents(rects, sizes, anchored);
}

bool CFormulaExCalc::alignTableBaselines(CFormulaNode *formula)
{
    const int count = formula->childCount();
    // Only a full grid counts as a table; the row and column arithmetic below relies on one child
    // per cell.
    if (count <= 1 || count != formula->rows * formula->columns)
        return false;
    bool changed = false;
    const int columns = formula->columns;
    QVector<double> baselines(columns);
    for (int r = 0; r < formula->rows; ++r) {
        double rowBaseline = 0;
        for (int c = 0; c < columns; ++c) {
            const CNode *cell = formula->childAt(r * columns + c);
            double b = 0;
            if (cell && cell->nodeType == NODE_FRAME) {
                const auto *frame = static_cast<const CParentNode *>(cell);
                // The baseline is taken from the cell's last line, less the margin an earlier
                // alignment added, so repeated runs measure the same value. Cells that are no
                // frame, or have no line, count as 0.
                if (const CNode *line = frame->lastChild())
                    b = line->y + line->ascent - cell->marginTop;
            }
            baselines[c] = b;
            rowBaseline = std::max(rowBaseline, b);
        }
        for (int c = 0; c < columns; ++c) {
            const int i = r * columns + c;
            CNode *cell = formula->childAt(i);
            // Such a cell is not moved, but its baseline has already counted towards the row's.
            if (!cell || i >= slotList.size() || (slotList.at(i).alignment & 12) != 0)
                continue;
            // Baselines 10 and 14 in one row give top margins 4 and 0. Only the difference to the
            // present margin is applied to lines and height, so a second run with the margin
            // already at 4 shifts nothing.
            const double top = rowBaseline - baselines.at(c);
            const double delta = top - cell->marginTop;
            cell->marginTop = top;
            if (cell->nodeType != NODE_TOKEN)
                for (CNode *line : static_cast<CParentNode *>(cell)->children())
                    line->y += delta;
            cell->height = std::max(0.0, cell->height + delta);
            changed = true;
        }
    }
    return changed;
}

QSizeF CFormulaExCalc::calcSize(CFormulaNode *formula)
{
    minimal = calcMinimalSize(formula);
    QSizeF size = calcSizeWithMinimum(minimal, formula);
    // Alignment changes cell heights, so the size and the maps from the pass before are out of
    // date.
    if (alignTableBaselines(formula))
        size = calcSizeWithMinimum(minimal, formula);
    for (int i = 0; i < formula->childCount() && i < slotList.size(); ++i)
        formula->childAt(i)->placeInRect(mapRect(slotList.at(i).rect), slotList.at(i).alignment);
    return size;
}

void CFormulaExCalc::store(QDataStream &out) const
{
    // Each record is four doubles and two 32-bit integers, 40 bytes, the figure load uses to check
    // the count; a change here must be made there too.
    out << qint32(slotList.size());
    for (const SlotRecord &s : slotList)
        out << s.rect.x() << s.rect.y() << s.rect.width() << s.rect.height() << s.alignment << s.level;
}

bool CFormulaExCalc::load(QDataStream &in)
{
    slotList.clear();
    qint32 count = 0;
    in >> count;
    // A record is 40 bytes: a count the stream cannot hold is damage, found
    // before anything is allocated.
    const qint64 left = in.device() ? in.device()->bytesAvailable() : 0;
    if (in.status() != QDataStream::Ok || count < 0 || qint64(count) * 40 > left) {
        if (in.status() == QDataStream::Ok)
            in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Records gather in a local list, so a stream cut short leaves slotList empty rather than half
    // filled.
    QVector<SlotRecord> read;
    read.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        double x = 0, y = 0, w = 0, h = 0;
        SlotRecord s;
        in >> x >> y >> w >> h >> s.alignment >> s.level;
        if (in.status() != QDataStream::Ok)
            return false;
        s.rect = QRectF(x, y, w, h);
        read.append(s);
    }
    slotList.swap(read);
    return true;
}
