// The graphic objects of a button description ("objects", "object",
// "point") and the position expressions ("expr") that place them.

#include "FBtnModel.h"
#include "FXmlBtnRead.h"

#include "AST_TXML.h"
#include "EqDiagnostics.h"
#include "EqGlobals.h"
#include "EqTextStyles.h"
#include "FrelLanguage.h"
#include "MathMLLengths.h"

#include <memory>
#include <utility>

using namespace FXmlBtnRead;

namespace {

// Fills a button's list of graphics records from its "objects" element, then compiles the "expr"
// program that places the objects of the formula scheme. readGraphicsObjects sends each "object"
// element through the small readers below, which write into one record, report problems through
// the shared compile context and either keep a default or reject the object. Accepted records are
// sorted, and only then are their names registered with the context, so that
// readGraphicsExpressions can match the context's object numbers with positions in the list. The
// slots must have been read before, because a text object may be bound to one of them by number.
struct NamedColour
{
    const char *name;
    // Components run from 0 to 255. The plain names stand for half intensity and the "light" names
    // for full intensity, so "red" gives 127, 0, 0 and "light red" gives 255, 0, 0.
    int red, green, blue;
};

const NamedColour kColours[] = {
    {"black", 0, 0, 0},         {"white", 255, 255, 255},   {"grey", 127, 127, 127},
    {"red", 127, 0, 0},         {"green", 0, 127, 0},       {"blue", 0, 0, 127},
    {"light red", 255, 0, 0},   {"light green", 0, 255, 0}, {"light blue", 0, 0, 255}};

// In the order red, green, blue, because readColour uses the position in this list as the index
// into its rgb array.
const char *const kComponents[3] = {"color_red", "color_green", "color_blue"};

// Sets record.shape from the mandatory "shape" word; a missing or unknown word gives a message and
// false, and the caller then drops the object. True also guarantees that the attribute exists and
// is text, which the caller relies on when it looks at the word again.
bool readShape(GraphicsObjectRecord &record, AST_TXML_Tag *object, FrelCompileContext &context)
{
    const AST_TXML_Attribute *shape = attribute(object, "shape");
    if (!shape) {
        context.message(QStringLiteral("graphics shape field is mandatory"), QString(), object->line);
        return false;
    }
    // A shape that is not text (an unquoted number) is no shape word either.
    const std::pair<const char *, qint32> shapes[] = {{"line", GraphicsObjectRecord::ShapeLine},
                                                      {"rectangle", GraphicsObjectRecord::ShapeRect},
                                                      {"ellipse", GraphicsObjectRecord::ShapeRect},
                                                      {"text", GraphicsObjectRecord::ShapeText},
                                                      {"spline", GraphicsObjectRecord::ShapeSpline},
                                                      {"spline-ex", GraphicsObjectRecord::ShapeExtSpline}};
    if (isText(shape)) {
        for (const auto &s : shapes) {
            if (is(shape->textValue, s.first)) {
                record.shape = s.second;
                return true;
            }
        }
    }
    context.message(QStringLiteral(
                        "graphics shape field must have one of the following value: line, rectangle, ellipse, text"),
                    QString(), object->line);
    return false;
}

// Returns a usable width in every case: a missing attribute, a value that is not text or a length
// that does not parse gives 1.0, without a message. The three words are tested before the length
// parser sees the text.
double readPenWidth(AST_TXML_Tag *object)
{
    const AST_TXML_Attribute *width = attribute(object, "width");
    if (!isText(width))
        return 1.0;
    if (is(width->textValue, "medium") || is(width->textValue, "thin"))
        return 1.0;
    if (is(width->textValue, "thick"))
        return 2.0;
    double value = 1.0;
    if (parseMathMLLength(false, value, width->textValue, currentLengthUnits()) != 0)
        return 1.0;
    return value;
}

// Edges in percent of the formula's box; false (with the message) for an
// object that the percent scheme cannot place.
bool readPosition(GraphicsObjectRecord &record, AST_TXML_Tag *object, FrelCompileContext &context)
{
    const AST_TXML_Attribute *edges[4];
    bool any = false, all = true;
    edgeAttributes(object, edges, any, all);
    // Scheme 1 takes its edges from the "expr" program, so edge attributes only earn a message
    // here and the object stays valid.
    if (record.positionScheme == 1) {
        if (any)
            context.message(QStringLiteral("for the formula scheme of drawing graphics position fields "
                                           "(left, top, right, bottom) are ignored"),
                            QString(), object->line);
        return true;
    }
    // A bound text object takes no edges from its attributes. Only a positive bindTo counts: after
    // a rejected "bind-to" it is -1, and the object needs its four edges like any other.
    if (record.shape == GraphicsObjectRecord::ShapeText && record.bindTo > 0) {
        if (any)
            context.message(QStringLiteral("for the bound text object position fields (left, top, right, bottom) "
                                           "are ignored"),
                            QString(), object->line);
        return true;
    }
    if (!all) {
        context.message(QStringLiteral("for the percent scheme of drawing graphics position fields "
                                       "(left, top, right, bottom) are mandatory"),
                        QString(), object->line);
        return false;
    }
    // The result is the index of the first edge that is no number, which also names it in the
    // message: 2 stands for "right". The rectangle is then unchanged.
    const int bad = readEdges(edges, record.rect);
    if (bad >= 0) {
        context.message(QStringLiteral("graphics position fields %1 must be of integer or real type")
                            .arg(QLatin1String(edgeNames[bad])),
                        QString(), object->line);
        return false;
    }
    return true;
}

// Text style and pen style share the field record.style. "pen-style" is read second, so it wins
// when an object carries both.
void readStyle(GraphicsObjectRecord &record, AST_TXML_Tag *object, int buttonLine, FrelCompileContext &context)
{
    const AST_TXML_Attribute *style = attribute(object, "style");
    if (isText(style)) {
        bool known = false;
        // For an unknown name this stores the default text style, so the field holds a usable
        // number even when the message is given.
        record.style = textStyleByName(style->textValue, known);
        if (!known)
            context.message(QStringLiteral("style \"%1\" is unknown and ignored"), style->textValue, buttonLine);
    }
    const AST_TXML_Attribute *pen = attribute(object, "pen-style");
    if (isText(pen)) {
        const char *const pens[] = {"solid", "dash", "dot", "dash-dot", "dash-dot-dot"};
        // Pen numbers are the position in the list plus one: "solid" is 1 and "dash-dot" is 4. A
        // word not in the list leaves 1. Unlike the other keywords here, these compare with regard
        // to case.
        record.style = 1;
        for (int i = 0; i < 5; ++i) {
            if (pen->textValue == QLatin1String(pens[i]))
                record.style = i + 1;
        }
    }
    const AST_TXML_Attribute *size = attribute(object, "size");
    // A word other than these two leaves the record's own value in place.
    if (isText(size))
        record.sizeMode = keywordValue(size->textValue, {{"fixed", 1}, {"variable", 2}}, record.sizeMode);
}

// Takes the colour either from the "color" name or from the three component attributes, never from
// a mix of both. Whatever cannot be read stays 0, so an object without colour attributes becomes
// black, and no colour problem rejects an object.
void readColour(GraphicsObjectRecord &record, AST_TXML_Tag *object, FrelCompileContext &context)
{
    int rgb[3] = {0, 0, 0};
    if (const AST_TXML_Attribute *colour = attribute(object, "color")) {
        for (const char *component : kComponents) {
            if (attribute(object, component))
                context.message(QStringLiteral("attribute \"%1\" is ignored").arg(QLatin1String(component)),
                                QString(), object->line);
        }
        const QString name = asText(colour);
        bool known = false;
        for (const NamedColour &c : kColours) {
            if (is(name, c.name)) {
                rgb[0] = c.red;
                rgb[1] = c.green;
                rgb[2] = c.blue;
                known = true;
            }
        }
        if (!known)
            context.message(QStringLiteral("color value %1 is unknown and ignored"), name, object->line);
    } else {
        for (int i = 0; i < 3; ++i) {
            int v = 0;
            const AST_TXML_Attribute *a = attribute(object, kComponents[i]);
            // An unquoted real is passed over before any conversion is tried, so the component
            // stays 0 without a message.
            if (!a || a->valueKind == AST_TXML_Attribute::RealValue || !asInteger(a, v))
                continue;
            // A value out of range is not clamped: color_red of 300 gives the message and leaves
            // red at 0, while the other two components still count.
            if (v < 0 || v > 255)
                context.message(QStringLiteral("color value must be in range from 0 to 255"), QString(), object->line);
            else
                rgb[i] = v;
        }
    }
    record.color = QColor(rgb[0], rgb[1], rgb[2]);
}

// Overwrites the field only when the attribute reads as a number; when it is absent or unreadable
// the record's value stays, and only the unreadable case gives the warning.
void readOffsetDirection(double &field, AST_TXML_Tag *object, const char *name, const char *warning,
                         FrelCompileContext &context)
{
    const AST_TXML_Attribute *a = attribute(object, name);
    if (!a)
        return;
    double v = 0.0;
    if (asReal(a, v))
        field = v;
    else
        context.message(QLatin1String(warning), QString(), object->line);
}

} // namespace

