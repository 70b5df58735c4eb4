// The block evaluator: an equation's byte code rewritten into a flat
// program, and that program run over blocks of points.
//
// The rewrite runs the byte code once on symbols instead of numbers. Each
// value it meets becomes a node; a node whose operation and operands are
// those of an earlier node is that node (a repeated subexpression is
// computed once), a node whose operands are all known numbers is computed
// at once (folded), and a node that depends on no row argument (the
// parameter, a held variable) is computed once per call. What is left runs
// step by step, each step across a block of points.

#include "Builtins.h"
#include "Parser.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using namespace ParserArithmetic;

// Copies one operand out of the byte code and moves at past it. When fewer than sizeof(T) bytes
// are left it returns false and changes neither at nor value. The copy is by memcpy because an
// operand follows a one-byte opcode and so need not be aligned for its type.
template <typename T>
bool readOperand(const QByteArray& code, int* at, T* value)
{
    if (*at + int(sizeof(T)) > code.size())
        return false;
    std::memcpy(value, code.constData() + *at, sizeof(T));
    *at += int(sizeof(T));
    return true;
}

// One value of the symbolic run, named by its index in BlockBuilder::nodes. The operands a and b,
// and those in the list, are indices of nodes made earlier, so a walk in index order meets
// operands before their users; makeBlockProgram depends on that.
struct BlockNode
{
    // A known node keeps this opcode whatever operation it was folded from, so equal numbers
    // become one node however they came about.
    char op = Parser::LoadConstant; // LoadVariable: the argument `id`
    int a = -1;
    int b = -1;
    int first = 0;                  // list operands, in BlockBuilder::lists
    int count = 0;
    const void* fn = nullptr;
    int id = 0;
    int index = 0;
    int entry = 0;
    double value = 0;
    bool known = false;             // value holds it
    // Starts true and is cleared by a varying argument, directly or through an operand. A known
    // node is therefore uniform as well.
    bool uniform = true;            // the same at every point
};

// The two-operand operations, as the byte code evaluator computes them.
double binaryValue(char op, double a, double b)
{
    switch (op) {
    case Parser::Add:
        return a + b;
    case Parser::Subtract:
        return a - b;
    case Parser::Multiply:
        return a * b;
    case Parser::Divide:
        return a / b;
    case Parser::Power:
        return power(a, b);
    case Parser::Greater:
        return greater(a, b);
    case Parser::GreaterEqual:
        return greaterEqual(a, b);
    case Parser::Less:
        return less(a, b);
    case Parser::LessEqual:
        return lessEqual(a, b);
    default:
        return 0;
    }
}

// Used both for folding and for the steps run once per call, so fn is the plain one-value function
// here, not the block form that the row steps hold.
double unaryValue(char op, const void* fn, double a)
{
    switch (op) {
    case Parser::Negate:
        return -a;
    case Parser::SquareRoot:
        return std::sqrt(a);
    case Parser::Factorial:
        return factorial(a);
    case Parser::CallScalar:
        return reinterpret_cast<double (*)(double)>(fn)(a);
    default:
        return 0;
    }
}

bool isBinary(char op)
{
    switch (op) {
    case Parser::Add:
    case Parser::Subtract:
    case Parser::PlusMinus:
    case Parser::Multiply:
    case Parser::Divide:
    case Parser::Power:
    case Parser::Greater:
    case Parser::GreaterEqual:
    case Parser::Less:
    case Parser::LessEqual:
        return true;
    default:
        return false;
    }
}

// Makes the nodes for makeBlockProgram. Each public method returns a node index, which may belong
// to an earlier equal node or to a constant the operation folded to, so a caller must not expect a
// new node. Indices stay valid as nodes grows; references into it do not.
class BlockBuilder
{
public:
    BlockBuilder(int count, unsigned varying) : m_count(count), m_varying(varying) {}

    std::vector<BlockNode> nodes;
    std::vector<int> lists;

    int constant(double value)
    {
        BlockNode n;
        n.value = value;
        n.known = true;
        return add(n);
    }

