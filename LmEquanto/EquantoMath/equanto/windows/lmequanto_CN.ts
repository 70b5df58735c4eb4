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

Failed to find Content MathML node under the caret.</source>
        <translation>无法求值。

光标处没有内容型 MathML 节点。</translation>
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
</TS>
