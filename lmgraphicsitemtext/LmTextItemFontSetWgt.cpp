/*
 * Builds the text property panel and keeps it in step with the selected items in both directions.
 * A user's change goes through applyProperty(), which writes it to the selected items and records
 * undo commands in one macro; the opacity slider has its own press, move and release path so that
 * a drag becomes one step per item. In the other direction, setPropertyItems() passes the first
 * item's properties to the base class, and setLmProperty() shows a single value in its control.
 * The buttons live in a map under their picture names, which the rest of the code uses to find
 * them.
 */
#include "LmTextItemFontSetWgt.h"

#include "LmElementComboBox.h"
#include "LmFontFamilyComboBox.h"
#include "LmFontPropertyUndoCommand.h"
#include "LmFontSymbolComboBox.h"

#include "LmCommonGlobal.h"
#include "LmElementSlider.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmSetColorWgt.h"

#include <QColor>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kImg = QStringLiteral(":/textItem/res/imgs/FontPropertyImg/");
// The side of the buttons' pictures (their SVGs are drawn on 14 x 14).
constexpr int kIconSide = 14;
// %1 is the picture's path without its ending, and the checked and disabled states add _P to it,
// so a button needs both files. %2 to %5 are the left, top, right and bottom paddings.
const char* kButtonStyle = "QPushButton{background:#DFDFDF;border-radius: 3px;image:url(%1.svg);padding-left:%2px;padding-top:%3px;padding-right:%4px;padding-bottom:%5px}QPushButton:hover{background:#FFE3E3;image:url(%1.svg)}QPushButton:checked{background:#DE6F6F;image:url(%1_P.svg)}QPushButton:disabled{background:#DFDFDF;image:url(%1_P.svg)}";
const char* kSliderStyle = "QSlider#slider::groove:horizontal{height: %1px;border-radius: %2px;padding-left:0px;padding-right:0px;}QSlider#slider::handle:horizontal{border: %2px solid #DE6F6F;width: %3px;background: #ffffff;margin: %4px px %4px px;border-radius: %5px;}QSlider#slider::sub-page:horizontal{background: #DE6F6F;height: %1px;border-radius: %2px;}QSlider#slider::add-page:horizontal{background: #E4E5EB;height: %1px;border-radius: %2px;}";
const char* kSliderDisabled = "QSlider#slider::groove:horizontal{height: %1px;border-radius: %2px;padding-left:0px;padding-right:0px;}QSlider#slider::handle:horizontal{border: %2px solid #DE6F6F;width: %3px;background: #DFDFDF;margin: %4px px %4px px;border-radius: %5px;}QSlider#slider::sub-page:horizontal{background: #DFDFDF;height: %1px;border-radius: %2px;}QSlider#slider::add-page:horizontal{background: #DFDFDF;height: %1px;border-radius: %2px;}";
const char* kTitleStyle = "QLabel{background:rgba(0,0,0,0);font-size: 16px;color: #333333;}";
const char* kSepStyle = "QLabel{background: #D7D7D7;border: 1px solid #D7D7D7;}";
// The order in these three lists matters: a button's place plus one is the value written to the
// item, and setGroup() turns the value back into a place.
const QStringList kHGroup = {QStringLiteral("ID_H_Left"), QStringLiteral("ID_H_Middle"), QStringLiteral("ID_H_Right")};
const QStringList kVGroup = {QStringLiteral("ID_V_Top"), QStringLiteral("ID_V_Middle"), QStringLiteral("ID_V_Bottom")};
const QStringList kDGroup = {QStringLiteral("ID_HLayout"), QStringLiteral("ID_VLayout"), QStringLiteral("ID_VLayout_MenGu")};

// Fills %1 to %5 in turn. The handle is 12 px plus two borders of 2 px, so 16 px wide; the margin
// of -6 lets it stand out of the 4 px groove to 4 + 6 + 6 = 16 px high, and radius 8 makes it
// round.
QString sliderStyle(const char* tpl)
{
    return QString::fromLatin1(tpl).arg(4).arg(2).arg(12).arg(-6).arg(8);
}

// Adds the new row to the parent layout, which then owns it, and returns it so that the caller can
// fill it.
QHBoxLayout* row(QVBoxLayout* parent, int l, int r, int spacing = 0)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(l, 0, r, 0);
    h->setSpacing(spacing);
    parent->addLayout(h);
    return h;
}
} // namespace

