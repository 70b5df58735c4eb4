#ifndef LMENGLISHSUBIMPL_H
#define LMENGLISHSUBIMPL_H

#include "LmBaseSubLib.h"
#include "LmPluginKit.h"
#include "LmToolTypes.h"

#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmEnglishSubCore;
class LmGraphicsFourLineItem;
class LmToolAction;
class QGraphicsItem;

// The English panel of the teaching board, built at once.
class LmEnglishSubWidget : public LmBaseSubLib
{
    Q_OBJECT
public:
    explicit LmEnglishSubWidget(QWidget* parent);
};

// The English subject: the "FourLine" tool button and the English panel
// (subject slot 2) in the teaching board and the preparation window. The
// button and the panel's card button put a four-line card in the middle of
// the page as one undo step; the panel's phonetic-symbol and letter buttons
// put their picture on the page through the material plug-in. One core per
// page writes and reads its cards.
class LmEnglishSubImpl : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kToolType = LmToolType::FourLine;
    static constexpr int kPanelSlot = 2;
    static constexpr int kPanelCardLog = 113020;
    static constexpr int kToolCardLog = 113037;

    explicit LmEnglishSubImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmEnglishSubImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    LmToolAction* toolButton() const;
    LmBaseSubLib* classroomPanel() const;
    LmBaseSubLib* preparePanel() const;
    LmEnglishSubCore* core(LmCoreGraphicsScene* scene) const;

public slots:
    // A new card in the middle of the main view's page, as one undo step;
    // null (and nothing made) when that page has no view.
    LmGraphicsFourLineItem* onCreateFourLineItem();
    void slotPasteItem(QDomDocument& doc, QDomElement& ele, QList<QGraphicsItem*>& items);
    void slotShowSubjectPic(const QString& dest, int imgWidth, int imgHeight, int flags, int number, int y);
    void slotToolButtonClicked();

private:
    void postAddImage(const QString& path, int width, int height, int flags);
    LmToolAction* makeToolButton();

    ctkPluginContext* const m_context;
    QPointer<LmEnglishSubWidget> m_classroom;
    QPointer<LmBaseSubLib> m_prepare;
    QPointer<LmToolAction> m_button;
    LmCoreGraphicsScene* m_currentScene = nullptr;
    QMap<LmCoreGraphicsScene*, LmEnglishSubCore*> m_cores;
};

#endif // LMENGLISHSUBIMPL_H
