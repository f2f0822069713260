#pragma once

#include <cstdint>

namespace velmora::tools {

// A small seeded generator (splitmix64) whose sequence is the same on every
// compiler and library, so one seed always gives the same database; the
// standard distributions do not promise that.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // A whole number in [0, n); 0 when n is not positive.
    int below(int n)
    {
        if (n <= 0)
            return 0;
        return int(next() % std::uint64_t(n));
    }

    // A whole number in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }

    // A fraction in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t m_state;
};

}  // namespace velmora::tools
