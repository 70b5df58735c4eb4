/*
 * Shows a dimmed still picture of the screen with a movable, resizable lens that enlarges what
 * lies under it. Mouse drags change four edge values; signals then derive the handles and lens
 * rectangle from them, recompute the enlarged piece and place the two panels beside the lens.
 * Painting only draws these stored results. initMagnifier must run first, since it builds the
 * panels and makes the connections, followed by setScreenPixmap and the reset signal.
 */
#include "LmMagnifyingGlassWidget.h"

#include "LmMagnifierLens.h"

#include "LmMagnifyingToolAction.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const char* const kImages = ":/LmMagnifyingGlass/res/img/";
constexpr int kDefaultLens = 377;
constexpr int kMinEdge = 80;     // shortest lens edge a handle drag accepts
// Keeps a resized lens a little smaller than the screen; see dragHandle and slotShape.
constexpr int kScreenMargin = 14;
// A circle's side may be at most the screen height less this.
constexpr int kCircleMargin = 56;
constexpr int kHandleReach = 27; // hit square of a handle, from p - 10
constexpr int kHandleRadius = 7;

QString img(const QString& name, const char* ext = ".svg")
{
    return QLatin1String(kImages) + name + QLatin1String(ext);
}

QString sliderPanelStyle(const char* background)
{
    return QStringLiteral("#SliderWidget{background:%1;border-radius:6px;}").arg(QLatin1String(background));
}

} // namespace

// The state shared by the window's event handlers and slots. The four edges are the input, while
// handles, lensRect, source, placement and lens are derived from them in that order.
class LmMagnifyingGlassWidgetPrivate
{
public:
    QPixmap picture;
    // Picture pixels per screen pixel on each axis; zero until the first picture arrives.
    double ratioX = 0, ratioY = 0;
    // Screen size in window coordinates; zero means not known yet.
    int W = 0, H = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int lensWidth = 0, lensHeight = 0;
    // Indexed by Handle, so NoHandle must never be used as an index.
    QPoint handles[8];
    // lastSquare is the last square accepted for the circle. clipped survives between updates
    // because clippedSource falls back on it for an axis that starts outside the picture.
    QRect lensRect, lastSquare, source, clipped;
    QPixmap lens; // the piece of the enlargement the lens shows
    LmMagnifierLens::Placement placement;
    QImage background;
    int level = 2;
    // While follow is false, slotUpdateRectPoint leaves the lens as it is.
    bool circle = false, focus = false, follow = true;
    bool resizing = false, moving = false;
    // Set by mouse moves without a drag in progress; dragHandle copies it to dragged.
    LmMagnifyingGlassWidget::Handle hovered = LmMagnifyingGlassWidget::NoHandle;
    LmMagnifyingGlassWidget::Handle dragged = LmMagnifyingGlassWidget::NoHandle;
    // From the lens's top left corner to the point where it was grabbed.
    QPoint pressOffset;
    int lastLeftX = 0, lastRightX = 0;
    bool initialised = false;

    QWidget* toolPanel = nullptr;
    LmMagnifyingToolAction* shapeButton = nullptr;
    LmMagnifyingToolAction* focusButton = nullptr;
    LmMagnifyingToolAction* closeButton = nullptr;
    QWidget* sliderPanel = nullptr;
    QSlider* slider = nullptr;
    QPushButton* sliderAdd = nullptr;
    QPushButton* sliderSubtract = nullptr;

    // A corner at (0, 0) stands for "none", the value that slotInitReset and slotClose store.
    bool noLastSquare() const { return lastSquare.topLeft() == QPoint(0, 0); }
};

LmMagnifyingGlassWidget* LmMagnifyingGlassWidget::instance()
{
    // The QPointer notices when a parent deletes the window, and the next call then builds a new
    // one.
    static QPointer<LmMagnifyingGlassWidget> one;
    if (!one)
        one = new LmMagnifyingGlassWidget;
    return one;
}

