/*
 * Builds the on-screen keypad and handles its mouse input. LmRightFunctionKey::initUi creates each
 * key through addKey, which stores the key and its command at the same index and turns the key's
 * click into sigKeyBtnClicked with that command. The keypad carries out no command itself; it only
 * reports them, as it does a click on its close button. A key draws its own hot and normal look
 * with style sheets, and all its looks go through setHot. Both classes need initUi after
 * construction, since the constructors create no child widgets.
 */
#include "LmRightFunctionKey.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr char kImgs[] = ":/function/res/imgs/";

// Wraps a fragment as a complete MathML formula, so that each inserting key sends a document that
// can be parsed on its own.
QString ml(const QString& inner)
{
    return QStringLiteral("<math display = 'block'><mrow>%1</mrow></math>").arg(inner);
}
} // namespace

// ---- LmRightFunctionKeyBtn

LmRightFunctionKeyBtn::LmRightFunctionKeyBtn(QWidget* parent) : QWidget(parent)
{
    // A click must not take keyboard focus away from the widget being edited.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

LmRightFunctionKeyBtn::~LmRightFunctionKeyBtn() = default;

// Creates the panel and both labels. Call it once, and before setKeyText or setKeyIcon, which use
// the labels without checking them.
void LmRightFunctionKeyBtn::initUi(const int& w, const int& h)
{
    setFixedSize(w, h);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("keyBtnWgt"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    auto* shadow = new QGraphicsDropShadowEffect(m_panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 30));
    shadow->setBlurRadius(8);
    m_panel->setGraphicsEffect(shadow);
    m_text = new QLabel(m_panel);
    m_text->setFixedSize(50, 30);
    m_icon = new QLabel(m_panel);
    auto* inner = new QHBoxLayout(m_panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    inner->addStretch();
    inner->addWidget(m_text);
    inner->addWidget(m_icon);
    inner->addStretch();
    auto* outer = new QHBoxLayout(this);
    // Leaves 4 pixels around the panel for the shadow to be drawn in, so a 58 by 65 key shows a 50
    // by 57 panel.
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(m_panel);
    setHot(false);
}

void LmRightFunctionKeyBtn::setKeyText(const QString& text)
{
    m_icon->hide();
    m_text->setFixedSize(50, 30);
    m_text->setText(text);
    // The wide 0 key keeps the label's own alignment.
    if (text != QLatin1String("0"))
        m_text->setAlignment(Qt::AlignCenter);
    m_text->show();
}

QString LmRightFunctionKeyBtn::keyText() const
{
    return m_text ? m_text->text() : QString();
}

// Takes the path without its ending, because setHot adds the ending for the current state.
void LmRightFunctionKeyBtn::setKeyIcon(const QString& path, const int& w, const int& h)
{
    m_text->hide();
    m_icon->setFixedSize(w, h);
    m_iconPath = path;
    m_icon->show();
    // Loads the new picture through the style sheet while keeping the present hot state.
    setHot(m_hot);
}

void LmRightFunctionKeyBtn::setHot(bool hot)
{
    m_hot = hot;
    // Before initUi only the flag is kept, as there is nothing to style yet.
    if (!m_panel)
        return;
    m_panel->setStyleSheet(hot ? QStringLiteral("QWidget#keyBtnWgt{border:none;border-radius:8px;background:#DE6F6F;}")
                               : QStringLiteral("QWidget#keyBtnWgt{border:none;border-radius:8px;background:#FFFFFF;}"));
    // isVisibleTo asks whether the label would show if the key did, so it also works while the
    // keypad is still hidden; isVisible would be false then. Icon keys hide the label and skip
    // this.
    if (m_text->isVisibleTo(this) || m_iconPath.isEmpty())
        m_text->setStyleSheet(hot ? QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:22px;color:#FFFFFF;}")
                                  : QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:22px;color:#333333;}"));
    // The hot picture has "_P" before the ending: ID_Key_X.svg becomes ID_Key_X_P.svg. Both
    // arguments are filled in one call, so a percent sign in the path is not taken for a place
    // marker.
    if (!m_iconPath.isEmpty())
        m_icon->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);image:url(%1%2.svg)}")
                                  .arg(m_iconPath, hot ? QStringLiteral("_P") : QString()));
}

