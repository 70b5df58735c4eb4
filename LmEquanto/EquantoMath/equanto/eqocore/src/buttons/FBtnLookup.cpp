// Finding buttons of the toolbar set by identifier, element name, value and
// typed text.
#include "FBtnModel.h"

#include "EqOperatorDictionary.h"
#include "LAuto.h"
#include "LMMLChar.h"

#include <algorithm>

template <typename Condition>
int FBtnToolbarSet::findIn(const FBtnNameMap &map, const QString &key, int &toolbar, int &button,
                           Condition condition) const
{
    toolbar = -1;
    button = -1;
    // QString compares a null and an empty text as equal: they are one key.
    // The maps built from the toolbars hold each key's entries in ascending
    // order already; only a map read from elsewhere needs its copy sorted.
    const QVector<FBtnNameMap::Entry> &entries = map.valuesOf(key);
    QVector<FBtnNameMap::Entry> sorted;
    const QVector<FBtnNameMap::Entry> *candidates = &entries;
    if (!std::is_sorted(entries.begin(), entries.end())) {
        sorted = entries;
        std::stable_sort(sorted.begin(), sorted.end());
        candidates = &sorted;
    }
    for (const FBtnNameMap::Entry &e : *candidates) {
        const FBtnToolbar *t = toolbarAt(e.first);
        const FXmlBtn *b = t ? t->buttonAt(e.second) : nullptr;
        if (!b || !condition(*b))
            continue;
        toolbar = e.first;
        button = e.second;
        return 0;
    }
    return -1;
}

int FBtnToolbarSet::findButton(const QString &id, int &toolbar, int &button, int *slotCount) const
{
    const int rc = findIn(mapById, id, toolbar, button, [](const FXmlBtn &) { return true; });
    if (rc == 0 && slotCount)
        *slotCount = at(toolbar).at(button).slotList.size();
    return rc;
}

int FBtnToolbarSet::findButtonByTemplate(const QString &elementName, int &toolbar, int &button) const
{
    return findIn(mapByElement, elementName, toolbar, button, [](const FXmlBtn &) { return true; });
}

int FBtnToolbarSet::findButtonByTemplateMatching(const QString &elementName, const QString &typeWord, int &toolbar,
                                                 int &button) const
{
    return findIn(mapByElement, elementName, toolbar, button,
                  [&typeWord](const FXmlBtn &b) { return b.content.type == typeWord; });
}

int FBtnToolbarSet::findButtonByValue(const QString &value, int &toolbar, int &button) const
{
    return findIn(mapByValue, value, toolbar, button, [](const FXmlBtn &b) { return b.content.frame.isEmpty(); });
}

int FBtnToolbarSet::findButtonMatching(const QString &id, int &toolbar, int &button) const
{
    return findIn(mapById, id, toolbar, button, [](const FXmlBtn &b) { return b.kind == FBtn::KindText; });
}

FXmlBtn *FBtnToolbarSet::buttonById(const QString &id)
{
    if (id.isEmpty())
        return nullptr;
    int toolbar = -1, button = -1;
    if (findButton(id, toolbar, button) != 0)
        return nullptr;
    // Non-const access: the toolbars and the button vector are unshared first.
    FBtnToolbar *t = toolbarAt(toolbar);
    return t ? t->buttonAt(button) : nullptr;
}

namespace {

// Identifiers of the bracket text buttons: an operator typed as one of these
// keeps no stretchy flag.
LKeyword &bracketButtonWords()
{
    static const QString words[] = {QStringLiteral("text ("), QStringLiteral("text )"), QStringLiteral("text ["),
                                    QStringLiteral("text ]"), QStringLiteral("text {"), QStringLiteral("text }")};
    static LKeyword automaton(words, 6, 0);
    return automaton;
}

} // namespace

int FBtnToolbarSet::buttonForTypedText(const QString &text, FXmlBtn *&button, FBtnAttr &attributes)
{
    LMMLChar token;
    token.reset();
    if (token.run(text) == 0)
        return -1;
    MathMLAttributes record(token.typeName(), text);
    SymbolRecord entry;
    if (token.typeName() != QLatin1String("mo") || !operatorRecordFor(text, entry)) {
        attributes.applyAttributes(record);
        return 0;
    }
    record.applyOperatorRecord(entry);
    attributes.applyAttributes(record);
    if (entry.buttonId.isEmpty())
        return 0;
    int toolbar = -1, index = -1;
    if (findButtonMatching(entry.buttonId, toolbar, index) != 0)
        return 0;
    FBtnToolbar *t = toolbarAt(toolbar);
    button = t ? t->buttonAt(index) : nullptr;
    if (!button)
        return 0;
    if (button->kind != FBtn::KindText)
        return -1;
    LKeyword &brackets = bracketButtonWords();
    if (brackets.match(button->id) != 0 && attributes.hasFlag(FBTN_STRETCHY))
        attributes.clearFlag(FBTN_STRETCHY);
    brackets.resetAutomatonRun();
    return 0;
}