    int argument(int i)
    {
        // An argument index outside 0 to count - 1 becomes the constant 0 and does not stop the
        // rewrite.
        if (i < 0 || i >= m_count)
            return constant(0.0);
        BlockNode n;
        n.op = Parser::LoadVariable;
        n.id = i;
        // Bit i of varying marks argument i as a row. With varying = 1 and two arguments, argument
        // 0 varies and argument 1 is uniform.
        n.uniform = !(m_varying & (1u << i));
        return add(n);
    }

    // For CallScalar, fn must be a function that Builtins knows, since the result of the lookup is
    // used without a test; makeBlockProgram checks this before it calls.
    int unary(char op, int a, const void* fn = nullptr)
    {
        BlockNode n;
        n.op = op;
        n.a = a;
        n.fn = fn;
        // This reference is good only until add() appends to nodes, so what is needed from the
        // operand is read before that.
        const BlockNode& x = nodes[size_t(a)];
        n.uniform = x.uniform;
        // A function of the angle unit is not folded: the unit may change
        // before the code runs again.
        const bool angular = op == Parser::CallScalar
                             && Builtins::scalarFunction(reinterpret_cast<double (*)(double)>(fn))->angular;
        if (x.known && !angular)
            return constant(unaryValue(op, fn, x.value));
        return add(n);
    }

    int binary(char op, int a, int b, int sign = 0)
    {
        BlockNode n;
        n.op = op;
        n.a = a;
        n.b = b;
        // The sign's number goes into id and so into the key: two plus-minus nodes with the same
        // operands but different signs stay apart, as each follows its own choice.
        n.id = sign;
        const BlockNode& x = nodes[size_t(a)];
        const BlockNode& y = nodes[size_t(b)];
        n.uniform = x.uniform && y.uniform;
        // A plus-minus sign follows the choice made when the code runs.
        if (x.known && y.known && op != Parser::PlusMinus)
            return constant(binaryValue(op, x.value, y.value));
        return add(n);
    }

    int list(char op, const std::vector<int>& operands, const void* fn, int id, int index, int entry)
    {
        BlockNode n;
        n.op = op;
        n.fn = fn;
        n.id = id;
        n.index = index;
        n.entry = entry;
        // The operands go to the end of lists before it is known whether the node is new. Folding,
        // or finding an equal node, cuts lists back to first, which removes just this copy.
        n.first = int(lists.size());
        n.count = int(operands.size());
        bool known = true;
        for (int o : operands) {
            lists.push_back(o);
            n.uniform = n.uniform && nodes[size_t(o)].uniform;
            known = known && nodes[size_t(o)].known;
        }
        // Only a built-in list function is folded. A CallFunction is kept even when its arguments
        // are all known, because its equation is looked up by id and index when the program runs.
        if (known && op == Parser::CallVector) {
            std::vector<double> values;
            for (int o : operands)
                values.push_back(nodes[size_t(o)].value);
            const double v = reinterpret_cast<double (*)(const double*, int)>(fn)(values.data(), n.count);
            lists.resize(size_t(n.first));
            return constant(v);
        }
        return add(n);
    }

private:
    // The node, or the earlier one equal to it.
    int add(const BlockNode& n)
    {
        QByteArray key;
        key.reserve(64);
        auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), int(sizeof v)); };
        put(n.op);
        // Numbers are compared by their bits, so 0.0 and -0.0 remain two nodes, which matters for
        // results such as 1/x, while a NaN matches a NaN of the same bits.
        if (n.known) {
            put(n.value);
        } else {
            put(n.a);
            put(n.b);
            put(n.fn);
            put(n.id);
            put(n.index);
            put(n.entry);
            for (int i = 0; i < n.count; ++i)
                put(lists[size_t(n.first + i)]);
        }
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd()) {
            // The operands of n are the last entries of lists at this point, so the cut cannot
            // touch those of another node.
            if (n.count > 0)
                lists.resize(size_t(n.first));
            return it.value();
        }
        const int id = int(nodes.size());
        nodes.push_back(n);
        m_index.insert(key, id);
        return id;
    }

    int m_count;
    unsigned m_varying;
    QHash<QByteArray, int> m_index;
};

} // namespace

