<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmMaterialImpl</name>
    <message>
        <source>Material</source>
        <translation>素材</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>AAndV</source>
        <translation>音视频</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>The file size is too large which may affect the smoothness of the application. Should you optimize it?</source>
        <translation>文件太大可能影响应用流畅性，是否进行优化？</translation>
    </message>
    <message>
        <source>There is no page to put %1 on.</source>
        <translation>没有可放置 %1 的页面。</translation>
    </message>
    <message>
        <source>The video cannot be shown: %1</source>
        <translation>视频无法显示：%1</translation>
    </message>
    <message>
        <source>This file cannot be put on the board: %1</source>
        <translation>此文件无法放到白板上：%1</translation>
    </message>
</context>
<context>
    <name>LmGraphicsImageItem</name>
    <message>
        <source>it cannot be drawn.</source>
        <translation>无法绘制。</translation>
    </message>
    <message>
        <source>The picture %1 is not shown: %2</source>
        <translation>图片 %1 不显示：%2</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>无法读取图片：%1</translation>
    </message>
</context>
<context>
    <name>LmGraphicsAudioItem</name>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
</context>
<context>
    <name>LmGraphicsVideoItem</name>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
</context>
<context>
    <name>LmAudioAndVideoPropertyUI</name>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>播放一次</source>
        <translation>播放一次</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>循环播放</translation>
    </message>
    <message>
        <source>跨页面播放</source>
        <translation>跨页面播放</translation>
    </message>
    <message>
        <source>页后停止</source>
        <translation>页后停止</translation>
    </message>
    <message>
        <source>自动播放</source>
        <translation>自动播放</translation>
    </message>
    <message>
        <source>Spread page</source>
        <translation>跨页播放</translation>
    </message>
    <message>
        <source>Spread page to</source>
        <translation>跨页播放至</translation>
    </message>
</context>
<context>
    <name>LmPicturePropertyUI</name>
    <message>
        <source>名称</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>替换图片</source>
        <translation>替换图片</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>调整</translation>
    </message>
    <message>
        <source>蒙层</source>
        <translation>蒙层</translation>
    </message>
    <message>
        <source>添加蒙层</source>
        <translation>添加蒙层</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>边框样式</source>
        <translation>边框样式</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>边框颜色</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>粗细</translation>
    </message>
    <message>
        <source>边框粗细</source>
        <translation>边框粗细</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>图片透明度</source>
        <translation>图片透明度</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>LmProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>importing file %1</source>
        <translation>正在导入文件 %1</translation>
    </message>
    <message>
        <source>The video could not be optimised; it is used as it is.</source>
        <translation>视频无法优化，将按原样使用。</translation>
    </message>
</context>
<context>
    <name>LmMaterial</name>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>无法读取图片：%1</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels; at most %3 a side).</source>
        <translation>图片过大（%1 × %2 像素；每边最多 %3 像素）。</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>LmMaterialFileDialog</name>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>LmBorderWidget</name>
    <message>
        <source>无边框</source>
        <translation>无边框</translation>
    </message>
</context>
</TS>
