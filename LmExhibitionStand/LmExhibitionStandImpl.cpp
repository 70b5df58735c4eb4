/*
 * Puts the document-camera button into the teaching board's popup panel and hands its clicks to an
 * LmExhibitionStand, which does the locating and starting. initInterface() builds both once; the
 * translator calls add a language to a fixed resource prefix and pass the path to the main
 * controller.
 */
#include "LmExhibitionStandImpl.h"

#include "LmExhibitionStand.h"

#include "LmBoardTool.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmToolButtonKit.h"

namespace {

const char* const kTranslations = ":/trans/LmExhibitionStand_";
const char* const kToolIcon = ":/LmExhibitionStand/res/img/LmExhibitionStand_icon_tool";

} // namespace

LmExhibitionStandImpl::LmExhibitionStandImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context)
{
}

// The launcher belongs to the teaching window, the button to its toolbar.
LmExhibitionStandImpl::~LmExhibitionStandImpl() = default;

// Without a teaching window it returns false with nothing built, so a later call can still
// succeed. Once m_stand exists, further calls return true and add no second button.
bool LmExhibitionStandImpl::initInterface()
{
    LmMainController* c = LmMainController::getInstance();
    LmMainWidget* main = c->mainWidget();
    if (!main)
        return false;
    if (m_stand)
        return true;
    m_stand = new LmExhibitionStand(main);
    const LmToolButtonSpec spec(
        QStringLiteral("exhibitionStandButton"), [] { return tr("ToolButtonLmExhibitionStand"); },
        QLatin1String(kToolIcon), kToolType);
    m_button = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()), spec, m_stand.data(),
                               &LmExhibitionStand::locateExhibitionStand);
    return true;
}

void LmExhibitionStandImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmExhibitionStandImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}