// Refills the record's three parallel path lists from the "point" children. It goes on after a bad
// point, so that one run reports the problems of all points, and returns -1 if there was one. The
// lists are sure to match in length only when the result is 0, because a point's kind is stored
// before its coordinates are read; the caller drops the record otherwise.
int readPathPoints(AST_TXML_Tag *object, GraphicsObjectRecord &record, FrelCompileContext &context)
{
    record.pathKinds.clear();
    record.pathX.clear();
    record.pathY.clear();
    int result = 0;
    for (AST_TXML_Tag *point : childrenNamed(object, "point")) {
        // A point without attributes is skipped silently and is not an error.
        if (!hasAttributes(point))
            continue;
        const AST_TXML_Attribute *type = attribute(point, "type");
        const AST_TXML_Attribute *x = attribute(point, "x");
        const AST_TXML_Attribute *y = attribute(point, "y");
        auto fail = [&](const char *text) {
            context.message(QLatin1String(text), QString(), point->line);
            result = -1;
        };
        if (!type) {
            fail("point type field is mandatory");
            continue;
        }
        if (!x) {
            fail("x coordinate field is mandatory");
            continue;
        }
        if (!y) {
            fail("y coordinate field is mandatory");
            continue;
        }
        if (!isText(type)) {
            fail("'type' property must be QString value");
            continue;
        }
        // The three codes are even, which leaves the lowest bit free for the mark set on the last
        // point. 0 is no valid code and so can stand for an unknown word.
        const qint8 code =
            qint8(keywordValue(type->textValue, {{"moveto", 6}, {"lineto", 2}, {"splnto", 4}}, 0));
        if (code == 0) {
            fail("'type' property must be 'moveto', 'lineto' or 'splnto'");
            continue;
        }
        record.pathKinds.append(code);
        double v = 0.0;
        if (!asReal(x, v)) {
            fail("'x' property must be integer or real value");
            continue;
        }
        record.pathX.append(v);
        if (!asReal(y, v)) {
            fail("'y' property must be integer or real value");
            continue;
        }
        record.pathY.append(v);
    }
    // Marks the end of the path in the lowest bit of the last kind: a final "lineto" changes from
    // 2 to 3. The test for an empty list is needed because last() must not be called on one.
    if (!record.pathKinds.isEmpty())
        record.pathKinds.last() = qint8(record.pathKinds.last() | 1);
    return result;
}

