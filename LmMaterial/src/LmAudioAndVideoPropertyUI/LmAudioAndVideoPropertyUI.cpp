#include "LmAudioAndVideoPropertyUI.h"

#include "LmAudioAndVideoPropertyForm.h"
#include "LmMaterialPropertyMacro.h"

#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"

#include "LmPluginKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const char kStyle[] = R"(
#LmAudioAndVideoPropertyUI QLabel, #LmAudioAndVideoPropertyUI QCheckBox {
    font-size: 16px; font-weight: 400; color: #333333; min-height: 22px;
}
#LmAudioAndVideoPropertyUI QCheckBox:checked { color: #DE6F6F; }
#LmAudioAndVideoPropertyUI QCheckBox::indicator { width: 16px; height: 16px; }
#LmAudioAndVideoPropertyUI QCheckBox::indicator:unchecked {
    image: url(:/LmMaterial/res/imgs/AudioAndVideoPropertyImg/checkbox.svg);
}
#LmAudioAndVideoPropertyUI QCheckBox::indicator:checked {
    image: url(:/LmMaterial/res/imgs/AudioAndVideoPropertyImg/checkbox_checked.svg);
}
#btnSinglePlay, #btnLoopPlayBack {
    background: #E4E6EB; border: none; border-radius: 3px; font-size: 16px; color: #333333;
}
#btnSinglePlay:checked, #btnLoopPlayBack:checked { background: #DE6F6F; color: #ffffff; }
#line { border: none; max-height: 1px; background: #D7D7D7; }
#spbSpreadPage {
    background: white; border: 1px solid #E1E1E1; border-radius: 3px; font-size: 14px; color: #333333;
    padding-right: 18px;
}
#spbSpreadPage::up-button, #spbSpreadPage::down-button {
    subcontrol-origin: border; width: 9px; height: 5px; right: 7px; border: none; background: transparent;
}
#spbSpreadPage::up-button { subcontrol-position: top right; top: 7px; }
#spbSpreadPage::down-button { subcontrol-position: bottom right; bottom: 7px; }
#spbSpreadPage::up-arrow {
    image: url(:/LmMaterial/res/imgs/PicPropertyImg/select_color_arrowup.svg); width: 9px; height: 5px;
}
#spbSpreadPage::down-arrow {
    image: url(:/LmMaterial/res/imgs/PicPropertyImg/select_color_arrowdown.svg); width: 9px; height: 5px;
}
)";

} // namespace

