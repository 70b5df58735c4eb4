/*
 * Asks for the name under which an activity is saved and hands back the answer as the dialog
 * result. A caller proposes a text with setName, runs the dialog and, if it was accepted, reads
 * name(). Each text change re-evaluates the OK button, and the three closing buttons call
 * closeDialog before they set the result.
 */
#include "LmActivityUploadDialog.h"
#include "LmPluginKit.h"

#include "LmActivityWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LmActivityUploadDialog::LmActivityUploadDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LmActivityUploadDialog"));
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(475, 337);
    lmMakeActivityWindow(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground);
    // The rules are bound to object names, so a renamed widget silently loses its look. The radius
    // of 19 is half the 38 pixel height of Cancel and OK, which gives round ends.
    back->setStyleSheet(QStringLiteral(
        "#backWidget{background:#FFFFFF;border-radius:12px;}"
        "#label{font-size:18px;color:#333333;}"
        "#inputWidget{background:#F2F2F2;border-radius:8px;}"
        "#lineEdit{background:transparent;border:none;font-size:16px;color:#333333;}"
        "QPushButton#closeButton,QPushButton#clearButton{border:none;background:transparent;}"
        "QPushButton#cancelButton{border:1px solid #CCCCCC;border-radius:19px;background:#FFFFFF;color:#666666;font-size:15px;}"
        "QPushButton#okButton{border:none;border-radius:19px;background:#DE6F6F;color:#FFFFFF;font-size:15px;}"
        "QPushButton#okButton:disabled{background:#EDB7B7;}"));
    outer->addWidget(back);
    auto* layout = new QVBoxLayout(back);
    layout->setContentsMargins(30, 24, 24, 36);

    auto* header = new QHBoxLayout;
    auto* title = lmTranslated(new QLabel(back), "LmActivityUploadDialog", QT_TRANSLATE_NOOP("LmActivityUploadDialog", "Save to My activities"));
    title->setObjectName(QStringLiteral("label"));
    auto* close = new QPushButton(back);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(14, 14);
    close->setCursor(Qt::OpenHandCursor);
    close->setIcon(QIcon(QStringLiteral(":/resources/imgs/btn_upload_close.svg")));
    close->setIconSize(QSize(14, 14));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the name
    // field would then press one of them, possibly this one. All four buttons switch it off, so
    // Enter closes or clears nothing.
    close->setAutoDefault(false);
    header->addWidget(title);
    header->addStretch(1);
    header->addWidget(close);
    layout->addLayout(header);
    layout->addStretch(1);

    auto* input = new QWidget(back);
    input->setObjectName(QStringLiteral("inputWidget"));
    input->setAttribute(Qt::WA_StyledBackground);
    input->setFixedSize(368, 50);
    auto* inputLayout = new QHBoxLayout(input);
    inputLayout->setContentsMargins(16, 0, 16, 0);
    m_edit = new QLineEdit(input);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setFixedHeight(50);
    m_edit->setFrame(false);
    // The limit also applies to text set from code: setName("Fraction games"), 14 characters,
    // leaves "Fraction ga".
    m_edit->setMaxLength(11);
    auto* clear = new QPushButton(input);
    clear->setObjectName(QStringLiteral("clearButton"));
    clear->setFixedSize(18, 18);
    clear->setCursor(Qt::OpenHandCursor);
    clear->setIcon(QIcon(QStringLiteral(":/resources/imgs/btn_upload_clear.svg")));
    clear->setIconSize(QSize(18, 18));
    clear->setAutoDefault(false);
    inputLayout->addWidget(m_edit, 1);
    inputLayout->addWidget(clear);
    layout->addWidget(input, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    auto* cancel = lmTranslated(new QPushButton(back), "LmActivityUploadDialog", QT_TRANSLATE_NOOP("LmActivityUploadDialog", "Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedSize(127, 38);
    cancel->setCursor(Qt::OpenHandCursor);
    cancel->setAutoDefault(false);
    m_ok = lmTranslated(new QPushButton(back), "LmActivityUploadDialog", QT_TRANSLATE_NOOP("LmActivityUploadDialog", "OK"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setFixedSize(127, 38);
    m_ok->setCursor(Qt::OpenHandCursor);
    m_ok->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(close, &QPushButton::clicked, this, &LmActivityUploadDialog::on_closeButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &LmActivityUploadDialog::on_cancelButton_clicked);
    connect(m_ok, &QPushButton::clicked, this, &LmActivityUploadDialog::on_okButton_clicked);
    connect(clear, &QPushButton::clicked, this, &LmActivityUploadDialog::on_clearButton_clicked);
    connect(m_edit, &QLineEdit::textChanged, this, &LmActivityUploadDialog::on_lineEdit_textChanged);
}

LmActivityUploadDialog::~LmActivityUploadDialog() = default;

// A text that differs from the current one emits textChanged, so OK is updated just as if the name
// had been typed.
void LmActivityUploadDialog::setName(const QString& name)
{
    m_edit->setText(name);
}

// Returns the text as it stands, without trimming, and stays readable after closing for as long as
// the dialog object exists.
QString LmActivityUploadDialog::name() const
{
    return m_edit->text();
}

// Has the same outcome as Cancel, so a caller sees one kind of refusal.
void LmActivityUploadDialog::on_closeButton_clicked()
{
    closeDialog();
    reject();
}

void LmActivityUploadDialog::on_cancelButton_clicked()
{
    closeDialog();
    reject();
}

// Keeps the order of the other two slots, closeDialog first; accept then hides the dialog and sets
// the result to Accepted.
void LmActivityUploadDialog::on_okButton_clicked()
{
    closeDialog();
    accept();
}

// Clearing a filled field emits textChanged, which disables OK, so no separate update is needed
// here.
void LmActivityUploadDialog::on_clearButton_clicked()
{
    m_edit->clear();
}

// A change that leaves the field empty disables OK, and the first character typed enables it
// again.
void LmActivityUploadDialog::on_lineEdit_textChanged(const QString& arg1)
{
    m_ok->setEnabled(!arg1.isEmpty());
}
