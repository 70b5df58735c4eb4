#ifndef LMACTIVITYTIMEWIDGET_H
#define LMACTIVITYTIMEWIDGET_H

#include <QComboBox>
#include <QStyledItemDelegate>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;
class LmMinCombox;

// The answer-time bar shown on an activity page in class: the remaining time
// as "mm:ss" and a start/pause button (checked while paused). When the time
// runs out it emits endTime() once.
class LmActivityTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmActivityTimeWidget(QWidget* parent = nullptr);
    ~LmActivityTimeWidget() override;

    void setMinutes(int minutes);
    void setRunning(bool run);
    int remaining() const;
    QTimer* timer() const;
    QPushButton* startButton() const;
    QString timeText() const;

signals:
    void endTime();

public slots:
    void on_startButton_toggled(bool checked);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void showTime();
    // Centred over the shown part of the parent (a board view's viewport),
    // 10 pixels below its top, whenever the parent or the bar changes size.
    void keepCentred();

    int m_remaining = 0;
    QTimer* m_timer = nullptr;
    QLabel* m_timeLabel = nullptr;
    QPushButton* m_startButton = nullptr;
};

// The answer-time setting of an activity editor: "答题时间" and the minute
// picker, shown only while the box is checked.
class LmTimeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmTimeWidget(QWidget* parent = nullptr);
    ~LmTimeWidget() override;

    bool isChecked() const;
    void setChecked(bool checked);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QCheckBox* checkBox() const;
    LmMinCombox* picker() const;

public slots:
    void on_checkBox_stateChanged(int state);

private:
    QCheckBox* m_checkBox = nullptr;
    LmMinCombox* m_combox = nullptr;
};

// Draws its list entries centred.
class LmActivityDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// A combo box that draws its current text centred.
class LmActivityComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LmActivityComboBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Whole minutes from 1 to 10, with down and up buttons beside the list.
class LmMinCombox : public QWidget
{
    Q_OBJECT
public:
    explicit LmMinCombox(QWidget* parent = nullptr);
    ~LmMinCombox() override;

    int currentIndex() const;
    void setCurrentIndex(int index);
    LmActivityComboBox* comboBox() const;
    QPushButton* downButton() const;
    QPushButton* upButton() const;

private slots:
    void on_comboBox_currentIndexChanged(int index);
    void on_downButton_clicked();
    void on_upButton_clicked();

private:
    LmActivityComboBox* m_comboBox = nullptr;
    QPushButton* m_downButton = nullptr;
    QPushButton* m_upButton = nullptr;
};

#endif // LMACTIVITYTIMEWIDGET_H
