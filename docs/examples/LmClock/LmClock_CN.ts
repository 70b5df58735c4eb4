<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmClockImpl</name>
    <message>
        <source>Clock</source>
        <translation>时钟</translation>
    </message>
</context>
</TS>
