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
    <message>
        <source>A table of %1 x %2 cells shows its first %3 x %4.</source>
        <translation>该表格有 %1 × %2 个单元格，只显示前 %3 × %4 个。</translation>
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
        <source>Insert</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>Delete rows and columns</source>
        <translation>删除行列</translation>
    </message>
    <message>
        <source>Line colour</source>
        <translation>线框颜色</translation>
    </message>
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
        <source>线框</source>
        <translation>线框</translation>
    </message>
    <message>
        <source>填充颜色</source>
        <translation>填充颜色</translation>
    </message>
    <message>
        <source>单元格</source>
        <translation>单元格</translation>
    </message>
    <message>
        <source>自适应列宽</source>
        <translation>自适应列宽</translation>
    </message>
    <message>
        <source>自适应行高</source>
        <translation>自适应行高</translation>
    </message>
    <message>
        <source>取消合并单元格</source>
        <translation>取消合并单元格</translation>
    </message>
    <message>
        <source>合并单元格</source>
        <translation>合并单元格</translation>
    </message>
    <message>
        <source>Delete the row</source>
        <translation>删除行</translation>
    </message>
    <message>
        <source>Delete the column</source>
        <translation>删除列</translation>
    </message>
    <message>
        <source>列</source>
        <translation>列</translation>
    </message>
    <message>
        <source>行</source>
        <translation>行</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>插入</translation>
    </message>
    <message>
        <source>删除行列</source>
        <translation>删除行列</translation>
    </message>
    <message>
        <source>线框颜色</source>
        <translation>线框颜色</translation>
    </message>
</context>
</TS>
