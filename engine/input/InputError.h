#pragma once
// What the input pieces throw for a malformed action document or a missing map or action;
// the message names what is wrong.
#include <stdexcept>

namespace engine {

class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
