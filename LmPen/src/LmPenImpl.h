#ifndef LMPENIMPL_H
#define LMPENIMPL_H

#include "LmPluginKit.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmErasePopup;
class LmPenCore;
class LmPenPopup;
class LmToolAction;

// The pen plug-in: the Pen and Erase buttons of the classroom toolbar, their
// pop-ups, and one pen core per page, all kept on the same tool settings.
// Pen colour and width changes and eraser width changes are posted on the
// event bus for other plug-ins. The kit's activator publishes it and
// registers it for remote pen events.
class LmPenImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    explicit LmPenImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmPenImpl() override;

    static QStringList pluginEventTopics() { return {LmBus::Topic::RemoteReceive}; }

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    void handleEvent(const ctkEvent& event) override;

    // For the board's tests and tools.
    LmPenCore* penCore(LmCoreGraphicsScene* scene) const;
    QList<LmPenCore*> penCores() const;
    LmToolAction* penButton() const;
    LmToolAction* eraseButton() const;
    LmPenPopup* penPopup() const;
    LmErasePopup* erasePopup() const;
    int penClickCount() const;
    int eraseClickCount() const;
    bool isRemote() const;
    // The pen colour that shows on a page: white on a dark page, black on a
    // light one.
    static QColor visiblePenColor(const LmCoreGraphicsScene* scene);

private slots:
    void remoteData(int type, QString id, QJsonObject data);
    void slotPenClicked();
    void slotEraseClicked();
    void popupClosed();
    void slotDocumentOpened();

private:
    void applyPen();
    void applyPenColor();
    void keepPenVisible(LmCoreGraphicsScene* scene);
    void applyEraser();
    void applyHighlighter();
    void applyBrush();
    void applyStamp();
    void applyPenKind();
    // The tools' settings for one page's core.
    void applySettings(LmPenCore* core);

    QMap<LmCoreGraphicsScene*, QPointer<LmPenCore>> m_penCores;
    QPointer<LmToolAction> m_penButton;
    QPointer<LmToolAction> m_eraseButton;
    QPointer<LmPenPopup> m_penPopup;
    QPointer<LmErasePopup> m_erasePopup;
    ctkPluginContext* m_context = nullptr;
    bool m_remote = false;
    // The teacher picked a pen colour: it is kept on every page.
    bool m_penColorPicked = false;
    int m_penClickCount = 0;
    int m_eraseClickCount = 0;
};

#endif // LMPENIMPL_H
