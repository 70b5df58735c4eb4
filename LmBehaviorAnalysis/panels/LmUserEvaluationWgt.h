#pragma once

#include "AiImageInfo.h"

#include <QtWidgets/QWidget>

class LmAiPixmapWgt;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// One student of an evaluation list: rank, first picture, count badge and
// the name, which the teacher can type in place. Names live in the
// behaviour store, so every card of the student follows a change.
class LmUserEvaluationWgt : public QWidget
{
    Q_OBJECT
public:
    explicit LmUserEvaluationWgt(QWidget* parent = nullptr);

    void setUserInfo(const QString& sUserId, const AiImageInfo& info, const int& count);
    void setRank(int rank);
    void setType(int type) { m_type = type; }
    void setBadge(const QPixmap& badge);

    int type() const { return m_type; }
    QString userId() const { return m_userId; }
    QString name() const { return m_name; }

signals:
    void sigViewDetails(const QString& sUserId, int iType);

public slots:
    void slotUserNameChanged(const QString& sUserId, const QString& sUserName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showName(const QFont& font);

    QLabel* m_rank = nullptr;
    LmAiPixmapWgt* m_picture = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_count = nullptr;
    QLineEdit* m_edit = nullptr;
    QLabel* m_nameLabel = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_editButton = nullptr;
    QFrame* m_editFrame = nullptr;
    QFrame* m_nameFrame = nullptr;
    QString m_name;
    QString m_userId;
    int m_type = 1;
};
