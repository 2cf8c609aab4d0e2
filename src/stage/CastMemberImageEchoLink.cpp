// The image member's side of its echo: showing, hiding and dirty areas are
// repeated on the echo.
#include "stage/CastMemberImage.h"
#include "stage/CastMemberImageEcho.h"

void CastMemberImage::Show()
{
    CastMember::Show();
    if (_echo && _echo->IsShowSynchedWithOriginal())
        _echo->Show();
}

void CastMemberImage::Hide()
{
    CastMember::Hide();
    if (_echo && _echo->IsShowSynchedWithOriginal())
        _echo->Hide();
}

void CastMemberImage::SetDirtyRect()
{
    CastMember::SetDirtyRect();
    if (_echo)
        _echo->SetDirtyRect();
}
