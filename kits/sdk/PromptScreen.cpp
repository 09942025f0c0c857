/*
 * Keeps dialogs in a first-in, first-out queue whose front is the one on screen. Removing the
 * front, by an answer or a cancel, brings up the next, whose own time on screen starts from zero.
 */
#include "kits/sdk/PromptScreen.h"
#include "engine/core/Engine.h"
#include "kits/sdk/SdkOverlay.h"

namespace sdk {

PromptScreen& PromptScreen::Get() {
    return engine::Engine::Get().GetSystem<PromptScreen>();
}

int PromptScreen::Open(Prompt prompt) {
    SdkOverlay::Get(); // puts the dialog on screen from this frame on
    const int id = nextId++;
    queue.push_back(Entry{id, std::move(prompt)});
    return id;
}

void PromptScreen::Cancel(int id) {
    std::erase_if(queue, [id](const Entry& e) { return e.id == id; });
}

bool PromptScreen::Answer(int choice) {
    if (queue.empty()) {
        engine::Log::Warning("dialog answer {} with no dialog on screen", choice);
        return false;
    }
    if (choice < 0 || choice >= int(queue.front().prompt.choices.size())) {
        engine::Log::Warning("dialog \"{}\" has no choice {}", queue.front().prompt.title, choice);
        return false;
    }
    // The entry leaves the queue before its callback runs, so the callback can open another dialog
    // and sees this one as gone.
    Entry answered = std::move(queue.front());
    queue.pop_front();
    if (answered.prompt.onAnswer) answered.prompt.onAnswer(choice);
    return true;
}

void PromptScreen::OnInput() {
    if (queue.empty()) return;
    Entry& front = queue.front();
    front.shownFor += engine::Time::UnscaledDeltaTime();
    // Answer removes the entry that front refers to, so this stays the last step.
    if (front.prompt.simulatedAnswer && front.shownFor >= front.prompt.simulatedDelay - 1e-6)
        Answer(*front.prompt.simulatedAnswer);
}

} // namespace sdk
