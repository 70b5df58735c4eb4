#ifndef LMIMPORTADAPTOR_H
#define LMIMPORTADAPTOR_H

#include <QObject>
#include <QString>

// Base of the document readers of the board document plug-in.
class LmImportAdaptor : public QObject
{
    Q_OBJECT
public:
    explicit LmImportAdaptor(QObject* parent) : QObject(parent) {}
    ~LmImportAdaptor() override {}

    virtual QString fileFilter() = 0;
    virtual QString suffix() { return QString(); }
    virtual bool importFile(const QString& file) = 0;
    virtual QString errorString() { return m_error; }

protected:
    QString m_error;
};

#endif // LMIMPORTADAPTOR_H
