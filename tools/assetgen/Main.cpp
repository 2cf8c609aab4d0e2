// Runs every registered asset generator into the given game folder.
#include <cstdio>

#include "Assets.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: assetgen GAME_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    if (dir.back() != '/') {
        dir += '/';
    }
    int failed = 0;
    for (const AssetGenerator& g : AssetGenerators()) {
        if (!g.run(dir)) {
            std::fprintf(stderr, "assetgen: %s failed\n", g.name);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
