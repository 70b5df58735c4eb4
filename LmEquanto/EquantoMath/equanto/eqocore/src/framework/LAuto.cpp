#include "LAuto.h"

#include <QDataStream>
#include <QFile>

// ---------------------------------------------------------------- LAuto

LAuto::LAuto()
    : state(1), previousState(0), stateCount(0), classCount(0), consumed(0), current(QChar(0))
{
}

LAuto::~LAuto()
{
    freeTables();
}

void LAuto::step() {}

int LAuto::transition(int s, int cls) const
{
    if (s < 1 || cls < 1 || cls > classCount)
        return 0;
    const qint64 index = qint64(s - 1) * classCount + cls - 1;
    if (index >= qint64(transitions.size()))
        return 0;
    return transitions[std::size_t(index)];
}

int LAuto::run(const QStringRef &text)
{
    consumed = 0;
    step();
    const int length = text.size();
    while (consumed < length) {
        current = text.at(consumed);
        const int cls = charClass(current);
        if (cls <= 0 || state < 1)
            break;
        const int next = transition(state, cls);
        // 0 is no transition; a state outside the table (a damaged table
        // file) ends the run as well.
        if (next < 1 || next > stateCount || next > int(acceptance.size()))
            break;
        consumed += 1;
        previousState = state;
        state = next;
        step();
    }
    if (state < 1 || state > int(acceptance.size()))
        return 0;
    return acceptance[std::size_t(state - 1)];
}

void LAuto::restart()
{
    state = 1;
    previousState = 0;
    consumed = 0;
    current = QChar(0);
}

void LAuto::freeTables()
{
    std::vector<int>().swap(transitions);
    std::vector<int>().swap(acceptance);
}

void LAuto::setTables(int states, int classes, const int *cells, const int *accepting)
{
    stateCount = states;
    classCount = classes;
    transitions.assign(cells, cells + std::size_t(states) * std::size_t(classes));
    acceptance.assign(accepting, accepting + states);
}

// ---------------------------------------------------------------- LKeyword

LKeyword::LKeyword()
    : keepWordLists(0)
{
}

LKeyword::LKeyword(const QString *words, int n, int keep)
    : keepWordLists(keep ? 1 : 0)
{
    std::vector<int> accepting;
    prefixes.push_back(QString());
    prefixIndex[QString()] = 0;
    accepting.push_back(0);
    if (keepWordLists)
        wordLists.emplace_back();

    for (int w = 0; w < n; ++w) {
        const QString &word = words[w];
        const int number = w + 1;
        for (int len = 1; len <= word.size(); ++len) {
            const QString prefix = word.left(len);
            const auto it = prefixIndex.find(prefix);
            const bool whole = len == word.size();
            if (it == prefixIndex.end()) {
                const int index = int(prefixes.size());
                prefixes.push_back(prefix);
                prefixIndex[prefix] = index;
                accepting.push_back(whole ? number : 0);
                if (keepWordLists)
                    wordLists.push_back(std::vector<int>(1, number));
            } else {
                const int index = it->second;
                if (whole && accepting[std::size_t(index)] == 0)
                    accepting[std::size_t(index)] = number;
                if (keepWordLists)
                    wordLists[std::size_t(index)].push_back(number);
            }
        }
    }

    stateCount = int(prefixes.size());
    classCount = 256;
    acceptance = accepting;
    transitions.assign(std::size_t(stateCount) * 256u, 0);

    // A later write to the same cell replaces an earlier one.
    for (int w = 0; w < n; ++w) {
        const QString &word = words[w];
        for (int d = 0; d < word.size(); ++d) {
            const int from = prefixIndex[word.left(d)];
            const int to = prefixIndex[word.left(d + 1)];
            const unsigned code = word.at(d).unicode();
            if (code < 256)
                transitions[std::size_t(from) * 256u + code] = to + 1;
            else
                wideTransitions[(quint64(from + 1) << 16) | code] = to + 1;
        }
    }
    std::vector<QString>().swap(prefixes);
    state = 1;
    previousState = 0;
}

LKeyword::~LKeyword() = default;

void LKeyword::step()
{
    if (state == 1)
        text.clear();
    else
        text.append(current);
}

int LKeyword::charClass(QChar c)
{
    return int(c.unicode()) + 1;
}

int LKeyword::transition(int s, int cls) const
{
    return cls >= 1 ? nextState(s, QChar(ushort(cls - 1))) : 0;
}

int LKeyword::nextState(int s, QChar c) const
{
    if (s < 1)
        return 0;
    const unsigned code = c.unicode();
    if (code < 256)
        return LAuto::transition(s, int(code) + 1);
    const auto it = wideTransitions.find((quint64(s) << 16) | code);
    return it == wideTransitions.end() ? 0 : it->second;
}

void LKeyword::resetAutomatonRun()
{
    state = 1;
    previousState = 0;
    consumed = 0;
    current = QChar(0);
    text.clear();
}

int LKeyword::match(const QStringRef &t)
{
    resetAutomatonRun();
    return run(t);
}

