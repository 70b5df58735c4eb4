/*
 * Builds the history panel beside the formula dialog and fills its lists from the stored records.
 * The constructor stacks three pages under one title, and exactly one of them is meant to show at
 * a time: a hint page at the start, then the whole history or the search results, as setAllRecords
 * and setFoundRecords decide. Both pass their records to fill, which turns them into rows and
 * draws missing pictures again. Clicks come back through the signals of each list's delegate: a
 * formula goes to the shared editor, a deletion to both the list and the database.
 */
#include "LmHistoryWidget.h"

#include "EquantoRenderer.h"
#include "LmEquantoModel.h"
#include "LmMainController.h"
#include "LmMathLog.h"
#include "LmMathMLEditManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {
constexpr char kPageStyle[] = "QWidget{background:#FFFFFF}";
constexpr char kListStyle[] =
    "QListView{border:none;}"
    "QScrollBar:vertical{width:10px;margin:0px 2px 0px 0px;background:transparent;border-radius:4px;}"
    "QScrollBar::handle:vertical{background:rgba(0,0,0,0.2);border-radius:4px;min-height:20px;}"
    "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,0.3);}"
    "QScrollBar::handle:vertical:pressed{background:rgba(0,0,0,0.4);}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";
} // namespace

LmHistoryWidget::LmHistoryWidget(QWidget* parent) : QWidget(parent)
{
    // The 10-pixel margin around the panel has to stay see-through, or the shadow and the rounded
    // corners would stand on an opaque rectangle.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The margins take 10 pixels on each side, so the panel is 235 - 20 = 215 wide, the fixed
    // width of the title, and 586 - 20 = 566 high. Change these numbers together.
    setFixedSize(235, 586);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("LmHistoryWidget"));
    // The selector names the panel's object, so the rounded corners apply to the panel alone and
    // not to the widgets inside it.
    m_panel->setStyleSheet(
        QStringLiteral("QWidget#LmHistoryWidget{border:none;border-radius:10px;background:#FFFFFF;}"));
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(20);
    m_panel->setGraphicsEffect(shadow);

    auto* title = new QLabel(tr("ID_History"), m_panel);
    title->setFixedSize(215, 37);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral(
        "QLabel{background:#F0F0F0;font-size:17px;color:#666666;border-top-left-radius:10px;"
        "border-top-right-radius:10px;border-bottom-left-radius:0px;border-bottom-right-radius:0px;}"));

    m_emptyPage = new QWidget(m_panel);
    m_emptyPage->setStyleSheet(QLatin1String(kPageStyle));
    auto* emptyLayout = new QVBoxLayout(m_emptyPage);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(0);
    emptyLayout->addStretch();
    for (const QString& text : {tr("ID_Insert"), tr("ID_Save_Local")}) {
        auto* label = new QLabel(text, m_emptyPage);
        label->setFixedHeight(20);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);font-size:14px;color:#999999"));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(label);
        row->addStretch();
        emptyLayout->addLayout(row);
    }
    emptyLayout->addStretch();

    m_matchesPage = new QWidget(m_panel);
    m_matchesPage->setStyleSheet(QLatin1String(kPageStyle));
    auto* matchesLayout = new QVBoxLayout(m_matchesPage);
    matchesLayout->setContentsMargins(0, 0, 0, 0);
    matchesLayout->setSpacing(0);
    m_matchesLabel = new QLabel(QStringLiteral("%1:").arg(tr("ID_Describe")), m_matchesPage);
    m_matchesLabel->setFixedHeight(20);
    m_matchesLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_matchesLabel->setStyleSheet(QStringLiteral(
        "QLabel{background:rgba(0,0,0,0);padding-left:4px;font-size:12px;color:#666666}"));
    matchesLayout->addWidget(m_matchesLabel);
    // makeList sets m_matchesModel through its reference parameter, so the model exists from here
    // on; the connections below and the fill methods rely on that.
    m_matchesView = makeList(m_matchesPage, m_matchesModel);
    matchesLayout->addWidget(m_matchesView);
    m_matchesPage->hide();

    m_historyPage = new QWidget(m_panel);
    m_historyPage->setStyleSheet(QLatin1String(kPageStyle));
    auto* historyLayout = new QVBoxLayout(m_historyPage);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    historyLayout->setSpacing(0);
    m_historyView = makeList(m_historyPage, m_historyModel);
    historyLayout->addWidget(m_historyView);
    m_historyPage->hide();

    auto* panelLayout = new QVBoxLayout(m_panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(title);
    panelLayout->addWidget(m_emptyPage);
    panelLayout->addWidget(m_matchesPage);
    panelLayout->addWidget(m_historyPage);
    // Keeps the square-cornered white pages clear of the panel's rounded bottom corners, whose
    // radius is also 10.
    panelLayout->addSpacing(10);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(m_panel);

    // The casts hold because makeList gives every view an LmEquantoItemDelegate; a view with
    // another delegate would need its own handling here.
    auto* matchesDelegate = static_cast<LmEquantoItemDelegate*>(m_matchesView->itemDelegate());
    auto* historyDelegate = static_cast<LmEquantoItemDelegate*>(m_historyView->itemDelegate());
    // A match stands for what is being typed, so it replaces the editor's content. When
    // clearEditor returns false nothing is inserted, which keeps the formula from being added to
    // the old text.
    connect(matchesDelegate, &LmEquantoItemDelegate::insertMathMl, this, [](const QString& mathMl) {
        LmMathMLEditManager* editor = LmMathMLEditManager::instance();
        if (editor->clearEditor())
            editor->insertMathMl(mathMl);
    });
    // A formula from the full history is inserted without clearing, so it joins what the editor
    // already holds.
    connect(historyDelegate, &LmEquantoItemDelegate::insertMathMl, this,
            [](const QString& mathMl) { LmMathMLEditManager::instance()->insertMathMl(mathMl); });
    connect(matchesDelegate, &LmEquantoItemDelegate::sigDeleteItemBtnClicked, this,
            [this](const QString& mathMl, const QString& planText) { deleteRow(m_matchesModel, mathMl, planText); });
    connect(historyDelegate, &LmEquantoItemDelegate::sigDeleteItemBtnClicked, this,
            [this](const QString& mathMl, const QString& planText) { deleteRow(m_historyModel, mathMl, planText); });
}

