<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmSetIPWgt</name>
    <message>
        <source>四个 0–255 的数，用点隔开，不带端口</source>
        <translation>Four numbers 0–255 joined by dots, no port</translation>
    </message>
    <message>
        <source>请输入智能行为分析盒IP:</source>
        <translation>AI behaviour analysis box IP:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LmSetting</name>
    <message numerus="yes">
        <source>%n分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>当前版本: </source>
        <translation>Current version: </translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>自动保存</source>
        <translation>Auto-save</translation>
    </message>
    <message>
        <source>工具名称</source>
        <translation>Tool names</translation>
    </message>
    <message>
        <source>智能行为分析盒</source>
        <translation>AI analysis box</translation>
    </message>
    <message>
        <source>大屏模式</source>
        <translation>Large screen</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>Updates</translation>
    </message>
    <message>
        <source>间隔交给云课件服务，白板本身不定时保存</source>
        <translation>Handed to the cloud lessons service; the board itself does not save on a timer</translation>
    </message>
    <message>
        <source>开启后工具栏显示图标+文字</source>
        <translation>Show text under the toolbar icons</translation>
    </message>
    <message>
        <source>开启后打开白板进入授课页面</source>
        <translation>Open the board in teaching mode</translation>
    </message>
    <message>
        <source>切换后立即生效</source>
        <translation>Takes effect at once</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
</context>
</TS>
