#include "LmEvaluationWgt.h"

#include "FlowLayout.h"
#include "LmAiPixmapWgt.h"
#include "LmBehaviorDataManager.h"
#include "LmBehaviorHttpControl.h"
#include "LmBehaviorLog.h"
#include "LmBehaviorStyle.h"
#include "LmDialogHelper.h"
#include "LmEvaluationListTitle.h"
#include "LmEvaluationShareQRCodeWgt.h"
#include "LmMainController.h"
#include "LmQRCodeWriter.h"
#include "LmSaveRecordWgt.h"
#include "LmUserEvaluationWgt.h"
#include "Toast.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include "LmFileKit.h"
#include <QtCore/QStandardPaths>
#include <QtCore/QUuid>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

using namespace LmBehaviorStyle;

namespace {

const int kRowsPerPage = 7;
const int kRowHeight = 440;
const int kRowPitch = 460;
const int kFirstRowTop = 170;
const int kLaterRowTop = 10;
const int kDragThreshold = 9;

// Content widget of a list: fixed width, a column holding a flow layout.
QWidget* makeFlowContent(QScrollArea* area, int width, const QMargins& columnMargins, int flowMargin,
                         int hSpacing, int vSpacing, FlowLayout** flow)
{
    area->setStyleSheet(QStringLiteral("border:none;background:#FFFFFF"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->verticalScrollBar()->setStyleSheet(listScrollBarStyle());
    auto* content = new QWidget(area);
    content->setFixedWidth(width);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnMargins);
    column->setSpacing(0);
    *flow = new FlowLayout(flowMargin, hSpacing, vSpacing);
    column->addLayout(*flow);
    area->setWidget(content);
    return content;
}

void fitContent(QWidget* content, FlowLayout* flow)
{
    content->setFixedHeight(flow->heightForWidth(762) + 20);
}

} // namespace

// ---- picture tile of the details view ------------------------------------------

LmDetailsPixmapItem::LmDetailsPixmapItem(const QImage& image, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(110, 148);
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("backWgt"));
    frame->setFixedSize(110, 110);
    frame->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#E7E7E7}"));
    auto* frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);
    auto* picture = new LmAiPixmapWgt(frame);
    picture->setFixedSize(110, 110);
    picture->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0);}"));
    picture->setImage(image);
    frameColumn->addWidget(picture);
    auto* label = new QLabel(caption, this);
    label->setFixedSize(110, 28);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 20px;color: #333333;}"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(frame);
    column->addStretch();
    column->addWidget(label);
}

// ---- the panel ---------------------------------------------------------------------

class LmEvaluationWgtPrivate
{
public:
    struct List
    {
        QScrollArea* area = nullptr;
        QWidget* content = nullptr;
        FlowLayout* flow = nullptr;
        QStringList order;
        QJsonArray share;
        QList<LmUserEvaluationWgt*> cards;
    };

    explicit LmEvaluationWgtPrivate(LmEvaluationWgt* q) : q(q) {}

    void build();
    void buildList(int iType);
    void selectTab(int iType);
    void goBack();
    void onClose();
    void onSave();
    void onShare();
    void removeDetails();
    List& list(int iType) { return iType == 1 ? good : comeOn; }
    void reportFailure();

    LmEvaluationWgt* q;
    QWidget* main = nullptr;
    LmEvaluationListTitle* title = nullptr;
    QWidget* listPage = nullptr;
    QWidget* detailsPage = nullptr;
    QVBoxLayout* detailsLayout = nullptr;
    QWidget* detailsContainer = nullptr;
    QWidget* tabBar = nullptr;
    QWidget* listsArea = nullptr;
    QPushButton* goodButton = nullptr;
    QPushButton* comeOnButton = nullptr;
    List good;
    List comeOn;
    bool saved = false;
    LmEvaluationShareQRCodeWgt* overlay = nullptr;
    LmBehaviorHttpControl* http = nullptr;
    Toast* toast = nullptr;
    bool pressed = false;
    bool moved = false;
    int lastX = 0;
    int lastY = 0;
};