LmTextItemFontSetWgt::LmTextItemFontSetWgt(QWidget* parent) : LmPropertyBase(parent)
{
    // The panel and its buttons refuse the focus, so that a click on them does not take it from
    // the text being edited.
    setFocusPolicy(Qt::NoFocus);
    // Looked up once. Without a view, changes still reach the items but leave no undo step, and
    // setPropertyItems() does not refresh the controls.
    m_view = LmMainController::getInstance()->mainView();
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("backWgt"));
    m_content->setAttribute(Qt::WA_StyledBackground);
    m_content->setStyleSheet(QStringLiteral("QWidget#backWgt{background:#F7F8FA}"));
    outer->addWidget(m_content);

    struct ButtonDef { const char* icon; int w; bool checkable; bool on; const char* tip; };
    // The character buttons are narrower than the paragraph ones: seven of
    // them share one row of the panel. Every picture shows at its own size,
    // centred in its button.
    const int kCharWidth = 28;
    // The first column serves as object name, picture name and key in m_buttons, so renaming an
    // entry means renaming its files and each lookup. The last flag sets the starting state: left,
    // top and horizontal are on.
    const ButtonDef buttonDefs[] = {
        {"ID_Font_Blod", kCharWidth, true, false, QT_TR_NOOP("fontBlodTip")},
        {"ID_Font_Italic", kCharWidth, true, false, QT_TR_NOOP("fontItalicTip")},
        {"ID_Font_ULine", kCharWidth, true, false, QT_TR_NOOP("underLineTip")},
        {"ID_Font_Brush", kCharWidth, false, false, QT_TR_NOOP("brushTip")},
        {"ID_Font_ClearBrush", kCharWidth, false, false, QT_TR_NOOP("clearFormatTip")},
        {"ID_Font_Up", kCharWidth, true, false, QT_TR_NOOP("upTip")},
        {"ID_Font_Down", kCharWidth, true, false, QT_TR_NOOP("downTip")},
        {"ID_H_Left", 38, true, true, QT_TR_NOOP("leftTip")},
        {"ID_H_Middle", 38, true, false, QT_TR_NOOP("middleTip")},
        {"ID_H_Right", 38, true, false, QT_TR_NOOP("rightTip")},
        {"ID_V_Top", 38, true, true, QT_TR_NOOP("topTip")},
        {"ID_V_Middle", 38, true, false, QT_TR_NOOP("vMiddleTip")},
        {"ID_V_Bottom", 38, true, false, QT_TR_NOOP("vBottomTip")},
        {"ID_Indent_Left", 38, false, false, QT_TR_NOOP("reduceIndentTip")},
        {"ID_Indent_Right", 38, false, false, QT_TR_NOOP("addIndentTip")},
        {"ID_HLayout", 38, true, true, QT_TR_NOOP("hViewTip")},
        {"ID_VLayout", 38, true, false, QT_TR_NOOP("vViewTip")},
        {"ID_VLayout_MenGu", 38, true, false, QT_TR_NOOP("vViewMGTip")},
    };
    for (const ButtonDef& s : buttonDefs) {
        QPushButton* b = createToolButton(s.w, 22, QString::fromLatin1(s.icon), s.checkable);
        b->setChecked(s.on);
        // The tip is captured as its own pointer because the table is local to the constructor,
        // while the stored function runs again at a later language change. The pointer leads to a
        // string literal, which stays valid.
        translated([b, tip = s.tip] { b->setToolTip(tr(tip)); });
        m_buttons.insert(QString::fromLatin1(s.icon), b);
    }
    // The name must be spelt as in the table; an unknown one gives a null button.
    auto btn = [this](const char* icon) { return m_buttons.value(QString::fromLatin1(icon)); };
    auto title = [this](const char* text) {
        auto* l = new QLabel(m_content);
        translated([l, text] { l->setText(tr(text)); });
        l->setFixedHeight(22);
        l->setStyleSheet(QLatin1String(kTitleStyle));
        return l;
    };
    auto separator = [this] {
        auto* l = new QLabel(m_content);
        l->setFixedHeight(1);
        l->setStyleSheet(QLatin1String(kSepStyle));
        return l;
    };

    m_family = new LmFontFamilyComboBox(m_content);
    m_family->setExtraWidth(0);
    m_family->initData(fontFamilyList(), 166, 27);
    // The starting values are set before the handlers further down are connected, so building the
    // panel writes nothing to an item.
    m_family->setCurrentFont(m_defaultFamily);
    translated([this] { m_family->setToolTip(tr("fontTip")); });
    m_size = new LmElementComboBox(m_content);
    m_size->initData(fontSizeList(), true, 58, 27);
    m_size->setCurrentText(QStringLiteral("30"));
    translated([this] { m_size->setToolTip(tr("fontSizeTip")); });
    m_colour = new QPushButton(m_content);
    // Narrower than the size box: a swatch, and the row keeps to the panel's
    // right margin.
    m_colour->setFixedSize(40, 27);
    m_colour->setFocusPolicy(Qt::NoFocus);
    m_colour->setStyleSheet(QStringLiteral("QPushButton{background:#000000;border-radius: 3px;border 1px solid #CCCCCC;}"));
    translated([this] { m_colour->setToolTip(tr("fontColorTip")); });
    m_symbol = new LmFontSymbolComboBox(m_content);
    m_symbol->setCurrentSymbol(QStringLiteral("ListStyleUndefined"));
    translated([this] { m_symbol->setToolTip(tr("symbolTip")); });
    m_lineHeight = new LmElementComboBox(m_content);
    m_lineHeight->initData(lineHeightList(), false, 58, 27);
    m_lineHeight->setCurrentText(QStringLiteral("1.0"));
    translated([this] { m_lineHeight->setToolTip(tr("lineHeightTip")); });
    m_slider = new LmElementSlider(m_content);
    m_slider->setObjectName(QStringLiteral("slider"));
    m_slider->setFocusPolicy(Qt::NoFocus);
    m_slider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slider->setFixedSize(100, 30);
    // The slider counts whole percents, while the property behind it is a fraction: 40 here is 0.4
    // on the item.
    m_slider->setRange(0, 100);
    m_slider->setValue(0);
    translated([this] { m_slider->setToolTip(tr("sliderTip")); });
    // Kept so that setControlsEnabled() can put the normal look back after the grey one.
    m_sliderStyle = sliderStyle(kSliderStyle);
    m_slider->setStyleSheet(m_sliderStyle);
    m_sliderValue = new QLabel(QStringLiteral("0%"), m_content);
    m_sliderValue->setFixedSize(34, 18);
    m_sliderValue->setStyleSheet(QStringLiteral("QLabel{background:rgba(0,0,0,0);font-size: 12px;color: #333333;}"));

    auto* v = new QVBoxLayout(m_content);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addSpacing(21);
    QLabel* fontTitle = title(QT_TR_NOOP("ID_font"));
    fontTitle->setFixedSize(32, 22);
    QHBoxLayout* h = row(v, 19, 0);
    h->addWidget(fontTitle);
    h->addStretch();
    v->addSpacing(9);
    h = row(v, 19, 18, 8);
    h->addWidget(m_family);
    h->addWidget(m_size);
    h->addWidget(m_colour);
    h->addStretch();
    v->addSpacing(18);
    // Seven buttons of 28 px and gaps of 3 + 3 + 7 + 3 + 3 + 3 px take 218 px; the stretch at the
    // end absorbs the rest, so the row stays at the left.
    h = row(v, 19, 18);
    h->addWidget(btn("ID_Font_Blod")); h->addSpacing(3);
    h->addWidget(btn("ID_Font_Italic")); h->addSpacing(3);
    h->addWidget(btn("ID_Font_ULine")); h->addSpacing(7);
    h->addWidget(btn("ID_Font_Brush")); h->addSpacing(3);
    h->addWidget(btn("ID_Font_ClearBrush")); h->addSpacing(3);
    h->addWidget(btn("ID_Font_Up")); h->addSpacing(3);
    h->addWidget(btn("ID_Font_Down"));
    h->addStretch();
    v->addSpacing(24);
    row(v, 17, 17)->addWidget(separator());
    v->addSpacing(15);
    h = row(v, 19, 0);
    h->addWidget(title(QT_TR_NOOP("ID_Layout_Text")));
    h->addStretch();
    v->addSpacing(17);
    h = row(v, 19, 18);
    h->addWidget(title(QT_TR_NOOP("ID_Alignment_Text")));
    h->addStretch();
    h->addWidget(btn("ID_H_Left")); h->addSpacing(4);
    h->addWidget(btn("ID_H_Middle")); h->addSpacing(4);
    h->addWidget(btn("ID_H_Right"));
    v->addSpacing(7);
    h = row(v, 19, 18);
    h->addStretch();
    h->addWidget(btn("ID_V_Top")); h->addSpacing(4);
    h->addWidget(btn("ID_V_Middle")); h->addSpacing(4);
    h->addWidget(btn("ID_V_Bottom"));
    v->addSpacing(18);
    h = row(v, 19, 18);
    h->addWidget(title(QT_TR_NOOP("ID_Indent_Text")));
    h->addStretch();
    h->addWidget(btn("ID_Indent_Left")); h->addSpacing(4);
    h->addWidget(btn("ID_Indent_Right"));
    v->addSpacing(18);
    h = row(v, 19, 18);
    QLabel* dirTitle = title(QT_TR_NOOP("ID_Direction_Text"));
    h->addWidget(dirTitle);
    h->addStretch();
    h->addWidget(btn("ID_HLayout")); h->addSpacing(4);
    h->addWidget(btn("ID_VLayout")); h->addSpacing(4);
    h->addWidget(btn("ID_VLayout_MenGu"));
    // The direction controls are built and then hidden. Their buttons stay in the map, because
    // setGroup() and setControlsEnabled() still look them up.
    m_hiddenDirection = {dirTitle, btn("ID_HLayout"), btn("ID_VLayout"), btn("ID_VLayout_MenGu")};
    for (QWidget* w : m_hiddenDirection)
        w->hide();
    row(v, 17, 17)->addWidget(separator());
    v->addSpacing(15);
    h = row(v, 19, 18);
    h->addWidget(title(QT_TR_NOOP("ID_Symbol_Text")));
    h->addStretch();
    h->addWidget(m_symbol);
    v->addSpacing(20);
    h = row(v, 19, 0);
    h->addWidget(title(QT_TR_NOOP("ID_LineHeight_Text")));
    h->addSpacing(12);
    h->addWidget(m_lineHeight);
    h->addStretch();
    v->addSpacing(20);
    h = row(v, 19, 18);
    h->addWidget(title(QT_TR_NOOP("ID_Alpha_Text")));
    h->addStretch();
    h->addWidget(m_slider);
    h->addSpacing(4);
    h->addWidget(m_sliderValue);
    v->addStretch();

    // Handlers.
    auto toggle = [this, btn](const char* icon, int id, const char* macro) {
        // A checkable button has already flipped when clicked is sent, so isChecked() is the new
        // state. setChecked() from code sends no clicked, which keeps showing a value from writing
        // it back.
        QPushButton* b = btn(icon);
        connect(b, &QPushButton::clicked, this, [this, b, id, macro] {
            applyProperty(id, b->isChecked(), QString::fromLatin1(macro));
        });
    };
    toggle("ID_Font_Blod", LmPropertyTypeFontBold, "LmPropertyTypeFontBold");
    toggle("ID_Font_Italic", LmPropertyTypeFontItalic, "LmPropertyTypeFontItalic");
    toggle("ID_Font_ULine", LmPropertyTypeFontUnderLine, "LmPropertyTypeFontUnderLine");
    connect(btn("ID_Font_Up"), &QPushButton::clicked, this, [this, btn] {
        const bool c = btn("ID_Font_Up")->isChecked();
        // Up and down exclude each other on the panel. Only the clicked property is written to the
        // items; the other button is just switched off.
        if (c)
            btn("ID_Font_Down")->setChecked(false);
        applyProperty(LmPropertyTypeFontUp, c, QStringLiteral("LmPropertyTypeFontUp"));
    });
    connect(btn("ID_Font_Down"), &QPushButton::clicked, this, [this, btn] {
        const bool c = btn("ID_Font_Down")->isChecked();
        if (c)
            btn("ID_Font_Up")->setChecked(false);
        applyProperty(LmPropertyTypeFontDown, c, QStringLiteral("LmPropertyTypeFontDown"));
    });
    connect(btn("ID_Font_Brush"), &QPushButton::clicked, this,
            [this] { applyProperty(LmPropertyTypeFontBrush, true, QStringLiteral("LmPropertyTypeFontBrush")); });
    connect(btn("ID_Font_ClearBrush"), &QPushButton::clicked, this, [this] { clearFormat(); });
    auto group = [this](const QStringList& icons, int id, const char* macro) {
        for (int i = 0; i < icons.size(); ++i) {
            // The list and the index are captured by value because both are gone when the click
            // comes.
            connect(m_buttons.value(icons[i]), &QPushButton::clicked, this, [this, icons, i, id, macro] {
                // Each button can be checked on its own, so a click on the active one has just
                // switched it off; setGroup() switches it on again. The middle button has index 1
                // and therefore sends 2.
                setGroup(icons, i + 1);
                applyProperty(id, i + 1, QString::fromLatin1(macro));
            });
        }
    };
    group(kHGroup, LmPropertyTypeFontHLayout, "LmPropertyTypeFontHLayout");
    group(kVGroup, LmPropertyTypeFontVLayout, "LmPropertyTypeFontVLayout");
    group(kDGroup, LmPropertyTypeFontDirection, "LmPropertyTypeFontDirection");
    // The indent value is a direction, not a depth: 1 reduces and 2 increases. Repeated clicks
    // send the same number again.
    connect(btn("ID_Indent_Left"), &QPushButton::clicked, this,
            [this] { applyProperty(LmPropertyTypeFontIndent, 1, QStringLiteral("LmPropertyTypeFontIndent")); });
    connect(btn("ID_Indent_Right"), &QPushButton::clicked, this,
            [this] { applyProperty(LmPropertyTypeFontIndent, 2, QStringLiteral("LmPropertyTypeFontIndent")); });
    connect(m_family, &LmFontFamilyComboBox::sigMenuItemClicked, this, [this](const QString& f) {
        // The guard is down while clearFormat() resets this box and the size box, so a signal sent
        // by that reset is not taken for a user's choice.
        if (m_applyGuard)
            applyProperty(LmPropertyTypeFont, f, QStringLiteral("LmPropertyTypeFont"));
    });
    connect(m_size, &LmElementComboBox::sigMenuItemClicked, this, [this](const QString& s) {
        // toInt() turns a text that is not a number into 0, which is passed on as it is.
        if (m_applyGuard)
            applyProperty(LmPropertyTypeFontPixelSize, s.toInt(), QStringLiteral("LmPropertyTypeFontPixelSize"));
    });
    connect(m_symbol, &LmFontSymbolComboBox::sigMenuItemClicked, this, [this](const QString& n) {
        applyProperty(LmPropertyTypeFontListStyle, n, QStringLiteral("LmPropertyTypeFontListStyle"));
    });
    connect(m_lineHeight, &LmElementComboBox::sigMenuItemClicked, this, [this](const QString& lh) {
        applyProperty(LmPropertyTypeFontLineHeight, lh, QStringLiteral("LmPropertyTypeFontLineHeight"));
    });
    connect(m_colour, &QPushButton::clicked, this, [this] {
        // The popup is made at the first click and reused, so its signal is connected once and a
        // choice is applied once.
        if (!m_colourPopup) {
            // A window of its own, placed on the screen below the button (a
            // plain child would be cut off by the panel).
            m_colourPopup = new LmSetColorWgt(this, false);
            m_colourPopup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
            m_colourPopup->setAttribute(Qt::WA_StyledBackground);
            m_colourPopup->setStyleSheet(QStringLiteral("LmSetColorWgt{background:#FFFFFF;border:1px solid #E1E1E1;}"));
            m_colourPopup->initWidget();
            m_colourPopup->adjustSize();
            connect(m_colourPopup, &LmSetColorWgt::sigFontColorChanged, this, &LmTextItemFontSetWgt::onColourChosen);
        }
        // Placed at every opening: the panel may have moved since the last.
        const QPoint r = m_colour->mapToGlobal(m_colour->rect().topRight());
        // The popup's right edge lies about 8 px beyond the button's, and its top 2 px below it.
        // With the button's top right corner at (900, 200) and a popup 240 px wide, it goes to x =
        // 900 - 240 + 8 = 668 and y = 200 + 27 + 2 = 229.
        m_colourPopup->move(r.x() - m_colourPopup->width() + 8, r.y() + m_colour->height() + 2);
        m_colourPopup->show();
        m_colourPopup->activateWindow();
    });
    // The press takes the old values, the moves preview without undo, and the release records the
    // step. The release depends on the press having run first.
    connect(m_slider, &LmElementSlider::sigSPressed, this, [this] { beginTransparencyDrag(); });
    connect(m_slider, &LmElementSlider::sigSMoveValueChange, this, [this](int v) { applyTransparency(v, true); });
    connect(m_slider, &LmElementSlider::sigSReleaseValueChange, this, [this](int v) { applyTransparency(v, false); });
}

