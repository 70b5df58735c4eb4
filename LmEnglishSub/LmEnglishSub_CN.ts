<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmEnglishSubImpl</name>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>FourLine</source>
        <translation>四线三格</translation>
    </message>
</context>
<context>
    <name>LmGraphicsFourLineItem</name>
    <message>
        <source>FourLine</source>
        <translation>四线三格</translation>
    </message>
</context>
</TS>
