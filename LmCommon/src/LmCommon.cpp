/*
 * Compiles the marker class's default constructor into the library.
 */
#include "LmCommon.h"

LmCommon::LmCommon() = default;
