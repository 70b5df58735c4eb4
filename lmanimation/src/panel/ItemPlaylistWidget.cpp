/*
 * Shows a playlist of effects as named groups of rows and turns clicks into requests.
 * ItemController's sgnlPlaylistChanged brings the whole list; onPlaylistChanged hands each group's
 * records to a SubPlaylistWidget, which fills one PlayItemWidget per record and adds it to the
 * shared row list, id map and display order. The click handlers don't touch the rows: they pass
 * effect ids to PanelCalls, and the view follows when the controller signals a new list or
 * selection. Group and row widgets are reused from one list to the next and surplus ones are
 * hidden, so each fill has to reset everything a row shows.
 */
#include "ItemPlaylistWidget.h"
#include "ItemController.h"
#include "PanelCalls.h"
#include "PanelControls.h"
#include "PanelStyle.h"
#include "SceneController.h"

#include "LmPluginKit.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Ids of the "更多" menu besides the triggers.
constexpr int kMenuSourceEntry = -1;
// Both ids share one number space with the ETR_ trigger values in the same menu, so neither may
// equal a trigger value; onTriggerClicked tells the entries apart by number alone.
constexpr int kMenuDelete = 100;
// The trigger-source menu's entry for the page key.
const char* const kPageKeyEntry = "-1";

// The record hashes are keyed by QString while the key constants are plain C strings, so each
// lookup goes through this conversion.
QString key(const char* k)
{
    return QLatin1String(k);
}

// The list's own translation context.
const char* const kList = "ItemPlaylistWidget";

// The context is fixed here, so the literals passed in are marked with QT_TRANSLATE_NOOP under the
// same context; under another one the lookup would fall back to the source text.
QString rowText(const char* source)
{
    return QCoreApplication::translate("PlayItemWidget", source);
}

// updateButtons finds the page key's group by comparing this text with the group's name, so the
// name in the playlist has to come from the same translation.
QString pageKeyGroupName()
{
    return QCoreApplication::translate("QObject", "SOURCE_NAME_PAGE");
}

QString pictureButtonStyle(const QString& normal, const QString& disabled, const QString& pressed)
{
    QString style = QStringLiteral("QPushButton{border:none;background:transparent;border-image:url(:/images/%1);}")
                        .arg(normal);
    // An empty file name adds no rule, so the button keeps its normal picture in that state.
    if (!disabled.isEmpty())
        style += QStringLiteral("QPushButton:disabled{border-image:url(:/images/%1);}").arg(disabled);
    if (!pressed.isEmpty())
        style += QStringLiteral("QPushButton:pressed{border-image:url(:/images/%1);}").arg(pressed);
    return style;
}

QPushButton* pictureButton(const QSize& size, const char* context, const char* tip, const QString& normal,
                           const QString& disabled, const QString& pressed, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(size);
    lmTranslateText(button, context, tip, &QWidget::setToolTip);
    // Without focus the button leaves the keyboard focus where it was when it is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(pictureButtonStyle(normal, disabled, pressed));
    return button;
}

// The menus of a row and of the change button pop up at the pointer.
Menu* newMenu(QWidget* parent, const QString& title)
{
    auto* menu = new Menu(parent);
    if (!title.isEmpty())
        menu->setTitle(title);
    return menu;
}

} // namespace

// ---------------------------------------------------------------- PlayItemWidget

