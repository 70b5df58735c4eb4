<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LmFunctionImpl</name>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
</context>
<context>
    <name>LmGraphicsFuctionItem</name>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
    <message>
        <source>A function graph of %1 functions shows its first %2.</source>
        <translation>该函数图有 %1 个函数，只显示前 %2 个。</translation>
    </message>
</context>
<context>
    <name>LmFunctionTitle</name>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Function</source>
        <translation>函数</translation>
    </message>
</context>
<context>
    <name>LmFunctionMainWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>一次函数</translation>
    </message>
    <message>
        <source>Quadratic</source>
        <translation>二次函数</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>幂函数</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>指数函数</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>对数函数</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角函数</translation>
    </message>
    <message>
        <source>left select or add</source>
        <translation>左侧选择或增加表达式</translation>
    </message>
    <message>
        <source>add function</source>
        <translation>增加表达式</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>插入函数</translation>
    </message>
    <message>
        <source>Function Error</source>
        <translation>抱歉，您的表达式有些难懂！</translation>
    </message>
</context>
<context>
    <name>LmFunctionRightEdit</name>
    <message>
        <source>express</source>
        <translation>表达式</translation>
    </message>
</context>
<context>
    <name>LmRightFunctionKey</name>
    <message>
        <source>Key Name</source>
        <translation>键盘</translation>
    </message>
</context>
<context>
    <name>Parser</name>
    <message>
        <source>Syntax error</source>
        <translation>语法错误</translation>
    </message>
    <message>
        <source>Missing parenthesis</source>
        <translation>缺少括号</translation>
    </message>
    <message>
        <source>Stack overflow</source>
        <translation>表达式嵌套过深</translation>
    </message>
    <message>
        <source>Name of function is not free</source>
        <translation>函数名已被占用</translation>
    </message>
    <message>
        <source>recursive function not allowed</source>
        <translation>不允许递归定义函数</translation>
    </message>
    <message>
        <source>Empty function</source>
        <translation>函数为空</translation>
    </message>
    <message>
        <source>Function could not be found</source>
        <translation>找不到该函数</translation>
    </message>
    <message>
        <source>The differential equation must be at least first-order</source>
        <translation>微分方程至少应为一阶</translation>
    </message>
    <message>
        <source>Too many plus-minus symbols</source>
        <translation>正负号过多</translation>
    </message>
    <message>
        <source>Invalid plus-minus symbol (expression must be constant)</source>
        <translation>正负号无效（表达式必须为常数）</translation>
    </message>
    <message>
        <source>The function has too many arguments</source>
        <translation>函数的参数过多</translation>
    </message>
    <message>
        <source>The function does not have the correct number of arguments</source>
        <translation>函数的参数个数不正确</translation>
    </message>
</context>
<context>
    <name>XParser</name>
    <message>
        <source>Error in extension.</source>
        <translation>扩展部分有误。</translation>
    </message>
    <message>
        <source>The function could not be added.</source>
        <translation>无法添加该函数。</translation>
    </message>
</context>
</TS>
