<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmWebSketchpadClass</name>
    <message>
        <source>LmWebSketchpad</source>
        <translation>网络画板</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpad</name>
    <message>
        <source>LmWebSketchpad</source>
        <translation>网络画板</translation>
    </message>
    <message>
        <source>网络画板</source>
        <translation>网络画板</translation>
    </message>
    <message>
        <source>No cloud service address is set up</source>
        <translation>未设置云服务地址</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpadImpl</name>
    <message>
        <source>Web Sketchpad</source>
        <translation>网络画板</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>网络异常，请检查网络连接</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use web sketchpads</source>
        <translation>请使用云账号登录后再使用网络画板</translation>
    </message>
</context>
<context>
    <name>LmWebSketchpadItemWidget</name>
    <message>
        <source>Open Web</source>
        <translation>打开在线画板</translation>
    </message>
    <message>
        <source>The picture is unavailable</source>
        <translation>画板图片暂不可用</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Web sketchpad</source>
        <translation>网络画板</translation>
        <translation>网页画板</translation>
    </message>
</context>
</TS>
