<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmExhibitionStandImpl</name>
    <message>
        <source>ToolButtonLmExhibitionStand</source>
        <translation>展台</translation>
    </message>
</context>
<context>
    <name>LmExhibitionStand</name>
    <message>
        <source>ExhibitionStandDir</source>
        <translation>展台软件</translation>
    </message>
    <message>
        <source>ExhibitionStandLnk</source>
        <translation>展台软件</translation>
    </message>
    <message>
        <source>Software not installed</source>
        <translation>软件未安装</translation>
    </message>
    <message>
        <source>Software startup failure</source>
        <translation>软件启动失败</translation>
    </message>
</context>
</TS>
