/*
 * Builds each text as a new string and returns it, leaving the showing to the caller. Join sets
 * the variable part between fixed words; texts with a second variable part append it to Join's
 * result. YearsDifferMessage alone loops, over a list of firms.
 */
#include "balance/consolidation_messages.h"

namespace brolaj {
namespace {

// The default tail closes the message, so a caller with more to append passes its own.
std::string Join(std::string_view head, std::string_view path, std::string_view tail = "... ") {
  std::string text(head);
  text += path;
  text += tail;
  return text;
}

}  // namespace

std::string ChartDiffersMessage(std::string_view what) {
  // The hex escape ends at "V" because that is no hex digit; a letter from A to F there would be
  // read into it.
  return Join("Planul de conturi nu e\ridentic ptr toate firmele.. \r\x03Vezi:", what, "");
}

std::string NoFirmsMessage() { return "Fisierul text:\rCeFirme.dat este vid... "; }

std::string ErrorMarkMessage(std::string_view firmPath) { return Join("Pericol de eroare la:\r", firmPath); }

std::string MonthDiffersMessage() { return "Data curenta necorelata..."; }

std::string RebuildBalanceMessage(std::string_view firmPath) { return Join("Refaceti balanta ptr:\r", firmPath); }

std::string DamagedSetMessage(std::string_view setFileName, std::string_view problem) {
  // The view is copied into a string because a string and a string_view have no common + before
  // C++26.
  return Join("Fisierul de brolare nu poate fi citit intreg:\r", setFileName, "\r") + std::string(problem) + "... ";
}

std::string FirmTwiceMessage(std::string_view firmPath) {
  return Join("Firma apare de doua ori in brolare:\r", firmPath);
}

std::string NoFirmDirectoryMessage(std::string_view firmPath) {
  return Join("Nu exista directorul firmei:\r", firmPath);
}

std::string NotADirectoryMessage(std::string_view firmPath) {
  return Join("Nu este un director de firma:\r", firmPath);
}

std::string UnreadableDirectoryMessage(std::string_view firmPath) {
  return Join("Nu pot citi directorul firmei:\r", firmPath);
}

std::string SumOverflowMessage(std::string_view firmPath, std::string_view key) {
  // The key comes first in the text, the reverse of the parameter order.
  return Join("Suma prea mare in contul ", key, "\rla adunarea firmei:\r") + std::string(firmPath) + "... ";
}

std::string BalanceChangedMessage(std::string_view firmPath) {
  return Join("Balanta firmei:\r", firmPath, "\rs-a schimbat in timpul brolarii.\rReluati brolarea... ");
}

std::string NoBalanceFoundMessage() { return "Nu gasesc balanta nici unei firme\rdin brolare: raportul e gol... "; }

std::string YearsDifferMessage(const FirmYear& reference, const std::vector<FirmYear>& others) {
  constexpr size_t kNamed = 3;
  auto named = [](const FirmYear& firm) { return firm.path + " (" + std::to_string(firm.year) + ")"; };
  std::string text = "Aceeasi luna, dar alt an decat la\r" + named(reference) + ":";
  for (size_t i = 0; i < others.size() && i < kNamed; ++i) text += "\r" + named(others[i]);
  // Sizes are unsigned, so 2 - 3 would wrap to a huge count without the test. Four others leave
  // rest 1, the singular wording; five leave 2, "si inca 2 firme"; three or fewer add nothing.
  if (const size_t rest = others.size() > kNamed ? others.size() - kNamed : 0; rest == 1) {
    text += "\rsi inca o firma";
  } else if (rest > 1) {
    text += "\rsi inca " + std::to_string(rest) + " firme";
  }
  return text + "... ";
}

}  // namespace brolaj
