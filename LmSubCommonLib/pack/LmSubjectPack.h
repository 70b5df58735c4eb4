#ifndef LMSUBJECTPACK_H
#define LMSUBJECTPACK_H

#include "LmBaseSubLib.h"
#include "LmPluginKit.h"

#include <QPointer>

#include <functional>

// What one subject pack is: its names, its place, its files and its kind.
struct LmSubjectPackInfo
{
    QString name;              // "LmChemisSub"
    int position = 0;          // slot in the main windows' subject areas
    QByteArray titleContext;   // translation context of the title
    QByteArray title;          // translatable title
    QString folder;            // resource folder of the four panel files
    bool generationA = false;  // posts "x" and "y" as well
    LayoutType prepareLayout = FlowLayoutType;
    bool chemistry = false;    // equation button and usage logs
};

// The code of every subject pack: builds the panel of the running scenario
// into its main window and turns a click into a picture on the current page
// (the event "org/vantrel/view/addImg"), or, in the chemistry pack, into the
// chemical-equation dialog. Each pack is this class under its own names,
// made by lm_add_subject_pack from the pack's description.
class LmSubjectPack : public QObject, public LmCoreInterface
{
    Q_OBJECT
    Q_INTERFACES(LmCoreInterface)

public:
    using PanelFactory = std::function<LmBaseSubLib*(QWidget* parent)>;

    // classroomPanel makes the built classroom panel (generation B's panel
    // class); without one a plain panel is built from the folder's files.
    LmSubjectPack(ctkPluginContext* context, const LmSubjectPackInfo& info, PanelFactory classroomPanel = {});
    ~LmSubjectPack() override;

    bool initInterface() override;
    void installTranslator(const QString& language) override;
    void updateTranslator(const QString& first, const QString& second) override;

    const LmSubjectPackInfo& packInfo() const { return m_info; }
    QString translatedTitle() const;
    LmBaseSubLib* classroomPanel() const { return m_classroom; }
    LmBaseSubLib* preparePanel() const { return m_prepare; }

    // The classroom panel of a pack folder, built at once.
    static void buildClassroomPanel(LmBaseSubLib* panel, const QString& folder);

public slots:
    void ctkPostEvent(const QString& file, int imgWidth, int imgHeight, int flags);
    void ctkPostEvent(const QString& file, int imgWidth, int imgHeight, int flags, int x, int y);
    void slotShowSubjectPic(const QString& dest, int imgWidth, int imgHeight, int flags, int number, int y);

private:
    void postPicture(const QString& file, int imgWidth, int imgHeight, int flags, const QVariantMap& extra);

    ctkPluginContext* const m_context;
    const LmSubjectPackInfo m_info;
    const PanelFactory m_classroomFactory;
    QPointer<LmBaseSubLib> m_classroom;
    QPointer<LmBaseSubLib> m_prepare;
};

#endif // LMSUBJECTPACK_H
