<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CAppearancePage</name>
    <message>
        <source>Document Appearance</source>
        <translation>Document Appearance</translation>
    </message>
    <message>
        <source>On-Screen Margins:</source>
        <translation>On-Screen Margins:</translation>
    </message>
    <message>
        <source>&amp;Top (px):</source>
        <translation>&amp;Top (px):</translation>
    </message>
    <message>
        <source>&amp;Bottom (px):</source>
        <translation>&amp;Bottom (px):</translation>
    </message>
    <message>
        <source>&amp;Left (px):</source>
        <translation>&amp;Left (px):</translation>
    </message>
    <message>
        <source>&amp;Right (px):</source>
        <translation>&amp;Right (px):</translation>
    </message>
    <message>
        <source>Line &amp;Spacing (%):</source>
        <translation>Line &amp;Spacing (%):</translation>
    </message>
</context>
<context>
    <name>CDefineSizeDialog</name>
    <message>
        <source>&amp;Large Symbol (pt):</source>
        <translation>&amp;Large Symbol (pt):</translation>
    </message>
    <message>
        <source>&amp;Regular (pt):</source>
        <translation>&amp;Regular (pt):</translation>
    </message>
    <message>
        <source>&amp;Subscript (pt):</source>
        <translation>&amp;Subscript (pt):</translation>
    </message>
    <message>
        <source>Su&amp;b-Subscript (pt):</source>
        <translation>Su&amp;b-Subscript (pt):</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>Define Size</source>
        <translation>Define Size</translation>
    </message>
</context>
<context>
    <name>CDefineStyleDialog</name>
    <message>
        <source>%1:</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation>Sample Text</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>&amp;Set Color</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>Define Style</source>
        <translation>Define Style</translation>
    </message>
</context>
<context>
    <name>CEquantoConfigDlg</name>
    <message>
        <source>&amp;Reset only this page</source>
        <translation>&amp;Reset only this page</translation>
    </message>
    <message>
        <source>&amp;Word Processor</source>
        <translation>&amp;Word Processor</translation>
    </message>
    <message>
        <source>A set of options similar to Word Processor behavior</source>
        <translation>A set of options similar to Word Processor behavior</translation>
    </message>
    <message>
        <source>&amp;Presentation MathML Editor</source>
        <translation>&amp;Presentation MathML Editor</translation>
    </message>
    <message>
        <source>A set of options for editing Presentation MathML</source>
        <translation>A set of options for editing Presentation MathML</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor</source>
        <translation>&amp;Content MathML Editor</translation>
    </message>
    <message>
        <source>A set of options for editing pure Content MathML</source>
        <translation>A set of options for editing pure Content MathML</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor with Presentation markup fragments</source>
        <translation>&amp;Content MathML Editor with Presentation markup fragments</translation>
    </message>
    <message>
        <source>A set of options for mixing Content MathML Editor with Presentation markup</source>
        <translation>A set of options for mixing Content MathML Editor with Presentation markup</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor with ASCII-like typing rules</source>
        <translation>&amp;Content MathML Editor with ASCII-like typing rules</translation>
    </message>
    <message>
        <source>A set of options for creating Content MathML with specific autodetecting rules</source>
        <translation>A set of options for creating Content MathML with specific autodetecting rules</translation>
    </message>
    <message>
        <source>&amp;Preset</source>
        <translation>&amp;Preset</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Default</translation>
    </message>
    <message>
        <source>Typesetting Rules</source>
        <translation>Typesetting Rules</translation>
    </message>
    <message>
        <source>Translate to MathML</source>
        <translation>Translate to MathML</translation>
    </message>
    <message>
        <source>MathML Rendering</source>
        <translation>MathML Rendering</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Page Setup</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
</context>
<context>
    <name>CInsertCharacterDialog</name>
    <message>
        <source>Sample text:</source>
        <translation>Sample text:</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>&amp;Set Color</translation>
    </message>
    <message>
        <source>Insert with style</source>
        <translation>Insert with style</translation>
    </message>
    <message>
        <source>Insert plain text</source>
        <translation>Insert plain text</translation>
    </message>
    <message>
        <source>&amp;Copy to clipboard</source>
        <translation>&amp;Copy to clipboard</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Insert Character</source>
        <translation>Insert Character</translation>
    </message>
</context>
<context>
    <name>CInsertCharacterWidget</name>
    <message>
        <source>&lt;p&gt;Character: </source>
        <translation>&lt;p&gt;Character: </translation>
    </message>
    <message>
        <source>&lt;/span&gt;&lt;p&gt;Value: 0x</source>
        <translation>&lt;/span&gt;&lt;p&gt;Value: 0x</translation>
    </message>
</context>
<context>
    <name>COtherStyleDialog</name>
    <message>
        <source>Sample Text: 2 + 2</source>
        <translation>Sample Text: 2 + 2</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>&amp;Set Color</translation>
    </message>
    <message>
        <source>O&amp;k</source>
        <translation>O&amp;k</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>Select Other Style</source>
        <translation>Select Other Style</translation>
    </message>
</context>
<context>
    <name>CPageSetupDialog</name>
    <message>
        <source>On-Screen Document Margins:</source>
        <translation>On-Screen Document Margins:</translation>
    </message>
    <message>
        <source>&amp;Left (px):</source>
        <translation>&amp;Left (px):</translation>
    </message>
    <message>
        <source>&amp;Top (px):</source>
        <translation>&amp;Top (px):</translation>
    </message>
    <message>
        <source>&amp;Right (px):</source>
        <translation>&amp;Right (px):</translation>
    </message>
    <message>
        <source>&amp;Bottom (px):</source>
        <translation>&amp;Bottom (px):</translation>
    </message>
    <message>
        <source>Line &amp;Spacing (%):</source>
        <translation>Line &amp;Spacing (%):</translation>
    </message>
    <message>
        <source>&amp;Print Page Setup...</source>
        <translation>&amp;Print Page Setup...</translation>
    </message>
    <message>
        <source>Document Page Setup</source>
        <translation>Document Page Setup</translation>
    </message>
</context>
<context>
    <name>CPerfomancePage</name>
    <message>
        <source>Perfomance (affects speed for big documents)</source>
        <translation>Perfomance (affects speed for big documents)</translation>
    </message>
    <message>
        <source>Copy image of formula when copying formula to Clipboard</source>
        <translation>Copy image of formula when copying formula to Clipboard</translation>
    </message>
    <message>
        <source>In addition to text format and native Equanto format a raster image will be copied to Clipboard also.</source>
        <translation>In addition to text format and native Equanto format a raster image will be copied to Clipboard also.</translation>
    </message>
    <message>
        <source>Update MathML editor on-the-fly</source>
        <translation>Update MathML editor on-the-fly</translation>
    </message>
    <message>
        <source>Refresh MathML Editor contents automatically each time when the current document is changed or a user switches between documents, in order to reflect in text changes in formula visual appearance. If you turn this option off, then a button </source>
        <translation>Refresh MathML Editor contents automatically each time when the current document is changed or a user switches between documents, in order to reflect in text changes in formula visual appearance. If you turn this option off, then a button </translation>
    </message>
    <message>
        <source>should be clicked to update MathML editor contents according to formula visual appearance.</source>
        <translation>should be clicked to update MathML editor contents according to formula visual appearance.</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>Automatic Updates</translation>
    </message>
    <message>
        <source>Allow automatic update requests</source>
        <translation>Allow automatic update requests</translation>
    </message>
    <message>
        <source>Check periodically if a new version of the software is available.</source>
        <translation>Check periodically if a new version of the software is available.</translation>
    </message>
</context>
<context>
    <name>CRenderingPage</name>
    <message>
        <source>MathML Rendering</source>
        <translation>MathML Rendering</translation>
    </message>
    <message>
        <source>Multiple characters &lt;mi&gt; are italic</source>
        <translation>Multiple characters &lt;mi&gt; are italic</translation>
    </message>
    <message>
        <source>Identifiers (content of &amp;lt;mi&amp;gt; tag) are rendered as italic even if they have more than one character length.</source>
        <translation>Identifiers (content of &amp;lt;mi&amp;gt; tag) are rendered as italic even if they have more than one character length.</translation>
    </message>
    <message>
        <source>Force using default values of 'mathvariant' and 'mathcolor'</source>
        <translation>Force using default values of 'mathvariant' and 'mathcolor'</translation>
    </message>
    <message>
        <source>Use default values of Presentation MathML token style attributes instead of current font and color settings of editor</source>
        <translation>Use default values of Presentation MathML token style attributes instead of current font and color settings of editor</translation>
    </message>
    <message>
        <source>s styles.</source>
        <translation>s styles.</translation>
    </message>
    <message>
        <source>Show hidden markup</source>
        <translation>Show hidden markup</translation>
    </message>
    <message>
        <source>Invisible Content MathML elements (e.g., declare) will be rendered and allow editing.</source>
        <translation>Invisible Content MathML elements (e.g., declare) will be rendered and allow editing.</translation>
    </message>
    <message>
        <source>Use f' and f'' to render differentiation</source>
        <translation>Use f' and f'' to render differentiation</translation>
    </message>
    <message>
        <source>Use f&amp;apos; and f&amp;apos;&amp;apos; to render the derivative of the first and the second degree with respect to a bound variable.</source>
        <translation>Use f&amp;apos; and f&amp;apos;&amp;apos; to render the derivative of the first and the second degree with respect to a bound variable.</translation>
    </message>
    <message>
        <source>Render ARC function as an inverse functions (e.g., sin-1)</source>
        <translation>Render ARC function as an inverse functions (e.g., sin-1)</translation>
    </message>
    <message>
        <source>Justify text height to the highest symbol</source>
        <translation>Justify text height to the highest symbol</translation>
    </message>
    <message>
        <source>List items and function arguments separator</source>
        <translation>List items and function arguments separator</translation>
    </message>
    <message>
        <source>Use coma symbol </source>
        <translation>Use coma symbol </translation>
    </message>
    <message>
        <source>Use current locale</source>
        <translation>Use current locale</translation>
    </message>
</context>
<context>
    <name>CTranslatePage</name>
    <message>
        <source>Translate to MathML</source>
        <translation>Translate to MathML</translation>
    </message>
    <message>
        <source>Use symbol names for Unicode characters</source>
        <translation>Use symbol names for Unicode characters</translation>
    </message>
    <message>
        <source>Use Entity names instead of Unicode characters numeric codes while converting a formula to MathML.</source>
        <translation>Use Entity names instead of Unicode characters numeric codes while converting a formula to MathML.</translation>
    </message>
    <message>
        <source>'Display' attribute</source>
        <translation>'Display' attribute</translation>
    </message>
    <message>
        <source>block</source>
        <translation>block</translation>
    </message>
    <message>
        <source>inline</source>
        <translation>inline</translation>
    </message>
    <message>
        <source>Attribute 'display' of the root tag &amp;lt;math&amp;gt; value will have this value for usage in XHTML.</source>
        <translation>Attribute 'display' of the root tag &amp;lt;math&amp;gt; value will have this value for usage in XHTML.</translation>
    </message>
    <message>
        <source>Namespace</source>
        <translation>Namespace</translation>
    </message>
    <message>
        <source>no namespace</source>
        <translation>no namespace</translation>
    </message>
    <message>
        <source>'m'</source>
        <translation>'m'</translation>
    </message>
    <message>
        <source>'xmlns'</source>
        <translation>'xmlns'</translation>
    </message>
    <message>
        <source>How to use namespace when translating a document to MathML.</source>
        <translation>How to use namespace when translating a document to MathML.</translation>
    </message>
    <message>
        <source>&lt;times/&gt;</source>
        <translation>&lt;times/&gt;</translation>
    </message>
    <message>
        <source>How to render &amp;lt;times/&amp;gt; element in Content MathML.</source>
        <translation>How to render &amp;lt;times/&amp;gt; element in Content MathML.</translation>
    </message>
    <message>
        <source> Export only Content MathML markup</source>
        <translation> Export only Content MathML markup</translation>
    </message>
    <message>
        <source>Do NOT keep Presentation MathML tags and attributes for color and font when exporting Content MathML.</source>
        <translation>Do NOT keep Presentation MathML tags and attributes for color and font when exporting Content MathML.</translation>
    </message>
</context>
<context>
    <name>CTypesettingPage</name>
    <message>
        <source>Typesetting Rules</source>
        <translation>Typesetting Rules</translation>
    </message>
    <message>
        <source>"Content MathML" Input Mode</source>
        <translation>"Content MathML" Input Mode</translation>
    </message>
    <message>
        <source>Automatically detect Content MathML statements while a user inputs text (e.g., insert arithmetic operation if + is typed, or insert sin function form instead of sequential s, i, n characters).</source>
        <translation>Automatically detect Content MathML statements while a user inputs text (e.g., insert arithmetic operation if + is typed, or insert sin function form instead of sequential s, i, n characters).</translation>
    </message>
    <message>
        <source>Move out of the current node on a lower precedence operator</source>
        <translation>Move out of the current node on a lower precedence operator</translation>
    </message>
    <message>
        <source>If a newly typed operator has lower precedence than the current operator under the caret, then automatically move the caret to the right (i.e., out of the current operator under the caret).</source>
        <translation>If a newly typed operator has lower precedence than the current operator under the caret, then automatically move the caret to the right (i.e., out of the current operator under the caret).</translation>
    </message>
    <message>
        <source>Put an input slot for a derivative at the numerator</source>
        <translation>Put an input slot for a derivative at the numerator</translation>
    </message>
    <message>
        <source>If a user inserts a derivative in the form dx/dt, put an input slot at the numerator instead of the area after the fraction.</source>
        <translation>If a user inserts a derivative in the form dx/dt, put an input slot at the numerator instead of the area after the fraction.</translation>
    </message>
    <message>
        <source> Insert times and power operations when identifiers and numbers are typed</source>
        <translation> Insert times and power operations when identifiers and numbers are typed</translation>
    </message>
    <message>
        <source>Identifiers are considered to be single-letter.&lt;br/&gt;When a user is sequentially typing one character, an exponentiation operator is inserted and power is automatically adjusted. When a user is sequentially typing characters and numbers, times operations are inserted between them automatically.</source>
        <translation>Identifiers are considered to be single-letter.&lt;br/&gt;When a user is sequentially typing one character, an exponentiation operator is inserted and power is automatically adjusted. When a user is sequentially typing characters and numbers, times operations are inserted between them automatically.</translation>
    </message>