void LmAudioAndVideoPropertyForm::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("LmAudioAndVideoPropertyUI"));
    page->resize(400, 395);
    page->setWindowTitle(QStringLiteral("Form"));
    page->setStyleSheet(QLatin1String(kStyle));

    auto* outer = new QVBoxLayout(page);
    widget = new QWidget(page);
    widget->setObjectName(QStringLiteral("widget"));
    outer->addWidget(widget);
    auto* column = new QVBoxLayout(widget);
    column->setSpacing(20);
    column->setContentsMargins(0, 0, 0, 0);

    auto* titleRow = new QHBoxLayout;
    label = new QLabel(QString(), widget);
    lmTranslateText(label, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "设置"));
    label->setObjectName(QStringLiteral("label"));
    titleRow->addWidget(label);
    titleRow->addStretch();
    column->addLayout(titleRow);

    auto* playRow = new QHBoxLayout;
    playRow->setSpacing(12);
    btnSinglePlay = new QPushButton(QString(), widget);
    lmTranslateText(btnSinglePlay, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "播放一次"));
    btnSinglePlay->setObjectName(QStringLiteral("btnSinglePlay"));
    btnLoopPlayBack = new QPushButton(QString(), widget);
    lmTranslateText(btnLoopPlayBack, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "循环播放"));
    btnLoopPlayBack->setObjectName(QStringLiteral("btnLoopPlayBack"));
    buttonGroup = new QButtonGroup(page);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    for (QPushButton* b : {btnSinglePlay, btnLoopPlayBack}) {
        // 140 x 32; narrower where the property panel is narrower.
        b->setFixedHeight(32);
        b->setMinimumWidth(96);
        b->setMaximumWidth(140);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(true);
        buttonGroup->addButton(b);
        playRow->addWidget(b);
    }
    buttonGroup->setExclusive(true);
    btnSinglePlay->setChecked(true);
    playRow->addStretch();
    column->addLayout(playRow);

    line = new QFrame(widget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    widget_2 = new QWidget(widget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    auto* spreadRow = new QHBoxLayout(widget_2);
    spreadRow->setSpacing(10);
    spreadRow->setContentsMargins(0, 0, 0, 0);
    chkSpreadPage = new QCheckBox(QString(), widget_2);
    lmTranslateText(chkSpreadPage, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "跨页面播放"));
    chkSpreadPage->setObjectName(QStringLiteral("chkSpreadPage"));
    spbSpreadPage = new QSpinBox(widget_2);
    spbSpreadPage->setObjectName(QStringLiteral("spbSpreadPage"));
    spbSpreadPage->setFixedSize(58, 27);
    label_2 = new QLabel(QString(), widget_2);
    lmTranslateText(label_2, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "页后停止"));
    label_2->setObjectName(QStringLiteral("label_2"));
    spreadRow->addWidget(chkSpreadPage);
    spreadRow->addWidget(spbSpreadPage);
    spreadRow->addWidget(label_2);
    spreadRow->addStretch();
    column->addWidget(widget_2);

    chkAutopaly = new QCheckBox(QString(), widget);
    lmTranslateText(chkAutopaly, "LmAudioAndVideoPropertyUI", QT_TRANSLATE_NOOP("LmAudioAndVideoPropertyUI", "自动播放"));
    chkAutopaly->setObjectName(QStringLiteral("chkAutopaly"));
    column->addWidget(chkAutopaly);
    column->addStretch();

    QMetaObject::connectSlotsByName(page);
}

class LmAudioAndVideoPropertyUIPrivate
{
public:
    LmAudioAndVideoPropertyForm form;
    // The item whose autoplay the page last saw on; compared, never used.
    const void* autoPlayItem = nullptr;
    bool built = false;
};

LmAudioAndVideoPropertyUI::LmAudioAndVideoPropertyUI(QWidget* parent)
    : LmPropertyBase(parent), d(new LmAudioAndVideoPropertyUIPrivate)
{
}

LmAudioAndVideoPropertyUI::~LmAudioAndVideoPropertyUI() = default;

bool LmAudioAndVideoPropertyUI::isFormBuilt() const
{
    return d->built;
}

LmAudioAndVideoPropertyForm* LmAudioAndVideoPropertyUI::form()
{
    buildForm();
    return &d->form;
}

void LmAudioAndVideoPropertyUI::buildForm()
{
    if (d->built)
        return;
    d->form.setupUi(this);
    d->form.spbSpreadPage->hide();
    d->form.label_2->hide();
    d->form.chkSpreadPage->setChecked(false);
    d->built = true;
}

void LmAudioAndVideoPropertyUI::showEvent(QShowEvent* event)
{
    buildForm();
    LmPropertyBase::showEvent(event);
}

void LmAudioAndVideoPropertyUI::setItems(const QList<QGraphicsItem*>& items)
{
    if (items != propertyItems())
        LmPropertyBase::setPropertyItems(items);
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view || items.isEmpty())
        return;
    buildForm();
    auto* first = dynamic_cast<LmItem*>(items.first());
    if (d->autoPlayItem)
        d->form.chkAutopaly->setEnabled(first == d->autoPlayItem);
    if (first)
        LmPropertyBase::setLmProperty(first->getLmPropertys());
    if (d->form.chkSpreadPage->isChecked())
        refreshSpreadRange();
}

