/*
 * One drawing half of the split screen: a view with its own small bar for pen, eraser and export.
 * The two popups hold the chosen widths, colours and files, and the apply methods copy them into
 * the view's pen core together with a stylus number. That stylus number also tells the toggle
 * methods whether a click selects a tool or opens its popup. Export renders the page to an SVG
 * file, emits its path and shows a short tip.
 */
#include "LmSplitOneWidget.h"
#include "ui_LmSplitOneWidget.h"

#include "LmSplitView.h"

#include "LmBoardTool.h"
#include "LmErasePopup.h"
#include "LmGraphicsScene.h"
#include "LmMainController.h"
#include "LmPenCore.h"
#include "LmPenPopup.h"
#include "LmToolButtonKit.h"
#include "LmSettingKeys.h"
#include "LmToolTypes.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTimer>

LmSplitOneWidget::LmSplitOneWidget(QWidget* parent) : QWidget(parent), ui(new Ui::LmSplitOneWidget)
{
    ui->setupUi(this);

    m_boardTool = new LmBoardTool(this);
    m_boardTool->hideAllAction();
    m_boardTool->setFixedSize(268, 70);
    m_boardTool->setIsShowMore(false);
    m_boardTool->setIsBoardShowText(true);
    m_boardTool->setToolSortList({LmToolType::Pen, LmToolType::Eraser, LmToolType::SplitExport});

    m_penPopup = new LmPenPopup(this);
    m_erasePopup = new LmErasePopup(this);
    m_erasePopup->setEraseWidth(75);
    m_penPopup->setPenColor(QColor(QStringLiteral("#FFFFFF")));

    // Needs both the view from setupUi and the pen popup, since it copies the popup's values into
    // the view.
    applyPen();

    auto* group = new QButtonGroup(this);
    group->setExclusive(true);

    // The half's own bar; its checkable buttons form the group above, not the bar's.
    const LmToolPlace bar = LmToolPlace::toolbar(m_boardTool, false);
    LmToolButtonSpec pen(
        QStringLiteral("splitPenButton"), [] { return tr("Pen"); }, QStringLiteral(":/split/res/imgs/icon_pen"), LmToolType::Pen);
    m_penAction = lmToolButton(pen.iconOnly().checkable(true));
    m_penAction->setRadius(12, 0, 0, 12);
    bar.put(m_penAction);
    m_penPopup->setToolAction(m_penAction);
    group->addButton(m_penAction);
    connect(m_penAction, &LmToolAction::checkedPressed, this, &LmSplitOneWidget::applyPenKind);
    // togglePenPopup must run first: it reads the stylus to see whether a pen was already in use,
    // and applyPenKind overwrites that stylus.
    lmConnectToolClick(m_penAction, this, [this] {
        togglePenPopup();
        applyPenKind();
    });
    connect(m_penPopup, &LmPenPopup::penClicked, this, &LmSplitOneWidget::applyPen);
    connect(m_penPopup, &LmPenPopup::penWidthChanged, this, &LmSplitOneWidget::applyPen);
    connect(m_penPopup, &LmPenPopup::penColorChanged, this, &LmSplitOneWidget::applyPen);
    connect(m_penPopup, &LmPenPopup::hightClicked, this, &LmSplitOneWidget::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::hightColorChanged, this, &LmSplitOneWidget::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::hightWidthChanged, this, &LmSplitOneWidget::applyHighlighter);
    connect(m_penPopup, &LmPenPopup::stampClicked, this, &LmSplitOneWidget::applyStamp);
    connect(m_penPopup, &LmPenPopup::stampChanged, this, &LmSplitOneWidget::applyStamp);
    connect(m_penPopup, &LmPenPopup::stampWidthChanged, this, &LmSplitOneWidget::applyStamp);
    connect(m_penPopup, &LmPenPopup::brushClicked, this, &LmSplitOneWidget::applyBrush);
    connect(m_penPopup, &LmPenPopup::brushChanged, this, &LmSplitOneWidget::applyBrush);
    connect(m_penPopup, &LmPenPopup::brushWidthChanged, this, &LmSplitOneWidget::applyBrush);
    // A click elsewhere closes the popup without passing through togglePenPopup. Counting it keeps
    // the parity right, so the next click on the button opens the popup again instead of hiding a
    // hidden one.
    connect(m_penPopup, &LmPenPopup::hideByClickedOtherArea, this, [this] { ++m_penClickCount; });

    LmToolButtonSpec erase(
        QStringLiteral("splitEraseButton"), [] { return tr("Erase"); }, QStringLiteral(":/split/res/imgs/icon_erase"),
        LmToolType::Eraser);
    m_eraseAction = lmAddToolButton(bar, erase.iconOnly().checkable(), this, &LmSplitOneWidget::toggleErasePopup);
    m_erasePopup->setToolAction(m_eraseAction);
    group->addButton(m_eraseAction);
    // After clearing, the user is put back on the pen kind last chosen in the popup, with the
    // button state and the stylus changed together.
    connect(m_erasePopup, &LmErasePopup::clearScene, this, [this] {
        m_erasePopup->hide();
        m_penAction->setChecked(true);
        applyPenKind();
        ui->view->page()->clearItems(false);
    });
    connect(m_erasePopup, &LmErasePopup::eraseWidthChanged, this, [this](int w) { ui->view->penCore()->setEraserWidth(w); });
    // Same parity correction as for the pen popup, for the eraser's counter.
    connect(m_erasePopup, &LmErasePopup::hideByClickedOtherArea, this, [this] { ++m_eraseClickCount; });

    LmToolButtonSpec exportSpec(
        QStringLiteral("splitExportButton"), [] { return tr("Insert into the board"); },
        QStringLiteral(":/split/res/imgs/icon_export"), LmToolType::SplitExport);
    // The queued connection runs the export from the event loop, after the click handling has
    // returned.
    m_exportAction = lmToolButton(exportSpec.iconOnly(), this, &LmSplitOneWidget::slotExport, Qt::QueuedConnection);
    m_exportAction->setRadius(0, 12, 12, 0);
    bar.put(m_exportAction);

    m_tipLabel = new QLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setStyleSheet(QStringLiteral(
        "QLabel{border-radius:10px;background-color:#B3000000;color:#FFFFFFFF;font-size:18px;}"));
    m_tipLabel->setFixedSize(265, 65);
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->hide();
    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    m_tipTimer->setInterval(2000);
    connect(m_tipTimer, &QTimer::timeout, m_tipLabel, &QLabel::hide);

    // Comes after all three buttons have been put into the bar, so that the order set by
    // setToolSortList can apply to each of them.
    m_boardTool->sortWidget();
    applyPen();
}

