// The recording back end: each call that reaches a device becomes one text line, so the
// plot driver and the layout forms can be tested without pixels. Numbers are written in
// their shortest exact form. Lines:
//   PCPLON <IDEV>                     plot on (IDEV after the set-up's reduction: 26, 28)
//   PLTRES | TEXTMODE | PLTEND
//   PLINE <n> LTYP <code> ISYM <code>[ XOR]: x,y x,y ...
//   SYMBL x,y ISYM <code>
//   PTEXT x,y MODE <m> HEIGHT <h> ANGLE <a> JUST <j> NCHC <code> COLOUR <c>[ XOR] "<text>"
#pragma once
#include <string>
#include <vector>

#include "device/backend.h"

namespace device {

class RecordingBackend : public Backend {
 public:
  explicit RecordingBackend(std::vector<std::string>& lines) : lines_(lines) {}
  void begin(Library& lib) override;
  void resume(Library& lib) override;
  void to_text(Library& lib) override;
  void polyline(Library& lib, const Points& p, const LineSpec& line,
                const MarkerSpec& marker) override;
  void marker(Library& lib, float x, float y, const MarkerSpec& marker) override;
  void text(Library& lib, const TextSpec& text) override;
  void end(Library& lib) override;

 private:
  std::vector<std::string>& lines_;
};

}  // namespace device
