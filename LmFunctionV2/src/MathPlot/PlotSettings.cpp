/*
 * Sets the fonts and function colours and hands out the one shared object; systemFont() needs the
 * application object, so self() must be called after that exists.
 */
#include "PlotSettings.h"

#include <QFontDatabase>

PlotSettings::PlotSettings()
{
    axesFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    axesFont.setPixelSize(12);
    namesFont = axesFont;
    const char* colours[10] = {"#333333", "#37CB65", "#9282E6", "#E39A48", "#4889E3",
                               "#3EC8C8", "#800000", "#0000CD", "#FF8C00", "#3CB400"};
    for (int i = 0; i < 10; ++i)
        functionColors[i] = QColor(colours[i]);
}

PlotSettings* PlotSettings::self()
{
    static PlotSettings settings;
    return &settings;
}
