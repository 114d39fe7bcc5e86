/*
 * Shows one text whose lines end in \r and are centred by a leading \x03.
 */
#include "tools/about_box.h"

#include "ui/message_box.h"

namespace brolaj {

void AboutBox(const std::string& title) {
  const std::string rule = "\x03" + std::string(24, '\xC4');
  // The last literal is split because \x03de would be read as a single hex escape.
  MessageBox("\r"
             "\x03  PRAVON  \r"
             "\x03 Modul " + title + " \r" +
             rule + "\r"
             "\x03Versiunea 6.50\r" +
             rule + "\r"
             "\x03Portat pentru terminale Linux\r"
             "\x03" "de echipa brolaj",
             mfInformation | mfOKButton);
}

}  // namespace brolaj
