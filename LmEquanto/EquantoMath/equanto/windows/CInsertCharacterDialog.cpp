/*
 * Shows a scrollable table of the 65536 code points from 0 to 0xFFFF and lets the user gather
 * characters into a line of text, with a chosen font, size, style and color. A click in the grid
 * emits the character, which the dialog puts into its line edit. Control changes go the other way:
 * the dialog passes them to the grid, whose font and color are the one copy that the sample text
 * and the caller read. The boxes depend on each other, so on a new family the styles are refilled
 * first, then the sizes, and the grid takes the family last. Either insert button stores the text
 * before the dialog closes, so the results are read after it was accepted.
 */
#include "CInsertCharacterDialog.h"

#include "EqDialogSupport.h"
#include "EqTextStyles.h"

#include <QtGui/QClipboard>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolTip>

namespace {
// One cell for each value that fits a single 16-bit QChar, so the casts to ushort lose nothing.
// Characters above 0xFFFF need two units and have no cell.
const int kCodePoints = 0x10000;
const int kSmallestSquare = 32;
} // namespace

// --- the grid ---------------------------------------------------------------------

struct CInsertCharacterWidget::Private
{
    QFont font;
    QColor color = QColor(0, 0, 0);
    // Must divide kCodePoints evenly, or the codes of the last, partial row would be unreachable.
    // With 16 there are 4096 full rows, and the column is the last hex digit: 0x41 is at row 4,
    // column 1.
    int columns = 16;
    int square = kSmallestSquare;
    // Code point of the cell clicked last, -1 before the first click. As it is a code and not a
    // position, the mark stays on its character when the cell size changes.
    int lastKey = -1;
};

