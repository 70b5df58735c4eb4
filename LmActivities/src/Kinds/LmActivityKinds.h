#ifndef LMACTIVITYKINDS_H
#define LMACTIVITYKINDS_H

// The three activity kinds announced to the page cores.
namespace LmActivityKinds {
// Registers classification, gap filling and text matching; a number that
// already has a kind (one a test put there) keeps it.
void registerAll();
} // namespace LmActivityKinds

#endif // LMACTIVITYKINDS_H
