// Holds an SDL surface locked for direct pixel access for one scope, and
// only when SDL requires a lock for that surface. Never owns the surface.
#pragma once

#include <SDL/SDL.h>

class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface)
        : _surface(surface), _locked(surface && SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0)
    {
    }
    ~SurfaceLock()
    {
        if (_locked) SDL_UnlockSurface(_surface);
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    SDL_Surface* _surface;   // not owned
    bool _locked;
};
