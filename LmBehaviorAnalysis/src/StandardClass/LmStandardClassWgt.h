#pragma once

#include "AiImageInfo.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <memory>

class LmAiPixmapWgt;
class QLabel;
class QPainter;
class QTimer;
class Toast;

// One picture tile of the behaviour window: the picture and the behaviour's
// name under it.
class LmClassUserStateWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmClassUserStateWgt(QWidget* parent = nullptr);
    // A type outside "headEar", "standup" and "banddown" changes nothing.
    void setUserState(qint64 key, const AiImageInfo& info);

    QString caption() const;
    QImage image() const;

private:
    LmAiPixmapWgt* m_picture = nullptr;
    QLabel* m_caption = nullptr;
};

class LmStandardClassWgtPrivate;

// Behaviour recognition: a floating window that collects the pictures of
// students whispering, standing up or lying on the desk while the lesson
// runs, folds itself away after a notification, and exports them as an A4
// PDF report grouped by behaviour.
class LmStandardClassWgt : public QWidget
{
    Q_OBJECT
public:
    enum Look { Full, Collapsed, Notification };

    explicit LmStandardClassWgt(QWidget* parent = nullptr);
    ~LmStandardClassWgt() override;

    void showStandardClass();
    void recvAiData(const QMap<qint64, AiImageInfo>& curImgMap);

    // The proposed file on the desktop, asked through the save dialog;
    // empty when the teacher cancels.
    QString getPdfSavePath();
    // Writes the report; false (with a message, nothing replaced) when the
    // file cannot be written.
    bool savePdfFile(const QString& path);
    static void drawUserImage(QPainter* painter, const QImage& image, int x, int y);

    Look look() const;
    bool isExpanded() const;
    bool isSaved() const;
    QList<LmClassUserStateWgt*> tiles() const;
    LmClassUserStateWgt* notificationTile() const;
    QTimer* collapseTimer() const;
    Toast* toast() const;

signals:
    void sigClose();

public slots:
    void slotTimeOut();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class LmStandardClassWgtPrivate;
    const std::unique_ptr<LmStandardClassWgtPrivate> d;
};
