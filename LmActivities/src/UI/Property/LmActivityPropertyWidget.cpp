/*
 * Shows and edits the look and sound of an activity: a theme list, a background preview with
 * colour and picture choice, a sound switch, and buttons to upload or edit. The controls are built
 * by ensureSetup() on first use, which also reads the themes from infos.xml. The current
 * selection, kept in m_selected, decides what the preview shows, which controls are enabled and
 * whether a chosen picture is meant for the items or the page. Choices leave as signals for others
 * to carry out, while a click on the sound switch is also pushed to the view as an undo step.
 */
#include "LmActivityPropertyWidget.h"
#include "LmPluginKit.h"

#include "LmActivitieBaseItem.h"
#include "LmActivitiesBaseObject.h"
#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityUndo.h"
#include "LmFlowListWidget.h"

#include "LmColorTipButton.h"
#include "LmGraphicsView.h"
#include "LmItem.h"
#include "LmMainController.h"
#include "LmSetColorWgt.h"

#include <QCheckBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Height of the theme list while it is folded; updateThemeHeight() applies it.
constexpr int kCollapsedHeight = 66;
constexpr char kAccentButton[] =
    "QPushButton{border:1px solid #CCCCCC;border-radius:4px;background:#FFFFFF;color:#333333;font-size:14px;}"
    "QPushButton:hover,QPushButton:pressed{border:1px solid #DE6F6F;color:#DE6F6F;}"
    "QPushButton:disabled{color:#BBBBBB;border:1px solid #E5E5E5;}";

// Selected items that are not also QGraphicsItems are dropped, so the result can be shorter than
// the view's selection. Without a view it is empty, which callers treat like nothing being
// selected.
QList<QGraphicsItem*> viewSelection()
{
    QList<QGraphicsItem*> items;
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return items;
    const QList<LmItem*> selected = view->getSelectedSceneLmItems();
    for (LmItem* item : selected) {
        if (auto* graphics = dynamic_cast<QGraphicsItem*>(item))
            items << graphics;
    }
    return items;
}
} // namespace

// Name of the dynamic property under which setActivity() leaves the shown activity on the sound
// check box, so code holding only the box can find it.
const char* LmActivityPropertyWidget::shownActivityProperty()
{
    return "lmShownActivity";
}

LmActivityPropertyWidget::LmActivityPropertyWidget(QWidget* parent) : LmPropertyBase(parent)
{
    setObjectName(QStringLiteral("LmActivityPropertyWidget"));
}

// The popup deletes itself on closing, so only one still open is left to delete here. Doing it now
// lets its destroyed handler run while the colour button still exists.
LmActivityPropertyWidget::~LmActivityPropertyWidget()
{
    if (m_popup)
        delete m_popup.data();
}

// The controls are built before the base class handles the event, so it never sees an empty panel.
void LmActivityPropertyWidget::showEvent(QShowEvent* event)
{
    ensureSetup();
    LmPropertyBase::showEvent(event);
}

