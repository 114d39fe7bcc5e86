#include "app/hint_table.h"

#include <algorithm>
#include <utility>

namespace brolaj {
namespace {

// The rows of the suite's table that this module's menus and dialogs reach (CP437). The
// other rows belong to the suite's other modules; their contexts show no hint here.
constexpr std::pair<uint16_t, const char*> kHints[] = {
    {1002, "Despre ferestre pe display"},
    {1008, "Redimensionare/ repozitionare fereastr\x86 curent\x86"},
    {1009, "Comutare pe dimensiunea precedent\x86 a ferestrei"},
    {1010, "Aranjarea ferestrelor deschise ca tigla"},
    {1011, "Aranjare \x8Cn cascad\x86 a ferestrelor deschise"},
    {1012, "Urm\x86toarea fereastr\x86"},
    {1013, "Fereastra precedent\x86"},
    {1014, "Inchiderea ferestrei curente"},
    {1057, "Unelte de uz general"},
    {1059, "Informatii despre aplicatie"},
    {1060, "Se seteaz\x86 constantele pentru comanda imprimantei"},
    {1066, "Modificarea paletei de culori"},
    {1068, "Semnale sonore folosite \x8Cn mesaje"},
    {1070, "Calendar multianual "},
    {1072, "Calculator cu operatiile de baz\x86 "},
    {1078, "Iesire normal\x86 din aplicatie"},
    {1155, "Analitice ce trebuie s\x86 apar\x86 si \x8Cn balanta sintetic\x86"},
    {1187, "Datelor referitoare la firm\x86"},
    {1189, "Vizualizarea unui fisier de tip text la ecran"},
    {1190, "Tip\x86rirea unui fisier de tip text la imprimant\x86"},
};

}  // namespace

std::string Hint(uint16_t helpCtx) {
  if (helpCtx >= kNoHintContext) return FindHint(helpCtx);
  auto row = std::find_if(std::begin(kHints), std::end(kHints), [&](auto& r) { return r.first == helpCtx; });
  return row == std::end(kHints) ? std::string() : row->second;
}

}  // namespace brolaj
