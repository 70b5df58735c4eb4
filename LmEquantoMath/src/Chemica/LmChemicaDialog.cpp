#include "LmChemicaDialog.h"

#include "EquantoEditWidget.h"
#include "EquantoRenderer.h"
#include "LmChemicaButton.h"
#include "LmChemicaFormulas.h"
#include "LmEquantoLog.h"
#include "LmEquantoModel.h"
#include "LmFlowLayout.h"
#include "LmMainController.h"
#include "TwFramelessHelper.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
constexpr char kButtonFile[] = ":/images/Chemica/chemical.json";
constexpr char kCloseIcon[] = ":/images/Chemica/icon_close.svg";
constexpr int kDialogHeight = 466;
constexpr int kRowHeight = 60;
const char* const kColors[] = {"#000000", "#B63D3D", "#1C4AAA", "#FFFFFF"};

QString withoutSpaces(QString text)
{
    return text.remove(QStringLiteral("&nbsp;"));
}

// The equations' rows: a picture missing on disk is drawn when its row is
// first painted, not all of them before the dialog shows.
class LmChemicaItemDelegate : public LmEquantoItemDelegate
{
public:
    LmChemicaItemDelegate(LmChemicaDialog* dialog) : LmEquantoItemDelegate(dialog), m_dialog(dialog) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.isValid())
            m_dialog->ensurePicture(index.data(Qt::DisplayRole).toString(), index.data(Qt::DecorationRole).toString());
        LmEquantoItemDelegate::paint(painter, option, index);
    }

private:
    LmChemicaDialog* m_dialog;
};
} // namespace

LmChemicaDialog::LmChemicaDialog(QWidget* parent) : LmDialog(parent)
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* frameless = new TwFramelessHelper(this);
    frameless->setWidgetMovable(true);
    frameless->setWidgetResizable(false);
    frameless->activateOn(this);

    m_editor->setPlaceholderText(tr("Please enter the chemical equation"));
    QFont font = QApplication::font();
    font.setPixelSize(26);
    m_editor->setPlaceholderPaintInfo(font, Qt::white);
    m_editor->setBackColor(Qt::transparent);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto* shadow = new QGraphicsDropShadowEffect(m_main);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#444444")));
    shadow->setBlurRadius(12);
    m_main->setGraphicsEffect(shadow);

    m_model = new LmEquantoFilterModel(this);
    m_list->setModel(m_model);
    auto* delegate = new LmChemicaItemDelegate(this);
    delegate->setHoverColor(QColor(QStringLiteral("#D6F3D6")));
    delegate->setItemSize(QSize(m_list->width(), kRowHeight));
    m_list->setItemDelegate(delegate);
    connect(delegate, &LmEquantoItemDelegate::insertMathMl, this, &LmChemicaDialog::chooseFormula);
    connect(m_editor, &EquantoEditWidget::editChanged, this, &LmChemicaDialog::onTextChanged);

    m_main->raise();
    m_record->hide();
    setFixedWidth(kNarrowWidth);

    m_colors = new QButtonGroup(this);
    m_colors->setExclusive(true);
    m_renderer = new EquantoRenderer(this);
    m_renderer->setMargins(0, 0, -2, -2);

    m_folder = pictureFolder();
    if (!QDir(m_folder).exists() && !QDir().mkpath(m_folder))
        qCWarning(lmEquantoLog) << "picture folder not made:" << m_folder;

    loadButtons();
    loadFormulas();
}

LmChemicaDialog::~LmChemicaDialog() = default;

QString LmChemicaDialog::pictureFolder()
{
    return LmMainController::dataDir() + QStringLiteral("/data/chemica/");
}

