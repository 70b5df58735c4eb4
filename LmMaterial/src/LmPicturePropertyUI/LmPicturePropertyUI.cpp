/*
 * Property page for pictures: shape, file name, mask, border and transparency. The widgets are
 * built once, on first need. Values come in through setItems and setLmProperty, which puts a
 * single value on its widget. Edits go out through the slots, which pass a property id, the new
 * value and a key to LmMaterialProperty::pushChange; the mask button goes through the main view
 * instead. The ids 20000 to 20006 link a widget to its property, so both directions must agree on
 * them. A drag of the transparency slider previews on the items directly, and its release pushes
 * the change together with the values from before the drag.
 */
#include "LmPicturePropertyUI.h"

#include "LmBorderWidget.h"
#include "LmPicturePropertyForm.h"
#include "LmSelectBtn.h"

#include "LmMaterialFileDialog.h"
#include "LmMaterialPropertyMacro.h"

#include "LmElementSlider.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmItemKinds.h"
#include "LmMainController.h"

#include "LmPluginKit.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

const char kImages[] = ":/LmMaterial/res/imgs/PicPropertyImg/";

// The selectors match the object names given in setupUi, so a renamed widget silently loses its
// look. The three shape buttons have no text; their pictures, plain and checked, come from here.
const char kStyle[] = R"(
#LmPicturePropertyUI QLabel { font-size: 16px; font-weight: 400; color: #333333; min-height: 22px; }
#btnBorder, #btnPictureFrame, #btnEllipse { border: none; }
#btnBorder { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_NoBorder.svg); }
#btnBorder:checked { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_NoBorder_checked.svg); }
#btnPictureFrame { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_Border.svg); }
#btnPictureFrame:checked { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_Border_checked.svg); }
#btnEllipse { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_Ellipse.svg); }
#btnEllipse:checked { image: url(:/LmMaterial/res/imgs/PicPropertyImg/btn_Insert_Ellipse_checked.svg); }
#btnReplace, #btnMantle {
    background: #E4E6EB; border: none; border-radius: 3px; font-size: 16px; color: #333333;
}
#btnMantle:checked { background: #DE6F6F; color: #ffffff; }
#borderWidgetBtn { border: none; font-size: 16px; color: #333333; text-align: left; }
#line, #line_2, #line_3, #line_4 { border: none; max-height: 1px; background: #D7D7D7; }
#weightSpinBox {
    background: white; border: 1px solid #E1E1E1; border-radius: 3px; font-size: 14px; color: #333333;
    padding-right: 18px;
}
#weightSpinBox::up-button, #weightSpinBox::down-button {
    subcontrol-origin: border; width: 9px; height: 5px; right: 7px; border: none; background: transparent;
}
#weightSpinBox::up-button { subcontrol-position: top right; top: 7px; }
#weightSpinBox::down-button { subcontrol-position: bottom right; bottom: 7px; }
#weightSpinBox::up-arrow {
    image: url(:/LmMaterial/res/imgs/PicPropertyImg/select_color_arrowup.svg); width: 9px; height: 5px;
}
#weightSpinBox::down-arrow {
    image: url(:/LmMaterial/res/imgs/PicPropertyImg/select_color_arrowdown.svg); width: 9px; height: 5px;
}
)";

// The handle comes out round: 12 px plus two 2 px borders make it 16 wide, the 4 px groove plus 6
// px of negative margin on either side make it 16 high, and the radius is half of that.
const char kSliderStyle[] = R"(
QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: #E4E5EB; }
QSlider::sub-page:horizontal { height: 4px; border-radius: 2px; background: #DE6F6F; }
QSlider::add-page:horizontal { height: 4px; border-radius: 2px; background: #E4E5EB; }
QSlider::handle:horizontal {
    width: 12px; background: white; border: 2px solid #DE6F6F; border-radius: 8px; margin: -6px 0;
}
)";

QFrame* separator(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Inside setupUi this must be called as ::label, because the form's member label hides the name
// there.
QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Fixes both width and height; setupUi loosens the width again for the shape buttons.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QSize& size)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(size);
    return b;
}

} // namespace

