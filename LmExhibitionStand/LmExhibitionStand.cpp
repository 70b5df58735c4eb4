/*
 * Finds an external document-camera program and starts it as a separate process. A configured
 * program path wins; otherwise the desktop entries in the applications folders are tried in order
 * until one yields a startable program. The launch found travels through
 * signalStartExhibitionStand to start. A program that is not found or does not start is reported
 * in a small popup, which a timer hides again.
 */
#include "LmExhibitionStand.h"

#include "LmMainController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lmExhibitionStandLog, "lm.exhibitionstand")

namespace {

const char* const kGroup = "exhibitionStand";
const char* const kProgramKey = "program";

// The general escapes of a desktop-entry value.
QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (ch != QLatin1Char('\\') || i + 1 == value.size()) {
            out += ch;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        // An unknown escape keeps its backslash, because splitExec still needs it: \" passes
        // through here unchanged and becomes a plain quote there, inside a quoted argument.
        default: out += QLatin1Char('\\'); out += next; break;
        }
    }
    return out;
}

// Drops the field codes of an argument ("%%" stays a percent sign).
QString dropFieldCodes(const QString& arg, bool* onlyCodes)
{
    static const QString codes = QStringLiteral("fFuUdDnNickvm");
    QString out;
    bool sawCode = false;
    for (int i = 0; i < arg.size(); ++i) {
        if (arg.at(i) == QLatin1Char('%') && i + 1 < arg.size()) {
            const QChar next = arg.at(i + 1);
            if (next == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            // Codes are cut out of longer text too: "--file=%f" becomes "--file=". A pair that is
            // no code, such as "%z", falls through and is kept whole.
            if (codes.contains(next)) {
                sawCode = true;
                ++i;
                continue;
            }
        }
        out += arg.at(i);
    }
    *onlyCodes = sawCode && out.isEmpty();
    return out;
}

} // namespace

LmExhibitionStand::LmExhibitionStand(QObject* parent) : QObject(parent), m_popup(new LmFailurePopup(nullptr))
{
    connect(this, &LmExhibitionStand::signalStartExhibitionStand, this, &LmExhibitionStand::start);
}

LmExhibitionStand::~LmExhibitionStand()
{
    // The popup is a widget without a parent, so no parent deletes it.
    delete m_popup;
}

bool LmExhibitionStand::isStartable(const QString& program)
{
    // A relative path would depend on the current working folder, so it is refused even if the
    // file exists.
    if (program.isEmpty() || QDir::isRelativePath(program))
        return false;
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

QStringList LmExhibitionStand::splitExec(const QString& exec)
{
    QStringList args;
    QString current;
    bool inQuotes = false;
    // Tells an empty quoted argument from no argument at all: a "" b gives three arguments, while
    // a and b with several blanks between them give two.
    bool started = false;
    // The value's escapes are resolved before the quoting, so a backslash inside quotes passes two
    // rounds: four in the file become two here and one in the argument.
    const QString text = unescapeValue(exec);
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (inQuotes) {
            if (ch == QLatin1Char('\\') && i + 1 < text.size()
                && QStringLiteral("\"`$\\").contains(text.at(i + 1))) {
                // Inside quotes a backslash escapes only a quote, backtick, dollar sign or
                // backslash; before other characters it is kept as text.
                current += text.at(++i);
            } else if (ch == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            inQuotes = true;
            started = true;
        } else if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) {
            if (started)
                args << current;
            current.clear();
            started = false;
        } else {
            current += ch;
            started = true;
        }
    }
    // The last argument has no blank after it and is added here; an unclosed quote simply ends
    // with the text.
    if (started)
        args << current;
    QStringList out;
    for (const QString& arg : qAsConst(args)) {
        bool onlyCodes = false;
        // Field codes go only after splitting, so that "%U" standing alone vanishes as an
        // argument, whereas an empty quoted argument contains no code and stays.
        const QString kept = dropFieldCodes(arg, &onlyCodes);
        if (!onlyCodes)
            out << kept;
    }
    return out;
}

