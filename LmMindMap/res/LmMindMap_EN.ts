<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMindMapImpl</name>
    <message>
        <source>MindMap</source>
        <translation>Mind map</translation>
    </message>
</context>
<context>
    <name>LmMindMapItem</name>
    <message>
        <source>MindMap</source>
        <translation>Mind map</translation>
    </message>
    <message>
        <source>This kind of diagram is not drawn on this board.</source>
        <translation>This kind of diagram is not drawn on this board.</translation>
    </message>
</context>
<context>
    <name>LmNode</name>
    <message>
        <source>MindMap</source>
        <translation>Mind map</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>Export Image</translation>
    </message>
    <message>
        <source>Images File (*.png)</source>
        <translation>Images File (*.png)</translation>
    </message>
    <message>
        <source>Svg File (*.svg);;Images File (*.png)</source>
        <translation>Svg File (*.svg);;Images File (*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1.</source>
        <translation>The picture could not be saved to %1.</translation>
    </message>
    <message>
        <source>The diagram nests its topics deeper than %1 levels and is not read.</source>
        <translation>The diagram nests its topics deeper than %1 levels and is not read.</translation>
    </message>
</context>
<context>
    <name>LmNodeItem</name>
    <message>
        <source>MindMap</source>
        <translation>Mind map</translation>
    </message>
    <message>
        <source>Central Topic</source>
        <translation>Central Topic</translation>
    </message>
    <message>
        <source>Branch Topic</source>
        <translation>Branch Topic</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Insert Subordinate</source>
        <translation>Insert Subordinate</translation>
    </message>
    <message>
        <source>Sibling</source>
        <translation>Sibling</translation>
    </message>
    <message>
        <source>Subordinate</source>
        <translation>Subordinate</translation>
    </message>
    <message>
        <source>Superior</source>
        <translation>Superior</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
</context>
</TS>
