#include "updateprompt.h"

#include <QtGui/QDesktopServices>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {

class DefaultPrompt : public LmUpdatePrompt
{
public:
    void showMessage(Kind kind, const QString& title, const QString& text,
                     const QString& button) override
    {
        QMessageBox box(kind == Critical ? QMessageBox::Critical : QMessageBox::Information,
                        title, text);
        box.addButton(button, QMessageBox::AcceptRole);
        box.exec();
    }
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

DefaultPrompt g_default;
LmUpdatePrompt* g_current = nullptr;

} // namespace

LmUpdatePrompt* LmUpdatePrompt::instance()
{
    return g_current ? g_current : &g_default;
}

void LmUpdatePrompt::setInstance(LmUpdatePrompt* prompt)
{
    g_current = prompt;
}
