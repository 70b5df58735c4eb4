#ifndef LMEQUANTOMATHIMPL_H
#define LMEQUANTOMATHIMPL_H

#include "LmChemicaService.h"
#include "LmEquantoTypes.h"
#include "LmPluginKit.h"
#include "LmToolTypes.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QUuid>

class LmCoreGraphicsScene;
class LmEquantoCore;
class LmToolAction;

// The formula and chemistry plug-in: the "Chemica" tool button and the
// chemistry service open the chemical-equation dialog and place the
// equation on the page the main view shows; an item's edit button opens the
// dialog of its kind and replaces the item. One core per page.
class LmEquantoMathImpl : public QObject, public LmCoreInterface, public LmChemicaService
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface LmChemicaService)
public:
    static constexpr int kToolType = LmToolType::ChemicalEquation;
    static constexpr int kToolsPopupGroup = 0;
    static constexpr int kToolsPopupOrder = 8;
    static constexpr int kUsageTool = 117001;
    static constexpr int kUsageInsert = 117002;
    static constexpr int kUsageEdit = 117004;

    // With a plug-in context the object registers itself as the chemistry
    // service; the activator registers it as the core interface.
    explicit LmEquantoMathImpl(ctkPluginContext* context = nullptr, QObject* parent = nullptr);
    ~LmEquantoMathImpl() override;

    // LmCoreInterface
    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // LmChemicaService
    void openChemicaDialog() override;

    LmEquantoCore* core(LmCoreGraphicsScene* scene) const;
    // The core of the page the main view shows, or null.
    LmEquantoCore* currentCore() const;
    LmToolAction* toolButton() const;

    // The shipped pictures' folder and the user's copy of it.
    static QString shippedChemicaFolder();
    static QString chemicaFolder();

public slots:
    // An item asks to be edited: the dialog of its kind, then the item is
    // replaced when the formula or its colour changed.
    void editFormula(const QUuid& uuid, const QString& mathMl, const QColor& color, LmEquanto::LmEquantoType type);

private:
    QMap<LmCoreGraphicsScene*, LmEquantoCore*> m_cores;
    QPointer<LmToolAction> m_button;
};

#endif // LMEQUANTOMATHIMPL_H
