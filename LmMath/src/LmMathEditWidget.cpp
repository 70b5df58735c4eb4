/*
 * Builds the editor card of the formula dialog and keeps track of the chosen ink. The constructor
 * only prepares the scroll bar styles; initWidget creates the card, the editor and the buttons, so
 * before it runs the pointers are null and the button list is empty. A colour can arrive by a
 * click, which also recolours the editor, or from outside through setCheckedColor, which only
 * updates the buttons. Both ways store it in m_chosen, which chosenColor reports.
 */
#include "LmMathEditWidget.h"

#include "EquantoEditWidget.h"
#include "LmMathMLEditManager.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The buttons appear, and stand in m_colorButtons, in this order.
const char* const kColors[] = {"#000000", "#B63D3D", "#1C4AAA", "#FFFFFF"};

// The text begins inside a rule: both callers leave their handle rule open, and the first closing
// brace here ends it. It must hold no percent sign followed by a digit, since the vertical style
// is later filled in with arg().
QString handleStates()
{
    return QStringLiteral("background:rgba(0,0,0,0.2);}"
                          "QScrollBar::handle:hover{background:rgba(0,0,0,0.3);}"
                          "QScrollBar::handle:pressed{background:rgba(0,0,0,0.4);}"
                          "QScrollBar::add-line,QScrollBar::sub-line{width:0px;height:0px;border:none;}"
                          "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}");
}
} // namespace

