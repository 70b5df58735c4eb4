#ifndef EQLIBRARYHELPERS_H
#define EQLIBRARYHELPERS_H

#include "EquantoGlobal.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

struct DiagnosticRecord;

// The image file dialog behind image content nodes, through the board's one
// dialog point. It starts in startFolder (the document's folder). 0 with the
// chosen path; -1 when cancelled (path null).
EQUANTO_EXPORT int openImageDialog(QString &path, const QString &startFolder);
// The filter of that dialog.
EQUANTO_EXPORT QString imageDialogFilter();

// One line for a diagnostic: "source line: text" ("source: text" without a
// line; the text alone without a source), with the lowest placeholder left
// in it replaced by the second text, or else by the position.
EQUANTO_EXPORT QString formatMessage(const DiagnosticRecord &record);

// Copies template into out, putting the next string in place of each slot
// "///$$$" (the rest of the slot's line is dropped; a line ends at LF, CR LF or
// a lone CR). 0 when the template held as many slots as there are strings,
// -1 otherwise.
EQUANTO_EXPORT int substitutePlaceholders(QString &out, const QString &templateText, const QStringList &strings);

// A stored hot key: up to four (flags, character) pairs; flags 1 Ctrl, 2 Alt,
// 4 Shift; the character is a Windows virtual-key value for Tab, Return and
// the arrows, else the character. ORs the key codes (Qt::Key | modifiers) into
// codes; an unknown character clears all four and ends.
typedef QVector<QPair<quint16, quint16>> HotKeyList;
EQUANTO_EXPORT void hotKeyToKeyCodes(const HotKeyList &hotKey, int codes[4]);

#endif // EQLIBRARYHELPERS_H
