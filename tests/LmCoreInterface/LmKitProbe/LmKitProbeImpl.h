#ifndef LMKITPROBEIMPL_H
#define LMKITPROBEIMPL_H

// A whole plug-in in one file: the kit's activator publishes this object and
// registers it for its topic. It answers every "org/vantrel/test/kitprobe"
// event from the GUI thread with "org/vantrel/test/kitprobe/reply", carrying
// the content back and naming the thread that answered.

#include "LmPluginKit.h"

#include <QThread>

class LmKitProbeImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmKitProbeImpl(ctkPluginContext* context) : m_context(context) {}

    static QStringList pluginEventTopics() { return {QStringLiteral("org/vantrel/test/kitprobe")}; }

    bool initInterface() override { return true; }

    void handleEvent(const ctkEvent& event) override
    {
        const QVariant content = event.getProperty(QLatin1String(LmBus::Key::Content));
        lmRunOnGuiThread(this, [this, content] {
            lmPostEvent(m_context, QStringLiteral("org/vantrel/test/kitprobe/reply"), QStringLiteral("reply"),
                        content, QStringLiteral("LmKitProbe"),
                        {{QStringLiteral("thread"), quintptr(QThread::currentThread())}});
        });
    }

private:
    ctkPluginContext* m_context;
};

#endif // LMKITPROBEIMPL_H
