#include "updatedialog.h"

#include "updatemain.h"
#include "updateprompt.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

QSpacerItem* hSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QSpacerItem* vSpacer()
{
    return new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

QHBoxLayout* centredRow(const char* name, QWidget* w, QWidget* w2 = nullptr)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->addItem(hSpacer());
    row->addWidget(w);
    if (w2)
        row->addWidget(w2);
    row->addItem(hSpacer());
    return row;
}

const char kStyle[] =
    "#stackedWidget { border-image: url(:/resource/update_back.png); }\n"
    "QPushButton { color: rgb(255, 255, 255); font: 14px \"\u5fae\u8f6f\u96c5\u9ed1\";"
    " border: 1px solid #F2FBFF; border-radius: 4px; background-color: transparent;"
    " width: 75px; height: 23px; }\n"
    "QPushButton:hover, QPushButton:pressed { width: 75px; height: 23px; color: rgb(255, 255, 255);"
    " font: 14px \"\u5fae\u8f6f\u96c5\u9ed1\"; border-radius: 4px; background-color: #2C7DFB; }\n"
    "QLabel { color: rgb(255, 255, 255); font: 14px \"\u5fae\u8f6f\u96c5\u9ed1\"; }\n"
    "QProgressBar { border: 2px solid white; border-radius: 5px; color: rgb(255, 255, 255); }\n"
    "QProgressBar::chunk { background-color: #2b7efa; width: 20px; }\n";

const char kTextEditStyle[] =
    "color: rgb(255, 255, 255); font: 14px \"\u5fae\u8f6f\u96c5\u9ed1\";"
    " background-color: rgb(24, 48, 89); border: 1px solid #ffffff; border-radius: 4px;";

} // namespace

UpdateDialog::UpdateDialog(QWidget* parent)
    : QDialog(parent)
{
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

UpdateDialog::~UpdateDialog() = default;

void UpdateDialog::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("UpdateDialog"));
    resize(589, 445);
    setMinimumSize(589, 445);
    setWindowTitle(QString::fromUtf8("\u5347\u7ea7\u5ba2\u6237\u7aef"));
    setStyleSheet(QString::fromUtf8(kStyle));

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    ui.stackedWidget = new QStackedWidget(this);
    ui.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    verticalLayout->addWidget(ui.stackedWidget);

    // Information page.
    ui.pageInfo = new QWidget;
    ui.pageInfo->setObjectName(QStringLiteral("pageInfo"));
    auto* v3 = new QVBoxLayout(ui.pageInfo);
    v3->setObjectName(QStringLiteral("verticalLayout_3"));
    v3->setSpacing(10);
    v3->setContentsMargins(0, 140, 0, 0);
    ui.labelTip = new QLabel(QString::fromUtf8("\u8bf7\u5347\u7ea7\u81f3\u6700\u65b0\u7248\u672c"), ui.pageInfo);
    ui.labelTip->setObjectName(QStringLiteral("labelTip"));
    ui.label_versions = new QLabel(QStringLiteral("V5.4.1"), ui.pageInfo);
    ui.label_versions->setObjectName(QStringLiteral("label_versions"));
    v3->addLayout(centredRow("horizontalLayout_8", ui.labelTip, ui.label_versions));
    ui.textEdit = new QTextEdit(ui.pageInfo);
    ui.textEdit->setObjectName(QStringLiteral("textEdit"));
    ui.textEdit->setFixedSize(300, 90);
    ui.textEdit->setReadOnly(true);
    ui.textEdit->setStyleSheet(QString::fromUtf8(kTextEditStyle));
    v3->addLayout(centredRow("horizontalLayout_6", ui.textEdit));
    ui.btnIgnore = new QPushButton(QString::fromUtf8("\u5ffd\u7565"), ui.pageInfo);
    ui.btnIgnore->setObjectName(QStringLiteral("btnIgnore"));
    ui.btnIgnore->setCursor(Qt::PointingHandCursor);
    ui.btnUpdate = new QPushButton(QString::fromUtf8("\u5347\u7ea7"), ui.pageInfo);
    ui.btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    ui.btnUpdate->setCursor(Qt::PointingHandCursor);
    QHBoxLayout* h7 = centredRow("horizontalLayout_7", ui.btnIgnore, ui.btnUpdate);
    h7->setSpacing(40);
    v3->addLayout(h7);
    v3->addItem(vSpacer());
    ui.stackedWidget->addWidget(ui.pageInfo);

    // Download page.
    ui.pageDown = new QWidget;
    ui.pageDown->setObjectName(QStringLiteral("pageDown"));
    auto* v2 = new QVBoxLayout(ui.pageDown);
    v2->setObjectName(QStringLiteral("verticalLayout_2"));
    v2->setSpacing(12);
    v2->setContentsMargins(0, 136, 0, 20);
    ui.progressBar = new QProgressBar(ui.pageDown);
    ui.progressBar->setObjectName(QStringLiteral("progressBar"));
    ui.progressBar->setFixedSize(332, 15);
    ui.progressBar->setValue(24);
    ui.progressBar->setAlignment(Qt::AlignCenter);
    ui.progressBar->setTextVisible(true);
    ui.progressBar->setOrientation(Qt::Horizontal);
    ui.progressBar->setInvertedAppearance(false);
    ui.progressBar->setFormat(QStringLiteral("%p%"));
    v2->addLayout(centredRow("horizontalLayout_2", ui.progressBar));
    v2->addItem(vSpacer());
    ui.labelTip_1 = new QLabel(QString::fromUtf8("\u4e0b\u8f7d\u5b8c\u6210\uff0c\u8bf7\u91cd\u542f"), ui.pageDown);
    ui.labelTip_1->setObjectName(QStringLiteral("labelTip_1"));
    v2->addLayout(centredRow("horizontalLayout_3", ui.labelTip_1));
    v2->addItem(vSpacer());
    ui.btnReboot = new QPushButton(QString::fromUtf8("\u91cd\u542f"), ui.pageDown);
    ui.btnReboot->setObjectName(QStringLiteral("btnReboot"));
    ui.btnReboot->setCursor(Qt::PointingHandCursor);
    QHBoxLayout* h4 = centredRow("horizontalLayout_4", ui.btnReboot);
    h4->setSpacing(0);
    v2->addLayout(h4);
    ui.stackedWidget->addWidget(ui.pageDown);

    ui.stackedWidget->setCurrentIndex(1);
    QMetaObject::connectSlotsByName(this);
}

