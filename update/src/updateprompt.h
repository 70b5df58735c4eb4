#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

// The one place where the updater asks or tells the user something or opens
// a web page. The default shows real message boxes and opens the browser;
// tests install their own answerer.
class LmUpdatePrompt
{
public:
    enum Kind { Information, Critical };
    virtual ~LmUpdatePrompt() = default;

    virtual void showMessage(Kind kind, const QString& title, const QString& text,
                             const QString& button) = 0;
    virtual bool openUrl(const QUrl& url) = 0;

    // The answerer in use (never null). Setting null restores the default.
    static LmUpdatePrompt* instance();
    static void setInstance(LmUpdatePrompt* prompt);
};
