<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>math</source>
        <translation>Math</translation>
    </message>
    <message>
        <source>degree_units</source>
        <translation>°</translation>
    </message>
    <message>
        <source>gauge</source>
        <translation>Instruments</translation>
    </message>
    <message>
        <source>solidFigure</source>
        <translation>Geometry</translation>
    </message>
    <message>
        <source>PlaneFigureGraphics</source>
        <translation>Plane figures</translation>
    </message>
    <message>
        <source>SolidFigureGraphics</source>
        <translation>Solid figures</translation>
    </message>
    <message>
        <source>PolygonSidesBefore</source>
        <translation>Make a polygon of</translation>
    </message>
    <message>
        <source>PolygonSidesAfter</source>
        <translation>sides</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>LmGraphicsRuler</name>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
</context>
<context>
    <name>LmGaugeObject</name>
    <message>
        <source>An arc of the compasses holds values no arc can take.</source>
        <translation>An arc of the compasses holds values no arc can take.</translation>
    </message>
</context>
<context>
    <name>LmPlaneFigureGraphicsItem</name>
    <message>
        <source>A figure&apos;s points cannot be shown; it shows its first points.</source>
        <translation>A figure&apos;s points cannot be shown; it shows its first points.</translation>
    </message>
</context>
<context>
    <name>LmGraphicsSetSquare</name>
    <message>
        <source>A set square&apos;s frame cannot be shown; it shows its first frame.</source>
        <translation>A set square&apos;s frame cannot be shown; it shows its first frame.</translation>
    </message>
</context>
</TS>
