/*
 * Reads, checks and builds the XML text of an activity for the editors, without keeping any state
 * of its own. An editor gets its text from givenOrTemplate(), passes it to parse() and may then
 * rely on the "Config" element that the other helpers work in. QDomElement is a handle to a shared
 * node, so changes made through a returned element go into the document, except for the detached
 * copy from audioOf(). The answer time is stored as the picker's list index.
 */
#include "LmActivityEditorFile.h"

#include "LmActivitiesGlobal.h"
#include "LmActivitiesHelper.h"
#include "LmActivityTimeWidget.h"

#include "LmQtConvert.h"

#include <QFile>
#include <QUuid>

// The message is written on failure only, so a caller's string stays untouched on success. Each
// failure leaves doc empty, never half filled.
bool LmActivityEditorFile::parse(const QByteArray& data, QDomDocument& doc, QString* message)
{
    doc.clear();
    if (data.trimmed().isEmpty()) {
        *message = tr("The activity file is empty.");
        return false;
    }
    QString error;
    int line = 0;
    int column = 0;
    if (!doc.setContent(data, &error, &line, &column)) {
        doc.clear();
        *message = tr("The activity file cannot be read (line %1: %2).").arg(line).arg(error);
        return false;
    }
    if (config(doc).isNull()) {
        doc.clear();
        *message = tr("The file is not an activity.");
        return false;
    }
    return true;
}

QByteArray LmActivityEditorFile::givenOrTemplate(int kind, const QString& id, const QByteArray& given,
                                                 QString* message)
{
    // The given text is not checked here. Text made of blanks counts as given, so no template is
    // read and parse() refuses it.
    QByteArray text = given;
    if (text.isEmpty() && !readTemplate(kind, id, &text, message))
        return QByteArray();
    return text;
}

bool LmActivityEditorFile::readTemplate(int kind, const QString& id, QByteArray* data, QString* message)
{
    const QString path = LmActivitiesHelper::instance()->findActivityXml(kind, id);
    if (path.isEmpty()) {
        *message = tr("The activity \"%1\" is not in the library.").arg(id);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lmActivitiesLog) << "activity file not readable" << path << file.errorString();
        *message = tr("The activity file cannot be opened.");
        return false;
    }
    *data = file.readAll();
    return true;
}

// firstChildElement() on a null element gives a null element, so a missing level anywhere in the
// chain simply ends in null.
QDomElement LmActivityEditorFile::config(const QDomDocument& doc)
{
    return doc.documentElement()
        .firstChildElement(QStringLiteral("ActivityConfig"))
        .firstChildElement(QStringLiteral("Config"));
}

// Needs a document that passed parse(): without "Config" the new element would be appended to a
// null node and stay outside the tree.
QDomElement LmActivityEditorFile::times(QDomDocument& doc)
{
    QDomElement body = config(doc);
    QDomElement element = body.firstChildElement(QStringLiteral("Times"));
    if (element.isNull()) {
        element = doc.createElement(QStringLiteral("Times"));
        body.appendChild(element);
    }
    return element;
}

void LmActivityEditorFile::writeTimes(QDomDocument& doc, QDomElement& element, const LmTimeWidget* time)
{
    for (const QString& name : {QStringLiteral("Checked"), QStringLiteral("Times")}) {
        // Looks up the first match again after each removal, since a removed node no longer leads
        // to its siblings. Duplicates go too.
        for (QDomElement old = element.firstChildElement(name); !old.isNull();
             old = element.firstChildElement(name))
            element.removeChild(old);
    }
    LmQtConvert::insertDomVariant(&doc, &element, QStringLiteral("Checked"), time->isChecked());
    // This inner "Times" holds the picker's index: 5 minutes is written as 4.
    LmQtConvert::insertDomVariant(&doc, &element, QStringLiteral("Times"), time->currentIndex());
}

void LmActivityEditorFile::readTimes(const QDomDocument& doc, LmTimeWidget* time)
{
    const QDomElement element = config(doc).firstChildElement(QStringLiteral("Times"));
    time->setChecked(LmQtConvert::stringToBool(LmQtConvert::readDomString(element, QStringLiteral("Checked"))));
    // The index is read only for a checked box; otherwise the picker keeps its last one. Text that
    // is not a number becomes 0, the entry for 1 minute.
    if (time->isChecked())
        time->setCurrentIndex(LmQtConvert::readDomString(element, QStringLiteral("Times")).toInt());
}

QDomElement LmActivityEditorFile::audioOf(const QDomDocument& doc)
{
    const QDomElement audio = config(doc).firstChildElement(QStringLiteral("Audio"));
    // The deep copy outlives changes to doc, but still belongs to it: another document has to take
    // it in with importNode().
    return audio.isNull() ? QDomElement() : audio.cloneNode(true).toElement();
}

QDomElement LmActivityEditorFile::newConfigDocument(QDomDocument& doc)
{
    doc.clear();
    // The declaration must be the first node of the document, so it is added before the root.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("root"));
    doc.appendChild(root);
    QDomElement activityConfig = doc.createElement(QStringLiteral("ActivityConfig"));
    root.appendChild(activityConfig);
    QDomElement body = doc.createElement(QStringLiteral("Config"));
    activityConfig.appendChild(body);
    return body;
}

QString LmActivityEditorFile::newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString LmActivityEditorFile::completeId(QDomDocument& doc, QDomElement& element, const QString& name)
{
    QDomElement child = element.firstChildElement(name);
    if (!child.isNull() && !child.text().isEmpty())
        return child.text();
    const QString id = newId();
    if (child.isNull()) {
        LmQtConvert::insertDomString(&doc, &element, name, id);
    } else {
        // The child may hold nodes without text, such as a comment. They are removed so that the
        // id becomes its sole content.
        while (child.hasChildNodes())
            child.removeChild(child.firstChild());
        child.appendChild(doc.createTextNode(id));
    }
    return id;
}