LmTextItemFontSetWgt::~LmTextItemFontSetWgt() = default;

QPushButton* LmTextItemFontSetWgt::createToolButton(const int& width, const int& height, const QString& icon,
                                                    bool checkable)
{
    auto* b = new QPushButton(m_content);
    b->setFixedSize(width, height);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(checkable);
    b->setObjectName(icon);
    // The picture's own size in the middle: a style sheet's image shrinks
    // to the room its paddings leave, never grows.
    const int left = qMax(0, (width - kIconSide) / 2);
    // For a 28 x 22 button the paddings are 7 left and right and 4 above and below, leaving 14 x
    // 14. An odd leftover pixel goes to the right or the bottom, and qMax() keeps a button smaller
    // than the picture from getting a negative padding.
    const int top = qMax(0, (height - kIconSide) / 2);
    b->setStyleSheet(QString::fromLatin1(kButtonStyle)
                         .arg(kImg + icon)
                         .arg(left)
                         .arg(top)
                         .arg(qMax(0, width - kIconSide - left))
                         .arg(qMax(0, height - kIconSide - top)));
    return b;
}

// Runs the setter at once and stores it for language changes. The setter must fetch its text with
// tr() inside, since a text translated beforehand would stay in the old language. It must also
// capture only what lives as long as the panel.
void LmTextItemFontSetWgt::translated(std::function<void()> apply)
{
    apply();
    m_texts << std::move(apply);
}

