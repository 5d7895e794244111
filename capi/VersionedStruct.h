// Structs that carry their own size, so that a caller built with an older header can pass a
// shorter one: the fields it covers are taken, the others keep their defaults.
#pragma once

#include "capi/ErrorState.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace yammle::capi {

// Copies the part of given that its struct_size covers over into (which holds the defaults).
template <typename Struct>
yammle_status takeVersioned(const Struct& given, Struct& into, const char* name) {
    if (given.struct_size < sizeof(given.struct_size)) {
        return fail(YAMMLE_ERROR_OUT_OF_RANGE, std::string(name) + "->struct_size is " +
                                                   std::to_string(given.struct_size) +
                                                   "; set it with the _default function.");
    }
    const size_t covered = std::min(given.struct_size, sizeof(Struct));
    std::memcpy(static_cast<void*>(&into), &given, covered);
    into.struct_size = sizeof(Struct);
    return YAMMLE_OK;
}

// Options a caller may leave out (NULL): into keeps its defaults then.
template <typename Options> yammle_status takeOptions(const Options* given, Options& into) {
    return given != nullptr ? takeVersioned(*given, into, "options") : YAMMLE_OK;
}

} // namespace yammle::capi
