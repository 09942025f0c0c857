#pragma once
// What every copy of a character or weapon shares, made once per engine on first use and
// found again by key: materials, sounds, the animator controller, the avatar.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include <map>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Material;
class Transform;
enum class PrimitiveType;
} // namespace engine

namespace content {

class SharedParts : public engine::EngineSystem {
public:
    static SharedParts& Get();

    // The object kept under `key`, made by `make` (returning a T&) the first time.
    template <class T, class Make> T& Find(std::string_view key, Make&& make) {
        if (auto it = parts.find(key); it != parts.end())
            if (T* found = dynamic_cast<T*>(it->second.Get())) return *found;
        T& made = make();
        parts.insert_or_assign(std::string(key), engine::Ref<engine::Object>(&made));
        return made;
    }

    // A lit (or, for glowing parts, unlit) material of one colour.
    static engine::Material& Paint(const engine::Color& color, bool glowing = false);

private:
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> parts;
};

// A primitive of one colour under `parent`, placed, sized and turned (Euler degrees).
engine::GameObject& AddShape(engine::PrimitiveType type, engine::Transform& parent, std::string name,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color, const engine::Vector3& degrees = {0, 0, 0},
                             bool glowing = false);

} // namespace content