void LmTextItemFontSetWgt::changeEvent(QEvent* event)
{
    // Runs the stored setters again, so labels and tips change language without the panel being
    // rebuilt.
    if (event->type() == QEvent::LanguageChange) {
        for (const auto& apply : qAsConst(m_texts))
            apply();
    }
    LmPropertyBase::changeEvent(event);
}

QString LmTextItemFontSetWgt::colourButtonStyle(const QString& colour)
{
    // White and the panel's own background would vanish into the panel: such
    // a colour gets a thin frame, however its name is written.
    const QColor c(colour);
    // Comparing colour values makes "white", "#fff" and "#FFFFFF" equal, and rgb() leaves
    // transparency out of the comparison. A name Qt cannot read is not counted as pale.
    const bool pale = c.isValid() && (c.rgb() == QColor(Qt::white).rgb() || c.rgb() == QColor(0xF7, 0xF8, 0xFA).rgb());
    if (pale)
        return QStringLiteral("QPushButton{background:%1;border-radius: 3px;border: 1px solid #CCCCCC;}").arg(colour);
    return QStringLiteral("QPushButton{background:%1;border-radius: 3px;}").arg(colour);
}

QStringList LmTextItemFontSetWgt::fontFamilyList()
{
    QStringList list = QFontDatabase().families(QFontDatabase::Any);
    // Qt returns the families sorted by name, so the box lists them from the end of the alphabet.
    std::reverse(list.begin(), list.end());
    // Keeps the box from being empty on a system that reports no fonts.
    if (list.isEmpty())
        list << QStringLiteral("Microsoft YaHei UI");
    return list;
}

