#ifndef LMAPPFILTERS_H
#define LMAPPFILTERS_H

// Within the user-interface library: the application-wide event filters
// that look after every window (placing, cutting, fitting).

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// The one filter of type F on the application, made and installed when it is
// first asked for; null without an application. F takes its parent.
template <class F>
F* lmApplicationFilter()
{
    static QPointer<F> filter;
    if (!filter && qApp) {
        filter = new F(qApp);
        qApp->installEventFilter(filter);
    }
    return filter;
}

// Windows gathered during one turn of the event loop, each handed to run
// once at the start of the next (after the events that asked for it are
// done); windows gone by then are left out.
class LmWindowBatch
{
public:
    LmWindowBatch(QObject* owner, std::function<void(QWidget*)> run) : m_owner(owner), m_run(std::move(run)) {}

    void add(QWidget* window)
    {
        if (!m_pending.contains(window))
            m_pending.append(window);
        if (m_pending.size() > 1)
            return;
        QTimer::singleShot(0, m_owner, [this] {
            const QList<QPointer<QWidget>> pending = m_pending;
            m_pending.clear();
            for (const QPointer<QWidget>& w : pending) {
                if (w)
                    m_run(w);
            }
        });
    }

private:
    QObject* m_owner;
    std::function<void(QWidget*)> m_run;
    QList<QPointer<QWidget>> m_pending;
};

#endif // LMAPPFILTERS_H
