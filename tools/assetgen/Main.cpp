// Runs every registered asset generator into the given game folder. With
// --times, each generator's processor time is printed, slowest first; with
// --only NAME (repeatable), only the generators of those names run, for a
// quick look at one family of pictures.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Assets.h"

namespace {
double ProcessorSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv)
{
    bool times = false;
    std::string dir;
    std::vector<std::string> only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--times") == 0) {
            times = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only.emplace_back(argv[++i]);
        } else {
            dir = argv[i];
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: assetgen [--times] [--only NAME]... GAME_DIR\n");
        return 2;
    }
    if (dir.back() != '/') {
        dir += '/';
    }
    int failed = 0;
    std::vector<std::pair<double, const char*>> spent;
    for (const AssetGenerator& g : AssetGenerators()) {
        if (!only.empty() && std::find(only.begin(), only.end(), g.name) == only.end()) {
            continue;
        }
        double start = ProcessorSeconds();
        if (!g.run(dir)) {
            std::fprintf(stderr, "assetgen: %s failed\n", g.name);
            ++failed;
        }
        spent.emplace_back(ProcessorSeconds() - start, g.name);
    }
    if (times) {
        std::sort(spent.begin(), spent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        double total = 0;
        for (const auto& s : spent) {
            total += s.first;
        }
        for (const auto& s : spent) {
            std::printf("%7.2f s  %s\n", s.first, s.second);
        }
        std::printf("%7.2f s  all %zu generators\n", total, spent.size());
    }
    return failed ? 1 : 0;
}
