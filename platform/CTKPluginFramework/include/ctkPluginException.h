#ifndef CTKPLUGINEXCEPTION_H
#define CTKPLUGINEXCEPTION_H

#include "ctkPluginFramework_global.h"

#include <QString>

#include <exception>
#include <memory>

// The one exception of the framework: installing, starting or stopping a
// plug-in failed. Callers catch it, log what() / message() and go on.
class CTKPLUGINFRAMEWORK_EXPORT ctkPluginException : public std::exception
{
public:
    enum Type {
        UNSPECIFIED,
        INVALID_OPERATION,   // the plug-in or framework is in the wrong state
        RESOLVE_ERROR,       // the file is not a loadable plug-in
        ACTIVATOR_ERROR,     // no activator, or its start/stop threw
        STATECHANGE_ERROR    // another thread is starting or stopping it
    };

    explicit ctkPluginException(const QString& message, Type type = UNSPECIFIED);
    ctkPluginException(const ctkPluginException& other) noexcept;
    ctkPluginException& operator=(const ctkPluginException& other) noexcept;
    ~ctkPluginException() noexcept override;

    const char* what() const noexcept override;
    QString message() const;
    Type getType() const;

private:
    struct Data;
    std::shared_ptr<const Data> d;
};

#endif // CTKPLUGINEXCEPTION_H
