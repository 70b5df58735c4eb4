<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>math</source>
        <translation>数学</translation>
    </message>
    <message>
        <source>degree_units</source>
        <translation>°</translation>
    </message>
    <message>
        <source>gauge</source>
        <translation>尺规</translation>
    </message>
    <message>
        <source>solidFigure</source>
        <translation>几何</translation>
    </message>
    <message>
        <source>PlaneFigureGraphics</source>
        <translation>平面图形</translation>
    </message>
    <message>
        <source>SolidFigureGraphics</source>
        <translation>立体图形</translation>
    </message>
</context>
<context>
    <name>LmGraphicsRuler</name>
    <message>
        <source>cm</source>
        <translation>厘米</translation>
    </message>
</context>
</TS>
