// The main window's options, presets, status labels, update check and the
// application's commands (about, web pages, layout direction).
#include "QEquantoMainWindow.h"

#include "CEquantoDoc.h"
#include "CRootNode.h"
#include "CUndoRedo.h"
#include "CBuildToolbarsetDlg.h"
#include "CEquantoConfigDlg.h"
#include "EqDialogSupport.h"
#include "EqGlobals.h"
#include "EqLibraryStart.h"
#include "EquantoGroupData.h"
#include "FBtnModel.h"
#include "LmDialogHelper.h"
#include "QEquantoEditWidget.h"
#include "QEquantoEditWindow.h"
#include "QEquantoViewWindow.h"
#include "QMathMLFileViewer.h"
#include "QMathMLTextEdit.h"
#include "QEquantoMainWindowParts.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>

using namespace MainWindowParts;

namespace {

// Relative comparison of two doubles: equal when their difference times
// 10^12 is at most the smaller magnitude.
bool fuzzyEqual(double a, double b)
{
    // With 20.0 against 20.0 plus 1e-13 the left side is about 0.1, well below 20, so they count
    // as equal; 20.0 against 20.001 gives about 1e9 and they differ. Two zeros are equal (0 <= 0),
    // but zero never equals a nonzero value, because the smaller magnitude is then 0.
    return std::abs(a - b) * 1000000000000.0 <= std::min(std::abs(a), std::abs(b));
}

// Opens the settings file anew for each call, so the text returned reflects what is stored now
// rather than a copy held by the window. An absent key gives defaultValue.
QString readSettingText(const QString &group, const QString &key, const QString &defaultValue)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    return settings.value(settingsKey(group, key), defaultValue).toString();
}

// A web address from the settings, when it is an http(s) address; any
// other scheme, and no setting, give an empty address.
QUrl webAddressSetting(const QString &key)
{
    // Strict parsing makes a malformed address invalid instead of having it quietly corrected;
    // surrounding blanks are trimmed first so that they do not cause a refusal.
    const QUrl url(readSettingText(QStringLiteral("Settings"), key, QString()).trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host test matters as well as the scheme: text without a scheme, such as a bare domain
    // name, parses as a relative path with no host and is refused here.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    return url;
}

} // namespace

// --- options, status and the application's commands -------------------------

void QEquantoMainWindow::updateStatusLabels()
{
    // The pattern is translated as a whole and filled afterwards, so a translation has to keep the
    // markers %1 (weight), %2 (colour) and %3 (mode word). The arguments go in through one arg()
    // call, which keeps a percent sign in one of them from being taken as a marker.
    const QString pattern = tr("<p style=\"font-weight: %1; color: %2;\">&nbsp;%3 mode&nbsp;</p>");
    const QString black = QColor(Qt::black).name();
    if (modeLabel)
        modeLabel->setText(pattern.arg(QStringLiteral("normal"), black,
                                       optionBit(OPT_CONTENT_INPUT) ? tr("Content") : tr("Presentation")));
    if (nonVisualLabel)
        nonVisualLabel->setText(tr("<p style=\"font-weight: %1; color: %2;\">&nbsp;%3 non-visual content&nbsp;</p>")
                                    .arg(QStringLiteral("normal"), black,
                                         optionBit(OPT_SHOW_HIDDEN_MARKUP) ? tr("Show") : tr("Hide")));
    // The message area is written only while this option is set. With no active edit window an
    // empty text is shown, which clears the previous caret information; with the option off the
    // current message stays.
    if (optionBit(OPT_NAVIGATION_INFO)) {
        QEquantoEditWindow *edit = activeEditWindow();
        statusBar()->showMessage(edit ? edit->caretInfoText() : QString());
    }
    statusBar()->update();
}

