#pragma once

#include "AiImageInfo.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

class LmBehaviorHttpControl;
class LmEvaluationShareQRCodeWgt;
class QLabel;
class QListView;
class QStandardItemModel;
class QThread;

// One tile of the attendance list: the picture in a grey 70 x 70 box and
// the name under it; a click neither edits nor selects.
class LmCheckWorkListItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRecordRole = Qt::UserRole + 1;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QSize m_size{80, 100};
};

// Writes the first picture of each student into the attendance folder, on
// the writer thread.
class LmSaveImageController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The student's file: a hash of the box's student id, so the name is
    // always a plain file name inside saveDir.
    static QString pictureFile(const QString& saveDir, const QString& userId);

public slots:
    void slotAddUserInfo(AiImageInfo userInfo, QString saveDir);
};

// Attendance with the camera box: every student the box recognises becomes
// a tile; the count follows; the teacher shares the attendance as a QR code.
// Closing the panel deletes its pictures and the store's attendance.
class LmCheckWorkListWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmCheckWorkListWgt(QWidget* parent = nullptr);
    ~LmCheckWorkListWgt() override;

    void initThread();
    void addUserInfo(qint64 key, const AiImageInfo& record);

    void uploadImages();
    void requestShareLink();

    QLabel* countLabel() const { return m_count; }
    QListView* listView() const { return m_list; }
    LmEvaluationShareQRCodeWgt* shareOverlay() const { return m_overlay; }

signals:
    void sigClose();
    void sigAddUserInfo(AiImageInfo userInfo, QString saveDir);

public slots:
    void slotRecvUploadFileInfo(bool bSuccess, QJsonArray jsonData);
    void slotRecvGetQRCodeInfo(bool bSuccess, QString sQRCodeUrl);
    void slotRefreshQRCodeUI(int iType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void askClose();
    void share();

    QWidget* m_main = nullptr;
    QWidget* m_listContainer = nullptr;
    QLabel* m_count = nullptr;
    LmEvaluationShareQRCodeWgt* m_overlay = nullptr;
    LmBehaviorHttpControl* m_http = nullptr;
    QListView* m_list = nullptr;
    QStandardItemModel* m_model = nullptr;
    LmCheckWorkListItemDelegate* m_delegate = nullptr;
    LmSaveImageController* m_writer = nullptr;
    QThread* m_thread = nullptr;
    bool m_listPressed = false;
    bool m_listMoved = false;
    QPoint m_last;
};
