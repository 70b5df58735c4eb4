/*
 * Builds a panel of picture buttons from a JSON configuration when it is first shown, and turns a
 * click into showSubjectPic. The first showEvent reads the file and picks one of two build paths
 * by the model, so model and layout type must be set before it. A button's object name is its
 * normal icon path, and the same string is the key under which its attributes are stored for the
 * click handler and the event filter. Widgets are remembered beside their configuration, so a
 * language change renames them in place without a rebuild.
 */
#include "LmBaseSubLib.h"

#include "ButtonBox.h"
#include "ConfigManager.h"
#include "FlowLayout.h"
#include "LmQtToolBox.h"

#include "LmBoardProcesses.h"
#include "LmMainController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int kDefaultPicSize = 300;
const char* const kDefaultFlags = "0x14A4";

// Sizes that fall back to their default when missing, not a whole number,
// or 0.
struct SectionLayout
{
    int spacingH;
    int spacingV;
    QMargins margins;
};

// A missing key, a fraction or a quoted number such as "22" gives 0, which is why 0 means "not
// given" to the callers.
int intKey(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toInt();
}

QString textKey(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The board's language now: the one its catalogues are of, else the one
// kept in the settings.
QString boardLanguage()
{
    const QString language = LmMainController::getInstance()->language();
    return language.isEmpty() ? LmBoardProcesses::language() : language;
}

// A text shown on the panel: "<key>_EN" in English where the configuration
// gives one, else the Chinese of key ("name_CN" for a button's name,
// "name_level" for a section's title).
QString shownText(const QJsonObject& o, const char* key)
{
    static const QString chineseSuffix = QStringLiteral("_CN");
    if (boardLanguage() == QLatin1String("EN")) {
        // "name_CN" loses its suffix and becomes "name_EN"; "name_level" has none to lose and
        // becomes "name_level_EN".
        QString english = QLatin1String(key);
        if (english.endsWith(chineseSuffix))
            english.chop(chineseSuffix.size());
        const QString text = o.value(english + QStringLiteral("_EN")).toString();
        if (!text.isEmpty())
            return text;
    }
    return textKey(o, key);
}

int orDefault(int value, int fallback)
{
    return value != 0 ? value : fallback;
}

// The plain section's layout (each 0 takes the house default) or a level
// section's (0 stays 0).
SectionLayout sectionLayout(const QJsonObject& s, bool plain)
{
    // A plain section cannot ask for 0: a margin_top of 0 gives 10. In a level section 0 reaches
    // FlowLayout as a given gap of 0, so the style's spacing is not used there.
    return {orDefault(intKey(s, "spacing_h"), plain ? 22 : 0),
            orDefault(intKey(s, "spacing_v"), plain ? 20 : 0),
            QMargins(orDefault(intKey(s, "margin_left"), plain ? 19 : 0),
                     orDefault(intKey(s, "margin_top"), plain ? 10 : 0),
                     orDefault(intKey(s, "margin_right"), plain ? 20 : 0),
                     orDefault(intKey(s, "margin_bottom"), plain ? 12 : 0))};
}

FlowLayout* sectionFlow(const SectionLayout& l, QWidget* parent = nullptr)
{
    // The -1 margin has no lasting effect, as the four margins are set right after.
    auto* flow = parent ? new FlowLayout(parent, -1, l.spacingH, l.spacingV)
                        : new FlowLayout(-1, l.spacingH, l.spacingV);
    flow->setContentsMargins(l.margins);
    return flow;
}

// Hexadecimal flags with an optional "0x"; 0 when missing or unreadable.
int parseFlags(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = text.mid(2);
    bool ok = false;
    // "0x14A4" is read as "14A4", which is 5284. A text that is not hexadecimal or does not fit an
    // int gives 0, and the caller then tries its next source.
    const int value = text.toInt(&ok, 16);
    return ok ? value : 0;
}

} // namespace

