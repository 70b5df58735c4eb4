<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmSplitImpl</name>
    <message>
        <source>Split</source>
        <translation>分屏</translation>
    </message>
</context>
<context>
    <name>LmSplitWidget</name>
    <message>
        <source>After exiting the split screen, the written content will be cleared</source>
        <translation>退出分屏后将会清空书写内容</translation>
    </message>
</context>
<context>
    <name>LmSplitOneWidget</name>
    <message>
        <source>Pen</source>
        <translation>笔</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>橡皮</translation>
    </message>
    <message>
        <source>Insert into the board</source>
        <translation>插入白板</translation>
    </message>
    <message>
        <source>Inserted into the whiteboard</source>
        <translation>已插入至白板</translation>
    </message>
    <message>
        <source>The picture could not be saved</source>
        <translation>图片保存失败</translation>
    </message>
</context>
</TS>
