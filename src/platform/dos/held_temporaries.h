// The temporaries this process is still writing, each held by an exclusive lock from its
// creation until it is renamed into place or deleted; so a clean-up, in any process, tells a
// live temporary (which it cannot lock) from the leftover of a writer that is gone (whose
// lock went with it), and removes only the leftovers. Paths here are Linux paths.
//
//   HoldTemporary(path);            // right after creating it
//   ...write, rename over the file...
//   ReleaseTemporary(path);         // once it left its temporary name
#pragma once

#include <string>

#include "platform/dos/dos_error.h"

namespace dos {

// Locks the file `path` names for this process. kOk once held, and also where the file
// system gives no locks (then no clean-up can take the file either); kLockViolation when
// another holder has it; kFileNotFound when the name went, or names another file, before the
// lock was taken (a clean-up removed it).
DosError HoldTemporary(const std::string& path);

// Gives up the lock held on what `path` named; nothing when none is held.
void ReleaseTemporary(const std::string& path);

// Removes `path` if no one holds it. kOk when it was removed or is gone, kLockViolation when a
// live writer holds it (it stays), another error when it cannot be judged (it stays): not a
// regular file, not readable by this process, or on a file system without locks.
DosError RemoveAbandonedTemporary(const std::string& path);

}  // namespace dos