class LmBaseSubLibPrivate
{
public:
    QString configPath;
    int model = 0;
    LayoutType layoutType = FlowLayoutType;
    QJsonArray allSections;
    QJsonArray plainSections;
    QJsonArray levelSections;
    // Keyed by the normal icon's path, which is also the button's object name.
    QHash<QString, ButtonAttribute> attributes;
    // The configuration behind each entry of attributes, under the same key, so that retranslate
    // can look the name up again.
    QHash<QString, QJsonObject> attributeButtons;
    // Set when a build begins and not cleared again, so the panel is filled once.
    bool built = false;
    // What a language switch renames: the named buttons, the tool box's
    // sections and the categories, with their configuration.
    QList<QPair<QPointer<QToolButton>, QJsonObject>> namedButtons;
    QPointer<LmQtToolBox> toolBox;
    QList<QPair<QPointer<CategoryWidget>, QJsonObject>> categories;
    QByteArray titleContext;
    // The untranslated source text, translated anew at each language change.
    QByteArray title;
    // The grid of the first section: its buttons and its spacing as configured.
    QPointer<QGridLayout> grid;
    QList<QPointer<QToolButton>> gridButtons;
    int gridSpacing = 0;

    // Call it only when plainSections is not empty. Plain sections after the first are not shown.
    QJsonObject firstPlainSection() const { return plainSections.first().toObject(); }

    // Grid buttons are 60 wide, 74 high (96 for a name of two lines); a name
    // wider than that (an English one) widens its button, and the columns
    // close up so the row keeps its width.
    void fitGrid()
    {
        // There is no grid in the classroom form or in a flow layout, nor before the build.
        if (!grid)
            return;
        constexpr int kColumns = 4;
        constexpr int kWidth = 60;
        int columnWidth[kColumns] = {kWidth, kWidth, kWidth, kWidth};
        // A button's place in the list gives its column, so a deleted button is skipped but still
        // counted.
        for (int i = 0; i < gridButtons.size(); ++i) {
            QToolButton* b = gridButtons.at(i);
            if (!b)
                continue;
            const bool twoLines = b->text().contains(QLatin1Char('\n'));
            // This replaces the size createToolButton took from the configuration. The width is
            // measured from the present text, so a column can become narrow again after a switch
            // to shorter names.
            b->setFixedSize(qMax(kWidth, b->sizeHint().width()), twoLines ? 96 : 74);
            columnWidth[i % kColumns] = qMax(columnWidth[i % kColumns], b->width());
        }
        // The excess is what the columns need beyond 4 * 60 = 240. With widths 90, 60, 60, 60 it
        // is 30.
        int excess = -kColumns * kWidth;
        for (int w : columnWidth)
            excess += w;
        // The excess is shared among the three gaps and rounded up. For 30 and a configured gap of
        // 22, (30 + 2) / 3 = 10 leaves 12, and the row stays 270 + 3 * 12 = 306 wide, as 240 + 3 *
        // 22 was. Below a gap of 4 the columns stop closing up and the row grows.
        grid->setHorizontalSpacing(qMax(4, gridSpacing - (excess + kColumns - 2) / (kColumns - 1)));
    }
};

LmBaseSubLib::LmBaseSubLib(const QString& configPath, QWidget* parent)
    : QWidget(parent)
    , d(new LmBaseSubLibPrivate)
{
    d->configPath = configPath;
}

LmBaseSubLib::~LmBaseSubLib() = default;

// If the file cannot be opened, the present style sheet stays. What follows a zero byte in the
// file is dropped.
void LmBaseSubLib::loadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lmSubPanelLog) << "Qss file open failed!";
        return;
    }
    QByteArray sheet = file.readAll();
    const int nul = sheet.indexOf('\0');
    if (nul >= 0)
        sheet.truncate(nul);
    setStyleSheet(QString::fromLatin1(sheet));
}

// Must run before initWidget or initPrepareWidget, which build from these lists. The result of the
// load is not passed on: after a failed one the lists are empty and the panel is built without
// buttons.
void LmBaseSubLib::readButtonCfg()
{
    ConfigManager* config = ConfigManager::getInstance();
    config->loadButtonCfg(d->configPath);
    d->allSections = config->allSections();
    d->plainSections = config->plainSections();
    d->levelSections = config->levelSections();
}

