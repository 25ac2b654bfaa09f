// The least an SDL2 program with the game's libraries does to show its first frame: a window and
// its renderer, a PNG as a texture (SDL2_image), a line of text (SDL2_ttf), the audio device
// opened (SDL2_mixer), one frame presented, and everything closed again. It uses no game or engine
// code on purpose: it is the yardstick of the game's start and exit (bench/start-exit.sh).
//   first_frame IMAGE.png FONT.ttf [--w 405] [--h 720]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* option(int argc, char** argv, const char* key, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], key) == 0) return argv[i + 1];
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_frame IMAGE.png FONT.ttf [--w 405] [--h 720]\n");
        return 2;
    }
    const int w = std::atoi(option(argc, argv, "--w", "405")),
              h = std::atoi(option(argc, argv, "--h", "720"));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "first_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "first_frame: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Texture* image = IMG_LoadTexture(renderer, argv[1]);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[2], 32);
    SDL_Texture* text = nullptr;
    if (font) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Level 1", SDL_Color{255, 255, 255, 255});
        if (line) {
            text = SDL_CreateTextureFromSurface(renderer, line);
            SDL_FreeSurface(line);
        }
    }
    if (!image || !text) {
        std::fprintf(stderr, "first_frame: the image or the font did not load (%s)\n", SDL_GetError());
        return 1;
    }
    const bool audio = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    if (!audio) std::fprintf(stderr, "first_frame: no audio (%s)\n", Mix_GetError());

    SDL_SetRenderDrawColor(renderer, 30, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_Rect at{w / 4, h / 4, 128, 128};
    SDL_RenderCopy(renderer, image, nullptr, &at);
    int tw = 0, th = 0;
    SDL_QueryTexture(text, nullptr, nullptr, &tw, &th);
    SDL_Rect textAt{10, 10, tw, th};
    SDL_RenderCopy(renderer, text, nullptr, &textAt);
    SDL_RenderPresent(renderer);

    if (audio) Mix_CloseAudio();
    SDL_DestroyTexture(text);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyTexture(image);
    IMG_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
