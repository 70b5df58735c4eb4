/*
 * Shows the current font family in a box and lets the user pick another from a pop-up, with recent
 * families above the full list. initData() builds the box; the first press creates the pop-up with
 * up to 11 families, shows it and then appends the rest, while later presses refresh the recent
 * rows and the highlight before showing it again. A picked row goes by signal to the pop-up, which
 * checks it and hides, and then to the box, which updates its recent list and emits
 * sigMenuItemClicked. The box's button is disabled while the pop-up is open.
 */
#include "LmFontFamilyComboBox.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Matched by object name, so the row's button has to stay named pushBtn; setHighlighted() swaps
// one whole string for the other.
const char* kRowNormal = "QPushButton#pushBtn{background:#FFFFFF;border-radius:0px;}QPushButton#pushBtn:hover{background:#FFE3E3;}QPushButton#pushBtn:pressed{background:#FFE3E3;}";
const char* kRowHighlighted = "QPushButton#pushBtn{background:#FFE3E3;border-radius:0px;}QPushButton#pushBtn:hover{background:#FFE3E3;}QPushButton#pushBtn:pressed{background:#FFE3E3;}";
const char* kTextStyle = "background:rgba(0,0,0,0);font-size:14px;font-weight:400;color:#333333;";
const char* kTitleStyle = "QLabel#titleLabel{background:#E4E6EB;font-size: 14px;color: #333333;border:none;padding-left:6px;}";
const char* kScrollBar = "QScrollBar:vertical{width:10px;background:transparent;padding-right:2px;border:none;}"
                         "QScrollBar::handle:vertical{background:rgba(0,0,0,0.2);border-radius:4px;min-height:20px;}"
                         "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,0.3);}"
                         "QScrollBar::handle:vertical:pressed{background:rgba(0,0,0,0.4);}"
                         "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
                         "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}";
const QString kPreferred = QStringLiteral("Microsoft YaHei UI");
// The narrowest the box gets in a narrow panel: the arrow and a few letters.
const int kMinimumWidth = 80;

template <class L>
L* box(QWidget* w, int m = 0)
{
    auto* lay = new L(w);
    lay->setContentsMargins(m, m, m, m);
    lay->setSpacing(0);
    return lay;
}
} // namespace

FontMenuItem::FontMenuItem(QWidget* parent) : QWidget(parent) {}

void FontMenuItem::initUI(const QString& family, int width, int height)
{
    setFixedSize(width, height);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:0px;}"));
    m_button = new QPushButton(back);
    m_button->setObjectName(QStringLiteral("pushBtn"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFixedSize(width, height);
    m_button->setStyleSheet(QLatin1String(kRowNormal));
    connect(m_button, &QPushButton::clicked, this, &FontMenuItem::slotPushBtnClicked);
    m_label = new QLabel(family, m_button);
    m_label->setFixedHeight(height);
    m_label->setStyleSheet(QLatin1String(kTextStyle));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* first = new QLabel(m_button);
    first->setFixedSize(11, 11);
    first->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);"));
    first->hide();
    auto* second = new QLabel(m_button);
    second->setFixedSize(11, 11);
    second->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);"));
    auto* bl = box<QHBoxLayout>(m_button);
    bl->addSpacing(8);
    bl->addWidget(first);
    bl->addSpacing(4);
    bl->addWidget(m_label);
    bl->addSpacing(4);
    bl->addWidget(second);
    bl->addSpacing(2);
    bl->addStretch();
    box<QHBoxLayout>(back)->addWidget(m_button);
    box<QHBoxLayout>(this)->addWidget(back);
}

QString FontMenuItem::text() const
{
    return m_label ? m_label->text() : QString();
}

void FontMenuItem::setText(const QString& text)
{
    if (m_label)
        m_label->setText(text);
}

void FontMenuItem::setHighlighted(bool on)
{
    m_highlighted = on;
    if (m_button)
        m_button->setStyleSheet(QLatin1String(on ? kRowHighlighted : kRowNormal));
}

void FontMenuItem::slotPushBtnClicked()
{
    emit sigItemClicked(text());
}

FontMenuWidget::FontMenuWidget(QWidget* parent) : QWidget(parent) {}

