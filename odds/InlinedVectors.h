// SPDX-License-Identifier: MIT
#pragma once

// For code on the compiler's generic vector types. Such vectors pass only
// between functions that are always inlined, so no call ever passes one and
// the note on their calling convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#define GALOP_INLINE [[gnu::always_inline]] inline
#define GALOP_INLINE_LAMBDA __attribute__((always_inline))
