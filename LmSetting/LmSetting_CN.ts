<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmSetIPWgt</name>
    <message>
        <source>四个 0–255 的数，用点隔开，不带端口</source>
        <translation>四个 0–255 的数，用点隔开，不带端口</translation>
    </message>
    <message>
        <source>请输入智能行为分析盒IP:</source>
        <translation>请输入智能行为分析盒IP:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>LmSetting</name>
    <message numerus="yes">
        <source>%n分钟</source>
        <translation>
            <numerusform>%n分钟</numerusform>
        </translation>
    </message>
    <message>
        <source>当前版本: </source>
        <translation>当前版本: </translation>
    </message>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>自动保存</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>工具名称</source>
        <translation>工具名称</translation>
    </message>
    <message>
        <source>智能行为分析盒</source>
        <translation>智能行为分析盒</translation>
    </message>
    <message>
        <source>大屏模式</source>
        <translation>大屏模式</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>版本升级</translation>
    </message>
    <message>
        <source>间隔交给云课件服务，白板本身不定时保存</source>
        <translation>间隔交给云课件服务，白板本身不定时保存</translation>
    </message>
    <message>
        <source>开启后工具栏显示图标+文字</source>
        <translation>开启后工具栏显示图标+文字</translation>
    </message>
    <message>
        <source>开启后打开白板进入授课页面</source>
        <translation>开启后打开白板进入授课页面</translation>
    </message>
    <message>
        <source>切换后立即生效</source>
        <translation>切换后立即生效</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>更新</translation>
    </message>
</context>
</TS>
