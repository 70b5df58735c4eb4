/*
 * Implements one function row: a formula editor with its keypad and remove buttons, inside a frame
 * with a caption and a "y =" label. Typing restarts a short timer whose timeout sends a readable
 * formula on quietly, while finishing the edit runs the same check and reports failure as well.
 * Both paths turn the editor's MathML into plain text, check that text and emit the MathML, which
 * the outer row passes on with its index and id. The keypad is made on first use, and a request
 * number keeps a delayed opening from undoing a later choice. Call initUi before the other
 * methods, since they use the widgets it creates.
 */
#include "LmFunctionRightEdit.h"

#include "LmEquantoMainEdit.h"
#include "LmInsertPlacement.h"
#include "LmMathMLParse.h"
#include "LmRightFunctionKey.h"
#include "MathPlotLog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr char kImgs[] = ":/function/res/imgs/";

// The values index kStyles, so both must keep the same order.
enum Style { Normal, Active, Hovered };

// %1 takes the text colour. In the third entry the later border declaration overrides border:none,
// so a hovered editor gets the grey frame.
const char* const kStyles[] = {
    "QScrollArea{border:none;background:rgba(0,0,0,0);font-size:24px; color:%1;}"
    "QScrollArea:pressed{border:1px solid #DE6F6F}QScrollArea:hover{border:1px solid #979797}",
    "QScrollArea{border:1px solid #DE6F6F;background:rgba(0,0,0,0);font-size:24px;color:%1;}"
    "QScrollArea:pressed{border:1px solid #DE6F6F}QScrollArea:hover{border:1px solid #DE6F6F}",
    "QScrollArea{border:none;background:rgba(0,0,0,0);font-size:24px; color:%1;border:1px solid #979797}"
    "QScrollArea:pressed{border:1px solid #DE6F6F}QScrollArea:hover{border:1px solid #979797}",
};

// The comparison is exact, down to the spaces around "=" and the stretchy attributes that the ln
// entry does not have. A keypad command that differs in one character is handled as an ordinary
// insertion.
bool isFunctionKey(const QString& command)
{
    static const QStringList keys = {
        QStringLiteral("<math display = 'block'><mrow><mi>sin</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo></mrow></math>"),
        QStringLiteral("<math display = 'block'><mrow><mi>cos</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo></mrow></math>"),
        QStringLiteral("<math display = 'block'><mrow><mi>tan</mi><mo stretchy='false'>(</mo><mo stretchy='false'>)</mo></mrow></math>"),
        QStringLiteral("<math display = 'block'><mrow><mi>ln</mi><mo>(</mo><mo>)</mo></mrow></math>"),
    };
    return keys.contains(command);
}

// arg replaces every %1 at once, so "ID_Edit_Key" yields ID_Edit_Key.svg for rest and
// ID_Edit_Key_P.svg for both pressed and hover.
QString iconStyle(const char* icon)
{
    return QStringLiteral("QPushButton{background:rgba(0,0,0,0);border:none;image:url(%1.svg)}"
                          "QPushButton:pressed{image:url(%1_P.svg)}QPushButton:hover{image:url(%1_P.svg)}")
        .arg(QLatin1String(kImgs) + QLatin1String(icon));
}
} // namespace

// ---- LmRightLineEdit

LmRightLineEdit::LmRightLineEdit(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The widget filters its own events, which is how Enter and Leave reach eventFilter.
    installEventFilter(this);
}

LmRightLineEdit::~LmRightLineEdit()
{
    // Still a child, the keypad is deleted along with this widget and Qt drops the pending
    // deletion; if it has another parent by then, deleteLater removes it.
    if (m_keypad)
        m_keypad->deleteLater();
}

