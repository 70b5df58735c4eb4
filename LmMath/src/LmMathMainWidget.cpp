#include "LmMathMainWidget.h"

#include "EquantoEditWidget.h"
#include "LmHistoryWidget.h"
#include "LmMainController.h"
#include "LmMathEditWidget.h"
#include "LmMathFileDataManager.h"
#include "LmMathMLEditManager.h"

#include <QCloseEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kHistoryDelayMs = 50;
constexpr int kUsageHistory = 114010;

QString withoutSpaces(QString text)
{
    return text.remove(QStringLiteral("&nbsp;"));
}

bool isPrepare()
{
    return LmMainController::getInstance()->getScenarioType() == LmScenarioPrepare;
}
} // namespace

LmMathMainWidget::LmMathMainWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(971, 586);

    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("LmMathMainWidget"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->setStyleSheet(
        QStringLiteral("QWidget#LmMathMainWidget{border:none;border-radius:10px;background:#FFFFFF;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_background);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(20);
    m_background->setGraphicsEffect(shadow);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(0);
    outer->addWidget(m_background);

    auto* cardBox = new QHBoxLayout(m_background);
    cardBox->setContentsMargins(0, 0, 0, 0);
    cardBox->setSpacing(0);
    m_editArea = new LmMathEditWidget(m_background);
    m_editArea->setFixedWidth(541);
    m_editArea->initWidget();
    connect(m_editArea, &LmMathEditWidget::sigRecordBtnClicked, this, &LmMathMainWidget::toggleHistory);
    cardBox->addWidget(m_editArea);

    m_rightPanel = new QWidget(m_background);
    cardBox->addWidget(m_rightPanel);
    auto* right = new QVBoxLayout(m_rightPanel);
    right->setContentsMargins(0, 15, 0, 16);
    right->setSpacing(0);
    right->addWidget(buildTopRow());
    right->addSpacing(14);
    m_basePanel = new QWidget(m_rightPanel);
    m_advancePanel = new QWidget(m_rightPanel);
    m_advancePanel->hide();
    right->addWidget(m_basePanel, 1);
    right->addWidget(m_advancePanel, 1);

    auto* separator = new QLabel(m_rightPanel);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("QLabel{border:1px solid #EAEAEA;}"));
    auto* separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->addWidget(separator);
    right->addLayout(separatorRow);
    right->addSpacing(16);

    m_insertBtn = new QPushButton(tr("insert"), m_rightPanel);
    m_insertBtn->setObjectName(QStringLiteral("insertMath"));
    m_insertBtn->setFocusPolicy(Qt::NoFocus);
    m_insertBtn->setFixedSize(132, 44);
    m_insertBtn->setEnabled(false);
    m_insertBtn->setStyleSheet(QStringLiteral(
        "QPushButton#insertMath{background:#FFFFFF;font-size:16px;color:#DE6F6F;border:1px solid #DE6F6F;"
        "border-radius:5px;}"
        "QPushButton#insertMath:pressed{background:#DE6F6F;color:#FFFFFF;}"
        "QPushButton#insertMath:disabled{background:#FFFFFF;color:#999999;border:1px solid #999999;}"));
    auto* insertRow = new QHBoxLayout;
    insertRow->setContentsMargins(0, 0, 16, 0);
    insertRow->addStretch();
    insertRow->addWidget(m_insertBtn);
    right->addLayout(insertRow);

    connect(LmMathMLEditManager::instance(), &LmMathMLEditManager::editChanged, this,
            &LmMathMainWidget::onEditChanged);
    connect(m_insertBtn, &QPushButton::clicked, this, &LmMathMainWidget::insert);
    connect(m_closeBtn, &QPushButton::clicked, this, &LmMathMainWidget::closeWindow);

    LmMathFileDataManager::instance()->openDatabase();
}

LmMathMainWidget::~LmMathMainWidget() = default;

LmHistoryWidget* LmMathMainWidget::historyPopup() const
{
    return m_history;
}

QWidget* LmMathMainWidget::buildTopRow()
{
    auto* row = new QWidget(m_rightPanel);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(19, 0, 23, 0);
    box->setSpacing(0);
    const QString radioStyle =
        QStringLiteral("QPushButton{background:#FFFFFF;border:none;image:url(%1.svg)}"
                       "QPushButton:checked{image:url(%2.svg)}")
            .arg(QStringLiteral(":/math/res/imgs/ID_Mode_NoSelect"), QStringLiteral(":/math/res/imgs/ID_Mode_Select"));
    const auto radio = [&](QLabel*& label, const QString& text) {
        auto* button = new QPushButton(row);
        button->setFixedSize(16, 16);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(radioStyle);
        label = new QLabel(text, row);
        label->setFixedHeight(20);
        label->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#333333;}"));
        label->installEventFilter(this);
        box->addWidget(button);
        box->addWidget(label);
        return button;
    };
    m_baseRadio = radio(m_baseLabel, tr("BaseMode"));
    box->addSpacing(14);
    m_advanceRadio = radio(m_advanceLabel, tr("AdvanceMode"));
    box->addStretch();
    m_closeBtn = new QPushButton(row);
    m_closeBtn->setFixedSize(16, 16);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    m_closeBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:transparent;border:none;image:url(:/math/res/imgs/ID_Close.svg)}"));
    box->addWidget(m_closeBtn);
    m_baseRadio->setChecked(true);
    connect(m_baseRadio, &QPushButton::clicked, this, [this] { setBaseMode(true); });
    connect(m_advanceRadio, &QPushButton::clicked, this, [this] { setBaseMode(false); });
    return row;
}

