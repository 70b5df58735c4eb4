#ifndef QEQUANTOMAINWINDOWPARTS_H
#define QEQUANTOMAINWINDOWPARTS_H

// What the main window's sources share: its settings access, texts and small
// helpers. Internal to the main window (QEquantoMainWindow.cpp,
// QEquantoMainWindowMenus.cpp, QEquantoMainWindowOptions.cpp).

#include "EqGlobals.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRectF>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtWidgets/QApplication>

namespace MainWindowParts {

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

inline const QString kTitle = QStringLiteral("Equanto");

inline QString settingsKey(const QString &group, const QString &key)
{
    return QStringLiteral("%1/%2").arg(group, key);
}

inline void writeSettingInt(const QString &group, const QString &key, qint64 value)
{
    QSettings settings(equantoSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(settingsKey(group, key), QVariant(qlonglong(value)));
    settings.sync();
}

inline bool optionBit(quint32 bit)
{
    return globalsStorage().optionSet(bit);
}

// The document indents of the settings, as the document widgets read them.
inline QRectF storedIndents()
{
    const QString group = QStringLiteral("Settings");
    QRectF indents;
    indents.setTop(readSettingDouble(group, QStringLiteral("indent-top"), 0));
    indents.setLeft(readSettingDouble(group, QStringLiteral("indent-left"), 0));
    indents.setBottom(readSettingDouble(group, QStringLiteral("indent-bottom"), 0));
    indents.setRight(readSettingDouble(group, QStringLiteral("indent-right"), 0));
    return indents;
}

} // namespace MainWindowParts

#endif // QEQUANTOMAINWINDOWPARTS_H
