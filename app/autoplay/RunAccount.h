#pragma once
// The short account a headless run prints at its end for whoever started it: the scenes it
// went through, the profile, the adverts and where the save file is.
#include <string>

namespace engine {
class Engine;
}

namespace app {

class AutoplayDirector;

std::string DescribeRun(engine::Engine& engine, const AutoplayDirector* director);

} // namespace app
