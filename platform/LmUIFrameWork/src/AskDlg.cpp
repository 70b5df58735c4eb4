/*
 * Shows a modal question as a white rounded card and turns the answer into a result code. AskDlg
 * builds its widgets once in the constructor; initUI then fills in the texts and decides which
 * buttons show, and the buttons or Escape end exec through done. The static helpers create a
 * dialog on the stack, run it and reduce the code to 1 for Ok and 0 for everything else.
 * LmMessageDialog adds only ready-made titles and captions to the same sequence, so a change to
 * the layout or the closing paths reaches both classes.
 */
#include "AskDlg.h"
#include "LmMessageDialog.h"
#include "TwFramelessHelper.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets and the helper are children of the dialog, which deletes them; this class only keeps
// pointers to them.
class AskDlgPrivate
{
public:
    QLabel* title = nullptr;
    QLabel* text = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* close = nullptr;
    TwFramelessHelper* frameless = nullptr;
};

AskDlg::AskDlg(QWidget* parent) : LmDialog(parent), d(new AskDlgPrivate)
{
    setObjectName("AskDlg");
    // The window itself stays transparent so that the corners outside the rounded card drawn by
    // paintEvent show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    d->frameless = new TwFramelessHelper(this);
    d->frameless->activateOn(this);
    d->frameless->setWidgetMovable(true);
    d->frameless->setWidgetResizable(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(30, 18, 30, 24);
    outer->setSpacing(14);

    auto* top = new QHBoxLayout;
    d->title = new QLabel(this);
    d->title->setObjectName("title");
    d->title->setStyleSheet("QLabel{font-size:18px;font-weight:bold;color:#22303B;}");
    d->close = new QPushButton(QString::fromUtf8("\u2715"), this);
    d->close->setObjectName("closeBtn");
    d->close->setFixedSize(28, 28);
    d->close->setCursor(Qt::PointingHandCursor);
    d->close->setStyleSheet("QPushButton{border:none;font-size:16px;color:#8A9099;}"
                            "QPushButton:hover{color:#22303B;}");
    // Hidden until setCloseBtnVisible(true); initUI does not touch it.
    d->close->hide();
    top->addWidget(d->title, 1);
    top->addWidget(d->close, 0, Qt::AlignTop);
    outer->addLayout(top);

    d->text = new QLabel(this);
    d->text->setObjectName("label");
    d->text->setWordWrap(true);
    d->text->setMinimumWidth(300);
    d->text->setAlignment(Qt::AlignCenter);
    d->text->setStyleSheet("QLabel{font-size:16px;color:#22303B;}");
    outer->addWidget(d->text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString base = "QPushButton{min-width:96px;min-height:34px;border-radius:17px;font-size:15px;";
    d->cancel = new QPushButton(this);
    d->cancel->setObjectName("cancelButton");
    d->cancel->setStyleSheet(base + "border:1px solid #C9CDD4;background:#FFFFFF;color:#22303B;}"
                             "QPushButton:pressed{background:#E4E6EB;}");
    d->ok = new QPushButton(this);
    d->ok->setObjectName("okButton");
    // Enter answers with Ok as long as no other button has the focus.
    d->ok->setDefault(true);
    d->ok->setStyleSheet(base + "border:none;background:#2F80ED;color:#FFFFFF;}"
                         "QPushButton:pressed{background:#1C64C8;}");
    buttons->addWidget(d->cancel);
    buttons->addSpacing(16);
    buttons->addWidget(d->ok);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    // Each button ends exec with its own code, so a caller of exec can tell Cancel from Close,
    // which the static helpers do not.
    connect(d->ok, &QPushButton::clicked, this, [this] { done(Ok); });
    connect(d->cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
    connect(d->close, &QPushButton::clicked, this, [this] { done(Close); });

    // Brings the dialog into a valid state before a caller sets texts: no cancel button, and an ok
    // button with its default caption.
    initUI(QString(), QString(), QString());
    setMinimumSize(380, 200);
}

AskDlg::~AskDlg()
{
    delete d;
}

// The texts also choose the buttons: an empty cancelText hides the cancel button, an empty okText
// falls back to the translated "ok". With ("Delete?", "", "") the user sees the question and a
// single ok button.
void AskDlg::initUI(const QString& text, const QString& cancelText, const QString& okText)
{
    d->text->setText(text);
    d->cancel->setText(cancelText);
    d->cancel->setVisible(!cancelText.isEmpty());
    d->ok->setText(okText.isEmpty() ? tr("ok") : okText);
    // Comes last because a hidden cancel button takes no room and the new texts change the size
    // needed.
    adjustSize();
}

void AskDlg::setTitle(const QString& title)
{
    d->title->setText(title);
}

QString AskDlg::title() const
{
    return d->title->text();
}

QString AskDlg::text() const
{
    return d->text->text();
}

// Independent of the texts, so it may be called before or after initUI.
void AskDlg::setCloseBtnVisible(bool visible)
{
    d->close->setVisible(visible);
}

// Asks isHidden rather than isVisible, which would be false for as long as the dialog itself is
// not on screen.
bool AskDlg::isCloseBtnVisible() const
{
    return !d->close->isHidden();
}

// Holds until the next initUI, which shows or hides the button by its text again.
void AskDlg::setCancelBtnVisible(bool visible)
{
    d->cancel->setVisible(visible);
}

QPushButton* AskDlg::okButton() const { return d->ok; }
QPushButton* AskDlg::cancelButton() const { return d->cancel; }
QPushButton* AskDlg::closeButton() const { return d->close; }

// The role of firstButton depends on secondButton. With ("Save?", "No", "Yes") the first becomes
// cancel and the second ok, so "Yes" returns 1; with ("Saved", "Fine", "") the only button is ok,
// so "Fine" returns 1.
int AskDlg::information(QWidget* parent, const QString& text, const QString& firstButton,
                        const QString& secondButton, bool showClose)
{
    AskDlg dlg(parent);
    if (secondButton.isEmpty())
        dlg.initUI(text, QString(), firstButton);
    else
        dlg.initUI(text, firstButton, secondButton);
    dlg.setCloseBtnVisible(showClose);
    dlg.showDialog();
    const int r = dlg.exec();
    dlg.closeDialog();
    // Cancel, the close button and Escape all come out as 0 here.
    return r == Ok ? 1 : 0;
}

void AskDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Drawn one pixel inside the widget so that the smoothed outline is not cut off at the edges.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    p.fillPath(path, QColor("#FFFFFF"));
    p.setPen(QColor(0, 0, 0, 40));
    p.drawPath(path);
}

void AskDlg::keyPressEvent(QKeyEvent* event)
{
    // Handled here because QDialog would reject on Escape with its own code; this way the key
    // gives the same result as the close button.
    if (event->key() == Qt::Key_Escape) {
        done(Close);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

LmMessageDialog::LmMessageDialog(QWidget* parent) : AskDlg(parent)
{
    setObjectName("LmMessageDialog");
}

LmMessageDialog::~LmMessageDialog() = default;

// With showCancel false an empty caption goes to initUI, which hides the cancel button. The return
// value is 1 for ok and 0 for any other way out.
int LmMessageDialog::information(QWidget* parent, const QString& text, bool showCancel,
                                 bool showClose)
{
    LmMessageDialog dlg(parent);
    dlg.setTitle(tr("Tip"));
    dlg.initUI(text, showCancel ? tr("cancel") : QString(), tr("ok"));
    dlg.setCloseBtnVisible(showClose);
    dlg.showDialog();
    const int r = dlg.exec();
    dlg.closeDialog();
    return r == Ok ? 1 : 0;
}

// Works like information, but the caller supplies the title.
int LmMessageDialog::question(QWidget* parent, const QString& title, const QString& text,
                              bool showCancel, bool showClose)
{
    LmMessageDialog dlg(parent);
    dlg.setTitle(title);
    dlg.initUI(text, showCancel ? tr("cancel") : QString(), tr("ok"));
    dlg.setCloseBtnVisible(showClose);
    dlg.showDialog();
    const int r = dlg.exec();
    dlg.closeDialog();
    return r == Ok ? 1 : 0;
}

// Offers ok alone, without a close button; Escape still leaves the dialog and gives 0.
int LmMessageDialog::warning(QWidget* parent, const QString& text)
{
    LmMessageDialog dlg(parent);
    dlg.setTitle(tr("Warning"));
    dlg.initUI(text, QString(), tr("ok"));
    dlg.setCloseBtnVisible(false);
    dlg.showDialog();
    const int r = dlg.exec();
    dlg.closeDialog();
    return r == Ok ? 1 : 0;
}