void LmEvaluationWgtPrivate::build()
{
    main = makePanelWindow(q, QSize(778, 688));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Made on the window, so a drag moves the window; the layout puts it on the page.
    title = new LmEvaluationListTitle(q);
    title->backButton()->setEnabled(false);
    title->backArrow()->hide();
    column->addWidget(title);

    listPage = new QWidget(main);
    listPage->setObjectName(QStringLiteral("listPage"));
    auto* listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);

    tabBar = new QWidget(listPage);
    tabBar->setFixedHeight(56);
    tabBar->setAttribute(Qt::WA_StyledBackground);
    tabBar->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0);border-top:1px solid #CCCCCC;border-bottom:1px solid #CCCCCC;}"));
    auto* tabRow = new QHBoxLayout(tabBar);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    const QString tabStyle = QStringLiteral(
        "QPushButton{background:#FFFFFF;font-size: 20px;color: #333333;border-top:0px;border-bottom:3px solid #FFFFFF}"
        "QPushButton:checked{color: #DE6F6F;border-top:0px;border-bottom:3px solid #DE6F6F}");
    goodButton = new QPushButton(LmEvaluationWgt::tr("ID_Good"), tabBar);
    goodButton->setObjectName(QStringLiteral("btnGoodTab"));
    goodButton->setFixedSize(40, 54);
    comeOnButton = new QPushButton(LmEvaluationWgt::tr("ID_ComeOn"), tabBar);
    comeOnButton->setObjectName(QStringLiteral("btnComeOnTab"));
    comeOnButton->setFixedSize(80, 54);
    for (QPushButton* b : {goodButton, comeOnButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(true);
        b->setStyleSheet(tabStyle);
    }
    goodButton->setChecked(true);
    tabRow->addStretch();
    tabRow->addWidget(goodButton);
    tabRow->addSpacing(60);
    tabRow->addWidget(comeOnButton);
    tabRow->addStretch();
    listColumn->addWidget(tabBar);

    listsArea = new QWidget(listPage);
    auto* listsRow = new QHBoxLayout(listsArea);
    listsRow->setContentsMargins(0, 0, 0, 0);
    listsRow->setSpacing(0);
    for (int iType : {1, 2}) {
        List& l = list(iType);
        l.area = new QScrollArea(listsArea);
        l.area->setObjectName(iType == 1 ? QStringLiteral("goodArea") : QStringLiteral("comeOnArea"));
        l.content = makeFlowContent(l.area, 752, QMargins(0, 20, 0, 0), 0, 0, 21, &l.flow);
        // The drag reaches the area through its viewport.
        l.area->installEventFilter(q);
        l.area->viewport()->installEventFilter(q);
        fitContent(l.content, l.flow);
        listsRow->addWidget(l.area);
    }
    comeOn.area->hide();
    listColumn->addWidget(listsArea);
    column->addWidget(listPage);

    detailsPage = new QWidget(main);
    detailsPage->setObjectName(QStringLiteral("detailsPage"));
    detailsPage->setAttribute(Qt::WA_StyledBackground);
    detailsPage->setStyleSheet(QStringLiteral("QWidget{background:#FFFFFF;border-top:1px solid #CCCCCC;}"));
    detailsLayout = new QVBoxLayout(detailsPage);
    detailsLayout->setContentsMargins(0, 1, 0, 0);
    detailsLayout->setSpacing(0);
    detailsPage->hide();
    column->addWidget(detailsPage);
    column->addSpacing(8);

    http = new LmBehaviorHttpControl(q);
    QObject::connect(http, &LmBehaviorHttpControl::signalUploadFilesInfo, q, &LmEvaluationWgt::slotRecvUploadFileInfo);
    QObject::connect(http, &LmBehaviorHttpControl::signalGetQRCodeInfo, q, &LmEvaluationWgt::slotRecvGetQRCodeInfo);
    toast = new Toast(q);
    toast->hide();

    QObject::connect(goodButton, &QPushButton::clicked, q, [this] { selectTab(1); });
    QObject::connect(comeOnButton, &QPushButton::clicked, q, [this] { selectTab(2); });
    QObject::connect(title, &LmEvaluationListTitle::sigCloseWgt, q, [this] { onClose(); });
    QObject::connect(title, &LmEvaluationListTitle::sigGoBack, q, [this] { goBack(); });
    QObject::connect(title, &LmEvaluationListTitle::sigSave, q, [this] { onSave(); });
    QObject::connect(title, &LmEvaluationListTitle::sigShare, q, [this] { onShare(); });
}

