#include "LmFlowListWidget.h"

#include "LmFlowLayout.h"

#include <QButtonGroup>
#include <QIcon>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

LmFlowListWidget::LmFlowListWidget(QWidget* parent) : QWidget(parent)
{
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_contents = new QWidget(m_scroll);
    m_contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_flow = new LmFlowLayout(m_contents, 0, 4, 4);
    m_scroll->setWidget(m_contents);
    layout->addWidget(m_scroll);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton* button = m_group->button(id))
            emit sigItemClicked(button->property("pix").toString(), button->property("id").toString(),
                                button->property("data"));
    });
}

LmFlowListWidget::~LmFlowListWidget() = default;

QAbstractButton* LmFlowListWidget::addItem(const QString& pixPath, const QString& id, const QVariant& data)
{
    auto* button = new QPushButton(m_contents);
    button->setFixedSize(m_itemSize);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("id", id);
    button->setProperty("pix", pixPath);
    if (!data.isNull())
        button->setProperty("data", data);
    // The picture goes in as an icon: a path never becomes style-sheet text.
    button->setIcon(QIcon(pixPath));
    button->setIconSize(m_itemSize - QSize(8, 8));
    button->setStyleSheet(QStringLiteral("QPushButton{border:0px;padding:4px;background:transparent;}"
                                         "QPushButton:hover,QPushButton:checked,QPushButton:pressed"
                                         "{border:1px solid #DE6F6F;padding:3px;}"));
    m_group->addButton(button);
    m_flow->addWidget(button);
    return button;
}

void LmFlowListWidget::clearItems()
{
    const QList<QAbstractButton*> all = m_group->buttons();
    for (QAbstractButton* button : all) {
        m_flow->removeWidget(button);
        m_group->removeButton(button);
        delete button;
    }
}

QList<QAbstractButton*> LmFlowListWidget::buttons() const
{
    return m_group->buttons();
}

int LmFlowListWidget::contentHeight() const
{
    return m_flow->heightForWidth(width());
}

QSize LmFlowListWidget::itemSize() const
{
    return m_itemSize;
}
