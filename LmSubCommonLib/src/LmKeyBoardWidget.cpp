/*
 * Builds a floating keyboard window out of push and tool buttons and turns each click into Qt
 * events posted to a target object. Keys emit their text; the letter, space, delete, enter and pad
 * signals meet in onKeyBoardClicked, which picks a key press or an input-method commit by text and
 * mode. Shift and the punctuation key produce no input: one relabels the letters, the other
 * animates the window width and so reveals the pad. The shared state sits in the private class,
 * and showFor has to supply a target before clicks have any effect outside the keyboard.
 */
#include "LmKeyBoardWidget.h"
#include "LmPluginKit.h"
#include "FlowLayout.h"
#include "LmScreenPlace.h"
#include <QCoreApplication>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const char kTextKeyStyle[] =
    "QToolButton{background-color:#FFFFFF;color:#000000;font-size:20px;border-radius:5px;"
    "border:1px groove gray;border-style:outset;}"
    "QToolButton:pressed{background-color:#E0E0E0;font-size:20px;border-style:inset;}";
const char kIconKeyStyle[] =
    "QToolButton{background-color:#FFFFFF;border-radius:5px;border:1px groove gray;border-style:outset;}"
    "QToolButton:pressed{background-color:#E0E0E0;border-style:inset;}";
const char kPunctuationKeyStyle[] =
    "QPushButton{background-color:#FFFFFF;font-size:16px;border-radius:5px;border:1px groove gray;"
    "border-style:outset;padding-left:5px;padding-right:1px;background-position:right;}"
    "QPushButton:pressed{background-color:#E0E0E0;border-style:inset;}";

// Milliseconds: a held key fires again after 300 and then every 60.
constexpr int kRepeatDelay = 300;
constexpr int kRepeatInterval = 60;
constexpr int kAnimationMs = 300;
// The pad's left edge, chosen with its width of 254 so that 810 + 254 = 1064, the wide keyboard's
// width. It overlaps the last 9 pixels of the letter area, which fall inside that area's right
// margin of 40.
constexpr int kKeyPadX = 810;
// Lies between the two resting widths, 819 and 1064, so one comparison after the slide tells open
// from closed. It must stay between them if either width changes.
constexpr int kKeyPadShownAbove = 900;

// Qt emits clicked again on every repeat, so a held button sends its key over and over through the
// same connection as a single click.
void repeatWhileHeld(QAbstractButton* button)
{
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelay);
    button->setAutoRepeatInterval(kRepeatInterval);
}

void iconKey(QToolButton* button, const QString& icon, const QSize& size, const QSize& iconSize)
{
    button->setFixedSize(size);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(icon));
    button->setIconSize(iconSize);
    button->setStyleSheet(QLatin1String(kIconKeyStyle));
    button->setFocusPolicy(Qt::NoFocus);
}

} // namespace