LmMagnifyingGlassWidget::LmMagnifyingGlassWidget(QWidget* parent)
    : QWidget(parent), d(new LmMagnifyingGlassWidgetPrivate)
{
    setObjectName(QStringLiteral("LmMagnifyingGlassWidget"));
    setFocusPolicy(Qt::StrongFocus);
}

LmMagnifyingGlassWidget::~LmMagnifyingGlassWidget() = default;

bool LmMagnifyingGlassWidget::screenKnown() const
{
    return d->W > 0 && d->H > 0;
}

void LmMagnifyingGlassWidget::initMagnifier()
{
    // A second run would build duplicate panels and connect each slot twice.
    if (d->initialised)
        return;
    d->initialised = true;
    // Without tracking, moves arrive only while a button is held, and neither the hover cursor nor
    // the hovered handle would be updated.
    setMouseTracking(true);
    buildPanels();
    connect(this, &LmMagnifyingGlassWidget::signalUpdateRectPoint, this, &LmMagnifyingGlassWidget::slotUpdateRectPoint);
    connect(this, &LmMagnifyingGlassWidget::signalRefreshToolWidget, this,
            &LmMagnifyingGlassWidget::slotRefreshToolWidget);
    connect(this, &LmMagnifyingGlassWidget::signalResetRect, this, &LmMagnifyingGlassWidget::slotResetRect);
    connect(this, &LmMagnifyingGlassWidget::signalRefreshSliderWidget, this,
            &LmMagnifyingGlassWidget::slotRefreshSliderWidget);
    connect(this, &LmMagnifyingGlassWidget::signalCopyPixmap, this, &LmMagnifyingGlassWidget::slotCopyPixmap);
    connect(this, &LmMagnifyingGlassWidget::signalInitReset, this, &LmMagnifyingGlassWidget::slotInitReset);
    connect(d->shapeButton, &QAbstractButton::clicked, this, &LmMagnifyingGlassWidget::slotShape);
    connect(d->focusButton, &QAbstractButton::clicked, this, &LmMagnifyingGlassWidget::slotFocus);
    connect(d->closeButton, &QAbstractButton::clicked, this, &LmMagnifyingGlassWidget::slotClose);
    connect(d->slider, &QSlider::valueChanged, this, &LmMagnifyingGlassWidget::slotLevelChanged);
    connect(d->sliderAdd, &QPushButton::clicked, this,
            [this] { d->slider->setValue(d->slider->value() + d->slider->singleStep()); });
    connect(d->sliderSubtract, &QPushButton::clicked, this,
            [this] { d->slider->setValue(d->slider->value() - d->slider->singleStep()); });

    // The order matters: the reset sets the edges, the next signal derives the lens rectangle, and
    // the panels then place themselves by it. The slots run directly, so each step is finished
    // before the next begins.
    emit signalResetRect();
    emit signalUpdateRectPoint();
    emit signalRefreshToolWidget();
    emit signalRefreshSliderWidget();
    d->slider->setValue(2);
    hide();
}

