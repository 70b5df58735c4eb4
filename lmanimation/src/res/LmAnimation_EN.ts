<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>ED_BL2TR</source>
        <translation>From bottom left</translation>
    </message>
    <message>
        <source>ED_TR2BL</source>
        <translation>From top right</translation>
    </message>
    <message>
        <source>ED_BR2TL</source>
        <translation>From bottom right</translation>
    </message>
    <message>
        <source>ED_TL2BR</source>
        <translation>From top left</translation>
    </message>
    <message><source>EA_In</source><translation>Entrance</translation></message>
    <message><source>EA_Doing</source><translation>Emphasis</translation></message>
    <message><source>EA_Out</source><translation>Exit</translation></message>
    <message><source>ETR_Page</source><translation>On click (next page)</translation></message>
    <message><source>ETR_Sync</source><translation>With previous</translation></message>
    <message><source>ETR_After</source><translation>After previous</translation></message>
    <message><source>ED_L2R</source><translation>From left</translation></message>
    <message><source>ED_L2R_OUT</source><translation>To right</translation></message>
    <message><source>ED_R2L</source><translation>From right</translation></message>
    <message><source>ED_R2L_OUT</source><translation>To left</translation></message>
    <message><source>ED_T2B</source><translation>From top</translation></message>
    <message><source>ED_T2B_OUT</source><translation>To bottom</translation></message>
    <message><source>ED_B2T</source><translation>From bottom</translation></message>
    <message><source>ED_B2T_OUT</source><translation>To top</translation></message>
    <message><source>ED_Horizontal</source><translation>Horizontal</translation></message>
    <message><source>ED_Verticality</source><translation>Vertical</translation></message>
    <message><source>ET_None</source><translation>None</translation></message>
    <message><source>ET_DanIn</source><translation>Fade in</translation></message>
    <message><source>ET_ShuttersIn</source><translation>Blinds</translation></message>
    <message><source>ET_EraseIn</source><translation>Wipe in</translation></message>
    <message><source>ET_FloatIn</source><translation>Float in</translation></message>
    <message><source>ET_ScaleIn</source><translation>Zoom in</translation></message>
    <message><source>ET_RotateIn</source><translation>Spin</translation></message>
    <message><source>ET_DropIn</source><translation>Drop</translation></message>
    <message><source>ET_FlashDoing</source><translation>Flash</translation></message>
    <message><source>ET_ShakeDoing</source><translation>Shake</translation></message>
    <message><source>ET_HeartbeatDoning</source><translation>Heartbeat</translation></message>
    <message><source>ET_RotateDoing</source><translation>Spin</translation></message>
    <message><source>ET_BounceDoing</source><translation>Flip</translation></message>
    <message><source>ET_DanOut</source><translation>Fade out</translation></message>
    <message><source>ET_ShuttersOut</source><translation>Blinds</translation></message>
    <message><source>ET_EraseOut</source><translation>Wipe out</translation></message>
    <message><source>ET_FloatOut</source><translation>Float out</translation></message>
    <message><source>ET_ScaleOut</source><translation>Zoom out</translation></message>
    <message><source>ET_RotateOut</source><translation>Spin</translation></message>
    <message><source>ET_JumpOut</source><translation>Fly out</translation></message>
    <message><source>SOURCE_NAME_PAGE</source><translation>Page key</translation></message>
    <message><source>SET_None</source><translation>None</translation></message>
    <message><source>SET_Dan</source><translation>Fade</translation></message>
    <message><source>SET_Push</source><translation>Push</translation></message>
    <message><source>SET_Rotate</source><translation>Rotate</translation></message>
    <message><source>SET_Split</source><translation>Split</translation></message>
    <message><source>SET_Swap</source><translation>Swap</translation></message>
    <message><source>SET_Circle</source><translation>Circle</translation></message>
    <message><source>SET_UnCover</source><translation>Uncover</translation></message>
    <message><source>SED_ToLeft</source><translation>Push left</translation></message>
    <message><source>SED_ToRight</source><translation>Push right</translation></message>
    <message><source>SED_ToTop</source><translation>Push up</translation></message>
    <message><source>SED_ToBottom</source><translation>Push down</translation></message>
    <message><source>SED_ToIn</source><translation>Inward</translation></message>
    <message><source>SED_ToOut</source><translation>Outward</translation></message>
</context>
<context>
    <name>ItemController</name>
    <message><source>ErrorTriggerSource</source><translation>An animation cannot be triggered by its own item</translation></message>
</context>
<context>
    <name>PlayItemWidget</name>
    <message><source>(In)</source><translation>(In)</translation></message>
    <message><source>(Out)</source><translation>(Out)</translation></message>
    <message><source>Preview</source><translation>Preview</translation></message>
    <message><source>TriggerSource</source><translation>Trigger</translation></message>
    <message><source>More</source><translation>More</translation></message>
    <message><source>选择触发源</source><translation>Choose a trigger</translation></message>
    <message><source>更多</source><translation>More</translation></message>
    <message><source>点击%1触发</source><translation>Start on a click on %1</translation></message>
    <message><source>删除</source><translation>Delete</translation></message>
</context>
<context>
    <name>RightPanel</name>
    <message><source>页面</source><translation>Page</translation></message>
    <message><source>元素</source><translation>Items</translation></message>
    <message><source>顺序</source><translation>Order</translation></message>
</context>
<context>
    <name>ItemPlaylistWidget</name>
    <message><source>顺序上移</source><translation>Move up</translation></message>
    <message><source>顺序下移</source><translation>Move down</translation></message>
    <message><source>点击</source><translation>Click</translation></message>
    <message><source>触发</source><translation>to start</translation></message>
    <message><source>修改动画</source><translation>Change animation</translation></message>
    <message><source>预览</source><translation>Preview</translation></message>
    <message><source>无动画效果</source><translation>No animations</translation></message>
</context>
<context>
    <name>ItemEffectWidget</name>
    <message><source>时长</source><translation>Duration</translation></message>
    <message><source>方向</source><translation>Direction</translation></message>
</context>
<context>
    <name>SceneEffectWidget</name>
    <message><source>页面切换</source><translation>Page transition</translation></message>
    <message><source>时间</source><translation>Duration</translation></message>
    <message><source>方向</source><translation>Direction</translation></message>
    <message><source>应用到全部</source><translation>Apply to all</translation></message>
</context>
</TS>