// Builds the recent section and the full list under it. At most 10 rows of the full list are
// visible at once: with 11 families and a row height of 27 the scroll area is 270 high and its
// content 297.
void FontMenuWidget::initUI(const QStringList& fonts, int width, int height)
{
    m_rowsByFamily.clear();
    m_menuItemWidth = width;
    m_menuItemHeight = height;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("backWgt"));
    panel->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#FFFFFF;border-radius:6px;border:0px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#C4C4C4")));
    shadow->setBlurRadius(10);
    panel->setGraphicsEffect(shadow);

    auto makeTitle = [&](QWidget* parent, const QString& text) {
        auto* t = new QLabel(text, parent);
        t->setFixedSize(width, height);
        t->setObjectName(QStringLiteral("titleLabel"));
        t->setStyleSheet(QLatin1String(kTitleStyle));
        t->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return t;
    };

    m_recentSection = new QWidget(panel);
    m_recentSection->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0);border-top-left-radius:6px;border-top-right-radius:6px;border-bottom-left-radius:0px;border-bottom-right-radius:0px;}"));
    auto* rl = box<QVBoxLayout>(m_recentSection);
    QLabel* recentTitle = makeTitle(m_recentSection, tr("ID_Last_Font_Text"));
    m_recentTitle = recentTitle;
    rl->addWidget(recentTitle);
    // These five rows match the limit of five that slotMenuItemClicked() of the box keeps in its
    // recent list. They stay hidden until showRecent() fills them.
    for (int i = 0; i < 5; ++i) {
        auto* row = new FontMenuItem(m_recentSection);
        row->initUI(QString(), width, height);
        row->hide();
        connect(row, &FontMenuItem::sigItemClicked, this, &FontMenuWidget::slotItemClicked);
        rl->addWidget(row);
        m_recentRows << row;
    }
    m_recentSection->setFixedSize(width, recentTitle->height());

    m_allSection = new QWidget(panel);
    m_allSection->setStyleSheet(QStringLiteral("QWidget{background:rgba(0,0,0,0);}"));
    auto* al = box<QVBoxLayout>(m_allSection);
    QLabel* allTitle = makeTitle(m_allSection, tr("ID_All_Font_Text"));
    m_allTitle = allTitle;
    al->addWidget(allTitle);
    m_scrollArea = new QScrollArea(m_allSection);
    m_scrollArea->setStyleSheet(QStringLiteral("border:none;"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Decided once, from the families passed here; appendFonts() does not look at it again, so a
    // long list must bring more than 10 families in its first batch.
    m_scrollArea->setVerticalScrollBarPolicy(fonts.size() > 10 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_scrollArea->verticalScrollBar()->setStyleSheet(QLatin1String(kScrollBar));
    const int shown = qMin(fonts.size(), 10);
    m_allSection->setFixedSize(width, allTitle->height() + shown * height);
    m_scrollArea->setFixedSize(width, m_allSection->height() - allTitle->height());
    al->addWidget(m_scrollArea);
    m_contentWidget = new QWidget;
    m_contentWidget->setObjectName(QStringLiteral("backWidget"));
    m_contentWidget->setFixedSize(m_scrollArea->width(), fonts.size() * height);
    m_contentWidget->setStyleSheet(QStringLiteral("QWidget#backWidget{background:rgba(0,0,0,0)}"));
    m_scrollArea->setWidget(m_contentWidget);
    m_rowsLayout = box<QVBoxLayout>(m_contentWidget);
    for (const QString& f : fonts)
        addRow(f);

    // The 20 is the 10 px margin left and right; the 26 is the same margin above and below plus
    // the 6 px under the lists. showRecent() repeats this sum, so both must change together.
    setFixedSize(width + 20, m_allSection->height() + m_recentSection->height() + 26);
    auto* pl = box<QVBoxLayout>(panel);
    pl->addWidget(m_recentSection);
    pl->addWidget(m_allSection);
    pl->addSpacing(6);
    box<QHBoxLayout>(this, 10)->addWidget(panel);
}

void FontMenuWidget::addRow(const QString& family)
{
    auto* row = new FontMenuItem(m_contentWidget);
    row->initUI(family, m_menuItemWidth, m_menuItemHeight);
    if (family == kPreferred) {
        row->setHighlighted(true);
        m_highlightedRow = row;
    }
    connect(row, &FontMenuItem::sigItemClicked, this, &FontMenuWidget::slotItemClicked);
    m_rowsLayout->addWidget(row);
    m_rowsByFamily.insert(family, row);
}

void FontMenuWidget::appendFonts(const QStringList& fonts)
{
    // The content has a fixed size, so the layout cannot enlarge it for new rows. With 30 families
    // and a row height of 27 it grows from 11 * 27 = 297 by 19 * 27 = 513 to 810.
    m_contentWidget->setFixedSize(m_scrollArea->width(), m_contentWidget->height() + fonts.size() * m_menuItemHeight);
    for (const QString& f : fonts)
        addRow(f);
}

// Refills the prepared rows and ignores entries beyond the last of them; an empty list leaves just
// the title.
void FontMenuWidget::showRecent(const QStringList& recent)
{
    for (FontMenuItem* row : m_recentRows) {
        row->setText(QString());
        row->hide();
    }
    for (int i = 0; i < recent.size() && i < m_recentRows.size(); ++i) {
        m_recentRows[i]->setText(recent[i]);
        m_recentRows[i]->show();
    }
    const int n = qMin(recent.size(), m_recentRows.size());
    // The extra 1 is the title: two recent families at a row height of 27 give 3 * 27 = 81. The
    // pop-up's own height is fixed too and has to follow.
    m_recentSection->setFixedSize(m_menuItemWidth, (n + 1) * m_menuItemHeight);
    setFixedSize(m_menuItemWidth + 20, m_recentSection->height() + m_allSection->height() + 26);
}

// Moves the highlight to the family's row in the full list. The old row is cleared before the new
// one is set, so the same family twice in a row still ends up highlighted. A family without a row
// changes nothing.
void FontMenuWidget::highlight(const QString& family)
{
    FontMenuItem* row = m_rowsByFamily.value(family);
    if (!row)
        return;
    if (m_highlightedRow)
        m_highlightedRow->setHighlighted(false);
    row->setHighlighted(true);
    m_highlightedRow = row;
}

// Serves the rows of both sections; a recent row passes just its name, so the highlight goes to
// that family's row in the full list. The pop-up is hidden rather than closed, because the box
// keeps a pointer to it and WA_DeleteOnClose would delete it. sigMenuHide tells the box to accept
// presses again.
void FontMenuWidget::slotItemClicked(const QString& sFont)
{
    if (!m_rowsByFamily.contains(sFont))
        return;
    highlight(sFont);
    hide();
    emit sigMenuHide();
    emit sigItemClicked(sFont);
}

bool FontMenuWidget::event(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) {
        if (m_recentTitle)
            m_recentTitle->setText(tr("ID_Last_Font_Text"));
        if (m_allTitle)
            m_allTitle->setText(tr("ID_All_Font_Text"));
    }
    // Activating another window ends the pop-up without a choice; the signal is what lets the box
    // be pressed again.
    if (e->type() == QEvent::WindowDeactivate) {
        hide();
        emit sigMenuHide();
    }
    return QWidget::event(e);
}

LmFontFamilyComboBox::LmFontFamilyComboBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Call it before initData(), which uses this margin to work out the row width.
void LmFontFamilyComboBox::setExtraWidth(const int& extra)
{
    m_nameMargin = extra + 34;
}

void LmFontFamilyComboBox::initData(const QStringList& fonts, int width, int height)
{
    m_recentFonts.clear();
    m_allFonts = fonts;
    m_boxWidth = width;
    m_boxHeight = height;
    m_rowWidth = width;
    m_arrowsWidget = new QPushButton(this);
    m_arrowsWidget->setFocusPolicy(Qt::NoFocus);
    m_arrowsWidget->setFixedSize(width, height);
    m_arrowsWidget->setObjectName(QStringLiteral("arrowsWidget"));
    m_arrowsWidget->setStyleSheet(QStringLiteral("QPushButton#arrowsWidget{background:rgba(0,0,0,0);border-radius:3px;border: 1px solid #E1E1E1;}QPushButton#arrowsWidget:hover{border: 1px solid #DE6F6F;}"));
    connect(m_arrowsWidget, &QPushButton::clicked, this, &LmFontFamilyComboBox::slotOpenMenu);
    m_textLabel = new QLabel(m_arrowsWidget);
    // The 34 px are kept for what stands beside the name: 8 before it, 9 for the arrow, 8 after it
    // and 9 to spare.
    m_textLabel->setFixedSize(width - 34, height - 4);
    m_textLabel->setStyleSheet(QLatin1String(kTextStyle));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = m_textLabel->font();
    f.setPixelSize(14);
    m_textLabel->setFont(f);
    m_currentFont = fonts.value(0);
    m_textLabel->setText(m_textLabel->fontMetrics().elidedText(m_currentFont, Qt::ElideRight, m_textLabel->width()));
    m_arrowLabel = new QLabel(m_arrowsWidget);
    m_arrowLabel->setFixedSize(9, 5);
    m_arrowLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image: url(%1.svg);}")
                                    .arg(QStringLiteral(":/textItem/res/imgs/FontPropertyImg/ID_ComboBox_Down")));
    auto* lay = new QHBoxLayout(m_arrowsWidget);
    lay->setContentsMargins(0, 2, 0, 2);
    lay->setSpacing(0);
    lay->addSpacing(8);
    lay->addWidget(m_textLabel);
    lay->addStretch();
    lay->addWidget(m_arrowLabel);
    lay->addSpacing(8);
    // At most `width` wide; a narrow panel may give it less (down to the
    // arrow and a few letters) rather than lay its neighbours over it.
    setFixedHeight(m_arrowsWidget->height());
    // An explicit minimum lets a panel squeeze the box below the fixed width of m_arrowsWidget,
    // which the layout would otherwise enforce. qMin() keeps the minimum from exceeding the
    // maximum: a box of width 60 gets 60 for both.
    setMinimumWidth(qMin(width, kMinimumWidth));
    setMaximumWidth(width);
    resize(width, m_arrowsWidget->height());
    box<QVBoxLayout>(this)->addWidget(m_arrowsWidget);
    const QFontMetrics fm(f);
    // The pop-up may be wider than the box so that long names fit. If the longest name takes 150
    // px and the margin is 34, a box 120 wide gets rows of 184.
    for (const QString& family : fonts)
        m_rowWidth = qMax(m_rowWidth, fm.horizontalAdvance(family) + m_nameMargin);
}