QStringList LmTextItemFontSetWgt::fontSizeList()
{
    return {"128", "108", "96", "88", "80", "72", "64", "56", "48", "40", "36", "30", "24", "20", "16"};
}

QStringList LmTextItemFontSetWgt::lineHeightList()
{
    return {"1.0", "1.5", "2.0", "2.5", "3.0", "4.0"};
}

// Switches the whole group off and then one button on, so one is checked whatever the state
// before.
void LmTextItemFontSetWgt::setGroup(const QStringList& icons, int value)
{
    for (const QString& i : icons)
        m_buttons.value(i)->setChecked(false);
    // Values 1, 2 and 3 choose the first, second and third button. Anything else, such as the 0
    // that an empty QVariant gives, falls back to the first.
    m_buttons.value(icons.value(value == 2 ? 1 : value == 3 ? 2 : 0))->setChecked(true);
}

// Writes one value to the selected items. For each it takes the value and the text state before
// the write and the state after it, so the undo command has both sides. The macro joins the
// commands, so that one undo takes back the change on the whole selection.
void LmTextItemFontSetWgt::applyProperty(const int& id, const QVariant& value, const QString& name)
{
    const QList<QGraphicsItem*> items = propertyItems();
    // Leaves before the macro is opened, so a click with nothing selected adds no empty undo step.
    if (items.isEmpty())
        return;
    if (m_view)
        m_view->beginMacro(name);
    for (QGraphicsItem* g : items) {
        // The list holds plain graphics items; one that does not implement LmItem is passed over.
        auto* item = dynamic_cast<LmItem*>(g);
        if (!item)
            continue;
        const QVariant before = item->getLmProperty(id);
        const QVariant v = value;
        // Has to be read before the write below, or the undo command would hold the new state
        // twice.
        const QVariant stateBefore = item->getLmProperty(LmPropertyTypeTextState);
        item->setLmProperty(id, v);
        const QVariant stateAfter = item->getLmProperty(LmPropertyTypeTextState);
        // The format brush is passed to the item without an undo command.
        if (id != LmPropertyTypeFontBrush && m_view)
            m_view->pushUndoCommand(new LmFontPropertyUndoCommand(item, this, stateBefore, stateAfter, id, before, v), true);
    }
    if (m_view)
        m_view->endMacro();
}

