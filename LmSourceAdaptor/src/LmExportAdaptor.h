/*
 * Defines the common interface of the export writers, with one call for each kind of target: a
 * file, a folder or page pictures. A writer must supply fileFilter() and the one-argument
 * exportFile(); the other operations have defaults. A writer reports failure by returning false
 * and leaving the reason in m_error.
 */
#ifndef LMEXPORTADAPTOR_H
#define LMEXPORTADAPTOR_H

#include <QList>
#include <QObject>
#include <QString>

// Base of the writers of the board document plug-in (board document,
// pictures, PDF). The order of the virtual operations is fixed.
class LmExportAdaptor : public QObject
{
    Q_OBJECT
public:
    explicit LmExportAdaptor(QObject* parent) : QObject(parent) {}
    ~LmExportAdaptor() override {}

    virtual QString fileFilter() = 0;
    virtual QString suffix() { return QString(); }
    // Overriding one overload in a derived class hides the others of that name for calls made
    // through the derived type.
    virtual bool exportFile(const QList<int>& pages, const QString& file)
    {
        Q_UNUSED(pages) Q_UNUSED(file)
        return false;
    }
    virtual bool exportFolder(const QString& file, const QString& folder, const QString& resFolder, const QString& suffix)
    {
        Q_UNUSED(file) Q_UNUSED(folder) Q_UNUSED(resFolder) Q_UNUSED(suffix)
        return false;
    }
    virtual bool exportFolder(const QString& file, const QString& folder, const QString& suffix)
    {
        Q_UNUSED(file) Q_UNUSED(folder) Q_UNUSED(suffix)
        return false;
    }
    virtual bool exportFile(const QString& file) = 0;
    virtual QString errorString() { return m_error; }
    virtual bool exportImages(const QList<int>& pages, const QString& folder, const QString& format)
    {
        Q_UNUSED(pages) Q_UNUSED(folder) Q_UNUSED(format)
        return false;
    }
    virtual bool exportImages(const QString& folder, const QString& format)
    {
        Q_UNUSED(folder) Q_UNUSED(format)
        return false;
    }
    virtual bool exportImage(int index, const QString& file)
    {
        Q_UNUSED(index) Q_UNUSED(file)
        return false;
    }
    // Only raises a flag; a running export stops when its own loop looks at it.
    virtual void cancel() { m_cancelled = true; }
    // The default counts as success, unlike the other export defaults, which return false and
    // leave m_error unchanged.
    virtual bool exportDir(const QString& folder)
    {
        Q_UNUSED(folder)
        return true;
    }

signals:
    void progress(int current, int total);

protected:
    QString m_error;
    bool m_cancelled = false;
};

#endif // LMEXPORTADAPTOR_H
