<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmTextItem</name>
    <message>
        <source>textItem</source>
        <translation>Text box</translation>
    </message>
</context>
<context>
    <name>LmTextItemImpl</name>
    <message>
        <source>ID_Item_Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>FontSymbolMenuWidget</name>
    <message>
        <source>ID_ListStyleUndefined</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>FontMenuWidget</name>
    <message>
        <source>ID_Last_Font_Text</source>
        <translation>Recent fonts</translation>
    </message>
    <message>
        <source>ID_All_Font_Text</source>
        <translation>All fonts</translation>
    </message>
</context>
<context>
    <name>LmTextItemFontSetWgt</name>
    <message>
        <source>ID_font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>ID_Layout_Text</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>ID_Alignment_Text</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>ID_Indent_Text</source>
        <translation>Indent</translation>
    </message>
    <message>
        <source>ID_Direction_Text</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>ID_Symbol_Text</source>
        <translation>Bullets</translation>
    </message>
    <message>
        <source>ID_LineHeight_Text</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>ID_Alpha_Text</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>fontTip</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>fontSizeTip</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>fontColorTip</source>
        <translation>Font colour</translation>
    </message>
    <message>
        <source>fontBlodTip</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>fontItalicTip</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>underLineTip</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>brushTip</source>
        <translation>Format painter</translation>
    </message>
    <message>
        <source>clearFormatTip</source>
        <translation>Clear all formatting</translation>
    </message>
    <message>
        <source>upTip</source>
        <translation>Superscript</translation>
    </message>
    <message>
        <source>downTip</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>leftTip</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>middleTip</source>
        <translation>Centre horizontally</translation>
    </message>
    <message>
        <source>rightTip</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>topTip</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>vMiddleTip</source>
        <translation>Centre vertically</translation>
    </message>
    <message>
        <source>vBottomTip</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>reduceIndentTip</source>
        <translation>Decrease indent</translation>
    </message>
    <message>
        <source>addIndentTip</source>
        <translation>Increase indent</translation>
    </message>
    <message>
        <source>hViewTip</source>
        <translation>Horizontal text</translation>
    </message>
    <message>
        <source>vViewTip</source>
        <translation>Vertical text</translation>
    </message>
    <message>
        <source>vViewMGTip</source>
        <translation>Vertical Mongolian</translation>
    </message>
    <message>
        <source>symbolTip</source>
        <translation>Bullets</translation>
    </message>
    <message>
        <source>lineHeightTip</source>
        <translation>Line spacing</translation>
    </message>
    <message>
        <source>sliderTip</source>
        <translation>Text opacity</translation>
    </message>
</context>
<context>
    <name>LmFontSymbolComboBox</name>
    <message>
        <source>ID_ListStyleUndefined</source>
        <translation>None</translation>
    </message>
</context>
</TS>
