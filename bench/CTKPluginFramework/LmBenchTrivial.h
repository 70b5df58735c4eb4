#ifndef LMBENCHTRIVIAL_H
#define LMBENCHTRIVIAL_H

// The smallest board plug-in: the kit's activator publishes this object.

#include "LmPluginKit.h"

#include <QObject>

class LmBenchTrivialImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)

public:
    using QObject::QObject;
    bool initInterface() override { return true; }
};

#endif // LMBENCHTRIVIAL_H
