// The solid figures: the matrix in the page file, sizes, the hidden-line
// drawing of cone, cube and cylinder, resizing, turning by dragging,
// copies, properties, and pictures of the three solids.

#include "LmMathCore.h"
#include "LmSolidFigureItems.h"

#include "LmGraphicsItemDelegate.h"
#include "LmItemKinds.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QtTest>

namespace {

template <class T>
T* newSolid()
{
    auto* item = new T(nullptr);
    item->prepareNew();
    return item;
}

QDomElement saveItem(LmItem* item, QDomDocument& doc)
{
    QDomElement root = doc.createElement(QStringLiteral("LmMathSub"));
    doc.appendChild(root);
    QDomElement e = doc.createElement(item->exportName());
    root.appendChild(e);
    item->exportItemXml(&doc, &e, QString());
    return e;
}

bool sameMatrix(const QMatrix4x4& a, const QMatrix4x4& b)
{
    return memcmp(a.constData(), b.constData(), 16 * sizeof(float)) == 0;
}

// Renders the item centred on a white picture and writes it next to the test.
QImage render(QGraphicsItem* item, const QString& name)
{
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(200, 200);
    item->paint(&p, nullptr, nullptr);
    p.end();
    image.save(LmTestPaths::testBuildDir("/%1.png").arg(name));
    return image;
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128;
    return n;
}

void drag(QGraphicsScene& scene, QGraphicsItem* item, const QPointF& from, const QPointF& to)
{
    auto send = [&](QEvent::Type type, const QPointF& pos) {
        QGraphicsSceneMouseEvent e(type);
        e.setButton(Qt::LeftButton);
        e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
        e.setPos(pos);
        e.setScenePos(item->mapToScene(pos));
        e.setLastScenePos(item->mapToScene(pos));
        e.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(from));
        e.setAccepted(false);
        scene.sendEvent(item, &e);
    };
    send(QEvent::GraphicsSceneMousePress, from);
    send(QEvent::GraphicsSceneMouseMove, to);
    send(QEvent::GraphicsSceneMouseRelease, to);
}

} // namespace

