<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmActivityTimeWidget</name>
    <message>
        <source>Answer time</source>
        <translation>答题时间</translation>
    </message>
</context>
<context>
    <name>LmTimeWidget</name>
    <message>
        <source>Answer time</source>
        <translation>答题时间</translation>
    </message>
</context>
<context>
    <name>LmMinCombox</name>
    <message>
        <source>minute</source>
        <translation>分钟</translation>
    </message>
</context>
</TS>
