<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmGraphicsScene</name>
    <message>
        <source>%1 (line %2)</source>
        <translation>%1（第 %2 行）</translation>
    </message>
    <message>
        <source>The section %1 was not read to its end.</source>
        <translation>未能读完 %1 部分。</translation>
    </message>
</context>
<context>
    <name>LmGraphicsView</name>
    <message>
        <source>Delete page</source>
        <translation>删除页面</translation>
    </message>
</context>
<context>
    <name>LmPictureReader</name>
    <message>
        <source>The picture cannot be opened: %1</source>
        <translation>无法打开图片：%1</translation>
    </message>
    <message>
        <source>The picture file is too large (%1 MB; at most %2 MB).</source>
        <translation>图片文件过大（%1 MB；最多 %2 MB）。</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>无法读取图片：%1</translation>
    </message>
    <message>
        <source>Compressed SVG pictures are not read.</source>
        <translation>不读取压缩的 SVG 图片。</translation>
    </message>
    <message>
        <source>The picture is too complex to draw (more than %1 elements).</source>
        <translation>图片过于复杂，无法绘制（超过 %1 个元素）。</translation>
    </message>
    <message>
        <source>The picture cannot be read: its size is unknown.</source>
        <translation>无法读取图片：尺寸未知。</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels; at most %3 a side).</source>
        <translation>图片过大（%1 x %2 像素；每边最多 %3 像素）。</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels; at most %3 million).</source>
        <translation>图片过大（%1 x %2 像素；最多 %3 百万像素）。</translation>
    </message>
</context>
<context>
    <name>LmXmlReader</name>
    <message>
        <source>The XML is too large (%1 MB; at most %2 MB).</source>
        <translation>XML 过大（%1 MB；最多 %2 MB）。</translation>
    </message>
    <message>
        <source>Entities are accepted in UTF-8 documents only.</source>
        <translation>只有 UTF-8 文档接受实体。</translation>
    </message>
    <message>
        <source>Entities expand the XML by more than %1 characters.</source>
        <translation>实体使 XML 扩展超过 %1 个字符。</translation>
    </message>
    <message>
        <source>The XML nests deeper than %1 levels.</source>
        <translation>XML 嵌套超过 %1 层。</translation>
    </message>
    <message>
        <source>The XML has no document element.</source>
        <translation>XML 没有文档元素。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Wipe to reveal</source>
        <translation>擦除显示</translation>
    </message>
</context>
</TS>
