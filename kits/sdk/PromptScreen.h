#pragma once
// The SDKs' own dialogs (the consent form, the review dialog, the consent view): one on screen
// at a time, the rest queued. The dialog canvas draws the one on screen; a tap on a choice and
// a test both answer through Answer.
#include "engine/core/EngineSystem.h"
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct Prompt {
    std::string title;
    std::string message;
    std::vector<std::string> choices;
    std::function<void(int choice)> onAnswer;
    // The simulated player's answer, given after this many seconds on screen; none waits for
    // a real answer.
    std::optional<int> simulatedAnswer;
    double simulatedDelay = 1;
};

class PromptScreen : public engine::EngineSystem {
public:
    static PromptScreen& Get();

    // Queues the dialog and returns its id.
    int Open(Prompt prompt);
    // Takes a dialog away unanswered (its SDK gave up on it).
    void Cancel(int id);
    // Answers the dialog on screen; false (with a log line) without one or for a choice it
    // does not offer.
    bool Answer(int choice);

    bool IsOpen() const { return !queue.empty(); }
    const Prompt* Current() const { return queue.empty() ? nullptr : &queue.front().prompt; }
    int CurrentId() const { return queue.empty() ? 0 : queue.front().id; }

    void OnInput() override;

private:
    struct Entry {
        int id;
        Prompt prompt;
        double shownFor = 0;
    };
    std::deque<Entry> queue;
    int nextId = 1;
};

} // namespace sdk