// Fills in labels and the icon folder but no punctuation table. Until the caller adds one to the
// punctuation hash, under the mode number given to the keyboard, punctuation keys do nothing.
LmKeyBoardLayout LmKeyBoardLayout::standardKeys(const QString& iconPrefix)
{
    LmKeyBoardLayout l;
    l.iconPrefix = iconPrefix;
    l.topLetterKeys = QStringList{QStringLiteral("q"), QStringLiteral("w"), QStringLiteral("e"), QStringLiteral("r"),
                                  QStringLiteral("t"), QStringLiteral("y"), QStringLiteral("u"), QStringLiteral("i"),
                                  QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("s"),
                                  QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
                                  QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l")};
    l.bottomLetterKeys = QStringList{QStringLiteral("z"), QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("v"),
                                     QStringLiteral("b"), QStringLiteral("n"), QStringLiteral("m")};
    // These labels are also the lookup keys of the two punctuation tables, so a label changed here
    // must be changed there too. "&&" is how Qt button text shows a single &; text() still returns
    // both characters, hence the doubled key in the tables.
    l.punctuationKeys = QStringList{QStringLiteral(","),  QStringLiteral("。"), QStringLiteral("?"),
                                    QStringLiteral("!"),  QStringLiteral("'"),  QStringLiteral("\""),
                                    QStringLiteral("、"), QStringLiteral(";"),  QStringLiteral(":"),
                                    QStringLiteral("..."), QStringLiteral("&&"), QStringLiteral("%")};
    return l;
}

QHash<QString, LmPunctuationKey> LmKeyBoardLayout::asciiPunctuation()
{
    // For these characters the Qt key code equals the ASCII code, so one number serves as both key
    // and typed text. The count covers a label that stands for several presses: "..." is 46, a
    // full stop, pressed three times.
    const auto key = [](int code, int count = 1) {
        LmPunctuationKey k;
        k.code = code;
        k.count = count;
        return k;
    };
    return {
        {QStringLiteral(","), key(44)},   {QStringLiteral("。"), key(46)}, {QStringLiteral("?"), key(63)},
        {QStringLiteral("!"), key(33)},   {QStringLiteral("'"), key(39)},  {QStringLiteral("\""), key(34)},
        {QStringLiteral("、"), key(96)},  {QStringLiteral(";"), key(59)},  {QStringLiteral(":"), key(58)},
        {QStringLiteral("..."), key(46, 3)}, {QStringLiteral("&&"), key(38)}, {QStringLiteral("%"), key(37)},
    };
}

QHash<QString, LmPunctuationKey> LmKeyBoardLayout::chinesePunctuation()
{
    // The list order is the order of typing: the first click on the quote key gives the opening
    // quote, the second the closing one, the third the opening one again. A single text simply
    // repeats.
    const auto commit = [](const QStringList& texts) {
        LmPunctuationKey k;
        k.commits = texts;
        return k;
    };
    return {
        {QStringLiteral(","), commit({QStringLiteral("，")})},
        {QStringLiteral("。"), commit({QStringLiteral("。")})},
        {QStringLiteral("?"), commit({QStringLiteral("？")})},
        {QStringLiteral("!"), commit({QStringLiteral("！")})},
        {QStringLiteral("'"), commit({QStringLiteral("‘"), QStringLiteral("’")})},
        {QStringLiteral("\""), commit({QStringLiteral("“"), QStringLiteral("”")})},
        {QStringLiteral("、"), commit({QStringLiteral("、")})},
        {QStringLiteral(";"), commit({QStringLiteral("；")})},
        {QStringLiteral(":"), commit({QStringLiteral("：")})},
        {QStringLiteral("..."), commit({QStringLiteral("...")})},
        {QStringLiteral("&&"), commit({QStringLiteral("&")})},
        {QStringLiteral("%"), commit({QStringLiteral("%")})},
    };
}

LmCommonToolBtn::LmCommonToolBtn(QWidget* parent) : QToolButton(parent)
{
    setFixedSize(65, 74);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setStyleSheet(QLatin1String(kTextKeyStyle));
    // A key that accepted focus would draw it away from the text being edited on its first click.
    // The other keys set the same policy.
    setFocusPolicy(Qt::NoFocus);
    // The label is read at click time, not captured when connecting, so after shift has relabelled
    // the key the same connection sends the new case.
    connect(this, &QToolButton::clicked, this, [this] { emit keyBoardLetterClicked(text()); });
}

LmBlankToolBtn::LmBlankToolBtn(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    lmTranslateText(this, "LmKeyBoardWidget", QT_TRANSLATE_NOOP("LmKeyBoardWidget", "Space"));
    setStyleSheet(QLatin1String(kTextKeyStyle));
    setFocusPolicy(Qt::NoFocus);
    repeatWhileHeld(this);
    // The fixed word, not the translated label, is what onKeyBoardClicked compares against, so the
    // key works in every language. Delete and enter send fixed words in the same way.
    connect(this, &QToolButton::clicked, this, [this] { emit keyBoardBlankClicked(QStringLiteral("space")); });
}

LmDeleteToolBtn::LmDeleteToolBtn(const QString& iconPrefix, QWidget* parent) : QToolButton(parent)
{
    iconKey(this, iconPrefix + QStringLiteral("icon_keyboard_delete.svg"), QSize(65, 74), QSize(30, 15));
    repeatWhileHeld(this);
    connect(this, &QToolButton::clicked, this, [this] { emit keyBoardDeleteClicked(QStringLiteral("del")); });
}

LmEnterToolBtn::LmEnterToolBtn(const QString& iconPrefix, QWidget* parent) : QToolButton(parent)
{
    iconKey(this, iconPrefix + QStringLiteral("icon_keyboard_enter.svg"), QSize(102, 67), QSize(30, 19));
    connect(this, &QToolButton::clicked, this, [this] { emit keyBoardEnterClicked(QStringLiteral("enter")); });
}

LmShiftToolBtn::LmShiftToolBtn(const QString& iconPrefix, QWidget* parent) : QToolButton(parent)
{
    iconKey(this, iconPrefix + QStringLiteral("icon_keyboard_shift.svg"), QSize(102, 74), QSize(28, 31));
    connect(this, &QToolButton::clicked, this, &LmShiftToolBtn::keyBoardShiftClicked);
}

LmPunctuationToolBtn::LmPunctuationToolBtn(const QString& iconPrefix, QWidget* parent)
    : QPushButton(parent), m_iconPrefix(iconPrefix)
{
    setFixedSize(102, 74);
    lmTranslateText(this, "LmKeyBoardWidget", QT_TRANSLATE_NOOP("LmKeyBoardWidget", "Symbols"));
    // Right-to-left direction puts the arrow icon to the right of the text.
    setLayoutDirection(Qt::RightToLeft);
    setIconSize(QSize(14, 14));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QLatin1String(kPunctuationKeyStyle));
    showArrow();
    connect(this, &QPushButton::clicked, this, &LmPunctuationToolBtn::keyBoardPunctuationClicked);
}

