#ifndef CONTENTTRANSLATOR_H
#define CONTENTTRANSLATOR_H

// Turns the elements of a content-MathML math element into statements of the
// calculation language, has them analysed and prepared by a machine, runs
// them and keeps the names under which each element's value can be read.
// Problems become diagnostics with one of the translator's message codes.

#include "EquantoGlobal.h"

#include <QtCore/QHash>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <cstdint>

class AST_TXML_Tag;
class CDSR_VMEval;
class CDsrAST_ArgList;
class CDsrAST_Node;
class CDsrAST_StmtList;
class DiagnosticList;
class SymbolTable;
struct SymbolEntry;

class EQUANTO_EXPORT ContentTranslator
{
public:
    ContentTranslator(DiagnosticList *diagnostics, std::int32_t diagnosticKind, const QString &sourceName);
    ~ContentTranslator();
    ContentTranslator(const ContentTranslator &) = delete;
    ContentTranslator &operator=(const ContentTranslator &) = delete;

    // The message of a code (0..27; others read as 0).
    static QString translatorMessage(int code);
    // The operation number of an operator element (0: none; above 220 the
    // special forms).
    static std::int32_t applyOperatorTable(const QString &name);
    // A type name of a "type" attribute as a data-type number.
    static std::int32_t typeNameToDataType(const QString &name);

    void clear();
    // 0, or -1 for a null element.
    int translate(AST_TXML_Tag *math);
    // 0, 1 (nothing to run) or 27 (semantic errors).
    int run(std::int32_t numberGroup, std::int32_t numberCode);
    // The machine's run result, or 2 without a machine.
    int execute();

    const QStringList &resultNames() const { return m_resultNames; }
    // The result name of the last element, "" when that element has no value
    // of its own (a definition, an equation, or an element that failed).
    const QString &lastResultName() const { return m_lastResultName; }
    CDSR_VMEval *machine() const { return m_machine; }
    CDsrAST_StmtList *program() const { return m_program; }
    SymbolTable *topScope() const { return m_topScope; }

    // Element translation (null when no node results).
    CDsrAST_Node *translateElement(AST_TXML_Tag *element);
    CDsrAST_Node *translateNumber(AST_TXML_Tag *cn);

private:
    SymbolTable *currentScope() const;
    // A fresh assignable descriptor of a variable of the data type.
    void *variableType(std::int32_t dataType);
    void ensureTopScope();
    void enterChildScope();
    int lookupName(const QString &name, SymbolTable **scope) const;
    int addSymbol(SymbolTable *scope, const QString &name, std::int32_t kind, void *type);
    void report(int code, const QString &argument, int line, int column = -1);
    CDsrAST_Node *namedConstant(const QString &name, int line);
    // "name := ?" with a name not known yet declares the name as an unknown
    // (the placeholder then makes it an independent variable).
    void declareUnknownTarget(AST_TXML_Tag *assignment);
    // True when an identifier inside the element names an unknown declared
    // so far.
    bool mentionsUnknown(AST_TXML_Tag *element) const;
    CDsrAST_Node *identifier(AST_TXML_Tag *element);
    CDsrAST_Node *application(AST_TXML_Tag *element);
    CDsrAST_Node *operatorForm(std::int32_t op, const QString &name, AST_TXML_Tag *element, int line);
    // With given arguments the element's children are not translated.
    CDsrAST_Node *callByName(const QString &name, SymbolTable *scope, AST_TXML_Tag *element, int line,
                             CDsrAST_ArgList *given = nullptr);
    CDsrAST_ArgList *arguments(AST_TXML_Tag *element);
    // A root with its degree or a logarithm with its base, both optional.
    CDsrAST_Node *qualifiedCall(std::int32_t op, AST_TXML_Tag *element, int line);
    // quotient, conjugate and arg by the engine's functions.
    CDsrAST_Node *composedForm(std::int32_t op, const QString &name, AST_TXML_Tag *element, int line);
    // A built-in function of the operands; null (the operands deleted) when
    // one is missing.
    CDsrAST_Node *builtinCall(std::int32_t op, const QVector<CDsrAST_Node *> &operands, int line);
    // The target and then the value of an assignment.
    CDsrAST_Node *assignment(AST_TXML_Tag *element, int line);
    // gcd and lcm take one vector: numbers written as operands, or the
    // members of one set or list, become its cells.
    CDsrAST_ArgList *divisorArguments(AST_TXML_Tag *element, int line);
    CDsrAST_Node *declaration(AST_TXML_Tag *element);
    CDsrAST_Node *functionDefinition(AST_TXML_Tag *element, const QString &name, const QString &messageName);
    CDsrAST_Node *piecewise(AST_TXML_Tag *element);
    CDsrAST_Node *setConstructor(AST_TXML_Tag *element);
    CDsrAST_Node *table(AST_TXML_Tag *element, bool matrix);

    QString m_sourceName;
    DiagnosticList *m_diagnostics;
    std::int32_t m_diagnosticKind;
    SymbolTable *m_topScope = nullptr;
    SymbolTable *m_childScope = nullptr;
    CDsrAST_StmtList *m_program = nullptr;
    CDSR_VMEval *m_machine = nullptr;
    QStringList m_resultNames;
    QStringList m_unknownNames; // declared by "name := ?"
    // Functions defined so far: name -> (definition scope, record index).
    QHash<QString, QPair<SymbolTable *, int>> m_functions;
    QString m_lastDefinition;
    CDsrAST_Node *m_lastStatement = nullptr; // the last result's statement (in m_program)
    int m_depth = 0;
    int m_errorCount = 0; // reports that refuse an element (not the ignoring ones)
    bool m_lastFailed = false; // the last element reported an error
    QString m_lastResultName;
    bool m_bindingTarget = false; // translating the name an assignment gives a value
    int m_returnTarget = -1; // the function whose piecewise body is translated
    // Inside the arguments of a polynomial or rational-function built-in
    // ("polyroots", "ratfpart", ...): a name not known yet is the real
    // polynomial variable.
    int m_polynomialArguments = 0;
};

#endif // CONTENTTRANSLATOR_H
