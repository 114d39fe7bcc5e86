// The output files a user names (brolaj-balance's options, the export dialog's file name),
// checked before anything is written: a name that cannot take an output, a read-only file
// (the user's "do not replace") and a file that is one of the run's own inputs are refused,
// each with a message that names the file; what is accepted says where to write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/output_target.h"

namespace brolaj {

// Where the output `name` (a DOS name) goes; none when it is refused, which was said. With
// `standardStreams` false (the module's screen is its standard output) the standard output
// and error are refused too. `inputs`: the DOS names of the files the run reads.
std::optional<dos::OutputTarget> AcceptUserOutput(const std::string& name, bool standardStreams,
                                                  const std::vector<std::string>& inputs = {});

}  // namespace brolaj
