#include "LmMemorySetting.h"

#include "LmMemoryBoardLog.h"

#include "LmColorPopup.h"
#include "LmMainController.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include "LmFileKit.h"
#include <QSettings>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const char* const kGroup = "MemoryBoard";
const QString kTabSelected = QStringLiteral(
    "QPushButton{color:#FFDE6F6F;font-size:16px;border:none;border-bottom:1px solid rgba(222, 111, 111, 1);"
    "background:#FFFFFF;padding-bottom:4px;}");
const QString kTabNormal = QStringLiteral(
    "QPushButton{color:rgba(51, 51, 51, 1);font-size:16px;border:none;border-bottom:1px solid #FFFFFF;"
    "background:#FFFFFF;padding-bottom:4px;}");

// A settings file that cannot be read or written gives the defaults.
bool usable(QSettings& s)
{
    s.sync();
    if (s.status() != QSettings::NoError) {
        qCWarning(lmMemoryBoardLog) << "memory board settings unusable, defaults apply:" << s.fileName() << s.status();
        return false;
    }
    return true;
}

} // namespace

// ------------------------------------------------------------------ drag

bool LmMemoryDrag::press(QWidget* window, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    m_offset = event->globalPos() - window->frameGeometry().topLeft();
    return true;
}

bool LmMemoryDrag::move(QWidget* window, QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return false;
    window->move(event->globalPos() - m_offset);
    return true;
}

// ------------------------------------------------------------------ basic tab

QString LmMemorySettingBase::settingFilePath()
{
    const QString file = LmMainController::settingsFilePath();
    if (!QFileInfo::exists(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        const QString shipped = LmMainController::programDir() + QStringLiteral("/config/setting.ini");
        if (QFileInfo(shipped).isFile())
            QFile::copy(shipped, file);
    }
    return file;
}

QString LmMemorySettingBase::autostartFilePath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return config + QStringLiteral("/autostart/") + program + QStringLiteral(".desktop");
}

bool LmMemorySettingBase::setAutoStart(bool on, const QString& appPath)
{
    const QString path = autostartFilePath();
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    const QString native = QDir::toNativeSeparators(appPath);
    // Exec takes the path quoted, with the characters the format escapes.
    QString quoted = native;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.replace(QLatin1Char('`'), QStringLiteral("\\`")).replace(QLatin1Char('$'), QStringLiteral("\\$"));
    const QByteArray content = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\n"
                                              "X-GNOME-Autostart-enabled=true\n")
                                   .arg(QFileInfo(appPath).completeBaseName(), quoted)
                                   .toUtf8();
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    LmSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    return file.commit();
}

bool LmMemorySettingBase::readSplitScreen()
{
    QSettings s(settingFilePath(), QSettings::IniFormat);
    s.setIniCodec("UTF-8");
    if (!usable(s))
        return false;
    return s.value(QStringLiteral("MemoryBoard/splitscreen"), false).toBool();
}

QWidget* LmMemorySettingBase::makeRow(const QString& name, int height, const QString& label, QRadioButton** first,
                                      const QString& firstName, const QString& firstText, QRadioButton** second,
                                      const QString& secondName, const QString& secondText)
{
    auto* row = new QWidget(this);
    row->setObjectName(name);
    row->setFixedHeight(height);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("QWidget#%1{border-bottom:1px solid #E4E4E4;}").arg(name));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 20, 0);
    auto* lab = new QLabel(label, row);
    lab->setFixedWidth(102);
    lab->setAlignment(Qt::AlignCenter);
    lab->setStyleSheet(QStringLiteral("font-size:16px;color:#333333;border-right:1px solid #E4E4E4;"));
    h->addWidget(lab);
    h->addSpacing(20);
    const QString radio = QStringLiteral(
        "QRadioButton{font-size:16px;color:#666666;spacing:9px;}"
        "QRadioButton::indicator{width:16px;height:16px;}"
        "QRadioButton::indicator:unchecked{image:url(:/MemoryBoard/res/imgs/icon_setting_nor.svg);}"
        "QRadioButton::indicator:checked{image:url(:/MemoryBoard/res/imgs/icon_setting_sel.svg);}");
    if (first) {
        *first = new QRadioButton(firstText, row);
        (*first)->setObjectName(firstName);
        (*first)->setStyleSheet(radio);
        (*first)->setChecked(true);
        *second = new QRadioButton(secondText, row);
        (*second)->setObjectName(secondName);
        (*second)->setStyleSheet(radio);
        h->addWidget(*first);
        h->addSpacing(30);
        h->addWidget(*second);
    }
    h->addStretch();
    return row;
}

