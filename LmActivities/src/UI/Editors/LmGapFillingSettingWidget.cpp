/*
 * Edits a gap-filling activity by turning its XML into records, spreading them over the question
 * text and the distracter row, and writing them back on OK. openActivity and editActivity set the
 * mode first and then share loadActivity, which fills the fields and keeps the parsed document and
 * its audio element. While the user types, the text edit's signals drive validate and the gap
 * counter. OK then sends a fresh configuration in change mode, or a whole activity text in add
 * mode.
 */
#include "LmGapFillingSettingWidget.h"

#include "LmActivitiesGlobal.h"
#include "LmActivityEditorFile.h"
#include "LmActivityTimeWidget.h"
#include "LmGapFillingInputWidget.h"
#include "LmLineTextEdit.h"

#include "LmQtConvert.h"

#include "ui_LmGapFillingSettingWidget.h"

#include <QTimer>

namespace {
// Used both to find the template and as the type sent with sigAddActivity, so the two stay in
// step.
constexpr int GapKind = 1;
}

LmGapFillingSettingWidget::LmGapFillingSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmGapFillingSettingWidget>())
{
    ui->setupUi(this);
    ui->messageLabel->hide();
    ui->textEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // The text edit rebuilds its record list before it sends this signal, so validate reads the
    // current records.
    connect(ui->textEdit, &LmLineTextEdit::sigContentChanged, this, &LmGapFillingSettingWidget::validate);
    connect(ui->textEdit, &LmLineTextEdit::sigCountChanged, this, &LmGapFillingSettingWidget::showBlankCount);
    connect(ui->inputWidget, &LmGapFillingInputItems::sigCountChanged, this,
            [this](int n) { ui->dCountLabel->setText(QStringLiteral("%1/5").arg(n)); });
    // Comes after the connection above, so that the count it announces fills the label with "0/5".
    ui->inputWidget->clearInputs();
}

LmGapFillingSettingWidget::~LmGapFillingSettingWidget() = default;

Ui::LmGapFillingSettingWidget* LmGapFillingSettingWidget::form() const { return ui.get(); }
void LmGapFillingSettingWidget::setFromMyActivities(bool from) { m_fromMyActivities = from; }
bool LmGapFillingSettingWidget::isFromMyActivities() const { return m_fromMyActivities; }
bool LmGapFillingSettingWidget::isChangeMode() const { return m_changeMode; }
// Asks isHidden rather than isVisible, so a message is also reported while the editor itself is
// not on screen.
QString LmGapFillingSettingWidget::message() const { return ui->messageLabel->isHidden() ? QString() : ui->messageLabel->text(); }

void LmGapFillingSettingWidget::showMessage(const QString& text)
{
    ui->messageLabel->setText(text);
    ui->messageLabel->setVisible(!text.isEmpty());
}

void LmGapFillingSettingWidget::showBlankCount(int count)
{
    ui->countLabel->setText(QStringLiteral("%1/10").arg(count));
    ui->addContainerButton->setEnabled(count != LmLineTextEdit::MaxBlanks);
}

void LmGapFillingSettingWidget::editActivity(const QByteArray& data)
{
    ui->returnButton->hide();
    // Set before loading, because loadActivity calls validate, which treats an empty question
    // differently in each mode.
    m_changeMode = true;
    loadActivity(data);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    validate();
}

void LmGapFillingSettingWidget::openActivity(const QString& id, const QByteArray& data)
{
    ui->returnButton->show();
    m_id = id;
    m_changeMode = false;
    QString message;
    loadActivity(LmActivityEditorFile::givenOrTemplate(GapKind, id, data, &message));
    // Shown after loadActivity, which sets or clears the message label itself and would wipe this
    // text.
    if (!message.isEmpty())
        showMessage(message);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    // A refused text makes loadActivity return before its own validate; this call then disables OK
    // through m_loaded.
    validate();
}

