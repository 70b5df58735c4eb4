#ifndef LMTOOLBUTTONKIT_H
#define LMTOOLBUTTONKIT_H

// A plug-in's tool button, the entry by which a teacher opens its tool from a
// board window, set up one way:
//
//   m_button = lmAddToolButton(LmToolPlace::popupPanel(main->getBoardTool()),
//                              LmToolButtonSpec("timerButton", tr("ToolButtonLmTimer"),
//                                               ":/LmTimer/res/imgs/icon_tool_timer", kTimerToolType),
//                              this, &LmTimerImpl::slotShowTimer);
//
//   LmToolButtonSpec          a toolbar button (LmToolAction): object name, text,
//                             icon prefix, "type"; icon only, checkable, tool tip
//   LmPrepareToolButtonSpec   a button of the preparation toolbar (LmPrepareToolButton)
//   LmToolPlace               where it goes: the classroom toolbar or its pop-up
//                             panel, the preparation window's toolbar or tools pop-up
//   lmToolButton(spec)        builds it, with no parent (and connects its click)
//   lmAddToolButton(place, spec[, receiver, slot])
//                             builds it, puts it in place, then connects its click
//
// Texts come translated by the plug-in, in its own translation context; given
// as a function ([] { return tr("Timer"); }) they follow a language switch.
// The board's windows take the button over as a child when it is put in place.

#include "LmBoardTool.h"
#include "LmMainWidget.h"
#include "LmPluginKit.h"
#include "LmPrepareMainUI.h"
#include "LmPrepareToolButton.h"
#include "LmToolAction.h"

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

// A button of the classroom toolbar or of a tools pop-up. Its pictures are
// iconPrefix + ".svg" (and "_pressed", "_select"); "type" is the property by
// which the toolbars sort their tools (a button made without one has none).
class LmToolButtonSpec
{
public:
    LmToolButtonSpec(const QString& objectName, const QString& text, const QString& iconPrefix)
        : objectName(objectName), text(text), iconPrefix(iconPrefix)
    {
    }
    LmToolButtonSpec(const QString& objectName, const QString& text, const QString& iconPrefix, int type)
        : objectName(objectName), text(text), iconPrefix(iconPrefix), type(type), hasType(true)
    {
    }
    // The text from a translating function ([] { return tr("Timer"); }): the
    // button asks it again after every language switch.
    LmToolButtonSpec(const QString& objectName, std::function<QString()> textSource, const QString& iconPrefix)
        : LmToolButtonSpec(objectName, textSource(), iconPrefix)
    {
        this->textSource = std::move(textSource);
    }
    LmToolButtonSpec(const QString& objectName, std::function<QString()> textSource, const QString& iconPrefix,
                     int type)
        : LmToolButtonSpec(objectName, textSource(), iconPrefix, type)
    {
        this->textSource = std::move(textSource);
    }

    // Icon only (the default puts the text under the icon).
    LmToolButtonSpec& iconOnly()
    {
        style = Qt::ToolButtonIconOnly;
        return *this;
    }
    // Checkable, and checked from the start when checked is true.
    LmToolButtonSpec& checkable(bool checked = false)
    {
        isCheckable = true;
        isChecked = checked;
        return *this;
    }
    // The text is the tool tip too.
    LmToolButtonSpec& textAsToolTip()
    {
        tip = true;
        return *this;
    }

    QString objectName;
    QString text;
    QString iconPrefix;
    int type = 0;
    bool hasType = false;
    Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon;
    bool isCheckable = false;
    bool isChecked = false;
    bool tip = false;
    std::function<QString()> textSource;
};

// A button of the preparation window's toolbar: an icon left of the tool text
// (which is its tool tip as well), at a fixed size. An empty object name keeps
// the button's own.
struct LmPrepareToolButtonSpec
{
    LmPrepareToolButtonSpec(const QString& objectName, const QString& text, const QString& iconPath,
                            const QSize& iconSize, const QSize& size)
        : objectName(objectName), text(text), iconPath(iconPath), iconSize(iconSize), size(size)
    {
    }
    // The text from a translating function, asked again after every
    // language switch.
    LmPrepareToolButtonSpec(const QString& objectName, std::function<QString()> textSource, const QString& iconPath,
                            const QSize& iconSize, const QSize& size)
        : LmPrepareToolButtonSpec(objectName, textSource(), iconPath, iconSize, size)
    {
        this->textSource = std::move(textSource);
    }

    QString objectName;
    QString text;
    QString iconPath;
    QSize iconSize;
    QSize size;
    std::function<QString()> textSource;
};

// Where a tool button goes. A place whose window is null, and the default
// place, put the button nowhere: it keeps no parent.
class LmToolPlace
{
public:
    LmToolPlace() = default;

