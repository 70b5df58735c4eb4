<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmEquantoMathImpl</name>
    <message>
        <source>Chemica</source>
        <translation>Chemical equation</translation>
    </message>
</context>
<context>
    <name>LmMathSvgItem</name>
    <message>
        <source>Chemica</source>
        <translation>Chemical equation</translation>
    </message>
</context>
<context>
    <name>LmChemicaDialog</name>
    <message>
        <source>插入方程式</source>
        <translation>Insert equation</translation>
    </message>
    <message>
        <source>化学方程式</source>
        <translation>Chemical equation</translation>
    </message>
    <message>
        <source>Please enter the chemical equation</source>
        <translation>Please enter the chemical equation</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Chemical equation</translation>
    </message>
</context>
<context>
    <name>LmEquantoButtonsLayout</name>
    <message>
        <source>常用公式</source>
        <translation>Common formulas</translation>
    </message>
</context>
<context>
    <name>LmEquantoMainDialog</name>
    <message>
        <source>插入公式</source>
        <translation>Insert formula</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>高级模式</source>
        <translation>Advanced mode</translation>
    </message>
    <message>
        <source>基础模式</source>
        <translation>Basic mode</translation>
    </message>
</context>
</TS>
