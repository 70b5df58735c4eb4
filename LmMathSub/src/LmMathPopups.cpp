/*
 * Builds two frameless pop-ups whose buttons come from a JSON button configuration and which
 * report the chosen destination string by signal. The constructors lay out the fixed frame;
 * initPopup then sets the window flags, reads the configuration groups and fills the frame, so it
 * has to run once between construction and showing. Both classes share the helpers for the back
 * row, the item buttons and the configuration. Item labels are kept with their configuration
 * entries in m_names, from which changeEvent writes the texts again on a language change.
 */
#include "LmMathPopups.h"

#include "LmBaseSubLib.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char kConfig[] = ":/mathsub/res/button_config.json";
constexpr char kDestProperty[] = "destFile";

// The selectors go by object name, so the names set in backRow and in the two constructors must
// match these; a renamed widget silently loses its look.
const char* const kFormStyle =
    "#backWidget{background:#FFFFFF;border-radius:6px;}"
    "#goBackBtn{border:none;font-size:16px;font-weight:400;color:#333333;}"
    "#backBtn{border:none;image:url(:/mathsub/res/imgs/icon_left.svg);padding:2px;}"
    "#label,#label_2{font-size:16px;font-weight:400;color:#333333;}";

// Has to run before the pop-up is shown, because setWindowFlags hides a visible widget. As a
// Qt::Popup the window also closes on a click outside it, which emits neither sigGoBack nor
// sigAddItem.
void preparePopupWindow(QWidget* popup, QWidget* back)
{
    popup->setWindowFlags(popup->windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Without this the corners outside the rounded panel and the margin around it would be painted
    // as an opaque rectangle.
    popup->setAttribute(Qt::WA_TranslucentBackground);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // The window's own shadow is switched off by the flags, so this effect draws one around the
    // panel. It has to fit in the window, which is 18 pixels wider and higher than the panel in
    // both pop-ups (478 against 460).
    auto* shadow = new QGraphicsDropShadowEffect(back);
    shadow->setOffset(0, 0);
    shadow->setBlurRadius(10);
    shadow->setColor(QColor(0, 0, 0, 100));
    back->setGraphicsEffect(shadow);
}

// Looks the text up at run time in the context "QObject". Where no installed translation holds it,
// translate returns the text itself, so the key is what shows.
QString popupTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The back row: the arrow, "返回" ("Back") and a spacer.
QHBoxLayout* backRow(QWidget* back, QPushButton** arrow, QPushButton** text)
{
    // The row is built without a parent; the caller's addLayout takes it over. The two buttons go
    // back through the pointers and are connected later, in initPopup.
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    *arrow = new QPushButton(back);
    (*arrow)->setObjectName(QStringLiteral("backBtn"));
    (*arrow)->setFixedSize(10, 16);
    *text = new QPushButton(popupTr("Back"), back);
    (*text)->setObjectName(QStringLiteral("goBackBtn"));
    row->addWidget(*arrow);
    row->addWidget(*text);
    // The expanding spacer takes the spare width and so keeps both buttons at the left.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

// An item's button, its name noted in names to be named again on a
// language switch.
template <class Popup>
QToolButton* createItemButton(Popup* popup, const QJsonObject& button, bool gauge, LmMathPopupNames* names)
{
    const QString name = LmBaseSubLib::configText(button, "name_CN");
    const QString icon = button.value(QStringLiteral("icon_normal")).toString();
    const QString dest = button.value(QStringLiteral("dest")).toString();
    // Created without a parent; the caller has to set the holder as parent, since buttonsOf looks
    // among the holder's direct children.
    auto* tool = new QToolButton;
    // The button has no text or icon of its own: a picture widget and a label are laid inside it.
    // Neither handles mouse presses, so a click on them passes on to the button.
    auto* iconWidget = new QWidget(tool);
    iconWidget->setStyleSheet(QStringLiteral("image:url(%1);border:none;").arg(icon));
    auto* label = new QLabel(name, tool);
    // The list holds the label through a QPointer, so an entry whose label is gone reads as null
    // and renameItems passes over it.
    names->append({label, button});
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 13px;font-weight: 400;color: #333333;"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(iconWidget, 1);
    layout->addWidget(label);
    tool->setAutoRaise(true);
    tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tool->setFixedSize(68, 68);
    tool->setLayout(layout);
    tool->adjustSize();
    tool->setProperty(kDestProperty, dest);
    tool->setObjectName(dest);
    if (gauge) {
        tool->setCursor(Qt::PointingHandCursor);
        tool->setStyleSheet(QStringLiteral("QToolButton{border:none;}"));
    } else {
        tool->setStyleSheet(QStringLiteral("QToolButton{background-color:transparent;}"));
    }
    // The signal goes out before close, so a directly connected receiver runs while the pop-up
    // still stands. Delete-on-close frees it later from the event loop, which lets this handler
    // finish.
    QObject::connect(tool, &QToolButton::clicked, popup, [popup, tool]() {
        emit popup->sigAddItem(tool->property(kDestProperty).toString());
        popup->close();
    });
    return tool;
}

// Gives the buttons in the order they were added, which is that of the configuration; a null
// holder gives an empty list.
QList<QToolButton*> buttonsOf(const QWidget* holder)
{
    return holder ? holder->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly) : QList<QToolButton*>();
}

void renameItems(const LmMathPopupNames& names)
{
    for (const auto& name : names) {
        if (name.first)
            name.first->setText(LmBaseSubLib::configText(name.second, "name_CN"));
    }
}

} // namespace