</context>
<context>
    <name>CWarningsPage</name>
    <message>
        <source>Warnings and Information</source>
        <translation>Warnings and Information</translation>
    </message>
    <message>
        <source>Show MathML navigation info</source>
        <translation>Show MathML navigation info</translation>
    </message>
    <message>
        <source>Display navigation information about the current and the parent MathML nodes in the Status Bar.</source>
        <translation>Display navigation information about the current and the parent MathML nodes in the Status Bar.</translation>
    </message>
    <message>
        <source>Show warning when inserting plain text from Clipboard</source>
        <translation>Show warning when inserting plain text from Clipboard</translation>
    </message>
    <message>
        <source>Show warning message if the clipboard text can't be converted into equations because of error(s).</source>
        <translation>Show warning message if the clipboard text can't be converted into equations because of error(s).</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>&amp;Type:</source>
        <translation>&amp;Type:</translation>
    </message>
    <message>
        <source>Token element: Identifier</source>
        <translation>Token element: Identifier</translation>
    </message>
    <message>
        <source>&amp;Base:</source>
        <translation>&amp;Base:</translation>
    </message>
    <message>
        <source>Token element: Number</source>
        <translation>Token element: Number</translation>
    </message>
    <message>
        <source>&amp;Arguments:</source>
        <translation>&amp;Arguments:</translation>
    </message>
    <message>
        <source>&amp;Occurance:</source>
        <translation>&amp;Occurance:</translation>
    </message>
    <message>
        <source>Insert a slot into the constructor for initializing of the variable</source>
        <translation>Insert a slot into the constructor for initializing of the variable</translation>
    </message>
    <message>
        <source>Attributes of the 'declare' constructor</source>
        <translation>Attributes of the 'declare' constructor</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>&amp;Operator:</translation>
    </message>
    <message>
        <source>&amp;Number of bvar elements:</source>
        <translation>&amp;Number of bvar elements:</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>&amp;Rows:</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>&amp;Columns:</translation>
    </message>
    <message>
        <source>Table Properties</source>
        <translation>Table Properties</translation>
    </message>
</context>
<context>
    <name>QEquantoEditWindow</name>
    <message>
        <source>Auto Math</source>
        <translation>Auto Math</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Extra Math</source>
        <translation>Extra Math</translation>
    </message>
    <message>
        <source>User 1</source>
        <translation>User 1</translation>
    </message>
    <message>
        <source>User 2</source>
        <translation>User 2</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Other...</translation>
    </message>
    <message>
        <source>&amp;Calculation</source>
        <translation>&amp;Calculation</translation>
    </message>
</context>
<context>
    <name>QEquantoMainWindow</name>
    <message>
        <source>:/dox/license.html</source>
        <translation>:/dox/license.html</translation>
    </message>
    <message>
        <source>Web Pages (*.html *.htm);; MathML Text (*.mml *.mathml);;All Files (*.*)</source>
        <translation>Web Pages (*.html *.htm);; MathML Text (*.mml *.mathml);;All Files (*.*)</translation>
    </message>
    <message>
        <source>Portable Network Graphics Format (*.png);;JPEG File Interchange Format (*.jpg *.jpeg);;Windows Bitmap Format (*.bmp);;X11 Bitmap (*.xbm);;Tagged Image File Format (*.tiff);;Portable Pixmap (*.ppm);;Image Files (*.bmp *.gif *.jpg *.jpeg *.png *.ppm *.tiff *.xbm *.xpm);;All Files (*.*)</source>
        <translation>Portable Network Graphics Format (*.png);;JPEG File Interchange Format (*.jpg *.jpeg);;Windows Bitmap Format (*.bmp);;X11 Bitmap (*.xbm);;Tagged Image File Format (*.tiff);;Portable Pixmap (*.ppm);;Image Files (*.bmp *.gif *.jpg *.jpeg *.png *.ppm *.tiff *.xbm *.xpm);;All Files (*.*)</translation>
    </message>
    <message>
        <source>SVG Files (*.svg);;All Files (*.*)</source>
        <translation>SVG Files (*.svg);;All Files (*.*)</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf);;All Files (*.*)</source>
        <translation>PDF Files (*.pdf);;All Files (*.*)</translation>
    </message>
    <message>
        <source>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</source>
        <translation>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</translation>
    </message>
    <message>
        <source>Formula editor</source>
        <translation>Formula editor</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>Cl&amp;ose</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>Close &amp;All</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>Ne&amp;xt</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>Pre&amp;vious</translation>
    </message>
    <message>
        <source>MathML Text</source>
        <translation>MathML Text</translation>
    </message>
    <message>
        <source>Find MathML Files</source>
        <translation>Find MathML Files</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>As &amp;PDF...</source>
        <translation>As &amp;PDF...</translation>
    </message>
    <message>
        <source>As &amp;Image...</source>
        <translation>As &amp;Image...</translation>
    </message>
    <message>
        <source>As &amp;SVG...</source>
        <translation>As &amp;SVG...</translation>
    </message>
    <message>
        <source>As &amp;Web Page...</source>
        <translation>As &amp;Web Page...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Print Pre&amp;view...</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>Page Set&amp;up...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Copy &amp;Whole Document</source>
        <translation>Copy &amp;Whole Document</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>&amp;100%</source>
        <translation>&amp;100%</translation>
    </message>
    <message>
        <source>&amp;200%</source>
        <translation>&amp;200%</translation>
    </message>
    <message>
        <source>&amp;300%</source>
        <translation>&amp;300%</translation>
    </message>
    <message>
        <source>&amp;500%</source>
        <translation>&amp;500%</translation>
    </message>
    <message>
        <source>1&amp;000%</source>
        <translation>1&amp;000%</translation>
    </message>
    <message>
        <source>Show &amp;Nesting</source>
        <translation>Show &amp;Nesting</translation>
    </message>
    <message>
        <source>&amp;Read-only Display</source>
        <translation>&amp;Read-only Display</translation>
    </message>
    <message>
        <source>&amp;MathML Text</source>
        <translation>&amp;MathML Text</translation>
    </message>
    <message>
        <source>MathML Text &amp;Follows the Document</source>
        <translation>MathML Text &amp;Follows the Document</translation>
    </message>
    <message>
        <source>&amp;Wrap MathML Text</source>
        <translation>&amp;Wrap MathML Text</translation>
    </message>
    <message>
        <source>&amp;Highlight MathML Text</source>
        <translation>&amp;Highlight MathML Text</translation>
    </message>
    <message>
        <source>&amp;Find MathML Files</source>
        <translation>&amp;Find MathML Files</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;Symbol...</source>
        <translation>&amp;Symbol...</translation>
    </message>
    <message>
        <source>&amp;Image...</source>
        <translation>&amp;Image...</translation>
    </message>
    <message>
        <source>&amp;Fraction</source>
        <translation>&amp;Fraction</translation>
    </message>
    <message>
        <source>Square &amp;Root</source>
        <translation>Square &amp;Root</translation>
    </message>
    <message>
        <source>&amp;Root</source>
        <translation>&amp;Root</translation>
    </message>
    <message>
        <source>Su&amp;perscript</source>
        <translation>Su&amp;perscript</translation>
    </message>
    <message>
        <source>Su&amp;bscript</source>
        <translation>Su&amp;bscript</translation>
    </message>
    <message>
        <source>Subscript and Superscr&amp;ipt</source>
        <translation>Subscript and Superscr&amp;ipt</translation>
    </message>
    <message>
        <source>&amp;Over</source>
        <translation>&amp;Over</translation>
    </message>
    <message>
        <source>&amp;Under</source>
        <translation>&amp;Under</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>&amp;Style</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>Si&amp;ze</translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation>&amp;Large Symbol</translation>
    </message>
    <message>
        <source>&amp;Regular</source>
        <translation>&amp;Regular</translation>
    </message>
    <message>
        <source>&amp;Subscript</source>
        <translation>&amp;Subscript</translation>
    </message>
    <message>
        <source>S&amp;ub-Subscript</source>
        <translation>S&amp;ub-Subscript</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Other...</translation>
    </message>
    <message>
        <source>S&amp;maller</source>
        <translation>S&amp;maller</translation>
    </message>
    <message>
        <source>Ctrl+[</source>
        <translation>Ctrl+[</translation>
    </message>
    <message>
        <source>L&amp;arger</source>
        <translation>L&amp;arger</translation>
    </message>
    <message>
        <source>Ctrl+]</source>
        <translation>Ctrl+]</translation>
    </message>
    <message>
        <source>&amp;Define Styles...</source>
        <translation>&amp;Define Styles...</translation>
    </message>
    <message>
        <source>Define Si&amp;zes...</source>
        <translation>Define Si&amp;zes...</translation>
    </message>
    <message>
        <source>&amp;Calculation</source>
        <translation>&amp;Calculation</translation>
    </message>
    <message>
        <source>&amp;Evaluate</source>
        <translation>&amp;Evaluate</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <source>Evaluate the content formula at the caret and insert its result</source>
        <translation>Evaluate the content formula at the caret and insert its result</translation>
    </message>
    <message>
        <source>Insert &amp;Assignment</source>
        <translation>Insert &amp;Assignment</translation>
    </message>
    <message>
        <source>O&amp;ptions</source>
        <translation>O&amp;ptions</translation>
    </message>
    <message>
        <source>&amp;Presets</source>
        <translation>&amp;Presets</translation>
    </message>
    <message>
        <source>&amp;Word Processor</source>
        <translation>&amp;Word Processor</translation>
    </message>
    <message>
        <source>&amp;Presentation MathML</source>
        <translation>&amp;Presentation MathML</translation>
    </message>
    <message>
        <source>&amp;Content MathML</source>
        <translation>&amp;Content MathML</translation>
    </message>
    <message>
        <source>Content MathML with Presentation &amp;Markup</source>
        <translation>Content MathML with Presentation &amp;Markup</translation>
    </message>
    <message>
        <source>Content MathML with &amp;ASCII-like Typing</source>
        <translation>Content MathML with &amp;ASCII-like Typing</translation>
    </message>
    <message>
        <source>&amp;Configuration...</source>
        <translation>&amp;Configuration...</translation>
    </message>
    <message>
        <source>&amp;Build Toolbar Set...</source>
        <translation>&amp;Build Toolbar Set...</translation>
    </message>
    <message>
        <source>Switch &amp;Layout Direction</source>
        <translation>Switch &amp;Layout Direction</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Home Page</translation>
    </message>
    <message>
        <source>Editor &amp;Page</source>
        <translation>Editor &amp;Page</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Check for &amp;Updates</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Text style</source>
        <translation>Text style</translation>
    </message>
    <message>
        <source>Size class</source>
        <translation>Size class</translation>
    </message>
    <message>
        <source>Large Symbol</source>
        <translation>Large Symbol</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation>Subscript</translation>
    </message>
    <message>
        <source>Sub-Subscript</source>
        <translation>Sub-Subscript</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>Other...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom (%)</source>
        <translation>Zoom (%)</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>Calculation</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>File loaded</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>File saved</translation>
    </message>
    <message>
        <source>Save Document as PDF</source>
        <translation>Save Document as PDF</translation>
    </message>
    <message>
        <source>Save Document as SVG</source>
        <translation>Save Document as SVG</translation>
    </message>
    <message>
        <source>Save Document as Image</source>
        <translation>Save Document as Image</translation>
    </message>
    <message>
        <source>Save Document as Web Page</source>
        <translation>Save Document as Web Page</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 mode&amp;nbsp;&lt;/p&gt;</source>
        <translation>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 mode&amp;nbsp;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>Presentation</source>
        <translation>Presentation</translation>
    </message>
    <message>
        <source>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 non-visual content&amp;nbsp;&lt;/p&gt;</source>
        <translation>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 non-visual content&amp;nbsp;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Current preset: Word Processor</source>
        <translation>Current preset: Word Processor</translation>
    </message>
    <message>
        <source>Current preset: Presentation MathML</source>
        <translation>Current preset: Presentation MathML</translation>
    </message>
    <message>
        <source>Current preset: Content MathML</source>
        <translation>Current preset: Content MathML</translation>
    </message>
    <message>
        <source>Current preset: Content MathML with Presentation markup</source>
        <translation>Current preset: Content MathML with Presentation markup</translation>
    </message>
    <message>
        <source>Current preset: Content MathML with ASCII-like typing</source>
        <translation>Current preset: Content MathML with ASCII-like typing</translation>
    </message>
    <message>
        <source>Current options preset: User Defined</source>
        <translation>Current options preset: User Defined</translation>
    </message>
    <message>
        <source>MathML rendering settings are changed. Do you want to reload current document with new rendering settings?</source>
        <translation>MathML rendering settings are changed. Do you want to reload current document with new rendering settings?</translation>
    </message>
    <message>
        <source>Thank you. Your request was sent to %1.</source>
        <translation>Thank you. Your request was sent to %1.</translation>
    </message>
    <message>
        <source>Update to a new version of %1 is available.</source>
        <translation>Update to a new version of %1 is available.</translation>
    </message>
    <message>
        <source>Updates are available...</source>
        <translation>Updates are available...</translation>
    </message>
    <message>
        <source>The update site says there are no updates.</source>
        <translation>The update site says there are no updates.</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example&lt;br&gt;web: %3</source>
        <translation>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example&lt;br&gt;web: %3</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>No update service is set, so no request was sent. Ask your administrator for new versions.</source>
        <translation>No update service is set, so no request was sent. Ask your administrator for new versions.</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example</source>
        <translation>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example</translation>
    </message>
    <message>
        <source>web: %1</source>
        <translation>web: %1</translation>
    </message>
    <message>
        <source>No web address is set for this link.</source>
        <translation>No web address is set for this link.</translation>
    </message>
</context>
<context>
    <name>QEquantoViewWindow</name>
    <message>
        <source>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</source>
        <translation>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>Cannot read file %1</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>Cannot write file %1</translation>
    </message>
    <message>
        <source>'%1' has been modified.
Do you want to save your changes?</source>
        <translation>'%1' has been modified.
Do you want to save your changes?</translation>
    </message>
</context>
<context>
    <name>QMathMLFileViewer</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose a directory</source>
        <translation>Choose a directory</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>Parent directory</translation>
    </message>
    <message>
        <source>In:</source>
        <translation>In:</translation>
    </message>
    <message>
        <source>Subfolders</source>
        <translation>Subfolders</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Files:</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Show the file without editing it</source>
        <translation>Show the file without editing it</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Open the file for editing</source>
        <translation>Open the file for editing</translation>
    </message>
    <message>
        <source>Searching files...</source>
        <translation>Searching files...</translation>
    </message>
    <message>
        <source>Abort Search</source>
        <translation>Abort Search</translation>
    </message>
    <message>
        <source>No files found to match %1</source>
        <translation>No files found to match %1</translation>
    </message>
    <message>
        <source>%1 file(s) shown of %2 found</source>
        <translation>%1 file(s) shown of %2 found</translation>
    </message>
    <message>
        <source>Showing files...</source>
        <translation>Showing files...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Find Files</source>
        <translation>Find Files</translation>
    </message>
</context>
<context>
    <name>QMathMLTextEdit</name>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>Show the MathML text of the document</source>
        <translation>Show the MathML text of the document</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>Insert this MathML text into the document</source>
        <translation>Insert this MathML text into the document</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>Paste text from the clipboard</source>
        <translation>Paste text from the clipboard</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Formula editor</source>
        <translation>Formula editor</translation>
    </message>
    <message>
        <source>Formula editor for MathML documents.</source>
        <translation>Formula editor for MathML documents.</translation>
    </message>
    <message>
        <source>MathML files to open.</source>
        <translation>MathML files to open.</translation>
    </message>
</context>
<context>
    <name>CBuildToolbarsetDlg</name>
    <message>
        <source>Math toolbars are created successfully: %1</source>
        <translation>Math toolbars are created successfully: %1</translation>
    </message>
    <message>
        <source>Failed to write the binary button file: %1</source>
        <translation>Failed to write the binary button file: %1</translation>
    </message>
    <message>
        <source>Failed to create binary button file
