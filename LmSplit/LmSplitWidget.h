#ifndef LMSPLITWIDGET_H
#define LMSPLITWIDGET_H

#include <QWidget>

namespace Ui {
class LmSplitWidget;
}

class LmSplitOneWidget;

// The split-screen window: two board halves side by side, a divider and a
// quit button. An exported half is passed on with its side.
class LmSplitWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmSplitWidget(QWidget* parent = nullptr);
    ~LmSplitWidget() override;

    LmSplitOneWidget* leftView() const;
    LmSplitOneWidget* rightView() const;

signals:
    void addExportImage(QString file, QString location);

private slots:
    void on_quitButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui::LmSplitWidget* ui = nullptr;
};

#endif // LMSPLITWIDGET_H
