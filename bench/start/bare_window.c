/* The yardstick of the desktop start benchmark: a bare SDL program that opens a window of the
   game's size with the same renderer settings, uploads one frame of pixels and presents it,
   says "presented" on standard output (where the benchmark stops its clock), then exits. bench/start.py builds it with sdl2-config.
     bare_window [W H] */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  int w = argc > 2 ? atoi(argv[1]) : 540, h = argc > 2 ? atoi(argv[2]) : 960;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
  if (!r && win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 1;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
  Uint32* px = malloc((size_t)w * h * 4);
  for (int i = 0; i < w * h; ++i) px[i] = 0xff403030u;
  SDL_UpdateTexture(t, NULL, px, w * 4);
  SDL_RenderClear(r);
  SDL_RenderCopy(r, t, NULL, NULL);
  SDL_RenderPresent(r);
  puts("presented");
  fflush(stdout);
  free(px);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
