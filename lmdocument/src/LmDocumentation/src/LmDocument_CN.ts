<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>Document</source>
        <translation>文档</translation>
    </message>
    <message>
        <source>WebPage</source>
        <translation>网页</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>网络异常，请检查网络连接</translation>
    </message>
</context>
<context>
    <name>LmDocumentWidget</name>
    <message>
        <source>Pen</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Save a snapshot</source>
        <translation>保存截图</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>上一页</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>下一页</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LmDocumentImpl</name>
    <message>
        <source>The preview of this slide show is not available. Check the network and try again.</source>
        <translation>课件预览暂不可用，请检查网络后重试</translation>
    </message>
    <message>
        <source>This card's address cannot be opened: only web addresses (http, https) are.</source>
        <translation>无法打开此卡片的地址：只能打开网址（http、https）。</translation>
    </message>
</context>
<context>
    <name>LmDocumentNetwork</name>
    <message>
        <source>No cloud service address is set up</source>
        <translation>未设置云服务地址</translation>
    </message>
</context>
<context>
    <name>WebviewWidget</name>
    <message>
        <source>Loading the page...</source>
        <translation>正在加载网页…</translation>
    </message>
</context>
</TS>
