/*
 * Collects pictures of recognised behaviour in a floating window and exports them as a PDF.
 * recvAiData() takes a batch, makes a tile for each accepted picture and hands the same picture to
 * LmBehaviorDataManager; savePdfFile() builds the report from that store, not from the tiles. The
 * private object keeps the look on screen apart from the expanded flag, so a folded window can
 * show a notification for two seconds and still count as folded. The saved flag links export and
 * closing: onClose() asks about saving unless a report was written after the last picture came in.
 */
#include "LmStandardClassWgt.h"

#include "LmAiPixmapWgt.h"
#include "LmBehaviorDataManager.h"
#include "LmBehaviorLog.h"
#include "LmBehaviorStyle.h"
#include "LmSaveRecordWgt.h"
#include "Toast.h"

#include <FlowLayout.h>
#include <LmDialogHelper.h>
#include <LmMainController.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include "LmFileKit.h"
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace {

const char kImgs[] = ":/behavior/res/imgs/LmStandardClassRoom/";

// The report's grid: four cells of 440 a row, six rows a page.
constexpr int kCell = 440;
constexpr int kColumns = 4;
constexpr int kRowsPerPage = 6;
constexpr int kFirstX = 300;
constexpr int kColumnStep = 500;
// Later pages use this pitch unshrunk: six rows end at 10 + 5 * 540 + 440 = 3150, within the
// roughly 3258 units that A4 leaves at 300 dpi with 30-point margins.
constexpr int kRowPitch = 540;
// The first page starts lower to leave room for the title and the line drawn under it at 140.
constexpr int kFirstTop = 190;
constexpr int kLaterTop = 10;

// The caption of a behaviour type, empty for any other type.
QString behaviourText(const QString& type, const char* context)
{
    if (type == QLatin1String("headEar"))
        return QCoreApplication::translate(context, "ID_HeadEar");
    if (type == QLatin1String("standup"))
        return QCoreApplication::translate(context, "ID_StandUp");
    if (type == QLatin1String("banddown"))
        return QCoreApplication::translate(context, "ID_LieTable");
    // setUserState() takes the empty text as the sign to leave its tile unchanged.
    return QString();
}

QPushButton* pictureButton(QWidget* parent, const char* name, const QString& picture, QSize size)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(size);
    // Without focus a button gets no key events, so the space key cannot press it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(LmBehaviorStyle::pictureButtonStyle(picture));
    return b;
}

} // namespace

// The fixed height is the sum of the parts: 110 for the picture, 4 of spacing and 22 for the
// caption make 136.
LmClassUserStateWgt::LmClassUserStateWgt(QWidget* parent) : QWidget(parent)
{
    setFixedSize(110, 136);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* area = new QWidget(this);
    area->setFixedSize(110, 110);
    area->setAttribute(Qt::WA_StyledBackground);
    area->setStyleSheet(QStringLiteral("background:#E7E7E7;"));
    auto* areaLayout = new QHBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_picture = new LmAiPixmapWgt(area);
    m_picture->setFixedSize(110, 110);
    m_picture->setStyleSheet(QStringLiteral("background:transparent;"));
    areaLayout->addWidget(m_picture);
    column->addWidget(area);
    column->addSpacing(4);
    m_caption = new QLabel(this);
    m_caption->setFixedHeight(22);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#333333;background:transparent;}"));
    column->addWidget(m_caption);
}

// Caption and picture change together or not at all, so a tile never shows one behaviour's name
// under another's picture. The key plays no part in what is shown.
void LmClassUserStateWgt::setUserState(qint64 key, const AiImageInfo& info)
{
    Q_UNUSED(key)
    const QString text = behaviourText(info.type, "LmClassUserStateWgt");
    if (text.isEmpty())
        return;
    m_caption->setText(text);
    m_picture->setImage(info.image);
}

QString LmClassUserStateWgt::caption() const
{
    return m_caption->text();
}

QImage LmClassUserStateWgt::image() const
{
    return m_picture->image();
}

// Holds the window's state and widgets. The window owns this object, and the widgets belong to the
// window's own widget tree, so the raw pointers here are not deleted by hand.
class LmStandardClassWgtPrivate
{
public:
    explicit LmStandardClassWgtPrivate(LmStandardClassWgt* owner) : q(owner) {}

    void build();
    void setLook(LmStandardClassWgt::Look look);
    void fitContent();
    void onClose();

