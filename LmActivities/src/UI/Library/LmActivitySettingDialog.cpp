/*
 * Runs the activity window: a fixed-size modal dialog whose page stack holds the template library,
 * three editors and the My activities page. The constructor builds the pages once and wires their
 * signals; after that a choice in either list reaches onSelected(), which loads the matching
 * editor and shows it. Each editor carries a flag telling which list it was opened from, and
 * onReturn() uses it to go back there. showPage() and showMyPage() keep the title row in step with
 * the page. Finished work leaves through onAdd() or onChange(), which also close the window.
 */
#include "LmActivitySettingDialog.h"
#include "LmPluginKit.h"

#include "LmActivitiesHelper.h"
#include "LmActivityHttp.h"
#include "LmActivityMainUi.h"
#include "LmActivityMyWidget.h"
#include "LmClassifySettingWidget.h"
#include "LmGapFillingSettingWidget.h"
#include "LmTextMatchSettingWidget.h"

#include "LmActivityWindow.h"

#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The width is the window's 900 less the layout's two 9-pixel margins. The height has to fit too:
// 716 less 18 leaves 698, of which the 45-pixel title row and these 649 take 694. Change one of
// these sizes and the others must follow.
constexpr int StackWidth = 882;
constexpr int StackHeight = 649;
}

