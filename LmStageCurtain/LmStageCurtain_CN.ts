<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmStageCurtainImpl</name>
    <message>
        <source>ToolButtonLmStageCurtain</source>
        <translation>幕布</translation>
    </message>
</context>
<context>
    <name>LmStageCurtainSelect</name>
    <message>
        <source>LmStageCurtainName</source>
        <translation>幕布</translation>
    </message>
    <message>
        <source>LmStageCurtainFullScreen</source>
        <translation>全屏幕布</translation>
    </message>
    <message>
        <source>LmStageCurtainHalfScreen</source>
        <translation>半屏幕布</translation>
    </message>
</context>
</TS>
