/*
 * Holds the current formula editor in a guarded pointer and relays its editChanged(), so that
 * listeners can stay connected to the one manager while editors come and go.
 */
#include "LmMathMLEditManager.h"

#include "EquantoEditWidget.h"
#include "LmMathLog.h"

LmMathMLEditManager::LmMathMLEditManager(QObject* parent) : QObject(parent) {}

LmMathMLEditManager* LmMathMLEditManager::instance()
{
    static LmMathMLEditManager* manager = new LmMathMLEditManager;
    return manager;
}

void LmMathMLEditManager::setEditWidget(QWidget* widget)
{
    // Without this a replaced editor that still lives would go on raising the manager's
    // editChanged().
    disconnect(m_changed);
    m_widget = widget;
    if (widget && widget->metaObject()->indexOfSignal("editChanged()") >= 0)
        m_changed = connect(widget, SIGNAL(editChanged()), this, SIGNAL(editChanged()));
}

QWidget* LmMathMLEditManager::editWidget() const
{
    return m_widget;
}

void LmMathMLEditManager::releaseEditWidget()
{
    if (!m_widget)
        return;
    disconnect(m_changed);
    // Deletion waits for the event loop, so a call still running inside the editor can finish;
    // with the pointer cleared, later operations return false.
    m_widget->deleteLater();
    m_widget = nullptr;
}

bool LmMathMLEditManager::insertMathMl(const QString& mathMl)
{
    if (!m_widget)
        return false;
    // The formula library's editor offers its operations as plain calls.
    if (auto* editor = qobject_cast<EquantoEditWidget*>(m_widget.data())) {
        editor->insertMathMl(mathMl);
        return true;
    }
    // Another kind of widget is called by name through its meta-object, which yields false if no
    // such invokable method exists.
    const bool done = QMetaObject::invokeMethod(m_widget, "insertMathMl", Qt::DirectConnection, Q_ARG(QString, mathMl));
    if (!done)
        qCWarning(lmMathLog) << "the formula editor takes no MathML:" << m_widget->metaObject()->className();
    return done;
}

bool LmMathMLEditManager::clearEditor()
{
    if (!m_widget)
        return false;
    if (auto* editor = qobject_cast<EquantoEditWidget*>(m_widget.data())) {
        editor->clear();
        return true;
    }
    return QMetaObject::invokeMethod(m_widget, "clear", Qt::DirectConnection);
}
