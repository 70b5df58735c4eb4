#pragma once

#include <QtCore/QString>
#include <QtCore/QSize>

class QWidget;

// The look every behaviour panel shares.
namespace LmBehaviorStyle {

// The vertical scroll-bar style of the panels' lists (radius 4, width 10).
QString listScrollBarStyle();

// "QPushButton{background:#FFFFFF;border:none;image:url(<path>.svg)}"
QString pictureButtonStyle(const QString& pathWithoutSuffix);

// Turns window into a frameless, translucent, always-on-top tool window of
// the given fixed size whose only child is the white rounded page
// "MainWidget" (margins 8, drop shadow); answers that page.
QWidget* makePanelWindow(QWidget* window, const QSize& size);

// Lets a left-button drag on the window's body (where no child takes the
// press) move the window.
void dragByBody(QWidget* window);

// The picture folders of the panels' resources.
inline QString answerImg(const QString& name) { return QStringLiteral(":/behavior/res/imgs/LmAnswerOrSelection/") + name; }
inline QString evaluationImg(const QString& name) { return QStringLiteral(":/behavior/res/imgs/LmEvaluationList/") + name; }

} // namespace LmBehaviorStyle
