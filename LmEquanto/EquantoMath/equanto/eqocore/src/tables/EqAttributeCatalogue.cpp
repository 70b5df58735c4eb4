/*
 * Turns a fixed table of MathML attribute rows into a shared list of records that can be searched
 * by key. The first request for the shared index walks the table in row order, copies each row
 * into a record, and fills a map from key to list position beside the list. To reach a record,
 * build the key from the element and attribute names, ask for its position, and read the list
 * there. The shared index is handed out as const and is not changed after it is built, so a
 * position stays valid while the process runs.
 */
#include "EqAttributeCatalogue.h"

// Columns: kind, value list, key, name, description.
const MathMLCatalogueEntry mathmlAttributeCatalogue[MATHML_ATTRIBUTE_CATALOGUE_SIZE] = {
    /*   0 */ {1, -1, "class", "class", "common attribute"},
    /*   1 */ {1, -1, "style", "style", "common attribute"},
    /*   2 */ {1, -1, "id", "id", "common attribute"},
    /*   3 */ {1, -1, "xref", "xref", "common attribute"},
    /*   4 */ {1, -1, "xlink:href", "xlink:href", "common attribute"},
    /*   5 */ {1, -1, "macros", "macros", "a way of pointing to external macro definition files"},
    /*   6 */ {1, -1, "mode", "mode", "defines rendering in a display style or an in-line style (deprecated)"},
    /*   7 */ {5, 124, "display", "display", "defines rendering in a display style or an in-line style"},
    /*   8 */ {5, 125, "overflow", "overflow", "suggestion of an alternative processing method"},
    /*   9 */ {1, -1, "altimg", "altimg", "alternative image (for browsers that do not support embedded elements)"},
    /*  10 */ {1, -1, "alttext", "alttext", "alternative text (for browsers that do not support embedded elements)"},
    /*  11 */ {5, 100, "mathvariant", "mathvariant", "font style"},
    /*  12 */ {7, 101, "mathsize", "mathsize", "font size"},
    /*  13 */ {8, 102, "mathcolor", "mathcolor", "text color"},
    /*  14 */ {8, 102, "mathbackground", "mathbackground", "background color"},
    /*  15 */ {-1, -1, "fontsize", "fontsize", "font size (deprecated)"},
    /*  16 */ {-1, -1, "fontweight", "fontweight", "font weight (deprecated)"},
    /*  17 */ {-1, -1, "fontstyle", "fontstyle", "font style (deprecated)"},
    /*  18 */ {9, -1, "fontfamily", "fontfamily", "font name (deprecated except for mglyph)"},
    /*  19 */ {8, 102, "color", "color", "text/graphics color (deprecated)"},
    /*  20 */ {5, 106, "form", "form", "operator form"},
    /*  21 */ {0, -1, "fence", "fence", "operator is a fence"},
    /*  22 */ {0, -1, "separator", "separator", "operator is a separator"},
    /*  23 */ {0, -1, "stretchy", "stretchy", "operator is stretchy"},
    /*  24 */ {0, -1, "symmetric", "symmetric", "operator is symmetric"},
    /*  25 */ {0, -1, "largeop", "largeop", "operator is a large symbol"},
    /*  26 */ {0, -1, "movablelimits", "movablelimits", "operator has movable limits"},
    /*  27 */ {0, -1, "accent", "accent", "operator is an accent"},
    /*  28 */ {7, 103, "lspace", "lspace", "left spacing"},
    /*  29 */ {7, 103, "rspace", "rspace", "right spacing"},
    /*  30 */ {7, 116, "maxsize", "maxsize", "maximum size"},
    /*  31 */ {7, 103, "minsize", "minsize", "minimum size"},
    /*  32 */ {7, 103, "width", "width", "width of a whitespace"},
    /*  33 */ {4, -1, "height", "height", "height of a whitespace"},
    /*  34 */ {4, -1, "depth", "depth", "depth of a whitespace"},
    /*  35 */ {5, 123, "linebreak", "linebreak", "a linebreaking hint for a visual renderer"},
    /*  36 */ {1, -1, "lquote", "lquote", "left quote"},
    /*  37 */ {1, -1, "rquote", "rquote", "right quote"},
    /*  38 */ {1, -1, "alt", "alt", "an alternate name for the glyph"},
    /*  39 */ {2, -1, "index", "index", "the fontfamily and index  uniquely identify the mglyph"},
    /*  40 */ {5, 104, "linethickness", "linethickness", "fraction bar thickness"},
    /*  41 */ {5, 105, "numalign", "numalign", "numerator alignment"},
    /*  42 */ {5, 105, "denomalign", "denomalign", "denumerator alignment"},
    /*  43 */ {0, -1, "bevelled", "bevelled", "change the way how fraction is displayed"},
    /*  44 */ {-1, -1, "scriptlevel", "scriptlevel", ""},
    /*  45 */ {-1, -1, "displaystyle", "displaystyle", ""},
    /*  46 */ {-1, -1, "scriptsizemultiplier", "scriptsizemultiplier", ""},
    /*  47 */ {-1, -1, "scriptminsize", "scriptminsize", ""},
    /*  48 */ {-1, -1, "background", "background", ""},
    /*  49 */ {-1, -1, "veryverythinmathspace", "veryverythinmathspace", ""},
    /*  50 */ {-1, -1, "verythinmathspace", "verythinmathspace", ""},
    /*  51 */ {-1, -1, "thinmathspace", "thinmathspace", ""},
    /*  52 */ {-1, -1, "mediummathspace", "mediummathspace", ""},
    /*  53 */ {-1, -1, "thickmathspace", "thickmathspace", ""},
    /*  54 */ {-1, -1, "verythickmathspace", "verythickmathspace", ""},
    /*  55 */ {-1, -1, "veryverythickmathspace", "veryverythickmathspace", ""},
    /*  56 */ {1, -1, "open", "open", "opening fence"},
    /*  57 */ {1, -1, "close", "close", "closing fence"},
    /*  58 */ {1, -1, "separators", "separators", "separators list"},
    /*  59 */ {6, 118, "notation", "notation", "a kind of rendering of the menclose element"},
    /*  60 */ {-1, -1, "subscriptshift", "subscriptshift", ""},
    /*  61 */ {-1, -1, "superscriptshift", "superscriptshift", ""},
    /*  62 */ {-1, -1, "accentunder", "accentunder", ""},
    /*  63 */ {-1, -1, "accent", "accent", ""},
    /*  64 */ {6, 119, "align", "align", "where to align the table with respect to its environment"},
    /*  65 */ {6, 120, "rowalign", "rowalign", "how the entries in each row should be aligned"},
    /*  66 */ {6, 121, "columnalign", "columnalign", "how wide a column should be"},
    /*  67 */ {-1, -1, "groupalign", "groupalign", ""},
    /*  68 */ {-1, -1, "alignmentscope", "alignmentscope", ""},
    /*  69 */ {-1, -1, "columnwidth", "columnwidth", ""},
    /*  70 */ {-1, -1, "mtable.width", "width", ""},
    /*  71 */ {-1, -1, "rowspacing", "rowspacing", ""},
    /*  72 */ {-1, -1, "columnspacing", "columnspacing", ""},
    /*  73 */ {6, 122, "rowlines", "rowlines", ""},
    /*  74 */ {6, 122, "columnlines", "columnlines", ""},
    /*  75 */ {5, 122, "frame", "frame", ""},
    /*  76 */ {-1, -1, "framespacing", "framespacing", ""},
    /*  77 */ {-1, -1, "equalrows", "equalrows", ""},
    /*  78 */ {-1, -1, "equalcolumns", "equalcolumns", ""},
    /*  79 */ {-1, -1, "mtable.displaystyle", "displaystyle", ""},
    /*  80 */ {-1, -1, "side", "side", ""},
    /*  81 */ {-1, -1, "minlabelspacing", "minlabelspacing", ""},
    /*  82 */ {-1, -1, "rowspan", "rowspan", ""},
    /*  83 */ {-1, -1, "columnspan", "columnspan", ""},
    /*  84 */ {-1, -1, "edge", "edge", ""},
    /*  85 */ {-1, -1, "actiontype", "actiontype", "a deprecated attribute"},
    /*  86 */ {-1, -1, "selection", "selection", "a deprecated attribute"},
    /*  87 */ {1, -1, "definitionURL", "definitionURL", "external definition of the semantics"},
    /*  88 */ {6, 115, "encoding", "encoding", "encoding of the annotation"},
    /*  89 */ {5, 107, "cn.type", "type", "type of the number"},
    /*  90 */ {6, 108, "declare.type", "type", "type of the first child of a 'declare' element"},
    /*  91 */ {6, 108, "ci.type", "type", "type of the identifier"},
    /*  92 */ {5, 109, "set.type", "type", "type of the set"},
    /*  93 */ {5, 110, "tendsto.type", "type", "type of the 'tendsto' element"},
    /*  94 */ {2, -1, "base", "base", "numerical base of the number"},
    /*  95 */ {2, -1, "nargs", "nargs", "number of arguments"},
    /*  96 */ {5, 113, "occurrence", "occurrence", "occurrence for operator declarations"},
    /*  97 */ {5, 114, "scope", "scope", "scope of applicability"},
    /*  98 */ {5, 111, "closure", "closure", "closure of the interval"},
    /*  99 */ {5, 112, "order", "order", "ordering on the list"},
    /* 100 */ {6, 117, "node:operator", "node:operator", "internal property: the name of the operator defined by MathML"},
    /* 101 */ {2, -1, "node:bvar", "node:bvar", "internal property: the number of child 'bvar' elements"},
};

