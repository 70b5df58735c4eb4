#ifndef LMACTIVITYEDITORFILE_H
#define LMACTIVITYEDITORFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

class LmTimeWidget;

// What the three activity editors share when they read and write an
// activity text: the parse with its message, the template file of a kind,
// the answer time and the sound switch of the configuration.
class LmActivityEditorFile
{
    Q_DECLARE_TR_FUNCTIONS(LmActivityEditorFile)
public:
    // Parses an activity text into doc. False with a message for the teacher
    // when the text is empty, is not XML or holds no "ActivityConfig"/"Config".
    static bool parse(const QByteArray& data, QDomDocument& doc, QString* message);
    // The text of the activity file of a kind and id from the store; false
    // with a message when there is no such file or it cannot be read.
    static bool readTemplate(int kind, const QString& id, QByteArray* data, QString* message);
    // The text an editor opens on: the given one, else the template's; empty
    // with the reason when the template cannot be read.
    static QByteArray givenOrTemplate(int kind, const QString& id, const QByteArray& given, QString* message);

    // root/"ActivityConfig"/"Config" (null when missing).
    static QDomElement config(const QDomDocument& doc);
    // "Times" of the configuration, made when missing.
    static QDomElement times(QDomDocument& doc);
    // Writes "Checked" and "Times" of the answer-time control into element,
    // replacing the values it held.
    static void writeTimes(QDomDocument& doc, QDomElement& element, const LmTimeWidget* time);
    // Reads "Checked" and "Times" into the control (unchecked when missing).
    static void readTimes(const QDomDocument& doc, LmTimeWidget* time);
    // A copy of the configuration's "Audio" element (null when it has none).
    static QDomElement audioOf(const QDomDocument& doc);
    // A new document: declaration, "root", "ActivityConfig", "Config";
    // returns "Config".
    static QDomElement newConfigDocument(QDomDocument& doc);
    static QString newId();
    // Gives element a new id in its child name when that is missing or
    // empty (an empty child is filled, not followed by a second one);
    // returns the id.
    static QString completeId(QDomDocument& doc, QDomElement& element, const QString& name);
};

#endif // LMACTIVITYEDITORFILE_H
