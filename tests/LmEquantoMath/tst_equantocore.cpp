// The formula and chemistry plug-in on a board: items of both kinds placed,
// edited, undone, saved in a lesson and opened again, pasted beside the
// formula tool's items; the chemistry service found in the registry; the
// start copy of the equation pictures; both formula plug-ins in one process.

#include "LmEquantoTestKit.h"

#include "LmDocFixture.h"
#include "LmExportLmba.h"
#include "LmFileSizeLimit.h"
#include "LmImportImpl.h"
#include "LmTestEventBus.h"

#include "EquantoEditWidget.h"
#include "LmChemicaDialog.h"
#include "LmChemicaFolder.h"
#include "LmDelegateButton.h"
#include "LmDialogHelper.h"
#include "LmEquantoCore.h"
#include "LmEquantoMainDialog.h"
#include "LmEquantoMathImpl.h"
#include "LmEquantoModel.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmMathCore.h"
#include "LmMathFileDataManager.h"
#include "LmMathImpl.h"
#include "LmMathSvgItem.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QLibrary>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>


class tst_EquantoCore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<LmEquantoMathImpl> m_impl;
    LmMathImpl m_math;
    ctkPluginContext* m_context = nullptr;
    QTemporaryDir m_out;
    LmGraphicsView* m_view = nullptr;

    LmMainController* controller() const { return LmMainController::getInstance(); }
    LmEquantoMathImpl* impl() const { return m_impl.get(); }
    LmGraphicsScene* page() const { return m_view->lmScene(); }
    LmEquantoCore* core() const { return impl()->core(page()); }
    QList<LmMathSvgItem*> items() const { return core()->svgItems(); }

    // Answers the next dialog runs: the chemistry dialog with the MathML
    // and colour given, the formula dialog likewise; counts the runs.
    int answer(const QString& mathMl, const QColor& color)
    {
        static int runs;
        runs = 0;
        LmDialogHelper::setAnswerProvider([mathMl, color](QDialog* d) {
            ++runs;
            if (auto* chemica = qobject_cast<LmChemicaDialog*>(d)) {
                chemica->editor()->setMathMl(mathMl);
                chemica->setColor(color);
                chemica->on_insertButton_clicked();
                return chemica->result();
            }
            if (auto* formula = qobject_cast<LmEquantoMainDialog*>(d)) {
                formula->editor()->setMathMl(mathMl);
                formula->setColor(color);
                formula->on_insertButton_clicked();
                return formula->result();
            }
            return int(QDialog::Rejected);
        });
        return 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_out.isValid());
        m_view = LmDocFixture::board(nullptr, LmScenarioPrepare);
        QVERIFY(m_view);
        m_context = lmStartEventBus(m_out.filePath(QStringLiteral("framework")));
        QVERIFY(m_context);
        // As the plug-in's activator starts it.
        m_impl.reset(new LmEquantoMathImpl(m_context));
        m_context->registerService<LmCoreInterface>(impl());
        controller()->addCoreInterface(impl());
        controller()->addCoreInterface(&m_math);
        QVERIFY(LmMathFileDataManager::instance()->openDatabase());
    }

    void init() { LmDocFixture::newDocument(1); QVERIFY(core()); }

    void cleanup() { LmDialogHelper::setAnswerProvider({}); }

    void cleanupTestCase()
    {
        LmMathFileDataManager::instance()->closeDatabase();
        LmDocFixture::tearDown();
    }

    // The service from the registry: its dialog places a chemical
    // equation on the page shown, one undo step, and logs it.
    void chemistryService()
    {
        LmChemicaService* service = lmService<LmChemicaService>(m_context);
        QVERIFY(service);
        QCOMPARE(dynamic_cast<LmEquantoMathImpl*>(service), impl());
        QVERIFY(m_context->getServiceReferences<LmCoreInterface>().size() >= 1);
        const int steps = m_view->undoStack()->count();
        const int logged = lmUsageLogCount(LmEquantoMathImpl::kUsageInsert);
        answer(LmEquantoTest::water(), QColor(QStringLiteral("#1C4AAA")));
        service->openChemicaDialog();
        QCOMPARE(items().size(), 1);
        LmMathSvgItem* item = items().first();
        QCOMPARE(item->formulaType(), LmEquanto::Chemical);
        QCOMPARE(item->mathColor(), QColor(QStringLiteral("#1C4AAA")));
        QVERIFY(!item->boundingRect().isEmpty());
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(lmUsageLogCount(LmEquantoMathImpl::kUsageInsert), logged + 1);
        const QJsonObject use = lmUsageLogLast(LmEquantoMathImpl::kUsageInsert);
        QCOMPARE(use.value("plan").toString(), QStringLiteral("2H2+O2=2H2O"));
        QCOMPARE(use.value("color").toString(), QStringLiteral("#1c4aaa"));
        QCOMPARE(use.keys(), (QStringList{"color", "ml", "plan"}));
        // The chemistry items never go into the formula tool's history.
        QVERIFY(LmMathFileDataManager::instance()->getAllRecords().isEmpty());

        // A closed dialog places and logs nothing.
        LmDialogHelper::setAnswerProvider([](QDialog* d) {
            static_cast<LmChemicaDialog*>(d)->on_closeButton_clicked();
            return d->result();
        });
        service->openChemicaDialog();
        QCOMPARE(items().size(), 1);
        QCOMPARE(lmUsageLogCount(LmEquantoMathImpl::kUsageInsert), logged + 1);
    }

    // Editing: the same MathML and colour replace nothing; a new colour
    // alone replaces the picture and logs; undo restores the picture and
    // MathML and the colour of before.
    void editChemical()
    {
        LmMathSvgItem* item = core()->insertMathSvg(LmEquantoTest::water(), Qt::black, LmEquanto::Chemical);
        QVERIFY(item);
        const QString svg = item->svgFile();
        const QString mathMl = item->mathMl();
        const int steps = m_view->undoStack()->count();
        const int logged = lmUsageLogCount(LmEquantoMathImpl::kUsageEdit);
        // What the editor gives back for the item's MathML.
        QString same;
        {
            LmChemicaDialog probe;
            probe.editor()->setMathMl(mathMl);
            same = probe.editor()->getMathMl();
        }
        item->setMathMl(same);

        answer(same, Qt::black);
        impl()->editFormula(item->uuid(), item->mathMl(), item->mathColor(), item->formulaType());
        QCOMPARE(item->svgFile(), svg);
        QCOMPARE(m_view->undoStack()->count(), steps);
        QCOMPARE(lmUsageLogCount(LmEquantoMathImpl::kUsageEdit), logged);

        answer(same, QColor(QStringLiteral("#B63D3D")));
        impl()->editFormula(item->uuid(), item->mathMl(), item->mathColor(), item->formulaType());
        QVERIFY(item->svgFile() != svg);
        QCOMPARE(item->mathColor(), QColor(QStringLiteral("#B63D3D")));
        QCOMPARE(item->formulaType(), LmEquanto::Chemical);
        QCOMPARE(m_view->undoStack()->count(), steps + 1);
        QCOMPARE(lmUsageLogCount(LmEquantoMathImpl::kUsageEdit), logged + 1);
        const QJsonObject use = lmUsageLogLast(LmEquantoMathImpl::kUsageEdit);
        QCOMPARE(use.value("oldMl").toString(), use.value("newMl").toString());
        QCOMPARE(use.value("color").toString(), QStringLiteral("#b63d3d"));

        m_view->undoStack()->undo();
        QCOMPARE(item->mathColor(), QColor(Qt::black));
        QCOMPARE(item->mathMl(), same);
        m_view->undoStack()->redo();
        QCOMPARE(item->mathColor(), QColor(QStringLiteral("#B63D3D")));
    }

    // A formula item opens the formula dialog, keeps its kind and logs no
    // chemistry edit.
    void editFormulaKind()
    {
        LmMathSvgItem* item = core()->insertMathSvg(LmEquantoTest::fraction(), Qt::black, LmEquanto::Formula);
        QVERIFY(item);
        const int logged = lmUsageLogCount(LmEquantoMathImpl::kUsageEdit);
        answer(LmEquantoTest::water(), Qt::black);
        // Through the item's own edit button.
        item->setSelected(true);
        core()->showFrame(item);
        auto* delegate = static_cast<LmMathDelegate*>(item->delegate());
        QCOMPARE(delegate->editButtons().size(), 1);
        QCOMPARE(delegate->editButtons().first()->fileName(), QStringLiteral(":/images/ID_Edit.svg"));
        QSignalSpy edit(core(), &LmEquantoCore::editMathMl);
        emit delegate->editButtons().first()->clicked();
        QTRY_COMPARE(edit.size(), 1);
        QCOMPARE(edit.first().at(3).value<LmEquanto::LmEquantoType>(), LmEquanto::Formula);
        QTRY_VERIFY(item->mathMl().contains(QLatin1String("<mn>2</mn>")));
        QCOMPARE(item->formulaType(), LmEquanto::Formula);
        QCOMPARE(lmUsageLogCount(LmEquantoMathImpl::kUsageEdit), logged);
    }

    // A lesson with both kinds and a formula tool item, saved as ".lmba"
    // and opened again: kinds, colours and pictures come back, each item
    // once.
    void lessonRoundTrip()
    {
        LmMathSvgItem* chemical = core()->insertMathSvg(LmEquantoTest::water(), QColor("#1C4AAA"), LmEquanto::Chemical);
        LmMathSvgItem* formula = core()->insertMathSvg(LmEquantoTest::fraction(), QColor("#B63D3D"), LmEquanto::Formula);
        QVERIFY(chemical && formula);
        QVERIFY(m_math.core(page())->insertMathSvg(LmEquantoTest::fraction(), QStringLiteral("ab"), Qt::black));
        chemical->setPos(30, -20);
        QTRY_VERIFY_WITH_TIMEOUT(chemical->svgFile().startsWith(controller()->getResourceDirPath()), 10000);
        const QString lesson = m_out.filePath(QStringLiteral("chemistry.lmba"));
        LmExportLmba writer;
        QVERIFY(writer.exportFile(lesson));
        const QString review = LmTestPaths::testBuildDir("/review");
        QDir().mkpath(review);
        QFile::remove(review + QStringLiteral("/LmEquantoMath_chemistry.lmba"));
        QVERIFY(QFile::copy(lesson, review + QStringLiteral("/LmEquantoMath_chemistry.lmba")));
        const QString pageXml = QString::fromUtf8(page()->exportPageXml(m_out.path()));
        // Each kind once, in its own plug-in's section.
        QCOMPARE(pageXml.count(QRegularExpression(QStringLiteral("<math[ >]"))), 2);
        QCOMPARE(pageXml.count(QRegularExpression(QStringLiteral("<LmMathItem[ >]"))), 1);

        LmDocFixture::newDocument(1);
        LmImportImpl reader(nullptr);
        QVERIFY(reader.importFile(lesson, QString(), false));
        QCOMPARE(items().size(), 2);
        QCOMPARE(m_math.core(page())->getResourcesList().size(), 1);
        QMap<int, LmMathSvgItem*> byType;
        for (LmMathSvgItem* item : items())
            byType.insert(item->formulaType(), item);
        QCOMPARE(byType.size(), 2);
        QCOMPARE(byType.value(LmEquanto::Chemical)->mathColor(), QColor("#1C4AAA"));
        QCOMPARE(byType.value(LmEquanto::Chemical)->pos(), QPointF(30, -20));
        QCOMPARE(byType.value(LmEquanto::Formula)->mathColor(), QColor("#B63D3D"));
        for (LmMathSvgItem* item : items()) {
            QVERIFY(QFileInfo(item->svgFile()).isFile());
            QVERIFY(!item->boundingRect().isEmpty());
        }
    }

    // "type" missing or not a number reads as a formula; a picture name
    // that is not a bare name is refused.
    void readType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("expected");
        QTest::newRow("chemical") << QStringLiteral("1") << 1;
        QTest::newRow("formula") << QStringLiteral("0") << 0;
        QTest::newRow("missing") << QString() << 0;
        QTest::newRow("not a number") << QStringLiteral("x") << 0;
        QTest::newRow("out of range") << QStringLiteral("7") << 0;
    }

    void readType()
    {
        QFETCH(QString, type);
        QFETCH(int, expected);
        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("equanto"));
        QDomElement e = doc.createElement(QStringLiteral("math"));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("mathMl"), LmQtConvert::stringEncode(LmEquantoTest::water()));
        LmQtConvert::insertDomString(&doc, &e, QStringLiteral("svg"), QStringLiteral("../outside.svg"));
        if (!type.isNull())
            LmQtConvert::insertDomString(&doc, &e, QStringLiteral("type"), type);
        section.appendChild(e);
        // The formula tool's element is not this core's.
        section.appendChild(doc.createElement(QStringLiteral("LmMathItem")));
        core()->importSceneXml(&doc, &section, m_out.path());
        QCOMPARE(items().size(), 1);
        QCOMPARE(int(items().first()->formulaType()), expected);
        QVERIFY(items().first()->svgFile().isEmpty());
    }

    // A copied chemical equation pasted on a page that holds both formula
    // cores keeps its kind and colour, whichever core the board asks;
    // each core writes only its own items.
    void pasteKeepsKind()
    {
        LmMathSvgItem* item = core()->insertMathSvg(LmEquantoTest::water(), QColor("#B63D3D"), LmEquanto::Chemical);
        QVERIFY(item);
        QVERIFY(m_math.core(page())->insertMathSvg(LmEquantoTest::fraction(), QStringLiteral("ab"), Qt::black));
        const QString xml = page()->copyItemsXml({item}, m_out.path());
        const QList<QGraphicsItem*> pasted = page()->pasteItemsXml(xml, QPointF(10, 10), true);
        QCOMPARE(pasted.size(), 1);
        auto* copy = dynamic_cast<LmMathSvgItem*>(pasted.first());
        QVERIFY(copy);
        QCOMPARE(copy->formulaType(), LmEquanto::Chemical);
        QCOMPARE(copy->mathColor(), QColor("#B63D3D"));
        QVERIFY(copy->uuid() != item->uuid());

        QDomDocument doc;
        QDomElement section = doc.createElement(QStringLiteral("equanto"));
        core()->exportSceneXml(&doc, &section, m_out.path());
        QStringList tags;
        for (QDomElement e = section.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            tags << e.tagName();
        QCOMPARE(tags, (QStringList{"math", "math"}));
    }

    // The start copy: a missing folder is copied whole, an interrupted copy
    // leaves nothing, a complete folder is not copied again, a folder
    // lacking files gets them and keeps its own.
    void startCopy()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("shipped"));
        const QString target = dir.filePath(QStringLiteral("data/chemica"));
        QDir().mkpath(source + QStringLiteral("/sub"));
        for (const QString& name : {QStringLiteral("a.svg"), QStringLiteral("b.svg"), QStringLiteral("sub/c.svg")}) {
            QFile f(source + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        // Interrupted: a file that cannot be written whole (the process may
        // write no file larger than 100 bytes) stops the copy.
        {
            QFile big(source + QStringLiteral("/sub/big.svg"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write(QByteArray(5000, 'x'));
        }
        bool copied = true;
        {
            LmFileSizeLimit full(100);
            QVERIFY(full.isSet());
            copied = LmChemicaFolder::prepare(source, target);
        }
        QVERIFY(!copied);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());

        QVERIFY(LmChemicaFolder::prepare(source, target));
        QCOMPARE(QDir(target).entryList(QDir::Files), (QStringList{"a.svg", "b.svg"}));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/sub/c.svg")));

        // Complete: nothing is written again.
        QFile mine(target + QStringLiteral("/a.svg"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own");
        mine.close();
        QVERIFY(QFile::remove(target + QStringLiteral("/sub/c.svg")));
        QVERIFY(LmChemicaFolder::prepare(source, target));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own"));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/sub/c.svg")));
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden), (QStringList{"a.svg", "b.svg"}));
        QCOMPARE(QDir(target + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"big.svg", "c.svg"}));

        // The worker runs once a process.
        LmChemicaFolder::start(source, dir.filePath(QStringLiteral("other")));
        QVERIFY(!LmChemicaFolder::start(source, dir.filePath(QStringLiteral("again"))));
        LmChemicaFolder::wait();
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("again"))));
    }

    // A data folder holding pictures of an earlier drawing (its stamp
    // differs from the shipped one, or it has none) gets the shipped
    // pictures anew; with the same stamp a user's own file stays.
    void picturesOfAnEarlierDrawingReplaced_data()
    {
        QTest::addColumn<QByteArray>("oldStamp");
        QTest::newRow("no stamp") << QByteArray();
        QTest::newRow("another stamp") << QByteArray("earlier\n");
    }

    void picturesOfAnEarlierDrawingReplaced()
    {
        QFETCH(QByteArray, oldStamp);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("shipped"));
        const QString target = dir.filePath(QStringLiteral("data/chemica"));
        QVERIFY(QDir().mkpath(source + QStringLiteral("/sub")) && QDir().mkpath(target + QStringLiteral("/sub")));
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QString stamp = QLatin1Char('/') + QLatin1String(LmChemicaFolder::kStampName);
        QVERIFY(write(source + QStringLiteral("/a.svg"), "new a"));
        QVERIFY(write(source + QStringLiteral("/sub/c.svg"), "new c"));
        QVERIFY(write(source + stamp, "drawn now\n"));
        QVERIFY(write(target + QStringLiteral("/a.svg"), "cut a"));
        QVERIFY(write(target + QStringLiteral("/sub/c.svg"), "cut c"));
        QVERIFY(write(target + QStringLiteral("/drawn-here.svg"), "the dialog's"));
        if (!oldStamp.isEmpty())
            QVERIFY(write(target + stamp, oldStamp));

        QVERIFY(LmChemicaFolder::prepare(source, target));
        QCOMPARE(read(target + QStringLiteral("/a.svg")), QByteArray("new a"));
        QCOMPARE(read(target + QStringLiteral("/sub/c.svg")), QByteArray("new c"));
        QCOMPARE(read(target + stamp), QByteArray("drawn now\n"));
        QCOMPARE(read(target + QStringLiteral("/drawn-here.svg")), QByteArray("the dialog's"));
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QLatin1String(LmChemicaFolder::kStampName), "a.svg", "drawn-here.svg"}));

        // The same drawing again: nothing is replaced.
        QVERIFY(write(target + QStringLiteral("/a.svg"), "the user's own"));
        QVERIFY(LmChemicaFolder::prepare(source, target));
        QCOMPARE(read(target + QStringLiteral("/a.svg")), QByteArray("the user's own"));
    }

    // copyDir with overwrite replaces files of the same name and keeps
    // the others.
    void copyDirOverwrite()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("from"));
        QDir().mkpath(dir.filePath("to"));
        auto write = [](const QString& path, const QByteArray& data) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
        };
        QVERIFY(write(dir.filePath("from/x.svg"), "new"));
        QVERIFY(write(dir.filePath("to/x.svg"), "old"));
        QVERIFY(write(dir.filePath("to/y.svg"), "kept"));
        QVERIFY(LmChemicaFolder::copyDir(dir.filePath("from"), dir.filePath("to"), true));
        QFile x(dir.filePath("to/x.svg"));
        QVERIFY(x.open(QIODevice::ReadOnly));
        QCOMPARE(x.readAll(), QByteArray("new"));
        QVERIFY(QFileInfo::exists(dir.filePath("to/y.svg")));
    }

    // Both formula plug-ins in one process: neither exports the list
    // trio, so each keeps its own; and each list filters its own way.
    void bothPluginsInOneProcess()
    {
        const QStringList symbols{QStringLiteral("_ZN20LmEquantoFilterModel13setFilterTextERK7QString"),
                                  QStringLiteral("_ZN13LmEquantoModel9addRecordERK12LmEquantoRow"),
                                  QStringLiteral("_ZN10LmMathItemC1EP13QGraphicsItemi")};
        for (const QString& name : {QStringLiteral("LmMath"), QStringLiteral("LmEquantoMath")}) {
            QLibrary plugin(LmTestPaths::pluginDir("/") + name);
            QVERIFY2(plugin.load(), qPrintable(plugin.errorString()));
            for (const QString& symbol : symbols)
                QVERIFY2(!plugin.resolve(symbol.toLatin1().constData()), qPrintable(name + ' ' + symbol));
        }
        LmChemicaDialog chemica;
        chemica.editor()->setMathMl(QStringLiteral("<math display = 'block'><mi>f</mi><mi>e</mi></math>"));
        QVERIFY(chemica.formulaModel()->rowCount() < chemica.formulaModel()->listModel()->rowCount());
        LmEquantoFilterModel all;
        all.listModel()->addRecord({QStringLiteral("b.svg"), QString(), QStringLiteral("Fe"), QString()});
        all.listModel()->addRecord({QStringLiteral("a.svg"), QString(), QStringLiteral("Cu"), QString()});
        QCOMPARE(all.rowCount(), 2);
        QCOMPARE(all.index(0, 0).data().toString(), QStringLiteral("a.svg"));
    }
};

QTEST_MAIN(tst_EquantoCore)
#include "tst_equantocore.moc"
