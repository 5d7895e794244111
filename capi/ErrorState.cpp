// The C library's failures: a status for the caller and a sentence kept per thread.
#include "capi/ErrorState.h"

#include <array>
#include <cstdio>

namespace yammle::capi {

namespace {

thread_local std::string lastError;

} // namespace

yammle_status fail(yammle_status status, const std::string& message) {
    try {
        lastError = message;
    } catch (...) {
        // Without memory for the message, the status still tells what happened.
        lastError.clear();
    }
    return status;
}

const char* lastErrorMessage() {
    return lastError.c_str();
}

std::string numberText(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%g", value);
    return text.data();
}

yammle_status nullArgument(const char* name) {
    return fail(YAMMLE_ERROR_NULL_ARGUMENT, std::string(name) + " must not be NULL.");
}

} // namespace yammle::capi

extern "C" const char* yammle_error_message(void) {
    return yammle::capi::lastErrorMessage();
}

extern "C" const char* yammle_version(void) {
    return YAMMLE_VERSION_STRING;
}
