/* Preloaded into each program the comparison runs.
 *
 * BENCH_PAINT_FILE: on the first picture the program sends to the X server,
 * write the monotonic time in nanoseconds there and exit at once.
 * BENCH_TICK_FILE: on SIGUSR1, append "<real-time clock reads> <monotonic ns>";
 * a tick of ours and of the timer-only floor reads the real-time clock once.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct { unsigned int sequence; } cookie_t;

static volatile unsigned long reads;
static int tick_fd = -1;
static const char *paint_file;

static int (*real_clock_gettime)(clockid_t, struct timespec *);

/* The X11 plugin is loaded privately, so its libraries are not in the global
 * scope that RTLD_NEXT searches: ask the library itself. */
static void *from(const char *library, const char *symbol) {
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    return handle ? dlsym(handle, symbol) : NULL;
}

static void resolve(void) {
    if (!real_clock_gettime)
        *(void **)&real_clock_gettime = dlsym(RTLD_NEXT, "clock_gettime");
}

static long long monotonic_ns(void) {
    struct timespec t;
    resolve();
    real_clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int format(char *out, unsigned long long value) {
    char digits[24];
    int n = 0, i;
    do { digits[n++] = (char)('0' + value % 10); value /= 10; } while (value);
    for (i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    return n;
}

static void report_ticks(int signal) {
    char line[64];
    int n = format(line, reads);
    (void)signal;
    line[n++] = ' ';
    n += format(line + n, (unsigned long long)monotonic_ns());
    line[n++] = '\n';
    if (write(tick_fd, line, (size_t)n) < 0) {}
}

static void first_paint(void) {
    char line[32];
    int fd, n;
    if (!paint_file) return;
    n = format(line, (unsigned long long)monotonic_ns());
    line[n++] = '\n';
    fd = open(paint_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && write(fd, line, (size_t)n) < 0) {}
    _exit(0);
}

__attribute__((constructor)) static void start(void) {
    const char *ticks = getenv("BENCH_TICK_FILE");
    resolve();
    paint_file = getenv("BENCH_PAINT_FILE");
    if (ticks) {
        tick_fd = open(ticks, O_WRONLY | O_CREAT | O_APPEND, 0644);
        signal(SIGUSR1, report_ticks);
    }
}

int clock_gettime(clockid_t clock, struct timespec *time) {
    if (clock == CLOCK_REALTIME) ++reads;
    resolve();
    return real_clock_gettime(clock, time);
}

cookie_t xcb_shm_put_image(void *c, uint32_t drawable, uint32_t gc, uint16_t total_width,
                           uint16_t total_height, uint16_t src_x, uint16_t src_y, uint16_t src_width,
                           uint16_t src_height, int16_t dst_x, int16_t dst_y, uint8_t depth,
                           uint8_t format_, uint8_t send_event, uint32_t shmseg, uint32_t offset) {
    static cookie_t (*real)(void *, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                            uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t, uint32_t);
    first_paint();
    if (!real) *(void **)&real = from("libxcb-shm.so.0", "xcb_shm_put_image");
    return real(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height, dst_x,
                dst_y, depth, format_, send_event, shmseg, offset);
}

cookie_t xcb_image_put(void *c, uint32_t drawable, uint32_t gc, void *image, int16_t x, int16_t y,
                       uint8_t left_pad) {
    static cookie_t (*real)(void *, uint32_t, uint32_t, void *, int16_t, int16_t, uint8_t);
    first_paint();
    if (!real) *(void **)&real = from("libxcb-image.so.0", "xcb_image_put");
    return real(c, drawable, gc, image, x, y, left_pad);
}