// Builds the controls once. The public setters call this first, since they may be used before the
// panel has ever been shown.
void LmActivityPropertyWidget::ensureSetup()
{
    if (m_built)
        return;
    // Set before the building starts, so a nested call returns at once instead of adding a second
    // layout and set of controls.
    m_built = true;
    resize(353, 487);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    m_styles = new LmFlowListWidget(this);
    m_styles->setObjectName(QStringLiteral("styleWidget"));
    layout->addWidget(m_styles);
    m_showStyle = new QPushButton(this);
    m_showStyle->setObjectName(QStringLiteral("showStyleButton"));
    m_showStyle->setCheckable(true);
    m_showStyle->setFixedSize(72, 18);
    m_showStyle->setCursor(Qt::PointingHandCursor);
    QIcon expand;
    // The Off picture shows while the list is folded and the On picture while it is open,
    // following the button's checked state.
    expand.addFile(QStringLiteral(":/resources/imgs/btn_style_expand.svg"), QSize(), QIcon::Normal, QIcon::Off);
    expand.addFile(QStringLiteral(":/resources/imgs/btn_style_hide.svg"), QSize(), QIcon::Normal, QIcon::On);
    m_showStyle->setIcon(expand);
    m_showStyle->setIconSize(QSize(72, 18));
    m_showStyle->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    layout->addWidget(m_showStyle, 0, Qt::AlignHCenter);
    auto* line = new QFrame(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:#D7D7D7;"));
    layout->addWidget(line);

    auto* styleLabel = lmTranslated(new QLabel(this), "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Style"));
    styleLabel->setObjectName(QStringLiteral("label"));
    styleLabel->setContentsMargins(20, 0, 0, 0);
    styleLabel->setStyleSheet(QStringLiteral("font-size:14px;color:#333333;"));
    layout->addWidget(styleLabel);

    auto* itemStyle = new QWidget(this);
    itemStyle->setObjectName(QStringLiteral("itemStyleWidget"));
    itemStyle->setFixedHeight(100);
    auto* itemLayout = new QHBoxLayout(itemStyle);
    itemLayout->setContentsMargins(20, 0, 0, 0);
    m_back = new QLabel(itemStyle);
    m_back->setObjectName(QStringLiteral("backLabel"));
    m_back->setFixedSize(162, 90);
    m_back->setAlignment(Qt::AlignCenter);
    m_back->setStyleSheet(QStringLiteral("QLabel{background:#FFFFFF;border:1px solid #CCCCCC;}"));
    itemLayout->addWidget(m_back);
    m_backWidget = new QWidget(itemStyle);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    auto* backLayout = new QVBoxLayout(m_backWidget);
    backLayout->setContentsMargins(8, 0, 0, 0);
    m_color = new LmColorTipButton(m_backWidget);
    m_color->setObjectName(QStringLiteral("colorStyleButton"));
    m_color->setFixedSize(114, 28);
    lmTranslateText(m_color, "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Colour"), &LmColorTipButton::setTipText);
    m_localeBack = lmTranslated(new QPushButton(m_backWidget), "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Picture from file"));
    m_localeBack->setObjectName(QStringLiteral("localeBackButton"));
    m_localeBack->setFixedSize(114, 32);
    m_localeBack->setCursor(Qt::PointingHandCursor);
    m_localeBack->setStyleSheet(QLatin1String(kAccentButton));
    backLayout->addWidget(m_color);
    backLayout->addWidget(m_localeBack);
    itemLayout->addWidget(m_backWidget);
    itemLayout->addStretch(1);
    layout->addWidget(itemStyle);

    auto* audioWidget = new QWidget(this);
    audioWidget->setObjectName(QStringLiteral("audioWidget"));
    auto* audioLayout = new QHBoxLayout(audioWidget);
    audioLayout->setContentsMargins(20, 0, 0, 0);
    m_audio = lmTranslated(new QCheckBox(audioWidget), "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Sound effects"));
    m_audio->setObjectName(QStringLiteral("audioBox"));
    // Ticked before the signals are connected below, so the starting state is not announced as a
    // change.
    m_audio->setChecked(true);
    audioLayout->addWidget(m_audio);
    audioLayout->addStretch(1);
    layout->addWidget(audioWidget);

    m_upload = lmTranslated(new QPushButton(this), "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Save to My activities"));
    m_upload->setObjectName(QStringLiteral("uploadButton"));
    m_upload->setFixedSize(312, 32);
    m_upload->setCursor(Qt::PointingHandCursor);
    m_upload->setStyleSheet(QLatin1String(kAccentButton));
    layout->addWidget(m_upload, 0, Qt::AlignHCenter);
    m_edit = lmTranslated(new QPushButton(this), "LmActivityPropertyWidget", QT_TRANSLATE_NOOP("LmActivityPropertyWidget", "Edit activity"));
    m_edit->setObjectName(QStringLiteral("editButton"));
    m_edit->setFixedSize(312, 32);
    m_edit->setCursor(Qt::PointingHandCursor);
    m_edit->setStyleSheet(QLatin1String(kAccentButton));
    layout->addWidget(m_edit, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(m_color, &LmColorTipButton::sigBtnClicked, this, &LmActivityPropertyWidget::slotShowColorPopup);
    connect(m_showStyle, &QPushButton::clicked, this, &LmActivityPropertyWidget::on_showStyleButton_clicked);
    connect(m_localeBack, &QPushButton::clicked, this, &LmActivityPropertyWidget::on_localeBackButton_clicked);
    // The two signals differ on purpose: stateChanged also fires when code calls setChecked(),
    // clicked only for the user. So every change is announced, but only a user's click makes an
    // undo step.
    connect(m_audio, &QCheckBox::stateChanged, this, &LmActivityPropertyWidget::on_audioBox_stateChanged);
    connect(m_audio, &QCheckBox::clicked, this, &LmActivityPropertyWidget::on_audioBox_clicked);
    connect(m_upload, &QPushButton::clicked, this, &LmActivityPropertyWidget::on_uploadButton_clicked);
    connect(m_edit, &QPushButton::clicked, this, &LmActivityPropertyWidget::on_editButton_clicked);

    readTemplates();
    // The theme is announced first; 30 milliseconds later the selection is read afresh from the
    // view, so the preview reflects what is selected then, not at the click. With the panel as
    // context, the timer is dropped if the panel goes first.
    connect(m_styles, &LmFlowListWidget::sigItemClicked, this,
            [this](const QString&, const QString& id, const QVariant&) {
                emit sigChangeTheme(id);
                QTimer::singleShot(30, this, [this] { setSelectedItems(viewSelection()); });
            });
    updateThemeHeight();
}

