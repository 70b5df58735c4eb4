#include "LmMathImpl.h"

#include "LmCoreGraphicsScene.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMainController.h"
#include "LmMathCore.h"
#include "LmMathLog.h"

Q_LOGGING_CATEGORY(lmMathLog, "lm.math")

namespace {
constexpr char kTranslations[] = ":/trans/lmmaths_";
} // namespace

LmMathImpl::LmMathImpl(QObject* parent) : QObject(parent) {}

LmMathImpl::~LmMathImpl() = default;

void LmMathImpl::addScene(LmCoreGraphicsScene* scene)
{
    if (!scene || m_cores.contains(scene))
        return;
    auto* core = new LmMathCore(this);
    core->currentSceneChanged(scene);
    connect(core, &LmMathCore::editMathMl, this, &LmMathImpl::sigEditMathMl);
    m_cores.insert(scene, core);
    m_currentScene = scene;
    connect(scene, &QObject::destroyed, this, [this, scene] {
        delete m_cores.take(scene);
        if (m_currentScene == scene)
            m_currentScene = nullptr;
    });
}

void LmMathImpl::removeScene(LmCoreGraphicsScene* scene)
{
    delete m_cores.take(scene);
    if (m_currentScene == scene)
        m_currentScene = nullptr;
}

void LmMathImpl::setCurrentScene(LmCoreGraphicsScene* scene)
{
    m_currentScene = scene;
}

bool LmMathImpl::initInterface()
{
    return true;
}

void LmMathImpl::installTranslator(const QString& language)
{
    LmMainController::getInstance()->installTranslator(QLatin1String(kTranslations) + language);
}

void LmMathImpl::updateTranslator(const QString& first, const QString& second)
{
    LmMainController::getInstance()->updateTranslator(QLatin1String(kTranslations) + first,
                                                      QLatin1String(kTranslations) + second);
}

LmMathCore* LmMathImpl::core(LmCoreGraphicsScene* scene) const
{
    return m_cores.value(scene);
}

LmMathCore* LmMathImpl::currentCore() const
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    return view ? m_cores.value(view->lmScene()) : nullptr;
}
