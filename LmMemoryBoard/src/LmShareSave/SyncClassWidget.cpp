/*
 * Builds a class selection dialog in code and ties its buttons to the slots through their object
 * names. The "All" box passes its state on to the boxes held in m_checks. OK and the close button
 * end the dialog the same way, with Rejected and then sgnlClosed, and ShareWidget takes Rejected
 * as the sign to show itself again.
 */
#include "SyncClassWidget.h"

#include "LmHoverScrollBar.h"
#include "LmShareSaveLook.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

SyncClassWidget::SyncClassWidget(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SyncClassWidget"));
    setWindowTitle(QStringLiteral("Form"));
    QWidget* panel = LmShareSaveLook::setUp(this, false);
    panel->setStyleSheet(QStringLiteral("#wdEffect{background-color:white;border-radius:6px;}")
                         + LmShareSaveLook::buttonStyle(QStringLiteral("pbOK")));
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(16);
    layout->setContentsMargins(20, 14, 20, 16);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("Select class"), panel);
    title->setObjectName(QStringLiteral("label"));
    title->setStyleSheet(QStringLiteral("font-size:18px;font-weight:400;color:#333333;"));
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(LmShareSaveLook::makeCloseButton(panel));
    layout->addLayout(titleRow);

    auto* container = new QWidget(panel);
    container->setObjectName(QStringLiteral("wdContainer"));
    container->setAttribute(Qt::WA_StyledBackground);
    container->setStyleSheet(QStringLiteral("#wdContainer{background-color:#EFEFEF;border:none;border-radius:4px;}\n"));
    container->setMinimumHeight(160);
    auto* listRow = new QHBoxLayout(container);
    // No right margin, so the scroll bar added last sits at the container's edge.
    listRow->setContentsMargins(10, 10, 0, 10);
    listRow->setSpacing(6);
    auto* area = new QScrollArea(container);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setStyleSheet(QStringLiteral("#scrollArea{border:none;background:transparent;}"));
    area->setAlignment(Qt::AlignCenter);
    // Both built-in scroll bars stay off; the hover bar attached below stands in for the vertical
    // one.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inner widget follows the width of the view, so the rows fit themselves to it.
    area->setWidgetResizable(true);
    area->setContextMenuPolicy(Qt::NoContextMenu);
    area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto* inner = new QWidget(area);
    inner->setObjectName(QStringLiteral("wdContainer"));
    // This widget has the same object name as the grey container around it, whose rule therefore
    // matches it too. Its own sheet takes precedence and keeps it transparent.
    inner->setStyleSheet(QStringLiteral("#wdContainer{border:none;background:transparent;}"));
    m_list = new QGridLayout(inner);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    area->setWidget(inner);
    listRow->addWidget(area, 1);
    auto* bar = new LmHoverScrollBar(Qt::Vertical, container);
    bar->setFixedWidth(6);
    bar->attachTo(area);
    listRow->addWidget(bar);
    layout->addWidget(container, 1);

    auto* bottom = new QHBoxLayout;
    auto* all = new QCheckBox(tr("All"), panel);
    all->setObjectName(QStringLiteral("cbAll"));
    all->setStyleSheet(LmShareSaveLook::checkBoxStyle(14, "#666666"));
    bottom->addWidget(all);
    bottom->addStretch();
    auto* ok = new QPushButton(tr("OK"), panel);
    ok->setObjectName(QStringLiteral("pbOK"));
    ok->setFixedSize(120, 40);
    bottom->addWidget(ok);
    bottom->addStretch();
    // Balances the "All" box on the left: with a box 50 wide the row is 50, stretch, OK, stretch,
    // 50, which centres OK.
    bottom->addSpacing(all->sizeHint().width());
    layout->addLayout(bottom);
    resize(520, 360);
    // Comes last, since it connects just the children that exist by now and have a name matching a
    // slot.
    QMetaObject::connectSlotsByName(this);
}

SyncClassWidget::~SyncClassWidget() = default;

void SyncClassWidget::on_cbAll_stateChanged(int state)
{
    // The state arrives as an int, 0 for unchecked and 2 for checked, and is copied to each box.
    // qAsConst keeps the loop from detaching the hash, and an empty hash makes it a no-op.
    for (QCheckBox* box : qAsConst(m_checks))
        box->setCheckState(Qt::CheckState(state));
}

void SyncClassWidget::on_pbOK_clicked()
{
    // The dialog is already hidden and has its result when listeners of sgnlClosed run.
    done(QDialog::Rejected);
    emit sgnlClosed();
}

void SyncClassWidget::on_pbClose_clicked()
{
    done(QDialog::Rejected);
    emit sgnlClosed();
}
