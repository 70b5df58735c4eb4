<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMExportImage</name>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
</context>
<context>
    <name>LmMemoryBoardImpl</name>
    <message>
        <source>ToolButtonLmSmallBlackboard</source>
        <translation>Small blackboard</translation>
    </message>
</context>
<context>
    <name>LmMemoryMainWidget</name>
    <message>
        <source>The</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Save Images</source>
        <translation>Save Images</translation>
    </message>
    <message>
        <source>SmallBlackboard</source>
        <translation>Small blackboard</translation>
    </message>
    <message>
        <source>Save Successfully</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Save Failed</translation>
    </message>
    <message>
        <source>Sharing is not available yet</source>
        <translation>Sharing is not available yet</translation>
    </message>
</context>
<context>
    <name>LmMemoryNavigatorWidget</name>
    <message>
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>LmMemoryNavigatorWidgetPrivate</name>
    <message>
        <source>pre</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>More</source>
        <translation>More</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>New</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Swap sides</source>
        <translation>Swap sides</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
</context>
<context>
    <name>LmMemorySetting</name>
    <message>
        <source>LmMemoryConfig</source>
        <translation>Small blackboard settings</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>TabBarBase</source>
        <translation>General</translation>
    </message>
    <message>
        <source>TabBarBackground</source>
        <translation>Background</translation>
    </message>
</context>
<context>
    <name>LmMemorySettingBase</name>
    <message>
        <source>Startmethod</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manually</translation>
    </message>
    <message>
        <source>AutoRun</source>
        <translation>When the computer starts</translation>
    </message>
    <message>
        <source>SyncErase</source>
        <translation>Erase on both screens</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Together</translation>
    </message>
    <message>
        <source>Async</source>
        <translation>Separately</translation>
    </message>
    <message>
        <source>ScreenDisplay</source>
        <translation>Screen display</translation>
    </message>
    <message>
        <source>SplitScreen</source>
        <translation>Split screen</translation>
    </message>
    <message>
        <source>SingleScreen</source>
        <translation>Single screen</translation>
    </message>
    <message>
        <source>VersionUpdate</source>
        <translation>Version update</translation>
    </message>
    <message>
        <source>Current version:</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <source>Operate update</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>LmSettingBackground</name>
    <message>
        <source>CurrentBackground</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>ClassicBackground</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>StandardBackground</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>BlackBackground</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>WhiteBackground</source>
        <translation>White</translation>
    </message>
    <message>
        <source>EyeshieldBackground</source>
        <translation>Eye care</translation>
    </message>
    <message>
        <source>CustomBackground</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Select a custom color</source>
        <translation>Select a custom color</translation>
    </message>
</context>
<context>
    <name>SaveWidget</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>同步至个人空间</source>
        <translation>Sync to personal space</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save File?</source>
        <translation>Save the small blackboard file?</translation>
    </message>
    <message>
        <source>File Name：</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Open Dir</source>
        <translation>Click the file name to open it</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Save Failed</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>MemoryBoard</source>
        <translation>Small blackboard</translation>
    </message>
    <message>
        <source>Save And Close</source>
        <translation>Save And Close</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close without saving</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>A file of this name exists. Replace it?</source>
        <translation>A file of this name exists. Replace it?</translation>
    </message>
    <message>
        <source>Saved; the upload to the personal space failed</source>
        <translation>Saved; the upload to the personal space failed</translation>
    </message>
</context>
<context>
    <name>ShareWidget</name>
    <message>
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>Scan the QR code to share</source>
        <translation>Scan to take the writing with you</translation>
    </message>
    <message>
        <source>Sync personal space</source>
        <translation>Sync personal space</translation>
    </message>
    <message>
        <source>Sync student space</source>
        <translation>Sync student space</translation>
    </message>
    <message>
        <source>network error, please try again later.</source>
        <translation>Network error; please try again later.</translation>
    </message>
</context>
<context>
    <name>SyncPersonalWidget</name>
    <message>
        <source>Sync personal space</source>
        <translation>Sync personal space</translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation>File Name:</translation>
    </message>
    <message>
        <source>Format：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Source File</source>
        <translation>Source File</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>MemoryBoard</source>
        <translation>Small blackboard</translation>
    </message>
    <message>
        <source>Sync Successfully.</source>
        <translation>Synced.</translation>
    </message>
    <message>
        <source> Failed.</source>
        <translation>Sync failed.</translation>
    </message>
    <message>
        <source>LMBA .</source>
        <translation>Source file </translation>
    </message>
    <message>
        <source>Image .</source>
        <translation>Picture </translation>
    </message>
    <message>
        <source>PDF .</source>
        <translation>PDF </translation>
    </message>
    <message>
        <source>Video .</source>
        <translation>Video </translation>
    </message>
    <message>
        <source>Please enter a file name.</source>
        <translation>Please enter a file name.</translation>
    </message>
</context>
<context>
    <name>SyncClassWidget</name>
    <message>
        <source>Select class</source>
        <translation>Select class</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ClassId:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>StudentCount:</source>
        <translation>Students:</translation>
    </message>
    <message>
        <source>people</source>
        <translation>students</translation>
    </message>
</context>
</TS>
