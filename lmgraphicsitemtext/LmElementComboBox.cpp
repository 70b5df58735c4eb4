/*
 * Draws a drop-down box for a short list of values, together with its pop-up of rows. initData()
 * has to run first and builds either an editable line or a plain label; a mouse press seen by
 * eventFilter() then opens the pop-up, which slotOpenMenu() creates at first use and keeps for
 * later ones. A picked row sends its text up by signals, from row to pop-up to box, and the box
 * stores it in m_currentText, shows it and emits sigMenuItemClicked. Typed numbers leave by that
 * same signal.
 */
#include "LmElementComboBox.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// The selectors go by object name, so the row's button has to stay named pushBtn. setStyleSheet()
// replaces the whole string, which is why both row states spell out all their rules.
const char* kRowNormal = "QPushButton#pushBtn{background:#FFFFFF;border-radius:0px;}QPushButton#pushBtn:hover{background:#FFE3E3;}QPushButton#pushBtn:pressed{background:#FFE3E3;}";
const char* kRowHighlighted = "QPushButton#pushBtn{background:#FFE3E3;border-radius:0px;}QPushButton#pushBtn:hover{background:#FFE3E3;}QPushButton#pushBtn:pressed{background:#FFE3E3;}";
const char* kBoxStyle = "QWidget#arrowsWidget{background:rgba(0,0,0,0);border-radius:3px;border: 1px solid #E1E1E1;}QWidget#arrowsWidget:hover{border: 1px solid #DE6F6F;}";
const char* kBoxGrey = "QWidget#arrowsWidget{background:#DFDFDF;border-radius:3px;border: 1px solid #DFDFDF;}QPushButton#arrowsWidget:hover{border: 1px solid #DFDFDF;}";
const char* kTextStyle = "background:rgba(0,0,0,0);font-size:14px;font-weight:400;color:#333333;";
const QString kArrowIcon = QStringLiteral(":/textItem/res/imgs/FontPropertyImg/ID_ComboBox_Down");

QHBoxLayout* hbox(QWidget* w, int l = 0, int t = 0, int r = 0, int b = 0)
{
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(l, t, r, b);
    lay->setSpacing(0);
    return lay;
}
} // namespace

// ---------------------------------------------------------------- CbxMenuItem

CbxMenuItem::CbxMenuItem(QWidget* parent) : QWidget(parent) {}

