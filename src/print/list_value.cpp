#include "print/list_value.h"

namespace brolaj {

char ListValueType(const ListValue& value) {
  static constexpr char kTypes[] = {'s', 'b', 'w', 'i', 'l', 'r', 'e'};
  static_assert(sizeof kTypes == std::variant_size_v<ListValue>);
  return kTypes[value.index()];
}

}  // namespace brolaj
