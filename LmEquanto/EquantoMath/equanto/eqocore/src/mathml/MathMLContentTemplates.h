#ifndef MATHMLCONTENTTEMPLATES_H
#define MATHMLCONTENTTEMPLATES_H

#include "EquantoGlobal.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class AST_TXML_Compound;
class AST_TXML_Node;
class AST_TXML_Tag;
class AST_TXML_Value;

// Presentation skeletons for content MathML. A template owns a small element
// tree whose empty places (null entries of a child list) borrow elements of
// the content tree being read; the tree is then read by the presentation
// reader. Borrowed elements still belong to their own tree: every template
// gives them back before it deletes its skeleton, whichever way it is left,
// so the source tree is never freed twice.

// Tag marks of skeleton elements.
enum : quint32 {
    CONTENT_TAG_READ_WHEN_EMPTY = 0x20000000,
    CONTENT_TAG_KEEP_AS_ROW = 0x80000000
};

class EQUANTO_EXPORT MMLContent_TT_Root
{
public:
    MMLContent_TT_Root();
    virtual ~MMLContent_TT_Root();
    MMLContent_TT_Root(const MMLContent_TT_Root &) = delete;
    MMLContent_TT_Root &operator=(const MMLContent_TT_Root &) = delete;

    // Hangs the elements of two lists into the skeleton; nothing in the base.
    virtual void fill(AST_TXML_Compound *first, AST_TXML_Compound *second);
    // Gives every borrowed element back (not deleted); the skeleton stays usable.
    virtual void release();

    AST_TXML_Tag *root = nullptr;

protected:
    // Stores node in the empty place at index of list (list of the root when null).
    static void setSlot(AST_TXML_Compound *list, int index, AST_TXML_Node *node);
};

// A row of borrowed elements, read as a row formula.
class EQUANTO_EXPORT MMLContent_TT_mrow : public MMLContent_TT_Root
{
public:
    MMLContent_TT_mrow();
    ~MMLContent_TT_mrow() override;
    // Every element of the list (attributes and texts skipped), in order.
    void appendElements(AST_TXML_Compound *list);
    void appendElement(AST_TXML_Tag *element);
    // The row is read even when it stays empty.
    void keepIfEmpty();
    void release() override;
};

// An mfenced of one empty place.
class EQUANTO_EXPORT MMLContent_TT_mfenced : public MMLContent_TT_Root
{
public:
    MMLContent_TT_mfenced();
    ~MMLContent_TT_mfenced() override;
    void setChild(AST_TXML_Tag *element);
    void release() override;
};

// An mfenced whose fences and separators the caller sets ("open", "close",
// "separators") and whose children it borrows.
class EQUANTO_EXPORT MMLContent_TT_mfenced_tuned : public MMLContent_TT_Root
{
public:
    MMLContent_TT_mfenced_tuned();
    ~MMLContent_TT_mfenced_tuned() override;
    void setFences(const QString &open, const QString &close, const QString &separators);
    void appendElement(AST_TXML_Tag *element);
    void release() override;
};

// a/b of a rational number: the two parts through rows into an mfrac.
class EQUANTO_EXPORT MMLContent_TT_ciRational : public MMLContent_TT_Root
{
public:
    MMLContent_TT_ciRational();
    ~MMLContent_TT_ciRational() override;
    void fill(AST_TXML_Compound *first, AST_TXML_Compound *second) override;
    void release() override;

private:
    MMLContent_TT_mrow m_first, m_second;
};

// a + b i of a complex number in cartesian form.
class EQUANTO_EXPORT MMLContent_TT_ciComplexCartesian : public MMLContent_TT_Root
{
public:
    MMLContent_TT_ciComplexCartesian();
    ~MMLContent_TT_ciComplexCartesian() override;
    void fill(AST_TXML_Compound *first, AST_TXML_Compound *second) override;
    void release() override;

private:
    MMLContent_TT_mrow m_first, m_second;
    std::unique_ptr<AST_TXML_Tag> m_plus;
};

// r e^(i phi) of a complex number in polar form.
class EQUANTO_EXPORT MMLContent_TT_ciComplexPolar : public MMLContent_TT_Root
{
public:
    MMLContent_TT_ciComplexPolar();
    ~MMLContent_TT_ciComplexPolar() override;
    void fill(AST_TXML_Compound *first, AST_TXML_Compound *second) override;
    void release() override;

private:
    MMLContent_TT_mrow m_first, m_second;
    std::unique_ptr<AST_TXML_Tag> m_times;
    AST_TXML_Compound *m_exponent = nullptr; // the child list of the exponent's row
};

// A number in another base: the number as a subscripted base.
class EQUANTO_EXPORT MMLContent_TT_cnBase : public MMLContent_TT_Root
{
public:
    MMLContent_TT_cnBase();
    ~MMLContent_TT_cnBase() override;
    void setBase(const QString &base);
    // The number's element into the fenced place, the fence into the msub.
    void setNumber(AST_TXML_Tag *element);
    void release() override;

private:
    MMLContent_TT_mfenced m_fenced;
    AST_TXML_Value *m_base = nullptr;
};

// An element (msup, msub ...) of an mi and an mn whose texts the caller sets.
class EQUANTO_EXPORT MMLContent_TT_MSup : public MMLContent_TT_Root
{
public:
    explicit MMLContent_TT_MSup(const QString &elementName);
    void setBaseText(const QString &text);
    void setScriptText(const QString &text);

private:
    AST_TXML_Value *m_baseText = nullptr;
    AST_TXML_Value *m_scriptText = nullptr;
};

// An element of the given name holding two empty rows.
class EQUANTO_EXPORT MMLContent_TT_MSupSub : public MMLContent_TT_Root
{
public:
    explicit MMLContent_TT_MSupSub(const QString &elementName);
};

// A table of borrowed cells; attributes given as (name, value) pairs, used
// only when the list holds a non-zero even number of texts.
class EQUANTO_EXPORT MMLContent_TT_Vector : public MMLContent_TT_Root
{
public:
    explicit MMLContent_TT_Vector(const QStringList &attributes = QStringList());
    ~MMLContent_TT_Vector() override;
    // Every element a row of one cell; with matrix, every element a row whose
    // element children become its cells.
    void fillRows(const QVector<AST_TXML_Tag *> &elements, bool matrix);
    // One row of two empty cells per entry (only the count is used).
    void makeRows(int count);
    // The child lists of the cells made, row by row.
    const QVector<AST_TXML_Compound *> &cells() const { return m_cells; }
    void release() override;

private:
    void dropRows();
    QVector<AST_TXML_Compound *> m_cells;
};

// One generated token element.
class EQUANTO_EXPORT MMLContent_TT_Token : public MMLContent_TT_Root
{
public:
    MMLContent_TT_Token();
    void set(const QString &elementName, const QString &text, const QStringList &attributes = QStringList());
    void reset();

private:
    AST_TXML_Value *m_text = nullptr;
};

// The token template shared by the content readers, built on first use.
EQUANTO_EXPORT MMLContent_TT_Token &sharedTokenTemplate();

// "<apply><set-property node='N' name='NAME' type='TYPE' value='V' /></apply>".
EQUANTO_EXPORT QString makeSetPropertyCommand(int node, int value, const QString &name, const QString &type);

#endif // MATHMLCONTENTTEMPLATES_H