// Works in passes: run the byte code on nodes, mark the nodes the result needs, find the last use
// of each, pair joint functions, then hand out slots and registers while writing the steps. It
// returns a program in every case; one that could not be finished has byPoint set.
std::unique_ptr<BlockProgram> makeBlockProgram(const QByteArray& code, int count, unsigned varying)
{
    constexpr int StackSize = Parser::StackSize;
    auto program = std::make_unique<BlockProgram>();
    program->code = code;
    program->count = count;
    program->varying = varying;
    // Set first and cleared only at the very end, so each early return below leaves a program that
    // runs on the byte code.
    program->byPoint = true;
    // The argument kinds are bits of an unsigned, which bounds the count that can be rewritten to
    // 31.
    if (count < 0 || count > 31)
        return program;

    // The byte code run on nodes: the same stack discipline as Parser::run.
    BlockBuilder b(count, varying);
    std::vector<int> stack;
    int sp = 0;
    // The top of the stack is held apart from the spilled values, and starts as 0, so code that
    // returns at once has the value 0.
    int top = b.constant(0.0);
    int result = -1;
    int at = 0;
    auto pop = [&](int* node) {
        if (sp <= 0)
            return false;
        *node = stack[size_t(--sp)];
        return true;
    };
    // The n operands of a list or a call: the spilled ones and the top.
    // A callee takes at most 31 arguments as rows (a bit each).
    auto operands = [&](int n, int most, std::vector<int>* list, int* entry) {
        if (n < 0 || n > most)
            return false;
        list->clear();
        if (n > 0) {
            if (size_t(sp) >= stack.size())
                stack.resize(size_t(sp) + 1);
            stack[size_t(sp)] = top;
            // The list is n - 1 spilled values and the top. With n = 3 and sp = 2, first is 0, the
            // list is stack[0] to stack[2], entry is 3 and sp drops to 0; the call's result then
            // becomes the new top.
            const int first = sp - (n - 1);
            if (first < 0)
                return false;
            list->assign(stack.begin() + first, stack.begin() + sp + 1);
            *entry = sp + 1;
            sp = first;
        } else {
            *entry = sp + 1;
        }
        return true;
    };
    // Ends at a Return, which sets result to a node index. Code that runs out before one is left
    // to the byte code evaluator.
    while (result < 0) {
        if (at >= code.size())
            return program;
        const char op = code.at(at++);
        switch (op) {
        case Parser::LoadConstant: {
            double v;
            if (!readOperand(code, &at, &v))
                return program;
            top = b.constant(v);
            break;
        }
        case Parser::LoadVariable: {
            qint32 i;
            if (!readOperand(code, &at, &i))
                return program;
            top = b.argument(i);
            break;
        }
        case Parser::PushSlot:
            if (size_t(sp) >= stack.size())
                stack.resize(size_t(sp) + 1);
            stack[size_t(sp++)] = top;
            break;
        case Parser::PlusMinus: {
            qint32 sign;
            int a;
            if (!readOperand(code, &at, &sign) || !pop(&a))
                return program;
            // The spilled value is the left operand and the top the right one. For x - 3 the code
            // loads x, pushes it, loads 3 and subtracts: a is x, top is 3.
            top = b.binary(op, a, top, sign);
            break;
        }
        case Parser::Negate:
        case Parser::SquareRoot:
        case Parser::Factorial:
            top = b.unary(op, top);
            break;
        case Parser::CallScalar: {
            const void* fn;
            // The lookup must succeed before the node is made: unary() and the writing of the row
            // steps both use the entry it returns.
            if (!readOperand(code, &at, &fn)
                || !Builtins::scalarFunction(reinterpret_cast<double (*)(double)>(fn)))
                return program;
            top = b.unary(op, top, fn);
            break;
        }
        case Parser::CallVector: {
            qint32 n;
            const void* fn;
            std::vector<int> list;
            int entry;
            if (!readOperand(code, &at, &n) || !readOperand(code, &at, &fn)
                || !Builtins::vectorFunction(reinterpret_cast<double (*)(const double*, int)>(fn))
                || !operands(n, StackSize, &list, &entry))
                return program;
            top = b.list(op, list, fn, 0, 0, 0);
            break;
        }
        case Parser::CallFunction: {
            qint32 id, index, n;
            std::vector<int> list;
            int entry;
            if (!readOperand(code, &at, &id) || !readOperand(code, &at, &index) || !readOperand(code, &at, &n)
                || !operands(n, 31, &list, &entry))
                return program;
            top = b.list(op, list, nullptr, id, index, entry);
            break;
        }
        case Parser::Return:
            result = top;
            break;
        case Parser::Fail:
            // A failed compile: its value is what the byte code leaves.
            return program;
        default:
            if (isBinary(op)) {
                int a;
                if (!pop(&a))
                    return program;
                top = b.binary(op, a, top);
            }
            break;
        }
    }

    // The nodes the result needs, in their order (operands first).
    const size_t total = b.nodes.size();
    std::vector<char> needed(total, 0);
    needed[size_t(result)] = 1;
    // Going backwards is enough in one pass, since a node's users have higher indices and have
    // already marked it when its turn comes. Nodes left over from folding, or the initial 0 when
    // nothing uses it, are dropped here.
    for (size_t k = total; k-- > 0;) {
        if (!needed[k])
            continue;
        const BlockNode& n = b.nodes[k];
        if (n.known)
            continue;
        if (n.a >= 0)
            needed[size_t(n.a)] = 1;
        if (n.b >= 0)
            needed[size_t(n.b)] = 1;
        for (int i = 0; i < n.count; ++i)
            needed[size_t(b.lists[size_t(n.first + i)])] = 1;
    }

    // Where each value lives: a slot (known or per call) or a row (an
    // argument's, or a register).
    std::vector<int> place(total, 0);
    // The result has no needed user, so its entry stays -1 and its register is not given to
    // another node.
    std::vector<int> lastUse(total, -1);
    for (size_t k = 0; k < total; ++k) {
        if (!needed[k])
            continue;
        const BlockNode& n = b.nodes[k];
        auto use = [&](int o) { lastUse[size_t(o)] = int(k); };
        if (n.a >= 0)
            use(n.a);
        if (n.b >= 0)
            use(n.b);
        for (int i = 0; i < n.count; ++i)
            use(b.lists[size_t(n.first + i)]);
    }

    // Two functions of the same row with a joint form (sine and cosine)
    // run as one step, at the first of the two.
    std::vector<int> partner(total, -1);
    {
        QHash<int, std::vector<int>> unpaired; // by operand
        for (size_t k = 0; k < total; ++k) {
            const BlockNode& n = b.nodes[k];
            if (!needed[k] || n.uniform || n.op != Parser::CallScalar)
                continue;
            // Functions still without a partner, grouped by the row they read. In sin(x) + cos(x)
            // the sine waits here until the cosine, with the same operand node, finds it; both
            // then leave the search, so a node has at most one partner.
            std::vector<int>& others = unpaired[n.a];
            const auto it = std::find_if(others.begin(), others.end(), [&](int o) {
                return Builtins::pairedBlock(reinterpret_cast<double (*)(double)>(b.nodes[size_t(o)].fn),
                                             reinterpret_cast<double (*)(double)>(n.fn));
            });
            if (it == others.end()) {
                others.push_back(int(k));
                continue;
            }
            partner[size_t(*it)] = int(k);
            partner[k] = *it;
            others.erase(it);
        }
    }

    std::vector<int> freeRegisters;
    int registers = 0;
    auto operand = [&](int node) { return place[size_t(node)]; };
    // For x^2 + 1 with count = 2 and x varying: x is row 0, the 2 is slot 0 (written -1), the
    // power goes to register 0 (row 2), the 1 is slot 1 (written -2), and the sum takes register 0
    // again. One register is enough, and the result is row 2.
    for (size_t k = 0; k < total; ++k) {
        if (!needed[k])
            continue;
        const BlockNode& n = b.nodes[k];
        if (n.known || n.uniform) {
            const int slot = int(program->scalars.size());
            // A uniform value that is not known gets 0 as a placeholder; its step in once writes
            // the real value at the start of each call.
            program->scalars.push_back(n.known ? n.value : 0.0);
            place[k] = -1 - slot;
            if (n.known)
                continue;
        } else if (n.op == Parser::LoadVariable) {
            place[k] = n.id;
            continue;
        }

        BlockStep s;
        s.op = n.op;
        s.a = n.a >= 0 ? operand(n.a) : 0;
        s.b = n.b >= 0 ? operand(n.b) : 0;
        s.id = n.id;
        s.index = n.index;
        s.entry = n.entry;
        s.first = int(program->operands.size());
        s.count = n.count;
        for (int i = 0; i < n.count; ++i)
            program->operands.push_back(operand(b.lists[size_t(n.first + i)]));
        if (n.uniform) {
            // The part run once per call works on single values, so it keeps the plain function.
            // Its steps are in node order, so each finds its operands already computed.
            s.fn = n.fn;
            s.dst = -1 - place[k];
            program->once.push_back(s);
            continue;
        }
        // Row steps call the block form, found through the plain function's entry. A paired call
        // replaces it below with the joint form.
        if (n.op == Parser::CallScalar)
            s.fn = reinterpret_cast<const void*>(
                Builtins::scalarFunction(reinterpret_cast<double (*)(double)>(n.fn))->block);
        else if (n.op == Parser::CallVector)
            s.fn = reinterpret_cast<const void*>(
                Builtins::vectorFunction(reinterpret_cast<double (*)(const double*, int)>(n.fn))->block);

        // Registers whose last use this is are free again; a list or a call
        // writes its result while it still reads its operands, so it takes
        // its register first.
        auto release = [&]() {
            auto drop = [&](int o) {
                // Argument rows and slots are not registers and are left alone. Clearing lastUse
                // keeps a step with the same operand twice, such as the product of a value with
                // itself, from freeing its register twice.
                if (lastUse[size_t(o)] == int(k) && place[size_t(o)] >= count) {
                    freeRegisters.push_back(place[size_t(o)] - count);
                    lastUse[size_t(o)] = -1;
                }
            };
            if (n.a >= 0)
                drop(n.a);
            if (n.b >= 0)
                drop(n.b);
            for (int i = 0; i < n.count; ++i)
                drop(b.lists[size_t(n.first + i)]);
        };
        auto take = [&](size_t node) {
            int r;
            if (!freeRegisters.empty()) {
                r = freeRegisters.back();
                freeRegisters.pop_back();
            } else {
                r = registers++;
            }
            place[node] = count + r;
        };
        const int other = partner[k];
        // The first of the pair already took this node's register and wrote its row. What is left
        // is to free the shared operand if this node was its last user; it had to stay until here
        // because lastUse names this later node.
        if (other >= 0 && other < int(k)) {
            // Computed with its partner.
            release();
            continue;
        }
        if (other >= 0) {
            // Both results need registers of their own before the operand's is released, because
            // the joint function writes two rows while it reads the third.
            take(k);
            take(size_t(other));
            release();
            s.op = BlockPairedCall;
            // Same argument order as in the search above, the earlier function first, so dst
            // receives the earlier one's values and b the later one's.
            s.fn = reinterpret_cast<const void*>(Builtins::pairedBlock(
                reinterpret_cast<double (*)(double)>(n.fn),
                reinterpret_cast<double (*)(double)>(b.nodes[size_t(other)].fn)));
            s.b = place[size_t(other)];
        } else if (n.count > 0 || n.op == Parser::CallFunction) {
            take(k);
            release();
        } else {
            // Releasing first lets the result take over its operand's register. That is sound for
            // steps that go point by point, and it means a one-argument block function may be
            // given the same row to read and to write.
            release();
            take(k);
        }
        s.dst = place[k];
        program->rows.push_back(s);
    }
    program->registers = registers;
    program->result = place[size_t(result)];
    // The program is complete only here; from now on runBlock uses the steps.
    program->byPoint = false;
    return program;
}

