/*
 * Drives a button whose icon mirrors the current choice of line type or colour. The constructor
 * prepares the menu and images, and setSelectType then fills the menu or creates the palette, so
 * it must run before the button can offer anything. A user's choice updates the icon first and is
 * then signalled, while the two slots that only show a value stay silent.
 */
#include "LmSelectBtn.h"

#include "LmBorderWidget.h"

#include "LmSetColorWgt.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace {

const QString kImages = QStringLiteral(":/LmMaterial/res/imgs/PicPropertyImg/");
const QSize kIconSize(41, 21);

QPixmap loadPicture(const QString& name, const QSize& size)
{
    return QIcon(kImages + name).pixmap(size);
}

} // namespace

LmSelectBtn::LmSelectBtn(QWidget* parent) : QPushButton(parent)
{
    setStyleSheet(QStringLiteral(
        "QPushButton{background:#ffffff;text-align:left;border-radius:3px;border:1px solid #E1E1E1;padding-left:5px;}"
        "QPushButton::menu-indicator{subcontrol-origin:padding;subcontrol-position:right center;right:7px;"
        "image:url(%1select_color_arrowdown.svg);}"
        "QPushButton::menu-indicator:open{image:url(%1select_color_arrowup.svg);}")
                      .arg(kImages));
    setIconSize(kIconSize);
    m_icon = loadPicture(QStringLiteral("select_none.svg"), kIconSize);
    QPushButton::setIcon(QIcon(m_icon));
    m_menu = new QMenu(this);
    m_menu->setWindowFlags(m_menu->windowFlags() | Qt::NoDropShadowWindowHint | Qt::FramelessWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setStyleSheet(
        QStringLiteral("QMenu{background-color:transparent;border-radius:4px;border:1px solid #E8E8E8;margin-top:6px}"));
    m_lineImages << QStringLiteral("select_none.svg") << QStringLiteral("border_solidline.svg")
                 << QStringLiteral("border_dashline.svg") << QStringLiteral("border_dotline.svg")
                 << QStringLiteral("border_dashdotline.svg");
    m_arrow = loadPicture(QStringLiteral("select_color_arrowdown.svg"), QSize(10, 5));
}

LmSelectBtn::~LmSelectBtn() = default;

void LmSelectBtn::setSelectType(int mode)
{
    if (mode == LineTypeMode) {
        auto* action = new QWidgetAction(m_menu);
        // Created without a parent because the widget action takes ownership of its default
        // widget.
        auto* border = new LmBorderWidget;
        action->setDefaultWidget(border);
        // Direct connections run in the order they are made: the icon is updated before listeners
        // hear of the choice.
        connect(border, &LmBorderWidget::SiglineType, this, &LmSelectBtn::slotLineType);
        connect(border, &LmBorderWidget::SiglineType, this, &LmSelectBtn::SigBorderType);
        // A choice closes the drop-down.
        connect(border, &LmBorderWidget::SiglineType, m_menu, &QMenu::hide);
        m_menu->addAction(action);
        setMenu(m_menu);
    } else if (mode == ColorMode) {
        // A repeated call replaces the palette, and the old one takes its connections with it.
        delete m_colorChooser;
        m_colorChooser = new LmSetColorWgt(this, false);
        // The button owns the palette, but the popup flag makes it a window of its own, so the
        // button's edges do not clip it.
        m_colorChooser->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        m_colorChooser->initWidget();
        m_colorChooser->hide();
        // The button outlives each palette, so a plain connect would open the palette once more
        // per call.
        connect(this, &QPushButton::clicked, this, &LmSelectBtn::slotClicked, Qt::UniqueConnection);
        connect(m_colorChooser, &LmSetColorWgt::sigFontColorChanged, this, &LmSelectBtn::slotColorSel);
    }
}

QMenu* LmSelectBtn::dropDown() const
{
    return m_menu;
}

LmSetColorWgt* LmSelectBtn::colorChooser() const
{
    return m_colorChooser;
}

QPixmap LmSelectBtn::iconPixmap() const
{
    return m_icon;
}

QString LmSelectBtn::lineTypeImage() const
{
    return m_lineImage;
}

void LmSelectBtn::setIconPixmap(const QPixmap& pixmap)
{
    m_icon = pixmap;
    QPushButton::setIcon(QIcon(m_icon));
    setIconSize(kIconSize);
    update();
}

void LmSelectBtn::slotLineType(int type)
{
    // The type is an index into the five images: 2 shows border_dashline.svg, while -1 or 5 leaves
    // the icon as it is.
    if (type < 0 || type >= m_lineImages.size())
        return;
    m_lineImage = m_lineImages.at(type);
    setIconPixmap(loadPicture(m_lineImage, kIconSize));
}

// Paints the swatch without emitting SigColorChange, so a stored colour can be shown without
// reporting an edit.
void LmSelectBtn::slotColorSelected(const QColor& color)
{
    QPixmap filled(kIconSize);
    filled.fill(color);
    setIconPixmap(filled);
}

void LmSelectBtn::slotClicked(bool checked)
{
    Q_UNUSED(checked)
    if (!m_colorChooser)
        return;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_colorChooser->adjustSize();
    // Needs the adjusted width. The right edge ends 6 px past the button's: a button at x 500, 100
    // wide, puts a 240 px palette at x 366.
    m_colorChooser->move(topLeft.x() + width() - m_colorChooser->width() + 6, topLeft.y() + height());
    m_colorChooser->show();
    m_arrow = loadPicture(QStringLiteral("select_color_arrowup.svg"), QSize(10, 5));
    update();
}

void LmSelectBtn::slotColorSel(const QString& sColor)
{
    const QColor color(sColor);
    slotColorSelected(color);
    emit SigColorChange(color);
    if (m_colorChooser)
        m_colorChooser->hide();
    m_arrow = loadPicture(QStringLiteral("select_color_arrowdown.svg"), QSize(10, 5));
    update();
}

void LmSelectBtn::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (!m_colorChooser)
        return;
    QPainter painter(this);
    // Only colour mode has no menu indicator, so the arrow is drawn here: 10 px wide at width() -
    // 17, it leaves the style sheet's 7 px.
    painter.drawPixmap(width() - 17, int(height() * 0.5 - 2), m_arrow);
}
