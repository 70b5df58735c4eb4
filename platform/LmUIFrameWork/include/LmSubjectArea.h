#ifndef LMSUBJECTAREA_H
#define LMSUBJECTAREA_H

#include "LmUIFrameWorkGlobal.h"

#include <QTabWidget>

// The subject panels of a main window, one tab each, ordered by the
// position their plug-in asks for (equal positions keep their adding order).
// The tabs wrap into as many rows as the area's width needs, so every
// subject shows whole.
class LMUIFRAMEWORK_EXPORT LmSubjectArea : public QTabWidget
{
    Q_OBJECT
public:
    explicit LmSubjectArea(QWidget* parent = nullptr);

    // Takes panel as a child; a null panel is ignored. Answers its tab index.
    int insertSubject(int position, const QString& title, QWidget* panel);
    QList<QWidget*> subjectPanels() const;
    int subjectPosition(int index) const;
    // Where the tab of the panel at index is drawn, in the area's coordinates.
    QRect subjectTabRect(int index) const;
};

#endif // LMSUBJECTAREA_H
