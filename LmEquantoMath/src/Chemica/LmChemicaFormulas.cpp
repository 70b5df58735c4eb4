#include "LmChemicaFormulas.h"

#include "EquantoRenderer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace LmChemica {

QList<LmChemicaFormula> readFormulas(QIODevice* device)
{
    QList<LmChemicaFormula> list;
    if (!device)
        return list;
    while (!device->atEnd()) {
        const QString line = QString::fromUtf8(device->readLine());
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
        if (parts.size() != 2)
            continue;
        list.append({parts.at(0), parts.at(1), stem(parts.at(0))});
    }
    return list;
}

QList<LmChemicaFormula> readFormulas(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readFormulas(&file);
}

QString stem(const QString& plain)
{
    return QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Md5).toHex());
}

QByteArray document(const QString& mathMl)
{
    const QString text = mathMl.trimmed();
    // A whole document, with or without the declarations of its references.
    if (text.startsWith(QLatin1String("<math")) || text.startsWith(QLatin1String("<!DOCTYPE")))
        return text.toUtf8();
    return (QStringLiteral("<math display = 'block'>") + text + QStringLiteral("</math>")).toUtf8();
}

bool render(EquantoRenderer* renderer, const QString& mathMl, const QString& path)
{
    if (!renderer || !renderer->load(document(mathMl)))
        return false;
    // Drawn under a temporary name: a picture cut short never carries the
    // name the dialog looks for. Another drawer may have been quicker.
    const QString part = path + QStringLiteral(".part-") + QUuid::createUuid().toString(QUuid::Id128);
    if (renderer->exportSvg(part) && (QFile::rename(part, path) || QFileInfo::exists(path))) {
        QFile::remove(part);
        return true;
    }
    QFile::remove(part);
    return false;
}

} // namespace LmChemica
