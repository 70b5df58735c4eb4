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
};

#endif // LMBOARDPROCESSES_H
