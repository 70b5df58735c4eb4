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
        <source>Page %1 of the lesson cannot be read: %2 The page is kept unchanged in the lesson as long as nothing is put on it.</source>
        <translation>课件第 %1 页无法读取：%2 只要不在该页上添加内容，该页就原样保留在课件中。</translation>
    </message>
    <message>
        <source>Page %1: %2 It is not shown and is kept unchanged in the lesson.</source>
        <translation>第 %1 页：%2 它不显示，并原样保留在课件中。</translation>
    </message>
    <message>
        <source>%1 items cannot be shown (%2).</source>
        <translation>%1 个元素无法显示（%2）。</translation>
    </message>
    <message>
        <source>Page %1: %2 The rest is not shown and is kept in the lesson.</source>
        <translation>第 %1 页：%2 其余部分不显示，并保留在课件中。</translation>
    </message>
    <message>
        <source>The lesson holds more than one entry named %1 (%2 such names); the last one is opened, and a save keeps only that one.</source>
        <translation>课件中有多个名为 %1 的条目（共 %2 个这样的名称）；打开的是最后一个，保存时只保留它。</translation>
    </message>
    <message>
        <source>Damaged pages of the lesson cannot be shown: %1. They are kept unchanged in the lesson.</source>
        <translation>课件中已损坏的页无法显示：第 %1 页。它们原样保留在课件中。</translation>
    </message>
    <message>
        <source>The background picture of a page is not shown: %1</source>
        <translation>有一页的背景图片无法显示：%1</translation>
    </message>
    <message>
        <source>A page of the lesson cannot be read: %1</source>
        <translation>课件中有一页无法读取：%1</translation>
    </message>
    <message>
        <source>None of the document&apos;s pages can be read.</source>
        <translation>文档的页面都无法读取。</translation>
    </message>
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
    <message>
        <source>Page %1 holds %2 more items than a page shows; they are not shown and are kept unchanged in the lesson.</source>
        <translation>第 %1 页的元素比一页能显示的多 %2 个；它们不显示，并原样保留在课件中。</translation>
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
        <source>The lesson unpacks to %1 MB, more than a lesson of %2 MB may take (%3 MB).</source>
        <translation>课件解压后有 %1 MB，超过了 %2 MB 的课件可以占用的大小（%3 MB）。</translation>
    </message>
    <message>
        <source>The page unpacks to more than %1 times its size.</source>
        <translation>该页解压后超过其大小的 %1 倍。</translation>
    </message>
    <message>
        <source>There is not enough free disk space to open the file: it needs %1 MB, and a lesson may take %2 MB (%3% of the free space).</source>
        <translation>磁盘空间不足，无法打开文件：需要 %1 MB，而一个课件最多可占用 %2 MB（可用空间的 %3%）。</translation>
    </message>
    <message>
        <source>The file holds an entry that unpacks to more than %1 times its size: %2</source>
        <translation>文件中有一项解压后超过其大小的 %1 倍：%2</translation>
    </message>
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
<context>
    <name>LmExportImpl</name>
    <message>
        <source>not surport file format</source>
        <translation>不支持的文件格式</translation>
    </message>
    <message>
        <source>LmBoard File</source>
        <translation>白板文件</translation>
    </message>
    <message>
        <source>Save Source File</source>
        <translation>保存源文件</translation>
    </message>
    <message>
        <source>Saving to local</source>
        <translation>正在保存到本地</translation>
    </message>
    <message>
        <source>Saving to the cloud</source>
        <translation>正在保存到云端</translation>
    </message>
    <message>
        <source>The local device is being synchronized with the cloud device</source>
        <translation>本地与云端同步保存中</translation>
    </message>
    <message>
        <source>There is no cloud upload.</source>
        <translation>没有可用的云端上传。</translation>
    </message>
    <message>
        <source>The file cannot be written: %1</source>
        <translation>无法写入文件：%1</translation>
    </message>
    <message>
        <source>There is no folder to pack: %1</source>
        <translation>没有可打包的文件夹：%1</translation>
    </message>
    <message>
        <source>The archive cannot be written: %1</source>
        <translation>无法写入压缩包：%1</translation>
    </message>