// The layout's own hint would follow m_arrowsWidget, which shrinks with the box, so a squeezed box
// would no longer ask for its full width.
QSize LmFontFamilyComboBox::sizeHint() const
{
    return QSize(m_boxWidth, m_boxHeight);
}

// The button has a fixed size and does not follow the box by itself. The name is cut afresh from
// the full one in m_currentFont, so a box that grows wider gets its letters back. A resize before
// initData() finds no button and stops.
void LmFontFamilyComboBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_arrowsWidget)
        return;
    m_arrowsWidget->setFixedSize(width(), m_boxHeight);
    m_textLabel->setFixedWidth(qMax(0, width() - 34));
    showCurrentFont();
}

void LmFontFamilyComboBox::showCurrentFont()
{
    m_textLabel->setText(m_textLabel->fontMetrics().elidedText(m_currentFont, Qt::ElideRight, m_textLabel->width()));
}

void LmFontFamilyComboBox::setCurrentFont(const QString& family)
{
    // A family missing on this computer (a lesson made elsewhere, or the
    // default one) is still the text's family: the box names it rather than
    // keep showing another, and picking any listed family then applies it.
    if (family.isEmpty())
        return;
    m_currentFont = family;
    showCurrentFont();
}

// For a box of 120 x 27 at global (200, 100) topRight() is (319, 100), as it lies at left + width
// - 1. The pop-up goes to (189, 122), and its panel, 10 px further in, starts at (199, 132), 5 px
// below the box.
void LmFontFamilyComboBox::placeMenu()
{
    const QPoint p = mapToGlobal(m_arrowsWidget->geometry().topRight());
    m_menu->move(p.x() - m_arrowsWidget->width() - 10, p.y() + m_arrowsWidget->height() - 5);
    m_menu->show();
    m_menu->activateWindow();
    // A press on the box while the pop-up is open also deactivates the pop-up. A disabled button
    // ignores that press, which would otherwise open the list again at once.
    m_arrowsWidget->setEnabled(false);
}