void LmRightFunctionKeyBtn::mousePressEvent(QMouseEvent* event)
{
    // Other buttons do not arm the key, so releasing one without a left press emits nothing.
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        setHot(true);
    }
    QWidget::mousePressEvent(event);
}

void LmRightFunctionKeyBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // The key counts where the pointer is let go, on the key or not.
    if (m_pressed)
        emit sigBtnClicked();
    // The key turns normal even when the pointer is still over it; the next enter event makes it
    // hot again.
    setHot(false);
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
}

void LmRightFunctionKeyBtn::enterEvent(QEvent* event)
{
    setHot(true);
    QWidget::enterEvent(event);
}

void LmRightFunctionKeyBtn::leaveEvent(QEvent* event)
{
    setHot(false);
    QWidget::leaveEvent(event);
}

// ---- LmRightFunctionKey

LmRightFunctionKey::LmRightFunctionKey(QWidget* parent) : QWidget(parent)
{
    // The keypad is a frameless window of its own, so it can lie outside its parent's area.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // close() deletes the keypad while hide() keeps it, so pointers held elsewhere have to cope
    // with its deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the keypad leaves the current window active, so typing can go on there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Rows are 603 wide: margin 25, eight keys of 58 and one of 114. The panel has 647 less two
    // margins of 10, which is 627, so each row fits with 24 to spare.
    setFixedSize(647, 347);
}

LmRightFunctionKey::~LmRightFunctionKey() = default;

// Looks the key up by its position in m_keys; a key that is not from this keypad gives an empty
// string.
QString LmRightFunctionKey::command(LmRightFunctionKeyBtn* key) const
{
    const int i = m_keys.indexOf(key);
    return i < 0 ? QString() : m_commands.at(i);
}

// Creates and registers a key but does not place it; the caller adds it to a row. The order of
// calls is therefore the order of keys().
LmRightFunctionKeyBtn* LmRightFunctionKey::addKey(const QString& command, const QString& text, const QString& icon,
                                                  int iconW, int iconH, int w, int h)
{
    auto* key = new LmRightFunctionKeyBtn(this);
    key->initUi(w, h);
    // An empty icon name selects a text key, and then the icon sizes are not used.
    if (icon.isEmpty())
        key->setKeyText(text);
    else
        key->setKeyIcon(QLatin1String(kImgs) + icon, iconW, iconH);
    // Both lists must grow together, because command() relies on equal indexes.
    m_keys << key;
    m_commands << command;
    // The command is captured by value, as the reference parameter is gone by the time the key is
    // clicked.
    connect(key, &LmRightFunctionKeyBtn::sigBtnClicked, this, [this, command] { emit sigKeyBtnClicked(command); });
    return key;
}

