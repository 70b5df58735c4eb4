<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmGraphicsSingleHanziItem</name>
    <message><source>Please write by hand</source><translation>请手写输入</translation></message>
    <message><source>double click to enter 
 pinyin or character</source><translation>  双击输入
汉字或词语</translation></message>
    <message><source>null</source><translation>无</translation></message>
    <message><source>radical:</source><translation>部首：</translation></message>
    <message><source>strokes:</source><translation>笔画：</translation></message>
</context>
<context>
    <name>LmGraphicsHanziItem</name>
    <message>
        <source>A character item of %1 characters shows its first %2.</source>
        <translation>该汉字卡有 %1 个字，只显示前 %2 个。</translation>
    </message>
    <message><source>Character</source><translation>汉字</translation></message>
</context>
<context>
    <name>QObject</name>
    <message><source>Chinese</source><translation>语文</translation></message>
    <message><source>Characters</source><translation>汉字</translation></message>
    <message><source>Pinyin</source><translation>拼音</translation></message>
    <message><source>Pinyins</source><translation>拼音</translation></message>
</context>
<context>
    <name>LmGraphicsPinyinItem</name>
    <message>
        <source>Double click to enter 
 Supports spaces and case</source>
        <translation>双击输入
支持空格和大小写</translation>
    </message>
    <message>
        <source>Pinyin</source>
        <translation>拼音</translation>
    </message>
</context>
<context>
    <name>LmHandWritingItem</name>
    <message><source>Software is not installed</source><translation>未安装手写识别软件</translation></message>
</context>
</TS>
