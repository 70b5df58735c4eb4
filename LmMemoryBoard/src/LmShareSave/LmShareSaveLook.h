#ifndef LMSHARESAVELOOK_H
#define LMSHARESAVELOOK_H

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// The common look of the memory board's save, share and sync dialogs: a
// frameless, translucent dialog that can be dragged, whose white panel
// "wdEffect" (6 px corners) casts a soft shadow.
namespace LmShareSaveLook {
// Makes dialog frameless, translucent and draggable, builds its grid layout
// (margins 10) and the panel, and answers the panel.
QWidget* setUp(QDialog* dialog, bool windowModal);
// The main buttons: #DE6F6F outline and text, filled while pressed.
QString buttonStyle(const QString& name);
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text);
QPushButton* makeCloseButton(QWidget* parent);
// The check boxes of the dialogs.
QString checkBoxStyle(int px, const char* color);
// A file name as typed, with the characters file names may not hold removed.
QString cleanName(const QString& text);
} // namespace LmShareSaveLook

#endif // LMSHARESAVELOOK_H