void LmRightLineEdit::initUi()
{
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("lineEditWgt"));
    m_inner->setFixedHeight(BaseHeight);
    m_inner->setStyleSheet(QStringLiteral("QWidget#lineEditWgt{border:none;}"));

    m_editor = new LmEquantoMainEdit(m_inner);
    m_editor->initWidget();
    m_editor->setBackColor(Qt::transparent);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFixedWidth(150);
    // An unset screenDpi property converts to 0 and therefore gives the 1.5 scale.
    m_editor->setViewScale(qApp->property("screenDpi").toInt() < 2 ? 1.5 : 1.8);
    // applyStyle writes to m_editor, so it can only run once the editor exists.
    applyStyle(Normal);

    m_keyButton = new QPushButton(m_inner);
    m_keyButton->setObjectName(QStringLiteral("keyBoardBtn"));
    m_keyButton->setFixedSize(20, 13);
    // Without NoFocus a click on the button could take the focus from the editor and end the edit
    // through focusChanged. The remove button is set up the same way.
    m_keyButton->setFocusPolicy(Qt::NoFocus);
    m_keyButton->setCursor(Qt::PointingHandCursor);
    m_keyButton->setStyleSheet(iconStyle("ID_Edit_Key"));
    m_keyButton->hide();
    connect(m_keyButton, &QPushButton::clicked, this, &LmRightLineEdit::sigKeyBoardBtnClicked);

    m_removeButton = new QPushButton(m_inner);
    m_removeButton->setObjectName(QStringLiteral("removeBtn"));
    m_removeButton->setFixedSize(8, 8);
    m_removeButton->setFocusPolicy(Qt::NoFocus);
    m_removeButton->setCursor(Qt::PointingHandCursor);
    m_removeButton->setStyleSheet(iconStyle("ID_Function_remove"));
    m_removeButton->hide();
    connect(m_removeButton, &QPushButton::clicked, this, &LmRightLineEdit::sigRemoveFunc);

    auto* innerLayout = new QHBoxLayout(m_inner);
    innerLayout->setContentsMargins(0, 0, 0, 0);
    innerLayout->setSpacing(0);
    innerLayout->addWidget(m_editor);
    innerLayout->addSpacing(6);
    innerLayout->addWidget(m_keyButton);
    innerLayout->addSpacing(6);
    innerLayout->addWidget(m_removeButton);
    innerLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_inner);

    connect(m_editor, &LmEquantoMainEdit::editChanged, this, &LmRightLineEdit::updateHeight);
    // The plot follows the typing, a moment after the last key: a formula
    // that reads is drawn at once; one not yet whole waits for more keys
    // (and is marked only when the teacher finishes it).
    m_followTyping.setSingleShot(true);
    m_followTyping.setInterval(kFollowTypingMs);
    // Starting a running timer restarts it, so a burst of keys leads to one timeout, counted from
    // the last change.
    connect(m_editor, &LmEquantoMainEdit::editChanged, &m_followTyping, qOverload<>(&QTimer::start));
    connect(&m_followTyping, &QTimer::timeout, this, &LmRightLineEdit::followTyping);
    connect(m_editor, &LmEquantoMainEdit::sigCurFocusInEdit, this, &LmRightLineEdit::focusChanged);
    connect(m_editor, &LmEquantoMainEdit::sigEditFinished, this, &LmRightLineEdit::handleEditFinished);
}

// Takes an int because Style is local to this file. There is no range check, so which must be one
// of the Style values.
void LmRightLineEdit::applyStyle(int which)
{
    m_editor->setStyleSheet(QString::fromLatin1(kStyles[which]).arg(m_textColor));
}

void LmRightLineEdit::applyNormalStyle()
{
    applyStyle(Normal);
}

void LmRightLineEdit::setButtonsShown(bool shown)
{
    m_keyButton->setVisible(shown);
    m_removeButton->setVisible(shown);
}

// Follows the formula's height but never goes below BaseHeight. The signal carries the base and
// the new height, and the outer row grows by the difference.
void LmRightLineEdit::updateHeight()
{
    const int h = int(m_editor->getLineEditSize().height());
    m_inner->setFixedHeight(qMax(BaseHeight, h));
    emit sigWidgetHeightChanged(BaseHeight, m_inner->height());
    // The keypad's position depends on the height of m_inner, so an open keypad has to move along.
    if (m_keypad && m_keypad->isVisible())
        placeKeypad();
}

