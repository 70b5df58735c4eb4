#ifndef LMFUNCTIONPLOTTOOLS_H
#define LMFUNCTIONPLOTTOOLS_H

class PlotView;
class QPushButton;

namespace LmFunctionPlotTools {
// The grid button and the reset and zoom panel in the plot's lower right
// corner; the grid button toggles *gridOn.
void build(PlotView* plot, bool* gridOn, QPushButton** gridButtonOut);
} // namespace LmFunctionPlotTools

#endif // LMFUNCTIONPLOTTOOLS_H
