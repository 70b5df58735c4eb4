/*
 * Lays out two boards side by side by hand on every resize, passes on their export signals tagged
 * with the side, and clears both boards once the user confirms leaving.
 */
#include "LmSplitWidget.h"
#include "ui_LmSplitWidget.h"

#include "LmSplitOneWidget.h"

#include "LmMainController.h"
#include "LmMainWidget.h"
#include "LmMessageDialog.h"

#include <QResizeEvent>

LmSplitWidget::LmSplitWidget(QWidget* parent) : QWidget(parent), ui(new Ui::LmSplitWidget)
{
    ui->setupUi(this);
    connect(ui->leftView, &LmSplitOneWidget::addExportImage, this,
            [this](const QString& file) { emit addExportImage(file, QStringLiteral("left")); });
    connect(ui->rightView, &LmSplitOneWidget::addExportImage, this,
            [this](const QString& file) { emit addExportImage(file, QStringLiteral("right")); });
}

LmSplitWidget::~LmSplitWidget()
{
    delete ui;
}

LmSplitOneWidget* LmSplitWidget::leftView() const
{
    return ui->leftView;
}

LmSplitOneWidget* LmSplitWidget::rightView() const
{
    return ui->rightView;
}

void LmSplitWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Integer halves: at a width of 1001 both boards are 500 wide, the right one starts at 500,
    // and neither covers the last pixel column.
    ui->leftView->setFixedSize(w / 2, h);
    ui->leftView->move(0, 0);
    ui->rightView->setFixedSize(w / 2, h);
    ui->rightView->move(w / 2, 0);
    ui->quitButton->move((w - ui->quitButton->width()) / 2, h - ui->quitButton->height() - 6);
    // The boards take the full height, so the button must be raised to stay visible and clickable
    // above them.
    ui->quitButton->raise();
    ui->splitLabel->setFixedHeight(h);
    ui->splitLabel->move((w - ui->splitLabel->width()) / 2, 0);
}

void LmSplitWidget::on_quitButton_clicked()
{
    const int answer = LmMessageDialog::information(LmMainController::getInstance()->mainWidget(),
        tr("After exiting the split screen, the written content will be cleared"), true, false);
    // A zero answer leaves both boards and the window exactly as they are.
    if (!answer)
        return;
    ui->leftView->resetBoard();
    ui->rightView->resetBoard();
    // The window's own switch brings the toolbar and the page bar back.
    if (LmMainWidget* main = LmMainController::getInstance()->mainWidget(); main && main->splitWidget() == this)
        main->setSplitVisible(false);
    else
        hide();
}