// The pages start with the dialog as parent and the stack takes them over when they are added, so
// none needs deleting by hand.
LmActivitySettingDialog::LmActivitySettingDialog(ctkPluginContext* context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("LmActivitySettingDialog"));
    setFixedSize(900, 716);
    setWindowModality(Qt::ApplicationModal);
    lmTranslateText(this, "LmActivitySettingDialog", QT_TRANSLATE_NOOP("LmActivitySettingDialog", "Class activities"), &QWidget::setWindowTitle);
    lmMakeActivityWindow(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(9, 9, 9, 9);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setFixedWidth(StackWidth);
    // The selector limits the white fill and round corners to the widget with this object name; a
    // bare rule would cascade to its children. Name and selector must change together.
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:8px;}"));
    // Without an offset the shadow spreads evenly around the panel, and the 9-pixel outer margins
    // are the room it has to be drawn in.
    auto* shadow = new QGraphicsDropShadowEffect(back);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0x30));
    shadow->setBlurRadius(12);
    back->setGraphicsEffect(shadow);
    outer->addWidget(back, 0, Qt::AlignHCenter);
    auto* backLayout = new QVBoxLayout(back);
    backLayout->setSpacing(0);
    backLayout->setContentsMargins(0, 0, 0, 0);

    auto* titleRow = new QWidget(back);
    titleRow->setObjectName(QStringLiteral("titleWidget"));
    titleRow->setFixedHeight(45);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(18, 0, 18, 0);
    // This back button area and m_title take turns at the left of the title row: the first belongs
    // to My activities, the second to the other pages.
    m_myWidget = new QWidget(titleRow);
    m_myWidget->setObjectName(QStringLiteral("myWidget"));
    m_myWidget->setMinimumWidth(90);
    auto* myLayout = new QHBoxLayout(m_myWidget);
    myLayout->setContentsMargins(0, 0, 0, 0);
    auto* my = new QToolButton(m_myWidget);
    my->setObjectName(QStringLiteral("myButton"));
    my->setIcon(QIcon(QStringLiteral(":/resources/imgs/icon_return.svg")));
    my->setIconSize(QSize(10, 18));
    my->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lmTranslateText(my, "LmActivitySettingDialog", QT_TRANSLATE_NOOP("LmActivitySettingDialog", "My activities"));
    my->setCursor(Qt::OpenHandCursor);
    my->setStyleSheet(QStringLiteral("QToolButton{border:none;font-size:16px;color:#333333;}"));
    myLayout->addWidget(my);
    m_title = lmTranslated(new QLabel(titleRow), "LmActivitySettingDialog", QT_TRANSLATE_NOOP("LmActivitySettingDialog", "Class activities"));
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setStyleSheet(QStringLiteral("font-size:17px;color:#333333;"));
    m_notice = new QLabel(titleRow);
    m_notice->setObjectName(QStringLiteral("noticeLabel"));
    m_notice->setStyleSheet(QStringLiteral("font-size:14px;color:#D9363E;"));
    m_notice->hide();
    auto* close = new QPushButton(titleRow);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFixedSize(14, 14);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter pressed in a
    // field could close the window.
    close->setAutoDefault(false);
    close->setCursor(Qt::OpenHandCursor);
    close->setIcon(QIcon(QStringLiteral(":/resources/imgs/icon_close_dialog.svg")));
    close->setIconSize(QSize(14, 14));
    close->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    titleLayout->addWidget(m_myWidget);
    titleLayout->addWidget(m_title);
    titleLayout->addStretch(1);
    titleLayout->addWidget(m_notice);
    titleLayout->addSpacing(12);
    titleLayout->addWidget(close);
    backLayout->addWidget(titleRow);

    m_stack = new QStackedWidget(back);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setFixedSize(StackWidth, StackHeight);
    m_stack->setFrameShape(QFrame::NoFrame);
    backLayout->addWidget(m_stack);

    m_library = new LmActivityMainUi(this);
    m_library->setFixedSize(StackWidth, StackHeight);
    m_stack->addWidget(m_library);
    m_stack->setCurrentWidget(m_library);

    m_classify = new LmClassifySettingWidget(this);
    m_classify->setFixedSize(StackWidth, StackHeight);
    m_stack->addWidget(m_classify);
    connect(m_classify, &LmClassifySettingWidget::sigAddActivity, this, &LmActivitySettingDialog::onAdd);
    connect(m_classify, &LmClassifySettingWidget::sigChangeActivity, this, &LmActivitySettingDialog::onChange);
    // The flag is read when the editor signals, not when this connection is made, so it tells
    // where the latest activity was opened from.
    connect(m_classify, &LmClassifySettingWidget::sigReturnMain, this,
            [this] { onReturn(m_classify->isFromMyActivities()); });

    m_textMatch = new LmTextMatchSettingWidget(this);
    m_stack->addWidget(m_textMatch);
    connect(m_textMatch, &LmTextMatchSettingWidget::sigAddActivity, this, &LmActivitySettingDialog::onAdd);
    connect(m_textMatch, &LmTextMatchSettingWidget::sigChangeActivity, this, &LmActivitySettingDialog::onChange);
    connect(m_textMatch, &LmTextMatchSettingWidget::sigReturnMain, this,
            [this] { onReturn(m_textMatch->isFromMyActivities()); });

    m_gapFilling = new LmGapFillingSettingWidget(this);
    m_stack->addWidget(m_gapFilling);
    connect(m_gapFilling, &LmGapFillingSettingWidget::sigAddActivity, this, &LmActivitySettingDialog::onAdd);
    connect(m_gapFilling, &LmGapFillingSettingWidget::sigChangeActivity, this, &LmActivitySettingDialog::onChange);
    connect(m_gapFilling, &LmGapFillingSettingWidget::sigReturnMain, this,
            [this] { onReturn(m_gapFilling->isFromMyActivities()); });

    connect(m_library, &LmActivityMainUi::sigSelected, this,
            [this](const QString& type, const QString& id) { onSelected(type, id, false); });
    // Queued, so the page changes from the event loop, after the library has finished handling the
    // click that raised the signal.
    connect(m_library, &LmActivityMainUi::sigShowMy, this, &LmActivitySettingDialog::onShowMy, Qt::QueuedConnection);
    m_my = new LmActivityMyWidget(this);
    m_stack->addWidget(m_my);
    connect(m_my, &LmActivityMyWidget::sigSelected, this,
            [this](const QString& type, const QString& id) { onSelected(type, id, true); });
    connect(my, &QToolButton::clicked, this, &LmActivitySettingDialog::on_myButton_clicked);
    connect(close, &QPushButton::clicked, this, &LmActivitySettingDialog::on_closeButton_clicked);

    // The library became current without showPage(), so the matching title state is set by hand.
    m_myWidget->hide();
    m_title->show();
}

LmActivitySettingDialog::~LmActivitySettingDialog() = default;

QStackedWidget* LmActivitySettingDialog::pages() const { return m_stack; }
LmActivityMainUi* LmActivitySettingDialog::library() const { return m_library; }
LmClassifySettingWidget* LmActivitySettingDialog::classifyEditor() const { return m_classify; }
LmTextMatchSettingWidget* LmActivitySettingDialog::textMatchEditor() const { return m_textMatch; }
LmGapFillingSettingWidget* LmActivitySettingDialog::gapFillingEditor() const { return m_gapFilling; }
LmActivityMyWidget* LmActivitySettingDialog::myActivities() const { return m_my; }
// isHidden() asks whether the label itself was hidden, so a notice is still reported while the
// dialog is not on screen; isVisible() would be false then.
QString LmActivitySettingDialog::notice() const { return m_notice->isHidden() ? QString() : m_notice->text(); }

