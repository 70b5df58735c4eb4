#pragma once

#include "Equation.h"

#include <QMap>
#include <QObject>

class Parser;

// A named constant: its expression and the kinds of use it is offered to.
class UserConstant : public ExprValue
{
public:
    UserConstant() = default;
    int type = 3;
};

// The named constants the compiler and the normaliser consult, beside the
// fixed pi, e and infinity.
class Constants : public QObject
{
    Q_OBJECT
public:
    explicit Constants(QObject* parent = nullptr);

    // The constants whose type shares a bit with the mask.
    QMap<QString, UserConstant> list(int typeMask) const;
    void add(const QString& name, const UserConstant& constant);
    void setOwner(Parser* owner) { m_owner = owner; }

signals:
    void constantsChanged();

private:
    QMap<QString, UserConstant> m_constants;
    Parser* m_owner = nullptr;
};
