/*
 * Keeps the first problem that is not empty until Forget clears it; a Quit while one is kept logs
 * nothing, but still asks the application to quit.
 */
#include "core/DamagedData.h"

#include "core/Application.h"
#include "core/Debug.h"

namespace {

wstring16& Kept()
{
    static wstring16 problem;
    return problem;
}

}  // namespace

void DamagedData::Quit(const wstring16& problem)
{
    if (Kept().empty()) {
        Kept() = problem;
        Debug log(u"Application");
        log.DebugVar2(-1, u"%ls The game cannot go on.", problem.c_str());
    }
    Application::Quit(kQuitCode);
}

const wstring16& DamagedData::Problem()
{
    return Kept();
}

void DamagedData::Forget()
{
    Kept().clear();
}