// --- running -------------------------------------------------------------------

namespace {

// Applies op point by point with a row on at least one side. Two slots cannot occur: such a node
// is uniform and was put into once. The slot's value is read before the loop, so it costs one load
// per block; operand -3, for example, is scalars[2].
template <typename F>
void rowsOf(double* d, const BlockFrame& f, int a, int b, int n, F op)
{
    if (a >= 0 && b >= 0) {
        const double* x = f.rows[size_t(a)];
        const double* y = f.rows[size_t(b)];
        for (int i = 0; i < n; ++i)
            d[i] = op(x[i], y[i]);
    } else if (a >= 0) {
        const double* x = f.rows[size_t(a)];
        const double y = f.scalars[size_t(-1 - b)];
        for (int i = 0; i < n; ++i)
            d[i] = op(x[i], y);
    } else {
        const double x = f.scalars[size_t(-1 - a)];
        const double* y = f.rows[size_t(b)];
        for (int i = 0; i < n; ++i)
            d[i] = op(x, y[i]);
    }
}

template <typename F>
void rowOf(double* d, const double* x, int n, F op)
{
    for (int i = 0; i < n; ++i)
        d[i] = op(x[i]);
}

bool plusChosen(const Equation* eq, int sign)
{
    const QVector<bool>& choice = eq->plusMinusChoice();
    // A sign without a choice counts as "+".
    return sign < 0 || sign >= choice.size() || choice[sign];
}

} // namespace

