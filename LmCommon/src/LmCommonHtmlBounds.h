#ifndef LMCOMMONHTMLBOUNDS_H
#define LMCOMMONHTMLBOUNDS_H

#include <QString>

// Bounds on rich text from outside (lesson files, the clipboard) before it
// reaches Qt's HTML parser, which recurses once per nesting level and walks the
// open elements for every new one: thousands of nested tables overflow its stack,
// tens of thousands of nested lists take half a minute.
namespace LmCommonHtmlBounds {

// Longest HTML text a text item takes (characters).
constexpr int kMaxHtmlChars = 2 * 1024 * 1024;
// Deepest element nesting a text item takes; Qt's own HTML of a text item nests
// about ten levels, pasted web pages a few dozen.
constexpr int kMaxHtmlDepth = 100;
// Deepest nesting of tables: Qt's layout of nested tables takes about twice as
// long for every further level (20 levels: seconds; 30: hours).
constexpr int kMaxTableDepth = 6;

// Nesting depth of the elements of an HTML text, counted the way an HTML parser
// closes elements (a new item closes the open item of its list, a new cell the
// open cell of its row, a new paragraph an open paragraph; an end tag closes what
// is open inside its element); it stops counting past limit and answers limit + 1,
// as it does for tables nested deeper than kMaxTableDepth.
int nestingDepth(const QString& html, int limit);

// The text of an HTML text without its markup, read without recursion: white
// space collapsed, a line break for every line break element and at the ends of
// paragraphs, list items, rows and blocks, a tab between cells, character
// references and the common named ones decoded; style and script content dropped.
QString toPlainText(const QString& html);

} // namespace LmCommonHtmlBounds

#endif // LMCOMMONHTMLBOUNDS_H
