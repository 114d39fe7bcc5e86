// The processors this program may run on (its affinity, which taskset or a container's limit
// narrows), for the number of threads a piece of work takes.
#pragma once

namespace dos {

// At least 1.
int UsableProcessors();

}  // namespace dos