LmHistoryWidget::~LmHistoryWidget() = default;

// Makes one list with its model and delegate, and hands the model back through the reference. The
// page owns the view, this widget the model and the view the delegate; setItemDelegate takes no
// ownership, so the delegate's parent is what frees it.
QListView* LmHistoryWidget::makeList(QWidget* page, LmEquantoFilterModel*& model)
{
    auto* view = new QListView(page);
    view->setStyleSheet(QLatin1String(kListStyle));
    // Without tracking, mouse moves would arrive only while a button is held down.
    view->setMouseTracking(true);
    model = new LmEquantoFilterModel(this);
    // The history is shown newest first, in the order it is filled.
    model->setSortByPath(false);
    view->setModel(model);
    auto* delegate = new LmEquantoItemDelegate(view);
    delegate->setDeleteVisible(true);
    delegate->setItemSize(QSize(view->width(), 40));
    view->setItemDelegate(delegate);
    return view;
}

QString LmHistoryWidget::pictureFolder()
{
    return LmMainController::dataDir() + QStringLiteral("/math/history");
}

// Appends the records to the model from newest to oldest. The map is sorted by ascending time, so
// it is walked backwards: keys 100, 200, 300 give rows 300, 200, 100. The iterator steps back
// before it is read because constEnd points past the last entry; an empty map never enters the
// loop.
void LmHistoryWidget::fill(LmEquantoFilterModel* model, const LmMathFileDataManager::Records& records)
{
    for (auto it = records.constEnd(); it != records.constBegin();) {
        --it;
        QString svg = it->value(QStringLiteral("svg")).toString();
        const QString mathMl = it->value(QStringLiteral("mathml")).toString();
        const QString planText = it->value(QStringLiteral("plantext")).toString();
        // Also true for an empty path or one that leads to a folder.
        if (!QFileInfo(svg).isFile()) {
            // Drawn again in the plug-in's own folder, never at the path the
            // row names.
            const QString name = QString::fromLatin1(
                QCryptographicHash::hash(planText.toUtf8(), QCryptographicHash::Md5).toHex());
            svg = pictureFolder() + QLatin1Char('/') + name + QStringLiteral(".svg");
            // The name depends on the plain text alone, so a picture drawn on an earlier call is
            // found here and used again. The database row keeps its old path, so this check runs
            // anew at each fill.
            if (!QFileInfo(svg).isFile()) {
                QDir().mkpath(pictureFolder());
                EquantoRenderer renderer(nullptr);
                renderer.setMargins(0, 0, -2, -2);
                // A failed load skips the export, and either failure is only logged.
                if (!renderer.load(mathMl.toUtf8()) || !renderer.exportSvg(svg))
                    qCWarning(lmMathLog) << "history picture not drawn again:" << planText;
            }
        }
        // The row is added even when its picture could not be drawn, so the formula still has its
        // MathML and can still be deleted. If a plain text came twice, the newer record would win,
        // since it is added first.
        model->listModel()->addRecord({svg, mathMl, planText, QString()});
    }
}

// An empty history returns before the list is cleared; the hidden rows stay until the next call
// that brings records.
void LmHistoryWidget::setAllRecords(const LmMathFileDataManager::Records& records)
{
    if (records.isEmpty()) {
        m_matchesPage->hide();
        m_historyPage->hide();
        m_emptyPage->show();
        return;
    }
    // fill only appends, so the rows of the previous call have to go first.
    m_historyModel->listModel()->clear();
    m_emptyPage->hide();
    m_matchesPage->hide();
    m_historyPage->show();
    fill(m_historyModel, records);
}

// Unlike setAllRecords, an empty result still shows the matches page, with its label above an
// empty list.
void LmHistoryWidget::setFoundRecords(const LmMathFileDataManager::Records& records)
{
    m_matchesModel->listModel()->clear();
    m_emptyPage->hide();
    m_historyPage->hide();
    m_matchesPage->show();
    fill(m_matchesModel, records);
}

// Both removals go by plain text, which is why the picture path can stay empty here. Only the
// given list loses the row; the other one catches up when it is next filled.
void LmHistoryWidget::deleteRow(LmEquantoFilterModel* model, const QString& mathMl, const QString& planText)
{
    model->listModel()->removeRecord({QString(), mathMl, planText, QString()});
    LmMathFileDataManager::instance()->deleteRecord(planText);
}
