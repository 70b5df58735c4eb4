<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmGraphicsSingleHanziItem</name>
    <message><source>Please write by hand</source><translation>Please write by hand</translation></message>
    <message><source>double click to enter 
 pinyin or character</source><translation>Double-click to enter
a character or word</translation></message>
    <message><source>null</source><translation>None</translation></message>
    <message><source>radical:</source><translation>Radical:</translation></message>
    <message><source>strokes:</source><translation>Strokes:</translation></message>
</context>
<context>
    <name>LmGraphicsHanziItem</name>
    <message>
        <source>A character item of %1 characters shows its first %2.</source>
        <translation>A character item of %1 characters shows its first %2.</translation>
    </message>
    <message><source>Character</source><translation>Character</translation></message>
</context>
<context>
    <name>QObject</name>
    <message><source>Chinese</source><translation>Chinese</translation></message>
    <message><source>Characters</source><translation>Characters</translation></message>
    <message><source>Pinyin</source><translation>Pinyin</translation></message>
    <message><source>Pinyins</source><translation>Pinyins</translation></message>
</context>
<context>
    <name>LmGraphicsPinyinItem</name>
    <message>
        <source>Double click to enter 
 Supports spaces and case</source>
        <translation>Double-click to enter
Spaces and capitals allowed</translation>
    </message>
    <message>
        <source>Pinyin</source>
        <translation>Pinyin</translation>
    </message>
</context>
<context>
    <name>LmHandWritingItem</name>
    <message><source>Software is not installed</source><translation>Handwriting recognition is not installed</translation></message>
</context>
</TS>
