#include "LEntity.h"

namespace {

// Value of a hexadecimal digit as the reference readers take it: a digit its
// value, a Latin letter its upper-case code minus 55, anything else 0.
int hexValue(QChar c)
{
    if (c.isDigit())
        return c.digitValue();
    const ushort u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return u - 'a' + 'A' - 55;
    if (u >= 'A' && u <= 'Z')
        return u - 55;
    return 0;
}

int decimalValue(QChar c)
{
    const int v = c.digitValue();
    return v < 0 ? 0 : v;
}

//                           &  ltr  ;   #   x  hex dig
const int entityCells[9 * 7] = {
    2, 0, 0, 0, 0, 0, 0, // 1 start
    0, 3, 0, 5, 3, 3, 0, // 2 "&"
    0, 3, 4, 0, 3, 3, 3, // 3 name characters
    0, 0, 0, 0, 0, 0, 0, // 4 ";" after a name
    0, 0, 0, 0, 7, 0, 6, // 5 "#"
    0, 0, 9, 0, 0, 0, 6, // 6 decimal digits
    0, 0, 0, 0, 0, 8, 8, // 7 "x" after "#"
    0, 0, 9, 0, 0, 8, 8, // 8 hexadecimal digits
    0, 0, 0, 0, 0, 0, 0, // 9 ";" after digits
};
const int entityAccepting[9] = {0, 0, 0, 1, 0, 0, 0, 0, 2};

const int stringStates = 22;
const int stringClasses = 18;

struct StringTables
{
    int cells[stringStates * stringClasses];
    int accepting[stringStates];
    int classOf[256];

    StringTables()
    {
        for (int &c : cells)
            c = 0;
        for (int &a : accepting)
            a = 0;
        accepting[3 - 1] = 1;

        auto set = [this](int s, int cls, int to) { cells[(s - 1) * stringClasses + cls - 1] = to; };
        set(1, 1, 2);
        for (int s = 2; s <= stringStates; ++s) {
            if (s == 3)
                continue;
            for (int cls = 1; cls <= stringClasses; ++cls)
                set(s, cls, 2);
            set(s, 1, 3);
            set(s, 2, 4);
        }
        set(4, 3, 14); set(4, 15, 5); set(4, 16, 6); set(4, 10, 7); set(4, 7, 8);
        set(5, 13, 11);
        set(6, 13, 12);
        set(7, 11, 13);
        set(8, 8, 9); set(8, 9, 10);
        set(9, 9, 15);
        set(10, 12, 16);
        set(13, 12, 18);
        set(16, 14, 17);
        set(18, 13, 19);
        set(14, 4, 21); set(14, 18, 20);
        set(20, 18, 20);
        for (int s : {21, 22}) {
            set(s, 7, 22); set(s, 17, 22); set(s, 18, 22);
        }

        for (int &c : classOf)
            c = 6;
        classOf['"'] = 1;
        classOf['\''] = 1;
        classOf['&'] = 2;
        classOf['#'] = 3;
        classOf['x'] = 4;
        classOf[';'] = 5;
        classOf['a'] = 7;
        classOf['m'] = 8;
        classOf['p'] = 9;
        classOf['q'] = 10;
        classOf['u'] = 11;
        classOf['o'] = 12;
        classOf['t'] = 13;
        classOf['s'] = 14;
        classOf['l'] = 15;
        classOf['g'] = 16;
        for (int c = 'A'; c <= 'F'; ++c)
            classOf[c] = 17;
        for (int c = 'b'; c <= 'f'; ++c)
            classOf[c] = 17;
        for (int c = '0'; c <= '9'; ++c)
            classOf[c] = 18;
    }
};

const StringTables &stringTables()
{
    static const StringTables tables;
    return tables;
}

} // namespace

// ---------------------------------------------------------------- LCEntity

LCEntity::LCEntity()
    : highestCode(0), code(0), overflow(0)
{
    setTables(9, 7, entityCells, entityAccepting);
}

