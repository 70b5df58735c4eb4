/*
 * Manages one column of entries and tells its owner when the number of filled entries or the
 * column's readiness changes. Typing in the last entry adds a blank one after it, up to the limit.
 * m_itemIds caches the ids of the filled entries: updateCount() refreshes it and checkCan() reads
 * it, so they must run in that order. addInput() leaves out checkCan(), so code that fills a
 * column calls it afterwards.
 */
#include "LmClassifySettingItemWidget.h"

#include "LmActivityEditorFile.h"
#include "LmGapFillingInputWidget.h"

#include "LmFlowLayout.h"

#include "ui_LmClassifySettingItemWidget.h"

#include <QLineEdit>

// The id is made at once, so a column that never gets one through setClassId() can still be
// written out.
LmClassifySettingItemWidget::LmClassifySettingItemWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmClassifySettingItemWidget>()), m_classId(LmActivityEditorFile::newId())
{
    ui->setupUi(this);
    m_flow = new LmFlowLayout(ui->contentWidget, 14, 10, 4);
}

LmClassifySettingItemWidget::~LmClassifySettingItemWidget() = default;

Ui::LmClassifySettingItemWidget* LmClassifySettingItemWidget::form() const { return ui.get(); }
QList<LmGapFillingInputWidget*> LmClassifySettingItemWidget::inputs() const { return m_inputs; }
QString LmClassifySettingItemWidget::name() const { return ui->lineEdit->text().trimmed(); }
void LmClassifySettingItemWidget::setName(const QString& name) { ui->lineEdit->setText(name); }
QString LmClassifySettingItemWidget::classId() const { return m_classId; }
void LmClassifySettingItemWidget::setClassId(const QString& id) { m_classId = id; }
bool LmClassifySettingItemWidget::isCan() const { return m_isCan; }

void LmClassifySettingItemWidget::setLeft(bool left)
{
    ui->pushButton->setText(left ? tr("Left class") : tr("Right class"));
}

void LmClassifySettingItemWidget::addInput(const QString& id, const QString& text)
{
    if (m_inputs.size() >= MaxEntries)
        return;
    auto* input = new LmGapFillingInputWidget(ui->contentWidget);
    input->setFixedSize(160, 34);
    QLineEdit* edit = input->lineEdit();
    edit->setFixedSize(160, 30);
    edit->setAlignment(Qt::AlignCenter);
    edit->setPlaceholderText(QString());
    edit->setStyleSheet(QStringLiteral("border-radius:4px;border: 1px solid #CCCCCC;font-size: 16px;color:#333333"));
    // The id travels with the widget as a dynamic property, from which itemIds() and itemTexts()
    // read it back.
    input->setProperty("id", id.isEmpty() ? LmActivityEditorFile::newId() : id);
    if (!text.isEmpty())
        input->setText(text);
    m_inputs << input;
    m_flow->addWidget(input);
    // textEdited comes from typing and not from setText(), so loading entries does not add blank
    // ones.
    connect(edit, &QLineEdit::textEdited, this, [this, input] {
        if (!m_inputs.isEmpty() && m_inputs.last() == input)
            addInput(QString(), QString());
        updateCount();
        checkCan();
    });
    connect(edit, &QLineEdit::returnPressed, this, [this, input] {
        const int index = m_inputs.indexOf(input);
        if (index >= 0 && index + 1 < m_inputs.size())
            m_inputs.at(index + 1)->lineEdit()->setFocus();
        else
            input->lineEdit()->clearFocus();
    });
    // Queued, so that the input has left its own signal handling before closeInput() hides it and
    // schedules its deletion.
    connect(input, &LmGapFillingInputWidget::sigCloseInput, this, [this, input] { closeInput(input); },
            Qt::QueuedConnection);
    updateCount();
}

void LmClassifySettingItemWidget::closeInput(LmGapFillingInputWidget* input)
{
    // A second close request for the same input finds it gone from the list and ends here.
    if (!m_inputs.removeOne(input))
        return;
    m_flow->removeWidget(input);
    input->hide();
    input->deleteLater();
    updateCount();
    checkCan();
}

void LmClassifySettingItemWidget::clearInputs()
{
    for (LmGapFillingInputWidget* input : qAsConst(m_inputs)) {
        m_flow->removeWidget(input);
        input->hide();
        input->deleteLater();
    }
    // Emptied before updateCount(), which would otherwise still count the inputs that wait for
    // deletion.
    m_inputs.clear();
    ui->lineEdit->clear();
    updateCount();
    // Clearing the name above can run checkCan() while m_itemIds still holds the old ids, which
    // makes the column look unready. The flag is therefore set back by hand, without a signal.
    m_isCan = true;
}

QStringList LmClassifySettingItemWidget::itemIds() const
{
    QStringList ids;
    for (const LmGapFillingInputWidget* input : m_inputs) {
        if (!input->text().isEmpty())
            ids << input->property("id").toString();
    }
    return ids;
}

// The map is sorted by id, so it loses the order on screen; itemIds() keeps it.
QMap<QString, QString> LmClassifySettingItemWidget::itemTexts() const
{
    QMap<QString, QString> texts;
    for (const LmGapFillingInputWidget* input : m_inputs) {
        if (!input->text().isEmpty())
            texts.insert(input->property("id").toString(), input->text());
    }
    return texts;
}

void LmClassifySettingItemWidget::updateCount()
{
    const QStringList ids = itemIds();
    // Compares numbers, not ids: going from 2 to 3 filled entries shows "3/10" and emits, while
    // swapping one entry for another only refreshes the cache.
    if (ids.size() != m_itemIds.size()) {
        ui->countLabel->setText(QStringLiteral("%1/10").arg(ids.size()));
        emit sigCountChanged(ids.size());
    }
    m_itemIds = ids;
    // The last remaining input cannot be closed, which leaves a place to type.
    for (LmGapFillingInputWidget* input : qAsConst(m_inputs))
        input->setClosable(m_inputs.size() > 1);
}

void LmClassifySettingItemWidget::checkCan()
{
    const bool hasName = !name().isEmpty();
    // A name without entries, or entries without a name, is not ready; both or neither is.
    const bool can = (!hasName && m_itemIds.isEmpty()) || (hasName && !m_itemIds.isEmpty());
    if (can != m_isCan) {
        m_isCan = can;
        emit sigIsCanChanged(can);
    }
}

// Unlike textEdited, this also follows setName() and clear().
void LmClassifySettingItemWidget::on_lineEdit_textChanged(const QString&)
{
    checkCan();
}

void LmClassifySettingItemWidget::on_lineEdit_returnPressed()
{
    if (!m_inputs.isEmpty())
        m_inputs.first()->lineEdit()->setFocus();
}

void LmClassifySettingItemWidget::on_lineEdit_editingFinished()
{
}
