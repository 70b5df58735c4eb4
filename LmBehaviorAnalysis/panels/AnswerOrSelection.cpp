#include "AnswerOrSelection.h"

#include "LmAiPixmapWgt.h"
#include "LmBehaviorDataManager.h"
#include "LmBehaviorStyle.h"
#include "LmMainController.h"

#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace LmBehaviorStyle;

namespace {

const char kStateProperty[] = "ID";
const int kCards = 4;
const int kSearchTimeoutMs = 6000;

QLabel* separatorInto(QVBoxLayout* column, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* line = new QLabel(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("QLabel{background:#CCCCCC;border:none;}"));
    row->addWidget(line);
    column->addLayout(row);
    return line;
}

} // namespace

// ---- title bar ---------------------------------------------------------------

LmRushAnswerTitle::LmRushAnswerTitle(QWidget* parent)
    : QWidget(parent)
    , m_window(parent ? parent : this)
{
    setFixedHeight(66);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWgt"));
    back->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#FFFFFF;border-top-left-radius:8px;border-top-right-radius:8px;border-bottom-left-radius:0px;border-bottom-right-radius:0px;}"));
    outer->addWidget(back);
    auto* row = new QHBoxLayout(back);
    row->setContentsMargins(29, 0, 32, 0);
    row->setSpacing(0);
    m_title = new QLabel(back);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setFixedHeight(28);
    m_title->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:none;font-size:20px;color:#333333;}"));
    auto* close = new QPushButton(back);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setFixedSize(19, 19);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(pictureButtonStyle(answerImg(QStringLiteral("ID_Close"))));
    row->addWidget(m_title);
    row->addStretch();
    row->addWidget(close);
    connect(close, &QPushButton::clicked, this, &LmRushAnswerTitle::sigCloseWgt);
}

void LmRushAnswerTitle::setTitle(const QString& text)
{
    m_title->setText(text);
}

void LmRushAnswerTitle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_press = event->pos();
        m_dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmRushAnswerTitle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        m_window->move(m_window->pos() + event->pos() - m_press);
    QWidget::mouseMoveEvent(event);
}

void LmRushAnswerTitle::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

// ---- result card ---------------------------------------------------------------

LmUserAnswerWgt::LmUserAnswerWgt(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(158, 316);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWgt"));
    back->setFixedSize(158, 280);
    back->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#E7E7E7}"));
    auto* backLayout = new QHBoxLayout(back);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);
    m_picture = new LmAiPixmapWgt(back);
    m_picture->setFixedSize(158, 280);
    m_picture->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0)}"));
    backLayout->addWidget(m_picture);
    column->addWidget(back);
    column->addStretch();

    const QString markStyle = QStringLiteral(
        "QPushButton{background:#FFFFFF;border-radius: 4px;border: 1px solid #DE6F6F;font-size: 14px;color: #DE6F6F;}"
        "QPushButton:pressed{background: #DE6F6F;border-radius: 4px;border: 1px solid #DE6F6F;font-size: 14px;color: #FFFFFF;}"
        "QPushButton:checked{background: #DE6F6F;border-radius: 4px;border: 1px solid #DE6F6F;font-size: 14px;color: #FFFFFF;}");
    auto* marks = new QHBoxLayout;
    marks->setContentsMargins(0, 0, 0, 0);
    marks->setSpacing(0);
    m_good = new QPushButton(tr("ID_Good"), this);
    m_good->setObjectName(QStringLiteral("btnGood"));
    m_comeOn = new QPushButton(tr("ID_ComeOn"), this);
    m_comeOn->setObjectName(QStringLiteral("btnComeOn"));
    for (QPushButton* b : {m_good, m_comeOn}) {
        b->setCheckable(true);
        b->setFixedSize(72, 28);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(markStyle);
    }
    marks->addWidget(m_good);
    marks->addStretch();
    marks->addWidget(m_comeOn);
    column->addLayout(marks);

    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("lblBadge"));
    m_badge->setFixedSize(105, 83);
    m_badge->move(27, 103);
    m_badge->hide();

    connect(m_good, &QPushButton::clicked, this, &LmUserAnswerWgt::onGood);
    connect(m_comeOn, &QPushButton::clicked, this, &LmUserAnswerWgt::onComeOn);
}

