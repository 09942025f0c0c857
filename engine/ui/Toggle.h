#pragma once
// An on/off control: a click flips it, each change raises onValueChanged with the new value,
// and the mark graphic is shown exactly while it is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    explicit Toggle(bool on = true) : isOn(on) {}

    Event<bool> onValueChanged;
    Ref<Graphic> graphic; // the mark

    bool IsOn() const { return isOn; }
    // Raises onValueChanged only when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEventData&) override;
    void OnEnable() override { ShowMark(); }

private:
    void ShowMark();
    bool isOn;
};

} // namespace engine
