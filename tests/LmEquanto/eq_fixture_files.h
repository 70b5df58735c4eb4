// Fixture files of the tests: a text written into a temporary folder.
#ifndef EQ_FIXTURE_FILES_H
#define EQ_FIXTURE_FILES_H

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace EqFixture {

// Writes the text (UTF-8) as the named file of the folder; its path, or ""
// when it cannot be written.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(text.toUtf8());
    return path;
}

} // namespace EqFixture

#endif // EQ_FIXTURE_FILES_H
