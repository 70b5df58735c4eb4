#ifndef EQUANTO_MARRAY_H
#define EQUANTO_MARRAY_H

// Growable arrays of the formula library.
//
// MArray<T>   a std::vector<T> with a reserve step; element access through at()
//             grows the array up to the index asked for.
// PtrArray<T> an array of T pointers that owns (deletes) its items when its
//             ownsItems flag is set.

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

template <typename T>
class MArray : public std::vector<T>
{
public:
    typedef std::vector<T> Base;

    // reserveStep is kept for the owner; firstCapacity places are reserved now.
    explicit MArray(int step = 16, int firstCapacity = 0)
        : reserveStep(step)
    {
        if (firstCapacity > 0)
            Base::reserve(static_cast<std::size_t>(firstCapacity));
    }

    // Appends value; returns its index (the new size minus 1).
    int add(const T &value)
    {
        Base::push_back(value);
        return static_cast<int>(Base::size()) - 1;
    }

    // Item i; grows the array to i + 1 items (value-initialised) first when i
    // lies past the end. i must not be negative.
    T &at(int i)
    {
        growTo(i);
        return Base::operator[](static_cast<std::size_t>(i));
    }

    // As at(), but a negative index throws std::out_of_range.
    T &checkedAt(int i)
    {
        if (i < 0)
            throw std::out_of_range("invalid vector subscript");
        growTo(i);
        return Base::operator[](static_cast<std::size_t>(i));
    }

    // Pointer to item i, or null when i is negative or past the end. Never grows.
    T *item(int i)
    {
        if (i < 0 || static_cast<std::size_t>(i) >= Base::size())
            return nullptr;
        return &Base::operator[](static_cast<std::size_t>(i));
    }
    const T *item(int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= Base::size())
            return nullptr;
        return &Base::operator[](static_cast<std::size_t>(i));
    }

    int count() const { return static_cast<int>(Base::size()); }

    int reserveStep;

private:
    void growTo(int i)
    {
        if (i >= 0 && static_cast<std::size_t>(i) >= Base::size())
            Base::resize(static_cast<std::size_t>(i) + 1);
    }
};

template <typename T>
class PtrArray : public std::vector<T *>
{
public:
    typedef std::vector<T *> Base;

    explicit PtrArray(int owns = 0, int step = 16, int firstCapacity = 0)
        : ownsItems(owns), reserveStep(step)
    {
        if (firstCapacity > 0)
            Base::reserve(static_cast<std::size_t>(firstCapacity));
    }

    // An owning array cannot be copied (the copy would delete the items twice).
    PtrArray(const PtrArray &) = delete;
    PtrArray &operator=(const PtrArray &) = delete;

    PtrArray(PtrArray &&other) noexcept
        : Base(std::move(static_cast<Base &>(other))), ownsItems(other.ownsItems),
          reserveStep(other.reserveStep)
    {
        other.Base::clear();
    }

    ~PtrArray() { deleteItems(); }

    int add(T *value)
    {
        Base::push_back(value);
        return static_cast<int>(Base::size()) - 1;
    }

    // Item i, or null when i is outside the array. Never grows.
    T *item(int i) const
    {
        if (i < 0 || static_cast<std::size_t>(i) >= Base::size())
            return nullptr;
        return Base::operator[](static_cast<std::size_t>(i));
    }

    int count() const { return static_cast<int>(Base::size()); }

    // Deletes the items when the array owns them, then empties it.
    void clearItems()
    {
        deleteItems();
        Base::clear();
    }

    int ownsItems;
    int reserveStep;

private:
    void deleteItems()
    {
        if (!ownsItems)
            return;
        for (std::size_t i = 0; i < Base::size(); ++i) {
            T *p = Base::operator[](i);
            Base::operator[](i) = nullptr;
            delete p;
        }
    }
};

#endif // EQUANTO_MARRAY_H