// Starts from an empty QIcon each time, so the arrow for the previous state does not remain as a
// second candidate image.
void LmPunctuationToolBtn::showArrow()
{
    QIcon icon;
    icon.addFile(m_iconPrefix + (m_open ? QStringLiteral("icon_keyboard_left.svg")
                                        : QStringLiteral("icon_keyboard_right.svg")),
                 QSize(), QIcon::Normal, QIcon::Off);
    setIcon(icon);
}

// The button is not checkable, so the checked argument carries no state and m_open is flipped here
// instead. The arrow is updated before the signal goes out, and listeners receive the new state.
void LmPunctuationToolBtn::keyBoardPunctuationClicked(bool checked)
{
    Q_UNUSED(checked)
    m_open = !m_open;
    showArrow();
    if (!m_open)
        setStyleSheet(QLatin1String(kPunctuationKeyStyle));
    emit keyBoardPunctuationClickedSiganl(m_open);
}

LmKeyPadWidget::LmKeyPadWidget(const LmKeyBoardLayout& layout, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmKeyPadWidget"));
    setFixedSize(254, 375);
    setStyleSheet(layout.keyPadStyleSheet);
    setWindowTitle(tr("Form"));
    auto* box = new QHBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("bakwidget"));
    back->setFixedSize(254, 375);
    back->setStyleSheet(QStringLiteral("#bakwidget{background-color:#F3F3F3;border-bottom-left-radius:10px;"
                                       "border-bottom-right-radius:10px;}"));
    box->addWidget(back);
    // Three keys fit in a row: 3 * 65 plus two gaps of 9 is 213, while a fourth would need 287 of
    // the 254 available. Four rows fill the height exactly: 12 + 4 * 74 + 3 * 15 + 22 = 375.
    auto* flow = new FlowLayout(-1, 9, 15);
    flow->setContentsMargins(0, 12, 0, 22);
    back->setLayout(flow);
    for (const QString& text : layout.punctuationKeys) {
        auto* key = new LmCommonToolBtn(back);
        key->setText(text);
        // Signal to signal: the pad passes the label on unchanged, so its keys reach the
        // keyboard's handler just as letters do.
        connect(key, &LmCommonToolBtn::keyBoardLetterClicked, this, &LmKeyPadWidget::keyPadClicked);
        flow->addWidget(key);
        m_keys << key;
    }
}

// State and child widgets of one keyboard. The widgets are owned by their Qt parents, so the raw
// pointers here are plain references and need no deletion.
class LmKeyBoardWidgetPrivate
{
public:
    LmKeyBoardLayout layout;
    int mode = 0;
    // Shift is a latch: it stays on until the next click on shift, not just for one letter.
    bool shiftOn = false;
    bool keyPadOpen = false;
    // The keys shift relabels. The pad's keys are kept out of this list and so keep their labels.
    QList<LmCommonToolBtn*> letterButtons;
    LmKeyPadWidget* keyPad = nullptr;
    QPropertyAnimation* widthAnimation = nullptr;
    // Held guarded: the view or the text may go while the keyboard stays.
    QPointer<QObject> target;
    QPointer<QObject> textItem;
    // Index of the next text of each alternating commit key.
    QHash<QString, int> nextCommit;
    QPoint dragOrigin;
    bool dragging = false;
    bool movable = false;

