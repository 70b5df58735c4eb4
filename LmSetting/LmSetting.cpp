/*
 * Builds the settings form in code and turns clicks on it into signals; it reads and stores no
 * settings itself. buildForm creates the widgets without texts, and retranslate fills them in, at
 * the start and again after a language change. The setters put stored values on show, and user
 * actions leave through the sgnl signals. Captions and notes are matched to their texts by
 * position, so the lists in buildForm and retranslate must keep the same order.
 */
#include "LmSetting.h"

#include "ComboBox.h"

#include "TwFramelessHelper.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The number goes through tr as %n, so a translation can choose a plural form; 5 gives "5分钟" when
// no translation is installed.
QString minutesText(int minutes)
{
    return LmSetting::tr("%n分钟", nullptr, minutes);
}

// The style sheet draws the switch from its checked state. Its users connect to clicked, which
// setChecked does not emit, so setting it from code reports no change.
QPushButton* makeSwitch(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setFixedSize(33, 20);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;"
                                    "border-image:url(:/images/unchecked.svg);}"
                                    "QPushButton:checked{border-image:url(:/images/checked.svg);}"));
    return b;
}

QPushButton* makeAction(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(66, 28);
    b->setStyleSheet(QStringLiteral("QPushButton{border:1px solid #DE6F6F;border-radius:5px;color:#DE6F6F;"
                                    "font-size:14px;background:transparent;}"
                                    "QPushButton:pressed{background:#22DE6F6F;}"));
    return b;
}

QLabel* makeNote(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color:#666666;border:none;"));
    return l;
}

} // namespace

// The minutes also serve as the identifiers in the drop-down, so what activated carries is the
// interval itself and needs no lookup.
const QList<int>& LmSetting::autoSaveChoices()
{
    static const QList<int> choices{1, 3, 5, 10, 15, 20, 30};
    return choices;
}

QString LmSetting::versionLine(const QString& version)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    const QString shown = parts.size() > 3 ? parts.mid(0, 3).join(QLatin1Char('.')) : version;
    return tr("当前版本: ") + shown;
}

// A language's position here is its identifier in the drop-down, and the first entry is the one
// shown for an unknown code. Both setLanguage and the handler of the language box rely on this
// order.
const QList<LmSetting::Language>& LmSetting::languageChoices()
{
    static const QList<Language> choices{{QStringLiteral("CN"), QStringLiteral("中文")},
                                         {QStringLiteral("EN"), QStringLiteral("English")}};
    return choices;
}

LmSetting::LmSetting(QWidget* parent) : QWidget(parent)
{
    // Must come first: the defaults and connections below use the widgets it creates.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Dialog);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    // Blocks the parent window and those above it, not the whole program.
    setWindowModality(Qt::WindowModal);

    m_frameless = new TwFramelessHelper(this);
    m_frameless->activateOn(this);
    m_frameless->setWidgetMovable(true);
    m_frameless->setWidgetResizable(false);

    // First filling of both drop-downs. retranslate leaves the auto-save box alone until it has a
    // current choice, so without this call it would stay empty until a caller set an interval.
    // Both calls come before the connections, so these defaults are not reported as picks.
    setAutoSaveInterval(3);
    setLanguage(languageChoices().first().code);

    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The dialog hides at once, while the signals for the address and the update are queued below.
    // Their receivers therefore run after the click has been handled, with the dialog already out
    // of sight, and may close it without doing so inside its own button's signal.
    connect(m_address, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_update, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_autoSave, &ComboBox::activated, this, &LmSetting::sgnlAutoSaveChanged);
    connect(m_textSwitch, &QPushButton::clicked, this, &LmSetting::sgnlTextVisibleChanged);
    connect(m_address, &QPushButton::clicked, this, &LmSetting::sgnlShowIPSetting, Qt::QueuedConnection);
    connect(m_update, &QPushButton::clicked, this, &LmSetting::sgnlCheckUpdate, Qt::QueuedConnection);
    connect(m_bigScreen, &QPushButton::clicked, this, &LmSetting::sgnlEnableBigScreen);
    // Turns the position in languageChoices back into a code. The range check drops an identifier
    // that names no language, such as -1.
    connect(m_language, &ComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < languageChoices().size())
            emit sgnlLanguageChanged(languageChoices().at(index).code);
    });
}