void LmFontFamilyComboBox::slotOpenMenu()
{
    if (!m_arrowsWidget)
        return;
    if (!m_menu) {
        m_menu = new FontMenuWidget(this);
        m_menu->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
        m_menu->setAttribute(Qt::WA_TranslucentBackground);
        // Eleven is one more than the 10 visible rows, so initUI() turns the scroll bar on
        // whenever there are more families to append.
        const QStringList first = m_allFonts.mid(0, 11);
        const QStringList rest = m_allFonts.size() > 11 ? m_allFonts.mid(11) : QStringList();
        m_menu->initUI(first, m_rowWidth, m_boxHeight);
        connect(m_menu, &FontMenuWidget::sigMenuHide, this, [this] {
            // The button stays disabled a little longer, so that the click that hid the pop-up
            // does not count as a new press on the box.
            QTimer::singleShot(100, this, [this] { m_arrowsWidget->setEnabled(true); });
        });
        connect(m_menu, &FontMenuWidget::sigItemClicked, this, &LmFontFamilyComboBox::slotMenuItemClicked);
        placeMenu();
        if (!rest.isEmpty())
            m_menu->appendFonts(rest);
        return;
    }
    m_menu->showRecent(m_recentFonts);
    m_menu->highlight(m_currentFont);
    placeMenu();
}

void LmFontFamilyComboBox::slotMenuItemClicked(const QString& sFont)
{
    if (sFont == m_currentFont)
        return;
    // Keeps at most five families, the latest first and without duplicates. From A B C D E,
    // picking F gives F A B C D, and picking C instead gives C A B D E. Picking the current family
    // returns above and leaves the order as it is.
    if (m_recentFonts.size() >= 5) {
        if (m_recentFonts.contains(sFont))
            m_recentFonts.removeAll(sFont);
        else
            m_recentFonts.removeLast();
    } else {
        m_recentFonts.removeAll(sFont);
    }
    m_recentFonts.prepend(sFont);
    if (m_allFonts.contains(sFont)) {
        m_currentFont = sFont;
        showCurrentFont();
    }
    emit sigMenuItemClicked(sFont);
}
