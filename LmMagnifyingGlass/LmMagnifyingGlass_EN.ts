<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMagnifyingGlassImpl</name>
    <message>
        <source>ToolButtonLmMagnifyingGlass</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>MagnifyingNoScreenPicture</source>
        <translation>The screen cannot be captured, so the magnifier cannot open</translation>
    </message>
</context>
<context>
    <name>LmMagnifyingGlassWidget</name>
    <message>
        <source>MagnifyingRectButton</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>MagnifyingCircleButton</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>MagnifyingFocusButton</source>
        <translation>Spotlight</translation>
    </message>
    <message>
        <source>MagnifyingCloseButton</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
