#ifndef PANELSTYLE_H
#define PANELSTYLE_H

// Looks and small builders shared by the animation side panel's pages.

#include <QString>

class QDoubleSpinBox;
class QPushButton;
class QWidget;

namespace PanelStyle {

// A 70 x 70 checkable type button: an icon (a resource picture under
// ":/images/") over a name.
QPushButton* typeButton(const QString& icon, const QString& name, QWidget* parent);
// A duration spin box: 60 pixels wide, one decimal, 0.1 to 15 s in steps of
// 0.1, starting at 0.5, arrows drawn from the panel's pictures.
QDoubleSpinBox* durationSpinBox(QWidget* parent);
// The overlay scroll bar's look: 6 pixels, a #B1B6C0 handle, no arrows.
QString overlayScrollBar();

} // namespace PanelStyle

#endif // PANELSTYLE_H
