<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmFunctionImpl</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
</context>
<context>
    <name>LmGraphicsFuctionItem</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>A function graph of %1 functions shows its first %2.</source>
        <translation>A function graph of %1 functions shows its first %2.</translation>
    </message>
</context>
<context>
    <name>LmFunctionTitle</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Function</source>
        <translation>Function</translation>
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
        <translation>Linear function</translation>
    </message>
    <message>
        <source>Quadratic</source>
        <translation>Quadratic function</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power function</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>Exponential function</translation>
    </message>
    <message>
        <source>Logarithm</source>
        <translation>Logarithmic function</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Trigonometric function</translation>
    </message>
    <message>
        <source>left select or add</source>
        <translation>Choose or add an expression on the left</translation>
    </message>
    <message>
        <source>add function</source>
        <translation>Add an expression</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>Insert function</translation>
    </message>
    <message>
        <source>Function Error</source>
        <translation>Sorry, this expression cannot be read.</translation>
    </message>
</context>
<context>
    <name>LmFunctionRightEdit</name>
    <message>
        <source>express</source>
        <translation>Expression </translation>
    </message>
</context>
<context>
    <name>LmRightFunctionKey</name>
    <message>
        <source>Key Name</source>
        <translation>Keyboard</translation>
    </message>
</context>
<context>
    <name>Parser</name>
    <message>
        <source>Syntax error</source>
        <translation>Syntax error</translation>
    </message>
    <message>
        <source>Missing parenthesis</source>
        <translation>Missing parenthesis</translation>
    </message>
    <message>
        <source>Stack overflow</source>
        <translation>Stack overflow</translation>
    </message>
    <message>
        <source>Name of function is not free</source>
        <translation>The function name is taken already</translation>
    </message>
    <message>
        <source>recursive function not allowed</source>
        <translation>A function cannot call itself</translation>
    </message>
    <message>
        <source>Empty function</source>
        <translation>Empty function</translation>
    </message>
    <message>
        <source>Function could not be found</source>
        <translation>Function could not be found</translation>
    </message>
    <message>
        <source>The differential equation must be at least first-order</source>
        <translation>The differential equation must be at least first-order</translation>
    </message>
    <message>
        <source>Too many plus-minus symbols</source>
        <translation>Too many plus-minus symbols</translation>
    </message>
    <message>
        <source>Invalid plus-minus symbol (expression must be constant)</source>
        <translation>Invalid plus-minus symbol (expression must be constant)</translation>
    </message>
    <message>
        <source>The function has too many arguments</source>
        <translation>The function has too many arguments</translation>
    </message>
    <message>
        <source>The function does not have the correct number of arguments</source>
        <translation>The function does not have the correct number of arguments</translation>
    </message>
</context>
<context>
    <name>XParser</name>
    <message>
        <source>Error in extension.</source>
        <translation>Error in extension.</translation>
    </message>
    <message>
        <source>The function could not be added.</source>
        <translation>The function could not be added.</translation>
    </message>
</context>
</TS>