// Appends one record for each sound object and returns -1 if any was rejected, though the sound
// ones stay in the list. A missing "objects" element is no error. Within an object the order
// matters: scheme, shape and binding must be known before readPosition can decide whether edges
// are needed.
int FXmlBtn::readGraphicsObjects(AST_TXML_Tag *element, FrelCompileContext &context)
{
    AST_TXML_Tag *objects = element->findTag(QStringLiteral("objects"));
    if (!objects)
        return 0;
    const QVector<AST_TXML_Tag *> children = childrenNamed(objects, "object");
    int result = 0;
    for (int index = 0; index < children.size(); ++index) {
        AST_TXML_Tag *object = children.at(index);
        if (!hasAttributes(object))
            continue;
        GraphicsObjectRecord record;
        const AST_TXML_Attribute *name = attribute(object, "name");
        // An unnamed object gets a name from its place among the "object" elements, skipped ones
        // included: the fourth becomes "$3$".
        record.name = isText(name) ? name->textValue : QStringLiteral("$%1$").arg(index);
        record.sourceLine = object->line;
        if (!readShape(record, object, context)) {
            result = -1;
            continue;
        }
        // The attribute can be used without a test here, because readShape has just accepted it as
        // text.
        const bool ellipse = is(attribute(object, "shape")->textValue, "ellipse");

        const AST_TXML_Attribute *type = attribute(object, "type");
        if (isText(type))
            record.positionScheme = is(type->textValue, "formula") ? 1 : 0;
        const AST_TXML_Attribute *enable = attribute(object, "enable");
        if (isText(enable))
            record.enabled = keywordValue(enable->textValue, {{"on", 1}, {"off", 0}}, record.enabled);
        record.penWidth = readPenWidth(object);

        if (const AST_TXML_Attribute *stretchy = attribute(object, "stretchy")) {
            if (isText(stretchy)) {
                record.stretchy = is(stretchy->textValue, "yes") ? 1 : 0;
            } else if (stretchy->valueKind == AST_TXML_Attribute::IntegerValue) {
                // An unquoted integer is stored as it stands, not reduced to 0 or 1.
                record.stretchy = stretchy->intValue;
            } else {
                record.stretchy = 0;
                context.message(QStringLiteral("'stretchy' property must be logical value, assume FALSE by default"),
                                QString(), object->line);
            }
        }

        const AST_TXML_Attribute *valign = attribute(object, "valign");
        const AST_TXML_Attribute *halign = attribute(object, "halign");
        // Vertical and horizontal parts use separate bits, 4 and 8 against 1 and 2, so their sum
        // keeps both: top and left give 5, bottom and right give 10. With neither attribute, or
        // with unknown words, the result is 12 + 3 = 15.
        const qint32 vertical = isText(valign) ? keywordValue(valign->textValue, {{"top", 4}, {"bottom", 8}}, 12) : 12;
        const qint32 horizontal = isText(halign) ? keywordValue(halign->textValue, {{"left", 1}, {"right", 2}}, 3) : 3;
        record.alignment = vertical + horizontal + (ellipse ? int(GraphicsObjectRecord::EllipseBit) : 0);

        if (const AST_TXML_Attribute *bind = attribute(object, "bind-to")) {
            int slot = 0;
            if (record.shape != GraphicsObjectRecord::ShapeText) {
                context.message(QStringLiteral("'bind-to' property is for text objects, it is ignored"), QString(),
                                object->line);
            } else if (asInteger(bind, slot) && slot >= 1 && slot <= slotList.size()) {
                record.bindTo = slot;
            } else {
                // The object is kept with its binding disabled, and readPosition then asks for its
                // edges.
                record.bindTo = -1;
                context.message(QStringLiteral("'bind-to' property must be a positive number of child frame, it is "
                                               "disabled"),
                                QString(), object->line);
            }
        }

        if (!readPosition(record, object, context)) {
            result = -1;
            continue;
        }

        if (const AST_TXML_Attribute *value = attribute(object, "value"))
            record.text = asText(value);
        const AST_TXML_Attribute *height = attribute(object, "height");
        if (isText(height)) {
            const QString h = height->textValue;
            // "child" and "child1" mean the same; any other text sets the mode to 0.0.
            record.heightMode = (is(h, "child") || is(h, "child1")) ? 1.0 : is(h, "child2") ? 2.0 : 0.0;
        }
        readStyle(record, object, element->line, context);
        readColour(record, object, context);

        if (const AST_TXML_Attribute *group = attribute(object, "alt-group")) {
            int g = 0;
            if (asInteger(group, g) && g >= 0) {
                record.altGroup = g;
            } else {
                record.altGroup = 0;
                context.message(QStringLiteral("number of a group of alternative graphics must be integer "
                                               "non-negative value, assume 0 by default"),
                                QString(), object->line);
            }
        }

        if (record.shape == GraphicsObjectRecord::ShapeSpline || record.shape == GraphicsObjectRecord::ShapeExtSpline) {
            // Only the two spline shapes read points; "point" children of other shapes are not
            // looked at.
            if (readPathPoints(object, record, context) != 0) {
                result = -1;
                continue;
            }
        }
        readOffsetDirection(record.offsetDirectionX, object, "offset-direction-x",
                            "attribute \"offset direction x\" is ignored", context);
        readOffsetDirection(record.offsetDirectionY, object, "offset-direction-y",
                            "attribute \"offset direction y\" is ignored", context);
        graphics.append(record);
    }

    // Sorting has to come before the names are registered. The context numbers objects in the
    // order of registration, and readGraphicsExpressions uses those numbers as indices into the
    // sorted list.
    sortGraphicsByAltGroup(graphics.begin(), graphics.end());
    for (const GraphicsObjectRecord &record : qAsConst(graphics))
        context.registerObjectName(record.name, record.sourceLine);
    checkVerticalCenter(context);
    return result;
}

