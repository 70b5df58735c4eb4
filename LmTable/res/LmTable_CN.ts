<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmTableImpl</name>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
</context>
<context>
    <name>LmTableItem</name>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
</context>
<context>
    <name>LmTableSettingWidget</name>
    <message>
        <source>%1 × %2 Table</source>
        <translation>%1 × %2 表格</translation>
    </message>
    <message>
        <source>0 × 0 Table</source>
        <translation>0 × 0 表格</translation>
    </message>
</context>
</TS>