// The frames are held by pointer, so a frame in use by a caller stays where it is when a deeper
// call makes the vector grow.
BlockFrame& Parser::blockFrame(int depth)
{
    while (int(m_blockFrames.size()) <= depth)
        m_blockFrames.push_back(std::make_unique<BlockFrame>());
    return *m_blockFrames[size_t(depth)];
}

// Finds the program for this argument count and these kinds, or makes it. The reference outlives
// additions to the list because the programs are held by pointer, but not a change of the
// equation's code followed by another lookup.
const BlockProgram& Parser::blockProgram(Equation* eq, int count, unsigned varying)
{
    auto& programs = eq->blockCode().programs;
    // Programs of an earlier text go.
    programs.erase(std::remove_if(programs.begin(), programs.end(),
                                  [&](const std::unique_ptr<BlockProgram>& p) { return p->code != eq->code(); }),
                   programs.end());
    for (const auto& p : programs)
        if (p->count == count && p->varying == varying)
            return *p;
    programs.push_back(makeBlockProgram(eq->code(), count, varying));
    return *programs.back();
}

// Evaluates eq at count points, x giving the one argument that varies. The function's type decides
// how many arguments there are and which of the others are held at one value; an equation without
// a function has just the one.
void Parser::fkt(Equation* eq, const double* x, double* values, int count)
{
    if (count <= 0)
        return;
    const Function* f = eq->parent();
    // Each argument's row points at x, so whichever bit is set in varying, the points are found
    // under that argument's index.
    const double* rows[3] = {x, x, x};
    double uniform[3] = {0, 0, 0};
    int n = 1;
    unsigned varying = 1;
    if (f) {
        switch (f->type()) {
        case Function::Cartesian:
        case Function::Parametric:
        case Function::Polar:
            n = 2;
            uniform[1] = f->k;
            break;
        case Function::Implicit:
            n = 3;
            uniform[2] = f->k;
            if (f->implicitHold == 0) {
                uniform[0] = f->heldX;
                // Bit 1: the first argument is held at heldX and the points in x are values of the
                // second. Otherwise the first varies and the second is held at heldY.
                varying = 2;
            } else {
                uniform[1] = f->heldY;
            }
            break;
        case Function::Differential:
            std::fill(values, values + count, 0.0);
            return;
        }
    }
    runBlock(eq, n, varying, rows, uniform, values, count, 0, 0);
}

