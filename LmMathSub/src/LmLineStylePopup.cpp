/*
 * Two small pop-up windows that each ask for one number and report it through a signal. Both
 * constructors build their layout and style sheet first and call their initPopup last, since that
 * step works on the child widgets already made. The shared helpers give each window its pop-up
 * flags and put a shadow on its inner panel. The line style window stays open after a choice,
 * while the polygon window closes itself on confirming. Closing deletes either window, so a caller
 * must not use its pointer afterwards.
 */
#include "LmLineStylePopup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The shadow goes on the inner panel, not the window. The window's 5 pixel margins leave the strip
// in which the blur can show; without them it would be cut off at the panel's edge.
void addShadow(QWidget* widget)
{
    auto* shadow = new QGraphicsDropShadowEffect(widget);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10);
    shadow->setColor(QColor(0, 0, 0, 100));
    widget->setGraphicsEffect(shadow);
}

// The words either side of the count of sides ("我要创建一个" n "边形").
QString sidesBefore()
{
    return QCoreApplication::translate("QObject", "PolygonSidesBefore");
}

QString sidesAfter()
{
    return QCoreApplication::translate("QObject", "PolygonSidesAfter");
}

// The flags are added to those the widget already has. The system's own shadow is turned off
// because addShadow paints one, and the translucent background keeps the window's corners from
// showing behind the rounded panel.
void makePopup(QWidget* widget)
{
    widget->setWindowFlags(widget->windowFlags() | Qt::Popup | Qt::FramelessWindowHint
                           | Qt::NoDropShadowWindowHint);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    widget->setAttribute(Qt::WA_DeleteOnClose);
}

QString lineStyleSheet()
{
    QString qss = QStringLiteral("#widget{background-color:#FFFFFF;border-radius:5px;}");
    for (int i = 1; i <= 10; ++i) {
        qss += QStringLiteral("#btnStyle%1{border:none;image:url(:/LineStyle/res/LineStyle/lineStyle%1.svg);}"
                              "#btnStyle%1:checked{image:url(:/LineStyle/res/LineStyle/lineStyle%1Down.svg);}")
                   .arg(i);
    }
    return qss;
}

// Whole numbers from bottom to top; Qt's own validator lets a number above
// the top be typed as long as it has no more digits than the top.
class LmVertexCountValidator : public QIntValidator
{
public:
    LmVertexCountValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}
    State validate(QString& input, int& pos) const override
    {
        const State state = QIntValidator::validate(input, pos);
        bool ok = false;
        const int value = input.toInt(&ok);
        // With a top of 360 the base class calls 400 Intermediate, as it has three digits too;
        // here the third digit is refused. An empty field fails the conversion and stays
        // Intermediate, so the text can still be cleared.
        if (state == Intermediate && ok && value > top())
            return Invalid;
        return state;
    }
};

} // namespace

LmLineStylePopup::LmLineStylePopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmLineStylePopup"));
    setWindowTitle(QStringLiteral("Form"));
    resize(293, 103);
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(5, 5, 5, 5);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setFixedSize(283, 93);
    outer->addWidget(m_widget, 0, 0);
    auto* grid = new QGridLayout(m_widget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(24);
    grid->setContentsMargins(13, 17, 13, 17);
    // Five buttons to a row: i = 7 lands in row 1, column 2. As they share a parent and are
    // auto-exclusive, checking one unchecks the others; the first starts checked.
    for (int i = 0; i < 10; ++i) {
        auto* button = new QPushButton(m_widget);
        button->setObjectName(QStringLiteral("btnStyle%1").arg(i + 1));
        button->setFixedSize(34, 15);
        button->setCursor(Qt::PointingHandCursor);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setChecked(i == 0);
        grid->addWidget(button, i / 5, i % 5);
    }
    setStyleSheet(lineStyleSheet());
    initPopup();
}

LmLineStylePopup::~LmLineStylePopup() = default;