int LCEntity::charClass(QChar c)
{
    const ushort u = c.unicode();
    if (u == '&')
        return 1;
    if (u == ';')
        return 3;
    if (u == '#')
        return 4;
    if (u == 'x' || u == 'X')
        return 5;
    if (c.isDigit())
        return 7;
    if ((u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))
        return 6;
    if (c.isLetter())
        return 2;
    return 0;
}

void LCEntity::step()
{
    switch (state) {
    case 1:
        text.clear();
        break;
    case 5:
        text.append(current);
        code = 0;
        highestCode = 0;
        overflow = 0;
        break;
    case 6:
    case 8:
        text.append(current);
        if (state == 6)
            code = quint16(unsigned(code) * 10u + unsigned(decimalValue(current)));
        else
            code = quint16(unsigned(code) * 16u + unsigned(hexValue(current)));
        if (code < highestCode)
            overflow = 1;
        else
            highestCode = code;
        break;
    default:
        text.append(current);
        break;
    }
}

// ---------------------------------------------------------------- LXMLString

LXMLString::LXMLString(QChar quoteChar)
    : highestCode(0), code(0), overflow(0), wideCharacter(0), quote(quoteChar)
{
    const StringTables &t = stringTables();
    setTables(stringStates, stringClasses, t.cells, t.accepting);
}

int LXMLString::charClass(QChar c)
{
    const ushort u = c.unicode();
    if ((u == '"' || u == '\'') && c != quote)
        return 6;
    if (u >= 0x100)
        return 6;
    return stringTables().classOf[u];
}

void LXMLString::step()
{
    const ushort ch = current.unicode();
    switch (state) {
    case 1:
        // resize keeps the capacity for the next value (clear would free it).
        value.resize(0);
        pending.resize(0);
        overflow = 0;
        wideCharacter = 0;
        break;
    case 2:
        switch (previousState) {
        case 1:
            break;
        case 2:
            value.append(current);
            break;
        case 11: case 12: case 15: case 17: case 19:
            if (ch == ';') {
                const char *replacement = previousState == 11 ? "<"
                                        : previousState == 12 ? ">"
                                        : previousState == 15 ? "&"
                                        : previousState == 17 ? "'"
                                                              : "\"";
                pending = QLatin1String(replacement);
                value.append(pending);
            } else {
                pending.append(current);
                value.append(pending);
            }
            break;
        case 20: case 22:
            if (ch == ';') {
                const quint32 c = quint32(code);
                if (c > 255 || overflow)
                    wideCharacter = 1;
                if (overflow || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
                    // No character has this number.
                    pending = QString(QChar(QChar::ReplacementCharacter));
                } else if (c > 0xFFFF) {
                    // Outside the 16-bit range: the surrogate pair of the character.
                    pending = QString::fromUcs4(&c, 1);
                } else {
                    pending = QString(QChar(ushort(c)));
                }
                value.append(pending);
            } else {
                pending.append(current);
                value.append(pending);
            }
            break;
        default:
            pending.append(current);
            value.append(pending);
            break;
        }
        break;
    case 3:
        if (previousState != 1 && previousState != 2)
            value.append(pending);
        break;
    case 4:
        if (previousState != 2)
            value.append(pending);
        pending = QStringLiteral("&");
        break;
    case 20:
    case 22: {
        pending.append(current);
        if (previousState == 14 || previousState == 21) {
            code = 0;
            highestCode = 0;
        }
        const quint32 digit = quint32(state == 20 ? decimalValue(current) : hexValue(current));
        const quint32 next = quint32(code) * (state == 20 ? 10u : 16u) + digit;
        // A value that falls below its highest value has wrapped; so has one
        // beyond the last character number (kept from growing without bound).
        if (next < quint32(highestCode) || next > 0x10FFFFu || quint32(code) > 0x10FFFFu) {
            overflow = 1;
            code = int(next & 0x7FFFFFFF);
        } else {
            code = int(next);
            highestCode = code;
        }
        break;
    }
    default:
        // 5 to 19 and 21: part of a reference being read.
        pending.append(current);
        break;
    }
}
