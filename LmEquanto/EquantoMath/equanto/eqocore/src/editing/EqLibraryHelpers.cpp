#include "EqLibraryHelpers.h"

#include "EqDiagnostics.h"
#include "LmDialogHelper.h"

#include <Qt>

#include <cstring>

QString imageDialogFilter()
{
    return QStringLiteral("Image Files (*.bmp *.gif *.jpg *.png);;Windows Bitmap Format (*.bmp);;"
                          "Graphic Interchange Format (*.gif);;JPEG File Interchange Format (*.jpg);;"
                          "Portable Network Graphics Format (*.png);;All Files (*)");
}

int openImageDialog(QString &path, const QString &startFolder)
{
    path = LmDialogHelper::getOpenFileName(nullptr, QStringLiteral("Open Image"), startFolder,
                                           imageDialogFilter());
    if (path.isEmpty()) {
        path = QString();
        return -1;
    }
    return 0;
}

QString formatMessage(const DiagnosticRecord &record)
{
    QString head;
    if (!record.sourceName.isEmpty()) {
        head = record.line == -1
                   ? record.sourceName + QLatin1String(": ") + record.text
                   : record.sourceName + QLatin1Char(' ') + QString::number(record.line) + QLatin1String(": ")
                         + record.text;
    } else {
        head = record.text;
    }
    if (!record.secondText.isEmpty())
        return head.arg(record.secondText);
    if (record.position != -1)
        return head.arg(record.position);
    return head;
}

namespace {

const QString kSlot = QStringLiteral("///$$$");

// The position of the next line end (CR, LF or CR LF) at or after from, or
// the text's length.
int lineEnd(const QString &text, int from)
{
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return i;
    }
    return text.size();
}

// The start of the line break before position at (at least from).
int lineBreakBefore(const QString &text, int at, int from)
{
    for (int i = at - 1; i >= from; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            return i > from && text.at(i - 1) == QLatin1Char('\r') ? i - 1 : i;
        }
        if (c == QLatin1Char('\r'))
            return i;
    }
    return from;
}

} // namespace

int substitutePlaceholders(QString &out, const QString &templateText, const QStringList &strings)
{
    out.clear();
    int scan = 0;
    int slotCount = 0;
    int next = 0;
    while (next < strings.size()) {
        const int slot = templateText.indexOf(kSlot, scan);
        if (slot < 0) {
            out += templateText.midRef(scan);
            return slotCount == strings.size() ? 0 : -1;
        }
        ++slotCount;
        out += templateText.midRef(scan, slot - scan);
        out += strings.at(next++);
        scan = lineEnd(templateText, slot + kSlot.size());
    }
    // The strings are used up: further slotCount are counted, and their lines left out.
    QString rest = templateText.mid(scan);
    for (int at = rest.indexOf(kSlot); at >= 0; at = rest.indexOf(kSlot)) {
        ++slotCount;
        const int start = lineBreakBefore(rest, at, 0);
        rest.remove(start, lineEnd(rest, at + kSlot.size()) - start);
    }
    out += rest;
    return slotCount == strings.size() ? 0 : -1;
}

void hotKeyToKeyCodes(const HotKeyList &hotKey, int codes[4])
{
    static const char punctuation[] = " !\"#$)*+,-./:;<=>?@[\\]^_`{|}~";
    const int n = qMin(4, hotKey.size());
    for (int i = 0; i < n; ++i) {
        const quint16 flags = hotKey.at(i).first;
        const quint16 ch = hotKey.at(i).second;
        int key = 0;
        switch (ch) {
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 0x25: key = Qt::Key_Left; break;
        case 0x26: key = Qt::Key_Up; break;
        case 0x27: key = Qt::Key_Right; break;
        case 0x28: key = Qt::Key_Down; break;
        default:
            if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z'))
                key = ch;
            else if (ch >= 'a' && ch <= 'z')
                key = ch - 'a' + 'A';
            else if (ch < 128 && ch != 0 && std::strchr(punctuation, char(ch)))
                key = ch;
            break;
        }
        if (key == 0) {
            for (int k = 0; k < 4; ++k)
                codes[k] = 0;
            return;
        }
        int modifiers = 0;
        if (flags & 1)
            modifiers |= Qt::ControlModifier;
        if (flags & 2)
            modifiers |= Qt::AltModifier;
        if (flags & 4)
            modifiers |= Qt::ShiftModifier;
        codes[i] |= key | modifiers;
    }
}
