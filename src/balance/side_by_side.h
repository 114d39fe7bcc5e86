// Running the parts of a piece of work side by side: each part but the first on a thread of
// its own, the first on the caller's, all ended when the call returns.
#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace brolaj {

// Runs `work(part)` for the `parts` parts side by side.
template <typename Work>
void SideBySide(size_t parts, const Work& work) {
  std::vector<std::jthread> threads;
  for (size_t part = 1; part < parts; ++part) threads.emplace_back([&work, part] { work(part); });
  work(0);
}

}  // namespace brolaj