void LmChemicaDialog::buildForm()
{
    setObjectName(QStringLiteral("LmChemicaDialog"));
    setWindowTitle(tr("Dialog"));
    resize(kWideWidth, kDialogHeight);
    setFixedHeight(kDialogHeight);

    m_main = new QWidget(this);
    m_main->setObjectName(QStringLiteral("mainWidget"));
    m_main->setGeometry(0, 1, 814, 464);
    m_main->setFixedSize(814, 464);
    m_main->setAttribute(Qt::WA_StyledBackground);
    m_main->setStyleSheet(QStringLiteral(
        "QWidget#mainWidget{margin:4px;background:#FFFFFF;border-radius:12px;}"
        "QScrollBar:horizontal{height:10px;background:transparent;}"
        "QScrollBar::handle:horizontal{background:#CCCCCC;border-radius:5px;min-width:20px;}"
        "QScrollBar::handle:horizontal:hover,QScrollBar::handle:horizontal:pressed{background:#D3D3D3;}"
        "QScrollBar::add-line:horizontal,QScrollBar::sub-line:horizontal{width:0px;}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:transparent;}"));
    auto* mainLayout = new QVBoxLayout(m_main);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->setSpacing(0);

    auto* top = new QWidget(m_main);
    top->setObjectName(QStringLiteral("topWidget"));
    top->setFixedHeight(216);
    top->setAttribute(Qt::WA_StyledBackground);
    top->setStyleSheet(QStringLiteral(
        "QWidget#topWidget{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #208A90,stop:1 #49B8BD);"
        "border-top-left-radius:10px;border-top-right-radius:10px;}"));
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    topLayout->addSpacing(14);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->addSpacing(19);
    auto* title = new QLabel(tr("化学方程式"), top);
    title->setObjectName(QStringLiteral("label"));
    title->setMaximumSize(100, 28);
    title->setStyleSheet(QStringLiteral("color:#FFFFFF;font-size:17px;background:transparent;"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    m_close = new QPushButton(top);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFixedSize(16, 16);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(%1);}").arg(QLatin1String(kCloseIcon)));
    titleRow->addWidget(m_close);
    titleRow->addSpacing(19);
    topLayout->addLayout(titleRow);
    m_editor = new EquantoEditWidget(top);
    m_editor->setObjectName(QStringLiteral("editWidget"));
    m_editor->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
    topLayout->addWidget(m_editor, 4);
    topLayout->addSpacing(4);
    auto* colorRow = new QWidget(top);
    colorRow->setObjectName(QStringLiteral("widget"));
    colorRow->setMinimumHeight(22);
    auto* colorRowLayout = new QHBoxLayout(colorRow);
    colorRowLayout->setContentsMargins(0, 0, 6, 0);
    colorRowLayout->addStretch();
    m_colorLayout = new QHBoxLayout;
    m_colorLayout->setObjectName(QStringLiteral("colorLayout"));
    m_colorLayout->setSpacing(10);
    colorRowLayout->addLayout(m_colorLayout);
    topLayout->addWidget(colorRow);
    topLayout->addSpacing(12);
    mainLayout->addWidget(top);

    m_buttonsWidget = new QWidget(m_main);
    m_buttonsWidget->setObjectName(QStringLiteral("buttonsWidget"));
    m_buttonsWidget->setFixedHeight(190);
    mainLayout->addWidget(m_buttonsWidget);

    auto* insertRow = new QVBoxLayout;
    insertRow->addStretch();
    auto* insertLine = new QHBoxLayout;
    insertLine->addStretch();
    m_insert = new QPushButton(tr("插入方程式"), m_main);
    m_insert->setObjectName(QStringLiteral("insertButton"));
    m_insert->setFixedSize(132, 44);
    m_insert->setEnabled(false);
    m_insert->setCursor(Qt::PointingHandCursor);
    m_insert->setStyleSheet(QStringLiteral(
        "QPushButton{background:#DE6F6F;color:#FFFFFF;font-size:16px;border-radius:5px;border:none;}"
        "QPushButton:disabled{background:transparent;border:1px solid #999999;color:#999999;}"
        "QPushButton:hover,QPushButton:pressed{background:#BA5757;}"));
    insertLine->addWidget(m_insert);
    insertLine->addStretch();
    insertRow->addLayout(insertLine);
    insertRow->addStretch();
    insertRow->addSpacing(15);
    mainLayout->addLayout(insertRow);

    m_record = new QWidget(this);
    m_record->setObjectName(QStringLiteral("recordWidget"));
    m_record->setGeometry(812, 50, 420, 360);
    m_record->setFixedSize(420, 360);
    auto* recordLayout = new QVBoxLayout(m_record);
    recordLayout->setContentsMargins(0, 0, 0, 0);
    recordLayout->setSpacing(0);
    m_list = new QListView(m_record);
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral(
        "QListView{border:none;}"
        "QScrollBar:vertical{width:10px;background:#FFFFFF;}"
        "QScrollBar::handle:vertical{background:#CCCCCC;border-radius:5px;min-height:20px;}"
        "QScrollBar::handle:vertical:hover,QScrollBar::handle:vertical:pressed{background:#D3D3D3;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"));
    m_list->resize(420, 360);
    recordLayout->addWidget(m_list);

    connect(m_insert, &QPushButton::clicked, this, &LmChemicaDialog::on_insertButton_clicked);
    connect(m_close, &QPushButton::clicked, this, &LmChemicaDialog::on_closeButton_clicked);
}

void LmChemicaDialog::loadButtons()
{
    m_flow = new LmFlowLayout(m_buttonsWidget, 14, 12, 0);
    QFile file{QLatin1String(kButtonFile)};
    QJsonArray rows;
    if (file.open(QIODevice::ReadOnly))
        rows = QJsonDocument::fromJson(file.readAll()).array();
    else
        qCWarning(lmEquantoLog) << "chemistry buttons not read:" << kButtonFile;
    for (const QJsonValue& value : qAsConst(rows)) {
        auto* button = new LmChemicaButton(m_buttonsWidget);
        button->setFixedSize(118, 87);
        button->setCursor(Qt::PointingHandCursor);
        button->setButtonData(value.toObject());
        m_flow->addWidget(button);
        connect(button, &LmChemicaButton::insertMathMl, m_editor, &EquantoEditWidget::insertMathMl);
        connect(button, &LmChemicaButton::sendKey, m_editor, &EquantoEditWidget::sendKey);
    }
    for (const char* name : kColors) {
        auto* button = new LmChemicaColorButton(this);
        button->setColor(QColor(QLatin1String(name)));
        button->setFixedSize(22, 22);
        connect(button, &QPushButton::clicked, this, [this, button] {
            m_editor->setFontColor(button->color());
            m_colorChosen = true;
        });
        m_colors->addButton(button);
        m_colorLayout->addWidget(button);
    }
    if (auto* first = qobject_cast<LmChemicaColorButton*>(m_colors->buttons().value(0))) {
        first->setChecked(true);
        m_editor->setFontColor(first->color());
    }
}

