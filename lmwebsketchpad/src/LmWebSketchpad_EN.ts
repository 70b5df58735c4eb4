<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmWebSketchpadClass</name>
    <message>
        <source>LmWebSketchpad</source>
        <translation>Web sketchpad</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpad</name>
    <message>
        <source>LmWebSketchpad</source>
        <translation>Web sketchpad</translation>
    </message>
    <message>
        <source>网络画板</source>
        <translation>Web sketchpad</translation>
    </message>
    <message>
        <source>No cloud service address is set up</source>
        <translation>No cloud service address is set up</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpadImpl</name>
    <message>
        <source>Web Sketchpad</source>
        <translation>Web Sketchpad</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>The network is abnormal. Check the network connection</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use web sketchpads</source>
        <translation>Sign in with a cloud account to use web sketchpads</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpadItemWidget</name>
    <message>
        <source>Open Web</source>
        <translation>Open the online sketchpad</translation>
    </message>
    <message>
        <source>The picture is unavailable</source>
        <translation>The picture is unavailable</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Web sketchpad</source>
        <translation>Web sketchpad</translation>
        <translation>网页画板</translation>
    </message>
</context>
</TS>