// Builds the page from top to bottom. The object names are used by the style sheet and by the slot
// connection at the end, so they have to match both.
void LmPicturePropertyForm::setupUi(QWidget* page)
{
    // The label rule in kStyle applies only below a widget of this name.
    page->setObjectName(QStringLiteral("LmPicturePropertyUI"));
    page->resize(387, 609);
    page->setWindowTitle(QStringLiteral("Form"));
    page->setStyleSheet(QLatin1String(kStyle));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(20);
    column->setContentsMargins(20, 9, 20, 9);

    auto* typeRow = new QHBoxLayout;
    btnBorder = button(page, "btnBorder", QString(), QSize(91, 57));
    btnPictureFrame = button(page, "btnPictureFrame", QString(), QSize(91, 57));
    btnEllipse = button(page, "btnEllipse", QString(), QSize(91, 57));
    // A button group is exclusive by default, so checking one shape unchecks the other two.
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    for (QPushButton* b : {btnBorder, btnPictureFrame, btnEllipse}) {
        // 91 x 57; narrower (the picture scaled down) in a narrower panel.
        b->setMinimumWidth(56);
        b->setMaximumWidth(91);
        // The height stays fixed at 57; only the width follows the panel.
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(true);
        buttonGroup->addButton(b);
        typeRow->addWidget(b);
    }
    column->addLayout(typeRow);
    line = separator(page, "line");
    column->addWidget(line);

    label = ::label(page, "label", QString());
    // QT_TRANSLATE_NOOP only marks the text for the translation tools and yields it unchanged;
    // lmTranslateText gets the context and the source text.
    lmTranslateText(label, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "名称"));
    column->addWidget(label);
    auto* nameRow = new QHBoxLayout;
    lblPath = ::label(page, "lblPath", QString());
    // The layout ignores the text's width, so a long file name cannot widen the panel.
    // elideFileName cuts the text to the room there is.
    lblPath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    btnReplace = button(page, "btnReplace", QString(), QSize(74, 32));
    lmTranslateText(btnReplace, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "替换"));
    lmTranslateText(btnReplace, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "替换图片"), &QWidget::setToolTip);
    nameRow->addWidget(lblPath, 1);
    nameRow->addWidget(btnReplace);
    column->addLayout(nameRow);
    line_2 = separator(page, "line_2");
    column->addWidget(line_2);

    label_2 = ::label(page, "label_2", QString());
    lmTranslateText(label_2, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "调整"));
    column->addWidget(label_2);
    btnMantle = button(page, "btnMantle", QString(), QSize(74, 32));
    lmTranslateText(btnMantle, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "蒙层"));
    lmTranslateText(btnMantle, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "添加蒙层"), &QWidget::setToolTip);
    // Being checkable, the button flips on a click before on_btnMantle_clicked runs.
    btnMantle->setCheckable(true);
    column->addWidget(btnMantle);
    line_4 = separator(page, "line_4");
    column->addWidget(line_4);

    auto* borderRow = new QHBoxLayout;
    borderWidgetBtn = button(page, "borderWidgetBtn", QString(), QSize(74, 27));
    lmTranslateText(borderWidgetBtn, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "边框"));
    // Puts the arrow icon to the right of the text.
    borderWidgetBtn->setLayoutDirection(Qt::RightToLeft);
    borderTypeBtn = new LmSelectBtn(page);
    borderTypeBtn->setObjectName(QStringLiteral("borderTypeBtn"));
    borderTypeBtn->setFixedSize(74, 27);
    lmTranslateText(borderTypeBtn, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "边框样式"), &QWidget::setToolTip);
    borderRow->addWidget(borderWidgetBtn);
    borderRow->addWidget(borderTypeBtn);
    borderRow->addStretch();
    column->addLayout(borderRow);

    // Holds the colour and weight controls together, so that hiding this one widget folds them
    // both away.
    borderWidget = new QWidget(page);
    borderWidget->setObjectName(QStringLiteral("borderWidget"));
    auto* colourRow = new QHBoxLayout(borderWidget);
    colourRow->setContentsMargins(0, 0, 0, 0);
    label_6 = ::label(borderWidget, "label_6", QString());
    lmTranslateText(label_6, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "颜色"));
    borderColorBtn = new LmSelectBtn(borderWidget);
    borderColorBtn->setObjectName(QStringLiteral("borderColorBtn"));
    borderColorBtn->setFixedSize(74, 27);
    lmTranslateText(borderColorBtn, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "边框颜色"), &QWidget::setToolTip);
    label_3 = ::label(borderWidget, "label_3", QString());
    lmTranslateText(label_3, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "粗细"));
    weightSpinBox = new QSpinBox(borderWidget);
    weightSpinBox->setObjectName(QStringLiteral("weightSpinBox"));
    weightSpinBox->setFixedSize(58, 27);
    lmTranslateText(weightSpinBox, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "边框粗细"), &QWidget::setToolTip);
    colourRow->addWidget(label_6);
    colourRow->addWidget(borderColorBtn);
    colourRow->addSpacing(12);
    colourRow->addWidget(label_3);
    colourRow->addWidget(weightSpinBox);
    colourRow->addStretch();
    column->addWidget(borderWidget);
    line_3 = separator(page, "line_3");
    column->addWidget(line_3);

    label_4 = ::label(page, "label_4", QString());
    lmTranslateText(label_4, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "透明度"));
    column->addWidget(label_4);
    auto* sliderRow = new QHBoxLayout;
    transparencySlider = new LmElementSlider(page);
    transparencySlider->setObjectName(QStringLiteral("transparencySlider"));
    transparencySlider->setOrientation(Qt::Horizontal);
    lmTranslateText(transparencySlider, "LmPicturePropertyUI", QT_TRANSLATE_NOOP("LmPicturePropertyUI", "图片透明度"), &QWidget::setToolTip);
    // Start text only; setLmProperty and the slider slots replace it.
    lblTransparency = ::label(page, "lblTransparency", QStringLiteral("100%"));
    sliderRow->addWidget(transparencySlider);
    sliderRow->addWidget(lblTransparency);
    sliderRow->addStretch();
    column->addLayout(sliderRow);
    // Takes up the spare height, which keeps the rows together at the top.
    column->addSpacerItem(new QSpacerItem(20, 359, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // Has to come last: it looks for existing children by object name. This is how the on_ slots
    // of the page get their signals; the slider and the two select buttons are connected in
    // buildForm.
    QMetaObject::connectSlotsByName(page);
}

// State of the page, kept apart from its public class.
class LmPicturePropertyUIPrivate
{
public:
    LmPicturePropertyForm form;
    bool built = false;
    // First item of the selection, not owned here; the mask button reads its state from it.
    QGraphicsItem* current = nullptr;
    // The uncut name. The label may show a shortened one, so each new fit starts from this.
    QString fileName;
    // Transparency of each item before the slider drag that previews on it.
    QHash<LmItem*, QVariant> dragStart;
};

LmPicturePropertyUI::LmPicturePropertyUI(QWidget* parent) : LmPropertyBase(parent), d(new LmPicturePropertyUIPrivate) {}

LmPicturePropertyUI::~LmPicturePropertyUI() = default;

bool LmPicturePropertyUI::isFormBuilt() const
{
    return d->built;
}

// Builds the widgets if needed, so the pointers in the returned form are set.
LmPicturePropertyForm* LmPicturePropertyUI::form()
{
    buildForm();
    return &d->form;
}

// Does its work only once; showEvent, form() and setLmProperty call it freely. A second setupUi
// would put a second set of widgets on the page.
void LmPicturePropertyUI::buildForm()
{
    if (d->built)
        return;
    LmPicturePropertyForm& f = d->form;
    f.setupUi(this);
    f.borderWidgetBtn->setIconSize(QSize(10, 7));
    f.borderWidgetBtn->setIcon(QIcon(QStringLiteral("://res/imgs/arrowDown.svg")));
    // The border details start folded, matching the downward arrow set above.
    f.borderWidget->hide();
    f.borderTypeBtn->setSelectType(LmSelectBtn::LineTypeMode);
    connect(f.borderTypeBtn, &LmSelectBtn::SigBorderType, this, &LmPicturePropertyUI::slotBorderTypeChanged);
    f.borderColorBtn->setSelectType(LmSelectBtn::ColorMode);
    connect(f.borderColorBtn, &LmSelectBtn::SigColorChange, this, &LmPicturePropertyUI::slotBorderColorChanged);
    LmElementSlider* slider = f.transparencySlider;
    // Replaces the name given in setupUi, so a search by object name must use this one. The
    // signals are connected explicitly below and do not depend on it.
    slider->setObjectName(QStringLiteral("slider"));
    slider->setFixedSize(100, 30);
    slider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    slider->setRange(0, 100);
    slider->setValue(0);
    slider->setStyleSheet(QLatin1String(kSliderStyle));
    connect(slider, &LmElementSlider::sigSMoveValueChange, this, &LmPicturePropertyUI::slotSMoveValueChange);
    connect(slider, &LmElementSlider::sigSReleaseValueChange, this, &LmPicturePropertyUI::slotSReleaseValueChange);
    // Lets eventFilter see when the label's width changes.
    f.lblPath->installEventFilter(this);
    d->built = true;
}

// Fits the file name again when its label is resized. The event is passed on, not consumed.
// Setting the text here does not change the width again, since the layout ignores the label's text
// width.
bool LmPicturePropertyUI::eventFilter(QObject* watched, QEvent* event)
{
    if (d->built && watched == d->form.lblPath && event->type() == QEvent::Resize)
        elideFileName();
    return LmPropertyBase::eventFilter(watched, event);
}

// The widgets must exist before the base class handles the show.
void LmPicturePropertyUI::showEvent(QShowEvent* event)
{
    buildForm();
    LmPropertyBase::showEvent(event);
}

void LmPicturePropertyUI::setItems(const QList<QGraphicsItem*>& items)
{
    // The call names the base class on purpose: this class's own setPropertyItems calls setItems,
    // so an unqualified call would recurse without end.
    if (items != propertyItems())
        LmPropertyBase::setPropertyItems(items);
    if (!LmMainController::getInstance()->mainView() || items.isEmpty())
        return;
    d->current = items.first();
    // The page shows the first item's values for the whole selection. An item that is not an
    // LmItem has none to show.
    if (auto* item = dynamic_cast<LmItem*>(d->current))
        LmPropertyBase::setLmProperty(item->getLmPropertys());
}

void LmPicturePropertyUI::setPropertyItems(QList<QGraphicsItem*> items)
{
    // A new selection ends a preview that never saw its release.
    d->dragStart.clear();
    setItems(items);
}

void LmPicturePropertyUI::showFileName(const QString& path)
{
    d->fileName = QFileInfo(path).fileName();
    elideFileName();
}

// A visible label 150 px wide gives 150, one 500 px wide gives 200. A hidden label, or one of 40
// px or less, falls back to 200.
void LmPicturePropertyUI::elideFileName()
{
    QLabel* l = d->form.lblPath;
    // At most 200 px, less where the panel leaves the label less room.
    const int room = l->isVisible() && l->width() > 40 ? qMin(200, l->width()) : 200;
    l->setText(QFontMetrics(l->font()).elidedText(d->fileName, Qt::ElideMiddle, room));
    // The text may be cut in the middle, so the tooltip carries the whole name.
    l->setToolTip(d->fileName);
}

// Shows one value on its widget without pushing it as a new change. A value can arrive before the
// page was ever shown, hence the build first. Ids without a widget go to the base class only.
void LmPicturePropertyUI::setLmProperty(const int& id, const QVariant& value)
{
    buildForm();
    LmPropertyBase::setLmProperty(id, value);
    LmPicturePropertyForm& f = d->form;
    switch (id) {
    case 20000: {
        QPushButton* buttons[] = {f.btnBorder, f.btnPictureFrame, f.btnEllipse};
        const int type = value.toInt();
        if (type >= 0 && type <= 2) {
            // setChecked does not emit clicked, so the shape slots stay quiet. The index is the
            // type: 0 is btnBorder, 1 btnPictureFrame, 2 btnEllipse.
            buttons[type]->setChecked(true);
        } else {
            // No button stands for this type: none stays checked.
            f.buttonGroup->setExclusive(false);
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted just for this loop. A type of 3, for example, ends up here.
            for (QPushButton* b : buttons)
                b->setChecked(false);
            f.buttonGroup->setExclusive(true);
        }
        break;
    }
    case 20001: showFileName(value.toString()); break;
    case 20002: f.borderTypeBtn->slotLineType(value.toInt()); break;
    case 20003: f.borderColorBtn->slotColorSelected(value.value<QColor>()); break;
    case 20004: {
        // setValue emits valueChanged, which would reach on_weightSpinBox_valueChanged and push
        // the shown value as an edit.
        const QSignalBlocker block(f.weightSpinBox);
        f.weightSpinBox->setValue(value.toInt());
        break;
    }
    case 20005: {
        // Rounded, not truncated: 0.29 times 100 is slightly below 29 in floating point and would
        // be shown as 28.
        const int percent = int(std::lround(value.toDouble() * 100.0));
        const QSignalBlocker block(f.transparencySlider);
        f.transparencySlider->setValue(percent);
        f.lblTransparency->setText(QStringLiteral("%1%").arg(percent));
        break;
    }
    // As with the shapes, no clicked signal follows, so the mask itself is not switched.
    case 20006: f.btnMantle->setChecked(value.toBool()); break;
    default: break;
    }
}

// The numbers pushed by the three shape slots are the button indexes used in setLmProperty.
void LmPicturePropertyUI::on_btnBorder_clicked()
{
    LmMaterialProperty::pushChange(this, 20000, 0, QLatin1String(TypeKey));
}

void LmPicturePropertyUI::on_btnPictureFrame_clicked()
{
    LmMaterialProperty::pushChange(this, 20000, 1, QLatin1String(TypeKey));
}

void LmPicturePropertyUI::on_btnEllipse_clicked()
{
    LmMaterialProperty::pushChange(this, 20000, 2, QLatin1String(TypeKey));
}

void LmPicturePropertyUI::on_btnReplace_clicked()
{
    const QString path = LmMaterialFileDialog::getOpenFileName(this, tr("Open File"),
                                                               LmMaterialFileDialog::filter(LmMaterialFileDialog::pictureFileFilter), 0);
    // An empty path leaves the picture and the label as they were.
    if (path.isEmpty())
        return;
    // The label shows just the file name, while the change below carries the full path.
    showFileName(path);
    LmMaterialProperty::pushChange(this, 20001, path, QLatin1String(NameKey));
}

// Switches the mask of the picture. The state stored on the item decides the direction, not the
// button, which the click has already flipped.
void LmPicturePropertyUI::on_btnMantle_clicked(bool checked)
{
    Q_UNUSED(checked)
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view || !d->current)
        return;
    // Read before the view acts, since the action may change it. The stored state is read again
    // afterwards for the button.
    const bool masked = d->current->data(LmDataMaskShown).toBool();
    view->actionSetMask(!masked, false);
    // The button follows the picture, also when nothing could be masked.
    d->form.btnMantle->setChecked(d->current->data(LmDataMaskShown).toBool());
}

