<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmClockImpl</name>
    <message>
        <source>Clock</source>
        <translation>Clock</translation>
    </message>
</context>
</TS>
