#ifndef LMPLUGINKIT_H
#define LMPLUGINKIT_H

// The few ways a plug-in meets the others, written once:
//   lmService<T>(context)            the service registered under T's interface id
//   lmPostEvent / lmSendEvent        an event with "title", "content", "author"
//                                    and keys of its own, or with a whole map
//   lmRegisterEventHandler           one handler for a list of topics
//   lmRunOnGuiThread                 the way back from the event delivery
//   lmOnLanguageChange               texts set again when the language switches
//   lmTranslateText, lmTranslated    one text of a widget or action kept in the board's language
//   lmAfterStartUp                   work left until every plug-in started
//   lmAddPropertyPage                a property page whose title follows the language
//   LmPluginActivator<Impl>          start and stop of a plug-in whose start only
//                                    publishes its implementation object
// Topics, titles and keys come from LmBus.h.

#include "LmBus.h"
#include "LmCoreInterface.h"

#include "ctkEvent.h"
#include "ctkEventAdmin.h"
#include "ctkEventConstants.h"
#include "ctkEventHandler.h"
#include "ctkPluginActivator.h"
#include "ctkPluginContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <type_traits>
#include <utility>

// The kit's own log category ("lm.kit").
inline const QLoggingCategory& lmKitLog()
{
    static const QLoggingCategory category("lm.kit");
    return category;
}

// The service registered under T's interface id (highest ranking, the oldest
// among equals), or null when there is none or it is not a T.
template <class T>
T* lmService(ctkPluginContext* context)
{
    if (!context)
        return nullptr;
    const ctkServiceReference reference = context->getServiceReference<T>();
    return reference ? context->getService<T>(reference) : nullptr;
}

// The properties of a board event: "title", "content", "author", then the
// topic's own keys (which may not override the three).
inline ctkDictionary lmEventProperties(const QString& title, const QVariant& content, const QString& author,
                                       const QVariantMap& extra = QVariantMap())
{
    ctkDictionary properties;
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        properties.insert(it.key(), it.value());
    properties.insert(QLatin1String(LmBus::Key::Title), title);
    properties.insert(QLatin1String(LmBus::Key::Content), content);
    properties.insert(QLatin1String(LmBus::Key::Author), author);
    return properties;
}

namespace LmKitDetail {
inline bool deliver(ctkPluginContext* context, const QString& topic, const ctkDictionary& properties, bool post)
{
    ctkEventAdmin* admin = lmService<ctkEventAdmin>(context);
    if (!admin) {
        qCWarning(lmKitLog) << "no event admin; event dropped:" << topic;
        return false;
    }
    if (post)
        admin->postEvent(ctkEvent(topic, properties));
    else
        admin->sendEvent(ctkEvent(topic, properties));
    return true;
}
} // namespace LmKitDetail

// Posts an event (delivered later on the event admin's thread). False when
// there is no event admin: the event is logged and dropped.
inline bool lmPostEvent(ctkPluginContext* context, const QString& topic, const ctkDictionary& properties)
{
    return LmKitDetail::deliver(context, topic, properties, true);
}

inline bool lmPostEvent(ctkPluginContext* context, const QString& topic, const QString& title,
                        const QVariant& content, const QString& author, const QVariantMap& extra = QVariantMap())
{
    return LmKitDetail::deliver(context, topic, lmEventProperties(title, content, author, extra), true);
}

// Sends an event: every handler has run, on this thread, when it returns.
inline bool lmSendEvent(ctkPluginContext* context, const QString& topic, const ctkDictionary& properties)
{
    return LmKitDetail::deliver(context, topic, properties, false);
}

inline bool lmSendEvent(ctkPluginContext* context, const QString& topic, const QString& title,
                        const QVariant& content, const QString& author, const QVariantMap& extra = QVariantMap())
{
    return LmKitDetail::deliver(context, topic, lmEventProperties(title, content, author, extra), false);
}

// Registers handler (a QObject that declares ctkEventHandler) for each topic,
// one registration per topic. The registrations that failed are left out.
inline QList<ctkServiceRegistration> lmRegisterEventHandler(ctkPluginContext* context, QObject* handler,
                                                            const QStringList& topics)
{
    QList<ctkServiceRegistration> registrations;
    if (!context || !handler)
        return registrations;
    for (const QString& topic : topics) {
        ctkDictionary properties;
        properties.insert(ctkEventConstants::EVENT_TOPIC, topic);
        const ctkServiceRegistration r = context->registerService<ctkEventHandler>(handler, properties);
        if (r)
            registrations << r;
        else
            qCWarning(lmKitLog) << "handler not registered for" << topic;
    }
    return registrations;
}

// Runs f on the thread of receiver (for every plug-in object the GUI thread)
// once control returns to its event loop; dropped when receiver is gone
// first. Event handlers, called on the delivery thread, hand their work back
// this way.
template <class F>
void lmRunOnGuiThread(QObject* receiver, F&& f)
{
    QMetaObject::invokeMethod(receiver, std::forward<F>(f), Qt::QueuedConnection);
}

namespace LmKitDetail {
// Hears the application's language changes (a translator installed or
// removed) for as long as its owner lives.
class LanguageWatcher : public QObject
{
public:
    LanguageWatcher(QObject* owner, std::function<void()> apply) : QObject(owner), m_apply(std::move(apply))
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance() && m_apply)
            m_apply();
        return false;
    }

