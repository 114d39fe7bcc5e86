// The key codes of the PC keyboard as the toolkit uses them. They live with the back ends,
// which produce them; the toolkit brings them into its own namespace.
#pragma once

#include "platform/term/key_codes.h"

namespace tv {

using namespace term::keys;

}  // namespace tv