class tst_Solids : public QObject
{
    Q_OBJECT

private slots:
    // Saved and read back, each solid keeps its matrix bit for bit (172
    // Base64 characters), its sizes to 6 digits and its pen.
    void saveAndRead_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("cone") << int(LmMathKind::Cone);
        QTest::newRow("cube") << int(LmMathKind::Cube);
        QTest::newRow("cylinder") << int(LmMathKind::Cylinder);
    }

    void saveAndRead()
    {
        QFETCH(int, type);
        QScopedPointer<QGraphicsItem> source(LmMathCore::createItem(type));
        auto* solid = dynamic_cast<LmSolidFigureGraphicsItem*>(source.data());
        QVERIFY(solid);
        solid->turnBy(QPointF(0, 0), QPointF(13.7, -5.3));
        solid->setParameter(QStringLiteral("penColor"), QColor(10, 200, 30));
        solid->setParameter(QStringLiteral("penWidth"), 7);
        solid->resize(100, solid->selectRect().height() * 1.2345678);
        QDomDocument doc;
        QDomElement e = saveItem(solid, doc);
        const QString matrix = e.firstChildElement(QStringLiteral("extendInfo")).attribute(QStringLiteral("matrix"));
        QCOMPARE(matrix.size(), 172);

        QScopedPointer<QGraphicsItem> copy(LmMathCore::createItem(type));
        auto* read = dynamic_cast<LmSolidFigureGraphicsItem*>(copy.data());
        read->importItemXml(&doc, &e, QString());
        QVERIFY(sameMatrix(read->matrix(), solid->matrix()));
        QCOMPARE(read->pen(), solid->pen());
        QCOMPARE(dynamic_cast<LmItem*>(read)->uuid(), dynamic_cast<LmItem*>(solid)->uuid());
        const QRectF a = read->selectRect();
        const QRectF b = solid->selectRect();
        QVERIFY2(qAbs(a.height() - b.height()) < 1e-3 * b.height(), qPrintable(QStringLiteral("%1 %2").arg(a.height()).arg(b.height())));
    }

    // A matrix attribute counts only as 128 bytes of finite numbers; bad
    // sizes take the defaults. Nothing else of the solid is lost.
    void badAttributes_data()
    {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matrixKept");
        const QByteArray nan = [] {
            QByteArray b;
            QDataStream s(&b, QIODevice::WriteOnly);
            for (int i = 0; i < 16; ++i)
                s << (i == 5 ? std::nan("") : 1.0);
            return b.toBase64();
        }();
        QTest::newRow("short matrix") << "matrix" << QString::fromLatin1(QByteArray(64, 'A').toBase64()) << true;
        QTest::newRow("long matrix") << "matrix" << QString::fromLatin1(QByteArray(200, 'A').toBase64()) << true;
        QTest::newRow("not base64") << "matrix" << "%%%%" << true;
        QTest::newRow("nan in matrix") << "matrix" << QString::fromLatin1(nan) << true;
        QTest::newRow("negative size") << "height" << "-5" << false;
        QTest::newRow("infinite size") << "height" << "inf" << false;
        QTest::newRow("zero size") << "radius" << "0" << false;
        QTest::newRow("text size") << "radius" << "big" << false;
    }

    void badAttributes()
    {
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        QFETCH(bool, matrixKept);
        QScopedPointer<LmConusGraphicsItem> source(newSolid<LmConusGraphicsItem>());
        source->turnBy(QPointF(0, 0), QPointF(20, 30));
        QDomDocument doc;
        QDomElement e = saveItem(source.data(), doc);
        QDomElement info = e.firstChildElement(QStringLiteral("extendInfo"));
        info.setAttribute(attribute, value);
        LmConusGraphicsItem read(nullptr);
        const QMatrix4x4 constructed = read.matrix();
        read.importItemXml(&doc, &e, QString());
        QCOMPARE(sameMatrix(read.matrix(), constructed), matrixKept);
        QCOMPARE(read.coneHeight(), 200.0);
        QCOMPARE(read.radius(), 100.0);
        QCOMPARE(read.projectedRim().size(), 360);
    }

    // A new cube: three dashed edges meeting at the hidden corner and nine
    // solid edges, none drawn twice.
    void cubeEdges()
    {
        QScopedPointer<LmCubeGraphicsItem> cube(newSolid<LmCubeGraphicsItem>());
        const QList<LmSolidSegment> segments = cube->segments();
        int dashed = 0;
        QSet<QString> seen;
        const QVector3D hidden = cube->corners().at(cube->hiddenCorner());
        for (const LmSolidSegment& s : segments) {
            if (s.dashed) {
                ++dashed;
                QCOMPARE(s.from, QPointF(hidden.x(), hidden.y()));
            }
            QPointF a = s.from, b = s.to;
            if (a.x() > b.x() || (a.x() == b.x() && a.y() > b.y()))
                std::swap(a, b);
            seen.insert(QStringLiteral("%1,%2-%3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()));
        }
        QCOMPARE(dashed, 3);
        QCOMPARE(segments.size() - dashed, 9);
        QCOMPARE(seen.size(), 12);
        QVERIFY(darkPixels(render(cube.data(), QStringLiteral("solid_cube"))) > 500);
    }

    // A box read with 300 × 200 × 100 is stretched along the page's axes
    // after the turn.
    void cubeStretched()
    {
        QScopedPointer<LmCubeGraphicsItem> cube(newSolid<LmCubeGraphicsItem>());
        QDomDocument doc;
        QDomElement e = saveItem(cube.data(), doc);
        QDomElement info = e.firstChildElement(QStringLiteral("extendInfo"));
        info.setAttribute(QStringLiteral("length"), 300);
        info.setAttribute(QStringLiteral("width"), 200);
        info.setAttribute(QStringLiteral("height"), 100);
        LmCubeGraphicsItem read(nullptr);
        read.importItemXml(&doc, &e, QString());
        const QVector3D unit = QVector3D(1, 1, 1) * read.matrix();
        QCOMPARE(read.corners().first(), QVector3D(unit.x() * 150, unit.y() * 50, unit.z() * 100));
    }

    // The cone's outline by the apex's depth: towards the viewer both slant
    // edges with the far half of the rim dashed; looking along the axis the
    // whole rim and the apex as a point; turned away the slant edges and the
    // whole rim solid.
    void coneCases()
    {
        QScopedPointer<LmConusGraphicsItem> cone(newSolid<LmConusGraphicsItem>());
        QVERIFY(cone->projectedApex().z() > 0);
        LmConusGraphicsItem::Outline o = cone->outline();
        QCOMPARE(cone->tangentIndices().size(), 2);
        QCOMPARE(o.slant.size(), 3);
        QVERIFY(!o.dashedArc.isEmpty());
        QVERIFY(!o.solidArc.isEmpty());
        QVERIFY(o.wholeRim.isEmpty());
        QCOMPARE(o.dashedArc.size() + o.solidArc.size(), 362);
        // The far point of the rim lies on the dashed arc.
        const QVector3D far = cone->projectedRim().at(cone->farIndex());
        QVERIFY(o.dashedArc.contains(QPointF(far.x(), far.y())));
        QVERIFY(darkPixels(render(cone.data(), QStringLiteral("solid_cone"))) > 500);

        // Looking down the axis from the apex side: apex inside the rim.
        QMatrix4x4 along;
        along.rotate(-90, 1, 0, 0);
        cone->setMatrix(along);
        cone->buildModel();
        QVERIFY(cone->tangentIndices().isEmpty());
        o = cone->outline();
        QVERIFY(o.slant.isEmpty());
        QCOMPARE(o.wholeRim.size(), 360);
        QVERIFY(o.apexPoint);
        render(cone.data(), QStringLiteral("solid_cone_along_axis"));

        // Apex leaning away from the viewer.
        QMatrix4x4 away;
        away.rotate(-10, 1, 0, 0);
        cone->setMatrix(away);
        cone->buildModel();
        QVERIFY(cone->projectedApex().z() < 0);
        o = cone->outline();
        QCOMPARE(o.slant.size(), 3);
        QVERIFY(o.dashedArc.isEmpty());
        QCOMPARE(o.wholeRim.size(), 360);

        // Apex exactly at depth 0 (no turn): only the slant edges.
        cone->setMatrix(QMatrix4x4());
        cone->buildModel();
        QCOMPARE(cone->projectedApex().z(), 0.0f);
        o = cone->outline();
        QCOMPARE(o.slant.size(), 3);
        QVERIFY(o.dashedArc.isEmpty());
        QVERIFY(o.wholeRim.isEmpty());
    }

    // A new cylinder: its top rim whole, the bottom rim's near half solid
    // and far half dashed, two side lines.
    void cylinderOutline()
    {
        QScopedPointer<LmCylinderGraphicsItem> cylinder(newSolid<LmCylinderGraphicsItem>());
        const LmCylinderGraphicsItem::Outline o = cylinder->outline();
        QVERIFY(o.nearIsTop);
        QCOMPARE(o.nearRim.size(), 360);
        QCOMPARE(o.farSolid.size(), 180);
        QCOMPARE(o.farDashed.size(), 180);
        QCOMPARE(o.sides.size(), 2);
        // The far point of the bottom rim is on the dashed half.
        const int m = lmFarIndex(cylinder->projectedBottom());
        const QVector3D far = cylinder->projectedBottom().at(m);
        QVERIFY(o.farDashed.contains(QPointF(far.x(), far.y())));
        QVERIFY(darkPixels(render(cylinder.data(), QStringLiteral("solid_cylinder"))) > 500);
    }

    // Resizing scales every size by the height's ratio whatever width is
    // asked; a solid of height 0 is not scaled (no division by zero).
    void resize_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("cone") << int(LmMathKind::Cone);
        QTest::newRow("cube") << int(LmMathKind::Cube);
        QTest::newRow("cylinder") << int(LmMathKind::Cylinder);
    }

    void resize()
    {
        QFETCH(int, type);
        QScopedPointer<QGraphicsItem> item(LmMathCore::createItem(type));
        auto* solid = dynamic_cast<LmSolidFigureGraphicsItem*>(item.data());
        const double h0 = solid->selectRect().height();
        const double w0 = solid->selectRect().width();
        solid->resize(999, h0 / 2);
        QVERIFY(qAbs(solid->selectRect().height() - h0 / 2) < 1e-3);
        QVERIFY(qAbs(solid->selectRect().width() - w0 / 2) < 1e-3);
        if (auto* cone = dynamic_cast<LmConusGraphicsItem*>(solid)) {
            QCOMPARE(cone->coneHeight(), 100.0);
            QCOMPARE(cone->radius(), 50.0);
        } else if (auto* cube = dynamic_cast<LmCubeGraphicsItem*>(solid)) {
            QCOMPARE(cube->length(), 100.0);
            QCOMPARE(cube->boxHeight(), 100.0);
            QCOMPARE(cube->width(), 100.0);
        } else if (auto* cylinder = dynamic_cast<LmCylinderGraphicsItem*>(solid)) {
            QCOMPARE(cylinder->cylinderHeight(), 100.0);
            QCOMPARE(cylinder->radius(), 50.0);
        }
    }

    void resizeFromZeroHeight()
    {
        QScopedPointer<LmConusGraphicsItem> cone(newSolid<LmConusGraphicsItem>());
        QDomDocument doc;
        QDomElement e = saveItem(cone.data(), doc);
        // A degenerate cone read from a file: no height to scale from.
        LmConusGraphicsItem flat(nullptr);
        flat.importItemXml(&doc, &e, QString());
        flat.setMatrix(QMatrix4x4(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
        flat.buildModel();
        QCOMPARE(flat.selectRect().height(), 0.0);
        flat.resize(100, 100);
        QCOMPARE(flat.coneHeight(), 200.0);
        QCOMPARE(flat.radius(), 100.0);
        QVERIFY(std::isfinite(flat.selectRect().width()));
    }

    // In rotation mode a drag of (10, 4) turns −2° about x, then −5° about
    // y; without it the drag moves the item; deselecting ends the mode.
    void dragToTurn()
    {
        QGraphicsScene scene;
        LmCubeGraphicsItem* cube = newSolid<LmCubeGraphicsItem>();
        scene.addItem(cube);
        cube->setSelected(true);
        cube->setParameter(QStringLiteral("rotation"), true);
        QVERIFY(!cube->data(LmDataMovable).toBool());
        QMatrix4x4 expected = cube->matrix();
        expected.rotate(-2, 1, 0, 0);
        expected.rotate(-5, 0, 1, 0);
        drag(scene, cube, QPointF(0, 0), QPointF(10, 4));
        QVERIFY(sameMatrix(cube->matrix(), expected));
        QCOMPARE(cube->pos(), QPointF(0, 0));

        cube->setSelected(false);
        QVERIFY(!cube->rotationMode());
        QVERIFY(cube->data(LmDataMovable).toBool());
        const QMatrix4x4 before = cube->matrix();
        cube->setFlag(QGraphicsItem::ItemIsMovable, true);
        cube->setSelected(true);
        drag(scene, cube, QPointF(0, 0), QPointF(10, 4));
        QVERIFY(sameMatrix(cube->matrix(), before));
    }

    // Copies keep the source's turn, sizes and pen, with an identity of
    // their own.
    void copies_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("cone") << int(LmMathKind::Cone);
        QTest::newRow("cube") << int(LmMathKind::Cube);
        QTest::newRow("cylinder") << int(LmMathKind::Cylinder);
    }

    void copies()
    {
        QFETCH(int, type);
        QScopedPointer<QGraphicsItem> item(LmMathCore::createItem(type));
        auto* solid = dynamic_cast<LmSolidFigureGraphicsItem*>(item.data());
        solid->turnBy(QPointF(0, 0), QPointF(40, -25));
        solid->setParameter(QStringLiteral("penColor"), QColor(Qt::blue));
        QScopedPointer<LmItem> copy(solid->deepCopy());
        auto* copied = dynamic_cast<LmSolidFigureGraphicsItem*>(copy.data());
        QVERIFY(copied);
        QCOMPARE(copied->type(), type);
        QVERIFY(sameMatrix(copied->matrix(), solid->matrix()));
        QCOMPARE(copied->selectRect(), solid->selectRect());
        QCOMPARE(copied->pen().color(), QColor(Qt::blue));
        QVERIFY(copy->uuid() != dynamic_cast<LmItem*>(solid)->uuid());
    }

    // The solids keep a solid pen; properties 10002 to 10004 change it and
    // refit the bounds.
    void properties()
    {
        QScopedPointer<LmConusGraphicsItem> cone(newSolid<LmConusGraphicsItem>());
        cone->setParameter(QStringLiteral("penStyle"), QVariant::fromValue(Qt::DashLine));
        cone->setLmProperty(10001, QVariant::fromValue(Qt::DotLine));
        QCOMPARE(cone->pen().style(), Qt::SolidLine);
        cone->setLmProperty(10002, QColor(Qt::red));
        cone->setLmProperty(10003, 10);
        cone->setLmProperty(10004, 0.5);
        QCOMPARE(cone->pen().width(), 10);
        QCOMPARE(cone->pen().color().red(), 255);
        QVERIFY(qAbs(cone->getLmProperty(10004).toDouble() - 0.5) < 0.01);
        QCOMPARE(cone->boundingRect(), cone->selectRect().adjusted(-5, -5, 5, 5));
        const QMap<int, QVariant> all = cone->getLmPropertys();
        QCOMPARE(all.keys(), (QList<int>{10001, 10002, 10003, 10004, 10007}));
        QVERIFY(!cone->getLmProperty(4711).isValid());
    }
};

QTEST_MAIN(tst_Solids)
#include "tst_solids.moc"
