<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CAppearancePage</name>
    <message>
        <source>Document Appearance</source>
        <translation>文档外观</translation>
    </message>
    <message>
        <source>On-Screen Margins:</source>
        <translation>屏幕边距：</translation>
    </message>
    <message>
        <source>&amp;Top (px):</source>
        <translation>上(&amp;T)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Bottom (px):</source>
        <translation>下(&amp;B)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Left (px):</source>
        <translation>左(&amp;L)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Right (px):</source>
        <translation>右(&amp;R)（像素）：</translation>
    </message>
    <message>
        <source>Line &amp;Spacing (%):</source>
        <translation>行距(&amp;S)（%）：</translation>
    </message>
</context>
<context>
    <name>CDefineSizeDialog</name>
    <message>
        <source>&amp;Large Symbol (pt):</source>
        <translation>大符号(&amp;L)（磅）：</translation>
    </message>
    <message>
        <source>&amp;Regular (pt):</source>
        <translation>常规(&amp;R)（磅）：</translation>
    </message>
    <message>
        <source>&amp;Subscript (pt):</source>
        <translation>下标(&amp;S)（磅）：</translation>
    </message>
    <message>
        <source>Su&amp;b-Subscript (pt):</source>
        <translation>次下标(&amp;B)（磅）：</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>重置(&amp;R)</translation>
    </message>
    <message>
        <source>Define Size</source>
        <translation>定义尺寸</translation>
    </message>
