<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmSetIPWgt</name>
    <message>
        <location filename="LmSetIPWgt.cpp" line="144"/>
        <source>请输入智能行为分析盒IP:</source>
        <translation>请输入智能行为分析盒IP:</translation>
    </message>
    <message>
        <location filename="LmSetIPWgt.cpp" line="145"/>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="LmSetIPWgt.cpp" line="146"/>
        <source>确定</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>LmSetting</name>
    <message numerus="yes">
        <location filename="LmSetting.cpp" line="18"/>
        <source>%n分钟</source>
        <translation>
            <numerusform>%n分钟</numerusform>
        </translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="64"/>
        <source>当前版本: </source>
        <translation>当前版本: </translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="248"/>
        <location filename="LmSetting.cpp" line="249"/>
        <location filename="LmSetting.cpp" line="260"/>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="252"/>
        <source>自动保存</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="252"/>
        <source>工具名称</source>
        <translation>工具名称</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="252"/>
        <source>智能行为分析盒</source>
        <translation>智能行为分析盒</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="252"/>
        <source>大屏模式</source>
        <translation>大屏模式</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="252"/>
        <source>版本升级</source>
        <translation>版本升级</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="256"/>
        <source>保存一次课件至云课件</source>
        <translation>保存一次课件至云课件</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="256"/>
        <source>开启后工具栏显示图标+文字</source>
        <translation>开启后工具栏显示图标+文字</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="257"/>
        <source>开启后打开白板进入授课页面</source>
        <translation>开启后打开白板进入授课页面</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="257"/>
        <source>切换后立即生效</source>
        <translation>切换后立即生效</translation>
    </message>
    <message>
        <location filename="LmSetting.cpp" line="261"/>
        <source>更新</source>
        <translation>更新</translation>
    </message>
</context>
</TS>