// Fills m_templates with one entry per type, each a list of id and picture path maps in file
// order. A missing or malformed file leaves it unfilled, so the theme list stays empty. If a type
// occurs twice, the later entry replaces the earlier one.
void LmActivityPropertyWidget::readTemplates()
{
    QFile file(LmActivitiesHelper::dataRoot() + QStringLiteral("/infos.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDomDocument doc;
    if (!doc.setContent(file.readAll()))
        return;
    for (QDomElement item = doc.documentElement().firstChildElement(QStringLiteral("Item")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("Item"))) {
        const QString type = item.firstChildElement(QStringLiteral("Type")).text();
        QVariantList list;
        const QDomElement thumbs = item.firstChildElement(QStringLiteral("Thumbs"));
        for (QDomElement thumb = thumbs.firstChildElement(QStringLiteral("Thumb")); !thumb.isNull();
             thumb = thumb.nextSiblingElement(QStringLiteral("Thumb"))) {
            const QString id = thumb.firstChildElement(QStringLiteral("Id")).text();
            const QString picture = thumb.firstChildElement(QStringLiteral("Thumbnail")).text();
            // An absolute picture path is taken as it is; a relative one is looked up by type and
            // id.
            const QString path = QFileInfo(picture).isAbsolute()
                ? picture
                : LmActivitiesHelper::instance()->findItemFile(type, id, picture);
            list << QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("path"), path}};
        }
        m_templates.insert(type, list);
    }
}

// Open, the list is as tall as its content plus 10 pixels; folded, it is cut to 66. Content 200
// high thus gives 210 or 66. Call this again whenever the content or the button's state changes.
void LmActivityPropertyWidget::updateThemeHeight()
{
    m_styles->setFixedHeight(m_showStyle->isChecked() ? m_styles->contentHeight() + 10 : kCollapsedHeight);
}

// An unknown kind gives an empty list.
void LmActivityPropertyWidget::setType(const QString& kind)
{
    ensureSetup();
    m_type = kind;
    // Without clearing, the themes of the previous kind would stay in front of the new ones.
    m_styles->clearItems();
    const QVariantList list = m_templates.value(kind).toList();
    for (const QVariant& entry : list) {
        const QVariantMap map = entry.toMap();
        m_styles->addItem(map.value(QStringLiteral("path")).toString(), map.value(QStringLiteral("id")).toString(),
                          QVariant());
    }
    updateThemeHeight();
}

QString LmActivityPropertyWidget::type() const
{
    return m_type;
}

// Changing the state here emits sigAudioCheckedChanged through the box's own signal, but adds no
// undo step.
void LmActivityPropertyWidget::setAudioChecked(bool checked)
{
    ensureSetup();
    m_audio->setChecked(checked);
}

// The activity is kept twice, as the member and as a property on the sound box, and both must
// change together. The property holds a plain QObject pointer, so readers have to ask for that
// type and cast.
void LmActivityPropertyWidget::setActivity(LmActivitiesBaseObject* activity)
{
    ensureSetup();
    m_activity = activity;
    m_audio->setProperty(shownActivityProperty(), QVariant::fromValue<QObject*>(activity));
}