LmMathColorButton::LmMathColorButton(QWidget* parent, const QColor& color) : QPushButton(parent), m_color(color)
{
    // Checkable but not exclusive: a click toggles this button alone, and pickColor then sets the
    // state of the whole row.
    setCheckable(true);
    setFixedSize(22, 22);
    // Keeps the keyboard focus in the editor when a colour is clicked.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void LmMathColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 22 pixels the ring has a radius of 10 and a pen 1 wide, so it covers 9.5 to 10.5 from the
    // centre. The disc below has a radius of 11 - 3 = 8, which leaves a gap of 1.5 between them.
    if (isChecked()) {
        painter.setPen(QPen(m_color, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
    }
    // An outline would widen the disc into that gap.
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    const qreal r = width() * 0.5 - 3.0;
    painter.drawEllipse(QPointF(width() * 0.5, height() * 0.5), r, r);
}

LmMathEditWidget::LmMathEditWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_hBarStyle = QStringLiteral("QScrollBar:horizontal{height:10px;background:transparent;border:none;}"
                                 "QScrollBar::handle:horizontal{border-radius:4px;min-width:20px;")
                  + handleStates();
    m_vBarStyle = QStringLiteral("QScrollBar:vertical{width:%2px;background:transparent;border:none;}"
                                 "QScrollBar::handle:vertical{border-radius:%1px;min-height:20px;")
                  + handleStates();
}

void LmMathEditWidget::initWidget()
{
    // A second call does nothing; it would otherwise add another card and four more buttons.
    if (m_card)
        return;
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("editWgt"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setStyleSheet(QStringLiteral(
        "QWidget#editWgt{background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #208A90, stop:1 #49B8BD);"
        "border-top-left-radius:10px;border-top-right-radius:0px;border-bottom-left-radius:10px;"
        "border-bottom-right-radius:0px;}"));

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(20, 11, 0, 0);
    titleRow->setSpacing(0);
    auto* title = new QLabel(tr("ID_Math"), m_card);
    title->setFixedHeight(24);
    title->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 17px;color: #FFFFFF;}"));
    titleRow->addWidget(title);
    titleRow->addStretch();

    m_editor = new EquantoEditWidget(m_card);
    // Stays off until enableVerticalScrollBar is called; the bar is styled below all the same.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setObjectName(QStringLiteral("mathEdit"));
    m_editor->setStyleSheet(QStringLiteral("QWidget#mathEdit{background-color:transparent;border:0px;}"));
    m_editor->horizontalScrollBar()->setStyleSheet(m_hBarStyle);
    // arg() fills the lowest number first, not the first place in the text: 4 becomes the handle's
    // radius (%1) and 10 the bar's width (%2).
    m_editor->verticalScrollBar()->setStyleSheet(m_vBarStyle.arg(4).arg(10));
    m_editor->setPlaceholderText(tr("Please enter the Math equation"));
    QFont font = QApplication::font();
    font.setPixelSize(19);
    m_editor->setPlaceholderPaintInfo(font, Qt::white);
    m_editor->setBackColor(Qt::transparent);
    LmMathMLEditManager::instance()->setEditWidget(m_editor);
    auto* editRow = new QHBoxLayout;
    editRow->setContentsMargins(27, 0, 27, 0);
    editRow->setSpacing(0);
    editRow->addWidget(m_editor);

    m_recordBtn = new QPushButton(m_card);
    m_recordBtn->setObjectName(QStringLiteral("recordBtn"));
    m_recordBtn->setFixedSize(17, 17);
    m_recordBtn->setFocusPolicy(Qt::NoFocus);
    m_recordBtn->setStyleSheet(QStringLiteral("QPushButton#recordBtn{background:#49B8BD;border:none;image:url(%1.svg)}")
                                   .arg(QStringLiteral(":/math/res/imgs/ID_Record_Btn")));
    connect(m_recordBtn, &QPushButton::clicked, this, &LmMathEditWidget::sigRecordBtnClicked);

    auto* separator = new QLabel(m_card);
    separator->setFixedSize(1, 17);
    separator->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);border: 1px solid #FFFFFF;}"));

    auto* colorRow = new QHBoxLayout;
    colorRow->setContentsMargins(27, 0, 0, 21);
    colorRow->setSpacing(22);
    colorRow->addWidget(m_recordBtn);
    colorRow->addWidget(separator);
    for (const char* name : kColors) {
        auto* button = new LmMathColorButton(m_card, QColor(QLatin1String(name)));
        m_colorButtons << button;
        colorRow->addWidget(button);
        // The button is captured by value, so each connection keeps its own one after the loop
        // moves on.
        connect(button, &QPushButton::clicked, this, [this, button] { pickColor(button); });
    }
    colorRow->addStretch();
    // No button is checked until the teacher picks a colour: the formula
    // takes the page's ink, black on a light page, white on a dark one.

    auto* cardBox = new QVBoxLayout(m_card);
    cardBox->setContentsMargins(0, 0, 0, 0);
    cardBox->setSpacing(0);
    cardBox->addLayout(titleRow);
    cardBox->addLayout(editRow);
    cardBox->addLayout(colorRow);

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(m_card);
}

// Makes the clicked button the only checked one. Clicking the checked button has just switched it
// off, and this loop switches it on again, so a picked colour cannot be unpicked by a click.
// setChecked does not emit clicked, so the loop does not call this method again.
void LmMathEditWidget::pickColor(LmMathColorButton* button)
{
    for (LmMathColorButton* b : qAsConst(m_colorButtons))
        b->setChecked(b == button);
    m_chosen = button->color();
    if (m_editor)
        m_editor->setFontColor(button->color());
}

QColor LmMathEditWidget::chosenColor() const
{
    return m_chosen;
}

// Stores the colour even when no button has it: with green, chosenColor returns green and no
// button is checked. An invalid colour matches none either and so takes the choice back. The
// comparison includes alpha, so a half-transparent #B63D3D does not check the red button.
void LmMathEditWidget::setCheckedColor(const QColor& color)
{
    m_chosen = color;
    // All buttons are cleared in a loop of their own because the next one returns at the first
    // match.
    for (LmMathColorButton* b : qAsConst(m_colorButtons))
        b->setChecked(false);
    for (LmMathColorButton* b : qAsConst(m_colorButtons)) {
        if (b->color() == color) {
            b->setChecked(true);
            return;
        }
    }
}

void LmMathEditWidget::enableVerticalScrollBar()
{
    // Null until initWidget has run; the call then has no effect.
    if (m_editor)
        m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
