#include "LmPageCoreXml.h"

#include "LmQtConvert.h"
#include "LmXmlWriter.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QHash>
#include <QVector>

namespace {

// Three versions of one item element: as the lesson held it (kept), as the
// item wrote it right after reading (read: what it shows of kept) and as it
// writes it now (now). The merge is now with everything kept that the item
// neither changed nor took: a value the item did not change comes from kept
// (whole, where the item shows it cut); a child the item did not take stays
// in its place among its neighbours.
class LmKeptMerge
{
public:
    LmKeptMerge(QDomDocument* doc, const QList<QPair<QString, QString>>& cuts) : m_doc(doc), m_cuts(cuts) {}

    // After element(): whether a value the item changed lost what the item
    // did not show of it (the merged element is then no sound one).
    bool lost() const { return m_lost; }

    QDomElement element(const QDomElement& kept, const QDomElement& read, const QDomElement& now) const
    {
        QDomElement out = m_doc->createElement(now.tagName());
        const QDomNamedNodeMap nowAttributes = now.attributes();
        for (int i = 0; i < nowAttributes.count(); ++i) {
            const QDomAttr a = nowAttributes.item(i).toAttr();
            if (read.hasAttribute(a.name()) && kept.hasAttribute(a.name()))
                out.setAttribute(a.name(), value(kept.attribute(a.name()), read.attribute(a.name()), a.value()));
            else
                out.setAttribute(a.name(), a.value());
        }
        const QDomNamedNodeMap keptAttributes = kept.attributes();
        for (int i = 0; i < keptAttributes.count(); ++i) {
            const QDomAttr a = keptAttributes.item(i).toAttr();
            if (!read.hasAttribute(a.name()) && !now.hasAttribute(a.name()))
                out.setAttribute(a.name(), a.value());
        }
        children(kept, read, now, &out);
        return out;
    }

private:
    // A value the item changed that it had read other than it was kept
    // (and not as a noted cut) loses what it did not show.
    QString value(const QString& kept, const QString& read, const QString& now) const
    {
        if (now == read)
            return kept;
        for (const auto& cut : m_cuts) {
            if (cut.first == read && cut.second == kept)
                return now + kept.mid(read.size());
        }
        if (kept != read)
            m_lost = true;
        return now;
    }