private:
    std::function<void()> m_apply;
};
} // namespace LmKitDetail

// Runs apply now and again after every language switch while owner lives:
// the way a plug-in keeps the texts of what it built (menu entries, buttons,
// its own windows' titles) in the language the board speaks. Widgets of
// their own retranslate in changeEvent(QEvent::LanguageChange) instead.
inline void lmOnLanguageChange(QObject* owner, std::function<void()> apply)
{
    if (!owner || !apply)
        return;
    apply();
    new LmKitDetail::LanguageWatcher(owner, std::move(apply));
}

// Sets a text of target (its text, or what set sets: a tool tip, a title)
// to the translation of source in context, now and again after every
// language switch. Mark the source for the translators where it is written:
//   lmTranslateText(label, "RightPanel", QT_TRANSLATE_NOOP("RightPanel", "元素"));
template <class T, class Setter = void (T::*)(const QString&)>
void lmTranslateText(T* target, const char* context, const char* source, Setter set = &T::setText)
{
    if (!target || !context || !source)
        return;
    lmOnLanguageChange(target, [target, context, source, set] {
        (target->*set)(QCoreApplication::translate(context, source));
    });
}

// lmTranslateText on a widget's text, answering the widget: for building.
//   layout->addWidget(lmTranslated(new QLabel(this), "LmExportQuitDialog",
//                                  QT_TRANSLATE_NOOP("LmExportQuitDialog", "保存本地")));
template <class W>
W* lmTranslated(W* widget, const char* context, const char* source)
{
    lmTranslateText(widget, context, source);
    return widget;
}

namespace LmKitDetail {
// Runs its work once the application's StartingBehindWindow turns false,
// unless its owner went first.
class StartUpWatcher : public QObject
{
public:
    StartUpWatcher(QObject* owner, std::function<void()> work) : QObject(owner), m_work(std::move(work))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange && watched == QCoreApplication::instance()
            && !watched->property(LmBus::AppProperty::StartingBehindWindow).toBool() && m_work) {
            watched->removeEventFilter(this);
            std::function<void()> work = std::move(m_work);
            m_work = nullptr;
            deleteLater();
            work();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};
} // namespace LmKitDetail

// Work of a plug-in that starts with the board's window and that the first
// frame does not show (its subject panel in the tools pop-up): left until
// every plug-in started, so that the window comes first. At once when the
// board is not starting behind its window (its property
// StartingBehindWindow is not true), while owner lives.
inline void lmAfterStartUp(QObject* owner, std::function<void()> work)
{
    if (!owner || !work)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !app->property(LmBus::AppProperty::StartingBehindWindow).toBool()) {
        work();
        return;
    }
    new LmKitDetail::StartUpWatcher(owner, std::move(work));
}

// Gives a board view a property page, titled by title() now and again after
// every language switch (the view takes the same page given again as a new
// title).
template <class View, class Page>
void lmAddPropertyPage(View* view, std::function<QString()> title, int id, Page* page)
{
    if (!view || !page || !title)
        return;
    QPointer<View> owner(view);
    lmOnLanguageChange(page, [owner, title = std::move(title), id, page] {
        if (owner)
            owner->addPreparePropertyWidget(title(), id, page);
    });
}

namespace LmKitDetail {
template <class Impl, class = void>
struct Topics
{
    static QStringList get() { return QStringList(); }
};
template <class Impl>
struct Topics<Impl, std::void_t<decltype(Impl::pluginEventTopics())>>
{
    static QStringList get() { return Impl::pluginEventTopics(); }
};

template <class Impl>
Impl* create(ctkPluginContext* context)
{
    if constexpr (std::is_constructible<Impl, ctkPluginContext*>::value)
        return new Impl(context);
    else
        return new Impl;
}
} // namespace LmKitDetail

// The start and stop of a plug-in that only publishes one object: start
// creates Impl (with the context when it takes one) and registers it under
// Service's interface id; when Impl declares
// `static QStringList pluginEventTopics()` the object is also registered as
// event handler of those topics. stop and the destructor delete it.
// lm_add_plugin(... ACTIVATOR <Impl>) generates the activator class around
// it: a QObject and a ctkPluginActivator (its direct bases, so the class
// answers both by name) that carries the plug-in metadata and forwards start
// and stop here.
template <class Impl, class Service = LmCoreInterface>
class LmPluginActivator
{
public:
    LmPluginActivator() = default;
    ~LmPluginActivator() { delete m_impl; }

    void start(ctkPluginContext* context)
    {
        delete m_impl;
        m_impl = LmKitDetail::create<Impl>(context);
        context->registerService<Service>(m_impl);
        lmRegisterEventHandler(context, m_impl, LmKitDetail::Topics<Impl>::get());
    }

    void stop(ctkPluginContext* context)
    {
        Q_UNUSED(context)
        delete m_impl;
        m_impl = nullptr;
    }

    Impl* impl() const { return m_impl; }

private:
    Q_DISABLE_COPY(LmPluginActivator)
    Impl* m_impl = nullptr;
};

#endif // LMPLUGINKIT_H
