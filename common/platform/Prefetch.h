#pragma once

namespace kavra {

// Asks for memory that is about to be read, so that its cache miss overlaps
// with other work. Only a hint: compilers without the builtin skip it.
inline void Prefetch(const void* address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

} // namespace kavra
