#include "LmSaveRecordWgt.h"

#include "LmBehaviorStyle.h"

#include <QtWidgets/QGraphicsDropShadowEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

LmSaveRecordWgt::LmSaveRecordWgt(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(436, 296);
    LmBehaviorStyle::dragByBody(this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(0);
    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("MainWidget"));
    m_main->setStyleSheet(QStringLiteral("QWidget#MainWidget{background:#FFFFFF;border-radius:6px;border:none;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_main);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(12);
    m_main->setGraphicsEffect(shadow);
    outer->addWidget(m_main);

    auto* column = new QVBoxLayout(m_main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(21);
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 22, 0);
    closeRow->addStretch();
    auto* close = new QPushButton(m_main);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setFixedSize(19, 19);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton{background:#FFFFFF;border:none;image:url(%1.svg)}")
                             .arg(LmBehaviorStyle::answerImg(QStringLiteral("ID_Close"))));
    closeRow->addWidget(close);
    column->addLayout(closeRow);
    column->addStretch();

    auto* tipRow = new QHBoxLayout;
    tipRow->addStretch();
    m_tip = new QLabel(QStringLiteral("%1?").arg(tr("ID_Bool_Save")), m_main);
    m_tip->setObjectName(QStringLiteral("lblTip"));
    m_tip->setFixedSize(126, 25);
    m_tip->setAlignment(Qt::AlignCenter);
    m_tip->setStyleSheet(QStringLiteral("QLabel{font-size:18px;color:#333333;background:#FFFFFF;border:none;}"));
    tipRow->addWidget(m_tip);
    tipRow->addStretch();
    column->addLayout(tipRow);
    column->addStretch();

    const QString buttonStyle = QStringLiteral(
        "QPushButton{background:transparent;border:1px solid #DE6F6F;border-radius:6px;font-size:16px;color:#DE6F6F;}"
        "QPushButton:pressed{background:#DE6F6F;color:#FFFFFF;}");
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_cancel = new QPushButton(tr("ID_Cancle"), m_main);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_save = new QPushButton(tr("ID_Save"), m_main);
    m_save->setObjectName(QStringLiteral("btnSave"));
    for (QPushButton* b : {m_cancel, m_save}) {
        b->setFixedSize(120, 40);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(buttonStyle);
    }
    buttonRow->addWidget(m_cancel);
    buttonRow->addSpacing(10);
    buttonRow->addWidget(m_save);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    column->addSpacing(39);

    connect(m_save, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(false); });
    connect(close, &QPushButton::clicked, this, [this] {
        closeDialog();
        this->close();
    });
}

void LmSaveRecordWgt::answer(bool save)
{
    closeDialog();
    close();
    // The prompt is gone (deleted later); the answer still reaches its owner.
    emit sigSaveRecord(save);
}

void LmSaveRecordWgt::setTipText(const QString& text)
{
    m_tip->setText(text);
    // A longer question widens the label, within the panel.
    m_tip->setFixedWidth(qBound(126, m_tip->fontMetrics().horizontalAdvance(text) + 8, 380));
}
void LmSaveRecordWgt::setSaveText(const QString& text) { m_save->setText(text); }
void LmSaveRecordWgt::setCancelText(const QString& text) { m_cancel->setText(text); }

void LmSaveRecordWgt::showWgt()
{
    show();
    showDialog();
}



