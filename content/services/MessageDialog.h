#pragma once
// The layout of the one-line message dialog.
namespace engine {
class GameObject;
}

namespace content {

void BuildMessageDialog(engine::GameObject& root);

} // namespace content