void LmMagnifyingGlassWidget::buildPanels()
{
    QFile qss(QStringLiteral(":/qss/res/slider.qss"));
    if (qss.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(qss.readAll()));

    d->toolPanel = new QWidget(this);
    d->toolPanel->setObjectName(QStringLiteral("MagnifyingToolWidget"));
    d->toolPanel->setFixedSize(160, 70);
    auto* outer = new QVBoxLayout(d->toolPanel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row);
    auto makeButton = [&](const char* name, const QString& caption, const QString& prefix) {
        auto* b = new LmMagnifyingToolAction(d->toolPanel);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(36, 70);
        b->setButtonSize(QSize(36, 70));
        b->setIconSize(QSize(36, 36));
        b->setCaptionSpacing(5);
        b->setCaptionFontFamily(QStringLiteral("Microsoft YaHei"));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setText(caption);
        // As wide as the caption where it is wider than the icon.
        b->setFixedWidth(qMax(36, b->captionWidth() + 2));
        b->setStypePre(prefix, true);
        // The buttons never take the keyboard focus, so Escape keeps going to the magnifier.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    d->shapeButton = makeButton("shapeButton", tr("MagnifyingCircleButton"), img("magnifying_circle", ""));
    d->focusButton = makeButton("focusButton", tr("MagnifyingFocusButton"), img("magnifying_focus", ""));
    d->closeButton = makeButton("closeButton", tr("MagnifyingCloseButton"), img("magnifying_close", ""));
    row->addWidget(d->shapeButton);
    row->addSpacing(12);
    row->addWidget(d->focusButton);
    row->addSpacing(12);
    row->addWidget(d->closeButton);
    // Long captions may need more than 160 pixels; the panel then grows to fit the row.
    d->toolPanel->setFixedWidth(qMax(160, row->sizeHint().width()));
    d->toolPanel->show();

    d->sliderPanel = new QWidget(this);
    d->sliderPanel->setObjectName(QStringLiteral("SliderWidget"));
    d->sliderPanel->setFixedSize(40, 257);
    d->sliderPanel->setStyleSheet(sliderPanelStyle("rgba(0,0,0,128)"));
    auto* h = new QHBoxLayout(d->sliderPanel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addStretch();
    auto* v = new QVBoxLayout;
    v->setContentsMargins(9, 9, 9, 9);
    v->setSpacing(0);
    auto levelButton = [&](const char* name, const char* normal, const char* pressed) {
        auto* b = new QPushButton(d->sliderPanel);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(20, 20);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;image:url(%1);}"
                                        "QPushButton:pressed{image:url(%2);}")
                             .arg(img(QLatin1String(normal)), img(QLatin1String(pressed))));
        return b;
    };
    d->sliderAdd = levelButton("sliderAdd", "magnifying_add_disabled", "magnifying_add_selected");
    d->slider = new QSlider(Qt::Vertical, d->sliderPanel);
    d->slider->setObjectName(QStringLiteral("VSlider"));
    d->slider->setFixedSize(20, 174);
    // The same range as the levels that preScale and zoom distinguish.
    d->slider->setRange(1, 5);
    d->slider->setSingleStep(1);
    d->slider->setPageStep(1);
    // initMagnifier connects valueChanged only after this function, so no lens update is triggered
    // here.
    d->slider->setValue(d->level);
    d->slider->setFocusPolicy(Qt::NoFocus);
    d->sliderSubtract = levelButton("sliderSubtract", "magnifying_subtract_disabled", "magnifying_subtract_selected");
    v->addWidget(d->sliderAdd, 0, Qt::AlignHCenter);
    v->addWidget(d->slider, 0, Qt::AlignHCenter);
    v->addWidget(d->sliderSubtract, 0, Qt::AlignHCenter);
    h->addLayout(v);
    h->addStretch();
    d->sliderPanel->show();
}

bool LmMagnifyingGlassWidget::setScreenPixmap(const QPixmap& picture, int screenWidth, int screenHeight)
{
    // Checked before anything is stored, so a refused picture leaves the previous state untouched
    // and the divisions below never meet a zero.
    if (picture.isNull() || screenWidth <= 0 || screenHeight <= 0)
        return false;
    d->picture = picture;
    // A picture 2880 pixels wide on a screen 1920 wide gives 1.5.
    d->ratioX = double(picture.width()) / screenWidth;
    d->ratioY = double(picture.height()) / screenHeight;
    d->W = screenWidth;
    d->H = screenHeight;
    setGeometry(0, 0, screenWidth, screenHeight);
    raise();
    // Only a top-level window can go full screen; as a child of the main widget it is simply
    // shown.
    if (isWindow())
        showFullScreen();
    else
        show();
    // Needs the picture and the screen size stored above.
    installBackground();
    update();
    return true;
}

