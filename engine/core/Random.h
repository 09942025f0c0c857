#pragma once
// The engine's one seedable generator. Integer ranges exclude the maximum, float ranges
// include both ends.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen(seed) {}
    void Seed(std::uint64_t seed) { gen.seed(seed); }
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    float Value(); // [0, 1]
    [[nodiscard]] bool Chance(float probability);
    std::mt19937_64& Generator() { return gen; }

    // The current engine's generator.
    static Random& Shared();

private:
    std::mt19937_64 gen;
};

} // namespace engine