LmSetting::~LmSetting() = default;

// Runs once, from the constructor. Every text is left empty here so that retranslate is the one
// place that sets them.
void LmSetting::buildForm()
{
    setObjectName(QStringLiteral("LmSetting"));
    resize(573, 394);

    auto* outer = new QVBoxLayout(this);
    // The margin leaves room for the panel's shadow inside the transparent window.
    outer->setContentsMargins(10, 10, 10, 10);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("wdEffect"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background:#FFFFFF;border-radius:6px;}"
                                        "QLabel{font-size:16px;color:#333333;}"));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 50));
    shadow->setBlurRadius(40);
    panel->setGraphicsEffect(shadow);
    outer->addWidget(panel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Header.
    auto* top = new QWidget(panel);
    top->setObjectName(QStringLiteral("wdTop"));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(20, 0, 20, 0);
    auto* title = m_title = new QLabel(top);
    title->setObjectName(QStringLiteral("label"));
    topRow->addWidget(title);
    topRow->addStretch(1);
    m_close = new QPushButton(top);
    m_close->setObjectName(QStringLiteral("pbClose"));
    m_close->setFixedSize(14, 14);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/images/close.svg);}"
                                          "QPushButton:pressed{border-image:url(:/images/close_pressed.svg);}"));
    topRow->addWidget(m_close);
    // The header and body take the height in the proportion 45 to 367. These are stretch factors,
    // not pixels, so the form grows evenly when the dialog is enlarged.
    column->addWidget(top, 45);

    // Body: captions on the left, controls on the right.
    auto* body = new QWidget(panel);
    body->setObjectName(QStringLiteral("wdBody"));
    body->setStyleSheet(QStringLiteral("#wdBody{border-top:1px solid #E4E4E4;}"));
    auto* bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(0, 0, 0, 0);
    bodyRow->setSpacing(0);
    auto* left = new QWidget(body);
    left->setObjectName(QStringLiteral("wdL"));
    auto* right = new QWidget(body);
    right->setObjectName(QStringLiteral("wdR"));
    right->setAttribute(Qt::WA_StyledBackground);
    right->setStyleSheet(QStringLiteral("#wdR{border-left:1px solid #E4E4E4;}"));
    bodyRow->addWidget(left, 143);
    bodyRow->addWidget(right, 409);
    column->addWidget(body, 367);

    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);

    // Object names for the six rows, from top to bottom. Both lists are read with the same index
    // and must be equally long; the numbers in the names do not follow the order on screen, as
    // wdR5 stands above wdR4.
    const QStringList captionNames{QStringLiteral("label_2"), QStringLiteral("label_3"), QStringLiteral("label_4"),
                                   QStringLiteral("label_8"), QStringLiteral("label_5"), QStringLiteral("label_12")};
    const QStringList rowNames{QStringLiteral("wdR1"), QStringLiteral("wdR2"), QStringLiteral("wdR3"),
                               QStringLiteral("wdR5"), QStringLiteral("wdR4"), QStringLiteral("wdR6")};
    QList<QHBoxLayout*> rows;
    for (int i = 0; i < captionNames.size(); ++i) {
        // The first row has no line of its own because the body already draws one along its top
        // edge.
        const QString line = i == 0 ? QStringLiteral("border:none;") : QStringLiteral("border-top:1px solid #E4E4E4;");
        auto* caption = new QLabel(left);
        m_captions << caption;
        caption->setObjectName(captionNames.at(i));
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        caption->setStyleSheet(QStringLiteral("QLabel{%1padding-left:16px;}").arg(line));
        // Captions and rows sit in separate columns. The same factor of 69 here and for the row,
        // with equal stretches at the end, keeps each caption level with its controls.
        leftColumn->addWidget(caption, 69);
        auto* row = new QWidget(right);
        row->setObjectName(rowNames.at(i));
        row->setAttribute(Qt::WA_StyledBackground);
        // Gives, for the second row, "#wdR2{border-top:1px solid #E4E4E4;}". Naming the row keeps
        // the line off the controls inside it.
        row->setStyleSheet(QStringLiteral("#%1{%2}").arg(rowNames.at(i), line));
        rightColumn->addWidget(row, 69);
        // Rows are filled below by index, so rows[i] belongs to caption i.
        rows << new QHBoxLayout(row);
    }
    leftColumn->addStretch(25);
    rightColumn->addStretch(25);

    // 1: auto-save.
    rows[0]->setContentsMargins(14, 0, 0, 0);
    rows[0]->setSpacing(20);
    m_autoSave = new ComboBox(right);
    m_autoSave->setObjectName(QStringLiteral("pbComboBox"));
    m_autoSave->setFixedSize(125, 28);
    rows[0]->addWidget(m_autoSave);
    // The order in which notes are added decides their texts: retranslate hands them out by
    // position. Rows 3 and 5 have no note, so the four notes belong to rows 1, 2, 4 and 6.
    m_notes << makeNote(right, QStringLiteral("label_6"), QString());
    m_notes.last()->setWordWrap(true);
    rows[0]->addWidget(m_notes.last(), 1);
    // 2: text under the toolbar icons.
    rows[1]->setContentsMargins(14, 0, 0, 0);
    rows[1]->setSpacing(20);
    m_textSwitch = makeSwitch(right, QStringLiteral("pbSwitch"));
    rows[1]->addWidget(m_textSwitch);
    m_notes << makeNote(right, QStringLiteral("label_7"), QString());
    rows[1]->addWidget(m_notes.last(), 1);
    // 3: the AI camera box.
    rows[2]->setContentsMargins(0, 0, 20, 0);
    rows[2]->addStretch(1);
    m_address = makeAction(right, QStringLiteral("pbIP"), QString());
    rows[2]->addWidget(m_address);
    // 4: large screen.
    rows[3]->setContentsMargins(14, 0, 0, 0);
    rows[3]->setSpacing(18);
    m_bigScreen = makeSwitch(right, QStringLiteral("pbSwitch_4"));
    rows[3]->addWidget(m_bigScreen);
    m_notes << makeNote(right, QStringLiteral("label_11"), QString());
    rows[3]->addWidget(m_notes.last(), 1);
    // 5: version.
    rows[4]->setContentsMargins(14, 0, 20, 0);
    rows[4]->setSpacing(52);
    // Looks like a note but is kept out of m_notes, because its text comes from the version number
    // and not from the list of notes.
    m_version = makeNote(right, QStringLiteral("lbVersion"), QString());
    m_date = new QLabel(right);
    m_date->setObjectName(QStringLiteral("lbVersionDate"));
    m_date->setStyleSheet(QStringLiteral("QLabel{color:#999999;font-size:12px;border:none;}"));
    m_update = makeAction(right, QStringLiteral("pbUpdate"), QString());
    rows[4]->addWidget(m_version);
    rows[4]->addWidget(m_date);
    rows[4]->addStretch(1);
    rows[4]->addWidget(m_update);
    // 6: the language, each named in its own language so that a teacher
    // finds it whichever one the board speaks.
    rows[5]->setContentsMargins(14, 0, 0, 0);
    rows[5]->setSpacing(20);
    // Filled by setLanguage only. The names are not translated, so a language change has nothing
    // to refresh here.
    m_language = new ComboBox(right);
    m_language->setObjectName(QStringLiteral("pbLanguage"));
    m_language->setFixedSize(125, 28);
    rows[5]->addWidget(m_language);
    m_notes << makeNote(right, QStringLiteral("label_13"), QString());
    rows[5]->addWidget(m_notes.last(), 1);
    // Last, since it writes to nearly every widget made above.
    retranslate();
}