// Empties all fields first, so a refused text leaves no records or audio of the previous activity
// behind. After a failure m_loaded stays false, which keeps OK disabled.
void LmGapFillingSettingWidget::loadActivity(const QByteArray& data)
{
    ui->textEdit->clearAll();
    ui->inputWidget->clearInputs();
    m_records.clear();
    m_audio = QDomElement();
    QString message;
    m_loaded = LmActivityEditorFile::parse(data, m_document, &message);
    showMessage(m_loaded ? QString() : message);
    if (!m_loaded) {
        qCWarning(lmActivitiesLog) << "gap-filling editor: activity text refused:" << message;
        ui->timeWidget->setChecked(false);
        showBlankCount(0);
        return;
    }
    QDomElement body = LmActivityEditorFile::config(m_document);
    QDomElement gaps = body.firstChildElement(QStringLiteral("GapFillings"));
    // Read before the attribute is overwritten below: it decides whether the stored records are
    // shown, while the document kept for sending is already marked "false".
    const bool isDefault = LmQtConvert::readAttributeDom(gaps, QStringLiteral("default")) == QLatin1String("true");
    if (!gaps.isNull())
        gaps.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
    LmActivityEditorFile::readTimes(m_document, ui->timeWidget);
    m_audio = LmActivityEditorFile::audioOf(m_document);
    for (QDomElement e = gaps.firstChildElement(QStringLiteral("GapFilling")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("GapFilling")))
        readRecord(m_document, e);
    // Replaces the tree, so elements fetched above no longer belong to m_document; later code has
    // to look its elements up again, as the OK handler does with the times.
    m_document.setContent(m_document.toByteArray(1));
    // A default activity opens with an empty question and no distracters. Otherwise both fields
    // get the same list: the text skips distracters and the row takes only those.
    if (!isDefault) {
        ui->textEdit->setList(m_records);
        ui->inputWidget->setRecords(m_records);
    }
    // setList works with its signals blocked, so the counter and the OK button have to be
    // refreshed by hand here and below.
    showBlankCount(ui->textEdit->blankCountInText());
    validate();
    // QTextEdit lays its text out again when its width changes; one pixel less and back forces
    // that without a lasting change of size. The timer is bound to this widget and lapses if the
    // editor is destroyed first.
    QTimer::singleShot(100, this, [this] {
        const QSize size = ui->textEdit->size();
        ui->textEdit->resize(size.width() - 1, size.height());
        ui->textEdit->resize(size);
    });
}

void LmGapFillingSettingWidget::readRecord(QDomDocument& document, QDomElement& element)
{
    LmGapFillingRecord r;
    r.IsDistracter = LmQtConvert::readDomString(element, QStringLiteral("IsDistracter")) == QLatin1String("true");
    r.IsContainer = LmQtConvert::readDomString(element, QStringLiteral("IsContainer")) == QLatin1String("true");
    r.IsEnter = LmQtConvert::readDomString(element, QStringLiteral("IsEnter")) == QLatin1String("true");
    r.Name = LmQtConvert::readDomString(element, QStringLiteral("Name"));
    r.Id = LmActivityEditorFile::completeId(document, element, QStringLiteral("Id"));
    // For a gap this is the key under which the text edit keeps the blank and its answer id, so it
    // goes through completeId; other records keep what was read.
    r.ContainerId = r.IsContainer ? LmActivityEditorFile::completeId(document, element, QStringLiteral("ContainerId"))
                                  : LmQtConvert::readDomString(element, QStringLiteral("ContainerId"));
    m_records << r;
}

