/*
 * Passes the window's editing commands to its edit widget and keeps the main window's shared
 * actions and boxes in step with the document's style and size. The current style is read and
 * written inside a QEquantoWidget::Scope on the edit widget, so that it is the one of this
 * window's document. Style and size commands change the style or selection first and then call the
 * update methods, which read the state afresh. The caret's description is taken as English text,
 * split at fixed marks and put together again in the interface's language.
 */
#include "QEquantoEditWindow.h"

#include "EqFormatCommands.h"
#include "EqGlobals.h"
#include "EqRootServices.h"
#include "EqTextStyles.h"
#include "QEquantoEditWidget.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>

#include <limits>

QString resourceRootPath()
{
    return QStringLiteral("%1/-eqolib").arg(QStringLiteral(":"));
}

// The index is the row in the list, the value the style number: row 1, "Text", is style 9 and row
// 5, "Greek", is style 0. The order must match styleListNames(); the last value equals OtherStyle.
const int QEquantoEditWindow::styleListIds[QEquantoEditWindow::StyleCount] = {-1, 9, 7, 2, 4, 0, 3, 1, 8,
                                                                              10, 11, 12, 13};

QStringList QEquantoEditWindow::styleListNames()
{
    return {tr("Auto Math"), tr("Text"),       tr("Function"), tr("Variable"), tr("Number"),
            tr("Greek"),     tr("Vector"),     tr("Fixed"),    tr("Operator"), tr("Extra Math"),
            tr("User 1"),    tr("User 2"),     tr("Other...")};
}

QEquantoEditWindow::SharedControls &QEquantoEditWindow::controls()
{
    // Created on the first call and then shared by the edit windows. Its QPointers turn null when
    // an action or box is destroyed, which is why users of this struct test them first.
    static SharedControls shared;
    return shared;
}

void QEquantoEditWindow::resetControls()
{
    // A fresh struct has null pointers again, but its vectors keep their 13 and 4 places, so they
    // can be filled by index.
    controls() = SharedControls();
}

// The edit widget takes this window as its parent, so the base is built first, with null as its
// first argument, and the widget is attached in the body.
QEquantoEditWindow::QEquantoEditWindow(QWidget *parent, QObject *mainWindow)
    : QEquantoViewWindow(nullptr, parent, mainWindow), m_editWidget(new QEquantoEditWidget(this, mainWindow))
{
    attachWidget(m_editWidget);
}

QEquantoEditWindow::~QEquantoEditWindow() = default;

QEquantoEditWidget *QEquantoEditWindow::editWidget() const
{
    return m_editWidget;
}

namespace {

// The nearest size class of the point size: its number and the difference.
int nearestClass(const EQUANTO__TheOneStyle &style, double size, double &difference)
{
    // Starts with a huge difference, so the first size in the table is taken at once. An empty
    // table therefore answers class -1 with that huge difference.
    difference = double(std::numeric_limits<float>::max());
    int sizeClass = -1;
    const QVector<double> &sizes = style.textStyles.sizes;
    for (int i = 0; i < sizes.size() && i < 4; ++i) {
        // Index i stands for class i - 1. With sizes 18, 12, 9, 7 and a size of 10 the differences
        // are -8, -2, 1 and 3, so the answer is class 1 with difference 1. On a tie the earlier
        // class stays.
        if (std::abs(size - sizes.at(i)) < std::abs(difference)) {
            sizeClass = i - 1;
            difference = size - sizes.at(i);
        }
    }
    return sizeClass;
}

} // namespace

int QEquantoEditWindow::currentStyleNumber() const
{
    QEquantoWidget::Scope scope(m_editWidget);
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    // Reads the forced style, not the typing style. -1 stands both for "Auto Math" and for no
    // current style.
    return style ? style->forcedStyle : -1;
}

double QEquantoEditWindow::currentPointSize() const
{
    QEquantoWidget::Scope scope(m_editWidget);
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->baseSize : 12.0;
}

int QEquantoEditWindow::currentSizeClass() const
{
    QEquantoWidget::Scope scope(m_editWidget);
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    return style ? style->baseSizeClass : 0;
}

// --- editing commands ---------------------------------------------------

void QEquantoEditWindow::undo()
{
    m_editWidget->editUndo();
}

void QEquantoEditWindow::redo()
{
    m_editWidget->editRedo();
}

void QEquantoEditWindow::cut()
{
    m_editWidget->editCut();
}

void QEquantoEditWindow::copy()
{
    m_editWidget->editCopy();
}

void QEquantoEditWindow::paste()
{
    m_editWidget->editPaste();
}

void QEquantoEditWindow::selectAll()
{
    m_editWidget->editSelectAll();
}