// Argument j is read from args[j] if its bit in varying is set and from uniform[j] if not; the
// other entry is ignored. entry is the stack slot where this call begins, depth the frame it works
// in.
void Parser::runBlock(Equation* eq, int count, unsigned varying, const double* const* args, const double* uniform,
                      double* out, int n, int entry, int depth)
{
    if (eq->code().isEmpty()) {
        std::fill(out, out + n, 0.0);
        return;
    }
    // As in run(): code that does not fit on the rest of the stack gives no value.
    if (entry + eq->stackSlots() > StackSize) {
        std::fill(out, out + n, qQNaN());
        return;
    }
    const BlockProgram& p = blockProgram(eq, count, varying);
    BlockFrame& f = blockFrame(depth);
    if (p.byPoint) {
        f.values.resize(size_t(count));
        for (int i = 0; i < n; ++i) {
            // Puts together the argument list of a single point, taking row arguments at i and
            // repeating the held ones.
            for (int j = 0; j < count; ++j)
                f.values[size_t(j)] = (varying & (1u << j)) ? args[j][i] : uniform[j];
            out[i] = run(eq, f.values.data(), count, m_stack.get() + entry);
        }
        return;
    }

    // A copy, so that the stored program keeps its constants and each call fills in its own
    // uniform values.
    f.scalars = p.scalars;
    for (const BlockStep& s : p.once) {
        double& d = f.scalars[size_t(s.dst)];
        auto scalar = [&f](int o) { return f.scalars[size_t(-1 - o)]; };
        switch (s.op) {
        case LoadVariable:
            d = uniform[s.id];
            break;
        case PlusMinus:
            // The choice is read at each call and not stored in the program, so the same program
            // serves both signs.
            d = plusChosen(eq, s.id) ? scalar(s.a) + scalar(s.b) : scalar(s.a) - scalar(s.b);
            break;
        case Negate:
        case SquareRoot:
        case Factorial:
        case CallScalar:
            d = unaryValue(s.op, s.fn, scalar(s.a));
            break;
        case CallVector:
        case CallFunction: {
            f.values.resize(size_t(s.count));
            // Every operand of a uniform list is itself uniform, so all of them are slots.
            for (int i = 0; i < s.count; ++i)
                f.values[size_t(i)] = scalar(p.operands[size_t(s.first + i)]);
            if (s.op == CallVector) {
                d = reinterpret_cast<double (*)(const double*, int)>(s.fn)(f.values.data(), s.count);
            } else {
                const Function* g = m_functions.value(s.id);
                Equation* callee = g ? g->equation(s.index) : nullptr;
                // The callee starts on the stack above the slots that the byte code would have in
                // use at this call. A function or equation that is not found gives NaN.
                d = callee ? run(callee, f.values.data(), s.count, m_stack.get() + entry + s.entry) : qQNaN();
            }
            break;
        }
        default:
            d = binaryValue(s.op, scalar(s.a), scalar(s.b));
            break;
        }
    }

    // Sized before the row pointers are taken, since a resize may move the memory they point into.
    f.registers.resize(size_t(p.registers) * BlockPoints);
    // The entries of uniform arguments stay null. No step reads them, because such an argument was
    // placed in a slot.
    f.rows.assign(size_t(count + p.registers), nullptr);
    for (int r = 0; r < p.registers; ++r)
        f.rows[size_t(count + r)] = f.registers.data() + size_t(r) * BlockPoints;

    // With 600 points the blocks are 256, 256 and 88 long. Registers are reused from block to
    // block, while argument rows point straight into the caller's arrays, moved on by start.
    for (int start = 0; start < n; start += BlockPoints) {
        const int len = std::min(BlockPoints, n - start);
        for (int j = 0; j < count; ++j)
            if (varying & (1u << j))
                f.rows[size_t(j)] = args[j] + start;
        for (const BlockStep& s : p.rows)
            runRowStep(eq, p, f, s, len, entry, depth);
        double* o = out + start;
        // A result in a slot does not depend on the points, so one value fills the block.
        if (p.result < 0)
            std::fill(o, o + len, f.scalars[size_t(-1 - p.result)]);
        else if (o != f.rows[size_t(p.result)]) // the result may be an argument written in place
            std::memcpy(o, f.rows[size_t(p.result)], sizeof(double) * size_t(len));
    }
}

