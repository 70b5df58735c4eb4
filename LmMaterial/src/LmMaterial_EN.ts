<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMaterialImpl</name>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>AAndV</source>
        <translation>Audio and video</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>The file size is too large which may affect the smoothness of the application. Should you optimize it?</source>
        <translation>The file size is too large which may affect the smoothness of the application. Should you optimize it?</translation>
    </message>
    <message>
        <source>There is no page to put %1 on.</source>
        <translation>There is no page to put %1 on.</translation>
    </message>
    <message>
        <source>The video cannot be shown: %1</source>
        <translation>The video cannot be shown: %1</translation>
    </message>
    <message>
        <source>This file cannot be put on the board: %1</source>
        <translation>This file cannot be put on the board: %1</translation>
    </message>
</context>
<context>
    <name>LmGraphicsImageItem</name>
    <message>
        <source>it cannot be drawn.</source>
        <translation>it cannot be drawn.</translation>
    </message>
    <message>
        <source>The picture %1 is not shown: %2</source>
        <translation>The picture %1 is not shown: %2</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>The picture cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>LmGraphicsAudioItem</name>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
</context>
<context>
    <name>LmGraphicsVideoItem</name>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
<context>
    <name>LmAudioAndVideoPropertyUI</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>播放一次</source>
        <translation>Play once</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>跨页面播放</source>
        <translation>Play across pages</translation>
    </message>
    <message>
        <source>页后停止</source>
        <translation>pages, then stop</translation>
    </message>
    <message>
        <source>自动播放</source>
        <translation>Play on its own</translation>
    </message>
    <message>
        <source>Spread page</source>
        <translation>Play across pages</translation>
    </message>
    <message>
        <source>Spread page to</source>
        <translation>Play across pages up to</translation>
    </message>
</context>
<context>
    <name>LmPicturePropertyUI</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>替换图片</source>
        <translation>Replace the picture</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>蒙层</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>添加蒙层</source>
        <translation>Add a mask</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>边框样式</source>
        <translation>Border style</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>Border colour</translation>
    </message>
    <message>
        <source>粗细</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>边框粗细</source>
        <translation>Border width</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>图片透明度</source>
        <translation>Picture opacity</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Open File</translation>
    </message>
</context>
<context>
    <name>LmProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>importing file %1</source>
        <translation>Importing file %1</translation>
    </message>
    <message>
        <source>The video could not be optimised; it is used as it is.</source>
        <translation>The video could not be optimised; it is used as it is.</translation>
    </message>
</context>
<context>
    <name>LmMaterial</name>
    <message>
        <source>The picture cannot be read: %1</source>
        <translation>The picture cannot be read: %1</translation>
    </message>
    <message>
        <source>The picture is too large (%1 x %2 pixels; at most %3 a side).</source>
        <translation>The picture is too large (%1 x %2 pixels; at most %3 a side).</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>LmMaterialFileDialog</name>
    <message>
        <source>Files</source>
        <translation>Files</translation>
    </message>
</context>
<context>
    <name>LmBorderWidget</name>
    <message>
        <source>无边框</source>
        <translation>No border</translation>
    </message>
</context>
</TS>
