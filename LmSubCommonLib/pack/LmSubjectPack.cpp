/*
 * Puts a subject pack's button panel into the window of the running scenario and routes clicks on
 * it. initInterface builds the panel, hands it to the window and connects its showSubjectPic
 * signal to slotShowSubjectPic, which chooses by the pack's kind between a picture event and the
 * equation dialog. Both ctkPostEvent overloads end in postPicture, where the event is put
 * together.
 */
#include "LmSubjectPack.h"

#include "LmBoardTool.h"
#include "LmChemicaService.h"
#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"

#include <QCoreApplication>
#include <QJsonObject>

namespace {

const char* const kEquationWord = "LmChemicalEquation";
const int kEquationLog = 113024;

QString translationPrefix(const QString& name)
{
    return QStringLiteral(":/trans/") + name + QLatin1Char('_');
}

} // namespace

LmSubjectPack::LmSubjectPack(ctkPluginContext* context, const LmSubjectPackInfo& info, PanelFactory classroomPanel)
    : m_context(context)
    , m_info(info)
    , m_classroomFactory(std::move(classroomPanel))
{
}

// The panels belong to the main windows that show them.
LmSubjectPack::~LmSubjectPack() = default;

QString LmSubjectPack::translatedTitle() const
{
    return QCoreApplication::translate(m_info.titleContext.constData(), m_info.title.constData());
}

// The folder must end in a slash, because file names are appended as they are: "a/b" would give
// "a/bQss.qss".
void LmSubjectPack::buildClassroomPanel(LmBaseSubLib* panel, const QString& folder)
{
    panel->loadStyleSheet(folder + QStringLiteral("Qss.qss"));
    panel->readButtonCfg();
    panel->initWidget();
}

// Can be called again: while the scenario's panel lives, a repeat call changes nothing and returns
// true. The panels are held in QPointers, so one deleted with its window reads as null and is
// built anew. False means that the window, or a context generation A needs in class, is absent, or
// that the scenario is neither of the two.
bool LmSubjectPack::initInterface()
{
    LmMainController* controller = LmMainController::getInstance();
    const int scenario = controller->getScenarioType();
    if (scenario == LmScenarioClassing) {
        LmMainWidget* main = controller->mainWidget();
        if (!main || (m_info.generationA && !m_context))
            return false;
        if (m_classroom)
            return true;
        if (m_classroomFactory) {
            // The factory's panel is not passed to buildClassroomPanel, so it must come back fully
            // built, and not null.
            m_classroom = m_classroomFactory(main);
        } else {
            m_classroom = new LmBaseSubLib(m_info.folder + QStringLiteral("button_config.json"), main);
            buildClassroomPanel(m_classroom, m_info.folder);
        }
        m_classroom->setTabTitle(m_info.titleContext, m_info.title);
        main->getBoardTool()->insertSubjectWidget(m_info.position, translatedTitle(), m_classroom);
        connect(m_classroom.data(), &LmBaseSubLib::showSubjectPic, this, &LmSubjectPack::slotShowSubjectPic);
        return true;
    }
    if (scenario == LmScenarioPrepare) {
        LmPrepareMainUI* prepare = controller->prepareMainWidget();
        if (!prepare)
            return false;
        if (m_prepare)
            return true;
        m_prepare = new LmBaseSubLib(m_info.folder + QStringLiteral("button_config_prepare.json"),
                                     controller->mainWidget());
        m_prepare->loadStyleSheet(m_info.folder + QStringLiteral("Qss_prepare.qss"));
        if (m_info.prepareLayout == GridLayoutType)
            m_prepare->setLayoutType(GridLayoutType);
        m_prepare->setModel(0);
        m_prepare->setTabTitle(m_info.titleContext, m_info.title);
        prepare->addSubjectWidget(m_info.position, translatedTitle(), m_prepare);
        connect(m_prepare.data(), &LmBaseSubLib::showSubjectPic, this, &LmSubjectPack::slotShowSubjectPic);
        return true;
    }
    return false;
}

// For the name "LmChemisSub" and the language "en" the path is ":/trans/LmChemisSub_en".
void LmSubjectPack::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(translationPrefix(m_info.name) + language);
}

void LmSubjectPack::updateTranslator(const QString& first, const QString& second)
{
    const QString prefix = translationPrefix(m_info.name);
    LmMainController::getInstance()->updateTranslator(prefix + first, prefix + second);
}

// What number and y mean depends on the pack. With number 40 and y 60, generation A posts x = 40
// and y = 60, a chemistry pack posts the picture and logs 40, and other packs drop both.
// Generation A is tested first, so the chemistry flag has no effect there.
void LmSubjectPack::slotShowSubjectPic(const QString& dest, int imgWidth, int imgHeight, int flags, int number, int y)
{
    if (m_info.generationA) {
        ctkPostEvent(dest, imgWidth, imgHeight, flags, number, y);
        return;
    }
    if (!m_info.chemistry) {
        ctkPostEvent(dest, imgWidth, imgHeight, flags);
        return;
    }
    LmMainController* controller = LmMainController::getInstance();
    if (dest.contains(QLatin1String(kEquationWord))) {
        // The service is looked up at each click; without one no dialog opens, but the click is
        // still logged.
        if (LmChemicaService* service = lmService<LmChemicaService>(m_context))
            service->openChemicaDialog();
        controller->uploadNormalLog(kEquationLog, QJsonObject());
        return;
    }
    ctkPostEvent(dest, imgWidth, imgHeight, flags);
    if (number != 0)
        controller->uploadNormalLog(number, QJsonObject());
}

// Posts no X or Y key at all, which is not the same as posting zeros.
void LmSubjectPack::ctkPostEvent(const QString& file, int imgWidth, int imgHeight, int flags)
{
    postPicture(file, imgWidth, imgHeight, flags, QVariantMap());
}

void LmSubjectPack::ctkPostEvent(const QString& file, int imgWidth, int imgHeight, int flags, int x, int y)
{
    postPicture(file, imgWidth, imgHeight, flags,
                {{QLatin1String(LmBus::Key::X), x}, {QLatin1String(LmBus::Key::Y), y}});
}

void LmSubjectPack::postPicture(const QString& file, int imgWidth, int imgHeight, int flags, const QVariantMap& extra)
{
    // The extras go in first, so size and flags win if a key occurs twice.
    QVariantMap properties = extra;
    properties.insert(QLatin1String(LmBus::Key::ImageWidth), imgWidth);
    properties.insert(QLatin1String(LmBus::Key::ImageHeight), imgHeight);
    properties.insert(QLatin1String(LmBus::Key::Flags), flags);
    lmPostEvent(m_context, QLatin1String(LmBus::Topic::ViewAddImage), QLatin1String(LmBus::Title::AddImage), file,
                QLatin1String(LmBus::Author::SubjectPack), properties);
}