bool LmMathMainWidget::isBaseMode() const
{
    return m_baseRadio->isChecked();
}

void LmMathMainWidget::setBaseMode(bool base)
{
    m_baseRadio->setChecked(base);
    m_advanceRadio->setChecked(!base);
    m_basePanel->setVisible(base);
    m_advancePanel->setVisible(!base);
}

EquantoEditWidget* LmMathMainWidget::editor() const
{
    return qobject_cast<EquantoEditWidget*>(LmMathMLEditManager::instance()->editWidget());
}

void LmMathMainWidget::setMathMl(const QString& mathMl)
{
    if (EquantoEditWidget* e = editor())
        e->setMathMl(mathMl);
}

void LmMathMainWidget::setMathColor(const QColor& color)
{
    if (EquantoEditWidget* e = editor())
        e->setFontColor(color);
    m_editArea->setCheckedColor(color);
}

void LmMathMainWidget::showMathWidget()
{
    show();
    m_editArea->enableVerticalScrollBar();
    showDialog();
}

void LmMathMainWidget::slotBuriedPoint(int prepareId, int classId)
{
    const int code = isPrepare() ? prepareId : classId;
    if (code != 0)
        LmMainController::getInstance()->uploadNormalLog(code, QJsonObject());
}

void LmMathMainWidget::onEditChanged()
{
    EquantoEditWidget* e = editor();
    if (m_closing || !e)
        return;
    const QString plain = e->getPlanText();
    LmMathFileDataManager* data = LmMathFileDataManager::instance();
    if (withoutSpaces(plain).isEmpty()) {
        m_insertBtn->setEnabled(false);
        if (m_history && m_history->isVisible())
            m_history->setAllRecords(data->getAllRecords());
        return;
    }
    m_insertBtn->setEnabled(true);
    const LmMathFileDataManager::Records found = data->findRecords(plain);
    if (found.isEmpty()) {
        if (m_history)
            m_history->setFoundRecords(found);
        return;
    }
    if (m_history) {
        placeHistory();
        m_history->show();
        m_history->setFoundRecords(found);
        return;
    }
    QTimer::singleShot(kHistoryDelayMs, this, [this, found] {
        if (m_closing)
            return;
        LmHistoryWidget* popup = ensureHistory();
        placeHistory();
        popup->show();
        popup->setFoundRecords(found);
    });
}

LmHistoryWidget* LmMathMainWidget::ensureHistory()
{
    if (!m_history)
        m_history = new LmHistoryWidget(this);
    return m_history;
}

void LmMathMainWidget::placeHistory()
{
    if (!m_history)
        return;
    const QPoint corner = m_background->mapToGlobal(QPoint(0, 0));
    m_history->move(corner - QPoint(m_history->width(), 10));
}

void LmMathMainWidget::toggleHistory()
{
    if (m_closing)
        return;
    if (m_history && m_history->isVisible()) {
        m_history->hide();
    } else {
        ensureHistory();
        placeHistory();
        m_history->show();
    }
    LmMathFileDataManager* data = LmMathFileDataManager::instance();
    EquantoEditWidget* e = editor();
    if (!e || e->isEmpty())
        m_history->setAllRecords(data->getAllRecords());
    else
        m_history->setFoundRecords(data->findRecords(e->getPlanText()));
    if (isPrepare())
        LmMainController::getInstance()->uploadNormalLog(kUsageHistory, QJsonObject());
}

void LmMathMainWidget::releaseEditor()
{
    if (EquantoEditWidget* e = editor())
        e->clear();
    LmMathMLEditManager::instance()->releaseEditWidget();
}

void LmMathMainWidget::insert()
{
    if (m_closing)
        return;
    m_closing = true;
    closeDialog();
    QString mathMl, plain;
    QColor color;
    if (EquantoEditWidget* e = editor()) {
        mathMl = e->getMathMl();
        plain = e->getPlanText();
        color = e->getFontColor();
    }
    emit sigInsertMathBtnClicked(mathMl, plain, color);
    releaseEditor();
    close();
}

void LmMathMainWidget::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    closeDialog();
    releaseEditor();
    close();
}

bool LmMathMainWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_baseLabel)
            setBaseMode(true);
        else if (watched == m_advanceLabel)
            setBaseMode(false);
    }
    return QWidget::eventFilter(watched, event);
}

void LmMathMainWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmMathMainWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        move(event->globalPos() - m_pressPos);
        if (m_history && m_history->isVisible())
            placeHistory();
    }
    QWidget::mouseMoveEvent(event);
}

void LmMathMainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void LmMathMainWidget::closeEvent(QCloseEvent* event)
{
    // A window closed from outside still gives its editor back and lifts
    // the dimming.
    if (!m_closing) {
        m_closing = true;
        closeDialog();
        releaseEditor();
    }
    LmMathFileDataManager::instance()->closeDatabase();
    QWidget::closeEvent(event);
}