    // The pop-up panel of the classroom toolbar's "more" button.
    static LmToolPlace popupPanel(LmBoardTool* tool) { return LmToolPlace(PopupPanel, tool, nullptr); }
    // The classroom toolbar itself; toolGroup: a checkable button joins the
    // bar's exclusive tool group.
    static LmToolPlace toolbar(LmBoardTool* tool, bool toolGroup = true)
    {
        LmToolPlace p(Toolbar, tool, nullptr);
        p.m_group = toolGroup ? 1 : 0;
        return p;
    }
    // The tools pop-up of the preparation window, in group at order.
    static LmToolPlace prepareTools(LmPrepareMainUI* prepare, int group, int order)
    {
        LmToolPlace p(PrepareTools, nullptr, prepare);
        p.m_group = group;
        p.m_order = order;
        return p;
    }
    // The left part of the preparation window's toolbar, at order.
    static LmToolPlace prepareToolbar(LmPrepareMainUI* prepare, int order)
    {
        LmToolPlace p(PrepareToolbar, nullptr, prepare);
        p.m_order = order;
        return p;
    }
    // The tools of a scenario: the preparation window's tools pop-up when
    // there is a preparation window, else the pop-up panel of the classroom
    // toolbar when there is a classroom window, else nowhere.
    static LmToolPlace toolsPanel(LmPrepareMainUI* prepare, int group, int order, LmMainWidget* main)
    {
        if (prepare)
            return prepareTools(prepare, group, order);
        return main ? popupPanel(main->getBoardTool()) : LmToolPlace();
    }

    // Puts button in place; false when the place has no window.
    bool put(QWidget* button) const
    {
        if (!button)
            return false;
        switch (m_kind) {
        case PopupPanel:
            if (!m_tool)
                return false;
            m_tool->addPopupWidget(button);
            return true;
        case Toolbar:
            if (!m_tool)
                return false;
            m_tool->addWidget(button, m_group != 0);
            return true;
        case PrepareTools:
            if (!m_prepare)
                return false;
            m_prepare->addToolsPopupButton(m_group, m_order, button);
            return true;
        case PrepareToolbar:
            if (!m_prepare)
                return false;
            m_prepare->addToolbarButton(false, m_order, button);
            return true;
        case Nowhere:
            break;
        }
        return false;
    }

private:
    enum Kind { Nowhere, PopupPanel, Toolbar, PrepareTools, PrepareToolbar };
    LmToolPlace(Kind kind, LmBoardTool* tool, LmPrepareMainUI* prepare) : m_kind(kind), m_tool(tool), m_prepare(prepare)
    {
    }

    Kind m_kind = Nowhere;
    QPointer<LmBoardTool> m_tool;
    QPointer<LmPrepareMainUI> m_prepare;
    int m_group = 0;
    int m_order = 0;
};

inline LmToolAction* lmToolButton(const LmToolButtonSpec& spec)
{
    auto* button = new LmToolAction;
    button->setObjectName(spec.objectName);
    button->setToolButtonStyle(spec.style);
    button->setText(spec.text);
    if (spec.tip)
        button->setToolTip(spec.text);
    if (spec.textSource) {
        lmOnLanguageChange(button, [button, source = spec.textSource, tip = spec.tip] {
            button->setText(source());
            if (tip)
                button->setToolTip(button->text());
        });
    }
    button->setStypePre(spec.iconPrefix, true);
    if (spec.hasType)
        button->setProperty("type", spec.type);
    button->setCheckable(spec.isCheckable);
    if (spec.isChecked)
        button->setChecked(true);
    return button;
}

// The spec's size, widened where the text needs more (a longer translation
// is shown whole, never cut).
inline void lmFitToolButton(LmPrepareToolButton* button, const QSize& size)
{
    button->setFixedSize(qMax(size.width(), button->sizeHint().width()), size.height());
}

inline LmPrepareToolButton* lmToolButton(const LmPrepareToolButtonSpec& spec)
{
    auto* button = new LmPrepareToolButton;
    if (!spec.objectName.isEmpty())
        button->setObjectName(spec.objectName);
    button->setIcon(spec.iconPath, spec.iconSize);
    button->setToolText(spec.text);
    lmFitToolButton(button, spec.size);
    if (spec.textSource)
        lmOnLanguageChange(button, [button, source = spec.textSource, size = spec.size] {
            button->setToolText(source());
            lmFitToolButton(button, size);
        });
    return button;
}

// Connects the button's click to slot of receiver (a member function or a
// functor; the checked flag may be left out).
template <class Receiver, class Slot>
QMetaObject::Connection lmConnectToolClick(QAbstractButton* button, const Receiver* receiver, Slot&& slot,
                                           Qt::ConnectionType type = Qt::AutoConnection)
{
    return QObject::connect(button, &QAbstractButton::clicked, receiver, std::forward<Slot>(slot), type);
}

// Builds the button and connects its click, before anything else hears it.
template <class Spec, class Receiver, class Slot>
auto lmToolButton(const Spec& spec, const Receiver* receiver, Slot&& slot, Qt::ConnectionType type = Qt::AutoConnection)
{
    auto* button = lmToolButton(spec);
    lmConnectToolClick(button, receiver, std::forward<Slot>(slot), type);
    return button;
}

// Builds the button and puts it in place.
template <class Spec>
auto lmAddToolButton(const LmToolPlace& place, const Spec& spec)
{
    auto* button = lmToolButton(spec);
    place.put(button);
    return button;
}

// Builds the button, puts it in place, then connects its click: the window's
// own answer to the click (a pop-up closes) comes first, then the tool.
template <class Spec, class Receiver, class Slot>
auto lmAddToolButton(const LmToolPlace& place, const Spec& spec, const Receiver* receiver, Slot&& slot,
                     Qt::ConnectionType type = Qt::AutoConnection)
{
    auto* button = lmAddToolButton(place, spec);
    lmConnectToolClick(button, receiver, std::forward<Slot>(slot), type);
    return button;
}

#endif // LMTOOLBUTTONKIT_H
