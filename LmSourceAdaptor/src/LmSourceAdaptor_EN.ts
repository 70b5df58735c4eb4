<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmImportImpl</name>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel Board File Format (</translation>
    </message>
</context>
<context>
    <name>LmImportLmba</name>
    <message>
        <source>Page %1 of the lesson cannot be read: %2 The page is kept unchanged in the lesson as long as nothing is put on it.</source>
        <translation>Page %1 of the lesson cannot be read: %2 The page is kept unchanged in the lesson as long as nothing is put on it.</translation>
    </message>
    <message>
        <source>Page %1: %2 It is not shown and is kept unchanged in the lesson.</source>
        <translation>Page %1: %2 It is not shown and is kept unchanged in the lesson.</translation>
    </message>
    <message>
        <source>%1 items cannot be shown (%2).</source>
        <translation>%1 items cannot be shown (%2).</translation>
    </message>
    <message>
        <source>Page %1: %2 The rest is not shown and is kept in the lesson.</source>
        <translation>Page %1: %2 The rest is not shown and is kept in the lesson.</translation>
    </message>
    <message>
        <source>The lesson holds more than one entry named %1 (%2 such names); the last one is opened, and a save keeps only that one.</source>
        <translation>The lesson holds more than one entry named %1 (%2 such names); the last one is opened, and a save keeps only that one.</translation>
    </message>
    <message>
        <source>Damaged pages of the lesson cannot be shown: %1. They are kept unchanged in the lesson.</source>
        <translation>Damaged pages of the lesson cannot be shown: %1. They are kept unchanged in the lesson.</translation>
    </message>
    <message>
        <source>The background picture of a page is not shown: %1</source>
        <translation>The background picture of a page is not shown: %1</translation>
    </message>
    <message>
        <source>A page of the lesson cannot be read: %1</source>
        <translation>A page of the lesson cannot be read: %1</translation>
    </message>
    <message>
        <source>None of the document's pages can be read.</source>
        <translation>None of the document's pages can be read.</translation>
    </message>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel Board File Format (</translation>
    </message>
    <message>
        <source>The lesson cannot be opened: %1</source>
        <translation>The lesson cannot be opened: %1</translation>
    </message>
    <message>
        <source>The file is damaged or is no board document.</source>
        <translation>The file is damaged or is no board document.</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>There is no board to open the document on.</source>
        <translation>There is no board to open the document on.</translation>
    </message>
    <message>
        <source>Page %1 holds %2 more items than a page shows; they are not shown and are kept unchanged in the lesson.</source>
        <translation>Page %1 holds %2 more items than a page shows; they are not shown and are kept unchanged in the lesson.</translation>
    </message>
</context>
<context>
    <name>LmExportLmba</name>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel Board File Format (</translation>
    </message>
</context>
<context>
    <name>LmFileSystemUtils</name>
    <message>
        <source>The lesson unpacks to %1 MB, more than a lesson of %2 MB may take (%3 MB).</source>
        <translation>The lesson unpacks to %1 MB, more than a lesson of %2 MB may take (%3 MB).</translation>
    </message>
    <message>
        <source>The page unpacks to more than %1 times its size.</source>
        <translation>The page unpacks to more than %1 times its size.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to open the file: it needs %1 MB, and a lesson may take %2 MB (%3% of the free space).</source>
        <translation>There is not enough free disk space to open the file: it needs %1 MB, and a lesson may take %2 MB (%3% of the free space).</translation>
    </message>
    <message>
        <source>The file holds an entry that unpacks to more than %1 times its size: %2</source>
        <translation>The file holds an entry that unpacks to more than %1 times its size: %2</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>The folder for the document cannot be created.</source>
        <translation>The folder for the document cannot be created.</translation>
    </message>
    <message>
        <source>The file is damaged or is no board document.</source>
        <translation>The file is damaged or is no board document.</translation>
    </message>
    <message>
        <source>The file holds too many entries.</source>
        <translation>The file holds too many entries.</translation>
    </message>
    <message>
        <source>The file holds an entry with a name outside the document: %1</source>
        <translation>The file holds an entry with a name outside the document: %1</translation>
    </message>
    <message>
        <source>The file holds a link: %1</source>
        <translation>The file holds a link: %1</translation>
    </message>
    <message>
        <source>The file unpacks to more data than allowed.</source>
        <translation>The file unpacks to more data than allowed.</translation>
    </message>
    <message>
        <source>There is not enough free disk space to open the file.</source>
        <translation>There is not enough free disk space to open the file.</translation>
    </message>
    <message>
        <source>The document cannot be written: %1</source>
        <translation>The document cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>LmExportImpl</name>
    <message>
        <source>not surport file format</source>
        <translation>Unsupported file format</translation>
    </message>
    <message>
        <source>LmBoard File</source>
        <translation>Board lesson</translation>
    </message>
    <message>
        <source>Save Source File</source>
        <translation>Save Source File</translation>
    </message>
    <message>
        <source>Saving to local</source>
        <translation>Saving on this computer</translation>
    </message>
    <message>
        <source>Saving to the cloud</source>
        <translation>Saving to the cloud</translation>
    </message>
    <message>
        <source>The local device is being synchronized with the cloud device</source>
        <translation>The local device is being synchronized with the cloud device</translation>
    </message>
    <message>
        <source>There is no cloud upload.</source>
        <translation>There is no cloud upload.</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>The file cannot be written: %1</translation>
    </message>
    <message>
        <source>There is no folder to pack: %1</source>
        <translation>There is no folder to pack: %1</translation>
    </message>
    <message>
        <source>The archive cannot be written: %1</source>
        <translation>The archive cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>LmExportPdf</name>
    <message>
        <source>Vantrel Board</source>
        <translation>Vantrel Board</translation>
    </message>
    <message>
        <source>Pdf File Format (</source>
        <translation>PDF file (</translation>
    </message>
    <message>
        <source>There is no board to export.</source>
        <translation>There is no board to export.</translation>
    </message>
    <message>
        <source>There is no page to export.</source>
        <translation>There is no page to export.</translation>
    </message>
    <message>
        <source>There is no page %1 to export.</source>
        <translation>There is no page %1 to export.</translation>
    </message>
    <message>
        <source>The page cannot be drawn: %1</source>
        <translation>The page cannot be drawn: %1</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1 (%2)</source>
        <translation>The file cannot be opened: %1 (%2)</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>The export was cancelled.</translation>
    </message>
    <message>
        <source>The PDF cannot be drawn: %1</source>
        <translation>The PDF cannot be drawn: %1</translation>
    </message>
    <message>
        <source>The PDF page %1 cannot be added: %2</source>
        <translation>The PDF page %1 cannot be added: %2</translation>
    </message>
    <message>
        <source>The PDF cannot be written: %1 (%2)</source>
        <translation>The PDF cannot be written: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>LmExportImage</name>
    <message>
        <source>Image File Format (</source>
        <translation>Picture file (</translation>
    </message>
    <message>
        <source>Unsupported picture format: %1</source>
        <translation>Unsupported picture format: %1</translation>
    </message>
    <message>
        <source>The picture folder cannot be used: %1</source>
        <translation>The picture folder cannot be used: %1</translation>
    </message>
    <message>
        <source>The picture folder cannot be created: %1</source>
        <translation>The picture folder cannot be created: %1</translation>
    </message>
    <message>
        <source>There is no board to export.</source>
        <translation>There is no board to export.</translation>
    </message>
    <message>
        <source>The page cannot be drawn: %1</source>
        <translation>The page cannot be drawn: %1</translation>
    </message>
    <message>
        <source>The picture cannot be written: %1 (%2)</source>
        <translation>The picture cannot be written: %1 (%2)</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>The picture cannot be drawn: %1</translation>
    </message>
    <message>
        <source>There is no page %1 to export.</source>
        <translation>There is no page %1 to export.</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>The export was cancelled.</translation>
    </message>
    <message>
        <source>The picture cannot be written: %1</source>
        <translation>The picture cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>LmExportResultDialog</name>
    <message>
        <source>已导出</source>
        <translation>Exported</translation>
    </message>
    <message>
        <source>打开文件所在文件夹</source>
        <translation>Open the folder</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>已同步至我的云课件，可在云课件</source>
        <translation>Synced to my cloud lessons; see it in</translation>
    </message>
    <message>
        <source>云课件</source>
        <translation>cloud lessons</translation>
    </message>
    <message>
        <source>内查看</source>
        <translation>.</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>Save failed</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>Export failed</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>Save failed</translation>
    </message>
</context>
<context>
    <name>LmSourceAdaptorImpl</name>
    <message>
        <source>%1 It was changed: this save keeps only what it shows. Save it as it is shown?</source>
        <translation>%1 It was changed: this save keeps only what it shows. Save it as it is shown?</translation>
    </message>
    <message>
        <source>LmBoard File</source>
        <translation>Board lesson</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>(no blackboard writing)</source>
        <translation>(no blackboard writing)</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Pdf File</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>White board picture</source>
        <translation>Board picture</translation>
    </message>
    <message>
        <source>Save Images</source>
        <translation>Save pictures</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Export pictures</translation>
    </message>
    <message>
        <source>Export Image to local</source>
        <translation>Export pictures to this computer</translation>
    </message>
    <message>
        <source>Save Pdf File</source>
        <translation>Save PDF file</translation>
    </message>
    <message>
        <source>Pdf File( *.pdf)</source>
        <translation>PDF file (*.pdf)</translation>
    </message>
    <message>
        <source>A file with the same name already exists. Do you want to overwrite it?</source>
        <translation>A file with the same name already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Export the courseware</source>
        <translation>Export the lesson</translation>
    </message>
    <message>
        <source>Export Pdf</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>Export Pdf to local</source>
        <translation>Export PDF to this computer</translation>
    </message>
    <message>
        <source>has been exported</source>
        <translation>has been exported</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Save Source File</source>
        <translation>Save Source File</translation>
    </message>
    <message>
        <source>lmba saveing</source>
        <translation>Saving the lesson…</translation>
    </message>
    <message>
        <source>lmba save success</source>
        <translation>The lesson is saved</translation>
    </message>
    <message>
        <source>lmba save failed</source>
        <translation>The lesson could not be saved</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>shareQR</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>The file already exists. Do you want to replace it?</source>
        <translation>The file already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LmShareDialog</name>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>网络连接异常，请稍后重试</source>
        <translation>The network connection failed; please try again later</translation>
    </message>
    <message>
        <source>扫一扫，带走课件</source>
        <translation>Scan to take the lesson with you</translation>
    </message>
    <message>
        <source>二维码加载中</source>
        <translation>Loading the QR code…</translation>
    </message>
    <message>
        <source>下载PDF</source>
        <translation>Download PDF</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>分享格式：</source>
        <translation>Share as:</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>扫码分享</source>
        <translation>Share by QR code</translation>
    </message>
    <message>
        <source>No cloud address is configured; nothing was shared.</source>
        <translation>No cloud address is configured; nothing was shared.</translation>
    </message>
    <message>
        <source>The cloud address is not a secure address; nothing was shared.</source>
        <translation>The cloud address is not a secure address; nothing was shared.</translation>
    </message>
</context>
<context>
    <name>LmResourcesManager</name>
    <message>
        <source>The file cannot be put into the lesson: %1 (%2)</source>
        <translation>The file cannot be put into the lesson: %1 (%2)</translation>
    </message>
    <message>
        <source>No lesson is open to hold the file.</source>
        <translation>No lesson is open to hold the file.</translation>
    </message>
    <message>
        <source>The file cannot be moved into the lesson's folder.</source>
        <translation>The file cannot be moved into the lesson's folder.</translation>
    </message>
</context>
<context>
    <name>LmZipDirectory</name>
    <message>
        <source>The file is damaged or is no zip archive.</source>
        <translation>The file is damaged or is no zip archive.</translation>
    </message>
    <message>
        <source>Archives on several disks are not supported.</source>
        <translation>Archives on several disks are not supported.</translation>
    </message>
    <message>
        <source>The entries %1 and %2 share their data.</source>
        <translation>The entries %1 and %2 share their data.</translation>
    </message>
</context>
<context>
    <name>LmExportProcessDialog</name>
    <message>
        <source>保存课件</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>正在保存至本地</source>
        <translation>Saving on this computer</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LmExportQuitDialog</name>
    <message>
        <source>保存课件</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>课件已发生更改，您想</source>
        <translation>The lesson has changed. Do you want to</translation>
    </message>
    <message>
        <source>同步至云课件</source>
        <translation>Sync to cloud lessons</translation>
    </message>
    <message>
        <source>保存本地</source>
        <translation>Save on this computer</translation>
    </message>
    <message>
        <source>保存后关闭</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>直接关闭</source>
        <translation>Close without saving</translation>
    </message>
</context>
</TS>
