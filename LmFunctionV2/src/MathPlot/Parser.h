#pragma once

#include "Equation.h"
#include "Function.h"
#include "ParserBlock.h"
#include "TextNormaliser.h"

#include <QMap>
#include <QObject>
#include <memory>

class Constants;

// The plotter's expression engine: the compiler from expression text to byte
// code, the evaluator of that code, and the set of functions by integer id.
class Parser : public QObject
{
    Q_OBJECT
public:
    enum Error
    {
        ParseSuccess = 0,
        SyntaxError = 1,
        MissingBracket = 2,
        StackOverflow = 3,
        FunctionNameReused = 4,
        RecursiveFunctionCall = 5,
        EmptyFunction = 6,
        NoSuchFunction = 7,
        ZeroOrder = 8,
        TooManyPM = 9,
        InvalidPM = 10,
        TooManyArguments = 11,
        IncorrectArgumentCount = 12,
    };
    Q_ENUM(Error)

    enum Opcode : char
    {
        LoadConstant = 0,
        LoadVariable = 1,
        PushSlot = 2,
        Add = 3,
        Subtract = 4,
        PlusMinus = 5,
        Multiply = 6,
        Divide = 7,
        Power = 8,
        Negate = 9,
        CallScalar = 10,
        CallVector = 11,
        CallFunction = 12,
        SquareRoot = 13,
        Factorial = 14,
        Greater = 15,
        GreaterEqual = 16,
        Less = 17,
        LessEqual = 18,
        Return = 19,
        Fail = 20,
    };

    // Slots of the evaluation stack, shared by every evaluation of a parser.
    static constexpr int StackSize = 1000;
    // Texts longer than this, or nested deeper, are refused with
    // StackOverflow: function texts come from saved lessons.
    static constexpr int MaxTextLength = 16384;
    static constexpr int MaxNesting = 600;
    // At most this many plus-minus signs in one equation.
    static constexpr int MaxPlusMinus = 4;

    explicit Parser(QObject* parent = nullptr);
    ~Parser() override;

    // --- compiler --------------------------------------------------------
    // Compiles eq's text into eq's code. error receives 0 or the first
    // error, errorPosition -1 or the index in eq's text (as typed).
    void initEquation(Equation* eq, Error* error = nullptr, int* errorPosition = nullptr);
    static QString errorMessage(Error error);

    // --- evaluator -------------------------------------------------------
    double fkt(Equation* eq, const Vector& args);
    // Arguments from the type of eq's function: (x, k) for explicit,
    // parametric and polar functions; the held variable for implicit ones.
    double fkt(Equation* eq, double x);
    // values[i] = fkt(eq, x[i]) for i < count, to the last bit, computed a
    // block of points at a time: for sampling a function at many points.
    // values may be x.
    void fkt(Equation* eq, const double* x, double* values, int count);
    // 0 radians, 1 degrees; other modes change nothing. Process-wide.
    static void setAngleMode(int mode);
    static double angleFactor();
    static QStringList builtinFunctionNames(bool includeAliases);
    Constants* constants() const { return m_constants; }

    // --- function set ----------------------------------------------------
    // Creates, compiles and inserts a function; its id, or -1 for a text
    // that does not compile (unless forced) or a name already in use.
    int addFunction(const QString& str0, const QString& str1, Function::Type type, bool force = false);
    int addFunction(const QColor& colour, const QString& str0, const QString& str1, Function::Type type,
                    bool force = false);
    bool removeFunction(int id);
    bool removeFunction(Function* function);
    Function* functionById(int id) const { return m_functions.value(id); }
    int functionIdByName(const QString& name) const;
    int newFunctionId();
    const QMap<int, Function*>& functions() const { return m_functions; }
    // A constant expression's value; 0 with the error for a text that
    // does not compile.
    double evaluateExpression(const QString& text, Error* error = nullptr, int* errorPosition = nullptr);
    static QString formatNumber(double value);
    QStringList nameList() const;
    // The first of preferred, its last letter running from f to w (then
    // ff, fg, ...), that no function other than id uses in a pattern.
    QString freeFunctionName(const QString& preferred, int id = -1,
                             const QStringList& patterns = QStringList{QStringLiteral("%1")}) const;

    // The colour of a new function's own curve.
    virtual QColor defaultFunctionColor(int id) const;

signals:
    void functionAdded(int id);
    void functionRemoved(int id);

private:
    int insertFunction(const QString& str0, const QString& str1, Function::Type type, bool force,
                       const QColor* colour);

    // Grammar levels, loosest first.
    void parseComparison();
    void parseSum();
    void parseRoot();
    void parseProduct();
    void parseSign();
    void parsePower();
    void parsePrimary();
    bool parseBracket();
    bool parseBuiltin();
    bool parseVariable();
    bool parseConstant();
    bool parseUserFunction();
    bool parseNumber();
    int parseArgumentList();

    bool match(const QString& token);
    bool match(QChar c);
    bool atEnd() const { return m_position >= m_text.size(); }
    bool failed() const { return *m_error != ParseSuccess; }
    void setError(Error error);
    bool enterNesting();
    void leaveNesting() { --m_nesting; }

    void emitOp(Opcode op);
    void emitDouble(double value);
    void emitInt(int value);
    void emitPointer(const void* pointer);
    void push();
    void pop(int count);
    void needSlots(int count);

    double run(Equation* eq, const double* args, int count, double* entry);
    // The block evaluator: eq with count arguments, those in varying rows
    // of n points in args, the others values in uniform, into out; its
    // stack entry counted in slots from the bottom, depth its call level.
    void runBlock(Equation* eq, int count, unsigned varying, const double* const* args, const double* uniform,
                  double* out, int n, int entry, int depth);
    void runRowStep(Equation* eq, const BlockProgram& p, BlockFrame& f, const BlockStep& s, int n, int entry,
                    int depth);
    const BlockProgram& blockProgram(Equation* eq, int count, unsigned varying);
    BlockFrame& blockFrame(int depth);

    QMap<int, Function*> m_functions;
    std::unique_ptr<double[]> m_stack;
    double* m_stackPointer = nullptr;
    std::vector<std::unique_ptr<BlockFrame>> m_blockFrames; // by call level

    QString m_text;
    int m_position = 0;
    int m_nextId = 0;
    Equation* m_currentEquation = nullptr;
    Equation* m_ownEquation = nullptr;
    Constants* m_constants = nullptr;
    TextNormaliser m_normaliser;
    int m_plusMinusCount = 0;
    Error* m_error = nullptr;
    int m_depth = 0;       // top slot above the entry slot while compiling
    int m_maxSlots = 0;    // slots the code needs so far
    int m_nesting = 0;     // recursion depth of the grammar
    QList<QString> m_variablesByLength;
};