// Shows a preset number on the preset button as a tooltip and an icon. The numbers 1 to 5 are the
// ones the preset slots below pass to applyPreset, so both places must change together.
void QEquantoMainWindow::updatePresetButton(int preset)
{
    if (!presetButton)
        return;
    QString tip;
    QString image;
    switch (preset) {
    case 1:
        tip = tr("Current preset: Word Processor");
        image = QStringLiteral(":/images/preset-word.png");
        break;
    case 2:
        tip = tr("Current preset: Presentation MathML");
        image = QStringLiteral(":/images/preset-pmml.png");
        break;
    case 3:
        tip = tr("Current preset: Content MathML");
        image = QStringLiteral(":/images/preset-cmml2.png");
        break;
    case 4:
        tip = tr("Current preset: Content MathML with Presentation markup");
        image = QStringLiteral(":/images/preset-cmml-p.png");
        break;
    case 5:
        tip = tr("Current preset: Content MathML with ASCII-like typing");
        image = QStringLiteral(":/images/preset-cmml-acsii.png");
        break;
    // Any number outside 1 to 5, including 0, is shown as a user-defined set of options.
    default:
        tip = tr("Current options preset: User Defined");
        image = QStringLiteral(":/images/users.png");
        break;
    }
    presetButton->setToolTip(tip);
    // The image is forced to 24 by 24 whatever its own proportions are, so a picture that is not
    // square gets stretched.
    presetButton->setIcon(QIcon(QPixmap(image).scaled(24, 24, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void QEquantoMainWindow::updateUI_OnWidgetUpdate()
{
    updateStatusLabels();
}

// Brings labels, active document and MathML text in line with changed option bits. Only the active
// view's document is flagged as changed; documents in other windows are not touched here.
void QEquantoMainWindow::updateUI_OnOptionsChanged()
{
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);
}

// Common path of the five preset slots: apply() sets the options, the number is kept in
// currentPreset, and then the button, labels, active document and MathML editor follow.
void QEquantoMainWindow::applyPreset(int preset, void (*apply)())
{
    // Has to run before the refreshes below, since updateStatusLabels reads the option bits and
    // would otherwise show the state from before the preset.
    apply();
    currentPreset = preset;
    updatePresetButton(preset);
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);
}

void QEquantoMainWindow::presetWord()
{
    applyPreset(1, &applyPresetWord);
}

void QEquantoMainWindow::presetPmml()
{
    applyPreset(2, &applyPresetPmml);
}

void QEquantoMainWindow::presetCmml()
{
    applyPreset(3, &applyPresetCmml);
}

void QEquantoMainWindow::presetCmmlPmml()
{
    applyPreset(4, &applyPresetCmmlPmml);
}

void QEquantoMainWindow::presetCmmlA()
{
    applyPreset(5, &applyPresetCmmlA);
}

// Runs the options dialog and carries accepted changes to the window in stages: preset and labels,
// the active document, an optional reload, and last the margins and line spacing of every open
// document. A cancelled dialog skips all of it, including remembering the page.
void QEquantoMainWindow::configDlg()
{
    // These two values are taken before the dialog runs, because the question about reloading
    // compares them with the values found afterwards.
    const bool hiddenMarkup = optionBit(OPT_SHOW_HIDDEN_MARKUP);
    const int timesKind = globalsStorage().multiplicationSignKind();
    CEquantoConfigDlg dialog(configPage, this);
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return;
    // Kept so that the next configDlg call opens the dialog on the same page.
    configPage = dialog.currentPage();
    // A preset number of 0 means that the dialog reports no preset, so the current number and its
    // button stay as they are.
    if (dialog.presetNumber() != 0) {
        currentPreset = dialog.presetNumber();
        updatePresetButton(currentPreset);
    }
    updateStatusLabels();
    if (QEquantoViewWindow *view = activeViewWindow())
        if (QEquantoWidget *w = view->documentWidget())
            w->setDocumentChanged(true);
    updateMmlEditor(true);

    // The reload is offered only if its own option is on and one of the two rendering settings
    // really differs from the value saved above; other changes in the dialog do not lead to the
    // question.
    if (optionBit(OPT_RELOAD_ON_RENDER_CHANGE)
        && (optionBit(OPT_SHOW_HIDDEN_MARKUP) != hiddenMarkup
            || globalsStorage().multiplicationSignKind() != timesKind)) {
        const int answer = eqMessageBox(nullptr, QMessageBox::Question, kTitle,
                                        tr("MathML rendering settings are changed. Do you want to reload current "
                                           "document with new rendering settings?"),
                                        QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes)
            if (QEquantoViewWindow *view = activeViewWindow())
                view->refreshViaMathML();
    }

    const QString group = QStringLiteral("Settings");
    const QRectF indents = storedIndents();
    // The rectangle serves as a carrier for four independent margins, not as an area, so its edges
    // are compared one by one and never through width or height.
    const bool marginsChanged = !fuzzyEqual(indents.top(), documentMargins.top())
        || !fuzzyEqual(indents.left(), documentMargins.left())
        || !fuzzyEqual(indents.bottom(), documentMargins.bottom())
        || !fuzzyEqual(indents.right(), documentMargins.right());
    const double spacing = readSettingDouble(group, QStringLiteral("line-spacing-r"), 1.0);
    // Line spacing is compared exactly, unlike the margins, so even a tiny difference in the
    // stored number is passed on to the documents.
    const bool spacingChanged = spacing != documentLineSpacing;
    if (marginsChanged)
        documentMargins = indents;
    if (spacingChanged)
        documentLineSpacing = spacing;
    // Leaves early when neither value moved, which spares all open documents a needless margin or
    // spacing update.
    if (!marginsChanged && !spacingChanged)
        return;
    // Unlike the refresh above, this reaches every subwindow, not just the active one. A subwindow
    // without a view or without a document widget is skipped.
    for (QMdiSubWindow *sub : mdiArea->subWindowList()) {
        QEquantoViewWindow *view = viewOf(sub);
        QEquantoWidget *w = view ? view->documentWidget() : nullptr;
        if (!w)
            continue;
        if (marginsChanged)
            w->setMargins(documentMargins);
        if (spacingChanged)
            w->setLineSpacing(documentLineSpacing);
    }
}

void QEquantoMainWindow::buildToolbarset()
{
    CBuildToolbarsetDlg dialog(this);
    if (LmDialogHelper::execDialog(&dialog) != QDialog::Accepted)
        return;
    // A build writes the library's set to its writable copy; that copy (or
    // the library's own set when there is none) is what is loaded again.
    CBuildToolbarsetDlg::reloadToolbarSet();
}

// The build number stored in the settings or, when none is stored, the version of the running
// application. updateOk takes it as the installed side of its comparison.
QString QEquantoMainWindow::recordedBuildNumber()
{
    return readSettingText(QStringLiteral("Settings"), QStringLiteral("up-build"),
                           QCoreApplication::applicationVersion());
}

void QEquantoMainWindow::automaticCheckUpdate()
{
    if (!optionBit(OPT_UPDATE_REQUESTS))
        return;
    // Without a stored time this is 0, so the elapsed days come out far above the largest period
    // and the first run always checks.
    const qint64 last = readSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), 0);
    // The period in days is held between 1 and 60: a stored 0 becomes 1, a stored 100 becomes 60,
    // and a missing value gives 10.
    const qint64 period =
        qBound(1, readSettingInt(QStringLiteral("Settings"), QStringLiteral("up-period"), 10), 60);
    // The division drops part days. With a period of 10, a gap of 9 days and 23 hours gives 9 and
    // does not check yet; a full 10 days does.
    if ((now() - last) / 86400 >= period)
        checkUpdate();
}

