#ifndef LMGAPFILLINGINPUTWIDGET_H
#define LMGAPFILLINGINPUTWIDGET_H

#include "LmGapFillingObject.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class LmGapFillingInputWidget;
}

// One short input with a close button in its top-right corner, shown on
// hover while the input may be closed. Its record id is the property "id".
class LmGapFillingInputWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LmGapFillingInputWidget(QWidget* parent = nullptr);
    ~LmGapFillingInputWidget() override;

    void setText(const QString& text);
    QString text() const;
    void setClosable(bool closable);
    bool isClosable() const;
    QLineEdit* lineEdit() const;
    QPushButton* closeButton() const;

signals:
    void sigCloseInput();
    void sigTextChanged(const QString& text);

private slots:
    void on_lineEdit_textChanged(const QString& arg1);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::LmGapFillingInputWidget> ui;
    QPushButton* m_close = nullptr;
    bool m_closable = false;
};

// The row of distracter inputs: at most five, the last one normally empty
// and ready for the next distracter.
class LmGapFillingInputItems : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxInputs = 5;

    explicit LmGapFillingInputItems(QWidget* parent = nullptr);

    void addInput(const QString& text, const QString& id);
    QList<LmGapFillingRecord> records() const;
    void setRecords(const QList<LmGapFillingRecord>& records);
    void clearInputs();
    QList<LmGapFillingInputWidget*> inputs() const;

public slots:
    void slotCloseInput();

signals:
    void sigCountChanged(int count);

private:
    void updateCount();

    class QHBoxLayout* m_layout = nullptr;
    QList<LmGapFillingInputWidget*> m_inputs;
};

#endif // LMGAPFILLINGINPUTWIDGET_H
