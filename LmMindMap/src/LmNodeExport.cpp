// Pictures of a node and everything below it, and the export of a whole
// diagram through a save dialog.
#include "LmNode.h"

#include "LmMindMapGlobal.h"
#include "LmMindMapItem.h"

#include "LmDialogHelper.h"
#include "LmFileDialogService.h"
#include "LmItemKinds.h"
#include "LmMainController.h"
#include "LmPluginKit.h"
#include "LmPrepareMainUI.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include "LmFileKit.h"
#include <QStandardPaths>
#include <QStyleOptionGraphicsItem>
#include <QSvgGenerator>
#include <cmath>

namespace {

// Paints the shown children of item (parents before children), each placed
// in top's coordinates. Buttons and other helpers of the board stay out.
void paintDescendants(QPainter* painter, const QGraphicsItem* item, const QGraphicsItem* top,
                      const QStyleOptionGraphicsItem& option)
{
    const QList<QGraphicsItem*> children = item->childItems();
    for (QGraphicsItem* child : children) {
        // The check comes before the recursion, so a hidden child, such as a removed node, keeps
        // its whole subtree out of the picture.
        if (!child->isVisible() || child->data(LmDataHelperItem).toBool())
            continue;
        painter->save();
        // The offset is taken from top, not from the direct parent, and restore() drops it before
        // the recursion. Each level thus starts from the same painter state; nesting the offsets
        // would count them twice.
        painter->translate(child->mapToItem(top, QPointF(0, 0)));
        child->paint(painter, &option, nullptr);
        painter->restore();
        paintDescendants(painter, child, top, option);
    }
}

QSize pictureSize(const QRectF& rect)
{
    // Rounds to the nearest whole unit: a width of 120.4 gives 120, and 120.5 gives 121.
    return QSize(int(rect.width() + 0.5), int(rect.height() + 0.5));
}

void paintTree(QPainter* painter, LmNode* node)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    QStyleOptionGraphicsItem option;
    // The node is painted at the painter's origin, so its own (0, 0) is the picture's top-left
    // corner.
    node->paint(painter, &option, nullptr);
    paintDescendants(painter, node, node, option);
}

bool isSvgName(const QString& file)
{
    return file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

// Where the file-dialog service gets the ready picture: the document's
// temporary folder, else the system's.
QString temporaryFolder()
{
    // value(0) is empty when no folder is registered under that prefix, which selects the system's
    // folder.
    const QString folder = QDir::searchPaths(QStringLiteral("lmTempPath")).value(0);
    return folder.isEmpty() ? QDir::tempPath() : folder;
}

} // namespace

bool LmNode::exportPixmap(const QString& file)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize size = pictureSize(treeRect());
    // Device pixels: a tree of 200 x 100 at a ratio of 1.5 gets a pixmap of 300 x 150, and the
    // painter is scaled by the same 1.5, so items still paint in their own units.
    QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    // An empty tree gives a null pixmap; leaving here means the target file is not even opened.
    if (pixmap.isNull())
        return false;
    pixmap.fill(Qt::transparent);
    {
        // The enclosing block destroys the painter before the pixmap is saved below; the painting
        // must have ended by then.
        QPainter painter(&pixmap);
        painter.scale(ratio, ratio);
        paintTree(&painter, this);
    }
    // The format follows the name's suffix; a name without a known one is
    // written as PNG.
    QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    if (format.isEmpty())
        format = "png";
    LmSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (!pixmap.save(&out, format.constData()) && !pixmap.save(&out, "png")) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool LmNode::exportSvg(const QString& file)
{
    const QSize size = pictureSize(treeRect());
    LmSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&out);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    // Declared after the generator and the file, so it is destroyed before both on every return.
    // begin() is called explicitly because its result has to be checked.
    QPainter painter;
    if (!painter.begin(&generator)) {
        out.cancelWriting();
        return false;
    }
    paintTree(&painter, this);
    // The generator writes its document to the device when painting ends, so end() must come
    // before commit().
    if (!painter.end()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

LmNode* LmNode::exportRoot()
{
    // The diagram knows its central topic directly. Climbing the parents is the fallback for a
    // node without a diagram or a diagram without a root, and it ends at this node itself when it
    // has no parent.
    if (auto* map = dynamic_cast<LmMindMapItem*>(mindMapItem())) {
        if (LmNode* root = map->rootNode())
            return root;
    }
    LmNode* root = this;
    while (root->parentNode())
        root = root->parentNode();
    return root;
}

void LmNode::exportDiagram()
{
    LmNode* root = exportRoot();
    LmMainController* c = LmMainController::getInstance();
    // Empty: the dialog starts in the folder last used.
    const QString folder = c->getSettingsValue(QStringLiteral("mind"), QStringLiteral("dir")).toString();
    const QString baseName = tr("MindMap");
    auto write = [root](const QString& file) { return isSvgName(file) ? root->exportSvg(file) : root->exportPixmap(file); };
    auto failed = [c](const QString& file) {
        qCWarning(lmMindMapLog) << "picture not written:" << file;
        c->showToast(tr("The picture could not be saved to %1.").arg(QDir::toNativeSeparators(file)));
    };

    if (LmFileDialogService* dialogs = lmService<LmFileDialogService>(c->getContext())) {
        // The service gets a ready picture in the temporary folder and
        // proposes its name.
        const QString temporary = temporaryFolder();
        QDir().mkpath(temporary);
        const QString picture = temporary + QLatin1Char('/') + baseName + QStringLiteral(".png");
        // Clears the picture of an earlier export, so that a failed one does not leave the old
        // picture under this name.
        QFile::remove(picture);
        if (!root->exportPixmap(picture)) {
            failed(picture);
            return;
        }
        const QString answer = dialogs->getSaveFileName(tr("Export Image"), QStringLiteral("clouddisk$") + picture,
                                                        tr("Images File (*.png)"), LmFileDialogService::DefaultSuffix);
        // The service only answers where: the picture is written there.
        if (!answer.isEmpty() && QFileInfo(answer).absoluteFilePath() != QFileInfo(picture).absoluteFilePath()
            && !write(answer))
            failed(answer);
        return;
    }

    QWidget* parent = c->prepareMainWidget();
    if (!parent)
        parent = c->scenarioWindow();
    const QString answer = LmDialogHelper::getSaveFileName(parent, tr("Export Image"), folder,
                                                           tr("Svg File (*.svg);;Images File (*.png)"));
    if (answer.isEmpty())
        return;
    // Stored before the picture is written, so the folder is remembered even when writing fails; a
    // cancelled dialog leaves the old one.
    c->setSettings(QStringLiteral("mind"), QStringLiteral("dir"), QFileInfo(answer).absolutePath());
    if (!write(answer))
        failed(answer);
}
