/*
 * Maps activity kind numbers to names and back; the reverse lookup asks the forward one for each
 * kind, so the switch is the single table behind both.
 */
#include "LmActivitiesGlobal.h"

Q_LOGGING_CATEGORY(lmActivitiesLog, "lm.activities")

namespace LmActivityKind {

QString name(int kind)
{
    switch (kind) {
    case Classify: return QStringLiteral("Classify");
    case GapFilling: return QStringLiteral("GapFilling");
    case TextMatch: return QStringLiteral("TextMatch");
    default: return QString();
    }
}

int number(const QString& kindName)
{
    for (int kind = Classify; kind <= TextMatch; ++kind) {
        if (name(kind) == kindName)
            return kind;
    }
    return -1;
}

} // namespace LmActivityKind
