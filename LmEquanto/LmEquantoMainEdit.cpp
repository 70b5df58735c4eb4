#include "LmEquantoMainEdit.h"

#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "FBtnModel.h"
#include "QEquantoEditWidget.h"

#include <QCoreApplication>
#include <QLabel>

LmEquantoMainEdit::LmEquantoMainEdit(QWidget *parent) : QScrollArea(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("isFunctionUse", true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setViewportMargins(2, 0, 2, 0);
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->count() == 0)
        initLibraryFromSettings();
}

LmEquantoMainEdit::~LmEquantoMainEdit() = default;

void LmEquantoMainEdit::initWidget()
{
    if (editWidget)
        return;
    label = new QLabel(this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("QLabel{background:transparent;border:none;}"));
    label->setText(m_placeholderText);
    editWidget = new QEquantoEditWidget(this, nullptr);
    // The line edits functions whatever editor was made after it.
    editWidget->setFunctionUse(true);
    editWidget->setAcceptDrops(false);
    editWidget->setFocusPolicy(Qt::NoFocus);
    editWidget->setObjectName(QStringLiteral("editWidget"));
    editWidget->setStyleSheet(QStringLiteral("#editWidget{background-color:transparent;border:none;}"));
    connect(editWidget, &QEquantoWidget::docModifiedSignal, this, [this](bool) { updateLabelPos(); });
    setWidget(editWidget);
    editWidget->finishLoading();
    editWidget->showMessages = true;
    editWidget->setMargins(2, 2, 2, 2);
    connect(editWidget, &QEquantoWidget::docModifiedSignal, this, [this](bool) { emit editChanged(); });
    connect(editWidget, &QEquantoEditWidget::sigCurFocusInEdit, this, [this](bool focusIn) {
        emit sigCurFocusInEdit(focusIn);
        if (focusIn && editWidget)
            editWidget->setUserFontColor(fontColor);
    });
    connect(editWidget, &QEquantoEditWidget::sigKeyEvent_Return, this, &LmEquantoMainEdit::sigEditFinished);
    updateLabelPos();
}

QEquantoEditWidget *LmEquantoMainEdit::editor() const
{
    return editWidget;
}

QLabel *LmEquantoMainEdit::placeholderLabel() const
{
    return label;
}

void LmEquantoMainEdit::clear()
{
    if (editWidget)
        editWidget->clear();
}

void LmEquantoMainEdit::setMathMl(const QString &mathml)
{
    if (editWidget)
        editWidget->setMathML(mathml);
}

QString LmEquantoMainEdit::getMathMl()
{
    return editWidget ? editWidget->getMathML() : QString();
}

void LmEquantoMainEdit::insertMathMl(const QString &mathml)
{
    if (editWidget)
        editWidget->insertMathMLAtCaret(QStringLiteral("Equanto"), mathml, true);
}

int LmEquantoMainEdit::insertNewNode(const QString &buttonId)
{
    return editWidget && editWidget->insertButton(buttonId) ? 1 : 0;
}

QString LmEquantoMainEdit::getPlanText()
{
    return editWidget ? editWidget->getPlainText() : QString();
}

bool LmEquantoMainEdit::isEmpty()
{
    return !editWidget || editWidget->isDocumentEmpty();
}

void LmEquantoMainEdit::handleKeyEvent_Key_Backspace()
{
    if (editWidget)
        editWidget->keyBackspace();
}

void LmEquantoMainEdit::handleKeyEvent_Key_Left()
{
    if (editWidget)
        editWidget->keyLeft();
}

void LmEquantoMainEdit::handleKeyEvent_Key_Right()
{
    if (editWidget)
        editWidget->keyRight();
}

void LmEquantoMainEdit::handleKeyEvent_Key_Input()
{
    if (editWidget)
        editWidget->holdFocus();
}

void LmEquantoMainEdit::handleKeyEvent_Key_Input_finished()
{
    if (editWidget)
        editWidget->releaseFocus();
}

void LmEquantoMainEdit::setEditFocusIn()
{
    if (editWidget)
        editWidget->setFocus(Qt::OtherFocusReason);
}

void LmEquantoMainEdit::setInitLineEditCurosView(bool show)
{
    if (!editWidget)
        return;
    if (show)
        editWidget->setCaretVisible(true);
    else
        editWidget->hideCaret();
}

void LmEquantoMainEdit::setLineEditEnable(bool enable)
{
    if (!editWidget)
        return;
    if (enable) {
        setEnabled(true);
        setFocusPolicy(Qt::StrongFocus);
        editWidget->setEditingEnabled(true);
        return;
    }
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    editWidget->setEditingEnabled(false);
}

void LmEquantoMainEdit::setViewScale(double scale)
{
    if (editWidget)
        editWidget->setScale(scale);
}

QSizeF LmEquantoMainEdit::getLineEditSize() const
{
    if (!editWidget)
        return QSizeF();
    return editWidget->documentSize() * editWidget->scale();
}

void LmEquantoMainEdit::setBackColor(const QColor &color)
{
    if (editWidget)
        editWidget->setBackgroundColor(color);
}

void LmEquantoMainEdit::setFontColor(const QColor &color)
{
    fontColor = color;
    if (editWidget)
        editWidget->setFontColor(color);
}

void LmEquantoMainEdit::setUserFontColor(const QColor &color)
{
    fontColor = color;
    if (editWidget)
        editWidget->setUserFontColor(color);
}

void LmEquantoMainEdit::setSelectColor(const QColor &color)
{
    if (editWidget)
        editWidget->setSelectColor(color);
}

void LmEquantoMainEdit::setPlaceholderText(const QString &text)
{
    m_placeholderText = text;
    if (label)
        label->setText(text);
}

QString LmEquantoMainEdit::placeholderText() const
{
    return m_placeholderText;
}

void LmEquantoMainEdit::setPlaceholderPaintInfo(const QFont &font, const QColor &color)
{
    placeholderFont = font;
    placeholderColor = color;
    if (label)
        label->setStyleSheet(QStringLiteral("color:%1;font:%2px %3;background:transparent;border:none;")
                                 .arg(color.name())
                                 .arg(font.pixelSize())
                                 .arg(font.family()));
    if (isVisible())
        update();
}

void LmEquantoMainEdit::updateLabelPos()
{
    if (!label || !editWidget)
        return;
    // Over the viewport, transparent for the mouse (see the embedded editor).
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFixedSize(width(), height());
    label->move(editWidget->mapTo(this, QPoint(0, 0)) + QPoint(14, 10));
    label->raise();
    label->setVisible(isEmpty());
}

void LmEquantoMainEdit::mousePressEvent(QMouseEvent *event)
{
    QScrollArea::mousePressEvent(event);
    if (editWidget)
        editWidget->forwardMousePress(event);
}

void LmEquantoMainEdit::mouseMoveEvent(QMouseEvent *event)
{
    QScrollArea::mouseMoveEvent(event);
    if (editWidget)
        editWidget->handleMouseMove(event);
}

void LmEquantoMainEdit::focusInEvent(QFocusEvent *event)
{
    setEditFocusIn();
    QScrollArea::focusInEvent(event);
}

void LmEquantoMainEdit::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    updateLabelPos();
    setEditFocusIn();
}

void LmEquantoMainEdit::wheelEvent(QWheelEvent *)
{
}

void LmEquantoMainEdit::contextMenuEvent(QContextMenuEvent *)
{
}
