<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmActivityTimeWidget</name>
    <message>
        <source>Answer time</source>
        <translation>答题时间</translation>
    </message>
</context>
<context>
    <name>LmTimeWidget</name>
    <message>
        <source>Answer time</source>
        <translation>答题时间</translation>
    </message>
</context>
<context>
    <name>LmMinCombox</name>
    <message>
        <source>minute</source>
        <translation>分钟</translation>
    </message>
</context>
<context>
    <name>LmClassifyContainerItem</name>
    <message>
        <source>Container</source>
        <translation>容器</translation>
    </message>
</context>
<context>
    <name>LmClassifyMaterialItem</name>
    <message>
        <source>Material</source>
        <translation>素材</translation>
    </message>
</context>
<context>
    <name>LmGapFillingContainerItem</name>
    <message>
        <source>Container</source>
        <translation>容器</translation>
    </message>
</context>
<context>
    <name>LmGapFillingMaterialItem</name>
    <message>
        <source>Material</source>
        <translation>素材</translation>
    </message>
</context>
<context>
    <name>LmTextMatchContainerItem</name>
    <message>
        <source>Container</source>
        <translation>容器</translation>
    </message>
</context>
<context>
    <name>LmTextMatchMaterialItem</name>
    <message>
        <source>Material</source>
        <translation>素材</translation>
    </message>
</context>
<context>
    <name>LmLineTextAtrr</name>
    <message>
        <source>Drag your answer here</source>
        <translation>请将答案拖至此处</translation>
    </message>
</context>
<context>
    <name>LmLineEditTextAttr</name>
    <message>
        <source>Please input answer</source>
        <translation>请输入答案</translation>
    </message>
</context>
<context>
    <name>LmClassifySettingItemWidget</name>
    <message>
        <source>Left class</source>
        <translation>左侧类别</translation>
    </message>
    <message>
        <source>Right class</source>
        <translation>右侧类别</translation>
    </message>
</context>
<context>
    <name>LmTextMatchSettingItem</name>
    <message>
        <source>Please enter an interference item</source>
        <translation>请输入干扰项</translation>
    </message>
    <message>
        <source>Please enter the content</source>
        <translation>请输入内容</translation>
    </message>
</context>
<context>
    <name>LmActivityEditorFile</name>
    <message>
        <source>The activity file is empty.</source>
        <translation>活动文件是空的。</translation>
    </message>
    <message>
        <source>The activity file cannot be read (line %1: %2).</source>
        <translation>无法读取活动文件（第 %1 行：%2）。</translation>
    </message>
    <message>
        <source>The file is not an activity.</source>
        <translation>这个文件不是活动。</translation>
    </message>
    <message>
        <source>The activity &quot;%1&quot; is not in the library.</source>
        <translation>活动库中没有活动“%1”。</translation>
    </message>
    <message>
        <source>The activity file cannot be opened.</source>
        <translation>无法打开活动文件。</translation>
    </message>
</context>
<context>
    <name>LmActivitiesImpl</name>
    <message>
        <source>Activities</source>
        <translation>课堂活动</translation>
    </message>
</context>
<context>
    <name>LmActivitySettingDialog</name>
    <message>
        <source>No activity service is configured.</source>
        <translation>没有设置活动服务。</translation>
    </message>
    <message>
        <source>My activities are not available in this version.</source>
        <translation>这个版本还没有“我的活动”。</translation>
    </message>
</context>
</TS>
