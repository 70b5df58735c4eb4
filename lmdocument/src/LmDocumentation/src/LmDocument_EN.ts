<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>Document</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>WebPage</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>The network is abnormal. Check the network connection</translation>
    </message>
</context>
<context>
    <name>LmDocumentWidget</name>
    <message>
        <source>Pen</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Save a snapshot</source>
        <translation>Save a snapshot</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LmDocumentImpl</name>
    <message>
        <source>The preview of this slide show is not available. Check the network and try again.</source>
        <translation>The preview of this slide show is not available. Check the network and try again.</translation>
    </message>
    <message>
        <source>This card's address cannot be opened: only web addresses (http, https) are.</source>
        <translation>This card's address cannot be opened: only web addresses (http, https) are.</translation>
    </message>
</context>
<context>
    <name>LmDocumentNetwork</name>
    <message>
        <source>No cloud service address is set up</source>
        <translation>No cloud service address is set up</translation>
    </message>
</context>
<context>
    <name>WebviewWidget</name>
    <message>
        <source>Loading the page...</source>
        <translation>Loading the page...</translation>
    </message>
</context>
</TS>