// Read once, at the first show; a later change does not rebuild the panel.
void LmBaseSubLib::setModel(int model)
{
    d->model = model;
}

void LmBaseSubLib::setLayoutType(const LayoutType& type)
{
    d->layoutType = type;
}

ButtonAttribute LmBaseSubLib::buttonAttribute(const QString& key) const
{
    return d->attributes.value(key);
}

QVBoxLayout* LmBaseSubLib::beginBuild()
{
    // A widget holds one layout only, so a second build must stop before it creates another. Both
    // build methods return on this null.
    if (d->built)
        return nullptr;
    d->built = true;
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    return box;
}

QGroupBox* LmBaseSubLib::createSectionGroupBox(const QJsonObject& section)
{
    auto* group = new QGroupBox(this);
    group->setFlat(true);
    // toolBoxChanged derives the tab icons from this name, so it must remain the section's icon
    // path.
    group->setObjectName(textKey(section, "icon_level"));
    FlowLayout* flow = sectionFlow(sectionLayout(section, false), group);
    createToolButtonFlowLayout(section, section.value(QLatin1String("button")).toArray(), flow);
    return group;
}

void LmBaseSubLib::initWidget()
{
    QVBoxLayout* box = beginBuild();
    if (!box)
        return;

    if (!d->plainSections.isEmpty()) {
        const QJsonObject plain = d->firstPlainSection();
        // The fixed size comes with the plain section; a panel of titled sections alone keeps a
        // free size.
        setFixedSize(516, 308);
        auto* line = new QWidget(this);
        line->setFixedSize(516, 1);
        line->setStyleSheet(QStringLiteral("QWidget{border: 0; background-color: #D7D7D7; margin: 0;}"));
        box->addWidget(line);

        FlowLayout* flow = sectionFlow(sectionLayout(plain, true));
        // The empty section means these buttons inherit nothing: a size or flag they lack goes
        // straight to the default.
        createToolButtonFlowLayout(QJsonObject(), plain.value(QLatin1String("button")).toArray(), flow);
        // With no titled sections the buttons have the whole panel and may scroll. Otherwise the
        // flow sits directly above the tool box.
        if (d->levelSections.isEmpty()) {
            auto* scroll = new QScrollArea(this);
            scroll->setWidgetResizable(true);
            scroll->setStyleSheet(QStringLiteral("QScrollArea{border: 0;}"));
            auto* content = new QWidget;
            // The content needs its layout before setWidget, as a scroll area does not show a
            // layout added later. The scroll area then owns the content.
            content->setLayout(flow);
            scroll->setWidget(content);
            box->addWidget(scroll);
        } else {
            box->addLayout(flow);
        }
    }

    if (!d->levelSections.isEmpty()) {
        auto* toolBox = new LmQtToolBox(this);
        d->toolBox = toolBox;
        toolBox->layout()->setSpacing(0);
        // Connected before the items are added, so that a change of the current item during the
        // filling also reaches toolBoxChanged.
        connect(toolBox, &LmQtToolBox::currentChanged, this, &LmBaseSubLib::toolBoxChanged);
        for (const QJsonValue& value : qAsConst(d->levelSections)) {
            const QJsonObject section = value.toObject();
            const QString icon = textKey(section, "icon_level");
            // Items go in by the order of levelSections, because retranslate pairs the two by
            // index.
            toolBox->addItem(createSectionGroupBox(section), icon.isEmpty() ? QIcon() : QIcon(icon),
                             shownText(section, "name_level"));
            toolBox->setStyleSheet(QStringLiteral("LmQtToolBox{ icon-size: 14px; }"));
        }
        auto* toolBoxLayout = new QVBoxLayout;
        toolBoxLayout->addWidget(toolBox);
        box->addLayout(toolBoxLayout);
    }

    box->setContentsMargins(1, 0, 1, 5);
}

