// Reading a line or babble is real-time safe: no allocation, no lock and no system call between
// the first read and the last. Allocations and locks are counted by functions of this program
// that stand in for the C library's; system calls are refused outright by the kernel's strict
// mode in a child process, which it kills at the first one.
#include "yammle/yammle.h"

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocatorCalls{0};
std::atomic<long> lockCalls{0};

void countAllocatorCall() {
    if (counting.load(std::memory_order_relaxed)) {
        allocatorCalls.fetch_add(1, std::memory_order_relaxed);
    }
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    countAllocatorCall();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    countAllocatorCall();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
    countAllocatorCall();
    return __libc_realloc(pointer, size);
}
void free(void* pointer) {
    countAllocatorCall();
    __libc_free(pointer);
}
int posix_memalign(void** pointer, size_t alignment, size_t size) {
    countAllocatorCall();
    *pointer = __libc_memalign(alignment, size);
    return *pointer != nullptr ? 0 : ENOMEM;
}
void* aligned_alloc(size_t alignment, size_t size) {
    countAllocatorCall();
    return __libc_memalign(alignment, size);
}
int pthread_mutex_lock(pthread_mutex_t* mutex) {
    using Lock = int (*)(pthread_mutex_t*);
    static const auto next = reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock"));
    if (counting.load(std::memory_order_relaxed)) {
        lockCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return next(mutex);
}

} // extern "C"

namespace yammle {

namespace {

constexpr size_t BLOCK_FRAMES = 256;

// A long line with every effect, at a rate that needs resampling, read as 16-bit.
yammle_line* openBusyLine(yammle_voice*& voice) {
    yammle_voice_settings settings;
    yammle_voice_settings_default(&settings);
    settings.distort_on = settings.filter_on = settings.metallic_on = settings.chorus_on =
        settings.wobble_on = 1;
    EXPECT_EQ(yammle_voice_from_settings(&settings, &voice), YAMMLE_OK);
    yammle_line_options options;
    yammle_line_options_default(&options);
    options.sample_rate_hz = YAMMLE_RATE_48000;
    options.sample_format = YAMMLE_FORMAT_INT16;
    options.gain_db = -3.0;
    const std::string text = "Every effect, all at once! Does it still read in real time? Yes.";
    yammle_line* line = nullptr;
    EXPECT_EQ(yammle_line_open(voice, text.c_str(), text.size(), &options, &line), YAMMLE_OK);
    return line;
}

TEST(RealTimeTest, ReadingAndStoppingAllocateNothingAndTakeNoLock) {
    yammle_voice* voice = nullptr;
    yammle_line* line = openBusyLine(voice);
    yammle_babble* babble = nullptr;
    ASSERT_EQ(yammle_babble_open(voice, nullptr, &babble), YAMMLE_OK);
    std::vector<int16_t> block(BLOCK_FRAMES);
    std::vector<float> floats(BLOCK_FRAMES);
    size_t frames = 0;
    counting = true;
    while (const size_t got = yammle_line_read(line, block.data(), BLOCK_FRAMES)) {
        frames += got;
        // A player skips the line halfway: the stop is real-time safe too.
        if (frames >= 24000 && frames < 24000 + BLOCK_FRAMES) {
            yammle_line_stop(line);
        }
    }
    while (const size_t got = yammle_babble_read(babble, floats.data(), BLOCK_FRAMES)) {
        frames += got;
    }
    counting = false;
    EXPECT_GT(frames, 48000U);
    EXPECT_EQ(allocatorCalls.load(), 0);
    EXPECT_EQ(lockCalls.load(), 0);
    yammle_babble_free(babble);
    yammle_line_free(line);
    yammle_voice_free(voice);
}

TEST(RealTimeTest, ReadingMakesNoSystemCall) {
    yammle_voice* voice = nullptr;
    yammle_line* line = openBusyLine(voice);
    const int64_t frames = yammle_line_frames(line);
    std::vector<int16_t> block(BLOCK_FRAMES);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // From here only read, write and exit are allowed; any other call kills the process.
        if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_STRICT) != 0) {
            syscall(SYS_exit, 3);
        }
        int64_t read = 0;
        while (const size_t got = yammle_line_read(line, block.data(), BLOCK_FRAMES)) {
            read += static_cast<int64_t>(got);
        }
        (void)!write(report[1], &read, sizeof read);
        syscall(SYS_exit, 0);
    }
    close(report[1]);
    int64_t readInChild = -1;
    const ssize_t got = ::read(report[0], &readInChild, sizeof readInChild);
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(WEXITSTATUS(status)));
    EXPECT_EQ(got, static_cast<ssize_t>(sizeof readInChild));
    EXPECT_EQ(readInChild, frames);
    yammle_line_free(line);
    yammle_voice_free(voice);
}

} // namespace

} // namespace yammle
