/*
 * Lets the user type a short row of wrong answers, where filling the last input brings up the next
 * empty one. Each input only reports typing and the press of its close button; the row owns the
 * inputs and decides what is added, closed or counted. Each addition, removal or text change ends
 * in updateCount, which sets which inputs may be closed and announces the count. Loading goes
 * through setRecords and saving through records, which leaves out the empty input at the end.
 */
#include "LmGapFillingInputWidget.h"

#include "LmActivityEditorFile.h"

#include "ui_LmGapFillingInputWidget.h"

#include <QHBoxLayout>
#include <QPushButton>

LmGapFillingInputWidget::LmGapFillingInputWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmGapFillingInputWidget>())
{
    ui->setupUi(this);
    setFixedSize(126, 40);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setFixedSize(10, 10);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setStyleSheet(QStringLiteral("QPushButton{border:none;border-image:url(:/resources/imgs/icon_close.svg);}"));
    m_close->hide();
    // The press is only passed on: the input does not remove itself, the row that holds it does.
    connect(m_close, &QPushButton::clicked, this, &LmGapFillingInputWidget::sigCloseInput);
}

LmGapFillingInputWidget::~LmGapFillingInputWidget() = default;

void LmGapFillingInputWidget::setText(const QString& text) { ui->lineEdit->setText(text); }
QString LmGapFillingInputWidget::text() const { return ui->lineEdit->text(); }
bool LmGapFillingInputWidget::isClosable() const { return m_closable; }
QLineEdit* LmGapFillingInputWidget::lineEdit() const { return ui->lineEdit; }
QPushButton* LmGapFillingInputWidget::closeButton() const { return m_close; }

void LmGapFillingInputWidget::setClosable(bool closable)
{
    // Only hides at once; when closing becomes allowed, the button appears with the next
    // enterEvent.
    m_closable = closable;
    if (!closable)
        m_close->hide();
}

// Connected by setupUi through its name, so renaming this slot or the line edit silently cuts the
// row off from typing.
void LmGapFillingInputWidget::on_lineEdit_textChanged(const QString& arg1)
{
    emit sigTextChanged(arg1);
}

void LmGapFillingInputWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    // Placed anew on each hover because the row resizes the input after construction: at width 120
    // the button sits at x = 110.
    m_close->move(width() - m_close->width(), 0);
    m_close->setVisible(m_closable);
    m_close->raise();
}

void LmGapFillingInputWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_close->hide();
}

LmGapFillingInputItems::LmGapFillingInputItems(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_layout = new QHBoxLayout;
    m_layout->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(m_layout);
    outer->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QList<LmGapFillingInputWidget*> LmGapFillingInputItems::inputs() const
{
    return m_inputs;
}

void LmGapFillingInputItems::addInput(const QString& text, const QString& id)
{
    if (m_inputs.size() >= MaxInputs)
        return;
    auto* input = new LmGapFillingInputWidget(this);
    input->setFixedSize(120, 40);
    input->setText(text);
    // A loaded record keeps its id; an empty id, as for the spare input, gets a new one. The text
    // is set before the connections below, so loading does not count as typing.
    input->setProperty("id", id.isEmpty() ? LmActivityEditorFile::newId() : id);
    // Queued, so the input is removed after its button's click handling has returned, not in the
    // middle of it.
    connect(input, &LmGapFillingInputWidget::sigCloseInput, this, &LmGapFillingInputItems::slotCloseInput,
            Qt::QueuedConnection);
    connect(input, &LmGapFillingInputWidget::sigTextChanged, this, [this, input] {
        // Typing in the last input opens the next one until MaxInputs is reached; typing in an
        // earlier one only refreshes the count.
        if (m_inputs.indexOf(input) + 1 == m_inputs.size() && m_inputs.size() < MaxInputs)
            addInput(QString(), QString());
        updateCount();
    });
    m_inputs << input;
    m_layout->addWidget(input, 0, Qt::AlignLeft | Qt::AlignVCenter);
    updateCount();
}

void LmGapFillingInputItems::updateCount()
{
    const int n = m_inputs.size();
    if (n == 0) {
        emit sigCountChanged(0);
        return;
    }
    LmGapFillingInputWidget* last = m_inputs.last();
    if (n == 1) {
        // A sole input can't be closed, so the row never runs out of places to type.
        last->setClosable(false);
        if (last->text().isEmpty()) {
            emit sigCountChanged(0);
            return;
        }
    } else {
        for (LmGapFillingInputWidget* input : m_inputs)
            input->setClosable(!(input == last && input->text().isEmpty()));
    }
    // The empty last input is not counted: "a", "b" and an empty one give 2, while five filled
    // inputs give 5.
    emit sigCountChanged(last->text().isEmpty() ? n - 1 : n);
}

void LmGapFillingInputItems::slotCloseInput()
{
    auto* input = qobject_cast<LmGapFillingInputWidget*>(sender());
    // A queued close may arrive after setRecords has replaced the row, so the input must still
    // belong to it.
    if (!input || !m_inputs.contains(input) || !input->isClosable())
        return;
    m_inputs.removeOne(input);
    m_layout->removeWidget(input);
    input->hide();
    input->deleteLater();
    updateCount();
}

QList<LmGapFillingRecord> LmGapFillingInputItems::records() const
{
    QList<LmGapFillingRecord> list;
    for (int i = 0; i < m_inputs.size(); ++i) {
        const LmGapFillingInputWidget* input = m_inputs.at(i);
        if (i + 1 == m_inputs.size() && input->text().isEmpty())
            break;
        LmGapFillingRecord r;
        r.Id = input->property("id").toString();
        r.Name = input->text();
        r.IsDistracter = true;
        list << r;
    }
    return list;
}

void LmGapFillingInputItems::setRecords(const QList<LmGapFillingRecord>& records)
{
    for (LmGapFillingInputWidget* input : qAsConst(m_inputs)) {
        m_layout->removeWidget(input);
        input->hide();
        input->deleteLater();
    }
    // Emptied before the refill, since addInput counts m_inputs against MaxInputs and would
    // otherwise refuse new entries.
    m_inputs.clear();
    for (const LmGapFillingRecord& r : records) {
        // Takes the activity's full record list and picks the distracters itself; two of them give
        // three inputs, the last one empty.
        if (r.IsDistracter)
            addInput(r.Name, r.Id);
    }
    if (m_inputs.size() < MaxInputs)
        addInput(QString(), QString());
}

void LmGapFillingInputItems::clearInputs()
{
    setRecords({});
}