// Keeps m_positions and m_records in step: each map value is the index of the record with that
// key. The key accent stands in rows 27 and 63, so 102 rows give 101 records. The record of row
// 63, with kind -1, ends up at position 27, and rows from 64 on sit one position below their row
// number; align is row 64 but position 63. Go through positionOf, not the row number, to find a
// record.
MathMLAttributeIndex::MathMLAttributeIndex()
{
    for (int row = 0; row < MATHML_ATTRIBUTE_CATALOGUE_SIZE; ++row) {
        const MathMLElementInfo record = MathMLElementInfo::fromCatalogue(row);
        const auto found = m_positions.find(record.key);
        if (found != m_positions.end()) {
            // Overwriting in place leaves the map and the other positions as they are. Removing
            // the old record and appending the new one would shift the records behind it and make
            // their map values wrong.
            m_records[found->second] = record;
        } else {
            // The size is read before the append, so it is the index the new record is about to
            // get. With the two lines exchanged, each stored position would be one too high.
            m_positions.emplace(record.key, m_records.size());
            m_records.append(record);
        }
    }
}

// value is not in the initializer list and so starts as an empty string; the catalogue has no
// column for it.
MathMLElementInfo::MathMLElementInfo(const QString &k, const QString &n, const QString &d, qint8 kd, qint8 list)
    : kind(kd), valueList(list), key(k), name(n), description(d)
{
}

