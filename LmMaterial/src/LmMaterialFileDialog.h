#ifndef LMMATERIALFILEDIALOG_H
#define LMMATERIALFILEDIALOG_H

#include <QString>

class QWidget;

namespace LmMaterialFileDialog {

// The picture files the picture page offers for a replacement: the
// patterns of a filter.
extern const char pictureFileFilter[];

// A file dialog's filter: the label "Files" in the board's language and the
// patterns, e.g. "(*.lmba)".
QString filter(const char* patterns);

// Asks for one file to open: through the platform's file-dialog service,
// starting on the desktop, when one is registered; without one through the
// board's dialog point with parent and no start folder. A service that is
// registered but cannot be obtained shows no dialog. Empty when nothing was
// chosen.
QString getOpenFileName(QWidget* parent, const QString& caption, const QString& filter, int mode);

} // namespace LmMaterialFileDialog

#endif // LMMATERIALFILEDIALOG_H