void QEquantoEditWindow::evaluate()
{
    m_editWidget->evaluate();
}

void QEquantoEditWindow::insertSymbol()
{
    m_editWidget->insertSymbol();
}

void QEquantoEditWindow::insertImage()
{
    m_editWidget->insertImage();
}

void QEquantoEditWindow::insertButton(const QString &buttonID)
{
    m_editWidget->insertButton(buttonID);
}

// --- styles and sizes ---------------------------------------------------

void QEquantoEditWindow::setStyle(int no)
{
    // Accepts -1 to 12. Adding 1 before the unsigned comparison lets one test cover both ends: -1
    // becomes 0 and passes, -2 becomes a huge number and is refused, as is 13, which is the
    // business of setStyleOther().
    if (unsigned(no + 1) > 13)
        return;
    {
        QEquantoWidget::Scope scope(m_editWidget);
        // A style of the list is forced on what is typed ("Auto Math", -1,
        // chooses by character) and becomes the current one.
        if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle()) {
            style->forcedStyle = no;
            // -1 is no real style, so "Auto Math" leaves the last typing style as it was.
            if (no >= 0)
                style->typingStyle = no;
        }
    }
    m_editWidget->setSelectionStyle(no);
    updateStyleActions();
}

void QEquantoEditWindow::setStyleOther()
{
    // A false answer ends the command before the forced style or the actions are touched.
    if (!m_editWidget->setStyleOther())
        return;
    {
        // The style the dialog made current is forced on what is typed.
        QEquantoWidget::Scope scope(m_editWidget);
        if (EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
            style->forcedStyle = style->typingStyle;
    }
    updateStyleActions();
}

void QEquantoEditWindow::setSize(int no)
{
    // Accepts classes -1 to 2, the four places of the size table.
    if (unsigned(no + 1) > 3)
        return;
    double size = 0.0;
    {
        QEquantoWidget::Scope scope(m_editWidget);
        const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
        // Class no is kept at index no + 1, so class 2 needs a table of at least four sizes. With
        // a shorter table, or no style, the selection stays unchanged.
        if (!style || style->textStyles.sizes.size() <= no + 1)
            return;
        size = style->textStyles.sizes.at(no + 1);
    }
    m_editWidget->setSelectionSize(size);
    updateSizeActions();
}

void QEquantoEditWindow::setSizeLargeSymbol()
{
    setSize(-1);
}

void QEquantoEditWindow::setSizeRegular()
{
    setSize(0);
}

void QEquantoEditWindow::setSizeSubscript()
{
    setSize(1);
}

void QEquantoEditWindow::setSizeSubSubscript()
{
    setSize(2);
}

void QEquantoEditWindow::setSizeOther()
{
    if (m_editWidget->setSizeOther())
        updateSizeActions();
}

void QEquantoEditWindow::setSizeSmaller()
{
    m_editWidget->changeSelectionSize(-1.0);
    updateSizeActions();
}

void QEquantoEditWindow::setSizeLarger()
{
    m_editWidget->changeSelectionSize(1.0);
    updateSizeActions();
}

bool QEquantoEditWindow::formatDefineStyle()
{
    if (!m_editWidget->formatDefineStyle())
        return false;
    // The box's icons are samples of the styles, so they are drawn again once definitions have
    // changed.
    updateStyleCombo();
    return true;
}

bool QEquantoEditWindow::formatDefineSize()
{
    return m_editWidget->formatDefineSize();
}

QString QEquantoEditWindow::caretInfo() const
{
    QEquantoWidget::Scope scope(m_editWidget);
    QString text;
    // Without a root the text stays empty, and navigationText() hands an empty text back
    // unchanged.
    if (CRootNode *root = m_editWidget->root())
        navigationStatus(*root, text);
    return text;
}

QString QEquantoEditWindow::caretInfoText() const
{
    return navigationText(caretInfo());
}

namespace {

// Every fragment of the caret's description goes through here, in one
// context of the catalogue.
QString navigationWord(const char *english)
{
    return QCoreApplication::translate("EquantoNavigation", english);
}

// A node's description: "..." element, "..." token element, <mtable> element
// or one of the fixed labels; what is not one of these is kept as it is.
QString nodeDescriptionText(const QString &english)
{
    static const char *const whole[] = {
        QT_TRANSLATE_NOOP("EquantoNavigation", "autodetected by content element"),
        QT_TRANSLATE_NOOP("EquantoNavigation", "unsupported in MathML element"),
        QT_TRANSLATE_NOOP("EquantoNavigation", "auxiliary element"),
    };
    // The fixed labels also end in " element", so they must be compared first; otherwise
    // "auxiliary element" would be split into "auxiliary" and the general pattern.
    for (const char *text : whole)
        if (english == QLatin1String(text))
            return navigationWord(text);
    const QLatin1String token(" token element");
    // Tested before " element", which is also the end of this suffix: "mi token element" must give
    // "mi" here, not "mi token" below.
    if (english.endsWith(token))
        return navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "%1 token element"))
            .arg(english.left(english.size() - token.size()));
    const QLatin1String element(" element");
    if (english.endsWith(element))
        return navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "%1 element"))
            .arg(english.left(english.size() - element.size()));
    return english;
}