    LmStandardClassWgt* q;
    QWidget* main = nullptr;
    QWidget* title = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* save = nullptr;
    QPushButton* minimise = nullptr;
    QPushButton* restore = nullptr;
    QPushButton* close = nullptr;
    QScrollArea* area = nullptr;
    QWidget* content = nullptr;
    FlowLayout* flow = nullptr;
    QWidget* notification = nullptr;
    LmClassUserStateWgt* notificationTile = nullptr;
    // In order of arrival; the tiles themselves are owned by the content widget.
    QList<LmClassUserStateWgt*> tiles;
    QTimer* timer = nullptr;
    Toast* toast = nullptr;
    LmStandardClassWgt::Look look = LmStandardClassWgt::Full;
    // False from a press on minimise until a press on restore, also while a notification is
    // showing. recvAiData() shows a notification only while this is false.
    bool expanded = true;
    // Set by a written report and cleared by the next accepted picture; it decides whether closing
    // asks first.
    bool saved = false;
    bool dragging = false;
    // Where the drag began, in window coordinates; meaningful only while dragging is true.
    QPoint press;
};

// Creates the widgets once, then connects them. setLook() and fitContent() come last because they
// use the title, the buttons, the list, the notification and the flow layout without null checks.
void LmStandardClassWgtPrivate::build()
{
    q->setAttribute(Qt::WA_TranslucentBackground);
    q->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // A close() on this window deletes it, and the private object with it.
    q->setAttribute(Qt::WA_DeleteOnClose);
    q->setFixedSize(314, 402);
    main = LmBehaviorStyle::makePanelWindow(q, QSize(314, 402));
    auto* column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title = new QWidget(main);
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(49);
    title->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(16);
    titleLabel = new QLabel(LmStandardClassWgt::tr("ID_StandardClass"), title);
    titleLabel->setObjectName(QStringLiteral("lblTitle"));
    titleLabel->setFixedHeight(22);
    titleLabel->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#333333;border:none;background:transparent;}"));
    row->addWidget(titleLabel);
    row->addStretch();
    const QString imgs = QLatin1String(kImgs);
    save = pictureButton(title, "btnSave", imgs + QStringLiteral("ID_Save"), QSize(19, 19));
    row->addWidget(save);
    row->addSpacing(15);
    minimise = pictureButton(title, "btnMin", imgs + QStringLiteral("ID_Min"), QSize(22, 20));
    row->addWidget(minimise);
    restore = pictureButton(title, "btnNormal", imgs + QStringLiteral("ID_Normal"), QSize(20, 18));
    restore->hide();
    row->addWidget(restore);
    row->addSpacing(15);
    close = pictureButton(title, "btnClose", LmBehaviorStyle::answerImg(QStringLiteral("ID_Close")), QSize(18, 18));
    row->addWidget(close);
    row->addSpacing(15);
    column->addWidget(title);

    area = new QScrollArea(main);
    area->setObjectName(QStringLiteral("pictureList"));
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea{border:none;background:#FFFFFF;}"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->verticalScrollBar()->setStyleSheet(LmBehaviorStyle::listScrollBarStyle());
    // Created without a parent; setWidget() below hands it to the scroll area, which then owns it.
    content = new QWidget;
    content->setObjectName(QStringLiteral("pictureContent"));
    content->setStyleSheet(QStringLiteral("QWidget#pictureContent{background:#FFFFFF;}"));
    // Side margins of 26 leave 298 - 52 = 246 for the tiles, the width fitContent() measures with.
    // Two tiles of 110 fit, with 26 left for the gap between them.
    content->setFixedWidth(298);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(26, 22, 26, 0);
    contentColumn->setSpacing(0);
    flow = new FlowLayout(nullptr, 0, 24, 20);
    contentColumn->addLayout(flow);
    contentColumn->addStretch();
    area->setWidget(content);
    column->addWidget(area, 1);

    notification = new QWidget(main);
    notification->setObjectName(QStringLiteral("notification"));
    // Sized to hold exactly one tile inside the margins below: 162 - 26 - 26 = 110 wide and 170 -
    // 22 - 12 = 136 high.
    notification->setFixedSize(162, 170);
    auto* noteColumn = new QVBoxLayout(notification);
    noteColumn->setContentsMargins(26, 22, 26, 12);
    noteColumn->setSpacing(0);
    notificationTile = new LmClassUserStateWgt(notification);
    noteColumn->addWidget(notificationTile);
    notification->hide();
    column->addWidget(notification);
    column->addSpacing(8);

    toast = new Toast(q);
    toast->hide();
    timer = new QTimer(q);
    timer->setObjectName(QStringLiteral("collapseTimer"));
    timer->setInterval(2000);
    QObject::connect(timer, &QTimer::timeout, q, &LmStandardClassWgt::slotTimeOut);

    // The flag goes false here and not in setLook(), because the Collapsed look is also entered
    // from slotTimeOut(), where the window is folded already.
    QObject::connect(minimise, &QPushButton::clicked, q, [this] {
        expanded = false;
        setLook(LmStandardClassWgt::Collapsed);
        timer->stop();
    });
    QObject::connect(restore, &QPushButton::clicked, q, [this] {
        // A countdown left from a notification would otherwise fold the window again up to two
        // seconds after it was opened.
        timer->stop();
        expanded = true;
        setLook(LmStandardClassWgt::Full);
    });
    QObject::connect(save, &QPushButton::clicked, q, [this] {
        const QString path = q->getPdfSavePath();
        if (!path.isEmpty())
            q->savePdfFile(path);
    });
    QObject::connect(close, &QPushButton::clicked, q, [this] { onClose(); });
    // The flag already starts as expanded, so the first look matches it.
    setLook(LmStandardClassWgt::Full);
    fitContent();
}

// Switches what is visible and the window size for one look. It touches neither the expanded flag
// nor the timer; callers set those. Save and close stay available in all three looks, while
// restore takes the place of minimise whenever the window is not full.
void LmStandardClassWgtPrivate::setLook(LmStandardClassWgt::Look next)
{
    look = next;
    const bool full = next == LmStandardClassWgt::Full;
    const bool collapsed = next == LmStandardClassWgt::Collapsed;
    // Folded, the title bar is the whole panel and is rounded on all corners; otherwise something
    // sits below it, so its lower corners are square and a line separates the two.
    const QString radius = collapsed ? QStringLiteral("border-radius:8px;")
                                     : QStringLiteral("border-top-left-radius:8px;border-top-right-radius:8px;"
                                                      "border-bottom-left-radius:0px;border-bottom-right-radius:0px;");
    title->setStyleSheet(QStringLiteral("QWidget#title{background:#FFFFFF;%1%2}")
                             .arg(radius, collapsed ? QStringLiteral("border:none;")
                                                    : QStringLiteral("border:none;border-bottom:1px solid #CCCCCC;")));
    titleLabel->setVisible(full);
    minimise->setVisible(full);
    restore->setVisible(!full);
    area->setVisible(full);
    notification->setVisible(next == LmStandardClassWgt::Notification);
    const QSize size = full ? QSize(314, 402) : collapsed ? QSize(178, 65) : QSize(178, 244);
    // The size is fixed, so it has to be set anew for each look; hidden widgets take no room in
    // the layout.
    q->setFixedSize(size);
}

// The scroll area does not resize its content, so the height must be recomputed after tiles are
// added, or new rows would lie outside the scrollable part. The 22 is the content's top margin,
// which the flow layout's own height does not include.
void LmStandardClassWgtPrivate::fitContent()
{
    content->setFixedHeight(flow->heightForWidth(246) + 22);
}

// Ends in sigClose() or leaves the window open; the window does not close itself here, that is
// left to whoever receives the signal. With a report already written, the signal goes out without
// a question.
void LmStandardClassWgtPrivate::onClose()
{
    if (saved) {
        emit q->sigClose();
        return;
    }
    auto* prompt = new LmSaveRecordWgt(q);
    QObject::connect(prompt, &LmSaveRecordWgt::sigSaveRecord, q, [this](bool bSave) {
        if (!bSave) {
            // Not saving: this lesson's records go.
            LmBehaviorDataManager::instance()->clearBehaviorImages();
            emit q->sigClose();
            return;
        }
        // Saving: the records go only with a written report; a cancelled or
        // failed save keeps the window and the records.
        const QString path = q->getPdfSavePath();
        // The order matters: the report reads its pictures from the store, so the store may be
        // cleared only after savePdfFile() has returned true.
        if (path.isEmpty() || !q->savePdfFile(path))
            return;
        LmBehaviorDataManager::instance()->clearBehaviorImages();
        emit q->sigClose();
    });
    prompt->showWgt();
}

LmStandardClassWgt::LmStandardClassWgt(QWidget* parent)
    : QWidget(parent)
    , d(new LmStandardClassWgtPrivate(this))
{
    d->build();
}

LmStandardClassWgt::~LmStandardClassWgt() = default;

void LmStandardClassWgt::showStandardClass()
{
    show();
    LmMainController* controller = LmMainController::getInstance();
    // The usage record is skipped in scenario type 0; the window is shown either way.
    if (controller->getScenarioType() != 0)
        controller->uploadNormalLog(101140003, QJsonObject());
}

// Adds a batch in ascending key order, as QMap iterates. Entries of type "raisehand" are passed
// over: they get no tile, are not stored and do not reset the saved flag.
void LmStandardClassWgt::recvAiData(const QMap<qint64, AiImageInfo>& curImgMap)
{
    bool first = true;
    for (auto it = curImgMap.cbegin(); it != curImgMap.cend(); ++it) {
        if (it.value().type == QLatin1String("raisehand"))
            continue;
        // Only the first accepted entry of a batch is shown as the notification, however many
        // follow; the others still get tiles in the hidden list.
        if (!d->expanded && first) {
            d->notificationTile->setUserState(it.key(), it.value());
            d->setLook(Notification);
            show();
            // Restarting gives the newest notification its full two seconds: with batches at 0 s
            // and 1.5 s, the window folds at 3.5 s.
            d->timer->stop();
            d->timer->start();
        }
        first = false;
        auto* tile = new LmClassUserStateWgt(d->content);
        tile->setUserState(it.key(), it.value());
        d->flow->addWidget(tile);
        // A child created after its parent is on screen starts hidden and has to be shown.
        tile->show();
        d->tiles.append(tile);
        LmBehaviorDataManager::instance()->addBehaviorImage(it.key(), it.value());
        // The last report no longer covers everything, so closing will ask again.
        d->saved = false;
    }
    d->fitContent();
    d->area->verticalScrollBar()->setValue(d->area->verticalScrollBar()->maximum());
}

// Folds the window after a notification and stops the repeating timer. The expanded flag stays
// false, so the next batch notifies again.
void LmStandardClassWgt::slotTimeOut()
{
    d->setLook(Collapsed);
    d->timer->stop();
}

// The time is written with dashes, which keeps the proposal valid on Windows, where a file name
// may not contain a colon.
QString LmStandardClassWgt::getPdfSavePath()
{
    // A name only: the dialog starts in the folder last used.
    const QString path = tr("ID_StandarClass") + QLatin1Char('_')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QStringLiteral(".pdf");
    return LmDialogHelper::getSaveFileName(this, tr("ID_Save"), path, QStringLiteral("PDF Files(*.pdf)"));
}

// Fits the picture into a grey square cell, keeping its proportions and centring it. A 640 x 480
// picture becomes 440 x 330 and starts 55 below the cell's top; a square one fills the cell.
void LmStandardClassWgt::drawUserImage(QPainter* painter, const QImage& image, int x, int y)
{
    // A null picture leaves the cell blank, and the divisions below never see a zero size.
    if (image.isNull())
        return;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor grey(QStringLiteral("#E4E4E4"));
    painter->setPen(QPen(grey, 1));
    painter->setBrush(grey);
    painter->drawRect(x, y, kCell, kCell);
    const int w = image.width();
    const int h = image.height();
    QRect target;
    if (w > h) {
        const int th = h * kCell / w;
        target = QRect(x, y + (kCell - th) / 2, kCell, th);
    } else {
        const int tw = w * kCell / h;
        target = QRect(x + (kCell - tw) / 2, y, tw, kCell);
    }
    painter->drawImage(target, image);
    painter->restore();
}

// Paints the store's three groups into the file, then commits it. The saved flag is set only after
// a successful commit, and onClose() relies on the result before it clears the store.
bool LmStandardClassWgt::savePdfFile(const QString& fileName)
{
    QString path = fileName;
    // Only a name without a suffix is completed: "lesson" becomes "lesson.pdf", while "lesson.txt"
    // is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Written aside and put in place only when complete.
    LmSaveFile file(path);
    bool painted = false;
    if (file.open(QIODevice::WriteOnly)) {
        LmBehaviorDataManager* store = LmBehaviorDataManager::instance();
        // Must stay in the same order as the headings below, since both lists are read with the
        // same index.
        const QList<QMap<qint64, AiImageInfo>> sections{store->headEarImages(), store->standUpImages(),
                                                        store->bandDownImages()};
        const QStringList headings{tr("ID_HeadEar"), tr("ID_StandUp"), tr("ID_LieTable")};
        // Writer and painter live inside this block, so both are gone before the file is
        // committed.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setPageMargins(QMarginsF(30, 30, 30, 30), QPageLayout::Point);
        QPainter painter;
        if (painter.begin(&writer)) {
            const int w = painter.viewport().width();
            const int h = painter.viewport().height();
            painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 20, QFont::Normal));
            painter.drawText(QRect(0, 10, w, 100), Qt::AlignCenter, tr("ID_Standard_Class_Violation_Count"));
            painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.drawLine(0, 140, w, 140);
            painter.setPen(QPen(Qt::black));

            // The cells fit the printable area: the column step and the first
            // page's row pitch shrink where the page is too small for them.
            const int step = qMin(kColumnStep, (w - kFirstX - kCell) / (kColumns - 1));
            const int firstPitch = qMin(kRowPitch, (h - kFirstTop - kCell) / (kRowsPerPage - 1));
            // Rows of each section, numbered from 1 across the sections.
            int totalRows = 0;
            QList<int> firstRow;
            for (const auto& section : sections) {
                // With sections of 5, 0 and 3 pictures the first rows are 1, 3 and 3, and the
                // total is 3 rows. An empty section shares its number with the next one but draws
                // nothing.
                firstRow.append(totalRows + 1);
                totalRows += (section.size() + kColumns - 1) / kColumns;
            }
            // Rounded up: 7 rows need 2 pages. With no pictures the loop does not run, and the
            // report holds just the title and the line.
            const int pages = (totalRows + kRowsPerPage - 1) / kRowsPerPage;
            painter.setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
            for (int p = 0; p < pages; ++p) {
                int top = kFirstTop;
                int pitch = firstPitch;
                if (p > 0) {
                    writer.newPage();
                    top = kLaterTop;
                    pitch = kRowPitch;
                }
                for (int s = 0; s < sections.size(); ++s) {
                    int i = 0;
                    for (auto it = sections.at(s).cbegin(); it != sections.at(s).cend(); ++it, ++i) {
                        const int r = firstRow.at(s) + i / kColumns;
                        // Every page walks all pictures and keeps those of its own rows: 1 to 6 on
                        // the first page, 7 to 12 on the second.
                        if (r <= kRowsPerPage * p || r > kRowsPerPage * p + kRowsPerPage)
                            continue;
                        // Row 7 on the second page gives (7 - 6 - 1) * 540 + 10 = 10, the top of
                        // that page.
                        const int y = (r - kRowsPerPage * p - 1) * pitch + top;
                        // The heading stands beside the section's first row only; it is not
                        // repeated when the section runs on to another page.
                        if (i == 0)
                            painter.drawText(QRect(0, y + 170, 280, 50), Qt::AlignCenter, headings.at(s));
                        drawUserImage(&painter, it.value().image, (i % kColumns) * step + kFirstX, y);
                    }
                }
            }
            painted = painter.end();
        }
    }
    // An unfinished painting skips commit() altogether, so an existing file at this path is left
    // as it was.
    if (!painted || !file.commit()) {
        qCWarning(lmBehaviorLog) << "behaviour report: cannot write" << path << file.errorString();
        d->toast->showMessage(tr("ID_Save_Fail"), 1, this);
        return false;
    }
    d->saved = true;
    d->toast->showMessage(tr("ID_Save_Ok"), 0, this);
    return true;
}

LmStandardClassWgt::Look LmStandardClassWgt::look() const { return d->look; }
bool LmStandardClassWgt::isExpanded() const { return d->expanded; }
bool LmStandardClassWgt::isSaved() const { return d->saved; }
QList<LmClassUserStateWgt*> LmStandardClassWgt::tiles() const { return d->tiles; }
LmClassUserStateWgt* LmStandardClassWgt::notificationTile() const { return d->notificationTile; }
QTimer* LmStandardClassWgt::collapseTimer() const { return d->timer; }
Toast* LmStandardClassWgt::toast() const { return d->toast; }

// Presses on the buttons are taken by them and do not arrive here, so a drag starts only from the
// rest of the window.
void LmStandardClassWgt::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->press = event->pos();
        d->dragging = true;
    }
    QWidget::mousePressEvent(event);
}

void LmStandardClassWgt::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the grabbed point keeps it under the cursor. This works because the window is
    // frameless and top-level, so its position is its top left corner on the screen.
    if (d->dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - d->press);
    QWidget::mouseMoveEvent(event);
}

void LmStandardClassWgt::mouseReleaseEvent(QMouseEvent* event)
{
    d->dragging = false;
    QWidget::mouseReleaseEvent(event);
}
