/*
 * Draws integers, floats and chances from one 64-bit generator; an empty or reversed range returns
 * its minimum without using up a draw.
 */
#include "engine/core/Random.h"
#include "engine/core/Engine.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen);
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // The top 53 bits fit a double exactly, and scaling by 1 / (2^53 - 1) makes 0 and 1 both
    // reachable.
    const double u = double(gen() >> 11) * (1.0 / double((1ull << 53) - 1));
    return float(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

bool Random::Chance(float probability) {
    return Value() < probability;
}

Random& Random::Shared() {
    return Engine::Get().GetRandom();
}

} // namespace engine
