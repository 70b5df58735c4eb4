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
    <message>
        <source>Class Activities</source>
        <translation>课堂活动</translation>
    </message>
    <message>
        <source>No activity service is configured.</source>
        <translation>没有设置活动服务。</translation>
    </message>
    <message>
        <source>Sign in to sync activities to My activities.</source>
        <translation>请先登录，再同步至我的活动。</translation>
    </message>
    <message>
        <source>Synchronous classroom activities fail</source>
        <translation>同步课堂活动失败</translation>
    </message>
    <message>
        <source>Uploading</source>
        <translation>正在上传</translation>
    </message>
    <message>
        <source>Upload succeed</source>
        <translation>上传成功</translation>
    </message>
</context>
<context>
    <name>LmActivitySettingDialog</name>
    <message>
        <source>No activity service is configured.</source>
        <translation>没有设置活动服务。</translation>
    </message>
    <message>
        <source>Sign in to see My activities.</source>
        <translation>请先登录，再查看我的活动。</translation>
    </message>
    <message>
        <source>Class activities</source>
        <translation>课堂活动</translation>
    </message>
    <message>
        <source>My activities</source>
        <translation>我的活动</translation>
    </message>
</context>
<context>
    <name>LmActivityHttp</name>
    <message>
        <source>Connect server fail</source>
        <translation>连接服务器失败</translation>
    </message>
    <message>
        <source>No activity service is configured.</source>
        <translation>没有设置活动服务。</translation>
    </message>
    <message>
        <source>The activity service's answer cannot be read.</source>
        <translation>无法读取活动服务的回复。</translation>
    </message>
    <message>
        <source>The activity service refused the request.</source>
        <translation>活动服务拒绝了请求。</translation>
    </message>
    <message>
        <source>The activity service did not answer in time.</source>
        <translation>活动服务没有及时回复。</translation>
    </message>
    <message>
        <source>The activity service answered with status %1.</source>
        <translation>活动服务回复状态 %1。</translation>
    </message>
    <message>
        <source>There is no file to upload.</source>
        <translation>没有要上传的文件。</translation>
    </message>
    <message>
        <source>The file cannot be read: %1</source>
        <translation>无法读取文件：%1</translation>
    </message>
    <message>
        <source>The activity has no archive to upload.</source>
        <translation>活动没有可上传的压缩包。</translation>
    </message>
    <message>
        <source>Not a web address: %1</source>
        <translation>不是网络地址：%1</translation>
    </message>
    <message>
        <source>The download did not finish in time.</source>
        <translation>下载超时。</translation>
    </message>
    <message>
        <source>The download answered with status %1.</source>
        <translation>下载回复状态 %1。</translation>
    </message>
</context>
<context>
    <name>LmActivityMyButtonItem</name>
    <message>
        <source>fail to down</source>
        <translation>下载失败</translation>
    </message>
    <message>
        <source>Confirm Delete&quot;%1&quot;?</source>
        <translation>确认删除&quot;%1&quot;吗?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>fail to delete</source>
        <translation>删除失败</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>LmActivityMyWidget</name>
    <message>
        <source>Failed to get my class activities</source>
        <translation>获取我的课堂活动失败</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel Edit</source>
        <translation>取消编辑</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Nothing here yet</source>
        <translation>暂无内容</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>LmActivityPropertyWidget</name>
    <message>
        <source>Colour</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>select image</source>
        <translation>选择图像</translation>
    </message>
    <message>
        <source>Image (*.png *.jpg *.jpeg *.svg)</source>
        <translation>图像(*.png *.jpg *.jpeg *.svg)</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Picture from file</source>
        <translation>本地图片</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <translation>开启音效</translation>
    </message>
    <message>
        <source>Save to My activities</source>
        <translation>同步至我的活动</translation>
    </message>
    <message>
        <source>Edit activity</source>
        <translation>编辑活动</translation>
    </message>
</context>
<context>
    <name>LmActivityMainUi</name>
    <message>
        <source>My activities</source>
        <translation>我的活动</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>LmActivityUploadDialog</name>
    <message>
        <source>Save to My activities</source>
        <translation>同步至我的活动</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
