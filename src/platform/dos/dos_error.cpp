/*
 * Folds the many errno values into the few DOS codes, several sharing one code where DOS draws no
 * finer line.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

namespace dos {

DosError DosErrorFromErrno(int error) {
  switch (error) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EXDEV: return kNotSameDevice;
    case EROFS: return kWriteProtected;
    case ETXTBSY: return kSharingViolation;
    case EAGAIN:
    case EDEADLK: return kLockViolation;
    // An exceeded quota or file size limit also reads as a full disk, since the data did not fit.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EEXIST: return kFileExists;
    default: return kGeneralFailure;
  }
}

}  // namespace dos