// Runs one step over the n points of the current block, n being at most BlockPoints. Every row
// step has at least one row operand, so a one-operand step can take s.a as a row without a test.
void Parser::runRowStep(Equation* eq, const BlockProgram& p, BlockFrame& f, const BlockStep& s, int n, int entry,
                        int depth)
{
    // The table holds const pointers for the sake of the argument rows. A step's dst is a
    // register, at index count or above, so the cast does not lead to writing the caller's
    // arguments.
    double* d = const_cast<double*>(f.rows[size_t(s.dst)]);
    switch (s.op) {
    case Add:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a + b; });
        break;
    case Subtract:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a - b; });
        break;
    case PlusMinus:
        if (plusChosen(eq, s.id))
            rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a + b; });
        else
            rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a - b; });
        break;
    case Multiply:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a * b; });
        break;
    case Divide:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return a / b; });
        break;
    case Power:
        // An exponent in a slot is tested once per block and not at each point. The split gives
        // what power() gives: the square for 2, std::pow for the rest. As the exponent is a slot,
        // the base must be a row.
        if (s.b < 0 && f.scalars[size_t(-1 - s.b)] == 2.0)
            rowOf(d, f.rows[size_t(s.a)], n, [](double a) { return a * a; });
        else if (s.b < 0)
            rowOf(d, f.rows[size_t(s.a)], n, [e = f.scalars[size_t(-1 - s.b)]](double a) { return std::pow(a, e); });
        else
            rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return power(a, b); });
        break;
    case Greater:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return greater(a, b); });
        break;
    case GreaterEqual:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return greaterEqual(a, b); });
        break;
    case Less:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return less(a, b); });
        break;
    case LessEqual:
        rowsOf(d, f, s.a, s.b, n, [](double a, double b) { return lessEqual(a, b); });
        break;
    case Negate:
        rowOf(d, f.rows[size_t(s.a)], n, [](double a) { return -a; });
        break;
    case SquareRoot:
        rowOf(d, f.rows[size_t(s.a)], n, [](double a) { return std::sqrt(a); });
        break;
    case Factorial:
        rowOf(d, f.rows[size_t(s.a)], n, [](double a) { return factorial(a); });
        break;
    case CallScalar:
        reinterpret_cast<void (*)(const double*, double*, int)>(s.fn)(f.rows[size_t(s.a)], d, n);
        break;
    case BlockPairedCall:
        // Here b is a second output and not an operand.
        reinterpret_cast<Builtins::PairedBlock>(s.fn)(f.rows[size_t(s.a)], d, const_cast<double*>(f.rows[size_t(s.b)]),
                                                      n);
        break;
    case CallVector:
    case CallFunction: {
        f.listRows.resize(size_t(s.count));
        f.listValues.resize(size_t(s.count));
        // Room for one row per argument, made before the loop takes pointers into it. A
        // CallFunction needs none, as its single values go into listValues.
        if (s.op == CallVector)
            f.values.resize(size_t(s.count) * BlockPoints);
        unsigned varying = 0;
        for (int i = 0; i < s.count; ++i) {
            const int o = p.operands[size_t(s.first + i)];
            if (o >= 0) {
                // The row is passed on by pointer without copying. For a CallFunction the bit set
                // next to it tells the callee to read listRows at this index and not listValues.
                f.listRows[size_t(i)] = f.rows[size_t(o)];
                if (s.op == CallFunction) // at most 31 arguments
                    varying |= 1u << i;
            } else if (s.op == CallVector) {
                // A list function takes rows only: a value becomes a row of it.
                double* row = f.values.data() + size_t(i) * BlockPoints;
                std::fill(row, row + n, f.scalars[size_t(-1 - o)]);
                f.listRows[size_t(i)] = row;
            } else {
                // The callee keeps an argument of one value as one value.
                f.listValues[size_t(i)] = f.scalars[size_t(-1 - o)];
            }
        }
        if (s.op == CallVector) {
            reinterpret_cast<void (*)(const double* const*, int, double*, int)>(s.fn)(f.listRows.data(), s.count, d,
                                                                                     n);
            break;
        }
        const Function* g = m_functions.value(s.id);
        Equation* callee = g ? g->equation(s.index) : nullptr;
        if (callee)
            runBlock(callee, s.count, varying, f.listRows.data(), f.listValues.data(), d, n, entry + s.entry,
                     depth + 1);
        else
            std::fill(d, d + n, qQNaN());
        break;
    }
    default:
        break;
    }
}
