/*
 * Wraps one formula editor in a scroll area and passes nearly all calls straight to it, adding a
 * placeholder label, focus handling and touch support. The private object creates the label and
 * the editor once, during construction, and the public methods then use both without null checks.
 * Changes come back through docModifiedSignal, which refreshes the placeholder and then reaches
 * the host as editChanged. Calls that load or insert formula content end by giving the editor
 * focus, so that typing goes on there.
 */
#include "EquantoEditWidget.h"

#include "EqLibraryStart.h"
#include "EqGlobals.h"
#include "FBtnModel.h"
#include "QEquantoEditWidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTouchEvent>

class EquantoEditWidgetPrivate : public QObject
{
public:
    // The QObject parent deletes this object together with the widget, which is why the widget's
    // destructor has nothing to do.
    explicit EquantoEditWidgetPrivate(EquantoEditWidget *owner) : QObject(owner), q(owner) {}

    void init();
    void updatePlaceholder();
    void focusEditor(Qt::FocusReason reason = Qt::OtherFocusReason)
    {
        if (editWidget)
            editWidget->setFocus(reason);
    }

    EquantoEditWidget *q;
    QLabel *label = nullptr;
    QEquantoEditWidget *editWidget = nullptr;
    QColor fontColor = QColor(0, 0, 0, 255);
    QString placeholderText;
    QFont placeholderFont;
    QColor placeholderColor = QColor(255, 255, 255);
};

namespace {

void ensureLibrary()
{
    // The library is shared by all editors, so it is loaded only while the toolbar set is missing
    // or holds nothing; later editors skip the work.
    const FBtnToolbarSet *set = globalsStorage().toolbarSet();
    if (!set || set->count() == 0)
        initLibraryFromSettings();
}

} // namespace

void EquantoEditWidgetPrivate::init()
{
    label = new QLabel(q);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editWidget = new QEquantoEditWidget(q, nullptr);
    editWidget->setObjectName(QStringLiteral("editWidget"));
    // The id selector matches the object name set just above; change one without the other and the
    // transparent background no longer applies.
    editWidget->setStyleSheet(QStringLiteral("#editWidget{background-color:transparent;}"));
    connect(editWidget, &QEquantoWidget::docModifiedSignal, this, [this](bool) { updatePlaceholder(); });
    // Ownership passes to the scroll area, which moves the editor into its viewport. The widget
    // stays an ancestor, as mapTo() in updatePlaceholder() needs.
    q->setWidget(editWidget);
    editWidget->finishLoading();
    editWidget->showMessages = true;
    editWidget->setMargins(4, 4, 4, 4);
    // Connected after finishLoading(), so a change signalled during that call refreshes the
    // placeholder but does not reach the host as an edit.
    connect(editWidget, &QEquantoWidget::docModifiedSignal, q, [this](bool) { emit q->editChanged(); });
    updatePlaceholder();
}

void EquantoEditWidgetPrivate::updatePlaceholder()
{
    if (!label || !editWidget)
        return;
    // The label lies over the viewport (under it, the viewport would hide
    // it) and lets every mouse event through to the editor.
    const QPoint at = editWidget->mapTo(q, QPoint(0, 0)) + QPoint(14, 10);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Size and place are worked out anew on each call: at setup, on every document change and when
    // the widget is shown.
    label->setFixedSize(q->width(), 40);
    label->move(at);
    label->raise();
    label->setVisible(q->isEmpty());
}

EquantoEditWidget::EquantoEditWidget(QWidget *parent) : QScrollArea(parent), d(new EquantoEditWidgetPrivate(this))
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty("isFunctionUse", false);
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setViewportMargins(6, 6, 6, 6);
    ensureLibrary();
    // Called from the body because init() reaches back through q->isEmpty(), which reads d; inside
    // the private object's own constructor d would not be set yet.
    d->init();
}

EquantoEditWidget::~EquantoEditWidget() = default;

QEquantoEditWidget *EquantoEditWidget::editor() const
{
    return d->editWidget;
}

QWidget *EquantoEditWidget::placeholderLabel() const
{
    return d->label;
}

void EquantoEditWidget::clear()
{
    // An emptied formula is a change like any other: the host hears of it,
    // the placeholder comes back and the old formula leaves the screen.
    d->editWidget->clear();
    d->editWidget->documentChanged();
}

QString EquantoEditWidget::getMathMl()
{
    return d->editWidget->getMathML();
}

void EquantoEditWidget::setMathMl(const QString &mathml)
{
    // An empty or unreadable text still replaced the formula (by nothing).
    if (!d->editWidget->setMathML(mathml))
        d->editWidget->documentChanged();
    d->focusEditor();
}

void EquantoEditWidget::insertMathMl(const QString &mathml)
{
    // The dialogs' template buttons insert MathML with empty slots: the
    // teacher types into the first one straight away.
    d->editWidget->insertMathMLAtCaret(QStringLiteral("Equanto"), mathml, true, true);
    d->focusEditor();
}

int EquantoEditWidget::insertNewNode(const QString &buttonId)
{
    // Focus returns to the editor whether or not the button was inserted; only the result tells
    // the two cases apart.
    const bool inserted = d->editWidget->insertButton(buttonId);
    d->focusEditor();
    return inserted ? 1 : 0;
}

QString EquantoEditWidget::getPlanText()
{
    return d->editWidget->getPlainText();
}