void LmRightFunctionKey::initUi()
{
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("LmRightFunctionKey"));
    back->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name keeps the rule from spreading to the child widgets.
    back->setStyleSheet(QStringLiteral("QWidget#LmRightFunctionKey{background:#FFFFFF;border-radius:8px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(back);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 70));
    shadow->setBlurRadius(20);
    back->setGraphicsEffect(shadow);

    auto* title = new QWidget(back);
    title->setObjectName(QStringLiteral("keyTitle"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setFixedHeight(40);
    title->setStyleSheet(QStringLiteral("QWidget#keyTitle{background:#D8D8D8;border-top-left-radius:8px;"
                                        "border-top-right-radius:8px;border-bottom-left-radius:0px;"
                                        "border-bottom-right-radius:0px}"));
    auto* name = new QLabel(tr("Key Name"), title);
    name->setFixedHeight(21);
    name->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size:16px;color:#333333;}"));
    auto* close = new QPushButton(title);
    close->setObjectName(QStringLiteral("keyCloseBtn"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(16, 16);
    close->setStyleSheet(QStringLiteral("QPushButton{background:#D8D8D8;border:none;image:url(%1ID_Key_Close.svg)}")
                             .arg(QLatin1String(kImgs)));
    // Only passes the click on; whether the keypad is hidden or closed is up to the receiver.
    connect(close, &QPushButton::clicked, this, &LmRightFunctionKey::sigCloseBtnClicked);
    m_close = close;
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(18, 7, 18, 8);
    titleLayout->setSpacing(0);
    titleLayout->addWidget(name);
    titleLayout->addStretch();
    titleLayout->addWidget(close);

    auto* board = new QWidget(back);
    board->setObjectName(QStringLiteral("keyboardWgt"));
    board->setAttribute(Qt::WA_StyledBackground);
    board->setStyleSheet(QStringLiteral("QWidget#keyboardWgt{background:#F3F3F3;border-top-left-radius:0px;"
                                        "border-top-right-radius:0px;border-bottom-left-radius:8px;"
                                        "border-bottom-right-radius:8px;border:none;}"));
    // Rows standing alone take the left margin of 25. Rows 2 and 3 take 0, since the middle block
    // that holds them already has it.
    auto rowLayout = [](int leftMargin) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(leftMargin, 0, 0, 0);
        l->setSpacing(0);
        return l;
    };
    // Template for function keys: with "sin" it gives the name followed by an empty pair of
    // parentheses. They are not stretchy, so they keep their normal size.
    const QString fn = QStringLiteral("<mi>%1</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo>");
    QHBoxLayout* row1 = rowLayout(25);
    for (const char* d : {"7", "8", "9"})
        row1->addWidget(addKey(ml(QStringLiteral("<mn>%1</mn>").arg(QLatin1String(d))), QLatin1String(d)));
    row1->addWidget(addKey(ml(QStringLiteral("<mo>&plus;</mo>")), QStringLiteral("+")));
    for (const char* f : {"sin", "cos", "tan"})
        row1->addWidget(addKey(ml(fn.arg(QLatin1String(f))), QLatin1String(f)));
    row1->addWidget(addKey(ml(QStringLiteral("<mi>x</mi>")), QString(), QStringLiteral("ID_Key_X"), 13, 12));
    // Editing keys send a plain word instead of MathML, and the receiver has to tell the two
    // apart.
    row1->addWidget(addKey(QStringLiteral("Backspace"), QString(), QStringLiteral("ID_Key_BackSpace"), 37, 17, 114, 65));
    row1->addStretch();

    QHBoxLayout* row2 = rowLayout(0);
    for (const char* d : {"4", "5", "6"})
        row2->addWidget(addKey(ml(QStringLiteral("<mn>%1</mn>").arg(QLatin1String(d))), QLatin1String(d)));
    row2->addWidget(addKey(ml(QStringLiteral("<mo>&minus;</mo>")), QStringLiteral("-")));
    row2->addWidget(addKey(ml(QStringLiteral("<mi>e</mi>")), QStringLiteral("e")));
    row2->addWidget(addKey(ml(QStringLiteral("<mi>&pi;</mi>")), QString(), QStringLiteral("ID_Key_PI"), 14, 13));
    // Empty mrow elements are the slots still to be filled, here the base of the logarithm and its
    // argument. The power, root, fraction and absolute value keys use them in the same way.
    row2->addWidget(addKey(ml(QStringLiteral("<msub><mi>log</mi><mrow></mrow></msub><mrow></mrow>")), QString(),
                           QStringLiteral("ID_Key_Log"), 38, 26));
    row2->addWidget(addKey(ml(QStringLiteral("<mi>ln</mi><mo>(</mo><mo>)</mo>")), QString(), QStringLiteral("ID_Key_In"),
                           22, 13));

    QHBoxLayout* row3 = rowLayout(0);
    for (const char* d : {"1", "2", "3"})
        row3->addWidget(addKey(ml(QStringLiteral("<mn>%1</mn>").arg(QLatin1String(d))), QLatin1String(d)));
    row3->addWidget(addKey(ml(QStringLiteral("<mo>&times;</mo>")), QStringLiteral("x")));
    // Here the base is the open slot and x the exponent; the last key of this row has it the other
    // way round.
    row3->addWidget(addKey(ml(QStringLiteral("<msup><mrow></mrow><mi>x</mi></msup>")), QString(),
                           QStringLiteral("ID_Key_Function_x_one"), 25, 28));
    row3->addWidget(addKey(ml(QStringLiteral("<mroot><mrow></mrow><mrow></mrow></mroot>")), QString(),
                           QStringLiteral("ID_Key_Function_qrt_one"), 36, 28));
    row3->addWidget(addKey(ml(QStringLiteral("<msqrt><mrow></mrow></msqrt>")), QString(),
                           QStringLiteral("ID_Key_Function_qrt_two"), 34, 22));
    row3->addWidget(addKey(ml(QStringLiteral("<msup><mi>x</mi><mrow></mrow></msup>")), QString(),
                           QStringLiteral("ID_Key_Function_x_two"), 28, 15));
    // Enter spans rows 2 and 3: 65 + 3 + 65 = 133 high. It is created here to come before row 4 in
    // keys(), though it is placed later.
    LmRightFunctionKeyBtn* enter =
        addKey(QStringLiteral("keyEnter"), QString(), QStringLiteral("ID_Key_enter"), 41, 30, 114, 133);

    QHBoxLayout* row4 = rowLayout(25);
    row4->addWidget(addKey(ml(QStringLiteral("<mn>0</mn>")), QStringLiteral("0"), QString(), 0, 0, 114, 65));
    row4->addWidget(addKey(ml(QStringLiteral("<mo>.</mo>")), QStringLiteral(".")));
    row4->addWidget(addKey(ml(QStringLiteral("<mo>&divide;</mo>")), QString(), QStringLiteral("ID_Key_Chu"), 26, 10));
    row4->addWidget(addKey(ml(QStringLiteral("<mfenced open = '&verbar;' close = '&verbar;'><mrow></mrow></mfenced>")),
                           QString(), QStringLiteral("ID_Key_imageOne"), 22, 17));
    row4->addWidget(addKey(ml(QStringLiteral("<mo stretchy='false'>(</mo>")), QString(),
                           QStringLiteral("ID_Key_imageTwo"), 5, 21));
    row4->addWidget(addKey(ml(QStringLiteral("<mo stretchy='false'>)</mo>")), QString(),
                           QStringLiteral("ID_Key_imageThree"), 5, 21));
    row4->addWidget(addKey(ml(QStringLiteral("<mfrac><mrow></mrow><mrow></mrow></mfrac>")), QString(),
                           QStringLiteral("ID_Key_imageFour"), 19, 31));
    row4->addWidget(addKey(QStringLiteral("move_left"), QString(), QStringLiteral("ID_Key_imageFive"), 26, 10));
    row4->addWidget(addKey(QStringLiteral("move_right"), QString(), QStringLiteral("ID_Key_imageSix"), 26, 10));
    row4->addStretch();

    // Keys in reading order: row 1, row 2, row 3, Enter, row 4.
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(3);
    stack->addLayout(row2);
    stack->addLayout(row3);
    // Puts the two stacked rows to the left of Enter, so that the tall key can stand beside both.
    QHBoxLayout* middle = rowLayout(25);
    middle->addLayout(stack);
    middle->addWidget(enter);
    middle->addStretch();

    auto* boardLayout = new QVBoxLayout(board);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    boardLayout->setSpacing(3);
    boardLayout->addSpacing(9);
    boardLayout->addLayout(row1);
    boardLayout->addLayout(middle);
    boardLayout->addLayout(row4);
    // Takes up the height left over, so the rows stay together at the top.
    boardLayout->addStretch();

    auto* backLayout = new QVBoxLayout(back);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);
    backLayout->addWidget(title);
    backLayout->addWidget(board);

    auto* layout = new QVBoxLayout(this);
    // Room for the panel's shadow inside the translucent window.
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(back);
}