</context>
<context>
    <name>LmExportPdf</name>
    <message>
        <source>Vantrel Board</source>
        <translation>Vantrel白板</translation>
    </message>
    <message>
        <source>Pdf File Format (</source>
        <translation>pdf文件(</translation>
    </message>
    <message>
        <source>There is no board to export.</source>
        <translation>没有可导出的白板。</translation>
    </message>
    <message>
        <source>There is no page to export.</source>
        <translation>没有可导出的页面。</translation>
    </message>
    <message>
        <source>There is no page %1 to export.</source>
        <translation>没有第%1页可导出。</translation>
    </message>
    <message>
        <source>The page cannot be drawn: %1</source>
        <translation>无法绘制页面：%1</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1 (%2)</source>
        <translation>无法打开文件：%1（%2）</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>导出已取消。</translation>
    </message>
    <message>
        <source>The PDF cannot be drawn: %1</source>
        <translation>无法绘制PDF：%1</translation>
    </message>
    <message>
        <source>The PDF page %1 cannot be added: %2</source>
        <translation>无法添加PDF第%1页：%2</translation>
    </message>
    <message>
        <source>The PDF cannot be written: %1 (%2)</source>
        <translation>无法写入PDF：%1（%2）</translation>
    </message>
</context>
<context>
    <name>LmExportImage</name>
    <message>
        <source>Image File Format (</source>
        <translation>图像文件(</translation>
    </message>
    <message>
        <source>Unsupported picture format: %1</source>
        <translation>不支持的图片格式：%1</translation>
    </message>
    <message>
        <source>The picture folder cannot be used: %1</source>
        <translation>无法使用图片文件夹：%1</translation>
    </message>
    <message>
        <source>The picture folder cannot be created: %1</source>
        <translation>无法创建图片文件夹：%1</translation>
    </message>
    <message>
        <source>There is no board to export.</source>
        <translation>没有可导出的白板。</translation>
    </message>
    <message>
        <source>The page cannot be drawn: %1</source>
        <translation>无法绘制页面：%1</translation>
    </message>
    <message>
        <source>The picture cannot be written: %1 (%2)</source>
        <translation>无法写入图片：%1（%2）</translation>
    </message>
    <message>
        <source>The picture cannot be drawn: %1</source>
        <translation>无法绘制图片：%1</translation>
    </message>
    <message>
        <source>There is no page %1 to export.</source>
        <translation>没有第%1页可导出。</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>导出已取消。</translation>
    </message>
    <message>
        <source>The picture cannot be written: %1</source>
        <translation>无法写入图片：%1</translation>
    </message>
</context>
<context>
    <name>LmExportResultDialog</name>
    <message>
        <source>已导出</source>
        <translation>已导出</translation>
    </message>
    <message>
        <source>打开文件所在文件夹</source>
        <translation>打开文件所在文件夹</translation>
    </message>
    <message>
        <source>已保存</source>
        <translation>已保存</translation>
    </message>
    <message>
        <source>已同步至我的云课件，可在云课件</source>
        <translation>已同步至我的云课件，可在云课件</translation>
    </message>
    <message>
        <source>云课件</source>
        <translation>云课件</translation>
    </message>
    <message>
        <source>内查看</source>
        <translation>内查看</translation>
    </message>
    <message>
        <source>保存失败</source>
        <translation>保存失败</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Export failed</source>
        <translation>导出失败</translation>
    </message>
    <message>
        <source>Save failed</source>
        <translation>保存失败</translation>
    </message>
</context>
<context>
    <name>LmSourceAdaptorImpl</name>
    <message>
        <source>%1 It was changed: this save keeps only what it shows. Save it as it is shown?</source>
        <translation>%1 它已被修改：这次保存只保留显示的部分。要按显示的样子保存吗？</translation>
    </message>
    <message>
        <source>LmBoard File</source>
        <translation>白板课件</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>课件</translation>
    </message>
    <message>
        <source>(no blackboard writing)</source>
        <translation>(无板书)</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Pdf File</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>White board picture</source>
        <translation>白板图片</translation>
    </message>
    <message>
        <source>Save Images</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Export Image to local</source>
        <translation>导出图片到本地</translation>
    </message>
    <message>
        <source>Save Pdf File</source>
        <translation>保存PDF文件</translation>
    </message>
    <message>
        <source>Pdf File( *.pdf)</source>
        <translation>PDF文件(*.pdf)</translation>
    </message>
    <message>
        <source>A file with the same name already exists. Do you want to overwrite it?</source>
        <translation>已存在相同名称的文件，是否覆盖？</translation>
    </message>
    <message>
        <source>Export the courseware</source>
        <translation>导出课件</translation>
    </message>
    <message>
        <source>Export Pdf</source>
        <translation>导出pdf</translation>
    </message>
    <message>
        <source>Export Pdf to local</source>
        <translation>导出pdf到本地</translation>
    </message>
    <message>
        <source>has been exported</source>
        <translation>已导出</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Save Source File</source>
        <translation>保存源文件</translation>
    </message>
    <message>
        <source>lmba saveing</source>
        <translation>课件正在保存中</translation>
    </message>
    <message>
        <source>lmba save success</source>
        <translation>课件保存成功</translation>
    </message>
    <message>
        <source>lmba save failed</source>
        <translation>课件保存失败</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>shareQR</source>
        <translation>分享</translation>
    </message>
    <message>
        <source>The file already exists. Do you want to replace it?</source>
        <translation>文件已存在，要替换它吗？</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>LmShareDialog</name>
    <message>
        <source>刷新</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>网络连接异常，请稍后重试</source>
        <translation>网络连接异常，请稍后重试</translation>
    </message>
    <message>
        <source>扫一扫，带走课件</source>
        <translation>扫一扫，带走课件</translation>
    </message>
    <message>
        <source>二维码加载中</source>
        <translation>二维码加载中</translation>
    </message>
    <message>
        <source>下载PDF</source>
        <translation>下载PDF</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>分享格式：</source>
        <translation>分享格式：</translation>
    </message>
    <message>
        <source>文件名称：</source>
        <translation>文件名称：</translation>
    </message>
    <message>
        <source>扫码分享</source>
        <translation>扫码分享</translation>
    </message>
    <message>
        <source>No cloud address is configured; nothing was shared.</source>
        <translation>未配置云服务地址，未分享任何内容。</translation>
    </message>
    <message>
        <source>The cloud address is not a secure address; nothing was shared.</source>
        <translation>云服务地址不安全，未分享任何内容。</translation>
    </message>
</context>
<context>
    <name>LmResourcesManager</name>
    <message>
        <source>The file cannot be put into the lesson: %1 (%2)</source>
        <translation>文件无法放入课件：%1（%2）</translation>
    </message>
    <message>
        <source>No lesson is open to hold the file.</source>
        <translation>没有打开的课件可存放该文件。</translation>
    </message>
    <message>
        <source>The file cannot be moved into the lesson&apos;s folder.</source>
        <translation>文件无法移入课件文件夹。</translation>
    </message>
</context>
<context>
    <name>LmZipDirectory</name>
    <message>
        <source>The file is damaged or is no zip archive.</source>
        <translation>文件已损坏或不是 zip 压缩包。</translation>
    </message>
    <message>
        <source>Archives on several disks are not supported.</source>
        <translation>不支持分卷压缩包。</translation>
    </message>
    <message>
        <source>The entries %1 and %2 share their data.</source>
        <translation>条目 %1 与 %2 共用同一份数据。</translation>
    </message>
</context>
<context>
    <name>LmExportProcessDialog</name>
    <message>
        <source>保存课件</source>
        <translation>保存课件</translation>
    </message>
    <message>
        <source>正在保存至本地</source>
        <translation>正在保存至本地</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LmExportQuitDialog</name>
    <message>
        <source>保存课件</source>
        <translation>保存课件</translation>
    </message>
    <message>
        <source>课件已发生更改，您想</source>
        <translation>课件已发生更改，您想</translation>
    </message>
    <message>
        <source>同步至云课件</source>
        <translation>同步至云课件</translation>
    </message>
    <message>
        <source>保存本地</source>
        <translation>保存本地</translation>
    </message>
    <message>
        <source>保存后关闭</source>
        <translation>保存后关闭</translation>
    </message>
    <message>
        <source>直接关闭</source>
        <translation>直接关闭</translation>
    </message>
</context>
</TS>