LmSplitOneWidget::~LmSplitOneWidget()
{
    delete ui;
}

LmSplitView* LmSplitOneWidget::view() const
{
    return ui->view;
}

// The bar is outside any layout here, so it is placed by hand: centred and 20 px above the bottom
// edge. At 1000 x 800 it lands at x = (1000 - 268) / 2 = 366 and y = 800 - 70 - 20 = 710. Raising
// it keeps it above the view.
void LmSplitOneWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_boardTool->move((width() - m_boardTool->width()) / 2, height() - m_boardTool->height() - 20);
    m_boardTool->raise();
}

void LmSplitOneWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Read again on every show, so a change of the setting made while this half was hidden is
    // picked up.
    m_boardTool->setIsBoardShowText(lmToolNamesShown());
}

// Reapplies the pen kind currently selected in the popup; a kind without a case of its own is
// treated as the plain pen.
void LmSplitOneWidget::applyPenKind()
{
    switch (m_penPopup->currentPen()) {
    case LmPenPopup::Hight: applyHighlighter(); break;
    case LmPenPopup::Stamp: applyStamp(); break;
    case LmPenPopup::Brush: applyBrush(); break;
    default: applyPen(); break;
    }
}

// This and the three methods below follow one pattern: select the stylus, then copy that kind's
// settings from the popup. The numbers 0, 2, 18 and 17 are the ones togglePenPopup recognises as
// pens, so a new kind must be added there too.
void LmSplitOneWidget::applyPen()
{
    ui->view->setStylus(0);
    ui->view->penCore()->setPenWidth(m_penPopup->penWidth);
    ui->view->penCore()->setPenColor(m_penPopup->penColor());
}

