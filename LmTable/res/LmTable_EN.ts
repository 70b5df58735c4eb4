<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmTableImpl</name>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>LmTableItem</name>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>A table of %1 x %2 cells shows its first %3 x %4.</source>
        <translation>A table of %1 x %2 cells shows its first %3 x %4.</translation>
    </message>
</context>
<context>
    <name>LmTableSettingWidget</name>
    <message>
        <source>%1 × %2 Table</source>
        <translation>%1 × %2 Table</translation>
    </message>
    <message>
        <source>0 × 0 Table</source>
        <translation>0 × 0 Table</translation>
    </message>
</context>
<context>
    <name>LmTablePropertyUI</name>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete rows and columns</source>
        <translation>Delete rows and columns</translation>
    </message>
    <message>
        <source>Line colour</source>
        <translation>Border colour</translation>
    </message>
    <message>
        <source>Insert a row above</source>
        <translation>Insert a row above</translation>
    </message>
    <message>
        <source>Insert a row below</source>
        <translation>Insert a row below</translation>
    </message>
    <message>
        <source>Insert a column to the left</source>
        <translation>Insert a column to the left</translation>
    </message>
    <message>
        <source>Insert a column to the right</source>
        <translation>Insert a column to the right</translation>
    </message>
    <message>
        <source>线框</source>
        <translation>Borders</translation>
    </message>
    <message>
        <source>填充颜色</source>
        <translation>Fill colour</translation>
    </message>
    <message>
        <source>单元格</source>
        <translation>Cells</translation>
    </message>
    <message>
        <source>自适应列宽</source>
        <translation>Fit column widths</translation>
    </message>
    <message>
        <source>自适应行高</source>
        <translation>Fit row heights</translation>
    </message>
    <message>
        <source>取消合并单元格</source>
        <translation>Unmerge cells</translation>
    </message>
    <message>
        <source>合并单元格</source>
        <translation>Merge cells</translation>
    </message>
    <message>
        <source>Delete the row</source>
        <translation>Delete the row</translation>
    </message>
    <message>
        <source>Delete the column</source>
        <translation>Delete the column</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除行列</source>
        <translation>Delete rows and columns</translation>
    </message>
    <message>
        <source>线框颜色</source>
        <translation>Border colour</translation>
    </message>
</context>
</TS>
