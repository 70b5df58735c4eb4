#ifndef LMDOCUMENTIMPL_H
#define LMDOCUMENTIMPL_H

#include "LmDocumentCore.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"
#include "WebviewWidget.h"
#include "LmToolTypes.h"

#include <QAction>
#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QStringList>

class LmCoreGraphicsScene;
class LmDocumentWidget;
class LmToast;
class PPTTagCtrl;

// The document plug-in: documents, slide shows, web pages and web media
// become cards on the page. The tool "WebPage" (the teaching board's tools
// panel, type 42; the preparation window's Insert menu) opens the browser
// window, whose insert puts a snapshot of the page on the board. Slide
// files get their preview address from the cloud behind a loading panel and
// open in the slide viewer; in class up to three viewers fold into tags at
// the board's left edge. Other plug-ins hand documents and web media over by
// event; a slide file named on the preparation window's command line opens
// by itself once the window shows.
// Every card the plug-in makes goes to the current page at the insert
// position, which moves by 15 in both directions after each card.
class LmDocumentImpl : public QObject, public LmCoreInterface, public ctkEventHandler, public LmDocumentItemConnector
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    static constexpr int kToolType = LmToolType::WebPage;
    static constexpr int kLogWebPageButton = 102071;
    static constexpr int kLogWebPageMenu = 102004;
    static constexpr int kLogWebPageInserted = 102005;
    static constexpr qreal kInsertStep = 15;
    static constexpr int kToastY = 100;

    explicit LmDocumentImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmDocumentImpl() override;

    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    void handleEvent(const ctkEvent& event) override;

    void connectItem(LmDocumentItem* item) override;

    LmCoreGraphicsScene* currentScene() const { return m_scene; }
    QPointF insertPosition() const { return m_insertPos; }
    LmToolAction* toolButton() const { return m_button; }
    QAction* menuAction() const { return m_menuAction; }
    // The browser window opened last (null once it is closed).
    WebviewWidget* lastBrowser() const { return m_lastBrowser; }
    // The slide viewer opened last (null once it is closed).
    LmDocumentWidget* lastViewer() const;
    PPTTagCtrl* tagBar() const { return m_tags; }
    LmToast* toast() const { return m_toast; }
    bool commandLineSlidePending() const { return m_commandLineSlide; }
    // The address the browser opens with: setting "Document"/"startPage".
    static QString startPage();
    // The program's arguments as the command-line slide check reads them
    // (the application's own unless set before initInterface).
    void setCommandLine(const QStringList& arguments);

public slots:
    void addDocuments(QStringList files);
    void addWebPage(QString path, QString grabImage);
    void addWebMedias(QStringList files, QStringList names);
    void showBrowser();
    void savePixmap(QPixmap pixmap);
    void syncPPTCloud();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LmDocumentItem* newCard();
    void pushCard(LmDocumentItem* card);
    WebviewWidget* openBrowser(int mode);
    void openViewer(LmDocumentItem* card, const QString& url, const QString& name, const QString& path,
                    const QString& uuid);
    void showViewer(const QString& url, const QString& name, const QString& uuid);
    void collapseViewer(const QString& uuid, const QString& name, QWidget* viewer);
    void cardLeftPage(const QString& uuid);
    // Whether a card's address may be opened (http or https); the teacher is
    // told when it may not.
    bool isOpenableAddress(const QString& url);
    void showMessage(const QString& text, int msec);
    // A slide show of which no preview can be made: the teacher hears so.
    void noPreviewMessage();

    ctkPluginContext* m_context = nullptr;
    LmCoreGraphicsScene* m_scene = nullptr;
    QPointF m_insertPos;
    QPointer<LmToolAction> m_button;
    QPointer<QAction> m_menuAction;
    QPointer<WebviewWidget> m_lastBrowser;
    QPointer<LmDocumentWidget> m_lastViewer;
    PPTTagCtrl* m_tags = nullptr;
    LmToast* m_toast = nullptr;
    QStringList m_arguments;
    bool m_argumentsSet = false;
    bool m_commandLineSlide = false;
    QPointer<QWidget> m_filteredWindow;
};

#endif // LMDOCUMENTIMPL_H
