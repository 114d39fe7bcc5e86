/*
 * Builds each text from a fixed head, the path or key it concerns, and a tail. Join puts the three
 * together with "... " as the usual ending; texts that name two things pass their own tail and
 * append the rest. Nothing is displayed here: the caller gets a string.
 */
#include "balance/consolidation_messages.h"

namespace brolaj {
namespace {

std::string Join(std::string_view head, std::string_view path, std::string_view tail = "... ") {
  std::string text(head);
  text += path;
  text += tail;
  return text;
}

}  // namespace

std::string ChartDiffersMessage(std::string_view what) {
  // The empty tail leaves the path or key last. The escape \x03 ends before "V" because that is no
  // hexadecimal digit; a letter A to F there would be taken into it.
  return Join("Planul de conturi nu e\ridentic ptr toate firmele.. \r\x03Vezi:", what, "");
}

std::string NoFirmsMessage() { return "Fisierul text:\rCeFirme.dat este vid... "; }

std::string ErrorMarkMessage(std::string_view firmPath) { return Join("Pericol de eroare la:\r", firmPath); }

std::string MonthDiffersMessage() { return "Data curenta necorelata..."; }

std::string RebuildBalanceMessage(std::string_view firmPath) { return Join("Refaceti balanta ptr:\r", firmPath); }

std::string DamagedSetMessage(std::string_view setFileName, std::string_view problem) {
  // The tail "\r" puts the problem on its own line, so the closing dots are added by hand.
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
  return Join("Suma prea mare in contul ", key, "\rla adunarea firmei:\r") + std::string(firmPath) + "... ";
}

}  // namespace brolaj
