// Leak-checker settings for the real-stream tests: ALSA keeps allocations made by the plugins
// it loads (and unloads again) for PortAudio's device scan, which are not leaks of ours.
// The full unwinder is needed to trace them back to ALSA through the unloaded plugins. The
// sanitizer runtime finds these hooks among the program's exported symbols, so they stay visible
// although the build hides symbols by default.

extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libasound.so\n";
}