// Connected by name. Values set by setLmProperty do not get here, because it blocks the spin box's
// signals.
void LmPicturePropertyUI::on_weightSpinBox_valueChanged(int i)
{
    LmMaterialProperty::pushChange(this, 20004, i, QLatin1String(LineWeightKey));
}

void LmPicturePropertyUI::slotBorderColorChanged(const QColor& color)
{
    LmMaterialProperty::pushChange(this, 20003, QVariant(color), QLatin1String(BorderColorKey));
}

void LmPicturePropertyUI::slotBorderTypeChanged(int type)
{
    LmMaterialProperty::pushChange(this, 20002, QVariant(int(type)), QLatin1String(BorderTypeKey));
}

void LmPicturePropertyUI::on_borderWidgetBtn_clicked()
{
    LmPicturePropertyForm& f = d->form;
    // isHidden tells whether this widget itself was hidden. isVisible would also be false while
    // the page around it is not shown, and would give the wrong fold state.
    if (f.borderWidget->isHidden()) {
        f.borderWidget->show();
        f.borderWidgetBtn->setIcon(QIcon(QStringLiteral("://res/imgs/arrowUp.svg")));
    } else {
        f.borderWidget->hide();
        f.borderWidgetBtn->setIcon(QIcon(QStringLiteral("://res/imgs/arrowDown.svg")));
    }
}