void LmUserAnswerWgt::setUserInfo(qint64 key, const AiImageInfo& info)
{
    m_key = key;
    m_info = info;
    m_badge->hide();
    m_picture->setImage(info.image);
    show();
}

void LmUserAnswerWgt::resetMarks()
{
    m_badge->hide();
    m_good->setChecked(false);
    m_comeOn->setChecked(false);
}

void LmUserAnswerWgt::onGood()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    m_comeOn->setChecked(false);
    if (m_good->isChecked()) {
        m_badge->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image:url(%1.svg)}").arg(answerImg(QStringLiteral("ID_Good"))));
        m_badge->show();
        m_badge->raise();
        store->removeComeOnImage(m_key);
        store->addGoodImage(m_key, m_info);
    } else {
        m_badge->hide();
        store->removeGoodImage(m_key);
        store->removeComeOnImage(m_key);
    }
}

void LmUserAnswerWgt::onComeOn()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    m_good->setChecked(false);
    if (m_comeOn->isChecked()) {
        m_badge->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image:url(%1.svg)}").arg(answerImg(QStringLiteral("ID_ComeOn"))));
        m_badge->show();
        m_badge->raise();
        store->removeGoodImage(m_key);
        store->addComeOnImage(m_key, m_info);
    } else {
        m_badge->hide();
        store->removeGoodImage(m_key);
        store->removeComeOnImage(m_key);
    }
}

// ---- the panel -------------------------------------------------------------------

class AnswerOrSelectionPrivate
{
public:
    enum class Search { Searching, NobodyFound, Hidden };

    explicit AnswerOrSelectionPrivate(AnswerOrSelection* q) : q(q) {}

    void build();
    void setState(const char* key);
    int chosen() const { return count->text().toInt(); }
    int visibleCards() const;
    int remaining() const { return qMax(0, chosen() - visibleCards()); }
    void setSearch(Search search);
    void searchAfterRun() { setSearch(remaining() == chosen() ? Search::NobodyFound : Search::Hidden); }
    void changeCount(int delta);
    void onStart();

    AnswerOrSelection* q;
    QWidget* main = nullptr;
    QWidget* chooser = nullptr;
    QWidget* results = nullptr;
    QLabel* count = nullptr;
    bool rush = true;
    QPushButton* start = nullptr;
    QLabel* searchPicture = nullptr;
    QLabel* searchText = nullptr;
    QLabel* notice = nullptr;
    QTimer* searchTimer = nullptr;
    LmRushAnswerTitle* title = nullptr;
    QList<LmUserAnswerWgt*> cards;
    QPushButton* reduce = nullptr;
    QPushButton* add = nullptr;
};

