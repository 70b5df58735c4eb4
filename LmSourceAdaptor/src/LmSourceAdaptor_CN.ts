<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmImportImpl</name>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel白板格式(</translation>
    </message>
</context>
<context>
    <name>LmImportLmba</name>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel白板格式(</translation>
    </message>
    <message>
        <source>The lesson cannot be opened: %1</source>
        <translation>课件无法打开：%1</translation>
    </message>
    <message>
        <source>The file is damaged or is no board document.</source>
        <translation>文件已损坏或不是白板文件。</translation>
    </message>
    <message>
        <source>The folder does not exist.</source>
        <translation>文件夹不存在。</translation>
    </message>
    <message>
        <source>There is no board to open the document on.</source>
        <translation>没有可以打开课件的白板。</translation>
    </message>
</context>
<context>
    <name>LmExportLmba</name>
    <message>
        <source>Vantrel Board File Format (</source>
        <translation>Vantrel白板格式(</translation>
    </message>
</context>
<context>
    <name>LmFileSystemUtils</name>
    <message>
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The folder for the document cannot be created.</source>
        <translation>无法创建课件文件夹。</translation>
    </message>
    <message>
        <source>The file is damaged or is no board document.</source>
        <translation>文件已损坏或不是白板文件。</translation>
    </message>
    <message>
        <source>The file holds too many entries.</source>
        <translation>文件包含的条目过多。</translation>
    </message>
    <message>
        <source>The file holds an entry with a name outside the document: %1</source>
        <translation>文件包含指向课件以外位置的条目：%1</translation>
    </message>
    <message>
        <source>The file holds a link: %1</source>
        <translation>文件包含链接：%1</translation>
    </message>
    <message>
        <source>The file unpacks to more data than allowed.</source>
        <translation>文件解压后的数据量超出允许范围。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to open the file.</source>
        <translation>磁盘空间不足，无法打开文件。</translation>
    </message>
    <message>
        <source>The document cannot be written: %1</source>
        <translation>无法写入课件：%1</translation>
    </message>
</context>
</TS>