// For kind 1 the value is a number from 1 to the count of graphics records, so it can be checked
// only after the objects are read. Out of that range the option is reported and switched off, and
// the button stays valid.
void FXmlBtn::checkVerticalCenter(FrelCompileContext &context)
{
    if (verticalCenterKind != 1 || (verticalCenterValue >= 1 && verticalCenterValue <= graphics.size()))
        return;
    if (context.diagnostics) {
        DiagnosticRecord r;
        r.kind = context.messageKind;
        r.text = QStringLiteral("vertical center value (%1) is out of the childs range, vertical center option is "
                                "ignored")
                     .arg(verticalCenterValue);
        context.diagnostics->appendRecord(r);
    }
    verticalCenterKind = 0;
    verticalCenterValue = 0;
}

// Compiles the text of "expr" into graphicsProgram and then checks that each formula scheme object
// has all its edges assigned. An empty or missing "expr" is an error only when such an object
// exists. Returns 0 or -1.
int FXmlBtn::readGraphicsExpressions(AST_TXML_Tag *element, FrelCompileContext &context)
{
    AST_TXML_Tag *expr = element->findTag(QStringLiteral("expr"));
    // Without an "expr" element, unplaced objects are reported at the button.
    const int line = expr ? expr->line : element->line;
    int result = 0;
    const QString text = expr ? expr->getText() : QString();
    if (!text.isEmpty()) {
        // Line breaks in front put the program's first line where the element
        // stands, so the language's messages name the file's own lines.
        QString program;
        for (int i = 1; i < expr->line; ++i)
            program += QLatin1String("\r\n");
        program += text;
        FBAST_Compound *tree = nullptr;
        DiagnosticList scratch;
        // The compiler takes its list by reference, so a throwaway one stands in when the context
        // has none.
        DiagnosticList &diagnostics = context.diagnostics ? *context.diagnostics : scratch;
        if (compileFrameProgram(program, &tree, diagnostics, context.messageKind) != 0 || !tree) {
            context.message(QStringLiteral("error(s) in graphics expression"), QString(), line);
            result = -1;
        } else {
            graphicsProgram.clear();
            // The error mark is cleared first, so that what it holds after compile comes from this
            // program alone.
            context.error = 0;
            tree->compile(context);
            result = context.error ? -1 : 0;
        }
        // The tree belongs to this function and is freed on both paths; deleting null does
        // nothing.
        delete tree;
    }
    QVector<QPair<qint32, qint32>> unassigned;
    context.unassignedObjectEdges(unassigned);
    for (const auto &pair : qAsConst(unassigned)) {
        // Objects of the percent scheme have their edges from attributes or a binding, so an edge
        // without an expression is no fault for them. The size test keeps the number within the
        // list.
        if (pair.first >= graphics.size() || graphics.at(pair.first).positionScheme != 1)
            continue;
        context.message(QStringLiteral("graphics position field %1 is undefined (there is no formula)"),
                        context.objectNames.at(pair.first) + QLatin1Char('.')
                            + QLatin1String(edgeNames[pair.second]),
                        line);
        result = -1;
    }
    return result;
}
