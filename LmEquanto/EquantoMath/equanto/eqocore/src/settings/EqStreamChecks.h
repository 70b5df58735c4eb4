#ifndef EQSTREAMCHECKS_H
#define EQSTREAMCHECKS_H

#include "EquantoGlobal.h"

#include <QtCore/QDataStream>
#include <QtGui/QColor>

// Reads a colour written by QDataStream's QColor operator and checks it
// before it becomes a QColor: a colour type (spec) outside those the stream
// version knows marks the stream ReadCorruptData and leaves color unchanged.
// Returns true when a colour was read.
EQUANTO_EXPORT bool readColorChecked(QDataStream &in, QColor &color);

#endif // EQSTREAMCHECKS_H
