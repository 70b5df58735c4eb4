#ifndef LMDOCUMENTIMPL_H
#define LMDOCUMENTIMPL_H

#include "LmDocumentCore.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"
#include "WebviewWidget.h"

#include <QAction>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>

class LmCoreGraphicsScene;

// The document plug-in: documents, slide shows, web pages and web media
// become cards on the page. The tool "WebPage" (the teaching board's tools
// panel, type 42; the preparation window's Insert menu) opens the browser
// window, whose insert puts a snapshot of the page on the board. Slide
// files get their preview address from the cloud behind a loading panel.
// Every card the plug-in makes goes to the current page at the insert
// position, which moves by 15 in both directions after each card.
class LmDocumentImpl : public QObject, public LmCoreInterface, public LmDocumentItemConnector
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)
public:
    static constexpr int kToolType = 42;
    static constexpr int kLogWebPageButton = 102071;
    static constexpr int kLogWebPageMenu = 102004;
    static constexpr int kLogWebPageInserted = 102005;
    static constexpr qreal kInsertStep = 15;

    explicit LmDocumentImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmDocumentImpl() override;

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    void connectItem(LmDocumentItem* item) override;

    LmCoreGraphicsScene* currentScene() const { return m_scene; }
    QPointF insertPosition() const { return m_insertPos; }
    LmToolAction* toolButton() const { return m_button; }
    QAction* menuAction() const { return m_menuAction; }
    // The browser window opened last (null once it is closed).
    WebviewWidget* lastBrowser() const { return m_lastBrowser; }
    // The address the browser opens with: setting "Document"/"startPage".
    static QString startPage();

public slots:
    void addDocuments(QStringList files);
    void addWebPage(QString path, QString grabImage);
    void addWebMedias(QStringList files, QStringList names);
    void showBrowser();

private:
    LmDocumentItem* newCard();
    void pushCard(LmDocumentItem* card);
    WebviewWidget* openBrowser(int mode);

    ctkPluginContext* m_context = nullptr;
    LmCoreGraphicsScene* m_scene = nullptr;
    QPointF m_insertPos;
    QPointer<LmToolAction> m_button;
    QPointer<QAction> m_menuAction;
    QPointer<WebviewWidget> m_lastBrowser;
};

#endif // LMDOCUMENTIMPL_H