void CbxMenuItem::initUI(const QString& text, int width, int height)
{
    setFixedSize(width, height);
    auto* back = new QWidget(this);
    back->setObjectName(QStringLiteral("backWidget"));
    back->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:0px;}"));
    m_button = new QPushButton(back);
    m_button->setObjectName(QStringLiteral("pushBtn"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFixedSize(width, height);
    m_button->setStyleSheet(QLatin1String(kRowNormal));
    connect(m_button, &QPushButton::clicked, this, &CbxMenuItem::slotPushBtnClicked);
    m_label = new QLabel(text, m_button);
    m_label->setFixedHeight(height);
    m_label->setStyleSheet(QLatin1String(kTextStyle));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHBoxLayout* bl = hbox(m_button);
    bl->addSpacing(8);
    bl->addWidget(m_label);
    bl->addSpacing(2);
    bl->addStretch();
    hbox(back)->addWidget(m_button);
    hbox(this)->addWidget(back);
}

QString CbxMenuItem::text() const
{
    return m_label ? m_label->text() : QString();
}

void CbxMenuItem::setHighlighted(bool on)
{
    m_highlighted = on;
    if (m_button)
        m_button->setStyleSheet(QLatin1String(on ? kRowHighlighted : kRowNormal));
}

void CbxMenuItem::slotPushBtnClicked()
{
    emit sigItemClicked(text());
}

// -------------------------------------------------------------- CbxMenuWidget

CbxMenuWidget::CbxMenuWidget(QWidget* parent) : QWidget(parent) {}

// Builds one row per entry and fixes the pop-up's size to fit them all, so nothing has to scroll.
// With 3 entries of 58 x 27 the pop-up is 58 + 20 = 78 wide and 3 * 27 + 32 = 113 high.
void CbxMenuWidget::initUI(const QStringList& entries, int width, int height)
{
    m_menuItemWidth = width;
    m_menuItemHeight = height;
    m_items.clear();
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("backWgt"));
    panel->setStyleSheet(QStringLiteral("#backWgt{background:#FFFFFF;border-radius:6px;border:0px;}"));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#C4C4C4")));
    shadow->setBlurRadius(10);
    panel->setGraphicsEffect(shadow);
    m_scrollArea = new QScrollArea(panel);
    m_scrollArea->setStyleSheet(QStringLiteral("border:none;"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 20 is the 10 px margin on both sides, which leaves room for the shadow; the 32 is the
    // same margin above and below plus the panel's 6 px at top and bottom. Margins changed at the
    // end of this method must be changed here too.
    setFixedSize(width + 20, entries.size() * height + 32);
    m_scrollArea->setFixedSize(this->width() - 20, this->height() - 32);
    m_contentWidget = new QWidget;
    m_contentWidget->setObjectName(QStringLiteral("backWidget"));
    m_contentWidget->setFixedSize(this->width() - 20, entries.size() * height);
    m_contentWidget->setStyleSheet(QStringLiteral("#backWidget{background:#FFFFFF;border-radius:4px;}"));
    m_scrollArea->setWidget(m_contentWidget);
    auto* rows = new QVBoxLayout(m_contentWidget);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addStretch();
    for (const QString& e : entries) {
        auto* row = new CbxMenuItem(m_contentWidget);
        row->initUI(e, width, height);
        connect(row, &CbxMenuItem::sigItemClicked, this, &CbxMenuWidget::slotItemClicked);
        rows->addWidget(row);
        m_items << row;
    }
    rows->addStretch();
    hbox(panel, 0, 6, 0, 6)->addWidget(m_scrollArea);
    hbox(this, 10, 10, 10, 10)->addWidget(panel);
}

// Hides rather than closes the pop-up: the box gives it WA_DeleteOnClose and keeps a pointer for
// the next opening, so closing would delete it.
void CbxMenuWidget::slotItemClicked(const QString& sFont)
{
    hide();
    emit sigItemClicked(sFont);
}

// The box opens the pop-up as a dialog window, which does not go away on a click elsewhere as a
// Qt::Popup window would; losing activation hides it instead.
bool CbxMenuWidget::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate)
        hide();
    return QWidget::event(e);
}

// ---------------------------------------------------------- LmElementComboBox

LmElementComboBox::LmElementComboBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Builds the box and makes the first entry current; an empty list gives an empty text through
// value(0). Call it once, and before setCurrentText(), whose value it would overwrite.
void LmElementComboBox::initData(const QStringList& entries, bool editable, int width, int height)
{
    m_boxWidth = width;
    m_boxHeight = height;
    m_entries = entries;
    m_editable = editable;
    m_arrowsWidget = new QWidget(this);
    m_arrowsWidget->setFixedSize(width, height);
    m_arrowsWidget->setObjectName(QStringLiteral("arrowsWidget"));
    m_arrowsWidget->setAttribute(Qt::WA_StyledBackground);
    m_arrowsWidget->setStyleSheet(QLatin1String(kBoxStyle));
    m_textLabel = new QLabel(m_arrowsWidget);
    m_textLabel->setFixedSize(width - 4, height - 4);
    m_textLabel->setStyleSheet(QLatin1String(kTextStyle));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = m_textLabel->font();
    f.setPixelSize(14);
    m_textLabel->setFont(f);
    m_lineEdit = new QLineEdit(m_arrowsWidget);
    m_lineEdit->setFixedSize(width - 4, height - 4);
    m_lineEdit->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0);border:none;font-size:14px;color:#333333;"));
    m_lineEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lineEdit->setFont(f);
    // Leading zeros are refused as well: 7, 36 and 500 match, while 0, 07, 501 and 1.5 do not. The
    // line edit holds back editingFinished while its text does not match.
    m_lineEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(500|[1-4][0-9][0-9]|[1-9][0-9]|[1-9])$")), this));
    connect(m_lineEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_lineEdit->text().isEmpty())
            return;
        m_currentText = m_lineEdit->text();
        m_lineEdit->clearFocus();
        emit sigMenuItemClicked(m_currentText);
    });
    m_currentText = entries.value(0);
    m_arrowLabel = new QLabel(m_arrowsWidget);
    m_arrowLabel->setFixedSize(27, 27);
    m_arrowLabel->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);padding-left:9px;padding-right:9px;padding-top:9px;padding-bottom:13px;image: url(%1.svg);}").arg(kArrowIcon));
    // An editable box opens its pop-up from the arrow alone, leaving clicks in the field for
    // typing. A pick-only box filters the whole frame; presses on the label and the arrow reach it
    // because plain labels pass them on to their parent.
    if (editable) {
        m_lineEdit->setText(m_lineEdit->fontMetrics().elidedText(m_currentText, Qt::ElideRight, m_lineEdit->width()));
        m_arrowLabel->installEventFilter(this);
        m_arrowLabel->setCursor(Qt::PointingHandCursor);
        m_lineEdit->show();
        m_textLabel->hide();
    } else {
        m_textLabel->setText(m_textLabel->fontMetrics().elidedText(m_currentText, Qt::ElideRight, m_textLabel->width()));
        m_arrowsWidget->installEventFilter(this);
        m_lineEdit->hide();
        m_textLabel->show();
    }
    QHBoxLayout* lay = hbox(m_arrowsWidget, 0, 2, 0, 2);
    lay->addSpacing(4);
    lay->addWidget(m_textLabel);
    lay->addWidget(m_lineEdit);
    lay->addSpacing(4);
    lay->addStretch();
    lay->addWidget(m_arrowLabel);
    setFixedSize(width, m_arrowsWidget->height());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(m_arrowsWidget);
}

