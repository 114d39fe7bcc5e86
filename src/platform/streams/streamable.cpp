/*
 * Keeps the table that Get searches by id to find a loader and Put searches by type to find an id.
 */
#include "platform/streams/streamable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace streams {

void TypeRegistry::Register(uint16_t id, std::type_index type, LoadFunction load) {
  if (FindById(id)) {
    std::fprintf(stderr, "stream type id %u registered twice\n", unsigned(id));
    std::abort();
  }
  // In front, so that FindByType meets the newest first; inserting moves the entries, so pointers
  // from earlier lookups become invalid.
  entries_.insert(entries_.begin(), StreamRegistration{id, type, std::move(load)});
}

const StreamRegistration* TypeRegistry::FindById(uint16_t id) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

const StreamRegistration* TypeRegistry::FindByType(std::type_index type) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.type == type; });
  return it == entries_.end() ? nullptr : &*it;
}

TypeRegistry& Registry() {
  // Built on the first call, so it exists whenever start-up code registers a type.
  static TypeRegistry registry;
  return registry;
}

}  // namespace streams
