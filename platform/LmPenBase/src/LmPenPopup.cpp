/*
 * Builds a settings panel with four exclusive drawing kinds and keeps a width for each kind, a
 * colour for pen and highlighter, and a picture for stamp and brush. Clicks and slider moves go
 * through the choose methods or the picture handlers, which store the value and then emit the
 * matching signal. The setters come from the other side: they store a value and call refresh(),
 * which brings the widgets into line with the stored state. The current kind ties this together,
 * being at once a button id and the index into the range and width tables.
 */
#include "LmPenPopup.h"

#include "LmElementSlider.h"
#include "LmSetColorWgt.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char* const kKindStyle =
    "QToolButton{background:#F2F3F5;border:none;border-radius:8px;color:#333333;font-size:13px;padding:6px 10px;}"
    "QToolButton:checked{background:#2F80ED;color:#FFFFFF;}";

struct KindRange
{
    int min;
    int max;
};

// Indexed by kind, so the order must stay pen, highlighter, stamp, brush, as in the button ids and
// the widths array of refresh(). The setters and the slider share these limits: a stamp width of
// 200 is stored as 160, one of 10 as 16.
const KindRange kRanges[4] = {{1, 30}, {4, 60}, {16, 160}, {4, 60}};

} // namespace

// State behind the panel, deleted in the panel's destructor. The widgets and groups are not owned
// here: Qt deletes them through their parents. Their pointers are null until the constructor fills
// them.
class LmPenPopupPrivate
{
public:
    // Must stay within Pen to Brush, because refresh() indexes four-entry arrays with it
    // unchecked; setCurrentPen() turns other values away.
    int kind = LmPenPopup::Pen;
    QColor penColor = Qt::white;
    QColor hightColor = QColor(0xF8, 0xE7, 0x1C);
    QString stampFile = LmPenPopup::stampFiles().value(0);
    QString brushFile = LmPenPopup::brushFiles().value(0);

    QButtonGroup* kinds = nullptr;
    LmSetColorWgt* colors = nullptr;
    LmElementSlider* slider = nullptr;
    QLabel* widthLabel = nullptr;
    QWidget* stampRow = nullptr;
    QWidget* brushRow = nullptr;
    QButtonGroup* stamps = nullptr;
    QButtonGroup* brushes = nullptr;
};

