#include "LmUserEvaluationWgt.h"

#include "LmAiPixmapWgt.h"
#include "LmBehaviorDataManager.h"
#include "LmBehaviorStyle.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace LmBehaviorStyle;

LmUserEvaluationWgt::LmUserEvaluationWgt(QWidget* parent)
    : QWidget(parent)
{
    m_rank = new QLabel(QStringLiteral("1"), this);
    m_rank->setObjectName(QStringLiteral("lblRank"));
    m_rank->setFixedSize(38, 28);
    m_rank->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 20px;color: #333333;}"));

    auto* pictureFrame = new QWidget(this);
    pictureFrame->setObjectName(QStringLiteral("backWgt"));
    pictureFrame->setFixedSize(110, 110);
    pictureFrame->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#E7E7E7}"));
    auto* pictureRow = new QHBoxLayout(pictureFrame);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    pictureRow->setSpacing(0);
    m_picture = new LmAiPixmapWgt(pictureFrame);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(110, 110);
    m_picture->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0);}"));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);
    pictureRow->addWidget(m_picture);

    auto* countFrame = new QFrame(this);
    countFrame->setFixedSize(75, 37);
    countFrame->setStyleSheet(QStringLiteral("QFrame{background: #EFEFEF;border-radius: 6px;}"));
    auto* countRow = new QHBoxLayout(countFrame);
    countRow->setContentsMargins(10, 0, 10, 0);
    countRow->setSpacing(0);
    m_badge = new QLabel(countFrame);
    m_badge->setObjectName(QStringLiteral("lblBadge"));
    m_badge->setFixedSize(18, 18);
    m_badge->setScaledContents(true);
    m_badge->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0)}"));
    m_count = new QLabel(QStringLiteral("0"), countFrame);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_count->setFixedSize(38, 28);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 20px;color: #333333;}"));
    countRow->addWidget(m_badge);
    countRow->addStretch();
    countRow->addWidget(m_count);

    const QString frameStyle = QStringLiteral("QFrame{background:#FFFFFF;border:none;}");
    m_nameFrame = new QFrame(this);
    m_nameFrame->setObjectName(QStringLiteral("nameFrame"));
    m_nameFrame->setFixedSize(357, 48);
    m_nameFrame->setStyleSheet(frameStyle);
    auto* nameRow = new QHBoxLayout(m_nameFrame);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(0);
    m_nameLabel = new QLabel(m_nameFrame);
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    m_nameLabel->setFixedSize(305, 28);
    m_nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_nameLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 20px;color: #333333;}"));
    m_editButton = new QPushButton(m_nameFrame);
    m_editButton->setObjectName(QStringLiteral("btnEdit"));
    m_editButton->setFixedSize(25, 25);
    m_editButton->setFocusPolicy(Qt::NoFocus);
    m_editButton->setStyleSheet(QStringLiteral("QPushButton{background:rgba(0,0,0,0);image:url(%1.svg)}").arg(evaluationImg(QStringLiteral("ID_Edit"))));
    nameRow->addStretch();
    nameRow->addWidget(m_nameLabel);
    nameRow->addSpacing(27);
    nameRow->addWidget(m_editButton);

    m_editFrame = new QFrame(this);
    m_editFrame->setObjectName(QStringLiteral("editFrame"));
    m_editFrame->setFixedSize(357, 48);
    m_editFrame->setStyleSheet(frameStyle);
    auto* editRow = new QHBoxLayout(m_editFrame);
    editRow->setContentsMargins(0, 0, 0, 0);
    editRow->setSpacing(0);
    m_edit = new QLineEdit(m_editFrame);
    m_edit->setObjectName(QStringLiteral("editName"));
    m_edit->setFixedSize(277, 46);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:#FFFFFF;border-radius: 4px;border: 1px solid #CCCCCC;font-size: 20px;color: #333333;}"));
    m_edit->setMaxLength(11);
    m_edit->setPlaceholderText(QStringLiteral("%1?").arg(tr("Who is this")));
    const QString endStyle = QStringLiteral("QPushButton{background:rgba(0,0,0,0);image:url(%1.svg)}QPushButton:pressed{image:url(%1_P.svg)}");
    m_confirm = new QPushButton(m_editFrame);
    m_confirm->setObjectName(QStringLiteral("btnConfirm"));
    m_confirm->setStyleSheet(endStyle.arg(evaluationImg(QStringLiteral("ID_Edit_Yes"))));
    m_cancel = new QPushButton(m_editFrame);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_cancel->setStyleSheet(endStyle.arg(evaluationImg(QStringLiteral("ID_Edit_No"))));
    for (QPushButton* b : {m_confirm, m_cancel}) {
        b->setFixedSize(26, 26);
        b->setFocusPolicy(Qt::NoFocus);
    }
    editRow->addWidget(m_edit);
    editRow->addStretch();
    editRow->addWidget(m_confirm);
    editRow->addStretch();
    editRow->addWidget(m_cancel);
    m_editFrame->hide();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(24);
    row->addWidget(m_rank);
    row->addSpacing(30);
    row->addWidget(pictureFrame);
    row->addSpacing(30);
    row->addWidget(countFrame);
    row->addSpacing(63);
    row->addWidget(m_nameFrame);
    row->addWidget(m_editFrame);
    row->addSpacing(37);

    connect(m_editButton, &QPushButton::clicked, this, [this] {
        m_nameFrame->hide();
        m_edit->setText(m_name);
        m_editFrame->show();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_editFrame->hide();
        m_nameFrame->show();
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        m_name = m_edit->text();
        showName(m_edit->font());
        m_editFrame->hide();
        m_nameFrame->show();
        LmBehaviorDataManager::instance()->setUserName(m_userId, m_name);
    });
    connect(LmBehaviorDataManager::instance(), &LmBehaviorDataManager::sigUserNameChanged,
            this, &LmUserEvaluationWgt::slotUserNameChanged, Qt::QueuedConnection);
}

void LmUserEvaluationWgt::showName(const QFont& font)
{
    m_nameLabel->setText(QFontMetrics(font).elidedText(m_name, Qt::ElideRight, m_nameLabel->width() - 40));
}

void LmUserEvaluationWgt::setUserInfo(const QString& sUserId, const AiImageInfo& info, const int& count)
{
    m_picture->setImage(info.image);
    m_count->setText(QString::number(count));
    m_userId = sUserId;
    m_name = LmBehaviorDataManager::instance()->userName(sUserId);
    if (!m_name.isEmpty())
        showName(QApplication::font());
    else
        m_nameLabel->setText(m_name);
}

void LmUserEvaluationWgt::setRank(int rank)
{
    m_rank->setText(QString::number(rank));
}

void LmUserEvaluationWgt::setBadge(const QPixmap& badge)
{
    m_badge->setPixmap(badge);
}

void LmUserEvaluationWgt::slotUserNameChanged(const QString& sUserId, const QString& sUserName)
{
    if (m_userId.isEmpty() || sUserId.isEmpty() || m_userId != sUserId || sUserName == m_name)
        return;
    m_name = sUserName;
    showName(m_edit->font());
    m_edit->setText(sUserName);
}

bool LmUserEvaluationWgt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonPress)
        emit sigViewDetails(m_userId, m_type);
    return QWidget::eventFilter(watched, event);
}
