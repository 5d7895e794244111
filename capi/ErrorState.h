// The C library's failures: a status for the caller and a sentence kept per thread.
#pragma once

#include "yammle/yammle.h"

#include <exception>
#include <new>
#include <string>

namespace yammle::capi {

// Keeps message as the calling thread's last error and returns status.
yammle_status fail(yammle_status status, const std::string& message);

const char* lastErrorMessage();

// Runs body, which returns a status; an exception becomes a failure rather than crossing into C.
template <typename Body> yammle_status guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return fail(YAMMLE_ERROR_OUT_OF_MEMORY, "There was not enough memory.");
    } catch (const std::exception& error) {
        return fail(YAMMLE_ERROR_INTERNAL, std::string("Internal error: ") + error.what() + ".");
    } catch (...) {
        return fail(YAMMLE_ERROR_INTERNAL, "Internal error.");
    }
}

// Sets the handle a failing call would have returned to NULL, when the caller gave a place for
// it; returns that place.
template <typename Handle> Handle** clearHandle(Handle** handle) {
    if (handle != nullptr) {
        *handle = nullptr;
    }
    return handle;
}

// A number as a message shows it: "30", "-16.5", "nan".
std::string numberText(double value);

// A null-argument failure naming the argument.
yammle_status nullArgument(const char* name);

} // namespace yammle::capi