LmExhibitionStand::Launch LmExhibitionStand::readDesktopEntry(const QString& path)
{
    QFile file(path);
    // A desktop entry is a few lines; a huge file is no entry of ours.
    if (file.size() > 256 * 1024 || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inEntry = false;
    QString exec, type, hidden;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups of an entry can hold an Exec of their own, so keys count only under
            // this exact heading.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry || line.startsWith(QLatin1Char('#')))
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" (-1) and lines with nothing before it (0).
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // A key that occurs twice keeps its last value.
        if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Hidden"))
            hidden = value;
    }
    // A missing Type is accepted. Hidden is compared exactly, so only lower-case "true" rules the
    // entry out.
    if (exec.isEmpty() || (!type.isEmpty() && type != QLatin1String("Application"))
        || hidden == QLatin1String("true"))
        return {};
    QStringList parts = splitExec(exec);
    if (parts.isEmpty())
        return {};
    QString program = parts.takeFirst();
    // A bare name such as "camera" is looked up in PATH. If the lookup fails the string is empty,
    // which isStartable refuses, as it does a relative path with a slash.
    if (!program.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(program);
    if (!isStartable(program))
        return {};
    return {program, parts};
}

LmExhibitionStand::Launch LmExhibitionStand::locate() const
{
    const QString configured = LmMainController::getInstance()
                                   ->getSettingsValue(QLatin1String(kGroup), QLatin1String(kProgramKey))
                                   .toString();
    // The setting is taken as one path without arguments: "/opt/cam/run -x" would be tested as a
    // file of that whole name.
    if (isStartable(configured))
        return {configured, QStringList()};
    // An unusable setting is logged and the search goes on; an empty one is passed over silently.
    if (!configured.isEmpty())
        qCWarning(lmExhibitionStandLog) << "configured document-camera program does not count:" << configured;

    // Both names come from the translations, so the entry looked for depends on the language
    // loaded at the time of the call.
    const QString folderName = tr("ExhibitionStandDir");
    const QString entryName = tr("ExhibitionStandLnk") + QStringLiteral(".desktop");
    // The list is in order of priority with the user's own folder first, so an entry there wins
    // over a system-wide one.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : folders) {
        const QDir apps(folder);
        for (const QString& candidate : {apps.filePath(entryName), apps.filePath(folderName + QLatin1Char('/') + entryName)}) {
            // Exact names only: a folder that differs in letter case is another folder.
            const QFileInfo info(candidate);
            // On a file system that ignores letter case isFile() also accepts a different
            // spelling. The folder's listing holds the names as stored, and contains() compares
            // them exactly.
            if (!info.isFile() || !info.dir().entryList(QDir::Files).contains(info.fileName()))
                continue;
            const Launch launch = readDesktopEntry(candidate);
            // An entry that yields no startable program does not end the search; the next
            // candidate is tried.
            if (!launch.program.isEmpty())
                return launch;
        }
    }
    return {};
}

void LmExhibitionStand::locateExhibitionStand()
{
    const Launch launch = locate();
    if (launch.program.isEmpty()) {
        emit m_popup->signalPopupMessage(tr("Software not installed"));
        return;
    }
    // The constructor connects this signal to start; when emitted in the object's own thread,
    // start has run by the time the emit returns.
    emit signalStartExhibitionStand(launch.program, launch.arguments);
}

void LmExhibitionStand::start(const QString& filepath, const QStringList& arguments)
{
    // The signal can reach this slot without passing through locateExhibitionStand, so an empty
    // path is caught here as well.
    if (filepath.isEmpty())
        return;
    // The detached program keeps running after this one exits. The result tells only whether the
    // launch worked, not whether the program fails later.
    if (!QProcess::startDetached(filepath, arguments)) {
        qCWarning(lmExhibitionStandLog) << "document-camera program not started:" << filepath;
        emit m_popup->signalPopupMessage(tr("Software startup failure"));
    }
}

// ------------------------------------------------------------ LmFailurePopup

LmFailurePopup::LmFailurePopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LmFailurePopup"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(200, 40);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widgetContainer"));
    container->setFixedSize(200, 40);
    container->setAttribute(Qt::WA_StyledBackground);
    // The window itself is translucent, so this rounded box is the background that shows. The
    // selector by object name keeps the style off the label inside.
    container->setStyleSheet(QStringLiteral("#widgetContainer{background:rgba(0,0,0,80%);border-radius:6px;}"));
    outer->addWidget(container);
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_label = new QLabel(container);
    m_label->setObjectName(QStringLiteral("labPopupText"));
    m_label->setFixedSize(180, 30);
    m_label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(16);
    font.setWeight(QFont::Light);
    m_label->setFont(font);
    m_label->setStyleSheet(QStringLiteral("color:#FFFFFF;"));
    row->addWidget(m_label, 0, Qt::AlignCenter);

    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, [this] {
        setVisible(false);
        m_hide.stop();
    });
    connect(this, &LmFailurePopup::signalPopupMessage, this, &LmFailurePopup::showMessage);
}

LmFailurePopup::~LmFailurePopup() = default;

void LmFailurePopup::showMessage(const QString& message)
{
    m_label->setText(message);
    setVisible(true);
    // Starting a running timer restarts it, so a message that arrives while another shows replaces
    // its text and gets the full kPopupMs.
    m_hide.start(LmExhibitionStand::kPopupMs);
}