// The window's background: the picture dimmed to 30 %, or black in focus
// mode, at the window's size.
void LmMagnifyingGlassWidget::installBackground()
{
    if (d->picture.isNull()) {
        d->background = QImage();
    } else if (d->focus) {
        d->background = QImage(d->W, d->H, QImage::Format_RGB32);
        d->background.fill(Qt::black);
    } else {
        // RGB32 stores each pixel as one QRgb, which the cast of the scan line below depends on.
        QImage img = d->picture.toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = line[x];
                // The products are truncated: 255 becomes 76.
                line[x] = qRgb(int(qRed(c) * 0.3), int(qGreen(c) * 0.3), int(qBlue(c) * 0.3));
            }
        }
        // A brush repeats its image from the window's origin, so an image of another size would be
        // tiled or cut off.
        if (img.size() != QSize(d->W, d->H))
            img = img.scaled(d->W, d->H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        d->background = img;
    }
    QPalette pal = palette();
    // Without a picture the background image is null and plain black is used.
    pal.setBrush(QPalette::All, QPalette::Window, d->background.isNull() ? QBrush(Qt::black) : QBrush(d->background));
    setPalette(pal);
    // A child widget does not fill itself with its Window brush unless asked to.
    setAutoFillBackground(true);
}

void LmMagnifyingGlassWidget::slotInitReset()
{
    // If the slider stood elsewhere, this already runs slotLevelChanged with the old geometry; the
    // signals below compute the lens again.
    d->slider->setValue(2);
    d->level = 2;
    d->circle = false;
    d->focus = false;
    // Must be true before signalUpdateRectPoint, which would otherwise return early and keep the
    // old lens.
    d->follow = true;
    d->lastSquare = QRect(0, 0, 0, 0);
    // Follows the focus reset, because the background depends on that flag.
    installBackground();
    refreshButtons();
    emit signalResetRect();
    emit signalUpdateRectPoint();
    emit signalRefreshToolWidget();
    emit signalRefreshSliderWidget();
}

void LmMagnifyingGlassWidget::slotResetRect()
{
    d->lensWidth = d->lensHeight = kDefaultLens;
    // Without a known screen size the lens keeps its corner and only its size is reset.
    if (screenKnown()) {
        // On a 1920 x 1080 screen the corner becomes (960 - 188, 540 - 188) = (772, 352), and the
        // right and bottom edges become 1149 and 729.
        d->left = d->W / 2 - kDefaultLens / 2;
        d->top = d->H / 2 - kDefaultLens / 2;
    }
    d->right = d->left + kDefaultLens;
    d->bottom = d->top + kDefaultLens;
    d->lensRect = QRect(d->left, d->top, kDefaultLens, kDefaultLens);
}

void LmMagnifyingGlassWidget::slotUpdateRectPoint()
{
    // Set by dragHandle when a middle handle has reached the screen's edge.
    if (!d->follow)
        return;
    d->lensWidth = d->right - d->left;
    d->lensHeight = d->bottom - d->top;
    const int w = d->lensWidth, h = d->lensHeight;
    d->handles[TopLeft] = QPoint(d->left, d->top);
    d->handles[LeftMiddle] = QPoint(d->left, d->top + h / 2);
    d->handles[TopMiddle] = QPoint(d->right - w / 2, d->top);
    d->handles[TopRight] = QPoint(d->right, d->bottom - h);
    d->handles[BottomLeft] = QPoint(d->left, d->bottom);
    d->handles[BottomMiddle] = QPoint(d->right - w / 2, d->bottom);
    d->handles[RightMiddle] = QPoint(d->right, d->top + h / 2);
    d->handles[BottomRight] = QPoint(d->right, d->bottom);
    if (!d->circle) {
        // A QRect made from two corners counts both ends: edges 772 and 1149 give a width of 378,
        // while lensWidth is 377.
        d->lensRect = QRect(d->handles[TopLeft], d->handles[BottomRight]);
    } else {
        // The first circle after a reset has no earlier square to fall back on, so one as high as
        // the current lens is centred in the window.
        if (d->noLastSquare()) {
            const int s = d->lensRect.height();
            d->lastSquare = QRect(width() / 2 - s / 2, height() / 2 - s / 2, s, s);
            d->lensWidth = d->lensHeight = s;
        }
        // The top and bottom handles size the circle by its height; in other cases the width
        // decides.
        const bool vertical = d->dragged == TopMiddle || d->dragged == BottomMiddle;
        const int side = vertical ? d->lensHeight : d->lensWidth;
        // On a screen 1080 high the side may be 1024 at most. Beyond that the last accepted square
        // stays in place.
        if (side > d->H - kCircleMargin) {
            (vertical ? d->lensHeight : d->lensWidth) = d->H - kCircleMargin;
            d->lensRect = d->lastSquare;
        } else {
            // An accepted square becomes the fallback for the next one that is too large.
            d->lensRect = QRect(d->left, d->top, side, side);
            d->lastSquare = d->lensRect;
        }
        // The middle handles move onto the circle's outermost points, calculated from the square
        // actually used, not from the edges.
        const QRect r = d->lensRect;
        d->handles[TopMiddle] = QPoint(r.x() + r.width() / 2, r.y());
        d->handles[BottomMiddle] = QPoint(r.x() + r.width() / 2, r.y() + r.height());
        d->handles[LeftMiddle] = QPoint(r.x(), r.y() + r.height() / 2);
        d->handles[RightMiddle] = QPoint(r.x() + r.width(), r.y() + r.height() / 2);
    }
    // Only now is lensRect final; the enlarged piece is cut from it.
    emit signalCopyPixmap();
    update();
}