LmMemorySettingBase::LmMemorySettingBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmMemorySettingBase"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(makeRow("widget", 62, tr("Startmethod"), &m_manual, "manualRB", tr("Manual"), &m_autoRun,
                         "autoRunRB", tr("AutoRun")));
    v->addWidget(makeRow("widget_2", 62, tr("SyncErase"), &m_sync, "syncRB", tr("Sync"), &m_async, "asyncRB",
                         tr("Async")));
    v->addWidget(makeRow("widget_3", 62, tr("ScreenDisplay"), &m_split, "splitScreenRB", tr("SplitScreen"),
                         &m_single, "singleScreenRB", tr("SingleScreen")));
    QWidget* version = makeRow("widget_4", 63, tr("VersionUpdate"), nullptr, QString(), QString(), nullptr,
                               QString(), QString());
    auto* vh = static_cast<QHBoxLayout*>(version->layout());
    auto* l2 = new QLabel(tr("Current version:"), version);
    l2->setObjectName(QStringLiteral("lab2Version"));
    l2->setStyleSheet(QStringLiteral("font-size:16px;color:#666666;"));
    auto* l3 = new QLabel(QStringLiteral("1.0.0"), version);
    l3->setObjectName(QStringLiteral("lab3Version"));
    l3->setStyleSheet(QStringLiteral("font-size:16px;color:#666666;"));
    auto* update = new QPushButton(tr("Operate update"), version);
    update->setObjectName(QStringLiteral("pbUpdate"));
    update->setFixedSize(66, 28);
    update->setStyleSheet(QStringLiteral("font-size:14px;color:#DE6F6F;border:1px solid #DE6F6F;border-radius:5px;"));
    vh->insertWidget(2, l2);
    vh->insertWidget(3, l3);
    vh->insertSpacing(4, 20);
    vh->insertWidget(5, update);
    v->addWidget(version);
    v->addStretch();

    // Each row's buttons exclude each other; the slot listens to the first one.
    for (auto pair : {qMakePair(m_manual, m_autoRun), qMakePair(m_sync, m_async), qMakePair(m_split, m_single)}) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    m_split->setChecked(false);
    m_single->setChecked(true);
    connect(m_manual, &QRadioButton::toggled, this, &LmMemorySettingBase::on_manualRB_toggled);
    connect(m_sync, &QRadioButton::toggled, this, &LmMemorySettingBase::on_syncRB_toggled);
    connect(m_split, &QRadioButton::toggled, this, &LmMemorySettingBase::on_splitScreenRB_toggled);

    m_settings = new QSettings(settingFilePath(), QSettings::IniFormat);
    m_settings->setIniCodec("UTF-8");
    m_usable = usable(*m_settings);
    loadSettings();
    m_loaded = true;
}

LmMemorySettingBase::~LmMemorySettingBase()
{
    delete m_settings;
}

QWidget* LmMemorySettingBase::row(const QString& name) const
{
    return findChild<QWidget*>(name);
}

void LmMemorySettingBase::loadSettings()
{
    const bool manual = m_usable ? m_settings->value(QStringLiteral("MemoryBoard/manual"), true).toBool() : true;
    m_manual->setChecked(manual);
    m_autoRun->setChecked(!manual);
    const bool sync = m_usable ? m_settings->value(QStringLiteral("MemoryBoard/syncerase"), true).toBool() : true;
    m_sync->setChecked(sync);
    m_async->setChecked(!sync);
    const bool split = m_usable ? m_settings->value(QStringLiteral("MemoryBoard/splitscreen"), false).toBool() : false;
    m_split->setChecked(split);
    m_single->setChecked(!split);
    row("widget_2")->hide();
}

void LmMemorySettingBase::saveValue(bool value, const QString& key)
{
    if (!m_loaded)
        return;
    m_settings->beginGroup(QLatin1String(kGroup));
    m_settings->setValue(key, value);
    m_settings->endGroup();
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lmMemoryBoardLog) << "memory board setting not stored:" << key << m_settings->fileName();
}

void LmMemorySettingBase::on_manualRB_toggled(bool check)
{
    saveValue(check, QStringLiteral("manual"));
    emit SigStartmethod(check);
    if (!setAutoStart(!check, QCoreApplication::applicationFilePath()))
        qCWarning(lmMemoryBoardLog) << "autostart entry not changed:" << autostartFilePath();
}

