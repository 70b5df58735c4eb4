#ifndef LMBOARDPROCESSES_H
#define LMBOARDPROCESSES_H

#include "LmControllerGlobal.h"

#include <QString>

// What the board's processes (the board's scenarios, the formula editor)
// share beyond one process: whose they are, the language they speak, and
// the lessons one hands to another.
class LMCONTROLLER_EXPORT LmBoardProcesses
{
public:
    // The boards one board may meet: those of its data folder on its
    // display. The first 12 hex digits of the SHA-1 of the data folder, a
    // line feed and the display ($DISPLAY, else $WAYLAND_DISPLAY) in UTF-8;
    // it ends the single-instance identities (LmMainController::
    // scenarioAppId, after "@") and names the message channel.
    static QString instanceScope();

    // The board's language, as LmMainController::switchLanguage keeps it in
    // the settings ("system"/"language"); "CN" when none is kept. The board
    // and its programs speak it, one language at a time.
    static QString language();
    // Qt's own translation of a board language (its dialogs' buttons);
    // empty where Qt's English is right.
    static QString qtTranslationFile(const QString& language);

    // Gives the running teaching board a lesson: an unpacked lesson folder
    // (from page on) or a lesson file, named name. It opens the lesson and
    // comes to the front, or, holding changes not saved, comes to the front
    // and says why it keeps its own. file: the lesson's own file a folder
    // came from (the board saves back to it), or empty.
    static void handOverLesson(const QString& lesson, int page, const QString& name,
                               const QString& file = QString());

    // A lesson folder written for a board process started before the write
    // ended ("Teach" starts the teaching board first and writes the pages
    // while it starts). The writer begins before it starts the reader and
    // ends once every file is written, saying whether all were; the reader
    // waits before it reads the folder. The mark lies beside the folder
    // ("<folder>.writing"), never in it: it is no file of the lesson.
    static bool beginFolderWrite(const QString& folder);
    static void endFolderWrite(const QString& folder, bool written);
    // True once folder is not being written (at once where no write
    // began); false where the write failed, its writer ended before it
    // ended the write, or it did not end within timeoutMs.
    static bool waitForFolderWrite(const QString& folder, int timeoutMs = 60000);
};

#endif // LMBOARDPROCESSES_H