// Differs from initWidget in that it fixes no panel size, can lay the plain buttons out as a grid,
// and puts the titled sections into a ButtonBox.
void LmBaseSubLib::initPrepareWidget()
{
    QVBoxLayout* box = beginBuild();
    if (!box)
        return;

    if (!d->plainSections.isEmpty()) {
        const QJsonObject plain = d->firstPlainSection();
        const SectionLayout l = sectionLayout(plain, true);
        const QJsonArray buttons = plain.value(QLatin1String("button")).toArray();
        if (d->layoutType == GridLayoutType) {
            auto* grid = new QGridLayout;
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setHorizontalSpacing(l.spacingH);
            grid->setVerticalSpacing(l.spacingV);
            int i = 0;
            for (const QJsonValue& value : buttons) {
                if (!value.isObject())
                    continue;
                const QJsonObject button = value.toObject();
                QToolButton* b = createToolButton(button);
                // Only real buttons advance i, so a skipped entry leaves no hole: the sixth button
                // has i = 5 and lands in row 1, column 1.
                grid->addWidget(b, i / 4, i % 4);
                // Appended in the same order as placed, which lets fitGrid work out the column
                // from the index.
                d->gridButtons.append(b);
                setAttributeHash(QJsonObject(), button);
                ++i;
            }
            d->grid = grid;
            d->gridSpacing = l.spacingH;
            // Needs the grid, its configured spacing and the buttons recorded first, since it
            // works from those fields alone.
            d->fitGrid();
            grid->setContentsMargins(l.margins);
            box->addLayout(grid);
            // With nothing below it, the stretch takes the spare height and keeps the rows
            // together at the top.
            if (d->levelSections.isEmpty())
                box->addStretch();
        } else {
            FlowLayout* flow = sectionFlow(l);
            createToolButtonFlowLayout(QJsonObject(), buttons, flow);
            box->addLayout(flow);
        }
    }

    if (!d->levelSections.isEmpty()) {
        auto* buttonBox = new ButtonBox(this);
        for (const QJsonValue& value : qAsConst(d->levelSections)) {
            const QJsonObject section = value.toObject();
            QGroupBox* group = createSectionGroupBox(section);
            buttonBox->addGroupBox(shownText(section, "name_level"), group);
            // The category that took the group, renamed on a switch.
            for (QWidget* w = group->parentWidget(); w; w = w->parentWidget()) {
                if (auto* category = qobject_cast<CategoryWidget*>(w)) {
                    d->categories.append({category, section});
                    break;
                }
            }
        }
        buttonBox->collapseAll();
        box->addSpacing(17);
        auto* buttonBoxLayout = new QVBoxLayout;
        buttonBoxLayout->addWidget(buttonBox);
        box->addLayout(buttonBoxLayout);
    }

    box->setContentsMargins(11, 0, 10, 5);
}

// Only records the texts; the tab is renamed at the next language change, so the owner gives the
// tab its first title.
void LmBaseSubLib::setTabTitle(const QByteArray& context, const QByteArray& title)
{
    d->titleContext = context;
    d->title = title;
}

QString LmBaseSubLib::configText(const QJsonObject& entry, const char* key)
{
    return shownText(entry, key);
}

void LmBaseSubLib::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    // A panel not yet built has no names to change, as its build will read the language of that
    // moment. Its tab may already be visible, though, so the tab is renamed in either case.
    if (d->built)
        retranslate();
    retitleTab();
}

void LmBaseSubLib::retitleTab()
{
    if (d->title.isEmpty())
        return;
    // Stops at the nearest enclosing tab widget. If the panel is not itself a page there but sits
    // deeper inside one, indexOf gives -1 and the tab is left alone.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(this);
            if (index >= 0)
                tabs->setTabText(index, QCoreApplication::translate(d->titleContext.constData(), d->title.constData()));
            return;
        }
    }
}

