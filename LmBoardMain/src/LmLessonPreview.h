#ifndef LMLESSONPREVIEW_H
#define LMLESSONPREVIEW_H

#include <QByteArray>
#include <QSize>
#include <QString>

// What the teaching board shows of an unpacked lesson before its plug-ins
// are in: the page the lesson opens at, as far as the board draws it itself
// (its size, view and background). The lesson itself opens once the
// plug-ins that read its items have started; until then the teacher sees
// that page and not an empty board of another colour.
//
// The page is chosen as the lesson's open chooses it: the pages the header
// lists whose id is a UUID and whose file is a plain file inside the folder
// (no link on the way), the asked one when it is among them, else the first.
// Only the start of the page file is read (the page's own part comes before
// the items' sections), so the cost does not grow with the page.
struct LmLessonPreview
{
    bool ok = false;
    // Among the readable pages.
    int pageIndex = 0;
    int pageCount = 0;
    // The header's page size; invalid when it gives none the open would take.
    QSize documentSize;
    // A page text holding only the page's own part ("page", "transform",
    // "back"), for the board's page reader.
    QByteArray pageFrame;
    // The lesson's resource folder, against which the frame's picture is read.
    QString resourceFolder;

    // Reads folder's header and the start of the page file it opens at;
    // ok false when the lesson's open would refuse the folder.
    static LmLessonPreview read(const QString& folder, int page);
};

#endif // LMLESSONPREVIEW_H
