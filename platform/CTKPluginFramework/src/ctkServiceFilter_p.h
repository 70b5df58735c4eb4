#ifndef CTKSERVICEFILTER_P_H
#define CTKSERVICEFILTER_P_H

#include "ctkDictionary.h"

#include <QSharedPointer>
#include <QString>
#include <QVector>

// An LDAP search filter over service properties, as in
// "(&(objectclass=x)(|(service.ranking>=2)(name=a*)))". Keys ignore case;
// operators =, ~=, >=, <=, presence "=*" and "*" wildcards in values.
class ctkServiceFilter
{
public:
    // A null filter matches everything; ok is false for a malformed text.
    static ctkServiceFilter parse(const QString& text, bool* ok);
    bool isNull() const { return m_root.isNull(); }
    bool matches(const ctkDictionary& properties) const;

private:
    struct Node {
        enum Kind { And, Or, Not, Equal, Approx, Greater, Less, Present };
        Kind kind = Equal;
        QString key;
        QString value;
        QVector<QSharedPointer<Node> > children;
    };
    class Parser;
    static bool matchNode(const Node& node, const ctkDictionary& properties);
    static bool matchValue(const Node& node, const QVariant& value);
    QSharedPointer<const Node> m_root;
};

#endif // CTKSERVICEFILTER_P_H
