#include "LmQuestionBankWidget.h"

#include "LmCloudWindowForm.h"
#include "LmQuestionBankLog.h"
#include "LmQuestionBankResources.h"
#include "LmBus.h"
#include "LmPictureReader.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const char kStyle[] = "#closeBtn{image:url(:/QuestionBank/res/img/close.svg);border:none;padding:3px;}"
                      "#titleLabel{font-size:18px;font-weight:400;color:#333333;margin-bottom:2px;padding-left:10px;}"
                      "#goBackBtn{font-size:18px;font-weight:400;color:#333333;margin-bottom:2px;border:none;}"
                      "#titleWidget{border-bottom:1px solid #E4E4E4;}"
                      "#backWidget{background:#FFFFFF;border:1px solid #cccccc;}"
                      "#goBack{image:url(:/QuestionBank/res/img/goBack.svg);border:none;padding-top:1px;}";
} // namespace

// ---- spinner

LmQuestionBankLoadingLabel::LmQuestionBankLoadingLabel(QWidget* parent) : QLabel(parent)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle += 40;
        if (m_angle >= 360)
            m_angle = 0;
        update();
    });
}

void LmQuestionBankLoadingLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(width() / 2, height() / 2);
    const qreal side = qMin(width(), height()) / 200.0;
    p.scale(side, side);
    p.save();
    p.rotate(m_angle);
    p.setPen(Qt::NoPen);
    const int step = 360 / m_count;
    const QRectF spoke(m_offset, 0, 15, m_thickness + 1);
    const QColor dark[] = {QColor(182, 182, 182), QColor(188, 188, 188), QColor(194, 194, 194)};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            p.rotate(step);
        p.setBrush(dark[i]);
        p.drawRoundedRect(spoke, 3, 3);
    }
    p.setBrush(QColor("#E4E4E4"));
    for (int i = 0; i < m_count - 3; ++i) {
        p.rotate(step);
        p.drawRoundedRect(spoke, 3, 3);
    }
    p.restore();
}

// ---- window

QString LmQuestionBankWidget::startAddress()
{
    return LmCloudWindowForm::cloudDomain() + QStringLiteral("/whiteboard/#/quesinsert/list/") +
           qApp->property(LmBus::AppProperty::UserId).toString();
}

