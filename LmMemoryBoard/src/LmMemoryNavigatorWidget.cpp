/*
 * Builds the window buttons, the page bar and the thumbnail list, and turns clicks on them into
 * signals for the owner. It changes no page itself: a request goes out, the owner changes its view
 * and reports back through addThumbnail(), removeThumbnail() or setCurrentPage(). The list's own
 * signals then run pageUpdate(), which renews the number and the arrows and emits checkChanged.
 * The private object holds the widgets and the button table, so setupForm() must fill it before
 * anything looks a button up. Changes of text, mode, side or size end in updateLayout().
 */
#include "LmMemoryNavigatorWidget.h"

#include "LmMenu.h"
#include "LmPluginKit.h"
#include "LmToolAction.h"
#include "LmViewNavigator.h"

#include <QAction>
#include <QCommonStyle>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QPainter>
#include <QVBoxLayout>

// Changes the small icon size alone, which menus use for their icons; other metrics come from the
// common style. The menu's style is created with 22, the size menuIcon() draws, so the icons are
// not scaled.
int MemoryCustomIconStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == QStyle::PM_SmallIconSize)
        return m_size;
    return QCommonStyle().pixelMetric(metric, option, widget);
}

namespace {

const char* const kImg = ":/MemoryBoard/res/imgs/";
// Style templates for the page labels, with the font size in place of %1. Grey is for the page
// button at rest, white for the checked one.
const char* const kGrey = "color: #666666;font-size: %1px;";
// Height of the buttons and their smallest width; retranslate() widens a button for a longer text.
const int kButtonSide = 62;
const char* const kWhite = "color: #FFFFFF;font-size: %1px;";

QIcon menuIcon(const QString& name)
{
    QIcon icon;
    auto render = [](const QString& file) {
        QPixmap pm(22, 22);
        // A new pixmap has undefined contents, so it is cleared before the drawing is laid on it.
        pm.fill(Qt::transparent);
        QSvgRenderer r(file);
        QPainter p(&pm);
        r.render(&p);
        return pm;
    };
    icon.addPixmap(render(QString(kImg) + name + ".svg"), QIcon::Normal);
    icon.addPixmap(render(QString(kImg) + name + "_pressed.svg"), QIcon::Selected);
    return icon;
}

} // namespace

// Has no Q_OBJECT, so tr() would not use this class name as context. The texts are therefore
// looked up through QCoreApplication::translate() with the name written out.
class LmMemoryNavigatorWidgetPrivate : public QObject
{
public:
    LmMemoryNavigatorWidget* q;
    LmMenu* menu = nullptr;
    QAction* setting = nullptr;
    QAction* quit = nullptr;
    bool embedded = true;
    // Says what the next click on reduButton does: true asks for the half-screen window, false for
    // full screen. retranslate() picks the button's text from it.
    bool fullScreen = true;
    // setStyle() does not take ownership, so the destructor deletes it.
    MemoryCustomIconStyle* style = nullptr;

    QWidget* changesWidget = nullptr;
    // The bar with the window buttons. It starts inside changesWidget, but the owner may move it
    // to another parent, so updateLayout() asks for the parent each time.
    QWidget* changeWidget = nullptr;
    QHBoxLayout* changeLayout = nullptr;
    QWidget* pagesButtonWidget = nullptr;
    QHBoxLayout* pageLayout = nullptr;
    QWidget* pageWidget = nullptr;
    QPushButton* pushButtonPage = nullptr;
    QLabel* labelNum = nullptr;
    QLabel* labelText = nullptr;
    LmViewNavigator* navigator = nullptr;
    // Buttons by object name. value() gives null for a name that is not there, so the names used
    // in setupForm(), setupButtons(), retranslate() and the handlers must agree.
    QHash<QString, LmToolAction*> buttons;

    explicit LmMemoryNavigatorWidgetPrivate(LmMemoryNavigatorWidget* w) : q(w) {}
    ~LmMemoryNavigatorWidgetPrivate() override { delete style; }

    // The buttons' texts are set by retranslate().
    LmToolAction* makeButton(QWidget* parent, const QString& name)
    {
        auto* b = new LmToolAction(parent);
        b->setObjectName(name);
        b->setFixedSize(kButtonSide, kButtonSide);
        b->setCursor(Qt::PointingHandCursor);
        buttons.insert(name, b);
        return b;
    }

