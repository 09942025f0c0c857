#pragma once
// A weighted random choice: traffic and pedestrian templates, enemy drop tables. Each weight is
// the probability of its item; the last item takes whatever probability the others leave.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace game {

template <class T> struct WeightedItem {
    T item{};
    float weight = 0;
};

template <class T> class WeightedList {
public:
    bool initialized = false;
    // Before Init the weights are the designers' probabilities; after it, running sums.
    std::vector<WeightedItem<T>> items;

    WeightedList() = default;
    WeightedList(std::initializer_list<WeightedItem<T>> list) : items(list) {}

    bool Empty() const { return items.empty(); }

    // Turns the weights into running sums once; later calls do nothing. The last sum is 1 so
    // that every draw lands somewhere.
    void Init() {
        if (initialized) return;
        initialized = true;
        float sum = 0;
        for (size_t i = 0; i + 1 < items.size(); ++i) {
            float w = items[i].weight;
            if (!std::isfinite(w) || w < 0) {
                engine::Log::Warning("weighted list: weight {} of item {} is not a probability; taken as 0",
                                     w, i);
                w = 0;
            }
            sum += w;
            items[i].weight = sum;
        }
        if (!items.empty()) items.back().weight = 1;
    }

    // An item drawn by its weight; none, with a log line, from an empty list.
    std::optional<T> GetRandom(engine::Random& random = engine::Random::Shared()) {
        if (items.empty()) {
            engine::Log::Error("weighted list: a draw from an empty list");
            return std::nullopt;
        }
        return Pick(random.Value());
    }

    // The item a draw of `p` in [0, 1] lands on: the first whose running sum is not below p.
    // An item whose weight adds nothing to the sum is never picked, not even for p = 0.
    std::optional<T> Pick(float p) {
        if (items.empty()) return std::nullopt;
        Init();
        float previous = 0;
        for (const WeightedItem<T>& entry : items) {
            if (entry.weight > previous && entry.weight >= p) return entry.item;
            previous = std::max(previous, entry.weight);
        }
        return items.back().item; // only for a draw beyond 1
    }
};

} // namespace game
