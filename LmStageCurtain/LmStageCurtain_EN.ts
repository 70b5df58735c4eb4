<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmStageCurtainImpl</name>
    <message>
        <source>ToolButtonLmStageCurtain</source>
        <translation>Curtain</translation>
    </message>
</context>
<context>
    <name>LmStageCurtainSelect</name>
    <message>
        <source>LmStageCurtainName</source>
        <translation>Curtain</translation>
    </message>
    <message>
        <source>LmStageCurtainFullScreen</source>
        <translation>Full-screen curtain</translation>
    </message>
    <message>
        <source>LmStageCurtainHalfScreen</source>
        <translation>Half-screen curtain</translation>
    </message>
</context>
</TS>
