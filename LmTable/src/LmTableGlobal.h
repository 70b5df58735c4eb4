#ifndef LMTABLEGLOBAL_H
#define LMTABLEGLOBAL_H

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lmTableLog)

// Property ids a table answers. The cell ids are those of the text page
// (the text page formats table cells as it formats text); the negative ids
// are those of the table page.
enum LmTablePropertyType {
    LmTablePropertyFont = 0,
    LmTablePropertyColor = 1,
    LmTablePropertyFontBold = 3,
    LmTablePropertyFontItalic = 4,
    LmTablePropertyFontUnderLine = 5,
    LmTablePropertyFontPixelSize = 17,
    // The cells' contents and formats as one value, and that value put
    // back: the text page's undo and redo.
    LmTablePropertyTextState = 21,
    LmTablePropertyRestoreTextState = 22,
    LmTablePropertyParagraphEnabled = 23,
    LmPropertyType_Table_BackgroundColor = -10000,
    LmPropertyType_Table_InsertRow = -9999,
    LmPropertyType_Table_InsertCol = -9998,
    LmPropertyType_Table_DelRowCol = -9997,
    LmPropertyType_Table_MergeOrSplit = -9996,
    LmPropertyType_Table_CellColor = -9995,
    LmPropertyType_Table_BorderColor = -9994,
    LmPropertyType_Table_ColumnsToContents = -9993,
    LmPropertyType_Table_RowToContents = -9992,
    LmPropertyType_Table_SelectedCells = -9991
};

namespace LmTable {
// The table's item kind: its type id, page section and element name.
// Kept here for now: LmItemKinds.h, the registry of every kind, is
// included by most of the tree, so the kind joins it at a whole rebuild.
constexpr int ItemType = 65569;
constexpr char Section[] = "LmTable";
constexpr char Element[] = "LmTableItem";
constexpr int MaxRows = 50;
constexpr int MaxCols = 50;
// Tables a page shows (setting "document" / "maxTablesPerPage"); the rest of
// a page's tables are kept unread and written back.
constexpr char MaxTablesKey[] = "maxTablesPerPage";
constexpr int DefaultMaxTables = 100;
constexpr int DefaultColumnWidth = 134;
constexpr int DefaultRowHeight = 80;
constexpr int WrapWidth = 134;
constexpr int AddButtonSize = 12;
// Resize modes: rows fit their contents, or columns do.
constexpr int ResizeRowsFit = 0;
constexpr int ResizeColumnsFit = 1;
constexpr int SchemeCount = 6;
constexpr int PropertyPage = 1;
constexpr int PropertyPageFlags = 0x8005;
constexpr char DefaultLineColor[] = "#979797";
} // namespace LmTable

#endif // LMTABLEGLOBAL_H