void LmLineStylePopup::initPopup()
{
    makePopup(this);
    addShadow(m_widget);
    // The buttons are looked up by number, so a button's position in m_buttons is its style index:
    // btnStyle1 is 0 and btnStyle10 is 9.
    for (int i = 1; i <= 10; ++i)
        m_buttons << m_widget->findChild<QPushButton*>(QStringLiteral("btnStyle%1").arg(i));
    for (QPushButton* button : qAsConst(m_buttons)) {
        // The signal used is clicked, which setChecked does not emit, so setCheckedStyle never
        // reports a selection. A click on the button already checked does report again.
        connect(button, &QPushButton::clicked, this, [this]() {
            auto* from = qobject_cast<QPushButton*>(sender());
            emit sigLineStyleSelected(int(m_buttons.indexOf(from)));
        });
    }
}

// An index outside the list leaves the present choice as it is.
void LmLineStylePopup::setCheckedStyle(int index)
{
    if (index >= 0 && index < m_buttons.size())
        m_buttons.at(index)->setChecked(true);
}

// ------------------------------------------------------ LmPolygonVertexInputWidget

LmPolygonVertexInputWidget::LmPolygonVertexInputWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmPolygonVertexInputWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(250, 68);
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setSpacing(0);
    outer->setContentsMargins(5, 5, 5, 5);
    m_widget = new QWidget(this);
    m_widget->setObjectName(QStringLiteral("widget"));
    m_widget->setFixedSize(240, 58);
    outer->addWidget(m_widget);
    auto* column = new QVBoxLayout(m_widget);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(11, 5, 11, 5);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    column->addLayout(row);
    // This spacer and its twin after the second label share the spare width, which centres the
    // sentence and pushes the confirm button to the right edge.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_before = new QLabel(sidesBefore(), m_widget);
    m_before->setObjectName(QStringLiteral("label"));
    row->addWidget(m_before);
    m_edit = new QLineEdit(m_widget);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setFixedSize(44, 26);
    m_edit->setAlignment(Qt::AlignCenter);
    row->addWidget(m_edit);
    m_after = new QLabel(sidesAfter(), m_widget);
    m_after->setObjectName(QStringLiteral("label_2"));
    row->addWidget(m_after);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ok = new QPushButton(m_widget);
    m_ok->setObjectName(QStringLiteral("pushButton"));
    m_ok->setFixedSize(19, 19);
    m_ok->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_ok);
    setStyleSheet(QStringLiteral(
        "#widget{background-color:#FFFFFF;border-radius:5px;}"
        "#pushButton{border:none;image:url(:/btnImage/res/btnImage/btnOkUp.svg);}"
        "#pushButton:hover{image:url(:/btnImage/res/btnImage/btnOkDown.svg);}"
        "QLabel{font-size:16px;font-weight:400;color:#333333;}"
        "QLineEdit{border:1px solid #979797;border-radius:3px;background:transparent;font-size:16px;"
        "font-family:\"PingFangSC-Regular, PingFang SC\";font-weight:400;color:#333333;}"));
    initPopup();
}

LmPolygonVertexInputWidget::~LmPolygonVertexInputWidget() = default;

void LmPolygonVertexInputWidget::initPopup()
{
    makePopup(this);
    m_edit->setFocusPolicy(Qt::StrongFocus);
    m_edit->setFocus();
    addShadow(m_widget);
    m_edit->setValidator(new LmVertexCountValidator(0, 360, this));
    connect(m_ok, &QPushButton::clicked, this, &LmPolygonVertexInputWidget::confirm);
    // With a validator set, QLineEdit emits returnPressed only for acceptable text. Enter on an
    // empty field therefore does nothing, while the button still confirms and gives 0.
    connect(m_edit, &QLineEdit::returnPressed, this, &LmPolygonVertexInputWidget::confirm);
}

void LmPolygonVertexInputWidget::confirm()
{
    // The number is sent before close(), because closing also schedules the widget's deletion.
    emit sigVertexNumSelected(m_edit->text().toInt());
    close();
}

void LmPolygonVertexInputWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Other change events stop here. Some, such as the title change in the constructor, come
    // before the labels exist, so the label pointers may be used only past this test.
    if (event->type() != QEvent::LanguageChange)
        return;
    m_before->setText(sidesBefore());
    m_after->setText(sidesAfter());
}

// Activating the window lets the edit field, given focus in initPopup, receive the typing at once.
void LmPolygonVertexInputWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
}