// Callers rely on getting three groups or none: after one isEmpty check they use fixed indexes.
// Text that is not valid JSON, or has no array at the top, yields an empty array and fails the
// size check. An element that is no object becomes an empty object and still counts, which is why
// the pop-ups test each group for emptiness too.
QList<QJsonObject> lmMathConfigGroups(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    f.close();
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    if (array.size() != 3)
        return {};
    QList<QJsonObject> groups;
    for (const QJsonValue& v : array)
        groups << v.toObject();
    return groups;
}

// ------------------------------------------------------------------ LmGaugePopup

LmGaugePopup::LmGaugePopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmGaugePopup"));
    setWindowTitle(QStringLiteral("Form"));
    resize(478, 167);
    setStyleSheet(QLatin1String(kFormStyle));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("backWidget"));
    m_back->setFixedSize(460, 149);
    outer->addWidget(m_back);
    auto* inner = new QVBoxLayout(m_back);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(3);
    inner->setContentsMargins(20, 15, 6, 6);
    inner->addLayout(backRow(m_back, &m_backBtn, &m_goBackBtn));
    m_row = new QWidget(m_back);
    m_row->setObjectName(QStringLiteral("widget"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setVerticalStretch(2);
    m_row->setSizePolicy(policy);
    inner->addWidget(m_row);
}

LmGaugePopup::~LmGaugePopup() = default;

// Call it once: a second call would connect the back buttons again, and one click would then emit
// sigGoBack twice. An empty path selects the built-in configuration. Without groups the pop-up
// still opens with a working back row, just without items.
void LmGaugePopup::initPopup(const QString& configPath)
{
    preparePopupWindow(this, m_back);
    const QList<QJsonObject> groups = lmMathConfigGroups(configPath.isEmpty() ? QLatin1String(kConfig) : configPath);
    if (!groups.isEmpty() && !groups.first().isEmpty()) {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        const QJsonArray buttons = groups.first().value(QStringLiteral("button")).toArray();
        // The formula and function buttons of the group are the panel's only.
        for (int i = 2; i < buttons.size(); ++i) {
            // Starting at 2, a group of seven buttons gives five here.
            QToolButton* b = createItemButton(this, buttons.at(i).toObject(), true, &m_names);
            b->setParent(m_row);
            layout->addWidget(b);
        }
        m_row->setLayout(layout);
    }
    for (QPushButton* b : {m_goBackBtn, m_backBtn}) {
        connect(b, &QPushButton::clicked, this, [this]() {
            emit sigGoBack();
            close();
        });
    }
}

// Qt sends LanguageChange when a translator is installed or removed; texts fetched before that do
// not change by themselves.
void LmGaugePopup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_goBackBtn->setText(popupTr("Back"));
    renameItems(m_names);
}

