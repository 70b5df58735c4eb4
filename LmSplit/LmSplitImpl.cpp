/*
 * Ties the split window to the main window. initInterface creates the window and its toolbar
 * button, a click on the button shows the window, and each picture the window reports through
 * addExportImage leaves as a bus event.
 */
#include "LmSplitImpl.h"

#include "LmSplitWidget.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"
#include "LmToolTypes.h"

namespace {
const char* const kPrefix = ":/trans/LmSplit_";
}

LmSplitImpl::LmSplitImpl(ctkPluginContext* context, QObject* parent) : QObject(parent), m_context(context)
{
}

LmSplitImpl::~LmSplitImpl() = default;

// Returns false before creating anything when there is no main widget, so a later call can still
// succeed. While the window lives, a repeated call returns true without adding a second button or
// connection.
bool LmSplitImpl::initInterface()
{
    LmMainWidget* main = LmMainController::getInstance()->mainWidget();
    if (!main)
        return false;
    if (m_splitWidget)
        return true;
    m_splitWidget = new LmSplitWidget(main);
    main->setSplitWidget(m_splitWidget);
    connect(m_splitWidget, &LmSplitWidget::addExportImage, this, &LmSplitImpl::slotAddExportImage);

    LmToolButtonSpec spec(
        QStringLiteral("splitButton"), [] { return tr("Split"); }, QStringLiteral(":/split/res/imgs/icon_split"), LmToolType::Split);
    // The click looks up the main widget again instead of capturing it, and the log entry is sent
    // even when there is none.
    m_button = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()), spec.textAsToolTip(), this, [] {
        if (LmMainWidget* w = LmMainController::getInstance()->mainWidget())
            w->setSplitVisible(true);
        LmMainController::getInstance()->uploadNormalLog(101133001, QJsonObject());
    });
    return true;
}

// The language is appended to the prefix: "en" gives ":/trans/LmSplit_en".
void LmSplitImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kPrefix) + language);
}

void LmSplitImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kPrefix) + first, QLatin1String(kPrefix) + second);
}

LmSplitWidget* LmSplitImpl::splitWidget() const
{
    return m_splitWidget.data();
}

LmToolAction* LmSplitImpl::splitButton() const
{
    return m_button.data();
}

void LmSplitImpl::slotAddExportImage(const QString& file, const QString& location)
{
    lmPostEvent(m_context, LmBus::Topic::ViewAddImage, LmBus::Title::AddImage, file, LmBus::Author::Split,
                {{LmBus::Key::Type, LmBus::Type::Split}, {LmBus::Key::Location, location}});
}
