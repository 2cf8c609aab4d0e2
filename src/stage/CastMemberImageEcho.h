// CastMemberImageEcho repeats another image member, the echoed member: its
// picture at an offset, with an alpha and a priority relative to it, an
// optional transform applied on each paint, an optional vertical mirror of
// its motion (a reflection) and an optional screen row below which nothing
// is drawn. The echoed member is not owned; each side unlinks the other when
// it goes. The echo owns the picture it took of the echoed member.
#pragma once

#include "stage/CastMemberImage.h"

class CastMemberImageEcho : public CastMemberImage {
public:
    CastMemberImageEcho();
    explicit CastMemberImageEcho(CastMemberImage* echoed);
    ~CastMemberImageEcho() override;

    virtual CastMemberImage* GetOriginal() const { return _echoed; }
    virtual void HideOnNullOriginal(bool on) { _hideOnNullOriginal = on; }
    virtual bool IsShowSynchedWithOriginal() const { return _showSynched; }
    virtual void SetOffsetAlpha(int a);
    virtual void SetOffsetPosition(Pt p);
    virtual void SetOffsetPriority(int p);
    virtual void SetOffsetTransform(int type, float factor, int limit);
    virtual void SetOffsetX(int x) { SetOffsetPosition(Pt(x, _offsetY)); }
    virtual void SetOffsetY(int y) { SetOffsetPosition(Pt(_offsetX, y)); }
    virtual void SetOriginal(CastMemberImage* echoed);
    virtual void SynchShowWithOriginal(bool on);
    virtual void MirrorY(bool on);
    virtual void SetClipY(int y) { _clipY = y; }

    int GetOffsetAlpha() const { return _offsetAlpha; }
    Pt GetOffsetPosition() const { return Pt(_offsetX, _offsetY); }
    int GetOffsetPriority() const { return _offsetPriority; }
    int GetClipY() const { return _clipY; }

    // --- CastMemberImage ---
    void Paint(Canvas* canvas, Rectangle* dirty) override;
    // The echo paints only part of its picture: it never hides what lies behind.
    bool GetOpaqueArea(Rectangle& /*area*/) override { return false; }
    void SetAlpha(int a) override;
    void SetDirtyRect() override;
    SDL_Surface* GetMySurface() override;
    void DeleteIfNotPrimarySurface(SDL_Surface* surface) override;
    // An echo's zoom may be the echoed member's: never reused.
    void PutAsideScaledSurface(SDL_Surface* surface) override { DeleteIfNotPrimarySurface(surface); }
    SDL_Surface* CreateScaledSurface(float rotation, float x, float y, bool smoothing) override;

protected:
    virtual void UpdateImageFromOriginal();

private:
    void InitEcho();
    // Takes the echoed member's present picture as the echo's own.
    void TakePicture(CastMemberImage* echoed);
    // Makes sheet the echo's image; the image deletes the sheet.
    void AdoptSheet(ImageResource* sheet);
    SDL_Surface* EchoedScaledSurface() const;
    SDL_Surface* EchoedCanvasSurface() const;

    CastMemberImage* _echoed = nullptr;  // not owned
    bool _hideOnNullOriginal = true;
    bool _showSynched = true;
    int _offsetAlpha = 0;                // the echo's alpha is 255 + this
    int _offsetPriority = 0;
    int _offsetX = 0;
    int _offsetY = 0;
    int _transformType = 0;              // 0: no transform on paint
    float _transformFactor = 0.0f;
    int _transformLimit = -1;
    bool _mirrorY = false;
    int _echoedReferenceY = -1;          // the two y positions when mirroring began
    int _echoReferenceY = 0;
    int _clipY = -1;                     // -1: no clip row
    bool _alphaApplied = false;
    bool _suppressDirty = false;         // set while the echo updates itself in Paint
    bool _liveCanvas = false;            // the image is over the echoed member's own canvas
};
