/*
 * Blends the old screen out and the new background in, using the manager's master alpha for one
 * and its complement for the other. TransitionBegin copies the painted screen into the fade layer
 * and installs the new picture, DoIt composes both over black for each rectangle, and
 * TransitionEnded puts the shared surfaces back into their resting state. The picture's alpha
 * setting is changed in place on its surface, so what TransitionBegin saves must be given back at
 * the end.
 */
#include "stage/ScreenTransitionCrossFade.h"

#include <SDL/SDL.h>

#include "stage/AnimationManager.h"
#include "stage/Canvas.h"
#include "stage/Cast.h"
#include "stage/FadeCanvas.h"
#include "stage/Image.h"

ScreenTransitionCrossFade::ScreenTransitionCrossFade(AnimationManager* manager, Image* image, int time,
                                                     CueListener* listener)
    : ScreenTransition(manager, image, time, listener)
{
}

FadeCanvas* ScreenTransitionCrossFade::FadeLayer() const
{
    if (!_manager)
        return nullptr;
    // The manager's own fade canvas goes before the cast's; the result may be null, which callers
    // check.
    if (FadeCanvas* own = _manager->GetFadeCanvas())
        return own;
    Cast* cast = _manager->GetCast();
    return cast ? cast->GetFadeCanvas() : nullptr;
}

SDL_Surface* ScreenTransitionCrossFade::PictureSurface() const
{
    Canvas* c = _image ? _image->GetCanvas() : nullptr;
    return c ? c->GetSurface() : nullptr;
}

void ScreenTransitionCrossFade::TransitionBegin()
{
    if (!_manager)
        return;
    const int alpha = _manager->GetMasterAlpha();
    if (SDL_Surface* picture = PictureSurface()) {
        // Saved before SDL_SetAlpha overwrites both the flags and the value.
        _pictureAlphaFlags = picture->flags & (SDL_SRCALPHA | SDL_RLEACCEL);
        _pictureAlpha = picture->format->alpha;
        SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(255 - alpha));
    }
    FadeCanvas* fade = FadeLayer();
    Canvas* paint = _manager->GetPaintCanvas();
    // The fade layer's pixels are made here if the screen was at rest.
    if (fade && fade->GetSurface() && paint && paint->GetSurface()) {
        // The old screen as it looked before the transition began.
        Rectangle all(0, 0, short(_manager->GetW()), short(_manager->GetH()));
        SDL_Surface* from = paint->GetSurface();
        const Uint32 savedFlags = from->flags & SDL_SRCALPHA;
        const Uint8 savedAlpha = from->format->alpha;
        // With SDL_SRCALPHA off, the blit copies the screen's pixels instead of blending them into
        // what the layer held; the surface's setting is put back right after.
        SDL_SetAlpha(from, 0, 255);
        fade->Blit(all, from, all);
        SDL_SetAlpha(from, savedFlags, savedAlpha);
        fade->SetBlend(alpha);
    }
    // Comes after the copy, so the layer holds the screen from before the background changed.
    SetBackgroundImage(GetImage());
    ScreenTransition::TransitionBegin();
}

void ScreenTransitionCrossFade::DoIt(Canvas* canvas, Rectangle* r)
{
    if (!_manager || !canvas || !r)
        return;
    const int alpha = _manager->GetMasterAlpha();
    FadeCanvas* fade = FadeLayer();
    SDL_Surface* picture = PictureSurface();
    if (fade)
        fade->SetBlend(alpha);
    // The two weights add up to 255: at a master alpha of 155 the picture is drawn at 100, and at
    // 0 it is fully opaque.
    if (picture)
        SDL_SetAlpha(picture, SDL_SRCALPHA, Uint8(255 - alpha));
    const Rectangle saved = canvas->GetClipRect();
    canvas->SetClipRect(*r);
    canvas->FillRect(Rectangle(0, 0, short(_manager->GetW()), short(_manager->GetH())), Color(0, 0, 0, 255));
    if (fade && fade->GetSurface())
        canvas->Blit(*r, fade->GetSurface(), *r);
    if (picture) {
        const Rectangle& frame = _image->SrcRect();
        // r is in screen coordinates, while the picture's frame may start elsewhere on its
        // surface: with a frame at 100,50 and r at 20,10, reading starts at 120,60.
        Rectangle from(short(frame.x + r->x), short(frame.y + r->y), r->w, r->h);
        canvas->Blit(*r, picture, from);
    }
    canvas->SetClipRect(saved);
}

void ScreenTransitionCrossFade::TransitionEnded()
{
    if (_manager) {
        _manager->SetMasterAlpha(255);
        // The master alpha is back at 255, so the layer's pixels are gone;
        // the next fade finds it black and see-through.
        if (FadeCanvas* fade = FadeLayer()) {
            fade->Clear(Color(0, 0, 0, 255));
            fade->SetBlend(0);
        }
        Canvas* paint = _manager->GetPaintCanvas();
        if (paint && paint->GetSurface())
            SDL_SetAlpha(paint->GetSurface(), SDL_SRCALPHA, 255);
        // Given back before the repaint is asked for, so the background is drawn with its own
        // alpha again.
        if (SDL_Surface* picture = PictureSurface())
            SDL_SetAlpha(picture, _pictureAlphaFlags, _pictureAlpha);
        _manager->RepaintAll(true);
    }
    ScreenTransition::TransitionEnded();
}
