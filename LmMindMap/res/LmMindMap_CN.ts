<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmMindMapImpl</name>
    <message>
        <source>MindMap</source>
        <translation>思维导图</translation>
    </message>
</context>
<context>
    <name>LmMindMapItem</name>
    <message>
        <source>MindMap</source>
        <translation>思维导图</translation>
    </message>
    <message>
        <source>This kind of diagram is not drawn on this board.</source>
        <translation>本白板不绘制这种导图。</translation>
    </message>
</context>
<context>
    <name>LmNode</name>
    <message>
        <source>MindMap</source>
        <translation>思维导图</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Images File (*.png)</source>
        <translation>图像文件(*.png)</translation>
    </message>
    <message>
        <source>Svg File (*.svg);;Images File (*.png)</source>
        <translation>矢量文件(*.svg);;图像文件(*.png)</translation>
    </message>
    <message>
        <source>The picture could not be saved to %1.</source>
        <translation>图片无法保存到 %1。</translation>
    </message>
    <message>
        <source>The diagram nests its topics deeper than %1 levels and is not read.</source>
        <translation>导图的主题嵌套超过 %1 层，未读取。</translation>
    </message>
</context>
<context>
    <name>LmNodeItem</name>
    <message>
        <source>MindMap</source>
        <translation>思维导图</translation>
    </message>
    <message>
        <source>Central Topic</source>
        <translation>中心主题</translation>
    </message>
    <message>
        <source>Branch Topic</source>
        <translation>分支主题</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>插入节点</translation>
    </message>
    <message>
        <source>Insert Subordinate</source>
        <translation>插入下级节点</translation>
    </message>
    <message>
        <source>Sibling</source>
        <translation>同级</translation>
    </message>
    <message>
        <source>Subordinate</source>
        <translation>下级</translation>
    </message>
    <message>
        <source>Superior</source>
        <translation>上级</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
</context>
</TS>
