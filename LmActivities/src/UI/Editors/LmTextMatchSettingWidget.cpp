/*
 * Turns the text-match section of an activity's XML into editable rows and writes the rows back as
 * XML. newActivity and editActivity both go through loadXml, which parses the text, builds one row
 * per TextMatch element and remembers the parsed document and its audio element. Edits in a row
 * travel as signals to onCheckCan, which decides whether the OK button is enabled. On OK the rows
 * are checked again and the result leaves through sigAddActivity or sigChangeActivity, depending
 * on the mode set at opening. The row list and the list layout must keep the same order, pairs
 * first.
 */
#include "LmTextMatchSettingWidget.h"

#include "LmActivitiesGlobal.h"
#include "LmActivityEditorFile.h"
#include "LmActivityTimeWidget.h"

#include "LmQtConvert.h"

#include "ui_LmTextMatchSettingItem.h"
#include "ui_LmTextMatchSettingWidget.h"

#include <QStyle>

namespace {
// Passed to the template lookups and sent as the type in sigAddActivity, so both must use the same
// value.
constexpr int MatchKind = 2;
}

// Each side gets an id at once, so a row added by hand can be written without further setup. A row
// read from XML replaces these ids through setLeft and setRight.
LmTextMatchSettingItem::LmTextMatchSettingItem(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmTextMatchSettingItem>())
{
    ui->setupUi(this);
    ui->leftEdit->setProperty("id", LmActivityEditorFile::newId());
    ui->rightEdit->setProperty("id", LmActivityEditorFile::newId());
    ui->leftEdit->setProperty("distracters", QStringLiteral("false"));
    // Keeps the row's place while its delete button is hidden.
    QSizePolicy keep = ui->deleteButton->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui->deleteButton->setSizePolicy(keep);
    ui->deleteButton->hide();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it and the header only forward-declares it.
LmTextMatchSettingItem::~LmTextMatchSettingItem() = default;

QString LmTextMatchSettingItem::leftId() const { return ui->leftEdit->property("id").toString(); }
QString LmTextMatchSettingItem::leftText() const { return ui->leftEdit->text(); }
QString LmTextMatchSettingItem::rightId() const { return ui->rightEdit->property("id").toString(); }
QString LmTextMatchSettingItem::rightText() const { return ui->rightEdit->text(); }
bool LmTextMatchSettingItem::isDistracter() const { return m_distracter; }
QLineEdit* LmTextMatchSettingItem::leftEdit() const { return ui->leftEdit; }
QLineEdit* LmTextMatchSettingItem::rightEdit() const { return ui->rightEdit; }
QPushButton* LmTextMatchSettingItem::deleteButton() const { return ui->deleteButton; }
void LmTextMatchSettingItem::setDeleteEnabled(bool enabled) { ui->deleteButton->setEnabled(enabled); }

// An empty id means "keep the one this row already has"; the text is replaced in either case, also
// by an empty one.
void LmTextMatchSettingItem::setLeft(const QString& id, const QString& text)
{
    if (!id.isEmpty())
        ui->leftEdit->setProperty("id", id);
    ui->leftEdit->setText(text);
}

void LmTextMatchSettingItem::setRight(const QString& id, const QString& text)
{
    if (!id.isEmpty())
        ui->rightEdit->setProperty("id", id);
    ui->rightEdit->setText(text);
}

// Switches the row between pair and distracter. The right edit is hidden but not cleared, so
// checkRows and writeRow must ask isDistracter before they look at the right side.
void LmTextMatchSettingItem::setDistracter(bool distracter)
{
    m_distracter = distracter;
    // Hidden, but keeping its place so that the material stays in its column.
    QSizePolicy keep = ui->rightEdit->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui->rightEdit->setSizePolicy(keep);
    ui->rightEdit->setVisible(!distracter);
    ui->leftEdit->setProperty("distracters", distracter ? QStringLiteral("true") : QStringLiteral("false"));
    // Qt does not re-evaluate style sheet rules by itself when a dynamic property changes.
    // Unpolish and polish make rules that select on "distracters" take effect now.
    ui->leftEdit->style()->unpolish(ui->leftEdit);
    ui->leftEdit->style()->polish(ui->leftEdit);
    ui->leftEdit->setPlaceholderText(distracter ? tr("Please enter an interference item") : tr("Please enter the content"));
}

// The on_..._... slots are connected by name when setupUi runs, so renaming a slot or its widget
// in the form breaks the link without a build error.
void LmTextMatchSettingItem::on_deleteButton_clicked()
{
    emit sigDeleteItem();
}

void LmTextMatchSettingItem::on_leftEdit_textChanged(const QString&)
{
    emit sigTextChanged();
}

void LmTextMatchSettingItem::on_rightEdit_textChanged(const QString&)
{
    emit sigTextChanged();
}

void LmTextMatchSettingItem::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    ui->deleteButton->show();
}

void LmTextMatchSettingItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    ui->deleteButton->hide();
}

LmTextMatchSettingWidget::LmTextMatchSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmTextMatchSettingWidget>())
{
    ui->setupUi(this);
    ui->messageLabel->hide();
}

LmTextMatchSettingWidget::~LmTextMatchSettingWidget() = default;

Ui::LmTextMatchSettingWidget* LmTextMatchSettingWidget::form() const { return ui.get(); }
QList<LmTextMatchSettingItem*> LmTextMatchSettingWidget::rows() const { return m_rows; }
void LmTextMatchSettingWidget::setFromMyActivities(bool from) { m_fromMyActivities = from; }
bool LmTextMatchSettingWidget::isFromMyActivities() const { return m_fromMyActivities; }
bool LmTextMatchSettingWidget::isEditMode() const { return m_editMode; }
// isHidden looks only at whether the label itself was hidden, so a message can be read even while
// the whole editor is not on screen.
QString LmTextMatchSettingWidget::message() const { return ui->messageLabel->isHidden() ? QString() : ui->messageLabel->text(); }

void LmTextMatchSettingWidget::showMessage(const QString& text)
{
    ui->messageLabel->setText(text);
    ui->messageLabel->setVisible(!text.isEmpty());
}

// Opens the activity in adding mode, from the given data or the template of this id. The id is
// kept because OK needs it to read the template again and to send it with the result.
void LmTextMatchSettingWidget::newActivity(const QString& id, const QByteArray& data)
{
    ui->returnButton->show();
    m_id = id;
    m_editMode = false;
    QString message;
    loadXml(LmActivityEditorFile::givenOrTemplate(MatchKind, id, data, &message));
    // This must come after loadXml, which sets or clears the message label itself and would wipe
    // out a message from the template lookup.
    if (!message.isEmpty())
        showMessage(message);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    // Needed even though rows report text changes: blank rows report none, and signals sent during
    // loading saw an incomplete list.
    onCheckCan();
}

// Opens an existing configuration. m_editMode makes OK demand complete rows and answer with
// sigChangeActivity, which carries no id.
void LmTextMatchSettingWidget::editActivity(const QByteArray& xml)
{
    ui->returnButton->hide();
    m_editMode = true;
    loadXml(xml);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    onCheckCan();
}

