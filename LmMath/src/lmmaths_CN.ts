<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmMathItem</name>
    <message>
        <source>ID_Math</source>
        <translation>数学公式</translation>
    </message>
</context>
<context>
    <name>LmHistoryWidget</name>
    <message>
        <source>ID_History</source>
        <translation>历史记录</translation>
    </message>
    <message>
        <source>ID_Insert</source>
        <translation>插入的公式</translation>
    </message>
    <message>
        <source>ID_Save_Local</source>
        <translation>将自动保存至本地</translation>
    </message>
    <message>
        <source>ID_Describe</source>
        <translation>已为你找到以下匹配项</translation>
    </message>
</context>
</TS>