// Shows any page except My activities, which needs the back button instead of the caption. Hiding
// the notice keeps an old sign-in message from staying on after the user has moved on.
void LmActivitySettingDialog::showPage(QWidget* page)
{
    m_stack->setCurrentWidget(page);
    m_myWidget->hide();
    m_title->show();
    m_notice->hide();
}

void LmActivitySettingDialog::showLibrary()
{
    showPage(m_library);
}

// The editor is filled before it is shown. Clearing the flag matters because the editors are
// reused: one last opened from My activities would otherwise return there.
void LmActivitySettingDialog::editActivity(const QString& kind, const QByteArray& data)
{
    if (kind == QLatin1String("Classify")) {
        m_classify->editActivity(data);
        m_classify->setFromMyActivities(false);
        showPage(m_classify);
    } else if (kind == QLatin1String("TextMatch")) {
        m_textMatch->editActivity(data);
        m_textMatch->setFromMyActivities(false);
        showPage(m_textMatch);
    } else if (kind == QLatin1String("GapFilling")) {
        m_gapFilling->editActivity(data);
        m_gapFilling->setFromMyActivities(false);
        showPage(m_gapFilling);
    }
}

// Only the id is known here, so the editors get empty data along with it. A type that matches no
// editor leaves the current page as it is.
void LmActivitySettingDialog::onSelected(const QString& type, const QString& id, bool fromMy)
{
    if (type == QLatin1String("Classify")) {
        m_classify->openActivity(id, QByteArray());
        m_classify->setFromMyActivities(fromMy);
        showPage(m_classify);
    } else if (type == QLatin1String("TextMatch")) {
        m_textMatch->newActivity(id, QByteArray());
        m_textMatch->setFromMyActivities(fromMy);
        showPage(m_textMatch);
    } else if (type == QLatin1String("GapFilling")) {
        m_gapFilling->openActivity(id, QByteArray());
        m_gapFilling->setFromMyActivities(fromMy);
        showPage(m_gapFilling);
    }
}

bool LmActivitySettingDialog::isSignedIn() const
{
    return LmActivitiesHelper::isSignedIn(m_context);
}

// Service first, then sign-in: either failure puts a notice in the title row and leaves the
// current page showing. Only when both checks pass does the page change and the loading start.
void LmActivitySettingDialog::onShowMy()
{
    m_my->setFixedSize(StackWidth, StackHeight);
    QString reason;
    if (!LmActivityHttp::isConfigured(&reason)) {
        m_notice->setText(tr("No activity service is configured."));
        m_notice->show();
        return;
    }
    if (!isSignedIn()) {
        m_notice->setText(tr("Sign in to see My activities."));
        m_notice->show();
        return;
    }
    showMyPage();
    m_my->loadActivities();
}

void LmActivitySettingDialog::showMyPage()
{
    m_stack->setCurrentWidget(m_my);
    m_notice->hide();
    m_title->hide();
    m_myWidget->show();
}

// Going back to My activities shows the list as it stands, without another loadActivities(); only
// onShowMy() loads it.
void LmActivitySettingDialog::onReturn(bool fromMy)
{
    if (fromMy) {
        m_my->setFixedSize(StackWidth, StackHeight);
        showMyPage();
    } else {
        showPage(m_library);
    }
}

// Despite its name and caption, the button leads away from My activities, back to the library.
void LmActivitySettingDialog::on_myButton_clicked()
{
    showPage(m_library);
}

// The close button, a new activity and a changed one all end here, so closeDialog() runs before
// close() in each case.
void LmActivitySettingDialog::closeWindow()
{
    closeDialog();
    close();
}

void LmActivitySettingDialog::on_closeButton_clicked()
{
    closeWindow();
}

// The values are captured by copy because the references are gone when the timer fires. The dialog
// is the timer's context object: it must outlive the 10 milliseconds after closing, or the signal
// is never sent.
void LmActivitySettingDialog::onAdd(int type, const QString& id, const QByteArray& data)
{
    closeWindow();
    QTimer::singleShot(10, this, [this, type, id, data] { emit sigAddActivity(type, id, data); });
}

// Unlike onAdd(), this emits at once, so directly connected receivers have run before the window
// starts to close.
void LmActivitySettingDialog::onChange(const QByteArray& data)
{
    emit sigChangeActivity(data);
    closeWindow();
}