    static QList<QDomNode> nodes(const QDomElement& e)
    {
        QList<QDomNode> list;
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement() || n.isText() || n.isCDATASection())
                list << n;
        }
        return list;
    }

    static bool sameKind(const QDomNode& a, const QDomNode& b)
    {
        if (a.isElement() || b.isElement())
            return a.isElement() && b.isElement() && a.toElement().tagName() == b.toElement().tagName();
        return true; // text and CDATA alike
    }

    // The node's text, attributes in name order (so that equal nodes give
    // equal texts).
    static QByteArray text(const QDomNode& n) { return LmXmlWriter::fromDom(n, -1); }

    QDomNode copy(const QDomNode& n) const { return m_doc->importNode(n, true); }

    QDomNode node(const QDomNode& kept, const QDomNode& read, const QDomNode& now) const
    {
        if (now.isElement())
            return element(kept.toElement(), read.toElement(), now.toElement());
        const QString t = value(kept.nodeValue(), read.nodeValue(), now.nodeValue());
        if (now.isCDATASection())
            return m_doc->createCDATASection(t);
        return m_doc->createTextNode(t);
    }

    void children(const QDomElement& keptElement, const QDomElement& readElement, const QDomElement& nowElement,
                  QDomElement* out) const
    {
        const QList<QDomNode> kept = nodes(keptElement);
        const QList<QDomNode> read = nodes(readElement);
        const QList<QDomNode> now = nodes(nowElement);
        // An element of text alone (on every side) is one value, whatever
        // text nodes it came in, an empty text included.
        auto textOnly = [](const QList<QDomNode>& list) {
            for (const QDomNode& n : list) {
                if (n.isElement())
                    return false;
            }
            return true;
        };
        if (textOnly(kept) && textOnly(read) && textOnly(now)) {
            const QString t = value(keptElement.text(), readElement.text(), nowElement.text());
            if (!t.isEmpty())
                out->appendChild(m_doc->createTextNode(t));
            return;
        }
        // What the item read of each kept child: the n-th read child of a
        // name is the n-th kept child of that name (an item may write its
        // children in another order than the lesson held them, and leave
        // some out).
        QVector<int> keptOf(read.size(), -1);
        QVector<int> readOf(kept.size(), -1);
        auto key = [](const QDomNode& n) { return n.isElement() ? n.toElement().tagName() : QStringLiteral("#text"); };
        QHash<QString, QList<int>> keptByName;
        for (int k = 0; k < kept.size(); ++k)
            keptByName[key(kept.at(k))] << k;
        QHash<QString, int> used;
        for (int r = 0; r < read.size(); ++r) {
            const QString name = key(read.at(r));
            int& n = used[name];
            const QList<int> candidates = keptByName.value(name);
            if (n < candidates.size()) {
                keptOf[r] = candidates.at(n);
                readOf[candidates.at(n)] = r;
            }
            ++n;
        }
        // The children the item kept as they were read (the longest common
        // run of equal texts), and between those the changed ones, paired by
        // position where they are of one kind.
        QList<QByteArray> readText, nowText;
        for (const QDomNode& n : read)
            readText << text(n);
        for (const QDomNode& n : now)
            nowText << text(n);
        QVector<int> nowOf(read.size(), -1);
        QVector<int> readOfNow(now.size(), -1);
        QVector<bool> same(now.size(), false);
        const int rn = read.size(), nn = now.size();
        if (qint64(rn) * qint64(nn) <= Q_INT64_C(4000000)) {
            QVector<int> table(size_t(rn + 1) * size_t(nn + 1), 0);
            auto at = [&](int i, int j) -> int& { return table[i * (nn + 1) + j]; };
            for (int i = rn - 1; i >= 0; --i) {
                for (int j = nn - 1; j >= 0; --j)
                    at(i, j) = readText.at(i) == nowText.at(j) ? at(i + 1, j + 1) + 1
                                                               : qMax(at(i + 1, j), at(i, j + 1));
            }
            for (int i = 0, j = 0; i < rn && j < nn;) {
                if (readText.at(i) == nowText.at(j)) {
                    nowOf[i] = j;
                    readOfNow[j] = i;
                    same[j] = true;
                    ++i;
                    ++j;
                } else if (at(i + 1, j) >= at(i, j + 1)) {
                    ++i;
                } else {
                    ++j;
                }
            }
        } else {
            for (int i = 0; i < qMin(rn, nn); ++i) {
                if (readText.at(i) == nowText.at(i)) {
                    nowOf[i] = i;
                    readOfNow[i] = i;
                    same[i] = true;
                }
            }
        }
        for (int i = 0, j = 0; i < rn || j < nn;) {
            while (i < rn && nowOf[i] >= 0)
                ++i;
            while (j < nn && readOfNow[j] >= 0)
                ++j;
            if (i >= rn || j >= nn)
                break;
            // Both i and j start a changed run: pair them when the next
            // anchors after them agree on the order.
            int nextNow = nn;
            for (int a = i + 1; a < rn; ++a) {
                if (nowOf[a] >= 0) {
                    nextNow = nowOf[a];
                    break;
                }
            }
            if (j < nextNow && sameKind(read.at(i), now.at(j))) {
                nowOf[i] = j;
                readOfNow[j] = i;
            }
            ++i;
            ++j;
        }

        // Out: the item's children in its order, each merged with its kept
        // child; after each, the kept children that followed it and that the
        // item never took.
        QHash<int, QList<int>> after; // kept index of an anchor -> kept children not taken that follow it
        QList<int> leading;
        int anchor = -1;
        for (int k = 0; k < kept.size(); ++k) {
            const int r = readOf[k];
            if (r < 0) {
                if (anchor < 0)
                    leading << k;
                else
                    after[anchor] << k;
            } else if (nowOf[r] >= 0) {
                anchor = k;
            } else if (anchor < 0) {
                // The item dropped this child: what followed it goes where it was.
                continue;
            }
        }
        for (int k : qAsConst(leading))
            out->appendChild(copy(kept.at(k)));
        for (int j = 0; j < nn; ++j) {
            const int r = readOfNow[j];
            const int k = r >= 0 ? keptOf[r] : -1;
            if (k < 0) {
                out->appendChild(copy(now.at(j)));
                continue;
            }
            out->appendChild(same[j] ? copy(kept.at(k)) : node(kept.at(k), read.at(r), now.at(j)));
            for (int rest : after.value(k))
                out->appendChild(copy(kept.at(rest)));
        }
    }

    QDomDocument* m_doc;
    const QList<QPair<QString, QString>> m_cuts;
    mutable bool m_lost = false;
};

} // namespace

