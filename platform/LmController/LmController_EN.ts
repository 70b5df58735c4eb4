<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMainController</name>
    <message>
        <source>Signing in is not available</source>
        <translation>Signing in is not available</translation>
    </message>
    <message>
        <source>The preparation window cannot be started</source>
        <translation>The preparation window cannot be started</translation>
    </message>
    <message>
        <source>The board is already open.</source>
        <translation>The board is already open.</translation>
    </message>
    <message>
        <source>The teaching board has changes not saved: save or close its lesson, then teach again.</source>
        <translation>The teaching board has changes not saved: save or close its lesson, then teach again.</translation>
    </message>
    <message>
        <source>The lesson cannot be opened on the teaching board.</source>
        <translation>The lesson cannot be opened on the teaching board.</translation>
    </message>
    <message>
        <source>The lesson is open on the teaching board.</source>
        <translation>The lesson is open on the teaching board.</translation>
    </message>
    <message>
        <source>WhiteBoardCourse</source>
        <translation>Board lesson</translation>
    </message>
    <message>
        <source>WhiteBoardCourse%1</source>
        <translation>Board lesson %1</translation>
    </message>
    <message>
        <source>The text is too long to paste (%1 characters; at most %2).</source>
        <translation>The text is too long to paste (%1 characters; at most %2).</translation>
    </message>
    <message>
        <source>The clipboard holds no picture that can be read.</source>
        <translation>The clipboard holds no picture that can be read.</translation>
    </message>
    <message>
        <source>The picture is not pasted: %1</source>
        <translation>The picture is not pasted: %1</translation>
    </message>
    <message>
        <source>The picture is not pasted: it cannot be written to %1.</source>
        <translation>The picture is not pasted: it cannot be written to %1.</translation>
    </message>
    <message>
        <source>The picture is not pasted: the board is closing.</source>
        <translation>The picture is not pasted: the board is closing.</translation>
    </message>
    <message>
        <source>No update address is set: updates cannot be looked for</source>
        <translation>No update address is set: updates cannot be looked for</translation>
    </message>
    <message>
        <source>The updater is missing</source>
        <translation>The updater is missing</translation>
    </message>
    <message>
        <source>The updater cannot be started</source>
        <translation>The updater cannot be started</translation>
    </message>
    <message>
        <source>The courseware cannot be opened: the file is missing or damaged.</source>
        <translation>The courseware cannot be opened: the file is missing or damaged.</translation>
    </message>
    <message>
        <source>This courseware needs version %1 of the board or later; please update.</source>
        <translation>This courseware needs version %1 of the board or later; please update.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>The lesson has changes that are not saved. Exit anyway?</source>
        <translation>The lesson has changes that are not saved. Exit anyway?</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>cancel</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>Delete page</translation>
    </message>
    <message>
        <source>Delete page %1?</source>
        <translation>Delete page %1?</translation>
    </message>
    <message>
        <source>Teach</source>
        <translation>Teach</translation>
    </message>
    <message>
        <source>Teach this lesson on the teaching board</source>
        <translation>Teach this lesson on the teaching board</translation>
    </message>
    <message>
        <source>The lesson cannot be handed to the teaching board</source>
        <translation>The lesson cannot be handed to the teaching board</translation>
    </message>
    <message>
        <source>The teaching board cannot be started</source>
        <translation>The teaching board cannot be started</translation>
    </message>
    <message>
        <source>Open lesson</source>
        <translation>Open lesson</translation>
    </message>
    <message>
        <source>Lessons (*.%1)</source>
        <translation>Lessons (*.%1)</translation>
    </message>
    <message>
        <source>The lesson cannot be opened: %1</source>
        <translation>The lesson cannot be opened: %1</translation>
    </message>
    <message>
        <source>This lesson is open in another window: save it there, or save this one under another name.</source>
        <translation>This lesson is open in another window: save it there, or save this one under another name.</translation>
    </message>
    <message>
        <source>This lesson was saved in another window since it was opened here: save this one under another name, or open the saved lesson again.</source>
        <translation>This lesson was saved in another window since it was opened here: save this one under another name, or open the saved lesson again.</translation>
    </message>
    <message>
        <source>Lesson saved in another window</source>
        <translation>Lesson saved in another window</translation>
    </message>
    <message>
        <source>This lesson was saved in another window. Open what was saved there? The changes made here since would be replaced.</source>
        <translation>This lesson was saved in another window. Open what was saved there? The changes made here since would be replaced.</translation>
    </message>
    <message>
        <source>The lesson shows what was saved in the other window.</source>
        <translation>The lesson shows what was saved in the other window.</translation>
    </message>
    <message>
        <source>This lesson is open in this window.</source>
        <translation>This lesson is open in this window.</translation>
    </message>
    <message>
        <source>This lesson is open in another window.</source>
        <translation>This lesson is open in another window.</translation>
    </message>
    <message>
        <source>The lesson has changes that are not saved. Open another lesson anyway?</source>
        <translation>The lesson has changes that are not saved. Open another lesson anyway?</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Whiteboard</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>New lesson</source>
        <translation>New lesson</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Recent lessons</source>
        <translation>Recent lessons</translation>
    </message>
    <message>
        <source>No lessons opened yet</source>
        <translation>No lessons opened yet</translation>
    </message>
</context>
<context>
    <name>LmBoardMain</name>
    <message>
        <source>Vantrel Board</source>
        <translation>Vantrel Board</translation>
    </message>
    <message>
        <source>WhiteBoardCourse</source>
        <translation>Board lesson</translation>
    </message>
</context>
</TS>
