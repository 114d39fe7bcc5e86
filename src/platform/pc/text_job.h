// A print run as text for a printer that lays out pages itself (a CUPS text queue): the
// printer's codes are taken out, the form feed code becomes a page break, code page 437
// becomes UTF-8 by the screen's glyph table (CR, LF, FF and TAB stay controls), and the codes
// that set up the page (condensed, line spacing, landscape) become the page geometry the job
// asks for instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// The page a text job asks for. Margins are in points (1/72 inch).
struct TextPageGeometry {
  double charactersPerInch = 10;
  double linesPerInch = 6;
  bool landscape = false;
  int marginPoints = 18;
};

class TextJob {
 public:
  // `printerCodes`: the set-up's table (control codes 0 to 19, then the widths and page
  // lengths as decimal text); missing or empty entries are unused.
  explicit TextJob(std::vector<std::string> printerCodes);

  // Takes the next byte of the run.
  void Put(uint8_t byte);
  // The end of the run: a code begun but never completed is text; line ends after the last
  // page break would only start an empty page, and are dropped.
  void Finish();

  const std::string& Text() const { return utf8_; }
  // The geometry of the codes met before the first page break (the list's start codes),
  // widened where the set-up's characters a line or lines a page would not fit the page.
  TextPageGeometry Geometry() const;

 private:
  void Match(bool final);
  void Code(size_t entry);
  void Emit(uint8_t byte);

  std::vector<std::string> codes_;
  std::string pending_;      // bytes that may still be the start of a code
  std::string heldLineEnds_;  // CR and LF after a page break, until text follows
  std::string utf8_;
  bool pageBroken_ = false;  // a page break was met
  bool condensed_ = false;
  bool eighthInch_ = false;
  bool landscape_ = false;
};

}  // namespace pc