// Builds a record with its own QString texts, so changing a record does not touch the catalogue.
// Row 89, for example, gives key cn.type, name type, kind 5 and value list 107.
MathMLElementInfo MathMLElementInfo::fromCatalogue(int row)
{
    // A row outside the table gives a default record, with kind -1, value list -1 and empty texts,
    // instead of a read past the array. Row 102 is the first one refused at the upper end.
    if (row < 0 || row >= MATHML_ATTRIBUTE_CATALOGUE_SIZE)
        return MathMLElementInfo();
    const MathMLCatalogueEntry &entry = mathmlAttributeCatalogue[row];
    // The constructor takes the texts first and the two numbers last, while the catalogue columns
    // start with the numbers. Kind and value list have the same integer type, so exchanging them
    // here would still compile.
    return MathMLElementInfo(QString::fromLatin1(entry.key), QString::fromLatin1(entry.name),
                             QString::fromLatin1(entry.description), entry.kind, entry.valueList);
}

// The comparison is case sensitive: mathcolor gives 13, Mathcolor gives -1. The result is an index
// into records() and has to be tested for -1 before it is used as one.
int MathMLAttributeIndex::positionOf(const QString &key) const
{
    const auto it = m_positions.find(key);
    return it == m_positions.end() ? -1 : it->second;
}

const MathMLAttributeIndex &MathMLAttributeIndex::instance()
{
    // A function-local static is constructed once, on the first call, and C++ makes concurrent
    // first calls wait until that is done. Later calls just return the reference.
    static const MathMLAttributeIndex index;
    return index;
}

// Adds the element name just for the pairs whose catalogue keys carry one. For mtable, width
// becomes mtable.width, the key of row 70; for mspace it stays width, the key of row 32. A new
// catalogue row with an element prefix needs a matching condition here, otherwise this function
// never produces its key.
QString mathmlAttributeKey(const QString &element, const QString &attribute)
{
    // The plain names width and displaystyle also exist as keys, in rows 32 and 45, so without the
    // prefix an mtable would silently get those general records.
    if (element == QLatin1String("mtable")
        && (attribute == QLatin1String("width") || attribute == QLatin1String("displaystyle")))
        return element + QLatin1Char('.') + attribute;
    // The catalogue has no plain type key. These elements have separate rows because their value
    // lists differ: 107 for cn, 109 for set, 110 for tendsto, and 108 for both ci and declare. For
    // another element the key stays type, and positionOf returns -1 for it.
    if (attribute == QLatin1String("type")
        && (element == QLatin1String("cn") || element == QLatin1String("ci")
            || element == QLatin1String("declare") || element == QLatin1String("set")
            || element == QLatin1String("tendsto")))
        return element + QLatin1Char('.') + attribute;
    // Unknown names pass through unchanged as well; whether a record exists is found out by
    // positionOf.
    return attribute;
}