</context>
<context>
    <name>CDefineStyleDialog</name>
    <message>
        <source>%1:</source>
        <translation>%1：</translation>
    </message>
    <message>
        <source>Sample Text</source>
        <translation>示例文字</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>设置颜色(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>重置(&amp;R)</translation>
    </message>
    <message>
        <source>Define Style</source>
        <translation>定义样式</translation>
    </message>
</context>
<context>
    <name>CEquantoConfigDlg</name>
    <message>
        <source>&amp;Reset only this page</source>
        <translation>仅重置本页(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Word Processor</source>
        <translation>文字处理(&amp;W)</translation>
    </message>
    <message>
        <source>A set of options similar to Word Processor behavior</source>
        <translation>一组与文字处理软件行为相近的选项</translation>
    </message>
    <message>
        <source>&amp;Presentation MathML Editor</source>
        <translation>表现型 MathML 编辑器(&amp;P)</translation>
    </message>
    <message>
        <source>A set of options for editing Presentation MathML</source>
        <translation>一组用于编辑表现型 MathML 的选项</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor</source>
        <translation>内容型 MathML 编辑器(&amp;C)</translation>
    </message>
    <message>
        <source>A set of options for editing pure Content MathML</source>
        <translation>一组用于编辑纯内容型 MathML 的选项</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor with Presentation markup fragments</source>
        <translation>带表现型标记片段的内容型 MathML 编辑器(&amp;C)</translation>
    </message>
    <message>
        <source>A set of options for mixing Content MathML Editor with Presentation markup</source>
        <translation>一组将内容型 MathML 与表现型标记混合编辑的选项</translation>
    </message>
    <message>
        <source>&amp;Content MathML Editor with ASCII-like typing rules</source>
        <translation>采用类 ASCII 输入规则的内容型 MathML 编辑器(&amp;C)</translation>
    </message>
    <message>
        <source>A set of options for creating Content MathML with specific autodetecting rules</source>
        <translation>一组按特定自动识别规则创建内容型 MathML 的选项</translation>
    </message>
    <message>
        <source>&amp;Preset</source>
        <translation>预设(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>默认(&amp;D)</translation>
    </message>
    <message>
        <source>Typesetting Rules</source>
        <translation>排版规则</translation>
    </message>
    <message>
        <source>Translate to MathML</source>
        <translation>转换为 MathML</translation>
    </message>
    <message>
        <source>MathML Rendering</source>
        <translation>MathML 渲染</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>页面设置</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Environment</source>
        <translation>环境</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
</context>
<context>
    <name>CInsertCharacterDialog</name>
    <message>
        <source>Sample text:</source>
        <translation>示例文字：</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>设置颜色(&amp;S)</translation>
    </message>
    <message>
        <source>Insert with style</source>
        <translation>带样式插入</translation>
    </message>
    <message>
        <source>Insert plain text</source>
        <translation>插入纯文本</translation>
    </message>
    <message>
        <source>&amp;Copy to clipboard</source>
        <translation>复制到剪贴板(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>样式：</translation>
    </message>
    <message>
        <source>Insert Character</source>
        <translation>插入字符</translation>
    </message>
</context>
<context>
    <name>CInsertCharacterWidget</name>
    <message>
        <source>&lt;p&gt;Character: </source>
        <translation>&lt;p&gt;字符：</translation>
    </message>
    <message>
        <source>&lt;/span&gt;&lt;p&gt;Value: 0x</source>
        <translation>&lt;/span&gt;&lt;p&gt;编码：0x</translation>
    </message>
</context>
<context>
    <name>COtherStyleDialog</name>
    <message>
        <source>Sample Text: 2 + 2</source>
        <translation>示例文字：2 + 2</translation>
    </message>
    <message>
        <source>&amp;Set Color</source>
        <translation>设置颜色(&amp;S)</translation>
    </message>
    <message>
        <source>O&amp;k</source>
        <translation>确定(&amp;K)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>取消(&amp;C)</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>字体：</translation>
    </message>
    <message>
        <source>Style:</source>
        <translation>样式：</translation>
    </message>
    <message>
        <source>Select Other Style</source>
        <translation>选择其他样式</translation>
    </message>
</context>
<context>
    <name>CPageSetupDialog</name>
    <message>
        <source>On-Screen Document Margins:</source>
        <translation>屏幕文档边距：</translation>
    </message>
    <message>
        <source>&amp;Left (px):</source>
        <translation>左(&amp;L)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Top (px):</source>
        <translation>上(&amp;T)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Right (px):</source>
        <translation>右(&amp;R)（像素）：</translation>
    </message>
    <message>
        <source>&amp;Bottom (px):</source>
        <translation>下(&amp;B)（像素）：</translation>
    </message>
    <message>
        <source>Line &amp;Spacing (%):</source>
        <translation>行距(&amp;S)（%）：</translation>
    </message>
    <message>
        <source>&amp;Print Page Setup...</source>
        <translation>打印页面设置(&amp;P)...</translation>
    </message>
    <message>
        <source>Document Page Setup</source>
        <translation>文档页面设置</translation>
    </message>
</context>
<context>
    <name>CPerfomancePage</name>
    <message>
        <source>Perfomance (affects speed for big documents)</source>
        <translation>性能（影响大文档的速度）</translation>
    </message>
    <message>
        <source>Copy image of formula when copying formula to Clipboard</source>
        <translation>复制公式到剪贴板时同时复制公式图片</translation>
    </message>
    <message>
        <source>In addition to text format and native Equanto format a raster image will be copied to Clipboard also.</source>
        <translation>除文本格式和 Equanto 原生格式外，还会把一张位图复制到剪贴板。</translation>
    </message>
    <message>
        <source>Update MathML editor on-the-fly</source>
        <translation>实时更新 MathML 文本</translation>
    </message>
    <message>
        <source>Refresh MathML Editor contents automatically each time when the current document is changed or a user switches between documents, in order to reflect in text changes in formula visual appearance. If you turn this option off, then a button </source>
        <translation>每当当前文档改变或切换文档时，自动刷新 MathML 文本，使其反映公式外观的变化。关闭此选项后，需要点击按钮</translation>
    </message>
    <message>
        <source>should be clicked to update MathML editor contents according to formula visual appearance.</source>
        <translation>才会按公式外观更新 MathML 文本。</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>自动更新</translation>
    </message>
    <message>
        <source>Allow automatic update requests</source>
        <translation>允许自动检查更新</translation>
    </message>
    <message>
        <source>Check periodically if a new version of the software is available.</source>
        <translation>定期检查是否有软件新版本。</translation>
    </message>
</context>
<context>
    <name>CRenderingPage</name>
    <message>
        <source>MathML Rendering</source>
        <translation>MathML 渲染</translation>
    </message>
    <message>
        <source>Multiple characters &lt;mi&gt; are italic</source>
        <translation>多字符 &lt;mi&gt; 显示为斜体</translation>
    </message>
    <message>
        <source>Identifiers (content of &amp;lt;mi&amp;gt; tag) are rendered as italic even if they have more than one character length.</source>
        <translation>标识符（&amp;lt;mi&amp;gt; 标记的内容）即使多于一个字符也显示为斜体。</translation>
    </message>
    <message>
        <source>Force using default values of 'mathvariant' and 'mathcolor'</source>
        <translation>强制使用 'mathvariant' 和 'mathcolor' 的默认值</translation>
    </message>
    <message>
        <source>Use default values of Presentation MathML token style attributes instead of current font and color settings of editor</source>
        <translation>使用表现型 MathML 记号样式属性的默认值，而不是编辑器</translation>
    </message>
    <message>
        <source>s styles.</source>
        <translation>当前的字体和颜色样式。</translation>
    </message>
    <message>
        <source>Show hidden markup</source>
        <translation>显示隐藏标记</translation>
    </message>
    <message>
        <source>Invisible Content MathML elements (e.g., declare) will be rendered and allow editing.</source>
        <translation>不可见的内容型 MathML 元素（如 declare）将被显示并可编辑。</translation>
    </message>
    <message>
        <source>Use f' and f'' to render differentiation</source>
        <translation>用 f' 和 f'' 表示求导</translation>
    </message>
    <message>
        <source>Use f&amp;apos; and f&amp;apos;&amp;apos; to render the derivative of the first and the second degree with respect to a bound variable.</source>
        <translation>用 f&amp;apos; 和 f&amp;apos;&amp;apos; 表示对约束变量的一阶和二阶导数。</translation>
    </message>
    <message>
        <source>Render ARC function as an inverse functions (e.g., sin-1)</source>
        <translation>将反三角函数显示为反函数形式（如 sin-1）</translation>
    </message>
    <message>
        <source>Justify text height to the highest symbol</source>
        <translation>文本高度与最高符号对齐</translation>
    </message>
    <message>
        <source>List items and function arguments separator</source>
        <translation>列表项和函数参数的分隔符</translation>
    </message>
    <message>
        <source>Use coma symbol </source>
        <translation>使用逗号 </translation>
    </message>
    <message>
        <source>Use current locale</source>
        <translation>使用当前区域设置</translation>
    </message>
</context>
<context>
    <name>CTranslatePage</name>
    <message>
        <source>Translate to MathML</source>
        <translation>转换为 MathML</translation>
    </message>
    <message>
        <source>Use symbol names for Unicode characters</source>
        <translation>Unicode 字符使用符号名称</translation>
    </message>
    <message>
        <source>Use Entity names instead of Unicode characters numeric codes while converting a formula to MathML.</source>
        <translation>将公式转换为 MathML 时，用实体名称代替 Unicode 字符的数字编码。</translation>
    </message>
    <message>
        <source>'Display' attribute</source>
        <translation>'display' 属性</translation>
    </message>
    <message>
        <source>block</source>
        <translation>块</translation>
    </message>
    <message>
        <source>inline</source>
        <translation>行内</translation>
    </message>
    <message>
        <source>Attribute 'display' of the root tag &amp;lt;math&amp;gt; value will have this value for usage in XHTML.</source>
        <translation>根标记 &amp;lt;math&amp;gt; 的 'display' 属性取此值，供 XHTML 使用。</translation>
    </message>
    <message>
        <source>Namespace</source>
        <translation>命名空间</translation>
    </message>
    <message>
        <source>no namespace</source>
        <translation>无命名空间</translation>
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
        <translation>将文档转换为 MathML 时如何使用命名空间。</translation>
    </message>
    <message>
        <source>&lt;times/&gt;</source>
        <translation>&lt;times/&gt;</translation>
    </message>
    <message>
        <source>How to render &amp;lt;times/&amp;gt; element in Content MathML.</source>
        <translation>内容型 MathML 中 &amp;lt;times/&amp;gt; 元素的显示方式。</translation>
    </message>
    <message>
        <source> Export only Content MathML markup</source>
        <translation> 只导出内容型 MathML 标记</translation>
    </message>
    <message>
        <source>Do NOT keep Presentation MathML tags and attributes for color and font when exporting Content MathML.</source>
        <translation>导出内容型 MathML 时，不保留表示颜色和字体的表现型 MathML 标记和属性。</translation>
    </message>
</context>
<context>
    <name>CTypesettingPage</name>
    <message>
        <source>Typesetting Rules</source>
        <translation>排版规则</translation>
    </message>
    <message>
        <source>"Content MathML" Input Mode</source>
        <translation>“内容型 MathML”输入模式</translation>
    </message>
    <message>
        <source>Automatically detect Content MathML statements while a user inputs text (e.g., insert arithmetic operation if + is typed, or insert sin function form instead of sequential s, i, n characters).</source>
        <translation>输入时自动识别内容型 MathML 语句（例如输入 + 时插入算术运算，连续输入 s、i、n 时插入 sin 函数）。</translation>
    </message>
    <message>
        <source>Move out of the current node on a lower precedence operator</source>
        <translation>输入优先级较低的运算符时移出当前节点</translation>
    </message>
    <message>
        <source>If a newly typed operator has lower precedence than the current operator under the caret, then automatically move the caret to the right (i.e., out of the current operator under the caret).</source>
        <translation>新输入的运算符优先级低于光标处的运算符时，光标自动右移（移出光标处的运算符）。</translation>
    </message>
    <message>
        <source>Put an input slot for a derivative at the numerator</source>
        <translation>导数的输入位置放在分子</translation>
    </message>
    <message>
        <source>If a user inserts a derivative in the form dx/dt, put an input slot at the numerator instead of the area after the fraction.</source>
        <translation>以 dx/dt 形式插入导数时，输入位置放在分子，而不是分数之后。</translation>
    </message>
    <message>
        <source> Insert times and power operations when identifiers and numbers are typed</source>
        <translation> 输入标识符和数字时自动插入乘法和乘方</translation>
    </message>
    <message>
        <source>Identifiers are considered to be single-letter.&lt;br/&gt;When a user is sequentially typing one character, an exponentiation operator is inserted and power is automatically adjusted. When a user is sequentially typing characters and numbers, times operations are inserted between them automatically.</source>
        <translation>标识符视为单个字母。&lt;br/&gt;连续输入同一字符时插入乘方运算并自动调整指数；连续输入字母和数字时在其间自动插入乘法运算。</translation>
    </message>
</context>
<context>
    <name>CWarningsPage</name>
    <message>
        <source>Warnings and Information</source>
        <translation>警告和信息</translation>
    </message>
    <message>
        <source>Show MathML navigation info</source>
        <translation>显示 MathML 导航信息</translation>
    </message>
    <message>
        <source>Display navigation information about the current and the parent MathML nodes in the Status Bar.</source>
        <translation>在状态栏显示当前和上级 MathML 节点的导航信息。</translation>
    </message>
    <message>
        <source>Show warning when inserting plain text from Clipboard</source>
        <translation>从剪贴板插入纯文本时显示警告</translation>
    </message>
    <message>
        <source>Show warning message if the clipboard text can't be converted into equations because of error(s).</source>
        <translation>剪贴板中的文本因错误无法转换为公式时显示警告。</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <source>&amp;Type:</source>
        <translation>类型(&amp;T)：</translation>
    </message>
    <message>
        <source>Token element: Identifier</source>
        <translation>记号元素：标识符</translation>
    </message>
    <message>
        <source>&amp;Base:</source>
        <translation>底数(&amp;B)：</translation>
    </message>
    <message>
        <source>Token element: Number</source>
        <translation>记号元素：数字</translation>
    </message>
    <message>
        <source>&amp;Arguments:</source>
        <translation>参数(&amp;A)：</translation>
    </message>
    <message>
        <source>&amp;Occurance:</source>
        <translation>出现方式(&amp;O)：</translation>
    </message>
    <message>
        <source>Insert a slot into the constructor for initializing of the variable</source>
        <translation>在构造中插入用于初始化变量的输入位置</translation>
    </message>
    <message>
        <source>Attributes of the 'declare' constructor</source>
        <translation>'declare' 构造的属性</translation>
    </message>
    <message>
        <source>&amp;Operator:</source>
        <translation>运算符(&amp;O)：</translation>
    </message>
    <message>
        <source>&amp;Number of bvar elements:</source>
        <translation>bvar 元素个数(&amp;N)：</translation>
    </message>
    <message>
        <source>&amp;Rows:</source>
        <translation>行数(&amp;R)：</translation>
    </message>
    <message>
        <source>&amp;Columns:</source>
        <translation>列数(&amp;C)：</translation>
    </message>
    <message>
        <source>Table Properties</source>
        <translation>表格属性</translation>
    </message>
</context>
<context>
    <name>QEquantoEditWindow</name>
    <message>
        <source>Auto Math</source>
        <translation>自动数学</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>变量</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>希腊字母</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>向量</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>运算符</translation>
    </message>
    <message>
        <source>Extra Math</source>
        <translation>扩展数学</translation>
    </message>
    <message>
        <source>User 1</source>
        <translation>用户 1</translation>
    </message>
    <message>
        <source>User 2</source>
        <translation>用户 2</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>其他...</translation>
    </message>
    <message>
        <source>&amp;Calculation</source>
        <translation>计算(&amp;C)</translation>
    </message>
</context>
<context>
    <name>QEquantoMainWindow</name>
    <message>
        <source>:/dox/license.html</source>
        <translation>:/dox/license_CN.html</translation>
    </message>
    <message>
        <source>Web Pages (*.html *.htm);; MathML Text (*.mml *.mathml);;All Files (*.*)</source>
        <translation>网页 (*.html *.htm);; MathML 文本 (*.mml *.mathml);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Portable Network Graphics Format (*.png);;JPEG File Interchange Format (*.jpg *.jpeg);;Windows Bitmap Format (*.bmp);;X11 Bitmap (*.xbm);;Tagged Image File Format (*.tiff);;Portable Pixmap (*.ppm);;Image Files (*.bmp *.gif *.jpg *.jpeg *.png *.ppm *.tiff *.xbm *.xpm);;All Files (*.*)</source>
        <translation>PNG 图片 (*.png);;JPEG 图片 (*.jpg *.jpeg);;Windows 位图 (*.bmp);;X11 位图 (*.xbm);;TIFF 图片 (*.tiff);;PPM 图片 (*.ppm);;图片文件 (*.bmp *.gif *.jpg *.jpeg *.png *.ppm *.tiff *.xbm *.xpm);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>SVG Files (*.svg);;All Files (*.*)</source>
        <translation>SVG 文件 (*.svg);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>PDF Files (*.pdf);;All Files (*.*)</source>
        <translation>PDF 文件 (*.pdf);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</source>
        <translation>MathML 文件 (*.mml);;XML 文件 (*.xml);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Formula editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>关闭(&amp;O)</translation>
    </message>
    <message>
        <source>Ctrl+F4</source>
        <translation>Ctrl+F4</translation>
    </message>
    <message>
        <source>Close &amp;All</source>
        <translation>全部关闭(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>平铺(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>层叠(&amp;C)</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>下一个(&amp;X)</translation>
    </message>
    <message>
        <source>Pre&amp;vious</source>
        <translation>上一个(&amp;V)</translation>
    </message>
    <message>
        <source>MathML Text</source>
        <translation>MathML 文本</translation>
    </message>
    <message>
        <source>Find MathML Files</source>
        <translation>查找 MathML 文件</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新建(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>打开(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>另存为(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>导出(&amp;E)</translation>
    </message>
    <message>
        <source>As &amp;PDF...</source>
        <translation>PDF(&amp;P)...</translation>
    </message>
    <message>
        <source>As &amp;Image...</source>
        <translation>图片(&amp;I)...</translation>
    </message>
    <message>
        <source>As &amp;SVG...</source>
        <translation>SVG(&amp;S)...</translation>
    </message>
    <message>
        <source>As &amp;Web Page...</source>
        <translation>网页(&amp;W)...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>打印(&amp;P)...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>打印预览(&amp;V)...</translation>
    </message>
    <message>
        <source>Page Set&amp;up...</source>
        <translation>页面设置(&amp;U)...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>编辑(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>撤销(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>重做(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>剪切(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>全选(&amp;A)</translation>
    </message>
    <message>
        <source>Copy &amp;Whole Document</source>
        <translation>复制整个文档(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>放大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>缩小(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>缩放(&amp;Z)</translation>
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
        <translation>显示嵌套(&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Read-only Display</source>
        <translation>只读显示(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;MathML Text</source>
        <translation>MathML 文本(&amp;M)</translation>
    </message>
    <message>
        <source>MathML Text &amp;Follows the Document</source>
        <translation>MathML 文本随文档更新(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Wrap MathML Text</source>
        <translation>MathML 文本自动换行(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Highlight MathML Text</source>
        <translation>MathML 文本语法高亮(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Find MathML Files</source>
        <translation>查找 MathML 文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Symbol...</source>
        <translation>符号(&amp;S)...</translation>
    </message>
    <message>
        <source>&amp;Image...</source>
        <translation>图片(&amp;I)...</translation>
    </message>
    <message>
        <source>&amp;Fraction</source>
        <translation>分数(&amp;F)</translation>
    </message>
    <message>
        <source>Square &amp;Root</source>
        <translation>平方根(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Root</source>
        <translation>根式(&amp;R)</translation>
    </message>
    <message>
        <source>Su&amp;perscript</source>
        <translation>上标(&amp;P)</translation>
    </message>
    <message>
        <source>Su&amp;bscript</source>
        <translation>下标(&amp;B)</translation>
    </message>
    <message>
        <source>Subscript and Superscr&amp;ipt</source>
        <translation>上下标(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Over</source>
        <translation>上方(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Under</source>
        <translation>下方(&amp;U)</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>格式(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>样式(&amp;S)</translation>
    </message>
    <message>
        <source>Si&amp;ze</source>
        <translation>尺寸(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;Large Symbol</source>
        <translation>大符号(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Regular</source>
        <translation>常规(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Subscript</source>
        <translation>下标(&amp;S)</translation>
    </message>
    <message>
        <source>S&amp;ub-Subscript</source>
        <translation>次下标(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>其他(&amp;O)...</translation>
    </message>
    <message>
        <source>S&amp;maller</source>
        <translation>缩小(&amp;M)</translation>
    </message>
    <message>
        <source>Ctrl+[</source>
        <translation>Ctrl+[</translation>
    </message>
    <message>
        <source>L&amp;arger</source>
        <translation>放大(&amp;A)</translation>
    </message>
    <message>
        <source>Ctrl+]</source>
        <translation>Ctrl+]</translation>
    </message>
    <message>
        <source>&amp;Define Styles...</source>
        <translation>定义样式(&amp;D)...</translation>
    </message>
    <message>
        <source>Define Si&amp;zes...</source>
        <translation>定义尺寸(&amp;Z)...</translation>
    </message>
    <message>
        <source>&amp;Calculation</source>
        <translation>计算(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Evaluate</source>
        <translation>求值(&amp;E)</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <source>Evaluate the content formula at the caret and insert its result</source>
        <translation>计算光标处的内容型公式并插入结果</translation>
    </message>
    <message>
        <source>Insert &amp;Assignment</source>
        <translation>插入赋值(&amp;A)</translation>
    </message>
    <message>
        <source>O&amp;ptions</source>
        <translation>选项(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Presets</source>
        <translation>预设(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Word Processor</source>
        <translation>文字处理(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Presentation MathML</source>
        <translation>表现型 MathML(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Content MathML</source>
        <translation>内容型 MathML(&amp;C)</translation>
    </message>
    <message>
        <source>Content MathML with Presentation &amp;Markup</source>
        <translation>带表现型标记的内容型 MathML(&amp;M)</translation>
    </message>
    <message>
        <source>Content MathML with &amp;ASCII-like Typing</source>
        <translation>类 ASCII 输入的内容型 MathML(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Configuration...</source>
        <translation>配置(&amp;C)...</translation>
    </message>
    <message>
        <source>&amp;Build Toolbar Set...</source>
        <translation>定制工具栏(&amp;B)...</translation>
    </message>
    <message>
        <source>Switch &amp;Layout Direction</source>
        <translation>切换布局方向(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>窗口(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>主页(&amp;H)</translation>
    </message>
    <message>
        <source>Editor &amp;Page</source>
        <translation>编辑器页面(&amp;P)</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>检查更新(&amp;U)</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Text style</source>
        <translation>文本样式</translation>
    </message>
    <message>
        <source>Size class</source>
        <translation>尺寸类别</translation>
    </message>
    <message>
        <source>Large Symbol</source>
        <translation>大符号</translation>
    </message>
    <message>
        <source>Regular</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Subscript</source>
        <translation>下标</translation>
    </message>
    <message>
        <source>Sub-Subscript</source>
        <translation>次下标</translation>
    </message>
    <message>
        <source>Other...</source>
        <translation>其他...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Zoom (%)</source>
        <translation>缩放（%）</translation>
    </message>
    <message>
        <source>Calculation</source>
        <translation>计算</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>文件已打开</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>文件已保存</translation>
    </message>
    <message>
        <source>Save Document as PDF</source>
        <translation>将文档保存为 PDF</translation>
    </message>
    <message>
        <source>Save Document as SVG</source>
        <translation>将文档保存为 SVG</translation>
    </message>
    <message>
        <source>Save Document as Image</source>
        <translation>将文档保存为图片</translation>
    </message>
    <message>
        <source>Save Document as Web Page</source>
        <translation>将文档保存为网页</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 mode&amp;nbsp;&lt;/p&gt;</source>
        <translation>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3模式&amp;nbsp;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>内容</translation>
    </message>
    <message>
        <source>Presentation</source>
        <translation>表现</translation>
    </message>
    <message>
        <source>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3 non-visual content&amp;nbsp;&lt;/p&gt;</source>
        <translation>&lt;p style="font-weight: %1; color: %2;"&gt;&amp;nbsp;%3不可见内容&amp;nbsp;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Current preset: Word Processor</source>
        <translation>当前预设：文字处理</translation>
    </message>
    <message>
        <source>Current preset: Presentation MathML</source>
        <translation>当前预设：表现型 MathML</translation>
    </message>
    <message>
        <source>Current preset: Content MathML</source>
        <translation>当前预设：内容型 MathML</translation>
    </message>
    <message>
        <source>Current preset: Content MathML with Presentation markup</source>
        <translation>当前预设：带表现型标记的内容型 MathML</translation>
    </message>
    <message>
        <source>Current preset: Content MathML with ASCII-like typing</source>
        <translation>当前预设：类 ASCII 输入的内容型 MathML</translation>
    </message>
    <message>
        <source>Current options preset: User Defined</source>
        <translation>当前选项预设：用户自定义</translation>
    </message>
    <message>
        <source>MathML rendering settings are changed. Do you want to reload current document with new rendering settings?</source>
        <translation>MathML 渲染设置已更改。要按新设置重新载入当前文档吗？</translation>
    </message>
    <message>
        <source>Thank you. Your request was sent to %1.</source>
        <translation>谢谢，您的请求已发送到 %1。</translation>
    </message>
    <message>
        <source>Update to a new version of %1 is available.</source>
        <translation>%1 有新版本可以更新。</translation>
    </message>
    <message>
        <source>Updates are available...</source>
        <translation>有可用更新...</translation>
    </message>
    <message>
        <source>The update site says there are no updates.</source>
        <translation>更新站点表示没有可用更新。</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example&lt;br&gt;web: %3</source>
        <translation>&lt;b&gt;%1 信息：&lt;/b&gt;&lt;br&gt;版本 %2&lt;br&gt;Tolvarine 实验室出品的公式编辑器&lt;br&gt;邮箱：equanto@tolvarine.example&lt;br&gt;网站：%3</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>No update service is set, so no request was sent. Ask your administrator for new versions.</source>
        <translation>未设置更新服务，没有发送任何请求。如需新版本，请联系管理员。</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1 Info:&lt;/b&gt;&lt;br&gt;Version %2&lt;br&gt;A formula editor by Tolvarine Laboratory&lt;br&gt;mail: equanto@tolvarine.example</source>
        <translation>&lt;b&gt;%1 信息：&lt;/b&gt;&lt;br&gt;版本 %2&lt;br&gt;Tolvarine 实验室出品的公式编辑器&lt;br&gt;邮箱：equanto@tolvarine.example</translation>
    </message>
    <message>
        <source>web: %1</source>
        <translation>网址：%1</translation>
    </message>
    <message>
        <source>No web address is set for this link.</source>
        <translation>此链接未设置网址。</translation>
    </message>
</context>
<context>
    <name>QEquantoViewWindow</name>
    <message>
        <source>MathML Files (*.mml);;XML Files (*.xml);;All Files (*.*)</source>
        <translation>MathML 文件 (*.mml);;XML 文件 (*.xml);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Cannot read file %1</source>
        <translation>无法读取文件 %1</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Cannot write file %1</source>
        <translation>无法写入文件 %1</translation>
    </message>
    <message>
        <source>'%1' has been modified.
Do you want to save your changes?</source>
        <translation>“%1”已修改。
要保存更改吗？</translation>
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
        <translation>选择文件夹</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>上一级</translation>
    </message>
    <message>
        <source>Parent directory</source>
        <translation>上级文件夹</translation>
    </message>
    <message>
        <source>In:</source>
        <translation>位置：</translation>
    </message>
    <message>
        <source>Subfolders</source>
        <translation>包括子文件夹</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>查找(&amp;F)</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>视图(&amp;V)</translation>
    </message>
    <message>
        <source>Show the file without editing it</source>
        <translation>只查看文件，不编辑</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开(&amp;O)</translation>
    </message>
    <message>
        <source>Open the file for editing</source>
        <translation>打开文件进行编辑</translation>
    </message>
    <message>
        <source>Searching files...</source>
        <translation>正在查找文件...</translation>
    </message>
    <message>
        <source>Abort Search</source>
        <translation>停止查找</translation>
    </message>
    <message>
        <source>No files found to match %1</source>
        <translation>没有找到与 %1 匹配的文件</translation>
    </message>
    <message>
        <source>%1 file(s) shown of %2 found</source>
        <translation>已显示 %1 个文件，共找到 %2 个</translation>
    </message>
    <message>
        <source>Showing files...</source>
        <translation>正在显示文件...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Find Files</source>
        <translation>查找文件</translation>
    </message>
</context>
<context>
    <name>QMathMLTextEdit</name>
    <message>
        <source>&amp;Load</source>
        <translation>载入(&amp;L)</translation>
    </message>
    <message>
        <source>Show the MathML text of the document</source>
        <translation>显示文档的 MathML 文本</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>插入(&amp;I)</translation>
    </message>
    <message>
        <source>Insert this MathML text into the document</source>
        <translation>将此 MathML 文本插入文档</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>粘贴(&amp;P)</translation>
    </message>
    <message>
        <source>Paste text from the clipboard</source>
        <translation>从剪贴板粘贴文本</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Formula editor</source>
        <translation>公式编辑器</translation>
    </message>
    <message>
        <source>Formula editor for MathML documents.</source>
        <translation>MathML 文档的公式编辑器。</translation>
    </message>
    <message>
        <source>MathML files to open.</source>
        <translation>要打开的 MathML 文件。</translation>
    </message>
</context>
<context>
    <name>CBuildToolbarsetDlg</name>
    <message>
        <source>Math toolbars are created successfully: %1</source>
        <translation>数学工具栏已生成：%1</translation>
    </message>
    <message>
        <source>Failed to write the binary button file: %1</source>
        <translation>无法写入二进制按钮文件：%1</translation>
    </message>
    <message>
        <source>Failed to create binary button file
</source>
        <translation>无法创建二进制按钮文件
</translation>
    </message>
    <message>
        <source>Start building...</source>
        <translation>开始生成...</translation>
    </message>
    <message>
        <source>Open Destination Directory</source>
        <translation>选择目标文件夹</translation>
    </message>
    <message>
        <source>Equanto Button Description Files (*.xml);;All Files (*.*)</source>
        <translation>Equanto 按钮描述文件 (*.xml);;所有文件 (*.*)</translation>
    </message>
    <message>
        <source>Select one or more files to open</source>
        <translation>选择要打开的一个或多个文件</translation>
    </message>
</context>
<context>
    <name>CEquantoDoc</name>
    <message>
        <source>The pasted text is too large for a formula: %1 characters, at most %2 are pasted at once. Nothing was pasted.</source>
        <translation>粘贴的文本对公式来说太大：共 %1 个字符，一次最多粘贴 %2 个。未粘贴任何内容。</translation>
    </message>
    <message>
        <source>The pasted text nests more than %1 levels deep, more than a formula shows. Nothing was pasted.</source>
        <translation>粘贴的文本嵌套超过 %1 层，超出公式能显示的范围。未粘贴任何内容。</translation>
    </message>
</context>
<context>
    <name>CRootNode</name>
    <message>
        <source>'mode'</source>
        <translation>'众数'</translation>
    </message>
    <message>
        <source>'median'</source>
        <translation>'中位数'</translation>
    </message>
    <message>
        <source>'variance'</source>
        <translation>'方差'</translation>
    </message>
    <message>
        <source>'sdev'</source>
        <translation>'标准差'</translation>
    </message>
    <message>
        <source>'mean'</source>
        <translation>'平均值'</translation>
    </message>
    <message>
        <source>'Cartesian product'</source>
        <translation>'笛卡儿积'</translation>
    </message>
    <message>
        <source>'intersect'</source>
        <translation>'交集'</translation>
    </message>
    <message>
        <source>'union'</source>
        <translation>'并集'</translation>
    </message>
    <message>
        <source>'list'</source>
        <translation>'列表'</translation>
    </message>
    <message>
        <source>'set'</source>
        <translation>'集合'</translation>
    </message>
    <message>
        <source>Number of indices in the %1 operator</source>
        <translation>%1 运算符中下标的个数</translation>
    </message>
    <message>
        <source>'partialdiff'</source>
        <translation>'偏导数'</translation>
    </message>
    <message>
        <source>'exists'</source>
        <translation>'存在'</translation>
    </message>
    <message>
        <source>'forall'</source>
        <translation>'任意'</translation>
    </message>
    <message>
        <source>'minimum'</source>
        <translation>'最小值'</translation>
    </message>
    <message>
        <source>'maximum'</source>
        <translation>'最大值'</translation>
    </message>
    <message>
        <source>'lowest common multiple'</source>
        <translation>'最小公倍数'</translation>
    </message>
    <message>
        <source>'greatest common divisor'</source>
        <translation>'最大公约数'</translation>
    </message>
    <message>
        <source>'times'</source>
        <translation>'乘'</translation>
    </message>
    <message>
        <source>'less than or equal'</source>
        <translation>'小于或等于'</translation>
    </message>
    <message>
        <source>'greater than or equal'</source>
        <translation>'大于或等于'</translation>
    </message>
    <message>
        <source>'less than'</source>
        <translation>'小于'</translation>
    </message>
    <message>
        <source>'greater than'</source>
        <translation>'大于'</translation>
    </message>
    <message>
        <source>'equivalence'</source>
        <translation>'等价'</translation>
    </message>
    <message>
        <source>'equals'</source>
        <translation>'等于'</translation>
    </message>
    <message>
        <source>'plus'</source>
        <translation>'加'</translation>
    </message>
    <message>
        <source>'exclusive or'</source>
        <translation>'异或'</translation>
    </message>
    <message>
        <source>'or'</source>
        <translation>'或'</translation>
    </message>
    <message>
        <source>'and'</source>
        <translation>'与'</translation>
    </message>
    <message>
        <source>Arguments of the function composition operator</source>
        <translation>函数复合运算符的参数</translation>
    </message>
    <message>
        <source>Arguments of a function or operator to be applied</source>
        <translation>要应用的函数或运算符的参数</translation>
    </message>
    <message>
        <source>Indexing into vectors, matrices and lists</source>
        <translation>向量、矩阵和列表的下标</translation>
    </message>
    <message>
        <source>Number of pieces in the 'piecewise' declaration</source>
        <translation>'piecewise' 声明中分段的个数</translation>
    </message>
    <message>
        <source>Number of bound variables in the %1 constructor</source>
        <translation>%1 构造中约束变量的个数</translation>
    </message>
    <message>
        <source>Number of elements in the %1 constructor</source>
        <translation>%1 构造中元素的个数</translation>
    </message>
    <message>
        <source>Conditions of the %1 operator</source>
        <translation>%1 运算符的条件</translation>
    </message>
    <message>
        <source>Number of bound variables in the %1 operator</source>
        <translation>%1 运算符中约束变量的个数</translation>
    </message>
    <message>
        <source>Arguments of the %1 operator</source>
        <translation>%1 运算符的参数</translation>
    </message>
    <message>
        <source>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</source>
        <translation>当前 MathML 文本有错误，无法转换为表达式。要将其作为纯文本插入吗？</translation>
    </message>
</context>
<context>
    <name>QEquantoWidget</name>
    <message>
        <source>Current MathML text cannot be converted into expression because of error(s). Do you wish to insert this MathML text as a plain text?</source>
        <translation>当前 MathML 文本有错误，无法转换为表达式。要将其作为纯文本插入吗？</translation>
    </message>
    <message>
        <source>The value could not be written into the document.</source>
        <translation>无法把结果写入文档。</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

%1</source>
        <translation>无法求值。

%1</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

Failed to find Content MathML node under the caret.

Only formulas typed as content MathML are calculated: choose Options → Presets → Content MathML, type the formula again and choose Calculation → Evaluate (Ctrl+=).</source>
        <translation>无法求值。

光标处没有内容型 MathML 节点。

只有以内容型 MathML 输入的公式才能求值：请选择“选项 → 预设 → 内容型 MathML”，重新输入公式，再选择“计算 → 求值”（Ctrl+=）。</translation>
    </message>
    <message>
        <source>Evaluation is unavailable.

The formula at the caret stands inside a presentation template, which is not calculated. Switch to a content preset (Options) and insert the fraction or root again: it then goes in as a content template.</source>
        <translation>无法求值。

光标处的公式位于表现型模板之中，表现型模板不参与计算。请切换到内容型预设（选项），再重新插入分式或根式：它们将作为内容型模板插入。</translation>
    </message>
    <message>
        <source>Font Size (pt):</source>
        <translation>字号（磅）：</translation>
    </message>
    <message>
        <source>Select Other Size</source>
        <translation>选择其他字号</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>打印文档</translation>
    </message>
    <message>
        <source>The file holds no MathML. Insert its text as plain text?</source>
        <translation>文件中没有 MathML。要将其文字作为纯文本插入吗？</translation>
    </message>
    <message>
        <source>Failed to open file %1</source>
        <translation>无法打开文件 %1</translation>
    </message>
</context>
<context>
    <name>BuildToolbarset</name>
    <message>
        <source>Messages:</source>
        <translation>消息：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Destination folder:</source>
        <translation>目标文件夹：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Source files:</source>
        <translation>源文件：</translation>
    </message>
    <message>
        <source>Build Math Toolbars</source>
        <translation>生成数学工具栏</translation>
    </message>
</context>
<context>
    <name>EquantoButtons</name>
    <message>
        <source>Row</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Error message</source>
        <translation>错误信息</translation>
    </message>
    <message>
        <source>Phantom</source>
        <translation>隐形占位</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>Content identifier</source>
        <translation>内容标识符</translation>
    </message>
    <message>
        <source>Content number</source>
        <translation>内容数值</translation>
    </message>
    <message>
        <source>Rational number</source>
        <translation>有理数</translation>
    </message>
    <message>
        <source>Content MathML</source>
        <translation>内容 MathML</translation>
    </message>
    <message>
        <source>Assignment</source>
        <translation>赋值</translation>
    </message>
    <message>
        <source>Plus or minus</source>
        <translation>正负</translation>
    </message>
    <message>
        <source>Plus or minus, unary</source>
        <translation>正负（一元）</translation>
    </message>
    <message>
        <source>Second derivative of a function</source>
        <translation>函数的二阶导数</translation>
    </message>
    <message>
        <source>Empty operator</source>
        <translation>空运算符</translation>
    </message>
    <message>
        <source>Unary plus</source>
        <translation>正号（一元加）</translation>
    </message>
    <message>
        <source>Unary minus</source>
        <translation>负号（一元减）</translation>
    </message>
    <message>
        <source>Hair space</source>
        <translation>极细空格</translation>
    </message>
    <message>
        <source>Zero width space</source>
        <translation>零宽空格</translation>
    </message>
    <message>
        <source>Four-per-em space</source>
        <translation>四分之一全角空格</translation>
    </message>
    <message>
        <source>En space</source>
        <translation>半角空格</translation>
    </message>
    <message>
        <source>No-break space</source>
        <translation>不换行空格</translation>
    </message>
    <message>
        <source>Left parenthesis</source>
        <translation>左圆括号</translation>
    </message>
    <message>
        <source>Right parenthesis</source>
        <translation>右圆括号</translation>
    </message>
    <message>
        <source>Left square bracket</source>
        <translation>左方括号</translation>
    </message>
    <message>
        <source>Right square bracket</source>
        <translation>右方括号</translation>
    </message>
    <message>
        <source>Left curly bracket</source>
        <translation>左花括号</translation>
    </message>
    <message>
        <source>Right curly bracket</source>
        <translation>右花括号</translation>
    </message>
    <message>
        <source>Mathematical left angle bracket</source>
        <translation>数学左尖括号</translation>
    </message>
    <message>
        <source>Mathematical right angle bracket</source>
        <translation>数学右尖括号</translation>
    </message>
    <message>
        <source>Quotation mark</source>
        <translation>引号</translation>
    </message>
    <message>
        <source>Vertical line</source>
        <translation>竖线</translation>
    </message>
    <message>
        <source>Double vertical line</source>
        <translation>双竖线</translation>
    </message>
    <message>
        <source>Left floor</source>
        <translation>左下取整号</translation>
    </message>
    <message>
        <source>Right floor</source>
        <translation>右下取整号</translation>
    </message>
    <message>
        <source>Left ceiling</source>
        <translation>左上取整号</translation>
    </message>
    <message>
        <source>Right ceiling</source>
        <translation>右上取整号</translation>
    </message>
    <message>
        <source>Low line</source>
        <translation>下划线符号</translation>
    </message>
    <message>
        <source>Subset of</source>
        <translation>包含于</translation>
    </message>
    <message>
        <source>Neither a subset of nor equal to</source>
        <translation>既不包含于也不等于</translation>
    </message>
    <message>
        <source>Subset of above not equal to</source>
        <translation>真包含于（下加不等号）</translation>
    </message>
    <message>
        <source>Superset of above not equal to</source>
        <translation>真包含（下加不等号）</translation>
    </message>
    <message>
        <source>Reversed tilde</source>
        <translation>反波浪号</translation>
    </message>
    <message>
        <source>All equal to</source>
        <translation>全等于</translation>
    </message>
    <message>
        <source>Normal subgroup of</source>
        <translation>是…的正规子群</translation>
    </message>
    <message>
        <source>Contains as normal subgroup</source>
        <translation>以…为正规子群</translation>
    </message>
    <message>
        <source>Equals sign</source>
        <translation>等号</translation>
    </message>
    <message>
        <source>Approaches the limit</source>
        <translation>趋近于极限</translation>
    </message>
    <message>
        <source>Estimates</source>
        <translation>估计为</translation>
    </message>
    <message>
        <source>Delta equal to</source>
        <translation>定义为（三角等号）</translation>
    </message>
    <message>
        <source>Precedes</source>
        <translation>先于</translation>
    </message>
    <message>
        <source>Succeeds</source>
        <translation>后于</translation>
    </message>
    <message>
        <source>Asymptotically equal to</source>
        <translation>渐近等于</translation>
    </message>
    <message>
        <source>Almost equal to</source>
        <translation>约等于</translation>
    </message>
    <message>
        <source>Plus-minus sign</source>
        <translation>正负号</translation>
    </message>
    <message>
        <source>Circled minus</source>
        <translation>圆圈减号</translation>
    </message>
    <message>
        <source>Subset of above equals sign</source>
        <translation>包含于（下加等号）</translation>
    </message>
    <message>
        <source>Superset of above equals sign</source>
        <translation>包含（下加等号）</translation>
    </message>
    <message>
        <source>Empty set</source>
        <translation>空集</translation>
    </message>
    <message>
        <source>Bullet</source>
        <translation>圆点</translation>
    </message>
    <message>
        <source>Solidus</source>
        <translation>斜线</translation>
    </message>
    <message>
        <source>Partial differential</source>
        <translation>偏微分号</translation>
    </message>
    <message>
        <source>Double-struck italic capital d</source>
        <translation>空心斜体大写字母 ⅅ</translation>
    </message>
    <message>
        <source>Double-struck italic small d</source>
        <translation>空心斜体小写字母 ⅆ</translation>
    </message>
    <message>
        <source>Function application</source>
        <translation>函数应用（不可见）</translation>
    </message>
    <message>
        <source>Invisible times</source>
        <translation>不可见乘号</translation>
    </message>
    <message>
        <source>Invisible separator</source>
        <translation>不可见分隔符</translation>
    </message>
    <message>
        <source>Black vertical rectangle</source>
        <translation>实心竖长方形</translation>
    </message>
    <message>
        <source>Less-than sign</source>
        <translation>小于号</translation>
    </message>
    <message>
        <source>Greater-than sign</source>
        <translation>大于号</translation>
    </message>
    <message>
        <source>Less-than or equal to</source>
        <translation>小于或等于</translation>
    </message>
    <message>
        <source>Greater-than or equal to</source>
        <translation>大于或等于</translation>
    </message>
    <message>
        <source>Not equal to</source>
        <translation>不等于</translation>
    </message>
    <message>
        <source>Identical to</source>
        <translation>恒等于</translation>
    </message>
    <message>
        <source>Tilde operator</source>
        <translation>波浪号运算符</translation>
    </message>
    <message>
        <source>Approximately equal to</source>
        <translation>近似等于</translation>
    </message>
    <message>
        <source>Proportional to</source>
        <translation>正比于</translation>
    </message>
    <message>
        <source>Much less-than</source>
        <translation>远小于</translation>
    </message>
    <message>
        <source>Much greater-than</source>
        <translation>远大于</translation>
    </message>
    <message>
        <source>Up tack</source>
        <translation>垂直于</translation>
    </message>
    <message>
        <source>Parallel to</source>
        <translation>平行于</translation>
    </message>
    <message>
        <source>Logical and</source>
        <translation>逻辑与</translation>
    </message>
    <message>
        <source>Logical or</source>
        <translation>逻辑或</translation>
    </message>
    <message>
        <source>Not sign</source>
        <translation>非号</translation>
    </message>
    <message>
        <source>Rightwards double arrow</source>
        <translation>向右双线箭头</translation>
    </message>
    <message>
        <source>Left right double arrow</source>
        <translation>左右双线箭头</translation>
    </message>
    <message>
        <source>For all</source>
        <translation>对任意</translation>
    </message>
    <message>
        <source>There exists</source>
        <translation>存在</translation>
    </message>
    <message>
        <source>Therefore</source>
        <translation>所以</translation>
    </message>
    <message>
        <source>Because</source>
        <translation>因为</translation>
    </message>
    <message>
        <source>Thin space</source>
        <translation>窄空格</translation>
    </message>
    <message>
        <source>Medium mathematical space</source>
        <translation>中等数学空格</translation>
    </message>
    <message>
        <source>Em space</source>
        <translation>全角空格</translation>
    </message>
    <message>
        <source>Plus sign</source>
        <translation>加号</translation>
    </message>
    <message>
        <source>Minus sign</source>
        <translation>减号</translation>
    </message>
    <message>
        <source>Minus-or-plus sign</source>
        <translation>负正号</translation>
    </message>
    <message>
        <source>Multiplication sign</source>
        <translation>乘号</translation>
    </message>
    <message>
        <source>Division sign</source>
        <translation>除号</translation>
    </message>
    <message>
        <source>Dot operator</source>
        <translation>点乘号</translation>
    </message>
    <message>
        <source>Ring operator</source>
        <translation>圆圈运算符</translation>
    </message>
    <message>
        <source>Circled plus</source>
        <translation>圆圈加号</translation>
    </message>
    <message>
        <source>Circled times</source>
        <translation>圆圈乘号</translation>
    </message>
    <message>
        <source>Asterisk operator</source>
        <translation>星号运算符</translation>
    </message>
    <message>
        <source>Rightwards arrow</source>
        <translation>向右箭头</translation>
    </message>
    <message>
        <source>Leftwards arrow</source>
        <translation>向左箭头</translation>
    </message>
    <message>
        <source>Left right arrow</source>
        <translation>左右箭头</translation>
    </message>
    <message>
        <source>Upwards arrow</source>
        <translation>向上箭头</translation>
    </message>
    <message>
        <source>Downwards arrow</source>
        <translation>向下箭头</translation>
    </message>
    <message>
        <source>Up down arrow</source>
        <translation>上下箭头</translation>
    </message>
    <message>
        <source>Leftwards double arrow</source>
        <translation>向左双线箭头</translation>
    </message>
    <message>
        <source>Upwards double arrow</source>
        <translation>向上双线箭头</translation>
    </message>
    <message>
        <source>Downwards double arrow</source>
        <translation>向下双线箭头</translation>
    </message>
    <message>
        <source>Rightwards arrow from bar</source>
        <translation>带竖线的向右箭头（映射到）</translation>
    </message>
    <message>
        <source>Rightwards arrow over leftwards arrow</source>
        <translation>上右下左箭头</translation>
    </message>
    <message>
        <source>Leftwards arrow over rightwards arrow</source>
        <translation>上左下右箭头</translation>
    </message>
    <message>
        <source>Rightwards harpoon with barb upwards</source>
        <translation>向右鱼叉箭头（倒钩向上）</translation>
    </message>
    <message>
        <source>Leftwards harpoon with barb downwards</source>
        <translation>向左鱼叉箭头（倒钩向下）</translation>
    </message>
    <message>
        <source>North east arrow</source>
        <translation>右上箭头</translation>
    </message>
    <message>
        <source>South east arrow</source>
        <translation>右下箭头</translation>
    </message>
    <message>
        <source>Long rightwards arrow</source>
        <translation>向右长箭头</translation>
    </message>
    <message>
        <source>Long leftwards arrow</source>
        <translation>向左长箭头</translation>
    </message>
    <message>
        <source>Long left right arrow</source>
        <translation>左右长箭头</translation>
    </message>
    <message>
        <source>Element of</source>
        <translation>属于</translation>
    </message>
    <message>
        <source>Not an element of</source>
        <translation>不属于</translation>
    </message>
    <message>
        <source>Contains as member</source>
        <translation>包含元素</translation>
    </message>
    <message>
        <source>Superset of</source>
        <translation>包含</translation>
    </message>
    <message>
        <source>Subset of or equal to</source>
        <translation>包含于或等于</translation>
    </message>
    <message>
        <source>Superset of or equal to</source>
        <translation>包含或等于</translation>
    </message>
    <message>
        <source>Not a subset of</source>
        <translation>不包含于</translation>
    </message>
    <message>
        <source>Intersection</source>
        <translation>交集</translation>
    </message>
    <message>
        <source>Union</source>
        <translation>并集</translation>
    </message>
    <message>
        <source>Set minus</source>
        <translation>差集</translation>
    </message>
    <message>
        <source>Greek small letter pi</source>
        <translation>希腊小写字母 π</translation>
    </message>
    <message>
        <source>Infinity</source>
        <translation>无穷大</translation>
    </message>
    <message>
        <source>Double-struck italic small e</source>
        <translation>空心斜体小写字母 ⅇ</translation>
    </message>
    <message>
        <source>Double-struck italic small i</source>
        <translation>空心斜体小写字母 ⅈ</translation>
    </message>
    <message>
        <source>Planck constant over two pi</source>
        <translation>约化普朗克常数 ħ</translation>
    </message>
    <message>
        <source>Alef symbol</source>
        <translation>阿列夫符号 ℵ</translation>
    </message>
    <message>
        <source>Double-struck capital n</source>
        <translation>空心大写字母 ℕ</translation>
    </message>
    <message>
        <source>Double-struck capital z</source>
        <translation>空心大写字母 ℤ</translation>
    </message>
    <message>
        <source>Double-struck capital q</source>
        <translation>空心大写字母 ℚ</translation>
    </message>
    <message>
        <source>Double-struck capital r</source>
        <translation>空心大写字母 ℝ</translation>
    </message>
    <message>
        <source>Nabla</source>
        <translation>哈密顿算子 ∇</translation>
    </message>
    <message>
        <source>Degree sign</source>
        <translation>度符号</translation>
    </message>
    <message>
        <source>Prime</source>
        <translation>撇号</translation>
    </message>
    <message>
        <source>Double prime</source>
        <translation>双撇号</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角</translation>
    </message>
    <message>
        <source>Measured angle</source>
        <translation>量角符号 ∡</translation>
    </message>
    <message>
        <source>White up-pointing small triangle</source>
        <translation>空心小正三角形</translation>
    </message>
    <message>
        <source>White square</source>
        <translation>空心正方形</translation>
    </message>
    <message>
        <source>Script small l</source>
        <translation>手写体小写字母 ℓ</translation>
    </message>
    <message>
        <source>Horizontal ellipsis</source>
        <translation>水平省略号</translation>
    </message>
    <message>
        <source>Midline horizontal ellipsis</source>
        <translation>居中水平省略号</translation>
    </message>
    <message>
        <source>Vertical ellipsis</source>
        <translation>竖直省略号</translation>
    </message>
    <message>
        <source>Down right diagonal ellipsis</source>
        <translation>右下斜省略号</translation>
    </message>
    <message>
        <source>Dagger</source>
        <translation>剑号</translation>
    </message>
    <message>
        <source>Double dagger</source>
        <translation>双剑号</translation>
    </message>
    <message>
        <source>White star</source>
        <translation>空心星号</translation>
    </message>
    <message>
        <source>Lozenge</source>
        <translation>菱形</translation>
    </message>
    <message>
        <source>Divides</source>
        <translation>整除</translation>
    </message>
    <message>
        <source>Does not divide</source>
        <translation>不整除</translation>
    </message>
    <message>
        <source>Down tack</source>
        <translation>顶符号 ⊤</translation>
    </message>
    <message>
        <source>Micro sign</source>
        <translation>微符号</translation>
    </message>
    <message>
        <source>Per mille sign</source>
        <translation>千分号</translation>
    </message>
    <message>
        <source>Double-struck capital c</source>
        <translation>空心大写字母 ℂ</translation>
    </message>
    <message>
        <source>Greek small letter alpha</source>
        <translation>希腊小写字母 α</translation>
    </message>
    <message>
        <source>Greek small letter beta</source>
        <translation>希腊小写字母 β</translation>
    </message>
    <message>
        <source>Greek small letter gamma</source>
        <translation>希腊小写字母 γ</translation>
    </message>
    <message>
        <source>Greek small letter delta</source>
        <translation>希腊小写字母 δ</translation>
    </message>
    <message>
        <source>Greek small letter epsilon</source>
        <translation>希腊小写字母 ε</translation>
    </message>
    <message>
        <source>Greek small letter zeta</source>
        <translation>希腊小写字母 ζ</translation>
    </message>
    <message>
        <source>Greek small letter eta</source>
        <translation>希腊小写字母 η</translation>
    </message>
    <message>
        <source>Greek small letter theta</source>
        <translation>希腊小写字母 θ</translation>
    </message>
    <message>
        <source>Greek small letter iota</source>
        <translation>希腊小写字母 ι</translation>
    </message>
    <message>
        <source>Greek small letter kappa</source>
        <translation>希腊小写字母 κ</translation>
    </message>
    <message>
        <source>Greek small letter lamda</source>
        <translation>希腊小写字母 λ</translation>
    </message>
    <message>
        <source>Greek small letter mu</source>
        <translation>希腊小写字母 μ</translation>
    </message>
    <message>
        <source>Greek small letter nu</source>
        <translation>希腊小写字母 ν</translation>
    </message>
    <message>
        <source>Greek small letter xi</source>
        <translation>希腊小写字母 ξ</translation>
    </message>
    <message>
        <source>Greek small letter omicron</source>
        <translation>希腊小写字母 ο</translation>
    </message>
    <message>
        <source>Greek small letter rho</source>
        <translation>希腊小写字母 ρ</translation>
    </message>
    <message>
        <source>Greek small letter sigma</source>
        <translation>希腊小写字母 σ</translation>
    </message>
    <message>
        <source>Greek small letter tau</source>
        <translation>希腊小写字母 τ</translation>
    </message>
    <message>
        <source>Greek small letter upsilon</source>
        <translation>希腊小写字母 υ</translation>
    </message>
    <message>
        <source>Greek small letter phi</source>
        <translation>希腊小写字母 φ</translation>
    </message>
    <message>
        <source>Greek small letter chi</source>
        <translation>希腊小写字母 χ</translation>
    </message>
    <message>
        <source>Greek small letter psi</source>
        <translation>希腊小写字母 ψ</translation>
    </message>
    <message>
        <source>Greek small letter omega</source>
        <translation>希腊小写字母 ω</translation>
    </message>
    <message>
        <source>Greek theta symbol</source>
        <translation>希腊字母 θ 的变体 ϑ</translation>
    </message>
    <message>
        <source>Greek phi symbol</source>
        <translation>希腊字母 φ 的变体 ϕ</translation>
    </message>
    <message>
        <source>Greek capital letter alpha</source>
        <translation>希腊大写字母 Α</translation>
    </message>
    <message>
        <source>Greek capital letter beta</source>
        <translation>希腊大写字母 Β</translation>
    </message>
    <message>
        <source>Greek capital letter gamma</source>
        <translation>希腊大写字母 Γ</translation>
    </message>
    <message>
        <source>Greek capital letter delta</source>
        <translation>希腊大写字母 Δ</translation>
    </message>
    <message>
        <source>Greek capital letter epsilon</source>
        <translation>希腊大写字母 Ε</translation>
    </message>
    <message>
        <source>Greek capital letter zeta</source>
        <translation>希腊大写字母 Ζ</translation>
    </message>
    <message>
        <source>Greek capital letter eta</source>
        <translation>希腊大写字母 Η</translation>
    </message>
    <message>
        <source>Greek capital letter theta</source>
        <translation>希腊大写字母 Θ</translation>
    </message>
    <message>
        <source>Greek capital letter iota</source>
        <translation>希腊大写字母 Ι</translation>
    </message>
    <message>
        <source>Greek capital letter kappa</source>
        <translation>希腊大写字母 Κ</translation>
    </message>
    <message>
        <source>Greek capital letter lamda</source>
        <translation>希腊大写字母 Λ</translation>
    </message>
    <message>
        <source>Greek capital letter mu</source>
        <translation>希腊大写字母 Μ</translation>
    </message>
    <message>
        <source>Greek capital letter nu</source>
        <translation>希腊大写字母 Ν</translation>
    </message>
    <message>
        <source>Greek capital letter xi</source>
        <translation>希腊大写字母 Ξ</translation>
    </message>
    <message>
        <source>Greek capital letter omicron</source>
        <translation>希腊大写字母 Ο</translation>
    </message>
    <message>
        <source>Greek capital letter pi</source>
        <translation>希腊大写字母 Π</translation>
    </message>
    <message>
        <source>Greek capital letter rho</source>
        <translation>希腊大写字母 Ρ</translation>
    </message>
    <message>
        <source>Greek capital letter sigma</source>
        <translation>希腊大写字母 Σ</translation>
    </message>
    <message>
        <source>Greek capital letter tau</source>
        <translation>希腊大写字母 Τ</translation>
    </message>
    <message>
        <source>Greek capital letter upsilon</source>
        <translation>希腊大写字母 Υ</translation>
    </message>
    <message>
        <source>Greek capital letter phi</source>
        <translation>希腊大写字母 Φ</translation>
    </message>
    <message>
        <source>Greek capital letter chi</source>
        <translation>希腊大写字母 Χ</translation>
    </message>
    <message>
        <source>Greek capital letter psi</source>
        <translation>希腊大写字母 Ψ</translation>
    </message>
    <message>
        <source>Greek capital letter omega</source>
        <translation>希腊大写字母 Ω</translation>
    </message>
    <message>
        <source>Derivative</source>
        <translation>导数</translation>
    </message>
    <message>
        <source>First derivative of a function</source>
        <translation>函数的一阶导数</translation>
    </message>
    <message>
        <source>Derivative of a higher order</source>
        <translation>高阶导数</translation>
    </message>
    <message>
        <source>Partial derivative</source>
        <translation>偏导数</translation>
    </message>
    <message>
        <source>Partial derivative of a higher order</source>
        <translation>高阶偏导数</translation>
    </message>
    <message>
        <source>Parentheses</source>
        <translation>圆括号</translation>
    </message>
    <message>
        <source>Square brackets</source>
        <translation>方括号</translation>
    </message>
    <message>
        <source>Braces</source>
        <translation>花括号</translation>
    </message>
    <message>
        <source>Angle brackets</source>
        <translation>尖括号</translation>
    </message>
    <message>
        <source>Absolute value</source>
        <translation>绝对值</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>范数</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>向下取整</translation>
    </message>
    <message>
        <source>Ceiling</source>
        <translation>向上取整</translation>
    </message>
    <message>
        <source>Opening parenthesis</source>
        <translation>左圆括号</translation>
    </message>
    <message>
        <source>Opening square bracket</source>
        <translation>左方括号</translation>
    </message>
    <message>
        <source>Opening brace</source>
        <translation>左花括号</translation>
    </message>
    <message>
        <source>Opening angle bracket</source>
        <translation>左尖括号</translation>
    </message>
    <message>
        <source>Opening vertical bar</source>
        <translation>左竖线</translation>
    </message>
    <message>
        <source>Opening double vertical bar</source>
        <translation>左双竖线</translation>
    </message>
    <message>
        <source>Closing parenthesis</source>
        <translation>右圆括号</translation>
    </message>
    <message>
        <source>Closing square bracket</source>
        <translation>右方括号</translation>
    </message>
    <message>
        <source>Closing brace</source>
        <translation>右花括号</translation>
    </message>
    <message>
        <source>Closing angle bracket</source>
        <translation>右尖括号</translation>
    </message>
    <message>
        <source>Closing vertical bar</source>
        <translation>右竖线</translation>
    </message>
    <message>
        <source>Closing double vertical bar</source>
        <translation>右双竖线</translation>
    </message>
    <message>
        <source>Full-size fraction (Ctrl+F)</source>
        <translation>全尺寸分数 (Ctrl+F)</translation>
    </message>
    <message>
        <source>Small fraction</source>
        <translation>小分数</translation>
    </message>
    <message>
        <source>Bevelled fraction</source>
        <translation>斜分数</translation>
    </message>
    <message>
        <source>Square root (Ctrl+R)</source>
        <translation>平方根 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Root with index</source>
        <translation>带根指数的根式</translation>
    </message>
    <message>
        <source>Superscript (Ctrl+H)</source>
        <translation>上标 (Ctrl+H)</translation>
    </message>
    <message>
        <source>Subscript (Ctrl+L)</source>
        <translation>下标 (Ctrl+L)</translation>
    </message>
    <message>
        <source>Subscript and superscript</source>
        <translation>上下标</translation>
    </message>
    <message>
        <source>Left superscript</source>
        <translation>左上标</translation>
    </message>
    <message>
        <source>Left and right superscripts</source>
        <translation>左上标与右上标</translation>
    </message>
    <message>
        <source>Left superscript and right subscript</source>
        <translation>左上标与右下标</translation>
    </message>
    <message>
        <source>Left superscript, right subscript and superscript</source>
        <translation>左上标与右上下标</translation>
    </message>
    <message>
        <source>Left subscript</source>
        <translation>左下标</translation>
    </message>
    <message>
        <source>Left subscript and right superscript</source>
        <translation>左下标与右上标</translation>
    </message>
    <message>
        <source>Left and right subscripts</source>
        <translation>左下标与右下标</translation>
    </message>
    <message>
        <source>Left subscript, right subscript and superscript</source>
        <translation>左下标与右上下标</translation>
    </message>
    <message>
        <source>Left subscript and superscript</source>
        <translation>左上下标</translation>
    </message>
    <message>
        <source>Left scripts and right superscript</source>
        <translation>左上下标与右上标</translation>
    </message>
    <message>
        <source>Left scripts and right subscript</source>
        <translation>左上下标与右下标</translation>
    </message>
    <message>
        <source>Scripts on all four corners</source>
        <translation>四角标</translation>
    </message>
    <message>
        <source>Over script</source>
        <translation>上方标注</translation>
    </message>
    <message>
        <source>Under script</source>
        <translation>下方标注</translation>
    </message>
    <message>
        <source>Under and over scripts</source>
        <translation>上下方标注</translation>
    </message>
    <message>
        <source>Sum with limits</source>
        <translation>带上下限的求和</translation>
    </message>
    <message>
        <source>Sum over a variable</source>
        <translation>对变量求和</translation>
    </message>
    <message>
        <source>Sum under a condition</source>
        <translation>带条件的求和</translation>
    </message>
    <message>
        <source>Sum over a domain</source>
        <translation>区域上的求和</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>求和</translation>
    </message>
    <message>
        <source>Indefinite integral</source>
        <translation>不定积分</translation>
    </message>
    <message>
        <source>Definite integral</source>
        <translation>定积分</translation>
    </message>
    <message>
        <source>Integral over an interval</source>
        <translation>区间上的积分</translation>
    </message>
    <message>
        <source>Integral under a condition</source>
        <translation>带条件的积分</translation>
    </message>
    <message>
        <source>Integral over a domain</source>
        <translation>区域上的积分</translation>
    </message>
    <message>
        <source>Integral of a function</source>
        <translation>函数的积分</translation>
    </message>
    <message>
        <source>Integral of a function over a domain</source>
        <translation>函数在区域上的积分</translation>
    </message>
    <message>
        <source>Integral of a function over an interval</source>
        <translation>函数在区间上的积分</translation>
    </message>
    <message>
        <source>Double indefinite integral</source>
        <translation>二重不定积分</translation>
    </message>
    <message>
        <source>Double integral over a domain</source>
        <translation>区域上的二重积分</translation>
    </message>
    <message>
        <source>Double integral under a condition</source>
        <translation>带条件的二重积分</translation>
    </message>
    <message>
        <source>Triple indefinite integral</source>
        <translation>三重不定积分</translation>
    </message>
    <message>
        <source>Triple integral over a domain</source>
        <translation>区域上的三重积分</translation>
    </message>
    <message>
        <source>Triple integral under a condition</source>
        <translation>带条件的三重积分</translation>
    </message>
    <message>
        <source>Double integral with limits</source>
        <translation>带上下限的二重积分</translation>
    </message>
    <message>
        <source>Triple integral with limits</source>
        <translation>带上下限的三重积分</translation>
    </message>
    <message>
        <source>Double integral over intervals</source>
        <translation>区间上的二重积分</translation>
    </message>
    <message>
        <source>Integral to infinity</source>
        <translation>上限为无穷大的积分</translation>
    </message>
    <message>
        <source>Integral from minus infinity</source>
        <translation>下限为负无穷大的积分</translation>
    </message>
    <message>
        <source>Integral over the whole real line</source>
        <translation>整个实数轴上的积分</translation>
    </message>
    <message>
        <source>Triple integral over intervals</source>
        <translation>区间上的三重积分</translation>
    </message>
    <message>
        <source>Overbar</source>
        <translation>上划线</translation>
    </message>
    <message>
        <source>Double overbar</source>
        <translation>双上划线</translation>
    </message>
    <message>
        <source>Underbar</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Double underbar</source>
        <translation>双下划线</translation>
    </message>
    <message>
        <source>Tilde accent</source>
        <translation>上方波浪号</translation>
    </message>
    <message>
        <source>Hat accent</source>
        <translation>上方尖帽号</translation>
    </message>
    <message>
        <source>Frown accent</source>
        <translation>上方弧号</translation>
    </message>
    <message>
        <source>Overbrace</source>
        <translation>上花括号</translation>
    </message>
    <message>
        <source>Underbrace</source>
        <translation>下花括号</translation>
    </message>
    <message>
        <source>Right arrow over</source>
        <translation>上方右箭头</translation>
    </message>
    <message>
        <source>Left arrow over</source>
        <translation>上方左箭头</translation>
    </message>
    <message>
        <source>Right harpoon over</source>
        <translation>上方右鱼叉箭头</translation>
    </message>
    <message>
        <source>Left right arrow over</source>
        <translation>上方左右箭头</translation>
    </message>
    <message>
        <source>Right arrow under</source>
        <translation>下方右箭头</translation>
    </message>
    <message>
        <source>Left arrow under</source>
        <translation>下方左箭头</translation>
    </message>
    <message>
        <source>Right harpoon under</source>
        <translation>下方右鱼叉箭头</translation>
    </message>
    <message>
        <source>Left right arrow under</source>
        <translation>下方左右箭头</translation>
    </message>
    <message>
        <source>Right arrow with text over it</source>
        <translation>上方带文字的右箭头</translation>
    </message>
    <message>
        <source>Left arrow with text over it</source>
        <translation>上方带文字的左箭头</translation>
    </message>
    <message>
        <source>Left right arrow with text over it</source>
        <translation>上方带文字的左右箭头</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text over it</source>
        <translation>上方带文字的上右下左箭头</translation>
    </message>
    <message>
        <source>Harpoons with text over it</source>
        <translation>上方带文字的双鱼叉箭头</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text over it</source>
        <translation>上方带文字的上长右下短左箭头</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text over it</source>
        <translation>上方带文字的上短右下长左箭头</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text over it</source>
        <translation>上方带文字的上长下短鱼叉箭头</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text over it</source>
        <translation>上方带文字的上短下长鱼叉箭头</translation>
    </message>
    <message>
        <source>Right arrow with text under it</source>
        <translation>下方带文字的右箭头</translation>
    </message>
    <message>
        <source>Left arrow with text under it</source>
        <translation>下方带文字的左箭头</translation>
    </message>
    <message>
        <source>Left right arrow with text under it</source>
        <translation>下方带文字的左右箭头</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text under it</source>
        <translation>下方带文字的上右下左箭头</translation>
    </message>
    <message>
        <source>Harpoons with text under it</source>
        <translation>下方带文字的双鱼叉箭头</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text under it</source>
        <translation>下方带文字的上长右下短左箭头</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text under it</source>
        <translation>下方带文字的上短右下长左箭头</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text under it</source>
        <translation>下方带文字的上长下短鱼叉箭头</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text under it</source>
        <translation>下方带文字的上短下长鱼叉箭头</translation>
    </message>
    <message>
        <source>Right arrow with text under and over it</source>
        <translation>上下方带文字的右箭头</translation>
    </message>
    <message>
        <source>Left arrow with text under and over it</source>
        <translation>上下方带文字的左箭头</translation>
    </message>
    <message>
        <source>Left right arrow with text under and over it</source>
        <translation>上下方带文字的左右箭头</translation>
    </message>
    <message>
        <source>Right arrow over left arrow with text under and over it</source>
        <translation>上下方带文字的上右下左箭头</translation>
    </message>
    <message>
        <source>Harpoons with text under and over it</source>
        <translation>上下方带文字的双鱼叉箭头</translation>
    </message>
    <message>
        <source>Long right arrow over short left arrow with text under and over it</source>
        <translation>上下方带文字的上长右下短左箭头</translation>
    </message>
    <message>
        <source>Short right arrow over long left arrow with text under and over it</source>
        <translation>上下方带文字的上短右下长左箭头</translation>
    </message>
    <message>
        <source>Long harpoon over short harpoon with text under and over it</source>
        <translation>上下方带文字的上长下短鱼叉箭头</translation>
    </message>
    <message>
        <source>Short harpoon over long harpoon with text under and over it</source>
        <translation>上下方带文字的上短下长鱼叉箭头</translation>
    </message>
    <message>
        <source>Product with limits</source>
        <translation>带上下限的求积</translation>
    </message>
    <message>
        <source>Product over a variable</source>
        <translation>对变量求积</translation>
    </message>
    <message>
        <source>Product under a condition</source>
        <translation>带条件的求积</translation>
    </message>
    <message>
        <source>Product over a domain</source>
        <translation>区域上的求积</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>求积</translation>
    </message>
    <message>
        <source>Union with limits</source>
        <translation>带上下限的并集</translation>
    </message>
    <message>
        <source>Union under a condition</source>
        <translation>带条件的并集</translation>
    </message>
    <message>
        <source>Union over a domain</source>
        <translation>区域上的并集</translation>
    </message>
    <message>
        <source>Intersection with limits</source>
        <translation>带上下限的交集</translation>
    </message>
    <message>
        <source>Intersection under a condition</source>
        <translation>带条件的交集</translation>
    </message>
    <message>
        <source>Intersection over a domain</source>
        <translation>区域上的交集</translation>
    </message>
    <message>
        <source>Product over an interval</source>
        <translation>区间上的求积</translation>
    </message>
    <message>
        <source>Product of a function over a domain</source>
        <translation>函数在区域上的求积</translation>
    </message>
    <message>
        <source>Infinite product</source>
        <translation>无穷乘积</translation>
    </message>
    <message>
        <source>Union of a sequence of sets</source>
        <translation>集合序列的并集</translation>
    </message>
    <message>
        <source>Intersection of a sequence of sets</source>
        <translation>集合序列的交集</translation>
    </message>
    <message>
        <source>Union of a family over an index set</source>
        <translation>集族在指标集上的并集</translation>
    </message>
    <message>
        <source>Intersection of a family over an index set</source>
        <translation>集族在指标集上的交集</translation>
    </message>
    <message>
        <source>Union over a variable</source>
        <translation>对变量的并集</translation>
    </message>
    <message>
        <source>Intersection over a variable</source>
        <translation>对变量的交集</translation>
    </message>
    <message>
        <source>Row of two cells</source>
        <translation>一行两格</translation>
    </message>
    <message>
        <source>Row of three cells</source>
        <translation>一行三格</translation>
    </message>
    <message>
        <source>Column of two cells</source>
        <translation>一列两格</translation>
    </message>
    <message>
        <source>Column of three cells</source>
        <translation>一列三格</translation>
    </message>
    <message>
        <source>Table of two rows and two columns</source>
        <translation>两行两列的表格</translation>
    </message>
    <message>
        <source>Table of two rows and three columns</source>
        <translation>两行三列的表格</translation>
    </message>
    <message>
        <source>Table of three rows and two columns</source>
        <translation>三行两列的表格</translation>
    </message>
    <message>
        <source>Table of three rows and three columns</source>
        <translation>三行三列的表格</translation>
    </message>
    <message>
        <source>Column, rows asked for</source>
        <translation>一列（询问行数）</translation>
    </message>
    <message>
        <source>Row, columns asked for</source>
        <translation>一行（询问列数）</translation>
    </message>
    <message>
        <source>Table, rows and columns asked for</source>
        <translation>表格（询问行数与列数）</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>方框</translation>
    </message>
    <message>
        <source>Box with cut corners</source>
        <translation>切角方框</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圆圈</translation>
    </message>
    <message>
        <source>Dashed box</source>
        <translation>虚线方框</translation>
    </message>
    <message>
        <source>Line on the left</source>
        <translation>左侧线</translation>
    </message>
    <message>
        <source>Line on the right</source>
        <translation>右侧线</translation>
    </message>
    <message>
        <source>Line on top</source>
        <translation>顶部线</translation>
    </message>
    <message>
        <source>Line at the bottom</source>
        <translation>底部线</translation>
    </message>
    <message>
        <source>Lines on top and on the left</source>
        <translation>顶部线与左侧线</translation>
    </message>
    <message>
        <source>Lines on top and on the right</source>
        <translation>顶部线与右侧线</translation>
    </message>
    <message>
        <source>Lines at the bottom and on the left</source>
        <translation>底部线与左侧线</translation>
    </message>
    <message>
        <source>Lines at the bottom and on the right</source>
        <translation>底部线与右侧线</translation>
    </message>
    <message>
        <source>Actuarial</source>
        <translation>精算符号</translation>
    </message>
    <message>
        <source>Lines on the left, on top and on the right</source>
        <translation>左侧线、顶部线与右侧线</translation>
    </message>
    <message>
        <source>Up diagonal strike</source>
        <translation>向上斜删除线</translation>
    </message>
    <message>
        <source>Down diagonal strike</source>
        <translation>向下斜删除线</translation>
    </message>
    <message>
        <source>Vertical strike</source>
        <translation>竖删除线</translation>
    </message>
    <message>
        <source>Horizontal strike</source>
        <translation>横删除线</translation>
    </message>
    <message>
        <source>Strike-through</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Long division</source>
        <translation>长除法</translation>
    </message>
    <message>
        <source>Radical</source>
        <translation>根式</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>标识符</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>符号</translation>
    </message>
    <message>
        <source>Integer</source>
        <translation>整数</translation>
    </message>
    <message>
        <source>Real number</source>
        <translation>实数</translation>
    </message>
    <message>
        <source>Complex number, Cartesian</source>
        <translation>复数（代数形式）</translation>
    </message>
    <message>
        <source>Complex number, polar</source>
        <translation>复数（极坐标形式）</translation>
    </message>
    <message>
        <source>Constant</source>
        <translation>常数</translation>
    </message>
    <message>
        <source>Composition of functions</source>
        <translation>函数的复合</translation>
    </message>
    <message>
        <source>Indexing</source>
        <translation>按下标取元素</translation>
    </message>
    <message>
        <source>Declaration</source>
        <translation>声明</translation>
    </message>
    <message>
        <source>Lambda expression</source>
        <translation>λ 表达式</translation>
    </message>
    <message>
        <source>Lambda expression of two variables</source>
        <translation>二元 λ 表达式</translation>
    </message>
    <message>
        <source>Closed interval</source>
        <translation>闭区间</translation>
    </message>
    <message>
        <source>Open interval</source>
        <translation>开区间</translation>
    </message>
    <message>
        <source>Interval open on the left</source>
        <translation>左开右闭区间</translation>
    </message>
    <message>
        <source>Interval open on the right</source>
        <translation>左闭右开区间</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Identity function</source>
        <translation>恒等函数</translation>
    </message>
    <message>
        <source>Domain of a function</source>
        <translation>函数的定义域</translation>
    </message>
    <message>
        <source>Codomain of a function</source>
        <translation>函数的陪域</translation>
    </message>
    <message>
        <source>Image of a function</source>
        <translation>函数的像</translation>
    </message>
    <message>
        <source>Inverse of a function</source>
        <translation>函数的反函数</translation>
    </message>
    <message>
        <source>Composition of two functions</source>
        <translation>两个函数的复合</translation>
    </message>
    <message>
        <source>Function of one argument</source>
        <translation>一元函数</translation>
    </message>
    <message>
        <source>Function of two arguments</source>
        <translation>二元函数</translation>
    </message>
    <message>
        <source>Composition of three functions</source>
        <translation>三个函数的复合</translation>
    </message>
    <message>
        <source>Function of three arguments</source>
        <translation>三元函数</translation>
    </message>
    <message>
        <source>Inverse function applied</source>
        <translation>反函数求值</translation>
    </message>
    <message>
        <source>Composite function applied</source>
        <translation>复合函数求值</translation>
    </message>
    <message>
        <source>Lambda expression of three variables</source>
        <translation>三元 λ 表达式</translation>
    </message>
    <message>
        <source>Lambda expression on a domain</source>
        <translation>区域上的 λ 表达式</translation>
    </message>
    <message>
        <source>Interval closed on the left, unbounded above</source>
        <translation>左闭的无上界区间</translation>
    </message>
    <message>
        <source>Open interval unbounded above</source>
        <translation>无上界的开区间</translation>
    </message>
    <message>
        <source>Interval closed on the right, unbounded below</source>
        <translation>右闭的无下界区间</translation>
    </message>
    <message>
        <source>Open interval unbounded below</source>
        <translation>无下界的开区间</translation>
    </message>
    <message>
        <source>Colon equals</source>
        <translation>冒号等号</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>分段</translation>
    </message>
    <message>
        <source>Pieces and otherwise</source>
        <translation>分段与其他情况</translation>
    </message>
    <message>
        <source>One piece</source>
        <translation>一段</translation>
    </message>
    <message>
        <source>Two pieces</source>
        <translation>两段</translation>
    </message>
    <message>
        <source>Three pieces</source>
        <translation>三段</translation>
    </message>
    <message>
        <source>One piece and otherwise</source>
        <translation>一段与其他情况</translation>
    </message>
    <message>
        <source>Two pieces and otherwise</source>
        <translation>两段与其他情况</translation>
    </message>
    <message>
        <source>Three pieces and otherwise</source>
        <translation>三段与其他情况</translation>
    </message>
    <message>
        <source>Sum of several terms</source>
        <translation>多项之和</translation>
    </message>
    <message>
        <source>Product of several factors</source>
        <translation>多个因数之积</translation>
    </message>
    <message>
        <source>Greatest common divisor of several</source>
        <translation>多个数的最大公约数</translation>
    </message>
    <message>
        <source>Lowest common multiple of several</source>
        <translation>多个数的最小公倍数</translation>
    </message>
    <message>
        <source>Maximum of several</source>
        <translation>多个数的最大值</translation>
    </message>
    <message>
        <source>Minimum of several</source>
        <translation>多个数的最小值</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>加法</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>减法</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>乘法</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>除法</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>乘方</translation>
    </message>
    <message>
        <source>Remainder</source>
        <translation>余数</translation>
    </message>
    <message>
        <source>Integer quotient</source>
        <translation>整数商</translation>
    </message>
    <message>
        <source>Factorial</source>
        <translation>阶乘</translation>
    </message>
    <message>
        <source>Complex conjugate</source>
        <translation>共轭复数</translation>
    </message>
    <message>
        <source>Argument of a complex number</source>
        <translation>复数的辐角</translation>
    </message>
    <message>
        <source>Real part</source>
        <translation>实部</translation>
    </message>
    <message>
        <source>Imaginary part</source>
        <translation>虚部</translation>
    </message>
    <message>
        <source>Square root</source>
        <translation>平方根</translation>
    </message>
    <message>
        <source>Root of a degree</source>
        <translation>指定次数的方根</translation>
    </message>
    <message>
        <source>Greatest common divisor</source>
        <translation>最大公约数</translation>
    </message>
    <message>
        <source>Lowest common multiple</source>
        <translation>最小公倍数</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Sum of three terms</source>
        <translation>三项之和</translation>
    </message>
    <message>
        <source>Product of three factors</source>
        <translation>三个因数之积</translation>
    </message>
    <message>
        <source>Greatest common divisor of three</source>
        <translation>三个数的最大公约数</translation>
    </message>
    <message>
        <source>Lowest common multiple of three</source>
        <translation>三个数的最小公倍数</translation>
    </message>
    <message>
        <source>Greatest common divisor of a set</source>
        <translation>集合的最大公约数</translation>
    </message>
    <message>
        <source>Lowest common multiple of a set</source>
        <translation>集合的最小公倍数</translation>
    </message>
    <message>
        <source>Cube root</source>
        <translation>立方根</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>平方</translation>
    </message>
    <message>
        <source>Cube</source>
        <translation>立方</translation>
    </message>
    <message>
        <source>Power of minus one</source>
        <translation>−1 的乘方</translation>
    </message>
    <message>
        <source>Reciprocal</source>
        <translation>倒数</translation>
    </message>
    <message>
        <source>Absolute difference</source>
        <translation>差的绝对值</translation>
    </message>
    <message>
        <source>Number in scientific notation</source>
        <translation>科学记数法表示的数</translation>
    </message>
    <message>
        <source>Binomial coefficient</source>
        <translation>二项式系数</translation>
    </message>
    <message>
        <source>Black-letter capital r</source>
        <translation>哥特体大写字母 ℜ</translation>
    </message>
    <message>
        <source>Black-letter capital i</source>
        <translation>哥特体大写字母 ℑ</translation>
    </message>
    <message>
        <source>Root</source>
        <translation>方根</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>指数函数</translation>
    </message>
    <message>
        <source>Negation</source>
        <translation>相反数</translation>
    </message>
    <message>
        <source>Factor of</source>
        <translation>是…的因数</translation>
    </message>
    <message>
        <source>Approximately equal</source>
        <translation>近似等于</translation>
    </message>
    <message>
        <source>Monomial</source>
        <translation>单项式</translation>
    </message>
    <message>
        <source>Power of a binomial</source>
        <translation>二项式的乘方</translation>
    </message>
    <message>
        <source>Linear expression</source>
        <translation>一次式</translation>
    </message>
    <message>
        <source>Quadratic expression</source>
        <translation>二次式</translation>
    </message>
    <message>
        <source>Fractional power</source>
        <translation>分数次幂</translation>
    </message>
    <message>
        <source>Conjunction of several</source>
        <translation>多个命题的逻辑与</translation>
    </message>
    <message>
        <source>Disjunction of several</source>
        <translation>多个命题的逻辑或</translation>
    </message>
    <message>
        <source>Exclusive or of several</source>
        <translation>多个命题的异或</translation>
    </message>
    <message>
        <source>For all of several variables</source>
        <translation>对多个变量的全称量化</translation>
    </message>
    <message>
        <source>There exist several variables</source>
        <translation>对多个变量的存在量化</translation>
    </message>
    <message>
        <source>For all under conditions</source>
        <translation>带条件的全称量化</translation>
    </message>
    <message>
        <source>There exist under conditions</source>
        <translation>带条件的存在量化</translation>
    </message>
    <message>
        <source>Exclusive or</source>
        <translation>异或</translation>
    </message>
    <message>
        <source>Logical negation</source>
        <translation>逻辑非</translation>
    </message>
    <message>
        <source>Implication</source>
        <translation>蕴涵</translation>
    </message>
    <message>
        <source>Universal quantifier</source>
        <translation>全称量词</translation>
    </message>
    <message>
        <source>Existential quantifier</source>
        <translation>存在量词</translation>
    </message>
    <message>
        <source>Universal quantifier under a condition</source>
        <translation>带条件的全称量词</translation>
    </message>
    <message>
        <source>Existential quantifier under a condition</source>
        <translation>带条件的存在量词</translation>
    </message>
    <message>
        <source>True</source>
        <translation>真</translation>
    </message>
    <message>
        <source>False</source>
        <translation>假</translation>
    </message>
    <message>
        <source>Logical and of three</source>
        <translation>三个命题的逻辑与</translation>
    </message>
    <message>
        <source>Logical or of three</source>
        <translation>三个命题的逻辑或</translation>
    </message>
    <message>
        <source>Exclusive or of three</source>
        <translation>三个命题的异或</translation>
    </message>
    <message>
        <source>Not both</source>
        <translation>与非</translation>
    </message>
    <message>
        <source>Neither nor</source>
        <translation>或非</translation>
    </message>
    <message>
        <source>For all elements of a set</source>
        <translation>对集合的所有元素</translation>
    </message>
    <message>
        <source>There exists an element of a set</source>
        <translation>存在集合的元素</translation>
    </message>
    <message>
        <source>Universal quantifier in two variables</source>
        <translation>二元全称量词</translation>
    </message>
    <message>
        <source>Existential quantifier in two variables</source>
        <translation>二元存在量词</translation>
    </message>
    <message>
        <source>For all there exists</source>
        <translation>对任意…存在</translation>
    </message>
    <message>
        <source>For all, if then</source>
        <translation>对任意…若…则</translation>
    </message>
    <message>
        <source>There exists with both</source>
        <translation>存在…使两者均成立</translation>
    </message>
    <message>
        <source>Not for all</source>
        <translation>并非对任意</translation>
    </message>
    <message>
        <source>There exists none</source>
        <translation>不存在</translation>
    </message>
    <message>
        <source>Maximum over several variables</source>
        <translation>对多个变量的最大值</translation>
    </message>
    <message>
        <source>Minimum over several variables</source>
        <translation>对多个变量的最小值</translation>
    </message>
    <message>
        <source>Maximum of a set</source>
        <translation>集合的最大值</translation>
    </message>
    <message>
        <source>Minimum of a set</source>
        <translation>集合的最小值</translation>
    </message>
    <message>
        <source>Maximum of three</source>
        <translation>三个数的最大值</translation>
    </message>
    <message>
        <source>Minimum of three</source>
        <translation>三个数的最小值</translation>
    </message>
    <message>
        <source>Maximum under a condition</source>
        <translation>带条件的最大值</translation>
    </message>
    <message>
        <source>Minimum under a condition</source>
        <translation>带条件的最小值</translation>
    </message>
    <message>
        <source>Maximum over a domain</source>
        <translation>区域上的最大值</translation>
    </message>
    <message>
        <source>Minimum over a domain</source>
        <translation>区域上的最小值</translation>
    </message>
    <message>
        <source>Maximum over an interval</source>
        <translation>区间上的最大值</translation>
    </message>
    <message>
        <source>Minimum over an interval</source>
        <translation>区间上的最小值</translation>
    </message>
    <message>
        <source>Maximum of a function over a domain</source>
        <translation>函数在区域上的最大值</translation>
    </message>
    <message>
        <source>Minimum of a function over a domain</source>
        <translation>函数在区域上的最小值</translation>
    </message>
    <message>
        <source>Chain of equalities</source>
        <translation>连等式</translation>
    </message>
    <message>
        <source>Chain of equivalences</source>
        <translation>等价链</translation>
    </message>
    <message>
        <source>Decreasing chain</source>
        <translation>递减链</translation>
    </message>
    <message>
        <source>Increasing chain</source>
        <translation>递增链</translation>
    </message>
    <message>
        <source>Non-increasing chain</source>
        <translation>非递增链</translation>
    </message>
    <message>
        <source>Non-decreasing chain</source>
        <translation>非递减链</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>等于</translation>
    </message>
    <message>
        <source>Not equal</source>
        <translation>不等于</translation>
    </message>
    <message>
        <source>Greater than</source>
        <translation>大于</translation>
    </message>
    <message>
        <source>Less than</source>
        <translation>小于</translation>
    </message>
    <message>
        <source>Greater than or equal</source>
        <translation>大于或等于</translation>
    </message>
    <message>
        <source>Less than or equal</source>
        <translation>小于或等于</translation>
    </message>
    <message>
        <source>Equivalence</source>
        <translation>等价</translation>
    </message>
    <message>
        <source>Approximation</source>
        <translation>近似</translation>
    </message>
    <message>
        <source>Three equal</source>
        <translation>三者相等</translation>
    </message>
    <message>
        <source>Increasing three</source>
        <translation>三者递增</translation>
    </message>
    <message>
        <source>Decreasing three</source>
        <translation>三者递减</translation>
    </message>
    <message>
        <source>Non-increasing three</source>
        <translation>三者非递增</translation>
    </message>
    <message>
        <source>Non-decreasing three</source>
        <translation>三者非递减</translation>
    </message>
    <message>
        <source>Three equivalent</source>
        <translation>三者等价</translation>
    </message>
    <message>
        <source>Partial derivative in several variables</source>
        <translation>对多个变量的偏导数</translation>
    </message>
    <message>
        <source>Partial derivative in several variables of a degree</source>
        <translation>对多个变量的指定阶偏导数</translation>
    </message>
    <message>
        <source>Partial derivative of a total degree</source>
        <translation>指定总阶数的偏导数</translation>
    </message>
    <message>
        <source>Partial derivative by indices</source>
        <translation>按下标的偏导数</translation>
    </message>
    <message>
        <source>Limit</source>
        <translation>极限</translation>
    </message>
    <message>
        <source>Limit under a condition</source>
        <translation>带条件的极限</translation>
    </message>
    <message>
        <source>Divergence</source>
        <translation>散度</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>梯度</translation>
    </message>
    <message>
        <source>Curl</source>
        <translation>旋度</translation>
    </message>
    <message>
        <source>Laplacian</source>
        <translation>拉普拉斯算子</translation>
    </message>
    <message>
        <source>Integral</source>
        <translation>积分</translation>
    </message>
    <message>
        <source>Limit from above</source>
        <translation>右极限</translation>
    </message>
    <message>
        <source>Limit from below</source>
        <translation>左极限</translation>
    </message>
    <message>
        <source>Limit at infinity</source>
        <translation>无穷远处的极限</translation>
    </message>
    <message>
        <source>Second derivative</source>
        <translation>二阶导数</translation>
    </message>
    <message>
        <source>Derivative at a point</source>
        <translation>某点处的导数</translation>
    </message>
    <message>
        <source>Mixed partial derivative</source>
        <translation>混合偏导数</translation>
    </message>
    <message>
        <source>Second partial derivative</source>
        <translation>二阶偏导数</translation>
    </message>
    <message>
        <source>Set of elements</source>
        <translation>列举元素的集合</translation>
    </message>
    <message>
        <source>Set by a condition</source>
        <translation>由条件给出的集合</translation>
    </message>
    <message>
        <source>List of elements</source>
        <translation>列举元素的列表</translation>
    </message>
    <message>
        <source>List by a condition</source>
        <translation>由条件给出的列表</translation>
    </message>
    <message>
        <source>Union of several</source>
        <translation>多个集合的并集</translation>
    </message>
    <message>
        <source>Intersection of several</source>
        <translation>多个集合的交集</translation>
    </message>
    <message>
        <source>Cartesian product of several</source>
        <translation>多个集合的笛卡尔积</translation>
    </message>
    <message>
        <source>Subset</source>
        <translation>子集</translation>
    </message>
    <message>
        <source>Proper subset</source>
        <translation>真子集</translation>
    </message>
    <message>
        <source>Not a subset</source>
        <translation>非子集</translation>
    </message>
    <message>
        <source>Not a proper subset</source>
        <translation>非真子集</translation>
    </message>
    <message>
        <source>Set difference</source>
        <translation>差集</translation>
    </message>
    <message>
        <source>Cardinality</source>
        <translation>基数</translation>
    </message>
    <message>
        <source>Cartesian product</source>
        <translation>笛卡尔积</translation>
    </message>
    <message>
        <source>Integers</source>
        <translation>整数集</translation>
    </message>
    <message>
        <source>Real numbers</source>
        <translation>实数集</translation>
    </message>
    <message>
        <source>Rational numbers</source>
        <translation>有理数集</translation>
    </message>
    <message>
        <source>Natural numbers</source>
        <translation>自然数集</translation>
    </message>
    <message>
        <source>Complex numbers</source>
        <translation>复数集</translation>
    </message>
    <message>
        <source>Prime numbers</source>
        <translation>素数集</translation>
    </message>
    <message>
        <source>Union of three</source>
        <translation>三个集合的并集</translation>
    </message>
    <message>
        <source>Intersection of three</source>
        <translation>三个集合的交集</translation>
    </message>
    <message>
        <source>Cartesian product of three</source>
        <translation>三个集合的笛卡尔积</translation>
    </message>
    <message>
        <source>Chain of subsets</source>
        <translation>子集链</translation>
    </message>
    <message>
        <source>Chain of proper subsets</source>
        <translation>真子集链</translation>
    </message>
    <message>
        <source>Set of one element</source>
        <translation>单元素集合</translation>
    </message>
    <message>
        <source>Set of two elements</source>
        <translation>两个元素的集合</translation>
    </message>
    <message>
        <source>Set of three elements</source>
        <translation>三个元素的集合</translation>
    </message>
    <message>
        <source>List of two elements</source>
        <translation>两个元素的列表</translation>
    </message>
    <message>
        <source>List of three elements</source>
        <translation>三个元素的列表</translation>
    </message>
    <message>
        <source>Set of the elements of a set under a condition</source>
        <translation>集合中满足条件的元素组成的集合</translation>
    </message>
    <message>
        <source>Element of an interval</source>
        <translation>属于区间</translation>
    </message>
    <message>
        <source>Set given by a rule over a domain</source>
        <translation>区域上由规则给出的集合</translation>
    </message>
    <message>
        <source>List given by a rule over a domain</source>
        <translation>区域上由规则给出的列表</translation>
    </message>
    <message>
        <source>Set given by a rule under a condition</source>
        <translation>按条件由规则给出的集合</translation>
    </message>
    <message>
        <source>List given by a rule under a condition</source>
        <translation>按条件由规则给出的列表</translation>
    </message>
    <message>
        <source>Set of the values of a variable under a condition</source>
        <translation>变量满足条件的取值集合</translation>
    </message>
    <message>
        <source>Multiset of two elements</source>
        <translation>两个元素的多重集</translation>
    </message>
    <message>
        <source>List in lexicographic order</source>
        <translation>按字典序排列的列表</translation>
    </message>
    <message>
        <source>List in numeric order</source>
        <translation>按数值顺序排列的列表</translation>
    </message>
    <message>
        <source>Number of elements of a set</source>
        <translation>集合的元素个数</translation>
    </message>
    <message>
        <source>Element of a set of two elements</source>
        <translation>属于两个元素的集合</translation>
    </message>
    <message>
        <source>Not an element of an interval</source>
        <translation>不属于区间</translation>
    </message>
    <message>
        <source>Natural number</source>
        <translation>自然数</translation>
    </message>
    <message>
        <source>Complex number</source>
        <translation>复数</translation>
    </message>
    <message>
        <source>Prime number</source>
        <translation>素数</translation>
    </message>
    <message>
        <source>Disjoint sets</source>
        <translation>不相交的集合</translation>
    </message>
    <message>
        <source>Limit of a sequence</source>
        <translation>数列的极限</translation>
    </message>
    <message>
        <source>Tends to</source>
        <translation>趋于</translation>
    </message>
    <message>
        <source>Infinite series</source>
        <translation>无穷级数</translation>
    </message>
    <message>
        <source>Sum over an interval</source>
        <translation>区间上的求和</translation>
    </message>
    <message>
        <source>Sum over the natural numbers</source>
        <translation>对自然数求和</translation>
    </message>
    <message>
        <source>Limit of a sequence at infinity</source>
        <translation>数列在无穷远处的极限</translation>
    </message>
    <message>
        <source>Tends to from above</source>
        <translation>从上方趋于</translation>
    </message>
    <message>
        <source>Tends to from below</source>
        <translation>从下方趋于</translation>
    </message>
    <message>
        <source>Double sum with limits</source>
        <translation>带上下限的二重求和</translation>
    </message>
    <message>
        <source>Sum over two variables under a condition</source>
        <translation>带条件的双变量求和</translation>
    </message>
    <message>
        <source>Term of an arithmetic sequence</source>
        <translation>等差数列的通项</translation>
    </message>
    <message>
        <source>Term of a geometric sequence</source>
        <translation>等比数列的通项</translation>
    </message>
    <message>
        <source>Geometric series</source>
        <translation>等比级数</translation>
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
        <translation>sin 的平方</translation>
    </message>
    <message>
        <source>cos squared</source>
        <translation>cos 的平方</translation>
    </message>
    <message>
        <source>tan squared</source>
        <translation>tan 的平方</translation>
    </message>
    <message>
        <source>sec squared</source>
        <translation>sec 的平方</translation>
    </message>
    <message>
        <source>csc squared</source>
        <translation>csc 的平方</translation>
    </message>
    <message>
        <source>cot squared</source>
        <translation>cot 的平方</translation>
    </message>
    <message>
        <source>inverse of sin</source>
        <translation>sin 的反函数</translation>
    </message>
    <message>
        <source>inverse of cos</source>
        <translation>cos 的反函数</translation>
    </message>
    <message>
        <source>inverse of tan</source>
        <translation>tan 的反函数</translation>
    </message>
    <message>
        <source>inverse of sec</source>
        <translation>sec 的反函数</translation>
    </message>
    <message>
        <source>inverse of csc</source>
        <translation>csc 的反函数</translation>
    </message>
    <message>
        <source>inverse of cot</source>
        <translation>cot 的反函数</translation>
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
        <translation>sinh 的平方</translation>
    </message>
    <message>
        <source>cosh squared</source>
        <translation>cosh 的平方</translation>
    </message>
    <message>
        <source>tanh squared</source>
        <translation>tanh 的平方</translation>
    </message>
    <message>
        <source>sech squared</source>
        <translation>sech 的平方</translation>
    </message>
    <message>
        <source>csch squared</source>
        <translation>csch 的平方</translation>
    </message>
    <message>
        <source>coth squared</source>
        <translation>coth 的平方</translation>
    </message>
    <message>
        <source>inverse of sinh</source>
        <translation>sinh 的反函数</translation>
    </message>
    <message>
        <source>inverse of cosh</source>
        <translation>cosh 的反函数</translation>
    </message>
    <message>
        <source>inverse of tanh</source>
        <translation>tanh 的反函数</translation>
    </message>
    <message>
        <source>inverse of sech</source>
        <translation>sech 的反函数</translation>
    </message>
    <message>
        <source>inverse of csch</source>
        <translation>csch 的反函数</translation>
    </message>
    <message>
        <source>inverse of coth</source>
        <translation>coth 的反函数</translation>
    </message>
    <message>
        <source>Natural logarithm</source>
        <translation>自然对数</translation>
    </message>
    <message>
        <source>Common logarithm</source>
        <translation>常用对数</translation>
    </message>
    <message>
        <source>Logarithm to a base</source>
        <translation>以指定数为底的对数</translation>
    </message>
    <message>
        <source>Base of the natural logarithm</source>
        <translation>自然对数的底 e</translation>
    </message>
    <message>
        <source>Power of a base</source>
        <translation>底数的乘方</translation>
    </message>
    <message>
        <source>Mean of several values</source>
        <translation>多个值的平均值</translation>
    </message>
    <message>
        <source>Standard deviation of several values</source>
        <translation>多个值的标准差</translation>
    </message>
    <message>
        <source>Variance of several values</source>
        <translation>多个值的方差</translation>
    </message>
    <message>
        <source>Median of several values</source>
        <translation>多个值的中位数</translation>
    </message>
    <message>
        <source>Mode of several values</source>
        <translation>多个值的众数</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Standard deviation</source>
        <translation>标准差</translation>
    </message>
    <message>
        <source>Variance</source>
        <translation>方差</translation>
    </message>
    <message>
        <source>Median</source>
        <translation>中位数</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>众数</translation>
    </message>
    <message>
        <source>Mean of a set</source>
        <translation>集合的平均值</translation>
    </message>
    <message>
        <source>Standard deviation of a set</source>
        <translation>集合的标准差</translation>
    </message>
    <message>
        <source>Variance of a set</source>
        <translation>集合的方差</translation>
    </message>
    <message>
        <source>Median of a set</source>
        <translation>集合的中位数</translation>
    </message>
    <message>
        <source>Mode of a set</source>
        <translation>集合的众数</translation>
    </message>
    <message>
        <source>Moment</source>
        <translation>矩</translation>
    </message>
    <message>
        <source>Moment about a point</source>
        <translation>关于某点的矩</translation>
    </message>
    <message>
        <source>Mean of three</source>
        <translation>三个值的平均值</translation>
    </message>
    <message>
        <source>Standard deviation of three</source>
        <translation>三个值的标准差</translation>
    </message>
    <message>
        <source>Variance of three</source>
        <translation>三个值的方差</translation>
    </message>
    <message>
        <source>Median of three</source>
        <translation>三个值的中位数</translation>
    </message>
    <message>
        <source>Mode of three</source>
        <translation>三个值的众数</translation>
    </message>
    <message>
        <source>Mean over a domain</source>
        <translation>区域上的平均值</translation>
    </message>
    <message>
        <source>Standard deviation over a domain</source>
        <translation>区域上的标准差</translation>
    </message>
    <message>
        <source>Variance over a domain</source>
        <translation>区域上的方差</translation>
    </message>
    <message>
        <source>Median over a domain</source>
        <translation>区域上的中位数</translation>
    </message>
    <message>
        <source>Mode over a domain</source>
        <translation>区域上的众数</translation>
    </message>
    <message>
        <source>Mean under a condition</source>
        <translation>带条件的平均值</translation>
    </message>
    <message>
        <source>Vector</source>
        <translation>向量</translation>
    </message>
    <message>
        <source>Matrix</source>
        <translation>矩阵</translation>
    </message>
    <message>
        <source>Determinant</source>
        <translation>行列式</translation>
    </message>
    <message>
        <source>Transpose</source>
        <translation>转置</translation>
    </message>
    <message>
        <source>Vector product</source>
        <translation>向量积</translation>
    </message>
    <message>
        <source>Scalar product</source>
        <translation>数量积</translation>
    </message>
    <message>
        <source>Outer product</source>
        <translation>外积</translation>
    </message>
    <message>
        <source>Element of a vector</source>
        <translation>向量的分量</translation>
    </message>
    <message>
        <source>Element of a matrix</source>
        <translation>矩阵的元素</translation>
    </message>
    <message>
        <source>Vector of two components</source>
        <translation>二维向量</translation>
    </message>
    <message>
        <source>Vector of three components</source>
        <translation>三维向量</translation>
    </message>
    <message>
        <source>Matrix of two rows and two columns</source>
        <translation>两行两列矩阵</translation>
    </message>
    <message>
        <source>Matrix of three rows and three columns</source>
        <translation>三行三列矩阵</translation>
    </message>
    <message>
        <source>Determinant of a matrix of two rows</source>
        <translation>二阶行列式</translation>
    </message>
    <message>
        <source>Row vector of three components</source>
        <translation>三维行向量</translation>
    </message>
    <message>
        <source>Determinant of a matrix of three rows</source>
        <translation>三阶行列式</translation>
    </message>
    <message>
        <source>Vector given by a rule over a domain</source>
        <translation>区域上由规则给出的向量</translation>
    </message>
    <message>
        <source>Vector given by a rule under a condition</source>
        <translation>按条件由规则给出的向量</translation>
    </message>
    <message>
        <source>Matrix given by a rule over a domain</source>
        <translation>区域上由规则给出的矩阵</translation>
    </message>
    <message>
        <source>Matrix given by a rule under a condition</source>
        <translation>按条件由规则给出的矩阵</translation>
    </message>
    <message>
        <source>Column vector of three components</source>
        <translation>三维列向量</translation>
    </message>
    <message>
        <source>Matrix of two rows and three columns</source>
        <translation>两行三列矩阵</translation>
    </message>
    <message>
        <source>Matrix of three rows and two columns</source>
        <translation>三行两列矩阵</translation>
    </message>
    <message>
        <source>Vector of four components</source>
        <translation>四维向量</translation>
    </message>
    <message>
        <source>Transposed vector</source>
        <translation>转置向量</translation>
    </message>
    <message>
        <source>Power of a matrix</source>
        <translation>矩阵的乘方</translation>
    </message>
    <message>
        <source>Multiple of a vector</source>
        <translation>向量的数乘</translation>
    </message>
    <message>
        <source>Annotated expression</source>
        <translation>带注释的表达式</translation>
    </message>
    <message>
        <source>Exponential e</source>
        <translation>自然常数 e</translation>
    </message>
    <message>
        <source>Imaginary unit</source>
        <translation>虚数单位</translation>
    </message>
    <message>
        <source>Not a number</source>
        <translation>非数值</translation>
    </message>
    <message>
        <source>Logical true</source>
        <translation>逻辑真</translation>
    </message>
    <message>
        <source>Logical false</source>
        <translation>逻辑假</translation>
    </message>
    <message>
        <source>Pi</source>
        <translation>圆周率 π</translation>
    </message>
    <message>
        <source>Euler gamma</source>
        <translation>欧拉常数 γ</translation>
    </message>
    <message>
        <source>Operator with limits</source>
        <translation>带上下限的运算符</translation>
    </message>
    <message>
        <source>Operator under a condition</source>
        <translation>带条件的运算符</translation>
    </message>
    <message>
        <source>Operator over a domain</source>
        <translation>区域上的运算符</translation>
    </message>
    <message>
        <source>Operator under a condition in several variables</source>
        <translation>带条件的多变量运算符</translation>
    </message>
    <message>
        <source>Double square brackets</source>
        <translation>双方括号</translation>
    </message>
    <message>
        <source>Integral from zero</source>
        <translation>从零开始的积分</translation>
    </message>
    <message>
        <source>Integral from zero to infinity</source>
        <translation>从零到无穷大的积分</translation>
    </message>
    <message>
        <source>Area between two curves</source>
        <translation>两曲线间的面积</translation>
    </message>
    <message>
        <source>Integral of an absolute value</source>
        <translation>绝对值的积分</translation>
    </message>
    <message>
        <source>Volume of a solid of revolution</source>
        <translation>旋转体的体积</translation>
    </message>
    <message>
        <source>Dot accent</source>
        <translation>点重音符</translation>
    </message>
    <message>
        <source>Two-dot accent</source>
        <translation>双点重音符</translation>
    </message>
    <message>
        <source>Check accent</source>
        <translation>ˇ 形重音符</translation>
    </message>
    <message>
        <source>Smile accent</source>
        <translation>⌣ 形重音符</translation>
    </message>
    <message>
        <source>Left harpoon over</source>
        <translation>上方左向鱼叉箭头</translation>
    </message>
    <message>
        <source>Left harpoon under</source>
        <translation>下方左向鱼叉箭头</translation>
    </message>
    <message>
        <source>Row of four cells</source>
        <translation>一行四格</translation>
    </message>
    <message>
        <source>Table of four rows and four columns</source>
        <translation>四行四列的表格</translation>
    </message>
    <message>
        <source>Mixed number</source>
        <translation>带分数</translation>
    </message>
    <message>
        <source>Sum of two fractions</source>
        <translation>两个分数的和</translation>
    </message>
    <message>
        <source>Product of two fractions</source>
        <translation>两个分数的积</translation>
    </message>
    <message>
        <source>Division with remainder</source>
        <translation>带余除法</translation>
    </message>
    <message>
        <source>Percentage of a quantity</source>
        <translation>一个量的百分数</translation>
    </message>
    <message>
        <source>Universal quantifier over a domain</source>
        <translation>域上的全称量词</translation>
    </message>
    <message>
        <source>Existential quantifier over a domain</source>
        <translation>域上的存在量词</translation>
    </message>
    <message>
        <source>Contrapositive</source>
        <translation>逆否命题</translation>
    </message>
    <message>
        <source>Equation with zero on the right</source>
        <translation>右边为零的方程</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>正数</translation>
    </message>
    <message>
        <source>Not negative</source>
        <translation>非负</translation>
    </message>
    <message>
        <source>Not zero</source>
        <translation>不为零</translation>
    </message>
    <message>
        <source>Distance less than</source>
        <translation>距离小于</translation>
    </message>
    <message>
        <source>Absolute value at most</source>
        <translation>绝对值不大于</translation>
    </message>
    <message>
        <source>Limit at minus infinity</source>
        <translation>趋于负无穷大时的极限</translation>
    </message>
    <message>
        <source>Limit at zero</source>
        <translation>趋于零时的极限</translation>
    </message>
    <message>
        <source>Third derivative</source>
        <translation>三阶导数</translation>
    </message>
    <message>
        <source>Third partial derivative</source>
        <translation>三阶偏导数</translation>
    </message>
    <message>
        <source>Difference quotient</source>
        <translation>差商</translation>
    </message>
    <message>
        <source>Directional derivative</source>
        <translation>方向导数</translation>
    </message>
    <message>
        <source>Sum from zero</source>
        <translation>从零开始的求和</translation>
    </message>
    <message>
        <source>Alternating series</source>
        <translation>交错级数</translation>
    </message>
    <message>
        <source>Sum of an arithmetic sequence</source>
        <translation>等差数列的和</translation>
    </message>
    <message>
        <source>Sum of a geometric sequence</source>
        <translation>等比数列的和</translation>
    </message>
    <message>
        <source>Recursive definition of a sequence</source>
        <translation>数列的递推定义</translation>
    </message>
    <message>
        <source>Matrix of four rows and four columns</source>
        <translation>四行四列的矩阵</translation>
    </message>
    <message>
        <source>System of linear equations in matrix form</source>
        <translation>矩阵形式的线性方程组</translation>
    </message>
    <message>
        <source>Eigenvalue equation</source>
        <translation>特征值方程</translation>
    </message>
    <message>
        <source>Vector or cross product</source>
        <translation>向量积（叉积）</translation>
    </message>
    <message>
        <source>Intercalate</source>
        <translation>转置符号 ⊺</translation>
    </message>
</context>
<context>
    <name>EquantoToolbars</name>
    <message>
        <source>对数</source>
        <translation>对数</translation>
    </message>
    <message>
        <source>数列</source>
        <translation>数列</translation>
    </message>
    <message>
        <source>基本符号</source>
        <translation>基本符号</translation>
    </message>
    <message>
        <source>括号</source>
        <translation>括号</translation>
    </message>
    <message>
        <source>分式</source>
        <translation>分式</translation>
    </message>
    <message>
        <source>上下标</source>
        <translation>上下标</translation>
    </message>
    <message>
        <source>三角函数</source>
        <translation>三角函数</translation>
    </message>
    <message>
        <source>Relational and logical symbols</source>
        <translation>关系与逻辑符号</translation>
    </message>
    <message>
        <source>Spaces templates</source>
        <translation>空格模板</translation>
    </message>
    <message>
        <source>Operator symbols</source>
        <translation>运算符号</translation>
    </message>
    <message>
        <source>Arrow symbols</source>
        <translation>箭头符号</translation>
    </message>
    <message>
        <source>Set theory symbols</source>
        <translation>集合论符号</translation>
    </message>
    <message>
        <source>Special constants</source>
        <translation>特殊常数</translation>
    </message>
    <message>
        <source>Miscellaneous symbols</source>
        <translation>其他符号</translation>
    </message>
    <message>
        <source>Greek characters (lowercase)</source>
        <translation>希腊字母（小写）</translation>
    </message>
    <message>
        <source>Greek characters (uppercase)</source>
        <translation>希腊字母（大写）</translation>
    </message>
    <message>
        <source>Differentiation</source>
        <translation>微分</translation>
    </message>
    <message>
        <source>Brackets templates</source>
        <translation>括号模板</translation>
    </message>
    <message>
        <source>Fraction and radical templates</source>
        <translation>分式与根式模板</translation>
    </message>
    <message>
        <source>Subscript and superscript templates</source>
        <translation>上下标模板</translation>
    </message>
    <message>
        <source>Summation templates</source>
        <translation>求和模板</translation>
    </message>
    <message>
        <source>Integral templates</source>
        <translation>积分模板</translation>
    </message>
    <message>
        <source>Underbar and overbar templates</source>
        <translation>上下横线模板</translation>
    </message>
    <message>
        <source>Labelled arrow templates</source>
        <translation>带标注箭头模板</translation>
    </message>
    <message>
        <source>Products and set theory templates</source>
        <translation>乘积与集合模板</translation>
    </message>
    <message>
        <source>Table templates</source>
        <translation>表格模板</translation>
    </message>
    <message>
        <source>Box templates</source>
        <translation>方框模板</translation>
    </message>
    <message>
        <source>Token elements</source>
        <translation>记号元素</translation>
    </message>
    <message>
        <source>Basic content elements</source>
        <translation>基本内容元素</translation>
    </message>
    <message>
        <source>Piecewise declaration</source>
        <translation>分段函数声明</translation>
    </message>
    <message>
        <source>Arithmetic operators</source>
        <translation>算术运算</translation>
    </message>
    <message>
        <source>Algebra operators</source>
        <translation>代数运算</translation>
    </message>
    <message>
        <source>Logic operators</source>
        <translation>逻辑运算</translation>
    </message>
    <message>
        <source>Maximum and minimum</source>
        <translation>最大值与最小值</translation>
    </message>
    <message>
        <source>Relations</source>
        <translation>关系</translation>
    </message>
    <message>
        <source>Calculus and vector calculus</source>
        <translation>微积分与向量微积分</translation>
    </message>
    <message>
        <source>Theory of sets</source>
        <translation>集合论</translation>
    </message>
    <message>
        <source>Sequences and series</source>
        <translation>数列与级数</translation>
    </message>
    <message>
        <source>Common trigonometric functions</source>
        <translation>常用三角函数</translation>
    </message>
    <message>
        <source>Common hyperbolic functions</source>
        <translation>常用双曲函数</translation>
    </message>
    <message>
        <source>Common exponential functions</source>
        <translation>常用指数函数</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
    </message>
    <message>
        <source>Linear algebra</source>
        <translation>线性代数</translation>
    </message>
    <message>
        <source>Semantics</source>
        <translation>语义</translation>
    </message>
    <message>
        <source>Constant and symbol elements</source>
        <translation>常量与符号元素</translation>
    </message>
    <message>
        <source>Qualifier elements</source>
        <translation>限定元素</translation>
    </message>
</context>
<context>
    <name>EquantoCalc</name>
    <message>
        <source>'%1' after a number cannot be read (only a degree sign ° may follow a number)</source>
        <translation>数字后的 '%1' 无法识别（数字后只能跟表示度数的 °）</translation>
    </message>
    <message>
        <source>Abstract syntax tree is empty, there is no data to init Virtual Machine</source>
        <translation>抽象语法树为空，没有可供初始化虚拟机的数据</translation>
    </message>
    <message>
        <source>Virtual Machine is empty</source>
        <translation>虚拟机为空</translation>
    </message>
    <message>
        <source>Operation '%1' is not supported in the current version</source>
        <translation>当前版本不支持运算 '%1'</translation>
    </message>
    <message>
        <source>Ignoring '%1' node (deprecated construction)</source>
        <translation>忽略节点 '%1'（已弃用的结构）</translation>
    </message>
    <message>
        <source>Ignoring '%1' node (construction is found outside of its proper container)</source>
        <translation>忽略节点 '%1'（结构不在其应有的容器中）</translation>
    </message>
    <message>
        <source>Unexpected apply operation '%1'</source>
        <translation>意外的 apply 运算 '%1'</translation>
    </message>
    <message>
        <source>Ignore excess args of '%1' node</source>
        <translation>忽略节点 '%1' 的多余参数</translation>
    </message>
    <message>
        <source>Unknown function name '%1'</source>
        <translation>未知的函数名 '%1'</translation>
    </message>
    <message>
        <source>Wrong number of arguments in function '%1'</source>
        <translation>函数 '%1' 的参数个数不正确</translation>
    </message>
    <message>
        <source>Wrong number of arguments in '%1' element (%2 is expected)</source>
        <translation>'%1' 元素的参数个数不正确（应为 %2 个）</translation>
    </message>
    <message>
        <source>Unknown symbol '%1' (function name or operation is expected)</source>
        <translation>未知符号 '%1'（此处应为函数名或运算）</translation>
    </message>
    <message>
        <source>Unknown symbol '%1'</source>
        <translation>未知符号 '%1'</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1'</source>
        <translation>记号元素 '%1' 中有语法错误</translation>
    </message>
    <message>
        <source>Unknown constant name in the token element '%1'</source>
        <translation>记号元素 '%1' 中有未知的常量名</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (unknown type)</source>
        <translation>记号元素 '%1' 中有语法错误（未知类型）</translation>
    </message>
    <message>
        <source>Token element '%1' is empty</source>
        <translation>记号元素 '%1' 为空</translation>
    </message>
    <message>
        <source>Constructor '%1' is empty</source>
        <translation>构造元素 '%1' 为空</translation>
    </message>
    <message>
        <source>Matrix constructor '%1' is empty</source>
        <translation>矩阵构造元素 '%1' 为空</translation>
    </message>
    <message>
        <source>Syntax error in matrix constructor '%1'</source>
        <translation>矩阵构造元素 '%1' 中有语法错误</translation>
    </message>
    <message>
        <source>Internal error: Record for '%1' element is missing in the symbol table</source>
        <translation>内部错误：符号表中缺少 '%1' 元素的记录</translation>
    </message>
    <message>
        <source>Function body is expected for '%1' element</source>
        <translation>'%1' 元素应有函数体</translation>
    </message>
    <message>
        <source>The name declared by '%1' element already exists</source>
        <translation>'%1' 元素声明的名称已存在</translation>
    </message>
    <message>
        <source>Error(s) while initializing the declared variable by the second child of '%1' element</source>
        <translation>用 '%1' 元素的第二个子元素初始化所声明的变量时出错</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (unknown tag)</source>
        <translation>记号元素 '%1' 中有语法错误（未知标签）</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (each 'piece' element must contain exactly two children)</source>
        <translation>记号元素 '%1' 中有语法错误（每个 'piece' 元素必须恰好有两个子元素）</translation>
    </message>
    <message>
        <source>Syntax error in the token element '%1' (the second children of the 'piece' element should be 'apply' expression)</source>
        <translation>记号元素 '%1' 中有语法错误（'piece' 元素的第二个子元素应为 'apply' 表达式）</translation>
    </message>
    <message>
        <source>Semantic error(s)</source>
        <translation>语义错误</translation>
    </message>
    <message>
        <source>Error while parsing Content MathML text
</source>
        <translation>解析内容 MathML 文本时出错
</translation>
    </message>
    <message>
        <source>Tag &lt;math&gt; is missed
</source>
        <translation>缺少 &lt;math&gt; 标签
</translation>
    </message>
</context>
<context>
    <name>EquantoNavigation</name>
    <message>
        <source>Navigation: %1</source>
        <translation>导航：%1</translation>
    </message>
    <message>
        <source>line - %1</source>
        <translation>行 - %1</translation>
    </message>
    <message>
        <source>%1; parent node - %2</source>
        <translation>%1；父节点 - %2</translation>
    </message>
    <message>
        <source>%1; current node - %2</source>
        <translation>%1；当前节点 - %2</translation>
    </message>
    <message>
        <source>presentation MathML</source>
        <translation>表现 MathML</translation>
    </message>
    <message>
        <source>content MathML</source>
        <translation>内容 MathML</translation>
    </message>
    <message>
        <source>%1 element</source>
        <translation>%1 元素</translation>
    </message>
    <message>
        <source>%1 token element</source>
        <translation>%1 记号元素</translation>
    </message>
    <message>
        <source>autodetected by content element</source>
        <translation>由内容元素自动识别</translation>
    </message>
    <message>
        <source>unsupported in MathML element</source>
        <translation>MathML 不支持的元素</translation>
    </message>
    <message>
        <source>auxiliary element</source>
        <translation>辅助元素</translation>
    </message>
</context>
</TS>