void LmAudioAndVideoPropertyUI::setPropertyItems(QList<QGraphicsItem*> items)
{
    setItems(items);
}

void LmAudioAndVideoPropertyUI::setLmProperty(const int& id, const QVariant& value)
{
    buildForm();
    LmPropertyBase::setLmProperty(id, value);
    LmAudioAndVideoPropertyForm& f = d->form;
    switch (id) {
    case 30000:
        if (value.toInt() == 0)
            f.btnSinglePlay->setChecked(true);
        else if (value.toInt() == 1)
            f.btnLoopPlayBack->setChecked(true);
        break;
    case 30001: {
        const QSignalBlocker blockCheck(f.chkSpreadPage);
        const QSignalBlocker blockSpin(f.spbSpreadPage);
        const int spread = value.toInt();
        const bool on = spread != 0;
        if (f.chkSpreadPage->isChecked() != on)
            f.chkSpreadPage->setChecked(on);
        f.spbSpreadPage->setVisible(on);
        f.label_2->setVisible(on);
        if (f.spbSpreadPage->value() != spread)
            f.spbSpreadPage->setValue(spread);
        break;
    }
    case 30002: {
        const QSignalBlocker block(f.chkAutopaly);
        const bool on = value.toBool();
        f.chkAutopaly->setChecked(on);
        const QList<QGraphicsItem*> items = propertyItems();
        const void* first = items.isEmpty() ? nullptr : dynamic_cast<LmItem*>(items.first());
        if (on && first)
            d->autoPlayItem = first;
        else if (!on && first && first == d->autoPlayItem)
            d->autoPlayItem = nullptr;
        break;
    }
    default: break;
    }
}

void LmAudioAndVideoPropertyUI::refreshSpreadRange()
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return;
    const QSignalBlocker block(d->form.spbSpreadPage);
    d->form.spbSpreadPage->setRange(view->currentSceneIndex() + 1, view->sceneCount());
}

void LmAudioAndVideoPropertyUI::on_btnSinglePlay_clicked()
{
    LmMaterialProperty::pushChange(this, 30000, 0, QLatin1String(PlayTypeKey));
}

void LmAudioAndVideoPropertyUI::on_btnLoopPlayBack_clicked()
{
    LmMaterialProperty::pushChange(this, 30000, 1, QLatin1String(PlayTypeKey));
}

void LmAudioAndVideoPropertyUI::on_chkAutopaly_stateChanged(int arg1)
{
    LmMaterialProperty::pushChange(this, 30002, QVariant(int(arg1)), QLatin1String(AutoPlayKey));
}

void LmAudioAndVideoPropertyUI::on_chkSpreadPage_stateChanged(int arg1)
{
    Q_UNUSED(arg1)
    LmAudioAndVideoPropertyForm& f = d->form;
    const bool on = f.chkSpreadPage->isChecked();
    f.spbSpreadPage->setVisible(on);
    f.label_2->setVisible(on);
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (on) {
        f.chkSpreadPage->setText(tr("Spread page to"));
        refreshSpreadRange();
        const int count = view ? view->sceneCount() : 0;
        {
            const QSignalBlocker block(f.spbSpreadPage);
            f.spbSpreadPage->setValue(count);
        }
        LmMaterialProperty::pushChange(this, 30001, count, QLatin1String(SpreadPageKey));
    } else {
        f.chkSpreadPage->setText(tr("Spread page"));
        {
            const QSignalBlocker block(f.spbSpreadPage);
            f.spbSpreadPage->setValue(0);
        }
        LmMaterialProperty::pushChange(this, 30001, 0, QLatin1String(SpreadPageKey));
    }
}

void LmAudioAndVideoPropertyUI::on_spbSpreadPage_valueChanged(int i)
{
    if (d->form.chkSpreadPage->isChecked())
        LmMaterialProperty::pushChange(this, 30001, i, QLatin1String(SpreadPageKey));
}
