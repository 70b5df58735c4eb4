/*
 * Edits an activity with two classes and hands the finished XML to its owner by signal.
 * openActivity() starts from a given text or a template, and editActivity() from an existing
 * configuration; both empty the columns, go through loadActivity() and end with onCheckCan(),
 * which decides whether OK is enabled. m_changeMode separates the two and selects the signal sent
 * on OK. m_document keeps the loaded text, with missing ids filled in, for the case that the user
 * types nothing.
 */
#include "LmClassifySettingWidget.h"

#include "LmActivitiesGlobal.h"
#include "LmActivityEditorFile.h"
#include "LmActivityTimeWidget.h"
#include "LmClassifySettingItemWidget.h"

#include "LmQtConvert.h"

#include "ui_LmClassifySettingWidget.h"

namespace {
constexpr int ClassifyKind = 0;
}

LmClassifySettingWidget::LmClassifySettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::LmClassifySettingWidget>())
{
    ui->setupUi(this);
    ui->messageLabel->hide();
    ui->leftWidget->setLeft(true);
    ui->rightWidget->setLeft(false);
    // A column signals only when its readiness flips. That is enough: between empty and complete
    // it passes through a state with only a name or only entries, which is not ready.
    connect(ui->leftWidget, &LmClassifySettingItemWidget::sigIsCanChanged, this, &LmClassifySettingWidget::onCheckCan);
    connect(ui->rightWidget, &LmClassifySettingItemWidget::sigIsCanChanged, this, &LmClassifySettingWidget::onCheckCan);
}

LmClassifySettingWidget::~LmClassifySettingWidget() = default;

Ui::LmClassifySettingWidget* LmClassifySettingWidget::form() const { return ui.get(); }
LmClassifySettingItemWidget* LmClassifySettingWidget::leftColumn() const { return ui->leftWidget; }
LmClassifySettingItemWidget* LmClassifySettingWidget::rightColumn() const { return ui->rightWidget; }
void LmClassifySettingWidget::setFromMyActivities(bool from) { m_fromMyActivities = from; }
bool LmClassifySettingWidget::isFromMyActivities() const { return m_fromMyActivities; }
bool LmClassifySettingWidget::isChangeMode() const { return m_changeMode; }
// isHidden() tells whether the label itself was hidden, so the message is also returned while the
// window is not on screen.
QString LmClassifySettingWidget::message() const { return ui->messageLabel->isHidden() ? QString() : ui->messageLabel->text(); }

void LmClassifySettingWidget::showMessage(const QString& text)
{
    ui->messageLabel->setText(text);
    ui->messageLabel->setVisible(!text.isEmpty());
}

void LmClassifySettingWidget::openActivity(const QString& id, const QByteArray& data)
{
    ui->returnButton->show();
    m_id = id;
    m_changeMode = false;
    ui->leftWidget->clearInputs();
    ui->rightWidget->clearInputs();
    ui->okButton->setEnabled(false);
    QString message;
    // If the template cannot be read, the text is empty and loadActivity() shows that it is empty.
    // The more exact reason in message then replaces it, so it must be shown afterwards.
    loadActivity(LmActivityEditorFile::givenOrTemplate(ClassifyKind, id, data, &message));
    if (!message.isEmpty())
        showMessage(message);
    ui->okButton->setFocus(Qt::OtherFocusReason);
    onCheckCan();
}

void LmClassifySettingWidget::editActivity(const QByteArray& configXml)
{
    ui->returnButton->hide();
    m_changeMode = true;
    ui->leftWidget->clearInputs();
    ui->rightWidget->clearInputs();
    loadActivity(configXml);
    // A blank entry after the loaded ones gives room to type. In a column that already holds ten,
    // addInput() ignores the call.
    ui->leftWidget->addInput(QString(), QString());
    ui->rightWidget->addInput(QString(), QString());
    ui->okButton->setFocus(Qt::OtherFocusReason);
    onCheckCan();
}