    // Creates the widgets with their sizes and object names. The names are needed: the style
    // sheets select by them and the buttons are looked up by them.
    void setupForm()
    {
        if (q->objectName().isEmpty())
            q->setObjectName(QStringLiteral("LmMemoryNavigatorWidget"));
        // Only a starting size; the owner sets the real geometry, and resizeEvent() then places
        // the bars again.
        q->resize(1256, 885);
        q->setMinimumSize(55, 0);
        q->setWindowTitle(QStringLiteral("Form"));
        const QString white = QStringLiteral("background:#FFFFFF;border-radius:6px;border:1px solid #EEEEEE;");

        changesWidget = new QWidget(q);
        changesWidget->setObjectName(QStringLiteral("changesWidget"));
        changesWidget->setGeometry(830, 70, 390, 528);
        changesWidget->setMinimumWidth(390);
        auto* v = new QVBoxLayout(changesWidget);
        v->setObjectName(QStringLiteral("verticalLayout_2"));
        v->setContentsMargins(10, 0, 10, 17);
        v->addSpacerItem(new QSpacerItem(20, 434, QSizePolicy::Minimum, QSizePolicy::Expanding));
        changeWidget = new QWidget(changesWidget);
        changeWidget->setObjectName(QStringLiteral("changeWidget"));
        changeWidget->setFixedHeight(62);
        changeWidget->setMinimumWidth(62);
        changeWidget->setAttribute(Qt::WA_StyledBackground);
        changeWidget->setStyleSheet(QStringLiteral("QWidget#changeWidget{") + white + "}");
        v->addWidget(changeWidget);
        changeLayout = new QHBoxLayout(changeWidget);
        changeLayout->setObjectName(QStringLiteral("changeLayout"));
        changeLayout->setSpacing(0);
        changeLayout->setContentsMargins(0, 0, 0, 0);
        // Keeps the bar exactly as large as its visible buttons, so it shrinks or grows when
        // setEmbedded() swaps them.
        changeLayout->setSizeConstraint(QLayout::SetFixedSize);
        // The order from left to right. When the bar stands on the right side, updateLayout()
        // turns the direction round, so More stays at the outer edge.
        const QStringList names = {"moreButton", "changeButton", "minButton", "quitButton", "reduButton", "packupButton"};
        for (const QString& name : names)
            changeLayout->addWidget(makeButton(changeWidget, name));

        navigator = new LmViewNavigator(q);
        navigator->setObjectName(QStringLiteral("navigator"));
        navigator->setGeometry(390, 409, 346, 241);
        navigator->setStyleSheet(QStringLiteral("QListWidget#navigator{") + white + "}");

        pagesButtonWidget = new QWidget(q);
        pagesButtonWidget->setObjectName(QStringLiteral("pagesButtonWidget"));
        pagesButtonWidget->setGeometry(410, 750, 291, 62);
        pageLayout = new QHBoxLayout(pagesButtonWidget);
        pageLayout->setObjectName(QStringLiteral("pageHorizontalLayout"));
        pageLayout->setSpacing(0);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        // The add button stands first here; updateLayout() takes it out and puts it at whichever
        // end of the page bar faces the middle.
        pageLayout->addWidget(makeButton(pagesButtonWidget, "addButton"));
        pageWidget = new QWidget(pagesButtonWidget);
        pageWidget->setObjectName(QStringLiteral("pageWidget"));
        pageWidget->setFixedHeight(kButtonSide);
        pageWidget->setAttribute(Qt::WA_StyledBackground);
        pageWidget->setStyleSheet(QStringLiteral("QWidget#pageWidget{") + white + "}");
        pageLayout->addWidget(pageWidget);
        auto* h = new QHBoxLayout(pageWidget);
        h->setObjectName(QStringLiteral("horizontalLayout"));
        h->setSpacing(0);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(makeButton(pageWidget, "leftButton"));
        pushButtonPage = new QPushButton(pageWidget);
        pushButtonPage->setObjectName(QStringLiteral("pushButtonPage"));
        pushButtonPage->setMinimumSize(92, 62);
        pushButtonPage->setCursor(Qt::PointingHandCursor);
        // The checked state is the open state of the thumbnail list: on_pushButtonPage_toggled()
        // shows or hides the list with it.
        pushButtonPage->setCheckable(true);
        pushButtonPage->setStyleSheet(
            QStringLiteral("QPushButton{border:none;background:transparent;}QPushButton:checked{background:#DE6F6F;}"));
        h->addWidget(pushButtonPage);
        h->addWidget(makeButton(pageWidget, "rightButton"));

        // The button has no text of its own; two labels laid out inside it show the number and the
        // caption. Their colour is set on the labels themselves, so the constructor changes it
        // whenever the button is toggled.
        auto* vp = new QVBoxLayout(pushButtonPage);
        vp->setObjectName(QStringLiteral("verticalLayoutPage"));
        vp->setSpacing(5);
        vp->setContentsMargins(0, 12, 0, 5);
        labelNum = new QLabel(QStringLiteral("1/1"), pushButtonPage);
        labelNum->setObjectName(QStringLiteral("labelNum"));
        labelNum->setAlignment(Qt::AlignCenter);
        labelText = new QLabel(pushButtonPage);
        labelText->setObjectName(QStringLiteral("labelText"));
        labelText->setAlignment(Qt::AlignCenter);
        vp->addWidget(labelNum);
        vp->addWidget(labelText);
        // Set on this widget, yet meant for the menu, which is its child. The constructor has to
        // give the menu the object name moremenu for these rules to apply.
        q->setStyleSheet(QStringLiteral(
            "QMenu#moremenu{background:#FFFFFFFF;border-radius:6px;border:1px solid #FFEEEEEE;padding-top:0px;"
            "padding-bottom:0px;}QMenu#moremenu::item{background:transparent;font-size:20px;"
            "font-family:\"微软雅黑\";color:#FF666666;height:56px;padding-left:30px;padding-right:10px;}"
            "QMenu#moremenu::icon{padding-left:20px;}QMenu#moremenu::item:selected{color:#FFFFFFFF;"
            "background:#DE6F6F;}"));
    }

