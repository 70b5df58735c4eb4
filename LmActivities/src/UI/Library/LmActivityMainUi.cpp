/*
 * Shows the activities named in infos.xml as titled groups of picture buttons and reports which
 * one the user applies. The main widget reads the file once, in its constructor, and makes a group
 * per Item element and a button per Thumb element. All buttons share one exclusive button group,
 * so a single choice holds across every group. Type and id are stored as properties on each
 * button, and the Apply handler reads them back from the checked button to emit sigSelected.
 */
#include "LmActivityMainUi.h"
#include "LmPluginKit.h"

#include "LmActivitiesHelper.h"

#include "LmFlowLayout.h"

#include <QButtonGroup>
#include <QDomDocument>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// A fixed tile of 203 by 140 with the picture button above its caption. The fixed size lets the
// flow layout compute its rows before anything is shown.
LmActivityButtonItem::LmActivityButtonItem(QWidget* parent) : QWidget(parent)
{
    setFixedSize(203, 140);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton"));
    m_button->setCheckable(true);
    m_button->setFixedSize(192, 106);
    m_button->setIconSize(QSize(180, 96));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral(
        "QPushButton{border:0px;padding:6px;background:transparent;}"
        "QPushButton:hover,QPushButton:checked,QPushButton:pressed{border:1px solid #DE6F6F;padding:4px;}"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("color:#333333;font-size:16px;"));
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
}

// Stored twice: the member serves type(), while the button property is what on_okButton_clicked
// reads, as it gets only the button from the group. setId does the same for the id.
void LmActivityButtonItem::setType(const QString& type)
{
    m_type = type;
    m_button->setProperty("type", type);
}

void LmActivityButtonItem::setId(const QString& id)
{
    m_id = id;
    m_button->setProperty("id", id);
}

QString LmActivityButtonItem::type() const { return m_type; }
QString LmActivityButtonItem::id() const { return m_id; }
QPushButton* LmActivityButtonItem::button() const { return m_button; }
QString LmActivityButtonItem::caption() const { return m_label->text(); }

void LmActivityButtonItem::setItemInfo(const QString& thumbnail, const QString& caption, const QString& toolTip)
{
    setToolTip(toolTip);
    m_label->setText(caption);
    // An empty path gives an empty icon, so the tile stays usable with its caption alone.
    m_button->setIcon(thumbnail.isEmpty() ? QIcon() : QIcon(thumbnail));
}

// With -1 Qt assigns the id itself, so callers must identify buttons by their properties and not
// by group id. A null group leaves the button outside any exclusive choice.
void LmActivityButtonItem::addToButtonGroup(QButtonGroup* group)
{
    if (group)
        group->addButton(m_button, -1);
}

// Stacks a title bar over an inner widget with a flow layout. The inner width is fixed at 881, so
// the height needed depends only on the items.
LmActivityGroupItem::LmActivityGroupItem(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_titleWidget = new QWidget(this);
    m_titleWidget->setObjectName(QStringLiteral("titleWidget"));
    m_titleWidget->setFixedHeight(40);
    auto* titleLayout = new QHBoxLayout(m_titleWidget);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addSpacing(10);
    m_title = new QLabel(m_titleWidget);
    m_title->setObjectName(QStringLiteral("label"));
    m_title->setStyleSheet(QStringLiteral("font-size:18px;color:#333333;"));
    titleLayout->addWidget(m_title);
    titleLayout->addStretch(1);
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("widget"));
    m_inner->setFixedWidth(881);
    m_inner->setMinimumHeight(134);
    m_flow = new LmFlowLayout(m_inner, 0, 0, 0);
    layout->addWidget(m_titleWidget);
    layout->addWidget(m_inner);
}