void LmGapFillingSettingWidget::writeRecords(QDomDocument& document, QDomElement& parent) const
{
    // The question's records come first, in reading order, and the distracters follow. The order
    // matters, as a record's place in the question is stored nowhere else.
    const QList<LmGapFillingRecord> records = ui->textEdit->getList() + ui->inputWidget->records();
    for (const LmGapFillingRecord& r : records) {
        QDomElement e = document.createElement(QStringLiteral("GapFilling"));
        parent.appendChild(e);
        LmQtConvert::insertDomString(&document, &e, QStringLiteral("Name"), r.Name);
        LmQtConvert::insertDomString(&document, &e, QStringLiteral("Id"), r.Id);
        LmQtConvert::insertDomVariant(&document, &e, QStringLiteral("IsEnter"), r.IsEnter);
        LmQtConvert::insertDomString(&document, &e, QStringLiteral("ContainerId"), r.ContainerId);
        LmQtConvert::insertDomString(&document, &e, QStringLiteral("IsContainer"),
                                     r.IsContainer ? QStringLiteral("true") : QStringLiteral("false"));
        LmQtConvert::insertDomString(&document, &e, QStringLiteral("IsDistracter"),
                                     r.IsDistracter ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

// OK needs at least one gap and one other record, where text runs and line breaks both count as
// others. "The", a gap and "sat" give 1 and 2, which passes; plain text alone gives 0 gaps and
// fails. A wholly empty question passes in add mode only.
void LmGapFillingSettingWidget::validate()
{
    int gaps = 0;
    int others = 0;
    for (const LmGapFillingRecord& r : ui->textEdit->getList())
        ++(r.IsContainer ? gaps : others);
    bool enabled = gaps > 0 && others > 0;
    if (!m_changeMode && gaps == 0 && others == 0)
        enabled = true;
    ui->okButton->setEnabled(enabled && m_loaded);
}

void LmGapFillingSettingWidget::on_addContainerButton_clicked()
{
    ui->textEdit->onAddLine();
}

void LmGapFillingSettingWidget::on_returnButton_clicked()
{
    emit sigReturnMain();
}

void LmGapFillingSettingWidget::on_okButton_clicked()
{
    if (!m_loaded || !ui->okButton->isEnabled())
        return;
    int gaps = 0;
    int others = 0;
    for (const LmGapFillingRecord& r : ui->textEdit->getList())
        ++(r.IsContainer ? gaps : others);
    if (m_changeMode) {
        // Change mode starts from a new document, so whatever is to survive has to be added here:
        // the records, the times and the audio.
        QDomDocument doc;
        QDomElement body = LmActivityEditorFile::newConfigDocument(doc);
        QDomElement list = doc.createElement(QStringLiteral("GapFillings"));
        body.appendChild(list);
        writeRecords(doc, list);
        QDomElement times = doc.createElement(QStringLiteral("Times"));
        body.appendChild(times);
        LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
        if (!m_audio.isNull())
            body.appendChild(doc.importNode(m_audio, true));
        emit sigChangeActivity(doc.toByteArray(1));
        return;
    }
    // With nothing in the question, the opened document goes out with its own stored records and
    // only the times rewritten. That is how a default activity can be added untouched.
    if (gaps == 0 && others == 0) {
        QDomElement times = LmActivityEditorFile::times(m_document);
        LmActivityEditorFile::writeTimes(m_document, times, ui->timeWidget);
        emit sigAddActivity(GapKind, m_id, m_document.toByteArray(1));
        return;
    }
    QByteArray text;
    QString message;
    QDomDocument doc;
    // A filled question is written into the template read afresh for this id, not into m_document.
    // If reading or parsing fails, the message is shown and nothing is sent.
    if (!LmActivityEditorFile::readTemplate(GapKind, m_id, &text, &message)
        || !LmActivityEditorFile::parse(text, doc, &message)) {
        showMessage(message);
        return;
    }
    QDomElement body = LmActivityEditorFile::config(doc);
    QDomElement list = body.firstChildElement(QStringLiteral("GapFillings"));
    if (list.isNull()) {
        list = doc.createElement(QStringLiteral("GapFillings"));
        body.appendChild(list);
    }
    list.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
    // Fetches the first child anew in each round, because a removed element has no next sibling to
    // move on to.
    for (QDomElement e = list.firstChildElement(QStringLiteral("GapFilling")); !e.isNull();
         e = list.firstChildElement(QStringLiteral("GapFilling")))
        list.removeChild(e);
    writeRecords(doc, list);
    QDomElement times = LmActivityEditorFile::times(doc);
    LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
    emit sigAddActivity(GapKind, m_id, doc.toByteArray(1));
}
