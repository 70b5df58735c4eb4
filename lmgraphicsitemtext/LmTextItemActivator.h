/*
 * Declares the plug-in's entry object, which owns one implementation object from start() until
 * stop(), or until its own destruction if stop() was not called.
 */
#ifndef LMTEXTITEMACTIVATOR_H
#define LMTEXTITEMACTIVATOR_H

#include "ctkPluginActivator.h"

#include <QObject>

class LmTextItemImpl;

// Starts the text tool plug-in.
class LmTextItemActivator : public QObject, public ctkPluginActivator
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "LMTEXTITEM_VANTREL")
    Q_INTERFACES(ctkPluginActivator)
public:
    LmTextItemActivator();
    ~LmTextItemActivator() override;

    void start(ctkPluginContext* context) override;
    void stop(ctkPluginContext* context) override;

private:
    LmTextItemImpl* m_impl = nullptr;
};

#endif // LMTEXTITEMACTIVATOR_H
