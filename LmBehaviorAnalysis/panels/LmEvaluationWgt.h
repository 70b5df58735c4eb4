#pragma once

#include <QtCore/QJsonArray>
#include <QtWidgets/QWidget>

#include <memory>

class LmEvaluationListTitle;
class LmEvaluationShareQRCodeWgt;
class LmUserEvaluationWgt;
class QScrollArea;
class Toast;

// One picture of the details view: the picture over the category's caption.
class LmDetailsPixmapItem : public QWidget
{
    Q_OBJECT
public:
    LmDetailsPixmapItem(const QImage& image, const QString& caption, QWidget* parent = nullptr);
};

class LmEvaluationWgtPrivate;

// The class evaluation: the students the teacher marked, in a praised and an
// encouraged list ranked by their number of pictures, a details view of one
// student's pictures, the report as PDF and its share link as a QR code.
class LmEvaluationWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmEvaluationWgt(QWidget* parent = nullptr);
    ~LmEvaluationWgt() override;

    void showEvaluationList();
    void showDetails(const QString& sUserId, int iType);

    // The path the teacher chose, empty when the dialog was cancelled.
    QString getSaveFileName();
    // Writes the report; false (with a message, saved flag unchanged) when
    // the file cannot be written.
    bool exportPdf(const QString& fileName);

    void uploadImages();
    void handleGetQRCodeEvent();

    // Read by the report and by tests.
    QStringList goodOrder() const;
    QStringList comeOnOrder() const;
    QList<LmUserEvaluationWgt*> cards(int iType) const;
    QJsonArray shareArray(int iType) const;
    bool isSaved() const;
    bool isShowingDetails() const;
    int detailsTileCount() const;
    LmEvaluationListTitle* title() const;
    LmEvaluationShareQRCodeWgt* shareOverlay() const;
    QScrollArea* listArea(int iType) const;
    Toast* toast() const;

signals:
    void sigClose();

public slots:
    void slotRecvUploadFileInfo(bool bSuccess, QJsonArray jsonData);
    void slotRecvGetQRCodeInfo(bool bSuccess, QString sQRCodeUrl);
    void slotRefreshQRCodeUI(int iType);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawReportRow(QPainter* painter, int rank, const QImage& picture, const QImage& badge,
                       int count, const QString& name, int x, int y);

    friend class LmEvaluationWgtPrivate;
    const std::unique_ptr<LmEvaluationWgtPrivate> d;
};
