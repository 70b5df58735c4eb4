<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>LmMathItem</name>
    <message>
        <source>ID_Math</source>
        <translation>Math formula</translation>
    </message>
</context>
<context>
    <name>LmHistoryWidget</name>
    <message>
        <source>ID_History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>ID_Insert</source>
        <translation>Inserted formulas</translation>
    </message>
    <message>
        <source>ID_Save_Local</source>
        <translation>Saved on this computer automatically</translation>
    </message>
    <message>
        <source>ID_Describe</source>
        <translation>These matches were found for you</translation>
    </message>
</context>
<context>
    <name>LmMathImpl</name>
    <message>
        <source>MathFormula</source>
        <translation>Math formula</translation>
    </message>
</context>
<context>
    <name>LmMathEditWidget</name>
    <message>
        <source>ID_Math</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Please enter the Math equation</source>
        <translation>Enter a formula</translation>
    </message>
</context>
<context>
    <name>LmMathMainWidget</name>
    <message>
        <source>ID_Base_Text</source>
        <translation>Basic symbols</translation>
    </message>
    <message>
        <source>ID_Fraction_Text</source>
        <translation>Fractions</translation>
    </message>
    <message>
        <source>ID_UpDown_Text</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>ID_Radical_Text</source>
        <translation>Radicals</translation>
    </message>
    <message>
        <source>ID_Triangle_Text</source>
        <translation>Trigonometry</translation>
    </message>
    <message>
        <source>ID_Brackets_Text</source>
        <translation>Brackets</translation>
    </message>
    <message>
        <source>ID_Logarithm_Text</source>
        <translation>Logarithms</translation>
    </message>
    <message>
        <source>ID_OtherSymbol_Text</source>
        <translation>Other symbols</translation>
    </message>
    <message>
        <source>1_Relational_and_logical_symbols</source>
        <translation>Relations and logic</translation>
    </message>
    <message>
        <source>2_Spaces_templates</source>
        <translation>Spaces</translation>
    </message>
    <message>
        <source>3_Operator_symbols</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>4_Arrow_symbols</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>5_Set_theory_symbols</source>
        <translation>Set theory</translation>
    </message>
    <message>
        <source>6_Special_constants</source>
        <translation>Special constants</translation>
    </message>
    <message>
        <source>7_Miscellaneous_symbols</source>
        <translation>Other symbols</translation>
    </message>
    <message>
        <source>8_Greek_characters_(lowercase)</source>
        <translation>Greek lowercase</translation>
    </message>
    <message>
        <source>9_Greek_characters_(uppercase)</source>
        <translation>Greek uppercase</translation>
    </message>
    <message>
        <source>10_Differentiation</source>
        <translation>Differentiation</translation>
    </message>
    <message>
        <source>11_Brackets_templates</source>
        <translation>Brackets</translation>
    </message>
    <message>
        <source>12_Fraction_and_radical_templates</source>
        <translation>Fractions and roots</translation>
    </message>
    <message>
        <source>13_Subscript_and_superscript_templates</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>14_Summation_templates</source>
        <translation>Sums</translation>
    </message>
    <message>
        <source>15_Integral_templates</source>
        <translation>Integrals</translation>
    </message>
    <message>
        <source>16_Underbar_and_overbar_templates</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>17_Labelled_arrow_templates</source>
        <translation>Labelled arrows</translation>
    </message>
    <message>
        <source>18_Products_and_set_theory_templates</source>
        <translation>Products and sets</translation>
    </message>
    <message>
        <source>19_Table_templates</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>20_Box_templates</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>21_Token_elements</source>
        <translation>Tokens</translation>
    </message>
    <message>
        <source>22_Basic_content_elements</source>
        <translation>Content elements</translation>
    </message>
    <message>
        <source>23_Piecewise_declaration</source>
        <translation>Piecewise</translation>
    </message>
    <message>
        <source>24_Arithmetic_operators</source>
        <translation>Arithmetic</translation>
    </message>
    <message>
        <source>25_Algebra_operators</source>
        <translation>Algebra</translation>
    </message>
    <message>
        <source>26_Logic_operators</source>
        <translation>Logic</translation>
    </message>
    <message>
        <source>27_Maximum_and_minimum</source>
        <translation>Maximum and minimum</translation>
    </message>
    <message>
        <source>28_Relations</source>
        <translation>Relations</translation>
    </message>
    <message>
        <source>29_Calculus_and_vector_calculus</source>
        <translation>Calculus and vectors</translation>
    </message>
    <message>
        <source>30_Theory_of_sets</source>
        <translation>Set theory</translation>
    </message>
    <message>
        <source>31_Sequences_and_series</source>
        <translation>Sequences and series</translation>
    </message>
    <message>
        <source>32_Common_trigonometric_functions</source>
        <translation>Trigonometric functions</translation>
    </message>
    <message>
        <source>33_Common_hyperbolic_functions</source>
        <translation>Hyperbolic functions</translation>
    </message>
    <message>
        <source>34_Common_exponential_functions</source>
        <translation>Exponential functions</translation>
    </message>
    <message>
        <source>35_Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>36_Linear_algebra</source>
        <translation>Linear algebra</translation>
    </message>
    <message>
        <source>BaseMode</source>
        <translation>Basic mode</translation>
    </message>
    <message>
        <source>AdvanceMode</source>
        <translation>Advanced mode</translation>
    </message>
    <message>
        <source>insert</source>
        <translation>Insert formula</translation>
    </message>
</context>
<context>
    <name>LmBaseSymbolWidget</name>
    <message>
        <source>ID_All_Symbol_Text</source>
        <translation>All symbols</translation>
    </message>
</context>
<context>
    <name>LmFormulaCtrWidget</name>
    <message>
        <source>ID_Base_Symbol_Text</source>
        <translation>Basic symbols</translation>
    </message>
    <message>
        <source>ID_Commonly_Text</source>
        <translation>Common formulas</translation>
    </message>
</context>
</TS>