</source>
        <translation>Failed to create binary button file
</translation>
    </message>
    <message>
        <source>Start building...</source>
        <translation>Start building...</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>Open Destination Directory</translation>
    </message>
    <message>
        <source>Equanto Button Description Files (*.xml);;All Files (*.*)</source>
        <translation>Equanto Button Description Files (*.xml);;All Files (*.*)</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>Select one or more files to open</translation>
    </message>
</context>
<context>
    <name>CRootNode</name>
    <message>
        <source>'mode'</source>
        <translation>'mode'</translation>
    </message>
    <message>
        <source>'median'</source>
        <translation>'median'</translation>
    </message>
    <message>
        <source>'variance'</source>
        <translation>'variance'</translation>
    </message>
    <message>
        <source>'sdev'</source>
        <translation>'sdev'</translation>
    </message>
    <message>
        <source>'mean'</source>
        <translation>'mean'</translation>
    </message>
    <message>
        <source>'Cartesian product'</source>
        <translation>'Cartesian product'</translation>
    </message>
    <message>
        <source>'intersect'</source>
        <translation>'intersect'</translation>
    </message>
    <message>
        <source>'union'</source>
        <translation>'union'</translation>
    </message>
    <message>
        <source>'list'</source>
        <translation>'list'</translation>
    </message>
    <message>
        <source>'set'</source>
        <translation>'set'</translation>
    </message>
    <message>
        <source>Number of indices in the %1 operator</source>
        <translation>Number of indices in the %1 operator</translation>
    </message>
    <message>
        <source>'partialdiff'</source>
        <translation>'partialdiff'</translation>
    </message>
    <message>
        <source>'exists'</source>
        <translation>'exists'</translation>
    </message>
    <message>
        <source>'forall'</source>
        <translation>'forall'</translation>
    </message>
    <message>
        <source>'minimum'</source>
        <translation>'minimum'</translation>
    </message>
    <message>
        <source>'maximum'</source>
        <translation>'maximum'</translation>
    </message>
    <message>
        <source>'lowest common multiple'</source>
        <translation>'lowest common multiple'</translation>
    </message>
    <message>
        <source>'greatest common divisor'</source>
        <translation>'greatest common divisor'</translation>
    </message>
    <message>
        <source>'times'</source>
        <translation>'times'</translation>
    </message>
    <message>
        <source>'less than or equal'</source>
        <translation>'less than or equal'</translation>
    </message>
    <message>
        <source>'greater than or equal'</source>
        <translation>'greater than or equal'</translation>
    </message>
    <message>
        <source>'less than'</source>
        <translation>'less than'</translation>
    </message>
    <message>
        <source>'greater than'</source>
        <translation>'greater than'</translation>
    </message>
    <message>
        <source>'equivalence'</source>
        <translation>'equivalence'</translation>
    </message>
    <message>
        <source>'equals'</source>
        <translation>'equals'</translation>
    </message>
    <message>
        <source>'plus'</source>
        <translation>'plus'</translation>
    </message>
    <message>
        <source>'exclusive or'</source>
        <translation>'exclusive or'</translation>
    </message>
    <message>
        <source>'or'</source>
        <translation>'or'</translation>
    </message>
    <message>
        <source>'and'</source>
        <translation>'and'</translation>
    </message>
    <message>
        <source>Arguments of the function composition operator</source>
        <translation>Arguments of the function composition operator</translation>
    </message>
    <message>
        <source>Arguments of a function or operator to be applied</source>
        <translation>Arguments of a function or operator to be applied</translation>
    </message>
    <message>
        <source>Indexing into vectors, matrices and lists</source>
        <translation>Indexing into vectors, matrices and lists</translation>
    </message>
    <message>
        <source>Number of pieces in the 'piecewise' declaration</source>
        <translation>Number of pieces in the 'piecewise' declaration</translation>
    </message>
    <message>
        <source>Number of bound variables in the %1 constructor</source>
        <translation>Number of bound variables in the %1 constructor</translation>
    </message>
    <message>
        <source>Number of elements in the %1 constructor</source>
        <translation>Number of elements in the %1 constructor</translation>
    </message>
    <message>
        <source>Conditions of the %1 operator</source>
        <translation>Conditions of the %1 operator</translation>
    </message>
    <message>
        <source>Number of bound variables in the %1 operator</source>
        <translation>Number of bound variables in the %1 operator</translation>
    </message>
    <message>
        <source>Arguments of the %1 operator</source>
        <translation>Arguments of the %1 operator</translation>
    </message>
    <message>
        <source>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</source>
        <translation>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</translation>
    </message>
</context>
<context>
    <name>QEquantoWidget</name>
    <message>
        <source>Evaluation is unavailable.

Failed to find Content MathML node under the caret.

Only formulas typed as content MathML are calculated: choose Options → Presets → Content MathML, type the formula again and choose Calculation → Evaluate (Ctrl+=).</source>
        <translation>Evaluation is unavailable.

Failed to find Content MathML node under the caret.

Only formulas typed as content MathML are calculated: choose Options → Presets → Content MathML, type the formula again and choose Calculation → Evaluate (Ctrl+=).</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

The formula at the caret stands inside a presentation template, which is not calculated. Switch to a content preset (Options) and insert the fraction or root again: it then goes in as a content template.</source>
        <translation>Evaluation is unavailable.

The formula at the caret stands inside a presentation template, which is not calculated. Switch to a content preset (Options) and insert the fraction or root again: it then goes in as a content template.</translation>
    </message>
    <message>
        <source>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</source>
        <translation>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</translation>
    </message>
    <message>
        <source>The value could not be written into the document.</source>
        <translation>The value could not be written into the document.</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

%1</source>
        <translation>Evaluation is unavailable.

%1</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

Failed to find Content MathML node under the caret.</source>
        <translation>Evaluation is unavailable.

Failed to find Content MathML node under the caret.</translation>
    </message>
    <message>
        <source>Font Size (pt):</source>
        <translation>Font Size (pt):</translation>
    </message>
    <message>
        <source>Select Other Size</source>
        <translation>Select Other Size</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Print Document</translation>
    </message>
    <message>
        <source>The file holds no MathML. Insert its text as plain text?</source>
        <translation>The file holds no MathML. Insert its text as plain text?</translation>
    </message>
    <message>
        <source>Failed to open file %1</source>
        <translation>Failed to open file %1</translation>
    </message>
</context>
<context>
    <name>BuildToolbarset</name>
    <message>
        <source>Messages:</source>
        <translation>Messages:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Destination folder:</source>
        <translation>Destination folder:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Source files:</source>
        <translation>Source files:</translation>
    </message>
    <message>
        <source>Build Math Toolbars</source>
        <translation>Build Math Toolbars</translation>
    </message>