PlayItemWidget::PlayItemWidget(SubPlaylistWidget* parent) : QWidget(parent)
{
    // The fixed 40 pixels include the separator: with the one-pixel line shown the row button gets
    // 39, and with it hidden the button expands to the full 40.
    setFixedHeight(40);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_separator = new QWidget(this);
    auto* separatorLayout = new QHBoxLayout(m_separator);
    separatorLayout->setContentsMargins(20, 0, 20, 0);
    auto* line = new QWidget(m_separator);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#D7D7D7;"));
    separatorLayout->addWidget(line);
    layout->addWidget(m_separator);

    m_item = new QPushButton(this);
    m_item->setObjectName(QStringLiteral("m_pbItem"));
    m_item->setFlat(true);
    m_item->setFocusPolicy(Qt::NoFocus);
    m_item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_item);
    // The labels and the small buttons are laid out inside the row's own push button, so the whole
    // row is one click target with further buttons on top of it.
    auto* inner = new QHBoxLayout(m_item);
    inner->setContentsMargins(20, 0, 20, 0);
    inner->setSpacing(10);
    m_number = new QLabel(m_item);
    m_number->setFixedWidth(30);
    m_itemName = new QLabel(m_item);
    m_itemName->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;background:transparent;"));
    m_effectName = new QLabel(m_item);
    m_effectName->setStyleSheet(QStringLiteral("font-size:16px;color:#EA7E22;background:transparent;"));
    // Mouse events pass through the labels, so a press on the number or on a name lands on the row
    // button beneath.
    for (QLabel* label : {m_number, m_itemName, m_effectName})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    inner->addWidget(m_number);
    inner->addWidget(m_itemName);
    inner->addWidget(m_effectName);
    inner->addStretch();

    m_controls = new QWidget(m_item);
    m_controls->setObjectName(QStringLiteral("m_wdCtrl"));
    auto* controls = new QHBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(10);
    m_preview = pictureButton(QSize(14, 14), "PlayItemWidget", QT_TRANSLATE_NOOP("PlayItemWidget", "Preview"), QStringLiteral("preview.svg"), QString(),
                              QStringLiteral("preview_selected.svg"), m_controls);
    m_source = pictureButton(QSize(16, 16), "PlayItemWidget", QT_TRANSLATE_NOOP("PlayItemWidget", "TriggerSource"), QStringLiteral("chufayuan.svg"), QString(),
                             QStringLiteral("chufayuan_selected.svg"), m_controls);
    m_more = pictureButton(QSize(14, 14), "PlayItemWidget", QT_TRANSLATE_NOOP("PlayItemWidget", "More"), QStringLiteral("shiji.svg"), QString(),
                           QStringLiteral("shiji_selected.svg"), m_controls);
    controls->addWidget(m_preview);
    controls->addWidget(m_source);
    controls->addWidget(m_more);
    m_controls->hide();
    inner->addWidget(m_controls);
    // Also gives the row button its first style sheet, so it has to run after m_item and
    // m_controls exist.
    setSelected(false);

    // This handler and the preview one read m_id at the moment of the click, not when connected,
    // because setEffectData can give the same row another effect later.
    connect(m_item, &QPushButton::clicked, this, [this] { PanelCalls::current()->selectEffect(m_id); });
    connect(m_preview, &QPushButton::clicked, this,
            [this] { PanelCalls::current()->previewEffects({m_id}, false); });
    connect(m_source, &QPushButton::clicked, this, &PlayItemWidget::onTriggerSourceClicked);
    connect(m_more, &QPushButton::clicked, this, &PlayItemWidget::onTriggerClicked);
}

// Changes only the look of this row; the list of selected ids is kept by ItemPlaylistWidget.
// m_selected also tells the enter and leave handlers to keep their hands off the controls.
void PlayItemWidget::setSelected(bool selected)
{
    m_selected = selected;
    m_controls->setVisible(selected);
    // The object name in the selector keeps the rule away from the three small push buttons nested
    // in this one. The transparent border reserves the pixel that the hover border colours, so the
    // contents don't shift under the pointer.
    m_item->setStyleSheet(
        QStringLiteral("QPushButton#m_pbItem{background:%1;border:1px solid transparent;border-radius:3px;}"
                       "QPushButton#m_pbItem:hover{border:1px solid #DE6F6F;}")
            .arg(selected ? QStringLiteral("#FFE3E3") : QStringLiteral("transparent")));
}