// Replaces the whole editor state. Old rows are hidden at once and deleted later by the event
// loop, so pending events cannot reach a destroyed row. If parsing fails, the editor is left with
// no rows, no audio and m_loaded false, which keeps OK disabled.
void LmTextMatchSettingWidget::loadXml(const QByteArray& xml)
{
    for (LmTextMatchSettingItem* row : qAsConst(m_rows)) {
        ui->listLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    // Dropped before parsing so that a failed load cannot leave the audio element of the previous
    // activity behind.
    m_audio = QDomElement();
    QString message;
    m_loaded = LmActivityEditorFile::parse(xml, m_document, &message);
    showMessage(m_loaded ? QString() : message);
    if (!m_loaded) {
        qCWarning(lmActivitiesLog) << "text-matching editor: activity text refused:" << message;
        ui->timeWidget->setChecked(false);
        updateCount();
        return;
    }
    QDomElement textMatchs = LmActivityEditorFile::config(m_document).firstChildElement(QStringLiteral("TextMatchs"));
    // The flag must be read before the attribute is overwritten below. The stored document then
    // says "false" even if it is sent back with its rows untouched.
    const bool isTemplate = LmQtConvert::readAttributeDom(textMatchs, QStringLiteral("default")) == QLatin1String("true");
    if (!textMatchs.isNull())
        textMatchs.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
    LmActivityEditorFile::readTimes(m_document, ui->timeWidget);
    m_audio = LmActivityEditorFile::audioOf(m_document);
    for (QDomElement e = textMatchs.firstChildElement(QStringLiteral("TextMatch")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("TextMatch")))
        readRow(e, isTemplate);
    updateCount();
}

// Builds one row from a TextMatch element. A missing Material or Container gives an empty id, and
// the row then keeps the id it made itself. In a template a pair keeps its ids but starts blank,
// while a distracter shows its text in both cases.
void LmTextMatchSettingWidget::readRow(QDomElement& textMatch, bool isTemplate)
{
    QDomElement m = textMatch.firstChildElement(QStringLiteral("Material"));
    QDomElement c = textMatch.firstChildElement(QStringLiteral("Container"));
    const QString mId = m.isNull() ? QString() : LmActivityEditorFile::completeId(m_document, m, QStringLiteral("Id"));
    const QString cId = c.isNull() ? QString() : LmActivityEditorFile::completeId(m_document, c, QStringLiteral("Id"));
    if (LmQtConvert::readDomString(m, QStringLiteral("isDistracter")) == QLatin1String("true"))
        addDistracterRow(mId, LmQtConvert::readDomString(m, QStringLiteral("Name")));
    else if (isTemplate)
        addPairRow(mId, QString(), cId, QString());
    else
        addPairRow(mId, LmQtConvert::readDomString(m, QStringLiteral("Name")), cId,
                   LmQtConvert::readDomString(c, QStringLiteral("Name")));
}

// Creates a row and wires it, but does not put it in m_rows or the layout; the two add methods do
// that, since the place depends on the kind of row.
LmTextMatchSettingItem* LmTextMatchSettingWidget::newRow()
{
    auto* row = new LmTextMatchSettingItem(ui->widget_3);
    connect(row, &LmTextMatchSettingItem::sigTextChanged, this, &LmTextMatchSettingWidget::onCheckCan);
    // Queued, so the row's click handling has returned before onDeleteItem takes the row apart.
    connect(row, &LmTextMatchSettingItem::sigDeleteItem, this, &LmTextMatchSettingWidget::onDeleteItem,
            Qt::QueuedConnection);
    return row;
}

// Distracters go to the end, which keeps them below the pairs. Once MaxRows rows exist the call
// does nothing, and this also limits what is loaded from XML.
void LmTextMatchSettingWidget::addDistracterRow(const QString& id, const QString& text)
{
    if (m_rows.size() >= MaxRows)
        return;
    LmTextMatchSettingItem* row = newRow();
    row->setDistracter(true);
    row->setLeft(id, text);
    m_rows << row;
    ui->listLayout->addWidget(row);
    updateCount();
}

void LmTextMatchSettingWidget::addPairRow(const QString& materialId, const QString& materialText,
                                          const QString& containerId, const QString& containerText)
{
    if (m_rows.size() >= MaxRows)
        return;
    LmTextMatchSettingItem* row = newRow();
    row->setDistracter(false);
    row->setLeft(materialId, materialText);
    row->setRight(containerId, containerText);
    // Finds the first distracter and inserts in front of it. With pair, pair, distracter the index
    // stops at 2: the new pair becomes the third row and the distracter moves to index 3. The same
    // index is used for the layout, so list and layout must hold the same rows.
    int index = 0;
    while (index < m_rows.size() && !m_rows.at(index)->isDistracter())
        ++index;
    m_rows.insert(index, row);
    ui->listLayout->insertWidget(index, row);
    updateCount();
}

// Call after every change to m_rows: it brings the number shown, the delete buttons and the add
// buttons in line with the list. At seven rows both add buttons are disabled.
void LmTextMatchSettingWidget::updateCount()
{
    ui->countLabel->setText(QString::number(m_rows.size()));
    updateDeleteButtons();
    ui->addMatchButton->setEnabled(m_rows.size() < MaxRows);
    ui->addDistractersButton->setEnabled(m_rows.size() < MaxRows);
}

// Protects the last pair from deletion. With one pair and three distracters the pair's button is
// disabled, while the distracters can still be deleted; adding a second pair enables both pairs
// again.
void LmTextMatchSettingWidget::updateDeleteButtons()
{
    int pairs = 0;
    for (const LmTextMatchSettingItem* row : qAsConst(m_rows))
        pairs += row->isDistracter() ? 0 : 1;
    for (LmTextMatchSettingItem* row : qAsConst(m_rows)) {
        if (!row->isDistracter())
            row->setDeleteEnabled(pairs != 1);
    }
}

void LmTextMatchSettingWidget::onDeleteItem()
{
    auto* row = qobject_cast<LmTextMatchSettingItem*>(sender());
    // Because the signal is queued, things may have changed since the click. A second click on the
    // same row finds it gone from the list, and a click on a row that has meanwhile become the
    // last pair finds its button disabled.
    if (!row || !m_rows.contains(row) || !row->deleteButton()->isEnabled())
        return;
    m_rows.removeOne(row);
    ui->listLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
    updateCount();
    // The rows left may now all be complete (or all empty).
    onCheckCan();
}

// Counts blank and finished rows. A distracter needs only its left text; a pair with one side
// filled counts as neither. With two full pairs and one half-filled pair, complete is 2 of 3 and
// empty is 0, so both results are false. With no rows both are true.
void LmTextMatchSettingWidget::checkRows(bool* allEmpty, bool* allComplete) const
{
    int empty = 0;
    int complete = 0;
    for (const LmTextMatchSettingItem* row : m_rows) {
        const bool left = !row->leftText().isEmpty();
        const bool right = !row->rightText().isEmpty();
        if (row->isDistracter()) {
            ++(left ? complete : empty);
        } else if (!left && !right) {
            ++empty;
        } else if (left && right) {
            ++complete;
        }
    }
    *allEmpty = empty == m_rows.size();
    *allComplete = complete == m_rows.size();
}

void LmTextMatchSettingWidget::onCheckCan()
{
    bool allEmpty = false;
    bool allComplete = false;
    checkRows(&allEmpty, &allComplete);
    // A new activity may be left entirely blank, but an edited one may not. Three blank pairs
    // therefore enable OK after newActivity and disable it after editActivity.
    ui->okButton->setEnabled(m_loaded && ((allEmpty && !m_editMode) || allComplete));
}

void LmTextMatchSettingWidget::on_returnButton_clicked()
{
    emit sigReturnMain();
}

void LmTextMatchSettingWidget::on_addMatchButton_clicked()
{
    // Empty ids leave the new row with the ids from its constructor.
    addPairRow(QString(), QString(), QString(), QString());
}

void LmTextMatchSettingWidget::on_addDistractersButton_clicked()
{
    addDistracterRow(QString(), QString());
}

// Appends one TextMatch to the given parent. A distracter is written as a Material with an
// isDistracter flag and no Container, which is the form readRow recognises.
void LmTextMatchSettingWidget::writeRow(QDomDocument& doc, QDomElement& textMatchs,
                                        const LmTextMatchSettingItem* row) const
{
    QDomElement match = doc.createElement(QStringLiteral("TextMatch"));
    textMatchs.appendChild(match);
    QDomElement m = doc.createElement(QStringLiteral("Material"));
    match.appendChild(m);
    LmQtConvert::insertDomString(&doc, &m, QStringLiteral("Id"), row->leftId());
    LmQtConvert::insertDomString(&doc, &m, QStringLiteral("Name"), row->leftText());
    if (row->isDistracter()) {
        LmQtConvert::insertDomString(&doc, &m, QStringLiteral("isDistracter"), QStringLiteral("true"));
        return;
    }
    QDomElement c = doc.createElement(QStringLiteral("Container"));
    match.appendChild(c);
    LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Id"), row->rightId());
    LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Name"), row->rightText());
}

// Chooses one of three results: the loaded document with new times, a new configuration, or the
// template filled with the rows. Rows that are neither all blank nor all complete, or blank ones
// in edit mode, send nothing.
void LmTextMatchSettingWidget::on_okButton_clicked()
{
    if (!m_loaded)
        return;
    bool allEmpty = false;
    bool allComplete = false;
    checkRows(&allEmpty, &allComplete);
    if (allEmpty && !m_editMode) {
        // Nothing was typed, so the loaded document goes out with its own text matches and only
        // the times are rewritten.
        QDomElement times = LmActivityEditorFile::times(m_document);
        LmActivityEditorFile::writeTimes(m_document, times, ui->timeWidget);
        emit sigAddActivity(MatchKind, m_id, m_document.toByteArray(1));
    } else if (allComplete && m_editMode) {
        // An edited configuration is built from nothing. Only the rows, the times and the audio
        // are carried over from what was loaded.
        QDomDocument doc;
        QDomElement body = LmActivityEditorFile::newConfigDocument(doc);
        QDomElement textMatchs = doc.createElement(QStringLiteral("TextMatchs"));
        body.appendChild(textMatchs);
        for (const LmTextMatchSettingItem* row : qAsConst(m_rows))
            writeRow(doc, textMatchs, row);
        QDomElement times = doc.createElement(QStringLiteral("Times"));
        body.appendChild(times);
        LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
        // The audio element belongs to m_document, so a deep copy is imported into the new
        // document before it is appended.
        if (!m_audio.isNull())
            body.appendChild(doc.importNode(m_audio, true));
        emit sigChangeActivity(doc.toByteArray(1));
    } else if (allComplete) {
        QByteArray text;
        QString message;
        QDomDocument doc;
        // The template is read afresh into a local document, leaving m_document as loaded. On
        // failure the reason is shown, nothing is sent, and the rows stay for another try.
        if (!LmActivityEditorFile::readTemplate(MatchKind, m_id, &text, &message)
            || !LmActivityEditorFile::parse(text, doc, &message)) {
            showMessage(message);
            return;
        }
        QDomElement body = LmActivityEditorFile::config(doc);
        QDomElement textMatchs = body.firstChildElement(QStringLiteral("TextMatchs"));
        if (textMatchs.isNull()) {
            textMatchs = doc.createElement(QStringLiteral("TextMatchs"));
            body.appendChild(textMatchs);
        }
        textMatchs.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
        QDomElement times = LmActivityEditorFile::times(doc);
        LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
        // Each pass asks for the first child again, because a removed element no longer has a next
        // sibling to continue from.
        for (QDomElement e = textMatchs.firstChildElement(QStringLiteral("TextMatch")); !e.isNull();
             e = textMatchs.firstChildElement(QStringLiteral("TextMatch")))
            textMatchs.removeChild(e);
        for (const LmTextMatchSettingItem* row : qAsConst(m_rows))
            writeRow(doc, textMatchs, row);
        emit sigAddActivity(MatchKind, m_id, doc.toByteArray(1));
    }
}