void LmSplitOneWidget::applyHighlighter()
{
    ui->view->setStylus(2);
    ui->view->penCore()->setMarkerWidth(m_penPopup->hightWidth);
    ui->view->penCore()->setMarkerColor(m_penPopup->hightColor());
}

void LmSplitOneWidget::applyStamp()
{
    ui->view->setStylus(18);
    ui->view->penCore()->setStampWidth(m_penPopup->stampWidth);
    ui->view->penCore()->setStampFile(m_penPopup->stampFile());
}

void LmSplitOneWidget::applyBrush()
{
    ui->view->setStylus(17);
    ui->view->penCore()->setBrushWidth(m_penPopup->brushWidth);
    ui->view->penCore()->setBrushFile(m_penPopup->brushFile());
}

// The first click coming from another tool only selects the pen, later clicks alternate the popup.
// From the eraser the count is reset to 0, which is even, so the popup stays hidden and the count
// becomes 1; the second click finds 1 and shows it, the third finds 2 and hides it.
void LmSplitOneWidget::togglePenPopup()
{
    const int stylus = ui->view->getStylus();
    if (stylus != 0 && stylus != 2 && stylus != 18 && stylus != 17)
        m_penClickCount = 0;
    if (m_penClickCount % 2 == 1) {
        const QPoint p = m_penAction->mapToGlobal(QPoint(0, 0));
        // The height is used on the next line, so the popup must take its real size first. With
        // the button at y = 700 and a popup 200 high, the top goes to 479, leaving a gap of 21
        // above the button.
        m_penPopup->adjustSize();
        m_penPopup->move(p.x() - 52, p.y() - m_penPopup->height() - 21);
        m_penPopup->show();
        m_penPopup->raise();
    } else {
        m_penPopup->hide();
    }
    ++m_penClickCount;
}

// Works like the pen toggle, but counts before testing, so here odd means hidden: the first click
// gives 1 and only selects the eraser, the second gives 2 and shows the popup. The old stylus has
// to be tested before it is set to 1.
void LmSplitOneWidget::toggleErasePopup()
{
    if (ui->view->getStylus() != 1)
        m_eraseClickCount = 0;
    ui->view->setStylus(1);
    ui->view->penCore()->setEraserWidth(m_erasePopup->eraseWidth());
    ++m_eraseClickCount;
    if (m_eraseClickCount % 2 == 1) {
        m_erasePopup->hide();
    } else {
        const QPoint p = m_eraseAction->mapToGlobal(QPoint(0, 0));
        m_erasePopup->showErase(QPoint(p.x() - 115, p.y()));
    }
}

namespace {

// Rewrites the width and height in the opening svg tag as plain pixel numbers and leaves the rest
// of the file, including the view box, as it is. Returns false when the file cannot be read or
// written or has no such tag; the caller treats that as a failed export.
bool setPixelSize(const QString& file, const QSize& size)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray svg = f.readAll();
    f.close();
    const int start = svg.indexOf("<svg");
    // A negative start would make indexOf count from the end of the data, so the second search is
    // skipped when the tag is missing.
    const int end = start < 0 ? -1 : svg.indexOf('>', start);
    if (end < 0)
        return false;
    QString head = QString::fromUtf8(svg.mid(start, end - start));
    // The leading \s demands white space before the name, so an attribute such as stroke-width is
    // not matched.
    head.replace(QRegularExpression(QStringLiteral("\\swidth=\"[^\"]*\"")), QStringLiteral(" width=\"%1\"").arg(size.width()));
    head.replace(QRegularExpression(QStringLiteral("\\sheight=\"[^\"]*\"")), QStringLiteral(" height=\"%1\"").arg(size.height()));
    svg.replace(start, end - start, head.toUtf8());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write, for example on a full disk, counts as failure, and the flush brings out
    // errors still held back by buffering.
    return f.write(svg) == svg.size() && f.flush();
}

} // namespace