// Fills the row from one record and keeps the record for the menus. SubPlaylistWidget::setEffects
// adds sync_enable and after_enable before the call; a record without them would give disabled
// entries in the trigger menu.
void PlayItemWidget::setEffectData(const QVariantHash& record)
{
    m_record = record;
    m_id = record.value(key(RowKey::Id)).toString();
    const int type = record.value(key(EffectKey::Type)).toInt();
    // A type missing from the table gives an empty name rather than an error.
    QString effectName = ItemController::typeNames.value(type);
    // Names two sections share get the section.
    if (type == ET_ShuttersIn || type == ET_RotateIn)
        effectName += rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "(In)"));
    else if (type == ET_ShuttersOut || type == ET_RotateOut)
        effectName += rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "(Out)"));

    // Read as text, so a stored integer -1 and a stored string "-1" both match below and show the
    // trigger picture in place of a number.
    const QString number = record.value(key(RowKey::Number)).toString();
    if (number == QLatin1String("-1")) {
        // Each branch sets both text and style, since a reused row may still carry the number or
        // the picture of its previous effect.
        m_number->setText(QString());
        m_number->setStyleSheet(QStringLiteral("QLabel{image:url(:/images/chufayuan_icon.svg);image-position:left;"
                                               "padding-top:10px;padding-bottom:10px;background:transparent;}"));
    } else {
        m_number->setText(number);
        m_number->setStyleSheet(QStringLiteral("QLabel{font-size:16px;color:#DE6F6F;background:transparent;}"));
    }
    m_itemName->setText(record.value(key(RowKey::ItemName)).toString());
    m_effectName->setText(effectName);
    // Rows that start on a page trigger get a line above them; rows that run with or after the
    // previous effect join it without one. setEffects hides the line of a group's first row
    // afterwards.
    m_separator->setVisible(record.value(key(EffectKey::Trigger)).toInt() == ETR_Page);
}

// Both menu handlers store their menu in the same member, so this gives the one opened last,
// whichever button opened it.
Menu* PlayItemWidget::openMenu() const
{
    return qobject_cast<Menu*>(m_menu.data());
}

// Offers the page key and the items from triggerSources. An effect without a source counts as
// triggered by the page key, so that entry is ticked when the stored source is empty.
void PlayItemWidget::onTriggerSourceClicked()
{
    Menu* menu = newMenu(this, rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "选择触发源")));
    const QString source = m_record.value(key(EffectKey::TriggerSource)).toString();
    menu->addItem(pageKeyGroupName(), QString::fromLatin1(kPageKeyEntry), source.isEmpty(), true);
    for (const auto& pair : PanelCalls::current()->triggerSources())
        menu->addItem(pair.second, pair.first, pair.first == source, true);
    // The lambda gets its own copy of the id, because a playlist change while the menu is open can
    // hand this row to another effect.
    const QString id = m_id;
    connect(menu, &Menu::idHoveredS, this, [](const QString& entry) { PanelCalls::current()->highlightItem(entry); });
    // Hiding the menu clears the highlight set while hovering, whether an entry was chosen or the
    // menu was just dismissed.
    connect(menu, &Menu::visibleChange, this, [](bool visible) {
        if (!visible)
            PanelCalls::current()->highlightItem(QString());
    });
    // The page key's entry is turned back into an empty source here: picking "-1" stores an empty
    // string, picking any other entry stores that entry's id.
    connect(menu, &Menu::idClickedS, this, [id](const QString& entry) {
        PanelCalls::current()->setEffectTriggerSource(id, entry == QLatin1String(kPageKeyEntry) ? QString() : entry);
    });
    m_menu = menu;
    menu->popup(QCursor::pos(), 0, 0);
}

// The first entry depends on the source. With one, it names the group and is the only one ticked,
// whatever the stored trigger; without one, it is the page trigger and the tick follows the stored
// value.
void PlayItemWidget::onTriggerClicked()
{
    Menu* menu = newMenu(this, rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "更多")));
    const QString source = m_record.value(key(EffectKey::TriggerSource)).toString();
    const int trigger = m_record.value(key(EffectKey::Trigger)).toInt();
    const bool hasSource = !source.isEmpty();
    if (hasSource)
        menu->addItem(rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "点击%1触发")).arg(m_groupName), kMenuSourceEntry, true, true);
    else
        menu->addItem(ItemController::triggerNames.value(ETR_Page), int(ETR_Page), trigger == ETR_Page, true);
    // The two enable flags come from the row's position in its group, worked out in setEffects,
    // and not from the effect itself.
    menu->addItem(ItemController::triggerNames.value(ETR_Sync), int(ETR_Sync), !hasSource && trigger == ETR_Sync,
                  m_record.value(QStringLiteral("sync_enable")).toBool());
    menu->addItem(ItemController::triggerNames.value(ETR_After), int(ETR_After), !hasSource && trigger == ETR_After,
                  m_record.value(QStringLiteral("after_enable")).toBool());
    menu->addItem(rowText(QT_TRANSLATE_NOOP("PlayItemWidget", "删除")), kMenuDelete, false, true);
    const QString id = m_id;
    // The choice decides the call: 100 removes the effect, -1 is the already active source entry
    // and does nothing, and any other number is passed on as the new trigger.
    connect(menu, &Menu::idClicked, this, [id](int choice) {
        if (choice == kMenuDelete)
            PanelCalls::current()->removeEffect(id);
        else if (choice != kMenuSourceEntry)
            PanelCalls::current()->setEffectTrigger(id, choice);
    });
    m_menu = menu;
    menu->popup(QCursor::pos(), 0, 0);
}

