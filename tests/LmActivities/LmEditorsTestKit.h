#ifndef LMEDITORSTESTKIT_H
#define LMEDITORSTESTKIT_H

// Fixtures of the activity editors' tests: templates written into the
// tests' own program folder, element counts and paths of a sent text, and
// pictures of the editors for review.

#include "LmKindsTestKit.h"

#include <QDomDocument>
#include <QWidget>

namespace LmEditorsTest {

inline QString root()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/editors-fixture/")
        + QCoreApplication::applicationName() + QStringLiteral("/data/Activities");
}

// Points the store at the fixture folder (and the user's folder after it).
inline void useRoot()
{
    QDir(root()).removeRecursively();
    QDir().mkpath(root());
    LmActivitiesHelper::instance()->setRootFolders({root(), LmActivitiesHelper::dataRoot()});
}

inline void writeTemplate(const QString& kindName, const QString& id, const QByteArray& text)
{
    const QString folder = root() + '/' + kindName + '/' + id;
    QDir().mkpath(folder);
    QFile file(folder + '/' + id + QStringLiteral(".xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

inline QDomDocument parse(const QByteArray& text)
{
    QDomDocument doc;
    doc.setContent(text);
    return doc;
}

inline QDomElement config(const QDomDocument& doc)
{
    return doc.documentElement().firstChildElement("ActivityConfig").firstChildElement("Config");
}

// The names of an element's child elements, in order.
inline QStringList childNames(const QDomElement& e)
{
    QStringList names;
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

inline int countChildren(const QDomElement& e, const QString& name)
{
    int n = 0;
    for (QDomElement c = e.firstChildElement(name); !c.isNull(); c = c.nextSiblingElement(name))
        ++n;
    return n;
}

inline QString text(const QDomElement& e, const QString& name)
{
    return e.firstChildElement(name).text();
}

// The answer time of a sent configuration, checking that it is one "Times"
// with one "Checked" and one "Times".
inline QString times(const QDomElement& body)
{
    if (countChildren(body, "Times") != 1)
        return QStringLiteral("%1 Times").arg(countChildren(body, "Times"));
    const QDomElement t = body.firstChildElement("Times");
    if (countChildren(t, "Checked") != 1 || countChildren(t, "Times") != 1)
        return QStringLiteral("%1 Checked, %2 Times").arg(countChildren(t, "Checked")).arg(countChildren(t, "Times"));
    return text(t, "Checked") + '/' + text(t, "Times");
}

inline bool shot(QWidget* widget, const QString& name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/shots");
    QDir().mkpath(dir);
    return widget->grab().save(dir + '/' + name + QStringLiteral(".png"));
}

} // namespace LmEditorsTest

#endif // LMEDITORSTESTKIT_H
