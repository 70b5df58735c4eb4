#ifndef LMMATHMLEDITMANAGER_H
#define LMMATHMLEDITMANAGER_H

#include <QObject>
#include <QPointer>
#include <QWidget>

// The one formula editor of the open formula dialog, for the dialog, its
// edit area and the history panel. The editor is any widget with the
// formula editor's invokable operations "insertMathMl(QString)" and
// "clear()" and its signal "editChanged()".
class LmMathMLEditManager : public QObject
{
    Q_OBJECT
public:
    static LmMathMLEditManager* instance();

    void setEditWidget(QWidget* widget);
    QWidget* editWidget() const;
    // Schedules the editor for deletion and forgets it.
    void releaseEditWidget();

    // Operations on the editor; false when none is held or it refuses.
    bool insertMathMl(const QString& mathMl);
    bool clearEditor();

signals:
    void editChanged();

private:
    explicit LmMathMLEditManager(QObject* parent = nullptr);
    QPointer<QWidget> m_widget;
    QMetaObject::Connection m_changed;
};

#endif // LMMATHMLEDITMANAGER_H
