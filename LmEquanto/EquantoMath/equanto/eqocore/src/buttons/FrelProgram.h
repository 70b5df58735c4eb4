#ifndef FRELPROGRAM_H
#define FRELPROGRAM_H

#include "EquantoGlobal.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class DiagnosticList;
class QDataStream;

// One instruction of a compiled frame-geometry program (a flat stack machine).
struct EQUANTO_EXPORT GraphicsInstruction
{
    // Operations.
    enum Operation : qint32 {
        None = 0, Store = 1, Pop = 2, Load = 3, Push = 4, Negate = 5, Add = 6, Subtract = 7, Multiply = 8,
        Divide = 9, Abs = 10, Average = 11, Min = 12, Max = 13
    };

    qint32 tag = -1;       // source line of the node that emitted it
    double constant = 0.0; // value pushed by Push
    // Variable address: operandA 0 local operandB; k >= 1 slot k - 1 (operandB
    // 0..3 position left, top, right, bottom; -4..-1 margin); -1 - p graphic
    // object p (operandB 0..3 its edges).
    qint32 operandA = 0;
    qint32 operandB = 0;
    qint32 operation = None;

    bool operator==(const GraphicsInstruction &o) const
    {
        return tag == o.tag && constant == o.constant && operandA == o.operandA && operandB == o.operandB
               && operation == o.operation;
    }
};

EQUANTO_EXPORT QDataStream &operator<<(QDataStream &out, const GraphicsInstruction &instruction);
EQUANTO_EXPORT QDataStream &operator>>(QDataStream &in, GraphicsInstruction &instruction);

// What the code generator of one button program needs: the names it may
// refer to, the program it writes and where its messages go.
class EQUANTO_EXPORT FrelCompileContext
{
public:
    // Predefined locals 0..10.
    enum { PredefinedLocals = 11, FieldCount = 8 };

    // Registers the predefined locals (a 0 each in values) and the field names.
    FrelCompileContext(QVector<GraphicsInstruction> &program, QVector<double> &values, DiagnosticList *diagnostics,
                       int messageKind);

    // Appends a slot or graphic object name; its position.
    int registerSlotName(const QString &name);
    int registerObjectName(const QString &name);
    // The same for a name read from a button description at line: a name
    // that is taken already is warned about and registered all the same, so
    // that positions keep following the slots and objects.
    int registerSlotName(const QString &name, int line);
    int registerObjectName(const QString &name, int line);
    // Every (object, edge) pair (edges 0 left, 1 top, 2 right, 3 bottom) that no
    // store of the program sets.
    void unassignedObjectEdges(QVector<QPair<qint32, qint32>> &out) const;

    // Code generation.
    void appendInstruction(int line, qint32 operation, qint32 operandA = 0, qint32 operandB = 0, double constant = 0.0);
    // Resolves a variable: true with its address; false (the error flag set,
    // a message given) when the name cannot be resolved.
    bool resolve(const QString &object, const QString &name, int line, qint32 &operandA, qint32 &operandB);
    // Compiles the store of the value on the stack into a variable.
    void compileStore(const QString &object, const QString &name, int line);
    void message(const QString &text, const QString &secondText, int line);

    QStringList slotNames;
    QStringList objectNames;
    QStringList localNames;
    QStringList fieldNames;
    QVector<quint8> assignedEdges;
    QVector<GraphicsInstruction> &program;
    QVector<double> &values;
    qint32 error;
    DiagnosticList *diagnostics;
    int messageKind;
};

// Runs a compiled program once. locals are the program's values (the caller
// puts the node's box, margins and metrics into 0..10 first); slot k's
// position and margins lie at 4k..4k+3 of slotPositions and slotMargins, graphic
// object p's edges at 4p..4p+3 of objectValues; each array with its element
// count. The program is checked first: an operation it does not know, an
// address outside the arrays or a stack it would underflow or overfill makes
// the run fail (-1) before anything is written. Otherwise 1 when the program
// stored a margin (the node's own or a slot's), wherever in the program, else 0.
EQUANTO_EXPORT int evaluateFrameExpressions(const QVector<GraphicsInstruction> &program, QVector<double> &locals,
                                            double *slotPositions, int slotPositionCount, double *slotMargins,
                                            int slotMarginCount, double *objectValues, int objectValueCount);

// Whether a program can run against arrays of these sizes (the check above).
EQUANTO_EXPORT bool checkFrameProgram(const QVector<GraphicsInstruction> &program, int localCount,
                                      int slotPositionCount, int slotMarginCount, int objectValueCount);

#endif // FRELPROGRAM_H