// Call setButtonGroup and, if items pass no type, setType before this: both values are taken at
// the moment of adding and later changes do not reach existing items.
void LmActivityGroupItem::addItem(const QString& id, const QString& caption, const QString& thumbnail,
                                  const QString& toolTip, const QString& type)
{
    auto* item = new LmActivityButtonItem(m_inner);
    // An item's own type wins; an empty one falls back to the type of the group.
    item->setType(type.isEmpty() ? m_type : type);
    item->setId(id);
    item->setItemInfo(thumbnail, caption, toolTip);
    item->addToButtonGroup(m_group);
    m_flow->addWidget(item);
    // Every row of buttons keeps its height, captions included.
    m_inner->setMinimumHeight(qMax(134, m_flow->heightForWidth(m_inner->width())));
}

// Places any other widget in the same flow as the activity buttons. It does not join the button
// group, but itemCount counts it.
void LmActivityGroupItem::addWidget(QWidget* widget)
{
    m_flow->addWidget(widget);
    m_inner->setMinimumHeight(qMax(134, m_flow->heightForWidth(m_inner->width())));
}

// Takes the widget out of the layout only. It is neither deleted nor hidden, so the caller decides
// what becomes of it.
void LmActivityGroupItem::removeWidget(QWidget* widget)
{
    m_flow->removeWidget(widget);
    // Height follows the wrapped rows but never drops below 134. As tiles are 203 wide, five would
    // need 1015, more than 881, so at most four share a row and a fifth adds height.
    m_inner->setMinimumHeight(qMax(134, m_flow->heightForWidth(m_inner->width())));
}

int LmActivityGroupItem::itemCount() const { return m_flow->count(); }
void LmActivityGroupItem::setTitle(const QString& title) { m_title->setText(title); }
QString LmActivityGroupItem::title() const { return m_title->text(); }
void LmActivityGroupItem::setTitleVisible(bool visible) { m_titleWidget->setVisible(visible); }
void LmActivityGroupItem::setButtonGroup(QButtonGroup* group) { m_group = group; }
void LmActivityGroupItem::setType(const QString& type) { m_type = type; }
QString LmActivityGroupItem::type() const { return m_type; }

// Removes and deletes every widget in the flow, including those given to addWidget. Deletion is
// immediate, so do not call this from a signal of one of these widgets.
void LmActivityGroupItem::clearItems()
{
    // Collected first because removing an item shifts the indexes of those after it, and a single
    // loop would skip widgets.
    QList<QWidget*> widgets;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (QWidget* w = m_flow->itemAt(i)->widget())
            widgets << w;
    }
    for (QWidget* w : widgets) {
        m_flow->removeWidget(w);
        delete w;
    }
}