</context>
<context>
    <name>EquantoButtons</name>
    <message>
        <source>Row</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>Error message</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation>Phantom</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Content identifier</source>
        <translation>Content identifier</translation>
    </message>
    <message>
        <source>Content number</source>
        <translation>Content number</translation>
    </message>
    <message>
        <source>Rational number</source>
        <translation>Rational number</translation>
    </message>
    <message>
        <source>Content MathML</source>
        <translation>Content MathML</translation>
    </message>
    <message>
        <source>Assignment</source>
        <translation>Assignment</translation>
    </message>
    <message>
        <source>Plus or minus</source>
        <translation>Plus or minus</translation>
    </message>
    <message>
        <source>Plus or minus, unary</source>
        <translation>Plus or minus, unary</translation>
    </message>
    <message>
        <source>Second derivative of a function</source>
        <translation>Second derivative of a function</translation>
    </message>
    <message>
        <source>Empty operator</source>
        <translation>Empty operator</translation>
    </message>
    <message>
        <source>Unary plus</source>
        <translation>Unary plus</translation>
    </message>
    <message>
        <source>Unary minus</source>
        <translation>Unary minus</translation>
    </message>
    <message>
        <source>Hair space</source>
        <translation>Hair space</translation>
    </message>
    <message>
        <source>Zero width space</source>
        <translation>Zero width space</translation>
    </message>
    <message>
        <source>Four-per-em space</source>
        <translation>Four-per-em space</translation>
    </message>
    <message>
        <source>En space</source>
        <translation>En space</translation>
    </message>
    <message>
        <source>No-break space</source>
        <translation>No-break space</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>Left parenthesis</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>Right parenthesis</translation>
    </message>
    <message>
        <source>Left square bracket</source>
        <translation>Left square bracket</translation>
    </message>
    <message>
        <source>Right square bracket</source>
        <translation>Right square bracket</translation>
    </message>
    <message>
        <source>Left curly bracket</source>
        <translation>Left curly bracket</translation>
    </message>
    <message>
        <source>Right curly bracket</source>
        <translation>Right curly bracket</translation>
    </message>
    <message>
        <source>Mathematical left angle bracket</source>
        <translation>Mathematical left angle bracket</translation>
    </message>
    <message>
        <source>Mathematical right angle bracket</source>
        <translation>Mathematical right angle bracket</translation>
    </message>
    <message>
        <source>Quotation mark</source>
        <translation>Quotation mark</translation>
    </message>
    <message>
        <source>Vertical line</source>
        <translation>Vertical line</translation>
    </message>
    <message>
        <source>Double vertical line</source>
        <translation>Double vertical line</translation>
    </message>
    <message>
        <source>Left floor</source>
        <translation>Left floor</translation>
    </message>
    <message>
        <source>Right floor</source>
        <translation>Right floor</translation>
    </message>
    <message>
        <source>Left ceiling</source>
        <translation>Left ceiling</translation>
    </message>
    <message>
        <source>Right ceiling</source>
        <translation>Right ceiling</translation>
    </message>
    <message>
        <source>Low line</source>
        <translation>Low line</translation>
    </message>
    <message>
        <source>Subset of</source>
        <translation>Subset of</translation>
    </message>
    <message>
        <source>Neither a subset of nor equal to</source>
        <translation>Neither a subset of nor equal to</translation>
    </message>
    <message>
        <source>Subset of above not equal to</source>
        <translation>Subset of above not equal to</translation>
    </message>
    <message>
        <source>Superset of above not equal to</source>
        <translation>Superset of above not equal to</translation>
    </message>
    <message>
        <source>Reversed tilde</source>
        <translation>Reversed tilde</translation>
    </message>
    <message>
        <source>All equal to</source>
        <translation>All equal to</translation>
    </message>
    <message>
        <source>Normal subgroup of</source>
        <translation>Normal subgroup of</translation>
    </message>
    <message>
        <source>Contains as normal subgroup</source>
        <translation>Contains as normal subgroup</translation>
    </message>
    <message>
        <source>Equals sign</source>
        <translation>Equals sign</translation>
    </message>
    <message>
        <source>Approaches the limit</source>
        <translation>Approaches the limit</translation>
    </message>
    <message>
        <source>Estimates</source>
        <translation>Estimates</translation>
    </message>
    <message>
        <source>Delta equal to</source>
        <translation>Delta equal to</translation>
    </message>
    <message>
        <source>Precedes</source>
        <translation>Precedes</translation>
    </message>
    <message>
        <source>Succeeds</source>
        <translation>Succeeds</translation>
    </message>
    <message>
        <source>Asymptotically equal to</source>
        <translation>Asymptotically equal to</translation>
    </message>
    <message>
        <source>Almost equal to</source>
        <translation>Almost equal to</translation>
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation>Plus-minus sign</translation>
    </message>
    <message>
        <source>Circled minus</source>
        <translation>Circled minus</translation>
    </message>
    <message>
        <source>Subset of above equals sign</source>
        <translation>Subset of above equals sign</translation>
    </message>
    <message>
        <source>Superset of above equals sign</source>
        <translation>Superset of above equals sign</translation>
    </message>
    <message>
        <source>Empty set</source>
        <translation>Empty set</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>Bullet</translation>
    </message>
    <message>
        <source>Solidus</source>
        <translation>Solidus</translation>
    </message>
    <message>
        <source>Partial differential</source>
        <translation>Partial differential</translation>
    </message>
    <message>
        <source>Double-struck italic capital d</source>
        <translation>Double-struck italic capital d</translation>
    </message>
    <message>
        <source>Double-struck italic small d</source>
        <translation>Double-struck italic small d</translation>
    </message>
    <message>
        <source>Function application</source>
        <translation>Function application</translation>
    </message>
    <message>
        <source>Invisible times</source>
        <translation>Invisible times</translation>
    </message>
    <message>
        <source>Invisible separator</source>
        <translation>Invisible separator</translation>
    </message>
    <message>
        <source>Black vertical rectangle</source>
        <translation>Black vertical rectangle</translation>
    </message>
    <message>
        <source>Less-than sign</source>
        <translation>Less-than sign</translation>
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation>Greater-than sign</translation>
    </message>
    <message>
        <source>Less-than or equal to</source>
        <translation>Less-than or equal to</translation>
    </message>
    <message>
        <source>Greater-than or equal to</source>
        <translation>Greater-than or equal to</translation>
    </message>
    <message>
        <source>Not equal to</source>
        <translation>Not equal to</translation>
    </message>
    <message>
        <source>Identical to</source>
        <translation>Identical to</translation>
    </message>
    <message>
        <source>Tilde operator</source>
        <translation>Tilde operator</translation>
    </message>
    <message>
        <source>Approximately equal to</source>
        <translation>Approximately equal to</translation>
    </message>
    <message>
        <source>Proportional to</source>
        <translation>Proportional to</translation>
    </message>
    <message>
        <source>Much less-than</source>
        <translation>Much less-than</translation>
    </message>
    <message>
        <source>Much greater-than</source>
        <translation>Much greater-than</translation>
    </message>
    <message>
        <source>Up tack</source>
        <translation>Up tack</translation>
    </message>
    <message>
        <source>Parallel to</source>
        <translation>Parallel to</translation>
    </message>
    <message>
        <source>Logical and</source>
        <translation>Logical and</translation>
    </message>
    <message>
        <source>Logical or</source>
        <translation>Logical or</translation>
    </message>
    <message>
        <source>Not sign</source>
        <translation>Not sign</translation>
    </message>
    <message>
        <source>Rightwards double arrow</source>
        <translation>Rightwards double arrow</translation>
    </message>
    <message>
        <source>Left right double arrow</source>
        <translation>Left right double arrow</translation>
    </message>
    <message>
        <source>For all</source>
        <translation>For all</translation>
    </message>
    <message>
        <source>There exists</source>
        <translation>There exists</translation>
    </message>
    <message>
        <source>Therefore</source>
        <translation>Therefore</translation>
    </message>
    <message>
        <source>Because</source>
        <translation>Because</translation>
    </message>
    <message>
        <source>Thin space</source>
        <translation>Thin space</translation>
    </message>
    <message>
        <source>Medium mathematical space</source>
        <translation>Medium mathematical space</translation>
    </message>
    <message>
        <source>Em space</source>
        <translation>Em space</translation>
    </message>
    <message>
        <source>Plus sign</source>
        <translation>Plus sign</translation>
    </message>
    <message>
        <source>Minus sign</source>
        <translation>Minus sign</translation>
    </message>
    <message>
        <source>Minus-or-plus sign</source>
        <translation>Minus-or-plus sign</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>Multiplication sign</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>Division sign</translation>
    </message>
    <message>
        <source>Dot operator</source>
        <translation>Dot operator</translation>
    </message>
    <message>
        <source>Ring operator</source>
        <translation>Ring operator</translation>
    </message>
    <message>
        <source>Circled plus</source>
        <translation>Circled plus</translation>
    </message>
    <message>
        <source>Circled times</source>
        <translation>Circled times</translation>
    </message>
    <message>
        <source>Asterisk operator</source>
        <translation>Asterisk operator</translation>
    </message>
    <message>
        <source>Rightwards arrow</source>
        <translation>Rightwards arrow</translation>
    </message>
    <message>
        <source>Leftwards arrow</source>
        <translation>Leftwards arrow</translation>
    </message>
    <message>
        <source>Left right arrow</source>
        <translation>Left right arrow</translation>
    </message>
    <message>
        <source>Upwards arrow</source>
        <translation>Upwards arrow</translation>
    </message>
    <message>
        <source>Downwards arrow</source>
        <translation>Downwards arrow</translation>
    </message>
    <message>
        <source>Up down arrow</source>
        <translation>Up down arrow</translation>
    </message>
    <message>
        <source>Leftwards double arrow</source>
        <translation>Leftwards double arrow</translation>
    </message>
    <message>
        <source>Upwards double arrow</source>
        <translation>Upwards double arrow</translation>
    </message>
    <message>
        <source>Downwards double arrow</source>
        <translation>Downwards double arrow</translation>
    </message>
    <message>
        <source>Rightwards arrow from bar</source>
        <translation>Rightwards arrow from bar</translation>
    </message>
    <message>
        <source>Rightwards arrow over leftwards arrow</source>
        <translation>Rightwards arrow over leftwards arrow</translation>
    </message>
    <message>
        <source>Leftwards arrow over rightwards arrow</source>
        <translation>Leftwards arrow over rightwards arrow</translation>
    </message>
    <message>
        <source>Rightwards harpoon with barb upwards</source>
        <translation>Rightwards harpoon with barb upwards</translation>
    </message>
    <message>
        <source>Leftwards harpoon with barb downwards</source>
        <translation>Leftwards harpoon with barb downwards</translation>
    </message>
    <message>
        <source>North east arrow</source>
        <translation>North east arrow</translation>
    </message>
    <message>
        <source>South east arrow</source>
        <translation>South east arrow</translation>
    </message>
    <message>
        <source>Long rightwards arrow</source>
        <translation>Long rightwards arrow</translation>
    </message>
    <message>
        <source>Long leftwards arrow</source>
        <translation>Long leftwards arrow</translation>
    </message>
    <message>
        <source>Long left right arrow</source>
        <translation>Long left right arrow</translation>
    </message>
    <message>
        <source>Element of</source>
        <translation>Element of</translation>
    </message>
    <message>
        <source>Not an element of</source>
        <translation>Not an element of</translation>
    </message>
    <message>
        <source>Contains as member</source>
        <translation>Contains as member</translation>
    </message>
    <message>
        <source>Superset of</source>
        <translation>Superset of</translation>
    </message>
    <message>
        <source>Subset of or equal to</source>
        <translation>Subset of or equal to</translation>
    </message>
    <message>
        <source>Superset of or equal to</source>
        <translation>Superset of or equal to</translation>
    </message>
    <message>
        <source>Not a subset of</source>
        <translation>Not a subset of</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>Intersection</translation>
    </message>
    <message>
        <source>Union</source>
        <translation>Union</translation>
    </message>
    <message>
        <source>Set minus</source>
        <translation>Set minus</translation>
    </message>
    <message>
        <source>Greek small letter pi</source>
        <translation>Greek small letter pi</translation>
    </message>
    <message>
        <source>Infinity</source>
        <translation>Infinity</translation>
    </message>
    <message>
        <source>Double-struck italic small e</source>
        <translation>Double-struck italic small e</translation>
    </message>
    <message>
        <source>Double-struck italic small i</source>
        <translation>Double-struck italic small i</translation>
    </message>
    <message>
        <source>Planck constant over two pi</source>
        <translation>Planck constant over two pi</translation>
    </message>
    <message>
        <source>Alef symbol</source>
        <translation>Alef symbol</translation>
    </message>
    <message>
        <source>Double-struck capital n</source>
        <translation>Double-struck capital n</translation>
    </message>
    <message>
        <source>Double-struck capital z</source>
        <translation>Double-struck capital z</translation>
    </message>
    <message>
        <source>Double-struck capital q</source>
        <translation>Double-struck capital q</translation>
    </message>
    <message>
        <source>Double-struck capital r</source>
        <translation>Double-struck capital r</translation>
    </message>
    <message>
        <source>Nabla</source>
        <translation>Nabla</translation>
    </message>
    <message>
        <source>Degree sign</source>
        <translation>Degree sign</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>Prime</translation>
    </message>
    <message>
        <source>Double prime</source>
        <translation>Double prime</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Measured angle</source>
        <translation>Measured angle</translation>
    </message>
    <message>
        <source>White up-pointing small triangle</source>
        <translation>White up-pointing small triangle</translation>
    </message>
    <message>
        <source>White square</source>
        <translation>White square</translation>
    </message>
    <message>
        <source>Script small l</source>
        <translation>Script small l</translation>
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation>Horizontal ellipsis</translation>
    </message>
    <message>
        <source>Midline horizontal ellipsis</source>
        <translation>Midline horizontal ellipsis</translation>
    </message>
    <message>
        <source>Vertical ellipsis</source>
        <translation>Vertical ellipsis</translation>
    </message>
    <message>
        <source>Down right diagonal ellipsis</source>
        <translation>Down right diagonal ellipsis</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>Dagger</translation>
    </message>
    <message>
        <source>Double dagger</source>
        <translation>Double dagger</translation>
    </message>
    <message>
        <source>White star</source>
        <translation>White star</translation>
    </message>
    <message>
        <source>Lozenge</source>
        <translation>Lozenge</translation>
    </message>
    <message>
        <source>Divides</source>
        <translation>Divides</translation>
    </message>
    <message>
        <source>Does not divide</source>
        <translation>Does not divide</translation>
    </message>
    <message>
        <source>Down tack</source>
        <translation>Down tack</translation>
    </message>
    <message>
        <source>Micro sign</source>
        <translation>Micro sign</translation>
    </message>
    <message>
        <source>Per mille sign</source>
        <translation>Per mille sign</translation>
    </message>
    <message>
        <source>Double-struck capital c</source>
        <translation>Double-struck capital c</translation>
    </message>
    <message>
        <source>Greek small letter alpha</source>
        <translation>Greek small letter alpha</translation>
    </message>
    <message>
        <source>Greek small letter beta</source>
        <translation>Greek small letter beta</translation>
    </message>
    <message>
        <source>Greek small letter gamma</source>
        <translation>Greek small letter gamma</translation>
    </message>
    <message>
        <source>Greek small letter delta</source>
        <translation>Greek small letter delta</translation>
    </message>
    <message>
        <source>Greek small letter epsilon</source>
        <translation>Greek small letter epsilon</translation>
    </message>
    <message>
        <source>Greek small letter zeta</source>
        <translation>Greek small letter zeta</translation>
    </message>
    <message>
        <source>Greek small letter eta</source>
        <translation>Greek small letter eta</translation>
    </message>
    <message>
        <source>Greek small letter theta</source>
        <translation>Greek small letter theta</translation>
    </message>
    <message>
        <source>Greek small letter iota</source>
        <translation>Greek small letter iota</translation>
    </message>
    <message>
        <source>Greek small letter kappa</source>
        <translation>Greek small letter kappa</translation>
    </message>
    <message>
        <source>Greek small letter lamda</source>
        <translation>Greek small letter lamda</translation>
    </message>
    <message>
        <source>Greek small letter mu</source>
        <translation>Greek small letter mu</translation>
    </message>
    <message>
        <source>Greek small letter nu</source>
        <translation>Greek small letter nu</translation>
    </message>
    <message>
        <source>Greek small letter xi</source>
        <translation>Greek small letter xi</translation>
    </message>
    <message>
        <source>Greek small letter omicron</source>
        <translation>Greek small letter omicron</translation>
    </message>
    <message>
        <source>Greek small letter rho</source>
        <translation>Greek small letter rho</translation>
    </message>
    <message>
        <source>Greek small letter sigma</source>
        <translation>Greek small letter sigma</translation>
    </message>
    <message>
        <source>Greek small letter tau</source>
        <translation>Greek small letter tau</translation>
    </message>
    <message>
        <source>Greek small letter upsilon</source>
        <translation>Greek small letter upsilon</translation>
    </message>
    <message>
        <source>Greek small letter phi</source>
        <translation>Greek small letter phi</translation>
    </message>
    <message>
        <source>Greek small letter chi</source>
        <translation>Greek small letter chi</translation>
    </message>
    <message>
        <source>Greek small letter psi</source>
        <translation>Greek small letter psi</translation>
    </message>
    <message>
        <source>Greek small letter omega</source>
        <translation>Greek small letter omega</translation>
    </message>
    <message>
        <source>Greek theta symbol</source>
        <translation>Greek theta symbol</translation>
    </message>
    <message>
        <source>Greek phi symbol</source>
        <translation>Greek phi symbol</translation>
    </message>
    <message>
        <source>Greek capital letter alpha</source>
        <translation>Greek capital letter alpha</translation>
    </message>
    <message>
        <source>Greek capital letter beta</source>
        <translation>Greek capital letter beta</translation>
    </message>
    <message>
        <source>Greek capital letter gamma</source>
        <translation>Greek capital letter gamma</translation>
    </message>
    <message>
        <source>Greek capital letter delta</source>
        <translation>Greek capital letter delta</translation>
    </message>
    <message>
        <source>Greek capital letter epsilon</source>
        <translation>Greek capital letter epsilon</translation>
    </message>
    <message>
        <source>Greek capital letter zeta</source>
        <translation>Greek capital letter zeta</translation>
    </message>
    <message>
        <source>Greek capital letter eta</source>
        <translation>Greek capital letter eta</translation>
    </message>
    <message>
        <source>Greek capital letter theta</source>
        <translation>Greek capital letter theta</translation>
    </message>
    <message>
        <source>Greek capital letter iota</source>
        <translation>Greek capital letter iota</translation>
    </message>
    <message>
        <source>Greek capital letter kappa</source>
        <translation>Greek capital letter kappa</translation>
    </message>
    <message>
        <source>Greek capital letter lamda</source>
        <translation>Greek capital letter lamda</translation>
    </message>
    <message>
        <source>Greek capital letter mu</source>
        <translation>Greek capital letter mu</translation>
    </message>
    <message>
        <source>Greek capital letter nu</source>
        <translation>Greek capital letter nu</translation>
    </message>
    <message>
        <source>Greek capital letter xi</source>
        <translation>Greek capital letter xi</translation>
    </message>
    <message>
        <source>Greek capital letter omicron</source>
        <translation>Greek capital letter omicron</translation>
    </message>
    <message>
        <source>Greek capital letter pi</source>
        <translation>Greek capital letter pi</translation>
    </message>
    <message>
        <source>Greek capital letter rho</source>
        <translation>Greek capital letter rho</translation>
    </message>
    <message>
        <source>Greek capital letter sigma</source>
        <translation>Greek capital letter sigma</translation>
    </message>
    <message>
        <source>Greek capital letter tau</source>
        <translation>Greek capital letter tau</translation>
    </message>
    <message>
        <source>Greek capital letter upsilon</source>
        <translation>Greek capital letter upsilon</translation>
    </message>
    <message>
        <source>Greek capital letter phi</source>
        <translation>Greek capital letter phi</translation>
    </message>
    <message>
        <source>Greek capital letter chi</source>
        <translation>Greek capital letter chi</translation>
    </message>
    <message>
        <source>Greek capital letter psi</source>
        <translation>Greek capital letter psi</translation>
    </message>
    <message>
        <source>Greek capital letter omega</source>
        <translation>Greek capital letter omega</translation>
    </message>
    <message>
        <source>Derivative</source>
        <translation>Derivative</translation>
    </message>
    <message>
        <source>First derivative of a function</source>
        <translation>First derivative of a function</translation>
    </message>
    <message>
        <source>Derivative of a higher order</source>
        <translation>Derivative of a higher order</translation>
    </message>
    <message>
        <source>Partial derivative</source>
        <translation>Partial derivative</translation>
    </message>
    <message>
        <source>Partial derivative of a higher order</source>
        <translation>Partial derivative of a higher order</translation>
    </message>
    <message>
        <source>Parentheses</source>
        <translation>Parentheses</translation>
    </message>
    <message>
        <source>Square brackets</source>
        <translation>Square brackets</translation>
    </message>
    <message>
        <source>Braces</source>
        <translation>Braces</translation>
    </message>
    <message>
        <source>Angle brackets</source>
        <translation>Angle brackets</translation>
    </message>
    <message>
        <source>Absolute value</source>
        <translation>Absolute value</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>Norm</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>Ceiling</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>Opening parenthesis</translation>
    </message>
    <message>
        <source>Opening square bracket</source>
        <translation>Opening square bracket</translation>
    </message>
    <message>
        <source>Opening brace</source>
        <translation>Opening brace</translation>
    </message>
    <message>
        <source>Opening angle bracket</source>
        <translation>Opening angle bracket</translation>
    </message>
    <message>
        <source>Opening vertical bar</source>
        <translation>Opening vertical bar</translation>
    </message>
    <message>
        <source>Opening double vertical bar</source>
        <translation>Opening double vertical bar</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>Closing parenthesis</translation>
    </message>
    <message>
        <source>Closing square bracket</source>
        <translation>Closing square bracket</translation>
    </message>
    <message>
        <source>Closing brace</source>
        <translation>Closing brace</translation>
    </message>
    <message>
        <source>Closing angle bracket</source>
        <translation>Closing angle bracket</translation>
    </message>
    <message>
        <source>Closing vertical bar</source>
        <translation>Closing vertical bar</translation>
    </message>
    <message>
        <source>Closing double vertical bar</source>
        <translation>Closing double vertical bar</translation>
    </message>
    <message>
        <source>Full-size fraction (Ctrl+F)</source>
        <translation>Full-size fraction (Ctrl+F)</translation>
    </message>
    <message>
        <source>Small fraction</source>
        <translation>Small fraction</translation>
    </message>
    <message>
        <source>Bevelled fraction</source>
        <translation>Bevelled fraction</translation>
    </message>
    <message>
        <source>Square root (Ctrl+R)</source>
        <translation>Square root (Ctrl+R)</translation>
    </message>
    <message>
        <source>Root with index</source>
        <translation>Root with index</translation>
    </message>
    <message>
        <source>Superscript (Ctrl+H)</source>
        <translation>Superscript (Ctrl+H)</translation>
    </message>
    <message>
        <source>Subscript (Ctrl+L)</source>
        <translation>Subscript (Ctrl+L)</translation>
    </message>
    <message>
        <source>Subscript and superscript</source>
        <translation>Subscript and superscript</translation>
    </message>
    <message>
        <source>Left superscript</source>
        <translation>Left superscript</translation>
    </message>
    <message>
        <source>Left and right superscripts</source>
        <translation>Left and right superscripts</translation>
    </message>
    <message>
        <source>Left superscript and right subscript</source>
        <translation>Left superscript and right subscript</translation>
    </message>
    <message>
        <source>Left superscript, right subscript and superscript</source>
        <translation>Left superscript, right subscript and superscript</translation>
    </message>
    <message>
        <source>Left subscript</source>
        <translation>Left subscript</translation>
    </message>
    <message>
        <source>Left subscript and right superscript</source>
        <translation>Left subscript and right superscript</translation>
    </message>
    <message>
        <source>Left and right subscripts</source>
        <translation>Left and right subscripts</translation>
    </message>
    <message>
        <source>Left subscript, right subscript and superscript</source>
        <translation>Left subscript, right subscript and superscript</translation>
    </message>
    <message>
        <source>Left subscript and superscript</source>
        <translation>Left subscript and superscript</translation>
    </message>
    <message>
        <source>Left scripts and right superscript</source>
        <translation>Left scripts and right superscript</translation>
    </message>
    <message>
        <source>Left scripts and right subscript</source>
        <translation>Left scripts and right subscript</translation>
    </message>
    <message>
        <source>Scripts on all four corners</source>
        <translation>Scripts on all four corners</translation>
    </message>
    <message>
        <source>Over script</source>
        <translation>Over script</translation>
    </message>
    <message>
        <source>Under script</source>
        <translation>Under script</translation>
    </message>
    <message>
        <source>Under and over scripts</source>
        <translation>Under and over scripts</translation>
    </message>
    <message>
        <source>Sum with limits</source>
        <translation>Sum with limits</translation>
    </message>
    <message>
        <source>Sum over a variable</source>
        <translation>Sum over a variable</translation>
    </message>
    <message>
        <source>Sum under a condition</source>
        <translation>Sum under a condition</translation>
    </message>
    <message>
        <source>Sum over a domain</source>
        <translation>Sum over a domain</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Indefinite integral</source>
        <translation>Indefinite integral</translation>
    </message>
    <message>
        <source>Definite integral</source>
        <translation>Definite integral</translation>
    </message>
    <message>
        <source>Integral over an interval</source>
        <translation>Integral over an interval</translation>
    </message>
    <message>
        <source>Integral under a condition</source>
        <translation>Integral under a condition</translation>
    </message>
    <message>
        <source>Integral over a domain</source>
        <translation>Integral over a domain</translation>
    </message>
    <message>
        <source>Integral of a function</source>
        <translation>Integral of a function</translation>
    </message>
    <message>
        <source>Integral of a function over a domain</source>
        <translation>Integral of a function over a domain</translation>
    </message>
    <message>
        <source>Integral of a function over an interval</source>
        <translation>Integral of a function over an interval</translation>
    </message>
    <message>
        <source>Double indefinite integral</source>
        <translation>Double indefinite integral</translation>
    </message>
    <message>
        <source>Double integral over a domain</source>
        <translation>Double integral over a domain</translation>
    </message>
    <message>
        <source>Double integral under a condition</source>
        <translation>Double integral under a condition</translation>
    </message>
    <message>
        <source>Triple indefinite integral</source>
        <translation>Triple indefinite integral</translation>
    </message>
    <message>
        <source>Triple integral over a domain</source>
        <translation>Triple integral over a domain</translation>
    </message>
    <message>
        <source>Triple integral under a condition</source>
        <translation>Triple integral under a condition</translation>
    </message>
    <message>
        <source>Double integral with limits</source>
        <translation>Double integral with limits</translation>
    </message>
    <message>
        <source>Triple integral with limits</source>
        <translation>Triple integral with limits</translation>
    </message>
    <message>
        <source>Double integral over intervals</source>
        <translation>Double integral over intervals</translation>
    </message>
    <message>
        <source>Integral to infinity</source>
        <translation>Integral to infinity</translation>
    </message>
    <message>
        <source>Integral from minus infinity</source>
        <translation>Integral from minus infinity</translation>
    </message>
    <message>
        <source>Integral over the whole real line</source>
        <translation>Integral over the whole real line</translation>
    </message>
    <message>
        <source>Triple integral over intervals</source>
        <translation>Triple integral over intervals</translation>
    </message>
    <message>
        <source>Overbar</source>
        <translation>Overbar</translation>
    </message>
    <message>
        <source>Double overbar</source>
        <translation>Double overbar</translation>
    </message>
    <message>
        <source>Underbar</source>
        <translation>Underbar</translation>
    </message>
    <message>
        <source>Double underbar</source>
        <translation>Double underbar</translation>
    </message>
    <message>
        <source>Tilde accent</source>
        <translation>Tilde accent</translation>
    </message>
    <message>
        <source>Hat accent</source>
        <translation>Hat accent</translation>
    </message>
    <message>
        <source>Frown accent</source>
        <translation>Frown accent</translation>
    </message>
    <message>
        <source>Overbrace</source>
        <translation>Overbrace</translation>
    </message>
    <message>
        <source>Underbrace</source>
        <translation>Underbrace</translation>
    </message>
    <message>
        <source>Right arrow over</source>
        <translation>Right arrow over</translation>
    </message>
    <message>
        <source>Left arrow over</source>
        <translation>Left arrow over</translation>
    </message>
    <message>
        <source>Right harpoon over</source>
        <translation>Right harpoon over</translation>
    </message>
    <message>
        <source>Left right arrow over</source>
        <translation>Left right arrow over</translation>
    </message>
    <message>
        <source>Right arrow under</source>
        <translation>Right arrow under</translation>
    </message>
    <message>
        <source>Left arrow under</source>
        <translation>Left arrow under</translation>
    </message>
    <message>
        <source>Right harpoon under</source>
        <translation>Right harpoon under</translation>
    </message>
    <message>
        <source>Left right arrow under</source>
        <translation>Left right arrow under</translation>
    </message>
    <message>
        <source>Right arrow with text over it</source>
        <translation>Right arrow with text over it</translation>
    </message>
    <message>
        <source>Left arrow with text over it</source>
        <translation>Left arrow with text over it</translation>
    </message>
    <message>
        <source>Left right arrow with text over it</source>
        <translation>Left right arrow with text over it</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text over it</source>
        <translation>Right arrow over left arrow with text over it</translation>
    </message>
    <message>
        <source>Harpoons with text over it</source>
        <translation>Harpoons with text over it</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text over it</source>
        <translation>Long right arrow over short left arrow with text over it</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text over it</source>
        <translation>Short right arrow over long left arrow with text over it</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text over it</source>
        <translation>Long harpoon over short harpoon with text over it</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text over it</source>
        <translation>Short harpoon over long harpoon with text over it</translation>
    </message>
    <message>
        <source>Right arrow with text under it</source>
        <translation>Right arrow with text under it</translation>
    </message>
    <message>
        <source>Left arrow with text under it</source>
        <translation>Left arrow with text under it</translation>
    </message>
    <message>
        <source>Left right arrow with text under it</source>
        <translation>Left right arrow with text under it</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text under it</source>
        <translation>Right arrow over left arrow with text under it</translation>
    </message>
    <message>
        <source>Harpoons with text under it</source>
        <translation>Harpoons with text under it</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text under it</source>
        <translation>Long right arrow over short left arrow with text under it</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text under it</source>
        <translation>Short right arrow over long left arrow with text under it</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text under it</source>
        <translation>Long harpoon over short harpoon with text under it</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text under it</source>
        <translation>Short harpoon over long harpoon with text under it</translation>
    </message>
    <message>
        <source>Right arrow with text under and over it</source>
        <translation>Right arrow with text under and over it</translation>
    </message>
    <message>
        <source>Left arrow with text under and over it</source>
        <translation>Left arrow with text under and over it</translation>
    </message>
    <message>
        <source>Left right arrow with text under and over it</source>
        <translation>Left right arrow with text under and over it</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text under and over it</source>
        <translation>Right arrow over left arrow with text under and over it</translation>
    </message>
    <message>
        <source>Harpoons with text under and over it</source>
        <translation>Harpoons with text under and over it</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text under and over it</source>
        <translation>Long right arrow over short left arrow with text under and over it</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text under and over it</source>
        <translation>Short right arrow over long left arrow with text under and over it</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text under and over it</source>
        <translation>Long harpoon over short harpoon with text under and over it</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text under and over it</source>
        <translation>Short harpoon over long harpoon with text under and over it</translation>
    </message>
    <message>
        <source>Product with limits</source>
        <translation>Product with limits</translation>
    </message>
    <message>
        <source>Product over a variable</source>
        <translation>Product over a variable</translation>
    </message>
    <message>
        <source>Product under a condition</source>
        <translation>Product under a condition</translation>
    </message>
    <message>
        <source>Product over a domain</source>
        <translation>Product over a domain</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Union with limits</source>
        <translation>Union with limits</translation>
    </message>
    <message>
        <source>Union under a condition</source>
        <translation>Union under a condition</translation>
    </message>
    <message>
        <source>Union over a domain</source>
        <translation>Union over a domain</translation>
    </message>
    <message>
        <source>Intersection with limits</source>
        <translation>Intersection with limits</translation>
    </message>
    <message>
        <source>Intersection under a condition</source>
        <translation>Intersection under a condition</translation>
    </message>
    <message>
        <source>Intersection over a domain</source>
        <translation>Intersection over a domain</translation>
    </message>
    <message>
        <source>Product over an interval</source>
        <translation>Product over an interval</translation>
    </message>
    <message>
        <source>Product of a function over a domain</source>
        <translation>Product of a function over a domain</translation>
    </message>
    <message>
        <source>Infinite product</source>
        <translation>Infinite product</translation>
    </message>
    <message>
        <source>Union of a sequence of sets</source>
        <translation>Union of a sequence of sets</translation>
    </message>
    <message>
        <source>Intersection of a sequence of sets</source>
        <translation>Intersection of a sequence of sets</translation>
    </message>
    <message>
        <source>Union of a family over an index set</source>
        <translation>Union of a family over an index set</translation>
    </message>
    <message>
        <source>Intersection of a family over an index set</source>
        <translation>Intersection of a family over an index set</translation>
    </message>
    <message>
        <source>Union over a variable</source>
        <translation>Union over a variable</translation>
    </message>
    <message>
        <source>Intersection over a variable</source>
        <translation>Intersection over a variable</translation>
    </message>
    <message>
        <source>Row of two cells</source>
        <translation>Row of two cells</translation>
    </message>
    <message>
        <source>Row of three cells</source>
        <translation>Row of three cells</translation>
    </message>
    <message>
        <source>Column of two cells</source>
        <translation>Column of two cells</translation>
    </message>
    <message>
        <source>Column of three cells</source>
        <translation>Column of three cells</translation>
    </message>
    <message>
        <source>Table of two rows and two columns</source>
        <translation>Table of two rows and two columns</translation>
    </message>
    <message>
        <source>Table of two rows and three columns</source>
        <translation>Table of two rows and three columns</translation>
    </message>
    <message>
        <source>Table of three rows and two columns</source>
        <translation>Table of three rows and two columns</translation>
    </message>
    <message>
        <source>Table of three rows and three columns</source>
        <translation>Table of three rows and three columns</translation>
    </message>
    <message>
        <source>Column, rows asked for</source>
        <translation>Column, rows asked for</translation>
    </message>
    <message>
        <source>Row, columns asked for</source>
        <translation>Row, columns asked for</translation>
    </message>
    <message>
        <source>Table, rows and columns asked for</source>
        <translation>Table, rows and columns asked for</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Box with cut corners</source>
        <translation>Box with cut corners</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Dashed box</source>
        <translation>Dashed box</translation>
    </message>
    <message>
        <source>Line on the left</source>
        <translation>Line on the left</translation>
    </message>
    <message>
        <source>Line on the right</source>
        <translation>Line on the right</translation>
    </message>
    <message>
        <source>Line on top</source>
        <translation>Line on top</translation>
    </message>
    <message>
        <source>Line at the bottom</source>
        <translation>Line at the bottom</translation>
    </message>
    <message>
        <source>Lines on top and on the left</source>
        <translation>Lines on top and on the left</translation>
    </message>
    <message>
        <source>Lines on top and on the right</source>
        <translation>Lines on top and on the right</translation>
    </message>
    <message>
        <source>Lines at the bottom and on the left</source>
        <translation>Lines at the bottom and on the left</translation>
    </message>
    <message>
        <source>Lines at the bottom and on the right</source>
        <translation>Lines at the bottom and on the right</translation>
    </message>
    <message>
        <source>Actuarial</source>
        <translation>Actuarial</translation>
    </message>
    <message>
        <source>Lines on the left, on top and on the right</source>
        <translation>Lines on the left, on top and on the right</translation>
    </message>
    <message>
        <source>Up diagonal strike</source>
        <translation>Up diagonal strike</translation>
    </message>
    <message>
        <source>Down diagonal strike</source>
        <translation>Down diagonal strike</translation>
    </message>
    <message>
        <source>Vertical strike</source>
        <translation>Vertical strike</translation>
    </message>
    <message>
        <source>Horizontal strike</source>
        <translation>Horizontal strike</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>Strike-through</translation>
    </message>
    <message>
        <source>Long division</source>
        <translation>Long division</translation>
    </message>
    <message>
        <source>Radical</source>
        <translation>Radical</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>Integer</translation>
    </message>
    <message>
        <source>Real number</source>
        <translation>Real number</translation>
    </message>
    <message>
        <source>Complex number, Cartesian</source>
        <translation>Complex number, Cartesian</translation>
    </message>
    <message>
        <source>Complex number, polar</source>
        <translation>Complex number, polar</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Composition of functions</source>
        <translation>Composition of functions</translation>
    </message>
    <message>
        <source>Indexing</source>
        <translation>Indexing</translation>
    </message>
    <message>
        <source>Declaration</source>
        <translation>Declaration</translation>
    </message>
    <message>
        <source>Lambda expression</source>
        <translation>Lambda expression</translation>
    </message>
    <message>
        <source>Lambda expression of two variables</source>
        <translation>Lambda expression of two variables</translation>
    </message>
    <message>
        <source>Closed interval</source>
        <translation>Closed interval</translation>
    </message>
    <message>
        <source>Open interval</source>
        <translation>Open interval</translation>
    </message>
    <message>
        <source>Interval open on the left</source>
        <translation>Interval open on the left</translation>
    </message>
    <message>
        <source>Interval open on the right</source>
        <translation>Interval open on the right</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Identity function</source>
        <translation>Identity function</translation>
    </message>
    <message>
        <source>Domain of a function</source>
        <translation>Domain of a function</translation>
    </message>
    <message>
        <source>Codomain of a function</source>
        <translation>Codomain of a function</translation>
    </message>
    <message>
        <source>Image of a function</source>
        <translation>Image of a function</translation>
    </message>
    <message>
        <source>Inverse of a function</source>
        <translation>Inverse of a function</translation>
    </message>
    <message>
        <source>Composition of two functions</source>
        <translation>Composition of two functions</translation>
    </message>
    <message>
        <source>Function of one argument</source>
        <translation>Function of one argument</translation>
    </message>
    <message>
        <source>Function of two arguments</source>
        <translation>Function of two arguments</translation>
    </message>
    <message>
        <source>Composition of three functions</source>
        <translation>Composition of three functions</translation>
    </message>
    <message>
        <source>Function of three arguments</source>
        <translation>Function of three arguments</translation>
    </message>
    <message>
        <source>Inverse function applied</source>
        <translation>Inverse function applied</translation>
    </message>
    <message>
        <source>Composite function applied</source>
        <translation>Composite function applied</translation>
    </message>
    <message>
        <source>Lambda expression of three variables</source>
        <translation>Lambda expression of three variables</translation>
    </message>
    <message>
        <source>Lambda expression on a domain</source>
        <translation>Lambda expression on a domain</translation>
    </message>
    <message>
        <source>Interval closed on the left, unbounded above</source>
        <translation>Interval closed on the left, unbounded above</translation>
    </message>
    <message>
        <source>Open interval unbounded above</source>
        <translation>Open interval unbounded above</translation>
    </message>
    <message>
        <source>Interval closed on the right, unbounded below</source>
        <translation>Interval closed on the right, unbounded below</translation>
    </message>
    <message>
        <source>Open interval unbounded below</source>
        <translation>Open interval unbounded below</translation>
    </message>
    <message>
        <source>Colon equals</source>
        <translation>Colon equals</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Pieces and otherwise</source>
        <translation>Pieces and otherwise</translation>
    </message>
    <message>
        <source>One piece</source>
        <translation>One piece</translation>
    </message>
    <message>
        <source>Two pieces</source>
        <translation>Two pieces</translation>
    </message>
    <message>
        <source>Three pieces</source>
        <translation>Three pieces</translation>
    </message>
    <message>
        <source>One piece and otherwise</source>
        <translation>One piece and otherwise</translation>
    </message>
    <message>
        <source>Two pieces and otherwise</source>
        <translation>Two pieces and otherwise</translation>
    </message>
    <message>
        <source>Three pieces and otherwise</source>
        <translation>Three pieces and otherwise</translation>
    </message>
    <message>
        <source>Sum of several terms</source>
        <translation>Sum of several terms</translation>
    </message>
    <message>
        <source>Product of several factors</source>
        <translation>Product of several factors</translation>
    </message>
    <message>
        <source>Greatest common divisor of several</source>
        <translation>Greatest common divisor of several</translation>
    </message>
    <message>
        <source>Lowest common multiple of several</source>
        <translation>Lowest common multiple of several</translation>
    </message>
    <message>
        <source>Maximum of several</source>
        <translation>Maximum of several</translation>
    </message>
    <message>
        <source>Minimum of several</source>
        <translation>Minimum of several</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Subtraction</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Remainder</source>
        <translation>Remainder</translation>
    </message>
    <message>
        <source>Integer quotient</source>
        <translation>Integer quotient</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>Factorial</translation>
    </message>
    <message>
        <source>Complex conjugate</source>
        <translation>Complex conjugate</translation>
    </message>
    <message>
        <source>Argument of a complex number</source>
        <translation>Argument of a complex number</translation>
    </message>
    <message>
        <source>Real part</source>
        <translation>Real part</translation>
    </message>
    <message>
        <source>Imaginary part</source>
        <translation>Imaginary part</translation>
    </message>
    <message>
        <source>Square root</source>
        <translation>Square root</translation>
    </message>
    <message>
        <source>Root of a degree</source>
        <translation>Root of a degree</translation>
    </message>
    <message>
        <source>Greatest common divisor</source>
        <translation>Greatest common divisor</translation>
    </message>
    <message>
        <source>Lowest common multiple</source>
        <translation>Lowest common multiple</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Sum of three terms</source>
        <translation>Sum of three terms</translation>
    </message>
    <message>
        <source>Product of three factors</source>
        <translation>Product of three factors</translation>
    </message>
    <message>
        <source>Greatest common divisor of three</source>
        <translation>Greatest common divisor of three</translation>
    </message>
    <message>
        <source>Lowest common multiple of three</source>
        <translation>Lowest common multiple of three</translation>
    </message>
    <message>
        <source>Greatest common divisor of a set</source>
        <translation>Greatest common divisor of a set</translation>
    </message>
    <message>
        <source>Lowest common multiple of a set</source>
        <translation>Lowest common multiple of a set</translation>
    </message>
    <message>
        <source>Cube root</source>
        <translation>Cube root</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Cube</source>
        <translation>Cube</translation>
    </message>
    <message>
        <source>Power of minus one</source>
        <translation>Power of minus one</translation>
    </message>
    <message>
        <source>Reciprocal</source>
        <translation>Reciprocal</translation>
    </message>
    <message>
        <source>Absolute difference</source>
        <translation>Absolute difference</translation>
    </message>
    <message>
        <source>Number in scientific notation</source>
        <translation>Number in scientific notation</translation>
    </message>
    <message>
        <source>Binomial coefficient</source>
        <translation>Binomial coefficient</translation>
    </message>
    <message>
        <source>Black-letter capital r</source>
        <translation>Black-letter capital r</translation>
    </message>
    <message>
        <source>Black-letter capital i</source>
        <translation>Black-letter capital i</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <source>Negation</source>
        <translation>Negation</translation>
    </message>
    <message>
        <source>Factor of</source>
        <translation>Factor of</translation>
    </message>
    <message>
        <source>Approximately equal</source>
        <translation>Approximately equal</translation>
    </message>
    <message>
        <source>Monomial</source>
        <translation>Monomial</translation>
    </message>
    <message>
        <source>Power of a binomial</source>
        <translation>Power of a binomial</translation>
    </message>
    <message>
        <source>Linear expression</source>
        <translation>Linear expression</translation>
    </message>
    <message>
        <source>Quadratic expression</source>
        <translation>Quadratic expression</translation>
    </message>
    <message>
        <source>Fractional power</source>
        <translation>Fractional power</translation>
    </message>
    <message>
        <source>Conjunction of several</source>
        <translation>Conjunction of several</translation>
    </message>
    <message>
        <source>Disjunction of several</source>
        <translation>Disjunction of several</translation>
    </message>
    <message>
        <source>Exclusive or of several</source>
        <translation>Exclusive or of several</translation>
    </message>
    <message>
        <source>For all of several variables</source>
        <translation>For all of several variables</translation>
    </message>
    <message>
        <source>There exist several variables</source>
        <translation>There exist several variables</translation>
    </message>
    <message>
        <source>For all under conditions</source>
        <translation>For all under conditions</translation>
    </message>
    <message>
        <source>There exist under conditions</source>
        <translation>There exist under conditions</translation>
    </message>
    <message>
        <source>Exclusive or</source>
        <translation>Exclusive or</translation>
    </message>
    <message>
        <source>Logical negation</source>
        <translation>Logical negation</translation>
    </message>
    <message>
        <source>Implication</source>
        <translation>Implication</translation>
    </message>
    <message>
        <source>Universal quantifier</source>
        <translation>Universal quantifier</translation>
    </message>
    <message>
        <source>Existential quantifier</source>
        <translation>Existential quantifier</translation>
    </message>
    <message>
        <source>Universal quantifier under a condition</source>
        <translation>Universal quantifier under a condition</translation>
    </message>
    <message>
        <source>Existential quantifier under a condition</source>
        <translation>Existential quantifier under a condition</translation>
    </message>
    <message>
        <source>True</source>
        <translation>True</translation>
    </message>
    <message>
        <source>False</source>
        <translation>False</translation>
    </message>
    <message>
        <source>Logical and of three</source>
        <translation>Logical and of three</translation>
    </message>
    <message>
        <source>Logical or of three</source>
        <translation>Logical or of three</translation>
    </message>
    <message>
        <source>Exclusive or of three</source>
        <translation>Exclusive or of three</translation>
    </message>
    <message>
        <source>Not both</source>
        <translation>Not both</translation>
    </message>
    <message>
        <source>Neither nor</source>
        <translation>Neither nor</translation>
    </message>
    <message>
        <source>For all elements of a set</source>
        <translation>For all elements of a set</translation>
    </message>
    <message>
        <source>There exists an element of a set</source>
        <translation>There exists an element of a set</translation>
    </message>
    <message>
        <source>Universal quantifier in two variables</source>
        <translation>Universal quantifier in two variables</translation>
    </message>
    <message>
        <source>Existential quantifier in two variables</source>
        <translation>Existential quantifier in two variables</translation>
    </message>
    <message>
        <source>For all there exists</source>
        <translation>For all there exists</translation>
    </message>
    <message>
        <source>For all, if then</source>
        <translation>For all, if then</translation>
    </message>
    <message>
        <source>There exists with both</source>
        <translation>There exists with both</translation>
    </message>
    <message>
        <source>Not for all</source>
        <translation>Not for all</translation>
    </message>
    <message>
        <source>There exists none</source>
        <translation>There exists none</translation>
    </message>
    <message>
        <source>Maximum over several variables</source>
        <translation>Maximum over several variables</translation>
    </message>
    <message>
        <source>Minimum over several variables</source>
        <translation>Minimum over several variables</translation>
    </message>
    <message>
        <source>Maximum of a set</source>
        <translation>Maximum of a set</translation>
    </message>
    <message>
        <source>Minimum of a set</source>
        <translation>Minimum of a set</translation>
    </message>
    <message>
        <source>Maximum of three</source>
        <translation>Maximum of three</translation>
    </message>
    <message>
        <source>Minimum of three</source>
        <translation>Minimum of three</translation>
    </message>
    <message>
        <source>Maximum under a condition</source>
        <translation>Maximum under a condition</translation>
    </message>
    <message>
        <source>Minimum under a condition</source>
        <translation>Minimum under a condition</translation>
    </message>
    <message>
        <source>Maximum over a domain</source>
        <translation>Maximum over a domain</translation>
    </message>
    <message>
        <source>Minimum over a domain</source>
        <translation>Minimum over a domain</translation>
    </message>
    <message>
        <source>Maximum over an interval</source>
        <translation>Maximum over an interval</translation>
    </message>
    <message>
        <source>Minimum over an interval</source>
        <translation>Minimum over an interval</translation>
    </message>
    <message>
        <source>Maximum of a function over a domain</source>
        <translation>Maximum of a function over a domain</translation>
    </message>
    <message>
        <source>Minimum of a function over a domain</source>
        <translation>Minimum of a function over a domain</translation>
    </message>
    <message>
        <source>Chain of equalities</source>
        <translation>Chain of equalities</translation>
    </message>
    <message>
        <source>Chain of equivalences</source>
        <translation>Chain of equivalences</translation>
    </message>
    <message>
        <source>Decreasing chain</source>
        <translation>Decreasing chain</translation>
    </message>
    <message>
        <source>Increasing chain</source>
        <translation>Increasing chain</translation>
    </message>
    <message>
        <source>Non-increasing chain</source>
        <translation>Non-increasing chain</translation>
    </message>
    <message>
        <source>Non-decreasing chain</source>
        <translation>Non-decreasing chain</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>Not equal</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>Greater than</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Greater than or equal</source>
        <translation>Greater than or equal</translation>
    </message>
    <message>
        <source>Less than or equal</source>
        <translation>Less than or equal</translation>
    </message>
    <message>
        <source>Equivalence</source>
        <translation>Equivalence</translation>
    </message>
    <message>
        <source>Approximation</source>
        <translation>Approximation</translation>
    </message>
    <message>
        <source>Three equal</source>
        <translation>Three equal</translation>
    </message>
    <message>
        <source>Increasing three</source>
        <translation>Increasing three</translation>
    </message>
    <message>
        <source>Decreasing three</source>
        <translation>Decreasing three</translation>
    </message>
    <message>
        <source>Non-increasing three</source>
        <translation>Non-increasing three</translation>
    </message>
    <message>
        <source>Non-decreasing three</source>
        <translation>Non-decreasing three</translation>
    </message>
    <message>
        <source>Three equivalent</source>
        <translation>Three equivalent</translation>
    </message>
    <message>
        <source>Partial derivative in several variables</source>
        <translation>Partial derivative in several variables</translation>
    </message>
    <message>
        <source>Partial derivative in several variables of a degree</source>
        <translation>Partial derivative in several variables of a degree</translation>
    </message>
    <message>
        <source>Partial derivative of a total degree</source>
        <translation>Partial derivative of a total degree</translation>
    </message>
    <message>
        <source>Partial derivative by indices</source>
        <translation>Partial derivative by indices</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>Limit under a condition</source>
        <translation>Limit under a condition</translation>
    </message>
    <message>
        <source>Divergence</source>
        <translation>Divergence</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>Curl</source>
        <translation>Curl</translation>
    </message>
    <message>
        <source>Laplacian</source>
        <translation>Laplacian</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>Integral</translation>
    </message>
    <message>
        <source>Limit from above</source>
        <translation>Limit from above</translation>
    </message>
    <message>
        <source>Limit from below</source>
        <translation>Limit from below</translation>
    </message>
    <message>
        <source>Limit at infinity</source>
        <translation>Limit at infinity</translation>
    </message>
    <message>
        <source>Second derivative</source>
        <translation>Second derivative</translation>
    </message>
    <message>
        <source>Derivative at a point</source>
        <translation>Derivative at a point</translation>
    </message>
    <message>
        <source>Mixed partial derivative</source>
        <translation>Mixed partial derivative</translation>
    </message>
    <message>
        <source>Second partial derivative</source>
        <translation>Second partial derivative</translation>
    </message>
    <message>
        <source>Set of elements</source>
        <translation>Set of elements</translation>
    </message>
    <message>
        <source>Set by a condition</source>
        <translation>Set by a condition</translation>
    </message>
    <message>
        <source>List of elements</source>
        <translation>List of elements</translation>
    </message>
    <message>
        <source>List by a condition</source>
        <translation>List by a condition</translation>
    </message>
    <message>
        <source>Union of several</source>
        <translation>Union of several</translation>
    </message>
    <message>
        <source>Intersection of several</source>
        <translation>Intersection of several</translation>
    </message>
    <message>
        <source>Cartesian product of several</source>
        <translation>Cartesian product of several</translation>
    </message>
    <message>
        <source>Subset</source>
        <translation>Subset</translation>
    </message>
    <message>
        <source>Proper subset</source>
        <translation>Proper subset</translation>
    </message>
    <message>
        <source>Not a subset</source>
        <translation>Not a subset</translation>
    </message>
    <message>
        <source>Not a proper subset</source>
        <translation>Not a proper subset</translation>
    </message>
    <message>
        <source>Set difference</source>
        <translation>Set difference</translation>
    </message>
    <message>
        <source>Cardinality</source>
        <translation>Cardinality</translation>
    </message>
    <message>
        <source>Cartesian product</source>
        <translation>Cartesian product</translation>
    </message>
    <message>
        <source>Integers</source>
        <translation>Integers</translation>
    </message>
    <message>
        <source>Real numbers</source>
        <translation>Real numbers</translation>
    </message>
    <message>
        <source>Rational numbers</source>
        <translation>Rational numbers</translation>
    </message>
    <message>
        <source>Natural numbers</source>
        <translation>Natural numbers</translation>
    </message>
    <message>
        <source>Complex numbers</source>
        <translation>Complex numbers</translation>
    </message>
    <message>
        <source>Prime numbers</source>
        <translation>Prime numbers</translation>
    </message>
    <message>
        <source>Union of three</source>
        <translation>Union of three</translation>
    </message>
    <message>
        <source>Intersection of three</source>
        <translation>Intersection of three</translation>
    </message>
    <message>
        <source>Cartesian product of three</source>
        <translation>Cartesian product of three</translation>
    </message>
    <message>
        <source>Chain of subsets</source>
        <translation>Chain of subsets</translation>
    </message>
    <message>
        <source>Chain of proper subsets</source>
        <translation>Chain of proper subsets</translation>
    </message>
    <message>
        <source>Set of one element</source>
        <translation>Set of one element</translation>
    </message>
    <message>
        <source>Set of two elements</source>
        <translation>Set of two elements</translation>
    </message>
    <message>
        <source>Set of three elements</source>
        <translation>Set of three elements</translation>
    </message>
    <message>
        <source>List of two elements</source>
        <translation>List of two elements</translation>
    </message>
    <message>
        <source>List of three elements</source>
        <translation>List of three elements</translation>
    </message>
    <message>
        <source>Set of the elements of a set under a condition</source>
        <translation>Set of the elements of a set under a condition</translation>
    </message>
    <message>
        <source>Element of an interval</source>
        <translation>Element of an interval</translation>
    </message>
    <message>
        <source>Set given by a rule over a domain</source>
        <translation>Set given by a rule over a domain</translation>
    </message>
    <message>
        <source>List given by a rule over a domain</source>
        <translation>List given by a rule over a domain</translation>
    </message>
    <message>
        <source>Set given by a rule under a condition</source>
        <translation>Set given by a rule under a condition</translation>
    </message>
    <message>
        <source>List given by a rule under a condition</source>
        <translation>List given by a rule under a condition</translation>
    </message>
    <message>
        <source>Set of the values of a variable under a condition</source>
        <translation>Set of the values of a variable under a condition</translation>
    </message>
    <message>
        <source>Multiset of two elements</source>
        <translation>Multiset of two elements</translation>
    </message>
    <message>
        <source>List in lexicographic order</source>
        <translation>List in lexicographic order</translation>
    </message>
    <message>
        <source>List in numeric order</source>
        <translation>List in numeric order</translation>
    </message>
    <message>
        <source>Number of elements of a set</source>
        <translation>Number of elements of a set</translation>
    </message>
    <message>
        <source>Element of a set of two elements</source>
        <translation>Element of a set of two elements</translation>
    </message>
    <message>
        <source>Not an element of an interval</source>
        <translation>Not an element of an interval</translation>
    </message>
    <message>
        <source>Natural number</source>
        <translation>Natural number</translation>
    </message>
    <message>
        <source>Complex number</source>
        <translation>Complex number</translation>
    </message>
    <message>
        <source>Prime number</source>
        <translation>Prime number</translation>
    </message>
    <message>
        <source>Disjoint sets</source>
        <translation>Disjoint sets</translation>
    </message>
    <message>
        <source>Limit of a sequence</source>
        <translation>Limit of a sequence</translation>
    </message>
    <message>
        <source>Tends to</source>
        <translation>Tends to</translation>
    </message>
    <message>
        <source>Infinite series</source>
        <translation>Infinite series</translation>
    </message>
    <message>
        <source>Sum over an interval</source>
        <translation>Sum over an interval</translation>
    </message>
    <message>
        <source>Sum over the natural numbers</source>
        <translation>Sum over the natural numbers</translation>
    </message>
    <message>
        <source>Limit of a sequence at infinity</source>
        <translation>Limit of a sequence at infinity</translation>
    </message>
    <message>
        <source>Tends to from above</source>
        <translation>Tends to from above</translation>
    </message>
    <message>
        <source>Tends to from below</source>
        <translation>Tends to from below</translation>
    </message>
    <message>
        <source>Double sum with limits</source>
        <translation>Double sum with limits</translation>
    </message>
    <message>
        <source>Sum over two variables under a condition</source>
        <translation>Sum over two variables under a condition</translation>
    </message>
    <message>
        <source>Term of an arithmetic sequence</source>
        <translation>Term of an arithmetic sequence</translation>
    </message>
    <message>
        <source>Term of a geometric sequence</source>
        <translation>Term of a geometric sequence</translation>
    </message>
    <message>
        <source>Geometric series</source>
        <translation>Geometric series</translation>
    </message>
    <message>
        <source>sin</source>
        <translation>sin</translation>
    </message>
    <message>
        <source>cos</source>
        <translation>cos</translation>
    </message>
    <message>
        <source>tan</source>
        <translation>tan</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>csc</source>
        <translation>csc</translation>
    </message>
    <message>
        <source>cot</source>
        <translation>cot</translation>
    </message>
    <message>
        <source>arcsin</source>
        <translation>arcsin</translation>
    </message>
    <message>
        <source>arccos</source>
        <translation>arccos</translation>
    </message>
    <message>
        <source>arctan</source>
        <translation>arctan</translation>
    </message>
    <message>
        <source>arcsec</source>
        <translation>arcsec</translation>
    </message>
    <message>
        <source>arccsc</source>
        <translation>arccsc</translation>
    </message>
    <message>
        <source>arccot</source>
        <translation>arccot</translation>
    </message>
    <message>
        <source>sin squared</source>
        <translation>sin squared</translation>
    </message>
    <message>
        <source>cos squared</source>
        <translation>cos squared</translation>
    </message>
    <message>
        <source>tan squared</source>
        <translation>tan squared</translation>
    </message>
    <message>
        <source>sec squared</source>
        <translation>sec squared</translation>
    </message>
    <message>
        <source>csc squared</source>
        <translation>csc squared</translation>
    </message>
    <message>
        <source>cot squared</source>
        <translation>cot squared</translation>
    </message>
    <message>
        <source>inverse of sin</source>
        <translation>inverse of sin</translation>
    </message>
    <message>
        <source>inverse of cos</source>
        <translation>inverse of cos</translation>
    </message>
    <message>
        <source>inverse of tan</source>
        <translation>inverse of tan</translation>
    </message>
    <message>
        <source>inverse of sec</source>
        <translation>inverse of sec</translation>
    </message>
    <message>
        <source>inverse of csc</source>
        <translation>inverse of csc</translation>
    </message>
    <message>
        <source>inverse of cot</source>
        <translation>inverse of cot</translation>
    </message>
    <message>
        <source>sinh</source>
        <translation>sinh</translation>
    </message>
    <message>
        <source>cosh</source>
        <translation>cosh</translation>
    </message>
    <message>
        <source>tanh</source>
        <translation>tanh</translation>
    </message>
    <message>
        <source>sech</source>
        <translation>sech</translation>
    </message>
    <message>
        <source>csch</source>
        <translation>csch</translation>
    </message>
    <message>
        <source>coth</source>
        <translation>coth</translation>
    </message>
    <message>
        <source>arcsinh</source>
        <translation>arcsinh</translation>
    </message>
    <message>
        <source>arccosh</source>
        <translation>arccosh</translation>
    </message>
    <message>
        <source>arctanh</source>
        <translation>arctanh</translation>
    </message>
    <message>
        <source>arcsech</source>
        <translation>arcsech</translation>
    </message>
    <message>
        <source>arccsch</source>
        <translation>arccsch</translation>
    </message>
    <message>
        <source>arccoth</source>
        <translation>arccoth</translation>
    </message>
    <message>
        <source>sinh squared</source>
        <translation>sinh squared</translation>
    </message>
    <message>
        <source>cosh squared</source>
        <translation>cosh squared</translation>
    </message>
    <message>
        <source>tanh squared</source>
        <translation>tanh squared</translation>
    </message>
    <message>
        <source>sech squared</source>
        <translation>sech squared</translation>
    </message>
    <message>
        <source>csch squared</source>
        <translation>csch squared</translation>
    </message>
    <message>
        <source>coth squared</source>
        <translation>coth squared</translation>
    </message>
    <message>
        <source>inverse of sinh</source>
        <translation>inverse of sinh</translation>
    </message>
    <message>
        <source>inverse of cosh</source>
        <translation>inverse of cosh</translation>
    </message>
    <message>
        <source>inverse of tanh</source>
        <translation>inverse of tanh</translation>
    </message>
    <message>
        <source>inverse of sech</source>
        <translation>inverse of sech</translation>
    </message>
    <message>
        <source>inverse of csch</source>
        <translation>inverse of csch</translation>
    </message>
    <message>
        <source>inverse of coth</source>
        <translation>inverse of coth</translation>
    </message>
    <message>
        <source>Natural logarithm</source>
        <translation>Natural logarithm</translation>
    </message>
    <message>
        <source>Common logarithm</source>
        <translation>Common logarithm</translation>
    </message>
    <message>
        <source>Logarithm to a base</source>
        <translation>Logarithm to a base</translation>
    </message>
    <message>
        <source>Base of the natural logarithm</source>
        <translation>Base of the natural logarithm</translation>
    </message>
    <message>
        <source>Power of a base</source>
        <translation>Power of a base</translation>
    </message>
    <message>
        <source>Mean of several values</source>
        <translation>Mean of several values</translation>
    </message>
    <message>
        <source>Standard deviation of several values</source>
        <translation>Standard deviation of several values</translation>
    </message>
    <message>
        <source>Variance of several values</source>
        <translation>Variance of several values</translation>
    </message>
    <message>
        <source>Median of several values</source>
        <translation>Median of several values</translation>
    </message>
    <message>
        <source>Mode of several values</source>
        <translation>Mode of several values</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>Standard deviation</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>Variance</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Mean of a set</source>
        <translation>Mean of a set</translation>
    </message>
    <message>
        <source>Standard deviation of a set</source>
        <translation>Standard deviation of a set</translation>
    </message>
    <message>
        <source>Variance of a set</source>
        <translation>Variance of a set</translation>
    </message>
    <message>
        <source>Median of a set</source>
        <translation>Median of a set</translation>
    </message>
    <message>
        <source>Mode of a set</source>
        <translation>Mode of a set</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>Moment</translation>
    </message>
    <message>
        <source>Moment about a point</source>
        <translation>Moment about a point</translation>
    </message>
    <message>
        <source>Mean of three</source>
        <translation>Mean of three</translation>
    </message>
    <message>
        <source>Standard deviation of three</source>
        <translation>Standard deviation of three</translation>
    </message>
    <message>
        <source>Variance of three</source>
        <translation>Variance of three</translation>
    </message>
    <message>
        <source>Median of three</source>
        <translation>Median of three</translation>
    </message>
    <message>
        <source>Mode of three</source>
        <translation>Mode of three</translation>
    </message>
    <message>
        <source>Mean over a domain</source>
        <translation>Mean over a domain</translation>
    </message>
    <message>
        <source>Standard deviation over a domain</source>
        <translation>Standard deviation over a domain</translation>
    </message>
    <message>
        <source>Variance over a domain</source>
        <translation>Variance over a domain</translation>
    </message>
    <message>
        <source>Median over a domain</source>
        <translation>Median over a domain</translation>
    </message>
    <message>
        <source>Mode over a domain</source>
        <translation>Mode over a domain</translation>
    </message>
    <message>
        <source>Mean under a condition</source>
        <translation>Mean under a condition</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>Vector</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>Determinant</source>
        <translation>Determinant</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <source>Vector product</source>
        <translation>Vector product</translation>
    </message>
    <message>
        <source>Scalar product</source>
        <translation>Scalar product</translation>
    </message>
    <message>
        <source>Outer product</source>
        <translation>Outer product</translation>
    </message>
    <message>
        <source>Element of a vector</source>
        <translation>Element of a vector</translation>
    </message>
    <message>
        <source>Element of a matrix</source>
        <translation>Element of a matrix</translation>
    </message>
    <message>
        <source>Vector of two components</source>
        <translation>Vector of two components</translation>
    </message>
    <message>
        <source>Vector of three components</source>
        <translation>Vector of three components</translation>
    </message>
    <message>
        <source>Matrix of two rows and two columns</source>
        <translation>Matrix of two rows and two columns</translation>
    </message>
    <message>
        <source>Matrix of three rows and three columns</source>
        <translation>Matrix of three rows and three columns</translation>
    </message>
    <message>
        <source>Determinant of a matrix of two rows</source>
        <translation>Determinant of a matrix of two rows</translation>
    </message>
    <message>
        <source>Row vector of three components</source>
        <translation>Row vector of three components</translation>
    </message>
    <message>
        <source>Determinant of a matrix of three rows</source>
        <translation>Determinant of a matrix of three rows</translation>
    </message>
    <message>
        <source>Vector given by a rule over a domain</source>
        <translation>Vector given by a rule over a domain</translation>
    </message>
    <message>
        <source>Vector given by a rule under a condition</source>
        <translation>Vector given by a rule under a condition</translation>
    </message>
    <message>
        <source>Matrix given by a rule over a domain</source>
        <translation>Matrix given by a rule over a domain</translation>
    </message>
    <message>
        <source>Matrix given by a rule under a condition</source>
        <translation>Matrix given by a rule under a condition</translation>
    </message>
    <message>
        <source>Column vector of three components</source>
        <translation>Column vector of three components</translation>
    </message>
    <message>
        <source>Matrix of two rows and three columns</source>
        <translation>Matrix of two rows and three columns</translation>
    </message>
    <message>
        <source>Matrix of three rows and two columns</source>
        <translation>Matrix of three rows and two columns</translation>
    </message>
    <message>
        <source>Vector of four components</source>
        <translation>Vector of four components</translation>
    </message>
    <message>
        <source>Transposed vector</source>
        <translation>Transposed vector</translation>
    </message>
    <message>
        <source>Power of a matrix</source>
        <translation>Power of a matrix</translation>
    </message>
    <message>
        <source>Multiple of a vector</source>
        <translation>Multiple of a vector</translation>
    </message>
    <message>
        <source>Annotated expression</source>
        <translation>Annotated expression</translation>
    </message>
    <message>
        <source>Exponential e</source>
        <translation>Exponential e</translation>
    </message>
    <message>
        <source>Imaginary unit</source>
        <translation>Imaginary unit</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>Not a number</translation>
    </message>
    <message>
        <source>Logical true</source>
        <translation>Logical true</translation>
    </message>
    <message>
        <source>Logical false</source>
        <translation>Logical false</translation>
    </message>
    <message>
        <source>Pi</source>
        <translation>Pi</translation>
    </message>
    <message>
        <source>Euler gamma</source>
        <translation>Euler gamma</translation>
    </message>
    <message>
        <source>Operator with limits</source>
        <translation>Operator with limits</translation>
    </message>
    <message>
        <source>Operator under a condition</source>
        <translation>Operator under a condition</translation>
    </message>
    <message>
        <source>Operator over a domain</source>
        <translation>Operator over a domain</translation>
    </message>
    <message>
        <source>Operator under a condition in several variables</source>
        <translation>Operator under a condition in several variables</translation>
    </message>
    <message>
        <source>Double square brackets</source>
        <translation>Double square brackets</translation>
    </message>
    <message>
        <source>Integral from zero</source>
        <translation>Integral from zero</translation>
    </message>
    <message>
        <source>Integral from zero to infinity</source>
        <translation>Integral from zero to infinity</translation>
    </message>
    <message>
        <source>Area between two curves</source>
        <translation>Area between two curves</translation>
    </message>
    <message>
        <source>Integral of an absolute value</source>
        <translation>Integral of an absolute value</translation>
    </message>
    <message>
        <source>Volume of a solid of revolution</source>
        <translation>Volume of a solid of revolution</translation>
    </message>
    <message>
        <source>Dot accent</source>
        <translation>Dot accent</translation>
    </message>
    <message>
        <source>Two-dot accent</source>
        <translation>Two-dot accent</translation>
    </message>
    <message>
        <source>Check accent</source>
        <translation>Check accent</translation>
    </message>
    <message>
        <source>Smile accent</source>
        <translation>Smile accent</translation>
    </message>
    <message>
        <source>Left harpoon over</source>
        <translation>Left harpoon over</translation>
    </message>
    <message>
        <source>Left harpoon under</source>
        <translation>Left harpoon under</translation>
    </message>
    <message>
        <source>Row of four cells</source>
        <translation>Row of four cells</translation>
    </message>
    <message>
        <source>Table of four rows and four columns</source>
        <translation>Table of four rows and four columns</translation>
    </message>
    <message>
        <source>Mixed number</source>
        <translation>Mixed number</translation>
    </message>
    <message>
        <source>Sum of two fractions</source>
        <translation>Sum of two fractions</translation>
    </message>
    <message>
        <source>Product of two fractions</source>
        <translation>Product of two fractions</translation>
    </message>
    <message>
        <source>Division with remainder</source>
        <translation>Division with remainder</translation>
    </message>
    <message>
        <source>Percentage of a quantity</source>
        <translation>Percentage of a quantity</translation>
    </message>
    <message>
        <source>Universal quantifier over a domain</source>
        <translation>Universal quantifier over a domain</translation>
    </message>
    <message>
        <source>Existential quantifier over a domain</source>
        <translation>Existential quantifier over a domain</translation>
    </message>
    <message>
        <source>Contrapositive</source>
        <translation>Contrapositive</translation>
    </message>
    <message>
        <source>Equation with zero on the right</source>
        <translation>Equation with zero on the right</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>Positive</translation>
    </message>
    <message>
        <source>Not negative</source>
        <translation>Not negative</translation>
    </message>
    <message>
        <source>Not zero</source>
        <translation>Not zero</translation>
    </message>
    <message>
        <source>Distance less than</source>
        <translation>Distance less than</translation>
    </message>
    <message>
        <source>Absolute value at most</source>
        <translation>Absolute value at most</translation>
    </message>
    <message>
        <source>Limit at minus infinity</source>
        <translation>Limit at minus infinity</translation>
    </message>
    <message>
        <source>Limit at zero</source>
        <translation>Limit at zero</translation>
    </message>
    <message>
        <source>Third derivative</source>
        <translation>Third derivative</translation>
    </message>
    <message>
        <source>Third partial derivative</source>
        <translation>Third partial derivative</translation>
    </message>
    <message>
        <source>Difference quotient</source>
        <translation>Difference quotient</translation>
    </message>
    <message>
        <source>Directional derivative</source>
        <translation>Directional derivative</translation>
    </message>
    <message>
        <source>Sum from zero</source>
        <translation>Sum from zero</translation>
    </message>
    <message>
        <source>Alternating series</source>
        <translation>Alternating series</translation>
    </message>
    <message>
        <source>Sum of an arithmetic sequence</source>
        <translation>Sum of an arithmetic sequence</translation>
    </message>
    <message>
        <source>Sum of a geometric sequence</source>
        <translation>Sum of a geometric sequence</translation>
    </message>
    <message>
        <source>Recursive definition of a sequence</source>
        <translation>Recursive definition of a sequence</translation>
    </message>
    <message>
        <source>Matrix of four rows and four columns</source>
        <translation>Matrix of four rows and four columns</translation>
    </message>
    <message>
        <source>System of linear equations in matrix form</source>
        <translation>System of linear equations in matrix form</translation>
    </message>
    <message>
        <source>Eigenvalue equation</source>
        <translation>Eigenvalue equation</translation>
    </message>
    <message>
        <source>Vector or cross product</source>
        <translation>Vector or cross product</translation>
    </message>
    <message>
        <source>Intercalate</source>
        <translation>Intercalate</translation>
    </message>
