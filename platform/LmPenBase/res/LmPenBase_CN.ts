<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmErasePopup</name>
    <message>
        <source>Eraser size</source>
        <translation>橡皮擦大小</translation>
    </message>
    <message>
        <source>Clear page</source>
        <translation>清空页面</translation>
    </message>
</context>
<context>
    <name>LmPenPopup</name>
    <message>
        <source>Pen</source>
        <translation>笔</translation>
    </message>
    <message>
        <source>Highlighter</source>
        <translation>荧光笔</translation>
    </message>
    <message>
        <source>Stamp</source>
        <translation>印章</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>毛笔</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>粗细</translation>
    </message>
</context>
</TS>
