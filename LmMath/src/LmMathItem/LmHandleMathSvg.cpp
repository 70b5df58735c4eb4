/*
 * Turns MathML into coloured SVG files and keeps the formula items of one page in step with them.
 * Inserting and replacing both go through the same rendering step, which loads the MathML, exports
 * a new file and recolours it, and gives an empty path on failure so that the page stays
 * untouched. The scene must be set before that, because it decides the folder the files go to.
 * Items made or loaded elsewhere are passed to connectSvgItem, which brings their edit requests
 * back to this handler's signal.
 */
#include "LmHandleMathSvg.h"

#include "EqDocumentText.h"
#include "EquantoRenderer.h"
#include "LmGraphicsBaseItemUndoCommand.h"
#include "LmGraphicsScene.h"
#include "LmGraphicsView.h"
#include "LmInsertPlacement.h"
#include "LmMainController.h"
#include "LmMathFileDataManager.h"
#include "LmMathItem.h"
#include "LmMathLog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include "LmFileKit.h"

LmMathCoreStyle LmMathCoreStyle::formula()
{
    LmMathCoreStyle style;
    style.section = QLatin1String(LmItemKind::MathSection);
    style.element = QLatin1String(LmItemKind::MathElement);
    // A factory rather than a ready item: each insertion, import or paste needs an item of its
    // own.
    style.makeItem = [] { return new LmMathItem(nullptr, LmItemKind::MathFlags); };
    style.keepHistory = true;
    return style;
}

LmHandleMathSvg::LmHandleMathSvg(QObject* parent, const LmMathCoreStyle& style) : QObject(parent), m_style(style) {}

LmHandleMathSvg::~LmHandleMathSvg() = default;

// Sets the page and derives its picture folder. A scene that is no board page, or null, still gets
// a folder, under a random uuid, so m_folder is not empty after this call. A folder that cannot be
// made is only logged.
void LmHandleMathSvg::setScene(QObject* scene)
{
    m_scene = scene;
    QUuid page;
    if (auto* board = qobject_cast<LmGraphicsScene*>(scene))
        page = board->uuid();
    // The page id names a folder: only a real uuid does.
    if (page.isNull())
        page = QUuid::createUuid();
    m_folder = LmMainController::dataDir() + QStringLiteral("/math/") + page.toString(QUuid::WithoutBraces);
    if (!QDir(m_folder).exists() && !QDir().mkpath(m_folder))
        qCWarning(lmMathLog) << "formula folder not made:" << m_folder;
}

QObject* LmHandleMathSvg::scene() const
{
    return m_scene;
}

QString LmHandleMathSvg::svgFolder() const
{
    return m_folder;
}

EquantoRenderer* LmHandleMathSvg::renderer()
{
    // Made on first use and then kept for the handler's life; as a child object it is freed with
    // the handler.
    if (!m_renderer)
        m_renderer = new EquantoRenderer(this);
    return m_renderer;
}

QString LmHandleMathSvg::plainText(const QString& mathMl)
{
    // Spaces the editor keeps as "&nbsp;" (decoded or not) are no part of it.
    return mathMLToPlainText(mathMl).remove(QStringLiteral("&nbsp;")).remove(QChar(0x00A0));
}

namespace {
// Recolours one element and then, by recursion, the elements below it. With ink "#ff8800", a fill
// of "#000000" or "black" becomes "#ff8800", while "#ff0000" stays.
void tintElement(QDomElement element, const QString& ink)
{
    for (const QString& name : {QStringLiteral("fill"), QStringLiteral("stroke")}) {
        if (!element.hasAttribute(name))
            continue;
        const QColor value(element.attribute(name));
        // A value such as "none" is no colour name, gives an invalid QColor and is kept. rgb()
        // carries the alpha in its top byte, so black reads 0xFF000000 and the mask is needed to
        // compare it with 0.
        if (value.isValid() && (value.rgb() & 0xFFFFFF) == 0)
            element.setAttribute(name, ink);
    }
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        tintElement(child, ink);
}
} // namespace

bool LmHandleMathSvg::tintPicture(const QString& path, const QColor& color)
{
    // The picture is black already, so there is nothing to rewrite and this counts as success.
    if (!color.isValid() || (color.rgb() & 0xFFFFFF) == 0)
        return true;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDomDocument doc;
    if (!doc.setContent(&in))
        return false;
    // Closed before writing, because the output goes to the same path.
    in.close();
    // HexRgb leaves out the alpha: the ink is written as "#rrggbb" whatever the colour's opacity.
    tintElement(doc.documentElement(), color.name(QColor::HexRgb));
    LmSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(doc.toByteArray(1));
    return out.commit();
}

QString LmHandleMathSvg::render(const QString& mathMl, const QColor& color)
{
    if (!renderer()->load(mathMl.toUtf8())) {
        qCDebug(lmMathLog) << "formula not read";
        return QString();
    }
    // Every picture gets a fresh name, so an earlier one is not overwritten: undo commands and
    // history records still point to the old files.
    const QString path = m_folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                         QStringLiteral(".svg");
    if (!renderer()->exportSvg(path)) {
        qCWarning(lmMathLog) << "formula picture not written:" << path;
        return QString();
    }
    if (!tintPicture(path, color)) {
        qCWarning(lmMathLog) << "formula picture not coloured:" << path;
        // Without this a black picture that no item uses would stay in the page folder.
        QFile::remove(path);
        return QString();
    }
    return path;
}