QString mathMLKindText(const QString &english)
{
    static const char *const kinds[] = {
        QT_TRANSLATE_NOOP("EquantoNavigation", "presentation MathML"),
        QT_TRANSLATE_NOOP("EquantoNavigation", "content MathML"),
    };
    for (const char *kind : kinds)
        if (english == QLatin1String(kind))
            return navigationWord(kind);
    return english;
}

} // namespace

// The library writes "Navigation: line - <kind>[; parent node - <node>]
// [; current node - <node>]"; each piece is put in the interface's language,
// what cannot be read that way is shown as the library wrote it.
QString QEquantoEditWindow::navigationText(const QString &english)
{
    const QLatin1String head("Navigation: ");
    const QLatin1String line("line - ");
    const QLatin1String parentMark("; parent node - ");
    const QLatin1String currentMark("; current node - ");
    // Both the head and "line - " directly after it are required.
    if (!english.startsWith(head) || english.midRef(head.size()).indexOf(line) != 0)
        return english;
    QString rest = english.mid(head.size() + line.size());
    QString current;
    // The current node comes last and is cut off first; otherwise it would end up in the parent's
    // text. From "content MathML; parent node - A; current node - B" this takes B, then the parent
    // step takes A, and "content MathML" is left as the kind.
    const int currentAt = rest.indexOf(currentMark);
    if (currentAt >= 0) {
        current = rest.mid(currentAt + currentMark.size());
        rest.truncate(currentAt);
    }
    QString parent;
    const int parentAt = rest.indexOf(parentMark);
    if (parentAt >= 0) {
        parent = rest.mid(parentAt + parentMark.size());
        rest.truncate(parentAt);
    }
    QString text = navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "line - %1")).arg(mathMLKindText(rest));
    // Tests the position found, not the text, so a mark followed by nothing still gets its piece.
    // The sentence grows from the inside out, the text so far becoming %1, which lets a
    // translation reorder the parts.
    if (parentAt >= 0)
        text = navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "%1; parent node - %2"))
                   .arg(text, nodeDescriptionText(parent));
    if (currentAt >= 0)
        text = navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "%1; current node - %2"))
                   .arg(text, nodeDescriptionText(current));
    return navigationWord(QT_TRANSLATE_NOOP("EquantoNavigation", "Navigation: %1")).arg(text);
}

void QEquantoEditWindow::updateStyleActions()
{
    const int s = currentStyleNumber();
    const SharedControls &c = controls();
    for (int i = 0; i < c.styleActs.size() && i < StyleCount; ++i) {
        QAction *act = c.styleActs.at(i);
        if (!act)
            continue;
        // Style 7 checks row 2, "Function". The last row has no single number: it is checked for
        // styles above 12. setChecked() does not emit triggered(), so refreshing the marks does
        // not run a command connected to that signal.
        act->setChecked(i < StyleCount - 1 ? s == styleListIds[i] : s > 12);
    }
    updateStyleCombo();
}

