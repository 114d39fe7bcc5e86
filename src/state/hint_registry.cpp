#include "state/hint_registry.h"

#include <vector>

namespace brolaj {
namespace {

struct HintEntry {
  std::string text;
  uint16_t context;
};

// Lives from the first registration to the end of the run; contexts are never reused.
std::vector<HintEntry>& Registry() {
  static std::vector<HintEntry> registry;
  return registry;
}

}  // namespace

uint16_t RegisterHint(const std::string& text) {
  if (text.empty()) return kNoHintContext;
  auto& registry = Registry();
  const uint16_t context = registry.empty() ? kNoHintContext + 1 : registry.back().context + 1;
  registry.push_back({text, context});
  return context;
}

std::string FindHint(uint16_t helpCtx) {
  if (helpCtx == kNoHintContext) return {};
  for (const auto& entry : Registry())
    if (entry.context == helpCtx) return entry.text;
  return {};
}

}  // namespace brolaj
