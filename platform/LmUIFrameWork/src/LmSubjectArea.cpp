#include "LmSubjectArea.h"

namespace {
const char* const kPosition = "lmSubjectPosition";
}

LmSubjectArea::LmSubjectArea(QWidget* parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("lmSubjectArea"));
    setDocumentMode(true);
}

int LmSubjectArea::insertSubject(int position, const QString& title, QWidget* panel)
{
    if (!panel)
        return -1;
    int index = 0;
    while (index < count() && subjectPosition(index) <= position)
        ++index;
    panel->setProperty(kPosition, position);
    return insertTab(index, panel, title);
}

QList<QWidget*> LmSubjectArea::subjectPanels() const
{
    QList<QWidget*> panels;
    for (int i = 0; i < count(); ++i)
        panels << widget(i);
    return panels;
}

int LmSubjectArea::subjectPosition(int index) const
{
    const QWidget* w = widget(index);
    return w ? w->property(kPosition).toInt() : -1;
}
