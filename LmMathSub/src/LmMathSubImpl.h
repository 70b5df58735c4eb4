#ifndef LMMATHSUBIMPL_H
#define LMMATHSUBIMPL_H

#include "LmBaseSubLib.h"
#include "LmPluginKit.h"

#include <QColor>
#include <QMap>
#include <QObject>
#include <QPointer>

class LmCoreGraphicsScene;
class LmGaugePopup;
class LmGeomertyPopup;
class LmMathCore;
#include "LmLineStylePopup.h"
class LmGraphicsWCompass;
class QGraphicsItem;
class QGraphicsView;

// The mathematics panel of the teaching board, built at once.
class LmMathSubWidget : public LmBaseSubLib
{
    Q_OBJECT
public:
    explicit LmMathSubWidget(QWidget* parent);
    ~LmMathSubWidget() override;
};

// The mathematics plug-in: one core per page, the "数学" panel in the
// teaching board and in the preparation window (there also the instrument
// and figure buttons of the tools pop-up), the dispatch of a chosen tool
// word to the current page, the dialog requests to the formula and
// function plug-ins, and the pen settings handed to the cores.
class LmMathSubImpl : public QObject, public LmCoreInterface, public ctkEventHandler
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface ctkEventHandler)
public:
    // The tool words, tested in this order (the first found wins).
    static const QStringList& toolWords();
    // The index of the first tool word in dest, -1 for none.
    static int toolIndex(const QString& dest);
    static constexpr int kPanelSlot = 1;
    static constexpr int kGaugePopupLog = 113038;
    static constexpr int kGeometryPopupLog = 113044;
    static int subjectLogCode(const QString& dest);   // 0: none
    static int toolLogCode(const QString& dest);      // 0: none

    explicit LmMathSubImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmMathSubImpl() override;

    static QStringList pluginEventTopics();

    void addScene(LmCoreGraphicsScene* scene) override;
    void removeScene(LmCoreGraphicsScene* scene) override;
    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;
    void handleEvent(const ctkEvent& event) override;

    LmMathCore* core(LmCoreGraphicsScene* scene) const;
    LmBaseSubLib* classroomPanel() const;
    LmBaseSubLib* preparePanel() const;
    QList<QWidget*> toolButtons() const;
    LmGaugePopup* gaugePopup() const;
    LmGeomertyPopup* geometryPopup() const;

    // Starts the tool a destination names on the current page; false when
    // it names none, names one this plug-in cannot make yet, or the page
    // has no core.
    bool createItemByDest(const QString& dest);
    // The item the last successful dispatch made (null for none).
    QGraphicsItem* lastCreated() const { return m_lastCreated; }
    // The vertex input the polygon tool opened (null once it closed).
    LmPolygonVertexInputWidget* vertexInput() const { return m_vertexInput.data(); }
    // A number from the vertex input: below 3 makes nothing.
    void createPolygon(int vertexCount);

public slots:
    void slotShowGeometryPopup();
    void slotShowSubjectPic(const QString& file, int imgWidth, int imgHeight, int flags, int x, int y);
    void slotShowGaugePopup();
    // A choice in one of the pop-ups.
    void slotPopupItem(const QString& dest);

private:
    void routePanelChoice(const QString& file, int imgWidth, int imgHeight, int flags);
    void sendOpenMathDialog();
    void sendOpenFunctionDialog();
    void sendAddImg(const QString& file, int imgWidth, int imgHeight, int flags);
    void uploadSubjectLog(const QString& dest);
    void uploadToolLog(const QString& dest);
    void pushInsertCommand(QGraphicsItem* item);
    void placePopup(QWidget* popup);
    // Places new compasses so that a whole turn keeps them in view.
    static void keepTurnShown(QGraphicsView* view, LmGraphicsWCompass* compasses);
    void openVertexInput();

    ctkPluginContext* const m_context;
    QPointer<LmMathSubWidget> m_classroom;
    QMap<LmCoreGraphicsScene*, LmMathCore*> m_cores;
    // The pen's colour and width last announced (invalid and 0 before).
    QColor m_penColor;
    int m_penWidth = 0;
    QPointer<LmBaseSubLib> m_prepare;
    QList<QPointer<QWidget>> m_toolButtons;
    QPointer<LmGaugePopup> m_gaugePopup;
    QPointer<LmGeomertyPopup> m_geometryPopup;
    QGraphicsItem* m_lastCreated = nullptr;
    QPointer<LmPolygonVertexInputWidget> m_vertexInput;
};

#endif // LMMATHSUBIMPL_H