</context>
<context>
    <name>EquantoToolbars</name>
    <message>
        <source>对数</source>
        <translation>Logarithms</translation>
    </message>
    <message>
        <source>数列</source>
        <translation>Sequences</translation>
    </message>
    <message>
        <source>基本符号</source>
        <translation>Basic symbols</translation>
    </message>
    <message>
        <source>括号</source>
        <translation>Brackets</translation>
    </message>
    <message>
        <source>分式</source>
        <translation>Fractions</translation>
    </message>
    <message>
        <source>上下标</source>
        <translation>Subscripts and superscripts</translation>
    </message>
    <message>
        <source>三角函数</source>
        <translation>Trigonometric functions</translation>
    </message>
    <message>
        <source>Relational and logical symbols</source>
        <translation>Relational and logical symbols</translation>
    </message>
    <message>
        <source>Spaces templates</source>
        <translation>Spaces templates</translation>
    </message>
    <message>
        <source>Operator symbols</source>
        <translation>Operator symbols</translation>
    </message>
    <message>
        <source>Arrow symbols</source>
        <translation>Arrow symbols</translation>
    </message>
    <message>
        <source>Set theory symbols</source>
        <translation>Set theory symbols</translation>
    </message>
    <message>
        <source>Special constants</source>
        <translation>Special constants</translation>
    </message>
    <message>
        <source>Miscellaneous symbols</source>
        <translation>Miscellaneous symbols</translation>
    </message>
    <message>
        <source>Greek characters (lowercase)</source>
        <translation>Greek characters (lowercase)</translation>
    </message>
    <message>
        <source>Greek characters (uppercase)</source>
        <translation>Greek characters (uppercase)</translation>
    </message>
    <message>
        <source>Differentiation</source>
        <translation>Differentiation</translation>
    </message>
    <message>
        <source>Brackets templates</source>
        <translation>Brackets templates</translation>
    </message>
    <message>
        <source>Fraction and radical templates</source>
        <translation>Fraction and radical templates</translation>
    </message>
    <message>
        <source>Subscript and superscript templates</source>
        <translation>Subscript and superscript templates</translation>
    </message>
    <message>
        <source>Summation templates</source>
        <translation>Summation templates</translation>
    </message>
    <message>
        <source>Integral templates</source>
        <translation>Integral templates</translation>
    </message>
    <message>
        <source>Underbar and overbar templates</source>
        <translation>Underbar and overbar templates</translation>
    </message>
    <message>
        <source>Labelled arrow templates</source>
        <translation>Labelled arrow templates</translation>
    </message>
    <message>
        <source>Products and set theory templates</source>
        <translation>Products and set theory templates</translation>
    </message>
    <message>
        <source>Table templates</source>
        <translation>Table templates</translation>
    </message>
    <message>
        <source>Box templates</source>
        <translation>Box templates</translation>
    </message>
    <message>
        <source>Token elements</source>
        <translation>Token elements</translation>
    </message>
    <message>
        <source>Basic content elements</source>
        <translation>Basic content elements</translation>
    </message>
    <message>
        <source>Piecewise declaration</source>
        <translation>Piecewise declaration</translation>
    </message>
    <message>
        <source>Arithmetic operators</source>
        <translation>Arithmetic operators</translation>
    </message>
    <message>
        <source>Algebra operators</source>
        <translation>Algebra operators</translation>
    </message>
    <message>
        <source>Logic operators</source>
        <translation>Logic operators</translation>
    </message>
    <message>
        <source>Maximum and minimum</source>
        <translation>Maximum and minimum</translation>
    </message>
    <message>
        <source>Relations</source>
        <translation>Relations</translation>
    </message>
    <message>
        <source>Calculus and vector calculus</source>
        <translation>Calculus and vector calculus</translation>
    </message>
    <message>
        <source>Theory of sets</source>
        <translation>Theory of sets</translation>
    </message>
    <message>
        <source>Sequences and series</source>
        <translation>Sequences and series</translation>
    </message>
    <message>
        <source>Common trigonometric functions</source>
        <translation>Common trigonometric functions</translation>
    </message>
    <message>
        <source>Common hyperbolic functions</source>
        <translation>Common hyperbolic functions</translation>
    </message>
    <message>
        <source>Common exponential functions</source>
        <translation>Common exponential functions</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Linear algebra</source>
        <translation>Linear algebra</translation>
    </message>
    <message>
        <source>Semantics</source>
        <translation>Semantics</translation>
    </message>
    <message>
        <source>Constant and symbol elements</source>
        <translation>Constant and symbol elements</translation>
    </message>
    <message>
        <source>Qualifier elements</source>
        <translation>Qualifier elements</translation>
    </message>
