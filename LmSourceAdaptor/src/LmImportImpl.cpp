/*
 * Forwards opening and header reading to one board document reader; the other calls are answered
 * here without it.
 */
#include "LmImportImpl.h"

#include "LmImportLmba.h"

#include <QDebug>

// Qt deletes the reader as this object's child, so the destructor frees nothing.
LmImportImpl::LmImportImpl(ctkPluginContext* context, QObject* parent)
    : QObject(parent), m_context(context), m_reader(new LmImportLmba(this))
{
}

LmImportImpl::~LmImportImpl()
{
}

bool LmImportImpl::isImportAvailable(const QString& what)
{
    Q_UNUSED(what)
    return true;
}

bool LmImportImpl::importFile(const QString& file, const QString& text, bool flag)
{
    Q_UNUSED(text)
    Q_UNUSED(flag)
    return m_reader->importFile(file);
}

void LmImportImpl::reservedOperation(const QString& first, const QString& second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
}

QStringList LmImportImpl::supportSuffixes()
{
    return QStringList() << QStringLiteral("lmba");
}

QString LmImportImpl::fileFilter()
{
    QStringList patterns;
    // The one suffix gives "(*.lmba)"; more would follow inside the brackets, separated by spaces.
    for (const QString& suffix : supportSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    return tr("Vantrel Board File Format (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

// page counts from 0; an index outside the readable pages shows the first one.
bool LmImportImpl::importDir(const QString& folder, const int& page)
{
    return m_reader->importDir(folder, page);
}

QJsonObject LmImportImpl::getDocumentInfo(const QString& path, const bool& isArchive)
{
    qDebug() << "LmImportImpl::getDocumentInfo" << __LINE__;
    // isArchive decides whether main.xml is read from an archive or a folder; an unreadable header
    // gives an empty object.
    return m_reader->getDocumentInfo(path, isArchive);
}
