<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmEnglishSubImpl</name>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>FourLine</source>
        <translation>Four-line grid</translation>
    </message>
</context>
<context>
    <name>LmGraphicsFourLineItem</name>
    <message>
        <source>FourLine</source>
        <translation>Four-line grid</translation>
    </message>
</context>
</TS>