void LmChemicaDialog::loadFormulas()
{
    const QList<LmChemicaFormula> formulas = LmChemica::readFormulas(QLatin1String(LmChemica::kFormulaFile));
    if (formulas.isEmpty())
        qCWarning(lmEquantoLog) << "no common equations read";
    for (const LmChemicaFormula& f : formulas)
        m_model->listModel()->addRecord({m_folder + f.stem + QStringLiteral(".svg"), f.mathMl, f.plain, f.stem});
}

bool LmChemicaDialog::ensurePicture(const QString& path, const QString& mathMl)
{
    if (QFileInfo::exists(path))
        return true;
    // A picture that cannot be drawn is tried again at the next opening.
    if (m_tried.contains(path))
        return false;
    m_tried.insert(path);
    const bool drawn = LmChemica::render(m_renderer, mathMl, path);
    if (!drawn)
        qCWarning(lmEquantoLog) << "equation picture not drawn:" << path;
    return drawn;
}

void LmChemicaDialog::onTextChanged()
{
    const QString plain = withoutSpaces(m_editor->getPlanText());
    m_model->setFilterText(plain);
    m_insert->setEnabled(!plain.isEmpty());
    const bool listed = !plain.isEmpty() && m_model->rowCount() > 0;
    m_record->setVisible(listed);
    setFixedWidth(listed ? kWideWidth : kNarrowWidth);
}

void LmChemicaDialog::chooseFormula(const QString& mathMl)
{
    m_editor->setMathMl(mathMl);
    m_record->hide();
    setFixedWidth(kNarrowWidth);
    QJsonObject log;
    log.insert(QStringLiteral("plan"), toPlanText(mathMl));
    log.insert(QStringLiteral("ml"), mathMl);
    LmMainController::getInstance()->uploadNormalLog(kUsageChoose, log);
}

void LmChemicaDialog::showEvent(QShowEvent* event)
{
    LmDialog::showEvent(event);
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    const QPoint corner = parent->mapToGlobal(QPoint(0, 0));
    move(corner + QPoint((parent->width() - m_main->width()) / 2, (parent->height() - m_main->height()) / 2));
}

void LmChemicaDialog::on_insertButton_clicked()
{
    m_mathMl = m_editor->getMathMl();
    emit insertMathMl(m_mathMl, m_editor->getFontColor());
    m_editor->clear();
    closeDialog();
    accept();
}

void LmChemicaDialog::on_closeButton_clicked()
{
    m_editor->clear();
    closeDialog();
    reject();
}

void LmChemicaDialog::setMathMl(const QString& mathMl)
{
    m_editor->setMathMl(mathMl);
}

void LmChemicaDialog::setColor(const QColor& color)
{
    m_colorChosen = true;
    m_editor->setFontColor(color);
    for (int i = 0; i < m_colorLayout->count(); ++i) {
        auto* button = qobject_cast<LmChemicaColorButton*>(m_colorLayout->itemAt(i)->widget());
        if (button && button->color() == color)
            button->setChecked(true);
    }
}

QString LmChemicaDialog::mathMl() const
{
    return m_mathMl;
}

QString LmChemicaDialog::planText() const
{
    return toPlanText(m_mathMl);
}

QColor LmChemicaDialog::color() const
{
    return m_editor->getFontColor();
}

bool LmChemicaDialog::colorChosen() const
{
    return m_colorChosen;
}

QString LmChemicaDialog::toPlanText(const QString& mathMl)
{
    return EquantoEditWidget::toPlanText(mathMl);
}

EquantoEditWidget* LmChemicaDialog::editor() const
{
    return m_editor;
}

QListView* LmChemicaDialog::listView() const
{
    return m_list;
}

QWidget* LmChemicaDialog::recordWidget() const
{
    return m_record;
}

QPushButton* LmChemicaDialog::insertButton() const
{
    return m_insert;
}

LmEquantoFilterModel* LmChemicaDialog::formulaModel() const
{
    return m_model;
}

QList<QPushButton*> LmChemicaDialog::symbolButtons() const
{
    return m_buttonsWidget->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<QPushButton*> LmChemicaDialog::colorButtons() const
{
    QList<QPushButton*> list;
    for (QAbstractButton* b : m_colors->buttons())
        list << static_cast<QPushButton*>(b);
    return list;
}