void LmTextItemFontSetWgt::onColourChosen(const QString& c)
{
    if (m_colourPopup)
        m_colourPopup->hide();
    applyProperty(LmPropertyTypeColor, c, QStringLiteral("LmPropertyTypeColor"));
    // The swatch follows the choice even when nothing is selected and applyProperty() returned
    // early.
    m_colour->setStyleSheet(colourButtonStyle(c));
}

void LmTextItemFontSetWgt::clearFormat()
{
    // Holds back the family and size handlers until the controls show their defaults.
    // applyProperty() does not look at the guard, so the clearing itself still reaches the items.
    m_applyGuard = false;
    applyProperty(LmPropertyTypeFontClearBrush, QVariant(), QStringLiteral("LmPropertyTypeFontClearBrush"));
    // The family, size and colour used here are the last defaults that an item reported through
    // setLmProperty().
    m_family->setCurrentFont(m_defaultFamily);
    m_size->setCurrentText(QString::number(m_defaultSize));
    m_colour->setStyleSheet(colourButtonStyle(m_defaultColour));
    for (const char* i : {"ID_Font_Blod", "ID_Font_Italic", "ID_Font_ULine", "ID_Font_Up", "ID_Font_Down"})
        m_buttons.value(QString::fromLatin1(i))->setChecked(false);
    // Must be raised again on the way out, or later choices of family and size would be ignored.
    m_applyGuard = true;
}

