#pragma once

#include <QLoggingCategory>

// The function plotter's one logging category.
Q_DECLARE_LOGGING_CATEGORY(lcMathPlot)
