#ifndef FXMLBTNREAD_H
#define FXMLBTNREAD_H

// Small readers of attribute values shared by the steps of the button
// description reader. None of them changes the element they read from.

#include <QRectF>
#include <QString>
#include <QVector>

#include <initializer_list>

class AST_TXML_Attribute;
class AST_TXML_Tag;

namespace FXmlBtnRead {

// The attribute of that name, or null.
const AST_TXML_Attribute *attribute(AST_TXML_Tag *element, const char *name);
bool isText(const AST_TXML_Attribute *a);
// Any value kind as text (an unquoted number as it reads back).
QString asText(const AST_TXML_Attribute *a);
// A real, an integer or a text holding a number.
bool asReal(const AST_TXML_Attribute *a, double &value);
// An integer or a text holding an integer.
bool asInteger(const AST_TXML_Attribute *a, int &value);
// Keyword values compare without regard to case.
bool is(const QString &value, const char *word);
struct Keyword
{
    const char *word;
    int value;
};
// The value of the first word that text equals (without regard to case),
// else otherwise.
int keywordValue(const QString &text, std::initializer_list<Keyword> words, int otherwise);
// The direct child elements of that name, in document order.
QVector<AST_TXML_Tag *> childrenNamed(AST_TXML_Tag *parent, const char *name);
bool hasAttributes(const AST_TXML_Tag *element);
// The four edges "left", "top", "right", "bottom".
extern const char *const edgeNames[4];
// The element's four edge attributes (null where absent); whether any and
// whether all of them are there.
void edgeAttributes(AST_TXML_Tag *element, const AST_TXML_Attribute *edges[4], bool &any, bool &all);
// Reads four edge attributes as numbers into rect: -1 when all read, else the
// index of the first that does not (rect is then unchanged).
int readEdges(const AST_TXML_Attribute *const edges[4], QRectF &rect);
// The number of the current style's text style of that name; for an unknown
// name the default text style, and known false.
int textStyleByName(const QString &name, bool &known);

} // namespace FXmlBtnRead

#endif // FXMLBTNREAD_H