void LmClassifySettingWidget::loadActivity(const QByteArray& data)
{
    // Dropped before parsing, so that a refused text does not leave the sound of the previous
    // activity behind.
    m_audio = QDomElement();
    QString message;
    m_loaded = LmActivityEditorFile::parse(data, m_document, &message);
    showMessage(m_loaded ? QString() : message);
    if (!m_loaded) {
        qCWarning(lmActivitiesLog) << "classification editor: activity text refused:" << message;
        ui->timeWidget->setChecked(false);
        return;
    }
    QDomElement classifies = LmActivityEditorFile::config(m_document).firstChildElement(QStringLiteral("Classifies"));
    // Read before the attribute is overwritten below. With "true" the content counts as a sample:
    // the columns stay blank, but the content remains in m_document. As the attribute is then
    // "false", a text sent out from m_document shows its entries when it is opened again.
    const bool sample = LmQtConvert::readAttributeDom(classifies, QStringLiteral("default")) == QLatin1String("true");
    if (!classifies.isNull())
        classifies.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
    LmActivityEditorFile::readTimes(m_document, ui->timeWidget);
    m_audio = LmActivityEditorFile::audioOf(m_document);
    int k = 0;
    for (QDomElement c = classifies.firstChildElement(QStringLiteral("Classify")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("Classify")), ++k) {
        // Ids are completed for samples too, because m_document itself is sent out if the columns
        // stay empty.
        const QString classId = LmActivityEditorFile::completeId(m_document, c, QStringLiteral("Id"));
        // The first class goes left and later ones right. A third class would not rename the right
        // column, but its entries would join it up to the limit.
        LmClassifySettingItemWidget* column = k == 0 ? ui->leftWidget : ui->rightWidget;
        if (!sample && k < 2) {
            column->setClassId(classId);
            column->setName(LmQtConvert::readDomString(c, QStringLiteral("Name")));
        }
        QDomElement items = c.firstChildElement(QStringLiteral("Items"));
        for (QDomElement item = items.firstChildElement(QStringLiteral("Item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("Item"))) {
            const QString itemId = LmActivityEditorFile::completeId(m_document, item, QStringLiteral("Id"));
            if (!sample)
                column->addInput(itemId, LmQtConvert::readDomString(item, QStringLiteral("Name")));
        }
    }
    if (sample) {
        ui->leftWidget->addInput(QString(), QString());
        ui->rightWidget->addInput(QString(), QString());
    }
    // addInput() does not update the readiness, so it is done once here after all entries are in.
    ui->leftWidget->checkCan();
    ui->rightWidget->checkCan();
}

// Works across both columns. A filled left and an empty right column are each ready, yet neither
// empty nor complete holds here, so OK stays off. Two empty columns are accepted only outside
// change mode, where the loaded text can be sent instead.
void LmClassifySettingWidget::onCheckCan()
{
    const LmClassifySettingItemWidget* l = ui->leftWidget;
    const LmClassifySettingItemWidget* r = ui->rightWidget;
    const bool empty = l->name().isEmpty() && l->itemIds().isEmpty() && r->name().isEmpty() && r->itemIds().isEmpty();
    const bool complete = !l->name().isEmpty() && !l->itemIds().isEmpty() && !r->name().isEmpty() && !r->itemIds().isEmpty();
    ui->okButton->setEnabled(m_loaded && ((empty && !m_changeMode) || complete));
}

void LmClassifySettingWidget::on_returnButton_clicked()
{
    emit sigReturnMain();
}

void LmClassifySettingWidget::writeClass(QDomDocument& doc, QDomElement& classifies,
                                         const LmClassifySettingItemWidget* column) const
{
    QDomElement c = doc.createElement(QStringLiteral("Classify"));
    classifies.appendChild(c);
    LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Id"), column->classId());
    LmQtConvert::insertDomString(&doc, &c, QStringLiteral("Name"), column->name());
    QDomElement items = doc.createElement(QStringLiteral("Items"));
    c.appendChild(items);
    const QMap<QString, QString> texts = column->itemTexts();
    // Goes through the ids to keep the order on screen and takes each text from the map.
    for (const QString& id : column->itemIds()) {
        QDomElement item = doc.createElement(QStringLiteral("Item"));
        items.appendChild(item);
        LmQtConvert::insertDomString(&doc, &item, QStringLiteral("Id"), id);
        LmQtConvert::insertDomString(&doc, &item, QStringLiteral("Name"), texts.value(id));
    }
}

void LmClassifySettingWidget::on_okButton_clicked()
{
    if (!m_loaded || !ui->okButton->isEnabled())
        return;
    const LmClassifySettingItemWidget* l = ui->leftWidget;
    // Looking at the left column is enough: OK is enabled only if both columns are empty or both
    // are complete, so an empty left one implies an empty right one.
    if (!m_changeMode && l->name().isEmpty() && l->itemIds().isEmpty()) {
        QDomElement times = LmActivityEditorFile::times(m_document);
        LmActivityEditorFile::writeTimes(m_document, times, ui->timeWidget);
        // Sends the loaded document with only the answer time replaced, so a sample's classes go
        // out as they were read.
        emit sigAddActivity(ClassifyKind, m_id, m_document.toByteArray(1));
        return;
    }
    if (m_changeMode) {
        // A changed activity is built from scratch and holds just the time, the sound and the two
        // classes. It is sent without kind or id.
        QDomDocument doc;
        QDomElement body = LmActivityEditorFile::newConfigDocument(doc);
        QDomElement times = doc.createElement(QStringLiteral("Times"));
        body.appendChild(times);
        LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
        // The sound element belongs to the loaded document, so it is imported into this one before
        // it is appended.
        if (!m_audio.isNull())
            body.appendChild(doc.importNode(m_audio, true));
        QDomElement classifies = doc.createElement(QStringLiteral("Classifies"));
        body.appendChild(classifies);
        writeClass(doc, classifies, ui->leftWidget);
        writeClass(doc, classifies, ui->rightWidget);
        emit sigChangeActivity(doc.toByteArray(1));
        return;
    }
    QByteArray text;
    QString message;
    QDomDocument doc;
    // Starts from the template file again, so its other elements are kept, whichever text was
    // opened. If that fails, the reason is shown and nothing is sent; the local doc leaves
    // m_document as it was.
    if (!LmActivityEditorFile::readTemplate(ClassifyKind, m_id, &text, &message)
        || !LmActivityEditorFile::parse(text, doc, &message)) {
        showMessage(message);
        return;
    }
    QDomElement body = LmActivityEditorFile::config(doc);
    QDomElement classifies = body.firstChildElement(QStringLiteral("Classifies"));
    if (classifies.isNull()) {
        classifies = doc.createElement(QStringLiteral("Classifies"));
        body.appendChild(classifies);
    }
    // Left at "true", the next load would take the user's classes for a sample and show blank
    // columns.
    classifies.setAttribute(QStringLiteral("default"), QStringLiteral("false"));
    QDomElement times = LmActivityEditorFile::times(doc);
    LmActivityEditorFile::writeTimes(doc, times, ui->timeWidget);
    // The template's own classes are removed first; otherwise the two written below would come
    // after them.
    for (QDomElement c = classifies.firstChildElement(QStringLiteral("Classify")); !c.isNull();
         c = classifies.firstChildElement(QStringLiteral("Classify")))
        classifies.removeChild(c);
    writeClass(doc, classifies, ui->leftWidget);
    writeClass(doc, classifies, ui->rightWidget);
    emit sigAddActivity(ClassifyKind, m_id, doc.toByteArray(1));
}