void LmMagnifyingGlassWidget::slotCopyPixmap()
{
    using namespace LmMagnifierLens;
    // Cleared first, so that without a picture no old piece is left to draw.
    d->lens = QPixmap();
    d->source = LmMagnifierLens::sourceRect(d->lensRect, d->ratioX, d->ratioY);
    if (d->picture.isNull())
        return;
    // The previous value goes in as the fallback and is replaced by the result.
    d->clipped = clippedSource(d->source, d->picture.size(), d->clipped);
    // Computed before lensPicture, which needs the shifts and cuts for this same source.
    d->placement = classify(d->source, d->picture.size(), d->lensRect);
    d->lens = LmMagnifierLens::lensPicture(d->picture, d->clipped, d->source, d->placement, d->level);
}

void LmMagnifyingGlassWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPen outline(QColor(QStringLiteral("#DE6F6F")), 1, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    const QPen handlePen(QColor(QStringLiteral("#DE6F6F")), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);

    QPixmap lens = d->lens;
    // Level 1 shows the picture at its own size, copied straight from the source rectangle,
    // instead of the piece prepared by slotCopyPixmap.
    if (d->level == 1 && !d->picture.isNull())
        lens = d->picture.copy(d->source);
    auto drawLens = [&] {
        // A lens picture exists only once setScreenPixmap has stored a picture, so the ratios
        // divided by below are not zero.
        if (lens.isNull() || d->placement.place == LmMagnifierLens::Place::Other)
            return;
        // The lens picture is in picture pixels: drawn at the window's scale.
        const QSizeF size(lens.width() / d->ratioX, lens.height() / d->ratioY);
        p.drawPixmap(QRectF(d->placement.drawAt, size), lens, QRectF(lens.rect()));
    };
    auto drawHandles = [&](std::initializer_list<Handle> which) {
        p.setPen(handlePen);
        p.setBrush(Qt::white);
        for (Handle h : which)
            p.drawEllipse(d->handles[h], kHandleRadius, kHandleRadius);
        p.setBrush(Qt::NoBrush);
    };
    if (d->circle) {
        QPainterPath clip;
        clip.addEllipse(d->lensRect);
        // Trims the rectangular lens picture to the circle.
        p.setClipPath(clip);
        drawLens();
        // Switched off before the outline and handles, whose outer halves lie outside the circle.
        p.setClipping(false);
        p.setPen(outline);
        p.drawEllipse(d->lensRect);
        drawHandles({TopMiddle, LeftMiddle, BottomMiddle, RightMiddle});
    } else {
        drawLens();
        p.setPen(outline);
        p.drawRect(d->lensRect);
        drawHandles({TopLeft, TopRight, BottomLeft, BottomRight});
    }
}