LmActivitiesBaseObject* LmActivityPropertyWidget::activity() const
{
    return m_activity.data();
}

void LmActivityPropertyWidget::refresh()
{
    setSelectedItems(viewSelection());
}

// The base class gets the items first; refresh() skips that step and takes the selection straight
// from the view.
void LmActivityPropertyWidget::setPropertyItems(QList<QGraphicsItem*> items)
{
    LmPropertyBase::setPropertyItems(items);
    setSelectedItems(items);
}

// Sets preview and controls for a selection. With nothing selected, the page's background is shown
// and both colour and picture can be changed.
void LmActivityPropertyWidget::setSelectedItems(QList<QGraphicsItem*> items)
{
    ensureSetup();
    m_selected = items;
    if (!items.isEmpty()) {
        // With items selected only a picture can be chosen: a picture has its own signal for
        // items, a colour does not. This explicit disabling also survives enabling the parent
        // m_backWidget below, which is why the other branch must enable the button again.
        m_color->setEnabled(false);
        bool pictures = true;
        // Items of other classes are skipped. Each picture item redraws the preview, so the last
        // one decides it, while a single item without a background is enough to disable the
        // choice. Example: a backed item followed by an unbacked one ends with the page's
        // background shown and m_backWidget disabled.
        for (QGraphicsItem* item : qAsConst(items)) {
            auto* picture = dynamic_cast<LmActivitieBasePixmapItem*>(item);
            if (!picture)
                continue;
            if (picture->isBacked()) {
                showPicture(picture->backgroundPath());
            } else {
                pictures = false;
                showPageBackground();
            }
        }
        m_backWidget->setEnabled(pictures);
    } else {
        m_backWidget->setEnabled(true);
        m_color->setEnabled(true);
        showPageBackground();
    }
}

QList<QGraphicsItem*> LmActivityPropertyWidget::selectedItems() const
{
    return m_selected;
}

// A page picture takes precedence over the page colour. Its path is relative to the resource
// directory, which is put in front. Without a view the preview stays unchanged.
void LmActivityPropertyWidget::showPageBackground()
{
    LmMainController* c = LmMainController::getInstance();
    LmGraphicsView* view = c->mainView();
    if (!view)
        return;
    const QString back = view->getBackPixPath();
    if (!back.isEmpty())
        showPicture(c->getResourceDirPath() + QLatin1Char('/') + back);
    else
        showColor(view->getBackColor());
}

// m_previewPath keeps the path as given, apart from the slashes; the resolved file is used only
// for drawing.
void LmActivityPropertyWidget::showPicture(const QString& path)
{
    m_previewPath = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString file = m_previewPath;
    // A relative path not found from the working directory is tried under the resource directory.
    // An absolute path is never redirected; if nothing can be read, the box stays white.
    if (!QFileInfo::exists(file) && !QFileInfo(file).isAbsolute())
        file = LmMainController::getInstance()->getResourceDirPath() + QLatin1Char('/') + file;
    // The picture is drawn into the label: a path never becomes style-sheet text.
    const QSize box = m_back->size() - QSize(2, 2);
    // The box is 160 by 88: the label's 162 by 90 less its 1-pixel border on each side.
    QPixmap shown(box);
    shown.fill(Qt::white);
    const QIcon icon(file);
    if (!icon.isNull()) {
        QPainter painter(&shown);
        const QPixmap picture = icon.pixmap(box);
        // Fits the picture into the box with its proportions kept, then centres it. A square one
        // becomes 88 by 88 and starts at x = (160 - 88) / 2 = 36, y = 0.
        const QSize size = picture.size().scaled(box, Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(QPoint((box.width() - size.width()) / 2, (box.height() - size.height()) / 2), size),
                           picture);
    }
    m_back->setPixmap(shown);
}

// Clearing the path is what marks the preview as a colour, since previewColor() answers only while
// the path is empty. An invalid colour is drawn white but remembered as given.
void LmActivityPropertyWidget::showColor(const QColor& color)
{
    m_previewPath.clear();
    m_previewColor = color;
    QPixmap shown(m_back->size() - QSize(2, 2));
    shown.fill(color.isValid() ? color : QColor(Qt::white));
    m_back->setPixmap(shown);
}

