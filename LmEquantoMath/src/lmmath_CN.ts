<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmEquantoMathImpl</name>
    <message>
        <source>Chemica</source>
        <translation>化学方程式</translation>
    </message>
</context>
<context>
    <name>LmMathSvgItem</name>
    <message>
        <source>Chemica</source>
        <translation>化学方程式</translation>
    </message>
</context>
<context>
    <name>LmChemicaDialog</name>
    <message>
        <source>Please enter the chemical equation</source>
        <translation>请输入化学方程式</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>化学方程式</translation>
    </message>
</context>
</TS>