LmMagnifyingGlassWidget::Handle LmMagnifyingGlassWidget::handleAt(const QPoint& p) const
{
    // All eight handles are tested in either shape, although paintEvent draws only four of them.
    static const Handle order[] = {TopLeft, TopMiddle, LeftMiddle, BottomLeft, TopRight, BottomMiddle, RightMiddle, BottomRight};
    // The square runs from p - 10 to p + 16, so a handle at x = 100 is hit by pointer positions
    // from 84 to 110.
    const QRect reach(p.x() - 10, p.y() - 10, kHandleReach, kHandleReach);
    for (Handle h : order)
        if (reach.contains(d->handles[h]))
            return h;
    return NoHandle;
}

bool LmMagnifyingGlassWidget::inLensBody(const QPoint& p) const
{
    // Handles take precedence where they overlap the lens, so a press there resizes and does not
    // move.
    return d->lensRect.contains(p) && handleAt(p) == NoHandle;
}

void LmMagnifyingGlassWidget::emitGeometryChanged()
{
    // Goes first, because both panels are placed by the lensRect it updates.
    emit signalUpdateRectPoint();
    emit signalRefreshToolWidget();
    emit signalRefreshSliderWidget();
}

void LmMagnifyingGlassWidget::mousePressEvent(QMouseEvent* event)
{
    // buttons() holds every pressed button, so a left press while another is held down is ignored
    // as well.
    if (event->buttons() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    // Only the mode is set here; the handle to drag is the one recorded by the last mouse move.
    if (handleAt(p) != NoHandle)
        d->resizing = true;
    if (inLensBody(p)) {
        d->moving = true;
        // A lens held still by an earlier handle drag follows the mouse again.
        d->follow = true;
        setCursor(Qt::SizeAllCursor);
    }
    // Keeps the grabbed point under the pointer: a press at (800, 400) on a corner at (772, 352)
    // stores (28, 48), and a move to (900, 500) puts the corner at (872, 452).
    d->pressOffset = p - QPoint(d->left, d->top);
}

void LmMagnifyingGlassWidget::dragHandle(const QPoint& p)
{
    // A handle dragged past the screen's edge stops at it.
    const int W = d->W, H = d->H;
    const int px = qBound(0, p.x(), W), py = qBound(0, p.y(), H);
    // Judged by the handles as they were before this move. Once one touches the edge, resizing no
    // longer changes the shown lens until its body is pressed or the magnifier is reset.
    d->follow = d->handles[LeftMiddle].x() >= 1 && d->handles[RightMiddle].x() < W && d->handles[TopMiddle].y() >= 1 &&
                d->handles[BottomMiddle].y() < H;
    d->dragged = d->hovered;
    // The edge moves only if at least 80 pixels remain, and the result tells whether it did: with
    // right = 1149, px = 1100 leaves 49 and is refused. The bounded form also keeps the width plus
    // 14 below the screen width.
    auto leftIf = [&](bool bounded) {
        if (d->right - px >= kMinEdge && (!bounded || d->right - px + kScreenMargin < W))
            return d->left = px, true;
        return false;
    };
    auto rightIf = [&](bool bounded) {
        if (px - d->left >= kMinEdge && (!bounded || px - d->left + kScreenMargin < W))
            return d->right = px, true;
        return false;
    };
    // The height is limited on both sides: on a screen 1080 high it may be 80 to 1065.
    auto topIf = [&] {
        if (d->bottom - py >= kMinEdge && d->bottom - py + kScreenMargin < H)
            d->top = py;
    };
    auto bottomIf = [&] {
        if (py - d->top >= kMinEdge && py - d->top + kScreenMargin < H)
            d->bottom = py;
    };
    switch (d->dragged) {
    case TopLeft: leftIf(true); topIf(); break;
    case TopMiddle: topIf(); break;
    case TopRight: rightIf(true); topIf(); break;
    // The side handles pass false, so the lens can be pulled out to the full screen width, unlike
    // with the corners.
    case LeftMiddle:
        if (leftIf(false))
            d->lastLeftX = px;
        break;
    case RightMiddle:
        if (rightIf(false))
            d->lastRightX = px;
        break;
    case BottomLeft: leftIf(true); bottomIf(); break;
    case BottomMiddle: bottomIf(); break;
    case BottomRight: rightIf(true); bottomIf(); break;
    // Nothing is being resized, so the function returns before any geometry signal is sent.
    case NoHandle:
        if (inLensBody(p))
            setCursor(Qt::SizeAllCursor);
        return;
    }
    emitGeometryChanged();
}

void LmMagnifyingGlassWidget::dragLens(const QPoint& p)
{
    const int w = d->lensRect.width(), h = d->lensRect.height();
    // The whole lens stays on the screen, its handles and panels in reach.
    d->left = qBound(0, p.x() - d->pressOffset.x(), qMax(0, d->W - w));
    // qMax keeps the upper bound from going below zero when the lens is taller than the screen.
    d->top = qBound(0, p.y() - d->pressOffset.y(), qMax(0, d->H - h));
    // The opposite edges follow from the stored size, so moving never changes it.
    d->right = d->left + d->lensWidth;
    d->bottom = d->top + d->lensHeight;
    emitGeometryChanged();
}

void LmMagnifyingGlassWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->pos();
    // A drag in progress returns early, so the hovered handle stays the same until the button is
    // released, even if the pointer leaves it.
    if (d->resizing) {
        dragHandle(p);
        return;
    }
    if (d->moving) {
        dragLens(p);
        return;
    }
    // Starts from the plain arrow; the cases below replace it over a handle or the lens body.
    setCursor(Qt::ArrowCursor);
    // Remembered for the press that may follow: dragHandle resizes by this handle.
    d->hovered = handleAt(p);
    switch (d->hovered) {
    case TopLeft:
    case BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case LeftMiddle:
    case RightMiddle: setCursor(Qt::SizeHorCursor); break;
    case TopMiddle:
    case BottomMiddle: setCursor(Qt::SizeVerCursor); break;
    case TopRight:
    case BottomLeft: setCursor(Qt::SizeBDiagCursor); break;
    case NoHandle: break;
    }
    if (inLensBody(p))
        setCursor(Qt::SizeAllCursor);
}

