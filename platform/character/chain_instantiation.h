#pragma once
// Where the package classes of a chain are compiled. Unoptimised builds (the debug and sanitizer
// builds) compile each one once, in one source file, and every other file only refers to it:
// compiling the chains again in each file that used them was most of what the build cost.
// Optimised builds compile them wherever they are used, as templates usually are, because the
// compiler inlines a chain's small methods into their callers only where it compiles them: with
// each chain compiled once, they became calls and a busy street's frame ran about 1% more
// instructions.
#if defined(__OPTIMIZE__)
#define NS_CHAINS_COMPILED_ONCE 0
#else
#define NS_CHAINS_COMPILED_ONCE 1
#endif