void QEquantoMainWindow::checkUpdate()
{
    // No request leaves the application: the check is only recorded.
    writeSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), now());
}

void QEquantoMainWindow::manualCheckUpdate()
{
    // Recording the time here also restarts the period that automaticCheckUpdate measures.
    writeSettingInt(QStringLiteral("Settings"), QStringLiteral("up-time"), now());
    // There is no update service: say so, and that nothing was sent.
    eqMessageBox(this, QMessageBox::Information, kTitle,
                 tr("No update service is set, so no request was sent. Ask your administrator for new versions."),
                 QMessageBox::Ok);
}

void QEquantoMainWindow::updateOk()
{
    // Both versions are compared as numbers field by field, not as text, so that 10 ranks above 9.
    // An empty offered version gives an empty list, the loop does not run, and the answer is that
    // there are no updates.
    const QStringList recorded = recordedBuildNumber().split(QLatin1Char('.'));
    const QStringList offered =
        m_offeredVersion.isEmpty() ? QStringList() : m_offeredVersion.split(QLatin1Char('.'));
    for (int i = 0; i < recorded.size() && i < offered.size(); ++i) {
        const uint mine = recorded.at(i).toUInt();
        const uint theirs = offered.at(i).toUInt();
        if (mine > theirs)
            break;
        if (mine < theirs) {
            // The download link is optional: with no valid web address in the settings the message
            // appears without it. The address is escaped because it is put into rich text.
            const QUrl download = webAddressSetting(QStringLiteral("download-page"));
            QString text = tr("Update to a new version of %1 is available.").arg(kTitle);
            if (!download.isEmpty())
                text += QStringLiteral("<br><a href=\"%1\">%1</a>").arg(download.toString().toHtmlEscaped());
            eqMessageBox(this, QMessageBox::Information, kTitle, text, QMessageBox::Ok);
            statusBar()->showMessage(tr("Updates are available..."), 2000);
            return;
        }
    }
    statusBar()->showMessage(tr("The update site says there are no updates."), 5000);
}

