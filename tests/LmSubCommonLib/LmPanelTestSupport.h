#ifndef LMPANELTESTSUPPORT_H
#define LMPANELTESTSUPPORT_H

#include "ButtonBox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// Inline configuration files of the subject panel tests, in a folder that
// lives as long as the holder.
class LmPanelFiles
{
public:
    // Writes text as name and answers its path.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(text);
        return path;
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The panel's picture buttons (not the categories' title buttons), sorted
// by their names (their normal icons).
inline QList<QToolButton*> panelButtons(const QWidget* panel)
{
    QList<QToolButton*> buttons;
    for (QToolButton* b : panel->findChildren<QToolButton*>()) {
        if (!qobject_cast<CategoryHeader*>(b->parentWidget()))
            buttons.append(b);
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const QToolButton* a, const QToolButton* b) { return a->objectName() < b->objectName(); });
    return buttons;
}

#endif // LMPANELTESTSUPPORT_H