// Renames what the build recorded. Names are looked up in the configuration again, since the texts
// on screen hold one language only.
void LmBaseSubLib::retranslate()
{
    for (const auto& named : qAsConst(d->namedButtons)) {
        if (named.first)
            named.first->setText(shownText(named.second, "name_CN"));
    }
    for (auto it = d->attributes.begin(); it != d->attributes.end(); ++it)
        it->name = shownText(d->attributeButtons.value(it.key()), "name_CN");
    if (d->toolBox) {
        // Item i was built from level section i; the double bound guards against the two counts
        // differing.
        for (int i = 0; i < d->toolBox->count() && i < d->levelSections.size(); ++i)
            d->toolBox->setItemText(i, shownText(d->levelSections.at(i).toObject(), "name_level"));
    }
    for (const auto& category : qAsConst(d->categories)) {
        if (category.first)
            category.first->header()->setTitle(shownText(category.second, "name_level"));
    }
    // Comes last because it measures the new button texts.
    d->fitGrid();
}

void LmBaseSubLib::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Widgets are shown many times, for instance at each change of tab; only the first show reads
    // the file and builds.
    if (d->built)
        return;
    readButtonCfg();
    if (d->model != 0)
        initWidget();
    else
        initPrepareWidget();
}

// Makes the widget only. The caller also has to call setAttributeHash for the same entry, or a
// click would deliver empty values.
QToolButton* LmBaseSubLib::createToolButton(const QJsonObject& button)
{
    auto* b = new QToolButton(this);
    connect(b, &QToolButton::clicked, this, &LmBaseSubLib::onToolButtonClicked);
    const QString icon = textKey(button, "icon_normal");
    // The key into attributes. Buttons with the same normal icon share one entry, that of the last
    // one recorded.
    b->setObjectName(icon);
    if (!icon.isEmpty())
        b->setIcon(QIcon(icon));
    const int edge = intKey(button, "icon_size");
    b->setIconSize(QSize(edge, edge));
    const int width = intKey(button, "width");
    // The height counts only together with a width; without one the button keeps its natural size.
    if (width != 0)
        b->setFixedSize(width, intKey(button, "height"));
    b->setAutoRaise(true);
    // Only the string "true" shows a name. Just these buttons are recorded for renaming.
    if (textKey(button, "name_exist") == QLatin1String("true")) {
        b->setText(shownText(button, "name_CN"));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        d->namedButtons.append({b, button});
    } else {
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // Without this attribute Qt sends the button no hover events, and eventFilter could not swap
    // the hover icon.
    b->setAttribute(Qt::WA_Hover);
    b->installEventFilter(this);
    return b;
}

void LmBaseSubLib::createToolButtonFlowLayout(const QJsonObject& section, const QJsonArray& buttons,
                                              FlowLayout* layout)
{
    for (const QJsonValue& value : buttons) {
        if (!value.isObject())
            continue;
        const QJsonObject button = value.toObject();
        layout->addWidget(createToolButton(button));
        setAttributeHash(section, button);
    }
}

// Stores what a click will deliver, looking first in the button, then in its section, then in the
// defaults.
void LmBaseSubLib::setAttributeHash(const QJsonObject& section, const QJsonObject& button)
{
    ButtonAttribute a;
    a.name = shownText(button, "name_CN");
    a.alternativeName = textKey(button, "name");
    a.dest = textKey(button, "dest");
    a.pressedIcon = textKey(button, "icon_pressed");
    a.hoverIcon = textKey(button, "icon_hover");
    a.imgWidth = getPicSize(section, button, QStringLiteral("img_width"));
    a.imgHeight = getPicSize(section, button, QStringLiteral("img_height"));
    a.flags = parseFlags(textKey(button, "flags"));
    // Flags written as "0" count as missing, like unreadable ones. A button without flags in a
    // section with "0x10" gets 16; with neither it gets kDefaultFlags.
    if (a.flags == 0)
        a.flags = parseFlags(textKey(section, "flags"));
    if (a.flags == 0)
        a.flags = parseFlags(QLatin1String(kDefaultFlags));
    a.number = intKey(button, "number");
    // Both maps take the same key, on which retranslate relies.
    d->attributes.insert(textKey(button, "icon_normal"), a);
    d->attributeButtons.insert(textKey(button, "icon_normal"), button);
}

// With no size on the button and 400 on its section the result is 400; with neither it is 300.
int LmBaseSubLib::getPicSize(const QJsonObject& section, const QJsonObject& button, const QString& key)
{
    const int own = button.value(key).toInt();
    if (own != 0)
        return own;
    const int inherited = section.value(key).toInt();
    return inherited != 0 ? inherited : kDefaultPicSize;
}

int LmBaseSubLib::getRandomNumber(int size, bool horizontal)
{
    // A picture as large as the screen (or larger) has no room to move: it
    // goes to the edge.
    const int room = (horizontal ? 1920 : 1080) - size;
    // bounded excludes its limit: a height of 300 leaves room for 780, so the result is 0 to 779
    // and the picture ends within the 1080.
    return room > 0 ? QRandomGenerator::global()->bounded(room) : 0;
}

void LmBaseSubLib::setChangedIcon(QToolButton* button, const QString& path)
{
    // An icon the configuration does not give leaves the present one in place.
    if (!path.isEmpty())
        button->setIcon(QIcon(path));
}

void LmBaseSubLib::onToolButtonClicked()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing.
    const auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    const ButtonAttribute a = d->attributes.value(button->objectName());
    // Only the vertical position is drawn at random; it is the signal's last argument, y.
    emit showSubjectPic(a.dest, a.imgWidth, a.imgHeight, a.flags, a.number, getRandomNumber(a.imgHeight, false));
}

