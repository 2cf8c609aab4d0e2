// Parsing and looking up a generated configuration of 20,000 lines with the
// engine's ConfigFile, against Debian's inih parsing the same file into the
// same kind of map (section + "/" + key -> MultiType) and looking up the
// same keys there. After the runs the ratio ConfigFile time / inih time is
// printed: 1.0 or less means ours is no slower.
#include <benchmark/benchmark.h>

#include <ini.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "core/File.h"
#include "core/MultiType.h"
#include "RatioReporter.h"

namespace {

constexpr int kSections = 1000;
constexpr int kKeysPerSection = 19;   // with the header: 20 lines a section

struct Fixture {
    std::string path;
    std::vector<std::pair<wstring16, wstring16>> keys;   // section, key

    Fixture()
    {
        char folder[] = "/tmp/orbelvane-bench-XXXXXX";
        path = std::string(mkdtemp(folder)) + "/big.cfg";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        for (int s = 0; s < kSections; ++s) {
            std::fprintf(f, "[section%d]\n", s);
            for (int k = 0; k < kKeysPerSection; ++k) {
                // Mixed shapes: numbers, points, texts with inner blanks.
                switch (k % 3) {
                case 0: std::fprintf(f, "key%d = %d\n", k, s * 100 + k); break;
                case 1: std::fprintf(f, "position%d=%d,%d\n", k, s, k); break;
                default: std::fprintf(f, "name%d =  a longer text value %d \n", k, s); break;
                }
                const char* stem = k % 3 == 0 ? "key" : k % 3 == 1 ? "position" : "name";
                keys.emplace_back(AsciiTo16("section" + std::to_string(s)), AsciiTo16(stem + std::to_string(k)));
            }
        }
        std::fclose(f);
    }
    ~Fixture()
    {
        std::remove(path.c_str());
        std::remove(path.substr(0, path.rfind('/')).c_str());
    }
};

Fixture& TheFixture()
{
    static Fixture fixture;
    return fixture;
}

wstring16 Widen(const char* text)
{
    wstring16 out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<char16>(static_cast<unsigned char>(*p)));
    return out;
}

int InihHandler(void* user, const char* section, const char* name, const char* value)
{
    auto* map = static_cast<std::map<wstring16, MultiType>*>(user);
    (*map)[Widen(section) + u"/" + Widen(name)] = MultiType(Widen(value));
    return 1;
}

void BM_ConfigFile(benchmark::State& state)
{
    Fixture& fx = TheFixture();
    ConfigFile::TurnEncryption(false);
    const wstring16 path = File::FromNative(fx.path);
    for (auto _ : state) {
        ConfigFile cfg(path);
        size_t found = 0;
        for (const auto& k : fx.keys) found += cfg.Value(k.first, k.second, u"").Text().size();
        benchmark::DoNotOptimize(found);
    }
}

void BM_Inih(benchmark::State& state)
{
    Fixture& fx = TheFixture();
    for (auto _ : state) {
        std::map<wstring16, MultiType> map;
        ini_parse(fx.path.c_str(), InihHandler, &map);
        size_t found = 0;
        for (const auto& k : fx.keys) {
            auto it = map.find(k.first + u"/" + k.second);
            found += it == map.end() ? 0 : it->second.Text().size();
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_ConfigFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inih)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << "\nRatio of ConfigFile time to inih time (1.0 = as fast as inih):\n";
    reporter.PrintRatio("BM_ConfigFile", "BM_Inih");
    return 0;
}