QList<LmItem*> LmPageCoreXml::itemsOfType(const QGraphicsScene* page, int type, Qt::SortOrder order)
{
    QList<LmItem*> result;
    if (!page)
        return result;
    const QList<QGraphicsItem*> all = page->items(order);
    for (QGraphicsItem* item : all) {
        if (item->type() != type)
            continue;
        if (auto* lm = dynamic_cast<LmItem*>(item))
            result << lm;
    }
    return result;
}

void LmPageCoreXml::exportItems(QDomDocument* doc, QDomElement* section, const QString& resDir,
                                const QList<LmItem*>& items)
{
    if (!doc || !section || section->isNull())
        return;
    for (LmItem* item : items) {
        if (item && item->hasKeptElement()) {
            const QString now = writtenText(item, resDir);
            if (now == item->keptFingerprint()) {
                section->appendChild(doc->importNode(item->keptElement(), true));
                continue;
            }
            const QDomElement merged = mergedElement(doc, item, now);
            if (!merged.isNull()) {
                section->appendChild(merged);
                continue;
            }
            qWarning() << "LmPageCoreXml: an item shown in part was changed and is written as shown:"
                       << item->notShown();
        }
        QDomElement element;
        if (item && LmQtConvert::createDomElement(doc, section, element, item->exportName()))
            item->exportItemXml(doc, &element, resDir);
    }
}

void LmPageCoreXml::exportItems(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section,
                                const QString& resDir, const QList<LmItem*>& items)
{
    exportItems(doc, section, resDir, items);
    exportKept(page, doc, section);
}

void LmPageCoreXml::exportKept(LmCoreGraphicsScene* page, QDomDocument* doc, QDomElement* section)
{
    if (!page || !doc || !section || section->isNull())
        return;
    for (const QDomElement& kept : page->keptSectionElements(section->tagName()))
        section->appendChild(doc->importNode(kept, true));
}

QString LmPageCoreXml::writtenText(LmItem* item, const QString& resDir)
{
    QDomDocument doc;
    QDomElement element = doc.createElement(item->exportName());
    doc.appendChild(element);
    item->exportItemXml(&doc, &element, resDir);
    return doc.toString(-1);
}

void LmPageCoreXml::noteRead(LmItem* item, const QString& resDir)
{
    if (item && item->hasKeptElement())
        item->setKeptFingerprint(writtenText(item, resDir));
}

QList<QDomElement> LmPageCoreXml::elements(const QDomElement* section, const QString& tag, int maxCount)
{
    QList<QDomElement> result;
    if (!section || section->isNull())
        return result;
    for (QDomElement e = section->firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
        if (maxCount >= 0 && result.size() >= maxCount) {
            qWarning() << "LmPageCoreXml: more than" << maxCount << tag << "in the section" << section->tagName()
                       << "- the rest is skipped";
            break;
        }
        result << e;
    }
    return result;
}

QStringList LmPageCoreXml::droppedBySave(const QList<QGraphicsScene*>& pages, const QString& resDir)
{
    QStringList dropped;
    for (QGraphicsScene* page : pages) {
        if (!page)
            continue;
        for (QGraphicsItem* g : page->items()) {
            auto* item = dynamic_cast<LmItem*>(g);
            if (!item || !item->hasKeptElement())
                continue;
            const QString now = writtenText(item, resDir);
            if (now == item->keptFingerprint())
                continue;
            QDomDocument doc;
            if (mergedElement(&doc, item, now).isNull())
                dropped << item->notShown();
        }
    }
    return dropped;
}

QDomElement LmPageCoreXml::mergedElement(QDomDocument* doc, const LmItem* item, const QString& written)
{
    if (!doc || !item || !item->hasKeptElement())
        return QDomElement();
    QDomDocument readDoc, nowDoc;
    if (!readDoc.setContent(item->keptFingerprint()) || !nowDoc.setContent(written))
        return QDomElement();
    const LmKeptMerge merge(doc, item->cutTexts());
    const QDomElement merged = merge.element(item->keptElement(), readDoc.documentElement(), nowDoc.documentElement());
    return merge.lost() ? QDomElement() : merged;
}
