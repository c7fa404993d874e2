// Runs the fuzzed reader without libFuzzer: every file of the corpus
// folders, then a bounded number of random mutations of them (bit flips,
// byte changes, cuts, repeated and dropped runs), with a fixed seed so a
// failure repeats. Usage: fuzz_<target> [--runs=N] [--seed=S] DIR...
#include "FuzzTarget.h"
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Mutate works on its own copy of a corpus entry and applies 1 to 4 edits, each of one of six
// kinds. Every choice is drawn from rng, so a given seed always yields the same inputs in the same
// order.
std::vector<uint8_t> Mutate(std::vector<uint8_t> v, std::mt19937_64 &rng)
{
    // pick(n) gives an index from 0 to n-1, and 0 when n is 0, so an empty input never causes a
    // modulo by zero. For example, pick(5) lies in 0..4.
    auto pick = [&rng](size_t n) { return n ? size_t(rng() % n) : 0; };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 6) {
        case 0:
            if (!v.empty())
                v[pick(v.size())] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1:
            if (!v.empty())
                v[pick(v.size())] = uint8_t(rng());
            break;
        case 2:
            // This cuts the tail to a length from 0 up to the current size, so an input can become
            // empty.
            v.resize(pick(v.size() + 1));
            break;
        case 3: {
            if (v.size() < 2)
                break;
            const size_t a = pick(v.size());
            // The run is 1 to 64 bytes long and never passes the end. With size 10 and a = 7, it
            // is at most 3 bytes.
            const size_t n = 1 + pick(std::min<size_t>(v.size() - a, 64));
            // The run is copied out before the insert, because inserting into v could invalidate
            // iterators that point into v itself.
            std::vector<uint8_t> run(v.begin() + long(a), v.begin() + long(a + n));
            v.insert(v.begin() + long(pick(v.size() + 1)), run.begin(), run.end());
            break;
        }
        case 4: {
            if (v.size() < 2)
                break;
            const size_t a = pick(v.size());
            // The dropped run is 1 to 16 bytes long and stays inside the vector, by the same bound
            // as the repeated run.
            const size_t n = 1 + pick(std::min<size_t>(v.size() - a, 16));
            v.erase(v.begin() + long(a), v.begin() + long(a + n));
            break;
        }
        default: {
            // Interesting integers where counts and lengths sit.
            static const uint8_t kValues[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
            if (!v.empty())
                v[pick(v.size())] = kValues[rng() % sizeof kValues];
            break;
        }
        }
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    long runs = 20000;
    unsigned long long seed = 20240611;
    std::vector<std::vector<uint8_t>> corpus;
    // FuzzInit runs once, before the corpus is read or any FuzzRun call is made.
    FuzzInit();
    // Any argument other than --runs= or --seed= is taken as a corpus folder. Flags and folders
    // may come in any order.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atol(argv[i] + 7);
            continue;
        }
        if (std::strncmp(argv[i], "--seed=", 7) == 0) {
            seed = std::strtoull(argv[i] + 7, nullptr, 10);
            continue;
        }
        const QDir dir(QString::fromLocal8Bit(argv[i]));
        // Files are listed in name order, so the corpus indices, and with them the seed's choices,
        // stay the same between runs.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QByteArray b = f.readAll();
            corpus.emplace_back(b.begin(), b.end());
        }
    }
    // If no file was readable, the program exits with 2 instead of mutating nothing.
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus files\n");
        return 2;
    }
    // Each corpus file is first run unchanged, before any mutation.
    for (const auto &input : corpus)
        FuzzRun(input.data(), input.size());
    std::mt19937_64 rng(seed);
    for (long r = 0; r < runs; ++r) {
        // Both the choice of entry and its mutation use the same rng, so the whole sequence
        // depends only on the seed.
        const std::vector<uint8_t> input = Mutate(corpus[size_t(rng() % corpus.size())], rng);
        FuzzRun(input.data(), input.size());
    }
    std::printf("%zu corpus files, %ld mutations read\n", corpus.size(), runs);
    return 0;
}