const std::vector<int> &LKeyword::wordsAt(int stateIndex) const
{
    static const std::vector<int> none;
    if (!keepWordLists)
        return none;
    if (stateIndex < 0 || stateIndex >= int(wordLists.size()))
        stateIndex = state - 1;
    if (stateIndex < 0 || stateIndex >= int(wordLists.size()))
        return none;
    return wordLists[std::size_t(stateIndex)];
}

int LKeyword::loadTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QDataStream in(&file);
    qint32 st = 0, prev = 0, states = 0, classes = 0, cons = 0;
    in >> st >> prev >> states >> classes >> cons;
    // Sizes come from the file: refuse what no table of ours can be.
    if (states < 0 || classes < 0 || states > MaxTableCells
        || qint64(states) * qint64(classes) > qint64(MaxTableCells))
        return -1;
    std::vector<int> cells(std::size_t(states) * std::size_t(classes), 0);
    for (auto &cell : cells) {
        qint32 v = 0;
        in >> v;
        cell = v;
    }
    std::vector<int> accepting(std::size_t(states), 0);
    for (auto &a : accepting) {
        qint32 v = 0;
        in >> v;
        a = v;
    }
    QChar cur;
    in >> cur;
    if (in.status() != QDataStream::Ok)
        return -1; // ended early

    std::map<quint64, int> wide;
    if (!in.atEnd()) {
        qint32 marker = 0, count = 0;
        in >> marker >> count;
        if (marker != WideMarker || count < 0 || count > MaxTableCells)
            return -1;
        for (qint32 i = 0; i < count; ++i) {
            qint32 from = 0, code = 0, to = 0;
            in >> from >> code >> to;
            if (in.status() != QDataStream::Ok || from < 1 || from > states || code < 256
                || code > 0xFFFF || to < 1 || to > states)
                return -1;
            wide[(quint64(from) << 16) | quint64(code)] = to;
        }
    }

    state = st;
    previousState = prev;
    stateCount = states;
    classCount = classes;
    consumed = cons;
    transitions.swap(cells);
    acceptance.swap(accepting);
    current = cur;
    wideTransitions.swap(wide);
    // The trie's own members are not stored; a loaded table has none.
    prefixIndex.clear();
    std::vector<QString>().swap(prefixes);
    wordLists.clear();
    keepWordLists = 0;
    text.clear();
    return 0;
}

int LKeyword::saveTable(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QDataStream out(&file);
    out << qint32(state) << qint32(previousState) << qint32(stateCount) << qint32(classCount)
        << qint32(consumed);
    const std::size_t cells = std::size_t(qMax(0, stateCount)) * std::size_t(qMax(0, classCount));
    for (std::size_t i = 0; i < cells; ++i)
        out << qint32(i < transitions.size() ? transitions[i] : 0);
    for (int s = 0; s < stateCount; ++s)
        out << qint32(std::size_t(s) < acceptance.size() ? acceptance[std::size_t(s)] : 0);
    out << current;
    if (!wideTransitions.empty()) {
        out << qint32(WideMarker) << qint32(wideTransitions.size());
        for (const auto &edge : wideTransitions)
            out << qint32(edge.first >> 16) << qint32(edge.first & 0xFFFF) << qint32(edge.second);
    }
    file.close();
    return (out.status() == QDataStream::Ok && file.error() == QFileDevice::NoError) ? 0 : -1;
}

// ---------------------------------------------------------------- LXMLVar

namespace {
const int xmlVarCells[4 * 3] = {
    2, 0, 0,
    2, 2, 3,
    4, 0, 0,
    4, 4, 0,
};
const int xmlVarAccepting[4] = {0, 1, 1, 1};

const int cVarCells[2 * 2] = {
    2, 0,
    2, 2,
};
const int cVarAccepting[2] = {0, 1};
} // namespace

LXMLVar::LXMLVar()
{
    setTables(4, 3, xmlVarCells, xmlVarAccepting);
}

void LXMLVar::step()
{
    switch (state) {
    case 1:
        // resize keeps the capacity for the next name (clear would free it).
        prefix.resize(0);
        local.resize(0);
        break;
    case 2:
    case 4:
        local.append(current);
        break;
    case 3:
        prefix = local;
        local.clear();
        break;
    default:
        break;
    }
}

int LXMLVar::charClass(QChar c)
{
    if (c.isLetter() || c == QLatin1Char('_'))
        return 1;
    if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.'))
        return 2;
    if (c == QLatin1Char(':'))
        return 3;
    return 0;
}

int LXMLVar::scan(const QStringRef &text)
{
    const int result = run(text);
    if (result == 0)
        return 0;
    if (local.isEmpty()) {
        local = prefix;
        prefix.clear();
    }
    if (local.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        return 2;
    if (local.compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0)
        return 3;
    return result;
}

// ---------------------------------------------------------------- LCVar

LCVar::LCVar()
{
    setTables(2, 2, cVarCells, cVarAccepting);
}

void LCVar::step()
{
    if (state == 1)
        text.clear();
    else if (state == 2)
        text.append(current);
}

int LCVar::charClass(QChar c)
{
    if (c.isLetter() || c == QLatin1Char('_'))
        return 1;
    if (c.isDigit())
        return 2;
    return 0;
}