void LmMagnifyingGlassWidget::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    d->resizing = false;
    // dragged keeps its value after the release, and slotUpdateRectPoint still reads it to choose
    // the circle's side.
    d->moving = false;
    setCursor(Qt::ArrowCursor);
}

void LmMagnifyingGlassWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // The base class leaves other keys unhandled, so they can reach the parent widget.
    QWidget::keyPressEvent(event);
}

void LmMagnifyingGlassWidget::refreshButtons()
{
    // The buttons do not exist before buildPanels has run.
    if (!d->shapeButton)
        return;
    // Icon and caption name the shape a click would switch to, not the current one.
    d->shapeButton->setStypePre(img(d->circle ? "magnifying_rect" : "magnifying_circle", ""), true);
    d->shapeButton->setText(d->circle ? tr("MagnifyingRectButton") : tr("MagnifyingCircleButton"));
    d->focusButton->setStypePre(img(d->focus ? "magnifying_focus_selected" : "magnifying_focus", ""), true);
    // The panels follow every move of the lens: a style sheet is set only
    // when it changes (setting one polishes the whole panel again).
    const QString style = sliderPanelStyle(d->focus ? "rgba(255,255,255,0.1)" : "rgba(0,0,0,0.6)");
    if (d->sliderPanel->styleSheet() != style)
        d->sliderPanel->setStyleSheet(style);
    d->shapeButton->update();
    d->focusButton->update();
}

void LmMagnifyingGlassWidget::slotRefreshToolWidget()
{
    QWidget* panel = d->toolPanel;
    // The panel's right end stands 10 pixels beyond the lens: a lens at x = 772 that is 378 wide
    // puts a 160-pixel panel at x = 1000.
    int x = d->lensRect.x() + d->lensRect.width() - panel->width() + 10;
    int y = d->lensRect.y() + d->lensRect.height() + 10;
    if (screenKnown()) {
        // With no room below the lens, the panel goes directly above it.
        if (y > d->H - panel->height())
            y = d->lensRect.y() - panel->height();
        panel->setGeometry(x, y, panel->width(), panel->height());
    }
    refreshButtons();
}