void LmEvaluationWgtPrivate::selectTab(int iType)
{
    const bool isGood = iType == 1;
    goodButton->setChecked(isGood);
    comeOnButton->setChecked(!isGood);
    list(isGood ? 2 : 1).area->hide();
    list(iType).area->show();
}

void LmEvaluationWgtPrivate::buildList(int iType)
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QMap<QString, QList<qint64>> users = iType == 1 ? store->goodImagesByUser() : store->comeOnImagesByUser();
    const QMap<qint64, AiImageInfo> pictures = iType == 1 ? store->goodImages() : store->comeOnImages();
    if (users.isEmpty())
        return;
    List& l = list(iType);
    // Most pictures first; students with as many pictures by id.
    QVector<QPair<int, QString>> ranking;
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        ranking.append(qMakePair(int(it.value().size()), it.key()));
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first > b.first; });
    const QImage badge(iType == 1 ? evaluationImg(QStringLiteral("ID_Good.svg")) : evaluationImg(QStringLiteral("ID_ComeOn.svg")));
    l.order.clear();
    int rank = 1;
    for (const auto& entry : ranking) {
        const QString& userId = entry.second;
        const QList<qint64> ids = users.value(userId);
        if (!ids.isEmpty() && pictures.contains(ids.first())) {
            auto* card = new LmUserEvaluationWgt(l.content);
            card->setRank(rank);
            card->setType(iType);
            card->setBadge(QPixmap::fromImage(badge));
            l.flow->addWidget(card);
            card->setUserInfo(userId, pictures.value(ids.first()), ids.size());
            QObject::connect(card, &LmUserEvaluationWgt::sigViewDetails, q, &LmEvaluationWgt::showDetails);
            card->show();
            l.cards.append(card);
            QJsonArray infos;
            for (qint64 id : ids)
                infos.append(QJsonObject{{QStringLiteral("imgUrl"), QString::number(id)}});
            l.share.append(QJsonObject{
                {QStringLiteral("evaluateNum"), ids.size()},
                {QStringLiteral("rowIndex"), rank},
                {QStringLiteral("userId"), userId},
                {QStringLiteral("userName"), store->userName(userId)},
                {QStringLiteral("userShowImg"), QString::number(ids.first())},
                {QStringLiteral("userEvaluateInfo"), infos}});
            ++rank;
        }
        l.order.append(userId);
    }
    fitContent(l.content, l.flow);
}

void LmEvaluationWgtPrivate::removeDetails()
{
    if (!detailsContainer)
        return;
    detailsLayout->removeWidget(detailsContainer);
    detailsContainer->hide();
    detailsContainer->deleteLater();
    detailsContainer = nullptr;
}

void LmEvaluationWgtPrivate::goBack()
{
    title->backButton()->setEnabled(false);
    title->backArrow()->hide();
    detailsPage->hide();
    listPage->show();
    removeDetails();
}

void LmEvaluationWgtPrivate::reportFailure()
{
    toast->showMessage(LmEvaluationWgt::tr("ID_Save_Fail"), 1, q);
}

