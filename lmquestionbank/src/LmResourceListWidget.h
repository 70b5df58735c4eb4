#ifndef LMRESOURCELISTWIDGET_H
#define LMRESOURCELISTWIDGET_H

#include <QAbstractListModel>
#include <QJsonObject>
#include <QStyledItemDelegate>
#include <QVector>
#include <QWidget>

class LmFileDownLoadControl;
class QListView;

// One picked resource of the resource library.
struct SelectedResource
{
    QString path;  // download address (for audio and video the access address)
    QString type;  // file type as the page gave it ("pdf", "png", "mp4" ...)
    QString name;  // bare file name: the row's identity and its local file's name
    QString state; // "wait", "download", "finish" or "error"
    double dVal = 0; // progress in percent; below 0 while the total size is unknown
};

// The picked resources, newest first; each row reaches the view as one JSON
// object ("path", "type", "name", "state", "dVal") for every role.
class LmSelectedListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit LmSelectedListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void prependRecord(const SelectedResource& resource);
    void removeRecord(int row);
    void updateRecord(const QJsonObject& json);
    void checkAllFinished();
    bool isNewName(const QString& name) const;
    // Hands every downloaded resource to the plug-ins that put it on the
    // board (documents and web media to the documents plug-in, pictures to
    // the material plug-in); nothing when a local file is missing.
    void insertAll();
    SelectedResource record(int row) const { return m_rows.value(row); }

signals:
    void closeResourceWidget();
    void sigAllFileSuccess(bool bTrue);

private:
    QVector<SelectedResource> m_rows;
};

// Paints a row: the file icon, the name, the state (waiting, a progress bar
// with its percent, finished, failed with a retry text) and the delete icon;
// reports presses on delete and on the retry text.
class LmSelectedListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LmSelectedListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The icon kind of a file type ("pic", "excel", "pdf", ... or "unknow").
    static QString iconKind(const QString& type);

signals:
    void btnClicked(int index, QJsonObject data);
    void sigResetDownload(int index, QJsonObject data);
};

// The list of picked resources: each downloads into the temporary folder as
// soon as it is added; rows are deleted (stopping their download) or
// retried; the list says when every file has arrived and finally hands them
// all to the board.
class LmResourceListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmResourceListWidget(QWidget* parent = nullptr);
    ~LmResourceListWidget() override;

    bool isNewResource(const QString& name) const;
    // Adds a row at the top and starts its download. The name is made a
    // bare file name first; false when it has none or is listed already.
    bool addResource(SelectedResource resource);
    void insertResources();

    LmSelectedListModel* model() const { return m_model; }
    LmSelectedListDelegate* delegate() const { return m_delegate; }
    QListView* listView() const { return m_list; }
    LmFileDownLoadControl* queue() const { return m_queue; }

signals:
    void deleteInfo();
    void closeResourceWidget();
    void sigAllFileSuccess(bool bTrue);

public slots:
    void deleteItemByIndex(int index, QJsonObject data);
    void slotResetDownLoad(int index, QJsonObject data);
    void finishedSlot(QString sTaskId);
    void progressChangeSlot(QString sTaskId, qlonglong bytesReceived, qlonglong bytesTotal);
    void errorSlot(QString sTaskId);

private:
    LmSelectedListModel* m_model = nullptr;
    LmSelectedListDelegate* m_delegate = nullptr;
    QListView* m_list = nullptr;
    LmFileDownLoadControl* m_queue = nullptr;
};

#endif // LMRESOURCELISTWIDGET_H
