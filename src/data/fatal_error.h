// The ends that the module cannot repair: the fatal-error stop, which leaves the marker
// "Error.!!!" in the working directory for the suite's other programs and removes the
// presence marker "Activ.dat", and the small diagnostic box.
#pragma once

#include <cstdint>
#include <string>

namespace brolaj {

// Exit codes. The fatal-error stop ends with 0, as the suite's menu program expects of every
// module; a collection file that holds no object ends with 1.
constexpr int kExitFatalError = 0;
constexpr int kExitCollectionFatal = 1;

// Shows "Critical error in " + where, "Function name:" + functionName and details, shuts the
// user interface down, creates "Error.!!!", erases "Activ.dat" and ends the program.
[[noreturn]] void FatalError(const std::string& where, const std::string& functionName, const std::string& details);

// Creates (or truncates) the file with one byte; false when it cannot be created.
bool CreateMarkerFile(const std::string& fileName);

// An information box: the text, a line end, and the value in decimal.
void ShowValue(const std::string& text, int32_t value);

// Shuts the user interface down and ends the program with `exitCode`.
[[noreturn]] void EndProgram(int exitCode);

}  // namespace brolaj