// Writes the visible part of the page to a new SVG file and returns its path, or an empty string
// after telling the user that it failed.
QString LmSplitOneWidget::exportImage()
{
    LmSplitView* view = ui->view;
    QRect r = view->rect();
    // Widens the captured area by half the thicker of the pen and highlighter widths, so strokes
    // centred on the edge are not cut. Widths 2 and 9 give 9 / 2 = 4 px on each side. The target
    // keeps the view's own size, so the picture is scaled down slightly to fit.
    const int m = qMax(m_penPopup->penWidth, m_penPopup->hightWidth) / 2;
    r.adjust(-m, -m, m, m);
    const QRectF source = view->mapToScene(r).boundingRect();
    const QSize size = view->size();

    QString dir = LmMainController::getInstance()->getTempDirPath();
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    // One file per export, also for several exports within one second.
    const QString stem = dir + QLatin1Char('/') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString file = stem + QStringLiteral(".svg");
    for (int n = 1; QFileInfo::exists(file) && n < 10000; ++n)
        file = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".svg");
    file = QDir::toNativeSeparators(file);

    bool ok = !QFileInfo::exists(file);
    if (ok) {
        QSvgGenerator generator;
        generator.setFileName(file);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        QPainter painter;
        ok = painter.begin(&generator);
        if (ok) {
            // Only the ink: the picture goes onto the board over what is on
            // the page there, which must show through it.
            LmGraphicsScene* page = view->page();
            // The page is shared with the screen, so its colour is saved here and put back right
            // after rendering, before the result of painter.end() is known.
            const QColor back = page->getBackColor();
            page->setBackColor(Qt::transparent);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            page->render(&painter, QRectF(QPoint(0, 0), size), source, Qt::KeepAspectRatio);
            page->setBackColor(back);
            // Ending the painter completes the file, so the size can be rewritten only after this.
            ok = painter.end();
        }
        // The generator gives the picture's size in millimetres; readers turn
        // that back into pixels with their own resolution. Pixels it is.
        if (ok)
            ok = setPixelSize(file, size);
    }
    ok = ok && QFileInfo(file).isFile() && QFileInfo(file).size() > 0;
    if (!ok) {
        qWarning() << "LmSplitOneWidget: the picture could not be written:" << file;
        QFile::remove(file);
        LmMainController::getInstance()->showToast(tr("The picture could not be saved"));
        return QString();
    }
    return file;
}

// An empty path means exportImage has already reported the failure, so neither the signal nor the
// success tip follows.
void LmSplitOneWidget::slotExport()
{
    const QString file = exportImage();
    if (file.isEmpty())
        return;
    emit addExportImage(file);
    m_tipLabel->setText(tr("Inserted into the whiteboard"));
    m_tipLabel->move((width() - m_tipLabel->width()) / 2, (height() - m_tipLabel->height()) / 2);
    m_tipLabel->show();
    m_tipLabel->raise();
    // Starting a running timer restarts it, so a second export within the 2 seconds keeps the tip
    // up for a full 2 seconds more.
    m_tipTimer->start();
}

// Puts the tools back to their starting values and empties the page. The pen's width and colour
// are also written to the pen core directly, and stylus 0 comes last so that the plain pen is
// active whatever tool was in use.
void LmSplitOneWidget::resetBoard()
{
    m_erasePopup->setEraseWidth(75);
    m_penAction->setChecked(true);
    m_penPopup->setPenWidth(2);
    m_penPopup->setPenColor(QColor(QStringLiteral("#FFFFFFFF")));
    m_penPopup->setHightColor(QColor(QStringLiteral("#FFF8E71C")));
    m_penPopup->setHightWidth(9);
    ui->view->page()->clearItems(false);
    ui->view->penCore()->setPenWidth(m_penPopup->penWidth);
    ui->view->penCore()->setPenColor(m_penPopup->penColor());
    ui->view->setStylus(0);
}