QString LmActivityPropertyWidget::previewPath() const
{
    return m_previewPath;
}

// While a picture is shown the answer is an invalid colour, not the last one used.
QColor LmActivityPropertyWidget::previewColor() const
{
    return m_previewPath.isEmpty() ? m_previewColor : QColor();
}

// The list is created by ensureSetup(), so ask for it only after the panel was shown or a setter
// was called. The same goes for colorButton().
LmFlowListWidget* LmActivityPropertyWidget::themeList() const
{
    return m_styles;
}

LmColorTipButton* LmActivityPropertyWidget::colorButton() const
{
    return m_color;
}

LmSetColorWgt* LmActivityPropertyWidget::colorPopup() const
{
    return m_popup.data();
}

// The button has already switched its checked state when clicked arrives, so the height can be
// taken from it directly.
void LmActivityPropertyWidget::on_showStyleButton_clicked()
{
    updateThemeHeight();
}

void LmActivityPropertyWidget::on_localeBackButton_clicked()
{
    const QString path = LmActivitiesHelper::instance()->getOpenFileName(
        tr("select image"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        tr("Image (*.png *.jpg *.jpeg *.svg)"));
    // An empty path means no file was chosen; preview and background stay as they are.
    if (path.isEmpty())
        return;
    qCDebug(lmActivitiesLog) << "activity picture:" << path;
    showPicture(path);
    // The target follows the selection last passed to setSelectedItems(), not a fresh look at the
    // view.
    if (m_selected.isEmpty())
        emit sigChangeBack(path);
    else
        emit sigChangeItemsBack(path);
}

// Opens a new colour popup each time, after deleting one that is still there, so there is never
// more than one.
void LmActivityPropertyWidget::slotShowColorPopup(const QColor& color)
{
    Q_UNUSED(color)
    if (m_popup)
        delete m_popup.data();
    auto* popup = new LmSetColorWgt(this, false);
    popup->initWidget();
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // Closing deletes the popup, and its destroyed signal then tells the button that the popup is
    // gone.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->adjustSize();
    const QPoint topLeft = m_color->mapToGlobal(QPoint(0, 0));
    // Places the popup's right edge at the button's left edge: a button at x = 1000 and a popup
    // 240 wide give 760. The width is only right after initWidget() and adjustSize(), so they come
    // first.
    popup->move(topLeft.x() - popup->width(), topLeft.y());
    m_popup = popup;
    connect(popup, &QObject::destroyed, m_color, [button = m_color] { button->setColorPopupVisible(false); });
    connect(popup, &LmSetColorWgt::sigFontColorChanged, this, [this, popup](const QString& name) {
        const QColor chosen(name);
        // close() only schedules the deletion, so the popup outlasts this handler. A name that is
        // no valid colour closes it and changes nothing.
        popup->close();
        if (!chosen.isValid())
            return;
        m_color->setColor(chosen);
        showColor(chosen);
        emit sigChangeBackColor(chosen);
    });
    popup->show();
}

// arg1 is a Qt::CheckState, where ticked is 2, so the plain bool is taken from the box instead.
void LmActivityPropertyWidget::on_audioBox_stateChanged(int arg1)
{
    Q_UNUSED(arg1)
    emit sigAudioCheckedChanged(m_audio->isChecked());
}

// By now stateChanged has already announced the new state; this only adds the undo step. Without a
// view the switch still takes effect but cannot be undone from here.
void LmActivityPropertyWidget::on_audioBox_clicked(bool checked)
{
    LmGraphicsView* view = LmMainController::getInstance()->mainView();
    if (!view)
        return;
    // The step keeps the activity whose sound it switched, so undoing it on
    // another page changes that activity, not the one shown.
    view->pushUndoCommand(new LmActivityUndo(m_audio, checked, m_activity.data()), true);
}

// The signal carries no data; activity() tells a receiver which activity is meant. The edit button
// works the same way.
void LmActivityPropertyWidget::on_uploadButton_clicked()
{
    emit sigUpload();
}

void LmActivityPropertyWidget::on_editButton_clicked()
{
    emit sigEdit();
}