LmMathItem* LmHandleMathSvg::insertMathSvg(const QString& mathMl, const QString& planText, const QColor& color)
{
    auto* scene = qobject_cast<LmGraphicsScene*>(m_scene);
    if (!scene)
        return nullptr;
    // Rendered before the item is made, so a formula that cannot be read leaves neither an item
    // nor an undo step.
    const QString path = render(mathMl, color);
    if (path.isEmpty())
        return nullptr;
    LmMathItem* item = m_style.makeItem();
    item->setSvgFile(path);
    item->setMathMl(mathMl);
    item->setMathColor(color);
    LmInsertPlacement::place(scene, item, item->pos());
    // The item is not added to the scene directly; it gets there through this command, which is
    // why its scene is tested afterwards.
    if (LmGraphicsView* view = scene->getView())
        view->pushUndoCommand(new LmGraphicsBaseItemUndoCommand(scene, nullptr, item), true);
    if (item->scene() == scene) {
        // The new formula is the one selected, not whatever was before.
        scene->clearSelection();
        item->setSelected(true);
        scene->updateSelectionFrame();
    }
    connectSvgItem(item);
    if (m_style.keepHistory)
        LmMathFileDataManager::instance()->addRecord(path, mathMl, planText);
    if (!item->scene()) {
        // Without a board view the item has no page to go to.
        delete item;
        return nullptr;
    }
    return item;
}

// Gives the items with this uuid a new picture, MathML and colour, and returns how many were
// changed. Each match is rendered to a file of its own; one whose rendering fails keeps its old
// formula and is not counted.
int LmHandleMathSvg::replaceMathSvg(const QUuid& uuid, const QString& mathMl, const QString& planText,
                                    const QColor& color)
{
    auto* scene = qobject_cast<LmGraphicsScene*>(m_scene);
    if (!scene)
        return 0;
    int replaced = 0;
    for (QGraphicsItem* graphics : scene->getFastAccessItems()) {
        auto* item = dynamic_cast<LmMathItem*>(graphics);
        // The other formula plug-in's items are its own core's to replace.
        if (!item || item->uuid() != uuid || item->exportName() != m_style.element)
            continue;
        const QString path = render(mathMl, color);
        if (path.isEmpty())
            continue;
        // Built before the setters below, while the item still returns its old values. The command
        // skips its first redo, so the setters are what applies the new formula now.
        if (LmGraphicsView* view = scene->getView())
            view->pushUndoCommand(new LmMathUndoCommand(item, item->svgFile(), item->mathMl(), item->mathColor(), path,
                                                        mathMl, color),
                                  true);
        item->setSvgFile(path);
        item->setMathMl(mathMl);
        item->setMathColor(color);
        if (m_style.keepHistory)
            LmMathFileDataManager::instance()->addRecord(path, mathMl, planText);
        ++replaced;
    }
    return replaced;
}

QList<LmMathItem*> LmHandleMathSvg::items() const
{
    QList<LmMathItem*> list;
    auto* scene = qobject_cast<QGraphicsScene*>(m_scene);
    if (!scene)
        return list;
    // Descending order puts the topmost item first in the list.
    for (QGraphicsItem* graphics : scene->items(Qt::DescendingOrder)) {
        auto* item = dynamic_cast<LmMathItem*>(graphics);
        if (item && item->exportName() == m_style.element)
            list << item;
    }
    return list;
}

// Passes the item's edit requests on and hooks up its copies: sigCopy leads back to this slot, so
// a copy of a copy is connected too. UniqueConnection lets the same item be passed in twice
// without its edit request arriving twice.
void LmHandleMathSvg::connectSvgItem(LmMathItem* item)
{
    if (!item)
        return;
    connect(item, &LmMathItem::editMathMl, this, &LmHandleMathSvg::editMathMl, Qt::UniqueConnection);
    connect(item, &LmMathItem::sigCopy, this, &LmHandleMathSvg::connectSvgItem, Qt::UniqueConnection);
}

LmGraphicsItemDelegate* LmHandleMathSvg::getItemDelegate(QGraphicsItem* item) const
{
    // The type id is shared by both formula plug-ins, so this does not tell them apart.
    if (!item || item->type() != LmItemKind::MathFormula)
        return nullptr;
    auto* graphics = dynamic_cast<LmGraphicsItem*>(item);
    return graphics ? graphics->delegate() : nullptr;
}

void LmHandleMathSvg::showFrame(QGraphicsItem* item)
{
    LmGraphicsItemDelegate* delegate = getItemDelegate(item);
    if (!delegate)
        return;
    delegate->createControls();
    item->setVisible(true);
    delegate->showControls();
}

void LmHandleMathSvg::setStylus(int stylus)
{
    m_stylus = stylus;
}
