// Writes the seeds of the database address fuzzer into the directory given as argument: the
// addresses the README and the tests give, with --column names after them, and the names that
// must be refused or quoted (a quote, a semicolon, a comment, a dot, a schema).

#include <string>
#include <vector>

#include "fuzz/SeedFiles.h"

int main(int argc, char** argv) {
    using namespace std::string_literals;
    const std::filesystem::path dir = twinscope::fuzz::SeedDirectory(argc, argv);
    const std::vector<std::string> seeds = {
        "sqlite:///tmp/readings.db?table=readings&x=ts&y=temp"s,
        "sqlite:///tmp/readings.db?table=readings&x=ts\0temp\0label"s,
        "sqlite:///tmp/r.db?table=readings&x=ts&y=%22odd%20name%22"s,
        "sqlite:///tmp/r.db?table=main.readings&x=ts&y=temp"s,
        "sqlite:///tmp/r.db?table=readings;DROP%20TABLE%20x&x=ts&y=temp"s,
        "sqlite:///tmp/r.db?table=readings&x=ts--&y=temp/*"s,
        "sqlite://host/r.db?table=readings&x=ts&y=temp"s,
        "postgresql://reader@localhost:5432/weather?table=readings&x=ts&y=temp"s,
        "postgresql://reader:secret@localhost/weather?table=t&x=ts&y=v"s,
        "postgres:///weather?table=public.readings&x=ts\0tmax\0tmin"s,
        "postgresql://[::1]:5432/w?table=t&x=ts&y=v&limit=3"s,
        "postgresql://h/w?table=t&x=x%00y&y=v"s,
    };
    int n = 0;
    for (const std::string& seed : seeds) {
        twinscope::fuzz::SaveSeed(dir / ("seed" + std::to_string(n++)),
                                  {reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()});
    }
    return 0;
}