QString EquantoEditWidget::toPlanText(const QString &mathml)
{
    return QEquantoWidget::toPlainText(mathml);
}

bool EquantoEditWidget::isEmpty()
{
    return d->editWidget->isDocumentEmpty();
}

void EquantoEditWidget::setBackColor(const QColor &color)
{
    d->editWidget->setBackgroundColor(color);
}

void EquantoEditWidget::setFontColor(const QColor &color)
{
    // getFontColor() answers from this copy, which is opaque black until the first call.
    d->fontColor = color;
    d->editWidget->setFontColor(color);
}

QColor EquantoEditWidget::getFontColor() const
{
    return d->fontColor;
}

void EquantoEditWidget::setFontInfo(const QFont &font, const QColor &color)
{
    d->editWidget->setFontInfo(font, color);
}

void EquantoEditWidget::setSelectColor(const QColor &color)
{
    d->editWidget->setSelectColor(color);
}

QColor EquantoEditWidget::selectColor() const
{
    return d->editWidget->selectColor();
}

void EquantoEditWidget::setMinWidth(int width)
{
    d->editWidget->setMinWidth(width);
}

int EquantoEditWidget::minWidth() const
{
    return d->editWidget->minWidth();
}

void EquantoEditWidget::setPlaceholderText(const QString &text)
{
    d->placeholderText = text;
    d->label->setText(text);
}

QString EquantoEditWidget::placeholderText() const
{
    return d->placeholderText;
}

void EquantoEditWidget::setPlaceholderPaintInfo(const QFont &font, const QColor &color)
{
    d->placeholderFont = font;
    d->placeholderColor = color;
    // White with a 16 pixel Arial gives "color:#ffffff;font:16px Arial;background:transparent;".
    // The size comes from pixelSize(), so the font has to be one set in pixels.
    d->label->setStyleSheet(QStringLiteral("color:%1;font:%2px %3;background:transparent;")
                                .arg(color.name())
                                .arg(font.pixelSize())
                                .arg(font.family()));
    if (isVisible())
        update();
}

void EquantoEditWidget::sendKey(int key)
{
    // Allocated on the heap because postEvent() takes ownership and deletes the event after
    // delivery. The event's text is the character of the key's low 16 bits: Qt::Key_A, 0x41, gives
    // "A".
    auto *event = new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(ushort(key & 0xFFFF))),
                                false, 1);
    QCoreApplication::postEvent(d->editWidget, event);
}

void EquantoEditWidget::editCopy()
{
    d->editWidget->editCopy();
}

void EquantoEditWidget::editCut()
{
    d->editWidget->editCut();
}

void EquantoEditWidget::editDelete()
{
    d->editWidget->editDelete();
}

void EquantoEditWidget::editPaste()
{
    d->editWidget->editPaste();
}

void EquantoEditWidget::editRedo()
{
    d->editWidget->editRedo();
}

void EquantoEditWidget::editSelectAll()
{
    d->editWidget->editSelectAll();
}

void EquantoEditWidget::editUndo()
{
    d->editWidget->editUndo();
}

bool EquantoEditWidget::event(QEvent *event)
{
    if (event->type() == QEvent::TouchBegin) {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (!touch->touchPoints().isEmpty()) {
            const QPoint point = touch->touchPoints().first().pos().toPoint();
            // The touch area starts at the editor's corner and is 10 pixels narrower than the
            // widget. With a width of 400, an editor at (0, 0) and 60 high, it covers x 0 to 389
            // and y 0 to 59.
            const QRect area(d->editWidget->pos(), QSize(width() - 10, d->editWidget->height()));
            if (area.contains(point)) {
                d->editWidget->showOnScreenKeyboard();
                // The keyboard is asked for first and focus follows 200 ms later. With this as
                // context object, the timer does nothing if the widget is destroyed in between.
                // The touch itself still goes on to the base class.
                QTimer::singleShot(200, this, [this]() {
                    activateWindow();
                    d->focusEditor(Qt::MouseFocusReason);
                });
            }
        }
    }
    return QScrollArea::event(event);
}

void EquantoEditWidget::mousePressEvent(QMouseEvent *event)
{
    QScrollArea::mousePressEvent(event);
    // Presses on the scroll area around the formula are handed on too, so the editor can react to
    // clicks beside its content.
    d->editWidget->forwardMousePress(event);
}

void EquantoEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    QScrollArea::mouseMoveEvent(event);
    d->editWidget->handleMouseMove(event);
}

void EquantoEditWidget::mouseReleaseEvent(QMouseEvent *)
{
    // The release goes neither to the base class nor to the editor; it only brings the window
    // forward and gives the editor focus, 100 ms later.
    QTimer::singleShot(100, this, [this]() {
        activateWindow();
        d->focusEditor();
    });
}

void EquantoEditWidget::focusInEvent(QFocusEvent *event)
{
    // Focus given to the scroll area, by tabbing for example, is passed on to the editor, which
    // does the typing.
    d->focusEditor();
    QScrollArea::focusInEvent(event);
}

void EquantoEditWidget::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // During construction the widget has not got its laid-out size yet, so the label is sized and
    // placed again here.
    d->updatePlaceholder();
    d->focusEditor();
}

// The empty body keeps the event accepted, so no menu opens here and the request does not travel
// on to the parent widget.
void EquantoEditWidget::contextMenuEvent(QContextMenuEvent *)
{
}