// Hovering reveals the buttons of an unselected row; a selected row shows them all the time, so
// neither this handler nor leaveEvent touches it.
void PlayItemWidget::enterEvent(QEvent* event)
{
    if (!m_selected)
        m_controls->show();
    QWidget::enterEvent(event);
}

void PlayItemWidget::leaveEvent(QEvent* event)
{
    if (!m_selected)
        m_controls->hide();
    QWidget::leaveEvent(event);
}

// ------------------------------------------------------------- SubPlaylistWidget

SubPlaylistWidget::SubPlaylistWidget(ItemPlaylistWidget* parent) : QWidget(parent)
{
    // As tall as its header and rows: the room under the last group goes to
    // the list's closing stretch, never around a group's header.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 20, 0, 10);
    header->setSpacing(10);
    const QString style = QStringLiteral("font-size:14px;color:#333333;");
    auto* left = new QLabel(this);
    lmTranslateText(left, kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "点击"));
    left->setObjectName(QStringLiteral("lbTL"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("m_lbName"));
    auto* right = new QLabel(this);
    lmTranslateText(right, kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "触发"));
    right->setObjectName(QStringLiteral("lbTR"));
    for (QLabel* label : {left, m_nameLabel, right}) {
        label->setStyleSheet(style);
        header->addWidget(label);
    }
    header->addStretch();
    layout->addLayout(header);
    // The rows have a layout of their own below the header, so appending a row never has to
    // account for the header.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    layout->addLayout(m_rowsLayout);
}

// Call this before setEffects, which copies m_name into each row for the text of its trigger menu.
void SubPlaylistWidget::setName(const QString& name)
{
    m_name = name;
    m_nameLabel->setText(name);
}

// Shows the records in order and appends to rows, rowMap and displayedIds without clearing them:
// the caller empties all three once and then passes them through every group, so they end up
// covering the whole list.
void SubPlaylistWidget::setEffects(const QList<QVariantHash>& records, QList<PlayItemWidget*>& rows,
                                   QHash<QString, PlayItemWidget*>& rowMap, QStringList& displayedIds,
                                   const QStringList& selectedIds)
{
    // The pool only grows. Going from five records to three leaves two rows hidden; they keep
    // their old record but are not in the id map, so a selection can't reach them.
    while (m_rows.size() < records.size()) {
        auto* row = new PlayItemWidget(this);
        m_rowsLayout->addWidget(row);
        m_rows << row;
    }
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setVisible(i < records.size());

    // -1 means that no effect came before in this group. Each group starts afresh, so its first
    // row can neither run with nor after an effect of the group above.
    qint64 previous = -1;
    for (int i = 0; i < records.size(); ++i) {
        QVariantHash record = records.at(i);
        const qint64 index = record.value(key(RowKey::ItemIndex), 0).toLongLong();
        // With the previous effect only when there is one of another item.
        record.insert(QStringLiteral("sync_enable"), previous != -1 && previous != index);
        // For item indexes 3, 3, 5 the sync flags are false, false, true and the after flags
        // false, true, true: the second effect belongs to the same item as the first and may
        // follow it but not run with it.
        record.insert(QStringLiteral("after_enable"), previous != -1);
        previous = index;
        PlayItemWidget* row = m_rows.at(i);
        row->setEffectData(record);
        row->setGroupName(m_name);
        const QString id = row->effectId();
        displayedIds << id;
        // The selection has to be applied again on each fill, because a reused row still looks the
        // way its former effect left it.
        row->setSelected(selectedIds.contains(id));
        rows << row;
        rowMap.insert(id, row);
    }
    // Has to follow the loop, as setEffectData shows the line again for a page trigger. The header
    // already sets the first row apart.
    if (!records.isEmpty())
        m_rows.first()->separator()->hide();
}

