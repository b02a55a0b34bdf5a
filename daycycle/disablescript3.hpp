#pragma once
#include "daycycle/disablescript.hpp"

namespace fivedays {

// The same switch-off timer as disableScript, under the name the scene uses on other objects.
class disablescript3 : public disableScript {
public:
};

}  // namespace fivedays
