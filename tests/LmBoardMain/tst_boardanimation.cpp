// Animation while preparing, as a teacher reaches it: the toolbar's
// animation button opens the side panel, a picture from Insert ▸ material
// is selected, "淡入" in the element tab gives it an entrance effect (one
// undo step), the lesson is saved and opened again with the effect kept.

#include "LmBoardE2E.h"
#include "LmBoardProcesses.h"

#include <ItemEffectData.h>
#include <LmGraphicsScene.h>
#include <LmGraphicsView.h>
#include <LmItem.h>
#include <LmPrepareMainUI.h>
#include <SceneEffectData.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

class tst_BoardAnimation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LmE2EDialogs m_dialogs;
    LmMainController* c = nullptr;
    // A preparation board runs beside the start window.
    std::unique_ptr<LmTabProcess> m_tab;

    LmGraphicsView* view() const { return c->mainView(); }
    LmPrepareMainUI* window() const { return c->prepareMainWidget(); }

    // The page's picture items (type 65538).
    QList<QGraphicsItem*> pictures() const
    {
        QList<QGraphicsItem*> result;
        for (QGraphicsItem* item : view()->lmScene()->items())
            if (item->type() == 65538 && !item->parentItem())
                result << item;
        return result;
    }
    QString writePicture(const QString& name) const
    {
        QImage image(320, 200, QImage::Format_ARGB32);
        image.fill(QColor("#4A90D9"));
        QPainter p(&image);
        p.fillRect(QRect(20, 20, 120, 160), QColor("#F5A623"));
        p.end();
        const QString path = m_dir.filePath(name);
        return image.save(path) ? path : QString();
    }
    void clickOnBoard(const QPointF& scenePos)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, view()->mapFromScene(scenePos));
    }

private slots:
    void initTestCase()
    {
        LmDialogHelper::setProvider(&m_dialogs);
        m_tab = std::make_unique<LmTabProcess>();
        QVERIFY2(m_tab->waitShown(), qPrintable(m_tab->log));
        // This process is a board among the real program's processes.
        QCoreApplication::setApplicationName(QStringLiteral("LmBoardMain"));
        LmMainController::initApp(lmBoardProgram());
        QVERIFY(lmStartBoard({QStringLiteral("prepare")}, m_dir.filePath("ctk")));
        c = LmMainController::getInstance();
        QVERIFY(window());
        window()->resize(1600, 900);
        QCoreApplication::processEvents();
    }
    void cleanupTestCase()
    {
        LmDialogHelper::setProvider(nullptr);
        m_tab.reset();
    }

    void entranceEffectWhilePreparing()
    {
        // The animation button shows the side panel.
        auto* button = window()->findChild<QPushButton*>(QStringLiteral("prepareAnimation"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("动画"));
        auto* area = window()->findChild<QWidget*>(QStringLiteral("prepareAnimationArea"));
        QVERIFY(area && !area->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(area->isVisible());
        auto* panel = area->findChild<QWidget*>(QStringLiteral("RightPanel"));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->width(), 330);
        auto* pages = panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        QVERIFY(pages);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("wdPageEffect"));

        // A picture from Insert ▸ material.
        m_dialogs.openAnswer = writePicture(QStringLiteral("picture.png"));
        QVERIFY(!m_dialogs.openAnswer.isEmpty());
        QAction* material = nullptr;
        for (QAction* a : window()->insertMenu()->actions())
            if (a->objectName() == QLatin1String("materialAction"))
                material = a;
        QVERIFY(material);
        material->trigger();
        QTRY_COMPARE(pictures().size(), 1);
        QGraphicsItem* picture = pictures().first();
        const QString uuid = LmItem::uuidText(dynamic_cast<LmItem*>(picture)->uuid());

        // Selected by a click: the element tab comes to the front.
        clickOnBoard(view()->sceneRect().topLeft() + QPointF(5, 5));
        clickOnBoard(picture->sceneBoundingRect().center());
        QVERIFY(picture->isSelected());
        QTRY_COMPARE(pages->currentWidget()->objectName(), QStringLiteral("wdItemEffect"));
        auto* elementTab = panel->findChild<QPushButton*>(QStringLiteral("pbItemEffect"));
        QVERIFY(elementTab->isVisible() && elementTab->isChecked());
        QCOMPARE(elementTab->text(), QStringLiteral("元素"));

        // "淡入" in the entrance section: one undo step.
        QPushButton* fadeIn = nullptr;
        for (QPushButton* b : pages->currentWidget()->findChildren<QPushButton*>()) {
            auto* name = b->findChild<QLabel*>(QStringLiteral("name"));
            if (name && name->text() == QStringLiteral("淡入") && b->objectName().contains(QLatin1String("In"))) {
                fadeIn = b;
                break;
            }
        }
        QVERIFY(fadeIn);
        const int steps = view()->undoStack()->count();
        QTest::mouseClick(fadeIn, Qt::LeftButton);
        QCOMPARE(view()->undoStack()->count(), steps + 1);
        auto* lm = dynamic_cast<LmItem*>(picture);
        QCOMPARE(lm->itemEffectData()->getEffectData(0).value("type").toInt(), 1);
        QVERIFY(fadeIn->isChecked());
        QVERIFY(lmSaveRender(window(), QStringLiteral("prepare_animation_panel")));

        // The order tab lists it.
        QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("pbItemList")), Qt::LeftButton);
        QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("wdItemPlaylist"));
        QVERIFY(lmSaveRender(panel, QStringLiteral("prepare_animation_order")));

        // Undo takes the effect back, redo gives it again.
        view()->undoStack()->undo();
        QCOMPARE(lm->itemEffectData()->getEffectData(0).value("type").toInt(), 0);
        view()->undoStack()->redo();
        QCOMPARE(lm->itemEffectData()->getEffectData(0).value("type").toInt(), 1);

        // Saved and opened again: the record is there, in the page's order.
        const QString lesson = m_dir.filePath(QStringLiteral("animated.lmba"));
        m_dialogs.saveAnswer = lesson;
        QVERIFY(c->requestDocumentSaveAs());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(lesson).size() > 0, 20000);
        QTRY_VERIFY(!c->isModified());
        // A copy, since the lesson shown is not opened again.
        const QString copy = m_dir.filePath(QStringLiteral("animated-copy.lmba"));
        QVERIFY(QFile::copy(lesson, copy));
        QVERIFY(c->openDocument(copy));
        QTRY_COMPARE_WITH_TIMEOUT(c->getLocalFilePath(), QFileInfo(copy).absoluteFilePath(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(pictures().size(), 1, 20000);
        auto* reopened = dynamic_cast<LmItem*>(pictures().first());
        QVERIFY(reopened);
        QCOMPARE(LmItem::uuidText(reopened->uuid()), uuid);
        const QVariantHash record = reopened->itemEffectData()->getEffectData(0);
        QCOMPARE(record.value("type").toInt(), 1);
        QCOMPARE(record.value("action").toInt(), 0);
        QCOMPARE(view()->lmScene()->sceneEffectData()->getItemEffectList(),
                 QStringList(reopened->itemEffectData()->getID(0)));
        QVERIFY(pictures().first()->isVisible()); // preparing shows every item
    }
};

QTEST_MAIN(tst_BoardAnimation)
#include "tst_boardanimation.moc"
