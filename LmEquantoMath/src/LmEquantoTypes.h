#ifndef LMEQUANTOTYPES_H
#define LMEQUANTOTYPES_H

#include <QMetaType>

// The kinds of formula item of the formula and chemistry plug-in; the kind
// decides which dialog edits an item.
namespace LmEquanto {
enum LmEquantoType {
    Formula = 0,  // edited in the formula dialog
    Chemical = 1, // edited in the chemical-equation dialog
};
} // namespace LmEquanto

Q_DECLARE_METATYPE(LmEquanto::LmEquantoType)

#endif // LMEQUANTOTYPES_H
