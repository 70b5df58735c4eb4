/*
 * Holds what the math objects share: an engine context and a type descriptor that goes with it.
 * Construction and copying both ask the context for its own descriptor, and without a context the
 * descriptor is null.
 */
#include "MMD_Object.h"

#include "SymbolTable.h"

MMD_Object::MMD_Object(SymbolTable *context, const CDsrDataType_Node *type)
    : m_type(context ? context->ownType(type) : nullptr), m_context(context)
{
}

MMD_Object::MMD_Object(SymbolTable *context, std::int32_t dataType)
    : m_type(context ? context->types.typeFor(dataType) : nullptr), m_context(context)
{
}

MMD_Object::MMD_Object(const MMD_Object &other)
{
    MMD_Object::copyBase(other);
}

QString MMD_Object::typeName() const
{
    return m_type ? m_type->text() : QStringLiteral("none");
}

void MMD_Object::copyBase(const MMD_Object &other)
{
    m_context = other.m_context;
    // Relies on m_context being set just above, because the other object's descriptor is looked up
    // in the context that has just been taken over.
    m_type = m_context ? m_context->ownType(other.m_type) : nullptr;
}

MMD_Object::~MMD_Object() = default;

QString MMD_Object::toText() const
{
    return QString();
}

QString MMD_Object::toLanguageText() const
{
    return QString();
}

QString MMD_Object::toContentMathML() const
{
    return QString();
}

void MMD_Object::assign(const MMD_Object &other)
{
    copyBase(other);
}

std::int32_t MMD_Object::typeKind() const
{
    if (!m_type || !m_type->elementType())
        return DT_None;
    return m_type->elementType()->dataType;
}