// Live preview during a drag: the items are changed directly and no change is pushed until the
// release.
void LmPicturePropertyUI::slotSMoveValueChange(int v)
{
    d->form.lblTransparency->setText(QStringLiteral("%1%").arg(v));
    for (QGraphicsItem* graphics : propertyItems()) {
        auto* item = dynamic_cast<LmItem*>(graphics);
        if (!item)
            continue;
        // Only the first move of a drag records the value. With an item at 0.8 dragged over 70 and
        // then 60, the second move would otherwise store the preview's 0.7 in place of 0.8.
        if (!d->dragStart.contains(item))
            d->dragStart.insert(item, item->getLmProperty(20005));
        // The slider counts in percent and the property is a fraction, so 35 becomes 0.35.
        item->setLmProperty(20005, QVariant(double(v) / 100.0));
    }
}

// Ends the drag and pushes the final value for the selection, along with what the items had before
// the preview. Without a preceding move that record is empty.
void LmPicturePropertyUI::slotSReleaseValueChange(int v)
{
    d->form.lblTransparency->setText(QStringLiteral("%1%").arg(v));
    // Copied and cleared before the push, so the next drag records afresh and the copy stays
    // complete even if the push leads back to setPropertyItems, which clears the record.
    const QHash<LmItem*, QVariant> before = d->dragStart;
    d->dragStart.clear();
    LmMaterialProperty::pushChange(this, 20005, QVariant(double(v) / 100.0), QLatin1String(TransparencyKey), before);
}