    void setupButtons()
    {
        // The value 3 in corners stands for a button rounded on all sides with a ground of its
        // own. addButton uses it because it lies beside the white page bar, not in it.
        struct Spec { const char* name; const char* icon; bool underIcon; QSize size; int corners; };
        // corners: 0 keep, 1 left rounded, 2 right rounded
        const Spec specs[] = {
            {"addButton", "icon_add", true, QSize(28, 28), 3},
            {"leftButton", "icon_left", true, QSize(14, 28), 1},
            {"rightButton", "icon_right", true, QSize(14, 28), 2},
            {"changeButton", "icon_change", false, QSize(28, 28), 0},
            {"minButton", "icon_min", true, QSize(28, 28), 2},
            {"quitButton", "icon_quit", true, QSize(28, 28), 0},
            {"moreButton", "icon_more", true, QSize(28, 28), 1},
            {"reduButton", "icon_redu", true, QSize(28, 28), 1},
            {"packupButton", "icon_packup", true, QSize(28, 28), 2},
        };
        for (const Spec& s : specs) {
            LmToolAction* b = buttons.value(s.name);
            b->setStypePre(QString(kImg) + s.icon, true);
            // changeButton is the one entry with false and keeps the button style it already has.
            if (s.underIcon)
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setIconSize2(s.size);
            if (s.corners == 1) {
                // The general radius goes first and the two rounded corners after it, so that they
                // stay on top of the square setting.
                b->setBorderRadius(0);
                b->setTopLeftRadius(12);
                b->setBottomLeftRadius(12);
            } else if (s.corners == 2) {
                b->setBorderRadius(0);
                b->setTopRightRadius(12);
                b->setBottomRightRadius(12);
            } else if (s.corners == 3) {
                b->setBorderRadius(12);
                // The button stands on its own: a white ground keeps it readable on the board.
                QPalette pal = b->palette();
                pal.setColor(QPalette::Window, QColor("#FFFFFF"));
                pal.setColor(QPalette::Button, QColor("#FFFFFF"));
                b->setPalette(pal);
                b->setAutoFillBackground(true);
            }
        }
    }

