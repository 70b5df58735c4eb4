// A generated presentation MathML document of the library's schemata:
// fractions (plain, aligned, bevelled, without a bar), roots, styles,
// enclosures, fences with separators, scripts, multiscripts, arrows with text,
// accents and small tables, one worksheet line a row.
#ifndef EQ_SCHEMATA_DOCUMENT_H
#define EQ_SCHEMATA_DOCUMENT_H

#include <QString>

inline QString schemataLine(int i)
{
    return QStringLiteral(
               "<mtr><mtd><mrow>"
               "<mfrac numalign='left'><mi>a</mi><mn>%1</mn></mfrac><mo>+</mo>"
               "<mfrac linethickness='0'><mi>n</mi><mi>k</mi></mfrac>"
               "<mfrac bevelled='true'><mn>1</mn><mn>2</mn></mfrac>"
               "<msqrt><mi>x</mi><mo>+</mo><mn>1</mn></msqrt><mroot><mi>y</mi><mn>3</mn></mroot>"
               "<mstyle mathcolor='blue'><mi>u</mi><mo>-</mo><mi>v</mi></mstyle>"
               "<menclose notation='circle'><mi>z</mi></menclose>"
               "<mfenced separators=';'><mi>p</mi><mi>q</mi></mfenced><mfenced><mi>t</mi></mfenced>"
               "<msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>"
               "<mmultiscripts><mi>C</mi><mi>k</mi><none/><mprescripts/><mi>n</mi><none/></mmultiscripts>"
               "<mover><mo>&rarr;</mo><mtext>heat</mtext></mover>"
               "<mover accent='true'><mi>v</mi><mo>^</mo></mover>"
               "<mtable columnalign='left right' frame='solid'><mtr><mtd><mi>a</mi></mtd><mtd><mn>%2</mn></mtd></mtr>"
               "<mtr><mtd><mi>b</mi></mtd><mtd columnalign='center'><mn>2</mn></mtd></mtr></mtable>"
               "</mrow></mtd></mtr>\n")
        .arg(i % 97)
        .arg(i);
}

inline QString schemataDocument(int targetBytes)
{
    QString text;
    text.reserve(targetBytes + 4096);
    text += QStringLiteral("<math><mtable linebreak='true'>\n");
    for (int i = 0; text.size() < targetBytes; ++i)
        text += schemataLine(i);
    text += QStringLiteral("</mtable></math>\n");
    return text;
}

#endif // EQ_SCHEMATA_DOCUMENT_H