// ------------------------------------------------------------ ItemPlaylistWidget

ItemPlaylistWidget::ItemPlaylistWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form"));
    resize(381, 626);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 10, 0, 0);
    layout->setSpacing(0);
    grid->addWidget(body, 0, 0);

    auto* top = new QWidget(body);
    top->setObjectName(QStringLiteral("wdTop"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(20, 0, 20, 0);
    topLayout->setSpacing(10);
    m_up = pictureButton(QSize(28, 28), kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "顺序上移"), QStringLiteral("up.svg"),
                         QStringLiteral("up_disable.svg"), QStringLiteral("up_pressed.svg"), top);
    m_up->setObjectName(QStringLiteral("pbUp"));
    m_down = pictureButton(QSize(28, 28), kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "顺序下移"), QStringLiteral("down.svg"),
                           QStringLiteral("down_disable.svg"), QStringLiteral("down_pressed.svg"), top);
    m_down->setObjectName(QStringLiteral("pbDownload"));
    m_change = new QPushButton(top);
    lmTranslateText(m_change, kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "修改动画"));
    m_change->setObjectName(QStringLiteral("pbChange"));
    m_change->setFixedHeight(28);
    m_change->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_change->setFocusPolicy(Qt::NoFocus);
    m_change->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid #E1E1E1;border-radius:4px;"
                                           "font-size:14px;color:#333333;text-align:left;padding-left:8px;}"
                                           "QPushButton:disabled{color:#BBBBBB;}"));
    // A layout inside the button puts the arrow at its right edge, while the style sheet aligns
    // the button's own text to the left.
    auto* changeLayout = new QHBoxLayout(m_change);
    changeLayout->setContentsMargins(0, 0, 8, 0);
    changeLayout->addStretch();
    auto* arrow = new QLabel(m_change);
    arrow->setFixedSize(10, 6);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setStyleSheet(QStringLiteral("QLabel{image:url(:/images/xiala.svg);}"
                                        "QLabel:disabled{image:url(:/images/xiala_disable.svg);}"));
    changeLayout->addWidget(arrow);
    m_preview = new QPushButton(QIcon(QStringLiteral(":/images/play.svg")), QString(), top);
    lmTranslateText(m_preview, kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "预览"));
    m_preview->setObjectName(QStringLiteral("pbPreview"));
    m_preview->setFixedSize(75, 28);
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setStyleSheet(QStringLiteral("QPushButton{background:#DE6F6F;border:none;border-radius:4px;"
                                            "font-size:14px;color:white;}"
                                            "QPushButton:disabled{background:#E4E6EB;color:#999999;}"));
    topLayout->addWidget(m_up);
    topLayout->addWidget(m_down);
    topLayout->addWidget(m_change, 1);
    topLayout->addWidget(m_preview);
    layout->addWidget(top);

    m_stack = new QStackedWidget(body);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_listPage = new QWidget(m_stack);
    m_listPage->setObjectName(QStringLiteral("wdList"));
    auto* listLayout = new QVBoxLayout(m_listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_listPage);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Both built-in bars are off; the vertical one still keeps range and value and drives the
    // separate bar created below.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto* groups = new QWidget(m_scroll);
    groups->setObjectName(QStringLiteral("wdGroups"));
    groups->setStyleSheet(QStringLiteral("#wdGroups{background:transparent;}"));
    m_groupsLayout = new QVBoxLayout(groups);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(0);
    // This stretch stays the last item and takes up the spare height, so the groups stay packed at
    // the top.
    m_groupsLayout->addStretch();
    m_scroll->setWidget(groups);
    listLayout->addWidget(m_scroll);
    m_stack->addWidget(m_listPage);

    m_tipPage = new QWidget(m_stack);
    m_tipPage->setObjectName(QStringLiteral("wdTip"));
    auto* tipLayout = new QVBoxLayout(m_tipPage);
    tipLayout->addStretch();
    auto* picture = new QLabel(m_tipPage);
    picture->setFixedSize(136, 88);
    picture->setStyleSheet(QStringLiteral("image:url(:/images/none_tip.svg);"));
    tipLayout->addWidget(picture, 0, Qt::AlignHCenter);
    auto* tip = new QLabel(m_tipPage);
    lmTranslateText(tip, kList, QT_TRANSLATE_NOOP("ItemPlaylistWidget", "无动画效果"));
    tip->setObjectName(QStringLiteral("lbTip"));
    tip->setAlignment(Qt::AlignCenter);
    tip->setStyleSheet(QStringLiteral("font-size:16px;color:#666666;"));
    tipLayout->addWidget(tip);
    tipLayout->addStretch(2);
    m_stack->addWidget(m_tipPage);
    // The tip is shown until the first playlist with a group arrives.
    m_stack->setCurrentWidget(m_tipPage);
    layout->addWidget(m_stack, 1);

    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->setStyleSheet(PanelStyle::overlayScrollBar());
    m_scrollBar->hide();
    // Shares the grid cell with the body and is created after it, so the bar lies over the right
    // edge of the list instead of taking width from it.
    grid->addWidget(m_scrollBar, 0, 0, Qt::AlignRight);
    QScrollBar* own = m_scroll->verticalScrollBar();
    // Copies range and page step to the overlay bar, so its handle has the right size, and hides
    // it when the maximum is 0 because everything fits.
    connect(own, &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        m_scrollBar->setRange(minimum, maximum);
        m_scrollBar->setPageStep(m_scroll->verticalScrollBar()->pageStep());
        m_scrollBar->setVisible(maximum != 0);
    });
    // The two bars drive each other. This doesn't loop, since setValue emits valueChanged only
    // when the value really changes.
    connect(own, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, own, &QScrollBar::setValue);

    for (QPushButton* button : {m_up, m_down, m_change, m_preview})
        button->setEnabled(false);
    ItemController* controller = ItemController::instance();
    connect(controller, &ItemController::sgnlPlaylistChanged, this, &ItemPlaylistWidget::onPlaylistChanged);
    connect(controller, &ItemController::sgnlEffectSelected, this, &ItemPlaylistWidget::onEffectSelected);
    // Connects the on_<object name>_clicked slots, so it must come after the buttons have their
    // object names. Renaming pbUp, pbDownload, pbChange or pbPreview without its slot would break
    // the connection.
    QMetaObject::connectSlotsByName(this);
}

