<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure to turn off the resource library?</source>
        <translation>确定关闭资源库？</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>下载列表</translation>
    </message>
    <message>
        <source>File added</source>
        <translation>文件已添加</translation>
    </message>
    <message>
        <source>Question Bank</source>
        <translation>题库</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源库</translation>
    </message>
    <message>
        <source>The network is abnormal. Check the network connection</source>
        <translation>网络异常，请检查网络连接</translation>
    </message>
    <message>
        <source>You can add up to 10 files at a time</source>
        <translation>一次可添加10个文件</translation>
    </message>
</context>
<context>
    <name>LmQuestionBankImpl</name>
    <message>
        <source>Question Bank</source>
        <translation>题库</translation>
    </message>
    <message>
        <source>Resource</source>
        <translation>资源库</translation>
    </message>
    <message>
        <source>No cloud service address is set up</source>
        <translation>未设置云服务地址</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use the question bank</source>
        <translation>请使用云平台账号登录后使用题库</translation>
    </message>
    <message>
        <source>Sign in with a cloud account to use the resource library</source>
        <translation>请使用云平台账号登录后使用资源库</translation>
    </message>
</context>
<context>
    <name>LmResourceWidget</name>
    <message>
        <source>Resource library</source>
        <translation>资源库</translation>
    </message>
    <message>
        <source>Download list</source>
        <translation>下载列表</translation>
    </message>
</context>
<context>
    <name>LmSelectedListDelegate</name>
    <message>
        <source>finish</source>
        <translation>下载完成</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>下载失败请重试</translation>
    </message>
    <message>
        <source>wait</source>
        <translation>等待下载</translation>
    </message>
</context>
<context>
    <name>LmBlankWidget</name>
    <message>
        <source>Nothing here yet</source>
        <translation>暂无内容</translation>
    </message>
</context>
<context>
    <name>LmQuestionBankWidget</name>
    <message>
        <source>Question bank</source>
        <translation>题库</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>LmQuestionDlg</name>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