LmPenPopup::LmPenPopup(QWidget* parent) : LmPopupWidget(parent), d(new LmPenPopupPrivate)
{
    setObjectName(QStringLiteral("LmPenPopup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    // Pen kinds.
    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(6);
    d->kinds = new QButtonGroup(this);
    d->kinds->setExclusive(true);
    const QStringList names = {tr("Pen"), tr("Highlighter"), tr("Stamp"), tr("Brush")};
    const QStringList ids = {QStringLiteral("penKindButton"), QStringLiteral("hightKindButton"),
                             QStringLiteral("stampKindButton"), QStringLiteral("brushKindButton")};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(ids[i]);
        b->setText(names[i]);
        b->setCheckable(true);
        b->setStyleSheet(QLatin1String(kKindStyle));
        // The id is the kind itself: idClicked hands it to chooseKind(), and refresh() finds the
        // button to check by it.
        d->kinds->addButton(b, i);
        kindRow->addWidget(b);
    }
    layout->addLayout(kindRow);

    // Colours.
    d->colors = new LmSetColorWgt(this);
    d->colors->setObjectName(QStringLiteral("colorWidget"));
    d->colors->setColors({QStringLiteral("#ffffff"), QStringLiteral("#000000"), QStringLiteral("#ff0000"),
                          QStringLiteral("#ff9800"), QStringLiteral("#f8e71c"), QStringLiteral("#4caf50"),
                          QStringLiteral("#00bcd4"), QStringLiteral("#2196f3"), QStringLiteral("#3f51b5"),
                          QStringLiteral("#9c27b0"), QStringLiteral("#795548"), QStringLiteral("#9e9e9e")});
    d->colors->initWidget();
    layout->addWidget(d->colors);

    // Width.
    auto* widthRow = new QHBoxLayout;
    auto* widthTitle = new QLabel(tr("Width"), this);
    widthTitle->setStyleSheet(QStringLiteral("color:#333333;font-size:14px;"));
    d->slider = new LmElementSlider(this);
    d->slider->setObjectName(QStringLiteral("widthSlider"));
    d->slider->setMinimumWidth(160);
    d->widthLabel = new QLabel(this);
    d->widthLabel->setObjectName(QStringLiteral("widthLabel"));
    d->widthLabel->setMinimumWidth(28);
    d->widthLabel->setStyleSheet(QStringLiteral("color:#666666;font-size:13px;"));
    widthRow->addWidget(widthTitle);
    widthRow->addWidget(d->slider, 1);
    widthRow->addWidget(d->widthLabel);
    layout->addLayout(widthRow);

    // Stamp and brush pictures.
    auto pictureRow = [this, layout](const QStringList& files, const QString& prefix, QButtonGroup*& group) {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(6);
        group = new QButtonGroup(row);
        group->setExclusive(true);
        for (int i = 0; i < files.size(); ++i) {
            auto* b = new QToolButton(row);
            b->setObjectName(prefix + QString::number(i));
            b->setCheckable(true);
            b->setIcon(QIcon(files[i]));
            b->setIconSize(QSize(28, 28));
            b->setStyleSheet(QLatin1String(kKindStyle));
            b->setProperty("file", files[i]);
            group->addButton(b, i);
            h->addWidget(b);
        }
        h->addStretch();
        layout->addWidget(row);
        return row;
    };
    d->stampRow = pictureRow(stampFiles(), QStringLiteral("stamp_"), d->stamps);
    d->brushRow = pictureRow(brushFiles(), QStringLiteral("brush_"), d->brushes);

    // idClicked comes from clicks, not from setChecked(), so refresh() can check buttons without
    // running these handlers again.
    connect(d->kinds, &QButtonGroup::idClicked, this, [this](int id) { chooseKind(id); });
    connect(d->colors, &LmSetColorWgt::sigFontColorChanged, this, [this](const QString& c) { chooseColor(c); });
    connect(d->slider, &QSlider::valueChanged, this, [this](int w) { chooseWidth(w); });
    connect(d->stamps, &QButtonGroup::idClicked, this, [this](int id) {
        d->stampFile = stampFiles().value(id);
        // The kind is switched before the signal goes out, so a slot that asks currentPen()
        // already gets Stamp.
        if (d->kind != Stamp) {
            d->kind = Stamp;
            refresh();
        }
        emit stampChanged(d->stampFile);
    });
    connect(d->brushes, &QButtonGroup::idClicked, this, [this](int id) {
        d->brushFile = brushFiles().value(id);
        if (d->kind != Brush) {
            d->kind = Brush;
            refresh();
        }
        emit brushChanged(d->brushFile);
    });
    // Has to come last, as it uses the groups, rows, slider and label made above.
    refresh();
}

LmPenPopup::~LmPenPopup()
{
    delete d;
}

QStringList LmPenPopup::stampFiles()
{
    return {QStringLiteral(":/penbase/stamps/star.svg"), QStringLiteral(":/penbase/stamps/heart.svg"),
            QStringLiteral(":/penbase/stamps/tick.svg")};
}

QStringList LmPenPopup::brushFiles()
{
    return {QStringLiteral(":/penbase/brushes/chalk.svg"), QStringLiteral(":/penbase/brushes/crayon.svg")};
}

int LmPenPopup::currentPen() const
{
    return d->kind;
}

void LmPenPopup::setCurrentPen(int kind)
{
    if (kind < Pen || kind > Brush)
        return;
    d->kind = kind;
    refresh();
}

QColor LmPenPopup::penColor() const
{
    return d->penColor;
}

void LmPenPopup::setPenColor(const QColor& color)
{
    if (!color.isValid())
        return;
    d->penColor = color;
    refresh();
}

QColor LmPenPopup::hightColor() const
{
    return d->hightColor;
}

void LmPenPopup::setHightColor(const QColor& color)
{
    if (!color.isValid())
        return;
    d->hightColor = color;
    refresh();
}

// Clamps before storing, so 50 becomes 30 and 0 becomes 1. penWidthChanged is not emitted, since
// refresh() moves the slider with its signals blocked.
void LmPenPopup::setPenWidth(int width)
{
    penWidth = qBound(kRanges[Pen].min, width, kRanges[Pen].max);
    refresh();
}

void LmPenPopup::setHightWidth(int width)
{
    hightWidth = qBound(kRanges[Hight].min, width, kRanges[Hight].max);
    refresh();
}

void LmPenPopup::setStampWidth(int width)
{
    stampWidth = qBound(kRanges[Stamp].min, width, kRanges[Stamp].max);
    refresh();
}

void LmPenPopup::setBrushWidth(int width)
{
    brushWidth = qBound(kRanges[Brush].min, width, kRanges[Brush].max);
    refresh();
}

QString LmPenPopup::stampFile() const
{
    return d->stampFile;
}

// The path is stored as given, whether or not it is one of stampFiles().
void LmPenPopup::setStampFile(const QString& file)
{
    d->stampFile = file;
    refresh();
}

QString LmPenPopup::brushFile() const
{
    return d->brushFile;
}

void LmPenPopup::setBrushFile(const QString& file)
{
    d->brushFile = file;
    refresh();
}

void LmPenPopup::showPen(const QPoint& globalPoint)
{
    showAbove(globalPoint);
}

// Also runs for a click on the kind that is already current, so its signal is sent again.
// setCurrentPen() alone sends none of these signals.
void LmPenPopup::chooseKind(int kind)
{
    setCurrentPen(kind);
    switch (kind) {
    case Pen: emit penClicked(); break;
    case Hight: emit hightClicked(); break;
    case Stamp: emit stampClicked(); break;
    case Brush: emit brushClicked(); break;
    default: break;
    }
}

// A colour goes to the highlighter while that is current and to the pen otherwise. With stamp or
// brush current the panel first changes over to the pen, since those two keep no colour.
void LmPenPopup::chooseColor(const QString& name)
{
    const QColor color(name);
    if (!color.isValid())
        return;
    if (d->kind == Hight) {
        d->hightColor = color;
        emit hightColorChanged(color);
    } else {
        if (d->kind != Pen) {
            d->kind = Pen;
            refresh();
        }
        d->penColor = color;
        emit penColorChanged(color);
    }
}

// Reached from the slider's valueChanged. The value needs no clamping, because refresh() has given
// the slider the range of the current kind.
void LmPenPopup::chooseWidth(int width)
{
    d->widthLabel->setText(QString::number(width));
    switch (d->kind) {
    case Pen: penWidth = width; emit penWidthChanged(width); break;
    case Hight: hightWidth = width; emit hightWidthChanged(width); break;
    case Stamp: stampWidth = width; emit stampWidthChanged(width); break;
    case Brush: brushWidth = width; emit brushWidthChanged(width); break;
    default: break;
    }
}

void LmPenPopup::refresh()
{
    if (QAbstractButton* b = d->kinds->button(d->kind))
        b->setChecked(true);
    const int widths[4] = {penWidth, hightWidth, stampWidth, brushWidth};
    {
        // Unblocked, these calls would run chooseWidth() with values nobody chose. Going from a
        // stamp at 120 to a pen at 3, setRange(1, 30) pulls the slider to 30, which would be
        // stored and announced as the pen width.
        const QSignalBlocker block(d->slider);
        // The range comes before the value, because setValue() clamps to the range in force: a
        // stamp width of 120 set under the pen's range would end as 30.
        d->slider->setRange(kRanges[d->kind].min, kRanges[d->kind].max);
        d->slider->setValue(widths[d->kind]);
    }
    // Set by hand, as the blocked slider does not reach chooseWidth().
    d->widthLabel->setText(QString::number(widths[d->kind]));
    d->colors->setVisible(d->kind == Pen || d->kind == Hight);
    d->colors->setCurrentColor((d->kind == Hight ? d->hightColor : d->penColor).name());
    d->stampRow->setVisible(d->kind == Stamp);
    d->brushRow->setVisible(d->kind == Brush);
    // A path outside the list gives indexOf() -1, an id no button has, so the checked picture
    // stays as it was.
    if (QAbstractButton* b = d->stamps->button(stampFiles().indexOf(d->stampFile)))
        b->setChecked(true);
    if (QAbstractButton* b = d->brushes->button(brushFiles().indexOf(d->brushFile)))
        b->setChecked(true);
    // Showing and hiding rows changes the height the layout needs.
    adjustSize();
}