void LmMagnifyingGlassWidget::slotRefreshSliderWidget()
{
    QWidget* panel = d->sliderPanel;
    int x = d->lensRect.x() + d->lensRect.width() + 15;
    // Centred on the lens's height: (378 - 257) / 2 = 60 pixels below its top for a lens 378 high.
    const int y = d->lensRect.y() + (d->lensRect.height() - panel->height()) / 2;
    if (d->toolPanel && screenKnown()) {
        // With no room to the right, the panel changes to the left side with the same 15-pixel
        // gap.
        if (x > d->W - panel->width())
            x = d->lensRect.x() - panel->width() - 15;
        panel->setGeometry(x, y, panel->width(), panel->height());
    }
}

void LmMagnifyingGlassWidget::slotShape()
{
    d->circle = !d->circle;
    // A lens that nearly fills the screen's height, or is at least that wide, gets new edges
    // before it turns into a circle.
    if (d->circle && (d->lensRect.width() >= d->H - kScreenMargin || d->lensRect.height() >= d->H - kScreenMargin)) {
        // On a 1920 x 1080 screen the edges become left 406, top 7, right 1472 and bottom 1066.
        d->left = d->W / 2 - d->H / 2 - kScreenMargin;
        d->top = 7;
        d->right = d->left + d->H - kScreenMargin;
        d->bottom = d->H - kScreenMargin;
    }
    refreshButtons();
    // Fits the lens to the new shape and moves the panels along with it.
    emitGeometryChanged();
}

void LmMagnifyingGlassWidget::slotFocus()
{
    d->focus = !d->focus;
    refreshButtons();
    // Must follow the change of the flag, which selects black or the dimmed picture.
    installBackground();
    update();
}

void LmMagnifyingGlassWidget::slotClose()
{
    // Forgets the square, so the next circle starts without an earlier one.
    d->lastSquare = QRect(0, 0, 0, 0);
    // Sent while the picture is still held.
    emit signalClose();
    // Gives up the screen picture while the window is closed; the background rebuilt next is then
    // plain black.
    d->picture = QPixmap();
    installBackground();
    close();
}

void LmMagnifyingGlassWidget::slotLevelChanged(int value)
{
    // Values outside the range end up at 1 or 5.
    d->level = value > 4 ? 5 : value <= 1 ? 1 : value;
    // The lens has not moved, so only the enlarged piece is computed again.
    emit signalCopyPixmap();
    update();
}

void LmMagnifyingGlassWidget::setLevel(int level)
{
    // Before initMagnifier there is no slider and the call does nothing. Otherwise the slider
    // limits the value to 1 to 5 and its signal updates the lens.
    if (d->slider)
        d->slider->setValue(level);
}

QRect LmMagnifyingGlassWidget::lensRect() const { return d->lensRect; }
// Taken from the raw edges, so it can differ from lensRect(): one pixel smaller for a rectangle,
// and unrelated to the last accepted square of a circle.
QRect LmMagnifyingGlassWidget::corners() const { return QRect(d->left, d->top, d->right - d->left, d->bottom - d->top); }
// NoHandle gives a null point, since it has no place in the array.
QPoint LmMagnifyingGlassWidget::handlePoint(Handle h) const { return h == NoHandle ? QPoint() : d->handles[h]; }
int LmMagnifyingGlassWidget::level() const { return d->level; }
bool LmMagnifyingGlassWidget::isCircle() const { return d->circle; }
bool LmMagnifyingGlassWidget::isFocus() const { return d->focus; }
double LmMagnifyingGlassWidget::ratioX() const { return d->ratioX; }
double LmMagnifyingGlassWidget::ratioY() const { return d->ratioY; }
QRect LmMagnifyingGlassWidget::sourceRect() const { return d->source; }
QPixmap LmMagnifyingGlassWidget::lensPicture() const { return d->lens; }
QPoint LmMagnifyingGlassWidget::lensPictureAt() const { return d->placement.drawAt; }
LmMagnifierLens::Place LmMagnifyingGlassWidget::lensPlace() const { return d->placement.place; }
QImage LmMagnifyingGlassWidget::backgroundImage() const { return d->background; }
