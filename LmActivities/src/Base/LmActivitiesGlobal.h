#ifndef LMACTIVITIESGLOBAL_H
#define LMACTIVITIESGLOBAL_H

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lmActivitiesLog)

// The three kinds of classroom activity: the number is written in page
// sections, the name is the kind's folder and its element name.
namespace LmActivityKind {
constexpr int Classify = 0;
constexpr int GapFilling = 1;
constexpr int TextMatch = 2;
// The name of a kind number; empty for any other number.
QString name(int kind);
// The number of a kind name; -1 for any other name.
int number(const QString& name);
} // namespace LmActivityKind

namespace LmActivities {
// The property page of activity pages and items.
constexpr int PropertyPage = 32;
// The property page of picture items (the activity page and the text page).
constexpr int PicturePropertyPage = 36;
} // namespace LmActivities

// How much an activity file or page may hold. The editors make at most two
// classes of ten materials, ten gaps and five distracters, seven matching
// rows; the bounds leave room above that, and anything beyond them is
// refused (and logged) before items are made.
namespace LmActivityLimits {
constexpr int Classes = 4;
constexpr int MaterialsPerClass = 20;
constexpr int GapRecords = 400;
constexpr int Gaps = 20;
constexpr int Distracters = 10;
constexpr int MatchRows = 14;
// Saved items of one activity read from a page or file.
constexpr int SavedItems = 128;
} // namespace LmActivityLimits

#endif // LMACTIVITIESGLOBAL_H