void UpdateDialog::setUpdateInfo(const QVariantMap& info)
{
    if (!m_updateMain) {
        m_updateMain = new UpdateMain(this);
        connect(m_updateMain, &UpdateMain::downloadPercent, this, &UpdateDialog::onDealPercent);
        connect(m_updateMain, &UpdateMain::downloadFinished, this, &UpdateDialog::onDownloadFinished);
        m_updateMain->setTellsFailures(false); // told here, with the reason
    }
    m_updateMain->setAppDir(info.contains(QStringLiteral("appDir"))
                                ? info.value(QStringLiteral("appDir")).toString()
                                : QCoreApplication::applicationDirPath());
    m_updateMain->isNeedUpdate();
    ui.btnIgnore->setVisible(!m_updateMain->isForceUpdate());
    ui.stackedWidget->setCurrentWidget(ui.pageInfo);
    ui.label_versions->setText(info.value(QStringLiteral("ver")).toString());
    ui.textEdit->setPlainText(info.value(QStringLiteral("content")).toString());
}

void UpdateDialog::onDealPercent(qint64 cur, qint64 total)
{
    const int max = int(qBound<qint64>(0, total, INT_MAX));
    ui.progressBar->setRange(0, max);
    ui.progressBar->setValue(int(qBound<qint64>(0, cur, max)));
    const qint64 percent = total > 0 ? cur * 100 / total : 0;
    ui.progressBar->setFormat(QString::number(percent) + QLatin1Char('%'));
}

void UpdateDialog::onDownloadFinished(bool isSuccessed, const QString& reason)
{
    ui.progressBar->hide();
    if (isSuccessed) {
        ui.btnReboot->show();
        ui.labelTip_1->setText(tr("The download is complete"));
        return;
    }
    ui.stackedWidget->setCurrentWidget(ui.pageInfo);
    LmUpdatePrompt::instance()->showMessage(
        LmUpdatePrompt::Critical, tr("error"),
        reason.isEmpty() ? UpdateMain::failureText(QString()) : reason, tr("OK"));
}

void UpdateDialog::on_btnReboot_clicked()
{
    if (m_updateMain)
        m_updateMain->startInstall();
    accept();
}

void UpdateDialog::on_btnIgnore_clicked()
{
    if (m_updateMain)
        m_updateMain->ignoreVersion();
    reject();
}

void UpdateDialog::on_btnUpdate_clicked()
{
    if (!m_updateMain)
        return;
    if (m_updateMain->isDownloaded()) {
        m_updateMain->startInstall();
        accept();
        return;
    }
    ui.stackedWidget->setCurrentWidget(ui.pageDown);
    ui.labelTip_1->setText(tr("Download, please be patient..."));
    ui.btnReboot->hide();
    ui.progressBar->show();
    ui.progressBar->setValue(0);
    m_updateMain->startDown();
}
