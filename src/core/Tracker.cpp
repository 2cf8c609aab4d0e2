/*
 * Keeps the score, lives and times of the current level and turns them into query texts for the
 * web request. A level start clears the pause total and stores the opening figures, pause calls
 * add to that total, and the level end reports them together, so the calls belong in that order.
 * Both reports leave through one sending step, which asks the host for the request; without a host
 * the ids are 0 and nothing goes out.
 */
#include "core/Tracker.h"

#include "core/TextFormat.h"
#include "core/TickSource.h"
#include "core/TrackerHost.h"
#include "core/WebUpdater.h"

Tracker::Tracker(TrackerHost* host) : _host(host)
{
    SetName(u"Tracker");
}

int Tracker::Now() const
{
    return int(TickSource::Now() / 1000);
}

int Tracker::PausedSeconds(int now) const
{
    // An open pause is counted without being closed: a total of 5, a mark at 100 and a time of 130
    // give 35.
    return _pauseTotal + (_paused ? now - _markTime : 0);
}

int Tracker::GetPauseTotal() const
{
    return PausedSeconds(Now());
}

int Tracker::GetLevelTimeMinusPauses() const
{
    int now = Now();
    return now - PausedSeconds(now) - _levelStartTime;
}

void Tracker::TrackerLevelStart(int score, int lives)
{
    _pauseTotal = 0;
    // A pause left open by the previous level ends here uncounted.
    _paused = false;
    _levelStartScore = score;
    _levelStartLives = lives;
    _levelStartTime = Now();
}

void Tracker::TrackerLevelPaused(bool paused)
{
    int now = Now();
    if (paused && !_paused) {
        _markTime = now;
        _paused = true;
    } else if (!paused && _paused) {
        _pauseTotal += now - _markTime;
        _paused = false;
    }
}

wstring16 Tracker::StartGameQuery(const wstring16& var) const
{
    int id = _host ? _host->GetCurrentPlayerId() : 0;
    int session = _host ? _host->GetSessionId() : 0;
    wstring16 name = WebUpdater::EncodeValue(GetProductName());
    wstring16 encodedVar = WebUpdater::EncodeValue(var);
    wstring16 version = WebUpdater::EncodeValue(GetProductVersion());
    wstring16 query = TextFormat::Format(u"cmd=startgame&id=%d&session=%d&time=%d&name=%ls&var=%ls&ver=%ls&api=1", id,
                                         session, Now(), name.c_str(), encodedVar.c_str(), version.c_str());
    // 999 characters pass and 1000 do not; Send takes the empty text as the sign not to send.
    return query.size() < kQueryBuffer ? query : wstring16();
}

wstring16 Tracker::LevelEndQuery(const int v[15]) const
{
    int id = _host ? _host->GetCurrentPlayerId() : 0;
    int session = _host ? _host->GetSessionId() : 0;
    int now = Now();
    // No length test is needed: 22 numbers of at most 11 characters add 242 to a short fixed text.
    return TextFormat::Format(
        u"cmd=endlevel&id=%d&session=%d&level=%d&btime=%d&etime=%d&bscore=%d&escore=%d&blives=%d&elives=%d"
        u"&endcause=%d&prevtime=%d&pausetime=%d&misc1=%d&misc2=%d&misc3=%d&misc4=%d&misc5=%d&misc6=%d&misc7=%d"
        u"&misc8=%d&misc9=%d&misc10=%d",
        id, session, v[0], _levelStartTime, now, _levelStartScore, v[1], _levelStartLives, v[2], v[3], v[4],
        PausedSeconds(now), v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]);
}

void Tracker::Send(const wstring16& query)
{
    if (query.empty()) {
        DebugVar2(0, u"Usage report not sent: the query does not fit its buffer");
        return;
    }
    if (_host) {
        _host->CreateNewWebUpdater(WebUpdater::kTrackerEvent, query, wstring16());
    }
}

void Tracker::TrackerStartGame(const wstring16& var)
{
    Send(StartGameQuery(var));
}

void Tracker::TrackerLevelEnd(int level, int endScore, int endLives, int endCause, int prevTime, int misc1,
                              int misc2, int misc3, int misc4, int misc5, int misc6, int misc7, int misc8, int misc9,
                              int misc10)
{
    // LevelEndQuery reads these by index, so the order must match: the level at 0, the misc values
    // from 5 to 14.
    const int values[15] = {level, endScore, endLives, endCause, prevTime, misc1, misc2, misc3,
                            misc4, misc5, misc6, misc7, misc8, misc9, misc10};
    Send(LevelEndQuery(values));
}