void LmSetting::retranslate()
{
    setWindowTitle(tr("设置"));
    m_title->setText(tr("设置"));
    // The language's caption is in both languages, so that a teacher finds
    // it whichever one the board speaks.
    const QStringList captions{tr("自动保存"), tr("工具名称"), tr("智能行为分析盒"), tr("大屏模式"), tr("版本升级"),
                               QStringLiteral("语言 / Language")};
    // value gives an empty text for a position past the end, so a caption without an entry would
    // be blank instead of reading outside the list.
    for (int i = 0; i < m_captions.size(); ++i)
        m_captions.at(i)->setText(captions.value(i));
    // The interval is stored and sent to the board's other processes; this
    // board keeps no save timer of its own, and its note says so.
    const QStringList notes{tr("间隔交给云课件服务，白板本身不定时保存"), tr("开启后工具栏显示图标+文字"),
                            tr("开启后打开白板进入授课页面"), tr("切换后立即生效")};
    for (int i = 0; i < m_notes.size(); ++i)
        m_notes.at(i)->setText(notes.value(i));
    m_address->setText(tr("设置"));
    m_update->setText(tr("更新"));
    // Composed again from the stored number, because the caption in front of it changes with the
    // language.
    m_version->setText(versionLine(m_versionNumber));
    m_date->setText(m_versionDate);
    // The interval's choices, keeping the one shown.
    if (m_autoSave->currentIdentifier() >= 0)
        setAutoSaveInterval(m_autoSave->currentIdentifier());
}