// Rebuilds the view from a complete list. m_selectedIds is left as it is, so effects that are
// still listed are drawn selected again.
void ItemPlaylistWidget::onPlaylistChanged(Playlist playlist)
{
    m_stack->setCurrentWidget(playlist.isEmpty() ? m_tipPage : m_listPage);
    m_playlist = playlist;
    while (m_groups.size() < playlist.size()) {
        auto* group = new SubPlaylistWidget(this);
        // The index is that of the closing stretch: with two groups the layout has three items, so
        // the third group goes in at 2 and the stretch moves to 3.
        m_groupsLayout->insertWidget(m_groupsLayout->count() - 1, group);
        m_groups << group;
    }
    for (int i = 0; i < m_groups.size(); ++i)
        m_groups.at(i)->setVisible(i < playlist.size());
    // Cleared before the groups are filled, since each setEffects call only appends; old entries
    // would point to rows that now show other effects.
    m_rows.clear();
    m_rowMap.clear();
    m_displayedIds.clear();
    for (int k = 0; k < playlist.size(); ++k) {
        SubPlaylistWidget* group = m_groups.at(k);
        group->setName(playlist.at(k).first);
        group->setEffects(playlist.at(k).second, m_rows, m_rowMap, m_displayedIds, m_selectedIds);
    }
    updateButtons();
}

// Deselects the old rows before selecting the new ones, so an id in both lists ends up selected.
// Ids without a row in the current list are skipped.
void ItemPlaylistWidget::onEffectSelected(QList<QString> lsSelectID)
{
    for (const QString& id : qAsConst(m_selectedIds)) {
        if (PlayItemWidget* row = m_rowMap.value(id))
            row->setSelected(false);
    }
    for (const QString& id : qAsConst(lsSelectID)) {
        if (PlayItemWidget* row = m_rowMap.value(id))
            row->setSelected(true);
    }
    m_selectedIds = lsSelectID;
    updateButtons();
}