    // The texts of the buttons, the menu and the page label in the board's
    // language; run again after every language switch.
    void retranslate()
    {
        // reduButton is missing from this table because its text depends on fullScreen; it is set
        // on its own below. Widths follow once the texts are in: a text of 40 pixels needs 52 and
        // the button stays at 62, one of 80 makes it 92.
        static const char* const texts[][2] = {
            {"moreButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "More")},
            {"changeButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "Swap sides")},
            {"minButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "Min")},
            {"quitButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "Close")},
            {"packupButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "Collapse")},
            {"addButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "New")},
            {"leftButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "pre")},
            {"rightButton", QT_TRANSLATE_NOOP("LmMemoryNavigatorWidgetPrivate", "next")},
        };
        for (const auto& t : texts)
            buttons.value(QLatin1String(t[0]))->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", t[1]));
        // Full screen shows "Restore", the restored board "FullScreen".
        buttons.value("reduButton")
            ->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", fullScreen ? "Restore" : "FullScreen"));
        // Both actions must exist by now, which is why the constructor creates them before it
        // registers for language changes.
        setting->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", "Setting"));
        quit->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", "Quit"));
        labelText->setText(LmMemoryNavigatorWidget::tr("Pages"));
        // A button is as wide as its text needs, and no narrower than before.
        for (LmToolAction* b : qAsConst(buttons))
            b->setFixedWidth(qMax(kButtonSide, b->fontMetrics().horizontalAdvance(b->text()) + 12));
    }

    // Index counts from 0 and the label from 1: index 2 of 5 pages shows 3/5 with both arrows on,
    // and index 4 shows 5/5 with the right arrow off. With no pages and index -1 the label reads
    // 0/1 and both arrows are off.
    void pageUpdate(int index)
    {
        const int count = navigator->count();
        labelNum->setText(QStringLiteral("%1/%2").arg(index + 1).arg(qMax(count, 1)));
        buttons.value("leftButton")->setEnabled(index > 0);
        buttons.value("rightButton")->setEnabled(index < count - 1);
        // The owner switches its page inside this signal, when the number and the arrows already
        // match the new index.
        emit q->checkChanged(index);
        // At the page limit the add button is switched off, and on again once the count has
        // dropped.
        buttons.value("addButton")->setEnabled(count < LmMemoryNavigatorWidget::MaxPages);
    }

    void toggleMenu()
    {
        // The property is still true when the menu was closed by pressing the More button itself.
        // That click ends here and leaves the menu closed instead of opening it again at once.
        if (menu->property("isShow").toBool()) {
            menu->setProperty("isShow", false);
            menu->hide();
            return;
        }
        LmToolAction* more = buttons.value("moreButton");
        const QPoint g = more->mapToGlobal(QPoint(0, 0));
        // Two entries of 56 pixels and a border of 1 above and below make 114, so a further entry
        // needs a new height. It is set before the position is computed: with the button's top at
        // 1012 the menu starts at 888, 10 pixels clear of the button.
        menu->setFixedHeight(114);
        // Set before exec(), which returns only after the menu has closed.
        menu->setProperty("isShow", true);
        menu->exec(QPoint(g.x(), g.y() - menu->height() - 10));
    }
};

LmMemoryNavigatorWidget::LmMemoryNavigatorWidget(QWidget* parent)
    : QWidget(parent), d(new LmMemoryNavigatorWidgetPrivate(this))
{
    // Has to come before setupButtons(), which looks up the buttons created here.
    d->setupForm();
    setAttribute(Qt::WA_TranslucentBackground);
    d->setupButtons();
    d->menu = new LmMenu(this);
    d->menu->setObjectName(QStringLiteral("moremenu"));
    d->menu->setWindowFlags(d->menu->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    d->menu->setAttribute(Qt::WA_TranslucentBackground);
    d->menu->setFixedWidth(122);
    d->menu->setProperty("isShow", false);
    d->style = new MemoryCustomIconStyle(22);
    d->menu->setStyle(d->style);
    // Made without a text, which retranslate() fills in. As children of d the actions are deleted
    // with it.
    d->setting = new QAction(menuIcon("menu_setting"), QString(), d);
    d->quit = new QAction(menuIcon("menu_quit"), QString(), d);
    // The buttons' widths change with their texts, so each change of language also places the bars
    // again.
    lmOnLanguageChange(this, [this] {
        d->retranslate();
        updateLayout();
    });
    d->menu->addAction(d->setting);
    d->menu->addAction(d->quit);
    // The list stays hidden until the page button is checked.
    d->navigator->hide();

    connect(d->setting, &QAction::triggered, this, &LmMemoryNavigatorWidget::clickedSettingAction);
    connect(d->quit, &QAction::triggered, this, &LmMemoryNavigatorWidget::clickedQuitAction);
    connect(d->buttons.value("moreButton"), &QToolButton::clicked, this, [this] { d->toggleMenu(); });
    // Closing the menu normally clears the flag, so the next click on More opens it. With the
    // pointer over More the flag is kept, because the same press may follow as a click, and
    // toggleMenu() must then read it as closing.
    connect(d->menu, &QMenu::aboutToHide, this, [this] {
        LmToolAction* more = d->buttons.value("moreButton");
        const QRect r(more->mapToGlobal(QPoint(0, 0)), more->size());
        if (!r.contains(QCursor::pos()))
            d->menu->setProperty("isShow", false);
    });
    // Both signals of the list end in pageUpdate(). This one is taken without an index, so the
    // current one is asked for.
    connect(d->navigator, &LmViewNavigator::currentPageUpdated, this,
            [this] { d->pageUpdate(d->navigator->getCurrentIndex()); });
    connect(d->navigator, &LmViewNavigator::checkChanged, this, [this](int index) { d->pageUpdate(index); });
    connect(d->navigator, &LmViewNavigator::removeRequested, this, &LmMemoryNavigatorWidget::removeIndex);
    connect(d->navigator, &LmViewNavigator::moveIndex, this, &LmMemoryNavigatorWidget::moveIndex);
    connect(d->navigator, &LmViewNavigator::clearPages, this, &LmMemoryNavigatorWidget::clearPages);
    connect(d->navigator, &LmViewNavigator::showAshWidget, this, &LmMemoryNavigatorWidget::showAshWidget);
    connect(d->navigator, &LmViewNavigator::hideAshWidget, this, &LmMemoryNavigatorWidget::hideAshWidget);

    // The handlers have the names of Qt's automatic connections, but connectSlotsByName() is not
    // called here, so these connects are what links them. Adding such a call would make each click
    // run its handler twice.
    connect(d->buttons.value("changeButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_changeButton_clicked);
    connect(d->buttons.value("minButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_minButton_clicked);
    connect(d->buttons.value("addButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_addButton_clicked);
    connect(d->buttons.value("leftButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_leftButton_clicked);
    connect(d->buttons.value("rightButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_rightButton_clicked);
    connect(d->buttons.value("quitButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_quitButton_clicked);
    connect(d->buttons.value("reduButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_reduButton_clicked);
    connect(d->buttons.value("packupButton"), &QToolButton::clicked, this, &LmMemoryNavigatorWidget::on_packupButton_clicked);
    connect(d->pushButtonPage, &QPushButton::toggled, this, &LmMemoryNavigatorWidget::on_pushButtonPage_toggled);

    updateLayout();
    // The starting colours for the unchecked page button; the handler below switches both labels
    // between grey and white.
    d->labelNum->setStyleSheet(QString(kGrey).arg(22));
    d->labelText->setStyleSheet(QString(kGrey).arg(12));
    connect(d->pushButtonPage, &QPushButton::toggled, this, [this](bool checked) {
        d->labelNum->setStyleSheet(QString(checked ? kWhite : kGrey).arg(22));
        d->labelText->setStyleSheet(QString(checked ? kWhite : kGrey).arg(12));
    });
    // setEmbedded() below shows the last two of these four again. It does not touch changeButton
    // and quitButton, so those stay hidden.
    d->buttons.value("changeButton")->hide();
    d->buttons.value("quitButton")->hide();
    d->buttons.value("reduButton")->hide();
    d->buttons.value("packupButton")->hide();
    // The page bar and the list begin on the right side, the window buttons on the left.
    d->navigator->setIsLeft(false);
    setEmbedded(true);
    d->labelNum->setText(QStringLiteral("1/1"));
}

LmMemoryNavigatorWidget::~LmMemoryNavigatorWidget()
{
    // d has no parent, so it is deleted by hand; the two actions and the menu's style go with it.
    delete d;
}

// Adds a place without a picture; the owner follows with setThumbnail() and setCurrentPage().
void LmMemoryNavigatorWidget::addThumbnail()
{
    d->navigator->addIndex();
}

void LmMemoryNavigatorWidget::setThumbnail(int index, const QPixmap& pixmap)
{
    d->navigator->updateIndexPixmap(index, pixmap);
}

void LmMemoryNavigatorWidget::removeThumbnail(int index)
{
    d->navigator->removeIndex(index);
}

// Goes through the list, so the number, the arrows and checkChanged follow from the list's own
// signals and are not repeated here.
void LmMemoryNavigatorWidget::setCurrentPage(int index)
{
    d->navigator->setCurrentIndex(index);
}

void LmMemoryNavigatorWidget::refreshCurrentPage()
{
    d->navigator->updateCurrentPage();
}

// Swaps two pairs of buttons: embedded shows reduButton and packupButton, a board of its own shows
// moreButton and minButton. The bar changes its width with them, so it is placed again.
void LmMemoryNavigatorWidget::setEmbedded(bool on)
{
    d->embedded = on;
    d->buttons.value("moreButton")->setVisible(!on);
    d->buttons.value("minButton")->setVisible(!on);
    d->buttons.value("reduButton")->setVisible(on);
    d->buttons.value("packupButton")->setVisible(on);
    updateLayout();
}

bool LmMemoryNavigatorWidget::isEmbedded() const
{
    return d->embedded;
}

void LmMemoryNavigatorWidget::setPageButtonEnabled(bool on)
{
    d->pushButtonPage->setEnabled(on);
}

void LmMemoryNavigatorWidget::setThumbnailScale(double scale)
{
    updateLayout();
    d->navigator->setScale(scale);
}

// The owner may give this bar another parent. updateLayout() still places it by this widget's
// width and height, so this widget must be kept as large as the new parent.
QWidget* LmMemoryNavigatorWidget::pagesBar() const
{
    return d->pagesButtonWidget;
}

QWidget* LmMemoryNavigatorWidget::changeBar() const
{
    return d->changeWidget;
}

LmViewNavigator* LmMemoryNavigatorWidget::thumbnails() const
{
    return d->navigator;
}

// Null for a name that was not registered by setupForm().
LmToolAction* LmMemoryNavigatorWidget::button(const QString& objectName) const
{
    return d->buttons.value(objectName);
}

QLabel* LmMemoryNavigatorWidget::pageNumberLabel() const
{
    return d->labelNum;
}

QPushButton* LmMemoryNavigatorWidget::pageButton() const
{
    return d->pushButtonPage;
}

// Puts the page bar and the list on one side and the window buttons on the other, 22 pixels from
// the edges and 6 from the bottom. For 1920 by 1080 and a page bar of 291 by 62 on the right, that
// bar starts at 1607, 1012.
void LmMemoryNavigatorWidget::updateLayout()
{
    const int w = width();
    const int h = height();
    LmToolAction* add = d->buttons.value("addButton");
    LmToolAction* quit = d->buttons.value("quitButton");
    LmToolAction* change = d->buttons.value("changeButton");
    // Taken out on each run and put back at the end that suits the side. The button remains a
    // child of the bar; only its place in the layout changes.
    d->pageLayout->removeWidget(add);
    QWidget* pages = d->pagesButtonWidget;
    QWidget* bar = d->changeWidget;
    QWidget* barParent = bar->parentWidget();
    pages->adjustSize();
    // The size has to be brought up to date before it is used for the position, since texts and
    // visible buttons may have changed.
    bar->adjustSize();
    if (d->navigator->isLeft()) {
        pages->move(22, h - pages->height() - 6);
        d->changesWidget->setFixedHeight(qMax(h, 0));
        bar->move(barParent->width() - bar->width() - 22, barParent->height() - bar->height() - 6);
        // With the bar on the left its right end faces the middle, so the add button goes last.
        // The bar is fixed by its left edge, so its width does not enter the position.
        d->pageLayout->addWidget(add);
        d->changeLayout->setDirection(QBoxLayout::RightToLeft);
        // The turned direction also swaps the ends of the bar, so the rounded corners of these two
        // buttons change sides.
        quit->setBorderRadius(0);
        quit->setTopLeftRadius(12);
        quit->setBottomLeftRadius(12);
        change->setBorderRadius(0);
        change->setTopRightRadius(12);
        change->setBottomRightRadius(12);
        d->navigator->move(0, 0);
    } else {
        d->pageLayout->insertWidget(0, add);
        // Measured again with the add button back in the layout; the right edge is the fixed one
        // here, so a width without that button would push the bar too far right.
        pages->adjustSize();
        pages->move(w - pages->width() - 22, h - pages->height() - 6);
        // Comes before the bar is placed, because this container may still be the bar's parent,
        // and its height is read in the next step.
        d->changesWidget->setFixedHeight(qMax(h, 0));
        bar->move(22, barParent->height() - bar->height() - 6);
        d->changeLayout->setDirection(QBoxLayout::LeftToRight);
        quit->setBorderRadius(0);
        quit->setTopRightRadius(12);
        quit->setBottomRightRadius(12);
        change->setBorderRadius(0);
        change->setTopLeftRadius(12);
        change->setBottomLeftRadius(12);
        // The list shares the side of the page bar and starts at the top.
        d->navigator->move(w - d->navigator->width(), 0);
    }
}

void LmMemoryNavigatorWidget::on_changeButton_clicked()
{
    emit buttonActive();
    d->buttons.value("changeButton")->setDown(false);
    // Turns the side round in the list, which holds the setting; updateLayout() then mirrors
    // everything else.
    d->navigator->setIsLeft(!d->navigator->isLeft());
    updateLayout();
}

void LmMemoryNavigatorWidget::on_minButton_clicked()
{
    // The pressed look is cleared before the owner minimises the window.
    d->buttons.value("minButton")->setDown(false);
    emit showMin();
}

void LmMemoryNavigatorWidget::on_addButton_clicked()
{
    emit buttonActive();
    // Guards the limit here as well as through the disabled button. Only a request is sent; the
    // list grows when the owner calls addThumbnail().
    if (d->navigator->count() < MaxPages)
        emit addPage();
}

void LmMemoryNavigatorWidget::on_leftButton_clicked()
{
    emit buttonActive();
    const int index = d->navigator->getCurrentIndex();
    // On the first page nothing happens. Otherwise the list moves, and its signals update the
    // label and tell the owner.
    if (index > 0)
        d->navigator->setCurrentIndex(index - 1);
}

void LmMemoryNavigatorWidget::on_rightButton_clicked()
{
    emit buttonActive();
    const int index = d->navigator->getCurrentIndex();
    // With 5 pages the last index that can still move on is 3.
    if (index < d->navigator->count() - 1)
        d->navigator->setCurrentIndex(index + 1);
}

void LmMemoryNavigatorWidget::on_pushButtonPage_toggled(bool checked)
{
    d->navigator->setVisible(checked);
    // Asks for isVisible() and not for checked, because a list inside a hidden parent stays
    // invisible even after setVisible(true). The scrolling and the request for a fresh picture are
    // left out then.
    if (d->navigator->isVisible()) {
        d->navigator->scrollToCurrentThumbnailItem();
        emit updateThumb();
    }
}

void LmMemoryNavigatorWidget::on_quitButton_clicked()
{
    emit quitMain();
}

void LmMemoryNavigatorWidget::on_reduButton_clicked()
{
    // The old state decides which request goes out, while the flag already holds the new one, so a
    // retranslate() during the signal finds the right value. Starting at full screen, the first
    // click emits signalRestore and the button then reads FullScreen.
    const bool wasFull = d->fullScreen;
    d->fullScreen = !d->fullScreen;
    LmToolAction* redu = d->buttons.value("reduButton");
    if (wasFull) {
        emit signalRestore();
        redu->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", "FullScreen"));
    } else {
        emit signalFullScreen();
        redu->setText(QCoreApplication::translate("LmMemoryNavigatorWidgetPrivate", "Restore"));
    }
}

void LmMemoryNavigatorWidget::on_packupButton_clicked()
{
    emit signalPickUp();
}

void LmMemoryNavigatorWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The places are computed from the right and bottom edges, so a new size moves the bars.
    updateLayout();
}

void LmMemoryNavigatorWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The board may have changed while this widget was hidden, so a fresh picture of the current
    // page is requested.
    emit updateThumb();
}