void QEquantoEditWindow::updateStyleCombo()
{
    QComboBox *combo = controls().styleCombo;
    if (!combo)
        return;
    const int s = currentStyleNumber();
    // Blocks the box's signals until the method returns; otherwise choosing the entry here would
    // look like a choice by the user.
    const QSignalBlocker blocker(combo);
    int index = combo->findData(s, Qt::UserRole, Qt::MatchExactly);
    // A style without an entry of its own, such as 15, selects the entry that carries OtherStyle.
    if (index < 0)
        index = combo->findData(int(OtherStyle), Qt::UserRole, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
    QEquantoWidget::Scope scope(m_editWidget);
    const QSize iconSize = combo->iconSize();
    for (int i = 0; i < combo->count(); ++i) {
        // The last entry shows the current style itself, so with style 15 the "Other..." entry
        // carries a sample of style 15. The entries before it show the style of their row in
        // styleListIds.
        const int number = i < combo->count() - 1 ? (i < StyleCount ? styleListIds[i] : s) : s;
        combo->setItemIcon(i, QIcon(EqFormatCommands::styleSamplePixmap(number, 10, QStringLiteral("Aa"), iconSize)));
    }
}

void QEquantoEditWindow::updateSizeActions()
{
    const SharedControls &c = controls();
    const int sizeClass = currentSizeClass();
    for (int k = 0; k < c.sizeActs.size() && k < SizeClassCount; ++k) {
        // Action k stands for class k - 1, as in the size table.
        if (QAction *act = c.sizeActs.at(k))
            act->setChecked(sizeClass == k - 1);
    }
    if (c.sizeOtherAct) {
        QEquantoWidget::Scope scope(m_editWidget);
        // Stays 0 when there is no current style, which leaves the "other" action unchecked.
        double difference = 0.0;
        if (const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle())
            nearestClass(*style, style->baseSize, difference);
        // Compared exactly: a size must equal one in the table to count as a class size. With a
        // table of 18, 12, 9, 7, size 12 clears the mark and 12.5 sets it.
        c.sizeOtherAct->setChecked(difference != 0.0);
    }
    updateSizeCombo();
}

void QEquantoEditWindow::updateSizeCombo()
{
    QComboBox *combo = controls().sizeCombo;
    if (!combo)
        return;
    QEquantoWidget::Scope scope(m_editWidget);
    const EQUANTO__TheOneStyle *style = globalsStorage().currentStyle();
    if (!style)
        return;
    const QSignalBlocker blocker(combo);
    double difference = 0.0;
    // Only the difference is used here; the entry is looked up by the style's own baseSizeClass.
    nearestClass(*style, style->baseSize, difference);
    int index = -1;
    if (difference == 0.0)
        index = combo->findData(style->baseSizeClass, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        index = combo->findText(tr("Other..."), Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
    static const double positionSizes[] = {17, 12, 9, 6, 10.5};
    const QSize iconSize = combo->iconSize();
    for (int i = 0; i < combo->count(); ++i) {
        // The first five entries have fixed sample sizes, later ones use the current size. The
        // cast cuts, so 10.5 is drawn at 10 points.
        const int points = int(i < 5 ? positionSizes[i] : style->baseSize);
        combo->setItemIcon(i, QIcon(EqFormatCommands::styleSamplePixmap(5, points, QString(QChar(0x00BD)), iconSize)));
    }
}

// --- events -------------------------------------------------------------

void QEquantoEditWindow::focusInEvent(QFocusEvent *event)
{
    // Hands the focus on to the edit widget, so that typed keys go there and not to the window.
    m_editWidget->setFocus(Qt::OtherFocusReason);
    QWidget::focusInEvent(event);
}

void QEquantoEditWindow::mousePressEvent(QMouseEvent *event)
{
    // The view window handles the press first, then the edit widget gets the same event.
    QEquantoViewWindow::mousePressEvent(event);
    m_editWidget->forwardMousePress(event);
}

void QEquantoEditWindow::mouseMoveEvent(QMouseEvent *event)
{
    QEquantoViewWindow::mouseMoveEvent(event);
    m_editWidget->handleMouseMove(event);
}

QMenu *QEquantoEditWindow::buildContextMenu()
{
    const SharedControls &c = controls();
    // The menu is a child of this window, but the caller is expected to delete it after use. The
    // actions added below are not owned by the menu, so deleting it leaves the main window's
    // actions alive.
    auto *menu = new QMenu(this);
    if (c.undoAct)
        menu->addAction(c.undoAct);
    if (c.redoAct)
        menu->addAction(c.redoAct);
    if (!menu->isEmpty())
        menu->addSeparator();
    if (c.cutAct)
        menu->addAction(c.cutAct);
    if (c.copyAct)
        menu->addAction(c.copyAct);
    if (c.pasteAct)
        menu->addAction(c.pasteAct);
    if (c.cutAct || c.copyAct || c.pasteAct)
        menu->addSeparator();
    if (c.selectAllAct)
        menu->addAction(c.selectAllAct);
    // The submenu appears only when both of its actions are set.
    if (c.evaluateAct && c.insertAssignAct) {
        menu->addSeparator();
        QMenu *calc = menu->addMenu(QIcon(QStringLiteral(":/images/calc.png")), tr("&Calculation"));
        calc->addAction(c.evaluateAct);
        calc->addAction(c.insertAssignAct);
    }
    // Separators alone make no menu.
    bool hasEntry = false;
    // A submenu counts as an entry, since its own action is no separator. With no controls set the
    // menu has no actions at all and null is returned.
    for (QAction *a : menu->actions())
        hasEntry = hasEntry || !a->isSeparator();
    if (!hasEntry) {
        delete menu;
        return nullptr;
    }
    return menu;
}

void QEquantoEditWindow::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = buildContextMenu();
    if (!menu)
        return;
    // exec() returns once the menu has closed, so it can be deleted right after; otherwise menus
    // would pile up as children of the window.
    menu->exec(event->globalPos());
    delete menu;
}
