// Fuzz target: the small files of a session as another program or a damaged disk may leave
// them, each read from the same bytes: "UM.Dat" for the units of measure, "ScrSaver.dat" for
// the screen saver's delay and the clipboard, "GestCure.dat" for the current warehouse, and
// "Gestiuni.dat" (the whole records the input holds) for the register that names it. Any
// input must give the values the files hold or the built-in ones, never a crash: every unit
// has 3 characters, the clipboard at most 255, the delay and the code are the file's first
// bytes, and the warehouse's name is a record's (at most 50 characters) or the register's
// word for a missing code.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/current_warehouse.h"
#include "data/session_settings.h"
#include "data/units_of_measure.h"
#include "data/working_period.h"
#include "platform/text/coding.h"
#include "register_fixture.h"
#include "ui/clipboard.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::EnterFreshDirectory();

  fuzzing::Put("UM.Dat", data, size);
  brolaj::UnitsOfMeasure = brolaj::DefaultUnitsOfMeasure();
  brolaj::LoadUnitsOfMeasure();
  for (const std::string& unit : brolaj::UnitsOfMeasure) Check(unit.size() == brolaj::kUnitWidth);

  fuzzing::Put("ScrSaver.dat", data, size);
  fuzzing::Put("GestCure.dat", data, size);
  fuzzing::Put("Gestiuni.dat", data, size - size % 251);
  brolaj::SetClipboardText("");
  brolaj::CurrentWarehouseCode = brolaj::kMainWarehouseCode;
  brolaj::CurrentWarehouse = brolaj::kMainWarehouseName;
  brolaj::LoadSessionSettings(nullptr);
  Check(brolaj::ScreenSaverDelay == (size >= 4 ? text::DecodeI32(data) : 0));
  Check(brolaj::ClipboardText().size() <= brolaj::kClipboardMax);
  if (size >= 5) Check(brolaj::ClipboardText().size() == std::min<size_t>(data[4], size - 5));
  const uint16_t kept = size >= 2 ? text::DecodeU16(data) : brolaj::kMainWarehouseCode;
  Check(brolaj::CurrentWarehouseCode == kept || brolaj::CurrentWarehouseCode == brolaj::kMainWarehouseCode);
  const std::string& name = brolaj::CurrentWarehouse;
  Check(name.size() <= brolaj::kWarehouseNameShown || name.starts_with("-cod sters:"));

  brolaj::SaveSessionSettings();
  return 0;
}
