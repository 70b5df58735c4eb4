#ifndef LMMATHIMPL_H
#define LMMATHIMPL_H

#include "LmPluginKit.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QUuid>

class LmCoreGraphicsScene;
class LmMathCore;

// The formula tool: one formula core per page, so that lessons holding
// formulas open, show, move, undo and save; a core's edit request is
// relayed as sigEditMathMl for the formula dialog.
class LmMathImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    explicit LmMathImpl(QObject* parent = nullptr);
    ~LmMathImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmMathCore* core(LmCoreGraphicsScene* scene) const;
    // The core of the page the main view shows.
    LmMathCore* currentCore() const;

signals:
    void sigEditMathMl(const QUuid& uuid, const QString& mathMl, const QColor& mathColor);

private:
    QMap<LmCoreGraphicsScene*, LmMathCore*> m_cores;
    LmCoreGraphicsScene* m_currentScene = nullptr;
};

#endif // LMMATHIMPL_H
