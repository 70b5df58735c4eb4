/*
 * Builds the resource library window: a stack that holds a cloud web page, the list of picked
 * files, a blank page and a loading page, above a bar of buttons. The web page reports by method
 * name to onInvokeMethodNotify, and a pick travels on as JSON text to addPick, which checks it and
 * gives it to the list for download. m_count drives the counter text, the limit and the question
 * before closing, so code that adds or drops a row has to keep it in step. The list answers with
 * signals for a deleted row, for the download state and for closing.
 */
#include "LmResourceWidget.h"
#include "LmPluginKit.h"

#include "LmCloudWindowForm.h"
#include "LmQuestionBankLog.h"
#include "LmQuestionBankResources.h"
#include "LmQuestionBankWidget.h"
#include "LmQuestionDlg.h"
#include "LmResourceListWidget.h"
#include "LmBus.h"
#include "QCefWidget.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// These two styles carry no selector, so they apply to the button they are set on. They are
// swapped together with its enabled state, and a change of one without the other would show the
// wrong icon.
const char kInsertOn[] = "image: url(:/LmQuestionBank/res/icon/icon_insert.svg);border-radius: 5px;";
const char kInsertOff[] = "image: url(:/LmQuestionBank/res/icon/icon_uninsert.svg);border-radius: 5px;";
} // namespace

// ---- blank page

LmBlankWidget::LmBlankWidget(QWidget* parent) : QWidget(parent)
{
    resize(400, 300);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;}"));
    outer->addWidget(back);
    auto* column = new QVBoxLayout(back);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height equally, which keeps the picture
    // and its text together in the middle at any window height.
    column->addStretch();
    auto* image = new QLabel(back);
    image->setObjectName(QStringLiteral("imageLabel"));
    image->setFixedSize(132, 87);
    image->setStyleSheet(QStringLiteral("image:url(:/LmQuestionBank/res/icon/icon_empty.svg);border:none;"));
    column->addWidget(image, 0, Qt::AlignHCenter);
    auto* text = lmTranslated(new QLabel(back), "LmBlankWidget", QT_TRANSLATE_NOOP("LmBlankWidget", "Nothing here yet"));
    text->setObjectName(QStringLiteral("textLabel"));
    text->setFixedSize(72, 25);
    text->setStyleSheet(QStringLiteral("font-size:18px;font-weight:400;color:#999999;border:none;"));
    column->addWidget(text, 0, Qt::AlignHCenter);
    column->addStretch();
}

// ---- toast

LmToastWidget::LmToastWidget(QWidget* parent) : QWidget(parent)
{
    // The window opacity multiplies with the alpha of the inner background: 200/255 is about 0.78,
    // times 0.7 gives roughly 0.55 for the box, while the white text is drawn at 0.7.
    setWindowOpacity(0.7);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Without a translucent window the corners outside the 8px radius of the inner widget would be
    // filled in.
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(0, 0, 0, 0);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("widget"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#widget{background:rgba(0,0,0,200);border-radius:8px;border:none;}"));
    outer->addWidget(back);
    auto* row = new QHBoxLayout(back);
    row->setSpacing(0);
    row->setContentsMargins(20, 7, 20, 7);
    // The text comes with each message.
    m_label = new QLabel(back);
    m_label->setObjectName(QStringLiteral("labelText"));
    m_label->setStyleSheet(QStringLiteral("font-size:16px;color:#FFFFFF;"));
    row->addWidget(m_label);
    m_timer = new QTimer(this);
    // A coarse timer may be off by about 5 percent, so a 2000 ms message can end some 100 ms early
    // or late, which does not matter here.
    m_timer->setTimerType(Qt::CoarseTimer);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &QWidget::hide);
}

void LmToastWidget::showMessage(const QString& text, int msec)
{
    m_label->setText(text);
    // The size has to fit the new text before show(), because showEvent() centres the window from
    // its current width and height.
    adjustSize();
    m_timer->stop();
    // The countdown starts anew with each message, so a second one gets its full time instead of
    // what was left of the first.
    m_timer->start(msec);
    raise();
    show();
}

QString LmToastWidget::text() const
{
    return m_label->text();
}

void LmToastWidget::showEvent(QShowEvent* event)
{
    // A popup is a window of its own, so move() takes screen coordinates and the parent's corner
    // is mapped to them first. With a parent of 719x554 and a toast of 200x40 the offset from that
    // corner is (259, 257). Without a parent the position is left alone.
    if (QWidget* p = parentWidget())
        move(p->mapToGlobal(QPoint(0, 0)) + QPoint((p->width() - width()) / 2, (p->height() - height()) / 2));
    QWidget::showEvent(event);
}

// ---- the library

QString LmResourceWidget::pageAddress()
{
    // The token is read at the moment of the call and becomes part of the address. The constructor
    // calls this once, so the token has to be set before the window is created; a later sign-in
    // does not change a page already opened.
    return LmCloudWindowForm::cloudDomain() + QStringLiteral("/lessonhub/#/lm_mfzy?key=") +
           qApp->property(LmBus::AppProperty::Token).toString();
}

