<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmExhibitionStandImpl</name>
    <message>
        <source>ToolButtonLmExhibitionStand</source>
        <translation>Visualiser</translation>
    </message>
</context>
<context>
    <name>LmExhibitionStand</name>
    <message>
        <source>ExhibitionStandDir</source>
        <translation>Visualiser software</translation>
    </message>
    <message>
        <source>ExhibitionStandLnk</source>
        <translation>Visualiser software</translation>
    </message>
    <message>
        <source>Software not installed</source>
        <translation>Software not installed</translation>
    </message>
    <message>
        <source>Software startup failure</source>
        <translation>Software startup failure</translation>
    </message>
</context>
</TS>
