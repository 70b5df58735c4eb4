#include "LmChineseSubCore.h"

#include "LmChineseKinds.h"
#include "LmCoreGraphicsScene.h"
#include "LmGraphicsHanziItem.h"
#include "LmGraphicsItem.h"
#include "LmGraphicsPinyinItem.h"
#include "LmGraphicsItemDelegate.h"
#include "LmQtConvert.h"

#include <QDomDocument>
#include <QDomElement>
#include <QGraphicsScene>

namespace {
bool isSubjectType(int type)
{
    return type == LmChineseKind::Hanzi || type == LmChineseKind::Pinyin;
}
} // namespace

void LmChineseObject::setScene(QGraphicsScene* scene)
{
    if (scene)
        m_scene = scene;
}

void LmChineseObject::exportSceneItems(QDomDocument*, QDomElement*, const QString&) {}

void LmChineseObject::importSceneItems(QDomDocument*, QDomElement*, const QString&) {}

namespace {
void exportKind(QGraphicsScene* scene, int type, QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene || !doc || !section)
        return;
    for (QGraphicsItem* item : scene->items()) {
        if (item->type() != type)
            continue;
        auto* lm = dynamic_cast<LmItem*>(item);
        if (!lm)
            continue;
        QDomElement element;
        if (LmQtConvert::createDomElement(doc, section, element, lm->exportName()))
            lm->exportItemXml(doc, &element, resDir);
    }
}
} // namespace

void LmPinyinObject::exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    exportKind(scene(), LmChineseKind::Pinyin, doc, section, resDir);
}

void LmPinyinObject::importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !section)
        return;
    for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String(LmChineseKind::PinyinElement))
            continue;
        auto* item = new LmGraphicsPinyinItem(nullptr);
        item->importItemXml(doc, &e, resDir);
        if (auto* page = dynamic_cast<LmCoreGraphicsScene*>(scene()))
            page->addItem(item);
        else
            scene()->addItem(item);
    }
}

void LmHanziObject::exportSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !doc || !section)
        return;
    for (QGraphicsItem* item : scene()->items()) {
        if (item->type() != LmChineseKind::Hanzi)
            continue;
        auto* lm = dynamic_cast<LmItem*>(item);
        if (!lm)
            continue;
        QDomElement element;
        if (LmQtConvert::createDomElement(doc, section, element, lm->exportName()))
            lm->exportItemXml(doc, &element, resDir);
    }
}

void LmHanziObject::importSceneItems(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    if (!scene() || !section)
        return;
    for (QDomElement e = section->firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String(LmChineseKind::HanziElement))
            continue;
        auto* item = new LmGraphicsHanziItem(nullptr);
        item->importItemXml(doc, &e, resDir);
        if (auto* page = dynamic_cast<LmCoreGraphicsScene*>(scene()))
            page->addItem(item);
        else
            scene()->addItem(item);
    }
}

LmChineseSubCore::LmChineseSubCore(QObject* parent) : QObject(parent)
{
    setSurportTypeList({3});
    setItemTypeList({LmChineseKind::Hanzi, LmChineseKind::Pinyin});
    m_exporters << new LmHanziObject(this) << new LmPinyinObject(this);
}

LmChineseSubCore::~LmChineseSubCore() = default;

void LmChineseSubCore::currentSceneChanged(LmCoreGraphicsScene* scene)
{
    LmObjectCore::currentSceneChanged(scene);
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->setScene(scene);
}

bool LmChineseSubCore::inputDevicePress(int, const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDevicePress(const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceMove(int, const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceMove(const QPointF&, const double&) { return true; }
bool LmChineseSubCore::inputDeviceRelease(int) { return true; }
bool LmChineseSubCore::inputDeviceRelease() { return true; }

void LmChineseSubCore::showFrame(QGraphicsItem* item)
{
    if (!item || !isSubjectType(item->type()))
        return;
    LmGraphicsItemDelegate* dg = getItemDelegate(item);
    if (!dg)
        return;
    dg->createControls();
    item->setVisible(true);
    dg->showControls();
}

void LmChineseSubCore::showFrameItems(const QList<QGraphicsItem*>&) {}

LmGraphicsItemDelegate* LmChineseSubCore::getItemDelegate(QGraphicsItem* item)
{
    if (!item || !isSubjectType(item->type()))
        return nullptr;
    auto* g = dynamic_cast<LmGraphicsItem*>(item);
    return g ? g->delegate() : nullptr;
}

QString LmChineseSubCore::exportName() const
{
    return QString::fromLatin1(LmChineseKind::Section);
}

void LmChineseSubCore::exportSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->exportSceneItems(doc, section, resDir);
}

void LmChineseSubCore::importSceneXml(QDomDocument* doc, QDomElement* section, const QString& resDir)
{
    for (LmChineseObject* o : qAsConst(m_exporters))
        o->importSceneItems(doc, section, resDir);
}

void LmChineseSubCore::pasteItem(QDomDocument& doc, QDomElement& element, QList<QGraphicsItem*>& items)
{
    if (!element.isNull())
        emit sigPasteItem(doc, element, items);
}
