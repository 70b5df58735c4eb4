#pragma once

#include <QList>
#include <vector>

class ExprValue;

// A row of doubles with value semantics: the state of the differential
// equation solver and the argument lists of the evaluator.
class Vector
{
public:
    Vector() = default;
    explicit Vector(int size) : m_data(size_t(qMax(size, 0)), 0.0) {}
    Vector(std::initializer_list<double> values) : m_data(values) {}

    int size() const { return int(m_data.size()); }
    bool isEmpty() const { return m_data.empty(); }
    void resize(int size) { m_data.resize(size_t(qMax(size, 0)), 0.0); }

    double& operator[](int i) { return m_data[size_t(i)]; }
    double operator[](int i) const { return m_data[size_t(i)]; }
    const double* data() const { return m_data.data(); }
    double* data() { return m_data.data(); }

    Vector& operator=(const QList<ExprValue>& values);

    // this = y + h * k, entry by entry.
    void combine(const Vector& y, double h, const Vector& k);
    // this += h/6 * (k1 + 2 k2 + 2 k3 + k4), entry by entry.
    void addRK4(double h, const Vector& k1, const Vector& k2, const Vector& k3, const Vector& k4);

    bool operator==(const Vector& other) const { return m_data == other.m_data; }
    bool operator!=(const Vector& other) const { return !(*this == other); }

private:
    std::vector<double> m_data;
};