void LmElementComboBox::showText()
{
    if (!m_textLabel)
        return;
    // The label is the field of a pick-only box (hidden in an editable one).
    if (!m_editable)
        m_textLabel->setText(m_textLabel->fontMetrics().elidedText(m_currentText, Qt::ElideRight, m_textLabel->width()));
    else
        m_lineEdit->setText(m_lineEdit->fontMetrics().elidedText(m_currentText, Qt::ElideRight, m_lineEdit->width()));
}

// Sets the value from the program. No signal is emitted, so a listener may call this without
// starting a loop.
void LmElementComboBox::setCurrentText(const QString& text)
{
    m_currentText = text;
    showText();
}

// Greys the frame and, through m_menuEnabled, keeps eventFilter() from opening the pop-up. Call it
// after initData(), which sets the normal look itself.
void LmElementComboBox::setEnabledLook(bool on)
{
    m_menuEnabled = on;
    if (m_arrowsWidget)
        m_arrowsWidget->setStyleSheet(QLatin1String(on ? kBoxStyle : kBoxGrey));
}

// Picking the value that is already current ends here without a signal. Otherwise the text is
// stored and shown before the signal goes out, so a listener that reads currentText() gets the new
// value.
void LmElementComboBox::slotMenuItemClicked(const QString& sFont)
{
    if (sFont == m_currentText)
        return;
    m_currentText = sFont;
    showText();
    if (m_lineEdit)
        m_lineEdit->clearFocus();
    emit sigMenuItemClicked(sFont);
}

void LmElementComboBox::slotOpenMenu()
{
    if (!m_arrowsWidget)
        return;
    if (!m_menu) {
        m_menu = new CbxMenuWidget(this);
        m_menu->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
        m_menu->setAttribute(Qt::WA_TranslucentBackground);
        m_menu->initUI(m_entries, m_boxWidth, m_boxHeight);
        connect(m_menu, &CbxMenuWidget::sigItemClicked, this, &LmElementComboBox::slotMenuItemClicked);
    }
    m_currentText = m_editable ? m_lineEdit->text() : m_textLabel->text();
    // Done at each opening, because the value may have changed since the last one. A typed number
    // that is not in the list, say 37 between 36 and 48, leaves all rows white.
    for (CbxMenuItem* row : m_menu->menuItems())
        row->setHighlighted(row->text() == m_currentText);
    // topRight() lies at left + width - 1. For a 58 x 27 box at global (300, 200) that is (357,
    // 200), so the pop-up goes to (289, 222). Its panel sits 10 px further in, at (299, 232),
    // which leaves a gap of 5 px under the box.
    const QPoint p = mapToGlobal(m_arrowsWidget->geometry().topRight());
    m_menu->move(p.x() - m_arrowsWidget->width() - 10, p.y() + m_arrowsWidget->height() - 5);
    m_menu->show();
    // The pop-up has to be active first, or no WindowDeactivate would follow to hide it on a click
    // elsewhere.
    m_menu->activateWindow();
}

bool LmElementComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == m_arrowsWidget || watched == m_arrowLabel)
        && m_menuEnabled)
        slotOpenMenu();
    return QWidget::eventFilter(watched, event);
}