void AnswerOrSelectionPrivate::build()
{
    main = makePanelWindow(q, QSize(778, 564));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Made on the window, so a drag moves the window; the layout puts it on the page.
    title = new LmRushAnswerTitle(q);
    title->setTitle(rush ? AnswerOrSelection::tr("ID_RushAnswer") : AnswerOrSelection::tr("ID_RandomSelect"));
    column->addWidget(title);
    separatorInto(column, main);

    chooser = new QWidget(main);
    chooser->setObjectName(QStringLiteral("countChooser"));
    auto* chooserRow = new QHBoxLayout(chooser);
    chooserRow->setContentsMargins(132, 0, 132, 0);
    chooserRow->setSpacing(0);
    const QString countButton = QStringLiteral("QPushButton{background:#FFFFFF;border:none;image:url(%1_P.svg)}QPushButton:disabled{image:url(%1.svg)}");
    reduce = new QPushButton(chooser);
    reduce->setObjectName(QStringLiteral("btnReduce"));
    reduce->setStyleSheet(countButton.arg(answerImg(QStringLiteral("ID_Reduce"))));
    add = new QPushButton(chooser);
    add->setObjectName(QStringLiteral("btnAdd"));
    add->setStyleSheet(countButton.arg(answerImg(QStringLiteral("ID_Add"))));
    for (QPushButton* b : {reduce, add}) {
        b->setFixedSize(80, 80);
        b->setFocusPolicy(Qt::NoFocus);
    }
    reduce->setEnabled(false);
    count = new QLabel(QStringLiteral("1"), chooser);
    count->setObjectName(QStringLiteral("lblCount"));
    count->setFixedSize(112, 112);
    count->setAlignment(Qt::AlignCenter);
    count->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:none;font-size:80px;color:#333333;font-weight: 600;}"));
    chooserRow->addWidget(reduce);
    chooserRow->addStretch();
    chooserRow->addWidget(count);
    chooserRow->addStretch();
    chooserRow->addWidget(add);
    column->addWidget(chooser);

    results = new QWidget(main);
    results->setObjectName(QStringLiteral("results"));
    auto* resultColumn = new QVBoxLayout(results);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->setSpacing(0);
    resultColumn->addStretch();
    auto* cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(20);
    cardRow->addStretch();
    for (int i = 0; i < kCards; ++i) {
        auto* card = new LmUserAnswerWgt(results);
        card->setObjectName(QStringLiteral("card%1").arg(i));
        card->hide();
        cards.append(card);
        cardRow->addWidget(card);
    }
    cardRow->addStretch();
    resultColumn->addLayout(cardRow);
    resultColumn->addStretch();
    if (!rush) {
        searchPicture = new QLabel(results);
        searchPicture->setObjectName(QStringLiteral("lblSearchPicture"));
        searchPicture->setGeometry(303, 100, 170, 170);
        searchPicture->hide();
        searchText = new QLabel(results);
        searchText->setObjectName(QStringLiteral("lblSearchText"));
        searchText->setGeometry(275, 275, 200, 28);
        searchText->setAlignment(Qt::AlignCenter);
        searchText->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);color:#666666;font-size:18px}"));
        searchText->hide();
    }
    results->hide();
    column->addWidget(results);
    notice = new QLabel(main);
    notice->setObjectName(QStringLiteral("lblBoxNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setContentsMargins(20, 0, 20, 8);
    notice->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);color:#DE6F6F;font-size:16px}"));
    notice->hide();
    column->addWidget(notice);
    separatorInto(column, main);
    column->addSpacing(17);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    start = new QPushButton(main);
    start->setObjectName(QStringLiteral("btnStart"));
    start->setFixedSize(120, 40);
    start->setFocusPolicy(Qt::NoFocus);
    start->setStyleSheet(QStringLiteral("QPushButton{background:#DE6F6F;border-radius: 4px;font-size:16px;color:#FFFFFF}QPushButton:pressed{background:#A73F3F}"));
    buttonRow->addWidget(start);
    buttonRow->addStretch();
    column->addLayout(buttonRow);
    column->addSpacing(17);
    setState("ID_Start");

    if (!rush) {
        searchTimer = new QTimer(q);
        searchTimer->setInterval(kSearchTimeoutMs);
        QObject::connect(searchTimer, &QTimer::timeout, q, &AnswerOrSelection::slotGetTimerOut);
    }
    QObject::connect(title, &LmRushAnswerTitle::sigCloseWgt, q, &AnswerOrSelection::sigClose);
    QObject::connect(reduce, &QPushButton::clicked, q, [this] { changeCount(-1); });
    QObject::connect(add, &QPushButton::clicked, q, [this] { changeCount(1); });
    QObject::connect(start, &QPushButton::clicked, q, [this] { onStart(); });
}

void AnswerOrSelectionPrivate::setState(const char* key)
{
    start->setProperty(kStateProperty, QString::fromLatin1(key));
    start->setText(AnswerOrSelection::tr(key));
}

int AnswerOrSelectionPrivate::visibleCards() const
{
    int n = 0;
    for (const LmUserAnswerWgt* card : cards)
        n += card->isVisibleTo(results) ? 1 : 0;
    return n;
}

void AnswerOrSelectionPrivate::setSearch(Search search)
{
    if (rush)
        return;
    if (searchTimer->isActive())
        searchTimer->stop();
    switch (search) {
    case Search::Searching:
        searchPicture->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);padding:20px;image:url(%1.svg)}").arg(answerImg(QStringLiteral("ID_Selecting"))));
        searchText->setText(AnswerOrSelection::tr("selecting"));
        searchPicture->show();
        searchText->show();
        searchTimer->start();
        break;
    case Search::NobodyFound:
        searchPicture->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);padding:0px;image:url(%1.svg)}").arg(answerImg(QStringLiteral("ID_NoUser"))));
        searchText->setText(AnswerOrSelection::tr("find not"));
        searchPicture->show();
        searchText->show();
        break;
    case Search::Hidden:
        searchPicture->hide();
        searchText->hide();
        break;
    }
}