// Remembers the opacity and the text state of each selected item before the first move changes
// them. The moves overwrite both, so the release could not find them out afterwards.
void LmTextItemFontSetWgt::beginTransparencyDrag()
{
    m_pressTaken = false;
    m_press.clear();
    for (QGraphicsItem* g : propertyItems()) {
        auto* item = dynamic_cast<LmItem*>(g);
        if (!item)
            continue;
        m_pressTaken = true;
        // The item's address is only the key under which the release looks for its old values.
        m_press.insert(g, {item->getLmProperty(LmPropertyTypeFontAlpha), item->getLmProperty(LmPropertyTypeTextState)});
    }
}

// While the slider moves, the value is set directly with no undo. On release, an item that went
// from 0.2 through the values between to 0.6 gets a single command from 0.2 to 0.6.
void LmTextItemFontSetWgt::applyTransparency(const int& value, bool moving)
{
    m_sliderValue->setText(QStringLiteral("%1%").arg(value));
    // Divided by 100.0 to stay a fraction; whole-number division would turn 45 into 0.
    const double v = value / 100.0;
    for (QGraphicsItem* g : propertyItems()) {
        auto* item = dynamic_cast<LmItem*>(g);
        if (!item)
            continue;
        if (moving) {
            item->setLmProperty(LmPropertyTypeFontAlpha, v);
            continue;
        }
        const auto it = m_press.constFind(g);
        // A command needs the values from the press, a real difference and a view: dragging from
        // 0.5 away and back to 50 records nothing. Otherwise the value is still set, for instance
        // on an item that was not selected at the press.
        if (m_pressTaken && it != m_press.constEnd() && int(it->transparency.toDouble() * 100) != value && m_view) {
            const QVariant after = v;
            item->setLmProperty(LmPropertyTypeFontAlpha, after);
            const QVariant stateAfter = item->getLmProperty(LmPropertyTypeTextState);
            m_view->pushUndoCommand(new LmFontPropertyUndoCommand(item, this, it->snapshot, stateAfter,
                                                                  LmPropertyTypeFontAlpha, it->transparency, after),
                                    true);
        } else {
            item->setLmProperty(LmPropertyTypeFontAlpha, v);
        }
    }
    if (!moving) {
        // Drops the remembered values, so that a later release without a press cannot use old
        // ones.
        m_pressTaken = false;
        m_press.clear();
    }
}

// The base class gets the list only when it differs, but the controls are refreshed even for the
// same list, as an item's formats may have changed. With several items the panel shows the first
// one's values.
void LmTextItemFontSetWgt::setPropertyItems(QList<QGraphicsItem*> items)
{
    if (items != propertyItems())
        LmPropertyBase::setPropertyItems(items);
    // Without a view or a selection the controls keep what they last showed.
    if (!m_view || items.isEmpty())
        return;
    if (auto* item = dynamic_cast<LmItem*>(items.first()))
        LmPropertyBase::setLmProperty(item->getLmPropertys());
}