void LmRightLineEdit::focusChanged(bool focusIn)
{
    m_editing = focusIn;
    if (focusIn) {
        applyStyle(Active);
        setButtonsShown(true);
        return;
    }
    // The pointer is still over the row, for instance on one of its buttons, so the row keeps its
    // active look and its buttons. No check runs on this path, and m_skipNextCheck stays set for a
    // later loss of focus.
    if (m_hovered) {
        applyStyle(Active);
        setButtonsShown(true);
        return;
    }
    applyStyle(Normal);
    setButtonsShown(false);
    // The flag covers a single loss of focus; the one after that is checked again.
    if (m_skipNextCheck) {
        m_skipNextCheck = false;
        return;
    }
    handleEditFinished();
}

// While the editor has the focus, moving the pointer in or out leaves the frame alone, and leaving
// keeps the buttons shown. Otherwise the frame follows m_valid: an invalid formula keeps the red
// frame with or without the pointer. The events are only observed and go on to the base class.
bool LmRightLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter) {
            if (!m_editing)
                applyStyle(m_valid ? Hovered : Active);
            setButtonsShown(true);
            m_hovered = true;
        } else if (event->type() == QEvent::Leave) {
            if (!m_editing) {
                applyStyle(m_valid ? Normal : Active);
                setButtonsShown(false);
            }
            m_hovered = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A quick test of the plain text, not a full parse: it refuses empty text, any y, and unfinished
// or doubled parts. Both callers also require the converter's parseSucceeded before they accept a
// formula.
bool LmRightLineEdit::checkFunctionTextIsOk(const QString& text)
{
    qCDebug(lcMathPlot) << "LmRightLineEdit::checkFunctionTextIsOk" << "src:" << text;
    QString s = text;
    // Spaces go first so that the later comparisons see adjacent characters; "sin ( )" becomes
    // "sin()" and is refused as a bare function.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    qCDebug(lcMathPlot) << "LmRightLineEdit::checkFunctionTextIsOk" << "src remove space:" << s;
    if (s.isEmpty())
        return false;
    if (s.contains(QLatin1Char('y')))
        return false;
    const QChar last = s.at(s.size() - 1);
    if (QStringLiteral("+-*/^").contains(last))
        return false;
    static const QStringList bare = {QStringLiteral("sin"), QStringLiteral("sin()"), QStringLiteral("cos"),
                                     QStringLiteral("cos()"), QStringLiteral("tan"), QStringLiteral("tan()")};
    if (bare.contains(s))
        return false;
    // Catches a function name left without an argument at the end of a longer text: "2+sin" ends
    // in "sin" and is refused, while "sin(x)+2" ends in ")+2" and goes on.
    static const QStringList names = {QStringLiteral("sin"), QStringLiteral("cos"), QStringLiteral("tan")};
    for (const QString& n : names) {
        if (s.contains(n) && names.contains(s.right(3)))
            return false;
    }
    // The pair loop below would find nothing to compare in a single character, so that case is
    // decided here: "7" and "x" pass, "(" does not.
    if (s.size() == 1) {
        const QChar c = s.at(0);
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('x');
    }
    // The power sign is left out of this set, so "x^-1" passes the pair test while "x+-1" is
    // refused at i = 1.
    const QString ops = QStringLiteral("+-*/");
    for (int i = 0; i + 1 < s.size(); ++i) {
        const QChar a = s.at(i);
        const QChar b = s.at(i + 1);
        if (a == QLatin1Char('(') && b == QLatin1Char(')'))
            return false;
        if (ops.contains(a) && ops.contains(b))
            return false;
        // Two adjacent x are refused, as in "2xx", unless a power sign stands right before them:
        // in "x^xx" the pair is found at i = 2 and the character at 1 is "^".
        if (a == QLatin1Char('x') && b == QLatin1Char('x'))
            return i > 0 && s.at(i - 1) == QLatin1Char('^');
    }
    if (s.contains(QStringLiteral("e\u03C0")))
        return false;
    return true;
}

// Settles the state of the row: m_valid, the frame and one signal, either the formula or the error
// notice. Unlike followTyping it treats an empty editor as invalid, and it emits a valid formula
// even if that was already sent.
void LmRightLineEdit::handleEditFinished()
{
    if (m_editor->isEmpty()) {
        m_valid = false;
        emit sigUpdateCheckErrorView();
    } else {
        LmMathMLParse* converter = LmMathMLParse::instance();
        const QString text = converter->parseMathMLToEquanto(m_editor->getMathMl());
        const bool ok = checkFunctionTextIsOk(text);
        qCDebug(lcMathPlot) << "LmRightLineEdit::handleEditFinished" << "checkFunctionTextIsOk:" << ok;
        // parseSucceeded is read straight after the parse, before the shared converter is used for
        // another formula.
        if (ok && converter->parseSucceeded()) {
            m_valid = true;
            // Finishing overtakes the typing timer. With the timer stopped and m_followed set, the
            // same formula is not sent a second time by followTyping.
            m_followTyping.stop();
            m_followed = m_editor->getMathMl();
            emit sigEditChanged(m_followed);
        } else {
            m_valid = false;
            emit sigUpdateCheckErrorView();
        }
    }
    applyStyle(m_valid ? Normal : Active);
}

// Failure is silent here: a half-typed formula changes neither m_valid nor the frame and emits
// nothing, so the last formula sent stays in force until the text reads again or the edit is
// finished.
void LmRightLineEdit::followTyping()
{
    if (m_editor->isEmpty())
        return;
    LmMathMLParse* converter = LmMathMLParse::instance();
    const QString mathMl = m_editor->getMathMl();
    const QString text = converter->parseMathMLToEquanto(mathMl);
    // Comparing with m_followed drops changes that cancel out: going from x+1 to x+12 and back
    // before the timeout emits nothing.
    if (!checkFunctionTextIsOk(text) || !converter->parseSucceeded() || mathMl == m_followed)
        return;
    m_followed = mathMl;
    m_valid = true;
    emit sigEditChanged(mathMl);
}

// Four commands are names of actions; any other string is taken as MathML and inserted at the
// cursor.
void LmRightLineEdit::slotKeyBtnClicked(const QString& keyCmd)
{
    if (keyCmd == QLatin1String("Backspace")) {
        if (!m_editor->isEmpty())
            m_editor->handleKeyEvent_Key_Backspace();
    } else if (keyCmd == QLatin1String("keyEnter")) {
        if (!m_keypad)
            return;
        m_keypad->hide();
        m_editor->handleKeyEvent_Key_Input_finished();
        handleEditFinished();
        // Passing this as context cancels the call if the row is deleted within the 50 ms.
        QTimer::singleShot(50, this, [this] { m_editor->setInitLineEditCurosView(false); });
    } else if (keyCmd == QLatin1String("move_left")) {
        m_editor->handleKeyEvent_Key_Left();
    } else if (keyCmd == QLatin1String("move_right")) {
        m_editor->handleKeyEvent_Key_Right();
    } else if (isFunctionKey(keyCmd)) {
        m_editor->insertMathMl(keyCmd);
        // The argument belongs between the brackets, so the cursor runs right past the inserted
        // text and then takes one step back.
        for (int i = 0; i < 5; ++i)
            m_editor->handleKeyEvent_Key_Right();
        m_editor->handleKeyEvent_Key_Left();
    } else {
        m_editor->insertMathMl(keyCmd);
        m_editor->handleKeyEvent_Key_Right();
    }
}

// Creates the keypad on first need. The early return also keeps the signals from being connected
// twice, which would insert each key twice.
void LmRightLineEdit::ensureKeypad()
{
    if (m_keypad)
        return;
    m_keypad = new LmRightFunctionKey(this);
    m_keypad->initUi();
    connect(m_keypad, &LmRightFunctionKey::sigKeyBtnClicked, this, &LmRightLineEdit::slotKeyBtnClicked);
    // Closing the keypad ends its input mode and hides it; unlike keyEnter, this handler does not
    // call handleEditFinished itself.
    connect(m_keypad, &LmRightFunctionKey::sigCloseBtnClicked, this, [this] {
        m_editor->handleKeyEvent_Key_Input_finished();
        if (m_keypad)
            m_keypad->hide();
    });
}

// Works in screen coordinates. The right edge of a 243 wide keypad lines up with that of the row,
// so a row whose top right corner is at (900, 400) and which is 40 high gives (657, 440). If a 347
// high keypad then passes the dialog's bottom, y becomes 400 - 347 - 20 = 33. Rows 5 and 6 go
// above in any case.
QPoint LmRightLineEdit::keypadPosition() const
{
    const QPoint p = m_inner->mapToGlobal(QPoint(m_inner->width(), 0));
    const QSize size = m_keypad ? m_keypad->size() : QSize(243, 347);
    const QRect dialog(window()->mapToGlobal(QPoint(0, 0)), window()->size());
    // Under the row, or over it where the dialog has no room below (the
    // last rows), and inside the dialog's edges wherever it fits.
    QPoint at(p.x() - 243, p.y() + m_inner->height());
    if (m_index == 5 || m_index == 6 || at.y() + size.height() > dialog.bottom())
        at.setY(p.y() - size.height() - 20);
    // moveInto returns a shift, not a position, so it is added to the chosen point.
    const QPointF in = LmInsertPlacement::moveInto(QRectF(at, size), dialog);
    return at + in.toPoint();
}

void LmRightLineEdit::placeKeypad()
{
    if (m_keypad)
        m_keypad->move(keypadPosition());
}

void LmRightLineEdit::switchKeyBoard()
{
    // Taking a new number makes a delayed opening from showKeyBoard give up, so it cannot reopen a
    // keypad that is being closed here.
    nextKeypadRequest();
    m_editor->setEditFocusIn();
    ensureKeypad();
    if (m_keypad->isVisible()) {
        m_keypad->hide();
        m_editor->handleKeyEvent_Key_Input_finished();
        return;
    }
    // Placed before it is shown, so that it does not flash up at an old position.
    placeKeypad();
    m_keypad->show();
    m_editor->handleKeyEvent_Key_Input();
}

// ---- LmFunctionRightEdit

LmFunctionRightEdit::LmFunctionRightEdit(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedHeight(BaseHeight);
}

LmFunctionRightEdit::~LmFunctionRightEdit() = default;

void LmFunctionRightEdit::initUi()
{
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("editBackWgt"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("QWidget#editBackWgt{background:#FFFFFF;}"));

    m_caption = new QLabel(back);
    m_caption->setFixedHeight(20);
    m_caption->setStyleSheet(QStringLiteral("QLabel{border:none;font-size:14px;color:#666666;}"));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* captionLine = new QHBoxLayout;
    captionLine->setContentsMargins(8, 0, 10, 0);
    captionLine->addWidget(m_caption);

    m_yLabel = new QLabel(QStringLiteral("y ="), back);
    m_yLabel->setObjectName(QStringLiteral("yLabel"));
    m_yLabel->setFixedHeight(39);
    m_yLabel->setStyleSheet(QStringLiteral("QLabel#yLabel{padding-left:2px;background-color:#FFFFFF;font: italic 26px "
                                           "Times New Roman;font-weight:500;color:#333333}"));
    m_yLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_edit = new LmRightLineEdit(back);
    m_edit->initUi();
    // The lambdas read m_index and m_funcId when the signal fires, so a row that has been
    // renumbered reports its current index.
    connect(m_edit, &LmRightLineEdit::sigEditChanged, this,
            [this](const QString& ml) { emit sigEditChanged(m_index, m_funcId, ml); });
    connect(m_edit, &LmRightLineEdit::sigRemoveFunc, this, [this] { emit sigClose(m_index, m_funcId); });
    connect(m_edit, &LmRightLineEdit::sigUpdateCheckErrorView, this, &LmFunctionRightEdit::sigUpdateCheckErrorView);
    connect(m_edit, &LmRightLineEdit::sigKeyBoardBtnClicked, this, [this] { emit sigKeyBoardBtnClicked(m_index); });
    // The row takes over the editor's surplus height: src 40 and d 52 make it 12 pixels taller
    // than its base.
    connect(m_edit, &LmRightLineEdit::sigWidgetHeightChanged, this, [this](int src, int d) {
        setFixedHeight(BaseHeight + (d - src));
        if (d - src > 0)
            emit sigEditHeightChanged();
    });

    auto* editLine = new QHBoxLayout;
    editLine->setContentsMargins(8, 0, 10, 0);
    editLine->setSpacing(0);
    editLine->setAlignment(Qt::AlignVCenter);
    editLine->addWidget(m_yLabel);
    editLine->addSpacing(1);
    editLine->addWidget(m_edit);

    auto* backLayout = new QVBoxLayout(back);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->setSpacing(0);
    backLayout->addLayout(captionLine);
    backLayout->addSpacing(4);
    backLayout->addLayout(editLine);
    backLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(back);
}

// The number goes to the caption and also to the line edit, where it decides whether the keypad
// opens above the row.
void LmFunctionRightEdit::setIndex(int n)
{
    m_index = n;
    m_caption->setText(QStringLiteral("%1%2").arg(tr("express")).arg(n));
    m_edit->setIndex(n);
}

void LmFunctionRightEdit::setColor(const QString& colour)
{
    // An empty colour keeps the current one.
    if (colour.isEmpty())
        return;
    // Setting a style sheet replaces the old one entirely, so the font and padding are repeated
    // with the colour.
    m_yLabel->setStyleSheet(QStringLiteral("QLabel#yLabel{padding-left:2px;background-color:#FFFFFF;font: italic 26px "
                                           "Times New Roman;font-weight:500;color:%1}")
                                .arg(colour));
    m_edit->editor()->setUserFontColor(QColor(colour));
    // The formula's identifiers and numbers too, not only text typed later.
    m_edit->editor()->setFontColor(QColor(colour));
    m_color = colour;
}

void LmFunctionRightEdit::setValid(bool valid)
{
    m_edit->setValid(valid);
}

bool LmFunctionRightEdit::isValid() const
{
    return m_edit->isValid();
}

// Returns whatever the editor holds, checked or not; ask isValid before relying on it.
QString LmFunctionRightEdit::getMathMl() const
{
    return m_edit->editor()->getMathMl();
}

bool LmFunctionRightEdit::isEmpty() const
{
    return m_edit->editor()->isEmpty();
}

void LmFunctionRightEdit::insertMathMl(const QString& mathMl, bool focus)
{
    if (focus)
        m_edit->editor()->setEditFocusIn();
    m_edit->editor()->insertMathMl(mathMl);
}

// For a row filled by the program: the next loss of focus that would run a check is let through
// without one, so it neither marks an error nor emits the formula.
void LmFunctionRightEdit::setEditExistingMode()
{
    m_edit->setSkipNextCheck(true);
    m_edit->editor()->setInitLineEditCurosView(false);
    m_edit->applyNormalStyle();
}

void LmFunctionRightEdit::showKeyBoard(bool show)
{
    // Hiding takes a number too. If a show took 7 and a hide then took 8, the timer finds 8
    // instead of 7 and leaves the keypad closed.
    const int request = m_edit->nextKeypadRequest();
    if (!show) {
        if (m_edit->keypad())
            m_edit->keypad()->hide();
        m_edit->editor()->handleKeyEvent_Key_Input_finished();
        return;
    }
    m_edit->ensureKeypad();
    QPointer<LmRightLineEdit> edit(m_edit);
    // The keypad opens 50 ms later, so everything may have changed by then. With m_edit as context
    // the timer dies with the line edit, and the lambda checks the pointer, the keypad and the
    // request number before it acts.
    QTimer::singleShot(50, m_edit, [edit, request] {
        // A row closed again right after it asked (another row was added or
        // chose its keypad) keeps its keypad closed.
        if (!edit || !edit->keypad() || edit->keypadRequest() != request)
            return;
        edit->placeKeypad();
        edit->keypad()->show();
        edit->editor()->handleKeyEvent_Key_Input();
    });
}

void LmFunctionRightEdit::switchKeyBoard()
{
    m_edit->switchKeyBoard();
}