CInsertCharacterWidget::CInsertCharacterWidget(QWidget *parent) : QWidget(parent), d(new Private)
{
    // Without tracking, move events come only while a button is held, and the tooltip would not
    // follow a plain hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CInsertCharacterWidget::~CInsertCharacterWidget() = default;

QSize CInsertCharacterWidget::sizeHint() const
{
    // The full table, not a comfortable window size: 16 columns and 4096 rows of 32 pixels make
    // 512 by 131072. The scroll area shows a part of it.
    return QSize(d->columns * d->square, (kCodePoints / d->columns) * d->square);
}

QFont CInsertCharacterWidget::displayFont() const
{
    return d->font;
}

QColor CInsertCharacterWidget::displayColor() const
{
    return d->color;
}

int CInsertCharacterWidget::columns() const
{
    return d->columns;
}

int CInsertCharacterWidget::squareSize() const
{
    return d->square;
}

int CInsertCharacterWidget::lastKey() const
{
    return d->lastKey;
}

// Maps a position in widget coordinates to its code point, or to -1 outside the table. With
// 32-pixel cells, (70, 40) is column 2, row 1, hence 1 * 16 + 2 = 18.
int CInsertCharacterWidget::codePointAt(const QPoint &pos) const
{
    // Tested before dividing, because integer division rounds toward zero: x = -5 would otherwise
    // count as column 0.
    if (pos.x() < 0 || pos.y() < 0)
        return -1;
    const int column = pos.x() / d->square;
    const int row = pos.y() / d->square;
    if (column >= d->columns || row >= kCodePoints / d->columns)
        return -1;
    return row * d->columns + column;
}

// The inverse of codePointAt for the top left corner of a cell: 18 gives (64, 32) with 32-pixel
// cells. The argument is not checked against the table.
QPoint CInsertCharacterWidget::cellOrigin(int codePoint) const
{
    return QPoint((codePoint % d->columns) * d->square, (codePoint / d->columns) * d->square);
}

void CInsertCharacterWidget::updateFont(const QFont &font)
{
    // Only the family is taken over. Size and style of the argument are dropped, so they have to
    // come through updateSize() and updateStyle().
    d->font.setFamily(font.family());
    fontChanged();
}

void CInsertCharacterWidget::updateSize(const QString &fontSize)
{
    bool ok = false;
    const int size = fontSize.toInt(&ok);
    // The size box can be editable, so empty or half-typed text arrives here. Anything but a
    // positive whole number leaves the font as it was.
    if (!ok || size <= 0)
        return;
    d->font.setPointSize(size);
    fontChanged();
}

void CInsertCharacterWidget::updateStyle(const QString &fontStyle)
{
    d->font = eqStyledFont(d->font, fontStyle);
    fontChanged();
}

void CInsertCharacterWidget::updateColor(const QColor &color)
{
    d->color = color;
    update();
}

void CInsertCharacterWidget::updateFontMerging(bool enable)
{
    // Sets the whole style strategy, so any other strategy flag the font had is replaced.
    d->font.setStyleStrategy(enable ? QFont::PreferDefault : QFont::NoFontMerging);
    resize(sizeHint());
    update();
}

void CInsertCharacterWidget::fontChanged()
{
    // Three x-heights, but at least 32 pixels: an x-height of 9 gives 27 and so 32, one of 20
    // gives 60. Every change that affects the metrics has to come through here, since painting and
    // hit testing both use this size.
    d->square = qMax(kSmallestSquare, QFontMetrics(d->font).xHeight() * 3);
    // The scroll area does not resize its widget by itself here, so the grid must take its new
    // full size for the scroll range to fit.
    resize(sizeHint());
    update();
}

void CInsertCharacterWidget::mouseMoveEvent(QMouseEvent *event)
{
    const int key = codePointAt(mapFromGlobal(event->globalPos()));
    if (key < 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The tooltip is rich text, so the character is escaped; a bare "<" or "&" would be read as
    // markup. The family is filled in before the character is appended, so a "%" cell cannot be
    // mistaken for a place marker. The value is lower-case hex without padding, such as 0x41.
    const QString text = tr("<p>Character: ") + QStringLiteral("<span style=\"font-size: 24pt; font-family: %1\">")
                                                     .arg(d->font.family())
        + QString(QChar(ushort(key))).toHtmlEscaped() + tr("</span><p>Value: 0x")
        + QString::number(key, 16);
    QToolTip::showText(event->globalPos(), text, this);
}

void CInsertCharacterWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int key = codePointAt(event->pos());
    if (key < 0)
        return;
    // Stored before the signal, so a receiver that asks lastKey() already gets the new cell.
    d->lastKey = key;
    emit characterSelected(QString(QChar(ushort(key))));
    update();
}

void CInsertCharacterWidget::paintEvent(QPaintEvent *event)
{
    const QRect exposed = event->rect();
    QPainter painter(this);
    painter.fillRect(exposed, Qt::white);
    painter.setFont(d->font);

    const int size = d->square;
    const int lastRow = kCodePoints / d->columns - 1;
    // Only cells touching the exposed rectangle are drawn, as the whole table has 65536. The lower
    // edge is inclusive: with 32-pixel cells, y from 640 to 959 gives rows 20 to 29. The bounds
    // keep an area beyond the table from producing codes that do not exist.
    const int beginRow = qBound(0, exposed.top() / size, lastRow);
    const int endRow = qBound(0, exposed.bottom() / size, lastRow);
    const int beginColumn = qBound(0, exposed.left() / size, d->columns - 1);
    const int endColumn = qBound(0, exposed.right() / size, d->columns - 1);

    // The lines are drawn in a pass of their own, before the second loop sets a clip that would
    // cut them off.
    painter.setPen(Qt::gray);
    for (int row = beginRow; row <= endRow; ++row) {
        for (int column = beginColumn; column <= endColumn; ++column)
            painter.drawRect(column * size, row * size, size, size);
    }

    const QFontMetrics metrics(d->font);
    for (int row = beginRow; row <= endRow; ++row) {
        for (int column = beginColumn; column <= endColumn; ++column) {
            const int key = row * d->columns + column;
            painter.setPen(d->color);
            // Replaces the clip of the previous cell. It keeps wide or tall glyphs, and the
            // highlight that starts one pixel in, from running into the neighbours.
            painter.setClipRect(column * size, row * size, size, size);
            if (key == d->lastKey)
                painter.fillRect(column * size + 1, row * size + 1, size, size, Qt::yellow);
            const QString character = QString(QChar(ushort(key)));
            // Centered by advance width: a 10-pixel glyph in a 32-pixel cell starts at 16 - 5 =
            // 11. The y value is the baseline, so the ascent is added to the top of the cell.
            painter.drawText(column * size + size / 2 - metrics.horizontalAdvance(character) / 2,
                             row * size + metrics.ascent() + 4, character);
        }
    }
}

// --- the dialog ---------------------------------------------------------------------

struct CInsertCharacterDialog::Private
{
    // The result fields stay empty and false unless an insert button was used; typing in the line
    // edit or copying does not set them.
    QString text;
    bool withStyle = false;
    // Size and style name of the initial font, looked for whenever the matching box has no text to
    // remember, as on the first fill.
    int rememberedSize = 12;
    QString styleName;
    QColor background;

    // Plain pointers without ownership: the widgets get their Qt parents through the layouts and
    // the scroll area.
    QFontComboBox *fontBox = nullptr;
    QComboBox *sizeBox = nullptr;
    QComboBox *styleBox = nullptr;
    CInsertCharacterWidget *grid = nullptr;
    QScrollArea *scroll = nullptr;
    QLineEdit *line = nullptr;
    QLabel *sample = nullptr;
    QPushButton *color = nullptr;
    QPushButton *styled = nullptr;
    QPushButton *plain = nullptr;
    QPushButton *copy = nullptr;
    QPushButton *cancel = nullptr;
};

namespace {

// The font of the current text style at the current point size.
QFont initialCharacterFont()
{
    const EQUANTO__TheOneStyle *style = eqCurrentStyle();
    // Without a current style the EQ_STYLE_NUMBER record at 12 points stands in, so the dialog can
    // still open.
    if (!style)
        return eqFontOfRecord(eqStyleRecord(EQ_STYLE_NUMBER), 12.0);
    return eqFontOfRecord(style->textStyles.style(style->defaultTextStyle), style->baseSize);
}

// The button has no parent yet; the caller must put it into a layout, which hands it to a widget.
QPushButton *iconButton(const QString &text, const char *icon)
{
    return new QPushButton(QIcon(QString::fromLatin1(icon)), text);
}

} // namespace

CInsertCharacterDialog::CInsertCharacterDialog(const QColor &background, QWidget *parent)
    : QDialog(parent), d(new Private)
{
    d->background = background;
    const QFont initial = initialCharacterFont();
    d->rememberedSize = initial.pointSize();
    d->styleName = eqStyleNameOf(initial);

    auto *inner = new QWidget;
    d->fontBox = new QFontComboBox;
    d->fontBox->setCurrentFont(initial);
    d->sizeBox = new QComboBox;
    d->styleBox = new QComboBox;

    d->grid = new CInsertCharacterWidget;
    // Three calls are needed to carry the initial font over, since each setter changes its own
    // part and updateFont() takes just the family.
    d->grid->updateStyle(d->styleName);
    d->grid->updateSize(QString::number(initial.pointSize()));
    d->grid->updateFont(initial);

    // Filled before the signals are connected, so the clearing and refilling does not reach the
    // grid. Styles come first because findSizes() reads the style box.
    findStyles(d->fontBox->currentFont());
    findSizes(d->fontBox->currentFont());

    d->line = new QLineEdit;
    d->color = iconButton(tr("&Set Color"), ":/images/setcolor.png");
    auto *sampleCaption = new QLabel(tr("Sample text:"));
    d->sample = new QLabel;
    d->sample->setFrameShape(QFrame::Box);
    d->sample->setTextFormat(Qt::RichText);
    // Reads the grid and writes the label, so both must exist by now.
    updateSampleText();
    d->styled = iconButton(tr("Insert with style"), ":/images/insertasstyledtext.png");
    d->plain = iconButton(tr("Insert plain text"), ":/images/insertasplaintext.png");
    d->copy = iconButton(tr("&Copy to clipboard"), ":/images/copy.png");
    d->cancel = iconButton(tr("&Cancel"), ":/images/exit.png");

    connect(d->color, &QPushButton::clicked, this, &CInsertCharacterDialog::updateColor);
    // Qt calls these slots in the order of connection, which matters: findSizes() needs the style
    // box already refilled for the new family.
    connect(d->fontBox, &QFontComboBox::currentFontChanged, this, &CInsertCharacterDialog::findStyles);
    connect(d->fontBox, &QFontComboBox::currentFontChanged, this, &CInsertCharacterDialog::findSizes);
    connect(d->fontBox, &QFontComboBox::currentFontChanged, this, &CInsertCharacterDialog::updateFont);
    connect(d->sizeBox, &QComboBox::currentTextChanged, this, &CInsertCharacterDialog::updateSize);
    connect(d->styleBox, &QComboBox::currentTextChanged, this, &CInsertCharacterDialog::updateStyle);
    connect(d->grid, &CInsertCharacterWidget::characterSelected, this,
            &CInsertCharacterDialog::insertCharacter);
    connect(d->copy, &QPushButton::clicked, this, &CInsertCharacterDialog::updateClipboard);
    connect(d->styled, &QPushButton::clicked, this, &CInsertCharacterDialog::styledInsert);
    connect(d->plain, &QPushButton::clicked, this, &CInsertCharacterDialog::plainInsert);
    connect(d->cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *controls = new QHBoxLayout;
    controls->addWidget(new QLabel(tr("Font:")));
    controls->addWidget(d->fontBox, 1);
    controls->addWidget(new QLabel(tr("Size:")));
    controls->addWidget(d->sizeBox, 1);
    controls->addWidget(new QLabel(tr("Style:")));
    controls->addWidget(d->styleBox, 1);
    controls->addSpacing(4);
    controls->addWidget(d->color);
    controls->addWidget(sampleCaption);
    controls->addWidget(d->sample);
    controls->addStretch();

    d->scroll = new QScrollArea;
    // The scroll area takes ownership of the grid.
    d->scroll->setWidget(d->grid);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(d->line, 1);
    bottom->addSpacing(12);
    bottom->addWidget(d->styled);
    bottom->addWidget(d->plain);
    bottom->addWidget(d->copy);
    bottom->addWidget(d->cancel);

    auto *column = new QVBoxLayout(inner);
    column->addLayout(controls);
    column->addWidget(d->scroll, 1);
    column->addSpacing(4);
    column->addLayout(bottom);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(inner);
    setWindowTitle(tr("Insert Character"));
    d->grid->setFocus();
}

CInsertCharacterDialog::~CInsertCharacterDialog() = default;

QFont CInsertCharacterDialog::characterFont() const
{
    return d->grid->displayFont();
}

QColor CInsertCharacterDialog::characterColor() const
{
    return d->grid->displayColor();
}

QString CInsertCharacterDialog::textToInsert() const
{
    return d->text;
}

bool CInsertCharacterDialog::insertWithStyle() const
{
    return d->withStyle;
}

CInsertCharacterWidget *CInsertCharacterDialog::grid() const
{
    return d->grid;
}

QScrollArea *CInsertCharacterDialog::scrollArea() const
{
    return d->scroll;
}

QFontComboBox *CInsertCharacterDialog::fontBox() const
{
    return d->fontBox;
}

QComboBox *CInsertCharacterDialog::sizeBox() const
{
    return d->sizeBox;
}

QComboBox *CInsertCharacterDialog::styleBox() const
{
    return d->styleBox;
}

QLineEdit *CInsertCharacterDialog::lineEdit() const
{
    return d->line;
}

QLabel *CInsertCharacterDialog::sampleLabel() const
{
    return d->sample;
}

QPushButton *CInsertCharacterDialog::colorButton() const
{
    return d->color;
}

QPushButton *CInsertCharacterDialog::styledButton() const
{
    return d->styled;
}

QPushButton *CInsertCharacterDialog::plainButton() const
{
    return d->plain;
}

QPushButton *CInsertCharacterDialog::copyButton() const
{
    return d->copy;
}

QPushButton *CInsertCharacterDialog::cancelButton() const
{
    return d->cancel;
}

// Refills the style box for a family and keeps the selected style if the new family has one of
// exactly that name, otherwise takes the first. Signals are not blocked, so once connected
// updateStyle() also sees the steps in between, including the empty text after clear().
void CInsertCharacterDialog::findStyles(const QFont &font)
{
    QString remembered = d->styleBox->currentText();
    if (remembered.isEmpty())
        remembered = d->styleName;
    d->styleBox->clear();
    d->styleBox->addItems(QFontDatabase().styles(font.family()));
    const int index = d->styleBox->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    d->styleBox->setCurrentIndex(index >= 0 ? index : 0);
}

void CInsertCharacterDialog::findSizes(const QFont &font)
{
    QFontDatabase database;
    QString remembered = d->sizeBox->currentText();
    if (remembered.isEmpty())
        remembered = QString::number(d->rememberedSize);

    // Without the block, the cleared box and the first added size would each be sent on to the
    // grid as if the user had chosen them.
    d->sizeBox->blockSignals(true);
    d->sizeBox->clear();
    // The style the style box shows: a style name of the family itself
    // (the box is refilled first); none when the family has no styles.
    const QString style = d->styleBox->currentText();
    if (database.isSmoothlyScalable(font.family(), style)) {
        for (int size : QFontDatabase::standardSizes())
            d->sizeBox->addItem(QString::number(size));
        // A scalable family can be drawn at sizes that are not listed, so typing is allowed;
        // otherwise the choice is limited to the sizes the database reports.
        d->sizeBox->setEditable(true);
    } else {
        for (int size : database.smoothSizes(font.family(), style))
            d->sizeBox->addItem(QString::number(size));
        d->sizeBox->setEditable(false);
    }
    d->sizeBox->blockSignals(false);

    const int index = d->sizeBox->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Runs after the signals are released, so a change of index reaches updateSize(). A remembered
    // size missing from the list, such as a typed 13, is replaced by the entry a third of the way
    // in: index 6 of 18.
    d->sizeBox->setCurrentIndex(index >= 0 ? index : d->sizeBox->count() / 3);
}

void CInsertCharacterDialog::insertCharacter(const QString &character)
{
    // Goes in at the cursor and replaces selected text, so characters can be added in the middle
    // of the line.
    d->line->insert(character);
}

void CInsertCharacterDialog::updateFont(const QFont &font)
{
    d->grid->updateFont(font);
    updateSampleText();
}

void CInsertCharacterDialog::updateSize(const QString &fontSize)
{
    d->grid->updateSize(fontSize);
    updateSampleText();
}

void CInsertCharacterDialog::updateStyle(const QString &fontStyle)
{
    d->grid->updateStyle(fontStyle);
    updateSampleText();
}

void CInsertCharacterDialog::updateColor()
{
    d->grid->updateColor(eqAskColor(d->grid->displayColor(), this));
    updateSampleText();
}

void CInsertCharacterDialog::updateSampleText()
{
    d->sample->setText(eqSampleHtml(d->background, d->grid->displayColor(), d->grid->displayFont(),
                                    QStringLiteral("ABCabc")));
}

void CInsertCharacterDialog::updateClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(d->line->text(), QClipboard::Clipboard);
    // Only some platforms, such as X11, have a separate mouse selection; there the text is put
    // into both.
    if (clipboard->supportsSelection())
        clipboard->setText(d->line->text(), QClipboard::Selection);
}

void CInsertCharacterDialog::styledInsert()
{
    finishInsert(true);
}

void CInsertCharacterDialog::plainInsert()
{
    finishInsert(false);
}

// Common end of both insert buttons. The text also goes to the clipboard, replacing what was
// there, and an empty line is accepted like any other.
void CInsertCharacterDialog::finishInsert(bool withStyle)
{
    updateClipboard();
    d->text = d->line->text();
    d->withStyle = withStyle;
    // Comes last, because accept() closes the dialog and notifies listeners, who may read
    // textToInsert() and insertWithStyle() at once.
    accept();
}
