/*
 * Compares the wanted screen-saver state with SDL's current one, so no state of its own is needed
 * to detect a change.
 */
#include "engine/input/sdl_screen_sleep.h"

#include <SDL.h>

#include "engine/core/device_info.h"

namespace engine {

void ApplySdlScreenSleep(int sleepTimeout) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    const bool keepAwake = KeepsScreenAwake(sleepTimeout);
    if (keepAwake == !SDL_IsScreenSaverEnabled()) return;
    if (keepAwake) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

}  // namespace engine
