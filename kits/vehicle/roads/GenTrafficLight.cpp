/*
 * Turns a status code into switches for four lamps and the stop barrier. One call sets all five
 * parts, so no lamp of the previous status stays lit.
 */
#include "kits/vehicle/roads/GenTrafficLight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "kits/vehicle/roads/RoadTypes.h"

namespace kits {

namespace {
void Show(const engine::Ref<engine::GameObject>& part, bool on) {
    // A part that is unset or already in the wanted state is left alone.
    if (part && part->ActiveSelf() != on) part->SetActive(on);
}
} // namespace

void GenTrafficLight::SetStatus(std::string_view code) {
    namespace c = lightcodes;
    if (code != c::Red && code != c::Yellow && code != c::Green && code != c::Pedestrians)
        engine::Log::Warning("traffic light \"{}\": unknown status \"{}\"; lamps off", GetGameObject().Name(),
                             code);
    status.assign(code);
    Show(Red, code == c::Red);
    Show(Yellow, code == c::Yellow);
    Show(Green, code == c::Green);
    Show(Pedestrians, code == c::Pedestrians);
    Show(StopCollider, code == c::Red || code == c::Pedestrians);
}

} // namespace kits