void LmMemorySettingBase::on_syncRB_toggled(bool check)
{
    saveValue(check, QStringLiteral("syncerase"));
    emit SigSyncErase(check);
}

void LmMemorySettingBase::on_splitScreenRB_toggled(bool check)
{
    saveValue(check, QStringLiteral("splitscreen"));
    emit SigScreenDisplay(check);
}

// ------------------------------------------------------------------ custom colour

LmSettingCustom::LmSettingCustom(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmSettingCustom"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(155, 214);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widgetContainer"));
    container->setFixedSize(155, 214);
    container->setAttribute(Qt::WA_StyledBackground);
    container->setStyleSheet(
        QStringLiteral("QWidget#widgetContainer{background:#FFFFFF;border:1px solid #CCCCCC;border-radius:6px;}"));
    v->addWidget(container);
    m_popup = new LmColorPopup(container);
    m_popup->setObjectName(QStringLiteral("colorPopup"));
    m_popup->clearBack();
    m_popup->setFixedSize(155, 214);
    connect(m_popup, &LmColorPopup::colorChanged, this, &LmSettingCustom::signalColorChanged);
}

void LmSettingCustom::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void LmSettingCustom::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void LmSettingCustom::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}

// ------------------------------------------------------------------ background tab

LmSettingBackground::LmSettingBackground(QWidget* parent, QWidget* dialog, QWidget* customPopup, bool embedded)
    : QWidget(parent), m_dialog(dialog), m_custom(customPopup), m_embedded(embedded)
{
    setObjectName(QStringLiteral("widgetSettingBackground"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    int x = 15;
    for (int i = 0; i < 6; ++i) {
        if (i == 3)
            x = 15;
        m_rects << QRect(x, i < 3 ? 5 : 102, 143, 70);
        x += 143 + 15;
    }
    m_colors = {QColor(embedded ? "#0F0F0F" : "#3F5F76"), QColor("#217F67"), QColor(embedded ? "#3F5F76" : "#0F0F0F"),
                QColor("#FFFFFF"), QColor("#B7B185"), QColor("#FFFFFF")};
    m_names = QStringList{tr("CurrentBackground"), tr("ClassicBackground"),
                          embedded ? tr("StandardBackground") : tr("BlackBackground"), tr("WhiteBackground"),
                          tr("EyeshieldBackground"), tr("CustomBackground")};
    connect(this, &LmSettingBackground::signalCustom, this, &LmSettingBackground::toggleCustom);
    if (auto* custom = qobject_cast<LmSettingCustom*>(m_custom))
        connect(custom, &LmSettingCustom::signalColorChanged, this,
                [this](const QColor& c) { emit signalSelected(c, QString()); });
}

void LmSettingBackground::toggleCustom()
{
    if (!m_custom)
        return;
    m_custom->setVisible(!m_custom->isVisible());
    if (m_custom->isVisible() && m_dialog) {
        const QRect g = m_dialog->frameGeometry();
        m_custom->move(g.x() + g.width() + 10, g.y() + g.height() - m_custom->height());
    }
}

void LmSettingBackground::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(14);
    p.setFont(font);
    for (int i = 0; i < m_rects.size(); ++i) {
        const bool sel = i + 1 == m_selected;
        p.setPen(QPen(sel ? QColor("#DE6F6F") : QColor(121, 121, 121), sel ? 2 : 1));
        p.setBrush(m_colors.at(i));
        p.drawRect(m_rects.at(i));
        p.setPen(QColor("#333333"));
        p.drawText(QPoint(m_rects.at(i).x() + 56, m_rects.at(i).y() + m_rects.at(i).height() + 20), m_names.at(i));
    }
    p.setPen(QColor("#7F7D7D"));
    const QRect c = m_rects.at(5);
    p.drawText(QPoint(c.x() + 26, c.y() + c.height() / 2 + 5), tr("Select a custom color"));
}

void LmSettingBackground::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_rects.size(); ++i) {
        if (!m_rects.at(i).contains(event->pos()))
            continue;
        m_selected = i + 1;
        if (i < 5)
            emit signalSelected(m_colors.at(i), m_names.at(i));
        else
            emit signalCustom();
        break;
    }
    update();
}

// ------------------------------------------------------------------ dialog

