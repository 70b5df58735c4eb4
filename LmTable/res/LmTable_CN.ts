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
<context>
    <name>LmTablePropertyUI</name>
    <message>
        <source>Insert a row above</source>
        <translation>在上方插入行</translation>
    </message>
    <message>
        <source>Insert a row below</source>
        <translation>在下方插入行</translation>
    </message>
    <message>
        <source>Insert a column to the left</source>
        <translation>在左侧插入列</translation>
    </message>
    <message>
        <source>Insert a column to the right</source>
        <translation>在右侧插入列</translation>
    </message>
    <message>
        <source>Delete the row</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Delete the column</source>
        <translation>删除列</translation>
    </message>
</context>
</TS>