void LmEvaluationWgtPrivate::onClose()
{
    if (saved) {
        emit q->sigClose();
        return;
    }
    auto* prompt = new LmSaveRecordWgt(q);
    QObject::connect(prompt, &LmSaveRecordWgt::sigSaveRecord, q, [this](bool save) {
        if (!save) {
            emit q->sigClose();
            return;
        }
        const QString fileName = q->getSaveFileName();
        // A report that could not be written keeps the panel open.
        if (!fileName.isEmpty() && q->exportPdf(fileName))
            emit q->sigClose();
    });
    prompt->showWgt();
}

void LmEvaluationWgtPrivate::onSave()
{
    const QString fileName = q->getSaveFileName();
    if (!fileName.isEmpty())
        q->exportPdf(fileName);
}

void LmEvaluationWgtPrivate::onShare()
{
    if (!overlay) {
        overlay = new LmEvaluationShareQRCodeWgt(main);
        overlay->setFixedSize(main->size());
        QObject::connect(overlay, &LmEvaluationShareQRCodeWgt::sigRefresh, q, &LmEvaluationWgt::slotRefreshQRCodeUI);
    }
    overlay->setFixedSize(main->size());
    overlay->move(0, 0);
    overlay->show();
    overlay->raise();
    overlay->showLoading();
    q->uploadImages();
}

LmEvaluationWgt::LmEvaluationWgt(QWidget* parent)
    : QWidget(parent)
    , d(new LmEvaluationWgtPrivate(this))
{
    d->build();
}

LmEvaluationWgt::~LmEvaluationWgt() = default;

void LmEvaluationWgt::showEvaluationList()
{
    show();
    d->good.share = QJsonArray();
    d->comeOn.share = QJsonArray();
    d->buildList(1);
    d->buildList(2);
    LmMainController* controller = LmMainController::getInstance();
    if (controller->getScenarioType() != 0)
        controller->uploadNormalLog(101140004, QJsonObject());
}

void LmEvaluationWgt::showDetails(const QString& sUserId, int iType)
{
    d->title->backButton()->setEnabled(true);
    d->title->backArrow()->show();
    d->listPage->hide();
    d->detailsPage->show();
    d->removeDetails();

    auto* container = new QWidget(d->detailsPage);
    container->setObjectName(QStringLiteral("detailsContainer"));
    container->setStyleSheet(QStringLiteral("QWidget{background:#FFFFFF;border-top:1px solid #CCCCCC;}"));
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* area = new QScrollArea(container);
    FlowLayout* flow = nullptr;
    QWidget* content = makeFlowContent(area, 762, QMargins(0, 0, 0, 0), 36, 33, 21, &flow);
    row->addWidget(area);
    fitContent(content, flow);
    d->detailsLayout->addWidget(container);
    d->detailsContainer = container;

    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QString caption = iType == 1 ? tr("ID_Good") : tr("ID_ComeOn");
    const QMap<QString, QList<qint64>> users = iType == 1 ? store->goodImagesByUser() : store->comeOnImagesByUser();
    const QMap<qint64, AiImageInfo> pictures = iType == 1 ? store->goodImages() : store->comeOnImages();
    if (users.contains(sUserId)) {
        for (qint64 id : users.value(sUserId)) {
            if (!pictures.contains(id))
                continue;
            auto* tile = new LmDetailsPixmapItem(pictures.value(id).image, caption, content);
            flow->addWidget(tile);
            tile->show();
        }
    }
    fitContent(content, flow);
    container->show();
}

bool LmEvaluationWgt::eventFilter(QObject* watched, QEvent* event)
{
    QScrollArea* area = nullptr;
    for (int iType : {1, 2}) {
        QScrollArea* candidate = d->list(iType).area;
        if (watched == candidate || watched == candidate->viewport())
            area = candidate;
    }
    if (!area)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const QPoint global = mouse->globalPos();
            if (!d->pressed) {
                d->pressed = true;
                d->moved = false;
                d->lastX = global.x();
                d->lastY = global.y();
                return true;
            }
            const int dy = global.y() - d->lastY;
            if (!d->moved && dy >= -kDragThreshold && dy <= kDragThreshold)
                return QWidget::eventFilter(watched, event);
            d->moved = true;
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - dy);
            d->lastX = global.x();
            d->lastY = global.y();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        d->pressed = false;
    }
    return QWidget::eventFilter(watched, event);
}