LmMemorySetting::LmMemorySetting(QWidget* parent, bool embedded) : QDialog(parent), m_embedded(embedded)
{
    setObjectName(QStringLiteral("LmMemorySettingClass"));
    setWindowTitle(tr("LmMemoryConfig"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widgetContainer"));
    container->setFixedSize(490, 344);
    container->setAttribute(Qt::WA_StyledBackground);
    container->setStyleSheet(
        QStringLiteral("QWidget#widgetContainer{background:#FFFFFF;border:1px solid #CCCCCC;border-radius:6px;}"));
    outer->addWidget(container);
    auto* v = new QVBoxLayout(container);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* title = new QWidget(container);
    title->setObjectName(QStringLiteral("titleWidget"));
    title->setFixedHeight(54);
    title->setAttribute(Qt::WA_StyledBackground);
    title->setStyleSheet(QStringLiteral("QWidget#titleWidget{border-bottom:1px solid #E4E4E4;}"));
    auto* th = new QHBoxLayout(title);
    th->setContentsMargins(20, 0, 20, 0);
    auto* labTitle = new QLabel(tr("Setting"), title);
    labTitle->setObjectName(QStringLiteral("labTitle"));
    labTitle->setStyleSheet(QStringLiteral("font-size:18px;color:#333333;"));
    m_close = new QPushButton(title);
    m_close->setObjectName(QStringLiteral("pbClose"));
    m_close->setFixedSize(14, 14);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(
        QStringLiteral("QPushButton{border:none;image:url(:/MemoryBoard/res/imgs/icon_setting_close.svg);}"));
    th->addWidget(labTitle);
    th->addStretch();
    th->addWidget(m_close);
    v->addWidget(title);

    auto* tabs = new QWidget(container);
    tabs->setObjectName(QStringLiteral("tabBarWidget"));
    tabs->setFixedHeight(40);
    tabs->setAttribute(Qt::WA_StyledBackground);
    tabs->setStyleSheet(QStringLiteral("QWidget#tabBarWidget{border-bottom:1px solid #E4E4E4;}"));
    auto* tbh = new QHBoxLayout(tabs);
    tbh->setContentsMargins(20, 0, 0, 0);
    m_tabBase = new QPushButton(tr("TabBarBase"), tabs);
    m_tabBase->setObjectName(QStringLiteral("pbTabBase"));
    m_tabBackground = new QPushButton(tr("TabBarBackground"), tabs);
    m_tabBackground->setObjectName(QStringLiteral("pbTabBackground"));
    tbh->addWidget(m_tabBase);
    tbh->addSpacing(20);
    tbh->addWidget(m_tabBackground);
    tbh->addStretch();
    v->addWidget(tabs);

    m_stack = new QStackedWidget(container);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_base = new LmMemorySettingBase(m_stack);
    m_base->setObjectName(QStringLiteral("settingBasePage"));
    m_stack->addWidget(m_base);
    v->addWidget(m_stack);

    m_custom = new LmSettingCustom(this);
    m_custom->setWindowFlags(m_custom->windowFlags() | Qt::Tool);
    m_custom->setFixedSize(155, 214);
    m_custom->hide();
    m_background = new LmSettingBackground(nullptr, this, m_custom, embedded);
    m_stack->addWidget(m_background);
    selectTab(0);

    connect(m_tabBase, &QPushButton::clicked, this, [this] { selectTab(0); });
    connect(m_tabBackground, &QPushButton::clicked, this, [this] { selectTab(1); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        hide();
        m_custom->hide();
    });
    connect(m_base, &LmMemorySettingBase::SigStartmethod, this, &LmMemorySetting::SigSetStartmethod);
    connect(m_base, &LmMemorySettingBase::SigSyncErase, this, &LmMemorySetting::SigSetSyncErase);
    connect(m_base, &LmMemorySettingBase::SigScreenDisplay, this, &LmMemorySetting::SigSetScreenDisplay);
    connect(m_background, &LmSettingBackground::signalSelected, this, &LmMemorySetting::SigSetBackgroundColor);
}

LmMemorySetting::~LmMemorySetting() = default;

void LmMemorySetting::selectTab(int index)
{
    m_stack->setCurrentIndex(index);
    m_tabBase->setStyleSheet(index == 0 ? kTabSelected : kTabNormal);
    m_tabBackground->setStyleSheet(index == 1 ? kTabSelected : kTabNormal);
}

void LmMemorySetting::hideStartAndVersionRows()
{
    m_base->row("widget")->hide();
    m_base->row("widget_4")->hide();
}

void LmMemorySetting::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
}

void LmMemorySetting::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
}

void LmMemorySetting::mouseReleaseEvent(QMouseEvent*)
{
    m_drag.release();
}