// Works out the four buttons from the playlist, the display order and the selection, so it runs
// after either of the signals changes one of them.
void ItemPlaylistWidget::updateButtons()
{
    bool previewable = false;
    bool notLast = true;
    for (const PlaylistEntry& group : qAsConst(m_playlist)) {
        if (group.first != pageKeyGroupName() || group.second.isEmpty())
            continue;
        previewable = true;
        // Only the last effect of the page key's group turns this off. If that group holds a and
        // b, selecting b disables Down and selecting a leaves it enabled.
        notLast = m_selectedIds.isEmpty()
                  || m_selectedIds.first() != group.second.last().value(key(RowKey::Id)).toString();
        break;
    }
    const bool one = m_selectedIds.size() == 1;
    // The order of the tests matters: first() may not be called on an empty list, so the two size
    // checks come before it. The topmost displayed effect can't move further up.
    m_up->setEnabled(!m_displayedIds.isEmpty() && one && m_selectedIds.first() != m_displayedIds.first());
    m_down->setEnabled(!m_displayedIds.isEmpty() && one && notLast);
    m_change->setEnabled(one);
    m_preview->setEnabled(previewable);
}

// Passes the complete display order along with the id, and false for up; the Down handler passes
// true. The rows move when the changed playlist comes back.
void ItemPlaylistWidget::on_pbUp_clicked()
{
    if (!m_selectedIds.isEmpty())
        PanelCalls::current()->moveEffect(m_selectedIds.first(), m_displayedIds, false);
}

void ItemPlaylistWidget::on_pbDownload_clicked()
{
    if (!m_selectedIds.isEmpty())
        PanelCalls::current()->moveEffect(m_selectedIds.first(), m_displayedIds, true);
}

// Previews the effects of the last group in their row order. The early return is needed because
// last() may not be called on an empty list.
void ItemPlaylistWidget::on_pbPreview_clicked()
{
    if (m_playlist.isEmpty())
        return;
    QStringList ids;
    for (const QVariantHash& record : m_playlist.last().second)
        ids << record.value(key(RowKey::Id)).toString();
    PanelCalls::current()->previewEffects(ids, true);
}

Menu* ItemPlaylistWidget::openMenu() const
{
    return qobject_cast<Menu*>(m_menu.data());
}

// Lists the types that PanelCalls gives for the effect's own action, with the current one ticked.
// Nothing opens when the selected id has no row in the current list.
void ItemPlaylistWidget::on_pbChange_clicked()
{
    PlayItemWidget* row = m_selectedIds.isEmpty() ? nullptr : m_rowMap.value(m_selectedIds.first());
    if (!row)
        return;
    const QVariantHash record = row->effectData();
    const int action = record.value(key(EffectKey::Action)).toInt();
    const int current = record.value(key(EffectKey::Type)).toInt();
    auto* menu = new Menu(this);
    menu->setFixedWidth(m_change->width() + 20);
    for (int type : PanelCalls::current()->effectTypes(action))
        menu->addItem(ItemController::typeNames.value(type), type, type == current, true);
    const QString id = m_selectedIds.first();
    connect(menu, &Menu::idClicked, this, [id](int type) { PanelCalls::current()->setEffectType(id, type); });
    m_menu = menu;
    // The button is 28 high, so the bottom of its rect is at 27 and the popup point lies at -3,
    // three pixels above its top edge. The button's width and height are passed along with it.
    menu->popup(m_change->mapToGlobal(m_change->rect().bottomLeft()) - QPoint(0, 30), m_change->width(),
                m_change->height());
}

// Reached by presses that no child has taken, such as on empty room beside the groups: an empty id
// clears the effect selection. The base handler then ignores the event, so it goes on to the
// parent.
void ItemPlaylistWidget::mousePressEvent(QMouseEvent* event)
{
    PanelCalls::current()->selectEffect(QString());
    SceneController::instance()->refreshScenePage();
    QWidget::mousePressEvent(event);
}