QString LmEvaluationWgt::getSaveFileName()
{
    // A name only: the dialog starts in the folder last used.
    const QString path = tr("ID_Class_Evaluate") + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".pdf");
    return LmDialogHelper::getSaveFileName(this, tr("ID_Save"), path, tr("PDF Files(*.pdf)"));
}

bool LmEvaluationWgt::exportPdf(const QString& fileName)
{
    QString path = fileName;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Written aside and put in place only when complete, so a failure leaves
    // an earlier file of that name as it was.
    LmSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning() << "evaluation report: cannot write" << path << file.errorString();
        d->reportFailure();
        return false;
    }
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QMap<QString, QList<qint64>> goodUsers = store->goodImagesByUser();
    const QMap<QString, QList<qint64>> comeOnUsers = store->comeOnImagesByUser();
    const QMap<qint64, AiImageInfo> goodPictures = store->goodImages();
    const QMap<qint64, AiImageInfo> comeOnPictures = store->comeOnImages();
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Point);
        QPainter painter;
        if (painter.begin(&writer)) {
            painted = true;
            const int w = painter.viewport().width();
            const int h = painter.viewport().height();
            QFont header(QStringLiteral("Microsoft YaHei"), 20, 50, false);
            painter.setFont(header);
            painter.drawText(QRect(0, 10, w / 2, 100), Qt::AlignCenter, tr("ID_Good"));
            painter.drawText(QRect(w / 2, 10, w / 2, 100), Qt::AlignCenter, tr("ID_ComeOn"));
            const QPen pen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            painter.setPen(pen);
            painter.drawLine(0, 140, w, 140);
            painter.drawLine(w / 2, 0, w / 2, h);

            const int n = qMax(d->good.order.size(), d->comeOn.order.size());
            const int pages = (n + kRowsPerPage - 1) / kRowsPerPage;
            // The header takes the top of the first page: its rows are closer
            // together so the seventh still ends on the page.
            const int firstPitch = qMin(kRowPitch, (h - kFirstRowTop - kRowHeight) / (kRowsPerPage - 1));
            const QImage goodBadge(evaluationImg(QStringLiteral("ID_Good.svg")));
            const QImage comeOnBadge(evaluationImg(QStringLiteral("ID_ComeOn.svg")));
            int goodRank = 1;
            int comeOnRank = 1;
            for (int p = 0; p < pages; ++p) {
                int top = kFirstRowTop;
                int pitch = firstPitch;
                if (p > 0) {
                    writer.newPage();
                    top = kLaterRowTop;
                    pitch = kRowPitch;
                    painter.setPen(pen);
                    painter.drawLine(w / 2, 0, w / 2, h);
                }
                struct Column
                {
                    const QStringList& order;
                    const QMap<QString, QList<qint64>>& users;
                    const QMap<qint64, AiImageInfo>& pictures;
                    const QImage& badge;
                    int& rank;
                    int x;
                };
                const Column columns[] = {
                    {d->good.order, goodUsers, goodPictures, goodBadge, goodRank, 10},
                    {d->comeOn.order, comeOnUsers, comeOnPictures, comeOnBadge, comeOnRank, w / 2 + 110}};
                for (const Column& c : columns) {
                    for (int i = p * kRowsPerPage; i < qMin(c.order.size(), (p + 1) * kRowsPerPage); ++i) {
                        const QList<qint64> ids = c.users.value(c.order.at(i));
                        if (ids.isEmpty() || !c.pictures.contains(ids.first()))
                            continue;
                        const AiImageInfo record = c.pictures.value(ids.first());
                        drawReportRow(&painter, c.rank, record.image, c.badge, ids.size(),
                                      store->userName(record.userId), c.x, top + (i - p * kRowsPerPage) * pitch);
                        ++c.rank;
                    }
                }
            }
            painted = painter.end();
        }
    }
    if (!painted || !file.commit()) {
        qWarning() << "evaluation report: writing failed" << path;
        file.cancelWriting();
        d->reportFailure();
        return false;
    }
    d->saved = true;
    d->toast->showMessage(tr("ID_Save_Ok"), 0, this);
    return true;
}

