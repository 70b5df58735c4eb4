#ifndef LMIMPORTIMPL_H
#define LMIMPORTIMPL_H

#include "LmImportService.h"

#include <QObject>

class ctkPluginContext;
class LmImportLmba;

// The import service "org.lm.service.board.LmImportService": opens board
// documents through the board document reader. importFile and importDir
// answer false when the document could not be opened (the user has been told
// and the board is unchanged).
class LmImportImpl : public QObject, public LmImportService
{
    Q_OBJECT
    Q_INTERFACES(LmImportService)
public:
    explicit LmImportImpl(ctkPluginContext* context, QObject* parent = nullptr);
    ~LmImportImpl() override;

    bool isImportAvailable(const QString& what) override;
    bool importFile(const QString& file, const QString& text, bool flag) override;
    void reservedOperation(const QString& first, const QString& second) override;
    QStringList supportSuffixes() override;
    QString fileFilter() override;
    bool importDir(const QString& folder, const int& page) override;
    QJsonObject getDocumentInfo(const QString& path, const bool& isArchive) override;

    LmImportLmba* reader() const { return m_reader; }

private:
    ctkPluginContext* m_context;
    LmImportLmba* m_reader;
};

#endif // LMIMPORTIMPL_H
