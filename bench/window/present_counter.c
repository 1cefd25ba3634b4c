/* Preloaded into a measured program (LD_PRELOAD) to count the frames it hands to the screen,
 * without touching its code. It wraps the one call each program makes per drawn frame:
 * SDL_RenderPresent (an SDL2 renderer) and SDL_GL_SwapBuffers (an SDL 1.2 OpenGL window).
 * The counts live in a small file mapped shared, so the measuring script reads them while the
 * program runs without signalling it; a frame costs one atomic add and two clock reads. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

/* Layout read by window_probe.py: keep both in step. */
struct present_record {
  uint64_t frames;       /* presents so far */
  int64_t first_ns;      /* CLOCK_MONOTONIC at the return of the first present */
  int64_t last_ns;       /* CLOCK_MONOTONIC at the return of the latest present */
  char renderer[64];     /* SDL render driver (SDL2) or "opengl" (SDL 1.2) */
  char gl_renderer[128]; /* GL_RENDERER of the current context, when there is one */
};

static struct present_record* g_record;

static int64_t now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

__attribute__((constructor)) static void open_record(void) {
  const char* path = getenv("PRESENT_COUNTER_FILE");
  if (!path || !*path) return;
  int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof(struct present_record)) == 0) {
    void* p = mmap(NULL, sizeof(struct present_record), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) g_record = p;
  }
  close(fd);
  /* Children (a shell, a browser opened by the game) are not the program being measured. */
  unsetenv("LD_PRELOAD");
}

typedef const unsigned char* (*gl_get_string_fn)(unsigned int);

static void note_gl_renderer(void) {
  /* SDL2 loads libGL privately, so ask the already loaded library rather than the global scope. */
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_NOLOAD);
  gl_get_string_fn get = (gl_get_string_fn)(gl ? dlsym(gl, "glGetString") : dlsym(RTLD_DEFAULT, "glGetString"));
  const unsigned char* s = get ? get(0x1F01 /* GL_RENDERER */) : NULL;
  if (s) snprintf(g_record->gl_renderer, sizeof g_record->gl_renderer, "%s", (const char*)s);
  if (gl) dlclose(gl);
}

static void count_present(void) {
  if (!g_record) return;
  int64_t t = now_ns();
  if (__atomic_add_fetch(&g_record->frames, 1, __ATOMIC_RELAXED) == 1) g_record->first_ns = t;
  __atomic_store_n(&g_record->last_ns, t, __ATOMIC_RELAXED);
}

/* Only the fields read here; SDL2's SDL_RendererInfo starts with the driver name. */
struct sdl2_renderer_info_head {
  const char* name;
  uint32_t flags, num_texture_formats, texture_formats[16];
  int max_texture_width, max_texture_height;
};

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (g_record && g_record->frames == 0) {
    int (*info)(void*, struct sdl2_renderer_info_head*) =
        (int (*)(void*, struct sdl2_renderer_info_head*))dlsym(RTLD_DEFAULT, "SDL_GetRendererInfo");
    struct sdl2_renderer_info_head head;
    memset(&head, 0, sizeof head);
    if (info && info(renderer, &head) == 0 && head.name)
      snprintf(g_record->renderer, sizeof g_record->renderer, "%s", head.name);
    if (head.name && strncmp(head.name, "opengl", 6) == 0) note_gl_renderer();
  }
  real(renderer);
  count_present();
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  if (!real) real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
  if (g_record && g_record->frames == 0) {
    snprintf(g_record->renderer, sizeof g_record->renderer, "opengl (SDL 1.2 window)");
    note_gl_renderer();
  }
  real();
  count_present();
}
