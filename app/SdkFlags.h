#pragma once
// Loads the build's SDK settings and applies the advert, consent and remote-configuration
// flags to the SDK stand-ins of the running engine.
#include "app/CommandLine.h"

namespace app {

void ApplySdkFlags(const Options& options);

} // namespace app