LmResourceWidget::LmResourceWidget(QWidget* parent) : QWidget(parent)
{
    // Comes first because the style sheets below name pictures by resource path.
    lmQuestionBankInitResources();
    setObjectName(QStringLiteral("LmResourceWidget"));
    resize(719, 554);
    LmCloudWindowForm form;
    form.setup(this, "LmResourceWidget", QT_TRANSLATE_NOOP("LmResourceWidget", "Resource library"),
               QT_TRANSLATE_NOOP("LmResourceWidget", "Download list"), 2, QMargins(1, 1, 1, 2));
    QWidget* back = form.back;
    QVBoxLayout* column = form.column;
    // The form is a local helper that goes away with the constructor; the widgets it made live on,
    // so the pointers needed later are copied into members.
    m_goBack = form.goBack;
    m_titleLabel = form.titleLabel;
    m_goBackBtn = form.goBackBtn;
    m_closeBtn = form.closeBtn;
    m_stack = form.stack;
    m_loading = form.loading;
    m_spinner = form.spinner;
    auto* bottom = new QWidget(back);
    bottom->setObjectName(QStringLiteral("bottom_widget"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setMinimumHeight(56);
    bottom->setMaximumHeight(65);
    auto* bar = new QHBoxLayout(bottom);
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    m_checked = new QPushButton(bottom);
    m_checked->setObjectName(QStringLiteral("checkedButton"));
    m_checked->setFixedSize(120, 40);
    m_quit = new QPushButton(bottom);
    m_quit->setObjectName(QStringLiteral("quitButton"));
    m_quit->setFixedSize(100, 40);
    m_insert = new QPushButton(bottom);
    m_insert->setObjectName(QStringLiteral("insertButton"));
    m_insert->setFixedSize(100, 40);
    bar->addStretch();
    bar->addWidget(m_checked);
    bar->addStretch();
    bar->addWidget(m_quit);
    bar->addStretch();
    bar->addWidget(m_insert);
    bar->addStretch();
    column->addWidget(bottom);
    // The rules find their widgets by object name, so renaming an object here or in the form
    // silently drops its style. The insert button has no rule here because its look changes with
    // its state.
    setStyleSheet(QStringLiteral(
        "#backWidget{background:#FFFFFF;border:1px solid #cccccc;}"
        "#titleWidget{border-bottom:1px solid #E4E4E4;}"
        "#goBack{image:url(:/QuestionBank/res/img/goBack.svg);border:none;padding-top:1px;}"
        "#titleLabel{font-size:18px;font-weight:400;color:#333333;margin-bottom:2px;padding-left:10px;}"
        "#goBackBtn{font-size:18px;font-weight:400;color:#333333;border:none;}"
        "#closeBtn{image:url(:/QuestionBank/res/img/close.svg);border:none;padding:3px;}"
        "#bottom_widget{border-top:1px solid #E4E4E4;}"
        "#checkedButton{background:#DE6F6F;color:#FFFFFF;font-weight:400;font-size:14px;border-radius:5px;}"
        "#quitButton{image:url(:/LmQuestionBank/res/icon/icon_quit.svg);border-radius:5px;}"));

    LmCloudWindowForm::setUpWindow(this);
    m_browser = LmCloudWindowForm::makeBrowser(pageAddress(), QStringLiteral("lm"), new LmResourceCallBack(this));

    // The list and the blank page start without a parent; adding them to the stack below makes it
    // their parent, and they are deleted with it.
    m_list = new LmResourceListWidget(nullptr);
    m_blank = new LmBlankWidget(nullptr);
    m_toast = new LmToastWidget(this);
    m_toast->hide();

    connect(m_browser, &QCefWidget::invokeMethodNotify, this, &LmResourceWidget::onInvokeMethodNotify);
    connect(m_browser, &QCefWidget::loadEnd, this, [this] {
        // The spinner's timer would otherwise go on firing for a page that is no longer visible.
        m_spinner->timer()->stop();
        m_stack->setCurrentWidget(m_browser);
    });
    connect(m_goBack, &QPushButton::clicked, this, &LmResourceWidget::on_goBack_clicked);
    connect(m_closeBtn, &QPushButton::clicked, this, &LmResourceWidget::on_closeBtn_clicked);
    connect(m_checked, &QPushButton::clicked, this, &LmResourceWidget::on_checkedButton_clicked);
    connect(m_quit, &QPushButton::clicked, this, &LmResourceWidget::on_quitButton_clicked);
    connect(m_insert, &QPushButton::clicked, this, &LmResourceWidget::on_insertButton_clicked);
    connect(m_list, &LmResourceListWidget::deleteInfo, this, &LmResourceWidget::onUpdateListNumber);
    connect(m_list, &LmResourceListWidget::closeResourceWidget, this, &LmResourceWidget::on_closeBtn_clicked);
    // The insert button follows this signal alone: it is enabled while the list reports that all
    // files have arrived and disabled again when it reports otherwise.
    connect(m_list, &LmResourceListWidget::sigAllFileSuccess, this, [this](bool all) {
        m_insert->setEnabled(all);
        m_insert->setStyleSheet(QLatin1String(all ? kInsertOn : kInsertOff));
    });
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_blank);
    m_stack->addWidget(m_browser);
    m_stack->setCurrentWidget(m_loading);
    m_spinner->timer()->start();
    updateCount();
    m_insert->setEnabled(false);
    m_insert->setStyleSheet(QLatin1String(kInsertOff));
}

LmResourceWidget::~LmResourceWidget() = default;

QWidget* LmResourceWidget::currentPage() const
{
    return m_stack->currentWidget();
}

void LmResourceWidget::updateCount()
{
    // The number counts the picks in the list, finished downloads included, not just the transfers
    // still running.
    m_checked->setText(QObject::tr("Downloading") + QStringLiteral(" (%1)").arg(m_count));
}

void LmResourceWidget::onInvokeMethodNotify(int, int, QString method, QVariantList arguments)
{
    // The names are compared as plain text and have to match the invokable methods of
    // LmResourceCallBack. Other names, and a pick without an argument, are ignored; of several
    // arguments the first one counts.
    if (method == QLatin1String("lmLoadFinished"))
        m_stack->setCurrentWidget(m_browser);
    else if (method == QLatin1String("lmResource") && !arguments.isEmpty())
        addPick(arguments.first().toString());
}

void LmResourceWidget::addPick(const QString& json)
{
    // The limit is tested before the text is even parsed. With 9 picks one more is accepted and
    // makes 10; the next one gets the message and changes nothing.
    if (m_count >= kMaxPicks) {
        m_toast->showMessage(QObject::tr("You can add up to 10 files at a time"), 2000);
        m_toast->resize(m_toast->sizeHint());
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    // Text that is not a JSON object adds nothing and gives no message; only the counter text is
    // written again.
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        const QString name = o.value(QStringLiteral("newName")).toString();
        // Testing the name here lets a duplicate be answered with a message, since a refusal by
        // addResource() below stays silent.
        if (!m_list->isNewResource(name)) {
            m_toast->showMessage(QObject::tr("File added"), 2000);
            m_toast->resize(m_toast->sizeHint());
            return;
        }
        SelectedResource r;
        r.type = o.value(QStringLiteral("newType")).toString();
        r.name = name;
        // Audio and video take their address from another field than documents and pictures. The
        // comparison is exact, so "MP4" in capitals would count as a document.
        const bool media = r.type == QLatin1String("mp3") || r.type == QLatin1String("mp4");
        r.path = o.value(QLatin1String(media ? "fileAccpath" : "fileAllpath")).toString();
        // addResource() cuts the name down to a bare file name and can still refuse it, when
        // nothing is left or that name is listed. Counting only on success keeps m_count equal to
        // the rows added.
        if (m_list->addResource(r))
            ++m_count;
    }
    updateCount();
}

void LmResourceWidget::on_goBack_clicked()
{
    m_goBack->hide();
    m_goBackBtn->hide();
    m_titleLabel->show();
    m_stack->setCurrentWidget(m_browser);
}

void LmResourceWidget::on_checkedButton_clicked()
{
    // With no picks the button does nothing, so the list page is not opened empty from here.
    if (m_count == 0)
        return;
    m_goBack->show();
    m_goBackBtn->show();
    m_titleLabel->hide();
    m_stack->setCurrentWidget(m_list);
}

void LmResourceWidget::onUpdateListNumber()
{
    // Runs once for each row the list reports as deleted. At zero the blank page replaces the
    // list, and the back button stays visible as the way to the web page.
    --m_count;
    if (m_count <= 0) {
        m_count = 0;
        m_stack->setCurrentWidget(m_blank);
    }
    updateCount();
}

void LmResourceWidget::on_insertButton_clicked()
{
    // The count is cleared before the files are handed over, because the list may answer with
    // closeResourceWidget, which leads to on_closeBtn_clicked(). With a count above zero that
    // would ask the user about picks just being inserted.
    m_count = 0;
    m_list->insertResources();
}

void LmResourceWidget::on_quitButton_clicked()
{
    on_closeBtn_clicked();
}

void LmResourceWidget::on_closeBtn_clicked()
{
    // The question is put only while picks are counted; an empty list closes at once.
    if (m_count > 0) {
        LmQuestionDlg ask(this);
        ask.setCloseVisible(true);
        ask.setDialogTexts(QObject::tr("Are you sure to turn off the resource library?"), QObject::tr("cancel"),
                           QObject::tr("ok"));
        if (ask.exec() != LmQuestionDlg::CancelButton)
            return;
    }
    closeDialog();
    // Closing a window sends no close event to its child widgets, so the browser is closed by its
    // own call before the window.
    m_browser->close();
    close();
}
