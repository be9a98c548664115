// The floor of the first-frame benchmark: the least an SDL program does to
// show a picture in a window. It opens a window named as its first argument,
// fills it grey through the window's surface, shows it once and waits for
// events until it is closed or killed. Like telmox it shows the surface
// without a renderer (SDL would otherwise start OpenGL for it).
#define SDL_MAIN_HANDLED
#include <SDL.h>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow(argc > 1 ? argv[1] : "empty window", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
    if (window == nullptr) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 128, 128, 128));
    SDL_UpdateWindowSurface(window);
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
