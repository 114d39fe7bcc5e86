// Objects that object streams can store, and the registry of stream type ids that links an
// id to a type and its loader. `Put` writes the id of the newest registration of the
// object's dynamic type; `Get` builds the object registered under the id it reads. The ids
// are a contract between the suite's programs and never change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace streams {

class TStream;

class TStreamable {
 public:
  virtual ~TStreamable() = default;
  // Writes the object's own data (not its type id).
  virtual void Store(TStream& stream) const = 0;
};

// Reads an object's own data; a damaged stream leaves its status set (the object returned
// is then dropped by the stream).
using LoadFunction = std::function<std::unique_ptr<TStreamable>(TStream&)>;

struct StreamRegistration {
  uint16_t id;
  std::type_index type;
  LoadFunction load;
};

class TypeRegistry {
 public:
  // Registering an id twice is a programming error: the program stops.
  void Register(uint16_t id, std::type_index type, LoadFunction load);
  const StreamRegistration* FindById(uint16_t id) const;
  // The newest registration of `type`, or none.
  const StreamRegistration* FindByType(std::type_index type) const;

 private:
  std::vector<StreamRegistration> entries_;  // newest first
};

// The program's registry, filled once at start-up.
TypeRegistry& Registry();

// RegisterType<T>(id): registers T with the loader `T::Load(TStream&)`.
template <class T>
void RegisterType(uint16_t id, TypeRegistry& registry = Registry()) {
  registry.Register(id, typeid(T), [](TStream& s) -> std::unique_ptr<TStreamable> { return T::Load(s); });
}

}  // namespace streams