bool LmBaseSubLib::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button)
        return false;
    const QEvent::Type type = event->type();
    // The filter sees all events of the buttons, paint and move among them, so the attributes are
    // looked up for these four types only.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::HoverEnter
        || type == QEvent::HoverLeave) {
        const ButtonAttribute a = d->attributes.value(button->objectName());
        switch (type) {
        case QEvent::MouseButtonPress:
            setChangedIcon(button, a.pressedIcon);
            break;
        case QEvent::HoverEnter:
            setChangedIcon(button, a.hoverIcon);
            break;
        // The normal icon returns even while the pointer is still over the button; the hover icon
        // comes back at the next hover enter.
        case QEvent::MouseButtonRelease:
            // Back to the normal icon, where the press changed it.
            if (!a.pressedIcon.isEmpty())
                setChangedIcon(button, button->objectName());
            break;
        // Restores the normal icon if either of the other two may have replaced it; a button with
        // neither is not touched.
        default: // hover leave
            if (!a.hoverIcon.isEmpty() || !a.pressedIcon.isEmpty())
                setChangedIcon(button, button->objectName());
            break;
        }
    }
    // The event is passed on, so the button still handles its own presses and emits clicked.
    return QWidget::eventFilter(watched, event);
}

void LmBaseSubLib::toolBoxChanged(int index)
{
    auto* toolBox = qobject_cast<LmQtToolBox*>(sender());
    if (!toolBox) {
        qCDebug(lmSubPanelLog) << "this is not toolBox;";
        return;
    }
    const QWidget* current = toolBox->currentWidget();
    // An empty tool box has no current widget.
    if (!current)
        return;
    // A section without a tab icon has no stem, and its tabs stay bare.
    const QString stem = current->objectName().split(QLatin1Char('_')).first();
    if (stem.isEmpty())
        return;
    // The stem is the text before the first underscore: "shape_up.svg" gives "shape", hence
    // "shape_up.svg" and "shape_down.svg". An underscore earlier in the path would cut the stem
    // short.
    const QIcon up(stem + QStringLiteral("_up.svg"));
    const QIcon down(stem + QStringLiteral("_down.svg"));
    // All items take the pair derived from the current section, not one from their own icon, so
    // the sections have to share one set of arrows.
    for (int i = 0; i < toolBox->count(); ++i)
        toolBox->setItemIcon(i, i == index ? up : down);
}
