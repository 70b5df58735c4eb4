#ifndef MATHMLDICTIONARY_H
#define MATHMLDICTIONARY_H

#include "EquantoGlobal.h"
#include "EqAttributeCatalogue.h"

#include <QString>
#include <QVector>

#include <map>
#include <memory>

class AST_TXML_Compound;
class AST_TXML_Tag;
class CNode;

// Which MathML attributes the library knows and which of them each element
// accepts. The process-wide dictionary is built once from the attribute
// catalogue; a second object serves as a node's view: the records with the
// values the node's MathML carries (matchDictionary).
class EQUANTO_EXPORT MathMLDictionary
{
public:
    MathMLDictionary();
    ~MathMLDictionary();
    MathMLDictionary(const MathMLDictionary &) = delete;
    MathMLDictionary &operator=(const MathMLDictionary &) = delete;

    // The process-wide dictionary, built on first use.
    static const MathMLDictionary &instance();

    // True when one of the records listed for the element carries exactly
    // that attribute name (the record's key is not compared).
    bool isAllowedAttribute(const QString &elementName, const QString &attributeName) const;
    int recordCount() const { return m_entries.size(); }
    const MathMLElementInfo &recordAt(int index) const { return m_entries.at(index); }
    MathMLElementInfo &recordAt(int index) { return m_entries[index]; }
    // Index of the record with that key; -1 when none.
    int indexOfKey(const QString &key) const;
    // The element's record indices in the order they were entered (out is emptied first).
    void recordsForElement(const QString &elementName, QVector<int> &out) const;
    // A record with a known key replaces that record's fields; otherwise it is appended.
    void addRecord(const MathMLElementInfo &record);
    // Position of a content operator's element name (0..82); -1 otherwise.
    int operatorIndex(const QString &elementName) const;
    QString operatorName(int index) const;
    // The records and their key index only; the view's tree is dropped.
    void clear();
    void assign(const MathMLDictionary &other);

    // The element a view describes (owned by the view's parsed tree); null
    // outside a view or when the node's MathML did not parse.
    AST_TXML_Tag *element() const { return m_element; }
    void takeTree(AST_TXML_Compound *tree, AST_TXML_Tag *element);

private:
    void buildInstance();
    void enter(const QString &elementName, const QString &key, bool alsoForMstyle);

    QVector<MathMLElementInfo> m_entries;
    std::map<QString, int> m_keyIndex;
    std::unique_ptr<AST_TXML_Compound> m_tree;
    AST_TXML_Tag *m_element = nullptr;
    std::multimap<QString, int> m_elementIndex;
    QVector<int> m_mstyleEntered;
};

// The key under which an attribute of an element is catalogued: "mtable.width",
// "cn.type" and the like, otherwise the attribute's name.
EQUANTO_EXPORT QString dictionaryKey(const QString &elementName, const QString &attributeName);

// Marks of a node's view of the dictionary, one per record.
enum MathMLDictionaryMark : quint8 {
    DICT_NOT_APPLICABLE = 0, // the attribute does not apply to the node's element
    DICT_APPLICABLE = 1,     // it applies
    DICT_PRESENT = 2         // the node carries it (or it was added for the node)
};

// The node's view of the dictionary: view becomes a copy of the dictionary
// whose records carry the node's attribute values, marks one mark per record;
// attributes the dictionary lacks are added as "user-defined attribute"
// records. A node whose MathML does not parse leaves every mark 0.
EQUANTO_EXPORT void matchDictionary(const CNode *node, MathMLDictionary &view, QVector<quint8> &marks);

#endif // MATHMLDICTIONARY_H