</context>
<context>
    <name>EquantoCalc</name>
    <message>
        <source>'%1' after a number cannot be read (only a degree sign ° may follow a number)</source>
        <translation>'%1' after a number cannot be read (only a degree sign ° may follow a number)</translation>
    </message>
    <message>
        <source>Abstract syntax tree is empty, there is no data to init Virtual Machine</source>
        <translation>Abstract syntax tree is empty, there is no data to init Virtual Machine</translation>
    </message>
    <message>
        <source>Virtual Machine is empty</source>
        <translation>Virtual Machine is empty</translation>
    </message>
    <message>
        <source>Operation '%1' is not supported in the current version</source>
        <translation>Operation '%1' is not supported in the current version</translation>
    </message>
    <message>
        <source>Ignoring '%1' node (deprecated construction)</source>
        <translation>Ignoring '%1' node (deprecated construction)</translation>
    </message>
    <message>
        <source>Ignoring '%1' node (construction is found outside of its proper container)</source>
        <translation>Ignoring '%1' node (construction is found outside of its proper container)</translation>
    </message>
    <message>
        <source>Unexpected apply operation '%1'</source>
        <translation>Unexpected apply operation '%1'</translation>
    </message>
    <message>
        <source>Ignore excess args of '%1' node</source>
        <translation>Ignore excess args of '%1' node</translation>
    </message>
    <message>
        <source>Unknown function name '%1'</source>
        <translation>Unknown function name '%1'</translation>
    </message>
    <message>
        <source>Wrong number of arguments in function '%1'</source>
        <translation>Wrong number of arguments in function '%1'</translation>
    </message>
    <message>
        <source>Wrong number of arguments in '%1' element (%2 is expected)</source>
        <translation>Wrong number of arguments in '%1' element (%2 is expected)</translation>
    </message>
    <message>
        <source>Unknown symbol '%1' (function name or operation is expected)</source>
        <translation>Unknown symbol '%1' (function name or operation is expected)</translation>
    </message>
    <message>
        <source>Unknown symbol '%1'</source>
        <translation>Unknown symbol '%1'</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1'</source>
        <translation>Syntax error in the token element '%1'</translation>
    </message>
    <message>
        <source>Unknown constant name in the token element '%1'</source>
        <translation>Unknown constant name in the token element '%1'</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (unknown type)</source>
        <translation>Syntax error in the token element '%1' (unknown type)</translation>
    </message>
    <message>
        <source>Token element '%1' is empty</source>
        <translation>Token element '%1' is empty</translation>
    </message>
    <message>
        <source>Constructor '%1' is empty</source>
        <translation>Constructor '%1' is empty</translation>
    </message>
    <message>
        <source>Matrix constructor '%1' is empty</source>
        <translation>Matrix constructor '%1' is empty</translation>
    </message>
    <message>
        <source>Syntax error in matrix constructor '%1'</source>
        <translation>Syntax error in matrix constructor '%1'</translation>
    </message>
    <message>
        <source>Internal error: Record for '%1' element is missing in the symbol table</source>
        <translation>Internal error: Record for '%1' element is missing in the symbol table</translation>
    </message>
    <message>
        <source>Function body is expected for '%1' element</source>
        <translation>Function body is expected for '%1' element</translation>
    </message>
    <message>
        <source>The name declared by '%1' element already exists</source>
        <translation>The name declared by '%1' element already exists</translation>
    </message>
    <message>
        <source>Error(s) while initializing the declared variable by the second child of '%1' element</source>
        <translation>Error(s) while initializing the declared variable by the second child of '%1' element</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (unknown tag)</source>
        <translation>Syntax error in the token element '%1' (unknown tag)</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (each 'piece' element must contain exactly two children)</source>
        <translation>Syntax error in the token element '%1' (each 'piece' element must contain exactly two children)</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (the second children of the 'piece' element should be 'apply' expression)</source>
        <translation>Syntax error in the token element '%1' (the second children of the 'piece' element should be 'apply' expression)</translation>
    </message>
    <message>
        <source>Semantic error(s)</source>
        <translation>Semantic error(s)</translation>
    </message>
    <message>
        <source>Error while parsing Content MathML text
