#pragma once

#include "AiImageInfo.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <memory>

class LmAiPixmapWgt;
class QLabel;
class QPushButton;
class QTimer;

// The title bar of the rush-answer and random-pick panel: title, close
// button; dragging it with the left button moves the window.
class LmRushAnswerTitle : public QWidget
{
    Q_OBJECT
public:
    explicit LmRushAnswerTitle(QWidget* parent = nullptr);
    void setTitle(const QString& text);

signals:
    void sigCloseWgt();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_press;
    bool m_dragging = false;
    QWidget* m_window = nullptr;
    QLabel* m_title = nullptr;
};

// One result card: the student's picture, a badge and the two marks. A mark
// puts the picture into the behaviour store's praised or encouraged pictures.
class LmUserAnswerWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmUserAnswerWgt(QWidget* parent = nullptr);

    void setUserInfo(qint64 key, const AiImageInfo& info);
    // Hides the badge and unchecks both marks without touching the store.
    void resetMarks();
    qint64 key() const { return m_key; }
    AiImageInfo info() const { return m_info; }

private:
    void onGood();
    void onComeOn();

    LmAiPixmapWgt* m_picture = nullptr;
    QLabel* m_badge = nullptr;
    QPushButton* m_good = nullptr;
    QPushButton* m_comeOn = nullptr;
    qint64 m_key = 0;
    AiImageInfo m_info;
};

class AnswerOrSelectionPrivate;

// Rush answer (the first students to raise a hand) and random pick (the
// camera box chooses): the teacher chooses 1 to 4 students, starts, and gets
// one card per student from the batches the owner hands to recvUserData.
class AnswerOrSelection : public QWidget
{
    Q_OBJECT
public:
    AnswerOrSelection(QWidget* parent, bool rushAnswer);
    ~AnswerOrSelection() override;

    void showPanel();
    void recvUserData(const QMap<qint64, AiImageInfo>& curImgMap);
    // A line about the camera box above the start button (connecting, not
    // answering); empty takes it away.
    void setBoxNotice(const QString& text);
    QString boxNotice() const;

    bool isRushAnswer() const;
    int count() const;
    // The start button's state key ("ID_Start", "ID_Stop", ...).
    QString state() const;
    QList<LmUserAnswerWgt*> cards() const;
    QTimer* searchTimer() const;

signals:
    void sigClose();
    void sigGetSelectData(int num);

public slots:
    void slotGetTimerOut();

private:
    friend class AnswerOrSelectionPrivate;
    const std::unique_ptr<AnswerOrSelectionPrivate> d;
};