LmQuestionBankWidget::LmQuestionBankWidget(QWidget* parent) : QWidget(parent)
{
    lmQuestionBankInitResources();
    setObjectName(QStringLiteral("LmQuestionBankWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1102, 451);
    setStyleSheet(QLatin1String(kStyle));
    LmCloudWindowForm form;
    form.setup(this, "LmQuestionBankWidget", QT_TRANSLATE_NOOP("LmQuestionBankWidget", "Question bank"),
               QT_TRANSLATE_NOOP("LmQuestionBankWidget", "Back"), 8, QMargins(1, 1, 1, 8));
    m_title = form.title;
    m_goBack = form.goBack;
    m_titleLabel = form.titleLabel;
    m_goBackBtn = form.goBackBtn;
    m_closeBtn = form.closeBtn;
    m_stack = form.stack;
    m_loading = form.loading;
    m_spinner = form.spinner;
    LmCloudWindowForm::setUpWindow(this);
    m_browser = LmCloudWindowForm::makeBrowser(startAddress(), QStringLiteral("lmJxBridge"), new LmWebCallBack(this));
    connect(m_browser, &QCefWidget::invokeMethodNotify, this, &LmQuestionBankWidget::onInvokeMethodNotify);
    connect(m_browser, &QCefWidget::loadEnd, this, [this] {
        m_spinner->timer()->stop();
        m_stack->setCurrentWidget(m_browser);
    });
    connect(m_goBack, &QPushButton::clicked, this, &LmQuestionBankWidget::on_goBackBtn_clicked);
    connect(m_goBackBtn, &QPushButton::clicked, this, &LmQuestionBankWidget::on_goBackBtn_clicked);
    connect(m_closeBtn, &QPushButton::clicked, this, &LmQuestionBankWidget::on_closeBtn_clicked);
    m_stack->addWidget(m_browser);
    m_stack->setCurrentWidget(m_loading);
    m_spinner->timer()->start();
}

LmQuestionBankWidget::~LmQuestionBankWidget() = default;

bool LmQuestionBankWidget::showsBrowser() const
{
    return m_stack->currentWidget() == m_browser;
}

QVector<QImage> LmQuestionBankWidget::decodeQuestion(const QString& json)
{
    QVector<QImage> pictures;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    if (!doc.isArray())
        return pictures;
    for (const QJsonValue& element : doc.array()) {
        const QJsonObject object = element.toObject();
        QStringList keys = object.keys();
        keys.sort();
        for (const QString& key : keys) {
            const QString text = object.value(key).toString();
            const QString data = text.split(QLatin1Char(',')).last();
            QString why;
            const QImage picture = LmPictureReader::read(QByteArray::fromBase64(data.toLatin1()), &why);
            if (picture.isNull())
                qCWarning(lmQuestionBankLog) << "LmQuestionBankWidget: question picture refused:" << why;
            pictures << picture;
        }
    }
    return pictures;
}

QString LmQuestionBankWidget::browserAddress(const QString& url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    const QString token = qApp->property(LmBus::AppProperty::Token).toString();
    const QUrl cloud(LmCloudWindowForm::cloudDomain());
    if (!token.isEmpty() && scheme == QLatin1String("https") && !cloud.host().isEmpty()
        && address.host().compare(cloud.host(), Qt::CaseInsensitive) == 0)
        return url + QStringLiteral("?key=%1").arg(token);
    return url;
}

void LmQuestionBankWidget::onInvokeMethodNotify(int, int, QString method, QVariantList arguments)
{
    const QString first = arguments.isEmpty() ? QString() : arguments.first().toString();
    if (method == QLatin1String("closeWebview")) {
        closeWebview();
        return;
    }
    if (arguments.isEmpty())
        return;
    if (method == QLatin1String("batchInsertQues"))
        batchInsertQues(first);
    else if (method == QLatin1String("openInWebview"))
        openInWebview(first);
    else if (method == QLatin1String("openInBrower"))
        openInBrower(first);
}

void LmQuestionBankWidget::on_closeBtn_clicked()
{
    closeDialog();
    m_browser->close();
    close();
}

void LmQuestionBankWidget::on_goBackBtn_clicked()
{
    m_goBack->hide();
    m_goBackBtn->hide();
    m_titleLabel->show();
    m_browser->goBack();
}

void LmQuestionBankWidget::openInWebview(QString strUrl)
{
    m_goBack->show();
    m_goBackBtn->show();
    m_titleLabel->hide();
    m_browser->navigateToUrl(strUrl);
}

void LmQuestionBankWidget::openInBrower(QString strUrl)
{
    const QString address = browserAddress(strUrl);
    if (address.isEmpty()) {
        qCWarning(lmQuestionBankLog) << "LmQuestionBankWidget: not opened:" << strUrl;
        return;
    }
    LmDialogHelper::openUrl(QUrl(address));
}

void LmQuestionBankWidget::batchInsertQues(QString strJson)
{
    const QVector<QImage> pictures = decodeQuestion(strJson);
    if (pictures.size() != 3)
        return;
    for (const QImage& picture : pictures) {
        if (picture.width() <= 0) {
            qCWarning(lmQuestionBankLog) << "LmQuestionBankWidget: a picture of the question does not decode";
            return;
        }
    }
    closeDialog();
    emit sigCreateQuestion(pictures);
}

void LmQuestionBankWidget::closeWebview()
{
    m_browser->close();
    close();
}

void LmQuestionBankWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect r = geometry();
    r.moveCenter(screen->geometry().center());
    setGeometry(r);
}

void LmQuestionBankWidget::showEvent(QShowEvent* event)
{
    setFixedSize(1040, 760);
    QWidget::showEvent(event);
}