QList<QToolButton*> LmGaugePopup::itemButtons() const
{
    return buttonsOf(m_row);
}

// --------------------------------------------------------------- LmGeomertyPopup

LmGeomertyPopup::LmGeomertyPopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmGeomertyPopup"));
    setWindowTitle(QStringLiteral("Form"));
    resize(478, 390);
    setStyleSheet(QLatin1String(kFormStyle));
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    m_back = new QWidget(this);
    m_back->setObjectName(QStringLiteral("backWidget"));
    m_back->setFixedSize(460, 372);
    outer->addWidget(m_back);
    auto* inner = new QVBoxLayout(m_back);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(6);
    inner->setContentsMargins(20, 14, 20, 14);
    inner->addLayout(backRow(m_back, &m_backBtn, &m_goBackBtn));
    m_planeTitle = new QLabel(popupTr("PlaneFigureGraphics"), m_back);
    m_planeTitle->setObjectName(QStringLiteral("label"));
    inner->addWidget(m_planeTitle);
    m_geometry = new QWidget(m_back);
    m_geometry->setObjectName(QStringLiteral("geometryWidget"));
    // The stretches of 2 here and 1 below share the height in the ratio of the rows: ten plane
    // figures fill two rows, three solids one.
    QSizePolicy two(QSizePolicy::Preferred, QSizePolicy::Preferred);
    two.setVerticalStretch(2);
    m_geometry->setSizePolicy(two);
    inner->addWidget(m_geometry);
    m_solidTitle = new QLabel(popupTr("SolidFigureGraphics"), m_back);
    m_solidTitle->setObjectName(QStringLiteral("label_2"));
    inner->addWidget(m_solidTitle);
    m_solid = new QWidget(m_back);
    m_solid->setObjectName(QStringLiteral("solidFigureWidget"));
    QSizePolicy one(QSizePolicy::Preferred, QSizePolicy::Preferred);
    one.setVerticalStretch(1);
    m_solid->setSizePolicy(one);
    inner->addWidget(m_solid);
}

LmGeomertyPopup::~LmGeomertyPopup() = default;

void LmGeomertyPopup::initPopup(const QString& configPath)
{
    preparePopupWindow(this, m_back);
    const QList<QJsonObject> groups = lmMathConfigGroups(configPath.isEmpty() ? QLatin1String(kConfig) : configPath);
    if (!groups.isEmpty()) {
        // Group 0 belongs to the other pop-up. As the list holds three groups when it is not
        // empty, indexes 1 and 2 exist here.
        const QList<QPair<QJsonObject, QWidget*>> targets = {{groups.at(1), m_geometry}, {groups.at(2), m_solid}};
        for (const auto& target : targets) {
            if (target.first.isEmpty())
                continue;
            auto* grid = new QGridLayout;
            grid->setContentsMargins(0, 0, 0, 0);
            const QJsonArray buttons = target.first.value(QStringLiteral("button")).toArray();
            for (int i = 0; i < buttons.size(); ++i) {
                QToolButton* b = createItemButton(this, buttons.at(i).toObject(), false, &m_names);
                b->setParent(target.second);
                // Rows of five: the button at i = 7 goes to row 1, column 2.
                grid->addWidget(b, i / 5, i % 5);
            }
            target.second->setLayout(grid);
        }
    }
    // Both the arrow and the text go back, as in the instrument pop-up.
    for (QPushButton* b : {m_goBackBtn, m_backBtn}) {
        connect(b, &QPushButton::clicked, this, [this]() {
            emit sigGoBack();
            close();
        });
    }
}

void LmGeomertyPopup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    m_goBackBtn->setText(popupTr("Back"));
    m_planeTitle->setText(popupTr("PlaneFigureGraphics"));
    m_solidTitle->setText(popupTr("SolidFigureGraphics"));
    renameItems(m_names);
}

QList<QToolButton*> LmGeomertyPopup::planeButtons() const
{
    return buttonsOf(m_geometry);
}

QList<QToolButton*> LmGeomertyPopup::solidButtons() const
{
    return buttonsOf(m_solid);
}