// Shows one value in its control and writes nothing to the items. Ids without a control here are
// ignored.
void LmTextItemFontSetWgt::setLmProperty(const int& id, const QVariant& value)
{
    // Each call enables the controls first, and only an empty LmPropertyTypeParagraphEnabled
    // disables them again. They stay disabled only if no other property is shown after it.
    setControlsEnabled(true);
    switch (id) {
    case LmPropertyTypeFont:
        m_family->setCurrentFont(value.toString());
        break;
    case LmPropertyTypeColor: {
        m_colour->setStyleSheet(colourButtonStyle(value.toString()));
        break;
    }
    case LmPropertyTypeFontBold: m_buttons.value(QStringLiteral("ID_Font_Blod"))->setChecked(value.toBool()); break;
    case LmPropertyTypeFontItalic: m_buttons.value(QStringLiteral("ID_Font_Italic"))->setChecked(value.toBool()); break;
    case LmPropertyTypeFontUnderLine: m_buttons.value(QStringLiteral("ID_Font_ULine"))->setChecked(value.toBool()); break;
    case LmPropertyTypeFontUp: m_buttons.value(QStringLiteral("ID_Font_Up"))->setChecked(value.toBool()); break;
    case LmPropertyTypeFontDown: m_buttons.value(QStringLiteral("ID_Font_Down"))->setChecked(value.toBool()); break;
    case LmPropertyTypeFontHLayout: setGroup(kHGroup, value.toInt()); break;
    case LmPropertyTypeFontVLayout: setGroup(kVGroup, value.toInt()); break;
    case LmPropertyTypeFontDirection: setGroup(kDGroup, value.toInt()); break;
    case LmPropertyTypeFontListStyle: m_symbol->setCurrentSymbol(value.toString()); break;
    case LmPropertyTypeFontLineHeight: m_lineHeight->setCurrentText(value.toString()); break;
    case LmPropertyTypeFontAlpha:
        // Signals are blocked so that moving the handle from code does not run the drag handlers,
        // which would write to the items. The handle takes whole percents while the label keeps
        // the fraction: 0.125 puts the handle at 12 and shows 12.5%.
        m_slider->blockSignals(true);
        m_slider->setValue(int(value.toDouble() * 100));
        m_slider->blockSignals(false);
        m_sliderValue->setText(QStringLiteral("%1%").arg(QString::number(value.toDouble() * 100, 'g', 6)));
        break;
    case LmPropertyTypeFontPixelSize: m_size->setCurrentText(QString::number(value.toInt())); break;
    // The three defaults are only stored, for clearFormat() to show; no control changes here.
    case LmPropertyTypeDefaultFont: m_defaultFamily = value.toString(); break;
    case LmPropertyTypeDefaultFontPixelSize: m_defaultSize = value.toInt(); break;
    case LmPropertyTypeDefaultColor: m_defaultColour = value.toString(); break;
    case LmPropertyTypeParagraphEnabled:
        // The test is for an empty value, not for false: a QVariant holding false leaves the
        // controls enabled.
        if (value.isNull())
            setControlsEnabled(false);
        break;
    default:
        break;
    }
}

// Covers the paragraph controls, the opacity slider and some character buttons. Family, size,
// colour, bold, italic and underline are left alone, so they stay usable while the rest is off.
void LmTextItemFontSetWgt::setControlsEnabled(bool e)
{
    for (const char* i : {"ID_Font_Brush", "ID_Font_ClearBrush", "ID_Font_Up", "ID_Font_Down", "ID_H_Left",
                          "ID_H_Middle", "ID_H_Right", "ID_V_Top", "ID_V_Middle", "ID_V_Bottom", "ID_Indent_Left",
                          "ID_Indent_Right", "ID_HLayout", "ID_VLayout", "ID_VLayout_MenGu"})
        m_buttons.value(QString::fromLatin1(i))->setEnabled(e);
    m_symbol->setEnabled(e);
    m_symbol->setEnabledLook(e);
    m_lineHeight->setEnabledLook(e);
    m_slider->setEnabled(e);
    // The slider's colours come from its own style sheet, so the grey look needs a second sheet
    // with the same measures.
    m_slider->setStyleSheet(e ? m_sliderStyle : sliderStyle(kSliderDisabled));
}
