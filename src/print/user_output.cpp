/*
 * Decides whether a name given by the user may take an output, and tells the user why when it may
 * not. The name is first resolved to a target and the target's kind is judged; only ordinary files
 * go on to the read-only and input checks. The first check that fails returns at once, so a
 * refused name brings up one message.
 */
#include "print/user_output.h"

#include "platform/dos/file_attributes.h"
#include "ui/message_box.h"

namespace brolaj {
namespace {

// Returning nullopt_t lets a caller show the message and refuse in a single return statement.
std::nullopt_t Refuse(const std::string& what, const std::string& name) {
  MessageBox(what + "\r\x03" + name, mfError | mfOKButton);
  return std::nullopt;
}

// The refusal of a name that cannot take an output; empty for one that can.
std::string KindRefusal(dos::OutputKind kind, bool standardStreams) {
  switch (kind) {
    case dos::OutputKind::kSocket: return "Un socket nu poate primi lista:";
    case dos::OutputKind::kBlockDevice: return "Un dispozitiv bloc nu poate primi lista:";
    case dos::OutputKind::kDirectory: return "Este un director, nu un fisier:";
    case dos::OutputKind::kDanglingLink: return "Legatura simbolica nu duce la un fisier:";
    case dos::OutputKind::kStandardOutput:
    case dos::OutputKind::kStandardError: return standardStreams ? "" : "Ecranul modulului nu poate primi lista:";
    case dos::OutputKind::kFile:
    case dos::OutputKind::kStream: return "";
  }
  return "";
}

}  // namespace

std::optional<dos::OutputTarget> AcceptUserOutput(const std::string& name, bool standardStreams,
                                                  const std::vector<std::string>& inputs) {
  dos::OutputTarget target;
  if (dos::ResolveOutputTarget(name, target) != dos::kOk) return Refuse("Nu gasesc directorul fisierului:", name);
  if (const std::string refusal = KindRefusal(target.kind, standardStreams); !refusal.empty())
    return Refuse(refusal, name);
  if (target.kind != dos::OutputKind::kFile) return target;
  uint8_t attributes = 0;
  // Attributes that cannot be read are no reason to refuse; the name goes on to the next check.
  if (dos::GetAttributes(target.name, attributes) == dos::kOk && (attributes & dos::kReadOnly))
    return Refuse("Fisierul este protejat la scriere:", name);
  for (const std::string& input : inputs) {
    if (dos::SameExistingFile(target.name, input))
      return Refuse("Fisierul de iesire este chiar o intrare\ra balantei, nu il inlocuiesc:", name);
  }
  return target;
}

}  // namespace brolaj
