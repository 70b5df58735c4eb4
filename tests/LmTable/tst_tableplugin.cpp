// The table plug-in in the preparation window, driven as a teacher does:
// Insert ▸ 表格, the size picker, two quiet clicks and typing into a cell,
// the table page, the page written and read again, pasting; and the
// teaching board, where tables show but are never edited.

#include "LmTableTestKit.h"

#include "LmTableCore.h"
#include "LmTableImpl.h"
#include "LmTableItem.h"
#include "LmPageThumbnails.h"
#include "LmTableItemWidget.h"
#include "LmTablePropertyUI.h"
#include "LmTableSettingWidget.h"
#include "LmTableView.h"

#include "LmDocFixture.h"
#include "LmInsertPlacement.h"

#include <QLineF>

#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmItemClipboard.h"
#include "LmMainController.h"
#include "LmPrepareMainUI.h"
#include "LmScenario.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QDomDocument>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QUndoStack>
#include <QtTest>

using namespace LmTableTest;

class tst_TablePlugin : public QObject
{
    Q_OBJECT

private:
    LmMainController* c = nullptr;
    LmGraphicsView* m_view = nullptr;
    LmTableImpl* m_impl = nullptr;

    QUndoStack* stack() const { return m_view->undoStack(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }

    QAction* insertEntry() const
    {
        for (QAction* action : c->prepareMainWidget()->insertMenu()->actions()) {
            if (action->text() == QStringLiteral("表格"))
                return action;
        }
        return nullptr;
    }

    QList<LmTableItem*> tablesOn(QGraphicsScene* scene) const
    {
        QList<LmTableItem*> tables;
        for (QGraphicsItem* item : scene->items()) {
            if (auto* t = dynamic_cast<LmTableItem*>(item))
                tables << t;
        }
        return tables;
    }

    // Picks rows x cols in the picker the entry opened.
    LmTableItem* insertTable(int rows, int cols)
    {
        insertEntry()->trigger();
        LmTableSettingWidget* picker = m_impl->settingWidget();
        if (!picker || !picker->isVisible())
            return nullptr;
        // The picker opens over the page, never over the menu bar that
        // opened it.
        if (QMenuBar* bar = c->prepareMainWidget()->findChild<QMenuBar*>()) {
            const QRect barRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
            if (picker->geometry().intersects(barRect))
                return nullptr;
        }
        QPoint at;
        for (QLabel* cell : picker->cells()) {
            if (cell->property("row").toInt() == rows && cell->property("col").toInt() == cols)
                at = cell->geometry().center();
        }
        const QPoint global = picker->cellArea()->mapToGlobal(at);
        QMouseEvent move(QEvent::MouseMove, picker->mapFromGlobal(global), global, Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(picker, &move);
        QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, picker->mapFromGlobal(global));
        return m_impl->lastCreated();
    }

    QPoint cellOnView(LmTableItem* table, int row, int col) const
    {
        LmTableItemWidget* grid = table->grid();
        const QRect r = grid->view()->visualRect(grid->model()->index(row, col));
        const QPoint inGrid = grid->view()->viewport()->mapTo(grid, r.center());
        return m_view->mapFromScene(table->mapToScene(QPointF(inGrid)));
    }

private slots:
    void initTestCase()
    {
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        c = LmMainController::getInstance();
        c->prepareMainWidget()->resize(1280, 800);
        c->prepareMainWidget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(c->prepareMainWidget()));
        m_impl = new LmTableImpl(nullptr);
        m_impl->installTranslator(QStringLiteral("CN"));
        QVERIFY(m_impl->initInterface());
        c->addCoreInterface(m_impl);
        LmDocFixture::newDocument(2);
        m_view->setActiveScene(0);
    }

    void cleanupTestCase()
    {
        LmDocFixture::tearDown();
        delete m_impl;
    }

    // Every case starts on an empty first page of the preparation board.
    void cleanup()
    {
        c->setScenarioType(LmScenarioPrepare);
        stack()->clear();
        m_view->setActiveScene(0);
        for (int i = 0; i < m_view->sceneCount(); ++i) {
            LmGraphicsScene* scene = m_view->sceneAt(i);
            if (!m_impl->core(scene))
                m_impl->addScene(scene);
            for (LmTableItem* t : tablesOn(scene))
                scene->removeItem(t, true);
        }
        m_impl->setCurrentScene(page());
    }

