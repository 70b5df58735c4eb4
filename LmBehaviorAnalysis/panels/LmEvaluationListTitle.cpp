#include "LmEvaluationListTitle.h"

#include "LmBehaviorStyle.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace LmBehaviorStyle;

LmEvaluationListTitle::LmEvaluationListTitle(QWidget* parent)
    : QWidget(parent)
    , m_window(parent ? parent : this)
{
    setFixedHeight(66);
    m_back = new QPushButton(this);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_back->setFixedSize(110, 28);
    m_back->setFocusPolicy(Qt::NoFocus);
    m_back->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:none}"));
    auto* backRow = new QHBoxLayout(m_back);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->setSpacing(16);
    m_arrow = new QLabel(m_back);
    m_arrow->setObjectName(QStringLiteral("lblBackArrow"));
    m_arrow->setFixedSize(12, 19);
    m_arrow->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:none;image:url(%1.svg)}").arg(evaluationImg(QStringLiteral("ID_GoBack"))));
    m_arrow->hide();
    m_title = new QLabel(tr("ID_Class_Evaluate"), m_back);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setFixedHeight(28);
    m_title->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:none;font-size: 20px;color: #333333;}"));
    backRow->addWidget(m_arrow);
    backRow->addWidget(m_title);

    m_share = new QPushButton(this);
    m_share->setObjectName(QStringLiteral("btnShare"));
    m_share->setStyleSheet(pictureButtonStyle(evaluationImg(QStringLiteral("ID_QRCode"))));
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("btnSave"));
    m_save->setStyleSheet(pictureButtonStyle(QStringLiteral(":/behavior/res/imgs/LmStandardClassRoom/ID_Save")));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setStyleSheet(pictureButtonStyle(answerImg(QStringLiteral("ID_Close"))));
    for (QPushButton* b : {m_share, m_save, close}) {
        b->setFixedSize(19, 19);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(27);
    row->addWidget(m_back);
    row->addStretch();
    row->addWidget(m_share);
    row->addSpacing(20);
    row->addWidget(m_save);
    row->addSpacing(20);
    row->addWidget(close);
    row->addSpacing(22);

    connect(m_back, &QPushButton::clicked, this, &LmEvaluationListTitle::sigGoBack);
    connect(m_share, &QPushButton::clicked, this, &LmEvaluationListTitle::sigShare);
    connect(m_save, &QPushButton::clicked, this, &LmEvaluationListTitle::sigSave);
    connect(close, &QPushButton::clicked, this, &LmEvaluationListTitle::sigCloseWgt);
}

void LmEvaluationListTitle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressX = event->pos().x();
        m_pressY = event->pos().y();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmEvaluationListTitle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        m_window->move(m_window->pos() + event->pos() - QPoint(m_pressX, m_pressY));
    QWidget::mouseMoveEvent(event);
}

void LmEvaluationListTitle::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}