void LmSetting::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange when a translator is installed or removed, which is how an open
    // dialog follows a switch.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

// Refills the whole list, since the item texts depend on the language too. The value is passed by
// copy, so retranslate can hand in the box's own current identifier although the box is emptied
// first. A number that is not among the choices, such as 7, marks no item.
void LmSetting::setAutoSaveInterval(int minutes)
{
    m_autoSave->removeItems();
    for (int choice : autoSaveChoices())
        m_autoSave->addItem(minutesText(choice), choice, choice == minutes);
}

void LmSetting::setShowText(bool on)
{
    m_textSwitch->setChecked(on);
}

void LmSetting::setBigScreen(bool on)
{
    m_bigScreen->setChecked(on);
}

void LmSetting::setVersionText(const QString& version, const QString& date)
{
    // Both values are kept as well as shown, so that retranslate can write the labels again.
    m_versionNumber = version;
    m_versionDate = date;
    m_version->setText(versionLine(version));
    m_date->setText(date);
}

void LmSetting::setLanguage(const QString& code)
{
    // Position 0 stands unless a code matches exactly: "EN" gives 1, while "en" or an unknown code
    // gives 0.
    int shown = 0;
    for (int i = 0; i < languageChoices().size(); ++i) {
        if (languageChoices().at(i).code == code)
            shown = i;
    }
    m_language->removeItems();
    // The identifier is the position, which the constructor's handler turns back into a code.
    for (int i = 0; i < languageChoices().size(); ++i)
        m_language->addItem(languageChoices().at(i).name, i, i == shown);
}

void LmSetting::showCenter()
{
    // At the size it will be shown with, so that the centre is the centre.
    ensurePolished();
    // Style sheets affect the size hint, so polishing has to come before this. The dialog only
    // ever grows here: each dimension keeps the larger of its present size and the minimum.
    resize(size().expandedTo(minimumSizeHint()));
    // Without a parent the position is left to the window system. Over a parent at 0,0 of 1920 x
    // 1080, a dialog of 573 x 394 is moved to 673,343.
    if (QWidget* p = parentWidget()) {
        QRect r = geometry();
        r.moveCenter(p->geometry().center());
        move(r.topLeft());
    }
    show();
}
