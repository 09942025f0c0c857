#pragma once
// Where the analytics SDK's check of its own dependencies stands.
namespace game {

enum class VerifyServices : int { Verifying = 0, Done = 1, Error = 2 };

} // namespace game
