#ifndef LMTIMERLOOKS_H
#define LMTIMERLOOKS_H

#include <QFont>
#include <QSize>
#include <QString>

class LmTimerToolAction;
class QWidget;

// Looks shared by the timer's panel and its two views.
namespace LmTimerLooks {

// "Microsoft YaHei" (mapped to the shipped CJK font) at a pixel size.
QFont yahei(int pixelSize, QFont::Weight weight);
// ":/LmTimer/res/imgs/icon_lmtimer_" + name (+ ".svg").
QString image(const QString& name, bool withExtension = true);
// A borderless push button drawn by its picture (and another while pressed).
QString pictureButtonStyle(const QString& normal, const QString& pressed);
// Two white "●" stacked in the middle of a column widget.
void separatorColumn(QWidget* column, const QSize& dotSize, const QFont& font);
// A self-painting button with a white "Microsoft YaHei" light caption under
// its SVG picture.
void setUpCaptionButton(LmTimerToolAction* button, const QSize& buttonSize, const QSize& iconSize,
                        const QString& caption, const QString& prefix);

} // namespace LmTimerLooks

#endif // LMTIMERLOOKS_H
