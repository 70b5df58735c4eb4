#ifndef LMMATERIALIMPL_H
#define LMMATERIALIMPL_H

#include "LmPluginKit.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>

class QAction;
class QGraphicsItem;
class LmAudioAndVideoPropertyUI;
class LmCoreGraphicsScene;
class LmGraphicsImageItem;
class LmMainController;
class LmMaterialCore;
class LmPicturePropertyUI;
class LmToolAction;

// The media material plug-in: a material core for every page, the entry
// points of both boards ("素材" in the preparation window's Insert menu and
// on the classroom toolbar, the classroom main menu's "Open" and "Close",
// the picture and audio/video property pages),
// files sorted by their suffix onto the board (pictures, video, audio,
// lessons, other files for the documents plug-in), pictures other plug-ins
// ask for ("addImg", "addIcon", "addimages", pasted files), the auto-playing
// item of a page entered in class, and the remote stop of all media.
class LmMaterialImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    // Video sizes: above the first a video is offered for optimising, above
    // the second it is optimised without asking.
    static constexpr qint64 OfferOptimiseBytes = 209715200;
    static constexpr qint64 AlwaysOptimiseBytes = 1073741824;
    static constexpr int DefaultWidth = 512;
    static constexpr int DefaultHeight = 384;
    static constexpr int PositionStep = 20;
    static const char materialFileFilter[];
    static const char lessonFileFilter[];

    // Optimises a video and answers the optimised file, or empty (the source
    // is used then). By default the progress dialog does it.
    using Optimiser = std::function<QString(const QString& file)>;
    // Starts a program on its own (a lesson chosen outside class).
    using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    // The primary screen's size; the start position and split halves use it.
    using ScreenSize = std::function<QSize()>;

    explicit LmMaterialImpl(ctkPluginContext* context = nullptr);
    ~LmMaterialImpl() override;

    static QStringList pluginEventTopics();

    // LmCoreInterface
    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    void setCurrentScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    // ctkEventHandler: runs on the event admin's thread and hands the work
    // to the plug-in object's thread.
    void handleEvent(const ctkEvent& event) override;

    // Suffix tests on the file's suffix, in any case.
    static bool isPictureFile(const QString& file);
    static bool isVideoFile(const QString& file);
    static bool isAudioFile(const QString& file);
    static bool isLessonFile(const QString& file);

    // The material and lesson file dialogs; a chosen file goes to parseFile.
    void addMaterial();
    void openFile();

    void setOptimiser(Optimiser optimiser);
    void setDetachedStarter(DetachedStarter starter);
    void setScreenSize(ScreenSize screenSize);
    // How long a video may take to show its cover before the insertion is
    // given up (by default the cover capture's limits and a margin).
    void setLoadTimeLimit(int ms);

    // Where the next item that is not centred goes (before the wrap below).
    QPoint nextPosition() const;
    // Where a run of items starts again once the next one would leave the
    // visible page.
    QPoint startPosition() const;
    LmCoreGraphicsScene* currentScene() const;
    LmMaterialCore* coreOf(LmCoreGraphicsScene* scene) const;
    bool isImportComplete() const;
    LmAudioAndVideoPropertyUI* audioVideoPage() const;
    LmPicturePropertyUI* picturePage() const;
    QAction* materialAction() const;
    LmToolAction* materialButton() const;
    // The classroom main menu's "Open" and "Close".
    QAction* openAction() const;
    QAction* closeAction() const;

public slots:
    void onImportComplete();
    void addImageItems(const QStringList& files);
    void addImageItem(const QString& path, const QSize& size = QSize(0, 0), int flags = 0, bool center = false);
    void addSplitPixmapItem(const QString& path, const QSize& size = QSize(0, 0), int flags = 0, bool center = false,
                            const QPointF& pos = QPointF(0, 0));
    void slotRcvMsg(const QString& strMsg);
    void parseFile(const QString& strFile);

signals:
    // A video chosen by the teacher is on its page (or was given up).
    void sigVideoPlaced(QGraphicsItem* item);
    void sigVideoGivenUp(const QString& file);

private:
    void buildUI();
    QSize screenSize() const;
    // The page a material goes onto: the one the board shows.
    LmCoreGraphicsScene* shownPage() const;
    // Tells the teacher that file found no page to go onto.
    void noPageFor(const QString& file);
    // Takes the next position for an item of size; starts the run again at
    // the start position when the item would leave the visible page there.
    QPoint takeNextPosition(const QSizeF& size);
    // A picture larger than the part of the page shown is made smaller, its
    // shape kept, so that it is seen whole where it is put.
    void fitToShown(LmGraphicsImageItem* item) const;
    // A picture item at the centre (center), at pos, or at the next position.
    void placePicture(const QString& path, const QSize& size, bool center, const QPointF* pos);
    void addVideo(const QString& file);
    void addAudio(const QString& file);
    void openLesson(const QString& file);
    void handOnFile(const QString& file);
    QString optimise(const QString& file);
    bool animationPluginInstalled() const;
    void chooseAndParse(const QString& filter, int mode);

    LmMainController* m_controller;
    ctkPluginContext* m_context;
    QHash<LmCoreGraphicsScene*, LmMaterialCore*> m_cores;
    QPointer<LmCoreGraphicsScene> m_currentScene;
    QPoint m_nextPosition;
    QPointer<LmAudioAndVideoPropertyUI> m_audioVideoPage;
    QPointer<LmPicturePropertyUI> m_picturePage;
    bool m_importComplete = false;
    QString m_transcodedFile;
    QPointer<QAction> m_materialAction;
    QPointer<LmToolAction> m_materialButton;
    QPointer<QAction> m_openAction;
    QPointer<QAction> m_closeAction;
    Optimiser m_optimiser;
    DetachedStarter m_detachedStarter;
    ScreenSize m_screenSize;
    int m_loadTimeLimit;
};

#endif // LMMATERIALIMPL_H
