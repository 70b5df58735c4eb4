<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmMagnifyingGlassImpl</name>
    <message>
        <source>ToolButtonLmMagnifyingGlass</source>
        <translation>放大镜</translation>
    </message>
    <message>
        <source>MagnifyingNoScreenPicture</source>
        <translation>无法获取屏幕画面，放大镜无法打开</translation>
    </message>
</context>
<context>
    <name>LmMagnifyingGlassWidget</name>
    <message>
        <source>MagnifyingRectButton</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>MagnifyingCircleButton</source>
        <translation>圆形</translation>
    </message>
    <message>
        <source>MagnifyingFocusButton</source>
        <translation>聚焦</translation>
    </message>
    <message>
        <source>MagnifyingCloseButton</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