    // The page's picture shows a table being edited without the red frame of
    // its selected cells, which the teacher sees on the board meanwhile.
    void pictureOfAnEditedTable()
    {
        LmTableItem* table = insertTable(2, 3);
        QVERIFY(table);
        select(table->grid(), {QPoint(0, 0), QPoint(1, 1)});
        QCoreApplication::processEvents();
        auto reds = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor p = image.pixelColor(x, y);
                    if (p.alpha() > 200 && p.red() > 190 && p.green() < 150 && p.blue() < 150)
                        ++count;
                }
            return count;
        };
        QVERIFY(reds(m_view->viewport()->grab().toImage()) > 0);
        const QImage picture = page()->renderThumbImage(m_view->getDocumentSize());
        QVERIFY(reviewPicture(picture, QStringLiteral("edited-table-picture")));
        QCOMPARE(reds(picture), 0);
        QVERIFY(table->grid()->isCellEditable());
        QCOMPARE(table->grid()->view()->selectionModel()->selectedIndexes().size(), 2);
        QVERIFY(!page()->isDrawingPicture());
    }

    void entryPoints()
    {
        QVERIFY(insertEntry());
        QCOMPARE(m_view->propertyWidgetTitle(1), QStringLiteral("表格"));
        QCOMPARE(m_view->propertyWidget(1), static_cast<LmPropertyBase*>(m_impl->propertyPanel()));
        QVERIFY(m_impl->core(page()));
        QCOMPARE(m_impl->core(page())->exportName(), QStringLiteral("LmTable"));
    }

    // Insert ▸ 表格, 3 x 4 in the picker: a centred, selected table, one
    // undo step; the same picker next time.
    void insertFromMenu()
    {
        stack()->clear();
        LmTableItem* table = insertTable(3, 4);
        QVERIFY(table);
        LmTableSettingWidget* picker = m_impl->settingWidget();
        QVERIFY(!picker->isVisible());
        QCOMPARE(table->grid()->rowCount(), 3);
        QCOMPARE(table->grid()->columnCount(), 4);
        QCOMPARE(table->mapToScene(table->boundingRect().center()), QPointF(0, 0));
        QCOMPARE(page()->selectedItems(), QList<QGraphicsItem*>{table});
        QCOMPARE(stack()->count(), 1);
        QCOMPARE(c->prepareMainWidget()->currentPropertyId(), 1);
        QVERIFY(table->grid()->colButtons()->buttons().first()->isVisibleTo(table->grid()));
        stack()->undo();
        QVERIFY(!page()->items().contains(table));
        stack()->redo();
        QVERIFY(page()->items().contains(table));
        LmTableItem* big = insertTable(10, 10);
        QVERIFY(big);
        QCOMPARE(m_impl->settingWidget(), picker);
        QCOMPARE(big->grid()->rowCount(), 10);
        // Put where the first table stands, the second moves away from it
        // (along the cascade, or to the nearest free place in what the board
        // shows beside the property panel), leaving the first one seen.
        const QPointF moved = big->mapToScene(big->boundingRect().center());
        QVERIFY(QLineF(moved, QPointF(0, 0)).length() >= LmInsertPlacement::step(page()));
        QVERIFY(big->sceneBoundingRect().left() >= LmInsertPlacement::shownArea(page()).left());
        QVERIFY(!big->sceneBoundingRect().contains(table->sceneBoundingRect()));
    }

    // Two quiet clicks on the selected table let the teacher type into a
    // cell; the table page then inserts, merges and colours, each undoable.
    void editAndFormat()
    {
        stack()->clear();
        LmTableItem* table = insertTable(2, 3);
        QVERIFY(table);
        LmTableItemWidget* grid = table->grid();
        // A table left unselected is selected again by a click on it; that
        // quiet click on the table, selected by its press, is the first, the
        // next one lets the teacher type. The property panel that opens
        // beside the board with the selection leaves the page, and so the
        // cell, where it was.
        page()->clearSelection();
        QTest::qWait(0);
        const QPoint cell = cellOnView(table, 0, 0);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QVERIFY(table->isSelected());
        QVERIFY(!grid->isCellEditable());
        QTest::qWait(0);
        QCOMPARE(cellOnView(table, 0, 0), cell);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QVERIFY(grid->isCellEditable());
        QVERIFY(table->isSelected());
        // Drawing the page's picture takes the selection away for a moment:
        // editing goes on.
        page()->renderThumbImage(QSize(160, 90));
        QTest::qWait(0);
        QVERIFY(grid->isCellEditable());

        const QImage pictureBefore = m_view->thumbnails()->image(page());
        const quint64 revisionBefore = page()->contentRevision();
        QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QWidget* editor = grid->view()->findChild<QLineEdit*>();
        QTRY_VERIFY(editor = grid->view()->findChild<QLineEdit*>());
        QTest::keyClicks(editor, QStringLiteral("Mercury"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(text(grid, 0, 0), QStringLiteral("Mercury"));
        QVERIFY(grid->isCellEditable());
        // The typed cell is a change of the page: its picture follows
        // (drawn again by the page list meanwhile or now).
        QVERIFY(page()->contentRevision() != revisionBefore);
        QVERIFY(m_view->thumbnails()->image(page()) != pictureBefore);

        // Select the first two cells of row 0 and merge them on the page.
        QTest::mousePress(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        for (const QPoint& at : {cell + QPoint(10, 0), cellOnView(table, 0, 1)}) {
            QMouseEvent move(QEvent::MouseMove, at, m_view->viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_view->viewport(), &move);
        }
        QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cellOnView(table, 0, 1));
        QCOMPARE(grid->selectedCells().size(), 2);
        auto* panel = m_impl->propertyPanel();
        QCOMPARE(panel->propertyItems(), QList<QGraphicsItem*>{table});
        const int before = stack()->count();
        QTest::mouseClick(panel->form()->mergeCellBtn, Qt::LeftButton);
        QCOMPARE(grid->getSpanInfo(), QStringLiteral("0,0,1,2"));
        QTest::mouseClick(panel->form()->insertAfterRowBtn, Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(stack()->count(), before + 2);
        panel->form()->styleButtons[2]->click();
        QCOMPARE(grid->tableColor(), 2);
        QVERIFY(reviewShot(c->prepareMainWidget(), QStringLiteral("prepare-table-page")));
        stack()->undo();
        stack()->undo();
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->tableColor(), 0);
        stack()->undo();
        QCOMPARE(grid->getSpanInfo(), QString());
        QCOMPARE(text(grid, 0, 0), QStringLiteral("Mercury"));

        // Clicking elsewhere ends editing.
        page()->clearSelection();
        QTRY_VERIFY(!grid->isCellEditable());
        QVERIFY(!grid->colButtons()->buttons().first()->isVisibleTo(grid));
    }

    // The page written and read again holds the same table; copying and
    // pasting makes a second one.
    void pageRoundTripAndPaste()
    {
        LmTableItem* table = insertTable(2, 2);
        QVERIFY(table);
        setText(table->grid(), 1, 1, QStringLiteral("Venus; Earth, Mars"));
        table->grid()->setSpanInfo(QStringLiteral("0,0,1,2"));
        const QByteArray xml = page()->exportPageXml(QString());
        QVERIFY(xml.contains("<LmTable"));
        LmGraphicsScene* other = m_view->sceneAt(1);
        QVERIFY(other->importPageXml(xml, QString()));
        QList<LmTableItem*> read = tablesOn(other);
        QCOMPARE(read.size(), 1);
        QCOMPARE(text(read.first()->grid(), 1, 1), QStringLiteral("Venus; Earth, Mars"));
        QCOMPARE(read.first()->grid()->getSpanInfo(), QStringLiteral("0,0,1,2"));
        QCOMPARE(read.first()->pos(), table->pos());

        const QString copied = page()->copyItemsXml({table});
        const QList<QGraphicsItem*> pasted = page()->pasteItemsXml(copied, QPointF(20, 20), true);
        QCOMPARE(pasted.size(), 1);
        auto* twin = dynamic_cast<LmTableItem*>(pasted.first());
        QVERIFY(twin);
        QCOMPARE(text(twin->grid(), 1, 1), QStringLiteral("Venus; Earth, Mars"));
        QVERIFY(twin->uuid() != table->uuid());

        // By keys on the board: Ctrl+C puts the selected table on the
        // clipboard in the board's item format, Ctrl+X takes it off the page
        // as one undo step, and the clipboard pastes it back, selected.
        page()->clearSelection();
        page()->setFocusItem(nullptr);
        table->setSelected(true);
        QTest::keyClick(m_view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(LmItemClipboard::holdsItems(mime));
        QDomDocument doc;
        QVERIFY(doc.setContent(mime->data(QStringLiteral("lm/PasteItems"))));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
        const QDomElement first = doc.documentElement().firstChildElement(QStringLiteral("items")).firstChildElement();
        QCOMPARE(first.firstChildElement(QStringLiteral("itemType")).text(), QStringLiteral("65569"));
        stack()->clear();
        QTest::keyClick(m_view, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!page()->items().contains(table));
        stack()->undo();
        QVERIFY(page()->items().contains(table));
        const QList<QGraphicsItem*> again = LmItemClipboard::paste(page(), QApplication::clipboard()->mimeData(), QPointF(20, 20));
        QCOMPARE(again.size(), 1);
        QVERIFY(again.first()->isSelected());
        QVERIFY(!table->isSelected());
        QCOMPARE(text(static_cast<LmTableItem*>(again.first())->grid(), 1, 1), QStringLiteral("Venus; Earth, Mars"));
    }

    // A page the board has removed never receives a new table.
    void removedPage()
    {
        LmGraphicsScene* second = m_view->sceneAt(1);
        m_impl->setCurrentScene(second);
        m_impl->removeScene(second);
        m_impl->slotCreateTable(2, 2);
        const bool none = !m_impl->lastCreated() && tablesOn(second).isEmpty();
        m_impl->addScene(second);
        QVERIFY(none);
        // Announced again, the page keeps one core.
        QCOMPARE(second->findChildren<LmTableCore*>().size(), 1);
        QCOMPARE(m_impl->core(second), second->findChildren<LmTableCore*>().first());
    }

    // On the teaching board a table is drawn, never edited, and pastes add
    // nothing.
    void classing()
    {
        LmTableItem* table = insertTable(2, 2);
        QVERIFY(table);
        setText(table->grid(), 0, 0, QStringLiteral("Jupiter"));
        const QString copied = page()->copyItemsXml({table});
        c->setScenarioType(LmScenarioClassing);
        page()->clearSelection();
        table->setSelected(true);
        QVERIFY(!table->grid()->colButtons()->buttons().first()->isVisibleTo(table->grid()));
        const QPoint cell = cellOnView(table, 0, 0);
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QVERIFY(!table->grid()->isCellEditable());
        QVERIFY(page()->pasteItemsXml(copied, QPointF(10, 10), true).isEmpty());
        // Drawn: the frame lines of the table appear in the page's picture.
        QImage picture(m_view->viewport()->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        m_view->render(&painter);
        painter.end();
        QVERIFY(reviewPicture(picture, QStringLiteral("classing-table")));
        const QRect area = m_view->mapFromScene(table->sceneBoundingRect()).boundingRect();
        int lines = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                // Grey of the frame lines, softened by the view's scale.
                lines += (qAbs(p.red() - p.green()) < 8 && qAbs(p.green() - p.blue()) < 8 && p.red() > 110
                          && p.red() < 225) ? 1 : 0;
            }
        }
        // The lines around and between the four cells, at the view's scale.
        const double scale = m_view->transform().m11();
        QVERIFY2(lines > scale * (3 * 268 + 3 * 160) * 0.8, qPrintable(QString::number(lines)));
        c->setScenarioType(LmScenarioPrepare);
    }

    // Each of the four outer lines of a table has ink at every zoom of the
    // page, not only the inner ones.
    void outerLines_data()
    {
        QTest::addColumn<double>("scale");
        for (double s : {0.37, 0.5, 0.61, 0.75, 1.0, 1.3})
            QTest::newRow(qPrintable(QStringLiteral("x%1").arg(s))) << s;
    }

    void outerLines()
    {
        QFETCH(double, scale);
        LmTableItem* table = insertTable(2, 2);
        QVERIFY(table);
        page()->clearSelection();
        QTest::qWait(0);
        const QTransform kept = m_view->transform();
        m_view->setTransform(QTransform::fromScale(scale, scale));
        QImage picture(m_view->viewport()->size(), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        m_view->render(&painter);
        painter.end();
        // The cells' area of the grid, on the view.
        LmTableView* cells = table->grid()->view();
        const QRectF inGrid(QPointF(cells->viewport()->mapTo(table->grid(), QPoint(0, 0))),
                            QSizeF(cells->horizontalHeader()->length(), cells->verticalHeader()->length()));
        const QRectF area = m_view->viewportTransform().mapRect(table->sceneTransform().mapRect(inGrid));
        m_view->setTransform(kept);
        QVERIFY(reviewPicture(picture, QStringLiteral("outer-lines-%1").arg(scale)));
        QVERIFY(picture.rect().adjusted(3, 3, -3, -3).contains(area.toAlignedRect()));
        const auto ink = [&picture](int x, int y) {
            const QColor p = picture.pixelColor(x, y);
            return qAbs(p.red() - p.green()) < 8 && qAbs(p.green() - p.blue()) < 8 && p.red() < 240;
        };
        // Along the middle of each side, a line pixel within two pixels of
        // the edge at (nearly) every step.
        const struct {
            const char* side;
            bool vertical;
            double at;
        } sides[] = {{"left", true, area.left()},
                     {"right", true, area.right()},
                     {"top", false, area.top()},
                     {"bottom", false, area.bottom()}};
        for (const auto& s : sides) {
            const double from = s.vertical ? area.top() : area.left();
            const double length = s.vertical ? area.height() : area.width();
            int steps = 0;
            int inked = 0;
            for (double t = from + length * 0.2; t < from + length * 0.8; t += 1.0, ++steps) {
                bool found = false;
                for (int d = -2; d <= 2 && !found; ++d) {
                    const int across = qFloor(s.at) + d;
                    found = s.vertical ? ink(across, qFloor(t)) : ink(qFloor(t), across);
                }
                inked += found ? 1 : 0;
            }
            QVERIFY2(inked >= steps * 9 / 10,
                     qPrintable(QStringLiteral("%1 line: %2 of %3").arg(QLatin1String(s.side)).arg(inked).arg(steps)));
        }
    }
};

QTEST_MAIN(tst_TablePlugin)
#include "tst_tableplugin.moc"