void QEquantoMainWindow::about()
{
    // The licence in the interface's language where one is shipped (the
    // catalogue names its file), else the English one.
    QFile licence(tr(":/dox/license.html"));
    // The licence is read before any of the dialog is built. If neither the translated nor the
    // English file opens, the command ends without showing anything.
    if (!licence.open(QIODevice::ReadOnly)) {
        licence.setFileName(QStringLiteral(":/dox/license.html"));
        if (!licence.open(QIODevice::ReadOnly))
            return;
    }
    const QString licenceText = QString::fromUtf8(licence.readAll());
    // The dialog lives on the stack and is the parent of the widgets created below, so they are
    // deleted with it when the function returns.
    QDialog dialog(this);
    dialog.setWindowTitle(tr("About %1").arg(kTitle));
    auto *layout = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    QFont font(QStringLiteral("Verdana"), 8);
    auto *info = new QLabel(&dialog);
    info->setFont(font);
    info->setStyleSheet(QStringLiteral("color: black;"));
    QString infoText = tr("<b>%1 Info:</b><br>Version %2<br>A formula editor by Tolvarine Laboratory<br>"
                          "mail: equanto@tolvarine.example")
                           .arg(kTitle, QStringLiteral("4.0.0.9094"));
    const QUrl home = webAddressSetting(QStringLiteral("home-page"));
    if (!home.isEmpty())
        infoText += QStringLiteral("<br>") + tr("web: %1").arg(home.toString().toHtmlEscaped());
    info->setText(infoText);
    auto *icon = new QLabel(&dialog);
    icon->setPixmap(windowIcon().pixmap(48, 48));
    top->addWidget(info, 1);
    top->addWidget(icon, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addLayout(top);
    auto *text = new QTextBrowser(&dialog);
    text->setReadOnly(true);
    text->setHtml(licenceText);
    text->setFont(font);
    text->setMinimumWidth(400);
    text->setMaximumWidth(700);
    text->setStyleSheet(QStringLiteral("background: white; color: black;"));
    layout->addWidget(text, 1);
    auto *close = new QPushButton(tr("Close"), &dialog);
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    LmDialogHelper::execDialog(&dialog);
}

void QEquantoMainWindow::homePageWeb()
{
    openWebAddress(QStringLiteral("home-page"));
}

void QEquantoMainWindow::donatePageWeb()
{
    openWebAddress(QStringLiteral("editor-page"));
}

bool QEquantoMainWindow::openWebAddress(const QString &key)
{
    // webAddressSetting gives an empty address both for a missing setting and for a refused one,
    // so the user sees the same message in either case and nothing is opened.
    const QUrl url = webAddressSetting(key);
    if (url.isEmpty()) {
        statusBar()->showMessage(tr("No web address is set for this link."), 5000);
        return false;
    }
    return LmDialogHelper::openUrl(url);
}

void QEquantoMainWindow::switchLayoutDirection()
{
    // The direction is read from this window but set on the application, so the other widgets that
    // have no direction of their own turn round with it.
    QApplication::setLayoutDirection(layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
}
