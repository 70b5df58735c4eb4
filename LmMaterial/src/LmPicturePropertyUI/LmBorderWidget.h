#ifndef LMBORDERWIDGET_H
#define LMBORDERWIDGET_H

#include <QWidget>

class QPaintEvent;
class QPushButton;

// The line-type chooser of the picture page's border-style drop-down: solid,
// dotted, dashed, dash-dot and "no border". A click emits the line type as a
// Qt::PenStyle value (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot).
class LmBorderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmBorderWidget(QWidget* parent = nullptr);
    ~LmBorderWidget() override;

    QPushButton* button(const QString& objectName) const;

signals:
    void SiglineType(int type);

public slots:
    void on_solidLineBtn_clicked();
    void on_dotLineBtn_clicked();
    void on_dashLineBtn_clicked();
    void on_dashDotLineBtn_clicked();
    void on_noneBtn_clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif // LMBORDERWIDGET_H