</source>
        <translation>Error while parsing Content MathML text
</translation>
    </message>
    <message>
        <source>Tag &lt;math&gt; is missed
</source>
        <translation>Tag &lt;math&gt; is missed
</translation>
    </message>
</context>
<context>
    <name>EquantoNavigation</name>
    <message>
        <source>Navigation: %1</source>
        <translation>Navigation: %1</translation>
    </message>
    <message>
        <source>line - %1</source>
        <translation>line - %1</translation>
    </message>
    <message>
        <source>%1; parent node - %2</source>
        <translation>%1; parent node - %2</translation>
    </message>
    <message>
        <source>%1; current node - %2</source>
        <translation>%1; current node - %2</translation>
    </message>
    <message>
        <source>presentation MathML</source>
        <translation>presentation MathML</translation>
    </message>
    <message>
        <source>content MathML</source>
        <translation>content MathML</translation>
    </message>
    <message>
        <source>%1 element</source>
        <translation>%1 element</translation>
    </message>
    <message>
        <source>%1 token element</source>
        <translation>%1 token element</translation>
    </message>
    <message>
        <source>autodetected by content element</source>
        <translation>autodetected by content element</translation>
    </message>
    <message>
        <source>unsupported in MathML element</source>
        <translation>unsupported in MathML element</translation>
    </message>
    <message>
        <source>auxiliary element</source>
        <translation>auxiliary element</translation>
    </message>
</context>
<context>
    <name>CEquantoDoc</name>
    <message>
        <source>The pasted text is too large for a formula: %1 characters, at most %2 are pasted at once. Nothing was pasted.</source>
        <translation>The pasted text is too large for a formula: %1 characters, at most %2 are pasted at once. Nothing was pasted.</translation>
    </message>
    <message>
        <source>The pasted text nests more than %1 levels deep, more than a formula shows. Nothing was pasted.</source>
        <translation>The pasted text nests more than %1 levels deep, more than a formula shows. Nothing was pasted.</translation>
    </message>
</context>
</TS>
