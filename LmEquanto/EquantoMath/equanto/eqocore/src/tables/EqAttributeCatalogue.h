#ifndef EQATTRIBUTECATALOGUE_H
#define EQATTRIBUTECATALOGUE_H

#include "EquantoGlobal.h"

#include <QString>
#include <QVector>
#include <map>

// One attribute of the MathML attribute catalogue. The key is the attribute's
// name, or "element.attribute" where one name needs different records for
// different elements, or "node:..." for the two internal properties.
struct MathMLCatalogueEntry
{
    qint8 kind;        // value kind; -1: not offered in node matching
    qint8 valueList;   // attributeValueList id 100..125, or -1
    const char *key;
    const char *name;  // as written in MathML
    const char *description;
};

enum { MATHML_ATTRIBUTE_CATALOGUE_SIZE = 102 };

extern EQUANTO_EXPORT const MathMLCatalogueEntry mathmlAttributeCatalogue[MATHML_ATTRIBUTE_CATALOGUE_SIZE];

// One attribute record of the MathML dictionary: what the catalogue gives for
// an attribute, and in a node's copy of the records the attribute's value.
struct EQUANTO_EXPORT MathMLElementInfo
{
    MathMLElementInfo() = default;
    // The value text starts empty.
    MathMLElementInfo(const QString &key, const QString &name, const QString &description, qint8 kind,
                      qint8 valueList);
    // The record of catalogue row row (0..101).
    static MathMLElementInfo fromCatalogue(int row);

    qint8 kind = -1;      // value kind; -1: not offered in node matching
    qint8 valueList = -1; // value list id 100..125, or -1
    QString key;
    QString name;
    QString value;
    QString description;
};

// The attribute side of the MathML dictionary: the catalogue walked in order,
// a record with a key seen before overwriting the earlier record in place.
class EQUANTO_EXPORT MathMLAttributeIndex
{
public:
    MathMLAttributeIndex();

    // Position of a key, or -1.
    int positionOf(const QString &key) const;
    const QVector<MathMLElementInfo> &records() const { return m_records; }

    // The process-wide index, built on first use.
    static const MathMLAttributeIndex &instance();

private:
    QVector<MathMLElementInfo> m_records;
    std::map<QString, int> m_positions;
};

// Key under which node matching looks an attribute of an element up:
// "mtable.width", "mtable.displaystyle", "<element>.type" for cn, ci, declare,
// set and tendsto, else the attribute's own name.
EQUANTO_EXPORT QString mathmlAttributeKey(const QString &element, const QString &attribute);

#endif // EQATTRIBUTECATALOGUE_H
