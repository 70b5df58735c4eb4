#pragma once

#include "LmChineseGlobal.h"

#include <QPainterPath>
#include <QString>

// Reads one stroke outline written in SVG path-data syntax (M, L, H, V, C, S,
// Q, T, A, Z in both cases) and appends its segments to `path`. `listing`
// is replaced by the path-building statements performed, one a line.
// Returns false when a letter that is no command is followed by numbers;
// the path then keeps what came before it. Never reads past the text.
LMCHINESE_EXPORT bool parseStrokePath(const QString& data, QPainterPath& path, QString& listing);
// The same without the listing (the stroke readers have no use for it).
LMCHINESE_EXPORT bool parseStrokePath(const QString& data, QPainterPath& path);