void AnswerOrSelectionPrivate::changeCount(int delta)
{
    const int n = chosen() + delta;
    if (n >= 1 && n <= kCards)
        count->setText(QString::number(n));
    reduce->setEnabled(chosen() > 1);
    add->setEnabled(chosen() < kCards);
}

void AnswerOrSelectionPrivate::onStart()
{
    const QString state = start->property(kStateProperty).toString();
    if (chooser->isVisibleTo(main) && state == QLatin1String("ID_Start")) {
        chooser->hide();
        setState("ID_Stop");
        results->show();
        if (!rush) {
            emit q->sigGetSelectData(chosen());
            setSearch(Search::Searching);
        }
    } else if (state == QLatin1String("ID_Stop")) {
        if (rush) {
            setState("ID_Answer_Again");
        } else {
            setState("ID_Start_Again");
            searchAfterRun();
        }
    } else {
        for (LmUserAnswerWgt* card : cards) {
            card->resetMarks();
            card->hide();
        }
        results->hide();
        setState("ID_Start");
        chooser->show();
        searchAfterRun();
    }
}

AnswerOrSelection::AnswerOrSelection(QWidget* parent, bool rushAnswer)
    : QWidget(parent)
    , d(new AnswerOrSelectionPrivate(this))
{
    d->rush = rushAnswer;
    d->build();
}

AnswerOrSelection::~AnswerOrSelection() = default;

void AnswerOrSelection::showPanel()
{
    show();
    LmMainController* controller = LmMainController::getInstance();
    if (controller->getScenarioType() != 0)
        controller->uploadNormalLog(d->rush ? 101140001 : 101140002, QJsonObject());
}

void AnswerOrSelection::recvUserData(const QMap<qint64, AiImageInfo>& curImgMap)
{
    const bool running = d->start->property(kStateProperty).toString() == QLatin1String("ID_Stop");
    if (running) {
        const int remaining = d->remaining();
        int filled = 0;
        if (remaining > 0) {
            for (auto it = curImgMap.cbegin(); it != curImgMap.cend(); ++it) {
                const AiImageInfo& record = it.value();
                bool duplicate = false;
                if (!record.userId.isEmpty()) {
                    for (LmUserAnswerWgt* card : d->cards)
                        duplicate = duplicate || (card->isVisibleTo(d->results) && card->info().userId == record.userId);
                }
                if (duplicate)
                    continue;
                if (filled >= remaining)
                    break;
                if (d->rush && record.type != QLatin1String("raisehand"))
                    continue;
                for (LmUserAnswerWgt* card : d->cards) {
                    if (!card->isVisibleTo(d->results)) {
                        card->setUserInfo(it.key(), record);
                        break;
                    }
                }
                ++filled;
            }
        }
        if (d->rush) {
            if (d->remaining() == 0)
                d->setState("ID_Answer_Again");
        } else {
            d->setState("ID_Start_Again");
        }
    }
    if (!d->rush)
        d->searchAfterRun();
}

void AnswerOrSelection::slotGetTimerOut()
{
    if (d->rush)
        return;
    if (d->remaining() != d->chosen()) {
        d->setSearch(AnswerOrSelectionPrivate::Search::Hidden);
    } else {
        d->setSearch(AnswerOrSelectionPrivate::Search::NobodyFound);
        d->setState("ID_Start_Again");
    }
}

void AnswerOrSelection::setBoxNotice(const QString& text)
{
    d->notice->setText(text);
    d->notice->setVisible(!text.isEmpty());
}

QString AnswerOrSelection::boxNotice() const { return d->notice->text(); }

bool AnswerOrSelection::isRushAnswer() const { return d->rush; }
int AnswerOrSelection::count() const { return d->chosen(); }
QString AnswerOrSelection::state() const { return d->start->property(kStateProperty).toString(); }
QList<LmUserAnswerWgt*> AnswerOrSelection::cards() const { return d->cards; }
QTimer* AnswerOrSelection::searchTimer() const { return d->searchTimer; }