void LmEvaluationWgt::drawReportRow(QPainter* painter, int rank, const QImage& picture, const QImage& badge,
                                    int count, const QString& name, int x, int y)
{
    const QFont font(QStringLiteral("Microsoft YaHei"), 10, 50);
    painter->save();
    painter->setFont(font);
    painter->drawText(QRect(x, y + 200, 120, 40), Qt::AlignCenter, QString::number(rank));
    painter->restore();

    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (!picture.isNull()) {
        painter->setPen(QPen(QColor("#E4E4E4"), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(QColor("#E4E4E4"));
        painter->drawRect(x + 160, y, 330, 440);
        const int iw = picture.width();
        const int ih = picture.height();
        QRect target;
        if (ih * 330 < iw * 440) {
            const int th = ih * 330 / iw;
            target = QRect(x + 160, y + (440 - th) / 2, 330, th);
        } else {
            const int tw = iw * 440 / ih;
            target = QRect(x + 160 + (330 - tw) / 2, y, tw, 440);
        }
        painter->drawImage(target, picture);
    }
    painter->restore();

    painter->save();
    painter->setPen(QColor("#EFEFEF"));
    painter->setBrush(QColor("#EFEFEF"));
    painter->drawRect(x + 530, y + 170, 200, 100);
    painter->restore();

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawImage(QRect(x + 560, y + 200, 40, 40), badge);
    painter->restore();

    painter->save();
    painter->setPen(QColor("#333333"));
    painter->setBrush(QColor("#333333"));
    painter->setFont(font);
    painter->drawText(QRect(x + 600, y + 200, 120, 40), Qt::AlignCenter, QString::number(count));
    painter->restore();

    painter->save();
    painter->setFont(QFont(QStringLiteral("Microsoft YaHei"), 10));
    const QString shown = name.size() <= 4 ? name : name.left(4) + QStringLiteral("...");
    painter->drawText(QRect(x + 770, y + 170, 220, 100), Qt::AlignRight | Qt::AlignVCenter, shown);
    painter->restore();
}

void LmEvaluationWgt::uploadImages()
{
    const QList<QString> files = LmBehaviorDataManager::instance()->evaluationImageFiles();
    if (files.isEmpty())
        handleGetQRCodeEvent();
    else
        d->http->uploadFiles(files);
}

void LmEvaluationWgt::slotRecvUploadFileInfo(bool bSuccess, QJsonArray jsonData)
{
    if (!bSuccess) {
        if (d->overlay)
            d->overlay->showError(1);
        return;
    }
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    for (const QJsonValue& value : jsonData) {
        const QJsonObject entry = value.toObject();
        const QString fileName = entry.value(QStringLiteral("fileName")).toString();
        const QString url = entry.value(QStringLiteral("accessUrl")).toString();
        bool ok = false;
        const qint64 key = fileName.left(fileName.size() - 4).toLongLong(&ok);
        // An entry that names no picture of ours, or carries no address, is
        // left out; the share then asks for another upload.
        if (!ok || url.isEmpty() || fileName.size() <= 4)
            continue;
        store->setEvaluationUploaded(key, url);
    }
    handleGetQRCodeEvent();
}

void LmEvaluationWgt::handleGetQRCodeEvent()
{
    LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
    const QMap<qint64, QString> urls = store->evaluationUploads();
    // Counts only: the share arrays are the pupils' records.
    qCDebug(lmBehaviorLog) << "evaluation share:" << urls.size() << "pictures uploaded," << d->good.share.size()
                           << "praised," << d->comeOn.share.size() << "encouraged";
    bool bGetQRCode = true;
    QJsonArray results[2];
    const char* names[2] = {"m_shareGoodArray", "m_shareComeOnArray"};
    for (int c = 0; c < 2; ++c) {
        const QJsonArray& source = c == 0 ? d->good.share : d->comeOn.share;
        for (const QJsonValue& value : source) {
            QJsonObject entry = value.toObject();
            const qint64 showId = entry.value(QStringLiteral("userShowImg")).toString().toLongLong();
            if (!urls.contains(showId)) {
                bGetQRCode = false;
                qCDebug(lmBehaviorLog) << "evaluation share:" << names[c] << "has a picture not uploaded";
                break;
            }
            entry.insert(QStringLiteral("userShowImg"), urls.value(showId));
            entry.insert(QStringLiteral("userName"), store->userName(entry.value(QStringLiteral("userId")).toString()));
            QJsonArray infos;
            for (const QJsonValue& info : entry.value(QStringLiteral("userEvaluateInfo")).toArray()) {
                QJsonObject object = info.toObject();
                const qint64 id = object.value(QStringLiteral("imgUrl")).toString().toLongLong();
                if (!urls.contains(id)) {
                    bGetQRCode = false;
                    qCDebug(lmBehaviorLog) << "evaluation share:" << names[c] << "has a picture not uploaded";
                    break;
                }
                object.insert(QStringLiteral("imgUrl"), urls.value(id));
                infos.append(object);
            }
            entry.insert(QStringLiteral("userEvaluateInfo"), infos);
            results[c].append(entry);
        }
    }
    if (bGetQRCode) {
        d->http->setShareJson(QJsonObject{{QStringLiteral("wonderful"), results[0]},
                                          {QStringLiteral("keepTrying"), results[1]}});
        d->http->getQRCode(0);
    } else if (d->overlay) {
        d->overlay->showError(1);
    }
}

void LmEvaluationWgt::slotRecvGetQRCodeInfo(bool bSuccess, QString sQRCodeUrl)
{
    if (!d->overlay)
        return;
    if (!bSuccess || sQRCodeUrl.isEmpty()) {
        d->overlay->showError(2);
        return;
    }
    const QImage code = LmQRCodeWriter::makeQRcode(sQRCodeUrl, QSize(512, 512), QColor(QStringLiteral("#000000")));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png");
    if (!code.save(path)) {
        qWarning() << "evaluation share: cannot write the QR picture" << path;
        d->overlay->showError(2);
        return;
    }
    d->overlay->showQRCode(path);
}

void LmEvaluationWgt::slotRefreshQRCodeUI(int iType)
{
    if (iType == 1) {
        if (d->overlay)
            d->overlay->showLoading();
        uploadImages();
    } else if (iType == 2) {
        if (d->overlay)
            d->overlay->showLoading();
        handleGetQRCodeEvent();
    }
}

QStringList LmEvaluationWgt::goodOrder() const { return d->good.order; }
QStringList LmEvaluationWgt::comeOnOrder() const { return d->comeOn.order; }
QList<LmUserEvaluationWgt*> LmEvaluationWgt::cards(int iType) const { return d->list(iType).cards; }
QJsonArray LmEvaluationWgt::shareArray(int iType) const { return d->list(iType).share; }
bool LmEvaluationWgt::isSaved() const { return d->saved; }
bool LmEvaluationWgt::isShowingDetails() const { return d->detailsPage->isVisibleTo(d->main); }
LmEvaluationListTitle* LmEvaluationWgt::title() const { return d->title; }
LmEvaluationShareQRCodeWgt* LmEvaluationWgt::shareOverlay() const { return d->overlay; }
QScrollArea* LmEvaluationWgt::listArea(int iType) const { return d->list(iType).area; }
Toast* LmEvaluationWgt::toast() const { return d->toast; }

int LmEvaluationWgt::detailsTileCount() const
{
    return d->detailsContainer ? d->detailsContainer->findChildren<LmDetailsPixmapItem*>().size() : 0;
}
