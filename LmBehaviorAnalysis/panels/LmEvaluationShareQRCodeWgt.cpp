#include "LmEvaluationShareQRCodeWgt.h"

#include "LmBehaviorStyle.h"
#include "WaitingSpinnerWidget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace LmBehaviorStyle;

LmEvaluationShareQRCodeWgt::LmEvaluationShareQRCodeWgt(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("MainWidget"));
    m_main->setAttribute(Qt::WA_StyledBackground);
    m_main->setStyleSheet(QStringLiteral("QWidget#MainWidget{border:none;background:rgba(0,0,0,0.3);}"));
    outer->addWidget(m_main);

    m_qr = new QLabel(m_main);
    m_qr->setObjectName(QStringLiteral("lblQRCode"));
    m_qr->setFixedSize(366, 366);
    m_qr->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0)}"));
    m_qr->hide();

    m_retry = new QPushButton(m_main);
    m_retry->setObjectName(QStringLiteral("btnRetry"));
    m_retry->setFixedSize(366, 366);
    m_retry->setFocusPolicy(Qt::NoFocus);
    m_retry->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(%1.svg)}").arg(evaluationImg(QStringLiteral("ID_QRCode_Error"))));
    auto* retryColumn = new QVBoxLayout(m_retry);
    retryColumn->setContentsMargins(0, 0, 0, 0);
    retryColumn->setSpacing(0);
    retryColumn->addStretch();
    auto* retryText = new QLabel(tr("ID_Clicked_Again"), m_retry);
    retryText->setFixedSize(366, 30);
    retryText->setAlignment(Qt::AlignCenter);
    retryText->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:20px;color:#FFFFFF;font-weight:600px;}"));
    retryColumn->addWidget(retryText);
    retryColumn->addSpacing(30);
    m_retry->hide();

    m_loading = new QWidget(m_main);
    m_loading->setObjectName(QStringLiteral("loadingPanel"));
    m_loading->setFixedSize(366, 366);
    m_loading->setAttribute(Qt::WA_StyledBackground);
    m_loading->setStyleSheet(QStringLiteral("QWidget{background:#FFFFFF}"));
    auto* loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->setSpacing(0);
    loadingColumn->addStretch();
    auto* spinnerRow = new QHBoxLayout;
    spinnerRow->addStretch();
    m_spinner = new WaitingSpinnerWidget(m_loading, false, true);
    m_spinner->setFixedSize(100, 100);
    spinnerRow->addWidget(m_spinner);
    spinnerRow->addStretch();
    loadingColumn->addLayout(spinnerRow);
    loadingColumn->addSpacing(20);
    auto* textRow = new QHBoxLayout;
    textRow->addStretch();
    auto* loadingText = new QLabel(QStringLiteral("%1...").arg(tr("ID_Loading")), m_loading);
    loadingText->setFixedSize(366, 30);
    loadingText->setAlignment(Qt::AlignCenter);
    loadingText->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:20px;color:#333333;font-weight:500px;}"));
    textRow->addWidget(loadingText);
    textRow->addStretch();
    loadingColumn->addLayout(textRow);
    loadingColumn->addStretch();

    auto* close = new QPushButton(m_main);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setFixedSize(50, 50);
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(%1.svg)}").arg(evaluationImg(QStringLiteral("ID_QRCode_Close"))));

    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(153);
    auto* middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(m_loading);
    middle->addWidget(m_qr);
    middle->addWidget(m_retry);
    middle->addStretch();
    column->addLayout(middle);
    column->addSpacing(23);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    closeRow->addStretch();
    column->addLayout(closeRow);
    column->addSpacing(80);

    connect(m_retry, &QPushButton::clicked, this, [this] { emit sigRefresh(m_retryType); });
    connect(close, &QPushButton::clicked, this, [this] {
        m_spinner->stop();
        hide();
    });
}

void LmEvaluationShareQRCodeWgt::showLoading()
{
    m_qr->hide();
    m_retry->hide();
    m_loading->show();
    m_spinner->start();
}

void LmEvaluationShareQRCodeWgt::showError(int iType)
{
    m_spinner->stop();
    m_loading->hide();
    m_retryType = iType;
    m_qr->hide();
    m_retry->show();
}

void LmEvaluationShareQRCodeWgt::showQRCode(const QString& path)
{
    m_spinner->stop();
    m_loading->hide();
    m_retry->hide();
    m_qrPath = path;
    m_qr->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image:url(%1)}").arg(path));
    m_qr->show();
}
