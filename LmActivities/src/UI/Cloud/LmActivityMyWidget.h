#ifndef LMACTIVITYMYWIDGET_H
#define LMACTIVITYMYWIDGET_H

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class LmActivityButtonItem;
class LmActivityGroupItem;
class LmLoadingTipItem;

// One of the teacher's activities on the activity service: its thumbnail
// and name, a download overlay while it is not in the local store, and a
// delete button in edit mode.
class LmActivityMyButtonItem : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityMyButtonItem(QWidget* parent = nullptr);
    ~LmActivityMyButtonItem() override;

    void setActivityInfo(const QVariantMap& record);
    QVariantMap activityInfo() const;
    void setButtonGroup(QButtonGroup* group);
    void setEditMode(bool on);
    bool isEditMode() const;

    bool isDownloaded() const;
    bool isDownloading() const;
    // <data folder>/data/Activities/<kind>/<id>; empty when the record's
    // kind or id cannot name a folder.
    QString localFolder() const;
    QString thumbnailPath() const;
    QString archivePath() const;
    LmActivityButtonItem* buttonItem() const;
    QStackedWidget* overlay() const;
    QPushButton* deleteButton() const;

    // The cache of thumbnails and archives, with names made from a digest
    // of their addresses.
    static QString cacheFolder();
    static QString cacheName(const QString& url);

public slots:
    void on_downButton_clicked();
    void on_deleteButton_clicked();

signals:
    void sigDeleteItem();
    void sigDownloaded();

protected:
    bool event(QEvent* event) override;

private:
    LmActivityButtonItem* m_item = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_downPage = nullptr;
    QWidget* m_loadingPage = nullptr;
    QPushButton* m_down = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_mask = nullptr;
    QButtonGroup* m_group = nullptr;
    QVariantMap m_record;
    QString m_localFolder;
    QString m_fileUrl;
    QString m_archive;
    QString m_thumbnail;
    bool m_downloaded = false;
    bool m_downloading = false;
    bool m_editMode = false;
};

// The page of My activities: the teacher's activities listed by the
// activity service (its last record first), downloaded into the local
// store, deleted, and chosen with Apply once downloaded.
class LmActivityMyWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityMyWidget(QWidget* parent = nullptr);
    ~LmActivityMyWidget() override;

    void loadActivities();
    QList<LmActivityMyButtonItem*> entries() const;
    QButtonGroup* buttonGroup() const;
    // "listPage", "noPage" or "loadingPage".
    QString currentPageName() const;

public slots:
    void onActivityList(bool result, const QString& error, const QVariantList& list);
    void on_editButton_clicked();
    void on_okButton_clicked();

signals:
    void sigSelected(const QString& type, const QString& id);

private:
    void updatePage();
    void updateEditText();
    void updateApply();
    void removeEntry(LmActivityMyButtonItem* entry);
    LmActivityMyButtonItem* checkedEntry() const;

    QStackedWidget* m_stack = nullptr;
    QWidget* m_myPage = nullptr;
    QWidget* m_loadingPage = nullptr;
    QStackedWidget* m_listStack = nullptr;
    QWidget* m_listPage = nullptr;
    QWidget* m_noPage = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_contents = nullptr;
    LmActivityGroupItem* m_groupWidget = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_ok = nullptr;
    LmLoadingTipItem* m_loading = nullptr;
    QButtonGroup* m_group = nullptr;
    QList<LmActivityMyButtonItem*> m_entries;
};

#endif // LMACTIVITYMYWIDGET_H