// Builds the groups area, then the bottom bar, then fills the groups from the file. m_groupsLayout
// and m_group must exist before the first addGroup call, which uses both.
LmActivityMainUi::LmActivityMainUi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmActivityMainUi"));
    resize(674, 464);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* groups = new QWidget(this);
    groups->setObjectName(QStringLiteral("groupsWidget"));
    m_groupsLayout = new QVBoxLayout(groups);
    m_groupsLayout->setContentsMargins(20, 10, 0, 0);
    layout->addWidget(groups);
    layout->addStretch(1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("bottomWidget"));
    bottom->setFixedHeight(72);
    bottom->setStyleSheet(QStringLiteral("#bottomWidget{border-top:1px solid #CCCCCC;}"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(20, 0, 0, 0);
    m_my = new QToolButton(bottom);
    m_my->setObjectName(QStringLiteral("myButton"));
    m_my->setIcon(QIcon(QStringLiteral(":/resources/imgs/icon_custom.svg")));
    m_my->setIconSize(QSize(16, 18));
    m_my->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    lmTranslateText(m_my, "LmActivityMainUi", QT_TRANSLATE_NOOP("LmActivityMainUi", "My activities"));
    m_my->setCursor(Qt::OpenHandCursor);
    m_my->setStyleSheet(QStringLiteral("QToolButton{border:none;font-size:16px;color:#333333;}"));
    m_ok = lmTranslated(new QPushButton(bottom), "LmActivityMainUi", QT_TRANSLATE_NOOP("LmActivityMainUi", "Apply"));
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setFixedSize(114, 38);
    m_ok->setCursor(Qt::OpenHandCursor);
    m_ok->setStyleSheet(QStringLiteral(
        "QPushButton{border:1px solid #DE6F6F;border-radius:19px;color:#DE6F6F;font-size:16px;background:#FFFFFF;}"
        "QPushButton:hover,QPushButton:pressed{background:#DE6F6F;color:#FFFFFF;}"
        "QPushButton:disabled{border-color:#E4E4E4;color:#BBBBBB;background:#FFFFFF;}"));
    // No button is checked at the start, so there is nothing to apply yet.
    m_ok->setEnabled(false);
    bottomLayout->addWidget(m_my);
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(m_ok);
    bottomLayout->addSpacing(30);
    layout->addWidget(bottom);
    connect(m_ok, &QPushButton::clicked, this, &LmActivityMainUi::on_okButton_clicked);
    connect(m_my, &QToolButton::clicked, this, &LmActivityMainUi::on_myButton_clicked);

    m_group = new QButtonGroup(this);
    // One group for all activity groups: checking a button in one unchecks a button in another.
    m_group->setExclusive(true);
    QDomDocument doc;
    const QString path = LmActivitiesHelper::instance()->findFile(QStringLiteral("infos.xml"));
    QFile file(path);
    // If the file is not found or cannot be opened, the document stays empty, the loop below has
    // nothing to visit and the widget appears without groups.
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        doc.setContent(file.readAll());
        file.close();
    }
    for (QDomNode n = doc.documentElement().firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement e = n.toElement();
        // toElement gives a null element for comments and text between the items, so these are
        // passed over along with other tags.
        if (!e.isNull() && e.tagName() == QLatin1String("Item"))
            addGroup(e);
    }
    // Changing the choice toggles two buttons, one off and one on. The handler therefore asks the
    // group for its checked button and does not rely on the state carried by the signal.
    connect(m_group, &QButtonGroup::idToggled, this, [this] { m_ok->setEnabled(m_group->checkedButton() != nullptr); });
}

QList<LmActivityGroupItem*> LmActivityMainUi::groups() const { return m_groups; }
QButtonGroup* LmActivityMainUi::buttonGroup() const { return m_group; }

// Turns one Item element into a group. Missing child elements read as empty strings, so an
// incomplete entry still gives a group, perhaps with no title or no buttons.
void LmActivityMainUi::addGroup(const QDomElement& item)
{
    const QString type = item.firstChildElement(QStringLiteral("Type")).text();
    const QString name = item.firstChildElement(QStringLiteral("Name")).text();
    auto* group = new LmActivityGroupItem(this);
    m_groups << group;
    m_groupsLayout->addWidget(group);
    group->setTitle(name);
    group->setButtonGroup(m_group);
    // Must precede the loop, because the items below are added without a type and take it from the
    // group.
    group->setType(type);
    const QDomElement thumbs = item.firstChildElement(QStringLiteral("Thumbs"));
    for (QDomNode n = thumbs.firstChild(); !n.isNull(); n = n.nextSibling()) {
        const QDomElement thumb = n.toElement();
        if (thumb.isNull() || thumb.tagName() != QLatin1String("Thumb"))
            continue;
        const QString thumbnail = thumb.firstChildElement(QStringLiteral("Thumbnail")).text();
        const QString caption = thumb.firstChildElement(QStringLiteral("Name")).text();
        const QString id = thumb.firstChildElement(QStringLiteral("Id")).text();
        // The file holds only a thumbnail name; the helper looks up the picture from the type, id
        // and name together.
        const QString picture = LmActivitiesHelper::instance()->findItemFile(type, id, thumbnail);
        // The two empty strings mean no tool tip and "use the group's type".
        group->addItem(id, caption, picture, QString(), QString());
    }
}

void LmActivityMainUi::on_okButton_clicked()
{
    // checkedButton returns null when nothing is chosen, and the cast passes that on, so the
    // handler ends without a signal.
    auto* button = qobject_cast<QPushButton*>(m_group->checkedButton());
    if (!button)
        return;
    emit sigSelected(button->property("type").toString(), button->property("id").toString());
}

// Only passes the request on; the current choice in the button group stays as it is.
void LmActivityMainUi::on_myButton_clicked()
{
    emit sigShowMy();
}
