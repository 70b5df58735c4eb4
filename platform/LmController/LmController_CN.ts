<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmMainController</name>
    <message>
        <source>Signing in is not available</source>
        <translation>无法登录</translation>
    </message>
    <message>
        <source>The preparation window cannot be started</source>
        <translation>无法启动备课窗口</translation>
    </message>
    <message>
        <source>The board is already open.</source>
        <translation>白板已经打开。</translation>
    </message>
    <message>
        <source>The teaching board has changes not saved: save or close its lesson, then teach again.</source>
        <translation>授课白板有未保存的修改：请先保存或关闭其课件，再点击授课。</translation>
    </message>
    <message>
        <source>The lesson cannot be opened on the teaching board.</source>
        <translation>无法在授课白板上打开该课件。</translation>
    </message>
    <message>
        <source>The lesson is open on the teaching board.</source>
        <translation>课件已在授课白板上打开。</translation>
    </message>
    <message>
        <source>WhiteBoardCourse</source>
        <translation>白板课件</translation>
    </message>
    <message>
        <source>WhiteBoardCourse%1</source>
        <translation>白板课件%1</translation>
    </message>
    <message>
        <source>The text is too long to paste (%1 characters; at most %2).</source>
        <translation>文本太长，无法粘贴（%1 个字符；最多 %2 个）。</translation>
    </message>
    <message>
        <source>The clipboard holds no picture that can be read.</source>
        <translation>剪贴板中没有可读取的图片。</translation>
    </message>
    <message>
        <source>The picture is not pasted: %1</source>
        <translation>图片未粘贴：%1</translation>
    </message>
    <message>
        <source>The picture is not pasted: it cannot be written to %1.</source>
        <translation>图片未粘贴：无法写入 %1。</translation>
    </message>
    <message>
        <source>The picture is not pasted: the board is closing.</source>
        <translation>图片未粘贴：白板正在关闭。</translation>
    </message>
    <message>
        <source>No update address is set: updates cannot be looked for</source>
        <translation>未设置更新地址，无法检查更新</translation>
    </message>
    <message>
        <source>The updater is missing</source>
        <translation>未找到更新程序</translation>
    </message>
    <message>
        <source>The updater cannot be started</source>
        <translation>更新程序无法启动</translation>
    </message>
    <message>
        <source>The courseware cannot be opened: the file is missing or damaged.</source>
        <translation>无法打开课件：文件丢失或已损坏。</translation>
    </message>
    <message>
        <source>This courseware needs version %1 of the board or later; please update.</source>
        <translation>此课件需要 %1 或更高版本的白板，请升级。</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>The lesson has changes that are not saved. Exit anyway?</source>
        <translation>课件有未保存的修改，仍要退出吗？</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Delete page</source>
        <translation>删除页面</translation>
    </message>
    <message>
        <source>Delete page %1?</source>
        <translation>删除第 %1 页？</translation>
    </message>
    <message>
        <source>Teach</source>
        <translation>授课</translation>
    </message>
    <message>
        <source>Teach this lesson on the teaching board</source>
        <translation>在授课白板上讲授此课件</translation>
    </message>
    <message>
        <source>The lesson cannot be handed to the teaching board</source>
        <translation>无法将课件交给授课白板</translation>
    </message>
    <message>
        <source>The teaching board cannot be started</source>
        <translation>无法启动授课白板</translation>
    </message>
    <message>
        <source>Open lesson</source>
        <translation>打开课件</translation>
    </message>
    <message>
        <source>Lessons (*.%1)</source>
        <translation>课件 (*.%1)</translation>
    </message>
    <message>
        <source>The lesson cannot be opened: %1</source>
        <translation>无法打开课件：%1</translation>
    </message>
    <message>
        <source>This lesson is open in another window: save it there, or save this one under another name.</source>
        <translation>此课件已在另一个窗口中打开：请在那里保存，或将这里的课件另存为其他名称。</translation>
    </message>
    <message>
        <source>This lesson was saved in another window since it was opened here: save this one under another name, or open the saved lesson again.</source>
        <translation>此课件在这里打开后已在另一个窗口中保存：请将这里的课件另存为其他名称，或重新打开已保存的课件。</translation>
    </message>
    <message>
        <source>Lesson saved in another window</source>
        <translation>课件已在另一个窗口中保存</translation>
    </message>
    <message>
        <source>This lesson was saved in another window. Open what was saved there? The changes made here since would be replaced.</source>
        <translation>此课件已在另一个窗口中保存。要打开在那里保存的内容吗？这里此后所做的更改将被替换。</translation>
    </message>
    <message>
        <source>The lesson shows what was saved in the other window.</source>
        <translation>课件已更新为在另一个窗口中保存的内容。</translation>
    </message>
    <message>
        <source>This lesson is open in this window.</source>
        <translation>此课件已在此窗口中打开。</translation>
    </message>
    <message>
        <source>This lesson is open in another window.</source>
        <translation>此课件已在另一个窗口中打开。</translation>
    </message>
    <message>
        <source>The lesson has changes that are not saved. Open another lesson anyway?</source>
        <translation>课件有未保存的修改，仍要打开另一个课件吗？</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Whiteboard</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>New lesson</source>
        <translation>新建课件</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Recent lessons</source>
        <translation>最近打开的课件</translation>
    </message>
    <message>
        <source>No lessons opened yet</source>
        <translation>还没有打开过课件</translation>
    </message>
</context>
<context>
    <name>LmBoardMain</name>
    <message>
        <source>Vantrel Board</source>
        <translation>Vantrel白板</translation>
    </message>
    <message>
        <source>WhiteBoardCourse</source>
        <translation>白板课件</translation>
    </message>
</context>
</TS>