    QWidget* titleWidget = nullptr;
    QWidget* bakWidget = nullptr;
    QWidget* keysWidget = nullptr;
    QPushButton* closeButton = nullptr;
    LmPunctuationToolBtn* punctuation = nullptr;
    LmBlankToolBtn* space = nullptr;
    // Stays null unless the mode is 1, so callers of enterButton() have to check it.
    LmEnterToolBtn* enter = nullptr;
    LmDeleteToolBtn* del = nullptr;
    LmShiftToolBtn* shift = nullptr;
};

LmKeyBoardWidget::LmKeyBoardWidget(const LmKeyBoardLayout& layout, QWidget* parent, int mode)
    : QWidget(parent), d(new LmKeyBoardWidgetPrivate)
{
    d->layout = layout;
    d->mode = mode;

    // The form.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LmKeyBoardWidget"));
    // The height of 427 is the title's 52 plus 375 for the keys.
    resize(kNarrowWidth, 427);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(12);
    setFont(font);
    // The style sheets here select by object name, so renaming a widget without its selector loses
    // its look. Selecting by name also keeps the rules from spreading to child widgets.
    setStyleSheet(QStringLiteral("#LmKeyBoardWidget{background-color:rgb(255,255,255);}"));
    setWindowTitle(tr("Form"));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    d->titleWidget = new QWidget(this);
    d->titleWidget->setObjectName(QStringLiteral("titleWidget"));
    d->titleWidget->setMinimumSize(801, 52);
    d->titleWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    d->titleWidget->setStyleSheet(QStringLiteral("#titleWidget{background-color:#EEEEEE;border-top-left-radius:10px;"
                                                 "border-top-right-radius:10px;}"));
    auto* titleBox = new QVBoxLayout(d->titleWidget);
    titleBox->setObjectName(QStringLiteral("verticalLayout"));
    titleBox->setSpacing(0);
    titleBox->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("horizontalLayout"));
    titleRow->setSpacing(0);
    titleBox->addLayout(titleRow);
    titleRow->addItem(new QSpacerItem(22, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto* label = lmTranslated(new QLabel(d->titleWidget), "LmKeyBoardWidget",
                               QT_TRANSLATE_NOOP("LmKeyBoardWidget", "Keyboard"));
    label->setObjectName(QStringLiteral("label_keyboard"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label->setStyleSheet(QStringLiteral("font-family:\"Microsoft YaHei\";font-size:20px;"));
    titleRow->addWidget(label);
    titleRow->addItem(new QSpacerItem(668, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    d->closeButton = new QPushButton(d->titleWidget);
    d->closeButton->setObjectName(QStringLiteral("closeButton"));
    d->closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->closeButton->setFixedSize(13, 14);
    d->closeButton->setFocusPolicy(Qt::NoFocus);
    d->closeButton->setStyleSheet(QStringLiteral("QPushButton{border:none;image:url(%1icon_keyboard_close.svg);}")
                                      .arg(layout.iconPrefix));
    titleRow->addWidget(d->closeButton);
    titleRow->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    outer->addWidget(d->titleWidget);

    d->bakWidget = new QWidget(this);
    d->bakWidget->setObjectName(QStringLiteral("bakwidget"));
    d->bakWidget->setStyleSheet(QStringLiteral("#bakwidget,#keysBtnWidget{background-color:#F3F3F3;"
                                               "border-bottom-left-radius:10px;border-bottom-right-radius:10px;}"));
    outer->addWidget(d->bakWidget);
    d->keysWidget = new QWidget(d->bakWidget);
    d->keysWidget->setObjectName(QStringLiteral("keysBtnWidget"));
    // This area is placed by hand, not by a layout, and keeps its width when bakWidget widens. The
    // keys therefore do not reflow while the pad slides out beside them.
    d->keysWidget->setGeometry(0, 2, kNarrowWidth, 375);
    d->keysWidget->setFixedSize(kNarrowWidth, 375);

    // The window: never takes the focus from the board.
    setFixedSize(kNarrowWidth, 427);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt::Tool makes this a window of its own even with a parent. Refusing focus matters because
    // the edited text ends its editing on focus-out, so a keyboard that became active would end
    // the very edit it serves. Changing window flags hides a widget, so this is done before it is
    // shown.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                   | Qt::WindowDoesNotAcceptFocus);

    // The keys.
    auto* flow = new FlowLayout(-1, 9, 15);
    flow->setContentsMargins(40, 12, 40, 22);
    d->keysWidget->setLayout(flow);
    // Keys flow in the order they are added, so that order is the visual layout. The list filled
    // here is what shift later walks through.
    const auto letter = [this, flow](const QString& text) {
        auto* key = new LmCommonToolBtn(d->keysWidget);
        key->setText(text);
        connect(key, &LmCommonToolBtn::keyBoardLetterClicked, this, &LmKeyBoardWidget::onKeyBoardClicked);
        flow->addWidget(key);
        d->letterButtons << key;
    };
    // Rows break by width alone. Of the 819, margins leave 739; ten keys of 65 with nine gaps of 9
    // take 731, so q to p fill the first row, and a to l with delete fill the second. An extra key
    // or a wider gap would shift everything after it.
    for (const QString& text : layout.topLetterKeys)
        letter(text);
    d->del = new LmDeleteToolBtn(layout.iconPrefix, d->keysWidget);
    connect(d->del, &LmDeleteToolBtn::keyBoardDeleteClicked, this, &LmKeyBoardWidget::onKeyBoardClicked);
    flow->addWidget(d->del);
    d->shift = new LmShiftToolBtn(layout.iconPrefix, d->keysWidget);
    connect(d->shift, &LmShiftToolBtn::keyBoardShiftClicked, this, &LmKeyBoardWidget::onUpdateLetterBtn);
    flow->addWidget(d->shift);
    for (const QString& text : layout.bottomLetterKeys)
        letter(text);
    d->punctuation = new LmPunctuationToolBtn(layout.iconPrefix, d->keysWidget);
    connect(d->punctuation, &LmPunctuationToolBtn::keyBoardPunctuationClickedSiganl, this,
            &LmKeyBoardWidget::onShowKeyPad);
    flow->addWidget(d->punctuation);
    d->space = new LmBlankToolBtn(d->keysWidget);
    connect(d->space, &LmBlankToolBtn::keyBoardBlankClicked, this, &LmKeyBoardWidget::onKeyBoardClicked);
    // The last row must also stay within 739: space, gap and enter take 622 + 9 + 102 = 733, the
    // same as the default width of a space key standing alone.
    if (mode == 1) {
        d->space->setFixedSize(622, 67);
        flow->addWidget(d->space);
        d->enter = new LmEnterToolBtn(layout.iconPrefix, d->keysWidget);
        connect(d->enter, &LmEnterToolBtn::keyBoardEnterClicked, this, &LmKeyBoardWidget::onKeyBoardClicked);
        flow->addWidget(d->enter);
    } else {
        d->space->setFixedSize(layout.soloSpaceKey);
        flow->addWidget(d->space);
    }
    d->movable = true;

    connect(d->closeButton, &QPushButton::clicked, this, &LmKeyBoardWidget::onCloseButtonClicked);

    d->keyPad = new LmKeyPadWidget(layout, d->bakWidget);
    connect(d->keyPad, &LmKeyPadWidget::keyPadClicked, this, &LmKeyBoardWidget::onKeyBoardClicked);
    d->keyPad->hide();

    // The name must match the Q_PROPERTY in the header, since it is looked up as a string at run
    // time. Each animation step then goes through setFixSizeWidth.
    d->widthAnimation = new QPropertyAnimation(this, "fixSizeWidth", this);
    d->widthAnimation->setDuration(kAnimationMs);
    d->widthAnimation->setEasingCurve(QEasingCurve::InQuad);
    // Runs when a slide reaches its end; stopping one midway does not emit finished. The pad thus
    // appears after the window is fully wide, and on closing stays visible, cut off by the
    // shrinking parent, until it is hidden at the end.
    connect(d->widthAnimation, &QPropertyAnimation::finished, this, [this] {
        d->keyPad->move(kKeyPadX, d->keysWidget->y());
        d->keyPad->setVisible(width() > kKeyPadShownAbove);
    });
}

// Defined here because the unique_ptr can delete the private class only where its full definition
// is known; the header just declares it.
LmKeyBoardWidget::~LmKeyBoardWidget() = default;

int LmKeyBoardWidget::mode() const
{
    return d->mode;
}

int LmKeyBoardWidget::fixSizeWidth() const
{
    return width();
}

// The window and both of its full-width parts have fixed widths, so all three must change together
// or the background and title would not follow the slide.
void LmKeyBoardWidget::setFixSizeWidth(int width)
{
    setFixedWidth(width);
    d->bakWidget->setFixedWidth(width);
    d->titleWidget->setFixedWidth(width);
}

// The card decides which screen is used; without a valid card the preferred point does. The test
// uses the present size, so an open pad counts. At (100,500) the narrow keyboard covers x 100 to
// 918 and y 500 to 926, so a card at (200,600) makes it move beside the card.
void LmKeyBoardWidget::moveClearOf(const QPoint& preferred, const QRect& card)
{
    QScreen* screen = QGuiApplication::screenAt(card.isValid() ? card.center() : preferred);
    // screenAt returns null for a point outside every screen. If there is no primary screen
    // either, the preferred position is taken as it is.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QPoint at = screen ? lmKeepOnScreen(screen, preferred, size()) : preferred;
    if (card.isValid() && QRect(at, size()).intersects(card))
        at = lmPlaceNextTo(card, size(), area);
    move(at);
}

QRect LmKeyBoardWidget::globalRect(const QGraphicsItem* item, const QGraphicsView* view)
{
    // A null rectangle is not valid, so moveClearOf treats it as having no card to avoid.
    if (!item || !view)
        return QRect();
    // mapFromScene returns a polygon, because a rotated view turns the rectangle; its bounding box
    // is already in viewport pixels, with the zoom applied. The corner is then mapped through the
    // viewport rather than the view, as a frame or ruler margin can offset the two.
    const QRect onView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return QRect(view->viewport()->mapToGlobal(onView.topLeft()), onView.size());
}

void LmKeyBoardWidget::showFor(QObject* target)
{
    d->target = target;
    show();
#ifdef Q_OS_WIN
    // Turns the pen's press-and-hold gesture off on the keyboard's window.
    const wchar_t* name = L"MicrosoftTabletPenServiceProperty";
    const ATOM atom = GlobalAddAtomW(name);
    // winId() creates the native window if there is none yet. The gesture would otherwise compete
    // with holding space or delete to repeat them.
    SetPropW(reinterpret_cast<HWND>(winId()), name, reinterpret_cast<HANDLE>(1));
    GlobalDeleteAtom(atom);
#endif
}

void LmKeyBoardWidget::setTextItem(QObject* item)
{
    d->textItem = item;
}

// Unlike the close button, this leaves the focus of the text alone, so editing can go on without
// the keyboard.
void LmKeyBoardWidget::hideKeyBoard()
{
    hide();
}

QObject* LmKeyBoardWidget::target() const
{
    return d->target.data();
}

QObject* LmKeyBoardWidget::textItem() const
{
    return d->textItem.data();
}

QList<LmCommonToolBtn*> LmKeyBoardWidget::letterButtons() const
{
    return d->letterButtons;
}

LmKeyPadWidget* LmKeyBoardWidget::keyPad() const
{
    return d->keyPad;
}

QPropertyAnimation* LmKeyBoardWidget::widthAnimation() const
{
    return d->widthAnimation;
}

LmPunctuationToolBtn* LmKeyBoardWidget::punctuationButton() const
{
    return d->punctuation;
}

LmBlankToolBtn* LmKeyBoardWidget::spaceButton() const
{
    return d->space;
}

LmEnterToolBtn* LmKeyBoardWidget::enterButton() const
{
    return d->enter;
}

LmDeleteToolBtn* LmKeyBoardWidget::deleteButton() const
{
    return d->del;
}

LmShiftToolBtn* LmKeyBoardWidget::shiftButton() const
{
    return d->shift;
}

QPushButton* LmKeyBoardWidget::closeButton() const
{
    return d->closeButton;
}

QWidget* LmKeyBoardWidget::keysWidget() const
{
    return d->keysWidget;
}

// The argument is ignored because shift is not a checkable button; shiftOn holds the state.
// Relabelling is enough to change the input, as each key sends its current label.
void LmKeyBoardWidget::onUpdateLetterBtn(bool clicked)
{
    Q_UNUSED(clicked)
    const bool wasOn = d->shiftOn;
    d->shiftOn = !d->shiftOn;
    for (LmCommonToolBtn* key : qAsConst(d->letterButtons))
        key->setText(wasOn ? key->text().toLower() : key->text().toUpper());
}

// Flips its own flag instead of using the argument. It and the button's m_open both start false
// and change once per click, which keeps the arrow and the pad in step.
void LmKeyBoardWidget::onShowKeyPad(bool clicked)
{
    Q_UNUSED(clicked)
    const bool wasOpen = d->keyPadOpen;
    d->keyPadOpen = !d->keyPadOpen;
    d->widthAnimation->stop();
    // Starting from the present width lets a click during a slide turn it round without a jump:
    // stopped at 950 while opening, it runs from 950 back to 819.
    d->widthAnimation->setStartValue(width());
    d->widthAnimation->setEndValue(wasOpen ? kNarrowWidth : kWideWidth);
    d->widthAnimation->start();
}

void LmKeyBoardWidget::onKeyBoardClicked(const QString& text)
{
    int key = 0;
    int character = 0;
    int count = 1;
    const QChar c = text.size() == 1 ? text.at(0) : QChar();
    if (text.size() == 1 && ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))) {
        // The key code is the upper-case letter in both cases, as Qt defines it, while the
        // character keeps the case: "a" gives key 65 with text 97, "A" gives 65 with 65. No shift
        // modifier is sent.
        key = c.toUpper().unicode();
        character = c.unicode();
    } else if (text == QLatin1String("space")) {
        key = character = Qt::Key_Space;
    } else if (text == QLatin1String("enter")) {
        key = character = Qt::Key_Enter;
    } else if (text == QLatin1String("del")) {
        key = character = Qt::Key_Backspace;
    } else {
        const auto table = d->layout.punctuation.constFind(d->mode);
        if (table == d->layout.punctuation.constEnd())
            return;
        // A label that is not in the table yields a default entry, with no commits and code 0,
        // which falls through to the zero check below.
        const LmPunctuationKey entry = table->value(text);
        if (entry.isCommit()) {
            // The first use of a label inserts index 0. With two quotes the index runs 0, 1, 0;
            // with one text the remainder keeps it at 0.
            int& next = d->nextCommit[text];
            const QString commit = entry.commits.at(next % entry.commits.size());
            next = (next + 1) % entry.commits.size();
            if (!d->target)
                return;
            // Allocated on the heap because postEvent takes ownership and delivers it later from
            // the event loop. Full-width characters go as a commit since they have no key code
            // here.
            auto* event = new QInputMethodEvent;
            event->setCommitString(commit, 0, 0);
            QCoreApplication::postEvent(d->target, event);
            return;
        }
        if (entry.code == 0)
            return; // a key this mode does not know
        key = character = entry.code;
        count = entry.count;
    }
    if (!d->target)
        return;
    // The mask fits the value into one QChar. "a" stays 97, but Qt::Key_Enter, 0x01000005, leaves
    // just 5, so for enter and delete the key code carries the meaning and not the text.
    const QString typed(QChar(static_cast<ushort>(character & 0xFFFF)));
    for (int i = 0; i < count; ++i)
        QCoreApplication::postEvent(d->target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, typed, false, 1));
}

void LmKeyBoardWidget::onCloseButtonClicked()
{
    close();
    // The text's own focus-out ends its editing.
    if (d->textItem) {
        // clearFocus belongs to graphics items, so a text object of another kind is left as it is.
        if (auto* item = qobject_cast<QGraphicsObject*>(d->textItem.data()))
            item->clearFocus();
    }
}

void LmKeyBoardWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        d->dragging = true;
        // Buttons accept their own presses, so a press that arrives here came from the title or a
        // gap between keys.
        d->dragOrigin = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void LmKeyBoardWidget::mouseMoveEvent(QMouseEvent* event)
{
    // During a move button() reports no button, hence buttons(). The dragging flag additionally
    // requires that the press itself began here.
    if ((event->buttons() & Qt::LeftButton) && d->dragging && d->movable) {
        // Moves by the step since the last event and then resets the origin. From (500,400) to
        // (510,405) shifts the window by (10,5); without the reset, that distance would be added
        // again on the next move.
        move(pos() + event->globalPos() - d->dragOrigin);
        d->dragOrigin = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void LmKeyBoardWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        d->dragging = false;
    QWidget::mouseReleaseEvent(event);
}
